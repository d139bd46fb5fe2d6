// SPDX-License-Identifier: MIT
#include "RandomKb.h"
#include "ReferenceConclude.h"
#include "analysis/Explain.h"
#include "model/ES.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

namespace {

// «цвет» answered 1 (красный), «размер» not answered.
std::unique_ptr<ES> colourBase()
{
    auto es = std::make_unique<ES>();
    AddVar(es->VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddVar(es->VarList, u"размер"_s, u"01.большой"_s, u"02.средний"_s, u"03.малый"_s);
    // «размер» stays without an answer, which counts as 0 in comparisons; the tests use this for
    // the unanswered cases.
    es->Answers.set(1, 1);
    es->GoalPlus.assign(u"плюс"_s);
    es->GoalZero.assign(u"ноль"_s);
    es->GoalMinus.assign(u"минус"_s);
    return es;
}

// The line of ExplanationText that tells about rule p's condition, without its indentation.
QString conditionLine(const QString &text, qsizetype p)
{
    const QStringList lines = text.split(u'\n');
    // The loop stops one line early because a match returns the line after it.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // The dot and blank belong to the search, so that rule 1 is not taken for rule 11.
        if (lines.at(i).startsWith(QString::number(p) + u". "_s))
            return lines.at(i + 1).trimmed();
    }
    // An empty result cannot pass in verdicts(), where every row expects some words.
    return {};
}

// One rule's lines as "line/parent/+ or -/goal value", for comparing whole outlines at once.
QString outline(const ExplainedRule &rule)
{
    QStringList lines;
    for (const ExplainedLine &line : rule.lines) {
        // The goal value is printed in its short form, so 1.0 gives "1" and 1.5 gives "1.5" in the
        // expected outlines.
        lines << u"%1/%2/%3/%4"_s.arg(line.line)
                     .arg(line.parent)
                     .arg(line.added ? u"+"_s : u"-"_s)
                     .arg(double(line.goalValue));
    }
    // The number in front is the rule's count of listings; a rule that is never listed gives "0
    // []".
    return u"%1 [%2]"_s.arg(rule.listings).arg(lines.join(u' '));
}

} // namespace

// Tests the explanation from single conditions up to whole bases: verdicts and their wording,
// lines under repeated parents, short table texts, a run whose text is refused, and random bases
// compared with a plain reference inference.
class TestExplain : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void linesUnderParents();
    void briefs();
    void refusedText();
    void agreesWithReference();
};

