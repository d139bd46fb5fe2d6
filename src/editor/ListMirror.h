// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QListWidget;

namespace orvik {

// One half of the editor's add/change mechanism: a list box whose entry i shows the record at
// position i + 1 of a knowledge-base list, the two positions kept for the whole run, and what
// the next OK is to do. The caller changes the knowledge-base list itself; this class keeps the
// list box and the positions in step with it.
//
// An add is shown in the list box at once, before its OK stores the record. Until then it is
// "unconfirmed": a second "+", a selection or a delete drops it from the list box again, so the
// list box never shows a name with no record behind it and an OK can never overwrite or remove
// a record that the user did not pick.
class ListMirror
{
public:
    enum class Pending { Nothing, Add, Change };

    ListMirror(qint16 &editPos, qint16 &nextPos);

    // The list box it keeps, made with the window's other controls.
    void attach(QListWidget *list) { m_list = list; }

    // The opening: no position yet, then the names of the records in stored order, in one go.
    void reset();
    void show(const QStringList &names);
    // The list box and the positions laid out anew from the records' names, as at the opening;
    // an unconfirmed add is dropped.
    void rebuild(const QStringList &names);

    // "+": the name goes to the end of the list box, the selection stays, and the next OK adds.
    // With a row, the name goes in there instead, and the next OK puts the record at that place.
    void startAdd(const QString &name, int row = -1);

    // Where the pending add puts its record: a 1-based position, or 0 with no add pending.
    qsizetype addPosition() const { return m_pending == Pending::Add ? m_addRow + 1 : 0; }

    // The position of the record that entry row shows; 0 for none (the unconfirmed add).
    qsizetype positionOf(int row) const;

    // The user selected entry row: the next OK changes that record. False when the row is the
    // unconfirmed add itself, which then simply stays pending.
    bool startChange(int row);

    // OK: what it is to do (nothing when neither "+" nor a selection came before). An add moves
    // the next free position on.
    Pending takePending();

    // The selected entry, or -1.
    int selectedRow() const;

    // Removes entry row from the list box; gives the position of the record that the caller
    // must remove from its list, or 0 when the entry was an unconfirmed add with no record.
    qsizetype remove(int row);

    Pending pending() const { return m_pending; }
    qsizetype records() const { return m_nextPos - 1; }

private:
    // Takes an unconfirmed add out of the list box again; gives where entry row is then.
    int dropUnconfirmed(int row = -1);
    bool isUnconfirmed(int row) const;

    QListWidget *m_list = nullptr;
    qint16 &m_editPos;
    qint16 &m_nextPos;
    Pending m_pending = Pending::Nothing;
    int m_addRow = -1; // the entry of the unconfirmed add
};

} // namespace orvik
