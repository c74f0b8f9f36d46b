#pragma once
// The work behind the main window's buttons. Each runs to its end on the GUI
// thread and returns to the main loop.

namespace app {

int CompressCommand();    // Compress button
int DecompressCommand();  // Decompress button
void ShowHelpWindow();    // Help button
[[noreturn]] void ExitCommand();  // Exit button: ends the process with exit code 0

}  // namespace app
