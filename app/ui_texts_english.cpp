/*
 * Fills the English edition's table; whether it is shown depends only on the edition file that
 * returns it from UiTexts.
 */
#include "app/ui_texts.h"

namespace app {

// Each help line begins with a space and ends with \r, so AddHelpText puts every piece on a line
// of its own.
const UiTextTable kEnglishTexts = {
    .MainWindowTitle = "QRVN",
    .CompressButtonCaption = "Compress",
    .DecompressButtonCaption = "Decompress",
    .HelpButtonCaption = "Help",
    .ExitButtonCaption = "Exit",
    .CompressDialogTitle = "Select the file to COMPRESS",
    .DecompressDialogTitle = "Select the file to DECOMPRESS",
    .HelpWindowTitle = "QUORVAN FREEWARE",
    .HelpFontFace = "MS Sans Serif",
    .HelpBlankLine = " \r",
    .HelpLine1 = " This applicaton is a single file compress utility.\r",
    .HelpLine2 = " The multifile version is still under development.\r",
    .HelpLine3 = " If you think this software is useful or want to be further developed\r",
    .HelpLine4 = " you can make a small donation. Thank you\r",
    .DonateButtonCaption = "Donate",
};

}  // namespace app
