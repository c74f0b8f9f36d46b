/*
 * Runs a private Xvfb server and a client connection to it that stands in for the user.
 * XServer::Start forks and execs Xvfb, then reads from a pipe the display number that Xvfb
 * chooses; the destructor terminates the server and reaps it. XUser::Connect must come before
 * every other call: it opens the connection, checks for XTEST, interns atoms, subscribes to window
 * changes on the root, and caches the keyboard map that KeyFor searches. Window lookups walk the
 * window tree afresh on each call, and WaitUntil drains events only to wake up. Own wraps each
 * reply that xcb allocates, so that it is released with free.
 */
#include "tests/support/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace qrvn_test {

namespace {

// Upper bound on how long Start waits for Xvfb to report its display number.
constexpr auto kServerStartLimit = std::chrono::seconds(30);
// How often a wait looks again when no window changes meanwhile, for
// conditions that are not about windows (a process ending, a file).
constexpr int kWaitSliceMilliseconds = 10;
constexpr std::uint8_t kLeftButton = 1;
constexpr std::uint32_t kShiftKeysym = 0xffe1;
// How deep below the root window a program's titled window may sit: a
// window manager puts it inside frames of its own.
constexpr int kFrameDepth = 3;

// An xcb reply, released with std::free when it goes out of scope. A failed request gives a null
// reply, which stays null here.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

}  // namespace

// Returns at once when Start never forked or the fork failed. Otherwise it sends SIGTERM and then
// waits, so the server does not linger as a zombie.
XServer::~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

bool XServer::Start(int width, int height) {
    // Xvfb picks a free display number itself and writes it to this pipe
    // once it takes connections.
    int ready[2];
    if (::pipe(ready) != 0) return false;
    // The screen size is written as width x height x depth: 1024, 768 gives "1024x768x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Built before the fork because the child inherits ready[1] under the same number, and Xvfb
    // writes its display number to that descriptor.
    const std::string readyFd = std::to_string(ready[1]);
    pid_ = ::fork();
    // If exec fails, the child exits with 127. Its write end closes, the parent reads end of file,
    // and Start returns false.
    if (pid_ == 0) {
        ::close(ready[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    if (pid_ < 0) {
        ::close(ready[0]);
        return false;
    }
    // Reads one character at a time until a newline, end of file, an error or the deadline, and
    // each poll waits only for the time that is left. For example, "3\n" gives ":3". The parent
    // closed its own write end above, so a child that exits ends the read instead of running out
    // the limit.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{ready[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (::read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(ready[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

XUser::~XUser() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

// On false, connection_ is still kept and the destructor disconnects it.
bool XUser::Connect(const std::string& display) {
    int screenNumber = 0;
    connection_ = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection_)) return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // screenNumber comes from the display name (":3.1" picks screen 1), so the iterator is
    // advanced that many times to reach that screen's root.
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    root_ = screens.data->root;

    // A null reply means the server lacks XTEST, which Click and Key need.
    const auto extension = Own(xcb_test_get_version_reply(
        connection_, xcb_test_get_version(connection_, 2, 2), nullptr));
    if (extension == nullptr) return false;

    // Interned once here; TitleOf and RequestClose use them on every call.
    protocols_ = Atom("WM_PROTOCOLS");
    deleteWindow_ = Atom("WM_DELETE_WINDOW");
    netName_ = Atom("_NET_WM_NAME");
    utf8_ = Atom("UTF8_STRING");

    // Maps, unmaps and ends of top-level windows wake WaitUntil.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Set on the root only, so only its direct children wake WaitUntil when they are mapped,
    // unmapped or destroyed.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);

    const xcb_setup_t* setup = xcb_get_setup(connection_);
    minKey_ = setup->min_keycode;
    // The number of keycodes in the server's range: 8 to 255 gives 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = Own(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, minKey_, count), nullptr));
    if (mapping == nullptr) return false;
    keysymsPerKey_ = mapping->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    // The table is flat, with keysymsPerKey_ entries per keycode starting at minKey_, which is how
    // KeyFor indexes it.
    keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    // The round trip makes sure the event mask is in effect before Connect returns.
    Sync();
    return true;
}

// Each call is one round trip, and a name not yet known is created. Returns XCB_ATOM_NONE when the
// reply fails.
xcb_atom_t XUser::Atom(const char* name) {
    const auto reply = Own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Tries _NET_WM_NAME as UTF-8 first, then WM_NAME as STRING; the first non-empty value wins. It
// reads at most 1024 32-bit units. An empty result is what CollectMapped takes as a frame.
std::string XUser::TitleOf(xcb_window_t window) {
    for (const auto& [property, type] : {std::pair{netName_, utf8_}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME),
                                                                              xcb_atom_t(XCB_ATOM_STRING)}}) {
        const auto reply = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr));
        if (reply != nullptr && xcb_get_property_value_length(reply.get()) > 0) {
            const char* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
            return std::string(text, xcb_get_property_value_length(reply.get()));
        }
    }
    return {};
}

