#pragma once
// The application's document: one drawing model in one database with its own preferences,
// saved in the native format (files/FichierKor.h). TKorDocLayout is the page-layout document:
// another preference file, another file head and file type.
//
// Views come with the windows; until then DoMakeViews makes none and the document works without
// a drawing device. With one (SetDessinDevice), a save stores the device's preview picture in
// the file's sidecar and writes the file's freedesktop thumbnail from what the device drew.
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

#include <cstdint>
#include <memory>
#include <string>

class BaseDD;
class KnowLoader;
class PreferenceDoc;
class TDessinDevice;
class TFile;
class TKorFile;

class TKorDoc : public TFileBasedDocument, public KorDocData {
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
    void DoPostMakeViews(bool forPrinting) override;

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

    // The output kinds the save-a-copy command may be given: the native document, and the
    // exports whose writers need no drawing view (7 quantity take-off, 11 VRML 2.0 scene).
    static bool IsOutputKindOffered(int16_t kind);
    // The commands of the File menu that save a copy of an export kind: kCommandExport + kind.
    // They lie above the 16-bit command numbers, so they never meet another command.
    static constexpr CommandNumber kCommandExport = 0x20000;
    void NavPutFileParms(CommandNumber command, std::string& prompt, std::string& name) override;
    void DoSetupMenus() override;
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

protected:
    // Makes the preferences of the class's file; throws on failure.
    void ReplacePreferences(const char* file);

private:
    // The earlier 2D drawing, else the earlier 3D building: 0 or the last loader's error.
    OSErr ImporterAncien2D3D(TKorFile* file);
    int16_t WriteNative(TKorFile* file);
    // An export kind writes its own file (through a temporary file of its own), without preview.
    static bool IsExportKind(int16_t kind) { return kind == 7 || kind == 11; }
    int16_t WriteExport(TKorFile* file);

    std::unique_ptr<BaseDD> fBase;
    PreferenceDoc* fPrefs = nullptr;
    TDessinDevice* fDevice = nullptr;
    bool fInteractive = true;
    // The output kind of the save under way.
    int16_t fOutputKind = 1;
    // Records that could not be read, and whether the user agreed to save over them.
    uint32_t fUnreadable = 0;
    bool fSaveOverAgreed = false;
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
