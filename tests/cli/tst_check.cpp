// SPDX-License-Identifier: MIT
#include "KbRun.h"
#include "analysis/check/CheckParts.h"
#include "cli/KbTool.h"
#include "model/ES.h"
#include "session/FileRead.h"
#include "session/SessionFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The path is joined at compile time, so ORVIK_TEST_DATA has to expand to a string literal; only
// the file name is added at run time.
QString fixture(const QString &name)
{
    return QStringLiteral(ORVIK_TEST_DATA "/check/structure/") + name;
}

// The example lives outside the test data, two folders above it. The tests use it as the knowledge
// base with no findings, so an edit to the example that brings one breaks rows in several of them.
QString carExample()
{
    return QStringLiteral(ORVIK_TEST_DATA "/../../examples/car.exs");
}

// The knowledge base and its lines as "orvik-kb check" reads them.
struct Loaded
{
    // Held by pointer, so moving a Loaded out of load() leaves the ES at the same address.
    std::unique_ptr<ES> es = std::make_unique<ES>();
    // Filled by the same read as the knowledge base. CheckStructure() takes both and gets its line
    // numbers from here, so the two must come from one file.
    SessionLines lines;
};

// ReadSession() fills a separate KnowledgeBase and the line table, and ApplySession() then moves
// that content into the ES. A file that cannot be read ends the whole test program: a function
// that returns a value cannot use QVERIFY, and a half-filled ES would only give misleading
// failures later.
Loaded load(const QString &path)
{
    Loaded loaded;
    KnowledgeBase content;
    const LoadReport report = ReadSession(path, content, &loaded.lines);
    if (!report.ok)
        qFatal("cannot read a fixture: %s", qPrintable(report.error));
    // The content is moved from here, so nothing after this line may read it.
    ApplySession(*loaded.es, std::move(content));
    return loaded;
}

// "LINE E|W code", sorted: the order in which a check makes its findings is not the point.
QStringList summary(const QList<Finding> &findings)
{
    QStringList out;
    for (const Finding &f : findings) {
        out << u"%1 %2 %3"_s.arg(f.line)
                   .arg(f.severity == Finding::Severity::Error ? u"E"_s : u"W"_s)
                   .arg(f.code);
    }
    // The sort compares text, not numbers: "24 E ..." comes before "3 W ...". Expected lists have
    // to be written in that same order.
    out.sort();
    return out;
}

// What every finding's message must be: one sentence on one line, ready to print.
void verifyMessages(const QList<Finding> &findings, const ES &es)
{
    // A failed QVERIFY returns from this helper only. The test is still marked as failed, but its
    // caller goes on, so callers make this their last step.
    for (const Finding &f : findings) {
        // The isEmpty() test comes first because front() must not be called on an empty string.
        QVERIFY2(!f.message.isEmpty() && f.message.front().isUpper() && f.message.endsWith(u'.'),
                 qPrintable(f.message));
        QVERIFY2(!f.message.contains(u'\n') && !f.message.contains(u'\r'), qPrintable(f.message));
        // Rules and variables are numbered from 1, so the count itself is a valid number; 0 is let
        // through as well.
        QVERIFY(f.rule >= 0 && f.rule <= es.RuleList.count());
        QVERIFY(f.variable >= 0 && f.variable <= es.VarList.count());
    }
}

// A small knowledge base that keeps every rule of the file format and the goal tree: values in
// the "XX.название" form, unique rule names, each parent "нет" or a rule placed before.
ES generated(quint32 seed)
{
    // A small linear generator instead of a random source: the same seed gives the same knowledge
    // base, so a failing row can be run again. Unsigned arithmetic wraps at 2^32, which serves as
    // the modulus.
    quint32 state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly; with an odd factor and an odd increment
        // the lowest one simply alternates. Dropping eight bits keeps the remainders taken below
        // from following that pattern.
        return state >> 8;
    };
    ES es;
    es.SessionName = u"Порождённая %1"_s.arg(seed);
    es.GoalText.assign(u"Цель %1"_s.arg(seed));
    es.GoalPlus.assign(u"да"_s);
    es.GoalZero.assign(QString());
    es.GoalMinus.assign(u"нет"_s);
    const int vars = 1 + int(next() % 6);
    for (int v = 1; v <= vars; ++v) {
        AddVar(es.VarList, u"переменная %1"_s.arg(v), u"01.значение %11"_s.arg(v),
               u"-1.значение %12"_s.arg(v), next() % 2 ? u"05.значение %13"_s.arg(v) : QString());
    }
    // From 0 to 11 rules, so a knowledge base without rules can come up too.
    const int rules = int(next() % 12);
    for (int r = 1; r <= rules; ++r) {
        const int v = 1 + int(next() % vars);
        // The test for r == 1 must stay first: it makes the first rule a root and keeps next() %
        // (r - 1) from dividing by zero. For r = 4 the remainder is 0 to 2, which names rule 1, 2
        // or 3, so a parent stands before its child and no cycle can form.
        const QString parent
            = r == 1 || next() % 3 == 0 ? u"нет"_s : u"правило %1"_s.arg(1 + next() % (r - 1));
        AddRule(es.RuleList, u"правило %1"_s.arg(r),
                u"(переменная %1)  =  (значение %1%2)  [0.5]"_s.arg(v).arg(1 + next() % 2),
                u"Объяснение %1"_s.arg(r), parent);
    }
    return es;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase() first, and calls
