// SPDX-License-Identifier: MIT
#include "CheckParts.h"
#include "CheckText.h"
#include "Suggest.h"

#include "analysis/GoalTree.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

using Severity = Finding::Severity;
using Field = SessionField;
using Owner = SessionFieldInfo::Owner;

// What our writer puts in the place of a double quote inside a text written between quotes.
constexpr QChar QuoteStandIn = u'\u201D';

// Messages with several blanks hand strings to one `arg` call, which fills every place in a single
// pass. A "%2" inside a quoted rule name or marker is therefore left as text and not taken for a
// place to fill.
QString number(qint64 n)
{
    return QString::number(n);
}

// Holds one run of the structural checks: the goal tree and the name indexes are built once, and
// the checks append to one list of findings. The knowledge base, the reader's lines and the
// inference plan are kept by reference, so they must outlive the object. Some checks rely on what
// earlier ones built: the rule-name check fills the index of names, and the parent check then
// reads it and adds the cycles on top. Findings therefore come out grouped by check, not sorted by
// line.
class Checker
{
public:
    // Asking for a name line above zero matters when there are no variables and no rules: the
    // counts 0 and 0 would agree with lines that no reader ever filled.
    Checker(const ES &es, const SessionLines &lines, const InferencePlan &plan)
        : m_es(es)
        , m_lines(lines)
        , m_plan(plan)
        // Lines told by the reader belong to this knowledge base only when the counts agree;
        // a knowledge base built in code has none.
        , m_fromFile(lines.vars.size() == es.VarList.count()
                     && lines.rules.size() == es.RuleList.count() && lines.name > 0)
        // Where each rule hangs is the goal tree's to say: the window draws the same tree.
        , m_tree(BuildGoalTree(es))
    {
        // Rules are counted from 1, so there is one slot more than there are rules and slot 0
        // stays unused. Three rules give four slots, of which 1 to 3 are filled below.
        m_nodeOf.assign(size_t(es.RuleList.count()) + 1, 0);
        for (qsizetype n = 0; n < m_tree.nodes.size(); ++n) {
            // Nodes of other kinds are passed over, so that their `rule` value cannot overwrite
            // the slot of a real rule.
            if (m_tree.nodes.at(n).kind == GoalTreeNode::Kind::Rule)
                m_nodeOf[size_t(m_tree.nodes.at(n).rule)] = n;
        }
    }

    // Works once per object, since the findings are moved out at the end. `checkRuleNames` has to
    // come before `checkParents`: it fills `m_byName`, from which the parent check takes the
    // namesakes of a rule and the place of a parent.
    QList<Finding> run()
    {
        checkFile();
        checkTexts();
        checkValues();
        checkRuleNames();
        checkParents();
        // A member is not moved by a plain return, so without `std::move` the whole list would be
        // copied.
        return std::move(m_findings);
    }

private:
    // ---- where things are and how they are called ----

    qint64 lineOf(Field field, qsizetype index = 0) const
    {
        // Zero stands for "no line known". The guard also keeps positions of a knowledge base
        // built in code from being looked up in lines that do not describe it.
        return m_fromFile ? m_lines.line(field, index) : 0;
    }

    QString ruleOf(qsizetype p) const { return RuleOf(m_es, p); }
    QString varOf(qsizetype v) const { return VarOf(m_es, v); }
    // "Правило «р1»" to begin a sentence.
    QString ruleNamed(qsizetype p) const
    {
        const QString &name = m_es.RuleList.at(p).RuleName();
        return name.isEmpty()
            ? QCoreApplication::translate("Check", "Правило %1 (без имени)").arg(p)
            : QCoreApplication::translate("Check", "Правило ") + Quoted(name);
    }

    void add(qint64 line, Severity severity, QStringView code, QString message, qsizetype rule = 0,
             qsizetype variable = 0)
    {
        Finding f;
        f.line = line;
        f.severity = severity;
        f.code = code.toString();
        f.message = std::move(message);
        f.rule = rule;
        f.variable = variable;
        m_findings.append(std::move(f));
    }

    // ---- the file as a whole and what the reader had to do ----

