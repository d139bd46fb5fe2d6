// SPDX-License-Identifier: MIT
#include "ListMirror.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace orvik {

// Keeps a list box and two 1-based positions in step while records are added, changed and removed.
// The positions are references to the caller's variables, so their values outlast this object.
// attach() must supply the list box before a method uses it. startAdd() and startChange() set what
// is pending; takePending() hands that over once and clears it.
ListMirror::ListMirror(qint16 &editPos, qint16 &nextPos)
    : m_editPos(editPos)
    , m_nextPos(nextPos)
{ }

void ListMirror::reset()
{
    m_editPos = 0;
    m_nextPos = 1;
    m_pending = Pending::Nothing;
    m_addRow = -1;
}

void ListMirror::show(const QStringList &names)
{
    const QSignalBlocker quiet(m_list);
    m_list->addItems(names);
    // The lists hold at most 32766 records, so the positions stay within 16 bits.
    m_nextPos = qint16(m_nextPos + names.size());
    m_editPos = qint16(names.size());
}

void ListMirror::rebuild(const QStringList &names)
{
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
    }
    // show() adds to m_nextPos instead of setting it, so the count must start from 1 again: three
    // names then give 4.
    reset();
    show(names);
}

void ListMirror::startAdd(const QString &name, int row)
{
    // Comes before the range check and the new m_editPos, because dropping shortens the list box
    // by one and sets m_editPos back.
    dropUnconfirmed();
    if (row < 0 || row > m_list->count())
        row = m_list->count();
    const QSignalBlocker quiet(m_list);
    m_list->insertItem(row, name);
    m_addRow = row;
    m_editPos = m_nextPos;
    m_pending = Pending::Add;
}

qsizetype ListMirror::positionOf(int row) const
{
    if (row < 0 || row >= m_list->count() || isUnconfirmed(row))
        return 0;
    // With the unconfirmed entry at row 1, row 2 shows the record at position 2, while row 0 still
    // shows position 1.
    return m_pending == Pending::Add && row > m_addRow ? row : row + 1;
}

bool ListMirror::startChange(int row)
{
    if (row < 0 || isUnconfirmed(row))
        return false;
    row = dropUnconfirmed(row);
    m_editPos = qint16(row + 1);
    m_pending = Pending::Change;
    return true;
}

ListMirror::Pending ListMirror::takePending()
{
    const Pending pending = m_pending;
    if (pending == Pending::Add)
        ++m_nextPos;
    m_pending = Pending::Nothing;
    m_addRow = -1;
    return pending;
}

int ListMirror::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

qsizetype ListMirror::remove(int row)
{
    if (isUnconfirmed(row)) {
        dropUnconfirmed();
        return 0;
    }
    row = dropUnconfirmed(row);
    {
        const QSignalBlocker quiet(m_list);
        delete m_list->takeItem(row);
        // Nothing stays selected, so a further "-" cannot take a neighbour by surprise.
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
    }
    --m_nextPos;
    if (m_nextPos == 1)
        m_editPos = 0;
    m_pending = Pending::Nothing;
    return row + 1;
}

int ListMirror::dropUnconfirmed(int row)
{
    if (m_pending != Pending::Add)
        return row;
    {
        const QSignalBlocker quiet(m_list);
        delete m_list->takeItem(m_addRow);
    }
    // Entries below the removed one move up: with the add at row 1, row 3 becomes 2. The default
    // of -1 passes through unchanged.
    if (row > m_addRow)
        --row;
    // As after the opening: the last record.
    m_editPos = qint16(m_nextPos - 1);
    m_pending = Pending::Nothing;
    m_addRow = -1;
    return row;
}

bool ListMirror::isUnconfirmed(int row) const
{
    return m_pending == Pending::Add && row == m_addRow;
}

} // namespace orvik
