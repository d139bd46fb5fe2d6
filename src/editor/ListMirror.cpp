// SPDX-License-Identifier: MIT
#include "ListMirror.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace orvik {

ListMirror::ListMirror(qint16 &editPos, qint16 &nextPos)
    : m_editPos(editPos)
    , m_nextPos(nextPos)
{ }

void ListMirror::reset()
{
    m_editPos = 0;
    m_nextPos = 1;
    m_pending = Pending::Nothing;
}

void ListMirror::show(const QStringList &names)
{
    const QSignalBlocker quiet(m_list);
    m_list->addItems(names);
    // The lists hold at most 32766 records, so the positions stay within 16 bits.
    m_nextPos = qint16(m_nextPos + names.size());
    m_editPos = qint16(names.size());
}

void ListMirror::startAdd(const QString &name)
{
    dropUnconfirmed();
    const QSignalBlocker quiet(m_list);
    m_list->addItem(name);
    m_editPos = m_nextPos;
    m_pending = Pending::Add;
}

bool ListMirror::startChange(int row)
{
    if (row < 0 || isUnconfirmed(row))
        return false;
    dropUnconfirmed();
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
    dropUnconfirmed();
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

void ListMirror::dropUnconfirmed()
{
    if (m_pending != Pending::Add)
        return;
    {
        const QSignalBlocker quiet(m_list);
        delete m_list->takeItem(m_list->count() - 1);
    }
    // As after the opening: the last record.
    m_editPos = qint16(m_nextPos - 1);
    m_pending = Pending::Nothing;
}

bool ListMirror::isUnconfirmed(int row) const
{
    return m_pending == Pending::Add && row == m_list->count() - 1;
}

} // namespace orvik
