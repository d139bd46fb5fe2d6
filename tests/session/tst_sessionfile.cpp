// SPDX-License-Identifier: MIT
#include "Links.h"
#include "session/Cp1251.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

namespace {

// Checks the session file format in both directions: SessionBytes turns a knowledge base into
// bytes and ParseSession turns bytes back into one, while SaveSession and LoadSession go through a
// path. The helpers build files line by line and flatten knowledge bases, line numbers and notes
// into lists that QCOMPARE can show. Many rows take the valid 21-line file of baseLines, change a
// line or cut it short, and compare with baseOutline or with the line where reading must stop, so
// changing that file changes the numbers in those rows. Tests that write files share one temporary
// folder, which initTestCase checks first.
QByteArray cp1251(const QString &text)
{
    return EncodeCodePage(text);
}

// A session file made line by line, each line ended by eol.
QByteArray fileOf(const QStringList &lines, const QString &eol = u"\r\n"_s)
{
    QString text;
    for (const QString &line : lines)
        text += line + eol;
    return cp1251(text);
}

// A goal field as it comes back from a file: filled with blanks to 50 characters, so «да» becomes
// two letters and 48 blanks.
QString padded(const QString &text)
{
    return FixedText(text).text();
}

// One knowledge base in a form whose differences QCOMPARE can show.
QStringList outline(const QString &name, const FixedText &goal, const FixedText &plus,
                    const FixedText &zero, const FixedText &minus, const VarListType &vars,
                    const RuleListType &rules)
{
    // Entries 0 to 4 are the name and the four goal fields, and rows rely on that: mid(0, 5) is a
    // knowledge base without records. The words var and rule in front of each record show where it
    // starts, so a text that slips into the next record shows as a difference.
    QStringList out { name, goal.text(), plus.text(), zero.text(), minus.text() };
    for (const ORVvar &v : vars)
        out << u"var"_s << v.VarName() << v.var1() << v.var2() << v.var3();
    for (const ORVrule &r : rules)
        out << u"rule"_s << r.RuleName() << r.RuleCondition() << r.RuleExplanation()
            << r.RuleParent();
    return out;
}

// Takes only what a session file carries. Answers, GoalValue, InputMode and SessionPath are left
// out and have to be compared apart, as sameKnowledgeBase does.
QStringList outline(const ES &es)
{
    return outline(es.SessionName, es.GoalText, es.GoalPlus, es.GoalZero, es.GoalMinus, es.VarList,
                   es.RuleList);
}

QStringList outline(const KnowledgeBase &c)
{
    return outline(c.SessionName, c.GoalText, c.GoalPlus, c.GoalZero, c.GoalMinus, c.VarList,
                   c.RuleList);
}

// Everything a load may change and everything it must not.
bool sameKnowledgeBase(const ES &a, const ES &b)
{
    return outline(a) == outline(b) && a.Answers == b.Answers && a.GoalValue == b.GoalValue
        && a.InputMode == b.InputMode && a.SessionPath == b.SessionPath;
}

// Deterministic texts for round trips: the same seed always gives the same knowledge base.
class Generator
{
public:
    // With outsideLimits false the texts are ones the writer puts down bare, so the whole file can
    // be predicted; with true, texts that need quotes are mixed in.
    Generator(quint32 seed, bool outsideLimits)
        : m_state(seed)
        , m_outside(outsideLimits)
    { }

    // One call in five, on average, goes to each of the cases 0, 1 and 2 and two to the default.
    // Only cases 0 and 1 look at m_outside, joining a text that needs quotes to the front or the
    // back of a plain one.
    QString text()
    {
        // clang-format off
        static const QStringList plain {
            QString(), u"цвет"_s, u"01.красный"_s, u"размер глаз"_s, u"нет"_s, u"хвост  "_s,
            u"(цвет) = (красный) [1]"_s, u"€ и №"_s, u"x"_s,
        };
        // Each of these holds a comma, a CR or LF, or a blank in front, which a bare field would
        // lose or be split by. None holds a quote, so roundTrip can demand that no quote was
        // replaced.
        static const QStringList outside {
            u"a,b"_s, u","_s, u"две\r\nстроки"_s, u"\r\n"_s, u"\n"_s, u"\r"_s, u"  слева"_s,
            u" "_s, u"(переменная)  =  (значение)  [0]\r\n"_s, u"(цвет) = (красный) [0,5]"_s,
            u"хвост,  "_s,
        };
        // clang-format on
        switch (next() % 5) {
        case 0:
            return m_outside ? pick(outside) + pick(plain) : pick(plain);
        case 1:
            return m_outside ? pick(plain) + pick(outside) : pick(plain);
        case 2:
            // A quote that needs no quoting; combined with the texts above it would be replaced.
            return u"Ёжик \"в\" тумане"_s;
        default:
            return pick(plain);
        }
    }

