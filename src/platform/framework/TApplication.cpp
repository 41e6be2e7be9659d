#include "platform/framework/TApplication.h"

#include "platform/framework/TEventLoop.h"

#include <QApplication>
#include <QTimer>

TApplication* gApplication = nullptr;

TApplication::TApplication(int32_t mainFileType, int32_t creator)
    : fMainFileType(mainFileType), fCreator(creator), fDispatcher(std::make_unique<TEventLoop>()) {
    gDispatcher = fDispatcher.get();
    gApplication = this;
    SetIdleFreq(0);
    fDispatcher->AddIdler(this);
    fDispatcher->SetTarget(this);
    fDispatcher->SetHold(true);
}

TApplication::~TApplication() {
    if (gApplication == this) gApplication = nullptr;
    if (gDispatcher == fDispatcher.get()) gDispatcher = nullptr;
}

void TApplication::InitialState() {
    if (fInitialStateDone) return;
    fInitialStateDone = true;
    DoInitialState();
    fDispatcher->SetHold(false);
}

int TApplication::Run() {
    if (!QCoreApplication::instance()) return 1;
    fRunning = true;
    fDispatcher->StartLoopServices();
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { InitialState(); });
    const int status = QApplication::exec();
    fDispatcher->StopLoopServices();
    fRunning = false;
    return fQuitting ? fExitStatus : status;
}

bool TApplication::DoMenuCommand(CommandNumber command) {
    if (command == kQuitCommand) {
        if (fDispatcher->InModalState()) return true; // no quitting from inside a modal loop
        Quit(0);
        return true;
    }
    return TEventHandler::DoMenuCommand(command);
}

void TApplication::DoAEClose() {
    if (gModalDialogOpen) return; // the system's close requests are ignored while a dialog is up
    fDispatcher->PostCommand(new TMenuCommandRequest(kQuitCommand, this));
}

void TApplication::Quit(int status) {
    if (fQuitting) return; // the first status stands
    fQuitting = true;
    fExitStatus = status;
    if (fRunning && QCoreApplication::instance()) QCoreApplication::exit(status);
}
