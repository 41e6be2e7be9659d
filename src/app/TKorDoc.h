#pragma once
// The application's document: one drawing model in one database with its own preferences,
// saved in the native format (files/FichierKor.h). TKorDocLayout is the page-layout document:
// another preference file, another file head and file type.
//
// Views: DoMakeViews makes the document window (template 1000) with its drawing view, whose
// drawing device becomes the document's; the document owns its windows. Closing the document
// closes them; the last window's close box closes the document. With a drawing device, a save
// stores the device's preview picture in the file's sidecar and writes the file's freedesktop
// thumbnail from what the device drew.
//
// Reading: the native format first; a file of another head is offered to the importer with the
// earlier 2D drawing loader, then with the earlier 3D building loader (files/import). An
// imported document opens untitled, under the earlier file's name, so a save asks for a file and
// never writes over the earlier one. A file that does not read shows message 176 (at the top
// level) and the document is not opened. After a read, records that could not be read (kept as raw
// bytes and written back unchanged) are reported with message 901, and the first save over that
// file asks first (message 902).
//
// Saving: the output kind (gOutputFormat) is taken by the command that saves: "save a copy" (33)
// takes the kind set for it and sets gOutputFormat back to 1; every other save writes the native
// format to the document's file, so an automatic save queued before an export still writes the
// document. Kinds whose writer exists are offered; the others (and the kinds that write no data:
// 2, 3, 9, 10) are refused without touching any file.

#include "files/KorDocData.h"

#include "platform/framework/KeyEvent.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TTracker.h"
#include "platform/graphics/LongRect.h"
#include "tools/Fonction.h"
#include "tools/KbdPnt3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseDD;
class ElemBase;
class XPlan;
class TKorPrintHandler;
class TKorViewPrint;
class PrmPers;
class TKorView;
class TKorWin;
class TMemo;
struct UnsignedWide;
class TWindow;
class KnowLoader;
class PreferenceDoc;
class TDessinDevice;
class TFile;
class TKorFile;

// What a single key does: the road it takes and its command number (for the work-environment
// keys, the environment's rank).
struct ActionTouche {
    enum class Voie {
        kAucune,        // not a shortcut
        kFleche,        // a view move by an arrow
        kOutil,         // InitFonction
        kEtat,          // InitFonctionEtat
        kMenu,          // DoMenuCommand
        kChoix,         // DoMenuChoice
        kZoom,          // DoCmdZoom
        kDernierClic,   // the active tool's last click becomes its last point
        kParam1,        // the main tool's first or second parameter switch
        kParam2,
        kEnvironnement, // a saved work environment applied
        kEscape,        // the tool restarted, or the selection tool
    };
    Voie voie = Voie::kAucune;
    int16_t commande = 0;
    friend bool operator==(const ActionTouche&, const ActionTouche&) = default;
};
// The action of a key (Mac Roman character) with Option and Shift as given and the perspective
// display and section switches as they stand.
ActionTouche ActionDeTouche(uint8_t key, bool option, bool shift, bool persAffiche,
                            bool persCoupe);

class TKorDoc : public TFileBasedDocument, public KorDocData, public FonctionHote {
public:
    // Ticks between two automatic-save checks (10 s).
    static constexpr uint32_t kAutoSaveTicks = 600;
    // Messages of the general list.
    static constexpr int16_t kMessageNotRead = 176;
    static constexpr int16_t kMessageUnreadable = 901;
    static constexpr int16_t kMessageSaveOverUnreadable = 902;
    // An output kind the document's writer does not produce.
    static constexpr int16_t kErrOutputKind = -4;

    // Throws FrameworkError{-108} when the database or the preferences cannot be made.
    TKorDoc(std::unique_ptr<TFile> file, int32_t code);
    ~TKorDoc() override;

    // ---- KorDocData
    TKorDoc* GetDoc() override { return this; }
    BaseDD* GetBase() override { return fBase.get(); }
    PreferenceDoc* GetPreferences() override { return fPrefs; }
    bool IsLayout() override { return false; }
    void RemplacerBase(std::unique_ptr<BaseDD> base) override;
    void PostAlerte(int16_t message) override;