    ES knowledgeBase()
    {
        ES es;
        // The prefix keeps the name from being empty and from starting with a blank, whatever
        // text() gives.
        es.SessionName = u"ЭС "_s + text();
        es.GoalText.assign(text());
        es.GoalPlus.assign(text());
        es.GoalZero.assign(text());
        es.GoalMinus.assign(text());
        // From 0 to 29 records, so an empty list can come up as well. The same holds for the rules
        // below.
        for (int k = 0, n = int(next() % 30); k < n; ++k)
            AddVar(es.VarList, text(), text(), text(), text());
        for (int k = 0, n = int(next() % 30); k < n; ++k)
            AddRule(es.RuleList, text(), text(), text(), text());
        return es;
    }

private:
    quint32 next()
    {
        // Unsigned arithmetic wraps at 32 bits, which gives the remainder this kind of generator
        // needs. The low eight bits are dropped because they repeat after short periods. Seed 1
        // gives 1015568748, returned as 3967065, and its remainder by 5 is 0, so the first text
        // comes from case 0.
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // The list must not be empty, since the remainder is taken by its size.
    QString pick(const QStringList &from) { return from.at(next() % from.size()); }

    quint32 m_state;
    bool m_outside;
};

// The lines of a small valid file: two variables and one rule.
QStringList baseLines()
{
    // clang-format off
    return {
        u"ЭС1"_s, u"GOAL"_s,                                               //  1,  2
        padded(u"цель"_s), padded(u"да"_s), padded(u"ноль"_s), padded(u"нет"_s), //  3 - 6
        u" 2 "_s,                                                          //  7
        u"цвет"_s, u"01.красный"_s, u"02.синий"_s, QString(),              //  8 - 11
        u"размер"_s, u"01.малый"_s, QString(), QString(),                  // 12 - 15
        u" 1 "_s,                                                          // 16
        u"п1"_s, u"(цвет) = (красный) [1]"_s, u"Красный"_s, u"нет"_s,      // 17 - 20
        u"END"_s,                                                          // 21
    };
    // clang-format on
}

// What outline gives for the file of baseLines. GOAL, the two counts and END leave no entry and
// the three record words are added, so 21 lines become 20 entries. The two functions have to be
// changed together.
QStringList baseOutline()
{
    return { u"ЭС1"_s,          padded(u"цель"_s), padded(u"да"_s),
             padded(u"ноль"_s), padded(u"нет"_s),  u"var"_s,
             u"цвет"_s,         u"01.красный"_s,   u"02.синий"_s,
             QString(),         u"var"_s,          u"размер"_s,
             u"01.малый"_s,     QString(),         QString(),
             u"rule"_s,         u"п1"_s,           u"(цвет) = (красный) [1]"_s,
             u"Красный"_s,      u"нет"_s };
}

// Every record's line in file order: the name, the four goal fields, the variable count, four
// lines per variable, the rule count, four per rule, and the record behind the last rule.
QList<qint64> flatLines(const SessionLines &l)
{
    QList<qint64> out { l.name, l.goal, l.plus, l.zero, l.minus, l.varCount };
    for (const SessionLines::Var &v : l.vars)
        out << v.name << v.values[0] << v.values[1] << v.values[2];
    out << l.ruleCount;
    for (const SessionLines::Rule &r : l.rules)
        out << r.name << r.condition << r.explanation << r.parent;
    out << l.end;
    return out;
}

// One note as a line QCOMPARE can show: field, index, line, treatments, length, dropped text.
QStringList notesOf(const SessionLines &l)
{
    QStringList out;
    for (const SessionLines::Note &n : l.notes) {
        // The dropped text is put in last, so a % with a digit in it is not taken for a place
        // marker. With nothing dropped the line still ends in a blank, as in "9/1@17 t1 n2 ".
        out << u"%1/%2@%3 t%4 n%5 %6"_s.arg(int(n.field))
                   .arg(n.index)
                   .arg(n.line)
                   .arg(n.treatments)
                   .arg(n.length)
                   .arg(n.dropped);
    }
    return out;
}

QStringList replaced(QStringList lines, int line, const QString &text)
{
    lines[line - 1] = text;
    return lines;
}

// A knowledge base that a failed load must leave exactly as it was.
ES filledKnowledgeBase()
{
    ES es;
    es.InputMode = 2;
    es.SessionName = u"Прежняя"_s;
    es.SessionPath = u"prev.exs"_s;
    es.GoalText.assign(u"прежняя цель"_s);
    es.GoalValue = 1.5f;
    AddVar(es.VarList, u"старая"_s, u"01.да"_s, u"02.нет"_s, QString());
    AddRule(es.RuleList, u"с1"_s, u"(старая) = (да) [1]"_s, u"Да"_s, u"нет"_s);
    es.Answers.set(1, 2);
    // 10000 is also the largest variable count the reader takes, so the two answers stand at both
    // ends of the numbers a variable can have.
    es.Answers.set(10000, 3);
    return es;
}

} // namespace

class TestSessionFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyKnowledgeBase();
    void smallKnowledgeBase();
    void goalFields_data();
    void goalFields();
    void roundTrip_data();
    void roundTrip();
    void quotesInQuotedTexts_data();
    void quotesInQuotedTexts();
    void unencodable_data();
    void unencodable();
    void readerAccepts_data();
    void readerAccepts();
    void readerRejects_data();
    void readerRejects();
    void recordLines_data();
    void recordLines();
    void readerTreatments_data();
    void readerTreatments();
    void utf8Files_data();
    void utf8Files();
    void windows1251FilesAreNotUtf8();
    void oddBytes_data();
    void oddBytes();
    void writtenBytesReadBack_data();
    void writtenBytesReadBack();
    void everyByteDecoded();
    void loadedTextsStandAlone();
    void slicesSharedOnlyWherePinned();
    void commaReadings_data();
    void commaReadings();
    void errorMessages();
    void loadReplaces();
    void loadMissingFile();
    void saveFailure_data();
    void saveFailure();

private:
    // Holds the files of readerRejects, loadReplaces, loadMissingFile and saveFailure, and is
    // deleted with its contents together with the test object.
    QTemporaryDir m_dir;
};

void TestSessionFile::initTestCase()
{
    // Fixes the default locale, so that formatting which follows it does not depend on the
    // machine's settings.
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
}

void TestSessionFile::emptyKnowledgeBase()
{
    ES es;
    es.SessionName = u"ЭС1"_s;
    // An empty text has to be assigned: a field that was never assigned is written as 50 zero
    // bytes, not as 50 blanks, as the first two rows of goalFields show.
    for (FixedText *f : { &es.GoalText, &es.GoalPlus, &es.GoalZero, &es.GoalMinus })
        f->assign(QString());
    const QByteArray blanks(50, ' ');
    // The literal is split behind \xD1 because a hex escape takes every hex digit that follows,
    // and the 1 of the name would become part of it.
    const QByteArray expected = "\xDD\xD1"
                                "1\r\nGOAL\r\n"
        + blanks + "\r\n" + blanks + "\r\n" + blanks + "\r\n" + blanks + "\r\n"
        + " 0 \r\n 0 \r\nEND\r\n";
    SaveReport report;
    QCOMPARE(SessionBytes(es, &report), expected);
    QCOMPARE(report.unencodable, 0);
    QCOMPARE(report.replacedQuotes, 0);
}

void TestSessionFile::smallKnowledgeBase()
{
    ES es;
    es.SessionName = u"ЭС1"_s;
    es.GoalText.assign(u"Выбор цвета"_s);
    es.GoalPlus.assign(u"Цвет подходит"_s);
    es.GoalZero.assign(u"Не ясно"_s);
    es.GoalMinus.assign(u"Цвет не подходит"_s);
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.синий"_s, QString());
    AddRule(es.RuleList, u"Правило 1"_s, u"(цвет)  =  (красный)  [1]"_s, u"Цвет красный"_s,
            u"нет"_s);

    const QString path = QStringLiteral(ORVIK_TEST_DATA "/session/small.exs");
    QFile fixture(path);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // Compared byte for byte with a stored file. A change of layout made in the writer and the
    // reader alike would pass a round trip, but not this.
    QCOMPARE(SessionBytes(es), fixture.readAll());

    ES loaded;
    const LoadReport report = LoadSession(loaded, path);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(outline(loaded), outline(es));
}

void TestSessionFile::goalFields_data()
{
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line"); // line 4 of the file, without its CR LF
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("replacedQuotes");

    // Fill for the texts of three characters, 3 + 47 = 50. The text with leading blanks has four
    // characters and takes 46.
    const QByteArray blanks47(47, ' ');
    const QString b47(47, u' ');
    // Zero bytes are kept as they are on the way out and on the way back; neither side turns them
    // into blanks.
    QTest::newRow("never assigned: zero bytes")
        << false << QString() << QByteArray(50, '\0') << QString(50, QChar(u'\0')) << 0;
    QTest::newRow("empty: blanks, plain")
        << true << QString() << QByteArray(50, ' ') << QString(50, u' ') << 0;
    QTest::newRow("short: plain") << true << u"abc"_s << "abc" + blanks47 << u"abc"_s + b47 << 0;
    QTest::newRow("quote inside: plain")
        << true << u"a\"c"_s << "a\"c" + blanks47 << u"a\"c"_s + b47 << 0;
    // Leading blanks used to be lost: the reader skips them and fills up at the end instead.
    QTest::newRow("leading blanks: quoted")
        << true << u"   x"_s << "\"   x" + QByteArray(46, ' ') + "\""
        << u"   x"_s + QString(46, u' ') << 0;
    // The quotes go round the whole filled field, so the line is 52 bytes long while the field
    // keeps its 50 characters.
    QTest::newRow("comma: quoted")
        << true << u"a,c"_s << "\"a,c" + blanks47 + "\"" << u"a,c"_s + b47 << 0;
    // Each quote within becomes byte 0x94, the closing curly quote of the code page. One character
    // replaces one, so the field is still 3 + 47 characters, but it comes back with ” in place of
    // the straight quotes.
    QTest::newRow("leading quote: quoted, quotes replaced")
        << true << u"\"q\""_s << "\"\x94q\x94" + blanks47 + "\"" << u"”q”"_s + b47 << 2;
}

void TestSessionFile::goalFields()
{
    QFETCH(bool, assigned);
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QFETCH(QString, back);
    QFETCH(int, replacedQuotes);

    ES es;
    if (assigned)
        es.GoalPlus.assign(text);
    SaveReport save;
    const QByteArray bytes = SessionBytes(es, &save);
    QCOMPARE(bytes.split('\n').at(3), QByteArray(line + "\r"));
    QCOMPARE(save.replacedQuotes, replacedQuotes);

    KnowledgeBase content;
    const LoadReport load = ParseSession(bytes, u"goal.exs"_s, content);
    QVERIFY2(load.ok, qPrintable(load.error));
    QCOMPARE(content.GoalPlus.text(), back);
    // GoalZero is never assigned here, so this shows that the field behind the tested one still
    // starts in the right place and that its zero bytes come through.
    QCOMPARE(content.GoalZero, es.GoalZero);
}

