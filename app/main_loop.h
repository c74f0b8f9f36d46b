#pragma once
// The main event loop: hands each press of a main window button to its
// command and ends the program on a close request.

namespace app {

using ButtonCommand = void (*)();

// What the loop runs for each of the main window's four buttons.
struct MainButtonCommands {
    ButtonCommand compress;
    ButtonCommand decompress;
    ButtonCommand help;
    ButtonCommand exit;
};

// Waits for the next event, without end. A WindowClose of any window ends
// the process with exit code 0; a GadgetAction of one of the four buttons
// runs its command to its end; every other event is dropped.
// REQUIRES: CreateMainWindow has run.
[[noreturn]] void RunMainLoop(const MainButtonCommands& commands);

}  // namespace app
