/*
 * Holds the process-wide preference record and moves it between memory and its file. Launch
 * installs a record with defaults and then tries the file; quit writes the record and destroys it.
 * Read fills a scratch record through ReadFields and passes it to TakeStored only once the whole
 * file is accepted, so a refused file leaves the live record alone. Write, ReadFields and
 * TakeStored cover the same stored fields, so a new one has to enter all three.
 */
#include "model/settings/PreferenceApp.h"

#include "foundation/ClutColors.h"
#include "foundation/FileHead.h"
#include "foundation/KbArret.h"
#include "foundation/TKorFile.h"
#include "model/settings/DWGDXFParam.h"
#include "model/settings/ImportParam.h"
#include "model/services/MessageLine.h"
#include "model/settings/Metric.h"
#include "model/lists/UniteListe.h"
#include "model/settings/WindowParam.h"

#include "platform/files/Folders.h"
#include "platform/files/SafeSave.h"
#include "platform/text/MacRoman.h"

#include <cstring>
#include <new>
#include <numbers>

namespace files = platform::files;

PreferenceApp* gPref = nullptr;

TAngle gAngleMin;
TAngle gAngleZero;
TAngle gAngleMax;

namespace {

// The interrupt polling reads its interval from the preferences.
double DelaiKbArret() {
    // The fallback equals the default that InitPreference gives, so polling keeps the same pace
    // without a record.
    return gPref ? gPref->fDelaiKbArret.Get() : 0.1;
}

// The hooks that reach the process-wide record follow it.
void Install(PreferenceApp* pref) {
    // The frame pointer points into the record and the provider reads it through gPref, so all
    // three change together. Call this with null before deleting the installed record.
    gPref = pref;
    gPrefAppWindowFrame = pref ? &pref->fCadreFenetre : nullptr;
    SetKbArretDelayProvider(pref ? &DelaiKbArret : nullptr);
}

} // namespace

int16_t InitGlobals() {
    gAngleMin = TAngle(-std::numbers::pi, -std::numbers::pi);
    gAngleZero = TAngle(0, -std::numbers::pi);
    // 180 degrees is the excluded end of [-pi, pi), so the upper limit takes the range that starts
    // at pi; in the range of the other two it would coincide with -180 degrees.
    gAngleMax = TAngle(std::numbers::pi, std::numbers::pi);
    return 0;
}

int16_t ReleaseGlobals() {
    return 0;
}

PreferenceApp::PreferenceApp() {
    std::memset(fTexte, 0, sizeof fTexte);
}

// Defined here, where the sub-record classes are complete, because the header only declares them
// and unique_ptr needs the full type to delete them.
PreferenceApp::~PreferenceApp() = default;

std::string_view PreferenceApp::GetTexte() const {
    // The search stops after 255 bytes, so the view stays inside the array even if no zero is
    // found.
    return std::string_view(fTexte, strnlen(fTexte, sizeof fTexte - 1));
}

void PreferenceApp::SetTexte(std::string_view text) {
    // Clearing the whole array first supplies the terminating zero and leaves no rest of a longer
    // earlier text. The argument must therefore not be a view of fTexte itself.
    std::memset(fTexte, 0, sizeof fTexte);
    size_t n = text.size() < sizeof fTexte - 1 ? text.size() : sizeof fTexte - 1;
    std::memcpy(fTexte, text.data(), n);
}

// Replaces the sub-records already held, so pointers obtained earlier from the getters are no
// longer valid afterwards.
int16_t PreferenceApp::MakeSubRecords() {
    fModeDessin.reset(new (std::nothrow) ELong(1));
    fImport.reset(new ImportParam);
    fDWGDXF.reset(new DWGDXFParam);
    fUnites.reset(new (std::nothrow) UniteListe);
    if (!fModeDessin || !fImport || !fDWGDXF || !fUnites) return 1;
    if (fUnites->IListe(kTagUnites, nullptr, UniteListe::kInitialSize)) return 1;
    return 0;
}

int16_t PreferenceApp::InitPreference() {
    fCouleurPlan = EULong(ColorFromClut(2));
    fCouleurSelection = EULong(ColorFromClut(4));
    fCouleurFond = EULong(ColorFromClut(15));
    fCouleurBoite = EULong(ColorFromClut(5));
    fCouleurCurseur = EULong(ColorFromClut(0));
    std::memset(fTexte, 0, sizeof fTexte);
    fPaletteFocus = 0;
    fPaletteBouton = 1;
    fRedessinPlan = 1;
    fReserve1 = 0;
    fBoutonsCouleur = 1;
    fReserve2 = 0;
    fDelaiRafraichissement = EReel(1);
    fDelaiKbArret = EReel(0.1);
    fBoiteSelection = 0;
    fModeBiblio = kRelatifApplication;
    fModeBiblio2D = kRelatifDocument;
    fOption = 0;
    fSauveCompacte = 0;
    fSonSelection = 0;
    fPalettes = 0;
    fSilence = 0;
    fSauveAuto = 0;
    std::memset(fReserve3, 0, sizeof fReserve3);
    fCadreFenetre = LongRect();
    int16_t err = MakeSubRecords();
    // Units are added only to a list that was set up. After a failure the remaining defaults are
    // still assigned, and the result alone tells the caller.
    if (!err && fUnites->AddSomeUnit()) err = 1;
    fUniteCourante = EULong(gMetric ? 1 : 9);
    fUniteSurface = gMetric ? kMetresCarres : kPiedsCarres;
    fDecimalesSurface = 1;
    fUniteVolume = gMetric ? kMetresCarres : kPiedsCarres;
    fDecimalesVolume = 1;
    return err;
}

