// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace orvik {

enum class Operator : quint8 { None = 0, Equal = 1, NotEqual = 2 };

// What one scan of a condition reads: "(variable) = (value) [weight]", with several value or
// weight parts joined and the last operator found counting.
struct ConditionParts
{
    QString variable;
    QString value;
    QString weight;
    Operator op = Operator::None;
};

// Scans a condition as if it stood in its extended form (a blank added at each end), without
// building that text. A part whose closing bracket never comes captures every character up to
// the end of the extended text, its final blank included.
ConditionParts ScanCondition(QStringView condition);

// What ScanCondition reads, without copying what need not be copied: a part that is one run of
// the condition (as in every condition the editor proposes) is a view of it, and only a part
// joined from several runs, or an unclosed one that takes the added blank at the end, is a text
// of its own. The views are valid while the condition's text is.
class ConditionReading
{
public:
    QStringView variable() const { return part(Variable); }
    QStringView value() const { return part(Value); }
    QStringView weight() const { return part(Weight); }
    Operator op() const { return m_op; }

    enum Part { Variable, Value, Weight };
    QStringView part(Part k) const { return m_isJoined[k] ? QStringView(m_joined[k]) : m_view[k]; }

    // Whether the part is a text of its own, which lives only as long as this reading does,
    // rather than a view of the condition.
    bool joined(Part k) const { return m_isJoined[k]; }

    // The same parts as ScanCondition gives them.
    ConditionParts parts() const;

private:
    friend ConditionReading ReadCondition(QStringView condition);

    // The usual part is one run of the condition, taken as a view; joining goes out of line.
    void take(Part k, QStringView piece)
    {
        if (!m_has[k]) {
            m_has[k] = true;
            m_view[k] = piece;
            return;
        }
        join(k, piece);
    }
    void join(Part k, QStringView piece);
    void takeBlank(Part k);

    std::array<QStringView, 3> m_view;
    std::array<QString, 3> m_joined;
    std::array<bool, 3> m_isJoined {};
    std::array<bool, 3> m_has {};
    Operator m_op = Operator::None;
};

// Reads a condition as ScanCondition does, by the same steps, but on a copy of the extended
// text held on the stack and without building any part it can point at.
ConditionReading ReadCondition(QStringView condition);

// The extended form of a condition: a blank, the condition, a blank.
QString ExtendCondition(const QString &condition);

// Whether the answer a at the variable and the slot k found for the value satisfy the operator.
constexpr bool ConditionHolds(Operator op, int answer, int slot)
{
    switch (op) {
    case Operator::Equal:
        return answer == slot;
    case Operator::NotEqual:
        return answer != slot;
    case Operator::None:
        break;
    }
    return false;
}

} // namespace orvik
