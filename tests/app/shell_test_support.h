#pragma once
// Helpers for the shell's scenario tests: freeing the main window, pressing
// the real buttons, finding the Help window and its parts, and a stand-in
// command that keeps an open-file dialog open the way the real commands do.

#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/gui.h"
#include "tests/app/test_ui_texts.h"
#include "tests/support/gui_events.h"
#include "tests/support/top_level_windows.h"

namespace qrvn_test {

// Frees the main window that app::CreateMainWindow made, with its buttons.
inline void FreeMainWindow() {
    platform::FreeGadget(app::MainWindow);
    app::MainWindow = app::CompressButton = app::DecompressButton = app::HelpButton = app::ExitButton = nullptr;
}

inline void Press(platform::TGadget* button) {
    QTest::mouseClick(static_cast<QPushButton*>(button->Widget()), Qt::LeftButton);
}

inline std::vector<QWidget*> HelpWindows() {
    return VisibleWindowsTitled(QString::fromUtf8(CurrentTestTexts->HelpWindowTitle.data(),
                                                  CurrentTestTexts->HelpWindowTitle.size()));
}

inline QTextEdit* HelpTextOf(QWidget* helpWindow) { return helpWindow->findChild<QTextEdit*>(); }
inline QPushButton* DonateButtonOf(QWidget* helpWindow) { return helpWindow->findChild<QPushButton*>(); }

// The open Help window once it is complete (its Donate button made), or null.
inline QWidget* CompleteHelpWindow() {
    const std::vector<QWidget*> windows = HelpWindows();
    if (windows.size() != 1) return nullptr;
    return DonateButtonOf(windows.front()) != nullptr ? windows.front() : nullptr;
}

// Shows an open-file dialog that no window owns and waits in its own loop
// until it is closed, leaving the other windows usable meanwhile.
inline void RunOwnerlessFileDialog(const QString& title) {
    QFileDialog dialog(nullptr, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
}

}  // namespace qrvn_test