// ---- File

OSErr PreferenceApp::Write(TKorFile* file) {
    OSErr err = gPrefUserAppHead.Write(file);
    for (EULong* c :
         {&fCouleurPlan, &fCouleurSelection, &fCouleurFond, &fCouleurBoite, &fCouleurCurseur})
        err = OSErr(err | c->Write(file));
    std::string_view text = GetTexte();
    // The stored length counts the terminating zero: "abc" gives length 4, then three bytes, then
    // the zero. An empty text gives length 1 and the zero alone.
    int32_t length = int32_t(text.size()) + 1;
    err = OSErr(err | file->Write(&length));
    int32_t n = length - 1;
    err = OrErr({err, file->Write(text.data(), &n), file->Write('\0')});
    for (const uint8_t* b : {&fPaletteFocus, &fPaletteBouton, &fRedessinPlan, &fReserve1,
                             &fBoutonsCouleur, &fReserve2})
        err = OSErr(err | file->Write(b));
    err = OrErr({err, file->Write(&fModeBiblio), file->Write(&fModeBiblio2D)});
    for (const uint8_t* b : {&fOption, &fSauveCompacte, &fSonSelection, &fPalettes, &fSilence,
                             &fSauveAuto, &fReserve3[0], &fReserve3[1], &fReserve3[2]})
        err = OSErr(err | file->Write(b));
    err = OrErr({err, fDelaiRafraichissement.Write(file), fDelaiKbArret.Write(file)});
    err = OSErr(err | fUniteCourante.Write(file));
    for (const int32_t* v : {&fUniteSurface, &fDecimalesSurface, &fUniteVolume, &fDecimalesVolume})
        err = OSErr(err | file->Write(v));
    // The fields before this point are already in the file by now; the error makes the caller
    // treat the whole output as failed.
    if (!fImport || !fDWGDXF || !fUnites) return OSErr(err | kErrFichier);
    err = OrErr({err, fImport->Write(file), fDWGDXF->Write(file)});
    err = OSErr(err | fUnites->WriteListe(file, kTagUnites));
    uint32_t fin = kTagFin;
    return OSErr(err | file->Write(&fin));
}

// Fills this record as it goes and stops part-way on bad input, so it is meant for a scratch
// record whose sub-records exist. The order must match Write exactly.
OSErr PreferenceApp::ReadFields(TKorFile* file) {
    FileHead head;
    if (head.Read(file) || head != gPrefUserAppHead) return kErrFichier;
    for (EULong* c :
         {&fCouleurPlan, &fCouleurSelection, &fCouleurFond, &fCouleurBoite, &fCouleurCurseur}) {
        if (file->ReadEColor(c)) return kErrFichier;
    }
    // The text field holds 256 bytes: any other length is a damaged file.
    int32_t length = 0;
    // The bound is checked before the text is read, since the length from the file decides how
    // many bytes go into the fixed array.
    if (file->Read(&length) || length < 1 || length > kTexteSize) return kErrFichier;
    int32_t n = length;
    if (file->Read(fTexte, &n) || n != length) return kErrFichier;
    // A text of the full 256 bytes might end without a zero. A shorter one is followed by the
    // zeros the constructor put there.
    fTexte[kTexteSize - 1] = 0;
    OSErr err = 0;
    for (uint8_t* b : {&fPaletteFocus, &fPaletteBouton, &fRedessinPlan, &fReserve1,
                       &fBoutonsCouleur, &fReserve2})
        err = OSErr(err | file->Read(b));
    err = OrErr({err, file->Read(&fModeBiblio), file->Read(&fModeBiblio2D)});
    for (uint8_t* b : {&fOption, &fSauveCompacte, &fSonSelection, &fPalettes, &fSilence,
                       &fSauveAuto, &fReserve3[0], &fReserve3[1], &fReserve3[2]})
        err = OSErr(err | file->Read(b));
    err = OrErr({err, fDelaiRafraichissement.Read(file), fDelaiKbArret.Read(file)});
    err = OSErr(err | fUniteCourante.Read(file));
    for (int32_t* v : {&fUniteSurface, &fDecimalesSurface, &fUniteVolume, &fDecimalesVolume})
        err = OSErr(err | file->Read(v));
    // The codes gathered above are tested once here, before the sub-records are read.
    if (err) return kErrFichier;
    if (fImport->Read(file) || fDWGDXF->Read(file)) return kErrFichier;
    uint32_t tag = 0;
    // The list's tag is consumed here, ahead of ReadListe, whereas on writing it is handed to
    // WriteListe.
    if (file->Read(&tag) || tag != kTagUnites) return kErrFichier;
    if (fUnites->ReadListe(file)) return kErrFichier;
    uint32_t fin = 0;
    if (file->Read(&fin) || fin != kTagFin) return kErrFichier;
    return 0;
}

