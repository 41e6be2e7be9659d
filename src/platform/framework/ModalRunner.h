#pragma once
// The service that runs a modal window until a control dismisses it. The real one runs the
// toolkit's nested loop (with the dispatcher's nesting count raised, so queued commands wait);
// the scripted one answers from a list of steps without a loop, for tests.

#include "platform/framework/ViewTemplate.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TWindow;

namespace framework {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Runs the window (already open) and answers the id of the dismissing control.
    virtual ViewId Run(TWindow& window) = 0;
};

// Every modal window up is cancelled, as by its Cancel button or Escape (a question answers its
// default button); their loops end as the stack unwinds. A close request of the system does so.
void DismissModalWindows();

// The runner in use (the toolkit's one unless another is installed; null puts it back).
void InstallModalRunner(ModalRunner* runner);
ModalRunner& CurrentModalRunner();

class QtModalRunner : public ModalRunner {
public:
    ViewId Run(TWindow& window) override;
};

class ScriptedModalRunner : public ModalRunner {
public:
    struct Step {
        int32_t templateId = 0;
        std::vector<std::pair<ViewId, std::string>> fields; // text or value per control
        ViewId press = FourChar("okok");
        std::function<void(TWindow&)> during; // runs while the window is up
    };
    // Queues the answer to the next window of that template.
    Step& Expect(int32_t templateId, ViewId press = FourChar("okok"));

    ViewId Run(TWindow& window) override;

    // The template ids of the windows posed, in order, and the text of each one's static text
    // 'stat' (the question of a question window; empty without one).
    std::vector<int32_t> posed;
    std::vector<std::string> questions;
    // A window that came unexpected or did not match its step ("template n: ...").
    std::vector<std::string> failures;
    std::deque<Step> steps;
};

} // namespace framework
