// SPDX-License-Identifier: MIT
// Every knowledge base shipped in examples/ is one a student can learn from: a file exactly as
// the program writes it, nothing for the check to find, and a cases file that passes and
// reaches each of the three goal comments.
#include "KbRun.h"
#include "analysis/TestCases.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class tst_Examples : public QObject
{
    Q_OBJECT
private slots:
    void writtenAsTheProgramWrites_data() { examples(); }
    void writtenAsTheProgramWrites();
    void checkFindsNothing_data() { examples(); }
    void checkFindsNothing();
    void casesPassAndReachEveryComment_data() { examples(); }
    void casesPassAndReachEveryComment();

private:
    static void examples();
};

void tst_Examples::examples()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(ORVIK_EXAMPLES));
    const QStringList names = folder.entryList({ u"*.exs"_s }, QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void tst_Examples::writtenAsTheProgramWrites()
{
    QFETCH(QString, path);
    auto es = std::make_unique<ES>();
    const LoadReport report = LoadSession(*es, path);
    QVERIFY2(report.ok, qPrintable(report.error));
    // Windows-1251, CR LF, no quotes: the writer gives back the very bytes.
    SaveReport saved;
    QCOMPARE(SessionBytes(*es, &saved), readBytes(path));
    QCOMPARE(saved.unencodable, 0);
}

void tst_Examples::checkFindsNothing()
{
    QFETCH(QString, path);
    const KbRun run = RunKb({ u"check"_s, path, u"--format"_s, u"json"_s });
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    const QJsonObject file = report.value(u"files"_s).toArray().first().toObject();
    QVERIFY2(file.value(u"findings"_s).toArray().isEmpty(), run.out.constData());
    QCOMPARE(run.code, 0);
    QCOMPARE(report.value(u"errors"_s).toInt(-1), 0);
    QCOMPARE(report.value(u"warnings"_s).toInt(-1), 0);
    // So the check also ran every answer set: no comment unreached, no set without a
    // recommendation.
    QVERIFY(file.value(u"answer_sets"_s).toObject().value(u"explored"_s).toBool());
}

void tst_Examples::casesPassAndReachEveryComment()
{
    QFETCH(QString, path);
    auto es = std::make_unique<ES>();
    const LoadReport report = LoadSession(*es, path);
    QVERIFY2(report.ok, qPrintable(report.error));

    QString casesPath = path;
    casesPath.replace(casesPath.size() - 4, 4, u".cases"_s);
    const CasesLoad cases = ReadCases(casesPath);
    QVERIFY2(cases.ok, qPrintable(cases.error));
    QVERIFY(!cases.file.cases.isEmpty());
    QSet<QString> reached;
    for (const TestCase &testCase : cases.file.cases) {
        // Every case carries all three expectations, so a passing case says what it gives.
        QVERIFY2(testCase.value && testCase.comment && testCase.explanations,
                 qPrintable(testCase.name));
        const CaseResult result = RunCase(*es, testCase);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        const QStringList differences = CompareCase(testCase, result);
        QVERIFY2(differences.isEmpty(),
                 qPrintable(testCase.name + u":\n"_s + differences.join(u'\n')));
        reached.insert(result.comment);
    }
    const QSet<QString> comments { es->GoalPlus.unpadded(), es->GoalZero.unpadded(),
                                   es->GoalMinus.unpadded() };
    QCOMPARE(comments.size(), 3);
    QCOMPARE(reached, comments);
}

QTEST_GUILESS_MAIN(tst_Examples)
#include "tst_examples.moc"
