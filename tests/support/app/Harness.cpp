#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/PalettesDocument.h"
#include "foundation/ElemListe.h"
#include "foundation/Hooks.h"
#include "model/lists/ElemCoupe.h"
#include "model/lists/ElemD.h"
#include "platform/framework/Controls.h"
#include "tools/vues/FoncPers.h"
#include "ui/controles/DocumentControle.h"

#include "app/KeyTable.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TCommandKor.h"
#include "app/TKorDocLaunch.h"
#include "drawing/Drawing.h"
#include "drawing/TDessin2D.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Fontes.h"
#include "foundation/Messages.h"
#include "hidden/GenresResultat.h"
#include "model/elements/ElemTypeTable.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/lists/UniteListe.h"
#include "model/settings/PreferenceApp.h"
#include "perspective/Perspective.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Platform.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"

#include "platform/framework/TEventLoop.h"
#include "platform/framework/TTracker.h"
#include "platform/memory/Memory.h"
#include "platform/system/Locale.h"
#include "platform/system/Screen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <QKeyEvent>

#include <cstdlib>
#include <stdexcept>

namespace {

// The launch observer is a plain function that gets just a step number, so it finds its harness
// here. There is one slot: a second harness alive at the same time would take over the recording,
// and destroying either would clear it.
Harness* gCurrent = nullptr;

void StartToolkit() {
    // The environment must be set before the toolkit starts, since Qt reads it then. The final 1
    // replaces values inherited from the shell. A scale of one keeps widget coordinates equal to
    // the pixels that the mouse helpers compute.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_SCALE_FACTOR", "1", 1);
    platform::InitHeadless();
}

} // namespace

// Blank lines are kept, but a final line feed adds no empty line. For "a\r\nb\n", the first pass
// takes "a\r" and drops the return, the next takes "b", then the position is 5, the size of the
// text, and the loop ends with two lines. An empty text gives no lines.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::string text = ReadFileBytes(path);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

Harness::Harness() : Harness(Options{}) {}

// The body can already use the temporary folders and the fakes because they are members, built
// before it runs. The services are handed the addresses of those members, which is why the
// destructor must uninstall them before the members die.
Harness::Harness(Options options) : fOptions(std::move(options)) {
    StartToolkit();
    if (!fOptions.decimalSeparator.empty())
        platform::system::OverrideDecimalSeparator(fOptions.decimalSeparator);
    clock.now = {2026, 3, 5, 9, 7, 42, 5};
    platform::events::InstallClock(&clock);
    platform::system::InstallAlerts(&alerts);
    platform::system::InstallSound(&sounds);
    platform::files::InstallChooser(&files);
    platform::system::InstallGestalt(&gestalt);
    framework::InstallModalRunner(&modal);
    framework::DragSession::SetScripted(true);
    // A fresh counter keeps a click left over from an earlier harness from pairing with the first
    // click of this one.
    framework::Clicks() = framework::ClickCounter();
    printer = std::make_unique<platform::print::PdfBackend>(printed());
    platform::print::InstallBackend(printer.get());
    // What the launch makes may have been made on demand by earlier tests of the program.
    ReleaseMessages();
    SupprimerFontes();
    PreferenceApp::ResetGlobalsPrefsKor();
    // Both the pointer and the observer are set before the application exists, so that no step of
    // the launch goes unrecorded.
    gCurrent = this;
    gLaunchObserver = Observe;
    fApp = std::make_unique<TApplicationKor>();
    // The libraries install their services before the initial state runs, so the launch finds them
    // in place.
    for (void (*launch)() : fOptions.libraries)
        launch();
    if (fOptions.start) start();
}

