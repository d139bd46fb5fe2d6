// SPDX-License-Identifier: MIT
// Renaming a variable, a value or a rule everywhere, and the editor's other helpers: the name
// of a copy and the search of the find field.
#include "analysis/Editing.h"
#include "analysis/Rename.h"
#include "inference/Conclude.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

using Kind = RenameTarget::Kind;

// Three variables and six rules in which containment matters: rule 4 finds «цвет» by «цв»,
// rule 6's parent names no rule.
ES Base()
{
    // Positions count from 1 in the order of these calls, and the data rows and expected messages
    // below refer to entries by that number. An entry put in the middle would shift the numbers
    // those rows expect.
    ES es;
    es.SessionName = u"Проба"_s;
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddVar(es.VarList, u"размер"_s, u"01.большой"_s, u"02.малый"_s, {});
    AddVar(es.VarList, u"вес"_s, u"01.лёгкий"_s, u"02.тяжёлый"_s, {});
    AddRule(es.RuleList, u"Красный"_s, u"(цвет) = (красный) [1]"_s, u"красный"_s, u"нет"_s);
    AddRule(es.RuleList, u"Большой"_s, u"(размер) = (большой) [0.5]"_s, u"большой"_s, u"Красный"_s);
    // This condition quotes the value together with its number, while the other rules leave the
    // number out, so the renames of values meet both spellings.
    AddRule(es.RuleList, u"Лёгкий"_s, u"(вес) <> (01.лёгкий) [1]"_s, u"не лёгкий"_s, u"Красный"_s);
    AddRule(es.RuleList, u"Синий"_s, u"(цв) = (синий) [1]"_s, u"синий"_s, u"нет"_s);
    AddRule(es.RuleList, u"Малый"_s, u"(размер) = (малый) [1]"_s, u"малый"_s, u"Большой"_s);
    AddRule(es.RuleList, u"Сирота"_s, u"(вес) = (тяжёлый) [2]"_s, u"тяжёлый"_s, u"Зелёный"_s);
    return es;
}

// The conclusions of every answer set of the three variables.
QStringList EveryConclusion(ES es)
{
    // The parameter is a copy, so the answers set here do not reach the caller's knowledge base.
    QStringList texts;
    // Reads a as three base-4 digits, one answer from 0 to 3 for each variable: a = 27 gives 3, 2
    // and 1. The bound is 4 × 4 × 4, so a fourth variable in Base() would need another digit and a
    // larger bound, or its answers would go untried.
    for (int a = 0; a < 64; ++a) {
        es.Answers.set(1, qint16(a % 4));
        es.Answers.set(2, qint16(a / 4 % 4));
        es.Answers.set(3, qint16(a / 16));
        texts << Conclude(es).text;
    }
    return texts;
}

} // namespace

class tst_Rename : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot ending in _data first and then its partner once per row, so the two
    // names have to stay paired.
    void renames_data();
    void renames();
    void refusalsSayWhichAndWhy();
    void question();
    void copyName_data();
    void copyName();
    void findEntry_data();
    void findEntry();
};