    void checkFile()
    {
        // Encoding, markers and reader's notes mean something only for a knowledge base that came
        // from the file these lines describe.
        if (!m_fromFile)
            return;
        // The two readings differ only in the reason given: a byte order mark at the start, or
        // bytes that form valid UTF-8 with Cyrillic letters. The consequence on saving is told the
        // same way for both.
        if (m_lines.looksUtf8) {
            add(0, Severity::Warning, u"file-utf8",
                QCoreApplication::translate(
                    "Check", "Файл прочитан в кодировке UTF-8, а не Windows-1251, потому что ")
                    + (m_lines.reading == SessionReading::Utf8Mark
                           ? QCoreApplication::translate(
                               "Check", "он начинается с метки порядка байтов UTF-8")
                           : QCoreApplication::translate(
                               "Check", "его байты — правильный текст UTF-8 с буквами кириллицы"))
                    + QCoreApplication::translate(
                        "Check",
                        ": программа его читает, но при первом же сохранении перепишет в "
                        "Windows-1251, и знаки, которых в ней нет, станут «?»."));
        }
        // A line of zero means that no marker line was recorded, and then there is nothing to
        // compare.
        if (m_lines.markerLine > 0 && m_lines.marker != GoalMarker) {
            add(m_lines.markerLine, Severity::Warning, u"marker-goal",
                QCoreApplication::translate("Check", "Во второй строке стоит ")
                    + Quoted(m_lines.marker)
                    + QCoreApplication::translate(
                        "Check",
                        " вместо метки «GOAL»: программа эту строку не проверяет, но обычно это "
                        "значит, что записи файла сдвинулись, например из-за запятой в имени "
                        "экспертной системы; проверьте начало файла."));
        }
        const auto counted = [this] {
            return QCoreApplication::translate("Check", "строке %1 (%2)")
                .arg(number(m_lines.ruleCount), number(m_es.RuleList.count()));
        };
        // At most one finding comes from this chain: no end marker, some other text in its place,
        // or text behind a proper marker. The last two ask `rulesBehind` whether the rest looks
        // like whole rules, and if it does the finding becomes an error, since those rules are
        // never read.
        if (!m_lines.hasEnd) {
            add(0, Severity::Warning, u"end-missing",
                QCoreApplication::translate(
                    "Check",
                    "Файл кончается сразу за последним правилом, без метки «END»: программа читает "
                    "его и так, но, возможно, конец файла потерян; проверьте, все ли правила на "
                    "месте, и допишите «END» последней строкой."));
        } else if (m_lines.endMarker != EndMarker) {
            // The record standing where «END» belongs is then the first record of an unread rule,
            // so it is quoted as that rule's name. With 12 rules read and 8 records behind them, 2
            // rules are lost and the advice is to change the count to 14.
            if (const qint64 lost = rulesBehind(); lost > 0) {
                add(m_lines.end, Severity::Error, u"end-marker",
                    QCoreApplication::translate("Check", "Правил записано больше, чем указано в ")
                        + counted()
                        //: %1 is how many rules are not read, %2 the first of them, %3 the
                        //: number of rules written.
                        + QCoreApplication::translate(
                              "Check",
                              ": программа читает только указанные, а следующие (%1, первое — "
                              "%2) не читает никогда; исправьте это число на %3.")
                              .arg(number(lost), Quoted(m_lines.endMarker),
                                   number(m_es.RuleList.count() + lost)));
            } else {
                // What follows does not divide into whole rules, so no new count can be offered,
                // and the finding stays a warning that only says where to look.
                add(m_lines.end, Severity::Warning, u"end-marker",
                    QCoreApplication::translate("Check", "За последним правилом стоит ")
                        + Quoted(m_lines.endMarker)
                        + QCoreApplication::translate(
                            "Check",
                            " вместо метки «END»: программа читает ровно столько правил, сколько "
                            "указано в ")
                        + counted()
                        + QCoreApplication::translate(
                            "Check",
                            ", и дальше не смотрит; если ниже есть ещё правила, исправьте это "
                            "число."));
            }
        } else if (m_lines.trailing > 0) {
            // Here the marker is right but whole rules follow it. Raising the count alone would
            // not do, as the marker would then be read as part of a rule, so the advice is to move
            // the rules above it first.
            if (const qint64 lost = rulesBehind(); lost > 0) {
                add(m_lines.trailing, Severity::Error, u"after-end",
                    //: %1 is how many rules stand behind the marker.
                    QCoreApplication::translate(
                        "Check",
                        "За меткой «END» записаны ещё правила (%1), но программа их не "
                        "читает никогда; перенесите их выше метки и исправьте число "
                        "правил в ")
                            .arg(number(lost))
                        + counted()
                        //: %1 is the number of rules written.
                        + QCoreApplication::translate("Check", " на %1.")
                              .arg(number(m_es.RuleList.count() + lost)));
            } else {
                add(m_lines.trailing, Severity::Warning, u"after-end",
                    QCoreApplication::translate(
                        "Check",
                        "За меткой «END» в файле ещё есть текст, но программа его не читает; если "
                        "это правила, перенесите их выше метки и исправьте число правил в ")
                        + counted() + u'.');
            }
        }

        // Notes come last and in the order the reader left them.
        for (const SessionLines::Note &note : m_lines.notes)
            checkNote(note);
    }

    // How many whole rules, four records each, stand behind the last rule read.
    qint64 rulesBehind() const
    {
        // Must agree with the number of records that the file format gives a rule.
        constexpr qint64 RuleRecords = 4;
        const qint64 records = m_lines.recordsBehind;
        // A remainder means that the text is not a run of whole rules, and the answer is 0, which
        // callers take as "cannot tell". So 8 records give 2, while 10 give 0 and not 2.
        return records % RuleRecords == 0 ? records / RuleRecords : 0;
    }

    // With `isRuleField`, tells what a field's index counts. A finding gets its rule or variable
    // number from the index only if the field belongs to that kind; fields of neither kind leave
    // both at 0.
    static bool isVarField(Field field) { return FieldInfo(field).owner == Owner::Variable; }
    static bool isRuleField(Field field) { return FieldInfo(field).owner == Owner::Rule; }

