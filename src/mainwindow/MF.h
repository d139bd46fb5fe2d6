// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditCB.h"
#include "goaltree/Fview.h"
#include "help/frmHelp.h"
#include "inference/ConcludeCache.h"
#include "mainwindow/frmAbout.h"
#include "service/frmAllAnswers.h"
#include "service/frmCases.h"
#include "service/frmCheck.h"
#include "service/frmQuestion.h"
#include "service/frmWhy.h"
#include "session/FileWrite.h"
#include "toolkit/Twips.h"
#include "toolkit/WindowSlot.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QRadioButton;

namespace orvik {

struct ES;
struct EditorState;
class Prompts;
class ReportJob;
class SlicedText;

// The main window: the program's menus, the dialog-mode questioning and the conclusions box.
// It computes nothing itself: the core reads and writes sessions and draws the conclusions.
class MF : public QMainWindow
{
    Q_OBJECT
public:
    // programFolder is the sessions folder (SessionsFolder() of the executable's folder): new
    // sessions are made there, the quick load looks there and the file dialog starts there.
    MF(ES &es, EditorState &editor, Prompts &prompts, QString programFolder,
       QWidget *parent = nullptr);
    ~MF() override;

    // Loads the session file at path as "Загрузить сессию из другого места" does with the file
    // chosen in its dialog: on success the consultation starts and the session's commands are
    // enabled, otherwise the user is told why and nothing changes. False when it could not.
    bool loadSessionFile(const QString &path);

    // Offers, newest first, each recovery copy newer than its session file (a program that
    // ended with the editor's changes unsaved left it): Yes makes it the session and opens the
    // editor on it, whose closing writes the session file; No removes the copy. Gives the path
    // of the session restored, or an empty text.
    QString offerRecovery();

    // Stands between the report's writer and its file (tests: a device that fails or waits).
    void setReportWriteDevice(WriteDeviceWrap wrap) { m_reportWrap = std::move(wrap); }

    // The questioning position: the 1-based position in VarList of the variable being asked.
    qint16 varPos() const { return m_varPos; }

    // The outer height in twips that the active layout gave the window.
    float windowHeightTwips() const { return m_heightTwips; }

    // The conclusions box's text, lines joined by CR LF; a long one is taken in whole first.
    QString conclusionsText() const;

    // The windows opened from the menus, while they are open.
    EditCB *editorWindow() const { return m_editor.window(); }
    Fview *treeWindow() const { return m_tree.window(); }
    frmAbout *aboutWindow() const { return m_about.window(); }
    frmCheck *checkWindow() const { return m_check.window(); }
    frmWhy *whyWindow() const { return m_why.window(); }
    frmQuestion *questionWindow() const { return m_question.window(); }
    frmAllAnswers *allAnswersWindow() const { return m_allAnswers.window(); }
    frmCases *casesWindow() const { return m_cases.window(); }
    frmHelp *helpWindow() const { return m_help.window(); }

    // Takes a set of answers (for positions 1, 2, …) into the consultation, as if the user had
    // given them all: the question area shows the last variable with its answer and the
    // conclusions box what they give.
    void takeAnswers(const std::vector<qint16> &answers);

    // Opens the editor with the rule at position rule selected, or when rule is 0 the variable
    // at position variable; with both 0 it only opens the editor.
    void showRecord(qsizetype rule, qsizetype variable);

signals:
    // The editor changed the knowledge base in memory.
    void knowledgeBaseEdited();
    // A session was loaded or made: a new knowledge base and a new consultation.
    void sessionChanged();
    // The editor wrote the knowledge base to its session file.
    void sessionSaved();
    // An answer of the consultation changed.
    void answersChanged();
    // The questioning moved: position is VarPos.
    void questionMoved(qsizetype position);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();

