// SPDX-License-Identifier: MIT
#include "model/ES.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

// Pins down the data records the rest of the model relies on: the state of a new ES, texts of
// fixed length, lists counted from 1, and the small text helpers of ORVvar and ORVrule. Each test
// builds its own records, so their order does not matter. Two things are easy to break from
// outside: PathWithSlash and RuleVar write into the text they are given, and answers are tied to a
// position in the variable list, not to the variable itself.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void fixedText_data();
    void fixedText();
    void lists();
    void pathWithSlash_data();
    void pathWithSlash();
    void varGetValue_data();
    void varGetValue();
    void ruleVar_data();
    void ruleVar();
    void answersBelongToPositions();
};

void TestRecords::startState()
{
    const ES es;
    QCOMPARE(es.InputMode, quint8(0));
    QVERIFY(es.SessionName.isEmpty());
    QVERIFY(es.SessionPath.isEmpty());
    QCOMPARE(es.VarList.count(), 0);
    QCOMPARE(es.RuleList.count(), 0);
    QCOMPARE(es.GoalValue, 0.0f);
    // A text never assigned holds fifty NUL characters, while one assigned an empty string holds
    // fifty blanks, so the two states can be told apart.
    const QString nuls(50, QChar(u'\0'));
    for (const FixedText *f : { &es.GoalText, &es.GoalPlus, &es.GoalZero, &es.GoalMinus })
        QCOMPARE(f->text(), nuls);
    // The first entry, one in the middle and the last of the table, whose positions run from 1 to
    // 10000.
    for (int p : { 1, 5000, 10000 })
        QCOMPARE(es.Answers.at(p), qint16(0));
}

void TestRecords::fixedText_data()
{
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("stored");
    // Ten letters six times make sixty. Length counts QChars, so Cyrillic letters weigh the same
    // as Latin ones.
    const QString sixty = u"абвгдежзик"_s.repeated(6);
    QTest::newRow("longer keeps 50") << sixty << sixty.left(50);
    QTest::newRow("shorter is filled") << u"abc"_s << u"abc"_s + QString(47, u' ');
    QTest::newRow("empty gives blanks") << QString() << QString(50, u' ');
    // The two blanks after the x cannot be told from the filling: 3 characters and 47 blanks give
    // 50 either way.
    QTest::newRow("leading and trailing blanks kept") << u"  x  "_s << u"  x"_s + QString(47, u' ');
}

void TestRecords::fixedText()
{
    QFETCH(QString, assigned);
    QFETCH(QString, stored);
    FixedText text;
    text.assign(assigned);
    QCOMPARE(text.text(), stored);
    QCOMPARE(text.text().size(), 50);
}

void TestRecords::lists()
{
    ES es;
    AddVar(es.VarList, u"a"_s, u"1"_s, u"2"_s, u"3"_s);
    AddVar(es.VarList, u"b"_s, {}, {}, {});
    AddVar(es.VarList, u"a"_s, {}, {}, {}); // a repeated name is taken as it is
    AddVar(es.VarList, {}, {}, {}, {});
    QCOMPARE(es.VarList.count(), 4);
    QCOMPARE(es.VarList.at(1).var2(), u"2"_s);
    QCOMPARE(es.VarList.at(3).VarName(), u"a"_s);
    QVERIFY(es.VarList.at(4).VarName().isEmpty());
    QCOMPARE(es.VarList.at(4).VAR_selected(), quint8(0));

    ORVvar x;
    x.setVarName(u"x"_s);
    // The list a, b, a, empty becomes a, x, b, a, empty: the new entry takes position 2 and the
    // later ones move down by one.
    es.VarList.insertBefore(2, x);
    QCOMPARE(es.VarList.at(2).VarName(), u"x"_s);
    QCOMPARE(es.VarList.at(3).VarName(), u"b"_s);
    es.VarList.removeAt(1);
    QCOMPARE(es.VarList.at(1).VarName(), u"x"_s);
    QCOMPARE(es.VarList.count(), 4);

    AddRule(es.RuleList, u"r"_s, u"(a)=(1)"_s, u"e"_s, u"нет"_s);
    const ORVrule &rule = es.RuleList.at(1);
    QCOMPARE(rule.RuleName(), u"r"_s);
    QCOMPARE(rule.RuleCondition(), u"(a)=(1)"_s);
    QCOMPARE(rule.RuleExplanation(), u"e"_s);
    QCOMPARE(rule.RuleParent(), u"нет"_s);
    QVERIFY(!rule.RuleResult());
    ORVrule parent;
    // The answer follows the result flag of the rule passed in. Names play no part: the rule names
    // «нет» as its parent, and the one passed in was never given a name.
    QVERIFY(!rule.RuleValidateParent(parent));
    parent.setRuleResult(true);
    QVERIFY(rule.RuleValidateParent(parent));
}

void TestRecords::pathWithSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("completed");
    const QString sep = QDir::separator();
    QTest::newRow("without") << u"dir"_s << u"dir"_s + sep;
    QTest::newRow("with") << u"dir"_s + sep << u"dir"_s + sep;
    // An empty path becomes the separator alone, which outside Windows means the root directory.
    QTest::newRow("empty") << QString() << sep;
