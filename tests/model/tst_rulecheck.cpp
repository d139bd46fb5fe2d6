// SPDX-License-Identifier: MIT
#include "model/Condition.h"
#include "model/ES.h"
#include "model/VarIndex.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

namespace {

// цвет (красный, зелёный, синий) answered 1, размер (большой, средний, малый) answered 3.
ES colourAndSize()
{
    ES es;
    AddVar(es.VarList, u"цвет"_s, u"красный"_s, u"зелёный"_s, u"синий"_s);
    AddVar(es.VarList, u"размер"_s, u"большой"_s, u"средний"_s, u"малый"_s);
    es.Answers.set(1, 1);
    es.Answers.set(2, 3);
    return es;
}

} // namespace

class TestRuleCheck : public QObject
{
    Q_OBJECT

private slots:
    void hasSubstr_data();
    void hasSubstr();
    void conditions_data();
    void conditions();
    void callerTextAndFlag();
    void containmentTieBreaks_data();
    void containmentTieBreaks();
    void longCondition();
    void indexAgreesWithScan_data();
    void indexAgreesWithScan();
    void substringIndex_data();
    void substringIndex();
    void readingAgreesWithScan_data();
    void readingAgreesWithScan();
    void lastContaining_data();
    void lastContaining();
};

void TestRuleCheck::hasSubstr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("found");
    // clang-format off
    QTest::newRow("inside")          << u"красный"_s << u"асн"_s     << true;
    QTest::newRow("whole")           << u"да"_s      << u"да"_s      << true;
    QTest::newRow("longer part")     << u"да"_s      << u"даа"_s     << false;
    QTest::newRow("case matters")    << u"Цвет"_s    << u"цвет"_s    << false;
    QTest::newRow("empty part")      << u"x"_s       << QString()    << true;
    QTest::newRow("empty text")      << QString()    << QString()    << false;
    QTest::newRow("nothing in empty") << QString()   << u"a"_s       << false;
    QTest::newRow("no normalising")  << u"e\u0301"_s << u"\u00e9"_s  << false;
    // clang-format on
}

void TestRuleCheck::hasSubstr()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(bool, found);
    QCOMPARE(HasSubstr(text, part), found);
}

void TestRuleCheck::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("colourAnswer");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<float>("added");
    // clang-format off
    QTest::newRow("template")          << u"(цвет)  =  (красный)  [0.5]"_s << 1 << true << 0.5f;
    QTest::newRow("other value")       << u"(цвет)  =  (зелёный)  [0.5]"_s << 1 << false << 0.0f;
    QTest::newRow("not equal")         << u"(цвет)  <>  (зелёный)  [0.5]"_s << 1 << true << 0.5f;
    QTest::newRow("no blanks")         << u"(цвет)=(красный)[0.5]"_s << 1 << true << 0.5f;
    QTest::newRow("no weight")         << u"(цвет) = (красный)"_s << 1 << true << 0.0f;
    QTest::newRow("> is no operator")  << u"(цвет) > (красный) [1]"_s << 1 << false << 0.0f;
    QTest::newRow(">= finds =")        << u"(цвет) >= (красный) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("containment")       << u"(цв) = (красн) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("case-sensitive")    << u"(Цвет) = (красный) [1]"_s << 1 << false << 0.0f;
    QTest::newRow("blank in front")    << u" (цвет) = (красный) [1]"_s << 1 << false << 0.0f;
    QTest::newRow("parts join")        << u"(цвет) = (крас) (ный) [1] [5]"_s << 1 << true << 15.0f;
    QTest::newRow("last operator")     << u"(цвет) = (красный) [1] (размер) <> (малый) [2]"_s << 1 << true << 12.0f;
    QTest::newRow("trailing =")        << u"(цвет) <> (красный) [1] ="_s << 1 << true << 1.0f;
    QTest::newRow("unknown, answered") << u"(цвет) = (жёлтый) [1]"_s << 1 << false << 0.0f;
    QTest::newRow("unknown, open")     << u"(цвет) = (жёлтый) [1]"_s << 0 << true << 1.0f;
    QTest::newRow("<> unknown, answered") << u"(цвет) <> (жёлтый) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("<> unknown, open")  << u"(цвет) <> (жёлтый) [1]"_s << 0 << false << 0.0f;
    QTest::newRow("comma weight")      << u"(цвет) = (красный) [0,5]"_s << 1 << true << 0.0f;
    QTest::newRow("negative weight")   << u"(цвет) = (красный) [ - 0.5 ]"_s << 1 << true << -0.5f;
    QTest::newRow("weight with junk")  << u"(цвет) = (красный) [2x]"_s << 1 << true << 2.0f;
    QTest::newRow("value opens weight") << u"(цвет) = (красный[) [1]"_s << 1 << false << 0.0f;
    QTest::newRow("line breaks")       << u"(цвет)\r\n=\r\n(красный)\r\n[1]"_s << 1 << true << 1.0f;
    QTest::newRow("tabs")              << u"(цвет)\t=\t(красный)\t[1]"_s << 1 << true << 1.0f;
    QTest::newRow("empty")             << QString() << 1 << false << 0.0f;
    QTest::newRow("second variable")   << u"(размер) = (малый) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("empty variable")    << u"() = (малый) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("no variable part")  << u"= (красный) [1]"_s << 1 << false << 0.0f;
    // An unclosed value takes the final blank: «красный » is found in no value.
    QTest::newRow("unclosed value")    << u"(цвет) = (красный"_s << 1 << false << 0.0f;
    QTest::newRow("unclosed value <>") << u"(цвет) <> (красный"_s << 1 << true << 0.0f;
    QTest::newRow("unclosed weight")   << u"(цвет) = (красный) [1"_s << 1 << true << 1.0f;
    QTest::newRow("unclosed variable") << u"(цвет = (красный) [1]"_s << 1 << false << 0.0f;
    QTest::newRow("lone bracket")      << u"("_s << 1 << false << 0.0f;
    QTest::newRow("exponent weight")   << u"(цвет) = (красный) [1E39]"_s << 1 << true
                                       << std::numeric_limits<float>::infinity();
    // clang-format on
}

