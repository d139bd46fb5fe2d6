// SPDX-License-Identifier: MIT
// "orvik-kb explore --answered" on 13 variables and 300 rules: every one of the 1 594 323 answer
// sets run through the inference.
#include "KbGenerator.h"

#include "analysis/Explore.h"
#include "cli/KbTool.h"
#include "session/SessionFile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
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

ExploreKb &Kb()
{
    static ExploreKb kb = [] {
        ExploreKb made;
        KbShape shape;
        shape.variables = 13;
        shape.rules = 300;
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
    }();
    return kb;
}

bool Ready(benchmark::State &state)
{
    const ExploreKb &kb = Kb();
    if (kb.error.isEmpty())
        return true;
    state.SkipWithError(kb.error.toStdString().c_str());
    return false;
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
BENCHMARK(BM_ExploreEngine)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace orvik

BENCHMARK_MAIN();
