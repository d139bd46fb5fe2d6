// SPDX-License-Identifier: MIT
#include "Grade.h"
#include "TestCases.h"

#include "session/SessionFile.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace orvik {

GradedFile GradeFile(const CasesFile &cases, const QString &path, const GradeOptions &options)
{
    GradedFile graded;
    graded.file = path;
    graded.counts = CountFindings(CheckSessionFile(path, options.check).check.findings);

    KnowledgeBase content;
    const LoadReport report = ReadSession(path, content);
    if (!report.ok) {
        graded.error = report.error.isEmpty()
            ? QCoreApplication::translate("Grade", "Не удалось прочитать файл сессии «%1».")
                  .arg(QDir::toNativeSeparators(path))
            : report.error;
        return graded;
    }
    graded.loads = true;
    // The answers table alone is 20 kB: keep it off the stack.
    auto es = std::make_unique<ES>();
    ApplySession(*es, std::move(content));
    es->SessionPath = path;
    es->InputMode = 2;

    for (const TestCase &testCase : cases.cases) {
        const QStringList differences = CompareCase(testCase, RunCase(*es, testCase));
        if (differences.isEmpty()) {
            ++graded.passed;
            continue;
        }
        ++graded.failed;
        graded.failures.append({ testCase.name, differences.first() });
    }
    return graded;
}

} // namespace orvik