    // The treatments are a set of bits, and each is tested on its own, so one note may give
    // several findings: a text can, for instance, have blanks skipped before its opening quote and
    // words dropped after the closing one.
    void checkNote(const SessionLines::Note &note)
    {
        const qsizetype rule = isRuleField(note.field) ? note.index : 0;
        const qsizetype variable = isVarField(note.field) ? note.index : 0;
        const QString where = Capitalized(InField(m_es, note.field, note.index));

        // An error and not a warning, because part of what the file holds is already missing from
        // the knowledge base once it is read.
        if (note.treatments & SessionLines::DroppedAfterQuote) {
            add(note.line, Severity::Error, u"text-dropped",
                where + QCoreApplication::translate("Check", " за закрывающей кавычкой стоит ")
                    + Quoted(note.dropped)
                    + QCoreApplication::translate(
                        "Check",
                        ", и программа отбрасывает это при чтении; перенесите этот текст внутрь "
                        "кавычек или уберите его."),
                rule, variable);
        }
        if ((note.treatments & SessionLines::Quoted)
            && FieldText(m_es, note.field, note.index).contains(QuoteStandIn)) {
            add(note.line, Severity::Warning, u"text-quote",
                where
                    + QCoreApplication::translate(
                        "Check",
                        " стоит «”» внутри текста в кавычках: так программа сохраняет прямую "
                        "кавычку, которую такой текст нести не может, и прочитать её обратно "
                        "нельзя; если нужна прямая кавычка, уберите из текста запятые, переводы "
                        "строк и пробелы в начале, тогда кавычки вокруг него не понадобятся."),
                rule, variable);
        }
        // In a field of fixed width the position of the characters matters, so losing the leading
        // blanks shifts the whole text to the left; elsewhere they just vanish.
        if (note.treatments & SessionLines::BlanksSkipped) {
            const QString effect = FieldInfo(note.field).fixed
                ? QCoreApplication::translate(
                    "Check", "при чтении они отбрасываются, и текст сдвигается влево")
                : QCoreApplication::translate("Check", "при чтении они отбрасываются");
            add(note.line, Severity::Warning, u"text-leading-blanks",
                where + QCoreApplication::translate("Check", " перед текстом стоят пробелы: ")
                    + effect
                    + QCoreApplication::translate(
                        "Check",
                        "; уберите их или, если они нужны, возьмите текст в двойные кавычки."),
                rule, variable);
        }
        // The sentence names the 50 characters in words while the loss is worked out from
        // `FixedText::Width`, so the two have to change together. With a width of 50, a text of 57
        // characters is reported as losing 7.
        if (note.treatments & SessionLines::Cut) {
            add(note.line, Severity::Warning, u"goal-cut",
                Capitalized(FieldName(note.field))
                    //: %1 is the text's length in the file, %2 how many characters are lost.
                    + QCoreApplication::translate(
                          "Check",
                          " длиннее 50 знаков (в файле %1): программа хранит только первые 50, "
                          "последние %2 теряются; сократите текст до 50 знаков.")
                          .arg(number(note.length), number(note.length - FixedText::Width)));
        }
    }

    // ---- texts the file format or its code page cannot carry as they are ----

    void checkTexts()
    {
        for (const FieldPlace &place : TextFields(m_es)) {
            checkText(place.field, place.index, FieldText(m_es, place.field, place.index),
                      lineOf(place.field, place.index));
        }
    }

    // Gathers the reasons why a text has to be written between quotes into one finding, then
    // reports quotes inside it and characters missing from the code page. One text may therefore
    // give up to three findings.
    void checkText(Field field, qsizetype index, const QString &text, qint64 line)
    {
        // These four flags only explain. Whether the text goes between quotes is decided by
        // `WrittenInQuotes`, so a new condition there needs a flag and a branch here too, or the
        // message would come out without a reason.
        const bool comma = text.contains(u',');
        const bool lineEnd = text.contains(u'\r') || text.contains(u'\n');
        // A goal field of blanks only is how an empty goal is stored, and reads back the same.
        const bool allBlank
            = std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
        // A fixed field holding only blanks is let through, but the same blanks in another field
        // count as a fault, and so does a fixed field with blanks before a word. The test for
        // emptiness must come first, as `front` may not be called on an empty text.
        const bool blank
            = !text.isEmpty() && text.front() == u' ' && !(FieldInfo(field).fixed && allBlank);
        const bool quote = !text.isEmpty() && text.front() == u'"';
        const qsizetype rule = isRuleField(field) ? index : 0;
        const qsizetype variable = isVarField(field) ? index : 0;
        // A text that needs no quotes keeps a double quote in its middle unchanged, so the quote
        // finding further down does not concern it. The code page does, whichever way the text is
        // written.
        if (!WrittenInQuotes(text, FieldInfo(field).fixed)) {
            checkCodePage(field, index, text, line);
            return;
        }
        // Messages are built only once something is found.
        QStringList what;
        // The three lists grow together, one entry in each per cause, so that the sentence names
        // the faults, their reasons and the cures in the same order. For " а,б" the comma is told
        // first and the leading blank second.
        QStringList why;
        QStringList mend;
        if (comma) {
            what << QCoreApplication::translate("Check", "есть запятая");
            why << QCoreApplication::translate("Check", "запятая разделяет поля");
            mend << QCoreApplication::translate("Check",
                                                "замените запятую, например, точкой с запятой");
        }
        if (lineEnd) {
            what << QCoreApplication::translate("Check", "есть перевод строки");
            why << QCoreApplication::translate("Check", "конец строки разделяет поля");
            mend << QCoreApplication::translate("Check", "запишите текст в одну строку");
        }
        if (blank) {
            what << QCoreApplication::translate("Check", "первый знак — пробел");
            why << QCoreApplication::translate("Check", "пробелы в начале поля отбрасываются");
            mend << QCoreApplication::translate("Check", "уберите пробелы в начале");
        }
        if (quote) {
            what << QCoreApplication::translate("Check", "первый знак — двойная кавычка");
            why << QCoreApplication::translate("Check",
                                               "кавычка в начале поля открывает текст в кавычках");
            mend << QCoreApplication::translate("Check", "уберите кавычку в начале");
        }
        add(line, Severity::Warning, u"text-needs-quotes",
            Capitalized(InField(m_es, field, index)) + u' '
                + what.join(QCoreApplication::translate("Check", " и "))
                + QCoreApplication::translate("Check", ": в файле сессии ") + why.join(u", "_s)
                + QCoreApplication::translate(
                    "Check",
                    ", поэтому программа пишет такой текст в двойных кавычках, которых сам "
                    "формат не знает, и другая программа для файлов .exs прочтёт его иначе; ")
                + mend.join(u", "_s) + u'.',
            rule, variable);
        // Reached only by texts that go between quotes, where an inner quote would end the text
        // too early and is replaced on saving. In «а "б", в» the comma forces the outer quotes,
        // and both inner ones become «”».
        if (text.contains(u'"')) {
            add(line, Severity::Warning, u"text-quote",
                Capitalized(InField(m_es, field, index))
                    + QCoreApplication::translate(
                        "Check",
                        " есть двойная кавычка, а сам текст пишется в кавычках: при сохранении она "
                        "станет «”»; замените её «ёлочками» или уберите из текста то, из-за чего "
                        "он пишется в кавычках."),
                rule, variable);
        }
        // Repeated here because the early return above covers only the texts written without
        // quotes.
        checkCodePage(field, index, text, line);
    }

