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

#include "platform/framework/TDocument.h"
#include "tools/Fonction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseDD;
class TKorWin;
class TWindow;
class KnowLoader;
class PreferenceDoc;
class TDessinDevice;
class TFile;
class TKorFile;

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

    bool DoMenuCommand(CommandNumber command) override;
    // The file commands the document serves: new, open, save, close, save as, a copy, revert,
    // and the exports.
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
    int16_t InitFonction(int16_t command);
    // State commands (above 30999): the printing dispatcher, then none (answer 2).
    int16_t InitFonctionEtat(int16_t command);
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

    // ---- FonctionHote
    TDessin* GetDessin() override { return fDessin; }
    void SetDessin(TDessin* dessin) { fDessin = dessin; }
    void AfficheMessageSon(int16_t message, uint32_t sound) override;
    // The text in the document's message line.
    void AfficheMessage(const std::string& text);
    const std::string& GetMessageLigne() const { return fMessageLigne; }
    void DoPostMakeViews(bool forPrinting) override;
    // The framework's close (save question); when it closed, the windows close too.
    bool Close(bool forPrinting) override;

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
    // Explodes the selected 3D accessories and door frames (after an undo snapshot): each is
    // replaced by copies of its library's elements, one set per copy of its array. Answers the
    // number exploded.
    static constexpr CommandNumber kCommandExploserAccessoires = 9994;
    uint32_t ExploserAccessoires();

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

    // Tool dispatch helpers.
    int16_t InitParFabrique(int16_t command, uint32_t n);
    void Retire(std::unique_ptr<Fonction> tool);
    // The tools: the active one is the main one, the temporary one or none.
    std::unique_ptr<Fonction> fFonctionPrincipale;
    std::unique_ptr<Fonction> fFonctionTemporaire;
    Fonction* fFonctionActive = nullptr;
    // Replaced tools waiting for the calls into tools under way to end.
    std::vector<std::unique_ptr<Fonction>> fFonctionsRetirees;
    int32_t fAppelsFonction = 0;
    TDessin* fDessin = nullptr;
    std::string fMessageLigne;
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
