// SPDX-License-Identifier: MIT
#include "KbCheck.h"

#include <algorithm>

namespace orvik {

// Merges both checks into line order; the stable sort keeps condition findings ahead of structure
// findings that share a line.
QList<Finding> CheckKnowledgeBase(const ES &es, const SessionLines &lines)
{
    QList<Finding> findings = CheckConditions(es, lines);
    findings += CheckStructure(es, lines);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding &a, const Finding &b) { return a.line < b.line; });
    return findings;
}

} // namespace orvik
