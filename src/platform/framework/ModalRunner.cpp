/*
 * Runs a modal window and answers the id of the control that dismissed it, either through a real
 * event loop or from queued steps. Both runners read the result from the window's dismisser, with
 * a fallback when none is set. The scripted one records mismatches as failures and still returns,
 * so its caller goes on.
 */
#include "platform/framework/ModalRunner.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QWidget>

namespace framework {

namespace {

ModalRunner* gInstalled = nullptr;

} // namespace

void InstallModalRunner(ModalRunner* runner) {
    gInstalled = runner;
}

ModalRunner& CurrentModalRunner() {
    static QtModalRunner real;
    return gInstalled ? *gInstalled : real;
}

void DismissModalWindows() {
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (!top->isVisible() || !top->isModal()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
    }
}

ViewId QtModalRunner::Run(TWindow& window) {
    // Held for the whole run, so the nesting is undone on every way out.
    TEventLoop::NestedLoopScope nested(gDispatcher);
    if (auto* dialog = qobject_cast<QDialog*>(window.TopLevel())) {
        dialog->exec();
    } else if (QWidget* top = window.TopLevel()) {
        // A window of another kind posed modally: a loop of our own until a dismisser.
        QEventLoop loop;
        top->show();
        // Visibility is tested too, since a window closed without a dismisser would otherwise keep
        // this loop waiting forever.
        while (!window.GetDismisser() && top->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return window.GetDismisser().value_or(FourChar("cncl"));
}

ScriptedModalRunner::Step& ScriptedModalRunner::Expect(int32_t templateId, ViewId press) {
    Step step;
    step.templateId = templateId;
    step.press = press;
    steps.push_back(std::move(step));
    // The reference stays valid while further steps are queued, because a deque's push_back moves
    // no element; it dies when Run takes the step.
    return steps.back();
}

ViewId ScriptedModalRunner::Run(TWindow& window) {
    posed.push_back(window.GetTemplateId());
    auto* stat = dynamic_cast<TStaticText*>(window.FindSubView(FourChar("stat")));
    questions.push_back(stat ? stat->GetText() : std::string());
    const std::string where = "template " + std::to_string(window.GetTemplateId()) + ": ";
    if (steps.empty()) {
        failures.push_back(where + "not expected");
        return FourChar("cncl");
    }
    // Taken off the queue before anything runs, so a window posed from within this step meets the
    // next one. A step for the wrong template is used up as well.
    Step step = std::move(steps.front());
    steps.pop_front();
    if (step.templateId != window.GetTemplateId()) {
        failures.push_back(where + "expected template " + std::to_string(step.templateId));
        return FourChar("cncl");
    }
    for (const auto& [id, value] : step.fields) {
        auto* control = dynamic_cast<TControl*>(window.FindSubView(id));
        if (!control) {
            failures.push_back(where + "no control '" + ViewIdText(id) + "'");
            continue;
        }
        control->StoreScriptValue(value);
    }
    if (step.during) step.during(window);
    // The callback or a stored value may already have dismissed the window; the button is then not
    // pressed.
    if (window.GetDismisser()) return *window.GetDismisser();
    auto* button = dynamic_cast<TButton*>(window.FindSubView(step.press));
    if (!button) {
        failures.push_back(where + "no button '" + ViewIdText(step.press) + "'");
        return step.press;
    }
    button->Press();
    return window.GetDismisser().value_or(step.press);
}

} // namespace framework
