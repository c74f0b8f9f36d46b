#include "app/main_program.h"

#include "app/commands.h"
#include "app/main_loop.h"
#include "app/main_window.h"
#include "platform/gui.h"

namespace app {

namespace {
// The loop uses no command's result.
constexpr MainButtonCommands kButtonCommands{
    [] { CompressCommand(); },
    [] { DecompressCommand(); },
    ShowHelpWindow,
    ExitCommand,
};
}  // namespace

void MainProgram() {
    CreateMainWindow();
    // Painted before the loop first waits.
    platform::UpdateWindow(MainWindow);
    RunMainLoop(kButtonCommands);
}

}  // namespace app
