// SPDX-License-Identifier: MIT
#include "Processors.h"

#include <bit>
#include <cstdint>

#include <windows.h>

namespace orvik {

int UsableCpus()
{
    // The affinity mask covers the process's processor group, which is all of them up to 64;
    // a process that Windows spread over several groups may run on every active processor.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return std::popcount(std::uint64_t(process));
    const DWORD active = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return active > 0 ? int(active) : 1;
}

} // namespace orvik
