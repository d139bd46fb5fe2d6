// SPDX-License-Identifier: MIT
#pragma once

namespace orvik {

// The processors this process may run on, at least 1: its affinity, as taskset on Linux or
// "start /affinity" on Windows sets it.
int UsableCpus();

} // namespace orvik
