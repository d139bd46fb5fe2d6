// SPDX-License-Identifier: MIT
#include "Processors.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <thread>

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif

namespace orvik {

int UsableCpus()
{
#if defined(Q_OS_LINUX)
    // The set may be larger than cpu_set_t's 1024 CPUs: grow it until the kernel takes it.
    for (int cpus = 1024; cpus <= 1 << 20; cpus *= 2) {
        cpu_set_t *set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool ok = sched_getaffinity(0, size, set) == 0;
        const int count = ok ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (ok && count > 0)
            return count;
        if (!ok && errno != EINVAL)
            break;
    }
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

} // namespace orvik
