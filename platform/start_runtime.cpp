#include "start_runtime.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {
// A handler rather than SIG_IGN: the write still fails (EFBIG), and programs
// started from this one (the web browser) get the default action back.
void IgnoreFileSizeSignal(int) {}
}  // namespace

void StartRuntime() {
    struct sigaction action {};
    action.sa_handler = IgnoreFileSizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);

    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(program.parent_path(), error);
}

}  // namespace platform