void TestRuleCheck::conditions()
{
    QFETCH(QString, condition);
    QFETCH(int, colourAnswer);
    QFETCH(bool, holds);
    QFETCH(float, added);
    ES es = colourAndSize();
    es.Answers.set(1, qint16(colourAnswer));
    ORVrule rule;
    QString rc = condition;
    float acc = 0.0f;
    QCOMPARE(rule.RuleCheck(rc, acc, es.VarList, es.Answers), holds);
    QCOMPARE(acc, added);
    QCOMPARE(rule.RuleResult(), holds);
}

void TestRuleCheck::callerTextAndFlag()
{
    ES es = colourAndSize();
    ORVrule rule;
    float acc = 1.0f;

    // An empty condition changes nothing at all.
    QString rc;
    QVERIFY(!rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QVERIFY(rc.isEmpty());
    QCOMPARE(acc, 1.0f);

    rc = u"(цвет) = (красный) [2]"_s;
    QVERIFY(rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QCOMPARE(rc, u" (цвет) = (красный) [2] "_s);
    rc = u"(цвет) = (красный) [2]"_s;
    QVERIFY(rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QCOMPARE(acc, 5.0f); // held twice, added twice

    // The fired flag stays once set.
    rc = u"(цвет) = (синий) [2]"_s;
    QVERIFY(!rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QVERIFY(rule.RuleResult());
    QCOMPARE(acc, 5.0f);
}

void TestRuleCheck::containmentTieBreaks_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("answer1");
    QTest::addColumn<int>("answer2");
    QTest::addColumn<bool>("holds");
    // The later of «цвет» and «цвет глаз» wins, so answer 2 is tested.
    QTest::newRow("later name wins") << u"(цвет) = (карие) [1]"_s << 3 << 1 << true;
    QTest::newRow("earlier ignored") << u"(цвет) = (карие) [1]"_s << 1 << 3 << false;
    // «да» is slot 1 of A but slot 2 of the later B: A's answer is compared with 2.
    QTest::newRow("value of another variable") << u"(A) = (да) [1]"_s << 2 << 0 << true;
    QTest::newRow("own slot loses") << u"(A) = (да) [1]"_s << 1 << 0 << false;
}

void TestRuleCheck::containmentTieBreaks()
{
    QFETCH(QString, condition);
    QFETCH(int, answer1);
    QFETCH(int, answer2);
    QFETCH(bool, holds);
    ES es;
    if (condition.contains(u"цвет")) {
        AddVar(es.VarList, u"цвет"_s, u"красный"_s, u"зелёный"_s, u"синий"_s);
        AddVar(es.VarList, u"цвет глаз"_s, u"карие"_s, u"серые"_s, u"голубые"_s);
    } else {
        AddVar(es.VarList, u"A"_s, u"да"_s, u"нет"_s, QString());
        AddVar(es.VarList, u"B"_s, u"нет"_s, u"да"_s, QString());
    }
    es.Answers.set(1, qint16(answer1));
    es.Answers.set(2, qint16(answer2));
    ORVrule rule;
    float acc = 0.0f;
    QString rc = condition;
    QCOMPARE(rule.RuleCheck(rc, acc, es.VarList, es.Answers), holds);
}

void TestRuleCheck::longCondition()
{
    // Far beyond 16-bit positions: the scan still reaches the far weight part and stops.
    ES es = colourAndSize();
    const QString condition = u"(цвет) = (красный) [1]"_s + QString(70000, u' ') + u"[2"_s;
    ORVrule rule;
    float acc = 0.0f;
    QString rc = condition;
    QVERIFY(rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QCOMPARE(acc, 12.0f); // «1» and the unclosed «2 » join
}

void TestRuleCheck::indexAgreesWithScan_data()
{
    QTest::addColumn<SubstringIndex::Structure>("structure");
    QTest::newRow("automaton") << SubstringIndex::Structure::Automaton;
    QTest::newRow("suffix array") << SubstringIndex::Structure::SuffixArray;
}

void TestRuleCheck::indexAgreesWithScan()
{
    QFETCH(SubstringIndex::Structure, structure);
    // Small alphabets make texts contain each other often; empty names and values included.
    QRandomGenerator rng(20261222);
    const QString alphabet = u"ab(=я "_s;
    const auto randomText = [&](int maxLen) {
        QString t;
        const int len = int(rng.bounded(maxLen + 1));
        for (int i = 0; i < len; ++i)
            t.append(alphabet.at(rng.bounded(int(alphabet.size()))));
        return t;
    };
    for (int round = 0; round < 300; ++round) {
        VarListType vars;
        // Mostly small lists; some long ones with long texts grow deep automata.
        const bool large = round % 30 == 0;
        const int n = int(rng.bounded(large ? 400 : 12));
        const int len = large ? 24 : 6;
        for (int k = 0; k < n; ++k)
            AddVar(vars, randomText(len), randomText(len), randomText(len), randomText(len));
        VarIndex index(vars, structure);
        for (int q = 0; q < 40; ++q) {
            // Half the texts are cut out of the list's own texts, so that most of them match.
            QString t = randomText(4);
            if (n > 0 && rng.bounded(2)) {
                const ORVvar &var = vars.at(1 + rng.bounded(n));
                const QString &source
                    = rng.bounded(2) ? var.VarName() : var.value(1 + rng.bounded(3));
                const int from = int(rng.bounded(int(source.size()) + 1));
                t = source.mid(from, int(rng.bounded(int(source.size()) - from + 1)));
            }
            for (FindMode mode : { FindMode::VarByName, FindMode::ValueSlot }) {
                const int expected = ORVrule::RuleFind(vars, t, mode);
                if (index.find(t, mode) != expected) {
                    QFAIL(qPrintable(u"round %1, text «%2», mode %3: expected %4"_s.arg(round)
                                         .arg(t)
                                         .arg(int(mode))
                                         .arg(expected)));
                }
            }
        }
    }
}

void TestRuleCheck::substringIndex_data()
{
    QTest::addColumn<QString>("alphabet"); // the texts are drawn from it
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("length"); // the longest text
    QTest::addColumn<SubstringIndex::Structure>("structure");

    // clang-format off
    const struct { const char *name; QString alphabet; int texts; int length; } families[] = {
        { "two letters", u"ab"_s, 60, 12 },
        // Runs of one code unit are the hardest case for sorting suffixes.
        { "one letter", u"a"_s, 40, 30 },
        { "NUL, U+FFFF, a surrogate pair", QString(QChar(0)) + QChar(0xFFFF) + u"я😀"_s, 50, 8 },
        // Past 65536 code units in all and many blocks of the suffix array.
        { "long texts", u"abc"_s, 12, 20000 },
        { "one long text", u"xyz "_s, 1, 150000 },
    };
    // clang-format on
    QString everyCodeUnit(0x10000, Qt::Uninitialized);
    for (int c = 0; c < 0x10000; ++c)
        everyCodeUnit[c] = QChar(char16_t(c));
    for (const auto &family : families) {
        QTest::addRow("%s, automaton", family.name)
            << family.alphabet << family.texts << family.length
            << SubstringIndex::Structure::Automaton;
        QTest::addRow("%s, suffix array", family.name)
            << family.alphabet << family.texts << family.length
            << SubstringIndex::Structure::SuffixArray;
    }
    // A first text of every code unit: more symbols than 16 bits hold.
    QTest::newRow("every code unit, suffix array")
        << everyCodeUnit << 20 << 30 << SubstringIndex::Structure::SuffixArray;
}

void TestRuleCheck::substringIndex()
{
    QFETCH(QString, alphabet);
    QFETCH(int, texts);
    QFETCH(int, length);
    QFETCH(SubstringIndex::Structure, structure);

    QRandomGenerator rng(quint32(texts * 7919 + length));
    const auto randomText = [&](int maxLength) {
        QString t;
        const int n = int(rng.bounded(maxLength + 1));
        t.reserve(n);
        for (int i = 0; i < n; ++i)
            t.append(alphabet.at(rng.bounded(int(alphabet.size()))));
        return t;
    };
    QStringList list;
    for (int k = 0; k < texts; ++k)
        list.append(rng.bounded(5) == 0 ? QString() : randomText(length));
    if (alphabet.size() == 0x10000)
        list[0] = alphabet;
    std::vector<QStringView> views(list.begin(), list.end());
    const SubstringIndex index(views, structure);

    for (int q = 0; q < 300; ++q) {
        // Most queries are cut out of the texts, so that they match somewhere.
        QString t = randomText(5);
        if (rng.bounded(4) != 0) {
            const QString &source = list.at(rng.bounded(texts));
            const int from = int(rng.bounded(int(source.size()) + 1));
            t = source.mid(from,
                           int(rng.bounded(std::min<int>(int(source.size()) - from, 40) + 1)));
        } else if (rng.bounded(2) == 0) {
            t += u'q'; // a code unit no text holds
        }
        int first = -1;
        int last = -1;
        for (int k = 0; k < texts; ++k) {
            if (!list.at(k).isEmpty() && list.at(k).contains(t)) {
                if (first < 0)
                    first = k;
                last = k;
            }
        }
        const auto where = [&] { return qPrintable(u"query %1, «%2»"_s.arg(q).arg(t.left(40))); };
        QVERIFY2(index.lastContaining(t) == last, where());
        QVERIFY2(index.firstContaining(t) == first, where());
    }
}

void TestRuleCheck::readingAgreesWithScan_data()
{
    QTest::addColumn<QStringList>("tokens"); // conditions are drawn from these
    QTest::addColumn<int>("most"); // tokens in a condition
    // clang-format off
    const QStringList brackets { u"("_s, u")"_s, u"["_s, u"]"_s, u"="_s, u"<>"_s, u"<"_s, u">"_s,
                                 u" "_s, u"  "_s, u"a"_s, u"цв"_s, u"1"_s, u"."_s, u"\r\n"_s,
                                 QString(QChar(0)) };
    QTest::newRow("brackets and blanks") << brackets << 12;
    // The editor's form, with its parts now and then joined, left open or run together.
    QTest::newRow("editor's form")
        << QStringList { u"(цвет)"_s, u"(цвет глаз)"_s, u"  =  "_s, u" <> "_s, u"(красный)"_s,
                         u"(крас"_s, u"ный)"_s, u"  [0.5]"_s, u"[1]"_s, u"[-"_s, u" "_s }
        << 6;
    QTest::newRow("long") << brackets << 3000;
    // clang-format on
}

void TestRuleCheck::readingAgreesWithScan()
{
    QFETCH(QStringList, tokens);
    QFETCH(int, most);
    QRandomGenerator rng(quint32(most) * 31 + quint32(tokens.size()));
    // A few shapes that take the scan's rarer steps, then random ones.
    QStringList conditions { QString(),
                             u"("_s,
                             u"()"_s,
                             u"(a"_s,
                             u"(a) = (b"_s,
                             u"(a) [1"_s,
                             u"(a[) = (b[) [1]"_s,
                             u"(a=) (b) [2]"_s,
                             u" (a) = (b)"_s };
    for (int round = 0; round < 400; ++round) {
        QString c;
        const int count = int(rng.bounded(most + 1));
        for (int t = 0; t < count; ++t)
            c += tokens.at(rng.bounded(int(tokens.size())));
        conditions.append(c);
    }
    for (const QString &condition : conditions) {
        const ConditionParts expected = ScanCondition(condition);
        const ConditionReading reading = ReadCondition(condition);
        const ConditionParts got = reading.parts();
        const auto where = [&] { return qPrintable(u"«%1»"_s.arg(condition.left(60))); };
        QVERIFY2(got.variable == expected.variable, where());
        QVERIFY2(got.value == expected.value, where());
        QVERIFY2(got.weight == expected.weight, where());
        QVERIFY2(reading.op() == expected.op, where());
    }
}

void TestRuleCheck::lastContaining_data()
{
    QTest::addColumn<QString>("alphabet"); // the texts are drawn from it
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("length"); // the longest text
    QTest::addColumn<bool>("sameLength"); // every text exactly that long
    QTest::addColumn<int>("whole"); // per cent of lookups that are a text whole
    // clang-format off
    // Texts inside each other and lookups cut out of them.
    QTest::newRow("two letters")        << u"ab"_s        << 40  << 6   << false << 30;
    QTest::newRow("many distinct")      << u"абвгде("_s   << 300 << 12  << false << 20;
    QTest::newRow("whole texts")        << u"ab c"_s      << 60  << 5   << false << 90;
    QTest::newRow("long texts")         << u"xyz"_s       << 20  << 400 << false << 20;
    // More states than 16-bit numbers hold.
    QTest::newRow("many states")        << u"xyz"_s       << 30  << 3000 << false << 0;
    // Names of one length: a whole one is answered without the automaton.
    QTest::newRow("one length")         << u"abc"_s       << 80  << 6   << true  << 100;
    // clang-format on
}

namespace {

// The last of texts that holds part, by the plain test; -1 for none.
int lastHolding(const QStringList &texts, const QString &part)
{
    int last = LastContaining::None;
    for (int k = 0; k < int(texts.size()); ++k) {
        if (HasSubstr(texts.at(k), part))
            last = k;
    }
    return last;
}

} // namespace

void TestRuleCheck::lastContaining()
{
    QFETCH(QString, alphabet);
    QFETCH(int, texts);
    QFETCH(int, length);
    QFETCH(bool, sameLength);
    QFETCH(int, whole);
    QRandomGenerator rng(quint32(texts * 131 + length));
    const auto randomText = [&](int n) {
        QString t;
        for (int i = 0; i < n; ++i)
            t.append(alphabet.at(rng.bounded(int(alphabet.size()))));
        return t;
    };
    for (int round = 0; round < 20; ++round) {
        QStringList list;
        for (int k = 0; k < texts; ++k) {
            const bool empty = !sameLength && rng.bounded(8) == 0;
            list.append(empty ? QString()
                              : randomText(sameLength ? length : 1 + rng.bounded(length)));
        }
        QStringList queries { QString() };
        for (int q = 0; q < 200; ++q) {
            const QString &source = list.at(rng.bounded(texts));
            if (int(rng.bounded(100)) < whole) {
                queries.append(source);
            } else if (rng.bounded(4) != 0) {
                const int from = int(rng.bounded(int(source.size()) + 1));
                queries.append(source.mid(from, int(rng.bounded(int(source.size()) - from + 1))));
            } else {
                queries.append(randomText(1 + rng.bounded(4)));
            }
        }

        // The automaton of the lookups, and the index of the texts that stands in for it when
        // that would grow too large.
        for (const qsizetype limit : { qsizetype(-1), qsizetype(0) }) {
            LastContaining index(std::vector<QStringView>(list.begin(), list.end()), limit);
            std::vector<int> lookups;
            for (const QString &q : queries)
                lookups.push_back(index.add(q));
            index.resolve();
            for (size_t q = 0; q < lookups.size(); ++q) {
                QVERIFY2(index.answer(lookups[q]) == lastHolding(list, queries.at(qsizetype(q))),
                         qPrintable(u"round %1, limit %2, «%3»"_s.arg(round).arg(limit).arg(
                             queries.at(qsizetype(q)))));
            }
            if (sameLength && whole == 100)
                QCOMPARE(index.searched(), qsizetype(0));
        }
    }
}

QTEST_GUILESS_MAIN(TestRuleCheck)
#include "tst_rulecheck.moc"
