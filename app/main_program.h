#pragma once
// The top level of the program.

namespace app {

// Makes the main window and its buttons, has the window painted at once and
// runs the main loop with the four real commands for the rest of the run.
// REQUIRES: the QApplication exists. Never returns.
[[noreturn]] void MainProgram();

}  // namespace app
