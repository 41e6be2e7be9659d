#pragma once
// The application's document: one drawing model in one database with its own preferences,
// saved in the native format (files/FichierKor.h), and the command road by which the menus,
// the palettes, the keys and the deferred commands reach it. TKorDocLayout is the page-layout
// document: another preference file, another file head and file type.
//
// The document keeps its model and its commands; it delegates the rest to parts of its own, each
// with its header (the accessors below say what each serves). It is the host of its tools
// (FonctionHote) and of the element operations they run.
//
// The family dispatchers (DoCmd...) answer a result code of the command road; the command table
// (TableCommandes.h) says which family serves a number.

#include "files/KorDocData.h"

#include "platform/framework/TDocument.h"
#include "tools/commun/Fonction.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class BaseDD;
class ClavierDocument;
class EtatsDocument;
class FenetresDocument;
class FichiersDocument;
class ImpressionDocument;
class OutilsDocument;
class PerspectiveDocument;
class PreferenceDoc;
class TFile;
class TKorWin;
class VuesDocument;

class TKorDoc : public TFileBasedDocument, public KorDocData, public FonctionHote {
public:
    // Ticks between two automatic-save checks (10 s).
    static constexpr uint32_t kAutoSaveTicks = 600;
    // Result codes of the command road.
    static constexpr int16_t kCmdFait = 0;        // handled: the prompt is shown
    static constexpr int16_t kCmdPasAMoi = 2;     // not my number: the next dispatcher is asked
    static constexpr int16_t kCmdFaitMessage = 3; // handled, the message line says what happened
    // Ends the temporary tool; the idle tool.
    static constexpr int16_t kCmdFinTemporaire = cmd::kFinOutilTemporaire;
    static constexpr int16_t kCmdOutilRepos = cmd::kOutilRepos;
    // Messages of the general list.
    static constexpr int16_t kMessageInvite = 160;
    static constexpr int16_t kMessageInconnue = 161;
    static constexpr int16_t kMessageFinTemporaire = 175;
    // The message line of a window just opened.
    static constexpr int16_t kMessageDebut = 1450;
    // The selection by criteria: command 320 opens the palette of the criteria (1065).
    static constexpr int16_t kCmdSelectionCriteres = cmd::kSelectionCriteres;
    static constexpr int16_t kGabaritCriteres = 1065;
    // The cut of the selected walls by the work plane, and its messages.
    static constexpr int16_t kCmdCouperSelection = cmd::kCouperSelectionPlan;
    static constexpr int16_t kMessageCoupesPartielles = 327;
    static constexpr int16_t kMessageCoupesFaites = 328;

    // Throws FrameworkError{-108} when the database or the preferences cannot be made.
    TKorDoc(std::unique_ptr<TFile> file, int32_t code);
    ~TKorDoc() override;

    // ---- KorDocData
    TKorDoc* GetDoc() override { return this; }
    BaseDD* GetBase() override { return fBase.get(); }
    PreferenceDoc* GetPreferences() override { return fPrefs; }
    bool IsLayout() override { return false; }
    void RemplacerBase(std::unique_ptr<BaseDD> base) override;
    // The new title shows at once in the document's windows and the window menu.
    void SetTitle(const std::string& title) override;
    void PostAlerte(int16_t message) override;
    // Hands the database over and leaves the document without one.
    std::unique_ptr<BaseDD> ExtraireBase();
    // The preference file of the document's kind.
    virtual const char* PreferenceFile() const;

    // ---- The parts the document delegates to
    OutilsDocument& Outils() { return *fOutils; }                // tools and the mouse road
    ClavierDocument& Clavier() { return *fClavier; }             // keys
    VuesDocument& Vues() { return *fVues; }                      // views, redraws, view commands
    FenetresDocument& Fenetres() { return *fFenetres; }          // windows and palettes
    FichiersDocument& Fichiers() { return *fFichiers; }          // file input and output
    ImpressionDocument& Impression() { return *fImpression; }    // printing
    PerspectiveDocument& Perspective() { return *fPerspective; } // hidden-line runs
    EtatsDocument& Etats() { return *fEtats; }                   // state commands

