// SPDX-License-Identifier: MIT
#pragma once

#include "KnowledgeBase.h"

#include <QList>

#include <array>
#include <optional>

namespace orvik {

// What one change did to a list of records, found by comparing the list before and after it:
// between the records that stayed at the beginning and those that stayed at the end, either the
// same number of records changed in place (a change, a rename, a move), of which only those
// that differ are kept, or a run of records gave way to a run of another length (an add, an
// insert, a delete).
template<typename T>
struct ListDelta
{
    struct Replaced
    {
        qsizetype position = 0; // 1-based
        T before;
        T after;
    };
    QList<Replaced> replaced;

    qsizetype at = 0; // 1-based start of the runs; 0 when no run changed
    QList<T> removed; // the run before the change
    QList<T> inserted; // the run after it

    bool isEmpty() const { return replaced.isEmpty() && at == 0; }
    // The first position the change touched, 0 for none.
    qsizetype firstPosition() const
    {
        return at != 0 ? at : replaced.isEmpty() ? 0 : replaced.front().position;
    }
};

// Where a step of the history changed the knowledge base, so that a window can show it after
// undoing or redoing that step.
struct EditPlace
{
    enum class Where : quint8 { Nothing, Variables, Rules, Goal };
    Where where = Where::Nothing;
    // The 1-based position of the first record the step touched, in the list as it stands
    // after the undo or redo; it may lie past the end when the record is gone.
    qsizetype position = 0;
};

// The history of the changes made to a knowledge base, for undo and redo. Each step keeps only
// what changed (see ListDelta), so a long history of small changes to a large knowledge base
// costs little; recording a step compares the lists once, which the implicit sharing of their
// records keeps cheap.
class EditHistory
{
public:
    // How a step joins its predecessor: a run of keystrokes in the goal box is one step.
    enum class Merge : quint8 { No, GoalTyping };

    // Records the change that turned before into after (the knowledge base as it now stands).
    // False when nothing changed, which records nothing. A new step drops every step that was
    // undone and not redone.
    bool record(const KnowledgeBase &before, const KnowledgeBase &after, Merge merge = Merge::No);

    // Ends the step that keystrokes are joining, so that the next ones make a step of their own.
    void seal() { m_sealed = true; }

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    qsizetype undoCount() const { return m_done; }
    qsizetype redoCount() const { return m_steps.size() - m_done; }

    // Takes the last step back on kb, which must be the knowledge base as the history left it.
    // Nothing when there is nothing to undo.
    std::optional<EditPlace> undo(KnowledgeBase &kb);
    // Makes the last undone step again.
    std::optional<EditPlace> redo(KnowledgeBase &kb);

    // Forgets every step: another knowledge base begins.
    void clear();

private:
    struct Step
    {
        ListDelta<ORVvar> vars;
        ListDelta<ORVrule> rules;
        // The session name and the four goal fields, each kept only when it changed.
        std::optional<std::array<QString, 2>> name;
        std::array<std::optional<std::array<FixedText, 2>>, 4> goals;
        Merge merge = Merge::No;
    };
    static EditPlace placeOf(const Step &step);
    static void apply(KnowledgeBase &kb, const Step &step, bool forward);

    QList<Step> m_steps;
    qsizetype m_done = 0; // steps[0, done) are made; the rest were undone
    bool m_sealed = true;
};

} // namespace orvik
