#pragma once
// A file-size limit stands in for a full disk: every write past it fails.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>

namespace qrvn_test {

// Lets the files this process writes grow to bytes at most, from now on;
// gives the limit it replaces. A write past it raises SIGXFSZ unless that
// is ignored. Makes only system calls, so a child may call it between fork
// and exec.
inline rlim_t LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t replaced = limit.rlim_cur;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    return replaced;
}

// The exit code that body returns in a child whose files may grow to
// limitBytes at most (SIGXFSZ ignored, so that a write past the limit just
// fails); -1 when the child did not exit by itself.
inline int ExitCodeUnderFileSizeLimit(std::uint64_t limitBytes, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        LimitFileSize(limitBytes);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace qrvn_test
