/*
 * Checks the working file names derived from a chosen path: the packed, temp and backup names add
 * a fixed suffix to the whole path, even one that already ends in it, and the restored name drops
 * the last six characters, counting a two-byte letter as one.
 */
#include "app/working_names.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkingNamesTest, SuffixesAreAppendedToTheChosenPathItself) {
    EXPECT_EQ(app::PackedNameOf("/d/report.txt"), "/d/report.txt.qorvn");
    EXPECT_EQ(app::TempNameOf("/d/report.txt"), "/d/report.txt.temp");
    EXPECT_EQ(app::TempNameOf("/d/report.txt.qorvn"), "/d/report.txt.qorvn.temp");
    EXPECT_EQ(app::BackupNameOf("/d/report.txt.qorvn"), "/d/report.txt.qorvn.cpy");
    EXPECT_EQ(app::PackedNameOf("/d/report.txt.qorvn"), "/d/report.txt.qorvn.qorvn");
}

TEST(WorkingNamesTest, RestoredNameCutsSixCharactersWhateverTheyAre) {
    struct Case {
        const char* chosen;
        const char* restored;
    };
    // Paths of six characters or fewer, even empty ones, restore to an empty name; "/ab.txt",
    // seven characters, keeps only "/".
    const Case cases[] = {
        {"/d/report.txt.qorvn", "/d/report.txt"},
        {"/d/archive.data", "/d/archiv"},
        {"/d/\xC3\xA8\xC3\xA0.qorvn", "/d/\xC3\xA8\xC3\xA0"},
        {"/d/x\xC3\xA8\xC3\xA0\xC3\xA8\xC3\xA0\xC3\xA8\xC3\xA0", "/d/x"},  // six two-byte letters
        {"/a.txt", ""},                                                   // six characters
        {"/abcde", ""},
        {"abc", ""},
        {"", ""},
        {"/ab.txt", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::RestoredNameOf(c.chosen), c.restored) << c.chosen;
}

}  // namespace
