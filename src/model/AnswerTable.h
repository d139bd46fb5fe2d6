// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <array>

namespace orvik {

// The answers of the questioning: entry p answers for the variable at position p of VarList,
// 0 when nothing was chosen there, 1 to 3 for the option chosen. An entry belongs to a
// position, not to a variable; the table is cleared only when a session is loaded or created.
class AnswerTable
{
public:
    static constexpr int Size = 10000;

    // Positions outside 1..Size read as unanswered.
    qint16 at(qsizetype p) const { return contains(p) ? m_entries[p - 1] : qint16(0); }

    // Returns false, storing nothing, for a position outside the table.
    bool set(qsizetype p, qint16 value)
    {
        if (!contains(p))
            return false;
        m_entries[p - 1] = value;
        return true;
    }

    static bool contains(qsizetype p) { return p >= 1 && p <= Size; }

    friend bool operator==(const AnswerTable &, const AnswerTable &) = default;

private:
    std::array<qint16, Size> m_entries {};
};

} // namespace orvik
