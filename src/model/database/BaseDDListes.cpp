// The upkeep of the database's owned lists that follows the document: the drawings' occupancy,
// the list numbers of the document's settings, the first drawing of a new document, and the
// style lists of a document preference file.

#include "model/database/BaseDD.h"

#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/lists/BddListe.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/DListe.h"
#include "model/services/DocServices.h"
#include "model/elements/ElemBase.h"
#include "model/lists/ElemD.h"
#include "model/lists/EnvListe.h"
#include "model/settings/HuiParam.h"
#include "model/lists/LCalque.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/RaccordParam.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/settings/SegParam.h"
#include "model/settings/TexteParam.h"

#include "platform/files/TFile.h"

#include <string>
#include <utility>

namespace {

// Ends the run of style chunks: WriteListePref puts it after the last list, and ReadListes returns
// success only on meeting it.
constexpr uint32_t kTagFin = FourCC("FINI");
// The name of the first drawing of a new document, and the length it is padded to.
constexpr int16_t kMessagePremierDessin = 13;
constexpr size_t kLongueurNomDessin = 32;

// Passes the address of the setting's own field, not a copy, and does nothing when the base lacks
// the list.
template <class V> void Forcer(Liste* liste, V* valeur) {
    if (liste && valeur) liste->ForceInListe(valeur);
}

// Skips a chunk (after its tag): its length, then that many bytes.
OSErr SauterChunk(TKorFile* file) {
    // Read unsigned, so a negative stored length becomes a huge one (-1 reads as 4294967295) and
    // fails the test against the bytes left. A length that passes therefore fits the int32_t that
    // SetDataMark takes.
    uint32_t length = 0;
    if (OSErr err = file->Read(&length)) return err;
    int32_t remaining = 0;
    if (OSErr err = file->GetRemaining(remaining)) return err;
    if (length > uint32_t(remaining)) {
        // The mark goes to the end so that no later read takes the rest of a broken chunk for a
        // tag.
        file->SetDataMark(0, platform::files::kFromEnd);
        return kErrEndOfFile;
    }
    return file->SetDataMark(int32_t(length), platform::files::kFromMark);
}

} // namespace

// Recounts from zero rather than adjusting the old figures. An element adds its whole size to
// every drawing it is flagged in: 120 bytes shown in drawings 1 and 3 count 120 in both, so the
// sum over the drawings can exceed the size of the base.
void BaseDD::MAJListeElemD() {
    if (!fDessins) return;
    for (uint32_t n = 1; n <= fDessins->GetNbElem(); ++n)
        fDessins->GetElement<ElemD>(n)->SetOccupation(0);
    {
        // Held for the whole walk, because e is still read after calls that fetch drawings from
        // the other list.
        VerrouBase garde(this);
        for (uint32_t id = 1; id <= GetNbElem(); ++id) {
            ElemBase* e = GetElem(id);
            DFlag flags = e->GetDrawingFlag();
            // Flags are tested only up to kMaxDessins; a drawing numbered beyond that keeps the
            // zero set above.
            for (uint32_t n = 1; n <= fDessins->GetNbElem() && n <= DListe::kMaxDessins; ++n) {
                if (!flags.IsOn(n)) continue;
                ElemD* dessin = fDessins->GetElement<ElemD>(n);
                dessin->SetOccupation(dessin->GetOccupation() + int32_t(e->GetTaille()));
            }
        }
    }
    fDessins->Unlock();
}

void BaseDD::ForceInListe() {
    PreferenceDoc* prefs = gDocServices->GetPreferences(static_cast<TKorDoc*>(GetProprietaire()));
    if (!prefs) return;
    if (Acc3Param* p = prefs->GetAcc3Param()) Forcer(fAcc3, &p->fAccessoire);
    if (HuiParam* p = prefs->GetHuiParam()) Forcer(fHui, &p->fHuisserie);
    if (Acc2Param* p = prefs->GetAcc2Param()) Forcer(fAcc2, &p->fAccessoire);
    // These settings share the fCalque field through ElemParam, so one loop serves them. Some also
    // appear on their own above or below, for the list particular to their kind.
    ElemParam* calques[] = {
        prefs->GetElemParam(),    prefs->GetBlocParam(),  prefs->GetCercleParam(),
        prefs->GetContourParam(), prefs->GetCotaParam(),  prefs->GetHuiParam(),
        prefs->GetMltFaceParam(), prefs->GetOuvParam(),   prefs->GetPntBParam(),
        prefs->GetSegParam(),     prefs->GetTexteParam(), prefs->GetRaccordParam()};
    for (ElemParam* p : calques) {
        if (p) Forcer(fCalques, &p->fCalque);
    }
    if (PersParam* p = prefs->GetPersParam()) {
        Forcer(fCoupes, &p->fCoupe);
        Forcer(fEnv, &p->fEnvironnement);
    }
    if (CotaParam* p = prefs->GetCotaParam()) Forcer(fStylesCot, &p->fStyle);
    if (TexteParam* p = prefs->GetTexteParam()) Forcer(fStylesTxt, &p->fStyle);
}

