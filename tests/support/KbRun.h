// SPDX-License-Identifier: MIT
#pragma once

#include "cli/KbTool.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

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

// Runs orvik-kb with arguments (without the program name), input as its standard input.
inline KbRun RunKb(const QStringList &arguments, const QByteArray &input = {})
{
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    KbRun run;
    run.code = runKbTool(arguments, in, out, err);
    run.out = out.data();
    run.err = err.data();
    return run;
}

inline KbTextRun RunKbText(const QStringList &arguments, const QByteArray &input = {})
{
    const KbRun run = RunKb(arguments, input);
    return { run.code, QString::fromUtf8(run.out), QString::fromUtf8(run.err) };
}

} // namespace orvik
