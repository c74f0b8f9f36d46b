/*
 * Hands the normal exit code to std::exit in one call.
 */
#include "end_program.h"

#include <cstdlib>

namespace platform {

void EndProgram() { std::exit(kNormalExitCode); }

}  // namespace platform
