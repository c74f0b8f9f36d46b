#include <QCoreApplication>
#include <QEventLoop>

#include "gui.h"

namespace platform {

namespace {
TEvent currentEvent;
}

GuiEventRing& GuiEvents() {
    static GuiEventRing ring;
    return ring;
}

void PostGuiEvent(const TEvent& event) { GuiEvents().Post(event); }

void AwaitEvent() {
    GuiEventRing& ring = GuiEvents();
    while (ring.Empty()) {
        // Blocks in the event dispatcher until the window system has input.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    currentEvent = *ring.Take();
}

int CurrentEventId() { return currentEvent.id; }

GadgetId CurrentEventSource() { return currentEvent.source; }

}  // namespace platform
