#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "gui.h"
#include "gui_text.h"

namespace platform {

namespace {

// How long a new window may take to be mapped and exposed by the window
// system before the program goes on without waiting for it.
constexpr int kExposeWaitMilliseconds = 250;

// The default GUI font's size. Buttons have fixed pixel sizes laid out for
// an 8-point font; at the larger size some desktops default to, a caption
// such as "Decomprime" no longer fits a 75-pixel button.
constexpr int kDefaultGuiFontPoints = 8;

constexpr int kProgressBarRange = 100;
// Pixels redrawn on either side of the stretch of a progress bar that a new
// value fills or empties.
constexpr int kProgressRedrawMargin = 16;

GadgetId NextGadgetId() {
    static GadgetId next = 1;
    return next++;
}

class WindowWidget final : public QWidget {
public:
    WindowWidget(GadgetId id, CloseRequests closeRequests) : id_(id), closeRequests_(closeRequests) {}

protected:
    // A close request never closes the window by itself: it becomes a
    // WindowClose event, and the program frees the window when it decides to.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (closeRequests_ == CloseRequests::Posted) PostGuiEvent(TEvent{kWindowClose, id_});
    }

private:
    GadgetId id_;
    // Fixed before the window is shown: showing it lets pending events
    // through, a close request among them.
    CloseRequests closeRequests_;
};

void WaitUntilExposed(QWidget* window) {
    QElapsedTimer timer;
    timer.start();
    do {
        PresentWithoutInput();
        const QWindow* handle = window->windowHandle();
        if (handle != nullptr && handle->isExposed()) return;
    } while (timer.elapsed() < kExposeWaitMilliseconds);
}

QWidget* MakeWindow(GadgetId id, const std::string& text, int x, int y, int width, int height,
                    CloseRequests closeRequests) {
    auto* window = new WindowWidget(id, closeRequests);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(ToQString(text));
    window->setFixedSize(width, height);
    window->move(x, y);
    window->show();
    WaitUntilExposed(window);
    // The size asked for is the outer size: take the frame that the window
    // system added off the client area, and keep the outer corner in place.
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    if (!frame.isNull()) {
        window->setFixedSize(std::max(1, width - frame.left() - frame.right()),
                             std::max(1, height - frame.top() - frame.bottom()));
        window->move(x, y);
        PresentWithoutInput();
    }
    return window;
}

QFont DefaultGuiFont() {
    QFont font = QApplication::font();
    font.setPointSize(kDefaultGuiFontPoints);
    return font;
}

QWidget* MakeButton(GadgetId id, const std::string& text, QWidget* parent) {
    auto* button = new QPushButton(ToQString(text), parent);
    button->setFont(DefaultGuiFont());
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    // clicked() comes from the mouse and the keyboard alike.
    QObject::connect(button, &QPushButton::clicked, [id] { PostGuiEvent(TEvent{kGadgetAction, id}); });
    return button;
}

QWidget* MakeTextArea(QWidget* parent) {
    auto* area = new QTextEdit(parent);
    area->setLineWrapMode(QTextEdit::NoWrap);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    area->setAcceptRichText(false);
    return area;
}

QWidget* MakeProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, kProgressBarRange);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

TGadget::TGadget(GadgetId id, GadgetKind kind, QWidget* widget, TGadget* group)
    : id_(id), kind_(kind), widget_(widget), group_(group) {
    if (group_ != nullptr) group_->members_.push_back(this);
}

TGadget::~TGadget() {
    // Members' widgets are Qt children of ours and go with it.
    for (TGadget* member : members_) {
        member->group_ = nullptr;
        member->widget_ = nullptr;
        delete member;
    }
    if (group_ != nullptr) {
        auto& siblings = group_->members_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    delete widget_;
}

TGadget* CreateGadget(GadgetKind kind, const std::string& text, int x, int y, int width, int height,
                      TGadget* group, int style, CloseRequests closeRequests) {
    (void)style;  // each kind has the one look this program uses
    const GadgetId id = NextGadgetId();
    if (kind == GadgetKind::Window) {
        return new TGadget(id, kind, MakeWindow(id, text, x, y, width, height, closeRequests), nullptr);
    }
    if (group == nullptr || group->Widget() == nullptr) return nullptr;
    QWidget* parent = group->Widget();
    QWidget* widget = nullptr;
    switch (kind) {
        case GadgetKind::Button: widget = MakeButton(id, text, parent); break;
        case GadgetKind::TextArea: widget = MakeTextArea(parent); break;
        case GadgetKind::ProgressBar: widget = MakeProgressBar(parent); break;
        case GadgetKind::Window: break;
    }
    if (widget == nullptr) return nullptr;  // no such kind
    widget->setGeometry(x, y, width, height);
    widget->show();
    auto* gadget = new TGadget(id, kind, widget, group);
    PresentWithoutInput();
    return gadget;
}

void FreeGadget(TGadget* gadget) {
    delete gadget;
    PresentWithoutInput();
}

void SetProgressBarValue(TGadget* bar, float value) {
    // floor(100 * value) of the float passed: the product is exact in double.
    const double scaled = static_cast<double>(value) * 100.0;
    int position = 0;
    if (scaled >= 100.0) {
        position = 100;
    } else if (scaled > 0.0) {
        position = static_cast<int>(scaled);
    }
    auto* progress = static_cast<QProgressBar*>(bar->Widget());
    const int old = progress->value();
    // The same position again changes nothing on screen: no redraw, as with
    // the system's own bar control.
    if (position == old) return;
    progress->setValue(position);
    // Only the stretch between the old and the new end of the filled part
    // changes; the margin takes the end's rounding and outline. Redrawing the
    // whole bar costs several times as much, for the same picture.
    const int width = progress->width();
    const int from = width * std::min(old, position) / kProgressBarRange - kProgressRedrawMargin;
    const int to = width * std::max(old, position) / kProgressBarRange + kProgressRedrawMargin;
    progress->repaint(QRect(from, 0, to - from, progress->height()));
    PresentWithoutInput();
}

void UpdateWindow(TGadget* window) {
    if (window == nullptr || window->Widget() == nullptr) return;
    window->Widget()->repaint();
}

void PresentWithoutInput() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Input that came meanwhile is held back by the window-system layer, and
    // that layer only looks at it again when the event dispatcher is woken:
    // without this, a click made while the program was busy would wait for
    // the next unrelated event (a mouse move) instead of the next wait.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
}

}  // namespace platform
