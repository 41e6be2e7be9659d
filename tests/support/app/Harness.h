#pragma once
// The application driven without a display: the toolkit started offscreen, the preferences and
// state folders in a temporary folder, fakes in place of what waits on the user or the machine
// (alerts, sounds, file choosers, Gestalt, the clock), then the application object made and its
// initial state run (so the whole launch). A test posts command numbers, drains the loop and
// reads what was recorded: alerts, sounds, the launch steps, the journal and the session log.
// The destructor runs the exit (when the test did not) and puts every global back.

#include "app/TApplicationKor.h"
#include "app/TKorDoc.h"

#include "foundation/XPoint3.h"

#include "platform/events/Clock.h"
#include "platform/framework/KeyEvent.h"
#include "platform/files/Chooser.h"
#include "platform/framework/KeyEvent.h"
#include "platform/framework/ModalRunner.h"
#include "platform/print/Print.h"
#include "platform/system/Alerts.h"
#include "platform/system/Gestalt.h"
#include "platform/system/Sound.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

class TKorView;

class Harness {
public:
    struct Options {
        // Runs the initial state (and so the launch) at construction.
        bool start = true;
        // Called before each launch step with its number (after it is recorded).
        std::function<void(int step)> beforeStep;
        // The launch functions of the libraries built on the application (as the program hands
        // them to KorMain), run once the application object is made.
        std::vector<void (*)()> libraries;
        // The decimal separator of the user's locale while the harness lives (the user's new
        // preferences take it for their decimal units): a comma, as under a French or German
        // locale, unless a test says otherwise; empty: the machine's own.
        std::string decimalSeparator = ",";
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    TApplicationKor& app() { return *fApp; }
    // The initial state (when Options::start was false).
    void start();
    // Posts a deferred command of that number (to the application) and drains the loop.
    void post(CommandNumber command);
    // The document commands receive first (the target's), null without one.
    TKorDoc* front() const;
    // Command 10 through the command road: the new document (the test fails without one).
    TKorDoc& newDocument();
    // Command 20 with the chooser answering path: the document opened, null when none was.
    TKorDoc* open(const std::filesystem::path& path);
    // Command 30, 32 or 33 for the front document with the chooser answering path (when given).
    void save(CommandNumber command, const std::filesystem::path& path = {});
    // The open documents.
    size_t documentCount() const;
    // A key typed over the front document's drawing view without Command, through the view's
    // widget: the press (and the release when release is set), with the modifiers held in the
    // key map meanwhile; then the loop drains. qtKey is the toolkit's key, text its character.
    void key(int qtKey, const std::string& text, Modifiers mods = {}, bool release = true);
    void keyRelease(int qtKey, const std::string& text, Modifiers mods = {});

    // Queued commands and idle passes until nothing is pending; false when it could not empty.
    bool drain();
    // The quit command, then the exit; answers the exit status.
    int quit();
    // The exit routine alone (once).
    void finish();

    // ---- The mouse, through the drawing view's widget (the current view of the document,
    // the front document without one). Model points are placed at the pixel that holds their
    // projection; the tools then receive the snapped point of that pixel.
    // The pixel (h, v) of a model point in the document's current view.
    static std::pair<double, double> pixelOf(TKorDoc& d, const XPoint3& p);
    // A mouse move without a button: the cross-hair and the snap follow.
    void moveTo(const XPoint3& p, TKorDoc* d = nullptr);
    void movePx(double v, double h, TKorDoc* d = nullptr);
    // Move, press and release at p with the modifier keys held (a click without motion is the
    // quick click; with dragging off in the view it goes through the mouse tracker).
    void click(const XPoint3& p, Modifiers mods = {}, TKorDoc* d = nullptr);
    // The move, then the press handed to the view with the button already up.
    void quickClick(const XPoint3& p, Modifiers mods = {}, TKorDoc* d = nullptr);
    // Press at a, moves in steps to b with the button down, release at b.
    void drag(const XPoint3& a, const XPoint3& b, Modifiers mods = {}, TKorDoc* d = nullptr);
    // Two clicks at p one tick apart (the click counter counts the second as a double click).
    void doubleClick(const XPoint3& p, TKorDoc* d = nullptr);
    // Presses in a's view at p, drags beyond the drag distance, over b's view to q and drops
    // there with Option held when option; then drains the loop.
    void dragElements(TKorDoc& a, const XPoint3& p, TKorDoc& b, const XPoint3& q, bool option);
    // The same drag ended as the toolkit's drag loop ends it: a drop event on b's view carrying
    // Option when option, while the key map says keyOption (the loop keeps the key events to
    // itself, so the key map may be behind); then drains the loop.
    void dropElements(TKorDoc& a, const XPoint3& p, TKorDoc& b, const XPoint3& q, bool option,
                      bool keyOption);

    // Fakes, installed for the harness's life.
    platform::events::FakeClock clock;
    platform::system::RecordingAlerts alerts;
    platform::system::RecordingSound sounds;
    platform::files::ScriptedChooser files;
    platform::system::FixedGestalt gestalt;
    // Answers the modal windows (h.modal.Expect(1059)); records the templates posed.
    framework::ScriptedModalRunner modal;
    // Printing goes to a PDF file (a PostScript file on the PostScript path) at printed().
    std::filesystem::path printed() const { return fHome.State() / "printed.pdf"; }
    std::unique_ptr<platform::print::PdfBackend> printer;

    // The launch steps in the order they ran.
    std::vector<int> launchSteps;

    // The first substitution text of each alert, in order (Mac Roman).
    std::vector<std::string> alertTexts() const;
    // Whether an alert or a question window showed message n of the general list (its first 30
    // characters, so that a formatted message is found too).
    bool alertShows(int16_t message) const;
    // Forgets the alerts and the question windows shown so far.
    void clearShown();
    // The journal's lines (without their line feed).
    std::vector<std::string> journal() const;
    // The session log's lines (without CR LF).
    std::vector<std::string> sessionLog() const;
    std::filesystem::path preferences() const { return fHome.Preferences(); }
    std::filesystem::path state() const { return fHome.State(); }

private:
    static void Observe(int step);
    TKorView* viewOf(TKorDoc* d) const;
    void mouse(TKorView* view, int kind, double h, double v, bool down, Modifiers mods);
    // A drag of the elements at p of document a started and carried over view `to` at pixel
    // (hq, vq), Option held as said.
    void dragOver(TKorDoc& a, const XPoint3& p, TKorView* to, double hq, double vq, bool option);

    Options fOptions;
    ScopedXdgHome fHome;
    std::unique_ptr<TApplicationKor> fApp;
};

// The lines of a text file split at line feeds, carriage returns dropped at their ends.
std::vector<std::string> ReadLines(const std::filesystem::path& path);
