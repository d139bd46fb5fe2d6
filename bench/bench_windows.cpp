// SPDX-License-Identifier: MIT
// How long the windows that show a whole knowledge base take to open on the largest one a
// session file carries: the goal tree, the editor, the check and the explanation of a
// consultation, from construction until drawn on screen with their content. And how the check
// follows one edit of a class's knowledge base, and whether the window of all answers stays
// responsive while it runs. And, with a few texts of millions of characters among those at the
// limits, the longest that any window keeps the user waiting while it opens and is used.
#include "KbGenerator.h"

#include "editor/EditCB.h"
#include "editor/EditorState.h"
#include "goaltree/Fview.h"
#include "mainwindow/MF.h"
#include "service/FindingsModel.h"
#include "service/LiveRun.h"
#include "service/frmAllAnswers.h"
#include "service/frmCases.h"
#include "service/frmCheck.h"
#include "service/frmWhy.h"
#include "session/SessionFile.h"
#include "toolkit/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

// Answers every question as if cancelled: opening and closing a window asks nothing that
// matters here, and nothing may wait for a user.
class SilentPrompts : public Prompts
{
public:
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
        return {};
    }
    QString chooseSaveFile(QWidget * /*parent*/, const QString & /*path*/,
                           const QString & /*filter*/) override
    {
        return {};
    }
    void showError(QWidget * /*parent*/, const QString &message, const QString & /*title*/) override
    {
        lastError = message;
    }

    QString lastError;
};

// The knowledge base at the limits, made once. Its session file lies in a temporary folder, so
// the editor's closing writes there.
struct LimitsKb
{
    std::unique_ptr<ES> es = std::make_unique<ES>();
    QTemporaryDir dir;
};

LimitsKb &Limits()
{
    static LimitsKb kb = [] {
        LimitsKb made;
        GenerateKb(*made.es, KbShape());
        if (made.dir.isValid())
            made.es->SessionPath = made.dir.filePath(u"limits.exs"_s);
        return made;
    }();
    return kb;
}

// Notes the first paint event of watched or, when watched is a window, of any of its widgets.
// Everything that one update of the window draws is drawn by the time the event loop returns.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QWidget *watched)
        : m_watched(watched)
    { }

    bool painted = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            const auto *widget = static_cast<const QWidget *>(object);
            if (widget == m_watched || (m_watched->isWindow() && widget->window() == m_watched))
                painted = true;
        }
        return false;
    }

private:
    const QWidget *m_watched;
};

using Clock = std::chrono::steady_clock;

// Shows window and runs the event loop until watched has been painted; false after 30 s.
bool ShowUntilPainted(QWidget *window, const QWidget *watched)
{
    PaintWatch watch(watched);
    qApp->installEventFilter(&watch);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&watch);
    return watch.painted;
}

void SetShapeCounters(benchmark::State &state, const ES &es)
{
    state.counters["variables"] = double(es.VarList.count());
    state.counters["rules"] = double(es.RuleList.count());
}