// each test once for every row its "_data" partner adds. The first group calls the check functions
// directly on an ES, read from a file or built in code; the later ones mostly give the command
// line to RunKb() and compare output, error stream and exit code; the last one starts the real
// program. Exact Russian texts are compared, so rewording a message means changing the rows here.
class TestCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fixtures_data();
    void fixtures();
    void builtInCode_data();
    void builtInCode();
    void clean_data();
    void clean();
    void explored_data();
    void explored();

    void textOutput_data();
    void textOutput();
    void manyFiles_data();
    void manyFiles();
    void exitCodes_data();
    void exitCodes();
    void loadsMarked_data();
    void loadsMarked();
    void refusedFiles_data();
    void refusedFiles();
    void usage_data();
    void usage();
    void executable();

private:
    // Shared by the data functions that write files of their own. It lives as long as the test
    // object, so the files are still there when the rows that name them run, and they are removed
    // with it.
    QTemporaryDir m_dir;
};

// When this fails, Qt Test runs none of the other tests, so they may rely on the folder being
// there.
void TestCheck::initTestCase()
{
    // Fixes the default locale, so that whatever formats through it gives the same text on each
    // machine.
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
}

// Each row names a fixture and the complete list of its findings, as summary() writes them. One
// finding more fails the row just as one fewer does, and adding a line to a fixture shifts the
// numbers of the records below it.
void TestCheck::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    // clang-format off
    QTest::newRow("parents") << u"parents.exs"_s << QStringList {
        u"24 E parent-missing"_s, u"28 E parent-empty"_s, u"32 E parent-not-root"_s,
        u"36 E parent-goal"_s, u"40 W parent-self"_s, u"44 W parent-later"_s,
        u"52 W parent-cycle"_s };
    QTest::newRow("rule names") << u"names.exs"_s << QStringList {
        u"13 W name-empty"_s, u"17 W name-goal"_s, u"21 W name-root"_s,
        u"29 W name-repeated"_s, u"36 W parent-goal"_s, u"40 W parent-empty"_s };
    QTest::newRow("value texts") << u"values.exs"_s << QStringList {
        u"10 W value-form"_s, u"13 W value-form"_s, u"14 W value-form"_s };
    // The two-line condition moves every later record one line down.
    QTest::newRow("texts") << u"texts.exs"_s << QStringList {
        u"14 W text-needs-quotes"_s, u"16 W text-needs-quotes"_s, u"20 W text-needs-quotes"_s,
        u"20 W text-quote"_s, u"24 E text-dropped"_s, u"25 W text-leading-blanks"_s,
        u"3 W goal-cut"_s, u"4 W text-leading-blanks"_s };
    QTest::newRow("markers") << u"markers.exs"_s << QStringList {
        u"17 E end-marker"_s, u"2 W marker-goal"_s };
    QTest::newRow("text behind END") << u"after-end.exs"_s << QStringList { u"19 W after-end"_s };
    QTest::newRow("no END") << u"no-end.exs"_s << QStringList { u"0 W end-missing"_s };
    // The file reads as UTF-8, so its parent «нет» is «нет»; the save will change its coding.
    QTest::newRow("saved as UTF-8") << u"utf8.exs"_s << QStringList { u"0 W file-utf8"_s };
    // clang-format on
}

void TestCheck::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);

    const Loaded loaded = load(fixture(file));
    const QList<Finding> findings = CheckStructure(*loaded.es, loaded.lines);
    QCOMPARE(summary(findings), expected);
    verifyMessages(findings, *loaded.es);
}

