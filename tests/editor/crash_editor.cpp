// SPDX-License-Identifier: MIT
// A program that is killed while its editor holds a change: it loads the session file named by
// its first argument, adds the variable named by its second through the real editor, lets the
// recovery copy be written into the folder named by its third, says "ready" and waits to be
// killed.
#include "ScriptedPrompts.h"
#include "editor/EditCB.h"
#include "editor/EditorState.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QApplication>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    orvik::ES es;
    if (!orvik::LoadSession(es, arguments.at(1)).ok)
        return 3;
    es.SessionPath = arguments.at(1);
    orvik::EditorState state;
    state.GotInfo = true;
    state.RecoveryFolder = arguments.at(3);
    orvik::ScriptedPrompts prompts;
    prompts.answerText(arguments.at(2));
    orvik::EditCB editor(es, state, prompts);
    editor.show();
    editor.findChild<QPushButton *>(QStringLiteral("btn_varadd"))->click();
    editor.findChild<QPushButton *>(QStringLiteral("btn_vsubm"))->click();
    if (!editor.recoveryDue())
        return 4;
    editor.writeRecoveryNow();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}
