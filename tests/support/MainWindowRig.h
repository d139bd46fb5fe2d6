// SPDX-License-Identifier: MIT
#pragma once

#include "ModelTesters.h"
#include "ScriptedPrompts.h"
#include "editor/EditorState.h"
#include "mainwindow/MF.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace orvik {

// A main window on a fresh knowledge base with scripted prompts and a temporary program folder,
// for the window tests. Controls are found by their object names, as a user finds them by
// their captions. Every item model shown meanwhile is checked by a QAbstractItemModelTester.
struct MainWindowRig
{
    ModelTesters models; // first made, last gone: it watches while every window lives
    ES es;
    EditorState editor;
    ScriptedPrompts prompts;
    QTemporaryDir folder;
    std::unique_ptr<MF> window;

    // Opens the main window, active, with programFolder (the temporary folder by default).
    bool start(const QString &programFolder = {})
    {
        window = std::make_unique<MF>(es, editor, prompts,
                                      programFolder.isEmpty() ? folder.path() : programFolder);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    QAction *action(const QString &name) const
    {
        const auto actions = window->findChildren<QAction *>(name);
        return actions.size() == 1 ? actions.front() : nullptr;
    }

    template<typename Widget>
    Widget *child(const QString &name) const
    {
        return window->findChild<Widget *>(name);
    }

    // A mouse click on a button of the main window, as the user gives it.
    void click(const QString &name) const
    {
        auto *button = child<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A key with Ctrl, sent to whichever control of the main window has the focus.
    void ctrl(Qt::Key key) const
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), key, Qt::ControlModifier);
    }

    // Ends a test: closes the window and says what the test left behind (questions prepared but
    // not asked or asked but not prepared, top-level windows still open); empty when nothing.
    static QString finish(std::unique_ptr<MainWindowRig> &rig)
    {
        QStringList problems;
        if (rig && !rig->prompts.problems().isEmpty())
            problems << rig->prompts.problems();
        rig.reset();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                problems << widget->objectName() + QStringLiteral(" left open");
        }
        return problems.join(QStringLiteral("; "));
    }

    QString path(const QString &fileName) const { return folder.filePath(fileName); }

    // Presses Tab (Shift+Tab when back) steps times, each on the control that has the focus
    // then, and gives the object names of the controls it reached in order; a part of a control
    // (the text box of a drop-down list) counts as the control.
    static QStringList tabWalk(int steps, bool back = false)
    {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                break;
            if (back)
                QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(focused, Qt::Key_Tab);
            QWidget *reached = QApplication::focusWidget();
            while (reached && reached->objectName().isEmpty())
                reached = reached->parentWidget();
            names << (reached ? reached->objectName() : QString());
        }
        return names;
    }

    // Writes the knowledge base built so far into fileName in the program folder and loads it
    // through "Загрузить сессию из другого места", as a user does: that enables the session's
    // commands and starts the consultation. False when either step failed.
    bool loadAsUser(const QString &fileName = QStringLiteral("base.exs"))
    {
        if (!SaveSession(es, path(fileName)).ok)
            return false;
        prompts.answerFile(path(fileName));
        action(QStringLiteral("Mloadelse"))->trigger();
        return prompts.errors.isEmpty() && window->windowTitle() != QStringLiteral("Orvik");
    }
};

} // namespace orvik