void tst_Rename::renames_data()
{
    // The columns are plain ints, and QFETCH must ask for exactly the type added here. The
    // position counts from 1; the slot is 1 to 3 for a value and 0 where it does not apply.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("newText");
    // "rule: text after" for each text that follows, in rule order ("pN" for a parent); or,
    // for a refusal, "refused: rule N", the rule its message must name.
    QTest::addColumn<QStringList>("expected");

    const int var = int(Kind::Variable);
    const int value = int(Kind::Value);
    const int rule = int(Kind::Rule);
    // clang-format off
    QTest::newRow("variable")
        << var << 2 << 0 << u"габарит"_s
        << QStringList { u"2: (габарит) = (большой) [0.5]"_s, u"5: (габарит) = (малый) [1]"_s };
    // «цвета» still holds «цв», so rule 4 goes on finding the variable and keeps its text. Rule 1
    // spells the name in full and has to be rewritten.
    QTest::newRow("variable named by a part of its name")
        << var << 1 << 0 << u"цвета"_s << QStringList { u"1: (цвета) = (красный) [1]"_s };
    // Rule 1 could be rewritten, but «окраска» does not hold the «цв» of rule 4. One condition
    // that would read differently is enough to refuse the whole rename.
    QTest::newRow("variable whose part no longer fits")
        << var << 1 << 0 << u"окраска"_s << QStringList { u"refused: правила 4"_s };
    QTest::newRow("variable named like another")
        << var << 3 << 0 << u"размер"_s << QStringList { u"refused: правила 2"_s };
    QTest::newRow("variable whose name contains another")
        << var << 3 << 0 << u"размер обуви"_s << QStringList { u"refused: правила 2"_s };
    // Rule 2 would become «(ве)», and «вес» at position 3 holds that text too. The search would
    // settle on «вес», as the message in refusalsSayWhichAndWhy spells out.
    QTest::newRow("variable whose name another contains")
        << var << 2 << 0 << u"ве"_s << QStringList { u"refused: правила 2"_s };
    QTest::newRow("variable with a bracket")
        << var << 1 << 0 << u"цвет)"_s << QStringList { u"refused: правила 1"_s };
    QTest::newRow("variable no condition names")
        << var << 3 << 0 << u"масса"_s
        << QStringList { u"3: (масса) <> (01.лёгкий) [1]"_s, u"6: (масса) = (тяжёлый) [2]"_s };
    // Rule 1 names the value without its number, so the new text goes in without it as well:
    // «01.багровый» is written as «багровый».
    QTest::newRow("value by its name")
        << value << 1 << 1 << u"01.багровый"_s << QStringList { u"1: (цвет) = (багровый) [1]"_s };
    // «малый», a value of «размер», holds «алый»: the condition would find that one.
    QTest::newRow("value whose name another contains")
        << value << 1 << 1 << u"01.алый"_s << QStringList { u"refused: правила 1"_s };
    QTest::newRow("value by its whole text")
        << value << 3 << 1 << u"01.лёгонький"_s
        << QStringList { u"3: (вес) <> (01.лёгонький) [1]"_s };
    // Both texts of a condition are judged apart: the partial «цв» stays as it is, and the value
    // after it is replaced.
    QTest::newRow("value of a variable found by a part")
        << value << 1 << 3 << u"03.голубой"_s << QStringList { u"4: (цв) = (голубой) [1]"_s };
    // «небольшой» holds «большой», the word by which rule 2 finds value 1 of the same variable.
    QTest::newRow("value that would contain another's")
        << value << 2 << 2 << u"02.небольшой"_s << QStringList { u"refused: правила 2"_s };
    // Slot 3 of «размер» is empty in Base(), so filling it touches no rule. An empty list means an
    // allowed rename without edits, not a refusal.
    QTest::newRow("value no condition names")
        << value << 2 << 3 << u"03.средний"_s << QStringList {};
    QTest::newRow("rule")
        << rule << 1 << 0 << u"Алый"_s << QStringList { u"p2: Алый"_s, u"p3: Алый"_s };
    QTest::newRow("rule named like another")
        << rule << 2 << 0 << u"Красный"_s << QStringList { u"refused: правила 2"_s };
    // The parent of rule 6 names no rule so far; this new name would silently give it one and
    // change the tree.
    QTest::newRow("rule a parent named before it existed")
        << rule << 4 << 0 << u"Зелёный"_s << QStringList { u"refused: правила 6"_s };
    // Rule 5 has «Большой» as its parent. Rewritten to «нет», it would read like the parent of a
    // top rule, and its link to rule 2 would be lost.
    QTest::newRow("rule to the goal's word")
        << rule << 2 << 0 << u"нет"_s << QStringList { u"refused: правила 5"_s };
    // clang-format on
}

