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

// A set of distinct texts, each numbered in the order it first came, in one open-addressed
// array of slots. The table holds views of the texts, which must outlive it: those of the
// inference plan lie in the knowledge base's records, which a loaded file keeps one behind the
// other, so a lookup touches a slot and the one text it names.
class TextTable
{
public:
    static constexpr int None = -1;

    // Room for expected texts from the start.
    explicit TextTable(qsizetype expected = 0) { grow(expected); }

    qsizetype size() const { return qsizetype(m_texts.size()); }
    QStringView text(int number) const { return m_texts[size_t(number)]; }

    // The number of text, or None.
    int find(QStringView text) const
    {
        const quint64 hash = TextHash(text);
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
        if (4 * (m_texts.size() + 1) > 3 * m_slots.size())
            grow(2 * qsizetype(m_texts.size()) + 2);
        const quint64 hash = TextHash(text);
        for (size_t slot = size_t(hash) & m_mask;; slot = (slot + 1) & m_mask) {
            Slot &s = m_slots[slot];
            if (s.number == None) {
                s.number = int(m_texts.size());
                s.hash = quint32(hash);
                m_texts.push_back(text);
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

    bool equal(int number, QStringView text) const
    {
        const QStringView known = m_texts[size_t(number)];
        // An empty text may have no data at all, which memcmp must not be handed.
        return known.size() == text.size()
            && (known.isEmpty()
                || std::memcmp(known.utf16(), text.utf16(), size_t(known.size()) * sizeof(char16_t))
                    == 0);
    }

    // Room for at least count texts at no more than three quarters full.
    void grow(qsizetype count)
    {
        size_t capacity = 16;
        while (3 * capacity < 4 * size_t(count))
            capacity *= 2;
        if (capacity <= m_slots.size())
            return;
        m_slots.assign(capacity, Slot());
        m_mask = capacity - 1;
        for (size_t number = 0; number < m_texts.size(); ++number) {
            const quint64 hash = TextHash(m_texts[number]);
            size_t slot = size_t(hash) & m_mask;
            while (m_slots[slot].number != None)
                slot = (slot + 1) & m_mask;
            m_slots[slot] = Slot { int(number), quint32(hash) };
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    std::vector<QStringView> m_texts;
};

} // namespace orvik
