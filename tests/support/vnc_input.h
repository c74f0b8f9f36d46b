#pragma once
// Mouse and keyboard input for a Qt program started on Qt's "vnc" platform
// (QT_QPA_PLATFORM=vnc:port=N): lets a test press the real program's buttons
// and type into its dialogs with no display, as its user would.

#include <QImage>
#include <QTcpSocket>
#include <cstdint>
#include <string>

namespace qrvn_test {

class VncInput {
public:
    // Connects to the program's server on this machine, trying again until it
    // listens or timeoutMilliseconds have passed. False when it never did.
    // A connection that fails later is opened afresh by the next call.
    bool Connect(std::uint16_t port, int timeoutMilliseconds);

    // A left click at a screen position.
    void Click(int x, int y);
    // Presses and releases one key, by X keysym (ASCII characters are their
    // own keysyms).
    void Key(std::uint32_t keysym);
    // Types printable ASCII text.
    void Type(const std::string& text);
    // Holds Control while pressing the key.
    void ControlKey(std::uint32_t keysym);

    // What the screen shows now in region, or a null image when the server
    // did not answer in time (for example while the program is busy).
    QImage Screen(const QRect& region);

    static constexpr std::uint32_t kReturn = 0xff0d;

private:
    bool Open();
    bool Fail();
    bool ReadExactly(char* bytes, qint64 count);
    void Write(const QByteArray& message);
    void Send(const QByteArray& message);
    void Pointer(std::uint8_t buttons, int x, int y);
    void KeyEvent(bool down, std::uint32_t keysym);

    QTcpSocket socket_;
    std::uint16_t port_ = 0;
};

// A TCP port on this machine that nothing listens on right now.
std::uint16_t FreeLocalPort();

}  // namespace qrvn_test