// The rows carry a function that fills an empty ES, which allows texts and sizes for which a
// fixture file would be awkward. With no file there are no line numbers, so each expected entry
// starts with 0.
void TestCheck::builtInCode_data()
{
    QTest::addColumn<std::function<void(ES &)>>("build");
    QTest::addColumn<QStringList>("expected");

    using Build = std::function<void(ES &)>;
    // One condition for all the rules. It names the variable and a value that the helper below
    // adds, so the condition gives no findings that would blur a row about names, parents or
    // texts.
    const QString cond = u"(цвет)  =  (красный)  [1]"_s;
    // The helper holds its own copy of the condition, and each row holds its own copy of the
    // helper. The rows run from builtInCode(), after this function has returned, so a capture by
    // reference would point at dead variables.
    const auto rules = [cond](ES &es, const QList<QPair<QString, QString>> &nameParent) {
        AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.синий"_s, QString());
        for (const auto &[name, parent] : nameParent)
            AddRule(es.RuleList, name, cond, u"Объяснение"_s, parent);
    };

    QTest::newRow("not in Windows-1251") << Build([rules](ES &es) {
        rules(es, { { u"р1"_s, u"нет"_s } });
        es.RuleList.at(1).setRuleExplanation(u"Горячо \U0001F525"_s);
    }) << QStringList { u"0 W text-not-1251"_s };
    // The comma makes the difference from the next row: a text with a comma has to be written in
    // quotes, and then the quotes inside it become a problem as well. Without the comma the same
    // inner quotes give no finding.
    QTest::newRow("a quote in a text written in quotes") << Build([rules](ES &es) {
        rules(es, { { u"р1"_s, u"нет"_s } });
        es.RuleList.at(1).setRuleExplanation(u"Он сказал \"да\", и ушёл"_s);
    }) << QStringList { u"0 W text-needs-quotes"_s, u"0 W text-quote"_s };
    QTest::newRow("a quote that needs no quotes") << Build([rules](ES &es) {
        rules(es, { { u"р1"_s, u"нет"_s } });
        es.RuleList.at(1).setRuleExplanation(u"Он сказал \"да\""_s);
    }) << QStringList();
    QTest::newRow("leading quote, leading blank")
        << Build([rules](ES &es) {
               // With an empty list the helper adds only the variable, which is then number 1 in
               // VarList. The row changes two texts and expects three findings: the name and the
               // goal each need quotes, and the name holds a quote besides.
               rules(es, {});
               es.VarList.at(1).setVarName(u"\"цвет"_s);
               es.GoalText.assign(u"  цель"_s);
           })
        << QStringList { u"0 W text-needs-quotes"_s, u"0 W text-needs-quotes"_s,
                         u"0 W text-quote"_s };
    // An empty goal is stored as 50 blanks and reads back the same: nothing to say.
    QTest::newRow("empty goal fields") << Build([rules](ES &es) {
        rules(es, { { u"р1"_s, u"нет"_s } });
        es.GoalText.assign(QString());
        es.GoalPlus.assign(QString());
    }) << QStringList();
    // The cycles are a-b-a and c-e-d-c, and each is reported once, not once per rule. The parents
    // of "a" and "c" also stand below them, but the single parent-later belongs to "f", which is
    // in no cycle and whose parent "g" comes after it.
    QTest::newRow("two cycles and a tail") << Build([rules](ES &es) {
        rules(es,
              { { u"a"_s, u"b"_s },
                { u"b"_s, u"a"_s },
                { u"c"_s, u"e"_s },
                { u"d"_s, u"c"_s },
                { u"e"_s, u"d"_s },
                { u"f"_s, u"g"_s },
                { u"g"_s, u"нет"_s } });
    }) << QStringList { u"0 W parent-cycle"_s, u"0 W parent-cycle"_s, u"0 W parent-later"_s };
    // A deep recursion over the parent chain would overflow the stack here.
    QTest::newRow("one cycle of 20000 rules") << Build([rules](ES &es) {
        // Rule 1 has rule 20000 as its parent and each other rule has the one before it, so all of
        // them lie on one ring: 1, 20000, 19999 and so on down to 2 and back to 1. The whole ring
        // makes one finding.
        QList<QPair<QString, QString>> chain;
        const int n = 20000;
        for (int k = 1; k <= n; ++k)
            chain.append({ QString::number(k), QString::number(k == 1 ? n : k - 1) });
        rules(es, chain);
    }) << QStringList { u"0 W parent-cycle"_s };
    // The first rule is only its own parent; the 2999 after it repeat its name too, which makes 1
    // + 2 * 2999 = 5999 entries. They are added in turn, so the list is sorted to match what
    // summary() returns.
    QStringList sameName { u"0 W parent-self"_s };
    for (int k = 2; k <= 3000; ++k)
        sameName << u"0 W name-repeated"_s << u"0 W parent-self"_s;
    sameName.sort();
    QTest::newRow("3000 rules of one name, each its own parent") << Build([rules](ES &es) {
        rules(es, QList<QPair<QString, QString>>(3000, { u"x"_s, u"x"_s }));
    }) << sameName;
    // The repeated name is the fault; the child's parent stands before it.
    QTest::newRow("a repeated parent name") << Build([rules](ES &es) {
        rules(es, { { u"x"_s, u"нет"_s }, { u"y"_s, u"x"_s }, { u"x"_s, u"нет"_s } });
    }) << QStringList { u"0 W name-repeated"_s };
}

void TestCheck::builtInCode()
{
    QFETCH(std::function<void(ES &)>, build);
    QFETCH(QStringList, expected);

    auto es = std::make_unique<ES>();
    build(*es);
    const QList<Finding> findings = CheckStructure(*es, SessionLines());
    QCOMPARE(summary(findings), expected);
    verifyMessages(findings, *es);
}

