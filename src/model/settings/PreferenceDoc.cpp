/*
 * Keeps one document's set of settings records, creates it with defaults, and reads or writes it
 * as a preferences file or as a bare parameter block. Two visitors drive nearly everything:
 * PourChaqueChamp reaches every record for creating, copying and taking over, and PourChaqueBloc
 * reaches the stored ones in file order. Reading works on a copy of the set, and for a preferences
 * file also on a scratch database for the style lists. The results are taken over only after the
 * last check, so a refused file changes neither the records, the lists nor the application's
 * window frame.
 */
#include "model/settings/PreferenceDoc.h"

#include "foundation/FileHead.h"
#include "foundation/TKorFile.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/database/BaseDD.h"
#include "model/settings/BaseParam.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/DepParam.h"
#include "model/services/DocServices.h"
#include "model/settings/ElargirBlocParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/HuiParam.h"
#include "model/services/MessageLine.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/ProjParam.h"
#include "model/settings/RaccordParam.h"
#include "model/settings/RotParam.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/settings/SegParam.h"
#include "model/settings/SelectParam.h"
#include "model/settings/TexteParam.h"
#include "model/settings/Trame.h"
#include "model/settings/TriParam.h"
#include "model/settings/WindowParam.h"

#include "platform/files/Folders.h"
#include "platform/files/SafeSave.h"
#include "platform/text/MacRoman.h"

#include <new>
#include <string>

namespace files = platform::files;

namespace {

// The window settings copy the frame they read to the application preferences as they read it
// (WindowParam.h): a read that is not taken in the end must leave that frame as it was.
class GardeCadreApp {
public:
    GardeCadreApp() : fAvant(gPrefAppWindowFrame ? *gPrefAppWindowFrame : LongRect()) {}
    ~GardeCadreApp() {
        // Runs on every way out, so each early return of a read puts the frame back unless Prendre
        // was called.
        if (!fPris && gPrefAppWindowFrame) *gPrefAppWindowFrame = fAvant;
    }
    // Not copyable, since a second guard would restore the frame again on its own.
    GardeCadreApp(const GardeCadreApp&) = delete;
    GardeCadreApp& operator=(const GardeCadreApp&) = delete;
    void Prendre() { fPris = true; }

private:
    LongRect fAvant;
    bool fPris = false;
};

} // namespace

// Passes pointers to members, not the records themselves, so one visitor can address the same
// field in two sets, as CopierDans and Prendre do. A new record has to be listed here to be
// created, copied and taken over.
template <class F> void PreferenceDoc::PourChaqueChamp(F&& f) {
    using P = PreferenceDoc;
    f(&P::fElem);
    f(&P::fBloc);
    f(&P::fOuv);
    f(&P::fPntB);
    f(&P::fAcc3);
    f(&P::fAcc2);
    f(&P::fHui);
    f(&P::fMltFace);
    f(&P::fSeg);
    f(&P::fCercle);
    f(&P::fContour);
    f(&P::fTexte);
    f(&P::fCota);
    f(&P::fRaccord);
    f(&P::fTrame);
    f(&P::fProj);
    f(&P::fGreen);
    f(&P::fSnap);
    f(&P::fAff);
    f(&P::fElargir);
    f(&P::fSelect);
    f(&P::fRot);
    f(&P::fDep);
    f(&P::fBase);
    f(&P::fWindow);
    f(&P::fTri);
    f(&P::fPers);
    f(&P::fCoupe);
    f(&P::fPrinting);
    f(&P::fOpenGL);
}

// This order is the stored format and differs from PourChaqueChamp: fPers, fCoupe and fPrinting
// come before fRot here. fOpenGL is left out, so it is neither written nor read. Moving a line
// makes existing blocks unreadable.
template <class F> void PreferenceDoc::PourChaqueBloc(F&& f) {
    using P = PreferenceDoc;
    f(&P::fElem);
    f(&P::fBloc);
    f(&P::fOuv);
    f(&P::fPntB);
    f(&P::fAcc3);
    f(&P::fAcc2);
    f(&P::fHui);
    f(&P::fMltFace);
    f(&P::fSeg);
    f(&P::fCercle);
    f(&P::fContour);
    f(&P::fTexte);
    f(&P::fCota);
    f(&P::fRaccord);
    f(&P::fTrame);
    f(&P::fProj);
    f(&P::fGreen);
    f(&P::fSnap);
    f(&P::fAff);
    f(&P::fElargir);
    f(&P::fSelect);
    f(&P::fPers);
    f(&P::fCoupe);
    f(&P::fPrinting);
    f(&P::fRot);
    f(&P::fDep);
    f(&P::fBase);
    f(&P::fWindow);
    f(&P::fTri);
}

PreferenceDoc::PreferenceDoc() = default;

PreferenceDoc::~PreferenceDoc() = default;

