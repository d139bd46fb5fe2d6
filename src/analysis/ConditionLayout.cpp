// SPDX-License-Identifier: MIT
#include "ConditionLayout.h"

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The characters ScanCondition compares with; every other character is passed over or
// captured as it stands, so replacing it by another such character cannot change the scan.
bool isScanCharacter(char16_t c)
{
    switch (c) {
    case u' ':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'=':
    case u'<':
    case u'>':
        return true;
    default:
        return false;
    }
}

// Marks start above every scan character; position p of the condition becomes MarkBase + p.
constexpr char16_t MarkBase = 0x0100;
constexpr qsizetype MaxMarked = 0xFFFF - MarkBase - 1; // one place is kept for the end mark

QString markedCopy(QStringView condition)
{
    QString marked;
    marked.reserve(condition.size() + 1);
    for (qsizetype p = 0; p < condition.size(); ++p) {
        const char16_t c = condition[p].unicode();
        marked.append(isScanCharacter(c) ? QChar(c) : QChar(char16_t(MarkBase + p)));
    }
    return marked;
}

// The part text with the marks put back as the characters they stand for.
QString unmarked(QStringView condition, QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const qsizetype p = u - MarkBase;
        plain.append(u >= MarkBase && p < condition.size() ? condition[p] : c);
    }
    return plain;
}

// A joined part text split back into the stretches of the condition it was taken from. A
// capture takes consecutive characters and stops before its closing bracket, which it never
// takes, so a character that does not continue the stretch before it starts a new one. Parts
// made only of scan characters cannot be placed and are counted with their neighbour.
QStringList stretches(QStringView condition, QStringView marked)
{
    QStringList pieces;
    qsizetype next = -1; // where the current stretch continues in the condition; -1: not known
    bool placed = false; // whether the current stretch's place is known
    for (QChar m : marked) {
        const char16_t u = m.unicode();
        if (u >= MarkBase) {
            const qsizetype p = u - MarkBase;
            const QChar c = condition[p];
            // The stretch goes on where it stopped, or, when its place was not known, where
            // what it holds stands right before this character.
            const bool continues = !pieces.isEmpty()
                && (placed ? next == p
                           : p >= pieces.last().size()
                            && condition.sliced(p - pieces.last().size(), pieces.last().size())
                                == pieces.last());
            if (continues) {
                pieces.last().append(c);
            } else {
                pieces.append(QString(c));
            }
            placed = true;
            next = p + 1;
            continue;
        }
        if (!pieces.isEmpty() && placed) {
            // Past the condition's end stands the blank that an unclosed part takes along.
            const bool continues = next < condition.size() ? condition[next] == m
                                                           : next == condition.size() && u == u' ';
            if (continues) {
                pieces.last().append(m);
                ++next;
                continue;
            }
            pieces.append(QString(m));
            placed = false;
            continue;
        }
        if (!pieces.isEmpty())
            pieces.last().append(m);
        else
            pieces.append(QString(m));
        placed = false;
    }
    return pieces;
}

} // namespace

ConditionLayout LayoutOf(QStringView condition, const ConditionParts &parts)
{
    ConditionLayout layout;
    if (condition.size() > MaxMarked)
        return layout;
    QString marked = markedCopy(condition);
    const ConditionParts scanned = ScanCondition(marked);
    // The marked scan must read the same texts as the real one; if it ever did not, the scan
    // would have learnt to look at another character and the layout would mislead.
    if (unmarked(condition, scanned.variable) != parts.variable
        || unmarked(condition, scanned.value) != parts.value
        || unmarked(condition, scanned.weight) != parts.weight || scanned.op != parts.op)
        return layout;
    layout.known = true;
    layout.inPart.assign(size_t(condition.size()), false);
    for (const QString *part : { &scanned.variable, &scanned.value, &scanned.weight }) {
        for (QChar m : *part) {
            const qsizetype p = m.unicode() - MarkBase;
            if (m.unicode() >= MarkBase && p < condition.size())
                layout.inPart[size_t(p)] = true;
        }
    }
    layout.values = stretches(condition, scanned.value);
    layout.weights = stretches(condition, scanned.weight);

    // One more character behind the condition stays outside every part, unless a part is still
    // open when the condition ends: then the part takes it.
    const QChar end(char16_t(MarkBase + condition.size()));
    marked.append(end);
    const ConditionParts extended = ScanCondition(marked);
    if (extended.variable.contains(end))
        layout.unclosed = ConditionPart::Variable;
    else if (extended.value.contains(end))
        layout.unclosed = ConditionPart::Value;
    else if (extended.weight.contains(end))
        layout.unclosed = ConditionPart::Weight;
    return layout;
}

QString NotEqualSpelling(QStringView condition, const ConditionLayout &layout)
{
    if (!layout.known)
        return {};
    const auto outside = [&](qsizetype p) { return !layout.inPart[size_t(p)]; };
    const auto isNot = [](QChar c) { return c == u'!' || c == u'/' || c == u'~'; };
    for (qsizetype p = 0; p < condition.size(); ++p) {
        const QChar c = condition.at(p);
        if (c == u'≠' && outside(p))
            return u"≠"_s;
        if (!isNot(c) || !outside(p))
            continue;
        qsizetype after = p + 1;
        while (after < condition.size() && condition.at(after) == u' ')
            ++after;
        if (after < condition.size() && condition.at(after) == u'=')
            return condition.sliced(p, after - p + 1).toString();
        qsizetype before = p - 1;
        while (before >= 0 && condition.at(before) == u' ')
            --before;
        if (before >= 0 && condition.at(before) == u'=')
            return condition.sliced(before, p - before + 1).toString();
    }
    return {};
}

bool BothOperators(QStringView condition, Operator op)
{
    if (op == Operator::None)
        return false;
    // Taking away every character of one kind shows whether the other kind is found too.
    QString without = condition.toString();
    without.replace(op == Operator::Equal ? u'=' : u'<', u'\uFFFF');
    return ScanCondition(without).op != Operator::None;
}

bool AnglesOutsideParts(QStringView condition, const ConditionParts &parts)
{
    // Angles inside the parts are part of the texts; those outside are passed over.
    const auto count = [](QStringView t) { return t.count(u'<') + t.count(u'>'); };
    return count(condition) > count(parts.variable) + count(parts.value) + count(parts.weight);
}

} // namespace orvik
