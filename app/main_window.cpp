#include "app/main_window.h"

#include "platform/gui.h"

namespace app {

platform::TGadget* MainWindow = nullptr;
platform::TGadget* CompressButton = nullptr;
platform::TGadget* DecompressButton = nullptr;
platform::TGadget* HelpButton = nullptr;
platform::TGadget* ExitButton = nullptr;

void RepaintMainWindow() { platform::UpdateWindow(MainWindow); }

}  // namespace app
