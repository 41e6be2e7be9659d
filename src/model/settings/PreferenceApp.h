#pragma once
// The application preferences: one process-wide record, gPref, made with its defaults at launch,
// replaced by the contents of ":Kor:KorUserApp.prf" (in the user's preferences folder) when that
// file reads whole, and written back to it at quit. They hold the colours of the working plane,
// the selection, the background, the boxes and the cursor, switches of behaviour, the refresh and
// interrupt-polling intervals, the units of areas and volumes, the current unit of length with
// the list of units, how library files are referred to, and the import and DWG/DXF exchange
// settings.
//
// The file (type 'pref', creator 'KOR1'), little-endian:
//   header      32  gPrefUserAppHead
//   colours     60  working plane, selection, background, box, cursor (EULong, 12 each)
//   text length  4  L = the text's length + 1 (1 to 256)
//   text         L  the text and its terminating zero
//   switches     6  palette focus, button palette, working-plane redraw, reserved, colour
//                   buttons, reserved
//   libraries    8  library reference mode, 2D library reference mode
//   switches     9  option key, compact save, selection sound, palettes, silent messages,
//                   automatic save, three reserved
//   intervals   48  refresh delay, interrupt poll interval (EReel, 24 each)
//   unit        12  current unit (EULong)
//   areas       16  area unit, area decimals, volume unit, volume decimals
//   import      69  ImportParam
//   exchange    54  DWGDXFParam
//   unit list       list chunk tagged 'UNIT'
//   end          4  'FINI'
//
// Also here: the three angles that angle fields take as limits, set at launch.

#include "foundation/EValue.h"
#include "foundation/FourCC.h"
#include "foundation/TAngle.h"

#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <memory>
#include <string_view>

class DWGDXFParam;
class ImportParam;
class TKorFile;
class UniteListe;

class PreferenceApp {
public:
    static constexpr const char* kFileName = ":Kor:KorUserApp.prf";
    static constexpr uint32_t kFileType = FourCC("pref");
    static constexpr uint32_t kCreator = FourCC("KOR1");
    static constexpr uint32_t kTagUnites = FourCC("UNIT");
    static constexpr uint32_t kTagFin = FourCC("FINI");
    static constexpr int32_t kTexteSize = 256;
    // A read that cannot be taken (another version, a damaged or truncated file).
    static constexpr OSErr kErrFichier = -1;

    // Units of areas and volumes.
    enum : int32_t { kMetresCarres = 0, kPiedsCarres = 1, kYardsCarres = 2 };
    // How an added library file is recorded in the document's library list.
    enum : int32_t { kRelatifApplication = 0, kRelatifDocument = 1, kAbsolu = 2 };

    // Every field 0, the text empty, no sub-record: InitPreference gives the defaults.
    PreferenceApp();
    ~PreferenceApp();
    PreferenceApp(const PreferenceApp&) = delete;
    PreferenceApp& operator=(const PreferenceApp&) = delete;

    // Launch: gPref made with its defaults, then replaced by the file when it reads whole.
    // Answers 0, the defaults' result when the file could not be taken, or -1 when the record
    // cannot be allocated.
    static int16_t InitGlobalsPrefsKor();
    // Quit: gPref written to its file (made when missing), then destroyed. A write that fails
    // is reported in the message line. Answers 0.
    static int16_t ReleaseGlobalsPrefsKor();
    // Tests: gPref destroyed without writing.
    static void ResetGlobalsPrefsKor();

    // Every default; the sub-records and the unit list (filled with the built-in units) made
    // anew. Answers 0, or 1 when a sub-record cannot be made.
    int16_t InitPreference();

    // The whole file, header first. Answers the codes of the transfers combined.
    OSErr Write(TKorFile* file);
    // The whole file, read into a scratch record: the stored fields, the sub-records and the
    // unit list are taken only when the header is this version's, every field reads, the text's
    // length is 1 to 256, the unit list chunk is tagged 'UNIT' and reads whole, and 'FINI' ends
    // the file; otherwise nothing changes and kErrFichier is answered.
    OSErr Read(TKorFile* file);

    // The text up to its terminating zero (at most 255 characters); SetTexte keeps at most 255.
    std::string_view GetTexte() const;
    void SetTexte(std::string_view text);