OSErr PreferenceApp::Read(TKorFile* file) {
    PreferenceApp read;
    // Only the sub-records are made, not the defaults: the scratch unit list starts without the
    // built-in units.
    if (read.MakeSubRecords()) return kErrFichier;
    if (read.ReadFields(file)) return kErrFichier;
    TakeStored(read);
    return 0;
}

// Plain fields are copied and sub-records swapped, so the old sub-records die with the scratch
// record and pointers taken from the getters before a successful read become invalid.
// fBoiteSelection and fCadreFenetre are not stored and keep their present values.
void PreferenceApp::TakeStored(PreferenceApp& read) {
    fCouleurPlan = read.fCouleurPlan;
    fCouleurSelection = read.fCouleurSelection;
    fCouleurFond = read.fCouleurFond;
    fCouleurBoite = read.fCouleurBoite;
    fCouleurCurseur = read.fCouleurCurseur;
    std::memcpy(fTexte, read.fTexte, sizeof fTexte);
    fPaletteFocus = read.fPaletteFocus;
    fPaletteBouton = read.fPaletteBouton;
    fRedessinPlan = read.fRedessinPlan;
    fReserve1 = read.fReserve1;
    fBoutonsCouleur = read.fBoutonsCouleur;
    fReserve2 = read.fReserve2;
    fModeBiblio = read.fModeBiblio;
    fModeBiblio2D = read.fModeBiblio2D;
    fOption = read.fOption;
    fSauveCompacte = read.fSauveCompacte;
    fSonSelection = read.fSonSelection;
    fPalettes = read.fPalettes;
    fSilence = read.fSilence;
    fSauveAuto = read.fSauveAuto;
    std::memcpy(fReserve3, read.fReserve3, sizeof fReserve3);
    fDelaiRafraichissement = read.fDelaiRafraichissement;
    fDelaiKbArret = read.fDelaiKbArret;
    fUniteCourante = read.fUniteCourante;
    fUniteSurface = read.fUniteSurface;
    fDecimalesSurface = read.fDecimalesSurface;
    fUniteVolume = read.fUniteVolume;
    fDecimalesVolume = read.fDecimalesVolume;
    fImport.swap(read.fImport);
    fDWGDXF.swap(read.fDWGDXF);
    fUnites.swap(read.fUnites);
    // The drawing mode is not in the file, so the scratch value serves only a record that has none
    // yet.
    if (!fModeDessin) fModeDessin.swap(read.fModeDessin);
}

// ---- Launch and quit

int16_t PreferenceApp::InitGlobalsPrefsKor() {
    // Drops a record left by an earlier call, so that calling this twice does not leak one.
    ResetGlobalsPrefsKor();
    auto* pref = new (std::nothrow) PreferenceApp;
    if (!pref) return -1;
    pref->InitPreference();
    Install(pref);

    files::EnsureFolder(files::PreferencesFolder());
    // Starts as a failure, so a file that cannot be found or opened leads to the defaults in the
    // same way as one that is refused.
    OSErr err = kErrFichier;
    TKorFile file{int32_t(kFileType), int32_t(kCreator)};
    if (file.SpecifyInPref(kFileName) == 0 && file.OpenDataFork(files::kPermRead) == 0) {
        err = pref->Read(&file);
        file.CloseDataFork();
    }
    if (err == 0) return 0;
    // No file, or one that cannot be taken: fresh defaults.
    Install(nullptr);
    // The hooks were detached just before, so none of them points at the record while it is
    // destroyed.
    delete pref;
    pref = new (std::nothrow) PreferenceApp;
    if (!pref) return -1;
    int16_t result = pref->InitPreference();
    // Installed even when a sub-record is missing; the caller learns of that from the result.
    Install(pref);
    return result;
}

int16_t PreferenceApp::ReleaseGlobalsPrefsKor() {
    if (!gPref) return 0;
    TKorFile file{int32_t(kFileType), int32_t(kCreator)};
    OSErr err = file.SpecifyInPref(kFileName);
    if (!err && !files::EnsureFolder(file.GetPath().parent_path())) err = files::kErrFileNotFound;
    // The old file is replaced only once the whole new one is written.
    if (!err) err = files::SaveThrough(file, [&] { return gPref->Write(&file); });
    if (err) {
        std::string path = platform::text::Utf8ToMacRoman(file.GetPath().string());
        AfficheMessageLigne("The application preferences could not be saved (error " +
                            std::to_string(err) + "): " + path);
    }
    // The record goes even when saving failed, so its unsaved changes end here.
    ResetGlobalsPrefsKor();
    return 0;
}

void PreferenceApp::ResetGlobalsPrefsKor() {
    // The pointer is kept aside because Install clears gPref; with no record the delete does
    // nothing.
    PreferenceApp* pref = gPref;
    Install(nullptr);
    delete pref;
}