// These rows go through CheckKnowledgeBase(), which also runs the answer sets, and expect only
// what that running finds. An entry is the finding's code, followed by the text of the unreached
// comment or the number of the rule.
void TestCheck::explored_data()
{
    QTest::addColumn<std::function<void(ES &)>>("build");
    QTest::addColumn<QStringList>("expected");

    using Build = std::function<void(ES &)>;
    // Each variable has two values and an empty third, and counts for a factor of 4 in the number
    // of answer sets: 1 variable gives 4 sets, 6 give 4096. The three goal comments get texts,
    // since an empty one is not reported.
    const auto base = [](ES &es, int variables) {
        for (int v = 1; v <= variables; ++v)
            AddVar(es.VarList, u"в%1"_s.arg(v), u"01.да"_s, u"02.нет"_s, QString());
        es.GoalPlus.assign(u"хорошо"_s);
        es.GoalZero.assign(u"так себе"_s);
        es.GoalMinus.assign(u"плохо"_s);
    };
    // A root rule with this condition lets some answer set reach the positive comment, and one
    // with the condition below does the same for the negative comment. A row that leaves the
    // second out expects «плохо» to be unreached.
    const QString yes = u"(в1)  =  (да)  [1]"_s;
    const QString no = u"(в1)  =  (нет)  [-1]"_s;
    QTest::newRow("every rule listed, every comment reached") << Build([=](ES &es) {
        base(es, 1);
        AddRule(es.RuleList, u"р1"_s, yes, u"да"_s, u"нет"_s);
        AddRule(es.RuleList, u"р2"_s, no, u"нет"_s, u"нет"_s);
    }) << QStringList();
    // The child's parent holds only when the child's own variable is "нет": "р2" is listed
    // whenever "р1" holds, so it is reached; the root with the misspelt parent never is.
    QTest::newRow("a rule no set lists") << Build([=](ES &es) {
        base(es, 1);
        AddRule(es.RuleList, u"р1"_s, yes, u"да"_s, u"нет"_s);
        AddRule(es.RuleList, u"р2"_s, no, u"нет"_s, u"р1"_s);
        AddRule(es.RuleList, u"р3"_s, no, u"нет"_s, u"р9"_s);
    }) << QStringList { u"comment-never-reached плохо"_s, u"rule-never-listed 3"_s };
    QTest::newRow("comments no set reaches") << Build([=](ES &es) {
        base(es, 1);
        AddRule(es.RuleList, u"р1"_s, yes, u"да"_s, u"нет"_s);
    }) << QStringList { u"comment-never-reached плохо"_s };
    // A comment left empty says nothing, reached or not.
    QTest::newRow("an empty comment") << Build([=](ES &es) {
        base(es, 1);
        es.GoalMinus.assign(QString());
        AddRule(es.RuleList, u"р1"_s, yes, u"да"_s, u"нет"_s);
    }) << QStringList();
    // 4^11 answer sets are more than a check explores: nothing is claimed about the comments,
    // but a rule that no set can list is found without running them.
    QTest::newRow("too large to explore") << Build([=](ES &es) {
        base(es, 11);
        AddRule(es.RuleList, u"р1"_s, yes, u"да"_s, u"р9"_s);
    }) << QStringList { u"rule-never-listed 1"_s };
    // n rules «п» that hold whenever «в1» is answered, each listing n children that hold
    // whenever «в2» is: n² additions in nine of every sixteen of the 4^6 sets. 40² is explored;
    // 400² passes the work a check spends, though the rules and the sets are few, and nothing
    // is claimed of the comments; the rule with a missing parent is found without the sets.
    const auto shared = [=](ES &es, int n) {
        // Six variables keep the number of sets at 4096 for either n, so only the work done per
        // set differs between the two rows that use this helper.
        base(es, 6);
        // These two roots let the positive and the negative comment be reached, so the row that is
        // explored expects no finding about comments.
        AddRule(es.RuleList, u"р1"_s, yes, u"да"_s, u"нет"_s);
        AddRule(es.RuleList, u"р2"_s, no, u"нет"_s, u"нет"_s);
        for (int i = 0; i < n; ++i)
            AddRule(es.RuleList, u"п"_s, u"(в1)  <>  (никогда)  [0]"_s, u"п"_s, u"нет"_s);
        for (int i = 0; i < n; ++i)
            AddRule(es.RuleList, u"д"_s, u"(в2)  <>  (никогда)  [0]"_s, u"д"_s, u"п"_s);
        // Its parent names no rule, so it is listed by no set. It comes after 2 + n + n others and
        // is therefore number 2n + 3: 83 for n = 40 and 803 for n = 400, as the two rows expect.
        AddRule(es.RuleList, u"р9"_s, yes, u"да"_s, u"р8"_s);
    };
    QTest::newRow("rules sharing a name")
        << Build([=](ES &es) { shared(es, 40); }) << QStringList { u"rule-never-listed 83"_s };
    QTest::newRow("more listings than a check adds up")
        << Build([=](ES &es) { shared(es, 400); }) << QStringList { u"rule-never-listed 803"_s };
}

// Findings of other codes are skipped, because several rows cause some by design, such as repeated
// names or a missing parent.
void TestCheck::explored()
{
    QFETCH(std::function<void(ES &)>, build);
    QFETCH(QStringList, expected);

    auto es = std::make_unique<ES>();
    build(*es);
    const KbCheck check = CheckKnowledgeBase(*es, SessionLines());
    // A reference into "check", which therefore has to stay in scope to the end of the function.
    const QList<Finding> &findings = check.findings;
    // Whether the sets were run is worked out from the row instead of being a column. The rows
    // have 1, 6 or 11 variables, so the count rules out the one with 11, and the row with too much
    // work per set is known by its tag. That tag must be spelt here exactly as in explored_data().
    QCOMPARE(check.sets.explored,
             es->VarList.count() <= 10
                 && qstrcmp(QTest::currentDataTag(), "more listings than a check adds up") != 0);
    // This list is not sorted, so the order in which the check returns its findings counts here,
    // unlike in summary().
    QStringList found;
    for (const Finding &f : findings) {
        if (f.code == u"rule-never-listed"_s) {
            QCOMPARE(f.severity, Finding::Severity::Error);
            found << f.code + u' ' + QString::number(f.rule);
        } else if (f.code == u"comment-never-reached"_s) {
            QCOMPARE(f.severity, Finding::Severity::Warning);
            QVERIFY2(f.message.contains(u"«плохо»"_s) || f.message.contains(u"«так себе»"_s),
                     qPrintable(f.message));
            // Takes the text between the first pair of « and »: from "... «плохо» ..." the first
            // call leaves "плохо» ..." and the second "плохо". The comment must be the first thing
            // quoted in the message.
            found << f.code + u' ' + f.message.section(u'«', 1, 1).section(u'»', 0, 0);
        }
    }
    // The zero comment is reached by the unanswered sets in every row here.
    QCOMPARE(found, expected);
    verifyMessages(findings, *es);
}

// The rows hold whole files as bytes: the example as it is on disk, and eight generated knowledge
// bases written out by SessionBytes().
void TestCheck::clean_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QFile car(carExample());
    QVERIFY(car.open(QIODevice::ReadOnly));
    QTest::newRow("examples/car.exs") << car.readAll();
    // The seeds are fixed and stand in the row names, so "generated 3" is the same knowledge base
    // in each run.
    for (quint32 seed = 1; seed <= 8; ++seed) {
        auto es = std::make_unique<ES>(generated(seed));
        QTest::addRow("generated %u", seed) << SessionBytes(*es);
    }
}

