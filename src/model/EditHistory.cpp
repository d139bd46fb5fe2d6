// SPDX-License-Identifier: MIT
#include "EditHistory.h"

namespace orvik {

namespace {

// Keeps undo and redo as differences between two states of a knowledge base, not as whole copies.
// Recording compares the states before and after a change and stores a step, or joins it to the
// last one; undo and redo walk m_done over the steps and apply one backward or forward. Steps
// below m_done are in effect, those from it on can be redone. List changes are held by position,
// so a step fits only the state its neighbour left.
template<typename T>
ListDelta<T> Diff(const OrderedList<T> &before, const OrderedList<T> &after)
{
    ListDelta<T> delta;
    const qsizetype n = before.count();
    const qsizetype m = after.count();
    // A list that the change did not touch still shares its records with the copy taken
    // before it.
    if (n == m && (n == 0 || &*before.begin() == &*after.begin()))
        return delta;
    qsizetype head = 0;
    while (head < n && head < m && before.at(head + 1) == after.at(head + 1))
        ++head;
    // The bounds keep the tail from counting a record the head already took: from A A to A the
    // head is 1 and the tail 0, so position 2 is the one removed.
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && before.at(n - tail) == after.at(m - tail))
        ++tail;
    // With equal counts no position shifts, so only the records that differ are kept, each under
    // its own position.
    if (n == m) {
        for (qsizetype p = head + 1; p <= n - tail; ++p) {
            if (!(before.at(p) == after.at(p)))
                delta.replaced.append({ p, before.at(p), after.at(p) });
        }
        return delta;
    }
    // Both runs begin here: A B C to A C gives head 1, tail 1, at 2, with B removed and nothing
    // inserted.
    delta.at = head + 1;
    for (qsizetype p = head + 1; p <= n - tail; ++p)
        delta.removed.append(before.at(p));
    for (qsizetype p = head + 1; p <= m - tail; ++p)
        delta.inserted.append(after.at(p));
    return delta;
}

// One delta serves both ways: backward, the inserted run is taken out and the removed one put
// back. The list must stand as the delta's starting side left it.
template<typename T>
void Apply(OrderedList<T> &list, const ListDelta<T> &delta, bool forward)
{
    for (const auto &replaced : delta.replaced)
        list.at(replaced.position) = forward ? replaced.after : replaced.before;
    if (delta.at == 0)
        return;
    const QList<T> &out = forward ? delta.removed : delta.inserted;
    const QList<T> &in = forward ? delta.inserted : delta.removed;
    Q_ASSERT(delta.at + out.size() <= list.count() + 1);
    // A few records are moved in place; a long run is cheaper to lay out anew than to open a
    // gap for record by record.
    constexpr qsizetype InPlace = 8;
    if (out.size() + in.size() <= InPlace) {
        // Each removal moves the next record down to the same position.
        for (qsizetype k = 0; k < out.size(); ++k)
            list.removeAt(delta.at);
        for (qsizetype k = 0; k < in.size(); ++k) {
            // Past the last record there is nothing to insert before, as when a run goes back at
            // the end of the list.
            if (delta.at + k > list.count())
                list.append(in.at(k));
            else
                list.insertBefore(delta.at + k, in.at(k));
        }
        return;
    }
    OrderedList<T> rebuilt;
    rebuilt.reserve(list.count() - out.size() + in.size());
    for (qsizetype p = 1; p < delta.at; ++p)
        rebuilt.append(list.at(p));
    for (const T &record : in)
        rebuilt.append(record);
    for (qsizetype p = delta.at + out.size(); p <= list.count(); ++p)
        rebuilt.append(list.at(p));
    list = std::move(rebuilt);
}

// Step::goals is indexed in this order, so both overloads must list the texts alike.
std::array<FixedText *, 4> Goals(KnowledgeBase &kb)
{
    return { &kb.GoalText, &kb.GoalPlus, &kb.GoalZero, &kb.GoalMinus };
}

std::array<const FixedText *, 4> Goals(const KnowledgeBase &kb)
{
    return { &kb.GoalText, &kb.GoalPlus, &kb.GoalZero, &kb.GoalMinus };
}

} // namespace

