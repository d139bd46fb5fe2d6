// SPDX-License-Identifier: MIT
#include "cli/KbTool.h"
#include "language/Language.h"
#include "session/FileError.h"
#include "system/Console.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // A report lays its text out in fonts for its PDF, which takes Qt Gui; no window is shown,
    // so it needs no display. Every other command is Qt Core only.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // UTF-8 with LF line ends on every system, as the tests and scripts that read it expect.
    orvik::PrepareStandardStreams();
    // The messages and reports speak the user's language where the program has it.
    orvik::InstallProgramTexts(*app, orvik::SystemLanguage());

    // Unbuffered output: a question must be on the terminal before the answer is read, and
    // nothing may be lost when the process ends.
    QFile in;
    QFile out;
    QFile err;
    in.open(fileno(stdin), QIODevice::ReadOnly);
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    int code = orvik::KbOk;
    try {
        const orvik::KbInput input = orvik::StandardInputIsTerminal() ? orvik::KbInput::Terminal
                                                                      : orvik::KbInput::NotTerminal;
        code = orvik::runKbTool(arguments, in, out, err, {}, input);
    } catch (const std::bad_alloc &) {
        // Only a file far larger than any knowledge base gets here; say so instead of aborting.
        err.write((u"orvik-kb: "_s + QCoreApplication::translate("orvik-kb", "недостаточно памяти.")
                   + u'\n')
                      .toUtf8());
        return orvik::KbFailed;
    }
    // Output sent to a file on a full disk is lost: that is a failure, not a result.
    if (out.error() != QFileDevice::NoError) {
        err.write((u"orvik-kb: "_s
                   //: %1 is the reason, e.g. «нет места на диске»
                   + QCoreApplication::translate("orvik-kb", "не удалось записать вывод: %1.")
                         .arg(orvik::FileErrorReason(out))
                   + u'\n')
                      .toUtf8());
        if (code == orvik::KbOk)
            code = orvik::KbFailed;
    }
    return code;
}
