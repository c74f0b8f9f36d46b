#include "tests/support/gui_script.h"

#include <cstdio>
#include <cstdlib>

namespace qrvn_test {

namespace {
constexpr int kCheckIntervalMilliseconds = 5;
// About 20 seconds: far beyond any step's real wait, even under sanitizers.
constexpr int kChecksBeforeGivingUp = 4000;
}  // namespace

GuiScript::GuiScript() {
    timer_.setInterval(kCheckIntervalMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
}

GuiScript& GuiScript::When(std::string name, Condition ready, Action act) {
    steps_.push_back({std::move(name), std::move(ready), std::move(act)});
    return *this;
}

GuiScript& GuiScript::Then(std::string name, Action act) {
    return When(std::move(name), [] { return true; }, std::move(act));
}

void GuiScript::Start() { timer_.start(); }

void GuiScript::Check() {
    // Still checking after the last step means the code under test did not
    // return or end when the script was done with it.
    const bool finished = Finished();
    if (finished || !steps_[next_].ready()) {
        if (++checksWaited_ > kChecksBeforeGivingUp) {
            const Step* at = finished ? (steps_.empty() ? nullptr : &steps_.back()) : &steps_[next_];
            std::fprintf(stderr, "GUI script stuck %s '%s'\n", finished ? "after step" : "before step",
                         at != nullptr ? at->name.c_str() : "");
            std::_Exit(EXIT_FAILURE);
        }
        return;
    }
    Step& step = steps_[next_];
    checksWaited_ = 0;
    ++next_;
    // The step may run a nested wait of the program's; the step index has
    // moved on first so that a re-entered check goes to the next step.
    step.act();
}

}  // namespace qrvn_test