    // Hands the database over and leaves the document without one.
    std::unique_ptr<BaseDD> ExtraireBase();

    void DocumentModified(uint8_t flag);
    bool IsChanged() override;
    // The automatic-save poll: every kAutoSaveTicks at most (one tick for all documents), a
    // changed document is saved (command 30 posted) when the preference 'asav' is on.
    void AutoSave();
    static void ResetAutoSaveTick();

    // A command of the menus, a palette, a key or a deferred command: the command table says who
    // serves it (TableCommandes.h).
    bool DoMenuCommand(CommandNumber command) override;
    // The menus enabled and checked from the command table.
    void DoSetupMenus() override;
    // The document window from template 1000 (throws FrameworkError{-108} when it cannot be
    // made), its drawing view sized at the document's preferred scale, the window shown.
    void DoMakeViews(bool forPrinting) override;

    // ---- The command road and the tools
    // Result codes of the command road.
    static constexpr int16_t kCmdFait = 0;        // handled: the prompt is shown
    static constexpr int16_t kCmdPasAMoi = 2;     // not my number: the next dispatcher is asked
    static constexpr int16_t kCmdFaitMessage = 3; // handled, the message line says what happened
    // Ends the temporary tool; the idle tool.
    static constexpr int16_t kCmdFinTemporaire = 0x7FFF;
    static constexpr int16_t kCmdOutilRepos = 9998;
    // Messages of the general list.
    static constexpr int16_t kMessageInvite = 160;
    static constexpr int16_t kMessageInconnue = 161;
    static constexpr int16_t kMessageFinTemporaire = 175;
    static constexpr int16_t kMessageSansImpression = 8;

    // Answers a result code (see above, or a tool's initialisation error).
    int16_t DoMenuChoice(int16_t command);
    // The tool commands and the state commands (above 30999): the family of the command table
    // that owns the number carries it out; a number no family serves here writes message 161
    // and answers 2.
    int16_t InitFonction(int16_t command);
    int16_t InitFonctionEtat(int16_t command);
    // The command road's own tool: the idle tool (9998).
    int16_t DoCmdOutil(int16_t command);
    // The state commands of the document (switches, grid, display box, palettes, pages...), the
    // last page of each preference window standing for its page.
    int16_t DoCmdEtat(int16_t command);
    // Whether the switch a state command turns is on: a snap or history switch, the grid snap,
    // the drawing filter, the automatic hidden-line display.
    bool EtatInterrupteur(int16_t command);
    // Makes an initialised tool active: a repetitive tool replaces the main tool, another one
    // the temporary tool; the tool it replaces is told (DoBeforeDelete) and destroyed, after the
    // event under way when a tool is on the call stack.
    void SetNewActiveFonction(std::unique_ptr<Fonction> tool);
    Fonction* FonctionActive() const { return fFonctionActive; }
    Fonction* FonctionPrincipale() const { return fFonctionPrincipale.get(); }
    Fonction* FonctionTemporaire() const { return fFonctionTemporaire.get(); }
    // Family dispatchers of the tools made here.
    int16_t DoCmdSegment(int16_t command);
    int16_t DoCmdAcc(int16_t command);
    int16_t DoCmdAcc2D(int16_t command);
    int16_t DoCmdPrint(int16_t command);
    // The print handler, made with the views; null before them.
    TKorPrintHandler* GetPrintHandler() const { return fPrint.get(); }