void tst_Rename::renames()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(int, slot);
    QFETCH(QString, newText);
    QFETCH(QStringList, expected);

    const ES es = Base();
    const RenamePlan plan = PlanRename(es, { RenameTarget::Kind(kind), position, slot }, newText);
    // The emptiness test comes first because front() needs an element, and the row of a rename
    // without edits has none.
    if (!expected.isEmpty() && expected.front().startsWith(u"refused: "_s)) {
        QVERIFY(!plan.allowed());
        // "refused: " is nine characters long, so mid(9) leaves the part the message must hold,
        // such as «правила 4».
        QVERIFY2(plan.refusal.contains(expected.front().mid(9)), qPrintable(plan.refusal));
        return;
    }
    QVERIFY2(plan.allowed(), qPrintable(plan.refusal));
    QStringList edits;
    // Puts the edits into the notation of the rows, so that one comparison covers the rule, the
    // kind of text, the new text and the order, and an unexpected edit fails too.
    for (const RenameEdit &edit : plan.edits)
        edits << (edit.parent ? u"p"_s : QString()) + QString::number(edit.rule) + u": "_s
                + edit.after;
    QCOMPARE(edits, expected);

    // The plan is applied to a copy, because the untouched es is needed again for comparing the
    // conclusions.
    ES renamed = es;
    ApplyRename(renamed, plan);
    for (const RenameEdit &edit : plan.edits) {
        // Reads the rule back from the list, which shows that ApplyRename wrote what the plan had
        // promised.
        const ORVrule &r = renamed.RuleList.at(edit.rule);
        QCOMPARE(edit.parent ? r.RuleParent() : r.RuleCondition(), edit.after);
    }
    const QString now = kind == int(Kind::Rule) ? renamed.RuleList.at(position).RuleName()
        : kind == int(Kind::Variable)           ? renamed.VarList.at(position).VarName()
                                                : renamed.VarList.at(position).value(slot);
    QCOMPARE(now, newText);
    // What the rename promises: every consultation ends as before.
    QCOMPARE(EveryConclusion(renamed), EveryConclusion(es));
}

void tst_Rename::refusalsSayWhichAndWhy()
{
    const ES es = Base();
    QCOMPARE(PlanRename(es, { Kind::Variable, 1, 0 }, u"окраска"_s).refusal,
             u"«цвет» нельзя переименовать в «окраска»: условие правила 4 «Синий» сейчас находит "
             u"переменную «цвет» и значение номер 3, а после переименования не нашло бы ни одной "
             u"переменной."_s);
    // Rules 2 and 5 both read «размер». The first is explained in full and the other is counted,
    // which gives the 1 at the end.
    QCOMPARE(PlanRename(es, { Kind::Variable, 2, 0 }, u"ве"_s).refusal,
             u"«размер» нельзя переименовать в «ве»: условие правила 2 «Большой» сейчас находит "
             u"переменную «размер» и значение номер 1, а после переименования нашло бы "
             u"переменную «вес» и значение номер 1. Ещё условий и родителей, которые читали бы "
             u"иначе: 1."_s);
    QCOMPARE(PlanRename(es, { Kind::Rule, 4, 0 }, u"Зелёный"_s).refusal,
             u"«Синий» нельзя переименовать в «Зелёный»: родитель правила 6 «Сирота» сейчас не "
             u"называет ни одного правила, а после переименования назвал бы правило № 4 "
             u"«Зелёный»."_s);
    // Three parents would read differently: those of rules 2 and 3, which say «Красный», and that
    // of rule 5, which follows «Большой». One is explained, so 2 are left to count.
    QCOMPARE(PlanRename(es, { Kind::Rule, 2, 0 }, u"Красный"_s).refusal,
             u"«Большой» нельзя переименовать в «Красный»: родитель правила 2 «Большой» сейчас "
             u"называет правило № 1 «Красный», а после переименования назвал бы правила № 1 "
             u"«Красный», № 2 «Красный». Ещё условий и родителей, которые читали бы иначе: 2."_s);
    QCOMPARE(PlanRename(es, { Kind::Variable, 1, 0 }, u"цвет)"_s).refusal,
             u"«цвет» нельзя переименовать в «цвет)»: в условии правила 1 «Красный» новый текст "
             u"прочитался бы как «цвет»."_s);
    // The same text again is no rename at all.
    const RenamePlan same = PlanRename(es, { Kind::Rule, 1, 0 }, u"Красный"_s);
    // An unchanged name must not be refused for clashing with itself, nor yield edits that replace
    // a text by the same text.
    QVERIFY(same.allowed() && same.changesNothing() && same.edits.isEmpty());
}

void tst_Rename::question()
{
    const ES es = Base();
    QCOMPARE(RenameQuestion(es, PlanRename(es, { Kind::Rule, 1, 0 }, u"Алый"_s)),
             u"Переименовать правило «Красный» в «Алый»?\nВместе с этим изменится:\n"
             u"родитель правила 2 «Большой»: «Красный» → «Алый»\n"
             u"родитель правила 3 «Лёгкий»: «Красный» → «Алый»"_s);
    // A value is shown with its number, but the condition is quoted as it stands before and after,
    // where the number is left out.
    QCOMPARE(RenameQuestion(es, PlanRename(es, { Kind::Value, 1, 1 }, u"01.багровый"_s)),
             u"Заменить значение 1 переменной «цвет», «01.красный», на «01.багровый»?\n"
             u"Вместе с этим изменится:\n"
             u"условие правила 1 «Красный»: «(цвет) = (красный) [1]» → «(цвет) = (багровый) "
             u"[1]»"_s);
}

