// SPDX-License-Identifier: MIT
// orvik-screenshot EXAMPLE.exs ANSWERS MAIN.png [ABOUT.png [EDITOR.png TREE.png [WHY.png
// ANSWERS.png CASES.png CHECK.png [HELP.png [QUESTION.png]]]]]: loads a copy of the example through
// the main window's "load from elsewhere" command, answers every variable by clicking its option
// buttons, moves past the last one and saves a picture of the window; optionally ones of the about
// box, of the editor showing the second rule, of the goal tree with every node open, and of the
// windows of the "Сервис" menu: the explanation of that consultation, all answers, and after two
// mistakes made in the editor, the check and the example's cases (EXAMPLE.cases beside it); and of
// the help at its worked example, and of "Почему этот вопрос?" at the second question. The copies
// are what the editor writes back when it closes.
#include "editor/EditorState.h"
#include "language/Language.h"
#include "mainwindow/MF.h"
#include "model/ES.h"
#include "toolkit/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Answers the one question the load asks: which file.
class ChosenFile final : public orvik::Prompts
{
public:
    explicit ChosenFile(QString path)
        : m_path(std::move(path))
    { }
    std::optional<QString> askTextOrCancel(QWidget * /*parent*/, const QString & /*prompt*/,
                                           const QString & /*title*/,
                                           const QString & /*proposed*/) override
    {
        return std::nullopt;
    }
    bool askYesNo(QWidget * /*parent*/, const QString & /*question*/,
                  const QString & /*title*/) override
    {
        return false;
    }
    QString chooseFile(QWidget * /*parent*/, const QString & /*folder*/,
                       const QString & /*filter*/) override
    {
        return m_path;
    }
    QString chooseSaveFile(QWidget * /*parent*/, const QString & /*path*/,
                           const QString & /*filter*/) override
    {
        return {};
    }
    void showError(QWidget * /*parent*/, const QString &message, const QString & /*title*/) override
    {
        std::fprintf(stderr, "orvik-screenshot: %s\n", qUtf8Printable(message));
        m_failed = true;
    }
    bool failed() const { return m_failed; }

private:
    QString m_path;
    bool m_failed = false;
};

template<typename T>
T *Child(QObject &window, const QString &name)
{
    return window.findChild<T *>(name);
}

// Runs the event loop until done() holds; false after a minute.
template<typename Done>
bool WaitFor(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // What the last result changed is drawn as well.
    QCoreApplication::processEvents();
    if (!done())
        std::fprintf(stderr, "orvik-screenshot: a window did not finish its work\n");
    return done();
}

bool Save(QWidget &window, const QString &path)
{
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "orvik-screenshot: cannot write %s\n", qUtf8Printable(path));
    return false;
}

// The windows of the "Сервис" menu, into args 7 to 10: why, all answers, then after two
// mistakes made in the editor the check and the cases. False when one could not be drawn.
bool SaveAnalyses(orvik::MF &window, const orvik::ES &es, const QStringList &args)
{
    // The analyses of the consultation above, each when its work is done.
    Child<QAction>(window, u"Mwhy"_s)->trigger();
    orvik::frmWhy *why = window.whyWindow();
    if (!why || !WaitFor([&] { return !why->updating(); }) || !Save(*why, args.at(7)))
        return false;
    Child<QAction>(window, u"Manswers"_s)->trigger();
    orvik::frmAllAnswers *all = window.allAnswersWindow();
    if (!all || !WaitFor([&] { return !all->running(); }) || !Save(*all, args.at(8)))
        return false;

    // Two mistakes made in the editor, as students make them: a decimal comma in a weight,
    // and a value that no variable has. The check follows the edits.
    Child<QAction>(window, u"Mcheck"_s)->trigger();
    orvik::frmCheck *check = window.checkWindow();
    orvik::EditCB *edit = window.editorWindow();
    if (!check || !edit)
        return false;
    const auto change = [&](qsizetype rule, const QString &condition) {
        edit->showRule(rule);
        if (auto *text = Child<QPlainTextEdit>(*edit, u"txt_rule"_s))
            text->setPlainText(condition);
        if (auto *ok = Child<QAbstractButton>(*edit, u"btn_rsubm"_s))
            ok->click();
    };
    if (es.RuleList.count() >= 4) {
        change(2, u"(топливо)  <>  (на нуле)  [0,5]"_s);
        change(4, u"(шины)  =  (проколоты)  [-1]"_s);
    }
    if (!WaitFor([&] { return !check->updating(); }) || !Save(*check, args.at(10)))
        return false;
    // The example's cases against the knowledge base with its mistakes.
    Child<QAction>(window, u"Mcases"_s)->trigger();
    orvik::frmCases *tests = window.casesWindow();
    return tests && WaitFor([&] { return !tests->updating(); }) && Save(*tests, args.at(9));
}