void TestSessionFile::roundTrip_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("outsideLimits");
    for (quint32 seed : { 1u, 2u, 3u, 4u }) {
        QTest::addRow("within limits, seed %u", seed) << seed << false;
        QTest::addRow("outside limits, seed %u", seed) << seed << true;
    }
}

void TestSessionFile::roundTrip()
{
    QFETCH(quint32, seed);
    QFETCH(bool, outsideLimits);

    const ES es = Generator(seed, outsideLimits).knowledgeBase();
    SaveReport save;
    const QByteArray bytes = SessionBytes(es, &save);
    // The generator uses only characters that the code page has and keeps quotes out of texts that
    // need quoting, so a count other than zero means the writer changed a text it should have
    // carried.
    QCOMPARE(save.unencodable, 0);
    QCOMPARE(save.replacedQuotes, 0);

    if (!outsideLimits) {
        // Texts that the plain layout carries are written exactly so, without quotes.
        QStringList lines { es.SessionName,
                            u"GOAL"_s,
                            es.GoalText.text(),
                            es.GoalPlus.text(),
                            es.GoalZero.text(),
                            es.GoalMinus.text(),
                            u" %1 "_s.arg(es.VarList.count()) };
        for (const ORVvar &v : es.VarList)
            lines << v.VarName() << v.var1() << v.var2() << v.var3();
        lines << u" %1 "_s.arg(es.RuleList.count());
        for (const ORVrule &r : es.RuleList)
            lines << r.RuleName() << r.RuleCondition() << r.RuleExplanation() << r.RuleParent();
        // The last line is the bare word because these bytes cannot pass for UTF-8: the name
        // starts with 0xDD 0xD1, which is no valid sequence. writtenBytesReadBack has files that
        // need a longer last line.
        lines << u"END"_s;
        QCOMPARE(bytes, fileOf(lines));
    }

    KnowledgeBase content;
    const LoadReport load = ParseSession(bytes, u"gen.exs"_s, content);
    QVERIFY2(load.ok, qPrintable(load.error));
    QCOMPARE(outline(content), outline(es));
}

void TestSessionFile::quotesInQuotedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("replacedQuotes");

    QTest::newRow("leading quote") << u"\"цитата\""_s << u"”цитата”"_s << 2;
    QTest::newRow("lone quote") << u"\""_s << u"”"_s << 1;
    // The comma forces quotes round the text, so both quotes within are replaced, although the
    // text does not start with one.
    QTest::newRow("quote with comma") << u"a, \"b\""_s << u"a, ”b”"_s << 2;
    QTest::newRow("quote with line end") << u"a\r\n\"b"_s << u"a\r\n”b"_s << 1;
    // No comma, no line end and no quote in front: the text is written bare, and quotes further in
    // stay as they are.
    QTest::newRow("quote inside plain text") << u"a \"b\""_s << u"a \"b\""_s << 0;
}

void TestSessionFile::quotesInQuotedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, back);
    QFETCH(int, replacedQuotes);

    ES es;
    es.SessionName = u"кавычки"_s;
    AddVar(es.VarList, text, text, u"второе"_s, u"третье"_s);
    AddRule(es.RuleList, u"п1"_s, text, u"объяснение"_s, u"нет"_s);
    SaveReport save;
    const QByteArray bytes = SessionBytes(es, &save);
    // The text stands in three fields, the variable's name, its first value and the rule's
    // condition, so each quote in it is counted three times.
    QCOMPARE(save.replacedQuotes, 3 * replacedQuotes);

    KnowledgeBase content;
    const LoadReport load = ParseSession(bytes, u"q.exs"_s, content);
    QVERIFY2(load.ok, qPrintable(load.error));
    // Starts from a copy, so the name and the unassigned goal fields stay equal, and only the
    // records are built again with the text as it should come back.
    ES expected = es;
    expected.VarList.clear();
    expected.RuleList.clear();
    AddVar(expected.VarList, back, back, u"второе"_s, u"третье"_s);
    AddRule(expected.RuleList, u"п1"_s, back, u"объяснение"_s, u"нет"_s);
    QCOMPARE(outline(content), outline(expected));
}

void TestSessionFile::unencodable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("unencodable");

    QTest::newRow("euro sign is in the code page") << u"€"_s << QByteArray("\x88") << 0;
    QTest::newRow("yo is in the code page") << u"ёЁ"_s << QByteArray("\xB8\xA8") << 0;
    QTest::newRow("CJK") << u"中"_s << QByteArray("?") << 1;
    QTest::newRow("u umlaut") << u"ü"_s << QByteArray("?") << 1;
    // The encoder writes one substitute for a whole surrogate pair; each code unit is a character.
    QTest::newRow("surrogate pair") << u"😀"_s << QByteArray("??") << 2;
    // One substitute for the CJK character and two for the surrogate pair make 3, while the plain
    // letters between them keep their places.
    QTest::newRow("mixed") << u"a中b😀c"_s << QByteArray("a?b??c") << 3;
}

void TestSessionFile::unencodable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    QFETCH(int, unencodable);

    ES es;
    es.SessionName = name;
    AddVar(es.VarList, name, QString(), QString(), u"после"_s);
    SaveReport save;
    const QByteArray bytes = SessionBytes(es, &save);
    // The same text is the session's name and the variable's name, so each lost character counts
    // twice.
    QCOMPARE(save.unencodable, 2 * unencodable);
    QVERIFY(bytes.startsWith(QByteArray(line + "\r\nGOAL\r\n")));

    KnowledgeBase content;
    QVERIFY(ParseSession(bytes, u"u.exs"_s, content).ok);
    // The record lists count from 1. This value stands behind the odd text and two empty lines, so
    // reading it back shows that the substitutes moved no field.
    QCOMPARE(content.VarList.at(1).var3(), u"после"_s);
}

void TestSessionFile::readerAccepts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("outline");

    const QStringList base = baseLines();
    const QStringList want = baseOutline();

    QTest::newRow("the plain layout") << fileOf(base) << want;
    QTest::newRow("lone LF line ends") << fileOf(base, u"\n"_s) << want;
    QTest::newRow("lone CR line ends") << fileOf(base, u"\r"_s) << want;
    QTest::newRow("extra lines after the last rule")
        << fileOf(base + QStringList { u"ещё"_s, u" 7 "_s }) << want;
    QTest::newRow("no END") << fileOf(base.mid(0, 20)) << want;
    QTest::newRow("no END, no last line end") << cp1251(base.mid(0, 20).join(u"\r\n"_s)) << want;
    // The reader takes the second line whatever word it holds; readerTreatments checks that the
    // word is passed on as the marker.
    QTest::newRow("another word for GOAL") << fileOf(replaced(base, 2, u"ЦЕЛЬ"_s)) << want;

    QStringList blanks = replaced(base, 1, u"   ЭС1"_s);
    // A count may have blanks on both sides and a plus sign in front of its digits.
    blanks = replaced(blanks, 7, u"   +2   "_s);
    blanks = replaced(blanks, 8, u"  цвет"_s);
    QTest::newRow("blanks before a field are dropped") << fileOf(blanks) << want;

    QStringList trailing = replaced(base, 8, u"цвет  "_s);
    QStringList wantTrailing = want;
    // Entry 6 of the outline is the first variable's name: 0 to 4 are the name and the goal
    // fields, 5 is the word var.
    wantTrailing[6] = u"цвет  "_s;
    QTest::newRow("trailing blanks survive") << fileOf(trailing) << wantTrailing;

    // The name and the first value on one line: junk behind the closing quote goes up to the comma.
    QStringList junk = base.mid(0, 7);
    junk << u"\"цвет\" мусор,01.красный"_s << base.mid(9);
    QTest::newRow("quoted field, then junk up to the comma") << fileOf(junk) << want;

    QStringList commas = base.mid(0, 7);
    commas << u"цвет,01.красный,02.синий,"_s << base.mid(11);
    QTest::newRow("commas split fields") << fileOf(commas) << want;

    QStringList negative = base.mid(0, 6);
    // With -3 variables the next line is taken at once as the rule count, so only the name and the
    // goal fields are left in the outline.
    negative << u" -3 "_s << u" 0 "_s << u"END"_s;
    QTest::newRow("a negative count reads nothing") << fileOf(negative) << want.mid(0, 5);
}