// Skips children that are not viewable and override-redirect ones. A titled child is taken and not
// searched further. An untitled child is entered down to kFrameDepth levels below the root, for
// example root → frame → program window.
void XUser::CollectMapped(xcb_window_t parent, int depth, std::vector<XWindow>& windows) {
    const auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    if (tree == nullptr) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto attributes = Own(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
        if (attributes == nullptr || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->override_redirect) {
            continue;
        }
        std::string title = TitleOf(children[i]);
        if (!title.empty()) {
            windows.push_back({children[i], std::move(title)});
        } else if (depth < kFrameDepth) {
            // A window manager's frame: the program's window is inside.
            CollectMapped(children[i], depth + 1, windows);
        }
    }
}

std::vector<XWindow> XUser::MappedWindows() {
    std::vector<XWindow> windows;
    CollectMapped(root_, 0, windows);
    return windows;
}

// When several windows share the title, the first one in the walk is returned.
std::optional<XWindow> XUser::MappedWindow(const std::string& title) {
    for (const XWindow& window : MappedWindows()) {
        if (window.title == title) return window;
    }
    return std::nullopt;
}

// Only titled windows are compared, so an untitled window counts as not mapped.
bool XUser::Mapped(xcb_window_t window) {
    for (const XWindow& mapped : MappedWindows()) {
        if (mapped.id == window) return true;
    }
    return false;
}

// Translates the window's (0, 0) into root coordinates. A failed query also gives (0, 0), the same
// as a window at the corner.
std::pair<int, int> XUser::PositionOf(xcb_window_t window) {
    const auto reply = Own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (reply == nullptr) return {0, 0};
    return {reply->dst_x, reply->dst_y};
}

// Draining first leaves the descriptor quiet, so the poll returns early only for a new event and
// otherwise after one slice. done is called at least once, even when limit is zero.
bool XUser::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Events only wake the wait; the condition reads the state afresh.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&wait, 1, kWaitSliceMilliseconds);
    }
}

// Moves the pointer to the root coordinates first, then presses and releases there; the
// coordinates are cut to 16 bits. The flush does not wait; Sync does.
void XUser::Click(int x, int y) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, kLeftButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, kLeftButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

// Only columns 0 (unshifted) and 1 (shifted) count, and the first match wins. With 4 keysyms per
// key, index 42 is keycode minKey_ + 10 in column 2, so it is skipped.
std::optional<std::pair<xcb_keycode_t, bool>> XUser::KeyFor(std::uint32_t keysym) {
    for (std::size_t i = 0; i < keysyms_.size(); ++i) {
        const int column = static_cast<int>(i % keysymsPerKey_);
        if (keysyms_[i] == keysym && column < 2) {
            return std::pair{static_cast<xcb_keycode_t>(minKey_ + i / keysymsPerKey_), column == 1};
        }
    }
    return std::nullopt;
}

void XUser::FakeKey(xcb_keycode_t key, bool down) {
    xcb_test_fake_input(connection_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
}

// Does nothing when no key gives the keysym. Shift is held around the key only when the keysym is
// in column 1 and a Shift key exists; otherwise the key is sent without Shift.
void XUser::Key(std::uint32_t keysym) {
    const auto key = KeyFor(keysym);
    if (!key) return;
    const auto shift = KeyFor(kShiftKeysym);
    if (key->second && shift) FakeKey(shift->first, true);
    FakeKey(key->first, true);
    FakeKey(key->first, false);
    if (key->second && shift) FakeKey(shift->first, false);
    xcb_flush(connection_);
}

void XUser::Type(const std::string& text) {
    // Printable ASCII characters are their own keysyms.
    for (char c : text) Key(static_cast<std::uint8_t>(c));
}

// With POINTER_ROOT as the revert mode, focus falls back to the window under the pointer if this
// window goes away.
void XUser::Focus(xcb_window_t window) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

// Sent straight to the window with an empty event mask, so only its owner receives it. The program
// then decides whether to close.
void XUser::RequestClose(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols_;
    message.data.data32[0] = deleteWindow_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

// The reply can only come after the server has processed every earlier request; it is freed at
// once.
void XUser::Sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

}  // namespace qrvn_test
