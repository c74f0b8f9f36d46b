#pragma once
// Runs test code in a child process under a file-size limit, which makes
// every write past that size fail, as on a full disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>

namespace qrvn_test {

// The exit code that body returns in a child whose files may grow to
// limitBytes at most (SIGXFSZ ignored, so that a write past the limit just
// fails); -1 when the child did not exit by itself.
inline int ExitCodeUnderFileSizeLimit(std::uint64_t limitBytes, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limitBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace qrvn_test
