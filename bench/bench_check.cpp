// SPDX-License-Identifier: MIT
// "orvik-kb check" on the largest knowledge base a session file carries, and on one of that size
// in which every rule is a near miss: each condition names a misspelt variable and each parent a
// rule that does not exist, so that every "did you mean" and every consequence is looked for.
#include "KbGenerator.h"

#include "analysis/check/Check.h"
#include "session/SessionFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

constexpr int MostRules = 32766;

struct CheckedFile
{
    QTemporaryDir dir;
    QString path;
    QString error; // why the case cannot run; empty when all is well
};

void Save(CheckedFile &file, const ES &es, const QString &name)
{
    if (!file.dir.isValid()) {
        file.error = u"no temporary folder"_s;
        return;
    }
    file.path = file.dir.filePath(name);
    if (const SaveReport saved = SaveSession(es, file.path); !saved.ok)
        file.error = saved.error;
}

CheckedFile &Limits()
{
    static CheckedFile file = [] {
        CheckedFile made;
        auto es = std::make_unique<ES>();
        GenerateKb(*es, KbShape());
        Save(made, *es, u"limits.exs"_s);
        return made;
    }();
    return file;
}

CheckedFile &NearMisses()
{
    static CheckedFile file = [] {
        CheckedFile made;
        auto es = std::make_unique<ES>();
        AddVar(es->VarList, u"погода"_s, u"01.ясно"_s, u"02.дождь"_s, u"03.снег"_s);
        for (int r = 1; r <= MostRules; ++r) {
            AddRule(es->RuleList, u"правило %1"_s.arg(r), u"(погод%1) = (ясно) [1]"_s.arg(r % 7),
                    u"Вывод %1"_s.arg(r), u"родитель %1"_s.arg(r));
        }
        Save(made, *es, u"near.exs"_s);
        return made;
    }();
    return file;
}

void Check(benchmark::State &state, const CheckedFile &file)
{
    if (!file.error.isEmpty()) {
        state.SkipWithError(file.error.toStdString().c_str());
        return;
    }
    qsizetype findings = 0;
    for (auto _ : state) {
        const FileCheck checked = CheckSessionFile(file.path);
        findings = checked.check.findings.size();
    }
    if (findings == 0)
        state.SkipWithError("the check found nothing");
    state.counters["findings"] = double(findings);
}

void BM_CheckLimits(benchmark::State &state)
{
    Check(state, Limits());
}

void BM_CheckNearMisses(benchmark::State &state)
{
    Check(state, NearMisses());
}

BENCHMARK(BM_CheckLimits)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckNearMisses)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace orvik

BENCHMARK_MAIN();