void tst_Rename::copyName_data()
{
    QTest::addColumn<QStringList>("rules"); // "name" or "name>parent"
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("first copy")       << QStringList { u"Правило"_s } << u"Правило"_s << u"Правило (2)"_s;
    QTest::newRow("second copy")      << QStringList { u"Правило"_s, u"Правило (2)"_s } << u"Правило"_s << u"Правило (3)"_s;
    // The number at the end is counted on rather than followed by a second one: the result is not
    // «Правило (2) (2)».
    QTest::newRow("copy of a copy")   << QStringList { u"Правило"_s, u"Правило (2)"_s } << u"Правило (2)"_s << u"Правило (3)"_s;
    // No rule is called «А (2)», but the parent of «Б» says so. A copy with that name would become
    // the parent of «Б», so the number is skipped.
    QTest::newRow("a parent names it") << QStringList { u"А"_s, u"Б>А (2)"_s } << u"А"_s << u"А (3)"_s;
    // «(б)» is no number, so it stays part of the name and a number of its own follows.
    QTest::newRow("no number inside") << QStringList { u"А (б)"_s } << u"А (б)"_s << u"А (б) (2)"_s;
    QTest::newRow("empty name")       << QStringList { QString() } << QString() << u" (2)"_s;
    // clang-format on
}

void tst_Rename::copyName()
{
    QFETCH(QStringList, rules);
    QFETCH(QString, copied);
    QFETCH(QString, expected);
    ES es;
    for (const QString &rule : rules) {
        // A text without '>' splits into one part, even when it is empty, so at(0) is valid for
        // the row of the empty name.
        const QStringList parts = rule.split(u'>');
        AddRule(es.RuleList, parts.at(0), {}, {}, parts.size() > 1 ? parts.at(1) : u"нет"_s);
    }
    QCOMPARE(CopyName(es, copied), expected);
}

void tst_Rename::findEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from"); // "v3", "r2", or "-" for the start
    QTest::addColumn<QString>("expected"); // the same, or "-" for none
    // clang-format off
    QTest::newRow("a variable's name")    << u"размер"_s << u"-"_s  << u"v2"_s;
    QTest::newRow("a value, case aside")  << u"ТЯЖ"_s    << u"-"_s  << u"v3"_s;
    // The search starts behind the given entry and goes from the variables on to the rules, so
    // «вес» itself, which also matches, is passed over.
    QTest::newRow("next: a condition")    << u"тяжёлый"_s << u"v3"_s << u"r6"_s;
    QTest::newRow("round again")          << u"тяжёлый"_s << u"r6"_s << u"v3"_s;
    QTest::newRow("an explanation")       << u"не лёгкий"_s << u"-"_s << u"r3"_s;
    QTest::newRow("a rule's name")        << u"Сирота"_s << u"r1"_s << u"r6"_s;
    // The starting entry is looked at last, after the full round, so a single match is found again
    // from itself.
    QTest::newRow("only itself")          << u"Сирота"_s << u"r6"_s << u"r6"_s;
    // The parent of rule 6 would match but is passed by. The round ends at the start, where the
    // value «02.зелёный» matches with case aside.
    QTest::newRow("a parent is not looked at") << u"Зелёный"_s << u"v1"_s << u"v1"_s;
    QTest::newRow("nowhere")              << u"фиолетовый"_s << u"-"_s << u"-"_s;
    // An empty text is contained in any text, so it needs an answer of its own: nothing is found.
    QTest::newRow("empty text")           << QString() << u"-"_s << u"-"_s;
    // clang-format on
}

void tst_Rename::findEntry()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, expected);
    const auto ref = [](const QString &t) {
        if (t == u"-"_s)
            return EntryRef {};
        return EntryRef { t.front() == u'v' ? EntryRef::List::Variables : EntryRef::List::Rules,
                          t.mid(1).toInt() };
    };
    const std::optional<EntryRef> found = FindEntry(Base(), text, ref(from));
    // The same "-" that means the start in the column from means no result here, so it must not go
    // through ref().
    if (expected == u"-"_s) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(*found, ref(expected));
}

QTEST_GUILESS_MAIN(tst_Rename)
#include "tst_rename.moc"