void TestSessionFile::readerAccepts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, outline);

    KnowledgeBase content;
    const LoadReport report = ParseSession(bytes, u"ok.exs"_s, content);
    QVERIFY2(report.ok, qPrintable(report.error));
    // The fetched column is called outline too and hides the function, so the call has to name the
    // global scope.
    QCOMPARE(::outline(content), outline);
}

void TestSessionFile::readerRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("expected");

    const QStringList base = baseLines();
    // clang-format off
    QTest::newRow("zero-byte file")       << QByteArray()            << 1LL << u"имя экспертной системы"_s;
    // Blanks in front of a field are dropped before it is read, which leaves this file as empty as
    // one of zero bytes.
    QTest::newRow("blanks only")          << QByteArray("   ")       << 1LL << u"имя экспертной системы"_s;
    QTest::newRow("name only")            << fileOf(base.mid(0, 1))  << 2LL << u"метка GOAL"_s;
    QTest::newRow("cut in the goal")      << fileOf(base.mid(0, 4))  << 5LL << u"комментарий к нулевому результату"_s;
    QTest::newRow("cut before the count") << fileOf(base.mid(0, 6))  << 7LL << u"число переменных"_s;
    QTest::newRow("cut in a variable")    << fileOf(base.mid(0, 9))  << 10LL << u"второе значение переменной 1"_s;
    QTest::newRow("cut between variables")<< fileOf(base.mid(0, 11)) << 12LL << u"имя переменной 2"_s;
    QTest::newRow("cut before rules")     << fileOf(base.mid(0, 15)) << 16LL << u"число правил"_s;
    QTest::newRow("cut in a rule")        << fileOf(base.mid(0, 18)) << 19LL << u"объяснение правила 1"_s;
    QTest::newRow("cut before a parent")  << fileOf(base.mid(0, 19)) << 20LL << u"имя родителя правила 1"_s;
    QTest::newRow("count without digits") << fileOf(replaced(base, 7, u"abc"_s))  << 7LL << u"число переменных"_s;
    QTest::newRow("count of a sign only") << fileOf(replaced(base, 16, u" - "_s)) << 16LL << u"число правил"_s;
    QTest::newRow("count with junk")      << fileOf(replaced(base, 7, u" 2x "_s)) << 7LL << u"число переменных"_s;
    QTest::newRow("empty count")          << fileOf(replaced(base, 7, QString())) << 7LL << u"число переменных"_s;
    QTest::newRow("two variables, four announced")
            << fileOf(replaced(base, 7, u" 4 "_s)) << 22LL << u"второе значение переменной 4"_s;
    QTest::newRow("one rule, two announced")
            << fileOf(replaced(base, 16, u" 2 "_s)) << 22LL << u"условие правила 2"_s;
    QTest::newRow("variables above the answers table")
            << fileOf(replaced(base, 7, u" 10001 "_s)) << 7LL << u"число переменных не больше 10000"_s;
    // 10000 itself is allowed, so the count passes and reading fails only where the file ends, at
    // the same place as with four announced.
    QTest::newRow("variables at the limit, none present")
            << fileOf(replaced(base, 7, u" 10000 "_s)) << 22LL << u"второе значение переменной 4"_s;
    QTest::newRow("rules above 16 bits")
            << fileOf(replaced(base, 16, u" 32767 "_s)) << 16LL << u"число правил не больше 32766"_s;
    // Twenty digits do not fit in 64 bits. The count must still be refused as too large and not
    // wrap round to a small number that would be accepted.
    QTest::newRow("a count far too large")
            << fileOf(replaced(base, 16, u" 99999999999999999999 "_s)) << 16LL << u"число правил не больше 32766"_s;
    QTest::newRow("cut, lone LF line ends")
            << fileOf(base.mid(0, 11), u"\n"_s) << 12LL << u"имя переменной 2"_s;
    QTest::newRow("cut, lone CR line ends")
            << fileOf(base.mid(0, 11), u"\r"_s) << 12LL << u"имя переменной 2"_s;
    QTest::newRow("cut after a quoted name over two lines")
            << fileOf(replaced(base, 8, u"\"цвет\r\nглаз\""_s).mid(0, 11)) << 13LL
            << u"имя переменной 2"_s;
    QTest::newRow("unclosed quote")
            << fileOf(replaced(base, 13, u"\"малый"_s)) << 13LL << u"первое значение переменной 2"_s;
    // clang-format on
}

void TestSessionFile::readerRejects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, line);
    QFETCH(QString, expected);

    KnowledgeBase content;
    const LoadReport parsed = ParseSession(bytes, u"broken.exs"_s, content);
    QVERIFY(!parsed.ok);
    QCOMPARE(parsed.line, line);
    QCOMPARE(parsed.expected, expected);
    QVERIFY2(parsed.error.contains(u"«broken.exs»"_s), qPrintable(parsed.error));
    QVERIFY2(parsed.error.contains(u"строка %1: "_s.arg(line)), qPrintable(parsed.error));
    // The comma belongs to the text looked for, because the sentence goes on behind what was
    // expected with either the end of the file or what was written there.
    QVERIFY2(parsed.error.contains(u" %1, "_s.arg(expected)), qPrintable(parsed.error));

    // Through the file, the knowledge base stays exactly as it was.
    const QString path = m_dir.filePath(u"broken.exs"_s);
    QFile file(path);
    // Every row writes to the same path, so the old contents must be cut off; otherwise a shorter
    // file would keep the tail of the one before.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    ES es = filledKnowledgeBase();
    const LoadReport loaded = LoadSession(es, path);
    QVERIFY(!loaded.ok);
    // ParseSession got a bare name and LoadSession a whole path, yet the messages must be equal,
    // so a message about the contents names the file without its folder.
    QCOMPARE(loaded.error, parsed.error);
    QVERIFY(sameKnowledgeBase(es, filledKnowledgeBase()));
}

void TestSessionFile::recordLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<qint64>>("lines");

    const QStringList base = baseLines();
    const QList<qint64> plain { 1,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                12, 13, 14, 15, 16, 17, 18, 19, 20, 21 };
    QList<qint64> later = plain;
    for (qsizetype i = 8; i < later.size(); ++i)
        ++later[i]; // everything behind the two-line value moves down one line

    QTest::newRow("one record a line") << fileOf(base) << plain;
    QTest::newRow("lone LF") << fileOf(base, u"\n"_s) << plain;
    QTest::newRow("lone CR") << fileOf(base, u"\r"_s) << plain;
    QTest::newRow("a quoted value over two lines")
        << fileOf(replaced(base, 9, u"\"01.крас\r\nный\""_s)) << later;
    QTest::newRow("the same over a lone LF")
        << fileOf(replaced(base, 9, u"\"01.крас\nный\""_s)) << later;

    // Three fields on line 8, the empty fourth too: it begins where the last comma leaves off.
    QStringList commas = base.mid(0, 7);
    commas << u"цвет,01.красный,02.синий,"_s << base.mid(11);
    QList<qint64> shared { 1, 3, 4, 5, 6, 7, 8, 8, 8, 8 };
    for (qint64 line = 9; line <= 18; ++line)
        shared << line;
    QTest::newRow("commas put records on one line") << fileOf(commas) << shared;

    QTest::newRow("no END: the end is where the file stops")
        << cp1251(base.mid(0, 20).join(u"\r\n"_s)) << plain.mid(0, 19) + QList<qint64> { 20 };
}