// position and slot count from 1, and 0 means that nothing was found. Each row becomes the
// condition of the only rule in a colourBase, so «цвет» has answer 1 and «размер» has answer 0.
void TestExplain::verdicts_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<RuleVerdict>("verdict");
    QTest::addColumn<QString>("variableText");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("said"); // the explanation's line about the condition

    const QString colour = u"переменная 1 «цвет», ответ 1 («01.красный»)"_s;
    const QString size = u"переменная 2 «размер», ответ 0 (нет ответа)"_s;
    // clang-format off
    QTest::newRow("holds, =") << u"(цвет) = (красный) [0.5]"_s << RuleVerdict::Holds << u"цвет"_s
        << 1 << 1 << 0.5
        << u"условие выполнено: "_s + colour + u"; «красный» — значение 1; знак «=» требует ответа 1"_s;
    // A part of a name or value is enough: «цв» finds «цвет» and «зел» finds value 2. Answer 1
    // differs from 2, so the rule holds, and the wording adds which text found the variable.
    QTest::newRow("holds, <>") << u"(цв) <> (зел) [-1]"_s << RuleVerdict::Holds << u"цв"_s << 1 << 2
        << -1.0
        << u"условие выполнено: переменная 1 «цвет» (найдена по «цв»), ответ 1 («01.красный»); "
           u"«зел» — значение 2; знак «<>» требует ответа, отличного от 2"_s;
    QTest::newRow("answer differs, =") << u"(цвет) = (синий) [1]"_s << RuleVerdict::AnswerDiffers
        << u"цвет"_s << 1 << 3 << 1.0
        << u"условие не выполнено: "_s + colour + u"; «синий» — значение 3; знак «=» требует ответа 3"_s;
    QTest::newRow("answer differs, <>") << u"(цвет) <> (красный) [1]"_s
        << RuleVerdict::AnswerDiffers << u"цвет"_s << 1 << 1 << 1.0
        << u"условие не выполнено: "_s + colour
           + u"; «красный» — значение 1; знак «<>» требует ответа, отличного от 1"_s;
    // A value that is not found counts as 0. Answer 1 is not 0, so "=" fails, and the verdict
    // names the missing value rather than a differing answer.
    QTest::newRow("value not found, answered") << u"(цвет) = (жёлтый) [1]"_s
        << RuleVerdict::ValueNotFound << u"цвет"_s << 1 << 0 << 1.0
        << u"условие не выполнено: "_s + colour + u"; ни одно значение не содержит «жёлтый», "
           u"поэтому ответ сравнивается с 0; знак «=» требует ответа 0"_s;
    // The same 0 from the other side: the missing answer is 0 too, so "<>" fails because 0 does
    // not differ from 0.
    QTest::newRow("value not found, unanswered") << u"(размер) <> (огромный) [1]"_s
        << RuleVerdict::ValueNotFound << u"размер"_s << 2 << 0 << 1.0
        << u"условие не выполнено: "_s + size + u"; ни одно значение не содержит «огромный», "
           u"поэтому ответ сравнивается с 0; знак «<>» требует ответа, отличного от 0"_s;
    // Without an operator the condition cannot hold, yet variable, value and weight are still
    // found and reported.
    QTest::newRow("no operator") << u"(цвет) > (красный) [1]"_s << RuleVerdict::NoOperator
        << u"цвет"_s << 1 << 1 << 1.0
        << u"условие не выполнено: вне скобок нет знака «=» или «<>» ("_s + colour + u')';
    // Nothing can be read from an empty condition, so every number stays 0 and the variable text
    // empty.
    QTest::newRow("empty condition") << QString() << RuleVerdict::EmptyCondition << QString() << 0
        << 0 << 0.0 << u"условие не выполнено: условие пустое"_s;
    // The search respects case: «Цвет» does not find «цвет». The weight 2 is still read.
    QTest::newRow("variable not found") << u"(Цвет) = (красный) [2]"_s
        << RuleVerdict::VariableNotFound << u"Цвет"_s << 0 << 0 << 2.0
        << u"условие не выполнено: ни одна переменная не содержит в имени «Цвет»"_s;
    // The empty variable text finds the last variable with a name, unanswered here, and the
    // joined value text no value: "=" holds while it stays unanswered.
    QTest::newRow("blank in front") << u" (цвет) = (красный) [1]"_s << RuleVerdict::Holds
        << QString() << 2 << 0 << 1.0
        << u"условие выполнено: переменная 2 «размер» (найдена по «»), ответ 0 (нет ответа); "
           u"ни одно значение не содержит «цветкрасный», поэтому ответ сравнивается с 0; знак "
           u"«=» требует ответа 0"_s;
    // Several bracketed parts on the value side are joined as text, and so are the weights: «крас»
    // and «ный» give «красный», while "1" and "5" give 15, not 6.
    QTest::newRow("joined parts") << u"(цвет) = (крас) (ный) [1] [5]"_s << RuleVerdict::Holds
        << u"цвет"_s << 1 << 1 << 15.0
        << u"условие выполнено: "_s + colour + u"; «красный» — значение 1; знак «=» требует ответа 1"_s;
    // clang-format on
}