bool EditHistory::record(const KnowledgeBase &before, const KnowledgeBase &after, Merge merge)
{
    Step step;
    step.vars = Diff(before.VarList, after.VarList);
    step.rules = Diff(before.RuleList, after.RuleList);
    if (before.SessionName != after.SessionName)
        step.name = std::array<QString, 2> { before.SessionName, after.SessionName };
    const auto was = Goals(before);
    const auto is = Goals(after);
    bool goals = false;
    for (size_t k = 0; k < was.size(); ++k) {
        if (!(*was[k] == *is[k])) {
            step.goals[k] = std::array<FixedText, 2> { *was[k], *is[k] };
            goals = true;
        }
    }
    // An unchanged base leaves before the history is touched, so undone steps can still be redone.
    if (step.vars.isEmpty() && step.rules.isEmpty() && !step.name && !goals)
        return false;
    step.merge = merge;

    // A new change drops the undone steps, whose positions no longer fit.
    m_steps.resize(m_done);
    // A keystroke joins the keystrokes before it: the step keeps their first "before" and
    // takes this "after".
    if (merge != Merge::No && !m_sealed && !m_steps.isEmpty() && m_steps.back().merge == merge
        && step.vars.isEmpty() && step.rules.isEmpty() && !step.name) {
        Step &last = m_steps.back();
        for (size_t k = 0; k < step.goals.size(); ++k) {
            if (!step.goals[k])
                continue;
            // Typing a to ab, then ab to abc, leaves one step from a to abc.
            if (last.goals[k])
                (*last.goals[k])[1] = (*step.goals[k])[1];
            else
                last.goals[k] = step.goals[k];
        }
        return true;
    }
    m_steps.append(std::move(step));
    m_done = m_steps.size();
    m_sealed = merge == Merge::No;
    return true;
}

std::optional<EditPlace> EditHistory::undo(KnowledgeBase &kb)
{
    if (!canUndo())
        return std::nullopt;
    // Sealing makes the next keystroke start a step of its own instead of joining one from before
    // the undo.
    m_sealed = true;
    const Step &step = m_steps.at(--m_done);
    apply(kb, step, false);
    return placeOf(step);
}

std::optional<EditPlace> EditHistory::redo(KnowledgeBase &kb)
{
    if (!canRedo())
        return std::nullopt;
    m_sealed = true;
    const Step &step = m_steps.at(m_done++);
    apply(kb, step, true);
    return placeOf(step);
}

void EditHistory::clear()
{
    m_steps.clear();
    m_done = 0;
    m_sealed = true;
}

void EditHistory::apply(KnowledgeBase &kb, const Step &step, bool forward)
{
    // Each stored pair holds the text before at 0 and the text after at 1.
    const int side = forward ? 1 : 0;
    Apply(kb.VarList, step.vars, forward);
    Apply(kb.RuleList, step.rules, forward);
    if (step.name)
        kb.SessionName = (*step.name)[side];
    const auto goals = Goals(kb);
    for (size_t k = 0; k < goals.size(); ++k) {
        if (step.goals[k])
            *goals[k] = (*step.goals[k])[side];
    }
}

EditPlace EditHistory::placeOf(const Step &step)
{
    // A rename of a variable changes conditions too; what the user renamed is the variable.
    if (!step.vars.isEmpty())
        return { EditPlace::Where::Variables, step.vars.firstPosition() };
    if (!step.rules.isEmpty())
        return { EditPlace::Where::Rules, step.rules.firstPosition() };
    for (const auto &goal : step.goals) {
        if (goal)
            return { EditPlace::Where::Goal, 0 };
    }
    // Reached when only the session's name changed.
    return {};
}

} // namespace orvik
