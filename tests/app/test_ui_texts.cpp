/*
 * Defines the table the shell tests read and the pointer that picks it; UiTexts is defined here to
 * follow CurrentTestTexts on each call, so a test that points it at another table changes every
 * text the shell reads afterwards.
 */
#include "tests/app/test_ui_texts.h"

namespace qrvn_test {

const app::UiTextTable kTestTexts{
    .MainWindowTitle = "T-Main",
    .CompressButtonCaption = "T-Comp",
    .DecompressButtonCaption = "T-Decomp",
    .HelpButtonCaption = "T-Help",
    .ExitButtonCaption = "T-Exit",
    .CompressDialogTitle = "T compress dialog",
    .DecompressDialogTitle = "T decompress dialog",
    .HelpWindowTitle = "T-Help window",
    .HelpFontFace = "MS Sans Serif",
    .HelpBlankLine = " \r",
    .HelpLine1 = " First line, with \xC3\xA8 and \xC3\xA0.\r",
    .HelpLine2 = " Second line.\r",
    .HelpLine3 = " Third line, long enough to run past the right edge of the help text area when not wrapped\r",
    .HelpLine4 = " Fourth line.\r",
    .DonateButtonCaption = "T-Donate",
};

// Starts on kTestTexts; a test that switches it leaves it switched until it is set back.
const app::UiTextTable* CurrentTestTexts = &kTestTexts;

}  // namespace qrvn_test

const app::UiTextTable& app::UiTexts() { return *qrvn_test::CurrentTestTexts; }