    // ---- State commands (TKorDocEtat.cpp)
    static constexpr int16_t kMessageInfoBase = 162;
    static constexpr int16_t kMessageHistoireOui = 184;
    static constexpr int16_t kMessageHistoireNon = 185;
    static constexpr int16_t kMessageRestaurerPrefs = 202;
    static constexpr int16_t kMessageTousDessins = 225;
    static constexpr int16_t kMessageFiltreDessin = 226;
    static constexpr int16_t kMessageCompte = 330;
    static constexpr const char* kFichierInfoBDD = "InfoBDD.txt";
    // The pages the two document preference windows show first (32189 and 32199 stand for the
    // page each showed last).
    static constexpr int32_t kPagePref1Initiale = 32100;
    static constexpr int32_t kPagePref2Initiale = 32114;
    // The perspective display: 31042 on without section, 31041 on with section, 31057 off.
    void UpdatePersOnOff(int16_t command);
    // Runs the state after command in the cycle 31041, 31042, 31057; another number is answered.
    int16_t DoSelPers(int16_t command);
    // The elements counted by kind into the message line (message 330).
    void CompterElement();
    // The database figures into the message line (message 162) and the dump "InfoBDD.txt" into
    // the application's state folder.
    void InfoBDD();
    // The last page of preference window 1 or 2, for all documents.
    static int32_t GetDernierePagePref(int fenetre);
    // The screen-buffer switch of 32225.
    static bool GetEcranTampon();
    // Tests: the state of the state commands as at program start.
    static void ResetEtatsCommandes();

    // ---- Single keys (TKorDocClavier.cpp)
    // A key press or release in the drawing view (Mac Roman character, modifiers); answers a
    // result code, kCmdPasAMoi when the key is not a shortcut (the framework then has it).
    int16_t BDoKeyDown(uint8_t key, const Modifiers& mods);
    int16_t BDoKeyUp(uint8_t key);
    // Set while the first press of an arrow sequence runs, so the view command does not redraw.
    uint8_t GetRepetitionTouche() const { return fRepetitionTouche ? 1 : 0; }
    // Tests: the arrow counter and the Escape times as at program start.
    static void ResetClavier();

    // The block family (TKorDocBloc.cpp): walls, blocks, the taking over of a block's
    // parameters and the wall joins.
    int16_t DoCmdBloc(int16_t command);
    // Command 23003: every selected wall cut by the work plane; the counts in the message line
    // (message 328 when every one was cut, else 327). Whether the model changed.
    bool CouperElement();
    // The selection by criteria (TKorDocCriteres.cpp): command 320 poses the dialog of the
    // criteria; its buttons 'adds', 'subs' and 'only' select, deselect or select alone the
    // elements that meet every ticked criterion of the selection settings.
    static constexpr int16_t kCmdSelectionCriteres = 320;
    static constexpr int16_t kGabaritCriteres = 1065;
    int16_t DialogueCriteres();
    void SelectionCriteres(uint32_t bouton);
    // Messages of the cuts.
    static constexpr int16_t kCmdCouperSelection = 23003;
    static constexpr int16_t kMessageCoupesPartielles = 327;
    static constexpr int16_t kMessageCoupesFaites = 328;
    // The edit commands (paste, clear, select, group, hide, explode, undo, redo, histories,
    // recentre, repair) and the manipulation commands 11000 to 11023 (TKorDocEdit.cpp).
    int16_t DoCmdEdit(int16_t command);
    int16_t DoCmdManip(int16_t command);
    // The work plane (32007, 32010-32019, 32220-32223, 32238-32241, 32251; drawing documents),
    // the zoom (31007-31020, 31022, 31044) and the views (32200-32345 and the view buttons
    // 3000-3022) (TKorDocVues.cpp).
    int16_t DoCmdGreen(int16_t command);
    int16_t ChangePlanTrv(int16_t command, TDessin* dessin);
    int16_t DoCmdZoom(int16_t command);
    int16_t DoCmdPlan(int16_t command);
    int16_t ChangeObs(int16_t command, TDessin* dessin);
    int16_t ChangeObsCible(int16_t command, TDessin* dessin);
    bool ChangeDirObs(int16_t command, TDessin* dessin);
    // Set by the keyboard while it runs the first press of an arrow key: the camera moves do not
    // redraw.
    void SetRepetitionTouche(bool on) { fRepetitionTouche = on; }

