/*
 * Runs a body and catches both stream exception types, ending the process through one shared path
 * that prints the message and exits.
 */
#include "default_error_handler.h"

#include <cstdio>
#include <cstdlib>

#include "t_stream.h"

namespace platform {

namespace {
[[noreturn]] void EndWithError(const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    std::exit(kUncaughtErrorExitCode);
}
}  // namespace

void RunWithDefaultErrorHandler(void (*body)()) {
    try {
        body();
    } catch (const TStreamReadException& error) {
        EndWithError(error);
    } catch (const TStreamWriteException& error) {
        EndWithError(error);
    }
}

}  // namespace platform
