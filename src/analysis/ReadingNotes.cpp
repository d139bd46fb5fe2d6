// SPDX-License-Identifier: MIT
#include "ReadingNotes.h"

#include "ConditionLayout.h"

#include "model/VarIndex.h"

#include <QHash>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Tells how the operator that was read differs from what is written. The result written is filled
// only together with NotEqualAsEqual; every other return leaves it as it was.
ConditionNotes::Op operatorNote(const QString &condition, const ConditionParts &parts,
                                QString &written)
{
    using Op = ConditionNotes::Op;
    // The layout costs a scan or two of the condition; most conditions hold none of the
    // characters that could make an operator other than it looks.
    const bool angles = condition.contains(u'<') || condition.contains(u'>');
    const bool nots = condition.contains(u'!') || condition.contains(u'/')
        || condition.contains(u'~') || condition.contains(u'≠');
    switch (parts.op) {
    case Operator::None: {
        if (!angles && !nots)
            return Op::AsWritten;
        // A "≠" is reported ahead of stray angle brackets, so a condition with both gets
        // NotEqualSign.
        if (nots && NotEqualSpelling(condition, LayoutOf(condition, parts)) == u"≠")
            return Op::NotEqualSign;
        return angles && AnglesOutsideParts(condition, parts) ? Op::LoneAngles : Op::AsWritten;
    }
    case Operator::NotEqual:
        // "<>" holds no "=" itself, so without that character there cannot be a second operator
        // and the costlier test is skipped.
        return condition.contains(u'=') && BothOperators(condition, parts.op) ? Op::LastOfBoth
                                                                              : Op::AsWritten;
    case Operator::Equal:
        break;
    }
    // The order decides which note a condition gets when several fit: two operators first, then
    // another spelling of "not equal", then angle brackets that were passed over.
    if (angles && BothOperators(condition, parts.op))
        return Op::LastOfBoth;
    if (nots) {
        const QString notEqual = NotEqualSpelling(condition, LayoutOf(condition, parts));
        // "≠" has a note of its own only where no operator was read; here it falls through to the
        // angle bracket test.
        if (!notEqual.isEmpty() && notEqual != u"≠") {
            written = notEqual;
            return Op::NotEqualAsEqual;
        }
    }
    return angles && AnglesOutsideParts(condition, parts) ? Op::AnglesPassedOver : Op::AsWritten;
}

} // namespace

// Entry r of the result belongs to plan.tests[r], parts[r] and rule r + 1, so plan and parts must
// both be made from this es with its rules unchanged. The first loop notes operators and variables
// and queues value lookups; the second turns the answers into notes. Rules that are skipped keep
// the default note.
std::vector<ConditionNotes> NoteConditions(const ES &es, const InferencePlan &plan,
                                           const std::vector<ConditionParts> &parts)
{
    const qsizetype count = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    std::vector<ConditionNotes> notes(plan.tests.size());
    // The lookups are made only when some condition needs them. The values' owners are looked
    // up together, as the inference's own lookup does, at a cost that follows the lookups rather
    // than the texts.
    std::optional<QHash<QString, qsizetype>> exactName; // the last position with this very name
    // Three texts per variable, in order, so value slot s of variable k is at 3 * (k - 1) + s - 1;
    // the division after the lookups relies on this. The views own nothing: es must not change
    // while they are in use.
    std::vector<QStringView> valueTexts;
    valueTexts.reserve(size_t(3 * count));
    for (qsizetype k = 1; k <= count; ++k) {
        for (int slot = 1; slot <= 3; ++slot)
            valueTexts.emplace_back(es.VarList.at(k).value(slot));
    }
    LastContaining values(std::move(valueTexts));
    std::vector<std::pair<size_t, int>> asked; // rule and lookup
    for (size_t r = 0; r < plan.tests.size(); ++r) {
        const RuleTest &test = plan.tests[r];
        const QString &condition = es.RuleList.at(qsizetype(r) + 1).RuleCondition();
        if (test.reading == RuleReading::EmptyCondition || condition.isEmpty())
            continue;
        const ConditionParts &read = parts[r];
        ConditionNotes &note = notes[r];
        note.op = operatorNote(condition, read, note.written);
        const qsizetype pos = test.position;
        // Position 0 means that the condition reads no variable, so only its operator can be
        // noted.
        if (pos == 0)
            continue;
        const ORVvar &tested = es.VarList.at(pos);

        if (read.variable.isEmpty()) {
            // Both cases give an empty variable text; the opening bracket tells a name left empty
            // from a missing bracket.
            note.variable = condition.startsWith(u'(') ? ConditionNotes::Variable::EmptyName
                                                       : ConditionNotes::Variable::NoBracket;
        } else if (read.variable != tested.VarName()) {
            // Built at the first name that differs from the tested variable's, then reused for
            // later rules. Insert overwrites, so if variables 2 and 5 share a name, the map holds
            // 5.
            if (!exactName) {
                exactName.emplace();
                for (qsizetype k = 1; k <= count; ++k)
                    exactName->insert(es.VarList.at(k).VarName(), k);
            }
            // 0 stands for no such name. A hit is always another variable than the tested one,
            // whose name has just been found to differ.
            if (const qsizetype named = exactName->value(read.variable, 0); named > 0) {
                note.variable = ConditionNotes::Variable::NamedEarlier;
                note.namedAt = named;
            }
        }

        // With slot 0 the value text was found nowhere, so there is no owner to ask for. The rule
        // index travels with the lookup because skipped rules make the two numberings differ.
        if (test.slot != 0)
            asked.emplace_back(r, values.add(read.value));
    }
    if (asked.empty())
        return notes;
    // Every lookup has to be added before this call, and the answers are read only after it.
    values.resolve();
    for (const auto &[r, lookup] : asked) {
        const int last = values.answer(lookup);
        // Turns the flat index back into a variable position: index 7 gives 7 / 3 + 1 = 3, the
        // second value of variable 3. A negative index means no match and becomes 0.
        const qsizetype owner = last < 0 ? 0 : last / 3 + 1;
        const qsizetype pos = plan.tests[r].position;
        if (owner == 0 || owner == pos)
            continue;
        ConditionNotes &note = notes[r];
        note.valueAt = owner;
        const ORVvar &tested = es.VarList.at(pos);
        // The loop does not stop at a match, so the highest slot wins: a text found in values 1
        // and 3 gives 3. Without a match ownSlot keeps its default.
        for (int s = 1; s <= 3; ++s) {
            if (HasSubstr(tested.value(s), parts[r].value))
                note.ownSlot = s;
        }
    }
    return notes;
}

} // namespace orvik
