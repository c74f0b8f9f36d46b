#pragma once
// Every text the shell shows, in the two editions. A build links exactly one
// edition's UiTexts(); nothing else differs between the editions.
// Texts are UTF-8; "\r" is a carriage return, which ends a line of help text.

#include <string_view>

namespace app {

struct UiTextTable {
    std::string_view MainWindowTitle;
    std::string_view CompressButtonCaption;
    std::string_view DecompressButtonCaption;
    std::string_view HelpButtonCaption;
    std::string_view ExitButtonCaption;
    std::string_view CompressDialogTitle;
    std::string_view DecompressDialogTitle;
    std::string_view HelpWindowTitle;
    std::string_view HelpFontFace;
    std::string_view HelpBlankLine;
    std::string_view HelpLine1;
    std::string_view HelpLine2;
    std::string_view HelpLine3;
    std::string_view HelpLine4;
    std::string_view DonateButtonCaption;
};

extern const UiTextTable kEnglishTexts;
extern const UiTextTable kItalianTexts;

// The column of the edition this program was built as.
const UiTextTable& UiTexts();

}  // namespace app
