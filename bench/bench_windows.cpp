// SPDX-License-Identifier: MIT
// How long the windows that show a whole knowledge base take to open on the largest one a
// session file carries: the goal tree and the editor, from construction until drawn on screen.
#include "KbGenerator.h"

#include "editor/EditCB.h"
#include "editor/EditorState.h"
#include "goaltree/Fview.h"
#include "toolkit/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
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

BENCHMARK(BM_OpenGoalTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditor)->UseManualTime()->Unit(benchmark::kMillisecond);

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
