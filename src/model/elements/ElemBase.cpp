/*
 * Gives a model element its common behaviour: family links, layer and flags, history, disk record,
 * and defaults for what a kind does not provide. Elements name each other by ID and are looked up
 * through fBase, so an element without a base has no relatives. Family walks are bounded in steps
 * by GetPasMax and family recursion in depth by Descente, so that looping links come to an end. A
 * history lies inside the element's own record, where GetHistoriquePos points, and counts only
 * while kHistorique is set. History points hold uses of the elements they name, and a dead element
 * may be erased once its use count is zero.
 */
#include "model/elements/ElemBase.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"
#include "foundation/TMemo.h"
#include "foundation/Table.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "model/elements/Historique.h"
#include "model/lists/LCalque.h"
#include "model/services/ListesGLServices.h"
#include "model/services/PersServices.h"
#include "model/elements/PntC.h"
#include "model/settings/PreferenceApp.h"
#include "model/services/TraceServices.h"
#include "model/services/VisiteurServices.h"

#include <cinttypes>
#include <cmath>
#include <cstring>

int ElemBase::Descente::gProfondeur = 0;

namespace {

// Histories up to this size are regenerated from a buffer on the stack (about 100 constrained
// points); larger ones take a temporary block.
constexpr uint32_t kTailleLocale = 6876;

} // namespace

ElemBase::ElemBase() {
    SetTaille(sizeof(ElemBase));
}

ElemBase::~ElemBase() {
    // The display lists belong to one element. operator=, EClone and MakeCln therefore set both
    // indices of the copy to 0: a copied index would be released twice, once by each destructor.
    if (fIndexGL || fIndexGreenGL) gListesGLServices->LibereListesGL(fIndexGL, fIndexGreenGL);
}

ElemBase& ElemBase::operator=(const ElemBase& other) {
    if (this == &other) return *this;
    ElemListe::operator=(other);
    fPere = other.fPere;
    fFrereP = other.fFrereP;
    fMere = other.fMere;
    fFrereM = other.fFrereM;
    fFils = other.fFils;
    fNbUtilisation = other.fNbUtilisation;
    fReserve = other.fReserve;
    fCalque = other.fCalque;
    fNoPlan = other.fNoPlan;
    fFlags = other.fFlags;
    fNaissance = other.fNaissance;
    fDeces = other.fDeces;
    fAttr1 = other.fAttr1;
    fAttr2 = other.fAttr2;
    fReference = other.fReference;
    fIndexGL = 0;
    fIndexGreenGL = 0;
    fBase = other.fBase;
    fDessins = other.fDessins;
    return *this;
}

// ---- Creation and attributes

uint32_t ElemBase::IElemBase(BaseDD* base, ElemParam* p) {
    fBase = base;
    if (p) SetElemParam(p);
    fFlags = kInitial;
    fNaissance = base ? base->GetNOFonc() : 0;
    fDeces = 0;
    return fNaissance;
}

void ElemBase::SetElemParam(ElemParam* p) {
    fCalque = p->fCalque;
    fReference = p->fReference;
    fDessins = p->fDessins;
    fNoPlan = p->fNoPlan;
    fAttr1 = p->fAttr1;
    fAttr2 = p->fAttr2;
}

void ElemBase::GetElemParam(ElemParam* p) const {
    p->fCalque = EUShort(fCalque);
    p->fReference = ELong(fReference);
    p->fDessins = fDessins;
    p->fNoPlan = EULong(fNoPlan);
    p->fAttr1 = fAttr1;
    p->fAttr2 = fAttr2;
}

void ElemBase::GetVElemParam(ElemParam* p) const {
    GetElemParam(p);
}

void ElemBase::SetDrawingFlag(uint16_t n, uint8_t on) {
    if (on)
        fDessins.SetON(n);
    else
        fDessins.SetOFF(n);
}

// The father's flags win, and his father's before them, so the element's own count only when it
// has no father in the base. When the descent goes too deep, the flags of the element reached are
// used, which ends a loop of fathers.
DFlag ElemBase::GetDrawingFlag() const {
    VerrouBase garde(fBase);
    Descente descente;
    if (!descente.TropProfond()) {
        if (ElemBase* pere = GetPere()) return pere->GetDrawingFlag();
    }
    return fDessins;
}

void ElemBase::SetCalque(uint32_t layer) {
    fCalque = uint16_t(layer);
    // Reads the layer through GetCalque, so for an element with a father the flags follow the
    // father's layer and not the number just stored.
    UpdateCalque();
}

uint16_t ElemBase::GetCalque() const {
    VerrouBase garde(fBase);
    Descente descente;
    if (!descente.TropProfond()) {
        if (ElemBase* pere = GetPere()) return pere->GetCalque();
    }
    return fCalque;
}

