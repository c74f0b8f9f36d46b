#include "app/help_window.h"

#include <string>
#include <string_view>

#include "app/ui_texts.h"
#include "platform/gui.h"
#include "platform/open_url.h"

namespace app {

const char DonationPageAddress[] = QRVN_DONATION_PAGE_ADDRESS;

namespace {

// Outer size, frame and title bar included.
constexpr int kWindowX = 100, kWindowY = 100, kWindowWidth = 600, kWindowHeight = 310;
constexpr int kWindowStyle = 1;  // title bar with close box, fixed frame

// In the window's client area.
constexpr int kTextX = 22, kTextY = 22, kTextWidth = 550, kTextHeight = 200;
constexpr int kTextStyle = 0;  // editable, no word wrap
constexpr int kDonateX = 250, kDonateY = 230, kDonateWidth = 100, kDonateHeight = 36;
constexpr int kDonateStyle = 1;  // plain push button

constexpr int kFontPoints = 12;
constexpr bool kFontBold = true;

void AddHelpText(platform::TGadget* helpText, const UiTextTable& texts) {
    // Each piece ends with a carriage return, so each is a line of its own.
    const std::string_view pieces[] = {
        texts.HelpBlankLine, texts.HelpLine1,     texts.HelpBlankLine, texts.HelpLine2,
        texts.HelpBlankLine, texts.HelpLine3,     texts.HelpLine4,     texts.HelpBlankLine,
    };
    for (std::string_view piece : pieces) platform::AddText(helpText, std::string(piece));
}

}  // namespace

void ShowHelpWindow() {
    const UiTextTable& texts = UiTexts();
    platform::TGadget* helpWindow =
        platform::CreateGadget(platform::GadgetKind::Window, std::string(texts.HelpWindowTitle),
                               kWindowX, kWindowY, kWindowWidth, kWindowHeight, nullptr, kWindowStyle);
    platform::TGadget* helpText = platform::CreateGadget(
        platform::GadgetKind::TextArea, "", kTextX, kTextY, kTextWidth, kTextHeight, helpWindow, kTextStyle);
    // Set while the area is empty, so the whole text shows in it.
    platform::SetGadgetFont(helpText, platform::LoadFont(std::string(texts.HelpFontFace), kFontPoints, kFontBold));
    AddHelpText(helpText, texts);
    platform::TGadget* donateButton =
        platform::CreateGadget(platform::GadgetKind::Button, std::string(texts.DonateButtonCaption), kDonateX,
                               kDonateY, kDonateWidth, kDonateHeight, helpWindow, kDonateStyle);

    // Takes every event while the window is open: what it does not act on,
    // presses of the main window's buttons included, is dropped.
    for (;;) {
        platform::AwaitEvent();
        const int id = platform::CurrentEventId();
        if (id == platform::kWindowClose) break;
        if (id == platform::kGadgetAction && platform::CurrentEventSource() == donateButton->Id()) {
            OpenDonationPage();
            break;
        }
    }
    platform::FreeGadget(helpWindow);
}

void OpenDonationPage() { platform::OpenURL(DonationPageAddress); }

}  // namespace app
