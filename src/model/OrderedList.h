// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QtGlobal>

namespace orvik {

// The knowledge base's lists are addressed by 1-based positions everywhere (questioning, editor,
// answers table), so the list speaks in those positions and keeps the off-by-one in one place.
// A position outside 1..count() is a caller error and is caught by an assertion.
template<typename T>
class OrderedList
{
public:
    using const_iterator = typename QList<T>::const_iterator;
    using iterator = typename QList<T>::iterator;

    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

    const T &at(qsizetype p) const
    {
        Q_ASSERT(p >= 1 && p <= count());
        return m_items.at(p - 1);
    }
    T &at(qsizetype p)
    {
        Q_ASSERT(p >= 1 && p <= count());
        return m_items[p - 1];
    }

    void append(T record) { m_items.append(std::move(record)); }
    void insertBefore(qsizetype p, T record)
    {
        Q_ASSERT(p >= 1 && p <= count());
        m_items.insert(p - 1, std::move(record));
    }
    void removeAt(qsizetype p)
    {
        Q_ASSERT(p >= 1 && p <= count());
        m_items.removeAt(p - 1);
    }
    void clear() { m_items.clear(); }
    void reserve(qsizetype n) { m_items.reserve(n); }

    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }

    friend bool operator==(const OrderedList &a, const OrderedList &b)
    {
        return a.m_items == b.m_items;
    }

private:
    QList<T> m_items;
};

} // namespace orvik