void ElemBase::UpdateCalque() {
    LCalque* layers = fBase ? fBase->GetListeCalque() : nullptr;
    if (!layers) return;
    bool wasLocked = layers->IsLocked();
    const ECalque* layer = layers->GetElement<ECalque>(GetCalque());
    int16_t state = layer ? layer->GetState() : int16_t(ECalque::kActif);
    // The state is copied out first, as the layer's record may move once the list is unlocked;
    // after this line the pointer is tested for null but not read through. A list that was locked
    // on entry stays locked.
    if (!wasLocked) layers->Unlock();
    // An unknown layer number hides nothing: the element stays shown and selectable. Below, a
    // hidden or merely visible layer also clears kSelection, so that an element that can no longer
    // be picked does not stay selected.
    if (!layer) {
        FlagON(kAffCalque | kSelectionnable);
    } else if (state == ECalque::kCache) {
        FlagOFF(kAffCalque | kSelectionnable | kSelection);
    } else if (state == ECalque::kVisible) {
        FlagON(kAffCalque);
        FlagOFF(kSelectionnable | kSelection);
    } else {
        FlagON(kAffCalque | kSelectionnable);
    }
}

uint32_t ElemBase::CouleurSelection() {
    return gPref ? uint32_t(gPref->fCouleurSelection) : ColorFromClut(4);
}

void ElemBase::PrintElem(std::FILE* file) const {
    std::string name;
    GetName(name);
    std::fprintf(file, "%14s\t", name.c_str());
    for (uint32_t id : {GetID(), fPere, fFrereP, fMere, fFrereM, fFils})
        std::fprintf(file, "%6" PRId32 "\t", int32_t(id));
    std::fprintf(file, "%08X\t", unsigned(fFlags));
    for (int bit = 31; bit >= 0; --bit)
        std::fprintf(file, "%" PRId32, int32_t((fFlags >> bit) & 1u));
    std::fprintf(file, "\t");
    for (uint32_t n : {GetTaille(), GetTailleMax(), GetTailleHistorique(), uint32_t(fCalque)})
        std::fprintf(file, "%" PRId32 "\t", int32_t(n));
    if (HasHistorique()) {
        auto* history =
            static_cast<const Historique*>(const_cast<ElemBase*>(this)->GetHistoriquePos());
        if (history) std::fprintf(file, "%" PRId32 "\t", int32_t(history->GetNumFonction()));
    }
    std::fprintf(file, "\n");
}

// ---- Families

ElemBase* ElemBase::GetElemDeBase(uint32_t id) const {
    return fBase && id ? fBase->GetElem(id) : nullptr;
}

// One step more than there are elements: a chain of distinct siblings in a base of 10 ends within
// 11, while a ring is cut off. Without a base the bound is 0 and the walks do not start.
uint32_t ElemBase::GetPasMax() const {
    return fBase ? fBase->GetNbElem() + 1 : 0;
}

ElemBase* ElemBase::GetPere() const {
    return GetElemDeBase(fPere);
}

ElemBase* ElemBase::GetMere() const {
    return GetElemDeBase(fMere);
}

ElemBase* ElemBase::GetFirstEnfant() const {
    return GetElemDeBase(fFils);
}

ElemBase* ElemBase::GetFirstEnfant(uint32_t type) const {
    ElemBase* child = GetFirstEnfant();
    if (child && child->GetType() == type) return child;
    return GetNextEnfant(child, type);
}

// A child hangs in two chains, one per parent, and the one to follow depends on which parent asks.
// For a child with fPere 1 and fMere 2, element 1 goes on by fFrereP and element 2 by fFrereM. An
// element that is no child of this one ends the walk with null.
ElemBase* ElemBase::GetNextEnfant(const ElemBase* child) const {
    uint32_t id = GetID();
    if (!child || id == 0) return nullptr;
    uint32_t next = 0;
    if (child->fPere == id)
        next = child->fFrereP;
    else if (child->fMere == id)
        next = child->fFrereM;
    return GetElemDeBase(next);
}

ElemBase* ElemBase::GetNextEnfant(const ElemBase* child, uint32_t type) const {
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetNextEnfant(child); e && steps > 0; e = GetNextEnfant(e), --steps) {
        if (e->GetType() == type) return e;
    }
    return nullptr;
}

// A child of kTypeOuverture counts only if it is a parent by this same test, hence the recursion.
// Beyond the depth limit the answer is false.
bool ElemBase::IsParent() const {
    Descente descente;
    if (descente.TropProfond()) return false;
    VerrouBase garde(fBase);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps) {
        if (e->GetType() != kTypeOuverture || e->IsParent()) return true;
    }
    return false;
}

bool ElemBase::IsChefDeFamille() const {
    return fPere == 0 && fMere == 0 && IsParent();
}

