// SPDX-License-Identifier: MIT
// "orvik-kb diff" over every one of the 4^10 answer sets of two knowledge bases of 10 variables
// and 300 rules: a pair that differs in three rules, and a pair that agrees; beside it,
// "orvik-kb explore" over the same sets of one of them.
#include "KbGenerator.h"

#include "analysis/Diff.h"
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

constexpr quint64 AllSets = 1'048'576; // 4^10

struct DiffPair
{
    std::unique_ptr<ES> base = std::make_unique<ES>();
    std::unique_ptr<ES> changed; // base with three rules changed
    QTemporaryDir dir;
    QString basePath;
    QString changedPath;
    QString samePath; // base saved once more
    QString error; // why the cases cannot run; empty when all is well
};

QString Save(DiffPair &pair, const ES &es, const QString &name)
{
    QString path = pair.dir.filePath(name);
    if (const SaveReport saved = SaveSession(es, path); !saved.ok && pair.error.isEmpty())
        pair.error = saved.error;
    return path;
}

DiffPair &Pair()
{
    static DiffPair pair = [] {
        DiffPair made;
        KbShape shape;
        shape.variables = 10;
        shape.rules = 300;
        GenerateKb(*made.base, shape);
        // What a student's copy gets wrong: one condition taken from the next rule, one rule
        // lost, one explanation reworded.
        made.changed = std::make_unique<ES>(*made.base);
        RuleListType &rules = made.changed->RuleList;
        rules.at(10).setRuleCondition(rules.at(11).RuleCondition());
        rules.removeAt(20);
        rules.at(30).setRuleExplanation(rules.at(30).RuleExplanation() + u" (иначе)"_s);
        if (!made.dir.isValid()) {
            made.error = u"no temporary folder"_s;
            return made;
        }
        made.basePath = Save(made, *made.base, u"base.exs"_s);
        made.changedPath = Save(made, *made.changed, u"changed.exs"_s);
        made.samePath = Save(made, *made.base, u"same.exs"_s);
        return made;
    }();
    return pair;
}

bool Ready(benchmark::State &state)
{
    if (Pair().error.isEmpty())
        return true;
    state.SkipWithError(Pair().error.toStdString().c_str());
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
        state.SkipWithError(err.data().isEmpty() ? "unexpected exit" : err.data().constData());
        return std::nullopt;
    }
    return out.data();
}

// The whole command as a user runs it: both files read, every set run on both, the report
// written.
void BM_DiffCommand(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const bool differ = state.range(0) != 0;
    const QStringList arguments { u"diff"_s, Pair().basePath,
                                  differ ? Pair().changedPath : Pair().samePath };
    QByteArray report;
    for (auto _ : state) {
        const std::optional<QByteArray> out = RunTool(state, arguments, differ ? KbFailed : KbOk);
        if (!out)
            return;
        report = *out;
    }
    if (!report.contains("4^10 = 1048576"))
        state.SkipWithError("the report does not count every set");
    else if (differ == !report.contains(u"наборов с расхождением"_s.toUtf8()))
        state.SkipWithError("the report's verdict is not the one expected");
    state.counters["sets"] = double(AllSets);
    state.counters["threads"] = double(std::max(1u, std::thread::hardware_concurrency()));
}

// The comparison alone on a given number of threads (0: all), on the pair that differs.
void BM_DiffEngine(benchmark::State &state)
{
    if (!Ready(state))
        return;
    DiffOptions options;
    options.threads = int(state.range(0));
    quint64 sets = 0;
    for (auto _ : state) {
        const DiffResult result = DiffKnowledgeBases(*Pair().base, *Pair().changed, options);
        sets = result.sets;
        benchmark::DoNotOptimize(result.kinds.data());
    }
    if (sets != AllSets)
        state.SkipWithError("not every answer set was run");
    state.counters["sets/s"] = benchmark::Counter(double(sets) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// "orvik-kb explore" of the first base over the same sets, for scale.
void BM_ExploreSameSets(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const QStringList arguments { u"explore"_s, Pair().basePath };
    for (auto _ : state) {
        if (!RunTool(state, arguments, KbOk))
            return;
    }
}

BENCHMARK(BM_DiffCommand)
    ->ArgName("differ")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DiffEngine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExploreSameSets)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace orvik

BENCHMARK_MAIN();
