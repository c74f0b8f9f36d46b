#include "codec/progress_window.h"

#include "platform/gui.h"

namespace codec {

namespace {
constexpr char kTitle[] = " QRVN %";
constexpr int kWindowX = 300, kWindowY = 199, kWindowWidth = 458, kWindowHeight = 100;
constexpr int kBarX = 23, kBarY = 10, kBarWidth = 413, kBarHeight = 49;
constexpr int kWindowStyle = 1;
constexpr int kBarStyle = 0;
}  // namespace

ProgressWindow::ProgressWindow() {
    // The codec handles no events while it works: a close request to this
    // window, even one made while it is being created, must not reach the
    // program's loops.
    window_ = platform::CreateGadget(platform::GadgetKind::Window, kTitle, kWindowX, kWindowY,
                                     kWindowWidth, kWindowHeight, nullptr, kWindowStyle,
                                     platform::CloseRequests::Refused);
    bar_ = platform::CreateGadget(platform::GadgetKind::ProgressBar, "", kBarX, kBarY, kBarWidth,
                                  kBarHeight, window_, kBarStyle);
}

ProgressWindow::~ProgressWindow() { Free(); }

void ProgressWindow::SetValue(float fraction) {
    if (bar_ != nullptr) platform::SetProgressBarValue(bar_, fraction);
}

void ProgressWindow::Free() {
    if (bar_ != nullptr) platform::FreeGadget(bar_);
    bar_ = nullptr;
    if (window_ != nullptr) platform::FreeGadget(window_);
    window_ = nullptr;
}

}  // namespace codec