// Unlinks this element as from a singly linked list: what pointed to it, the parent's fFils or a
// sibling's link, now points to its successor. With children 5, 6 and 7, removing 6 makes 5 point
// to 7.
void ElemBase::Delier(ElemBase* parent, bool asFather) {
    uint32_t me = GetID();
    uint32_t replacement = asFather ? fFrereP : fFrereM;
    if (parent->fFils == me) {
        parent->fFils = replacement;
        return;
    }
    uint32_t steps = GetPasMax();
    for (ElemBase* x = parent->GetFirstEnfant(); x && steps > 0;
         x = parent->GetNextEnfant(x), --steps) {
        uint32_t& first = asFather ? x->fFrereP : x->fFrereM;
        uint32_t& second = asFather ? x->fFrereM : x->fFrereP;
        if (first == me) {
            first = replacement;
            return;
        }
        if (second == me) {
            second = replacement;
            return;
        }
    }
}

// Marks the element dead but leaves its record in the list. A death of 0 keeps the fDeces already
// there. The uses held by its history are released at each call, so a second call would count them
// down again; TuerFamille avoids that by checking kMort first.
void ElemBase::Tuer(uint32_t death) {
    VerrouBase garde(fBase);
    if (death) fDeces = death;
    FlagON(kMort | kModifie);
    FlagOFF(kVivant);
    DecNbUtilisationPntC();
    if (ElemBase* pere = GetPere()) Delier(pere, true);
    if (ElemBase* mere = GetMere()) Delier(mere, false);
}

// Restores the two flags alone: the parents' chains, the use counts and fDeces stay as Tuer left
// them.
void ElemBase::Ressuciter() {
    FlagOFF(kMort);
    FlagON(kVivant);
}

void ElemBase::TuerFamille(uint32_t death) {
    // Also covers an element reached twice, through its father and through its mother.
    if (Is(kMort)) return;
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(fBase);
    Tuer(death);
    uint32_t steps = GetPasMax();
    // Stepping on from a child just killed works because Tuer rewrites the links that point to it,
    // not its own fPere, fMere and sibling links.
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->TuerFamille(death);
}

// ---- Histories

bool ElemBase::GetHistoriqueOffset(uint32_t* offset) {
    auto* pos = static_cast<unsigned char*>(GetHistoriquePos());
    if (!pos) return false;
    auto* start = reinterpret_cast<unsigned char*>(this);
    if (pos < start) return false;
    *offset = uint32_t(pos - start);
    return true;
}

// Lays a fresh history into room the record already has, so the kind must have set a size that
// includes it. The history's size is held in 64 bits so that adding the offset cannot wrap. At
// offset 200, a history of 120 bytes needs a record size of at least 320. On -1, out and the flag
// are untouched.
int16_t ElemBase::GetNewHistorique(Historique** out, uint32_t function, uint32_t n, uint32_t m) {
    uint64_t size = Historique::Taille(n, m);
    uint32_t taille = GetTaille();
    uint32_t room = GetTailleMax();
    if (room > taille && room - taille > size) return -1;
    uint32_t offset = 0;
    if (!GetHistoriqueOffset(&offset)) return -1;
    // The history must lie inside the record: the list keeps and moves a record's size only.
    if (offset + size > taille || offset + size > room) return -1;
    auto* history = static_cast<Historique*>(GetHistoriquePos());
    FlagON(kHistorique);
    history->Init(function, n, m);
    *out = history;
    return 0;
}

// The pointer is set even when the code is 1, and may be null even when it is 0, so callers check
// both.
int16_t ElemBase::GetHistorique(Historique** out) {
    *out = static_cast<Historique*>(GetHistoriquePos());
    return HasHistorique() ? 0 : 1;
}

uint32_t ElemBase::GetTailleHistorique() const {
    if (!HasHistorique()) return 0;
    auto* history = static_cast<const Historique*>(const_cast<ElemBase*>(this)->GetHistoriquePos());
    return history ? history->GetTaille() : 0;
}

void ElemBase::DoNeedDiskSpaceHistoriques(int32_t& total) const {
    total += int32_t(GetTailleHistorique());
}

OSErr ElemBase::WriteHistoriques(TKorFile* file) {
    Historique* history = nullptr;
    if (GetHistorique(&history) != 0 || !history) return 0;
    return history->Write(file);
}

OSErr ElemBase::ReadHistoriques(TKorFile* file, uint32_t offset) {
    if (!HasHistorique()) return 0;
    OSErr err = Historique::kErrTaille;
    // Checked before the subtraction, which is unsigned and would wrap. A maximum size of 500 and
    // an offset of 200 let Read use 300 bytes; an offset past the maximum gives kErrTaille without
    // reading.
    if (offset <= GetTailleMax()) {
        auto* history = reinterpret_cast<Historique*>(reinterpret_cast<unsigned char*>(this) +
                                                      offset);
        err = history->Read(file, GetTailleMax() - offset);
    }
    // A record never claims a history it does not hold.
    if (err) FlagOFF(kHistorique);
    return err;
}

