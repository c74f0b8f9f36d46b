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
#include "tests/support/gui_test_support.h"

namespace qrvn_test {

inline void Press(platform::TGadget* button) {
    QTest::mouseClick(static_cast<QPushButton*>(button->Widget()), Qt::LeftButton);
}

inline QList<QWidget*> HelpWindows() {
    return VisibleWindowsTitled(QString::fromUtf8(CurrentTestTexts->HelpWindowTitle.data(),
                                                  CurrentTestTexts->HelpWindowTitle.size()));
}

// The open Help window once it is complete (its Donate button made), or null.
inline QWidget* CompleteHelpWindow() {
    const QList<QWidget*> windows = HelpWindows();
    if (windows.size() != 1) return nullptr;
    return windows.front()->findChild<QPushButton*>() != nullptr ? windows.front() : nullptr;
}

inline QFileDialog* OpenFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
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
