// SPDX-License-Identifier: MIT
#include "analysis/Explore.h"
#include "analysis/check/CheckParts.h"
#include "analysis/check/Suggest.h"
#include "inference/Conclude.h"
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
    void noEffectAgreesWithRuns();
    void noEffectBeyondTheSetsRun();
    void lookAlikeNotes_data();
    void lookAlikeNotes();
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
    // One condition text under two parents, "=" and "<>" on one value, a child whose weight
    // decides something, a variable of two values: none of them repeats or wastes anything.
    QTest::newRow("near misses") << dataDir(u"clean/near-misses.exs"_s);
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

// A variable is said to change nothing exactly when no two consultations that differ only in
// its answer give different texts.
void TestCheckFiles::noEffectAgreesWithRuns()
{
    const QString weights[] = { u"[0]"_s, u"[1]"_s, u"[-1]"_s, u"[0.5]"_s };
    for (quint32 seed = 1; seed <= 200; ++seed) {
        const std::unique_ptr<ES> es = generated(seed);
        QRandomGenerator random(seed);
        for (ORVrule &rule : es->RuleList) {
            QString condition = rule.RuleCondition();
            rule.setRuleCondition(condition.replace(u"[1]"_s, weights[random.bounded(4)]));
        }
        const InferencePlan plan = PlanInference(*es);
        const int positions = int(es->VarList.count());
        QList<qsizetype> reported;
        for (const Finding &f : CheckKnowledgeBase(*es, SessionLines()).findings) {
            if (f.code == u"variable-no-effect")
                reported << f.variable;
        }

        const auto text = [&](quint64 set) {
            for (int p = positions; p >= 1; --p, set /= 4)
                es->Answers.set(p, qint16(set % 4));
            return Conclude(*es).text;
        };
        const quint64 total = AnswerSetCount(positions, false);
        std::vector<QString> texts;
        for (quint64 set = 0; set < total; ++set)
            texts.push_back(text(set));
        for (int p = 1; p <= positions; ++p) {
            quint64 stride = 1;
            for (int q = p; q < positions; ++q)
                stride *= 4;
            bool changes = false;
            for (quint64 set = 0; set < total && !changes; ++set)
                changes = texts[set] != texts[set % stride + (set / stride / 4) * stride * 4];
            const bool tested
                = std::any_of(plan.tests.cbegin(), plan.tests.cend(), [&](const RuleTest &t) {
                      return t.position == p
                          && (t.holds(0) || t.holds(1) || t.holds(2) || t.holds(3));
                  });
            const QString where = u"seed %1, variable %2"_s.arg(seed).arg(p);
            QVERIFY2(!(reported.contains(p) && changes), qPrintable(where));
            QVERIFY2(!(tested && !changes) || reported.contains(p), qPrintable(where));
        }
    }
}

// Above the sets a check runs, a variable whose rules weigh 0 is still found, and one whose
// rules' weights only the sets could judge is named as not checked.
void TestCheckFiles::noEffectBeyondTheSetsRun()
{
    ES es;
    es.GoalPlus.assign(u"Да");
    es.GoalZero.assign(u"Всё равно");
    es.GoalMinus.assign(u"Нет");
    for (int v = 1; v <= 11; ++v)
        AddVar(es.VarList, u"в%1д"_s.arg(v), u"01.да"_s, u"02.нет"_s, QString());
    for (int v = 1; v <= 9; ++v)
        AddRule(es.RuleList, u"р%1"_s.arg(v), u"(в%1д) = (да) [0.1]"_s.arg(v), u"Вывод %1"_s.arg(v),
                u"нет"_s);
    AddRule(es.RuleList, u"р10"_s, u"(в10д) = (да) [0.5]"_s, u"Вывод 10"_s, u"р1"_s);
    AddRule(es.RuleList, u"р11"_s, u"(в11д) = (да) [0]"_s, u"Вывод 11"_s, u"р1"_s);

    const KbCheck check = CheckKnowledgeBase(es, SessionLines());
    QVERIFY(!check.sets.explored);
    QCOMPARE(check.sets.unchecked, QStringList { u"в10д"_s });
    QStringList codes;
    for (const Finding &f : check.findings)
        codes << u"%1 %2"_s.arg(f.code).arg(f.variable);
    QCOMPARE(codes, QStringList { u"variable-no-effect 11"_s });
    QVERIFY(UnexploredNote(check.sets, u"explore"_s).contains(u"на вопросы «в10д»"_s));
}

// What a message says where a text is some name but for characters that look alike; the weight
// rows are about a weight alone.
void TestCheckFiles::lookAlikeNotes_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("meant"); // empty for a weight
    QTest::addColumn<bool>("within");
    QTest::addColumn<QString>("note");

    const QString letter = u" (латинская «e» вместо русской «е» в слове «врeмя», 3-я буква)"_s;
    // clang-format off
    QTest::newRow("the same")         << u"время"_s << u"время"_s << false << QString();
    QTest::newRow("a slip")           << u"вромя"_s << u"время"_s << false << QString();
    QTest::newRow("Latin letter")     << u"врeмя"_s << u"время"_s << false << letter;
    QTest::newRow("within a name")    << u"врeмя"_s << u"время суток"_s << true << letter;
    QTest::newRow("longer, whole")    << u"врeмя"_s << u"время суток"_s << false << QString();
    // The lookup finds the text where it stands as written: nothing to name.
    QTest::newRow("also as written")  << u"сoн"_s << u"сон или сoн"_s << true << QString();
    QTest::newRow("space at start")   << u"\u00A0р1"_s << u" р1"_s << false
        << u" (неразрывный пробел вместо обычного пробела в начале)"_s;
    QTest::newRow("letter for digit") << u"р1О"_s << u"р10"_s << false
        << u" (русская «О» вместо цифры «0» в слове «р1О», 3-я буква)"_s;
    QTest::newRow("other layout")     << u"pope"_s << u"роре"_s << false
        << u" (латинская «p» вместо русской «р» в слове «pope», 1-я буква; латинская «o» вместо "
           u"русской «о» в слове «pope», 2-я буква; латинская «p» вместо русской «р» в слове "
           u"«pope», 3-я буква; всего таких знаков: 4)"_s;
    QTest::newRow("weight, letter O") << u"О.5"_s << QString() << false
        << u" (русская «О» вместо нуля, 1-й знак)"_s;
    QTest::newRow("weight, minus")    << u"\u2212" "0.5"_s << QString() << false
        << u" (знак минуса «−» вместо минуса «-», 1-й знак)"_s;
    QTest::newRow("weight, a word")   << u"много"_s << QString() << false << QString();
    QTest::newRow("weight, a number") << u"-0.5"_s << QString() << false << QString();
    // clang-format on
}

void TestCheckFiles::lookAlikeNotes()
{
    QFETCH(QString, written);
    QFETCH(QString, meant);
    QFETCH(bool, within);
    QFETCH(QString, note);

    if (meant.isEmpty()) {
        QCOMPARE(WeightLookAlikeNote(written), note);
        return;
    }
    QCOMPARE(LookAlikeNote(written, meant, within ? LookAlikeMatch::Within : LookAlikeMatch::Whole),
             note);
    // Where there is nothing to name, the hint is the name itself.
    if (note.isEmpty() && written != meant)
        QCOMPARE(MeantHint(written, meant), u" (возможно, имелось в виду «%1»)"_s.arg(meant));
}

QTEST_GUILESS_MAIN(TestCheckFiles)

#include "tst_checkfiles.moc"
