// SPDX-License-Identifier: MIT
#include "analysis/Explore.h"
#include "analysis/check/CheckParts.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

QString dataDir(const QString &name)
{
    return QStringLiteral(ORVIK_TEST_DATA "/check/") + name;
}

// One finding as a line of a fixture's .expected file:
// "LINE SEVERITY CODE[ <- LINE CODE]: MESSAGE", the arrow naming the finding it follows from.
QString described(const Finding &f)
{
    QString line = u"%1 %2 %3"_s.arg(f.line)
                       .arg(f.severity == Finding::Severity::Error ? u"error"_s : u"warning"_s)
                       .arg(f.code);
    if (f.follows)
        line += u" <- %1 %2"_s.arg(f.follows->line).arg(f.follows->code);
    return line + u": "_s + f.message;
}

QStringList described(const QList<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings)
        lines << described(f);
    return lines;
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return { u"(no file %1)"_s.arg(path) };
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A knowledge base thrown together from a few variables and rules whose conditions and parents
// are now and then broken: misspelt variables, missing operators, parents that name nothing,
// rules of one name.
std::unique_ptr<ES> generated(quint32 seed)
{
    QRandomGenerator random(seed);
    auto es = std::make_unique<ES>();
    const int vars = 1 + random.bounded(4);
    for (int v = 1; v <= vars; ++v)
        AddVar(es->VarList, u"в%1"_s.arg(v), u"01.да"_s, u"02.нет"_s, QString());
    const int rules = 1 + random.bounded(10);
    for (int r = 1; r <= rules; ++r) {
        const QString variable
            = random.bounded(6) == 0 ? u"вх"_s : u"в%1"_s.arg(1 + random.bounded(vars));
        const QString op = random.bounded(6) == 0 ? QString()
            : random.bounded(2)                   ? u"="_s
                                                  : u"<>"_s;
        const QString value = random.bounded(2) ? u"да"_s : u"нет"_s;
        const QString name = u"р%1"_s.arg(1 + random.bounded(rules));
        const int parent = random.bounded(rules + 3);
        AddRule(es->RuleList, name, u"(%1) %2 (%3) [1]"_s.arg(variable, op, value),
                u"Вывод %1"_s.arg(r),
                parent >= rules ? (parent == rules ? u"р0"_s : u"нет"_s)
                                : u"р%1"_s.arg(1 + parent));
    }
    return es;
}

} // namespace

class TestCheckFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void findings_data();
    void findings();
    void clean_data();
    void clean();
    void listingsAgreeWithExplore();
};

void TestCheckFiles::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

// tests/data/check/findings holds the smallest form of each mistake, CODE.exs or
// CODE.VARIANT.exs, beside the findings it must give, CODE[.VARIANT].expected.
void TestCheckFiles::findings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");

    const QDir dir(dataDir(u"findings"_s));
    const QStringList fixtures = dir.entryList({ u"*.exs"_s }, QDir::Files, QDir::Name);
    QVERIFY(!fixtures.isEmpty());
    for (const QString &name : fixtures) {
        const QString base = name.chopped(4);
        QTest::newRow(qPrintable(base))
            << dir.filePath(name) << readLines(dir.filePath(base + u".expected"_s));
    }
}

void TestCheckFiles::findings()
{
    QFETCH(QString, path);
    QFETCH(QStringList, expected);

    const FileCheck checked = CheckSessionFile(path);
    const QList<Finding> &found = checked.check.findings;
    QCOMPARE(described(found), expected);

    // The file is named after the code it shows.
    const QString code = QFileInfo(path).fileName().section(u'.', 0, 0);
    QVERIFY2(
        std::any_of(found.cbegin(), found.cend(), [&](const Finding &f) { return f.code == code; }),
        qPrintable(code));
    QCOMPARE(checked.readable, code != u"file-unreadable");
    // A file read again as its author meant it was reported readable although the program
    // refused it: the check must say what the program's own loading says.
    KnowledgeBase loaded;
    const LoadReport report = ReadSession(path, loaded);
    QCOMPARE(checked.loads, report.ok);
    QCOMPARE(checked.loadError, report.error);
    for (const Finding &f : found) {
        QVERIFY2(f.message.front().isUpper() && f.message.endsWith(u'.')
                     && !f.message.contains(u'\n'),
                 qPrintable(f.message));
        // A consequence names a finding of the same report, which is no consequence itself.
        if (f.follows) {
            QVERIFY(std::any_of(found.cbegin(), found.cend(), [&](const Finding &cause) {
                return cause.ref() == *f.follows && !cause.follows;
            }));
        }
    }
}

void TestCheckFiles::clean_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("examples/car.exs") << QStringLiteral(ORVIK_TEST_DATA "/../../examples/car.exs");
    // [+0.5], [.3], [0], tabs between the parts, "==" and values "+1.…", "-1.…".
    QTest::newRow("the styles people write") << dataDir(u"clean/styles.exs"_s);
}

void TestCheckFiles::clean()
{
    QFETCH(QString, path);

    const FileCheck checked = CheckSessionFile(path);
    QVERIFY(checked.readable);
    QVERIFY(checked.check.sets.explored);
    QCOMPARE(described(checked.check.findings), QStringList());
}

// Which rules no answer set lists is told without running the sets; running every set must
// find the same rules.
void TestCheckFiles::listingsAgreeWithExplore()
{
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const std::unique_ptr<ES> es = generated(seed);
        const InferencePlan plan = PlanInference(*es);
        QList<qsizetype> never;
        for (const Finding &f : CheckListings(*es, SessionLines(), plan, {}))
            never << f.rule;

        ExploreOptions options;
        options.threads = 1;
        const ExploreResult explored = Explore(*es, options);
        QVERIFY(explored.exhaustive);
        QList<qsizetype> unlisted;
        for (size_t r = 0; r < explored.accepted.size(); ++r) {
            if (explored.accepted[r] == 0)
                unlisted << qsizetype(r) + 1;
        }
        QVERIFY2(never == unlisted, qPrintable(u"seed %1"_s.arg(seed)));
    }
}

QTEST_GUILESS_MAIN(TestCheckFiles)
#include "tst_checkfiles.moc"