// ---- Life

PreferenceDoc* PreferenceDoc::InitDocumentPrefs(TKorDoc* owner, const char* file) {
    auto* prefs = new (std::nothrow) PreferenceDoc;
    if (!prefs) return nullptr;
    // The result is not checked; a set that lacks a stored record is refused later by BlocComplet.
    // A null answer means that the set itself could not be allocated.
    prefs->InitPreference(owner);
    OSErr err = kErrOuverture;
    TKorFile stream{int32_t(kFileType), int32_t(kCreator)};
    if (file && stream.SpecifyInPref(file) == 0 && stream.OpenDataFork(files::kPermRead) == 0) {
        err = prefs->Read(&stream);
        stream.CloseDataFork();
    }
    if (err == 0) return prefs;
    // No file, or one that cannot be taken: the fresh defaults.
    delete prefs;
    prefs = new (std::nothrow) PreferenceDoc;
    if (prefs) prefs->InitPreference(owner);
    return prefs;
}

void PreferenceDoc::ReleaseDocumentPrefs(PreferenceDoc* prefs) {
    delete prefs;
}

int16_t PreferenceDoc::InitPreference(TKorDoc* owner) {
    fOwner = owner;
    fEchelleNumerateur = 1;
    fEchelleDenominateur = kDenominateurDessin;
    int16_t err = 0;
    PourChaqueChamp([&](auto membre) {
        auto& record = this->*membre;
        // Emptied before the error test, so after a failure the remaining members hold nothing
        // instead of records from an earlier call.
        record.reset();
        if (err) return;
        using R = typename std::remove_reference_t<decltype(record)>::element_type;
        record.reset(new R);
        if (!record) err = 1;
    });
    // Layout values replace the general defaults, so this has to follow the creation of the
    // records.
    if (gDocServices->IsLayout(owner)) {
        fEchelleDenominateur = kDenominateurLayout;
        if (fPrinting) fPrinting->fCadre = 1;
        if (fTrame) {
            fTrame->fPasX.Set(kPasTrameLayout);
            fTrame->fPasY.Set(kPasTrameLayout);
            fTrame->fPasReserve.Set(kPasTrameLayout);
        }
    }
    fCalqueRecherche = EVStr("M");
    fCalqueAuto = 1;
    fDessinAuto = 1;
    return err;
}

// ---- Files of the preferences folder

OSErr PreferenceDoc::RestoreDocumentPrefs(const char* file) {
    TKorFile stream{int32_t(kFileType), int32_t(kCreator)};
    if (!file || stream.SpecifyInPref(file) != 0 || stream.OpenDataFork(files::kPermRead) != 0)
        return kErrOuverture;
    // Read changes nothing when it fails, so the present settings survive a bad file. Its code
    // also differs from kErrOuverture, which covers a null name and a file that cannot be found or
    // opened.
    OSErr err = Read(&stream);
    stream.CloseDataFork();
    return err;
}

OSErr PreferenceDoc::SaveDocumentPrefs(const char* file) {
    TKorFile stream{int32_t(kFileType), int32_t(kCreator)};
    OSErr err = file ? stream.SpecifyInPref(file) : kErrOuverture;
    if (!err && !files::EnsureFolder(stream.GetPath().parent_path())) err = files::kErrFileNotFound;
    // The old file is replaced only once the whole new one is written.
    if (!err) err = files::SaveThrough(stream, [&] { return Write(&stream); });
    if (err) {
        std::string path = platform::text::Utf8ToMacRoman(stream.GetPath().string());
        AfficheMessageLigne("The document preferences could not be saved (error " +
                            std::to_string(err) + "): " + path);
    }
    return err;
}

// ---- The file

bool PreferenceDoc::BlocComplet() const {
    bool complet = true;
    PourChaqueBloc([&](auto membre) {
        if (!(this->*membre)) complet = false;
    });
    return complet;
}

OSErr PreferenceDoc::Write(TKorFile* file) {
    // Tested before the header goes out, so an incomplete set writes nothing at all.
    if (!BlocComplet()) return kErrFichier;
    OSErr err = gPrefUserDocHead.Write(file);
    err = OSErr(err | WriteParam(file));
    uint32_t tag = kTagListes;
    err = OSErr(err | file->Write(&tag));
    // Without a database the file ends in kTagListes, kTagFin, kTagFin: the first end closes the
    // empty lists and the second closes the file, matching ReadListes and the last tag test in
    // Read.
    if (BaseDD* base = gDocServices->GetBase(fOwner)) {
        err = OSErr(err | base->WriteListePref(file));
    } else {
        // No database: no list, the lists' end alone.
        tag = kTagFin;
        err = OSErr(err | file->Write(&tag));
    }
    tag = kTagFin;
    return OSErr(err | file->Write(&tag));
}

