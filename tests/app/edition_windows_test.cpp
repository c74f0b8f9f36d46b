// The windows as each edition fills them: every caption fits its button,
// and the help text shows the edition's lines, letters outside ASCII
// included.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>

#include "app/help_window.h"
#include "app/main_window.h"
#include "tests/app/shell_test_support.h"
#include "tests/support/gui_script.h"
#include "tests/support/text_area_lines.h"

namespace {

// Runs the window tests once per edition. Each parameter names an edition and points at its text
// table. SetUp makes that table current before the main window is built, and TearDown frees the
// window and puts the default test texts back. Caption checks measure each button's text against
// the contents rectangle its style leaves. The help checks act through a GuiScript, which is
// started before ShowHelpWindow because that call waits until the window closes. A separate
// Italian test counts two letters outside ASCII in the help text.
struct Edition {
    const char* name;
    const app::UiTextTable* texts;
};

// Lets gtest print a parameter by its edition name, both in failure messages and in test names.
void PrintTo(const Edition& edition, std::ostream* out) { *out << edition.name; }

class EditionWindowsTest : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override {
        // Set first, so the window created next carries this edition's texts.
        qrvn_test::CurrentTestTexts = GetParam().texts;
        app::CreateMainWindow();
    }
    void TearDown() override {
        qrvn_test::FreeMainWindow();
        // Restored so that tests run after this one see the default test texts again.
        qrvn_test::CurrentTestTexts = &qrvn_test::kTestTexts;
        qrvn_test::DrainGuiEvents();
    }

    // The caption is drawn whole inside the button's frame.
    static void ExpectCaptionFits(QPushButton* button) {
        QStyleOptionButton option;
        option.initFrom(button);
        // The contents rectangle is the button's frame less the style's margins; a caption whose
        // advance width exceeds it is drawn cut off.
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), contents.width())
            << button->text().toStdString();
    }
};

TEST_P(EditionWindowsTest, EveryCaptionFitsItsButton) {
    // The four main-window gadgets are checked directly. The Donate button exists only while the
    // help window is open, so it is checked from the script.
    for (platform::TGadget* button : {app::CompressButton, app::DecompressButton, app::HelpButton, app::ExitButton}) {
        ExpectCaptionFits(static_cast<QPushButton*>(button->Widget()));
    }
    qrvn_test::GuiScript script;
    script.When("help window complete", qrvn_test::CompleteHelpWindow, [] {
        ExpectCaptionFits(qrvn_test::DonateButtonOf(qrvn_test::CompleteHelpWindow()));
        qrvn_test::CompleteHelpWindow()->close();
    });
    // Start must come before ShowHelpWindow, which runs its own loop and returns only after the
    // script closes the window.
    script.Start();
    app::ShowHelpWindow();
}

TEST_P(EditionWindowsTest, HelpTextShowsTheEditionsLinesEachOnALineOfItsOwn) {
    const app::UiTextTable& texts = *GetParam().texts;
    QStringList lines;
    qrvn_test::GuiScript script;
    script.When("help window complete", qrvn_test::CompleteHelpWindow, [&] {
        lines = qrvn_test::LinesOf(qrvn_test::HelpTextOf(qrvn_test::CompleteHelpWindow()));
        qrvn_test::CompleteHelpWindow()->close();
    });
    script.Start();
    app::ShowHelpWindow();
    auto line = [](std::string_view text) {
        QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        shown.chop(1);  // the carriage return that ends it
        return shown;
    };
    const QString blank = line(texts.HelpBlankLine);
    EXPECT_EQ(lines, (QStringList{blank, line(texts.HelpLine1), blank, line(texts.HelpLine2), blank,
                                  line(texts.HelpLine3), line(texts.HelpLine4), blank, ""}));
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionWindowsTest,
                         ::testing::Values(Edition{"English", &app::kEnglishTexts},
                                           Edition{"Italian", &app::kItalianTexts}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItalianHelpTextTest, ShowsTheAccentedLettersAsLetters) {
    qrvn_test::CurrentTestTexts = &app::kItalianTexts;
    QString text;
    qrvn_test::GuiScript script;
    script.When("help window complete", qrvn_test::CompleteHelpWindow, [&] {
        text = qrvn_test::HelpTextOf(qrvn_test::CompleteHelpWindow())->toPlainText();
        qrvn_test::CompleteHelpWindow()->close();
    });
    script.Start();
    app::ShowHelpWindow();
    // This plain TEST has no fixture, so it puts the default texts back and drains events itself.
    qrvn_test::CurrentTestTexts = &qrvn_test::kTestTexts;
    qrvn_test::DrainGuiEvents();
    // A letter counts only if it reached the window as one character, so a wrong decoding of the
    // table's UTF-8 bytes shows here as a wrong count.
    EXPECT_EQ(text.count(QChar(0x00E8)), 2);
    EXPECT_EQ(text.count(QChar(0x00E0)), 1);
}

}  // namespace
