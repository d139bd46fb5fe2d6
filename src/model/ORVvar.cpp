// SPDX-License-Identifier: MIT
#include "ORVvar.h"

#include "Numbers.h"

#include <cmath>

namespace orvik {

qint16 ORVvar::VarGetValue(const QString &InputLine) const
{
    if (InputLine.size() < 3 || InputLine.at(2) != u'.')
        return -1;
    // Two characters hold at most -9 to 99, so the rounded value always fits.
    return qint16(std::nearbyint(LeadingNumber(QStringView(InputLine).left(2))));
}

const QString &ORVvar::value(int slot) const
{
    Q_ASSERT(slot >= 1 && slot <= 3);
    return slot == 1 ? m_var1 : slot == 2 ? m_var2 : m_var3;
}

} // namespace orvik
