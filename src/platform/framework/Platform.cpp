#include "platform/framework/Platform.h"

#include "platform/events/LongWork.h"
#include "platform/framework/ModalRunner.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/system/Locale.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

// The real services' backends (RealServices.cpp).
void InstallQtServices(bool on);

namespace {

int gSignalPipe[2] = {-1, -1};
int gArgc = 1;
char gName[] = "kor";
char* gArgv[] = {gName, nullptr};

void OnTerminationSignal(int) {
    // Only async-signal-safe work here: the loop reads the byte and asks the application. The
    // interrupted code's errno is left as it was.
    const int saved = errno;
    const char byte = 'q';
    ssize_t ignored = ::write(gSignalPipe[0], &byte, 1);
    (void)ignored;
    errno = saved;
}

} // namespace

void RequestSystemClose() {
    // Long work under way stops first; the quit waits for it (it is asked while the work holds
    // the loop) and then closes the documents as usual.
    events::CancelLongWork();
    if (gApplication)
        gApplication->DoAEClose();
    else
        QCoreApplication::quit();
}

void HandleSessionSaveRequest(SessionSaveRequest& request) {
    if (!gApplication) return;
    // Long work or a dialog holds the program: nothing is closed from inside them. As for the
    // quit request, the work is asked to stop and the dialogs are cancelled; the session comes
    // back in its second phase, once the other programs are done. Still held then, the end of
    // the session is cancelled: nothing is lost.
    if (events::IsLongWorkUnderWay() || (gDispatcher && gDispatcher->InModalState())) {
        events::CancelLongWork();
        framework::DismissModalWindows();
        if (request.IsPhase2())
            request.Cancel();
        else
            request.RequestPhase2();
        return;
    }
    const bool interaction = request.AllowsInteraction();
    if (!gApplication->CommitData(interaction)) request.Cancel();
    if (interaction) request.Release();
}

namespace {

// The toolkit's session manager as the request to save sees it.
class DemandeSession : public SessionSaveRequest {
public:
    explicit DemandeSession(QSessionManager& manager) : fManager(manager) {}
    bool AllowsInteraction() override { return fManager.allowsInteraction(); }
    bool IsPhase2() const override { return fManager.isPhase2(); }
    void RequestPhase2() override { fManager.requestPhase2(); }
    void Cancel() override { fManager.cancel(); }
    void Release() override { fManager.release(); }

private:
    QSessionManager& fManager;
};

void WatchCloseRequests() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) == 0) {
        ::fcntl(gSignalPipe[0], F_SETFL, O_NONBLOCK);
        auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read,
                                             QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char buffer[16];
            while (::recv(gSignalPipe[1], buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
            }
            RequestSystemClose();
        });
        struct sigaction action = {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
    }
    // The session is ending: the work is saved (or the end cancelled when the user keeps a
    // document), but the program does not quit from inside the signal; the session ends it.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& m) {
        DemandeSession demande(m);
        HandleSessionSaveRequest(demande);
    });
}

} // namespace

bool IsInitialised() {
    return QCoreApplication::instance() != nullptr;
}

void Init(int& argc, char** argv) {
    if (IsInitialised()) return;
    if (!std::getenv("QT_QPA_PLATFORM") && std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 0);
    // The application object lives to the end of the process: services and windows made from
    // it may be reached until then.
    new QApplication(argc, argv);
    // The toolkit took the user's numeric locale: the program's numbers are read and written in
    // the C locale.
    system::KeepCNumericLocale();
    QApplication::setApplicationName("Kor");
    QApplication::setQuitOnLastWindowClosed(false);
    WatchCloseRequests();
    InstallRealServices(true);
}

void Shutdown() {
    InstallRealServices(false);
    delete QCoreApplication::instance();
}

void InitHeadless() {
    if (IsInitialised()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(gArgc, gArgv);
    system::KeepCNumericLocale();
    QApplication::setApplicationName("Kor");
    QApplication::setQuitOnLastWindowClosed(false);
}

void InstallRealServices(bool on) {
    InstallQtServices(on);
}

} // namespace platform