void TestExplain::verdicts()
{
    QFETCH(QString, condition);
    QFETCH(RuleVerdict, verdict);
    QFETCH(QString, variableText);
    QFETCH(int, position);
    QFETCH(int, slot);
    QFETCH(double, weight);
    QFETCH(QString, said);

    std::unique_ptr<ES> es = colourBase();
    // The parent «нет» makes the rule a root, so whether it is listed depends on its own condition
    // alone.
    AddRule(es->RuleList, u"р"_s, condition, u"вывод"_s, u"нет"_s);
    const Explanation explanation = Explain(*es);
    QCOMPARE(explanation.rules.size(), size_t(1));
    const ExplainedRule &rule = explanation.rules.front();
    QCOMPARE(rule.verdict, verdict);
    QCOMPARE(rule.variableText, variableText);
    QCOMPARE(rule.position, position);
    QCOMPARE(rule.slot, slot);
    // Two rows have position 0, so for them this compares with whatever Answers.at(0) returns.
    QCOMPARE(rule.answer, es->Answers.at(position));
    QCOMPARE(rule.weight, weight);
    // A root is listed exactly when it holds, as the run marked it.
    QCOMPARE(rule.listings, qint64(verdict == RuleVerdict::Holds));
    QCOMPARE(es->RuleList.at(1).RuleResult(), verdict == RuleVerdict::Holds);
    // The wording is taken from the full text, from the line right below the heading of rule 1.
    QCOMPARE(conditionLine(ExplanationText(*es, explanation), 1), said);
}

void TestExplain::linesUnderParents()
{
    std::unique_ptr<ES> es = colourBase();
    // The placeholder stands for the weight, so rules that differ only in weight share one
    // condition text.
    const QString holds = u"(цвет) = (красный) [%1]"_s;
    const QString fails = u"(цвет) = (синий) [%1]"_s;
    AddRule(es->RuleList, u"p"_s, holds.arg(1), u"P1"_s, u"нет"_s);
    AddRule(es->RuleList, u"c"_s, holds.arg(0.5), u"C"_s, u"p"_s);
    AddRule(es->RuleList, u"p"_s, holds.arg(2), u"P3"_s, u"нет"_s);
    AddRule(es->RuleList, u"d"_s, fails.arg(7), u"D"_s, u"p"_s);
    // «q» fails, and so its child «e» below is not listed although its own condition holds.
    AddRule(es->RuleList, u"q"_s, fails.arg(1), u"Q"_s, u"нет"_s);
    AddRule(es->RuleList, u"e"_s, holds.arg(1), u"E"_s, u"q"_s);
    // «нету» only begins like the root word «нет»; it is taken as a parent's name, and no rule
    // bears it.
    AddRule(es->RuleList, u"f"_s, holds.arg(1), u"F"_s, u"нету"_s);
    const Explanation explanation = Explain(*es);

    QStringList got;
    for (const ExplainedRule &rule : explanation.rules)
        got << outline(rule);
    const QStringList expected {
        u"1 [1/0/+/1]"_s,
        u"2 [2/1/+/1.5 3/3/+/2]"_s, // once under each holding «p»
        u"1 [4/0/+/4]"_s,
        u"2 [5/1/-/4 6/3/-/4]"_s, // listed without its weight: its own condition fails
        u"0 []"_s,
        u"0 []"_s, // its only parent fails
        u"0 []"_s, // no rule bears its parent's name
    };
    QCOMPARE(got, expected);
    // The vector counts from 0, so these are rules 6 and 7. A parent that exists but fails is
    // still Named; Missing means that no rule has the name.
    QCOMPARE(explanation.rules[5].parent, ParentRole::Named);
    QCOMPARE(explanation.rules[6].parent, ParentRole::Missing);
    QCOMPARE(explanation.goalValue, 4.0f);
    QCOMPARE(explanation.recommendation, GoalKind::Plus);

    const QString text = ExplanationText(*es, explanation);
    QVERIFY2(
        text.contains(u"   выведено 2 раза — по разу под каждым выполненным правилом с "
                      u"именем «p»; вес не прибавляется, так как его условие не выполнено:\n"
                      u"     вывод 5 под правилом 1 «p»: вес не прибавлен, значение цели 4\n"
                      u"     вывод 6 под правилом 3 «p»: вес не прибавлен, значение цели 4\n"_s),
        qPrintable(text));
    // The text keeps the two reasons for not listing a rule apart: a parent that does not hold,
    // and a parent that does not exist.
    QVERIFY(text.contains(u"   не выведено: ни одно правило с именем «q» не выполнено\n"_s));
    QVERIFY(
        text.contains(u"   не выведено: правила с именем «нету», названного родителем, нет\n"_s));
    QVERIFY(
        text.endsWith(u"Итог: значение цели 4 в диапазоне (0.1; 10], рекомендация «плюс».\n"_s));
}

