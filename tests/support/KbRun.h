// SPDX-License-Identifier: MIT
#pragma once

#include "cli/KbTool.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

namespace orvik {

// One run of orvik-kb in-process: its exit code and what it wrote, as bytes.
struct KbRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// The same, read as UTF-8 text.
struct KbTextRun
{
    int code = -1;
    QString out;
    QString err;
};

// Runs orvik-kb with arguments (without the program name), input as its standard input (from a
// pipe unless kind says a terminal); writeDevice stands between the commands and the files they
// write.
inline KbRun RunKb(const QStringList &arguments, const QByteArray &input = {},
                   const WriteDeviceWrap &writeDevice = {}, KbInput kind = KbInput::NotTerminal)
{
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    KbRun run;
    run.code = runKbTool(arguments, in, out, err, writeDevice, kind);
    run.out = out.data();
    run.err = err.data();
    return run;
}

inline KbTextRun RunKbText(const QStringList &arguments, const QByteArray &input = {},
                           const WriteDeviceWrap &writeDevice = {})
{
    const KbRun run = RunKb(arguments, input, writeDevice);
    return { run.code, QString::fromUtf8(run.out), QString::fromUtf8(run.err) };
}

// What a command line gives that either asks for help (code 0: the usage and mentions on stdout)
// or is wrong (nothing on stdout; on stderr one line with the message naming mentions, then the
// usage line).
inline void VerifyUsageRun(const KbRun &run, int code, const QString &mentions)
{
    QCOMPARE(run.code, code);
    if (code == 0) {
        const QString out = QString::fromUtf8(run.out);
        QVERIFY(out.startsWith(u"Использование: orvik-kb"));
        QVERIFY2(out.contains(mentions), qPrintable(out));
        QVERIFY(run.err.isEmpty());
        return;
    }
    QVERIFY(run.out.isEmpty());
    const QStringList lines = QString::fromUtf8(run.err).split(u'\n');
    QCOMPARE(lines.size(), 3); // the message, the usage line, nothing behind the last LF
    QVERIFY2(lines.at(0).startsWith(u"orvik-kb: ") && lines.at(0).contains(mentions),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith(u"Использование: orvik-kb "), qPrintable(lines.at(1)));
}

} // namespace orvik