// The generated rows make a full round trip: written as bytes, parsed back, applied to a new ES
// and checked. A disagreement between the writer, the reader and the check shows up here as a
// finding or as a refusal to parse.
void TestCheck::clean()
{
    QFETCH(QByteArray, bytes);

    KnowledgeBase content;
    SessionLines lines;
    // The bytes come from the row; no file called clean.exs is created.
    const LoadReport report = ParseSession(bytes, u"clean.exs"_s, content, &lines);
    QVERIFY2(report.ok, qPrintable(report.error));
    auto es = std::make_unique<ES>();
    ApplySession(*es, std::move(content));
    QCOMPARE(summary(CheckStructure(*es, lines)), QStringList());
    // The same knowledge base without the file says nothing either.
    QCOMPARE(summary(CheckStructure(*es, SessionLines())), QStringList());
}

// The rows fix the report to the letter, including its closing line. Notes are not counted as
// findings: the row with eleven variables prints a note and still ends with "Замечаний нет."
void TestCheck::textOutput_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // %1 stands for the path

    QTest::newRow("mixed findings")
        << fixture(u"mixed.exs"_s)
        << u"%1: предупреждение: Файл кончается сразу за последним правилом, без метки «END»: "
           u"программа читает его и так, но, возможно, конец файла потерян; проверьте, все ли "
           u"правила на месте, и допишите «END» последней строкой.\n"
           u"%1:3: предупреждение: Цель длиннее 50 знаков (в файле 55): программа хранит только "
           u"первые 50, последние 5 теряются; сократите текст до 50 знаков.\n"
           u"%1:14: предупреждение: Значение «малый» переменной «размер» записано не в виде "
           u"«XX.название» (два знака веса, точка, название): третий знак не точка; запишите "
           u"его, например, как «01.малый».\n"
           u"%1:20: предупреждение: Родитель «р2» правила «р1» стоит ниже него, в правиле 2 "
           u"(строка 21): выводы находят его и так, но дерево целей показывает его под целью "
           u"с пометкой; перенесите правило ниже его родителя.\n"
           u"%1:27: ошибка: В объяснении правила «р3» за закрывающей кавычкой стоит « цвет», и "
           u"программа отбрасывает это при чтении; перенесите этот текст внутрь кавычек или "
           u"уберите его.\n"
           u"Ошибок: 1, предупреждений: 4.\n"_s;
    QTest::newRow("nothing to say") << carExample() << u"Замечаний нет.\n"_s;
    // 4^11 answer sets are more than a check runs: the report says what that leaves unchecked.
    QTest::newRow("too many answer sets to run")
        << QStringLiteral(ORVIK_TEST_DATA "/check/large/eleven.exs")
        << u"%1: примечание: Наборов ответов 4^11 = 4194304, и перебирать их все проверка не "
           u"стала, поэтому не проверено, получает ли каждая рекомендация хоть один набор и есть "
           u"ли наборы без рекомендации (правила, которые не попадают в выводы, найдены и без "
           u"перебора; выборку наборов рассмотрит orvik-kb explore).\n"
           u"Замечаний нет.\n"_s;
}

void TestCheck::textOutput()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);

    // Leaving the option out, giving the value as a separate argument and joining it with "=" must
    // all print the same report.
    for (const QStringList &format :
         { QStringList(), QStringList { u"--format"_s, u"text"_s }, { u"--format=text"_s } }) {
        const KbRun run = RunKb(QStringList { u"check"_s, path } + format);
        // replace() leaves a text without %1 as it is, as in the row with nothing to say, where
        // arg() would print a warning about a missing marker.
        QCOMPARE(QString::fromUtf8(run.out), QString(expected).replace(u"%1"_s, path));
        QCOMPARE(run.err, QByteArray());
    }
}

