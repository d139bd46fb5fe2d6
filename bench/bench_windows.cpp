// SPDX-License-Identifier: MIT
// How long the windows that show a whole knowledge base take to open on the largest one a
// session file carries: the goal tree, the editor, the check and the explanation of a
// consultation, from construction until drawn on screen with their content. And how the check
// follows one edit of a class's knowledge base, and whether the window of all answers stays
// responsive while it runs.
#include "KbGenerator.h"

#include "editor/EditCB.h"
#include "editor/EditorState.h"
#include "goaltree/Fview.h"
#include "service/FindingsModel.h"
#include "service/LiveRun.h"
#include "service/frmAllAnswers.h"
#include "service/frmCheck.h"
#include "service/frmWhy.h"
#include "toolkit/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

// Answers every question as if cancelled: opening and closing a window asks nothing that
// matters here, and nothing may wait for a user.
class SilentPrompts final : public Prompts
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

// The goal tree: built from the rules, then drawn with the goal's first level open.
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
        if (!RunUntil(why, [&] { return !why->updating() && why->explanation(); })) {
            state.SkipWithError("the why window did not show its explanation within 60 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        CloseWindow(std::move(window));
    }
    SetShapeCounters(state, es);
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

BENCHMARK(BM_OpenGoalTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCheckWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLiveUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWhyWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreResponsive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace orvik

int main(int argc, char **argv)
{
    // Windows are measured where no display is needed, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