// The editor at the second rule and the goal tree with every node open.
bool SaveEditorAndTree(orvik::MF &window, const QStringList &args)
{
    Child<QAction>(window, u"Medit"_s)->trigger();
    orvik::EditCB *edit = window.editorWindow();
    if (!edit)
        return false;
    if (auto *rules = Child<QListWidget>(*edit, u"list_r"_s); rules && rules->count() > 1)
        rules->setCurrentRow(1);
    if (!Save(*edit, args.at(5)))
        return false;
    Child<QAction>(window, u"Mbuild"_s)->trigger();
    orvik::Fview *view = window.treeWindow();
    if (!view)
        return false;
    // Every node open (a node's children are made when it opens), and the rules the
    // consultation lists marked.
    if (auto *tree = Child<QTreeWidget>(*view, u"Tree"_s)) {
        const std::function<void(QTreeWidgetItem *)> open = [&](QTreeWidgetItem *item) {
            item->setExpanded(true);
            for (int c = 0; c < item->childCount(); ++c)
                open(item->child(c));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            open(tree->topLevelItem(i));
        tree->setCurrentItem(nullptr);
    }
    return WaitFor([&] { return !view->updating(); }) && Save(*view, args.at(6));
}

// The help at its worked example and, with one more name, the question window.
bool SaveHelpAndQuestion(orvik::MF &window, const QStringList &args)
{
    Child<QAction>(window, u"Mcontents"_s)->trigger();
    orvik::frmHelp *help = window.helpWindow();
    if (!help)
        return false;
    help->showPage(u"weights.html#example"_s);
    if (!Save(*help, args.at(11)))
        return false;
    if (args.size() < 13)
        return true;
    // Back at the second question, which two rules read.
    auto *previous = Child<QAbstractButton>(window, u"btn_prev"_s);
    while (window.varPos() > 2 && previous)
        previous->click();
    Child<QAction>(window, u"Mquestion"_s)->trigger();
    orvik::frmQuestion *question = window.questionWindow();
    return question && WaitFor([&] { return !question->updating(); })
        && Save(*question, args.at(12));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The pictures speak the language of the locale they are made in, as the program does.
    orvik::InstallProgramTexts(app, orvik::SystemLanguage());
    const QStringList args = QApplication::arguments();
    if (args.size() != 4 && args.size() != 5 && args.size() != 7 && args.size() != 11
        && args.size() != 12 && args.size() != 13) {
        std::fprintf(stderr,
                     "usage: orvik-screenshot EXAMPLE.exs ANSWERS MAIN.png"
                     " [ABOUT.png [EDITOR.png TREE.png [WHY.png ANSWERS.png CASES.png"
                     " CHECK.png [HELP.png [QUESTION.png]]]]]\n"
                     "       ANSWERS: the option chosen for each variable, e.g. 1,2,1\n");
        return 2;
    }
    orvik::ES es;
    orvik::EditorState editor;
    QTemporaryDir copies;
    const QString copy = copies.filePath(QFileInfo(args.at(1)).fileName());
    if (!copies.isValid() || !QFile::copy(args.at(1), copy)) {
        std::fprintf(stderr, "orvik-screenshot: cannot copy %s\n", qUtf8Printable(args.at(1)));
        return 1;
    }
    // The example's cases, which the cases window opens beside it.
    const QFileInfo example(args.at(1));
    const QString cases = example.dir().filePath(example.completeBaseName() + u".cases"_s);
    if (QFileInfo::exists(cases))
        QFile::copy(cases, copies.filePath(QFileInfo(cases).fileName()));
    ChosenFile prompts(copy);
    orvik::MF window(es, editor, prompts, QCoreApplication::applicationDirPath());
    window.show();

    Child<QAction>(window, u"Mloadelse"_s)->trigger();
    if (prompts.failed())
        return 1;
    const QStringList answers = args.at(2).split(u',');
    for (const QString &answer : answers) {
        if (auto *option = Child<QAbstractButton>(window, u"Op"_s + answer.trimmed()))
            option->click();
        Child<QAbstractButton>(window, u"btn_next"_s)->click();
    }
    // The last Next moved past the last variable: the picture shows the last question and the
    // conclusions under it.
    if (!Save(window, args.at(3)))
        return 1;
    if (args.size() >= 5) {
        Child<QAction>(window, u"Mabout"_s)->trigger();
        if (!window.aboutWindow() || !Save(*window.aboutWindow(), args.at(4)))
            return 1;
    }
    if (args.size() >= 7 && !SaveEditorAndTree(window, args))
        return 1;
    if (args.size() >= 11 && !SaveAnalyses(window, es, args))
        return 1;
    if (args.size() >= 12 && !SaveHelpAndQuestion(window, args))
        return 1;
    return 0;
}
