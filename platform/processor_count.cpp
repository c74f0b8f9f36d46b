/*
 * Starts from the hardware count and, when the affinity query succeeds, uses the number of CPUs
 * this process may run on instead.
 */
#include "processor_count.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace platform {

int UsableProcessorCount() {
    int count = static_cast<int>(std::thread::hardware_concurrency());
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) count = CPU_COUNT(&allowed);
    // hardware_concurrency may report 0 when it cannot tell.
    return std::max(1, count);
}

}  // namespace platform