    ImportParam* GetImportParam() const { return fImport.get(); }
    DWGDXFParam* GetDWGDXFParam() const { return fDWGDXF.get(); }
    UniteListe* GetUniteListe() const { return fUnites.get(); }
    ELong* GetModeDessin() const { return fModeDessin.get(); }

    // A volume text follows the area settings: the area unit and decimals are copied into the
    // volume fields (and so stored with them).
    void CopieSurfaceVersVolume() {
        fUniteVolume = fUniteSurface;
        fDecimalesVolume = fDecimalesSurface;
    }

    // ---- The fields, in the order of the record (the palettes bind their controls to them)

    EULong fCouleurPlan;          // working-plane pen ("wpcl"): colour 2
    EULong fCouleurSelection;     // selected elements, markers, targets ("slcl"): colour 4
    EULong fCouleurFond;          // background of the drawing views ("coul"): colour 15
    EULong fCouleurBoite;         // bounding boxes ("cbox"): colour 5
    EULong fCouleurCurseur;       // the view's reticule ("cret"): colour 0
    char fTexte[kTexteSize];      // stored and restored only
    uint8_t fPaletteFocus = 0;    // a palette sized or shown focuses its first field ("pafo")
    uint8_t fPaletteBouton = 0;   // the working-plane button opens its palette ("dbcp"): 1
    uint8_t fRedessinPlan = 0;    // the grid also draws the work plane's normal ("orgr"): 1
    uint8_t fReserve1 = 0;        // stored, not used
    uint8_t fBoutonsCouleur = 0;  // picture buttons and pop-ups in colour ("ispb"): 1
    uint8_t fReserve2 = 0;        // stored, not used
    EReel fDelaiRafraichissement; // seconds between copies to the window ("flus"): 1
    EReel fDelaiKbArret;          // seconds between interrupt-key polls ("kbar"): 0.1
    EULong fUniteCourante;        // 1-based current unit of length: 1 metric, 9 imperial
    int32_t fUniteSurface = 0;    // 0 square metres (metric), 1 square feet, 2 square yards
    int32_t fDecimalesSurface = 0;
    int32_t fUniteVolume = 0; // follows the area unit whenever a volume text is made
    int32_t fDecimalesVolume = 0;
    uint8_t fBoiteSelection = 0; // boxes of selected elements in vertical views; not stored
    int32_t fModeBiblio = 0;     // 3D accessories and door frames ("appl", "file", "abso")
    int32_t fModeBiblio2D = 0;   // 2D accessories ("app2", "fil2", "abs2"): 1
    uint8_t fOption = 0;         // inverts the Option key ("iopt")
    uint8_t fSauveCompacte = 0;  // documents saved without their parameter chunk ("csav")
    uint8_t fSonSelection = 0;   // selecting tools play sound kind 6 ("beep")
    uint8_t fPalettes = 0;       // recorded palettes reopen with a document's views ("palo")
    uint8_t fSilence = 0;        // messages shown without their sound ("nobp")
    uint8_t fSauveAuto = 0;      // automatic saving ("asav")
    uint8_t fReserve3[3] = {};   // stored, not used
    LongRect fCadreFenetre;      // the preference window's frame; kept by the documents

private:
    // Stored fields after the header, into this record and its sub-records.
    OSErr ReadFields(TKorFile* file);
    // The sub-records and an empty unit list; 1 when one cannot be made.
    int16_t MakeSubRecords();
    // Takes the stored fields and the sub-records of a record read whole.
    void TakeStored(PreferenceApp& read);

    std::unique_ptr<ELong> fModeDessin; // drawing mode of new views: 1; not stored
    std::unique_ptr<ImportParam> fImport;
    std::unique_ptr<DWGDXFParam> fDWGDXF;
    std::unique_ptr<UniteListe> fUnites;
};

extern PreferenceApp* gPref;

// The limits of angle fields: -180 degrees in [-pi, pi), 0 in [-pi, pi), 180 degrees in
// [pi, 3 pi).
extern TAngle gAngleMin;
extern TAngle gAngleZero;
extern TAngle gAngleMax;
// Launch: sets the three angles; answers 0.
int16_t InitGlobals();
// Quit: nothing; answers 0.
int16_t ReleaseGlobals();
