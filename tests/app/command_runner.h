#pragma once
// What the command runner (command_runner.cpp) and the tests that start it
// agree on.

namespace qrvn_test {

// The runner's exit code when the system lets it make no disk of its own.
constexpr int kNoSmallDisk = 77;

}  // namespace qrvn_test
