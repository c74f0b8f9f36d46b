#pragma once
// A display of the test's own, for programs that need a real window system:
// an Xvfb server on a free display number, and a client of it that acts as
// the user and the window manager would (clicks and keys through XTEST,
// close requests as the WM_DELETE_WINDOW message, keyboard focus), and finds
// the programs' windows by their titles.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace qrvn_test {

class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts Xvfb with one screen of this size and waits until it takes
    // connections. False when it could not be started.
    bool Start(int width, int height);
    // The display name to connect to, such as ":3".
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct XWindow {
    xcb_window_t id = 0;
    std::string title;
};

class XUser {
public:
    XUser() = default;
    ~XUser();
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    bool Connect(const std::string& display);

    // The programs' top-level windows that are on screen now (inside a
    // window manager's frames, if one runs), popups left out.
    std::vector<XWindow> MappedWindows();
    // The one on screen with this title, if there is one.
    std::optional<XWindow> MappedWindow(const std::string& title);
    bool Mapped(xcb_window_t window);
    // Where the window's top-left corner is on the screen.
    std::pair<int, int> PositionOf(xcb_window_t window);

    // Calls done until it gives true, waking on every change of the windows
    // on screen and at least every few milliseconds; false when it has not
    // by the deadline.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

    // A left click at a screen position.
    void Click(int x, int y);
    // Types printable ASCII text, with Shift where the keyboard needs it.
    void Type(const std::string& text);
    // Presses and releases one key, by keysym.
    void Key(std::uint32_t keysym);
    // Gives the window the keyboard focus, as a window manager does.
    void Focus(xcb_window_t window);
    // Asks the window to close, as a window manager does for its close box.
    void RequestClose(xcb_window_t window);
    // Returns once the server has carried out everything sent before: the
    // input has reached the programs' connections.
    void Sync();

    static constexpr std::uint32_t kReturn = 0xff0d;

private:
    xcb_atom_t Atom(const char* name);
    std::string TitleOf(xcb_window_t window);
    void CollectMapped(xcb_window_t parent, int depth, std::vector<XWindow>& windows);
    // The key that gives keysym, and whether it needs Shift.
    std::optional<std::pair<xcb_keycode_t, bool>> KeyFor(std::uint32_t keysym);
    void FakeKey(xcb_keycode_t key, bool down);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = 0, deleteWindow_ = 0, netName_ = 0, utf8_ = 0;
    xcb_keycode_t minKey_ = 0;
    int keysymsPerKey_ = 0;
    std::vector<xcb_keysym_t> keysyms_;
};

}  // namespace qrvn_test
