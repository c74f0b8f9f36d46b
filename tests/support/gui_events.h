#pragma once
// The program's event ring between GUI tests.

#include "platform/gui.h"

namespace qrvn_test {

// Empties the program's GuiEventRing so that one test's events never reach
// the next.
inline void DrainGuiEvents() {
    while (platform::GuiEvents().Take().has_value()) {
    }
}

}  // namespace qrvn_test