    // A call into a tool: while one is under way, a tool that is replaced is kept until the
    // outermost call ends, so that a tool never dies while its own code runs.
    class AppelFonction {
    public:
        explicit AppelFonction(TKorDoc& document);
        ~AppelFonction();
        AppelFonction(const AppelFonction&) = delete;
        AppelFonction& operator=(const AppelFonction&) = delete;

    private:
        TKorDoc& fDocument;
    };
    // A press (release false) or a release at the model point with the view point, given to the
    // active tool: the last point, the clicks and the view points move on, then the tool's click
    // step; after a release, a finished temporary tool hands back to the main tool. Answers what
    // the tool answered, -1 without a tool or when the release was not a click step.
    int16_t ClicFonction(const XPoint3& point, const FonctionViewPoint& viewPoint, bool release);

    // ---- Point input (TKorDocSaisie.cpp, TKorDocKbdPnt.cpp)
    // The model point of a view position for the active tool: lifted onto the work plane,
    // snapped to an element's point or else to the grid, constrained to 15-degree steps when
    // asked, and recorded in the tool as its current snapped point and last point. moving: a
    // move without click or a drag in progress (element snapping then follows the switch "snap
    // on moves"); false for a press, a release or a drop. The origin without a tool or drawing.
    XPoint3 Saisie(TKorView* view, const FonctionViewPoint& position, bool moving);
    // The typed point entry (dialog 1028) on a clicked point, relative to the last click:
    // answers the dialog's code; on 'okok' the point is replaced by the typed one and recorded
    // in the active tool.
    uint32_t EditClickPt(XPoint3& point, XPoint3& lastClick);
    // The point-entry records: the one the dialog edits and the copy its revert brings back.
    KbdPnt3& GetKbdPnt() { return fKbdPnt; }
    KbdPnt3& GetKbdPntCopie() { return fKbdPntCopie; }
    // The coordinates display: its texts as last shown, and its absolute switch.
    void AfficheCoord(const CoordTextes& textes) override;
    const CoordTextes& GetCoordTextes() const { return fCoordTextes; }
    // The coordinates palette's check box 'abs-' when the palette exists.
    bool GetCoordAbsolues() override;
    void SetCoordAbsolues(bool on) { fCoordAbsolues = on; }
    Trame* GetTrameHote() override;
    void EffaceReticule() override;

    // ---- FonctionHote
    TDessin* GetDessin() override { return fDessin; }
    void SetDessin(TDessin* dessin) { fDessin = dessin; }
    void AfficheMessageSon(int16_t message, uint32_t sound) override;
    // Redraws the main drawing view now (every level alike); counted.
    void RedessinerVue(int16_t niveau) override;
    uint32_t GetNbRedessins() const { return fNbRedessins; }
    void UpdateScrolls() override;
    void PosterCommande(int16_t command) override;
    bool IsOptionDown() override;
    void SendMouseMoved() override;
    // The press under way is the second of a double click (the application's click counter).
    bool IsDoubleClick() override;
    void Son(uint32_t kind) override;
    // The document's file when it has one on disk; the palettes and preference windows through
    // the palettes' hook; the page outlines through the print handler.
    // The menu name of a command from the command table.
    std::string NomCommande(int16_t command) override;
    std::filesystem::path GetCheminDocument() override;
    void OuvrirDocument(const std::filesystem::path& path) override;
    void UpdatePalKor(int16_t palette) override;
    void UpdatePalPref(uint32_t control) override;
    bool HasCadreImpression() override { return GetPrintHandler() != nullptr; }
    void DrawCadreImpression(TDessin* dessin, const XPoint2* origine) override;
    // After a cut on a device that does not draw at once: the current view (Tracer(3)).
    void RetracerVueCourante() override { Tracer(3L); }
    // The text in the document's message line.
    void AfficheMessage(const std::string& text);
    const std::string& GetMessageLigne() const { return fMessageLigne; }
    void DoPostMakeViews(bool forPrinting) override;
    // The framework's close (save question); when it closed, the windows close too.
    bool Close(bool forPrinting) override;

