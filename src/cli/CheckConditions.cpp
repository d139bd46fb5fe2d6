// SPDX-License-Identifier: MIT
#include "KbCheck.h"

namespace orvik {

QList<Finding> CheckConditions(const ES &es, const SessionLines &lines)
{
    Q_UNUSED(es);
    Q_UNUSED(lines);
    return {};
}

} // namespace orvik