// Order matters here: the exit and the application's destruction still run with the fakes, the
// observer and the printer installed. After a test has called quit(), this reaches the
// application's Finish again.
Harness::~Harness() {
    finish();
    fApp.reset();
    CloseSessionLog();
    gLaunchObserver = nullptr;
    gCurrent = nullptr;
    platform::print::InstallBackend(nullptr);
    gHasOpenGL = nullptr;
    gStatusWriter = nullptr;
    ClearKeyTable();
    gOutputFormat = 1;
    gCreatePreview = 1;
    gNewAsFirtsItem.clear();
    // What the interface library's launch installed, when a test ran it.
    gPalettesDocument.Reset();
    gServicesControles.Reset();
    framework::SetPictButtonBehaviour(nullptr);
    ElemListe::ResetNameDialog();
    // Each dialog hook is reset together with its mark, so that the record of installed hooks
    // agrees with what is really installed.
    MarkHook(Hook::kElemListeDialogue, false);
    ECalque::ResetCalqueDialog();
    MarkHook(Hook::kCalqueDialogue, false);
    EReglageCalque::ResetReglageDialog();
    MarkHook(Hook::kReglageCalqueDialogue, false);
    ElemUnite::ResetUniteDialog();
    MarkHook(Hook::kUniteDialogue, false);
    ElemD::ResetHooks();
    ElemCoupe::ResetHooks();
    FoncPers::InstallDialogue(nullptr);
    gCurrentAsFirtsItem.clear();
    ElemTypeTable::Reset();
    ResetDrafting();
    ResetBuildingServices();
    ResetPerspective();
    ResetGenresResultat();
    ResetDrawing();
    platform::memory::SetAllocationLimit(0);
    platform::system::OverrideMainScreenDepth(std::nullopt);
    // Cleared whether or not the constructor set it, which also covers a test that overrode the
    // separator itself.
    platform::system::OverrideDecimalSeparator(std::nullopt);
    platform::events::ReleaseAllKeys();
    framework::DragSession::SetScripted(false);
    platform::system::InstallGestalt(nullptr);
    framework::InstallModalRunner(nullptr);
    platform::files::InstallChooser(nullptr);
    platform::system::InstallSound(nullptr);
    platform::system::InstallAlerts(nullptr);
    platform::events::InstallClock(nullptr);
}

void Harness::Observe(int step) {
    if (!gCurrent) return;
    // Recorded before the callback runs, so a callback that throws or inspects launchSteps already
    // finds the current step there.
    gCurrent->launchSteps.push_back(step);
    if (gCurrent->fOptions.beforeStep) gCurrent->fOptions.beforeStep(step);
}

void Harness::start() {
    fApp->InitialState();
}

// The command is queued, then run by the drain, so its effects are visible on return. The drain's
// answer is dropped here; a test that must know whether the loop emptied calls drain() itself.
void Harness::post(CommandNumber command) {
    gDispatcher->PostCommand(new TCommandKor(command, nullptr));
    drain();
}

bool Harness::drain() {
    return gDispatcher->Drain();
}

namespace {

// A missing document, window, view or widget is reported as a test failure and the key is dropped;
// nothing is thrown, so the test goes on.
void EnvoyerTouche(TKorDoc* doc, QEvent::Type type, int qtKey, const std::string& text,
                   Modifiers mods) {
    TKorWin* win = doc ? doc->Fenetres().GetKorWin() : nullptr;
    TKorView* view = win ? win->GetKorView() : nullptr;
    QWidget* peer = view ? view->GetPeer() : nullptr;
    if (!peer) {
        ADD_FAILURE() << "no drawing view to type into";
        return;
    }
    namespace pe = platform::events;
    // The key map must be set before the event is sent, since code handling the key may poll it
    // instead of reading the event. Control travels only in the event's modifiers, as Qt's Meta.
    pe::SetKeyDown(pe::kKeyOption, mods.option);
    pe::SetKeyDown(pe::kKeyShift, mods.shift);
    Qt::KeyboardModifiers qmods;
    if (mods.shift) qmods |= Qt::ShiftModifier;
    if (mods.option) qmods |= Qt::AltModifier;
    if (mods.control) qmods |= Qt::MetaModifier;
    QKeyEvent event(type, qtKey, qmods, QString::fromStdString(text));
    QCoreApplication::sendEvent(peer, &event);
    // sendEvent returns once the handlers have run, so the keys can be let go here without their
    // missing the modifiers.
    pe::SetKeyDown(pe::kKeyOption, false);
    pe::SetKeyDown(pe::kKeyShift, false);
}

} // namespace

// The front document is looked up again for the release: if the press brought another document
// forward, the release goes to that one.
void Harness::key(int qtKey, const std::string& text, Modifiers mods, bool release) {
    EnvoyerTouche(front(), QEvent::KeyPress, qtKey, text, mods);
    drain();
    if (release) keyRelease(qtKey, text, mods);
}

void Harness::keyRelease(int qtKey, const std::string& text, Modifiers mods) {
    EnvoyerTouche(front(), QEvent::KeyRelease, qtKey, text, mods);
    drain();
}

TKorDoc* Harness::front() const {
    // Null also when the target is something other than a document, since the cast then fails.
    return gDispatcher ? dynamic_cast<TKorDoc*>(gDispatcher->GetTarget()) : nullptr;
}

TKorDoc& Harness::newDocument() {
    const size_t before = documentCount();
    post(10);
    // This check records a failure without stopping. If an older document is in front, it is
    // returned after the failure; the exception below is for having no document at all.
    EXPECT_EQ(documentCount(), before + 1) << "command 10 made no document";
    TKorDoc* d = front();
    if (!d) throw std::runtime_error("no document");
    return *d;
}