    // ---- The mouse road and the redraws (TKorDocMouse.cpp)
    // The drawing view of the current document window; null without one.
    TKorView* GetKorView() const;
    // One tracked phase at a snapped model point: the press and the release reach the active
    // tool; every phase then has the current view send a mouse move, so that the cross-hair and
    // the rubber band follow the tool's new state.
    void DoTrackMouse(const XPoint3& point, TrackPhase phase);
    // The press: the tool's points move on (NoteClic), then its DoMouseDown.
    void DoTrackMouseBegin(const XPoint3& point);
    // The release: a tool that uses releases gets it (NoteRelache, DoMouseUp); a finished
    // temporary tool then hands back to the main tool.
    void DoTrackMouseEnd(const XPoint3& point);
    // Composes the whole picture of one drawing view now: the square of the model's limits,
    // the grid, the display box, the model.
    void Tracer(TKorView* view);
    // The grid's nodes as points in the drawing's work plane, when the grid is shown.
    void TraceTrame(TDessin* dessin);
    // Redraws the drawing views that the level names: 1 or less every view; 2 the current view
    // and the others that show no hidden-line result; 3 the current view; 4 the current view
    // when plain, and any view whose hidden-line result is a section following the work plane;
    // 5 or more none.
    void Tracer(long level);
    // Redraws the current view at once (its redraw flag set, not forced).
    void Retracer();
    // The drawing views of the document's windows, in window order.
    std::vector<TKorView*> GetKorViews() const;
    // The model point at which a drag of this document's elements started.
    const XPoint3& GetDropPoint() const { return fDropPoint; }
    void SetDropPoint(const XPoint3& p) { fDropPoint = p; }
    // ---- Palettes: the floating windows whose document is this one.
    // The first palette of that identifier; null without one.
    TWindow* GetPal(int32_t id) const;
    // Shows the document's hidden palettes (at most kMaxPalettes) and makes window the current
    // document window.
    virtual void ActivateFloatWindow(TWindow* window);
    // Hides the document's shown palettes (at most kMaxPalettes).
    virtual void DisactivateFloatWindow();
    static constexpr size_t kMaxPalettes = 48;
    // The palette of that template id: the one the document has, brought to the front; else a
    // new one from the template, at the saved frame when it is given with four non-zero
    // coordinates (only its top-left corner with keepSize) and moved onto the screen, opened
    // and shown above the document's current window. Throws FrameworkError{-108} when the
    // palette cannot be made.
    TWindow* CreatePalWin(int16_t id, const LongRect* savedFrame, bool keepSize);
    // The tool palette (1001; 1017 for a layout document) at the frame saved for it, its
    // button 'SNAK' disabled.
    TWindow* CreatePalTool();
    // The coordinates palette 1002 at the position saved for it; its snap buttons show their
    // switches.
    TWindow* CreatePalCoord();
    static constexpr int32_t kPalCoord = 1002;
    // The first of the document's windows of that identifier; null without one.
    TWindow* GetWindowByIdentifier(int32_t id) const;
    // The state picture buttons ('ptbs') of that identifier show the switch pressed in or not.
    void UpdatePictButtonState(int32_t key, bool pressed);
    // The tool palette of drawing documents.
    static constexpr int32_t kPalOutils = 1001;
    // New document windows are staggered by this many pixels down and right for each document
    // window open, starting again after kStaggerCycle windows.
    static constexpr int32_t kStaggerOffset = 20;
    static constexpr int32_t kStaggerCycle = 8;
    // The picture buttons ('pctb') of the document's windows and palettes follow the active
    // tool: its buttons are pressed in, every other one released; in the tool palette's group
    // 'base', the button of the palette that holds the tool's button takes the tool's picture
    // and command, pressed in.
    void MAJPictButton();
    // The picture buttons show their Option picture while Option is held; true when a picture
    // changed.
    bool DoSetupPictButton();
    // Each idle pass: the pictures follow the Option key (and the tool's buttons after a change).
    bool DoIdle(IdlePhase phase) override;
    // The message line's colour: the warning colour while warning (the history switch is on).
    void SetCouleurMessage(bool warning);
    // Drops the selection of the source document into this one, its drag start point landing
    // on the point: copied, or moved with move (the source loses it once this document holds
    // it). The elements go from the source to this document through a buffer of the drop's own
    // (the user's clipboard is neither used nor changed). Each document that changes takes one
    // undo step. False when nothing could be copied or pasted (then neither document lost
    // anything).
    bool DropSelection(TKorDoc& source, const XPoint3& point, bool move);

