#pragma once
// The start of the platform layer: the toolkit's application object, made before any framework
// object, and the real services (alerts, sounds, file choosers).

namespace platform {

// Starts the toolkit with the program's arguments (it takes its own options out of them) and
// installs the real services. On a desktop where QT_QPA_PLATFORM is not set and DISPLAY is, the
// X11 platform is asked for (XWayland serves Wayland desktops). SIGTERM and SIGINT, and the
// session's request to save before logging out, become a close request of the application
// object (TApplication::DoAEClose), so that the program quits cleanly. Once per process; a
// second call does nothing.
void Init(int& argc, char** argv);

// Tests: the toolkit started offscreen (unless QT_QPA_PLATFORM says otherwise), with none of
// the real services, which a test installs as fakes. Once per process; nothing after Init.
void InitHeadless();

// Ends the toolkit after the application object is gone: the real services are removed and the
// toolkit's application object destroyed.
void Shutdown();

// Whether the toolkit has been started.
bool IsInitialised();

// A close request of the system (SIGTERM, SIGINT): long work under way stops, and the
// application object is asked to quit (TApplication::DoAEClose), which waits for the work.
void RequestSystemClose();

// What the session manager offers with its request to save before the session ends.
class SessionSaveRequest {
public:
    virtual ~SessionSaveRequest() = default;
    // Asks leave to pose questions (the session may say no).
    virtual bool AllowsInteraction() = 0;
    // The request comes in the session's second phase (after every program's first).
    virtual bool IsPhase2() const = 0;
    // Asks to be called again in the second phase.
    virtual void RequestPhase2() = 0;
    // The session's end is cancelled; the questions are over.
    virtual void Cancel() = 0;
    virtual void Release() = 0;
};

// The session's request to save: the changed documents are asked about
// (TApplication::CommitData), nothing quits. While long work runs or a dialog is up it waits as
// the quit request does (the work stops, the dialogs are cancelled) and comes back in the
// session's second phase; if the program is still held then, the session's end is cancelled.
void HandleSessionSaveRequest(SessionSaveRequest& request);

// Installs (or removes, with false) the real alerts, sounds and file choosers.
void InstallRealServices(bool on);

} // namespace platform