OSErr PreferenceDoc::Read(TKorFile* file) {
    FileHead head;
    // A foreign header gets its own code, and is found before anything is copied.
    if (head.Read(file) || head != gPrefUserDocHead) return kErrEntete;
    // Must exist before LireBloc runs, because reading fWindow already alters the application's
    // frame.
    GardeCadreApp cadre;
    PreferenceDoc lu;
    // Starting from a copy carries over what the block does not hold, such as fOpenGL. A record
    // missing here is missing in the copy too, and LireBloc then refuses.
    if (CopierDans(lu)) return kErrFichier;
    if (lu.LireBloc(file)) return kErrFichier;
    uint32_t tag = 0;
    if (file->Read(&tag) || tag != kTagListes) return kErrFichier;

    // The style lists are read into lists of a scratch database that start as copies of the
    // owner's, so that a list the file does not hold stays as it is.
    BaseDD listes;
    if (listes.IBaseDD(nullptr, 0, 0)) return kErrFichier;
    BaseDD* base = gDocServices->GetBase(fOwner);
    if (base && base->CopierListesStyles(listes)) return kErrFichier;
    if (listes.ReadListes(file, fOwner)) return kErrFichier;
    if (file->Read(&tag) || tag != kTagFin) return kErrFichier;

    // No step from here on reports an error, so records, frame and lists change together. All
    // checks belong above this line.
    Prendre(lu);
    cadre.Prendre();
    // With no database the lists are still read, to reach and verify the end tag, and are then
    // dropped with the scratch database.
    if (base) base->EchangerListesStyles(listes);
    return 0;
}

int16_t PreferenceDoc::CopierDans(PreferenceDoc& copie) const {
    copie.fOwner = fOwner;
    int16_t err = 0;
    PourChaqueChamp([&](auto membre) {
        const auto& record = this->*membre;
        auto& autre = copie.*membre;
        using R = typename std::remove_reference_t<decltype(record)>::element_type;
        // A record that is missing in the source is skipped without an error and stays missing in
        // the copy.
        if (err || !record) return;
        autre.reset(new R(*record));
        if (!autre) err = 1;
    });
    return err;
}

// Assigns into the existing records instead of exchanging pointers, so pointers held to this set's
// records stay valid. The scale, the search layer and the automatic switches are not records and
// are left as they are.
void PreferenceDoc::Prendre(const PreferenceDoc& lu) {
    PourChaqueChamp([&](auto membre) {
        auto& record = this->*membre;
        const auto& autre = lu.*membre;
        if (record && autre) *record = *autre;
    });
}

// Writes the block alone, without header or lists, and goes on after a failed record, combining
// the codes.
OSErr PreferenceDoc::WriteParam(TKorFile* file) const {
    if (!BlocComplet()) return kErrFichier;
    OSErr err = 0;
    PourChaqueBloc([&](auto membre) { err = OSErr(err | (this->*membre)->Write(file)); });
    return err;
}

OSErr PreferenceDoc::LireBloc(TKorFile* file) {
    if (!BlocComplet()) return kErrFichier;
    OSErr err = 0;
    PourChaqueBloc([&](auto membre) {
        // Stops at the first failure, since the following records would start at an unknown place
        // in the file. The records read so far are already changed, which is why the callers use a
        // copy.
        if (!err) err = (this->*membre)->Read(file);
    });
    return err;
}

OSErr PreferenceDoc::ReadParam(TKorFile* file) {
    GardeCadreApp cadre;
    PreferenceDoc lu;
    if (CopierDans(lu)) return kErrFichier;
    // Passes on the code of the record that failed, where Read answers kErrFichier for the same
    // case.
    if (OSErr err = lu.LireBloc(file)) return err;
    Prendre(lu);
    cadre.Prendre();
    return 0;
}

// Adds to the caller's total and visits the same records as WriteParam.
void PreferenceDoc::DoNeedDiskSpaceParam(int32_t& size) const {
    // A set that misses a record writes no block: its size is 0 then.
    if (!BlocComplet()) return;
    PourChaqueBloc([&](auto membre) { (this->*membre)->DoNeedDiskSpace(size); });
}

bool PreferenceDoc::UseCalque(uint16_t layer) const {
    // Layer 1 counts as used whatever the records hold, even when there are none.
    if (layer == 1) return true;
    ElemParam* records[] = {fElem.get(),    fAcc2.get(),    fAcc3.get(), fBloc.get(),
                            fCercle.get(),  fContour.get(), fCota.get(), fHui.get(),
                            fMltFace.get(), fOuv.get(),     fPntB.get(), fRaccord.get(),
                            fSeg.get(),     fTexte.get()};
    for (ElemParam* r : records) {
        // The record's layer is narrowed to 16 bits so that both sides compare as the same
        // unsigned type.
        if (r && uint16_t(r->fCalque) == layer) return true;
    }
    return false;
}
