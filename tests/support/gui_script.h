#pragma once
// Drives a GUI test from inside the program's own waits: each step runs once
// its condition holds, checked on a short timer whenever the code under test
// lets Qt process events (AwaitEvent, a dialog's loop, a window's creation).

#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace qrvn_test {

class GuiScript {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    GuiScript();
    GuiScript(const GuiScript&) = delete;
    GuiScript& operator=(const GuiScript&) = delete;

    // Adds a step: once ready() holds (and every step before has run), act().
    GuiScript& When(std::string name, Condition ready, Action act);
    // Adds a step that runs as soon as the step before has run.
    GuiScript& Then(std::string name, Action act);

    // Starts checking. A step that is not ready within a generous while, or a
    // script that is done while the code under test still waits as long,
    // means that code is stuck: the process then ends with a message.
    void Start();
    bool Finished() const { return next_ == steps_.size(); }

private:
    struct Step {
        std::string name;
        Condition ready;
        Action act;
    };
    void Check();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int checksWaited_ = 0;
    QTimer timer_;
};

}  // namespace qrvn_test
