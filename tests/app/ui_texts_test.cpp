// Built once per edition: QRVN_TEST_EDITION names the column that edition
// must show.
#include "app/ui_texts.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using app::UiTextTable;

// One expected entry: the member pointer reads the same field from either table, and the two
// lengths make the bytes decode to the right number of letters, so the Italian HelpLine1, 70
// bytes, must read as 68.
struct Row {
    const char* name;
    std::string_view UiTextTable::*field;
    std::string_view english;
    int englishLength;  // in characters
    std::string_view italian;
    int italianLength;
};

// Non-ASCII letters are spelled as UTF-8 bytes here, so the check does not
// depend on how either file is encoded.
const Row kRows[] = {
    {"MainWindowTitle", &UiTextTable::MainWindowTitle, "QRVN", 4, "QRVN", 4},
    {"CompressButtonCaption", &UiTextTable::CompressButtonCaption, "Compress", 8, "Comprime", 8},
    {"DecompressButtonCaption", &UiTextTable::DecompressButtonCaption, "Decompress", 10, "Decomprime", 10},
    {"HelpButtonCaption", &UiTextTable::HelpButtonCaption, "Help", 4, "Help", 4},
    {"ExitButtonCaption", &UiTextTable::ExitButtonCaption, "Exit", 4, "Uscita", 6},
    {"CompressDialogTitle", &UiTextTable::CompressDialogTitle, "Select the file to COMPRESS", 27,
     "Selezione il file da COMPRIMERE", 31},
    {"DecompressDialogTitle", &UiTextTable::DecompressDialogTitle, "Select the file to DECOMPRESS", 29,
     "Selezionare il file da DECOMPRIMERE", 35},
    {"HelpWindowTitle", &UiTextTable::HelpWindowTitle, "QUORVAN FREEWARE", 16, "QUORVAN FREEWARE", 16},
    {"HelpFontFace", &UiTextTable::HelpFontFace, "MS Sans Serif", 13, "MS Sans Serif", 13},
    {"HelpBlankLine", &UiTextTable::HelpBlankLine, " \r", 2, " \r", 2},
    {"HelpLine1", &UiTextTable::HelpLine1, " This applicaton is a single file compress utility.\r", 52,
     " Questa applicazione \xC3\xA8 un utilit\xC3\xA0 di compressione per singoli file.\r", 68},
    {"HelpLine2", &UiTextTable::HelpLine2, " The multifile version is still under development.\r", 51,
     " La versione per file multipli \xC3\xA8 in fase di programmazione.\r", 60},
    {"HelpLine3", &UiTextTable::HelpLine3,
     " If you think this software is useful or want to be further developed\r", 70,
     " Se ritieni utile questo software o che venga continuato lo sviluppo\r", 69},
    {"HelpLine4", &UiTextTable::HelpLine4, " you can make a small donation. Thank you\r", 42,
     " puoi fare una piccola donazione. Grazie\r", 41},
    {"DonateButtonCaption", &UiTextTable::DonateButtonCaption, "Donate", 6, "Donazioni", 9},
};

// Decodes as UTF-8 and counts the QString's units; each two-byte letter in these tables counts
// once.
qsizetype CharacterLength(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size();
}

TEST(UiTextsTest, BothColumnsHoldEveryRowLetterForLetter) {
    // Ties the row count to the table's size: adding a string_view member to UiTextTable without a
    // row here stops the build.
    static_assert(sizeof(UiTextTable) == std::size(kRows) * sizeof(std::string_view),
                  "every row of the table is checked");
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(app::kEnglishTexts.*row.field, row.english);
        EXPECT_EQ(app::kItalianTexts.*row.field, row.italian);
        // Bytes that are not valid UTF-8 would decode to a different count, so these lines fail
        // even where the expected bytes were copied wrong the same way.
        EXPECT_EQ(CharacterLength(app::kEnglishTexts.*row.field), row.englishLength);
        EXPECT_EQ(CharacterLength(app::kItalianTexts.*row.field), row.italianLength);
    }
}

TEST(UiTextsTest, HelpLinesAreOneLineEachEndedByACarriageReturnOnly) {
    for (const UiTextTable* column : {&app::kEnglishTexts, &app::kItalianTexts}) {
        for (std::string_view line : {column->HelpBlankLine, column->HelpLine1, column->HelpLine2,
                                      column->HelpLine3, column->HelpLine4}) {
            EXPECT_EQ(line.front(), ' ');
            EXPECT_EQ(line.back(), '\r');
            // The first carriage return is the last byte, so each line holds exactly one and
            // nothing follows it.
            EXPECT_EQ(line.find('\r'), line.size() - 1);
            // No line feed anywhere, so no line splits in two.
            EXPECT_EQ(line.find('\n'), std::string_view::npos);
        }
    }
}

TEST(UiTextsTest, TheBuildShowsItsOwnColumn) {
    // Compares addresses, not contents: the two columns share several texts, so only the address
    // tells which table this build's UiTexts returns.
    EXPECT_EQ(&app::UiTexts(), &app::QRVN_TEST_EDITION);
}

}  // namespace