// One run over three files, in each output format: one with errors, one with no findings, one that
// does not exist. In the csv row the byte order mark is a string literal of its own, because
// "\xBF" directly followed by the "f" of "file" would be read as one longer hex escape.
void TestCheck::manyFiles_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray lines21to25
        = "Правило «р3» не попадает в выводы ни при одном наборе ответов: его условие не "
          "выполняется никогда (в условии нет оператора «=» или «<>»); исправьте условие.\n"
          "В условии нет оператора «=» или «<>», и правило никогда не выполняется: поставьте "
          "«=» или «<>» между переменной и значением.\n"
          "Правило «р4» не попадает в выводы ни при одном наборе ответов: его родитель «р3» "
          "(строка 21) не выполняется ни при одном наборе (в условии нет оператора «=» или «<>»); "
          "исправьте условие родителя.\n";
    // The closing line break leaves an empty fourth entry, which is not used; entries 0 to 2 are
    // the messages.
    const QList<QByteArray> message = lines21to25.split('\n');

    QTest::newRow("text") << u"text"_s
                          << "work1.exs:21: ошибка: " + message[0]
            + " (следствие замечания к строке 22)\n"
              "work1.exs:22: ошибка: "
            + message[1]
            + "\n"
              "work1.exs:25: ошибка: "
            + message[2]
            + " (следствие замечания к строке 22)\n"
              "missing.exs: ошибка: Не удалось открыть файл «missing.exs»: нет такого файла или "
              "папки.\n"
              "\n"
              "Файл           Загружается  Ошибок  Предупреждений  Следствий\n"
              "work1.exs               да       1               0          2\n"
              "class/car.exs           да       0               0          0\n"
              "missing.exs            нет       1               0          0\n"
              "Всего                    2       2               0          2\n";
    // The keys stand in alphabetical order at each level, as QJsonDocument writes them. The
    // messages are pasted in unescaped, which works as long as they contain no straight double
    // quote or backslash. The file that cannot be read has no answer_sets at all, and what a
    // finding lacks is written as null.
    QTest::newRow("json") << u"json"_s
                          << R"({
    "consequences": 2,
    "errors": 2,
    "files": [
        {
            "answer_sets": {
                "count": 4,
                "explored": true,
                "variables": 1
            },
            "consequences": 2,
            "errors": 1,
            "file": "work1.exs",
            "findings": [
                {
                    "code": "rule-never-listed",
                    "follows": {
                        "code": "condition-no-operator",
                        "line": 22
                    },
                    "line": 21,
                    "message": ")"
            + message[0] + R"(",
                    "rule": 3,
                    "severity": "error",
                    "variable": null
                },
                {
                    "code": "condition-no-operator",
                    "follows": null,
                    "line": 22,
                    "message": ")"
            + message[1] + R"(",
                    "rule": 3,
                    "severity": "error",
                    "variable": null
                },
                {
                    "code": "rule-never-listed",
                    "follows": {
                        "code": "condition-no-operator",
                        "line": 22
                    },
                    "line": 25,
                    "message": ")"
            + message[2] + R"(",
                    "rule": 4,
                    "severity": "error",
                    "variable": null
                }
            ],
            "loads": true,
            "readable": true,
            "warnings": 0
        },
        {
            "answer_sets": {
                "count": 64,
                "explored": true,
                "variables": 3
            },
            "consequences": 0,
            "errors": 0,
            "file": "class/car.exs",
            "findings": [
            ],
            "loads": true,
            "readable": true,
            "warnings": 0
        },
        {
            "consequences": 0,
            "errors": 1,
            "file": "missing.exs",
            "findings": [
                {
                    "code": "file-unreadable",
                    "follows": null,
                    "line": null,
                    "message": "Не удалось открыть файл «missing.exs»: нет такого файла или папки.",
                    "rule": null,
                    "severity": "error",
                    "variable": null
                }
            ],
            "loads": false,
            "readable": false,
            "warnings": 0
        }
    ],
    "warnings": 0
}
)";
    // Fields holding the separator are quoted; the byte order mark tells a spreadsheet UTF-8.
    QTest::newRow("csv") << u"csv"_s
                         << "\xEF\xBB\xBF"
                            "file;line;severity;code;rule;variable;message;follows_line;"
                            "follows_code;loads\n"
                            "work1.exs;21;error;rule-never-listed;3;;\""
            + message[0]
            + "\";22;condition-no-operator;1\n"
              "work1.exs;22;error;condition-no-operator;3;;"
            + message[1]
            + ";;;1\n"
              "work1.exs;25;error;rule-never-listed;4;;\""
            + message[2]
            + "\";22;condition-no-operator;1\n"
              "missing.exs;;error;file-unreadable;;;Не удалось открыть файл «missing.exs»: нет "
              "такого файла или папки.;;;0\n";
}

// A class checked at once: each file named as given, the one that cannot be read reported in
// the same form, the others still checked.
void TestCheck::manyFiles()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);

    // A folder of its own, so that the files can be given by short relative names and the expected
    // text needs no path filled in.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"class"_s));
    QVERIFY(QFile::copy(QStringLiteral(ORVIK_TEST_DATA "/check/findings/rule-never-listed.exs"),
                        dir.filePath(u"work1.exs"_s)));
    QVERIFY(QFile::copy(carExample(), dir.filePath(u"class/car.exs"_s)));
    // The current folder belongs to the whole process, so it is remembered here and put back after
    // the run.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const KbRun run = RunKb({ u"check"_s, u"work1.exs"_s, u"class/car.exs"_s, u"missing.exs"_s,
                              u"--format"_s, format });
    // Restored before the comparisons: a failed QCOMPARE returns at once and would leave the later
    // tests in a folder that has been removed.
    QDir::setCurrent(before);
    QCOMPARE(run.out, expected);
    QCOMPARE(run.err, QByteArray());
    // One unreadable file makes the code 2, even though the other files were checked and one of
    // them has an error, which alone would give 1.
    QCOMPARE(run.code, 2);
}

// The three codes: 0 for no findings or warnings only, 1 for errors found, 2 for a file that could
// not be read.
void TestCheck::exitCodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");

    // Writes a file into the shared folder and returns its path. A failure ends the program, since
    // QVERIFY cannot be used in a function that returns a value. The file is closed when the
    // lambda returns, so the bytes are on disk before a row uses them.
    const auto save = [this](const QString &name, const QByteArray &bytes) {
        QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a fixture");
        return path;
    };
    QFile parents(fixture(u"parents.exs"_s));
    QVERIFY(parents.open(QIODevice::ReadOnly));
    const QByteArray whole = parents.readAll();

    // clang-format off
    QTest::newRow("no findings")   << carExample() << 0;
    QTest::newRow("warnings only") << fixture(u"names.exs"_s) << 0;
    QTest::newRow("errors")        << fixture(u"parents.exs"_s) << 1;
    // No row creates a file of this name in the shared folder, and none should, or this one would
    // stop testing a missing file.
    QTest::newRow("missing file")  << m_dir.filePath(u"missing.exs"_s) << 2;
    QTest::newRow("zero bytes")    << save(u"empty.exs"_s, {}) << 2;
    // The first half of a fixture that is readable when whole. The reader has to refuse it with
    // code 2 and not report on the part that is left.
    QTest::newRow("cut off")       << save(u"cut.exs"_s, whole.first(whole.size() / 2)) << 2;
    QTest::newRow("a folder")      << m_dir.path() << 2;
    // clang-format on
}

