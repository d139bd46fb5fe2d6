// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <cstring>
#include <vector>

namespace orvik {

// A hash of a text's code units, a machine word at a time. Texts are compared exactly, so any
// spread of the bits will do; this one costs a multiplication per four code units.
inline quint64 TextHash(QStringView text)
{
    constexpr quint64 K = 0x9E3779B97F4A7C15ULL;
    const char16_t *p = text.utf16();
    qsizetype n = text.size();
    quint64 h = quint64(n) * K;
    for (; n >= 4; n -= 4, p += 4) {
        quint64 word = 0;
        std::memcpy(&word, p, sizeof word);
        h = (h ^ word) * K;
        h ^= h >> 29;
    }
    if (n > 0) {
        quint64 word = 0;
        std::memcpy(&word, p, size_t(n) * sizeof(char16_t));
        h = (h ^ word) * K;
        h ^= h >> 29;
    }
    h *= 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 32);
}

// A set of distinct texts, each numbered in the order it first came. The table keeps its own
// copy of every text, one behind the other in one buffer, and an open-addressed array of slots:
// a lookup touches a slot and the one copy it names, not texts scattered over the heap.
class TextTable
{
public:
    static constexpr int None = -1;

    explicit TextTable(qsizetype expected = 0) { grow(expected); }

    qsizetype size() const { return qsizetype(m_entries.size()); }
    // Valid until the next insert, which may move the buffer.
    QStringView text(int number) const
    {
        const Entry &e = m_entries[size_t(number)];
        return { m_chars.data() + e.offset, e.length };
    }

    // The number of text, or None.
    int find(QStringView text) const { return find(text, TextHash(text)); }
    int find(QStringView text, quint64 hash) const
    {
        for (size_t slot = size_t(hash) & m_mask;; slot = (slot + 1) & m_mask) {
            const Slot &s = m_slots[slot];
            if (s.number == None)
                return None;
            if (s.hash == quint32(hash) && equal(s.number, text))
                return s.number;
        }
    }

    // The number of text, numbering it anew when it is not in the table yet; added tells which.
    int insert(QStringView text, bool *added = nullptr)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            grow(qsizetype(2 * m_entries.size() + 2));
        const quint64 hash = TextHash(text);
        for (size_t slot = size_t(hash) & m_mask;; slot = (slot + 1) & m_mask) {
            Slot &s = m_slots[slot];
            if (s.number == None) {
                s.number = int(m_entries.size());
                s.hash = quint32(hash);
                m_entries.push_back({ qsizetype(m_chars.size()), text.size() });
                m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
                if (added)
                    *added = true;
                return s.number;
            }
            if (s.hash == quint32(hash) && equal(s.number, text)) {
                if (added)
                    *added = false;
                return s.number;
            }
        }
    }

private:
    struct Slot
    {
        int number = None;
        quint32 hash = 0;
    };
    struct Entry
    {
        qsizetype offset;
        qsizetype length;
    };

    bool equal(int number, QStringView text) const
    {
        const Entry &e = m_entries[size_t(number)];
        // An empty text may have no data at all, which memcmp must not be handed.
        return e.length == text.size()
            && (e.length == 0
                || std::memcmp(m_chars.data() + e.offset, text.utf16(),
                               size_t(e.length) * sizeof(char16_t))
                    == 0);
    }

    // Room for at least count texts at half load.
    void grow(qsizetype count)
    {
        size_t capacity = 16;
        while (capacity < 2 * size_t(count))
            capacity *= 2;
        if (capacity <= m_slots.size())
            return;
        m_slots.assign(capacity, Slot());
        m_mask = capacity - 1;
        m_entries.reserve(capacity / 2);
        for (size_t number = 0; number < m_entries.size(); ++number) {
            const quint64 hash = TextHash(text(int(number)));
            size_t slot = size_t(hash) & m_mask;
            while (m_slots[slot].number != None)
                slot = (slot + 1) & m_mask;
            m_slots[slot] = Slot { int(number), quint32(hash) };
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    std::vector<Entry> m_entries;
    std::vector<char16_t> m_chars;
};

} // namespace orvik
