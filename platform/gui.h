#pragma once
// The GUI toolkit of the runtime, on Qt Widgets: gadgets (windows, push
// buttons, text areas, progress bars), fonts, and the event queue that the
// shell's loops wait on.
//
// A gadget is created with a text, a position, a size, a parent group and
// style flags, and lives until FreeGadget; freeing a window frees the gadgets
// inside it. Events name their source by GadgetId, which is never reused, so
// an event that outlives its gadget never matches a newer one.

#include <cstdint>
#include <string>
#include <vector>

#include "gui_event_ring.h"

class QWidget;

namespace platform {

enum class GadgetKind {
    Window = 1,        // top-level window; style 1: title bar with close box, fixed size
    Button = 2,        // push button; style 1: plain push button
    TextArea = 3,      // multi-line rich text area; style 0: editable, no word wrap
    ProgressBar = 14,  // progress bar, range 0..100, continuous
};

class TGadget {
public:
    TGadget(GadgetId id, GadgetKind kind, QWidget* widget, TGadget* group);
    ~TGadget();  // frees the gadgets inside it, then its widget
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    GadgetId Id() const { return id_; }
    GadgetKind Kind() const { return kind_; }
    QWidget* Widget() const { return widget_; }

private:
    GadgetId id_;
    GadgetKind kind_;
    QWidget* widget_;
    TGadget* group_;
    std::vector<TGadget*> members_;
};

// What a window gadget does with a request to close it (close box, system
// menu, keyboard, window manager).
enum class CloseRequests {
    Posted,   // each one becomes a WindowClose event; the window stays
    Refused,  // none reaches the event queue (the codec's progress window:
              // nothing the user does to it changes a run)
};

// Creates a gadget. Windows (group null) are placed with their outer
// top-left corner at x, y and an outer size of width x height, frame and
// title bar included, and are visible at once; closeRequests holds from the
// moment the window exists. Other gadgets are placed in their group's client
// area. Text is UTF-8. Returns null for a kind it does not know, and when
// the kind needs a group and none is given.
TGadget* CreateGadget(GadgetKind kind, const std::string& text, int x, int y, int width,
                      int height, TGadget* group, int style,
                      CloseRequests closeRequests = CloseRequests::Posted);

// Frees the gadget and the gadgets inside it; it disappears at once.
void FreeGadget(TGadget* gadget);

// Sets a progress bar to floor(100 * value), kept within 0..100, and lets
// the new value reach the screen at once without delivering user input.
void SetProgressBarValue(TGadget* bar, float value);

// Repaints the window at once, before returning (Win32 UpdateWindow).
void UpdateWindow(TGadget* window);

// Lets pending paints and window-system work reach the screen without
// delivering any user input: used while a long operation holds the thread.
// Input made meanwhile waits until the program next waits for events.
void PresentWithoutInput();

// ---- Fonts and text areas -------------------------------------------------

struct TGuiFont {
    std::string face;
    int points = 0;
    bool bold = false;
};

TGuiFont LoadFont(const std::string& face, int points, bool bold);
void SetGadgetFont(TGadget* gadget, const TGuiFont& font);
// Appends text at the end of a text area and leaves the caret there; a
// carriage return ends a line.
void AddText(TGadget* textArea, const std::string& text);

// ---- Event queue ------------------------------------------------------------

// Posts an event to the program's GuiEventRing (subject to its merge and
// capacity rules).
void PostGuiEvent(const TEvent& event);
GuiEventRing& GuiEvents();

// Blocks, letting Qt process events, until the ring holds an event; then
// makes the oldest one the current event. Polls nothing and uses no timer.
void AwaitEvent();
int CurrentEventId();
GadgetId CurrentEventSource();

}  // namespace platform