void TestExplain::briefs()
{
    // The few words a table shows for each rule of linesUnderParents' kind, condition and listing.
    std::unique_ptr<ES> es = colourBase();
    // This variable has only its first value; the two empty ones are needed for the last check of
    // this test.
    AddVar(es->VarList, u"вес"_s, u"01.лёгкий"_s, QString(), QString());
    es->Answers.set(3, 1);
    // Two rules named «p» follow in the table, but only the first one holds, so their child «c» is
    // listed once, not twice. Its own condition fails, hence no weight.
    const QString holds = u"(цвет) = (красный) [1]"_s;
    // clang-format off
    const struct { QString name, condition, parent, held, listed; } rules[] = {
        { u"p"_s, holds, u"нет"_s, u"выполнено"_s, u"1 раз"_s },
        { u"c"_s, u"(цвет) = (синий) [1]"_s, u"p"_s, u"нет: ответ «01.красный», нужен «03.синий»"_s,
          u"1 раз, вес не прибавлен"_s },
        { u"p"_s, u"(цвет) <> (красный) [1]"_s, u"нет"_s,
          u"нет: ответ «01.красный», нужен любой, кроме «01.красный»"_s, u"нет"_s },
        { u"r"_s, u"(размер) = (малый) [1]"_s, u"нет"_s, u"нет: ответ не дан, нужен «03.малый»"_s,
          u"нет"_s },
        { u"e"_s, u"(вес) = (лёгкий) (x) [1]"_s, u"r"_s, u"нет: нет значения «лёгкийx»"_s,
          u"нет: «r» не выполнено"_s },
        { u"w"_s, u"(вес) = (тяжёлый) [1]"_s, u"нет"_s, u"нет: нет значения «тяжёлый»"_s,
          u"нет"_s },
        { u"v"_s, u"(Цвет) = (красный) [1]"_s, u"нет"_s, u"нет: нет переменной «Цвет»"_s, u"нет"_s },
        { u"o"_s, u"(цвет) > (красный) [1]"_s, u"нет"_s, u"нет: нет знака «=» или «<>»"_s, u"нет"_s },
        { u"z"_s, QString(), u"нет"_s, u"нет: условие пустое"_s, u"нет"_s },
        { u"m"_s, holds, u"нету"_s, u"выполнено"_s, u"нет: правила «нету» нет"_s },
        { u"s"_s, u"(вес) <> (лёгкий) [1]"_s, u"нет"_s,
          u"нет: ответ «01.лёгкий», нужен любой, кроме «01.лёгкий»"_s, u"нет"_s },
    };
    // clang-format on
    for (const auto &rule : rules)
        AddRule(es->RuleList, rule.name, rule.condition, u"вывод"_s, rule.parent);
    // A slot whose value text is empty: «вес» has no second value, and «средний» is «размер»'s.
    AddRule(es->RuleList, u"q"_s, u"(вес) = (средний) [1]"_s, u"вывод"_s, u"нет"_s);
    const Explanation explanation = Explain(*es);
    // r counts from 0 for both the table and the explanation, while RuleListingBrief is given the
    // rule's number, which counts from 1. The extra rule «q» lies beyond the table and is left out
    // here.
    for (size_t r = 0; r < std::size(rules); ++r) {
        const qsizetype p = qsizetype(r) + 1;
        QCOMPARE(RuleConditionBrief(*es, explanation.rules[r]), rules[r].held);
        QCOMPARE(RuleListingBrief(*es, explanation.rules[r], p), rules[r].listed);
    }
    // The wanted value has no text to quote, so the brief gives its number instead.
    QCOMPARE(RuleConditionBrief(*es, explanation.rules.back()),
             u"нет: ответ «01.лёгкий», нужен №2 (пустое значение)"_s);
}