OSErr ElemBase::WriteElemBase(TKorFile* file) {
    // A braced list is evaluated left to right, so the record goes out before its history.
    // WriteHistoriques runs even when Write has failed.
    return OrErr({Write(file), WriteHistoriques(file)});
}

// A point may name two elements, and each one found loses a use; a point naming the same element
// twice takes two. The history must still be flagged, which is why EffaceHist clears kHistorique
// afterwards.
void ElemBase::DecNbUtilisationPntC() {
    Historique* history = nullptr;
    if (GetHistorique(&history) != 0 || !history || !fBase) return;
    VerrouBase garde(fBase);
    for (uint32_t i = 1; i <= history->GetNbPntC(); ++i) {
        PntC point;
        history->GetPntC(&point, i);
        if (ElemBase* e = GetElemDeBase(point.GetId1())) e->IncNbUtilisation(-1);
        if (ElemBase* e = GetElemDeBase(point.GetId2())) e->IncNbUtilisation(-1);
    }
}

void ElemBase::EffaceUtilisation() {
    uint32_t me = GetID();
    if (!fBase || me == 0) return;
    VerrouBase garde(fBase);
    // Starts after this element, so a reference from a lower ID is not looked for: the walk counts
    // on histories naming elements that come before their own.
    for (uint32_t id = me + 1; id <= fBase->GetNbElem(); ++id) {
        ElemBase* e = fBase->GetElem(id);
        Historique* history = nullptr;
        if (!e || e->GetHistorique(&history) != 0 || !history) continue;
        for (uint32_t i = 1; i <= history->GetNbPntC(); ++i) {
            PntC point;
            history->GetPntC(&point, i);
            if (point.GetId1() != me && point.GetId2() != me) continue;
            // The point no longer names its elements: each reference it drops is one use less
            // (of this element, and of the other element it named with it).
            for (uint32_t ref : {point.GetId1(), point.GetId2()})
                if (ElemBase* r = ref ? fBase->GetElem(ref) : nullptr) r->IncNbUtilisation(-1);
            // Comes after the counts are lowered, since the IDs are taken from the point. The
            // point is a copy, so SetPntC must write it back.
            point.ForceALaVole();
            history->SetPntC(point, i);
        }
    }
}

int16_t ElemBase::ExecuteHistos() {
    Historique* history = nullptr;
    if (GetHistorique(&history) != 0 || !history) return 0;
    uint32_t size = history->GetTaille();
    alignas(8) unsigned char local[kTailleLocale];
    unsigned char* buffer = local;
    uint32_t capacity = kTailleLocale;
    TMemo block;
    // A history of 1000 bytes runs in the local buffer, with room to grow to 6876. One of 7000
    // gets a block of exactly that size and cannot grow. If the block cannot be had, the element
    // still has its history and flag.
    if (size > kTailleLocale) {
        if (block.Init(size) != 0 || block.Lock(&buffer) != 0) return -1;
        capacity = size;
    }
    // ExecuteHisto gets a copy because it may rewrite the record the history lies in. The flag is
    // down during the run and is raised again here only on success, so a failure reported by the
    // base default leaves the element without a history.
    std::memcpy(buffer, static_cast<const void*>(history), size);
    FlagOFF(kHistorique);
    auto* copy = reinterpret_cast<Historique*>(buffer);
    int16_t code = ExecuteHisto(copy);
    if (code == 0) {
        // The kind may have reshaped its record and its history: both are asked again, and
        // the history goes back only when the copy is whole and the record holds it.
        uint64_t newSize = Historique::Taille(copy->GetNbPntC(), copy->GetNbParam());
        uint32_t offset = 0;
        if (newSize <= capacity && GetHistoriqueOffset(&offset) &&
            offset + newSize <= GetTaille() && offset + newSize <= GetTailleMax()) {
            std::memmove(GetHistoriquePos(), buffer, size_t(newSize));
            FlagON(kHistorique);
        } else {
            code = -1;
        }
    }
    if (block.HasBlock()) block.Unlock();
    return code;
}

// A kind that does not regenerate fails here, and ExecuteHistos then leaves its history flag off.
int16_t ElemBase::ExecuteHisto(Historique*) {
    return -1;
}

// Does not release the uses of the elements the history names; EffaceHist does that through
// DecNbUtilisationPntC. A size of 0 keeps the record's size.
void ElemBase::EffaceHistorique(uint32_t size) {
    FlagOFF(kHistorique);
    if (size) SetTaille(size);
}

// Strips histories down the family. A kFaceDependante element is passed over together with its
// children, and a kTypeAction one is killed with its family instead. Elsewhere the uses are
// released before the flag goes, because DecNbUtilisationPntC finds no history without it.
void ElemBase::EffaceHist(uint32_t death) {
    if (Is(kFaceDependante)) return;
    if (GetType() == kTypeAction) {
        TuerFamille(death);
        return;
    }
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(fBase);
    DecNbUtilisationPntC();
    FlagOFF(kHistorique);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->EffaceHist(death);
}

