#pragma once
// The file input and output of a document.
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
// 2, 3, 9, 10) are refused without touching any file. With a drawing device, a save stores the
// device's preview picture in the file's sidecar and writes the file's freedesktop thumbnail from
// what the device drew.
//
// The document's framework operations (DoRead, DoWrite, DoSave...) are carried out here.

#include "foundation/Commandes.h"
#include "foundation/FourCC.h"
#include "platform/framework/TEventHandler.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

class KnowLoader;
class TFile;
class TKorDoc;
class TKorFile;

class FichiersDocument {
public:
    // Messages of the general list.
    static constexpr int16_t kMessageNotRead = 176;
    static constexpr int16_t kMessageNotFound = 177;
    static constexpr int16_t kMessageUnreadable = 901;
    static constexpr int16_t kMessageSaveOverUnreadable = 902;
    // The document's file was replaced or changed on disk by another program: save over it?
    static constexpr int16_t kMessageFileChangedOnDisk = 903;
    // A save refused because its name is another user's link in a shared folder.
    static constexpr int16_t kMessageUnsafeLink = 904;
    static constexpr int16_t kMessageRevertNoFile = 1710;
    // An output kind the document's writer does not produce.
    static constexpr int16_t kErrOutputKind = -4;
    // The commands of the File menu that save a copy of an export kind: kCommandExport + kind.
    // They lie above the 16-bit command numbers, so they never meet another command.
    static constexpr CommandNumber kCommandExport = 0x20000;
    // Reading the document's text styles from an exchange file, and writing them to one.
    static constexpr CommandNumber kCommandImportStylesTexte = cmd::kImportStylesTexte;
    static constexpr CommandNumber kCommandExportStylesTexte = cmd::kExportStylesTexte;
    // The messages of the general list: the save dialog's prompt and proposed name; a file
    // refused for a damaged value, one that could not be read, one that could not be written.
    static constexpr int16_t kMessageExportStylesPrompt = 299;
    static constexpr int16_t kMessageExportStylesName = 300;
    static constexpr int16_t kMessageStylesDamaged = 433;
    static constexpr int16_t kMessageStylesNotRead = 434;
    static constexpr int16_t kMessageStylesNotWritten = 435;
    // The message line after an export: written (the kind, the file, its folder), stopped (the
    // file), failed (the kind, the file, its folder, the reason); the names of the kinds.
    static constexpr int16_t kMessageExporte = 1480;
    static constexpr int16_t kMessageExportEchec = 1481;
    static constexpr int16_t kMessageExportArrete = 1482;
    static constexpr int16_t kMessageNomPICTbmp = 1483;
    static constexpr int16_t kMessageNomJPEG = 1484;
    static constexpr int16_t kMessageNomPICTvec = 1485;
    static constexpr int16_t kMessageNomMetre = 1486;
    static constexpr int16_t kMessageNomHPGL2 = 1487;
    static constexpr int16_t kMessageNomVRML = 1488;
    static constexpr int16_t kMessageNomStyles = 1489;

    explicit FichiersDocument(TKorDoc& document) : fDoc(document) {}
    FichiersDocument(const FichiersDocument&) = delete;
    FichiersDocument& operator=(const FichiersDocument&) = delete;

    // ---- The document's framework operations
    std::unique_ptr<TFile> DoMakeFile(CommandNumber command);
    void ReadFile(bool forPrinting);
    // The starter libraries shipped with the program in the empty library lists of a new
    // document, the first of each kind chosen (files/BibliothequesFournies.h).
    void AjouterBibliothequesFournies();
    void DoRead(TFile* file, bool forPrinting);
    void DoWrite(TFile* file, bool makingCopy);
    void DoNeedDiskSpace(TFile* file, int64_t& dataSize, int64_t& resourceSize);
    int16_t DoSave(CommandNumber command);
    int16_t SaveViaTemp(CommandNumber command, bool makingCopy, TFile* file);
    void SaveResources(TFile* file, bool makingCopy);
    void NavPutFileParms(CommandNumber command, std::string& prompt, std::string& name);

    // The file head of the document's kind.
    int16_t WriteHeader(TKorFile* file);
    // The preview picture into the file's sidecar, drawn by the document's drawing device (none:
    // no preview); answers 0.
    int16_t WriteKorPICT(TKorFile* file);
    // The output kinds the save-a-copy command may be given: the native document and the exports
    // (4 bitmap PICT, 5 JPEG, 6 vector PICT, 7 quantity take-off, 8 HP-GL/2, 11 VRML 2.0); the
    // pictures and the plot are of what the drawing view shows.
    static bool IsOutputKindOffered(int16_t kind);
    // Not interactive: a library read inside another document (no "LastOpen.prf").
    void SetInteractive(bool on) { fInteractive = on; }
    // Imports a document of an earlier format read by the loader (on this document's file) into
    // the database; the run's lines are added to "KorImport.txt" in the state folder. 0, or the
    // loader's or the first builder's error.
    int16_t Importer(KnowLoader* loader);
    // The file read was of an earlier format: the document has no file of its own.
    bool IsImported() const { return fImporte; }
    // The text told of the last export that failed, then forgotten; empty when none failed.
    std::string PrendEchecExport() { return std::exchange(fEchecExport, {}); }
    // Records that could not be read in the file last read.
    uint32_t GetUnreadableCount() const { return fUnreadable; }
    // The user declined to save over the document's file, which another program changed on
    // disk: the automatic save leaves the document alone until a save or a read goes through.
    bool OverwriteDeclined() const { return fEcrasementRefuse; }

    // ---- Text commands
    // The text commands: 0 for a command of its own (whatever the outcome), 2 for any other.
    int16_t DoCmdTexte(int16_t n);
    // 'read' asks for a file and reads the text styles from it, 'writ' asks for a file and
    // writes them to it; any other mode does nothing. Nothing happens when the base has no
    // text-style list or the user gives no file. A failure is told to the user (an alert) and
    // answered: a file refused leaves the styles as they were.
    OSErr TextStylesImportExportText(uint32_t mode);

private:
    // The earlier 2D drawing, else the earlier 3D building: 0 or the last loader's error.
    OSErr ImporterAncien2D3D(TKorFile* file);
    int16_t WriteNative(TKorFile* file);
    // An export kind writes its own file (through a temporary file of its own), without preview.
    static bool IsExportKind(int16_t kind) { return (kind >= 4 && kind <= 8) || kind == 11; }
    int16_t WriteExport(TKorFile* file);
    int16_t WriteExportPasse(TKorFile* file);
    // The name of an export kind, for the messages (Mac Roman); empty for another kind.
    static std::string NomExport(int16_t kind);
    // The message line after an export named nom to path answered err: where the file went, or
    // that it was stopped, or why it failed.
    void AnnonceExport(const std::string& nom, const std::filesystem::path& path, int16_t err);

    TKorDoc& fDoc;
    bool fInteractive = true;
    // The output kind of the save under way.
    int16_t fOutputKind = 1;
    // Records that could not be read, and whether the user agreed to save over them.
    uint32_t fUnreadable = 0;
    bool fSaveOverAgreed = false;
    bool fEcrasementRefuse = false;
    // The name of the file being read (at most 63 characters) and whether it was imported.
    std::string fNomLu;
    bool fImporte = false;
    std::string fEchecExport;
};