TKorDoc* Harness::open(const std::filesystem::path& path) {
    const size_t before = documentCount();
    // The answer must be queued before the command is posted, because the chooser is asked while
    // post() drains.
    files.Answer(path);
    post(20);
    // The count decides, not the front document: after a refused file an older document may still
    // be in front, and returning it would look like a success.
    return documentCount() > before ? front() : nullptr;
}

void Harness::save(CommandNumber command, const std::filesystem::path& path) {
    // With an empty path nothing is queued, which suits a save that asks for no file name.
    if (!path.empty()) files.Answer(path);
    post(command);
}

size_t Harness::documentCount() const {
    return fApp->GetDocuments().size();
}

int Harness::quit() {
    post(TApplication::kQuitCommand);
    finish();
    return fApp->ExitStatus();
}

void Harness::finish() {
    if (fApp) fApp->Finish();
}

std::vector<std::string> Harness::alertTexts() const {
    std::vector<std::string> texts;
    for (const auto& a : alerts.shown)
        texts.push_back(a.texts[0]);
    return texts;
}

bool Harness::alertShows(int16_t message) const {
    // The text is searched for anywhere in what was shown, first in the alerts' first texts and
    // then in the questions.
    const std::string text = GetKorMessage(message).substr(0, 30);
    for (const auto& a : alerts.shown)
        if (a.texts[0].find(text) != std::string::npos) return true;
    for (const std::string& q : modal.questions)
        if (q.find(text) != std::string::npos) return true;
    return false;
}

void Harness::clearShown() {
    alerts.shown.clear();
    modal.questions.clear();
}

std::vector<std::string> Harness::journal() const {
    return ReadLines(state() / "Journal.txt");
}

std::vector<std::string> Harness::sessionLog() const {
    return ReadLines(preferences() / "KOR.OUT");
}

// ---- The mouse

TKorView* Harness::viewOf(TKorDoc* d) const {
    // Throws when there is no view or no widget, so the mouse helpers can use both without
    // checking.
    if (!d) d = front();
    TKorView* view = d ? d->Fenetres().GetKorView() : nullptr;
    if (!view || !view->GetPeer()) throw std::runtime_error("no drawing view");
    return view;
}

// The point goes from model space to the projection plane, then to device coordinates. The result
// keeps its fraction; whoever sends the event rounds it down to a pixel.
std::pair<double, double> Harness::pixelOf(TKorDoc& d, const XPoint3& p) {
    TKorView* view = d.Fenetres().GetKorView();
    if (!view) throw std::runtime_error("no drawing view");
    TDessin* dessin = view->GetDessin();
    const XPoint2 q = dessin->GetProj()->Projette(p);
    double h = 0, v = 0;
    dessin->UserToDeviceCoord(q.x, q.y, &h, &v);
    return {h, v};
}

// The four modifiers are written to the key map on each call and stay there on return. Helpers
// that pass modifiers must release the keys after their last event, or later code would see them
// held.
void Harness::mouse(TKorView* view, int kind, double h, double v, bool down, Modifiers mods) {
    namespace ev = platform::events;
    ev::SetKeyDown(ev::kKeyShift, mods.shift);
    ev::SetKeyDown(ev::kKeyOption, mods.option);
    ev::SetKeyDown(ev::kKeyControl, mods.control);
    ev::SetKeyDown(ev::kKeyCommand, mods.command);
    Qt::KeyboardModifiers qmods;
    if (mods.shift) qmods |= Qt::ShiftModifier;
    if (mods.option) qmods |= Qt::AltModifier;
    // Control and Command look alike in the Qt event; only the key map tells them apart.
    if (mods.control || mods.command) qmods |= Qt::ControlModifier;
    QWidget* peer = view->GetPeer();
    // The pixel's centre, so that the widget reports that pixel.
    const QPointF local(std::floor(h) + 0.5, std::floor(v) + 0.5);
    const QPointF global = peer->mapToGlobal(local);
    const auto type = static_cast<QEvent::Type>(kind);
    // Qt names the button that changed, none for a move, separately from the buttons held; a
    // drag's moves therefore carry the left button only in the held state.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, button, down ? Qt::LeftButton : Qt::NoButton, qmods);
    QCoreApplication::sendEvent(peer, &event);
}

// The vertical coordinate comes first here, while mouse() takes the horizontal first.
void Harness::movePx(double v, double h, TKorDoc* d) {
    mouse(viewOf(d), QEvent::MouseMove, h, v, false, {});
}

void Harness::moveTo(const XPoint3& p, TKorDoc* d) {
    TKorView* view = viewOf(d);
    const auto [h, v] = pixelOf(*view->GetKorDoc(), p);
    mouse(view, QEvent::MouseMove, h, v, false, {});
}