// ---- List record operations

void ElemBase::CorrigeID(Table* index) {
    ElemListe::CorrigeID(index);
    for (uint32_t* id : {&fPere, &fFrereP, &fMere, &fFrereM, &fFils})
        if (*id) *id = NewID(index, *id);
    Historique* history = nullptr;
    if (GetHistorique(&history) != 0 || !history) return;
    // Point IDs beyond the table are kept: with 50 entries, 50 is renumbered and 51 is not.
    // Without a table no point ID changes. The family links above have no such limit and go
    // through NewID whenever they are not 0.
    uint32_t known = index ? index->GetNbElem() : 0;
    for (uint32_t i = 1; i <= history->GetNbPntC(); ++i) {
        PntC point;
        history->GetPntC(&point, i);
        if (point.GetId1() && point.GetId1() <= known) point.SetId1(NewID(index, point.GetId1()));
        if (point.GetId2() && point.GetId2() <= known) point.SetId2(NewID(index, point.GetId2()));
        history->SetPntC(point, i);
    }
}

OSErr ElemBase::EClone(Liste* dest) {
    if (!dest) return 0;
    bool wasLocked = dest->IsLocked();
    if (auto* copy = static_cast<ElemBase*>(dest->GetElement(GetID()))) {
        // The cast gives null when dest is a plain Liste, such as an undo snapshot, so the copy
        // belongs to no base; PermuteData sets the base again once such records are live.
        copy->fBase = dynamic_cast<BaseDD*>(dest);
        copy->fIndexGL = 0;
        copy->fIndexGreenGL = 0;
    }
    if (!wasLocked) dest->Unlock();
    return 0;
}

// Copies the raw record, with its links, its base and a history lying within its size. The target
// needs room for GetTaille() bytes, which is not checked here.
void ElemBase::MakeCln(ElemBase* to) {
    std::memcpy(static_cast<void*>(to), static_cast<const void*>(this), GetTaille());
    to->fIndexGL = 0;
    to->fIndexGreenGL = 0;
    to->FlagON(kModifie);
}

uint32_t ElemBase::GetType() const {
    return 0;
}

uint32_t ElemBase::GetTypeFichier() const {
    return GetType();
}

// Death is not enough: while a use remains, a history point may still name this ID, and the record
// has to stay.
bool ElemBase::EstEffacable() const {
    return fNbUtilisation == 0 && Is(kMort);
}

uint8_t ElemBase::Edit(TKorDoc*) {
    return 0;
}

// Expects the 12 bytes of type, length and size that Write puts first to be consumed already. Both
// branches follow Write's field order, so a change to one must be made in the others. A negative
// use count gives kErrUtilisation, with the other fields already filled in.
OSErr ElemBase::Read(TKorFile* file) {
    // The 66 bytes at once when the stream has them, else field by field.
    if (const unsigned char* at = file->PlaceLecture(kDiskSize - 12)) {
        int32_t uses = 0;
        TKorFile::Prendre(at, &fCalque);
        TKorFile::Prendre(at, &fNoPlan);
        TKorFile::Prendre(at, &fPere);
        TKorFile::Prendre(at, &fFrereP);
        TKorFile::Prendre(at, &fMere);
        TKorFile::Prendre(at, &fFrereM);
        TKorFile::Prendre(at, &fFils);
        TKorFile::Prendre(at, &uses);
        TKorFile::Prendre(at, &fReserve);
        TKorFile::Prendre(at, &fFlags);
        TKorFile::Prendre(at, &fNaissance);
        TKorFile::Prendre(at, &fDeces);
        TKorFile::Prendre(at, &fAttr1);
        TKorFile::Prendre(at, &fAttr2);
        TKorFile::Prendre(at, &fReference);
        for (int i = 0; i < 4; ++i) {
            uint32_t word = 0;
            TKorFile::Prendre(at, &word);
            fDessins.SetWord(i, word);
        }
        if (uses < 0) return kErrUtilisation;
        fNbUtilisation = uses;
        return 0;
    }
    int32_t uses = 0;
    OSErr err = OrErr(
        {file->Read(&fCalque), file->Read(&fNoPlan), file->Read(&fPere), file->Read(&fFrereP),
         file->Read(&fMere), file->Read(&fFrereM), file->Read(&fFils), file->Read(&uses),
         file->Read(&fReserve), file->Read(&fFlags), file->Read(&fNaissance), file->Read(&fDeces),
         file->Read(&fAttr1), file->Read(&fAttr2), file->Read(&fReference), fDessins.Read(file)});
    // A use count counts references: below 0 it can only come from a damaged record.
    if (!err && uses < 0) err = kErrUtilisation;
    if (!err) fNbUtilisation = uses;
    return err;
}