void TestSessionFile::recordLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<qint64>, lines);

    KnowledgeBase content;
    SessionLines found;
    const LoadReport report = ParseSession(bytes, u"l.exs"_s, content, &found);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(flatLines(found), lines);
    QCOMPARE(found.vars.size(), content.VarList.count());
    QCOMPARE(found.rules.size(), content.RuleList.count());

    // The same file read without lines gives the same knowledge base.
    KnowledgeBase plainRead;
    QVERIFY(ParseSession(bytes, u"l.exs"_s, plainRead).ok);
    QCOMPARE(outline(plainRead), outline(content));
}

void TestSessionFile::readerTreatments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QStringList>("markers"); // marker, hasEnd, end marker, trailing line
    QTest::addColumn<bool>("utf8");

    const QStringList base = baseLines();
    const QStringList clean { u"GOAL"_s, u"1"_s, u"END"_s, u"0"_s };
    // Builds the same line as notesOf. The first number is the field's place in its enumeration, 9
    // for a rule's name, so a new value put in front of it there would change these rows.
    const auto line = [](int field, int index, int at, int treatments, int length,
                         const QString &dropped = QString()) {
        return u"%1/%2@%3 t%4 n%5 %6"_s.arg(field)
            .arg(index)
            .arg(at)
            .arg(treatments)
            .arg(length)
            .arg(dropped);
    };
    QString utf8Text;
    for (const QString &l : base)
        utf8Text += l + u"\r\n"_s;

    // clang-format off
    QTest::newRow("clean") << fileOf(base) << QStringList() << clean << false;
    QTest::newRow("quoted rule name")
        << fileOf(replaced(base, 17, u"\"п1\""_s)) << QStringList { line(9, 1, 17, 1, 2) } << clean
        << false;
    // Treatments add up: 1 for the quotes and 4 for the text dropped behind them make 5. The
    // length 4 counts what was kept, «Крас», and not the three dropped letters.
    QTest::newRow("text behind the closing quote")
        << fileOf(replaced(base, 19, u"\"Крас\"ный"_s))
        << QStringList { line(11, 1, 19, 5, 4, u"ный"_s) } << clean << false;
    QTest::newRow("blanks in front of a value")
        << fileOf(replaced(base, 9, u"  01.красный"_s)) << QStringList { line(6, 1, 9, 2, 10) }
        << clean << false;
    // Blanks count as a treatment only when a text follows them, so this line gives no note,
    // unlike the row above.
    QTest::newRow("a line of blanks is only empty")
        << fileOf(replaced(base, 11, u"   "_s)) << QStringList() << clean << false;
    // The length is that of the text in the file, 60, and not the 50 characters the field has room
    // for.
    QTest::newRow("goal of 60 characters")
        << fileOf(replaced(base, 3, QString(60, u'ц'))) << QStringList { line(1, 0, 3, 8, 60) }
        << clean << false;
    // Only the two blanks in front are noted, as treatment 2. That the text is shorter than 50
    // characters and gets filled up is no treatment.
    QTest::newRow("goal moved left") << fileOf(replaced(base, 4, u"  да"_s))
        << QStringList { line(2, 0, 4, 2, 2) } << clean << false;
    QTest::newRow("other markers")
        << fileOf(replaced(replaced(base, 2, u"ЦЕЛЬ"_s), 21, u"КОНЕЦ"_s)) << QStringList()
        << QStringList { u"ЦЕЛЬ"_s, u"1"_s, u"КОНЕЦ"_s, u"0"_s } << false;
    // The added lines are 22, 23 and 24. The first two are empty or blank and are passed over, so
    // the line reported is 24, the first with something on it.
    QTest::newRow("more behind END")
        << fileOf(base + QStringList { QString(), u"  "_s, u"п2"_s }) << QStringList()
        << QStringList { u"GOAL"_s, u"1"_s, u"END"_s, u"24"_s } << false;
    QTest::newRow("no END") << fileOf(base.mid(0, 20)) << QStringList()
        << QStringList { u"GOAL"_s, u"0"_s, QString(), u"0"_s } << false;
    // Read as UTF-8, the padded goal lines keep their 50 characters.
    QTest::newRow("saved as UTF-8") << utf8Text.toUtf8() << QStringList() << clean << true;
    // clang-format on
}

void TestSessionFile::readerTreatments()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, markers);
    QFETCH(bool, utf8);

    KnowledgeBase content;
    SessionLines found;
    const LoadReport report = ParseSession(bytes, u"t.exs"_s, content, &found);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(notesOf(found), notes);
    // The parentheses round the list keep its commas from being taken as separators between the
    // macro's arguments.
    QCOMPARE((QStringList { found.marker, QString::number(found.hasEnd), found.endMarker,
                            QString::number(found.trailing) }),
             markers);
    QCOMPARE(found.looksUtf8, utf8);
}

void TestSessionFile::utf8Files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8"); // the file is taken as UTF-8
    QTest::addColumn<QStringList>("outline"); // empty: only checked to load
    QTest::addColumn<QStringList>("lines"); // the same file's lines in the code page

    const QStringList base = baseLines();
    QString text;
    for (const QString &l : base)
        text += l + u"\r\n"_s;
    const QByteArray mark("\xEF\xBB\xBF");
    // The first «а» of the file, in the comment «да», replaced by bytes.
    const auto firstReplaced = [](QByteArray bytes, const QByteArray &from, const QByteArray &to) {
        // The bytes looked for have to occur in the file, since the position found is used as it
        // is.
        return bytes.replace(bytes.indexOf(from), from.size(), to);
    };
    const QByteArray utf8 = text.toUtf8();
    QStringList ascii = base;
    for (QString &l : ascii) {
        for (QChar &c : l) {
            // Each letter beyond ASCII becomes one x, so every text keeps its length, the goal
            // fields stay at 50 characters and the lines do not move.
            if (c.unicode() > 0x7F)
                c = u'x';
        }
    }
    QString asciiText;
    for (const QString &l : ascii)
        asciiText += l + u"\r\n"_s;
    QStringList asciiOutline = baseOutline();
    for (QString &l : asciiOutline) {
        for (QChar &c : l) {
            if (c.unicode() > 0x7F)
                c = u'x';
        }
    }
    QStringList broken = baseOutline();
    broken[2] = padded(u"д\uFFFD"_s);

    // clang-format off
    QTest::newRow("Windows-1251") << fileOf(base) << false << baseOutline() << base;
    QTest::newRow("UTF-8") << utf8 << true << baseOutline() << base;
    QTest::newRow("UTF-8 with the byte-order mark") << mark + utf8 << true << baseOutline() << base;
    QTest::newRow("ASCII with the mark")
        << mark + asciiText.toLatin1() << true << asciiOutline << ascii;
    // Pure ASCII is the same text in both readings, and without the mark it is reported as the
    // code page.
    QTest::newRow("ASCII") << asciiText.toLatin1() << false << asciiOutline << ascii;
    // One byte that UTF-8 cannot have: the rest is not taken as UTF-8 either.
    QTest::newRow("UTF-8 with a stray byte")
        << firstReplaced(utf8, "\xD0\xB0", "\xE0") << false << QStringList()
        << QStringList();
    // With the mark the file is UTF-8 all the same; the stray byte shows as a stand-in, which
    // the code page cannot hold.
    QStringList saved = base;
    saved[3] = padded(u"д?"_s);
    QTest::newRow("mark, then a stray byte")
        << mark + firstReplaced(utf8, "\xD0\xB0", "\xFF") << true
        << broken << saved;
    // clang-format on
}

