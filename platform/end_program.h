#pragma once
// The runtime's process end.

namespace platform {

constexpr int kNormalExitCode = 0;

// Ends the process with exit code 0 through the C library's normal exit:
// open C streams are flushed and atexit handlers run. Never returns.
[[noreturn]] void EndProgram();

}  // namespace platform
