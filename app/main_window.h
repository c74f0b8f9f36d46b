#pragma once
// The main window and its four buttons: made once at start-up, alive for the
// whole run, never freed.

namespace platform {
class TGadget;
}

namespace app {

extern platform::TGadget* MainWindow;
extern platform::TGadget* CompressButton;
extern platform::TGadget* DecompressButton;
extern platform::TGadget* HelpButton;
extern platform::TGadget* ExitButton;

// Makes the main window, visible at once, then its four buttons, in their
// order for keyboard focus, and sets the five globals. Called once.
void CreateMainWindow();

// Repaints the main window at once (a no-op before it exists).
void RepaintMainWindow();

}  // namespace app