void TestSessionFile::utf8Files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QStringList, outline);
    QFETCH(QStringList, lines);

    KnowledgeBase content;
    SessionLines found;
    const LoadReport report = ParseSession(bytes, u"u.exs"_s, content, &found);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(found.looksUtf8, utf8);
    // Only the row with a stray byte and no mark has no outline: its UTF-8 letters are read as
    // code page characters, so just the choice of reading and the load are checked.
    if (outline.isEmpty())
        return;
    QCOMPARE(::outline(content), outline);
    // The records stand on the lines they stand on in the code page.
    KnowledgeBase same;
    SessionLines sameLines;
    // One reference serves every row, because the rows change letters and bytes but no line ends
    // or commas.
    QVERIFY(ParseSession(fileOf(baseLines()), u"w.exs"_s, same, &sameLines).ok);
    QCOMPARE(flatLines(found), flatLines(sameLines));
    // A save writes the code page again, line for line what a file in it holds.
    ES es;
    // The contents are moved out here, so everything that needs them has to be compared before
    // this line.
    ApplySession(es, std::move(content));
    QCOMPARE(SessionBytes(es), fileOf(lines));
}

void TestSessionFile::windows1251FilesAreNotUtf8()
{
    // Windows-1251 text with Cyrillic letters is practically never valid UTF-8, so no session
    // file the tests, the examples and the fuzz seeds hold is taken for one, but the fixtures
    // saved in UTF-8 on purpose.
    const QDir root(QStringLiteral(ORVIK_TEST_DATA "/../.."));
    // Becomes true once a file with a byte from 0xC0 up is found, where the code page has its
    // Russian letters. Without the check at the end the test would also pass when the folders are
    // empty or hold only ASCII.
    bool cyrillic = false;
    for (const QString &folder : { u"tests/data"_s, u"examples"_s, u"fuzz/seeds"_s }) {
        QDirIterator files(root.filePath(folder), { u"*.exs"_s }, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(u"/check/structure/utf8.exs"_s)
                || path.endsWith(u"/check/findings/file-utf8.exs"_s))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray bytes = file.readAll();
            cyrillic = cyrillic
                || std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0xC0; });
            KnowledgeBase content;
            SessionLines found;
            // The report is not looked at: whether a file loads does not matter here, only which
            // reading was chosen for it.
            ParseSession(bytes, path, content, &found);
            QVERIFY2(!found.looksUtf8, qPrintable(path));
        }
    }
    QVERIFY(cyrillic);
}

void TestSessionFile::oddBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reading"); // SessionReading
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("goal");

    // A file without variables and rules whose only bytes above 0x7F are those given.
    const auto file = [](const QByteArray &name, const QByteArray &goal) -> QByteArray {
        // Where the build makes + yield a deferred QStringBuilder expression, the lambda's stated
        // return type turns it into real bytes before the parts it refers to are gone.
        return name + "\r\nGOAL\r\n" + goal + "\r\n\r\n\r\n\r\n 0 \r\n 0 \r\nEND\r\n";
    };
    const int codePage = int(SessionReading::CodePage);
    const int mark = int(SessionReading::Utf8Mark);
    const int letters = int(SessionReading::Utf8Letters);
    // clang-format off
    // A name read with a blank, then EF BB BF, was saved with those bytes first, and the file
    // then would not load.
    QTest::newRow("blank, then the mark's bytes")
        << file(" \xEF\xBB\xBF" "ES", "g") << codePage << u"п»їES"_s << u"g"_s;
    // «Я»» in the code page is valid UTF-8, U+07FB, and was read so, and saved changed.
    QTest::newRow("«Я»» alone") << file("ES", "\xDF\xBB") << codePage << u"ES"_s << u"Я»"_s;
    // C3 A9 is valid UTF-8, for é, but no Cyrillic letter, and the file has no mark. It is
    // therefore read in the code page, where the same bytes are Г and ©.
    QTest::newRow("UTF-8 beyond ASCII, no Cyrillic")
        << file("caf\xC3\xA9", "g") << codePage << u"cafГ©"_s << u"g"_s;
    // D2 82 is U+0482, a sign from the Cyrillic block that is not a letter. Being in the block is
    // not enough for the file to be taken as UTF-8.
    QTest::newRow("a Cyrillic sign, no letter")
        << file("\xD2\x82", "g") << codePage << u"Т‚"_s << u"g"_s;
    QTest::newRow("the mark first") << "\xEF\xBB\xBF" + file("ES", "g") << mark << u"ES"_s << u"g"_s;
    QTest::newRow("UTF-8 with Cyrillic letters")
        << file("\xD0\xAD\xD0\xA1", "g") << letters << u"ЭС"_s << u"g"_s;
    // One Cyrillic letter is enough. The same two bytes are Р» in the code page, so that text can
    // be kept only if the writer marks the file, which writtenBytesReadBack checks.
    QTest::newRow("«Р»», UTF-8 for «л»")
        << file("\xD0\xBB", "g") << letters << u"л"_s << u"g"_s;
    // clang-format on
}

void TestSessionFile::oddBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, reading);
    QFETCH(QString, name);
    QFETCH(QString, goal);

    KnowledgeBase read;
    SessionLines found;
    QVERIFY(ParseSession(bytes, u"o.exs"_s, read, &found).ok);
    QCOMPARE(int(found.reading), reading);
    // The flag covers both UTF-8 readings, the one by the mark and the one by the letters.
    QCOMPARE(found.looksUtf8, reading != int(SessionReading::CodePage));
    QCOMPARE(read.SessionName, name);
    QCOMPARE(read.GoalText.text(), padded(goal));
    // What a save writes loads again as the same knowledge base, from the code page.
    KnowledgeBase again;
    SessionLines againFound;
    // A save must not write bytes that the reader would then take for UTF-8. The name п»їES from
    // the first row is the hard case, as its bytes are those of the mark.
    QVERIFY(ParseSession(SessionBytes(read), u"o.exs"_s, again, &againFound).ok);
    QCOMPARE(int(againFound.reading), int(SessionReading::CodePage));
    QCOMPARE(outline(again), outline(read));
}

void TestSessionFile::writtenBytesReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("condition"); // of one rule; none when empty
    QTest::addColumn<QByteArray>("first"); // the file's first line as written
    QTest::addColumn<QByteArray>("last");

    const QByteArray end = "END";
    // The reader takes the quoted END as the marker and drops what follows the closing quote. The
    // Cyrillic word brings in bytes that are not valid UTF-8, 0xEA followed by 0xEE at its start,
    // so the whole file can no longer pass for UTF-8.
    const QByteArray marked = cp1251(u"\"END\" кодировка Windows-1251"_s);
    // clang-format off
    QTest::newRow("plain") << u"ЭС"_s << QString() << cp1251(u"ЭС"_s) << end;
    // In quotes the file starts with byte 0x22 and not with the mark's three bytes. The last line
    // stays plain, because the name holds no UTF-8 Cyrillic letter.
    QTest::newRow("name beginning as the mark")
        << u"п»їES"_s << QString() << cp1251(u"\"п»їES\""_s) << end;
    QTest::newRow("the mark's characters later") << u"ES п»ї"_s << QString() << cp1251(u"ES п»ї"_s) << end;
    // The code page's bytes of these texts are UTF-8 with Cyrillic letters: «л», «х», «а».
    QTest::newRow("text that passes for UTF-8")
        << u"Р»"_s << QString() << cp1251(u"Р»"_s) << marked;
    QTest::newRow("rule that passes for UTF-8")
        << u"ES"_s << u"(С…) = (Р°) [1]"_s << QByteArray("ES") << marked;
    // Each danger has its own remedy: the quotes hide the mark at the start, and the longer last
    // line spoils the UTF-8 reading of the letter behind it.
    QTest::newRow("both") << u"п»їР»"_s << QString() << cp1251(u"\"п»їР»\""_s) << marked;
    // clang-format on
}

