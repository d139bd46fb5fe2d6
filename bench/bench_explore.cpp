// SPDX-License-Identifier: MIT
// "orvik-kb explore --answered" on 13 variables and 300 rules: every one of the 1 594 323 answer
// sets run through the inference. And "orvik-kb check" and "orvik-kb explore --limit 64" on the
// largest rule list sharing 6 names, where a set can ask for billions of listings.
#include "KbGenerator.h"

#include "analysis/Explore.h"
#include "cli/KbTool.h"
#include "session/SessionFile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

constexpr quint64 AnsweredSets = 1'594'323; // 3^13

struct ExploreKb
{
    std::unique_ptr<ES> es = std::make_unique<ES>();
    QTemporaryDir dir;
    QString path;
    QString error; // why the cases cannot run; empty when all is well
};

ExploreKb MakeKb(const KbShape &shape)
{
    ExploreKb made;
    GenerateKb(*made.es, shape);
    if (!made.dir.isValid()) {
        made.error = u"no temporary folder"_s;
        return made;
    }
    made.path = made.dir.filePath(u"explore.exs"_s);
    const SaveReport saved = SaveSession(*made.es, made.path);
    if (!saved.ok)
        made.error = saved.error;
    return made;
}

// 32766 rules taking turns at 6 names over 6 variables: few enough sets (4^6) for check to run
// every one of them, and about 2700 holding rules of each name, so most sets' conclusions are
// too large to build and the others are long.
ExploreKb &SharedKb()
{
    static ExploreKb kb = [] {
        KbShape shape;
        shape.variables = 6;
        shape.names = 6;
        return MakeKb(shape);
    }();
    return kb;
}

ExploreKb &Kb()
{
    static ExploreKb kb = [] {
        KbShape shape;
        shape.variables = 13;
        shape.rules = 300;
        return MakeKb(shape);
    }();
    return kb;
}

bool Ready(benchmark::State &state, const ExploreKb &kb = Kb())
{
    if (kb.error.isEmpty())
        return true;
    state.SkipWithError(kb.error.toStdString().c_str());
    return false;
}

// Runs orvik-kb in-process and gives its standard output, or sets the error and gives nothing.
std::optional<QByteArray> RunTool(benchmark::State &state, const QStringList &arguments,
                                  int expectedExit)
{
    QBuffer in;
    QBuffer out;
    QBuffer err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    if (runKbTool(arguments, in, out, err) != expectedExit) {
        state.SkipWithError(err.data().constData());
        return std::nullopt;
    }
    return out.data();
}

// "orvik-kb check" on the shared names: the file read, every check, and the exploration of all
// 4096 sets, whose work is bounded by their listings.
void BM_CheckSharedNames(benchmark::State &state)
{
    if (!Ready(state, SharedKb()))
        return;
    const QStringList arguments { u"check"_s, SharedKb().path };
    for (auto _ : state) {
        // The generated conditions hold errors of their own: exit 1.
        const std::optional<QByteArray> report = RunTool(state, arguments, KbFailed);
        if (!report)
            break;
        // Rules that no set lists are only reported when every set was run.
        if (!report->contains(u"проверены все 4096"_s.toUtf8())) {
            state.SkipWithError("check did not run every answer set");
            break;
        }
    }
    state.counters["rules"] = double(SharedKb().es->RuleList.count());
}

// "orvik-kb explore --limit 64" on the shared names: 64 sampled sets.
void BM_ExploreSharedNames(benchmark::State &state)
{
    if (!Ready(state, SharedKb()))
        return;
    const QStringList arguments { u"explore"_s, SharedKb().path, u"--limit"_s, u"64"_s };
    for (auto _ : state) {
        const std::optional<QByteArray> report = RunTool(state, arguments, KbOk);
        if (!report)
            break;
        if (!report->contains("64")) {
            state.SkipWithError("the report does not count 64 sets");
            break;
        }
    }
    state.counters["rules"] = double(SharedKb().es->RuleList.count());
}

// The whole command as a user runs it: the file read, every set run, the report written.
void BM_ExploreCommand(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const QStringList arguments { u"explore"_s, Kb().path, u"--answered"_s };
    QByteArray report;
    for (auto _ : state) {
        QBuffer in;
        QBuffer out;
        QBuffer err;
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        if (runKbTool(arguments, in, out, err) != KbOk) {
            state.SkipWithError(err.data().constData());
            break;
        }
        report = out.data();
    }
    if (!report.contains("3^13 = 1594323"))
        state.SkipWithError("the report does not count 1594323 sets");
    state.counters["sets"] = double(AnsweredSets);
    state.counters["threads"] = double(std::max(1u, std::thread::hardware_concurrency()));
}

// The engine alone on a given number of threads: how the work scales over the cores.
void BM_ExploreEngine(benchmark::State &state)
{
    if (!Ready(state))
        return;
    ExploreOptions options;
    options.answeredOnly = true;
    options.threads = int(state.range(0));
    quint64 sets = 0;
    for (auto _ : state) {
        const ExploreResult result = Explore(*Kb().es, options);
        sets = result.sets;
        benchmark::DoNotOptimize(result.kinds.data());
    }
    if (sets != AnsweredSets)
        state.SkipWithError("not every answer set was run");
    state.counters["sets"] = double(sets);
    state.counters["sets/s"] = benchmark::Counter(double(sets) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ExploreCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckSharedNames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ExploreSharedNames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ExploreEngine)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace orvik

BENCHMARK_MAIN();
