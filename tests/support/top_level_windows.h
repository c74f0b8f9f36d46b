#pragma once
// The program's windows as the window system sees them, for GUI tests.

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QWidget>
#include <vector>

namespace qrvn_test {

inline std::vector<QWidget*> VisibleTopLevelWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) windows.push_back(widget);
    }
    return windows;
}

inline std::vector<QWidget*> VisibleWindowsTitled(const QString& title) {
    std::vector<QWidget*> found;
    for (QWidget* window : VisibleTopLevelWindows()) {
        if (window->windowTitle() == title) found.push_back(window);
    }
    return found;
}

// The open-file dialog on screen, or null.
inline QFileDialog* OpenFileDialog() {
    for (QWidget* window : VisibleTopLevelWindows()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(window)) return dialog;
    }
    return nullptr;
}

}  // namespace qrvn_test