void TestExplain::refusedText()
{
    // 20 holding «p» and 20 children of «p» ask for 400 lines of a long explanation: the run
    // refuses the text, and the explanation still tells who held and how often each is listed.
    std::unique_ptr<ES> es = colourBase();
    // 400 lines of a three-hundredth of the limit come to about four thirds of it, so the text is
    // too long whatever the limit is. The length follows the constant and needs no change with it.
    const QString longExplanation(MaxConclusionsLength / 300, u'x');
    // The rules alternate, so rules[0] is the first «p» and rules[1] the first child.
    for (int i = 0; i < 20; ++i) {
        AddRule(es->RuleList, u"p"_s, u"(цвет) = (красный) [1]"_s, u"P"_s, u"нет"_s);
        AddRule(es->RuleList, u"c"_s, u"(цвет) = (синий) [1]"_s, longExplanation, u"p"_s);
    }
    const Explanation explanation = Explain(*es);
    QVERIFY(!explanation.conclusions.error.isEmpty());
    QCOMPARE(explanation.recommendation, GoalKind::TooLarge);
    QCOMPARE(explanation.rules[0].verdict, RuleVerdict::Holds);
    QCOMPARE(explanation.rules[0].listings, 1);
    QCOMPARE(explanation.rules[1].verdict, RuleVerdict::AnswerDiffers);
    // The child's own condition fails, but it would be listed once under each of the 20 holding
    // parents.
    QCOMPARE(explanation.rules[1].listings, 20);
    // With the text refused there are no lines, so here listings must not be taken from the number
    // of lines.
    QVERIFY(explanation.rules[1].lines.empty());
    // A refused run leaves the goal value at 0 in the base as well.
    QCOMPARE(es->GoalValue, 0.0f);
    QVERIFY(ExplanationText(*es, explanation).endsWith(u"значения цели и рекомендации нет.\n"_s));
}

