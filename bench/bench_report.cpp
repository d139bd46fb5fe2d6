// SPDX-License-Identifier: MIT
// The report (orvik-kb report, the main window's "Отчёт…") of the largest knowledge base a
// session file carries, as HTML and as a PDF; and of one as large whose first variables and
// rules carry texts of 4 Mi characters, which the report shows cut.
#include "KbGenerator.h"

#include "analysis/Report.h"
#include "report/ReportPdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace orvik {

namespace {

constexpr int LongTextLength = 4 << 20;

const ES &Limits(bool longTexts)
{
    static const auto make = [](int length) {
        auto es = std::make_unique<ES>();
        KbShape shape;
        shape.longTexts = length;
        GenerateKb(*es, shape);
        return es;
    };
    static const std::unique_ptr<ES> plain = make(0);
    static const std::unique_ptr<ES> longTexts_ = make(LongTextLength);
    return longTexts ? *longTexts_ : *plain;
}

void BM_ReportHtml(benchmark::State &state)
{
    const ES &es = Limits(state.range(0) != 0);
    qsizetype size = 0;
    for (auto _ : state) {
        size = ReportHtml(es).toUtf8().size();
    }
    state.counters["html_bytes"] = double(size);
}

// The HTML and its PDF, as the report writes them.
void BM_ReportPdf(benchmark::State &state)
{
    const ES &es = Limits(state.range(0) != 0);
    qsizetype size = 0;
    for (auto _ : state) {
        // The size is used below, which keeps the work from being left out.
        size = ReportPdf(ReportHtml(es)).size();
    }
    if (size == 0)
        state.SkipWithError("no PDF was made");
    state.counters["pdf_bytes"] = double(size);
}

} // namespace

BENCHMARK(BM_ReportHtml)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPdf)
    ->ArgName("long")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace orvik

int main(int argc, char **argv)
{
    // The PDF's layout needs Qt Gui's fonts; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