OSErr ElemBase::Write(TKorFile* file) {
    uint32_t type = GetTypeFichier();
    // The size the chunk's writer counted for this record, else counted here.
    int32_t total = file->TailleRecordAnnoncee();
    if (total < 0) {
        total = 0;
        DoNeedDiskSpace(total);
        DoNeedDiskSpaceHistoriques(total);
    }
    // The length leaves out the 8 bytes of the type and of itself: a bare element without history
    // counts 78, so 70 is written.
    int32_t length = total - 8;
    uint32_t taille = GetTaille();
    // The 78 bytes at once when the buffer has the room, else field by field.
    if (unsigned char* at = file->PlaceEcriture(kDiskSize)) {
        TKorFile::Poser(at, type);
        TKorFile::Poser(at, length);
        TKorFile::Poser(at, taille);
        TKorFile::Poser(at, fCalque);
        TKorFile::Poser(at, fNoPlan);
        TKorFile::Poser(at, fPere);
        TKorFile::Poser(at, fFrereP);
        TKorFile::Poser(at, fMere);
        TKorFile::Poser(at, fFrereM);
        TKorFile::Poser(at, fFils);
        TKorFile::Poser(at, fNbUtilisation);
        TKorFile::Poser(at, fReserve);
        TKorFile::Poser(at, fFlags);
        TKorFile::Poser(at, fNaissance);
        TKorFile::Poser(at, fDeces);
        TKorFile::Poser(at, fAttr1);
        TKorFile::Poser(at, fAttr2);
        TKorFile::Poser(at, fReference);
        for (int i = 0; i < 4; ++i)
            TKorFile::Poser(at, fDessins.GetWord(i));
        return 0;
    }
    return OrErr({file->Write(&type), file->Write(&length), file->Write(&taille),
                  file->Write(&fCalque), file->Write(&fNoPlan), file->Write(&fPere),
                  file->Write(&fFrereP), file->Write(&fMere), file->Write(&fFrereM),
                  file->Write(&fFils), file->Write(&fNbUtilisation), file->Write(&fReserve),
                  file->Write(&fFlags), file->Write(&fNaissance), file->Write(&fDeces),
                  file->Write(&fAttr1), file->Write(&fAttr2), file->Write(&fReference),
                  fDessins.Write(file)});
}

void ElemBase::DoNeedDiskSpace(int32_t& total) const {
    total += kDiskSize;
}

// ---- Attributes

uint32_t ElemBase::GetCouleur(uint8_t) const {
    return 0;
}

uint32_t ElemBase::GetCouleurFac() const {
    return GetCouleur(false);
}

uint32_t ElemBase::GetCouleurSeg() const {
    return GetCouleur(false);
}

void ElemBase::SetCouleur(uint32_t) {}

int16_t ElemBase::GetEpaisseur() const {
    return 0;
}

int16_t ElemBase::GetTexture() const {
    return 0;
}

uint32_t ElemBase::GetBrosse() const {
    return 0;
}

uint32_t ElemBase::GetPattern() const {
    return 0;
}

void ElemBase::SetBrosse(uint32_t) {}
void ElemBase::SetTexture(int16_t) {}
void ElemBase::SetEpaisseur(int16_t) {}

// ---- Output

int32_t ElemBase::DoExplosion(ProcAction&) {
    return 0;
}

int32_t ElemBase::DoTrace(ProcDessin& visitor) {
    return gVisiteurServices->DoTrace(*this, visitor);
}

int32_t ElemBase::DoExplosionGreen(ProcDessin&) {
    return 0;
}

int32_t ElemBase::CoupeGreen(TDessin*) {
    return 0;
}

void ElemBase::Trace(TDessin*) {}
void ElemBase::TraceEncombrement(TDessin*) {}

// ---- Box

int16_t ElemBase::CalculEncombrement() {
    return 0;
}

// A code of 0 means no box; GetCentreRayonEncombrement passes it on, and the spatial index then
// lists the element as having none.
int16_t ElemBase::GetEncombrement(XPoint3*, XPoint3*) {
    return 0;
}

