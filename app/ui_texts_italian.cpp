#include "app/ui_texts.h"

namespace app {

// The source is UTF-8, so è and à reach the table as UTF-8 as well.
const UiTextTable kItalianTexts = {
    .MainWindowTitle = "QRVN",
    .CompressButtonCaption = "Comprime",
    .DecompressButtonCaption = "Decomprime",
    .HelpButtonCaption = "Help",
    .ExitButtonCaption = "Uscita",
    .CompressDialogTitle = "Selezione il file da COMPRIMERE",
    .DecompressDialogTitle = "Selezionare il file da DECOMPRIMERE",
    .HelpWindowTitle = "QUORVAN FREEWARE",
    .HelpFontFace = "MS Sans Serif",
    .HelpBlankLine = " \r",
    .HelpLine1 = " Questa applicazione è un utilità di compressione per singoli file.\r",
    .HelpLine2 = " La versione per file multipli è in fase di programmazione.\r",
    .HelpLine3 = " Se ritieni utile questo software o che venga continuato lo sviluppo\r",
    .HelpLine4 = " puoi fare una piccola donazione. Grazie\r",
    .DonateButtonCaption = "Donazioni",
};

}  // namespace app
