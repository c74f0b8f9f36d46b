#pragma once
// Where the program's main window and its buttons are, as the tests that
// check it, click it or stand in for it know it: written out here rather
// than taken from the program, so that a window that moves shows.

namespace qrvn_test {

// The window's outer rectangle.
constexpr int kMainWindowX = 200, kMainWindowY = 200, kMainWindowWidth = 90, kMainWindowHeight = 140;

// Every button's place in the window's client area.
constexpr int kButtonX = 5, kButtonWidth = 75, kButtonHeight = 23;
constexpr int kCompressButtonY = 5, kDecompressButtonY = 30, kHelpButtonY = 55, kExitButtonY = 80;

struct ClientPoint {
    int x;
    int y;
};

// The middle of the button whose top is at buttonY, in the client area.
constexpr ClientPoint ButtonCentre(int buttonY) {
    return {kButtonX + kButtonWidth / 2, buttonY + kButtonHeight / 2};
}

}  // namespace qrvn_test