    // ---- Hidden-line perspective and section (TKorDocPers.cpp)
    // The perspective commands 27000-27014: 0 when handled, 2 for another number, else the
    // error of a tool's initialisation.
    int16_t DoCmdPers(int16_t command);
    // One hidden-line run on the model in the main drawing view: its result traced in the view
    // and kept in the document's result memory; the times, an interruption (Escape) or a
    // problem told to the user; the anomaly report written.
    void CalculPers();
    // The view's parameter block initialised for this document (settings, chosen section,
    // camera, clip box); null without a drawing device.
    PrmPers* MakeNewPrmPers();
    // Draws the result of the last run in the view.
    void TracerResultatPers();
    // The end-of-run line of message 165 from the five times of a run.
    void PrintMessageFinPers(const UnsignedWide* times, long count);
    // The alert of message 148 for a run that answered code (nothing for 0).
    void ProblemeFinPers(int16_t code, uint64_t bytes, long count);
    // The automatic run (every redraw of a plain view is a hidden-line run): the state commands
    // 31042 (on without section), 31041 (on with section) and 31057 (off).
    static constexpr int16_t kCmdPersAutoCoupe = 31041;
    static constexpr int16_t kCmdPersAuto = 31042;
    // Releases the result memory (and the view's groups that lay in it).
    void LibereMemoirePers();
    // The result memory of the last run, null when none.
    TMemo* GetMemoirePers() const { return fMemoirePers.get(); }
    // The answer of the last run's computation (0 done, 1 interrupted, 2 no memory); -1 before.
    int16_t GetCodePers() const { return fCodePers; }
    // Command 27011: the result (computed first when the document holds none) becomes the
    // drawing of a new document, flattened onto the projection plane. The new document, or null.
    TKorDoc* CreateNewDocForPers();
    // Command 27014: the current view with the perspective settings becomes a new saved drawing
    // (named by the user), of which every element shown now is made a member. Its ID, 0 when
    // none was made.
    uint32_t CreateNewDrawing();
    // The saved drawing last applied to the view, 0 when none.
    int32_t GetDessinCourant() const { return fDessinCourant; }
    void SetDessinCourant(int32_t id) { fDessinCourant = id; }

    // ---- Windows
    // The document window activated last (the last made until activation exists); null
    // without one.
    TKorWin* GetKorWin() const { return fKorWin; }
    // A document window (template 1000, not shown yet) registered with the document, whose
    // drawing device becomes the document's; it becomes the current window. Throws
    // FrameworkError{-108} when it cannot be made.
    TWindow* MakeKorWin();
    // The open document windows.
    size_t GetNbKorWin() const;
    // A window that closed by itself: the document forgets it (it is freed with the document).
    void ForgetWindow(TWindow* window);

    // Palette places into the preferences (no windows yet: the window records are cleared),
    // then the class's preference file; and back.
    void SetPalPrefsKor();
    void SaveGlobalsPrefsKor();
    void RestoreGlobalsPrefsKor();
    virtual const char* PreferenceFile() const;