    void checkCodePage(Field field, qsizetype index, const QString &text, qint64 line)
    {
        // Gives one finding per text with the number of characters that would be lost, not one per
        // character, so a text in a foreign script does not flood the list.
        const qsizetype lacking = UnencodableCount(text);
        if (lacking == 0)
            return;
        add(line, Severity::Warning, u"text-not-1251",
            Capitalized(InField(m_es, field, index))
                + QCoreApplication::translate(
                      "Check",
                      " есть знаки, которых нет в кодировке Windows-1251 (%1): при сохранении "
                      "каждый из них станет «?»; замените их русскими или латинскими буквами и "
                      "обычными знаками.")
                      .arg(number(lacking)),
            isRuleField(field) ? index : 0, isVarField(field) ? index : 0);
    }

    // ---- value texts in the "XX.название" form ----

    static bool wholeNumber(QStringView two)
    {
        QString digits;
        for (QChar c : two) {
            if (c != u' ')
                digits.append(c);
        }
        qsizetype i = 0;
        if (i < digits.size() && (digits.at(i) == u'+' || digits.at(i) == u'-'))
            ++i;
        // Catches both two blanks, where nothing is left, and a sign with no digit after it, such
        // as "+ ".
        if (i == digits.size())
            return false;
        for (; i < digits.size(); ++i) {
            // `isDigit` also accepts decimal digits of other scripts, all of which lie above '9',
            // so the second test narrows it to 0 to 9.
            if (!digits.at(i).isDigit() || digits.at(i).unicode() > u'9')
                return false;
        }
        return true;
    }

    // Takes the three value texts of each variable and reports the first way in which a text
    // misses the form, together with an example of how it could be written.
    void checkValues()
    {
        for (qsizetype v = 1; v <= m_es.VarList.count(); ++v) {
            const ORVvar &var = m_es.VarList.at(v);
            // Pointers spare a copy of each text; they stay valid because the knowledge base is
            // not changed during the checks.
            const QString *values[3] = { &var.var1(), &var.var2(), &var.var3() };
            for (int slot = 1; slot <= 3; ++slot) {
                const QString &text = *values[slot - 1];
                // An empty slot means that the variable has no such value, which is no fault.
                if (text.isEmpty())
                    continue;
                QString fault;
                QString example;
                // The length is tested first so that the third character exists when it is looked
                // at. The whole text is then taken as the name: "да" gives the example "01.да".
                if (text.size() < 3 || text.at(2) != u'.') {
                    fault = QCoreApplication::translate("Check", "третий знак не точка");
                    example = u"01."_s + text;
                } else if (!wholeNumber(QStringView(text).first(2))) {
                    // The point is in place but the weight is not a number, so only the weight is
                    // replaced: "аб.да" gives "01.да".
                    fault = Quoted(text.left(2))
                        + QCoreApplication::translate("Check", " перед точкой — не целое число");
                    example = u"01."_s + text.mid(3);
                } else if (text.mid(3).trimmed().isEmpty()) {
                    // The weight is good and is kept in the example: "05. " gives "05.название".
                    fault = QCoreApplication::translate("Check", "после точки нет названия");
                    example = text.left(3) + QCoreApplication::translate("Check", "название");
                } else {
                    continue;
                }
                // The field is reached by counting on from `Var1`, so the three value fields must
                // follow one another in the enumeration; slot 3 is `Var1` plus 2.
                add(lineOf(Field(int(Field::Var1) + slot - 1), v), Severity::Warning, u"value-form",
                    QCoreApplication::translate("Check", "Значение ") + Quoted(text) + u' '
                        + varOf(v)
                        + QCoreApplication::translate(
                            "Check",
                            " записано не в виде «XX.название» (два знака веса, точка, "
                            "название): ")
                        + fault
                        + QCoreApplication::translate("Check", "; запишите его, например, как ")
                        + Quoted(example) + u'.',
                    0, v);
            }
        }
    }

    // ---- rule names ----

