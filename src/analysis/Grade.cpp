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
    // The check says whether the file loads, so that grade and check never disagree on it, and
    // hands back what loaded for the cases to run on.
    KnowledgeBase content;
    const FileCheck checked = CheckSessionFile(path, options.check, &content);
    graded.counts = CountFindings(checked.check.findings);
    if (!checked.loads) {
        graded.error = checked.loadError.isEmpty()
            ? QCoreApplication::translate("Grade", "Не удалось прочитать файл сессии «%1».")
                  .arg(QDir::toNativeSeparators(path))
            : checked.loadError;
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