#ifndef Q_OS_WIN
    // Outside Windows a backslash is an ordinary file-name character.
    QTest::newRow("backslash is a name") << u"C:\\dir\\"_s << u"C:\\dir\\/"_s;
#endif
}

void TestRecords::pathWithSlash()
{
    // QFETCH makes a local copy, so the change PathWithSlash makes to its argument does not reach
    // the test data.
    QFETCH(QString, path);
    QFETCH(QString, completed);
    QCOMPARE(PathWithSlash(path), completed);
    QCOMPARE(path, completed); // the caller's text is changed too
}

void TestRecords::varGetValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");
    // clang-format off
    QTest::newRow("two digits")     << u"12.красный"_s << 12;
    QTest::newRow("leading zero")   << u"05.да"_s      << 5;
    QTest::newRow("negative")       << u"-1.нет"_s     << -1;
    QTest::newRow("blank first")    << u" 7.x"_s       << 7;
    QTest::newRow("letters")        << u"ab.c"_s       << 0;
    // The third character must be a point, and what precedes it is rounded to a whole number. An
    // exact half goes to the even neighbour, so .5 gives 0, while .7 gives 1.
    QTest::newRow("half to even 0") << u".5.x"_s       << 0;
    QTest::newRow(".7 rounds up")   << u".7.x"_s       << 1;
    // The third character is 5, not a point, so the text carries no weight and -1 comes back. A
    // written weight of -1 gives the same result, as the row «negative» shows.
    QTest::newRow("no point third") << u"1.5"_s        << -1;
    QTest::newRow("empty")          << QString()       << -1;
    QTest::newRow("too short")      << u"1."_s         << -1;
    QTest::newRow("exactly three")  << u"42."_s        << 42;
    // clang-format on
}

void TestRecords::varGetValue()
{
    QFETCH(QString, text);
    QFETCH(int, weight);
    // A copy on purpose: what is compared is the text after the call with the text before it.
    const QString before = text; // NOLINT(performance-unnecessary-copy-initialization)
    QCOMPARE(int(ORVvar().VarGetValue(text)), weight);
    QCOMPARE(text, before);
}

void TestRecords::ruleVar_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("template")      << u"(цвет)  =  (красный)  [0.5]"_s << u"цвет"_s;
    QTest::newRow("compact")       << u"(a)=(b)[1]"_s                  << u"a"_s;
    QTest::newRow("blank first")   << u" (a) = (b)"_s                  << u"a"_s;
    QTest::newRow("word first")    << u"x (a)"_s                       << u"a"_s;
    // The name opens at a blank followed by a bracket. RuleVar puts a blank in front of the text
    // first, so a bracket at the very start counts, but one right after a letter does not.
    QTest::newRow("no blank pair") << u"x(a)"_s                        << QString();
    // The name runs to the first closing bracket, so the inner opening bracket becomes part of it.
    QTest::newRow("nested")        << u"((a))"_s                       << u"(a"_s;
    QTest::newRow("empty")         << QString()                        << QString();
    QTest::newRow("no bracket")    << u"abc"_s                         << QString();
    QTest::newRow("empty name")    << u"() = (b)"_s                    << QString();
    QTest::newRow("unclosed")      << u"(цвет = (x"_s                  << u"цвет = (x"_s;
    // clang-format on
}

void TestRecords::ruleVar()
{
    QFETCH(QString, condition);
    QFETCH(QString, name);
    QString rc = condition;
    QCOMPARE(ORVrule().RuleVar(rc), name);
    // The added blank stays in the caller's text, even when no name was found or the text was
    // empty.
    QCOMPARE(rc, u" "_s + condition);
}

void TestRecords::answersBelongToPositions()
{
    ES es;
    for (int i = 1; i <= 5; ++i)
        AddVar(es.VarList, QString::number(i), {}, {}, {});
    // The answers become 1, 2, 3, 0, 1, so neighbouring entries differ and a shift would show.
    for (int p = 1; p <= 5; ++p)
        QVERIFY(es.Answers.set(p, qint16(p % 4)));
    es.VarList.removeAt(2);
    // The variable that stood at 3 now answers from entry 2; entry 5 keeps its value.
    QCOMPARE(es.VarList.at(2).VarName(), u"3"_s);
    QCOMPARE(es.Answers.at(2), qint16(2));
    QCOMPARE(es.Answers.at(5), qint16(1));
    // Nothing is written outside the table.
    QVERIFY(!es.Answers.set(0, 1));
    // A position outside 1 to 10000 is refused with false on writing and gives 0 on reading, the
    // same as an entry with no answer.
    QVERIFY(!es.Answers.set(10001, 1));
    QVERIFY(es.Answers.set(10000, 3));
    QCOMPARE(es.Answers.at(10000), qint16(3));
    QCOMPARE(es.Answers.at(10001), qint16(0));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