// The exit code must not depend on the format, and the error stream stays empty even for an
// unreadable file, because that is reported as a finding on standard output.
void TestCheck::exitCodes()
{
    QFETCH(QString, path);
    QFETCH(int, code);

    for (const QString &format : { u"text"_s, u"json"_s, u"csv"_s }) {
        const KbRun run = RunKb({ u"check"_s, path, u"--format"_s, format });
        QCOMPARE(run.code, code);
        QCOMPARE(run.err, QByteArray());
        const QString out = QString::fromUtf8(run.out);
        // For readable files only the presence of output is checked; the exact texts are the
        // business of textOutput() and manyFiles().
        if (code != 2) {
            QVERIFY(!out.isEmpty());
            continue;
        }
        // The file is named as given, with the reader's line and reason, in the report itself.
        if (format == u"text") {
            QVERIFY2(out.startsWith(path + u':') && out.contains(u": ошибка: "_s)
                         && out.endsWith(u"\nОшибок: 1, предупреждений: 0.\n"_s),
                     qPrintable(out));
        } else if (format == u"json") {
            const QJsonObject file = QJsonDocument::fromJson(run.out)[u"files"_s][0].toObject();
            QCOMPARE(file[u"file"_s].toString(), path);
            // The default is the opposite of what is expected, so a missing key fails the
            // comparison instead of passing as false.
            QCOMPARE(file[u"readable"_s].toBool(true), false);
            QCOMPARE(file[u"findings"_s][0][u"code"_s].toString(), u"file-unreadable"_s);
        } else {
            // Section 1 is the second line of the output, the first row below the csv header.
            QVERIFY2(out.section(u'\n', 1, 1).startsWith(path + u';'), qPrintable(out));
        }
    }
}

// A file with errors that loads and one that does not load both end with code 1, so the exit code
// cannot tell them apart. The "loads" column holds what the reports have to say about it.
void TestCheck::loadsMarked_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("code");

    const QString findings = QStringLiteral(ORVIK_TEST_DATA "/check/findings/");
    // clang-format off
    QTest::newRow("clean")             << carExample() << true << 0;
    QTest::newRow("errors, loads")     << findings + u"rule-never-listed.exs"_s << true << 1;
    // Read again as its author meant it, the file was checked, and said readable, although the
    // program refuses it.
    QTest::newRow("does not load")     << findings + u"comma-split.value.exs"_s << false << 1;
    // clang-format on
}

// A file that the program does not load is marked so in every format, apart from one that loads
// with many errors.
void TestCheck::loadsMarked()
{
    QFETCH(QString, path);
    QFETCH(bool, loads);
    QFETCH(int, code);

    // The whole line is compared, path included, so the note has to name the file it is about.
    const QString note = path
        + u": примечание: программа этот файл не загружает; замечания выше — о базе, какой её "
          u"задумал автор.\n"_s;
    const KbRun text = RunKb({ u"check"_s, path });
    QCOMPARE(QString::fromUtf8(text.out).contains(note), !loads);
    QCOMPARE(text.code, code);

    const KbRun json = RunKb({ u"check"_s, path, u"--format"_s, u"json"_s });
    const QJsonObject file = QJsonDocument::fromJson(json.out)[u"files"_s][0].toObject();
    QCOMPARE(file[u"readable"_s].toBool(false), true);
    // The default is the wrong answer for the row, so a missing "loads" key fails in either case.
    QCOMPARE(file[u"loads"_s].toBool(!loads), loads);
    QCOMPARE(json.code, code);

    const KbRun csv = RunKb({ u"check"_s, path, u"--format"_s, u"csv"_s });
    // Trimming removes the last line break; otherwise split() would add an empty row, which ends
    // in neither ";1" nor ";0". The header is tested only by its end, as a byte order mark stands
    // at its start.
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    QVERIFY(rows.front().endsWith(";follows_code;loads"));
    // One csv row is one finding, so for the file without findings there is only the header and
    // the loop has nothing to do.
    for (const QByteArray &row : rows.sliced(1))
        QVERIFY2(row.endsWith(loads ? ";1" : ";0"), row.constData());
    QCOMPARE(csv.code, code);

    // Among several files, the table says which load.
    const KbRun table = RunKb({ u"check"_s, path, carExample() });
    // Counted from the end: -1 is the empty piece after the last line break, -2 the total, -3 the
    // second file and -4 the row of the file under test.
    const QString row = QString::fromUtf8(table.out).section(u'\n', -4, -4);
    // simplified() reduces the padding between columns to single blanks, so word 1 is the loading
    // column. This relies on a path without blanks.
    QVERIFY2(row.startsWith(path)
                 && row.simplified().section(u' ', 1, 1) == (loads ? u"да" : u"нет"),
             qPrintable(row));
}

void TestCheck::refusedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    // clang-format off
    QTest::newRow("a folder")     << m_dir.path() << u"это папка, а не файл"_s;
    // Read as they came, these grew to gigabytes or waited for a writer for ever.
    QTest::newRow("/dev/zero")    << u"/dev/zero"_s << u"это устройство, а не файл"_s;
