#pragma once
// What the command tests share with the command runner (command_runner.cpp),
// which runs a command in a process of its own.

#include "app/main_window.h"
#include "platform/gui.h"
#include "tests/support/main_window_layout.h"

namespace qrvn_test {

// The runner's exit code when the system lets it make no disk of its own.
constexpr int kNoSmallDisk = 77;

// The main window that the commands run under: where the program puts its
// own, without its buttons.
inline void CreateBareMainWindow() {
    app::MainWindow = platform::CreateGadget(platform::GadgetKind::Window, "QRVN", kMainWindowX, kMainWindowY,
                                             kMainWindowWidth, kMainWindowHeight, nullptr, 1);
}

}  // namespace qrvn_test