void BaseDD::DoPostCreate() {
    if (fDessins && fDessins->GetNbElem() == 0) {
        std::string name = FormatKorMessage(kMessagePremierDessin, 1);
        // Only shorter names are padded: one of 9 characters gains 23 spaces, while one over 32 is
        // passed on uncut.
        if (name.size() < kLongueurNomDessin) name.resize(kLongueurNomDessin, ' ');
        fDessins->AddDListe(name.c_str(), static_cast<TKorDoc*>(GetProprietaire()));
    }
    Modified(0);
}

// ---- The style lists of a document preference file

OSErr BaseDD::WriteListePref(TKorFile* file) {
    // Errors are OR-ed, so a failed list does not stop the following ones or the end tag. The
    // result tells failure from success, but after several failures it may match none of their
    // codes (1 and 2 give 3).
    OSErr err = 0;
    if (fStylesTxt) err = OSErr(err | fStylesTxt->WriteListe(file, STxtListe::kTag));
    if (fStylesCot) err = OSErr(err | fStylesCot->WriteListe(file, SCotListe::kTag));
    if (fHachures) err = OSErr(err | fHachures->WriteListe(file, SHachureListe::kTag));
    uint32_t fin = kTagFin;
    return OSErr(err | file->Write(&fin));
}

// Chunks are taken in whatever order they come. The first error ends the reading, and lists
// already read by then keep their new content.
OSErr BaseDD::ReadListes(TKorFile* file, TKorDoc*) {
    for (;;) {
        uint32_t tag = 0;
        if (OSErr err = file->Read(&tag)) return err;
        Liste* liste = nullptr;
        switch (tag) {
        case kTagFin:
            return 0;
        case STxtListe::kTag:
            liste = fStylesTxt;
            break;
        case SCotListe::kTag:
            liste = fStylesCot;
            break;
        case SHachureListe::kTag:
            liste = fHachures;
            break;
        default:
            // A chunk this reader does not know: it cannot tell what the chunk holds.
            return -1;
        }
        // The tag is already consumed. A known style chunk whose list this base does not have is
        // stepped over whole, which leaves the mark on the next tag.
        OSErr err = liste ? liste->ReadListe(file) : SauterChunk(file);
        if (err) return err;
    }
}

// A kind of list missing on either side is left out without an error, and a failed copy does not
// prevent the others.
OSErr BaseDD::CopierListesStyles(BaseDD& dest) {
    std::pair<Liste*, Liste*> paires[] = {
        {fStylesTxt, dest.fStylesTxt}, {fStylesCot, dest.fStylesCot}, {fHachures, dest.fHachures}};
    OSErr err = 0;
    for (auto [mienne, autre] : paires) {
        if (mienne && autre) err = OSErr(err | mienne->LClone(autre));
    }
    return err;
}

// Exchanges the list pointers, not the records, so a pointer to a list taken earlier now leads to
// the other base's list. A kind that either base lacks stays where it is.
void BaseDD::EchangerListesStyles(BaseDD& other) {
    auto echanger = [&](auto*& mienne, auto*& autre) {
        if (!mienne || !autre) return;
        std::swap(mienne, autre);
        // Each list counts the uses of its records in the base that holds it: the type and the
        // records stay, the owner follows.
        mienne->IListe(mienne->GetType(), this, 10);
        // After the swap, autre names the list this base held before, hence the other base as its
        // owner.
        autre->IListe(autre->GetType(), &other, 10);
    };
    echanger(fStylesTxt, other.fStylesTxt);
    echanger(fStylesCot, other.fStylesCot);
    echanger(fHachures, other.fHachures);
}