void Harness::click(const XPoint3& p, Modifiers mods, TKorDoc* d) {
    TKorView* view = viewOf(d);
    const auto [h, v] = pixelOf(*view->GetKorDoc(), p);
    mouse(view, QEvent::MouseMove, h, v, false, mods);
    mouse(view, QEvent::MouseButtonPress, h, v, true, mods);
    mouse(view, QEvent::MouseButtonRelease, h, v, false, mods);
    // The keys are let go before the drain, so commands queued by the click run with no modifier
    // held.
    platform::events::ReleaseAllKeys();
    drain();
}

void Harness::quickClick(const XPoint3& p, Modifiers mods, TKorDoc* d) {
    TKorView* view = viewOf(d);
    const auto [h, v] = pixelOf(*view->GetKorDoc(), p);
    mouse(view, QEvent::MouseMove, h, v, false, mods);
    // Called directly, without a press event. The modifiers set by the move just above are still
    // in the key map for it to read, and the point is given vertical first.
    view->DoMouseCommand({int32_t(std::floor(v)), int32_t(std::floor(h))}, false);
    platform::events::ReleaseAllKeys();
    drain();
}

void Harness::drag(const XPoint3& a, const XPoint3& b, Modifiers mods, TKorDoc* d) {
    TKorView* view = viewOf(d);
    // Both ends are converted before the press, so a view that changes during the drag does not
    // shift the destination.
    const auto [ha, va] = pixelOf(*view->GetKorDoc(), a);
    const auto [hb, vb] = pixelOf(*view->GetKorDoc(), b);
    mouse(view, QEvent::MouseMove, ha, va, false, mods);
    mouse(view, QEvent::MouseButtonPress, ha, va, true, mods);
    // From h = 100 to 180 the moves land on 120, 140, 160 and 180. The last is already at b, so
    // the release adds no motion.
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i)
        mouse(view, QEvent::MouseMove, ha + (hb - ha) * i / kSteps, va + (vb - va) * i / kSteps,
              true, mods);
    mouse(view, QEvent::MouseButtonRelease, hb, vb, false, mods);
    platform::events::ReleaseAllKeys();
    drain();
}

void Harness::doubleClick(const XPoint3& p, TKorDoc* d) {
    click(p, {}, d);
    clock.Advance(1);
    click(p, {}, d);
}

// Returns with the button still down and the drag under way; the caller must end it. Option is
// held only from the move over the target, not at the press.
void Harness::dragOver(TKorDoc& a, const XPoint3& p, TKorView* to, double hq, double vq,
                       bool option) {
    TKorView* from = viewOf(&a);
    const auto [hp, vp] = pixelOf(a, p);
    mouse(from, QEvent::MouseMove, hp, vp, false, {});
    mouse(from, QEvent::MouseButtonPress, hp, vp, true, {});
    // Beyond the drag distance: the drag starts over its source view.
    mouse(from, QEvent::MouseMove, hp + 20, vp + 20, true, {});
    Modifiers held;
    held.option = option;
    mouse(to, QEvent::MouseMove, hq, vq, true, held);
}

void Harness::dragElements(TKorDoc& a, const XPoint3& p, TKorDoc& b, const XPoint3& q,
                           bool option) {
    TKorView* to = viewOf(&b);
    // Computed before the drag starts, so a target without a view throws while no button is down.
    const auto [hq, vq] = pixelOf(b, q);
    dragOver(a, p, to, hq, vq, option);
    Modifiers mods;
    mods.option = option;
    mouse(to, QEvent::MouseButtonRelease, hq, vq, false, mods);
    platform::events::ReleaseAllKeys();
    drain();
}

void Harness::dropElements(TKorDoc& a, const XPoint3& p, TKorDoc& b, const XPoint3& q, bool option,
                           bool keyOption) {
    TKorView* to = viewOf(&b);
    const auto [hq, vq] = pixelOf(b, q);
    dragOver(a, p, to, hq, vq, keyOption);
    QMimeData data;
    // The data is empty: the type alone marks the drag, and the elements do not travel in it.
    data.setData(framework::kDragMimeType, QByteArray());
    const QPointF local(std::floor(hq) + 0.5, std::floor(vq) + 0.5);
    // The toolkit hands the drop to the widget that accepted the drag's entry.
    QDragEnterEvent enter(local.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          keyOption ? Qt::AltModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(to->GetPeer(), &enter);
    // No button is given, since a drop comes once the button is up. The entry above follows the
    // key map's Option and this event its own, so a test can make the two disagree.
    QDropEvent drop(local, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                    option ? Qt::AltModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(to->GetPeer(), &drop);
    // No mouse release is sent on this path, so the drag session is closed explicitly before the
    // loop drains.
    framework::DragSession::CancelCurrent();
    platform::events::ReleaseAllKeys();
    drain();
}