#ifdef Q_OS_UNIX
    const QString fifo = m_dir.filePath(u"fifo.exs"_s);
    // mkfifo() fails when the name is taken, so a FIFO left by an earlier call of this function is
    // used again.
    QVERIFY(QFileInfo::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("a FIFO")       << fifo << u"это канал (FIFO), а не файл"_s;
#endif
    // Found clean ("Ошибок: 0") while every other command refused it.
    const QString sparse = m_dir.filePath(u"sparse.exs"_s);
    QFile big(sparse);
    // One byte over the limit, the smallest size that must be refused. The file is only resized,
    // with no data written, so on file systems with sparse files it takes next to no space.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(MaxReadFileSize + 1));
    QTest::newRow("over 256 MiB") << sparse << u"файл больше 256 МиБ"_s;
    // clang-format on
}

// What no command reads is no knowledge base to check: refused unread, as unreadable, with the
// reader's own reason.
void TestCheck::refusedFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);

    const KbRun run = RunKb({ u"check"_s, path });
    QCOMPARE(run.code, 2);
    QCOMPARE(run.err, QByteArray());
    const QString out = QString::fromUtf8(run.out);
    // The path appears twice: first exactly as given, then inside the message with the separators
    // of the platform. The two differ only where the native separator is not a slash.
    const QString finding = path + u": ошибка: Не удалось открыть файл «"_s
        + QDir::toNativeSeparators(path) + u"»: "_s + reason;
    QVERIFY2(out.startsWith(finding) && out.endsWith(u"\nОшибок: 1, предупреждений: 0.\n"_s),
             qPrintable(out));

    // The same refusal seen without the command line: CheckSessionFile() must deliver it as a
    // single finding in an unreadable result, not only as printed text.
    const FileCheck checked = CheckSessionFile(path);
    QVERIFY(!checked.readable);
    // Checked before front() is called below, which must not happen on an empty list; a failed
    // comparison returns here.
    QCOMPARE(checked.check.findings.size(), 1);
    QCOMPARE(checked.check.findings.front().code, u"file-unreadable"_s);
}

// Command lines and what they must answer: help with code 0, and mistakes with code 2 and a
// message that names the word at fault.
void TestCheck::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mentions"); // on stdout for help, in the stderr message otherwise

    // Usage is judged before any file is opened, so the file need not exist.
    const auto words = [](const QString &line) { return line.split(u' ', Qt::SkipEmptyParts); };
    // clang-format off
    QTest::newRow("help")             << words(u"check --help"_s) << 0 << u"--format csv"_s;
    QTest::newRow("in the tool list") << words(u"--help"_s) << 0 << u"check"_s;
    QTest::newRow("missing FILE")     << words(u"check"_s) << 2 << u"файл"_s;
    QTest::newRow("only a format")    << words(u"check --format json"_s) << 2 << u"файл"_s;
    QTest::newRow("unknown option")   << words(u"check f.exs --fast"_s) << 2 << u"«--fast»"_s;
    QTest::newRow("format no value")  << words(u"check f.exs --format"_s) << 2 << u"--format"_s;
    QTest::newRow("unknown format")   << words(u"check f.exs --format=xml"_s) << 2 << u"«xml»"_s;
    // The argument ends in "=", so the value is given but empty. That is reported as an unknown
    // format with nothing between the quotes, unlike the row above where no value follows at all.
    QTest::newRow("empty format")     << words(u"check f.exs --format="_s) << 2 << u"«»"_s;
    // The two spellings are mixed on purpose: the repeat has to be noticed across both.
    QTest::newRow("format twice")     << words(u"check f.exs --format=json --format text"_s) << 2
                                      << u"дважды"_s;
    // A bare "--" is no file name, so the file is still missing.
    QTest::newRow("only --")          << words(u"check --"_s) << 2 << u"файл"_s;
    // clang-format on
}

void TestCheck::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, mentions);

    const KbRun run = RunKb(arguments);
    VerifyUsageRun(run, code, mentions);
    if (code != 0) {
        // For mistakes the second line of the error stream is the usage line of this command; the
        // first is left to the message about the mistake.
        QCOMPARE(QString::fromUtf8(run.err).section(u'\n', 1, 1),
                 u"Использование: orvik-kb check ФАЙЛ.exs... [--format text|json|csv]"_s);
    }
}

// The other tests call the tool through RunKb(); this one starts the built program, and so covers
// its start, its real output streams and the exit code it hands to the system.
void TestCheck::executable()
{
#ifdef ORVIK_KB_EXECUTABLE
    const QString path = fixture(u"parents.exs"_s);
    QProcess process;
    process.start(QStringLiteral(ORVIK_KB_EXECUTABLE), { u"check"_s, path });
    // Tested apart from the waiting below, so that a program that cannot be started is reported
    // with the reason.
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // parents.exs contains errors, hence 1. The exit status is compared first because the code
    // means nothing after a crash.
    QCOMPARE(process.exitCode(), 1);
    // The same arguments through RunKb() give the expected output, so the two ways must agree byte
    // for byte and no text is repeated here.
    const KbRun inProcess = RunKb({ u"check"_s, path });
    QCOMPARE(process.readAllStandardOutput(), inProcess.out);
    QCOMPARE(process.readAllStandardError(), QByteArray());
#else
    // Marked as skipped, so a build without the executable does not count this test as passed.
    QSKIP("the build gives this test no path to the orvik-kb executable");
#endif
}

QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