    // ---- Files
    std::unique_ptr<TFile> DoMakeFile(CommandNumber command) override;
    void ReadFile(bool forPrinting) override;
    void DoRead(TFile* file, bool forPrinting) override;
    void DoWrite(TFile* file, bool makingCopy) override;
    void DoNeedDiskSpace(TFile* file, int64_t& dataSize, int64_t& resourceSize) override;
    int16_t DoSave(CommandNumber command) override;
    int16_t SaveViaTemp(CommandNumber command, bool makingCopy, TFile* file) override;
    void SaveResources(TFile* file, bool makingCopy) override;
    virtual int16_t WriteHeader(TKorFile* file);
    // The preview picture into the file's sidecar, drawn by the document's drawing device (none:
    // no preview); answers 0.
    int16_t WriteKorPICT(TKorFile* file);
    // The drawing device of the document's view (set by the view; null without one).
    TDessinDevice* GetDessinDevice() const { return fDevice; }
    void SetDessinDevice(TDessinDevice* device) { fDevice = device; }

    // The output kinds the save-a-copy command may be given: the native document and the exports
    // (4 bitmap PICT, 5 JPEG, 6 vector PICT, 7 quantity take-off, 8 HP-GL/2, 11 VRML 2.0); the
    // pictures and the plot are of what the drawing view shows.
    static bool IsOutputKindOffered(int16_t kind);
    // The commands of the File menu that save a copy of an export kind: kCommandExport + kind.
    // They lie above the 16-bit command numbers, so they never meet another command.
    static constexpr CommandNumber kCommandExport = 0x20000;
    // The View menu's OpenGL display modes: kCommandOpenGL + mode (0 none, 1 segments, 2 faces),
    // offered where OpenGL is.
    static constexpr CommandNumber kCommandOpenGL = 0x20100;
    // The drawing view renders in that mode: the device's OpenGL target released for mode 0, the
    // document's mode set, every display list to be compiled again, the view redrawn. Nothing
    // where OpenGL is not offered.
    void ActiveOpenGL(int32_t mode);
    void NavPutFileParms(CommandNumber command, std::string& prompt, std::string& name) override;
    // Not interactive: a library read inside another document (no "LastOpen.prf").
    void SetInteractive(bool on) { fInteractive = on; }
    // Imports a document of an earlier format read by the loader (on this document's file) into
    // the database; the run's lines are added to "KorImport.txt" in the state folder. 0, or the
    // loader's or the first builder's error.
    int16_t Importer(KnowLoader* loader);
    // The file read was of an earlier format: the document has no file of its own.
    bool IsImported() const { return fImporte; }
    // Records that could not be read in the file last read.
    uint32_t GetUnreadableCount() const { return fUnreadable; }

    // ---- Accessories
    // The edit command that explodes the selected 3D accessories and door frames (each replaced
    // by copies of its library's elements, one set per copy of its array) and dimension chains.
    static constexpr CommandNumber kCommandExploserAccessoires = 9994;

    // ---- Text commands
    // Reading the document's text styles from an exchange file, and writing them to one.
    static constexpr CommandNumber kCommandImportStylesTexte = 1497;
    static constexpr CommandNumber kCommandExportStylesTexte = 1498;
    // The messages of the general list: the save dialog's prompt and proposed name; a file
    // refused for a damaged value, one that could not be read, one that could not be written.
    static constexpr int16_t kMessageExportStylesPrompt = 299;
    static constexpr int16_t kMessageExportStylesName = 300;
    static constexpr int16_t kMessageStylesDamaged = 433;
    static constexpr int16_t kMessageStylesNotRead = 434;
    static constexpr int16_t kMessageStylesNotWritten = 435;
    // The text commands: 0 for a command of its own (whatever the outcome), 2 for any other.
    int16_t DoCmdTexte(int16_t n);
    // 'read' asks for a file and reads the text styles from it, 'writ' asks for a file and
    // writes them to it; any other mode does nothing. Nothing happens when the base has no
    // text-style list or the user gives no file. A failure is told to the user (an alert) and
    // answered: a file refused leaves the styles as they were.
    OSErr TextStylesImportExportText(uint32_t mode);

protected:
    // Makes the preferences of the class's file; throws on failure.
    void ReplacePreferences(const char* file);

private:
    // The earlier 2D drawing, else the earlier 3D building: 0 or the last loader's error.
    OSErr ImporterAncien2D3D(TKorFile* file);
    int16_t WriteNative(TKorFile* file);
    // An export kind writes its own file (through a temporary file of its own), without preview.
    static bool IsExportKind(int16_t kind) { return (kind >= 4 && kind <= 8) || kind == 11; }
    int16_t WriteExport(TKorFile* file);

