// SPDX-License-Identifier: MIT
// A few of the core's texts under the English catalogue: the conclusions' headings and their
// reckoned length, findings of the check, its counts, the explanation's and explore's words.
#include "analysis/Explain.h"
#include "analysis/Explore.h"
#include "analysis/check/Check.h"
#include "inference/Conclude.h"
#include "language/Language.h"
#include "model/ES.h"
#include "session/CodePage.h"
#include "session/SessionFile.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace orvik;

// Checks wording under the English catalogue. Qt Test runs initTestCase before the other slots and
// cleanupTestCase after them, so each test below sees English texts from the translators installed
// once at the start.
class tst_English : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void conclusionsHeadings();
    // Qt Test finds this by its _data suffix and calls it before findings(), which then runs once
    // for each row.
    void findings_data();
    void findings();
    void countsAndSets();
    void readingNotes();
};

namespace {

// Builds a base with one variable and one root rule; the caller gives only the condition. Three
// different goal texts let a test tell which recommendation was chosen.
ES weatherBase(const QString &condition)
{
    ES es;
    AddVar(es.VarList, u"weather"_s, u"01.clear"_s, u"02.rain"_s, u"03.snow"_s);
    AddRule(es.RuleList, u"r1"_s, condition, u"Take an umbrella"_s, u"нет"_s);
    // Variable 1 gets value 2, "02.rain", so a condition asking for (rain) holds without further
    // setup.
    es.Answers.set(1, 2);
    es.GoalPlus.assign(u"go out"_s);
    es.GoalZero.assign(u"wait"_s);
    es.GoalMinus.assign(u"stay in"_s);
    return es;
}

} // namespace

void tst_English::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so none compares against texts of
    // the wrong language.
    QVERIFY(InstallProgramTexts(*QCoreApplication::instance(), Language::English));
}

void tst_English::cleanupTestCase()
{
    // findChildren returns a list of its own, so deleting a translator inside the loop does not
    // disturb the iteration.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void tst_English::conclusionsHeadings()
{
    // The rule holds and adds 0.5, which the text prints as " .5"; that value leads to the
    // GoalPlus recommendation.
    ES es = weatherBase(u"(weather) = (rain) [0.5]"_s);
    const Conclusions c = Conclude(es);
    QVERIFY(c.error.isEmpty());
    QCOMPARE(c.text,
             u"Conclusions: \r\n 1. Take an umbrella\r\n\r\nGoal value:  .5\r\nORVIK recommends: "_s
                 + es.GoalPlus.text());
    // The reckoned length follows the headings of the language shown.
    QCOMPARE(ConclusionsFixedLength(),
             85 + ConclusionsHeading().size() + GoalValueHeading().size()
                 + RecommendationHeading().size() + 2 * FixedText::Width);
    // The sum above would agree in any language, so one heading is also compared literally.
    QCOMPARE(ConclusionsHeading(), u"Conclusions: "_s);
}

// An empty message means that only the code is compared, together with the search for Cyrillic
// letters.
void tst_English::findings_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("empty") << QString() << u"condition-empty"_s
        << u"The condition is empty, and the rule never holds: write a condition of the form "
           "\"(variable) = (value) [weight]\"."_s;
    QTest::newRow("no operator") << u"(weather) (rain) [1]"_s << u"condition-no-operator"_s
        << QString();
    // The misspelt name is quoted as written, and the nearest existing name is offered in
    // brackets.
    QTest::newRow("unknown variable") << u"(wether) = (rain) [1]"_s
        << u"condition-unknown-variable"_s
        << u"No variable's name contains \"wether\", and the rule never holds: correct the "
           "variable's name in the condition (perhaps \"weather\")."_s;
    QTest::newRow("dash in a weight") << u"(weather) = (rain) [\u2013""1]"_s
        << u"condition-weight-not-number"_s
        << u"The weight \"\u2013""1\" (the en dash \"\u2013\" instead of the minus \"-\", "
           "character 1) is not a number, and the rule adds 0 to the goal value: write a number, "
           "such as \"0.5\" (a point separates the fraction)."_s;
    // clang-format on
}