    void DocumentModified(uint8_t flag);
    bool IsChanged() override;
    // The automatic-save poll: every kAutoSaveTicks at most (one tick for all documents), a
    // changed document is saved (command 30 posted) when the preference 'asav' is on.
    void AutoSave();
    static void ResetAutoSaveTick();

    // ---- The framework's document
    // A command of the menus, a palette, a key or a deferred command: the command table says who
    // serves it (TableCommandes.h).
    bool DoMenuCommand(CommandNumber command) override;
    // The menus enabled and checked from the command table.
    void DoSetupMenus() override;
    // The document window from template 1000 (throws FrameworkError{-108} when it cannot be
    // made), its drawing view sized at the document's preferred scale, the print view and its
    // handler; the window shown.
    void DoMakeViews(bool forPrinting) override;
    // A first saved drawing when there is none, the base unmodified; the palettes opened.
    void DoPostMakeViews(bool forPrinting) override;
    // The framework's close (save question); when it closed, the windows close too.
    bool Close(bool forPrinting) override;
    // Each idle pass: the pictures follow the Option key (and the tool's buttons after a change).
    bool DoIdle(IdlePhase phase) override;
    // A new document (not one read from a file): the starter libraries in its library lists
    // (FichiersDocument).
    void DoInitialState() override;
    // The file operations (FichiersDocument).
    std::unique_ptr<TFile> DoMakeFile(CommandNumber command) override;
    void ReadFile(bool forPrinting) override;
    void DoRead(TFile* file, bool forPrinting) override;
    void DoWrite(TFile* file, bool makingCopy) override;
    void DoNeedDiskSpace(TFile* file, int64_t& dataSize, int64_t& resourceSize) override;
    int16_t DoSave(CommandNumber command) override;
    int16_t SaveViaTemp(CommandNumber command, bool makingCopy, TFile* file) override;
    // A failed export names the export's file and the reason; any other save the framework's way.
    void ReportSaveError(int16_t code) override;
    void SaveResources(TFile* file, bool makingCopy) override;
    void NavPutFileParms(CommandNumber command, std::string& prompt, std::string& name) override;

    // ---- The command road: each answers a result code (see above, or a tool's error)
    int16_t DoMenuChoice(int16_t command);
    // The tool commands and the state commands (above 30999): the family of the command table
    // that owns the number carries it out; a number no family serves here writes message 161
    // and answers 2.
    int16_t InitFonction(int16_t command);
    int16_t InitFonctionEtat(int16_t command);
    // The family dispatchers. The road's own tool: the idle tool (9998).
    int16_t DoCmdOutil(int16_t command);
    // The state commands (EtatsDocument), and whether the switch a state command turns is on.
    int16_t DoCmdEtat(int16_t command);
    bool EtatInterrupteur(int16_t command);
    // The tools the tool libraries register: 3D accessories and door frames (1700-1709,
    // 1750-1758), 2D accessories (2100-2108).
    int16_t DoCmdAcc(int16_t command);
    int16_t DoCmdAcc2D(int16_t command);
    // Printing (ImpressionDocument) and the text style files (FichiersDocument).
    int16_t DoCmdPrint(int16_t command);
    int16_t DoCmdTexte(int16_t command);
    // Walls, blocks, joins, cuts and the contour-line mesh (TKorDocBloc.cpp).
    int16_t DoCmdBloc(int16_t command);
    // The edit commands (paste, clear, select, group, hide, explode, undo, redo, histories,
    // recentre, repair) and the manipulation commands 11000 to 11023 (TKorDocEdit.cpp).
    int16_t DoCmdEdit(int16_t command);
    int16_t DoCmdManip(int16_t command);
    // The work plane, the zoom and the views (VuesDocument); the hidden-line runs
    // (PerspectiveDocument).
    int16_t DoCmdGreen(int16_t command);
    int16_t DoCmdZoom(int16_t command);
    int16_t DoCmdPlan(int16_t command);
    int16_t DoCmdPers(int16_t command);