void TestSessionFile::writtenBytesReadBack()
{
    QFETCH(QString, name);
    QFETCH(QString, condition);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, last);

    KnowledgeBase kb;
    kb.SessionName = name;
    kb.GoalText.assign(u"g"_s);
    if (!condition.isEmpty())
        AddRule(kb.RuleList, u"r"_s, condition, u"e"_s, u"r0"_s);
    const QByteArray bytes = SessionBytes(kb);
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.first(), first + '\r');
    QCOMPARE(lines.at(lines.size() - 2), last + '\r');
    // Nine lines are in every file without variables: the name, the marker, four goal fields, two
    // counts and the end. Each rule adds four.
    QCOMPARE(lines.size(), 9 + 4 * kb.RuleList.count() + 1); // the last CR LF leaves an empty part

    KnowledgeBase read;
    SessionLines found;
    QVERIFY(ParseSession(bytes, u"w.exs"_s, read, &found).ok);
    QCOMPARE(int(found.reading), int(SessionReading::CodePage));
    QVERIFY(read == kb);
    // The marker behind the last rule still reads as itself, with nothing behind it.
    QCOMPARE(found.endMarker, u"END"_s);
    QCOMPARE(found.trailing, 0);
}

void TestSessionFile::everyByteDecoded()
{
    // Every byte but the field breaks, in the session's name: decoded as the code page's own
    // decoder decodes it.
    QByteArray name;
    for (int b = 0; b < 256; ++b) {
        // Comma, CR and LF end a bare field, and a quote or a blank is treated specially at its
        // start. The other 251 bytes are kept, the zero byte among them. 0x80 follows 0x7F here,
        // which is not valid UTF-8, so the code page is what gets chosen.
        if (b != ',' && b != '\r' && b != '\n' && b != '"' && b != ' ')
            name.append(char(b));
    }
    const QByteArray bytes = name + "\r\nGOAL\r\n\r\n\r\n\r\n\r\n 0 \r\n 0 \r\nEND\r\n";
    KnowledgeBase content;
    QVERIFY(ParseSession(bytes, u"f.exs"_s, content).ok);
    QCOMPARE(content.SessionName, DecodeCodePage(name));
}

void TestSessionFile::loadedTextsStandAlone()
{
    // The texts of a loaded file share one buffer: each must still end in a NUL, change
    // without touching its neighbours, and outlive the rest.
    ES es;
    es.SessionName = u"ЭС"_s;
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, QString(), u"03.синий"_s);
    AddRule(es.RuleList, u"r1"_s, u"(цвет) = (красный) [1]"_s, u"два,\r\nслова"_s, u"нет"_s);
    AddRule(es.RuleList, u"r2"_s, u"(цвет) = (синий) [2]"_s, u"e2"_s, u"r1"_s);
    const QStringList expected = outline(es);

    // Held by pointer so that the knowledge base can be destroyed further down while a text taken
    // from it lives on.
    auto content = std::make_unique<KnowledgeBase>();
    QVERIFY(ParseSession(SessionBytes(es), u"f.exs"_s, *content).ok);
    QCOMPARE(outline(*content), expected);
    // utf16() promises a NUL behind the last unit, so reading one place past the size is allowed.
    // In a shared buffer that place would otherwise hold the line end or comma that followed the
    // text in the file.
    for (const QString &text : outline(*content))
        QCOMPARE(text.utf16()[text.size()], char16_t(0));

    ORVrule &first = content->RuleList.at(1);
    // A copy of a loaded text. Growing it at both ends has to move it into memory of its own;
    // written in place, it would run over the explanation that follows the condition in the file.
    // The checks below look at the original and at the texts around it.
    QString changed = first.RuleCondition();
    changed.append(u" [5]"_s);
    changed.prepend(u' ');
    first.setRuleName(first.RuleName() + u"!"_s);
    QString explanation = first.RuleExplanation();
    explanation.replace(u","_s, u";"_s);
    QCOMPARE(changed, u" (цвет) = (красный) [1] [5]"_s);
    QCOMPARE(explanation, u"два;\r\nслова"_s);
    QCOMPARE(first.RuleCondition(), u"(цвет) = (красный) [1]"_s);
    QCOMPARE(content->RuleList.at(2).RuleName(), u"r2"_s);
    QCOMPARE(content->VarList.at(1).var1(), u"01.красный"_s);

    // The last text left of the file, changed in place.
    QString parent = content->RuleList.at(2).RuleParent();
    content.reset();
    QCOMPARE(parent, u"r1"_s);
    // Grows the text to twelve characters and cuts it back to three, r10. The cut must put a new
    // NUL at place 3, which the last check reads.
    parent.append(u"0123456789"_s);
    parent.truncate(3);
    QCOMPARE(parent, u"r10"_s);
    QCOMPARE(parent.utf16()[parent.size()], char16_t(0));
}

void TestSessionFile::slicesSharedOnlyWherePinned()
{
    // Sharing the decoded file relies on Qt's string internals, checked on Qt 6.4 only: there,
    // and when the build asks for it, the texts lie one behind the other in one buffer; with
    // any other Qt, or with ORVIK_SHARED_SLICES=OFF, each text is a copy of its own.
#if defined(ORVIK_SHARED_SLICES) && QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) \
    && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    constexpr bool shared = true;
#else
    constexpr bool shared = false;
#endif
    KnowledgeBase kb;
    QVERIFY(ParseSession(fileOf(baseLines()), u"s.exs"_s, kb).ok);
    // The name «цвет» is four units long, so in a shared buffer the first value starts six units
    // behind the start of the name. With copies the two addresses must not meet like this, so a
    // build with the wrong setting fails either way.
    const ORVvar &colour = kb.VarList.at(1);
    // The CR LF of the name's line stands between the two.
    QCOMPARE(colour.VarName().constData() + colour.VarName().size() + 2
                 == colour.var1().constData(),
             shared);
}

void TestSessionFile::commaReadings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>(
        "splits"); // "line field/index text" and "," when a comma ended it
    QTest::addColumn<bool>("meantLoads"); // read one record per line
    QTest::addColumn<QString>("meant"); // rule 1's condition and explanation in that reading

    const QStringList base = baseLines();
    const auto split
        = [](int line, SessionField field, int index, const QString &text, bool comma) {
              // The last two parts go in with one call, so a % and digit within the text is not
              // replaced by the part after it. commaReadings builds its lines in the same way, and
              // the two formats have to stay equal.
              return u"%1 %2/%3 %4%5"_s.arg(line)
                  .arg(int(field))
                  .arg(index)
                  .arg(text, comma ? u" ,"_s : QString());
          };
    using F = SessionField;
    // clang-format off
    QTest::newRow("a weight with a comma")
        << fileOf(replaced(base, 18, u"(цвет) = (красный) [0,5]"_s))
        << QStringList { split(18, F::RuleCondition, 1, u"(цвет) = (красный) [0"_s, true),
                         split(18, F::RuleExplanation, 1, u"5]"_s, false) }
        << true << u"(цвет) = (красный) [0,5] | Красный"_s;
    // The comma ends the explanation, so «ный», without its blank, becomes the parent, and the
    // real parent's line is left to be read as the end marker. Read by lines, everything behind
    // the closing quote is dropped instead.
    QTest::newRow("a comma behind a closing quote")
        << fileOf(replaced(base, 19, u"\"Крас\", ный"_s))
        << QStringList { split(19, F::RuleExplanation, 1, u"Крас"_s, true),
                         split(19, F::RuleParent, 1, u"ный"_s, false) }
        << true << u"(цвет) = (красный) [1] | Крас"_s;
    QStringList joined = base.mid(0, 7);
    joined << u"цвет,01.красный,02.синий,"_s << base.mid(11);
    QTest::newRow("records joined by commas")
        << fileOf(joined)
        << QStringList { split(8, F::VarName, 1, u"цвет"_s, true),
                         split(8, F::Var1, 1, u"01.красный"_s, true),
                         split(8, F::Var2, 1, u"02.синий"_s, true),
                         split(8, F::Var3, 1, QString(), false) }
        << false << QString();
    QTest::newRow("a comma inside quotes splits nothing")
        << fileOf(replaced(base, 19, u"\"Крас, ный\""_s)) << QStringList()
        << true << u"(цвет) = (красный) [1] | Крас, ный"_s;
    // clang-format on
}

