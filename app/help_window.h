#pragma once
// The Help window: a short help text and a Donate button that opens the
// maker's donation page.

namespace app {

// Absolute https address of the maker's donation page, plain ASCII; set when
// the build is configured, the same in both editions.
extern const char DonationPageAddress[];

// Opens the Help window and runs its own loop until a close request of any
// window (which frees the Help window) or a press of Donate (which opens the
// donation page, then frees the window). Every other event is dropped.
// Returns once the window is gone.
void ShowHelpWindow();

// Hands DonationPageAddress to the desktop's default handler for web
// addresses; reports nothing.
void OpenDonationPage();

}  // namespace app
