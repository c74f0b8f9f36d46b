#pragma once
// Watches the progress bars that appear on screen, for tests of the codec's
// progress window: every position a bar takes from the moment it is shown,
// the title of its window, and a call as it appears.

#include <QApplication>
#include <QProgressBar>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace qrvn_test {

// The position that a bar of 0 to 100 shows for a progress value.
inline int BarPosition(float value) {
    return static_cast<int>(std::clamp(std::floor(100.0 * static_cast<double>(value)), 0.0, 100.0));
}

class BarRecorder : public QObject {
public:
    // onShow, when given, runs as each bar appears, once its position is noted.
    explicit BarRecorder(std::function<void()> onShow = {}) : onShow_(std::move(onShow)) {
        qApp->installEventFilter(this);
    }
    ~BarRecorder() override { qApp->removeEventFilter(this); }

    // The position of each bar as it appears, then every one it moves to.
    std::vector<int> positions;
    // The title of each bar's window as the bar appears.
    std::vector<QString> windowTitles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* bar = qobject_cast<QProgressBar*>(watched)) {
                positions.push_back(bar->value());
                windowTitles.push_back(bar->window()->windowTitle());
                connect(bar, &QProgressBar::valueChanged, this,
                        [this](int position) { positions.push_back(position); });
                if (onShow_) onShow_();
            }
        }
        return false;
    }

private:
    std::function<void()> onShow_;
};

}  // namespace qrvn_test
