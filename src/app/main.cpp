// SPDX-License-Identifier: MIT
// Orvik: a shell for small rule-based expert systems.
#include "consult/MF.h"
#include "editor/EditorState.h"
#include "model/ES.h"
#include "toolkit/Look.h"
#include "toolkit/QtPrompts.h"
#include "toolkit/Translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf16(orvik::ProgramTitle));
    QApplication::setWindowIcon(orvik::ProgramIcon());
    // Qt's own buttons, dialogs and menus speak Russian like the rest of the program.
    if (!orvik::InstallQtRussian(app))
        qWarning("orvik: qtbase_ru.qm not found, Qt's dialogs stay in English");

    // The state of the whole run; the windows get it by reference.
    orvik::ES es;
    orvik::EditorState editor;
    orvik::QtPrompts prompts;
    orvik::MF mainWindow(es, editor, prompts, QCoreApplication::applicationDirPath());
    mainWindow.show();
    return QApplication::exec();
}
