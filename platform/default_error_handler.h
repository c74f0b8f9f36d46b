#pragma once
// The runtime's default error handler: what happens to a stream error that
// nothing in the program catches.

namespace platform {

constexpr int kUncaughtErrorExitCode = -1;

// Runs body. When a TStreamReadException or TStreamWriteException leaves it,
// writes the error's text and a line break to standard error and ends the
// process with exit code -1 (255 as the shell sees it). Returns when body
// returns; any other exception passes through.
void RunWithDefaultErrorHandler(void (*body)());

}  // namespace platform