void tst_English::findings()
{
    QFETCH(QString, condition);
    QFETCH(QString, code);
    QFETCH(QString, message);
    ES es = weatherBase(condition);
    es.SessionName = u"weather"_s;
    // The base is written to bytes and checked from them, so the finding comes from what a session
    // file holds and not from es directly.
    const FileCheck check = CheckSessionBytes(SessionBytes(es), u"w.exs"_s);
    QVERIFY(check.readable);
    // Other findings may stand beside the expected one, so it is looked up by code; the end check
    // must come before found is dereferenced.
    const auto found = std::find_if(check.check.findings.cbegin(), check.check.findings.cend(),
                                    [&](const Finding &f) { return f.code == code; });
    QVERIFY2(found != check.check.findings.cend(), qPrintable(code));
    if (!message.isEmpty())
        QCOMPARE(found->message, message);
    // No Cyrillic is left in a finding about Latin texts, but for the file format's own words.
    QString shown = found->message;
    shown.remove(u"«нет»"_s);
    // as_const keeps the loop from detaching the string.
    for (QChar ch : std::as_const(shown))
        QVERIFY2(ch.script() != QChar::Script_Cyrillic, qPrintable(found->message));
}

void tst_English::countsAndSets()
{
    // The third count is 0 and does not appear in the text.
    QCOMPARE(CountsText({ 2, 1, 0 }), u"Errors: 2, warnings: 1."_s);
    QCOMPARE(SetCountText(1), u"1 answer set"_s);
    // Russian uses the singular form for 21, English the plural, so this value shows whose plural
    // rule is at work.
    QCOMPARE(SetCountText(21), u"21 answer sets"_s);
    QCOMPARE(SetCountText(3), u"3 answer sets"_s);
}

// How the program read a condition and a file a comma split, as consult --why words it.
void tst_English::readingNotes()
{
    ES es = weatherBase(u"(weather) != (rain) [1]"_s);
    es.RuleList.at(1).setRuleExplanation(u"Wet, cold"_s);
    QByteArray bytes = SessionBytes(es);
    // Taking away the quotes turns the comma inside the explanation into a field separator. Both
    // strings are encoded as in the file; otherwise the search would not match its bytes.
    bytes.replace(sessionfile::EncodedText(u"\"Wet, cold\""_s),
                  sessionfile::EncodedText(u"Wet, cold"_s));
    KnowledgeBase read;
    QVERIFY(ParseSession(bytes, QString(), read).ok);
    ES loaded;
    ApplySession(loaded, std::move(read));
    // Explain works on the base it is given, so the answer is set on loaded, not only on es.
    loaded.Answers.set(1, 2);
    Explanation explanation = Explain(loaded);
    // Explain receives no file bytes, so the comma splits have to be added to its result before
    // the lines are worded.
    explanation.commaSplits = CommaSplitsOfBytes(loaded, bytes);
    QCOMPARE(RuleReadingLines(loaded, explanation, 1),
             QStringList(
                 { u"reading of the condition: \"!=\" is read as \"=\", because \"not "
                   u"equal\" is written only as \"<>\": the condition holds when the "
                   u"answer equals the value"_s,
                   u"reading of the file: in the explanation of rule \"r1\" (line 15) there "
                   u"is a comma, and a comma separates the file's fields: the program "
                   u"reads \"Wet\" as the explanation of rule 1, \"cold\" as the parent's name of "
                   u"rule 1, and every later record shifts; the explanation follows the "
                   u"program's reading"_s }));
}

// Creates a QCoreApplication without a GUI, which initTestCase relies on when it dereferences the
// instance.
QTEST_GUILESS_MAIN(tst_English)
#include "tst_english.moc"