    // Drops the selection of the source document into this one, its drag start point landing
    // on the point: copied, or moved with move (the source loses it once this document holds
    // it). The elements go from the source to this document through a buffer of the drop's own
    // (the user's clipboard is neither used nor changed). Each document that changes takes one
    // undo step. False when nothing could be copied or pasted (then neither document lost
    // anything).
    bool DropSelection(TKorDoc& source, const XPoint3& point, bool move);
    // The text in the document's message line (at most 255 characters), shown in the document
    // window activated last.
    void AfficheMessage(const std::string& text);
    // The same in the message line of that document window (the front one when null).
    void AfficheMessage(const std::string& text, TKorWin* window);
    const std::string& GetMessageLigne() const { return fMessageLigne; }
    // How many texts the message line was given so far (a caller tells whether something wrote
    // in it meanwhile).
    uint32_t GetNombreMessages() const { return fNombreMessages; }
    // The prompt of the active tool at its click step: "(number) text" in the message line.
    void AfficheInvite();

    // ---- FonctionHote: what the tools and the element operations ask of the document
    TDessin* GetDessin() override;
    void AfficheMessageSon(int16_t message, uint32_t sound) override;
    // Redraws the main drawing view now (0) or the views of a level (VuesDocument); counted.
    void RedessinerVue(int16_t niveau) override;
    void UpdateScrolls() override;
    void PosterCommande(int16_t command) override;
    bool IsOptionDown() override;
    void SendMouseMoved() override;
    // The press under way is the second of a double click (the application's click counter).
    bool IsDoubleClick() override;
    void Son(uint32_t kind) override;
    void AfficheCoord(const CoordTextes& textes) override;
    bool GetCoordAbsolues() override;
    Trame* GetTrameHote() override;
    void EffaceReticule() override;
    // The menu name of a command from the command table.
    std::string NomCommande(int16_t command) override;
    // The document's file when it has one on disk; the palettes and preference windows through
    // the palettes' hook; the page outlines through the print handler.
    std::filesystem::path GetCheminDocument() override;
    void OuvrirDocument(const std::filesystem::path& path) override;
    void UpdatePalKor(int16_t palette) override;
    void UpdatePalPref(uint32_t control) override;
    bool PaletteOuverte(int16_t palette) override;
    // 20 pixels below the bottom-left corner of the tool palette; without one open, where the
    // last palette button was pressed.
    void OuvrirPaletteParametres(int16_t palette) override;
    int16_t PageFenetrePref1() override;
    bool HasCadreImpression() override;
    void DrawCadreImpression(TDessin* dessin, const XPoint2* origine) override;
    // After a cut on a device that does not draw at once: the current view (level 3).
    void RetracerVueCourante() override;
    // The text entry at the click (SaisieTexte.h); the document's window title in Mac Roman.
    bool SaisirTexte(const XPoint3& point, std::string& texte) override;
    std::string GetNomDocument() override;

protected:
    // Makes the preferences of the class's file; throws on failure.
    void ReplacePreferences(const char* file);

private:
    // The file operations reach the framework's own (its file, which an imported document
    // forgets).
    friend class FichiersDocument;

    // The edit commands' own piece (TKorDocCoupe.cpp): the cut of the selected walls (whether
    // the model changed).
    bool CouperElement();

    std::unique_ptr<BaseDD> fBase;
    PreferenceDoc* fPrefs = nullptr;
    std::string fMessageLigne;
    uint32_t fNombreMessages = 0;
    std::unique_ptr<OutilsDocument> fOutils;
    std::unique_ptr<ClavierDocument> fClavier;
    std::unique_ptr<VuesDocument> fVues;
    std::unique_ptr<FenetresDocument> fFenetres;
    std::unique_ptr<FichiersDocument> fFichiers;
    std::unique_ptr<ImpressionDocument> fImpression;
    std::unique_ptr<PerspectiveDocument> fPerspective;
    std::unique_ptr<EtatsDocument> fEtats;
};

class TKorDocLayout : public TKorDoc {
public:
    TKorDocLayout(std::unique_ptr<TFile> file, int32_t code);
    bool IsLayout() override { return true; }
    const char* PreferenceFile() const override;
};
