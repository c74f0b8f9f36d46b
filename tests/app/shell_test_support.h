#pragma once
// Helpers for the shell's scenario tests: pressing the real buttons, finding
// the Help window, and a stand-in command that keeps an open-file dialog open
// the way the real commands do.

#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <string>

#include "platform/gui.h"
#include "tests/app/test_ui_texts.h"
#include "tests/support/gui_events.h"
#include "tests/support/top_level_windows.h"

namespace qrvn_test {

inline void Press(platform::TGadget* button) {
    QTest::mouseClick(static_cast<QPushButton*>(button->Widget()), Qt::LeftButton);
}

inline std::vector<QWidget*> HelpWindows() {
    return VisibleWindowsTitled(QString::fromUtf8(CurrentTestTexts->HelpWindowTitle.data(),
                                                  CurrentTestTexts->HelpWindowTitle.size()));
}

// The open Help window once it is complete (its Donate button made), or null.
inline QWidget* CompleteHelpWindow() {
    const std::vector<QWidget*> windows = HelpWindows();
    if (windows.size() != 1) return nullptr;
    return windows.front()->findChild<QPushButton*>() != nullptr ? windows.front() : nullptr;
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
