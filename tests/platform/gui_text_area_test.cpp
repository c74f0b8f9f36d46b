// The multi-line text area and fonts, on the real Qt widgets.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "platform/gui.h"
#include "tests/support/gui_events.h"
#include "tests/support/text_area_lines.h"

using platform::CreateGadget;
using platform::GadgetKind;
using platform::TGadget;

namespace {

// Each test gets a 600 by 310 window with a 550 by 200 text area at (22, 22); TearDown frees only
// the window, and the area goes with it.
class GuiTextAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = CreateGadget(GadgetKind::Window, "Text", 100, 100, 600, 310, nullptr, 1);
        area_ = CreateGadget(GadgetKind::TextArea, "", 22, 22, 550, 200, window_, 0);
    }
    void TearDown() override {
        platform::FreeGadget(window_);
        qrvn_test::DrainGuiEvents();
    }
    QTextEdit* Edit() const { return static_cast<QTextEdit*>(area_->Widget()); }
    QStringList Lines() const { return qrvn_test::LinesOf(Edit()); }

    TGadget* window_ = nullptr;
    TGadget* area_ = nullptr;
};

TEST_F(GuiTextAreaTest, IsAnEmptyEditableAreaWithoutWordWrap) {
    EXPECT_EQ(Edit()->geometry(), QRect(22, 22, 550, 200));
    EXPECT_TRUE(Edit()->toPlainText().isEmpty());
    EXPECT_FALSE(Edit()->isReadOnly());
    EXPECT_EQ(Edit()->lineWrapMode(), QTextEdit::NoWrap);
}

TEST_F(GuiTextAreaTest, CarriageReturnEndsALineAndTextGoesAtTheEnd) {
    platform::AddText(area_, " \r");
    platform::AddText(area_, " first\r");
    // Wherever the caret was put, the next text still goes at the end.
    QTextCursor start = Edit()->textCursor();
    start.movePosition(QTextCursor::Start);
    Edit()->setTextCursor(start);
    platform::AddText(area_, " second è à\r");
    // Each '\r' ends a line, so the trailing one leaves an empty last line, and the accented
    // characters arrive intact.
    EXPECT_EQ(Lines(), (QStringList{" ", " first", " second è à", ""}));
    // characterCount includes the document's final paragraph separator, so count minus 1 is the
    // very end, where the append left the caret.
    EXPECT_EQ(Edit()->textCursor().position(), Edit()->document()->characterCount() - 1);
    EXPECT_FALSE(Edit()->toPlainText().contains(QChar(u'\r')));
}

TEST_F(GuiTextAreaTest, UserTypingChangesTheText) {
    platform::AddText(area_, "abc\r");
    QTest::keyClicks(Edit(), "xyz");
    EXPECT_EQ(Lines(), (QStringList{"abc", "xyz"}));
}

TEST_F(GuiTextAreaTest, ScrollBarsShowOnlyWhenTheTextOverflows) {
    EXPECT_EQ(Edit()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Edit()->verticalScrollBar()->maximum(), 0);
    const std::string longLine(400, 'W');
    platform::AddText(area_, longLine + "\r");
    // A 400-character line and 40 more lines overflow the 550 by 200 area in both directions;
    // processEvents lets the layout update the scroll bar ranges.
    for (int i = 0; i < 40; ++i) platform::AddText(area_, "line\r");
    QApplication::processEvents();
    EXPECT_GT(Edit()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(Edit()->verticalScrollBar()->maximum(), 0);
    // The long line is one line, not wrapped into several.
    EXPECT_EQ(Edit()->document()->begin().layout()->lineCount(), 1);
}

TEST_F(GuiTextAreaTest, FontHasTheFaceAndATruncatedPixelHeightFromPoints) {
    const platform::TGuiFont font = platform::LoadFont("MS Sans Serif", 12, true);
    platform::SetGadgetFont(area_, font);
    platform::AddText(area_, " hello\r");
    const int dpi = Edit()->logicalDpiY();
    const QFont documentFont = Edit()->document()->defaultFont();
    QTextCursor cursor(Edit()->document()->begin());
    cursor.movePosition(QTextCursor::NextCharacter);
    // charFormat gives the format of the character before the cursor, here the leading space;
    // resolve fills whatever that format leaves unset from the document's default font.
    const QFont atText = cursor.charFormat().font().resolve(documentFont);
    for (const QFont& f : {documentFont, atText}) {
        // The pixel height is 12 points at the screen's dpi with integer division: 96 dpi gives
        // 16, and 100 dpi gives 1200 / 72 = 16.67, cut to 16.
        EXPECT_EQ(f.pixelSize(), 12 * dpi / 72);
        EXPECT_EQ(f.weight(), QFont::Bold);
        EXPECT_FALSE(f.italic());
        EXPECT_FALSE(f.underline());
        EXPECT_EQ(f.family(), "MS Sans Serif");
    }
}

}  // namespace