int16_t ElemBase::GetCentreRayonEncombrement(XPoint3* c, double* r) {
    XPoint3 min, max;
    int16_t code = GetEncombrement(&min, &max);
    if (!code) return code;
    // The half sides are added, with no square root: a box from (0, 0, 0) to (4, 2, 6) has centre
    // (2, 1, 3) and radius 2 + 1 + 3 = 6, more than its half diagonal of about 3.74. On a code of
    // 0 both outputs stay untouched.
    c->Init((min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2);
    *r = std::fabs(max.x - c->x) + std::fabs(max.y - c->y) + std::fabs(max.z - c->z);
    return code;
}

bool ElemBase::EstVide() const {
    return true;
}

// ---- Editing

int16_t ElemBase::ModifierElem(TMatrice4*, uint8_t) {
    return 0;
}

double ElemBase::DistPtElem(XPoint3*) {
    return kLoin;
}

// With null, GetNewHistorique refuses and the history readers find nothing, so a kind that keeps a
// history must give its place.
void* ElemBase::GetHistoriquePos() {
    return nullptr;
}

int16_t ElemBase::ChangeTaille() {
    return 0;
}

// ---- Picking geometry

int16_t ElemBase::GetPt(XPoint3*, uint32_t) {
    return -1;
}

uint32_t ElemBase::CoinProche(XPoint3*) {
    return 0;
}

// Returns the index, from 0, of the segment nearest to p, or -1. With a drawing, the distance is
// measured from where the segment's line cuts the work plane; without a work plane no segment
// qualifies. The strict comparison keeps the first of equals: distances 5, 3 and 3 give 1.
int32_t ElemBase::SegProche(XPoint3* p, TDessin* drawing) {
    XPoint3 origin;
    XVecteur3 normal;
    bool workPlane = drawing && gTraceServices->GetPlanTravail(drawing, origin, normal);
    double best = 2e20;
    int32_t found = -1;
    uint32_t n = GetNbSegment();
    for (uint32_t i = 0; i < n; ++i) {
        XPoint3 a, b;
        GetSegment(i, a, b);
        XDroite line;
        line.Init(a, b);
        double d = 0;
        if (drawing) {
            XPoint3 cut;
            if (!workPlane || !line.Intersection(XPlan(origin, normal), cut)) continue;
            d = Distance(cut, *p);
        } else {
            d = line.Distance(*p);
        }
        if (d < best) {
            best = d;
            found = int32_t(i);
        }
    }
    return found;
}

int32_t ElemBase::FaceProche(XPoint3*, TDessin*, uint32_t) {
    return -1;
}

void ElemBase::PointProche(XPoint3*) {}

XVecteur3 ElemBase::VecteurNormal(XPoint3*) {
    return XVecteur3(1, 0, 0);
}

void ElemBase::GetPlan(XPlan& plan, uint32_t) {
    plan = XPlan();
}

bool ElemBase::IsPlan() const {
    return false;
}

// With no segments, SegProche returns -1 and does not call GetSegment.
uint32_t ElemBase::GetNbSegment() {
    return 0;
}

bool ElemBase::GetBoutsStockes(XPoint3*, XPoint3*) const {
    return false;
}

void ElemBase::GetSegment(uint32_t, XPoint3& a, XPoint3& b) {
    a.Init();
    b.Init();
}

bool ElemBase::IsIn(EqListe*) {
    return false;
}

XVecteur3 ElemBase::GetNormal(uint32_t) {
    return XVecteur3(0, 0, 1);
}

void ElemBase::GetOrigine(XPoint3* p) {
    p->Init();
}

int16_t ElemBase::GetExtremite(XPoint3*) {
    return -1;
}

bool ElemBase::IsCoherent() {
    return true;
}

// ---- Visibility and intersections

int32_t ElemBase::VisibleGlobal(EqListe& masks) {
    // gPersServices is used without a null test here and in the forwarding methods below, so it
    // must be set before they are called.
    return gPersServices->VisibleGlobal(*this, masks);
}

int32_t ElemBase::ExactVisibleGlobal(EqListe&) {
    return FourCC("__PA");
}

// No crossing: the result is 0 and the output array is left untouched, so a caller must not read
// from it. InterBipSO, InterDroite, InterDroiteCoupe and InterBip2 answer alike.
int32_t ElemBase::InterBip(XPoint3&, XPoint3&, double*, int32_t) {
    return 0;
}

int32_t ElemBase::InterBipSO(XPoint3&, XPoint3&, double*, int32_t) {
    return 0;
}

int32_t ElemBase::InterDroite(XPoint3&, XPoint3&, double*, int32_t) {
    return 0;
}

int32_t ElemBase::InterDroiteCoupe(XPoint3&, XPoint3&, double*, int32_t, PrmCoupe&) {
    return 0;
}

int32_t ElemBase::InterBip2(XDroite&, double*, int32_t) {
    return 0;
}

int32_t ElemBase::InterDroite2(XDroite& line, double* out, int32_t max) {
    return gPersServices->InterDroite2(*this, line, out, max);
}

bool ElemBase::IsInSight(Viseur& sight) {
    return gPersServices->IsInSight(*this, sight);
}

XPoint3 ElemBase::GetPointProche(Viseur& sight) {
    return gPersServices->GetPointProche(*this, sight);
}

double ElemBase::DistanceOeil(Viseur& sight) {
    return gPersServices->DistanceOeil(*this, sight);
}

double ElemBase::DistanceLat(Viseur& sight) {
    return gPersServices->DistanceLat(*this, sight);
}

// ---- Perspective runs

void ElemBase::MAJTailles(PrmPers& prm) {
    gPersServices->MAJTailles(*this, prm);
}

void ElemBase::MAJTaillesC(PrmPers& prm) {
    gPersServices->MAJTaillesC(*this, prm);
}

// The zero sizes agree with CreeSeg, CreeFac, CreeCer and CreePnt, which create nothing; a kind
// that changes one side must keep the other in step.
uint32_t ElemBase::GetTailleSeg() const {
    return 0;
}

uint32_t ElemBase::GetTailleFac() const {
    return 0;
}

uint32_t ElemBase::GetTailleCer() const {
    return 0;
}

uint32_t ElemBase::GetTaillePnt() const {
    return 0;
}

uint32_t ElemBase::GetTailleObj(PrmPers& prm) {
    return gPersServices->GetTailleObj(*this, prm);
}

uint32_t ElemBase::GetTailleObjCoupe(PrmPers& prm) {
    return gPersServices->GetTailleObjCoupe(*this, prm);
}

uint32_t ElemBase::GetTailleVolume() const {
    return 0;
}

uint32_t ElemBase::GetTailleMasque() const {
    return 0;
}

uint32_t ElemBase::GetTailleMasqueCoupe(PrmPers&) const {
    return 0;
}

void ElemBase::CreeSeg(PrmPers&) const {}
void ElemBase::CreeFac(PrmPers&) const {}
void ElemBase::CreeCer(PrmPers&) const {}
void ElemBase::CreePnt(PrmPers&) const {}

void ElemBase::CreeObj(PrmPers& prm) const {
    gPersServices->CreeObj(*this, prm);
}

void ElemBase::CreeObjOrient(PrmPers& prm) {
    gPersServices->CreeObjOrient(*this, prm);
}

void ElemBase::CreeVolume(PrmPers&) const {}

void ElemBase::CreeMasque(PrmPers& prm) const {
    gPersServices->CreeMasque(*this, prm);
}

void ElemBase::CreeMasqueGlobal(PrmPers& prm) const {
    gPersServices->CreeMasqueGlobal(*this, prm);
}

void ElemBase::CreeObjMasque(PrmPers& prm) {
    gPersServices->CreeObjMasque(*this, prm);
}

void ElemBase::CreeObjMasqueCoupe(PrmPers& prm) {
    gPersServices->CreeObjMasqueCoupe(*this, prm);
}

bool ElemBase::IsMasqueCoupe(PrmPers& prm) {
    return gPersServices->IsMasqueCoupe(*this, prm);
}

void ElemBase::CreeMasqueCoupe(PrmPers& prm) const {
    gPersServices->CreeMasqueCoupe(*this, prm);
}

void ElemBase::CreeMasqueSansCoupe(PrmPers& prm) const {
    gPersServices->CreeMasqueSansCoupe(*this, prm);
}

// slab goes to the service unchecked, as plane does in CreeFaceCoupe and CreeFaceCoupeSeule, so no
// range is enforced at this level.
void ElemBase::CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const {
    gPersServices->CreeMasqueInterCoupe(*this, prm, slab);
}

bool ElemBase::IsObjCoupe(PrmPers& prm) const {
    return gPersServices->IsObjCoupe(*this, prm);
}

void ElemBase::CreeObjCoupe(PrmPers& prm) const {
    gPersServices->CreeObjCoupe(*this, prm);
}

void ElemBase::CreeObjSansCoupe(PrmPers& prm) const {
    gPersServices->CreeObjSansCoupe(*this, prm);
}

void ElemBase::CreeFaceCoupe(PrmPers& prm, int32_t plane) const {
    gPersServices->CreeFaceCoupe(*this, prm, plane);
}

void ElemBase::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    gPersServices->CreeFaceCoupeSeule(*this, prm, plane);
}

void ElemBase::CoupeFace(PersFac& face) const {
    gPersServices->CoupeFace(*this, face);
}

void ElemBase::CreeObjInterCoupe(PrmPers& prm, int32_t slab) const {
    gPersServices->CreeObjInterCoupe(*this, prm, slab);
}

void ElemBase::FCreeObj(PrmPers& prm, uint8_t all) const {
    gPersServices->FCreeObj(*this, prm, all);
}

// mask is handed on as it is, null included; what null does is up to the service.
void ElemBase::FCreeObjMasque(PrmPers& prm, EqPers* mask, uint8_t all) {
    gPersServices->FCreeObjMasque(*this, prm, mask, all);
}

void ElemBase::FCreeObjMasqueCoupe(PrmPers& prm, EqPers* mask, uint8_t all) {
    gPersServices->FCreeObjMasqueCoupe(*this, prm, mask, all);
}

void ElemBase::FCreeObjCoupe(PrmPers& prm) const {
    gPersServices->FCreeObjCoupe(*this, prm);
}
