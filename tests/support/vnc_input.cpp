/*
 * Acts as a small RFB client to a program's built-in VNC server, so a test can send it mouse and
 * key input and read back its screen. Connect keeps calling Open until the handshake succeeds, and
 * Open then asks the server for raw 32-bit pixels. Each input call builds one client message and
 * hands it to Send, which reopens a dropped connection before the message goes out through Write.
 * Screen requests an update and reads the reply rectangle by rectangle. Any short read or
 * unexpected reply goes through Fail, which aborts the socket so that the next call starts a fresh
 * handshake on the port stored by Connect.
 */
#include "tests/support/vnc_input.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>

namespace qrvn_test {

namespace {
// Long enough for a program that is busy compressing, even under sanitizers.
constexpr int kIoTimeoutMilliseconds = 30000;
// Pause between connection attempts while the program's server is not yet listening.
constexpr int kRetryMilliseconds = 50;
// The protocol version Qt's server speaks, and its "no authentication".
constexpr char kProtocolVersion[] = "RFB 003.003\n";
// The server's greeting has this length; it is read and discarded, and the client always answers
// with kProtocolVersion.
constexpr qint64 kVersionLength = 12;
constexpr std::uint32_t kNoAuthentication = 1;
constexpr qint64 kServerInitFixedLength = 24;  // size, pixel format, name length
constexpr std::uint8_t kSharedSession = 1;
constexpr std::uint8_t kKeyEventType = 4;
constexpr std::uint8_t kPointerEventType = 5;
constexpr std::uint8_t kLeftButton = 1;
constexpr std::uint32_t kControlKey = 0xffe3;
constexpr std::uint8_t kSetPixelFormatType = 0;
constexpr std::uint8_t kSetEncodingsType = 2;
constexpr std::uint8_t kUpdateRequestType = 3;
constexpr std::uint8_t kFramebufferUpdateType = 0;
constexpr std::uint32_t kRawEncoding = 0;
constexpr int kBytesPerPixel = 4;

// Reads count bytes as an unsigned big-endian number, the byte order RFB uses on the wire; for
// example, bytes 0x01 0x02 with count 2 give 258.
std::uint32_t BigEndian(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

// Appends the low `bytes` bytes of value, most significant first: value 258 with bytes 2 appends
// 0x01 and then 0x02, and any higher bits are dropped.
void PutBigEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.append(static_cast<char>((value >> shift) & 0xff));
}
}  // namespace

// A single read may return fewer bytes than asked for, so this loops until count bytes have
// arrived, and waits only when nothing is buffered. On false, bytes holds a partial read that the
// caller discards through Fail.
bool VncInput::ReadExactly(char* bytes, qint64 count) {
    qint64 done = 0;
    while (done < count) {
        if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(kIoTimeoutMilliseconds)) return false;
        const qint64 got = socket_.read(bytes + done, count - done);
        if (got < 0) return false;
        done += got;
    }
    return true;
}

// The port is stored first because Open, and every reopen through Send, uses port_. The deadline
// is checked only after a failed attempt, so at least one attempt is made even with a zero
// timeout.
bool VncInput::Connect(std::uint16_t port, int timeoutMilliseconds) {
    port_ = port;
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (!Open()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(kRetryMilliseconds);
    }
    return true;
}

// The steps must run in this order because each one answers the server's previous message. The
// name at the end of the server init must be read out in full, so that the stream lines up with
// the next server message. The abort at the start drops any earlier connection, so a reopen begins
// from the greeting.
bool VncInput::Open() {
    socket_.abort();
    socket_.connectToHost(QHostAddress::LocalHost, port_);
    if (!socket_.waitForConnected(kIoTimeoutMilliseconds)) return Fail();
    char version[kVersionLength];
    if (!ReadExactly(version, kVersionLength)) return Fail();
    Write(QByteArray(kProtocolVersion));
    char security[4];
    if (!ReadExactly(security, sizeof security)) return Fail();
    // Only the no-authentication type is accepted; any other type ends this attempt.
    if (BigEndian(security, 4) != kNoAuthentication) return Fail();
    Write(QByteArray(1, static_cast<char>(kSharedSession)));
    char init[kServerInitFixedLength];
    if (!ReadExactly(init, kServerInitFixedLength)) return Fail();
    // The name length is the last four of the fixed init bytes. For example, a length of 5 makes
    // the next read take five name bytes.
    const qint64 nameLength = BigEndian(init + 20, 4);
    QByteArray name(nameLength, '\0');
    if (!ReadExactly(name.data(), nameLength)) return Fail();

    // Raw pixels, 32 bits each, little-endian 0x00RRGGBB.
    QByteArray format;
    format.append(static_cast<char>(kSetPixelFormatType));
    // Three bytes of padding follow the message type, before the 16-byte pixel format.
    format.append(3, '\0');
    const char pixelFormat[16] = {32, 24, 0, 1, 0, char(255), 0, char(255), 0, char(255), 16, 8, 0, 0, 0, 0};
    format.append(pixelFormat, sizeof pixelFormat);
    Write(format);
    // Offers the raw encoding alone (a count of 1), so updates arrive in the only form Screen
    // accepts.
    QByteArray encodings;
    encodings.append(static_cast<char>(kSetEncodingsType));
    encodings.append('\0');
    PutBigEndian(encodings, 1, 2);
    PutBigEndian(encodings, kRawEncoding, 4);
    Write(encodings);
    return true;
}

