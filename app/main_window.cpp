/*
 * Builds the main window and its four stacked buttons once. They are stored in globals that the
 * main loop compares event sources against and that the commands repaint through.
 */
#include "app/main_window.h"

#include <string>

#include "app/ui_texts.h"
#include "platform/gui.h"

namespace app {

// Each stays null until CreateMainWindow sets it, and the main loop dereferences the buttons, so
// the loop must not run earlier.
platform::TGadget* MainWindow = nullptr;
platform::TGadget* CompressButton = nullptr;
platform::TGadget* DecompressButton = nullptr;
platform::TGadget* HelpButton = nullptr;
platform::TGadget* ExitButton = nullptr;

namespace {

// Outer size, frame and title bar included.
constexpr int kWindowX = 200, kWindowY = 200, kWindowWidth = 90, kWindowHeight = 140;
constexpr int kWindowStyle = 1;  // title bar with close box, fixed frame

// In the window's client area, one below the other.
constexpr int kButtonX = 5, kButtonWidth = 75, kButtonHeight = 23;
// The buttons are 23 high on a 25 step: tops at 5, 30, 55 and 80 leave a 2-pixel gap between
// neighbours, and the last button ends at 103.
constexpr int kCompressButtonY = 5, kDecompressButtonY = 30, kHelpButtonY = 55, kExitButtonY = 80;
constexpr int kButtonStyle = 1;  // plain push button

// Parents every button to MainWindow, so it is called only after MainWindow is set.
platform::TGadget* MakeButton(std::string_view caption, int y) {
    return platform::CreateGadget(platform::GadgetKind::Button, std::string(caption), kButtonX, y,
                                  kButtonWidth, kButtonHeight, MainWindow, kButtonStyle);
}

}  // namespace

void CreateMainWindow() {
    const UiTextTable& texts = UiTexts();
    MainWindow = platform::CreateGadget(platform::GadgetKind::Window, std::string(texts.MainWindowTitle),
                                        kWindowX, kWindowY, kWindowWidth, kWindowHeight, nullptr,
                                        kWindowStyle);
    CompressButton = MakeButton(texts.CompressButtonCaption, kCompressButtonY);
    DecompressButton = MakeButton(texts.DecompressButtonCaption, kDecompressButtonY);
    HelpButton = MakeButton(texts.HelpButtonCaption, kHelpButtonY);
    ExitButton = MakeButton(texts.ExitButtonCaption, kExitButtonY);
}

void RepaintMainWindow() { platform::UpdateWindow(MainWindow); }

}  // namespace app
