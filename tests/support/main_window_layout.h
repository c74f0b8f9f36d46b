#pragma once
// Where the program's main window and its buttons are, as the tests that
// click them, or stand in for the window, know it: written out here rather
// than taken from the program, so that a window that moves shows.

namespace qrvn_test {

// The window's outer rectangle.
constexpr int kMainWindowX = 200, kMainWindowY = 200, kMainWindowWidth = 90, kMainWindowHeight = 140;

// The top of each button in the window's client area; every button is
// 75 x 23 at x 5.
constexpr int kCompressButtonY = 5, kDecompressButtonY = 30, kExitButtonY = 80;

struct ClientPoint {
    int x;
    int y;
};

// The middle of the button whose top is at buttonY, in the client area.
constexpr ClientPoint ButtonCentre(int buttonY) { return {5 + 75 / 2, buttonY + 23 / 2}; }

}  // namespace qrvn_test
