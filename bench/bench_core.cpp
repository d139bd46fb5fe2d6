// SPDX-License-Identifier: MIT
// The core's speed on the largest knowledge base a session file carries, and how far the fast
// inference is ahead of the plain one that it must agree with.
#include "KbGenerator.h"
#include "ReferenceConclude.h"

#include "inference/Conclude.h"
#include "model/Condition.h"
#include "model/VarIndex.h"
#include "session/SessionFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

// The knowledge base at the limits, made once and shared by all cases; the cases that load
// read it from a file in a temporary folder.
struct LimitsKb
{
    std::unique_ptr<ES> es = std::make_unique<ES>();
    QByteArray bytes;
    QTemporaryDir dir;
    QString readPath;
    QString writePath;
    QString error; // why the cases cannot run; empty when all is well
};

LimitsKb &Limits()
{
    static LimitsKb kb = [] {
        LimitsKb made;
        GenerateKb(*made.es, KbShape());
        made.bytes = SessionBytes(*made.es);
        if (!made.dir.isValid()) {
            made.error = u"no temporary folder"_s;
            return made;
        }
        made.readPath = made.dir.filePath(u"limits.exs"_s);
        made.writePath = made.dir.filePath(u"written.exs"_s);
        QFile file(made.readPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(made.bytes) != made.bytes.size())
            made.error = u"cannot write "_s + made.readPath;
        return made;
    }();
    return kb;
}

bool Ready(benchmark::State &state)
{
    const LimitsKb &kb = Limits();
    if (kb.error.isEmpty())
        return true;
    state.SkipWithError(kb.error.toStdString().c_str());
    return false;
}

void SetShapeCounters(benchmark::State &state, const ES &es)
{
    state.counters["variables"] = double(es.VarList.count());
    state.counters["rules"] = double(es.RuleList.count());
}

void BM_Conclude(benchmark::State &state)
{
    if (!Ready(state))
        return;
    ES &es = *Limits().es;
    qsizetype lines = 0;
    for (auto _ : state) {
        const QString text = Conclude(es).text;
        lines = text.count(u"\r\n"_s) + 1;
        benchmark::DoNotOptimize(text.constData());
    }
    SetShapeCounters(state, es);
    state.counters["lines"] = double(lines);
}

void BM_SessionBytes(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const ES &es = *Limits().es;
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = SessionBytes(es);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    SetShapeCounters(state, es);
    state.SetBytesProcessed(qint64(state.iterations()) * size);
}

void BM_SaveSession(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const LimitsKb &kb = Limits();
    for (auto _ : state) {
        const SaveReport report = SaveSession(*kb.es, kb.writePath);
        if (!report.ok) {
            state.SkipWithError(report.error.toStdString().c_str());
            break;
        }
    }
    SetShapeCounters(state, *kb.es);
    state.SetBytesProcessed(qint64(state.iterations()) * kb.bytes.size());
}