// Always returns false, so that callers can write "return Fail()".
bool VncInput::Fail() {
    // Whatever was half read or half sent is dropped with the connection;
    // the next call starts on a fresh one.
    socket_.abort();
    return false;
}

// Blocks until the bytes are sent or the timeout passes. The result of the wait is not checked
// here.
void VncInput::Write(const QByteArray& message) {
    socket_.write(message);
    socket_.waitForBytesWritten(kIoTimeoutMilliseconds);
}

// Pixels of each rectangle are placed relative to region's top-left, and any that fall outside
// region are dropped. Parts that no rectangle covers stay black.
QImage VncInput::Screen(const QRect& region) {
    QByteArray request;
    request.append(static_cast<char>(kUpdateRequestType));
    request.append('\0');  // all of it, not only what changed
    PutBigEndian(request, static_cast<std::uint32_t>(region.x()), 2);
    PutBigEndian(request, static_cast<std::uint32_t>(region.y()), 2);
    PutBigEndian(request, static_cast<std::uint32_t>(region.width()), 2);
    PutBigEndian(request, static_cast<std::uint32_t>(region.height()), 2);
    Send(request);

    // Send reports nothing, so this state check catches a reopen that failed.
    if (socket_.state() != QAbstractSocket::ConnectedState) return {};
    char header[4];
    if (!ReadExactly(header, sizeof header) || header[0] != kFramebufferUpdateType) {
        Fail();
        return {};
    }
    QImage screen(region.size(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    // The rectangle count sits in bytes 2 and 3 of the header, after the type and one padding
    // byte.
    const std::uint32_t rectangles = BigEndian(header + 2, 2);
    for (std::uint32_t r = 0; r < rectangles; ++r) {
        char rect[12];
        if (!ReadExactly(rect, sizeof rect) || BigEndian(rect + 8, 4) != kRawEncoding) {
            Fail();
            return {};
        }
        const int x = static_cast<int>(BigEndian(rect, 2)), y = static_cast<int>(BigEndian(rect + 2, 2));
        const int w = static_cast<int>(BigEndian(rect + 4, 2)), h = static_cast<int>(BigEndian(rect + 6, 2));
        // The size comes from the rectangle's own width and height at four bytes each, so a 10×3
        // rectangle takes 120 bytes. The size is widened to qint64 before multiplying.
        QByteArray pixels(qint64(w) * h * kBytesPerPixel, '\0');
        if (!ReadExactly(pixels.data(), pixels.size())) {
            Fail();
            return {};
        }
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                const char* p = pixels.constData() + (qint64(row) * w + column) * kBytesPerPixel;
                // Bytes 2, 1 and 0 of each pixel are red, green and blue, in the layout that Open
                // asked for.
                const QRgb rgb = qRgb(static_cast<std::uint8_t>(p[2]), static_cast<std::uint8_t>(p[1]),
                                      static_cast<std::uint8_t>(p[0]));
                const QPoint at = QPoint(x + column, y + row) - region.topLeft();
                if (screen.rect().contains(at)) screen.setPixel(at, rgb);
            }
        }
    }
    return screen;
}

void VncInput::Send(const QByteArray& message) {
    // If the connection has dropped and cannot be reopened, the message is lost without notice.
    if (socket_.state() != QAbstractSocket::ConnectedState && !Open()) return;
    Write(message);
}

void VncInput::Pointer(std::uint8_t buttons, int x, int y) {
    QByteArray message;
    message.append(static_cast<char>(kPointerEventType));
    message.append(static_cast<char>(buttons));
    PutBigEndian(message, static_cast<std::uint32_t>(x), 2);
    PutBigEndian(message, static_cast<std::uint32_t>(y), 2);
    Send(message);
}

// The key event layout is: type, down flag, two padding bytes, then the four-byte keysym.
void VncInput::KeyEvent(bool down, std::uint32_t keysym) {
    QByteArray message;
    message.append(static_cast<char>(kKeyEventType));
    message.append(static_cast<char>(down ? 1 : 0));
    message.append(2, '\0');
    PutBigEndian(message, keysym, 4);
    Send(message);
}

// The move with no button held comes first, so the press lands at (x, y).
void VncInput::Click(int x, int y) {
    Pointer(0, x, y);
    Pointer(kLeftButton, x, y);
    Pointer(0, x, y);
}

void VncInput::Key(std::uint32_t keysym) {
    KeyEvent(true, keysym);
    KeyEvent(false, keysym);
}

// Each char goes through uint8_t so that bytes above 127 do not become sign-extended keysyms.
void VncInput::Type(const std::string& text) {
    for (char c : text) Key(static_cast<std::uint8_t>(c));
}

void VncInput::ControlKey(std::uint32_t keysym) {
    KeyEvent(true, kControlKey);
    Key(keysym);
    KeyEvent(false, kControlKey);
}

// Listening on port 0 lets the system pick a free port. The probe closes when it goes out of
// scope, which frees the port for the caller.
std::uint16_t FreeLocalPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace qrvn_test
