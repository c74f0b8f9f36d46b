#pragma once

namespace platform {

// The processors this process may run on: those of the machine, or fewer
// when the process is bound to some (taskset, a container's limit). At
// least 1.
int UsableProcessorCount();

}  // namespace platform