void TestExplain::agreesWithReference()
{
    // Every line of the plain inference is one line of the explanation, of the same rule and
    // under the same parent, with the same goal value to the bit as there and in Conclude's
    // run; and a rule holds for the explanation exactly when its own RuleCheck holds. Most
    // bases are small; some have enough rules for many children under repeated names.
    QRandomGenerator rng(4711);
    for (int round = 0; round < 3300; ++round) {
        auto es = std::make_unique<ES>();
        // The first 3000 rounds pass 24 as the last argument, the remaining 300 pass 120.
        FillRandomKb(*es, rng, 7, round < 3000 ? 24 : 120);
        // Both copies are made before anything runs. A run leaves marks and a goal value in its
        // base, so the reference, Conclude and Explain each start from the same untouched state.
        auto plain = std::make_unique<ES>(*es);
        auto fast = std::make_unique<ES>(*es);
        ConcludeTrace trace;
        std::vector<qsizetype> under;
        // For each listed line, trace.listed gives the rule and under gives the parent; addedAt
        // gives the lines that added a weight, and goalValues the value after each addition.
        const QString reference = ReferenceConclude(*plain, &trace, &under);
        ConcludeTrace concluded;
        Conclude(*fast, &concluded);
        const Explanation explanation = Explain(*es);
        const auto where = [&] { return qPrintable(u"round %1"_s.arg(round)); };
        QVERIFY2(explanation.conclusions.text == reference, where());
        // Equal sizes come first, because the loop below uses one index for both lists.
        QVERIFY2(concluded.goalValues.size() == trace.goalValues.size(), where());
        for (size_t k = 0; k < trace.goalValues.size(); ++k) {
            // Comparing bits is stricter than ==, which takes 0 and -0 as equal, and it also lets
            // equal NaN patterns match.
            QVERIFY2(std::bit_cast<quint32>(concluded.goalValues[k])
                         == std::bit_cast<quint32>(trace.goalValues[k]),
                     where());
        }

        const qsizetype rules = es->RuleList.count();
        QCOMPARE(qsizetype(explanation.rules.size()), rules);
        // The pointers start as null, which marks a line that no rule has claimed yet.
        std::vector<const ExplainedLine *> byLine(trace.listed.size());
        std::vector<qsizetype> ruleOfLine(trace.listed.size());
        for (qsizetype p = 1; p <= rules; ++p) {
            const ExplainedRule &rule = explanation.rules[size_t(p - 1)];
            QString condition = es->RuleList.at(p).RuleCondition();
            float scratch = 0;
            // RuleCheck works on a local condition and a scratch float, so only its returned
            // answer matters here. It uses plain's variables and answers.
            const bool holds = plain->RuleList.at(p).RuleCheck(condition, scratch, plain->VarList,
                                                               plain->Answers);
            QVERIFY2((rule.verdict == RuleVerdict::Holds) == holds, where());
            // This holds only where the text was not refused: refusedText shows listings without
            // lines.
            QCOMPARE(rule.listings, qint64(rule.lines.size()));
            for (const ExplainedLine &line : rule.lines) {
                // Line numbers count from 1; the range is checked before the number is used as an
                // index.
                QVERIFY2(line.line >= 1 && line.line <= qint64(byLine.size()), where());
                // Fails when two lines of the explanation claim the same number. With the null
                // check in the loop below, this makes the explanation's lines and the reference's
                // match one to one.
                QVERIFY2(!byLine[size_t(line.line - 1)], where());
                byLine[size_t(line.line - 1)] = &line;
                ruleOfLine[size_t(line.line - 1)] = p;
            }
        }
        // addition is the next unused entry of addedAt and goalValues; goal is the value reached
        // so far, 0 before the first addition.
        size_t addition = 0;
        float goal = 0;
        for (size_t i = 0; i < byLine.size(); ++i) {
            QVERIFY2(byLine[i], where()); // every listed line is accounted for
            QVERIFY2(ruleOfLine[i] == trace.listed[i] && byLine[i]->parent == under[i], where());
            // addedAt holds line indexes from 0, and the size check in front keeps addition from
            // running past its end once all additions are used.
            const bool added
                = addition < trace.addedAt.size() && trace.addedAt[addition] == qsizetype(i);
            QVERIFY2(byLine[i]->added == added, where());
            // A line without a weight keeps the previous value. In linesUnderParents the additions
            // give 1, 1.5, 2 and 4, and the last two lines repeat 4.
            if (added)
                goal = trace.goalValues[addition++];
            QVERIFY2(std::bit_cast<quint32>(byLine[i]->goalValue) == std::bit_cast<quint32>(goal),
                     where());
        }
        // An addition left over would mean that the reference added a weight at a line the walk
        // never matched.
        QVERIFY2(addition == trace.goalValues.size(), where());
        QVERIFY2(std::bit_cast<quint32>(explanation.goalValue)
                     == std::bit_cast<quint32>(trace.goalValue),
                 where());
        // The expected recommendation is worked out from the reference's goal value, not from the
        // one in the explanation.
        QCOMPARE(explanation.recommendation, GoalKindOf(*es, trace.goalValue));
    }
}

QTEST_GUILESS_MAIN(TestExplain)
#include "tst_explain.moc"