void BM_ParseSession(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const LimitsKb &kb = Limits();
    for (auto _ : state) {
        // A fresh content each time, so that freeing the previous lists is paid as a load pays it.
        KnowledgeBase content;
        const LoadReport report = ParseSession(kb.bytes, u"limits.exs"_s, content);
        if (!report.ok) {
            state.SkipWithError(report.error.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(content.RuleList.count());
    }
    SetShapeCounters(state, *kb.es);
    state.SetBytesProcessed(qint64(state.iterations()) * kb.bytes.size());
}

void BM_LoadSession(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const LimitsKb &kb = Limits();
    // Each load replaces the lists of the previous one, as loading into a running program does.
    auto es = std::make_unique<ES>();
    for (auto _ : state) {
        const LoadReport report = LoadSession(*es, kb.readPath);
        if (!report.ok) {
            state.SkipWithError(report.error.toStdString().c_str());
            break;
        }
    }
    if (!(es->VarList == kb.es->VarList) || !(es->RuleList == kb.es->RuleList))
        state.SkipWithError("the loaded knowledge base differs from the one written");
    SetShapeCounters(state, *es);
    state.SetBytesProcessed(qint64(state.iterations()) * kb.bytes.size());
}

// One Conclude over the largest rule list with few or many variables, the rules made the same
// way: what a rule costs should not depend on how many variables there are to look up. Each
// knowledge base is read back from its session file's bytes, so its texts lie in memory as a
// loaded file's do.
void BM_ConcludeVariables(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<ES>> made;
    std::unique_ptr<ES> &es = made[int(state.range(0))];
    if (!es) {
        KbShape shape;
        shape.variables = int(state.range(0));
        ES generated;
        GenerateKb(generated, shape);
        KnowledgeBase content;
        if (const LoadReport report
            = ParseSession(SessionBytes(generated), u"variables.exs"_s, content);
            !report.ok) {
            state.SkipWithError(report.error.toStdString().c_str());
            return;
        }
        es = std::make_unique<ES>();
        ApplySession(*es, std::move(content));
        es->Answers = generated.Answers;
    }
    for (auto _ : state) {
        const QString text = Conclude(*es).text;
        benchmark::DoNotOptimize(text.constData());
    }
    SetShapeCounters(state, *es);
    state.counters["ns/rule"]
        = benchmark::Counter(double(es->RuleList.count()) * double(state.iterations()),
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The conditions of a generated knowledge base, made once per length (0: about 40 characters).
const QStringList &Conditions(int length)
{
    static std::map<int, QStringList> made;
    QStringList &conditions = made[length];
    if (conditions.isEmpty()) {
        KbShape shape;
        shape.conditionLength = length;
        ES es;
        GenerateKb(es, shape);
        for (qsizetype p = 1; p <= es.RuleList.count(); ++p)
            conditions.append(es.RuleList.at(p).RuleCondition());
    }
    return conditions;
}

// ReadCondition over every condition of the largest rule list: the scan's own cost, which is
// mostly finding where each part ends.
void BM_ReadConditions(benchmark::State &state)
{
    const QStringList &conditions = Conditions(int(state.range(0)));
    qsizetype characters = 0;
    for (const QString &c : conditions)
        characters += c.size();
    for (auto _ : state) {
        qsizetype taken = 0;
        for (const QString &c : conditions) {
            const ConditionReading read = ReadCondition(c);
            taken += read.variable().size() + read.value().size() + read.weight().size();
        }
        benchmark::DoNotOptimize(taken);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * characters * 2);
}

// Conditions whose parts are long: 1000 of them, each naming a piece of about 4000 characters
// of one long name, the shape where finding a part's end is nearly the whole scan.
void BM_ReadLongParts(benchmark::State &state)
{
    static const QStringList conditions = [] {
        QStringList made;
        QString piece;
        for (int k = 0; piece.size() < 4000; ++k)
            piece += u"часть_%1 "_s.arg(k);
        for (int r = 0; r < 1000; ++r)
            made.append(u"("_s + piece.mid(r % 97) + u")  =  ("_s + piece.left(100 + r)
                        + u")  [0.5]"_s);
        return made;
    }();
    qsizetype characters = 0;
    for (const QString &c : conditions)
        characters += c.size();
    for (auto _ : state) {
        qsizetype taken = 0;
        for (const QString &c : conditions)
            taken += ReadCondition(c).variable().size();
        benchmark::DoNotOptimize(taken);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * characters * 2);
}

// The lookups of one Conclude at the limits alone: every rule's variable text among the names
// and value text among the values, gathered and resolved as the inference does.
void BM_Lookups(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const ES &es = *Limits().es;
    const qsizetype n = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    std::vector<QStringView> nameTexts;
    std::vector<QStringView> valueTexts;
    for (qsizetype k = 1; k <= n; ++k) {
        const ORVvar &var = es.VarList.at(k);
        nameTexts.emplace_back(var.VarName());
        for (int slot = 1; slot <= 3; ++slot)
            valueTexts.emplace_back(var.value(slot));
    }
    std::vector<ConditionParts> parts;
    for (qsizetype p = 1; p <= es.RuleList.count(); ++p)
        parts.push_back(ScanCondition(es.RuleList.at(p).RuleCondition()));
    for (auto _ : state) {
        LastContaining names(nameTexts, -1, qsizetype(parts.size()));
        LastContaining values(valueTexts, -1, qsizetype(parts.size()));
        for (const ConditionParts &read : parts) {
            names.add(read.variable);
            values.add(read.value);
        }
        values.resolve();
        names.resolve();
        benchmark::DoNotOptimize(names.answer(0) + values.answer(0));
    }
    SetShapeCounters(state, es);
}

// The lookups one at a time through the index of the names and the values, as the check asks
// them: the automaton (0) or the suffix array (1), built anew each time.
void BM_VarIndex(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const ES &es = *Limits().es;
    const auto structure = state.range(0) == 0 ? SubstringIndex::Structure::Automaton
                                               : SubstringIndex::Structure::SuffixArray;
    std::vector<ConditionParts> parts;
    for (qsizetype p = 1; p <= es.RuleList.count(); ++p)
        parts.push_back(ScanCondition(es.RuleList.at(p).RuleCondition()));
    for (auto _ : state) {
        VarIndex index(es.VarList, structure);
        int sum = 0;
        for (const ConditionParts &read : parts) {
            sum += index.find(read.variable, FindMode::VarByName);
            sum += index.find(read.value, FindMode::ValueSlot);
        }
        benchmark::DoNotOptimize(sum);
    }
    SetShapeCounters(state, es);
}

BENCHMARK(BM_Conclude)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConcludeVariables)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadConditions)->Arg(0)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VarIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSession)->Unit(benchmark::kMillisecond);

// ---- The plain inference against the fast one, growing the knowledge base ----

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Comparison
{
    int rules = 0;
    int variables = 0;
    double referenceSeconds = 0;
    double concludeSeconds = 0; // the fastest of several runs
    bool same = false; // both gave the same text
};

Comparison Compare(int rules)
{
    Comparison row;
    const KbShape shape = ProportionalShape(rules);
    row.rules = shape.rules;
    row.variables = shape.variables;
    auto es = std::make_unique<ES>();
    GenerateKb(*es, shape);

    // The fast run is short enough to be disturbed by anything; its best of a few is what the
    // code costs. The plain run is long enough for one run to tell.
    QString fast;
    row.concludeSeconds = INFINITY;
    const Clock::time_point first = Clock::now();
    for (int run = 0; run < 50 && (run < 3 || SecondsSince(first) < 0.5); ++run) {
        const Clock::time_point start = Clock::now();
        fast = Conclude(*es).text;
        row.concludeSeconds = std::min(row.concludeSeconds, SecondsSince(start));
    }
    const Clock::time_point start = Clock::now();
    const QString plain = ReferenceConclude(*es);
    row.referenceSeconds = SecondsSince(start);
    row.same = plain == fast;
    return row;
}

// Time of the plain run at rules, from the last two measured sizes. With variables growing along
// with the rules the plain inference is cubic (children times rules times variables).
double Predict(const std::vector<Comparison> &rows, int rules)
{
    const Comparison &last = rows.back();
    double exponent = 3.0;
    if (rows.size() >= 2) {
        const Comparison &before = rows[rows.size() - 2];
        if (before.referenceSeconds > 0.05 && last.rules > before.rules) {
            exponent = std::log(last.referenceSeconds / before.referenceSeconds)
                / std::log(double(last.rules) / double(before.rules));
            exponent = std::clamp(exponent, 2.0, 4.0);
        }
    }
    return last.referenceSeconds * std::pow(double(rules) / double(last.rules), exponent);
}

void PrintRow(const Comparison &row)
{
    std::printf("%8d %8d %14.3f %14.3f %12.0f %s\n", row.rules, row.variables,
                row.referenceSeconds * 1e3, row.concludeSeconds * 1e3,
                row.referenceSeconds / row.concludeSeconds, row.same ? "yes" : "NO");
    std::fflush(stdout);
}

// Grows the rule count by doubling while the plain run is expected to stay within budget, then
// tries one step in between, so that the largest size measured is close to the budget's edge.
std::vector<Comparison> RunComparison(double budget, int maxRules)
{
    std::printf("\nPlain inference (ReferenceConclude) against Conclude, variables growing with "
                "the rules; budget %.0f s\n",
                budget);
    std::printf("%8s %8s %14s %14s %12s %s\n", "rules", "vars", "reference ms", "conclude ms",
                "ratio", "same text");
    std::vector<Comparison> rows;
    const auto run = [&](int rules) {
        rows.push_back(Compare(rules));
        PrintRow(rows.back());
        return rows.back().referenceSeconds <= budget;
    };

    int rules = std::min(1000, maxRules);
    if (!run(rules))
        return rows;
    while (rules < maxRules) {
        const int next = std::min(rules * 2, maxRules);
        if (Predict(rows, next) > budget)
            break;
        rules = next;
        if (!run(rules))
            return rows;
    }
    if (rules < maxRules) {
        // The margin keeps a mistaken prediction from spending far more than the budget.
        for (const double factor : { 1.75, 1.5, 1.25 }) {
            const int between = std::min(int(rules * factor), maxRules);
            if (Predict(rows, between) <= 0.8 * budget) {
                run(between);
                break;
            }
        }
    }
    return rows;
}

const Comparison *LargestWithin(const std::vector<Comparison> &rows, double budget)
{
    const Comparison *best = nullptr;
    for (const Comparison &row : rows) {
        if (row.referenceSeconds <= budget && (!best || row.rules > best->rules))
            best = &row;
    }
    return best;
}

bool WriteComparison(const std::vector<Comparison> &rows, double budget, const QString &path)
{
    QJsonArray sizes;
    for (const Comparison &row : rows) {
        sizes.append(QJsonObject {
            { u"rules"_s, row.rules },
            { u"variables"_s, row.variables },
            { u"reference_ms"_s, row.referenceSeconds * 1e3 },
            { u"conclude_ms"_s, row.concludeSeconds * 1e3 },
            { u"ratio"_s, row.referenceSeconds / row.concludeSeconds },
            { u"same_text"_s, row.same },
        });
    }
    QJsonObject root { { u"budget_s"_s, budget }, { u"sizes"_s, sizes } };
    if (const Comparison *best = LargestWithin(rows, budget))
        root.insert(u"largest_within_budget"_s, best->rules);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(QJsonDocument(root).toJson()) >= 0;
}

// Takes the options of the comparison out of argv, leaving the rest to the benchmark library.
struct Options
{
    bool reference = true;
    double budget = 60.0;
    int maxRules = KbShape().rules;
    QString out;
};

Options TakeOptions(int &argc, char **argv)
{
    Options options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const auto value = [&](QStringView prefix) {
            return argument.startsWith(prefix) ? argument.mid(prefix.size()) : QString();
        };
        if (argument == u"--no_reference")
            options.reference = false;
        else if (argument.startsWith(u"--reference_budget="))
            options.budget = value(u"--reference_budget=").toDouble();
        else if (argument.startsWith(u"--reference_max_rules="))
            options.maxRules
                = std::clamp(value(u"--reference_max_rules=").toInt(), 1, KbShape().rules);
        else if (argument.startsWith(u"--reference_out="))
            options.out = value(u"--reference_out=");
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return options;
}

} // namespace

} // namespace orvik

int main(int argc, char **argv)
{
    const orvik::Options options = orvik::TakeOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!options.reference)
        return 0;
    const std::vector<orvik::Comparison> rows
        = orvik::RunComparison(options.budget, options.maxRules);
    if (const orvik::Comparison *best = orvik::LargestWithin(rows, options.budget)) {
        std::printf("Largest size within %.0f s: %d rules, %d variables: reference %.1f ms, "
                    "Conclude %.3f ms, ratio %.0f\n",
                    options.budget, best->rules, best->variables, best->referenceSeconds * 1e3,
                    best->concludeSeconds * 1e3, best->referenceSeconds / best->concludeSeconds);
    }
    if (!options.out.isEmpty() && !orvik::WriteComparison(rows, options.budget, options.out)) {
        std::fprintf(stderr, "cannot write %s\n", options.out.toLocal8Bit().constData());
        return 1;
    }
    const bool allSame = std::all_of(rows.begin(), rows.end(),
                                     [](const orvik::Comparison &row) { return row.same; });
    return allSame ? 0 : 1;
}
