#pragma once
// Helpers for tests that drive the real windows, buttons and event ring.

#include <QApplication>
#include <QWidget>
#include <functional>

#include "platform/gui.h"

namespace qrvn_test {

// Empties the program's GuiEventRing so that one test's events never reach
// the next.
inline void DrainGuiEvents() {
    while (platform::GuiEvents().Take().has_value()) {
    }
}

// The visible top-level windows with the given title.
inline QList<QWidget*> VisibleWindowsTitled(const QString& title) {
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title) found.append(widget);
    }
    return found;
}

}  // namespace qrvn_test