// The goal tree: built from the rules, then drawn with the goal's first level open and the
// consultation's marks.
void BM_OpenGoalTree(benchmark::State &state)
{
    const ES &es = *Limits().es;
    qsizetype nodes = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto view = std::make_unique<Fview>(es);
        auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
        if (!tree) {
            state.SkipWithError("the goal tree has no control named Tree");
            break;
        }
        if (!ShowUntilPainted(view.get(), tree->viewport())) {
            state.SkipWithError("the goal tree was not painted within 30 s");
            break;
        }
        // A large tree is made on a thread: the opening ends when it is drawn.
        QElapsedTimer waited;
        waited.start();
        while (view->updating() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        nodes = tree->topLevelItemCount() ? tree->topLevelItem(0)->childCount() : 0;
        view->close();
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetShapeCounters(state, es);
    state.counters["first_level"] = double(nodes);
}

// The editor on the knowledge base in memory, as after its finish bar; it is closed without a
// change, which writes the session file into the temporary folder.
void BM_OpenEditor(benchmark::State &state)
{
    LimitsKb &kb = Limits();
    if (kb.es->SessionPath.isEmpty()) {
        state.SkipWithError("no temporary folder for the session file");
        return;
    }
    SilentPrompts prompts;
    for (auto _ : state) {
        EditorState editorState;
        editorState.GotInfo = true;
        const Clock::time_point start = Clock::now();
        auto editor = std::make_unique<EditCB>(*kb.es, editorState, prompts);
        if (!ShowUntilPainted(editor.get(), editor.get())) {
            state.SkipWithError("the editor was not painted within 30 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        editor->close();
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!prompts.lastError.isEmpty()) {
            state.SkipWithError(prompts.lastError.toStdString().c_str());
            break;
        }
    }
    SetShapeCounters(state, *kb.es);
}

// Runs the event loop until done() holds and every widget of window has been painted since;
// false after 60 s.
template<typename Done>
bool RunUntil(QWidget *window, Done done)
{
    PaintWatch watch(window);
    qApp->installEventFilter(&watch);
    // Wakes the waiting below now and then, whatever else happens.
    QTimer tick;
    tick.start(5);
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    watch.painted = false;
    while (!watch.painted && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    qApp->removeEventFilter(&watch);
    return done() && watch.painted;
}

void CloseWindow(std::unique_ptr<QWidget> window)
{
    window->close();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The check window on the largest knowledge base: made, checked (on a thread of its own) and
// drawn with its findings.
void BM_OpenCheckWindow(benchmark::State &state)
{
    const ES &es = *Limits().es;
    qsizetype findings = 0;
    bool onThread = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto window = std::make_unique<frmCheck>(es);
        window->show();
        frmCheck *check = window.get();
        if (!RunUntil(check, [&] { return !check->updating(); })) {
            state.SkipWithError("the check window did not show its findings within 60 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        findings = check->findings().findings().size();
        onThread = check->findChild<LiveRun *>()->lastOnThread();
        CloseWindow(std::move(window));
    }
    SetShapeCounters(state, es);
    state.counters["findings"] = double(findings);
    state.counters["on_thread"] = onThread ? 1 : 0;
}

// One edit of a 1000-rule knowledge base, as the editor makes it and tells of it, until the
// check window shows the new findings: the quiet time that gathers a burst of changes, the
// check and the drawing.
void BM_CheckLiveUpdate(benchmark::State &state)
{
    auto es = std::make_unique<ES>();
    GenerateKb(*es, ProportionalShape(1000));
    auto window = std::make_unique<frmCheck>(*es);
    window->show();
    frmCheck *check = window.get();
    if (!RunUntil(check, [&] { return !check->updating(); })) {
        state.SkipWithError("the check window did not show its findings within 60 s");
        return;
    }
    const QString original = es->RuleList.at(500).RuleCondition();
    bool faulty = false;
    qint64 checkMs = 0;
    bool onThread = false;
    for (auto _ : state) {
        // A rule's value text that finds nothing, and mended again: one finding more or less.
        faulty = !faulty;
        ORVrule changed = es->RuleList.at(500);
        changed.setRuleCondition(faulty ? u"(параметр_1) = (нет такого) [1]"_s : original);
        const Clock::time_point start = Clock::now();
        es->RuleList.at(500) = changed;
        check->follow();
        if (!RunUntil(check, [&] { return !check->updating(); })) {
            state.SkipWithError("the check window did not follow the edit within 60 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        checkMs = check->findChild<LiveRun *>()->lastWorkMs();
        onThread = check->findChild<LiveRun *>()->lastOnThread();
    }
    SetShapeCounters(state, *es);
    state.counters["check_ms"] = double(checkMs);
    state.counters["on_thread"] = onThread ? 1 : 0;
    CloseWindow(std::move(window));
}

// "Почему такие выводы" for a consultation of the largest knowledge base, every variable
// answered: explained (on a thread of its own) and drawn.
void BM_OpenWhyWindow(benchmark::State &state)
{
    const ES &es = *Limits().es;
    SilentPrompts prompts;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto window = std::make_unique<frmWhy>(es, prompts);
        window->show();
        frmWhy *why = window.get();
        if (!RunUntil(why, [&] { return !why->explaining() && why->explanation(); })) {
            state.SkipWithError("the why window did not show its explanation within 60 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        CloseWindow(std::move(window));
    }
    SetShapeCounters(state, es);
}

// The same window's search for the fewest changed answers that give another recommendation, on
// its own thread: from the opening until it is shown, and the sets it ran before its work limit.
void BM_WhyWhatIf(benchmark::State &state)
{
    const ES &es = *Limits().es;
    SilentPrompts prompts;
    quint64 sets = 0;
    bool complete = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto window = std::make_unique<frmWhy>(es, prompts);
        window->show();
        frmWhy *why = window.get();
        if (!RunUntil(why, [&] { return !why->updating() && why->whatIf(); })) {
            state.SkipWithError("the why window did not show its changes within 60 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        sets = why->whatIf()->sets;
        complete = why->whatIf()->complete;
        CloseWindow(std::move(window));
    }
    SetShapeCounters(state, es);
    state.counters["sets"] = double(sets);
    state.counters["complete"] = complete ? 1 : 0;
}

// The goal tree following one edit of the largest knowledge base while it is open, a rule's node
// and the one under it opened and one selected: from the change to the tree made anew (on a
// thread of its own) with them open and selected again.
void BM_GoalTreeFollowsEdit(benchmark::State &state)
{
    LimitsKb &kb = Limits();
    auto view = std::make_unique<Fview>(*kb.es);
    if (!ShowUntilPainted(view.get(), view.get())) {
        state.SkipWithError("the goal tree was not painted within 30 s");
        return;
    }
    Fview *tree = view.get();
    // The tree at the limits is made on a thread after the window shows.
    if (!RunUntil(tree, [&] { return !tree->updating(); })) {
        state.SkipWithError("the goal tree did not show its rules within 60 s");
        return;
    }
    auto *widget = tree->findChild<QTreeWidget *>(u"Tree"_s);
    QTreeWidgetItem *first = widget->topLevelItem(0)->child(0);
    first->setExpanded(true);
    widget->setCurrentItem(first->child(0));
    const ORVrule original = kb.es->RuleList.at(1);
    bool renamed = false;
    qint64 workMs = 0;
    bool onThread = false;
    for (auto _ : state) {
        // The first rule's parent mistyped and mended: it moves under the goal, marked, and back,
        // so the tree is made anew each time and what was open is found again.
        renamed = !renamed;
        ORVrule changed = original;
        if (renamed)
            changed.setRuleParent(original.RuleParent() + u"?"_s);
        const Clock::time_point start = Clock::now();
        kb.es->RuleList.at(1) = changed;
        tree->follow();
        if (!RunUntil(tree, [&] { return !tree->updating(); })) {
            state.SkipWithError("the goal tree did not follow the edit within 60 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        workMs = tree->findChild<LiveRun *>()->lastWorkMs();
        onThread = tree->findChild<LiveRun *>()->lastOnThread();
    }
    state.counters["work_ms"] = double(workMs);
    state.counters["on_thread"] = onThread ? 1 : 0;
    kb.es->RuleList.at(1) = original;
    SetShapeCounters(state, *kb.es);
    CloseWindow(std::move(view));
}

// How late a timer due every 5 ms fires at worst while the window of all answers runs, on its
// worker threads, the 4^13 answer sets of 13 variables and 300 rules, a seeded sample of 10
// million of them: the longest the user-interface thread was kept from the user's input, a
// stall the user would feel.
void BM_ExploreResponsive(benchmark::State &state)
{
    auto es = std::make_unique<ES>();
    KbShape shape;
    shape.variables = 13;
    shape.rules = 300;
    GenerateKb(*es, shape);
    SilentPrompts prompts;
    constexpr int TickMs = 5;
    double longestMs = 0;
    double runMs = 0;
    for (auto _ : state) {
        QTimer tick;
        Clock::time_point last = Clock::now();
        double longest = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(now - last).count() - TickMs);
            last = now;
        });
        tick.start(TickMs);
        const Clock::time_point start = Clock::now();
        auto window = std::make_unique<frmAllAnswers>(*es, prompts);
        window->show();
        frmAllAnswers *all = window.get();
        QElapsedTimer waited;
        waited.start();
        while ((all->running() || !all->result()) && waited.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        runMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The figures are drawn after the run: that is part of it too.
        QCoreApplication::processEvents();
        tick.stop();
        if (!all->result() || all->result()->sets != 10'000'000) {
            state.SkipWithError("the window did not run its sample within 120 s");
            break;
        }
        longestMs = std::max(longest, 0.0);
        state.SetIterationTime(longestMs / 1000.0);
        CloseWindow(std::move(window));
    }
    SetShapeCounters(state, *es);
    state.counters["run_ms"] = runMs;
}

// --- long texts ----------------------------------------------------------------------------

// The length of the long texts, --long_texts=N (4 Mi characters by default).
int LongTextLength = 4 << 20;
// --long_steps: every step's stall on standard error, not only the worst.
bool PrintSteps = false;

// The knowledge base at the limits whose first variables and rules carry the long texts, made
// once, with its session file and its cases file (NAME.cases beside it, whose expectations
// differ from what the long rules give, so their texts are quoted) in a temporary folder.
struct LongKb
{
    std::unique_ptr<ES> es = std::make_unique<ES>();
    QTemporaryDir dir;
    QString path;
    QString error;
};

// A knowledge base of the shape with the long texts, its file and cases file written.
std::unique_ptr<LongKb> MakeLongKb(KbShape shape)
{
    auto made = std::make_unique<LongKb>();
    shape.longTexts = LongTextLength;
    GenerateKb(*made->es, shape);
    if (!made->dir.isValid()) {
        made->error = u"no temporary folder"_s;
        return made;
    }
    made->path = made->dir.filePath(u"long.exs"_s);
    made->es->SessionPath = made->path;
    const SaveReport saved = SaveSession(*made->es, made->path);
    if (!saved.ok) {
        made->error = saved.error;
        return made;
    }
    QFile cases(made->dir.filePath(u"long.cases"_s));
    const QString text
        = u"случай: %1\\nответы: %2\\nрекомендация: другая\\nвыводы:\\n  другой\\n"_s.arg(
            made->es->RuleList.at(1).RuleName(), AnswerList(*made->es));
    if (!cases.open(QIODevice::WriteOnly) || cases.write(text.toUtf8()) < 0)
        made->error = u"the cases file could not be written"_s;
    return made;
}

LongKb &LongLimits()
{
    static std::unique_ptr<LongKb> kb = MakeLongKb(KbShape());
    return *kb;
}

// How late a timer due every TickMs fires at worst: the longest the user-interface thread was
// kept from the user's input.
class StallMeter
{
public:
    static constexpr int TickMs = 2;

    StallMeter()
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            m_longest = std::max(m_longest,
                                 std::chrono::duration<double, std::milli>(now - m_last).count()
                                     - TickMs);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_last = Clock::now();
        m_tick.start(TickMs);
    }
    // The longest stall since start, in milliseconds; also what the running event took so far.
    double stop()
    {
        m_tick.stop();
        const double running
            = std::chrono::duration<double, std::milli>(Clock::now() - m_last).count() - TickMs;
        return std::max({ m_longest, running, 0.0 });
    }

private:
    QTimer m_tick;
    Clock::time_point m_last;
    double m_longest = 0;
};

// One thing the user does, run from the event loop as the user's input would come; then the
// window settles: settled() holds, it has painted since, and a quiet time has passed that lets
// the windows' own timers run (a live window waits 30 ms for further changes).
struct Step
{
    const char *what;
    std::function<void()> run;
};

// Runs the steps one after the other on window (made and shown by the first step), measuring
// the longest stall of each; the name and figure of the worst, or an empty name when a step
// did not settle within 600 s.
struct Worst
{
    std::string step;
    double ms = 0;
};

Worst DriveSteps(const std::function<QWidget *()> &window, const std::vector<Step> &steps,
                 const std::function<bool()> &settled)
{
    constexpr int QuietMs = 80;
    Worst worst;
    for (const Step &step : steps) {
        StallMeter meter;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            step.run();
            ran = true;
        });
        meter.start();
        QElapsedTimer waited;
        waited.start();
        while (!ran && waited.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QWidget *shown = window();
        PaintWatch watch(shown ? shown : qApp->activeWindow());
        if (shown) {
            qApp->installEventFilter(&watch);
            shown->update();
        }
        QElapsedTimer quiet;
        quiet.start();
        while (waited.elapsed() < 600000
               && (!settled() || (shown && !watch.painted) || quiet.elapsed() < QuietMs)) {
            if (!settled())
                quiet.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
        }
        if (shown)
            qApp->removeEventFilter(&watch);
        const double ms = meter.stop();
        if (waited.elapsed() >= 600000)
            return {};
        if (PrintSteps)
            std::fprintf(stderr, "  %-24s %8.1f ms\n", step.what, ms);
        if (ms > worst.ms || worst.step.empty())
            worst = { step.what, ms };
    }
    return worst;
}

// Reports the worst step as the iteration's time and its name as the label.
bool ReportWorst(benchmark::State &state, const Worst &worst)
{
    if (worst.step.empty()) {
        state.SkipWithError("a step did not settle within 600 s");
        return false;
    }
    state.SetIterationTime(worst.ms / 1000.0);
    state.SetLabel(worst.step);
    return true;
}

template<typename Widget>
Widget *Child(QWidget *window, const QString &name)
{
    return window ? window->findChild<Widget *>(name) : nullptr;
}

void Click(QWidget *window, const QString &name)
{
    if (auto *button = Child<QAbstractButton>(window, name))
        button->click();
}

void SetLongCounters(benchmark::State &state, const ES &es)
{
    SetShapeCounters(state, es);
    state.counters["long_text"] = double(LongTextLength);
}

// The main window: the session with the long texts loaded (reading the file is its own
// figure, load_ms), then its first questions, the conclusions, the other layout and back.
void BM_LongTextsMainWindow(benchmark::State &state)
{
    LongKb &kb = LongLimits();
    if (!kb.error.isEmpty()) {
        state.SkipWithError(kb.error.toStdString().c_str());
        return;
    }
    SilentPrompts prompts;
    double loadMs = 0;
    for (auto _ : state) {
        auto es = std::make_unique<ES>();
        EditorState editor;
        std::unique_ptr<MF> window;
        const auto shown = [&]() -> QWidget * { return window.get(); };
        const auto always = [] { return true; };
        const Worst load
            = DriveSteps(shown,
                         { { "open",
                             [&] {
                                 window = std::make_unique<MF>(*es, editor, prompts, kb.dir.path());
                                 window->show();
                             } },
                           { "load", [&] { window->loadSessionFile(kb.path); } } },
                         always);
        if (load.step.empty() || window->varPos() != 1) {
            state.SkipWithError("the session did not load");
            break;
        }
        loadMs = load.ms;
        const auto action = [&](const QString &name) {
            const auto found = window->findChildren<QAction *>(name);
            if (!found.isEmpty())
                found.front()->trigger();
        };
        std::vector<qint16> answers;
        for (qsizetype p = 1; p <= std::min<qsizetype>(es->VarList.count(), 10000); ++p)
            answers.push_back(kb.es->Answers.at(p));
        const Worst worst
            = DriveSteps(shown,
                         { { "consult", [&] { action(u"Mconsult"_s); } },
                           { "next", [&] { Click(window.get(), u"btn_next"_s); } },
                           { "next again", [&] { Click(window.get(), u"btn_next"_s); } },
                           { "previous", [&] { Click(window.get(), u"btn_prev"_s); } },
                           { "all answers given", [&] { window->takeAnswers(answers); } },
                           { "command-line layout", [&] { action(u"Mstrmode"_s); } },
                           { "dialog layout", [&] { action(u"Mdiagmode"_s); } } },
                         always);
        if (!ReportWorst(state, worst))
            break;
        window->close();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetLongCounters(state, *kb.es);
    state.counters["load_ms"] = loadMs;
}

// The editor on the knowledge base with the long texts: opened, each long variable and rule
// selected, one of them changed with "Изменить" (its texts must stay whole), and a new rule
// started from it. Closing writes the session file: that is not measured here.
void BM_LongTextsEditor(benchmark::State &state)
{
    LongKb &kb = LongLimits();
    if (!kb.error.isEmpty()) {
        state.SkipWithError(kb.error.toStdString().c_str());
        return;
    }
    SilentPrompts prompts;
    const ES original = *kb.es;
    for (auto _ : state) {
        EditorState editorState;
        editorState.GotInfo = true;
        std::unique_ptr<EditCB> editor;
        const auto select = [&](const QString &list, int row) {
            if (auto *view = Child<QListWidget>(editor.get(), list))
                view->setCurrentRow(row);
        };
        const Worst worst
            = DriveSteps([&]() -> QWidget * { return editor.get(); },
                         { { "open",
                             [&] {
                                 editor = std::make_unique<EditCB>(*kb.es, editorState, prompts);
                                 editor->show();
                             } },
                           { "variable 1", [&] { select(u"list_v"_s, 0); } },
                           { "variable 2", [&] { select(u"list_v"_s, 1); } },
                           { "variable 2 changed", [&] { Click(editor.get(), u"btn_vsubm"_s); } },
                           { "rule 1", [&] { select(u"list_r"_s, 0); } },
                           { "rule 2", [&] { select(u"list_r"_s, 1); } },
                           { "rule 2 changed", [&] { Click(editor.get(), u"btn_rsubm"_s); } },
                           { "rule 3", [&] { select(u"list_r"_s, 2); } } },
                         [] { return true; });
        if (!ReportWorst(state, worst))
            break;
        const bool kept = kb.es->VarList.at(2).VarName() == original.VarList.at(2).VarName()
            && kb.es->VarList.at(2).var3() == original.VarList.at(2).var3()
            && kb.es->RuleList.at(2).RuleCondition() == original.RuleList.at(2).RuleCondition()
            && kb.es->RuleList.at(2).RuleParent() == original.RuleList.at(2).RuleParent()
            && kb.es->RuleList.at(2).RuleExplanation() == original.RuleList.at(2).RuleExplanation();
        editor->close();
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        *kb.es = original;
        if (!kept) {
            state.SkipWithError("changing a record with long texts did not keep them whole");
            break;
        }
    }
    SetLongCounters(state, *kb.es);
}

// The goal tree with the long rule names: opened until it shows the tree (made on a thread) with
// the consultation's marks, the long rules selected.
void BM_LongTextsGoalTree(benchmark::State &state)
{
    LongKb &kb = LongLimits();
    for (auto _ : state) {
        std::unique_ptr<Fview> view;
        const auto select = [&](int row) {
            auto *tree = Child<QTreeWidget>(view.get(), u"Tree"_s);
            if (tree && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > row)
                tree->setCurrentItem(tree->topLevelItem(0)->child(row));
        };
        const Worst worst = DriveSteps([&]() -> QWidget * { return view.get(); },
                                       { { "open",
                                           [&] {
                                               view = std::make_unique<Fview>(*kb.es);
                                               view->show();
                                           } },
                                         { "rule 1", [&] { select(0); } },
                                         { "rule 1 opened",
                                           [&] {
                                               auto *tree
                                                   = Child<QTreeWidget>(view.get(), u"Tree"_s);
                                               if (tree && tree->currentItem())
                                                   tree->currentItem()->setExpanded(true);
                                           } },
                                         { "rule 3", [&] { select(1); } } },
                                       [&] { return view && !view->updating(); });
        if (!ReportWorst(state, worst))
            break;
        CloseWindow(std::move(view));
    }
    SetLongCounters(state, *kb.es);
}

// The check window: opened until its findings are drawn, the first findings selected, and one
// edit followed.
void BM_LongTextsCheck(benchmark::State &state)
{
    LongKb &kb = LongLimits();
    for (auto _ : state) {
        std::unique_ptr<frmCheck> window;
        const auto select = [&](int row) {
            auto *list = Child<QTreeView>(window.get(), u"list_findings"_s);
            if (list && list->model()->rowCount() > row)
                list->setCurrentIndex(list->model()->index(row, 0));
        };
        const Worst worst = DriveSteps([&]() -> QWidget * { return window.get(); },
                                       { { "open",
                                           [&] {
                                               window = std::make_unique<frmCheck>(*kb.es);
                                               window->show();
                                           } },
                                         { "finding 1", [&] { select(0); } },
                                         { "finding 2", [&] { select(1); } },
                                         { "edit followed", [&] { window->follow(); } } },
                                       [&] { return window && !window->updating(); });
        if (!ReportWorst(state, worst))
            break;
        CloseWindow(std::move(window));
    }
    SetLongCounters(state, *kb.es);
}

// The Сервис windows open from the main window, which has paid Qt's first costs of a window in
// the process by then (its style, its fonts and their glyphs: some 25 ms on the first window
// alone). A main window on an empty knowledge base is shown once, so that a Сервис window's first
// opening is measured as a user meets it.
void ShowMainWindowOnce()
{
    static bool shown = false;
    if (std::exchange(shown, true))
        return;
    SilentPrompts prompts;
    QTemporaryDir folder;
    ES es;
    EditorState editor;
    auto window = std::make_unique<MF>(es, editor, prompts, folder.path());
    DriveSteps([&]() -> QWidget * { return window.get(); },
               { { "main window", [&] { window->show(); } } }, [] { return true; });
    CloseWindow(std::move(window));
}

// "Почему такие выводы": opened on the consultation, the long rules selected, the filter on and
// off, and a change of the answers followed.
void BM_LongTextsWhy(benchmark::State &state)
{
    LongKb &kb = LongLimits();
    SilentPrompts prompts;
    ShowMainWindowOnce();
    for (auto _ : state) {
        std::unique_ptr<frmWhy> window;
        const auto select = [&](int row) {
            auto *rules = Child<QTableView>(window.get(), u"Rules"_s);
            if (rules && rules->model()->rowCount() > row)
                rules->setCurrentIndex(rules->model()->index(row, 1));
        };
        const auto filter = [&](bool on) {
            if (auto *box = Child<QCheckBox>(window.get(), u"chk_notlisted"_s))
                box->setChecked(on);
        };
        const Worst worst
            = DriveSteps([&]() -> QWidget * { return window.get(); },
                         { { "open",
                             [&] {
                                 window = std::make_unique<frmWhy>(*kb.es, prompts);
                                 window->show();
                             } },
                           { "rule 2", [&] { select(1); } },
                           { "rule 1", [&] { select(0); } },
                           { "only not listed", [&] { filter(true); } },
                           { "all rules", [&] { filter(false); } },
                           { "answers followed", [&] { window->follow(); } } },
                         [&] { return window && !window->updating() && window->explanation(); });
        if (!ReportWorst(state, worst))
            break;
        CloseWindow(std::move(window));
    }
    SetLongCounters(state, *kb.es);
}

// "Все ответы" on 13 variables and 300 rules with the long texts, a sample of 100000 sets:
// opened, run and drawn, the example of a recommendation chosen.
void BM_LongTextsAllAnswers(benchmark::State &state)
{
    KbShape shape;
    shape.variables = 13;
    shape.rules = 300;
    const std::unique_ptr<LongKb> kb = MakeLongKb(shape);
    SilentPrompts prompts;
    for (auto _ : state) {
        std::unique_ptr<frmAllAnswers> window;
        const Worst worst
            = DriveSteps([&]() -> QWidget * { return window.get(); },
                         { { "open and run",
                             [&] {
                                 window = std::make_unique<frmAllAnswers>(*kb->es, prompts);
                                 window->setLimit(100000);
                                 window->show();
                             } },
                           { "run again", [&] { window->explore(); } } },
                         [&] { return window && !window->running() && window->result(); });
        if (!ReportWorst(state, worst))
            break;
        CloseWindow(std::move(window));
    }
    SetLongCounters(state, *kb->es);
}

// "Тестовые случаи" with the session's cases file, whose case is named by the long rule name
// and whose differences quote the long explanations: opened and run, an edit followed.
void BM_LongTextsCases(benchmark::State &state)
{
    LongKb &kb = LongLimits();
    SilentPrompts prompts;
    ShowMainWindowOnce();
    for (auto _ : state) {
        std::unique_ptr<frmCases> window;
        const Worst worst = DriveSteps([&]() -> QWidget * { return window.get(); },
                                       { { "open and run",
                                           [&] {
                                               window = std::make_unique<frmCases>(*kb.es, prompts);
                                               window->show();
                                           } },
                                         { "edit followed", [&] { window->follow(); } } },
                                       [&] { return window && !window->updating(); });
        if (!ReportWorst(state, worst))
            break;
        CloseWindow(std::move(window));
    }
    SetLongCounters(state, *kb.es);
}

// Answers the report's file dialog with one file, replacing it; nothing else.
class ReportPrompts final : public SilentPrompts
{
public:
    explicit ReportPrompts(QString path)
        : m_path(std::move(path))
    { }
    bool askYesNo(QWidget * /*parent*/, const QString & /*question*/,
                  const QString & /*title*/) override
    {
        return true;
    }
    QString chooseSaveFile(QWidget * /*parent*/, const QString & /*path*/,
                           const QString & /*filter*/) override
    {
        return m_path;
    }

private:
    QString m_path;
};

// "Отчёт…" in the main window on the knowledge base with the long texts, as a PDF: the window's
// longest stall from the click until the file is written (the report is made on a thread).
void BM_LongTextsReport(benchmark::State &state)
{
    LongKb &kb = LongLimits();
    if (!kb.error.isEmpty()) {
        state.SkipWithError(kb.error.toStdString().c_str());
        return;
    }
    const QString out = kb.dir.filePath(u"report.pdf"_s);
    ReportPrompts prompts(out);
    for (auto _ : state) {
        QFile::remove(out);
        auto es = std::make_unique<ES>();
        EditorState editor;
        auto window = std::make_unique<MF>(*es, editor, prompts, kb.dir.path());
        window->show();
        if (!window->loadSessionFile(kb.path)) {
            state.SkipWithError("the session did not load");
            break;
        }
        const Worst worst = DriveSteps(
            [&]() -> QWidget * { return window.get(); },
            { { "report",
                [&] { window->findChildren<QAction *>(u"Mreport"_s).front()->trigger(); } } },
            [&] { return QFile::exists(out) || !prompts.lastError.isEmpty(); });
        if (!prompts.lastError.isEmpty()) {
            state.SkipWithError(prompts.lastError.toStdString().c_str());
            break;
        }
        if (!ReportWorst(state, worst))
            break;
        window->close();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetLongCounters(state, *kb.es);
}

BENCHMARK(BM_OpenGoalTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCheckWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLiveUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWhyWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhyWhatIf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GoalTreeFollowsEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_ExploreResponsive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsGoalTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsWhy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsAllAnswers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsCases)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTextsReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace orvik

int main(int argc, char **argv)
{
    // Windows are measured where no display is needed, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --long_texts=N: the length of the long texts, for trying smaller ones.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--long_texts="))
            orvik::LongTextLength = std::max(1, argument.mid(13).toInt());
        else if (argument == "--long_steps")
            orvik::PrintSteps = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
