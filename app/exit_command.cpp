/*
 * The Exit button's command passes straight to the platform's program end.
 */
#include "app/commands.h"
#include "platform/end_program.h"

namespace app {

void ExitCommand() { platform::EndProgram(); }

}  // namespace app