    void indexNames()
    {
        m_byName.reserve(m_es.RuleList.count());
        // Positions are added in rising order, so the first entry under a name is the earliest
        // rule that bears it. The messages that point to "the" rule of a name rely on this.
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p)
            m_byName[m_es.RuleList.at(p).RuleName()].append(p);
    }

    // Expects a rule position from 1 up to the number of rules; position 0 is no rule, though its
    // slot exists.
    const GoalTreeNode &nodeOf(qsizetype p) const { return m_tree.nodes.at(m_nodeOf[size_t(p)]); }

    // Where the goal tree shows rule p, as a clause: "дерево целей показывает его под целью с
    // пометкой".
    QString treePlace(qsizetype p) const
    {
        const GoalTreeNode &node = nodeOf(p);
        // Must be asked before the parent: a rule that could not be placed where it asks to be
        // stands under the goal with a mark, and the plain "directly under the goal" would hide
        // that mark.
        if (node.misplaced)
            return QCoreApplication::translate("Check",
                                               "дерево целей показывает его под целью с пометкой");
        // Node 0 is the goal itself, so a parent of 0 means that no other rule lies between.
        if (node.parent == 0)
            return QCoreApplication::translate("Check",
                                               "дерево целей показывает его прямо под целью");
        return QCoreApplication::translate("Check", "дерево целей показывает его под правилом ")
            + Quoted(m_es.RuleList.at(m_tree.nodes.at(node.parent).rule).RuleName());
    }

    // Reports at most one fault of the name per rule, the first that fits in the order below, and
    // apart from that an empty explanation. Most of the name faults are taken from the marks of
    // the goal tree, so that the findings and the drawn tree cannot disagree.
    void checkRuleNames()
    {
        using Misplaced = GoalTreeNode::Misplaced;
        // Has to precede the loop, which looks up the first bearer of a repeated name;
        // `checkParents` later uses the same index.
        indexNames();
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p) {
            const ORVrule &rule = m_es.RuleList.at(p);
            const QString &name = rule.RuleName();
            const qint64 line = lineOf(Field::RuleName, p);
            const GoalTreeNode::MisplacedSet faults = nodeOf(p).misplaced;
            if (faults.testFlag(Misplaced::EmptyName)) {
                add(line, Severity::Warning, u"name-empty",
                    QCoreApplication::translate(
                        "Check",
                        "У правила %1 нет имени: в дереве целей оно стоит под целью с пометкой, и "
                        "подчинить ему другие правила нельзя; дайте правилу своё имя.")
                        .arg(p),
                    p);
            } else if (faults.testFlag(Misplaced::GoalName)) {
                add(line, Severity::Warning, u"name-goal",
                    QCoreApplication::translate(
                        "Check",
                        "Правило названо «Goal», а это имя цели в дереве целей: там правило стоит "
                        "с "
                        "пометкой, а правила с родителем «Goal» показываются прямо под целью, хотя "
                        "в выводы попадают вслед за этим правилом; дайте правилу другое имя."),
                    p);
            } else if (name == QStringView(RootParent)) {
                // Compared by text rather than by a mark of the tree. It stands before the test
                // for repetition, so a second rule with this name is told about the word itself,
                // which is the fault to mend first.
                add(line, Severity::Warning, u"name-root",
                    QCoreApplication::translate(
                        "Check",
                        "Правило названо «нет», а это слово помечает правила прямо под целью: "
                        "правило с родителем «нет» никогда не станет его потомком; дайте правилу "
                        "другое имя."),
                    p);
            } else if (faults.testFlag(Misplaced::RepeatedName)) {
                // The mark is set on the later bearers of a name, so the rule pointed to is the
                // earlier one. With rules 2 and 5 both named «р1», the finding is on rule 5 and
                // names rule 2.
                add(line, Severity::Warning, u"name-repeated",
                    QCoreApplication::translate("Check", "Имя ") + Quoted(name)
                        + QCoreApplication::translate("Check", " уже есть у правила ")
                        + ruleAt(m_byName.value(name).first())
                        + QCoreApplication::translate(
                            "Check",
                            ": правило с таким родителем попадает в выводы за каждое выполненное "
                            "правило с этим именем, а в дереве целей стоит только под первым; "
                            "дайте правилу своё имя."),
                    p);
            }
            // Not part of the chain above, so a rule with a bad name can get this finding as well.
            // An explanation of blanks only counts as empty.
            if (rule.RuleExplanation().trimmed().isEmpty()) {
                add(lineOf(Field::RuleExplanation, p), Severity::Warning, u"explanation-empty",
                    QCoreApplication::translate("Check", "Объяснение ") + ruleOf(p)
                        + QCoreApplication::translate(
                            "Check",
                            " пустое: когда правило попадает в выводы, там стоит строка с одним "
                            "номером; впишите объяснение."),
                    p);
            }
        }
    }

    // "3" or "3 (строка 17)": where another rule stands.
    QString ruleAt(qsizetype p) const
    {
        // Without a file `lineOf` gives 0, and then the bare number is the best that can be said.
        const qint64 line = lineOf(Field::RuleName, p);
        return line > 0
            ? QCoreApplication::translate("Check", "%1 (строка %2)").arg(number(p), number(line))
            : number(p);
    }

    // ---- parents ----

    // Strongly connected parts of the graph from each rule name to the names its rules give as
    // parents. Names are nodes rather than rules, so that many rules sharing one name do not
    // make the graph quadratic.
    void findCycles()
    {
        QHash<QString, int> id;
        id.reserve(m_byName.size());
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p) {
            const QString &name = m_es.RuleList.at(p).RuleName();
            // The size is taken before the name goes in, so names get the numbers 0, 1, 2 and so
            // on without gaps and can index the vectors below.
            if (!id.contains(name))
                id.insert(name, int(id.size()));
        }
        const int n = int(id.size());
        std::vector<std::vector<int>> edges(static_cast<size_t>(n));
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p) {
            const ORVrule &rule = m_es.RuleList.at(p);
            if (rule.RuleParent() == rule.RuleName())
                continue; // a rule of its own name has its own finding
            // A parent that names no rule gets no edge, as nothing can lead back from it. Rules
            // that share a name add their edges to the same node.
            const auto to = id.constFind(rule.RuleParent());
            if (to != id.constEnd())
                edges[size_t(id.value(rule.RuleName()))].push_back(to.value());
        }

        // Tarjan's algorithm without recursion: a knowledge base may chain thousands of rules.
        m_component.assign(size_t(n), -1);
        // `order` is the number at which a name was first reached, with -1 for not yet; `low` is
        // the smallest such number known to be reachable among names still on the stack.
        std::vector<int> order(size_t(n), -1);
        std::vector<int> low(size_t(n), 0);
        std::vector<char> onStack(size_t(n), 0);
        std::vector<int> stack;
        // Stands in for the call stack: each entry is a name and the position of the next edge to
        // follow from it.
        std::vector<std::pair<int, size_t>> calls;
        int counter = 0;
        int components = 0;
        for (int start = 0; start < n; ++start) {
            if (order[size_t(start)] != -1)
                continue;
            calls.emplace_back(start, 0);
            order[size_t(start)] = low[size_t(start)] = counter++;
            stack.push_back(start);
            onStack[size_t(start)] = 1;
            while (!calls.empty()) {
                // These are references into the last entry of `calls`. Adding an entry may move
                // the storage and leave them dangling, so after `emplace_back` nothing may touch
                // them before the loop comes round and binds them again.
                auto &[node, next] = calls.back();
                const std::vector<int> &out = edges[size_t(node)];
                if (next < out.size()) {
                    // The position is advanced before going down, so that the name resumes at its
                    // next edge when the walk returns to it.
                    const int to = out[next++];
                    if (order[size_t(to)] == -1) {
                        order[size_t(to)] = low[size_t(to)] = counter++;
                        stack.push_back(to);
                        onStack[size_t(to)] = 1;
                        calls.emplace_back(to, 0);
                    } else if (onStack[size_t(to)]) {
                        // An edge to a name still on the stack may close a circle and lowers
                        // `low`. A name already taken off belongs to a finished component, which
                        // cannot lead back here, so its number must not count.
                        low[size_t(node)] = std::min(low[size_t(node)], order[size_t(to)]);
                    }
                    continue;
                }
                // A copy, because `node` refers to the entry that the next line removes.
                const int done = node;
                calls.pop_back();
                if (!calls.empty()) {
                    const int caller = calls.back().first;
                    // What a recursive call would do on return: the caller can reach whatever the
                    // finished name reaches.
                    low[size_t(caller)] = std::min(low[size_t(caller)], low[size_t(done)]);
                }
                // Nothing earlier can be reached from this name, so it was the first of its
                // component to be visited, and the names above it on the stack are the rest. For а
                // and б pointing at each other, б ends with `low` 0 and `order` 1 and stays; а has
                // 0 and 0 and takes both off.
                if (low[size_t(done)] == order[size_t(done)]) {
                    int member = -1;
                    int size = 0;
                    do {
                        member = stack.back();
                        stack.pop_back();
                        onStack[size_t(member)] = 0;
                        m_component[size_t(member)] = components;
                        ++size;
                    } while (member != done);
                    // Pushed in step with the counter, so that the number of a component is also
                    // its index in this vector.
                    m_componentSize.push_back(size);
                    ++components;
                }
            }
        }
        m_nameId = std::move(id);
    }

    // The cycle of names that rule p's parent link lies on; nothing when it lies on none.
    std::optional<int> cycleOf(qsizetype p) const
    {
        const ORVrule &rule = m_es.RuleList.at(p);
        // Every rule name was numbered by `findCycles`, so this lookup finds its entry; that
        // method must have run before.
        const int from = m_component[size_t(m_nameId.value(rule.RuleName()))];
        const auto to = m_nameId.constFind(rule.RuleParent());
        // A link inside one component lies on a circle, since its far end leads back to its start.
        // A rule hanging below a circle has its parent in another component and is not counted as
        // part of it. The size test drops a name that is alone in its component.
        if (to == m_nameId.constEnd() || m_component[size_t(to.value())] != from
            || m_componentSize[size_t(from)] < 2)
            return std::nullopt;
        return from;
    }

    // The names on a cycle, in the order their first rules stand.
    QString cycleNames(int component) const
    {
        QStringList names;
        constexpr qsizetype maxNames = 6;
        qsizetype total = 0;
        QHash<QString, bool> seen;
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p) {
            const QString &name = m_es.RuleList.at(p).RuleName();
            // Several rules may share a name, and `seen` lets it be listed and counted once.
            if (m_component[size_t(m_nameId.value(name))] != component || seen.contains(name))
                continue;
            seen.insert(name, true);
            // Names past the sixth are still counted, so that the rest can be told as a number: a
            // circle of 8 shows 6 names and "и ещё 2".
            if (++total <= maxNames)
                names << Quoted(name);
        }
        QString text = names.join(u", "_s);
        if (total > maxNames)
            text += QCoreApplication::translate("Check", " и ещё %1").arg(number(total - maxNames));
        return text;
    }

    // Finds the root word written with capitals or with blanks around it, such as " Нет". The
    // exact word also passes, so callers have to set that case aside first, as `checkParents`
    // does.
    static bool looksLikeRoot(const QString &parent)
    {
        return parent.trimmed().toLower() == QStringView(RootParent);
    }

    // What a parent text that names no rule was probably meant to be, as a clause to add.
    QString parentHint(const QString &parent)
    {
        // Built at the first need and kept, since a knowledge base whose parents are in order
        // never asks for it, and one with many wrong parents would otherwise gather the names anew
        // each time.
        if (!m_suggester) {
            QStringList names;
            names.reserve(m_es.RuleList.count());
            for (const ORVrule &rule : m_es.RuleList)
                names.append(rule.RuleName());
            m_suggester = std::make_unique<NameSuggester>(names, NameSuggester::Match::Whole);
        }
        const std::optional<Suggestion> near = m_suggester->suggest(parent);
        if (!near)
            return LookAlikeNote(parent, RootParent);
        // The suggester was given the names in rule order and counts from 0, while rules count
        // from 1: index 4 is rule 5.
        const qsizetype p = near->index + 1;
        const QString &name = m_suggester->name(near->index);
        if (!near->blanks)
            return MeantHint(parent, name);
        // Finds out which of the two texts carries the stray blank. If the rule's name has clean
        // edges it is the parent's text, as with parent "р1 " and rule "р1"; otherwise the rule's
        // name is blamed, also when both have blanks.
        const QString &blanked = name.trimmed() == name ? parent : name;
        const QString where = blanked.startsWith(u' ') && blanked.endsWith(u' ')
            ? QCoreApplication::translate("Check", "в начале и в конце")
            : blanked.startsWith(u' ') ? QCoreApplication::translate("Check", "в начале")
                                       : QCoreApplication::translate("Check", "в конце");
        // The finding sits on the rule whose parent is wrong. When the blank is in the other
        // rule's name, the message below has to say where that rule stands, as the cure is there.
        if (blanked == parent)
            return QCoreApplication::translate("Check", " (в нём лишний пробел ") + where + u", "_s
                + Quoted(ShowEdgeBlanks(parent))
                + QCoreApplication::translate("Check", ", а правило называется ") + Quoted(name)
                + u')';
        return QCoreApplication::translate("Check", " (у правила ") + ruleAt(p)
            + QCoreApplication::translate("Check", " в имени пробел ") + where + u", "_s
            + Quoted(ShowEdgeBlanks(name)) + u')';
    }

    // Gives each rule at most one finding about its parent. The order of the tests matters: the
    // empty text, the rule's own name and «Goal» have meanings of their own and must be dealt with
    // before the general cases of a parent that is missing or stands later.
    void checkParents()
    {
        using Misplaced = GoalTreeNode::Misplaced;
        // Has to come before the next line, which takes its size from the components found, and
        // before any call of `cycleOf`.
        findCycles();
        std::vector<char> cycleReported(m_componentSize.size(), 0);
        //: «нет» is the session file's word for "no parent" and stays as it is.
        const QString mendEarlier
            = QCoreApplication::translate("Check", "укажите «нет» или имя правила выше");
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p) {
            const ORVrule &rule = m_es.RuleList.at(p);
            const QString &parent = rule.RuleParent();
            // The exact word for "no parent" needs no rule of that name, so none of the tests
            // below applies.
            if (parent == QStringView(RootParent))
                continue;
            const qint64 line = lineOf(Field::RuleParent, p);
            // How the inference lists the rule and where the tree shows it, each from its home.
            const bool neverListed = m_plan.parentGroup[size_t(p - 1)] == InferencePlan::NoParent;
            const bool underParent = !nodeOf(p).misplaced.testFlag(Misplaced::ParentNotEarlier);
            const QString of = ruleOf(p);
            if (parent.isEmpty()) {
                // An empty parent is matched like any other text: if some rule has an empty name,
                // this one is listed after it and the finding is only a warning.
                if (neverListed) {
                    add(line, Severity::Error, u"parent-empty",
                        QCoreApplication::translate("Check", "У ") + of
                            + QCoreApplication::translate(
                                "Check",
                                " не указан родитель, поэтому оно никогда не попадёт в выводы; ")
                            + mendEarlier + u'.',
                        p);
                } else {
                    add(line, Severity::Warning, u"parent-empty",
                        QCoreApplication::translate("Check", "У ") + of
                            + QCoreApplication::translate(
                                "Check",
                                " не указан родитель: в выводы оно попадает вслед за правилом без "
                                "имени, а ")
                            + treePlace(p)
                            + QCoreApplication::translate(
                                "Check", "; дайте тому правилу имя и укажите его здесь."),
                        p);
                }
            } else if (parent == rule.RuleName()) {
                // The rule itself is among the bearers of its name, so 1 means that it has no
                // namesakes.
                const qsizetype namesakes = m_byName.value(parent).size();
                const QString listed = namesakes == 1
                    ? QCoreApplication::translate(
                        "Check",
                        "в выводы оно попадает, только когда выполняется само, как правило с "
                        "родителем «нет»")
                    : QCoreApplication::translate(
                          "Check",
                          "это имя носят и другие правила, и в выводы оно попадает за каждое "
                          "выполненное правило с именем ")
                        + Quoted(parent) + QCoreApplication::translate("Check", ", за себя тоже");
                add(line, Severity::Warning, u"parent-self",
                    ruleNamed(p)
                        + QCoreApplication::translate("Check", " названо родителем самого себя: ")
                        + listed + QCoreApplication::translate("Check", ", а ") + treePlace(p)
                        + u"; "_s + mendEarlier + u'.',
                    p);
            } else if (parent == GoalKey) {
                // The tree takes «Goal» for the goal, but the inference looks for a rule of that
                // name. Without one the rule is never listed, which makes this an error; with one
                // it is listed after that rule though drawn elsewhere.
                if (neverListed) {
                    add(line, Severity::Error, u"parent-goal",
                        QCoreApplication::translate("Check", "Родитель ") + of
                            + QCoreApplication::translate(
                                "Check",
                                " — «Goal»: дерево целей показывает правило прямо под целью, но "
                                "выводы ищут правило с именем «Goal», а его нет, и правило никогда "
                                "не попадёт в выводы; укажите родителем «нет»."),
                        p);
                } else {
                    add(line, Severity::Warning, u"parent-goal",
                        QCoreApplication::translate("Check", "Родитель ") + of
                            + QCoreApplication::translate(
                                "Check",
                                " — «Goal»: в выводы оно попадает вслед за правилом «Goal», а "
                                "дерево целей показывает его прямо под целью; переименуйте то "
                                "правило и укажите здесь его новое имя."),
                        p);
                }
            } else if (neverListed) {
                // Asked before the general case, so that " Нет" is answered with the right
                // spelling instead of a search for a rule with a similar name.
                if (looksLikeRoot(parent)) {
                    add(line, Severity::Error, u"parent-not-root",
                        QCoreApplication::translate("Check", "Родитель ") + of
                            + QCoreApplication::translate("Check", " записан как ")
                            + Quoted(ShowEdgeBlanks(parent))
                            + QCoreApplication::translate(
                                "Check",
                                ", а правила прямо под целью помечает только «нет» — строчными "
                                "буквами и без пробелов, поэтому правило ждёт родителя с таким "
                                "именем и никогда не попадёт в выводы; напишите «нет»."),
                        p);
                } else {
                    // Both names go into one `arg` call, so a percent sign in the parent's text
                    // cannot be mistaken for the place of the second.
                    add(line, Severity::Error, u"parent-missing",
                        //: %1 is the parent's name as written, %2 the rule ("правила «р3»").
                        QCoreApplication::translate("Check", "Родитель %1 %2")
                                .arg(Quoted(parent), of)
                            + QCoreApplication::translate(
                                "Check", " не совпадает с именем ни одного правила")
                            + parentHint(parent)
                            + QCoreApplication::translate(
                                "Check", ", поэтому оно никогда не попадёт в выводы; ")
                            + mendEarlier + u'.',
                        p);
                }
            } else if (!underParent) {
                const QList<qsizetype> named = m_byName.value(parent);
                if (const std::optional<int> cycle = cycleOf(p)) {
                    // A circle is reported once, at the first of its rules to get here; the others
                    // would repeat the same list of names. For rule 1 «а» with parent «б» and rule
                    // 2 «б» with parent «а», the finding stands at rule 1.
                    if (cycleReported[size_t(*cycle)])
                        continue;
                    cycleReported[size_t(*cycle)] = 1;
                    add(line, Severity::Warning, u"parent-cycle",
                        QCoreApplication::translate("Check", "Правила ") + cycleNames(*cycle)
                            + QCoreApplication::translate(
                                "Check",
                                " называют друг друга родителями по кругу: ни одно из них не "
                                "подчинено цели, в дереве целей круг висит под целью с пометкой, "
                                "а в выводы каждое попадает лишь вслед за выполненным правилом "
                                "этого круга; разорвите круг, указав у ")
                            + of
                            + QCoreApplication::translate("Check",
                                                          " родителем «нет» или правило выше."),
                        p);
                } else {
                    // A warning, because the inference finds the parent wherever it stands and
                    // only the tree needs it earlier. If several rules bear the parent's name, the
                    // first of them is the one pointed to.
                    add(line, Severity::Warning, u"parent-later",
                        //: %1 is the parent's name as written, %2 the rule ("правила «р3»").
                        QCoreApplication::translate("Check", "Родитель %1 %2")
                                .arg(Quoted(parent), of)
                            + QCoreApplication::translate("Check", " стоит ниже него, в правиле ")
                            + ruleAt(named.first())
                            + QCoreApplication::translate("Check",
                                                          ": выводы находят его и так, но ")
                            + treePlace(p)
                            + QCoreApplication::translate(
                                "Check", "; перенесите правило ниже его родителя."),
                        p);
                }
            }
        }
    }

    const ES &m_es;
    const SessionLines &m_lines;
    const InferencePlan &m_plan;
    // Decided once in the constructor; when false, `checkFile` does nothing and `lineOf` gives 0.
    const bool m_fromFile;
    GoalTree m_tree;
    std::vector<qsizetype> m_nodeOf; // per rule position: its node in the tree
    std::unique_ptr<NameSuggester> m_suggester; // made at the first parent that names no rule
    QList<Finding> m_findings;
    // Positions of the rules under each name, in rising order; filled by `indexNames`.
    QHash<QString, QList<qsizetype>> m_byName;
    // Number of each distinct rule name, used as index into `m_component`. This and the two
    // vectors below are empty until `findCycles` has run.
    QHash<QString, int> m_nameId;
    // For each name number, the component it belongs to.
    std::vector<int> m_component;
    // For each component, how many distinct names it holds; 2 or more means a circle.
    std::vector<int> m_componentSize;
};

} // namespace

QList<Finding> CheckStructure(const ES &es, const SessionLines &lines, const InferencePlan &plan)
{
    // The temporary checker lives until `run` has handed over its list, and the findings own their
    // texts, so nothing in the result refers back to it or to the arguments.
    return Checker(es, lines, plan).run();
}

// For callers that have no plan at hand. The plan made here lasts until the inner call has
// returned, which is as long as the checker's reference to it is used. A caller that already has
// one should pass it and spare the second computation; it must come from the same knowledge base,
// as it is indexed by rule position.
QList<Finding> CheckStructure(const ES &es, const SessionLines &lines)
{
    return CheckStructure(es, lines, PlanInference(es));
}

} // namespace orvik
