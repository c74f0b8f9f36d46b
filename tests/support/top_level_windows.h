#pragma once
// The program's windows as the window system sees them, for GUI tests.

#include <QApplication>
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

}  // namespace qrvn_test
