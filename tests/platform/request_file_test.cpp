/*
 * Checks platform::RequestFile against real Qt file dialogs that FileDialogAnswer answers from a
 * timer once each shows. The tests cover the UTF-8 path that comes back, the empty text on cancel,
 * and the dialog's title, mode, owner and filters. They also check that the dialog neither blocks
 * other windows nor keeps the focus after it closes. Each test works in its own temp folder, and
 * the fixture requires that no dialog is still open at the end.
 */
#include "platform/request_file.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "platform/gui.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/gui_events.h"
#include "tests/support/top_level_windows.h"

using qrvn_test::FileDialogAnswer;

namespace {

class RequestFileTest : public qrvn_test::TempFolderTest {
protected:
    void TearDown() override {
        // No dialog outlives the call that showed it.
        EXPECT_EQ(qrvn_test::OpenFileDialog(), nullptr);
        TempFolderTest::TearDown();
    }
};

TEST_F(RequestFileTest, ReturnsTheChosenFullPathInUtf8) {
    // Spaces and multi-byte UTF-8 characters in the name check that the path comes back as UTF-8
    // bytes, not in a local encoding.
    const std::string name = "relazione \xC3\xA8 pi\xC3\xB9.txt";
    WriteFile(name, "x");
    FileDialogAnswer answer(PathOf(name));
    EXPECT_EQ(platform::RequestFile("Pick one"), PathOf(name));
    EXPECT_TRUE(answer.Seen().shown);
}

TEST_F(RequestFileTest, EachCallAsksAgain) {
    WriteFile("a", "x");
    WriteFile("b", "x");
    // "a" twice with "b" between shows that each call returns what its own dialog chose, not an
    // answer kept from an earlier call.
    for (const char* name : {"a", "b", "a"}) {
        FileDialogAnswer answer(PathOf(name));
        EXPECT_EQ(platform::RequestFile("Pick one"), PathOf(name));
    }
}

TEST_F(RequestFileTest, CancelGivesTheEmptyText) {
    // An empty path makes FileDialogAnswer reject the dialog, as Cancel would.
    FileDialogAnswer answer("");
    EXPECT_EQ(platform::RequestFile("Pick one"), "");
    EXPECT_TRUE(answer.Seen().shown);
}

TEST_F(RequestFileTest, DialogOpensAnExistingFileWithTheTitleAndNoFilterOrOwner) {
    WriteFile("a", "x");
    const std::string title = "Selezionare il file da DECOMPRIMERE \xC3\xA0";
    FileDialogAnswer answer(PathOf("a"));
    platform::RequestFile(title);
    const auto& seen = answer.Seen();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title.toStdString(), title);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_FALSE(seen.hasOwner);
    EXPECT_TRUE(seen.typedName.isEmpty()) << "no initial file name";
    // No file-type filter: at most the catch-all one.
    for (const QString& filter : seen.nameFilters) EXPECT_TRUE(filter.contains("(*)")) << filter.toStdString();
}

TEST_F(RequestFileTest, OtherWindowsStayUsableWhileTheDialogIsOpen) {
    platform::TGadget* window =
        platform::CreateGadget(platform::GadgetKind::Window, "W", 200, 200, 90, 140, nullptr, 1);
    platform::TGadget* button =
        platform::CreateGadget(platform::GadgetKind::Button, "B", 5, 5, 75, 23, window, 1);
    // Drops the events left from creating the window, so the count checked below holds only the
    // clicks.
    qrvn_test::DrainGuiEvents();

    // Clicks go in through the window system, where a modal dialog would
    // block them.
    FileDialogAnswer answer("", [window, button](QFileDialog*) {
        QWindow* handle = window->Widget()->windowHandle();
        const QPoint centre = button->Widget()->geometry().center();
        // The button's geometry is relative to the window, which is the coordinate space the
        // window handle takes for the clicks.
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centre);
    });
    EXPECT_EQ(platform::RequestFile("Pick one"), "");
    // The dialog's own modality and whether any application-modal widget was active while it was
    // open are both checked.
    EXPECT_EQ(answer.Seen().modality, Qt::NonModal);
    EXPECT_FALSE(answer.Seen().blocksOtherWindows);

    // The presses wait as events (merged into one) for the caller's loop.
    ASSERT_EQ(platform::GuiEvents().Count(), 1u);
    // The one merged event names the button as its source.
    const auto event = platform::GuiEvents().Take();
    EXPECT_EQ(event->id, platform::kGadgetAction);
    EXPECT_EQ(event->source, button->Id());
    platform::FreeGadget(window);
}

TEST_F(RequestFileTest, TheFocusGoesBackWhereItWasWhenTheDialogCloses) {
    platform::TGadget* window =
        platform::CreateGadget(platform::GadgetKind::Window, "W", 200, 200, 90, 140, nullptr, 1);
    platform::TGadget* first =
        platform::CreateGadget(platform::GadgetKind::Button, "1", 5, 5, 75, 23, window, 1);
    platform::TGadget* second =
        platform::CreateGadget(platform::GadgetKind::Button, "2", 5, 30, 75, 23, window, 1);
    (void)first;
    window->Widget()->activateWindow();
    second->Widget()->setFocus();
    // Activation and focus arrive from the window system later, so the test waits for them and
    // stops if focus never reaches the second button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second->Widget(); }));

    bool dialogHadFocus = false;
    FileDialogAnswer answer("", [&dialogHadFocus](QFileDialog* dialog) {
        // Records whether the dialog really took the focus, so the later check shows focus came
        // back, not that it never left.
        dialogHadFocus = QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); });
    });
    platform::RequestFile("Pick one");
    EXPECT_TRUE(dialogHadFocus);
    // Focus on the second button, not the first or on nothing, shows that the widget focused
    // before the dialog was restored.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second->Widget(); }));
    platform::FreeGadget(window);
}

}  // namespace