    // Menu commands.
    void createSession();
    void loadFromProgramFolder();
    void loadFromElsewhere();
    void openTree();
    void openEditor();
    void consult();
    void closeMainWindow();
    void setCommandLineLayout() { switchLayout(1); }
    void setDialogLayout() { switchLayout(2); }
    void openHelp();
    void openAbout();
    void openCheck();
    void openWhy();
    void openQuestion();
    void openAllAnswers();
    void openCases();
    // "Отчёт…" writes the report of the knowledge base and the consultation on screen into a
    // PDF or HTML file; "Печать…" prints the same document.
    // The report is made on a thread of its own, shown by a progress dialog that cancels it;
    // one at a time. Loading or creating a session and closing the window cancel it.
    void saveReport();
    void printReport();
    void startReport(ReportJob *job, const QString &label,
                     const std::function<void(const QString &)> &failed);
    void cancelReport();
    // What every window of the "Сервис" menu gets from here before it shows.
    void prepareServiceWindow(QWidget *window);
    // The windows of the "Сервис" menu that are open.
    QList<QWidget *> serviceWindows() const;
    // Shows the command-line layout (mode 1) or the dialog layout (mode 2).
    void switchLayout(quint8 mode);

    // The questioning.
    void ShowVar();
    void updateCounter();
    void fitCounter();
    // Loading or creating a session starts its questioning afresh: no answers, the first
    // variable, the designed prompt, no conclusions.
    void beginConsultation();
    // The keyboard goes to the options: the one of the stored answer, else the first.
    void focusOptions();
    void nextClicked();
    void prevClicked();
    void optionClicked(int k);
    void runConclude();

    // Reads the file and, when the whole file was read, makes it the current session, sets the
    // caption and starts the consultation. On failure says why and changes nothing.
    bool LoadSession(const QString &path);
    void sessionStarted(bool gotInfo);
    void setSessionCaption();
    void applyWindowHeight();
    void setServiceEnabled(bool enabled);
    // Closes the editor if it is open, which writes its session. False when that write failed.
    bool closeEditor();
    void closeOtherWindows();

    ES &m_es;
    EditorState &m_editorState;
    Prompts &m_prompts;
    const QString m_programFolder;
    TwipsPerPixel m_scale;
    qint16 m_varPos = 1;
    float m_heightTwips = 0.0f;
    bool m_editorSaved = true; // how the editor's last closing went
    bool m_ending = false; // the window closes with the program: nothing is made ahead
    int m_decoration = 0; // pixels the window system adds above and below the window
    int m_countWidth = 0; // the counter's designed width in pixels

    QGroupBox *m_fr1 = nullptr;
    QLineEdit *m_txtQuer = nullptr;
    QGroupBox *m_fr3 = nullptr;
    QPlainTextEdit *m_answer = nullptr;
    SlicedText *m_conclusions = nullptr; // what fills m_answer
    QGroupBox *m_fr2 = nullptr;
    QLabel *m_explain = nullptr;
    QRadioButton *m_options[3] = {};
    QButtonGroup *m_optionGroup = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_whyQuestion = nullptr;

    QAction *m_build = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_consult = nullptr;
    QAction *m_strMode = nullptr;
    QAction *m_diagMode = nullptr;
    QMenu *m_service = nullptr;

    WindowSlot<EditCB> m_editor;
    WindowSlot<Fview> m_tree;
    WindowSlot<frmAbout> m_about;
    WindowSlot<frmCheck> m_check;
    WindowSlot<frmWhy> m_why;
    WindowSlot<frmQuestion> m_question;
    WindowSlot<frmAllAnswers> m_allAnswers;
    WindowSlot<frmCases> m_cases;
    WindowSlot<frmHelp> m_help;

    ReportJob *m_report = nullptr; // the report being made, a child of the window
    QProgressDialog *m_reportProgress = nullptr;
    WriteDeviceWrap m_reportWrap;

    // The consultation's plan of the rules, made ahead after a load and after the editor.
    PlanCache m_plans;
};

} // namespace orvik
