// SPDX-License-Identifier: MIT
#include "model/ES.h"
#include "model/VarIndex.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

// The indexes that answer RuleFind's lookups by containment, each against the plain scan.
class TestVarIndex : public QObject
{
    Q_OBJECT

private slots:
    void indexAgreesWithScan_data();
    void indexAgreesWithScan();
    void substringIndex_data();
    void substringIndex();
    void lastContaining_data();
    void lastContaining();
};

void TestVarIndex::indexAgreesWithScan_data()
{
    QTest::addColumn<SubstringIndex::Structure>("structure");
    QTest::newRow("automaton") << SubstringIndex::Structure::Automaton;
    QTest::newRow("suffix array") << SubstringIndex::Structure::SuffixArray;
}

void TestVarIndex::indexAgreesWithScan()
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

void TestVarIndex::substringIndex_data()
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

void TestVarIndex::substringIndex()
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

void TestVarIndex::lastContaining_data()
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

void TestVarIndex::lastContaining()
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

QTEST_GUILESS_MAIN(TestVarIndex)
#include "tst_varindex.moc"
