#pragma once
// The small window with one progress bar that CompressFile and
// DecompressFile show while they work: title " QRVN %", outer corner at
// 300, 199, outer size 458 x 100, the bar at 23, 10 (413 x 49) in it.

namespace platform {
class TGadget;
}

namespace codec {

class ProgressWindow {
public:
    // Creates the window, then the bar inside it; both are on screen at once.
    ProgressWindow();
    // Frees whatever Free has not freed yet, so no window outlives its owner.
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows floor(100 * fraction) of the float passed, within 0..100.
    void SetValue(float fraction);
    // Frees the bar, then the window. A second call does nothing.
    void Free();

private:
    platform::TGadget* window_ = nullptr;
    platform::TGadget* bar_ = nullptr;
};

}  // namespace codec
