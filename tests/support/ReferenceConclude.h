// SPDX-License-Identifier: MIT
#pragma once

#include "consult/Conclude.h"
#include "model/ES.h"

namespace orvik {

// The inference written the plain way, step for step: every child rule runs an inner pass over
// all rules, every evaluation scans its condition afresh and every lookup walks the whole
// variable list. Quadratic and slow; the fast Conclude must give exactly what this gives.
QString ReferenceConclude(ES &es, ConcludeTrace *trace = nullptr);

} // namespace orvik