// The program's reading splits plain fields at commas and tells where; the author's reading
// takes one record per line.
void TestSessionFile::commaReadings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, splits);
    QFETCH(bool, meantLoads);
    QFETCH(QString, meant);

    KnowledgeBase content;
    SessionLines lines;
    const LoadReport report = ParseSession(bytes, u"c.exs"_s, content, &lines);
    QVERIFY2(report.ok, qPrintable(report.error));
    QStringList found;
    for (const SessionLines::Split &piece : lines.splits) {
        found << u"%1 %2/%3 %4%5"_s.arg(piece.line)
                     .arg(int(piece.field))
                     .arg(piece.index)
                     .arg(piece.text, piece.endsAtComma ? u" ,"_s : QString());
    }
    QCOMPARE(found, splits);

    KnowledgeBase asMeant;
    SessionLines meantLines;
    // The same bytes again, but now only a line end closes a field, so commas stay in the text and
    // no split may be reported.
    const LoadReport again
        = ParseSession(bytes, u"c.exs"_s, asMeant, &meantLines, FieldBreaks::LineEnds);
    QCOMPARE(again.ok, meantLoads);
    if (!meantLoads)
        return;
    QVERIFY(meantLines.splits.isEmpty());
    QCOMPARE(asMeant.RuleList.at(1).RuleCondition() + u" | "_s
                 + asMeant.RuleList.at(1).RuleExplanation(),
             meant);
    QCOMPARE(meantLines.line(SessionField::RuleParent, 1), 20);
}

void TestSessionFile::errorMessages()
{
    KnowledgeBase content;
    const QStringList base = baseLines();
    QCOMPARE(ParseSession(fileOf(base.mid(0, 11)), u"kb.exs"_s, content).error,
             u"Файл «kb.exs», строка 12: ожидалось имя переменной 2, но файл закончился."_s);
    // The same without the file and the line, for tools that show those themselves.
    QCOMPARE(ParseSession(fileOf(base.mid(0, 11)), u"kb.exs"_s, content).reason,
             u"ожидалось имя переменной 2, но файл закончился"_s);
    QCOMPARE(ParseSession(fileOf(replaced(base, 16, u"abc"_s)), u"kb.exs"_s, content).error,
             u"Файл «kb.exs», строка 16: ожидалось число правил, а записано «abc»."_s);
    QCOMPARE(ParseSession(fileOf(replaced(base, 7, u"10001"_s)), u"kb.exs"_s, content).error,
             u"Файл «kb.exs», строка 7: ожидалось число переменных не больше 10000, а записано "
             u"«10001»."_s);
}

void TestSessionFile::loadReplaces()
{
    ES saved;
    saved.SessionName = u"Новая"_s;
    saved.GoalText.assign(u"новая цель"_s);
    AddVar(saved.VarList, u"a"_s, u"01.x"_s, QString(), QString());
    AddVar(saved.VarList, u"b"_s, u"01.y"_s, u"02.z"_s, QString());
    AddRule(saved.RuleList, u"r"_s, u"(a) = (x) [1]"_s, u"A"_s, u"нет"_s);
    const QString path = m_dir.filePath(u"replace.exs"_s);
    const SaveReport save = SaveSession(saved, path);
    QVERIFY2(save.ok, qPrintable(save.error));
    QVERIFY(save.error.isEmpty());

    ES es = filledKnowledgeBase();
    const ES before = es;
    // The second round loads onto a knowledge base that already holds these records. If loading
    // added to the lists and did not replace them, there would be four variables now and not two.
    for (int round = 1; round <= 2; ++round) {
        const LoadReport report = LoadSession(es, path);
        QVERIFY2(report.ok, qPrintable(report.error));
        QCOMPARE(outline(es), outline(saved));
    }
    // Loading replaces only what the file holds. The answers, the goal's value, the input mode and
    // the path stay as they were, so a caller that wants them changed has to do it.
    QVERIFY(es.Answers == before.Answers);
    QCOMPARE(es.GoalValue, before.GoalValue);
    QCOMPARE(es.InputMode, before.InputMode);
    QCOMPARE(es.SessionPath, before.SessionPath);
}

void TestSessionFile::loadMissingFile()
{
    ES es = filledKnowledgeBase();
    const QString path = m_dir.filePath(u"missing.exs"_s);
    const LoadReport report = LoadSession(es, path);
    QVERIFY(!report.ok);
    QCOMPARE(report.line, 0);
    QVERIFY2(report.error.contains(QDir::toNativeSeparators(path)), qPrintable(report.error));
    QVERIFY(sameKnowledgeBase(es, filledKnowledgeBase()));
}

void TestSessionFile::saveFailure_data()
{
    QTest::addColumn<QString>("path");

    const QString blocker = m_dir.filePath(u"blocker"_s);
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QTest::newRow("empty path") << QString();
    QTest::newRow("folder does not exist") << m_dir.filePath(u"nowhere/kb.exs"_s);
    // A regular file as the folder stops a save even for root, whom permissions do not stop.
    QTest::newRow("folder is a regular file") << blocker + u"/kb.exs"_s;
    // The old file is reached through a link, which the save refuses to replace: the file it
    // names must survive that. (A name of 250 bytes did this until the temporary name fitted.)
    // Wine makes no symbolic links: there the row is left out.
    const QString link = m_dir.filePath(u"link.exs"_s);
    // The file the link names does not exist yet. saveFailure creates it by writing the old
    // content through the link, so the same path later shows whether that content is still there.
    if (MakeSymbolicLink(m_dir.filePath(u"elsewhere.exs"_s), link))
        QTest::newRow("old file behind a link") << link;
}

void TestSessionFile::saveFailure()
{
    QFETCH(QString, path);

    const QByteArray old("old content\r\n");
    QFileInfo info(path);
    // Of these rows only the link lies in a real folder: the empty path is ruled out first,
    // nowhere does not exist, and blocker is a file. The other rows have no old content to set up
    // or to compare.
    const bool hasOld = !path.isEmpty() && info.dir().exists() && QFileInfo(info.path()).isDir();
    if (hasOld) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed when this block ends, so the old content is on disk before the save
        // is tried.
        file.write(old);
    }

    ES es;
    es.SessionName = u"ЭС1"_s;
    AddVar(es.VarList, u"a"_s, QString(), QString(), QString());
    const QStringList before = outline(es);
    const SaveReport report = SaveSession(es, path);
    QVERIFY(!report.ok);
    QVERIFY(report.error.startsWith(u"Не удалось сохранить"_s));
    if (!path.isEmpty())
        QVERIFY2(report.error.contains(QDir::toNativeSeparators(path)), qPrintable(report.error));
    // A failed save must leave the knowledge base in memory as it was, so that the user can try
    // another path.
    QCOMPARE(outline(es), before);
    if (hasOld) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
}

QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_sessionfile.moc"
