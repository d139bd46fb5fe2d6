// SPDX-License-Identifier: MIT
// Orvik: a shell for small rule-based expert systems.
#include "ProgramArguments.h"
#include "editor/EditorState.h"
#include "language/Language.h"
#include "mainwindow/MF.h"
#include "model/ES.h"
#include "session/FileWrite.h"
#include "session/Recovery.h"
#include "session/SessionFolder.h"
#include "system/Console.h"
#include "toolkit/Look.h"
#include "toolkit/QtPrompts.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void writeTo(std::FILE *stream, const QString &text)
{
    // Only now: a program started for its windows needs no console.
    orvik::PrepareStandardStreams(true);
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int badUsage(const QString &error)
{
    writeTo(stderr, orvik::ProgramBadUsageText(error));
    return orvik::ProgramBadUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    // Help, version and a wrong command line are answered before the window system is asked
    // for, so that they work on a terminal without a display: without one, Qt's platform plugin
    // aborts the program.
    using Action = orvik::ProgramArguments::Action;
    const QStringList given = orvik::WithoutQtOptions(orvik::ProgramArgumentsOf(argc, argv));
    if (orvik::ReadProgramArguments(given).action != Action::Run) {
        // The core application is enough for the catalogue, so that the answer speaks the
        // user's language; the message is made once the catalogue is there.
        QCoreApplication core(argc, argv);
        orvik::InstallProgramTexts(core, orvik::SystemLanguage());
        const orvik::ProgramArguments early = orvik::ReadProgramArguments(given);
        if (early.action == Action::BadUsage)
            return badUsage(early.error);
        writeTo(stdout,
                early.action == Action::Help ? orvik::ProgramHelpPage()
                                             : orvik::ProgramVersionLine());
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf16(orvik::ProgramTitle));
    QApplication::setWindowIcon(orvik::ProgramIcon());
    // The program and Qt's own buttons, dialogs and menus speak the user's language where the
    // program has it, else Russian, the language of its source texts.
    const orvik::Language language = orvik::SystemLanguage();
    if (!orvik::InstallProgramTexts(app, language))
        qWarning("orvik: the program's catalogue was not found, its texts stay in Russian");
    if (!orvik::InstallQtTexts(app, language))
        qWarning("orvik: Qt's catalogue was not found, Qt's dialogs stay in English");

    // Qt has taken its own options (-platform, -style, ...) out of the arguments by now; what
    // it left is what counts.
    const orvik::ProgramArguments arguments
        = orvik::ReadProgramArguments(QCoreApplication::arguments().mid(1));
    if (arguments.action == Action::BadUsage)
        return badUsage(arguments.error);

    // The state of the whole run; the windows get it by reference.
    orvik::ES es;
    orvik::EditorState editor;
    editor.RecoveryFolder = orvik::DefaultRecoveryFolder();
    orvik::QtPrompts prompts;
    orvik::MF mainWindow(es, editor, prompts,
                         orvik::SessionsFolder(QCoreApplication::applicationDirPath()));
    mainWindow.show();
    // What a program that ended without saving the editor's changes left is offered first.
    const QString restored = mainWindow.offerRecovery();
    // A file given on the command line (or by a double click in a file manager) is loaded as
    // the file dialog's choice is, into the window already on screen.
    // A file restored just now is in the editor already; loading it again would close the editor.
    if (!arguments.file.isEmpty() && !orvik::SameFile(restored, arguments.file))
        mainWindow.loadSessionFile(QFileInfo(arguments.file).absoluteFilePath());
    return QApplication::exec();
}