    std::unique_ptr<BaseDD> fBase;
    // The arena of the last hidden-line run (its parameter block's groups lie in it).
    std::unique_ptr<TMemo> fMemoirePers;
    int16_t fCodePers = -1;
    int32_t fDessinCourant = 0;
    PreferenceDoc* fPrefs = nullptr;
    // The document's windows. One that closes on its own (one of several) moves to the closed
    // list and is freed with the document, since it closes from inside its own event handling.
    std::vector<std::unique_ptr<TWindow>> fWindows;
    std::vector<std::unique_ptr<TWindow>> fClosedWindows;
    TKorWin* fKorWin = nullptr;
    TDessinDevice* fDevice = nullptr;
    bool fInteractive = true;
    // The output kind of the save under way.
    int16_t fOutputKind = 1;
    // Records that could not be read, and whether the user agreed to save over them.
    uint32_t fUnreadable = 0;
    bool fSaveOverAgreed = false;

    // State command helpers.
    int16_t CommandeEtat(int16_t command);
    int16_t PagePreference(int fenetre, int16_t canonique);
    int16_t DeuxiemeFenetre();
    // The print view, then its handler (which goes first).
    std::unique_ptr<TKorViewPrint> fPrintView;
    std::unique_ptr<TKorPrintHandler> fPrint;

    // Tool dispatch helpers.
    int16_t InitParFabrique(int16_t command, uint32_t n);
    // The selection tool of that number made active.
    int16_t ActiveSelection(uint32_t number);
    void Retire(std::unique_ptr<Fonction> tool);
    // The tools: the active one is the main one, the temporary one or none.
    std::unique_ptr<Fonction> fFonctionPrincipale;
    std::unique_ptr<Fonction> fFonctionTemporaire;
    Fonction* fFonctionActive = nullptr;
    // Replaced tools waiting for the calls into tools under way to end.
    std::vector<std::unique_ptr<Fonction>> fFonctionsRetirees;
    int32_t fAppelsFonction = 0;
    TDessin* fDessin = nullptr;
    // The view commands (TKorDocVues.cpp): a new scale of the drawing, or the message when its
    // ratio does not fit; the stored view selected and shown.
    int16_t AppliquerEchelle(int16_t command, const XPoint2& centre, int64_t num, int64_t den);
    void ChoisirVue(uint32_t index);
    bool fRepetitionTouche = false;
    uint32_t fNbRedessins = 0;
    std::string fMessageLigne;
    // Point input.
    KbdPnt3 fKbdPnt;
    KbdPnt3 fKbdPntCopie;
    CoordTextes fCoordTextes;
    bool fCoordAbsolues = false;
    XPoint3 fDropPoint{0, 0, 0};
    // The name of the file being read (at most 63 characters) and whether it was imported.
    std::string fNomLu;
    bool fImporte = false;
};

class TKorDocLayout : public TKorDoc {
public:
    TKorDocLayout(std::unique_ptr<TFile> file, int32_t code);
    bool IsLayout() override { return true; }
    const char* PreferenceFile() const override;
    std::unique_ptr<TFile> DoMakeFile(CommandNumber command) override;
    int16_t WriteHeader(TKorFile* file) override;
};

// The document files' launch: the drawing device stores the resources of a saved file (its
// preview) in the file's sidecar, and the model reaches a document's database, kind and
// preferences through the document (DocServices). The exit takes both back.
void LaunchDocumentFiles();
void ResetDocumentFiles();
