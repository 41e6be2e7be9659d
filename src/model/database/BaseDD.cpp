/*
 * Keeps a database of elements numbered from 1, with the layers, styles, sections, drawings and
 * libraries that belong to it. AtLaunch opens the shared work buffers and the clipboard base, and
 * IBaseDD prepares a base by creating its owned lists. GetElem gives pointers into a block that
 * may move when it grows, so the loops over elements hold a VerrouBase and CreerDupliquer fetches
 * its source again. Modified raises a counter that GetEncombrement compares with its own to know
 * when the cached box is out of date.
 */
#include "model/database/BaseDD.h"

#include "foundation/KbArret.h"
#include "model/database/IndexSpatial.h"

#include "model/elements/ProcAction.h"

#include "foundation/ClutColors.h"
#include "foundation/Messages.h"
#include "foundation/TMemo.h"
#include "foundation/Unite.h"
#include "model/elements/ElemBase.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/BddListe.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/DListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/UniteListe.h"
#include "model/services/AccessoireServices.h"
#include "model/services/ListesGLServices.h"
#include "model/settings/PreferenceApp.h"

#include <cmath>
#include <cstring>
#include <new>

BaseDD* gPressePapier = nullptr;

TMemo* BaseDD::gBuffer0ZoneCalcul = nullptr;
void* BaseDD::gBuffer0Ptr = nullptr;
uint32_t BaseDD::gBuffer0Size = BaseDD::kBuffer0Size;
bool BaseDD::gBuffer0Occupe = false;
TMemo* BaseDD::gBuffer1ZoneCalcul = nullptr;
void* BaseDD::gBuffer1Ptr = nullptr;
uint32_t BaseDD::gBuffer1Size = BaseDD::kBuffer1Size;
TMemo* BaseDD::gBuffer2ZoneCalcul = nullptr;
void* BaseDD::gBuffer2Ptr = nullptr;
uint32_t BaseDD::gBuffer2Size = BaseDD::kBuffer2Size;
TMemo* BaseDD::gBuffer3ZoneCalcul = nullptr;
void* BaseDD::gBuffer3Ptr = nullptr;
uint32_t BaseDD::gBuffer3Size = BaseDD::kBuffer3Size;

namespace {

constexpr uint32_t kTailleInitiale = 10;
// Flag of a 2D accessory whose projected drawing is to be recomputed.
constexpr uint32_t kAcc2ARecalculer = 0x10000000;

// An existing list is kept and only initialised again; when allocation fails the pointer stays
// null and the answer is kMemoFull.
template <class L> OSErr Creer(L*& liste, uint32_t type, void* owner) {
    if (!liste) liste = new (std::nothrow) L;
    if (!liste) return kMemoFull;
    return liste->IListe(type, owner, kTailleInitiale);
}

// Adds its code to *err instead of answering it, so several libraries can be made in a row. Codes
// joined by OR can form a value that is none of them: only zero or non-zero is meaningful.
BddListe* CreerBdd(BddListe*& liste, uint32_t type, void* owner, OSErr* err) {
    if (!liste) liste = BddListe::Creer();
    if (!liste) {
        *err = OSErr(*err | kMemoFull);
        return nullptr;
    }
    *err = OSErr(*err | liste->IListe(type, owner, kTailleInitiale));
    return liste;
}

// Types that differ only above the low byte count as one family: 0x0107 and 0x0207 would both give
// 0x07.
uint32_t LowByte(const ElemBase* e) {
    return e->GetType() & 0xFF;
}

} // namespace

// ---- Process-wide state

OSErr BaseDD::OpenBuffer(TMemo** memo, void** ptr, uint32_t size) {
    *ptr = nullptr;
    if (!*memo) *memo = new TMemo;
    if (!*memo) return kMemoFull;
    // A buffer that is already allocated is no failure, so opening it again simply goes on to the
    // lock.
    if (OSErr err = (*memo)->Init(size); err && err != kMemoAllocated) return err;
    return (*memo)->Lock(ptr);
}

// Both pointers end null, so a second call finds nothing to free.
void BaseDD::CloseBuffer(TMemo** memo, void** ptr) {
    if (*memo) {
        (*memo)->UnlockAll();
        delete *memo;
    }
    *memo = nullptr;
    *ptr = nullptr;
}

OSErr BaseDD::AtLaunch() {
    // The four buffers are tried even when one fails; a non-zero answer does not tell which.
    OSErr err = OpenBuffer(&gBuffer0ZoneCalcul, &gBuffer0Ptr, gBuffer0Size);
    err = OSErr(err | OpenBuffer(&gBuffer1ZoneCalcul, &gBuffer1Ptr, gBuffer1Size));
    err = OSErr(err | OpenBuffer(&gBuffer2ZoneCalcul, &gBuffer2Ptr, gBuffer2Size));
    err = OSErr(err | OpenBuffer(&gBuffer3ZoneCalcul, &gBuffer3Ptr, gBuffer3Size));
    // An existing clipboard is kept with its content. A new one gets no undo lists (0) but the
    // full set of owned lists (1).
    if (!gPressePapier) {
        gPressePapier = new (std::nothrow) BaseDD;
        if (!gPressePapier || gPressePapier->IBaseDD(nullptr, 0, 1) != 0) err = OSErr(err | 1);
    }
    return err;
}

OSErr BaseDD::AtExit() {
    CloseBuffer(&gBuffer0ZoneCalcul, &gBuffer0Ptr);
    CloseBuffer(&gBuffer1ZoneCalcul, &gBuffer1Ptr);
    CloseBuffer(&gBuffer2ZoneCalcul, &gBuffer2Ptr);
    CloseBuffer(&gBuffer3ZoneCalcul, &gBuffer3Ptr);
    delete gPressePapier;
    // Cleared so that a later AtLaunch builds a new clipboard instead of keeping a dangling
    // pointer.
    gPressePapier = nullptr;
    return 0;
}

// ---- Construction and life

BaseDD::BaseDD()
    : fCouleurUniforme(ColorFromClut(0)), fCouleurFond(ColorFromClut(15)), fEchelle(100),
      fPlanNormale(0, 0, 1) {
    // Without preferences the background stays colour number 15 and the unit index keeps its
    // initial value.
    if (gPref) {
        fUniteIndex = uint32_t(gPref->fUniteCourante);
        fCouleurFond = uint32_t(gPref->fCouleurFond);
    }
    fDrawingFlags.SetON(DFlag::kAllFlags);
}

namespace {
uint32_t gNbBasesDetruites = 0;
}

// Comparing two readings tells whether some base was destroyed in between, but not which one.
uint32_t BaseDD::NbDetruites() {
    return gNbBasesDetruites;
}

BaseDD::~BaseDD() {
    ++gNbBasesDetruites;
    // The index was built on this base, so it goes while the elements and lists are still there.
    delete fIndexSpatial;
    Unlock();
    for (Liste*& slot : fUndo) {
        delete slot;
        slot = nullptr;
    }
    delete fEnv;
    delete fCoupes;
    delete fAcc3;
    delete fHui;
    delete fAcc2;
    delete fCalques;
    delete fStylesCot;
    delete fStylesTxt;
    delete fReglages;
    delete fDessins;
    delete fHachures;
    for (Unite*& unit : fUnites) {
        delete unit;
        unit = nullptr;
    }
    gListesGLServices->LibereListesGL(fListesGL[0], fListesGL[1]);
    gListesGLServices->LibereListesGL(fListesGL[2], fListesGL[3]);
    // The model's list has no partner, hence the 0 in second place.
    gListesGLServices->LibereListesGL(fListeModele, 0);
}

OSErr BaseDD::IBaseDD(void* owner, uint8_t keepUndo, uint8_t full) {
    OSErr err = IListe(kType, owner, kTailleInitiale);
    // AjouterElement reads this later to decide whether an addition takes a snapshot.
    fKeepUndo = keepUndo;
    err = OSErr(err | CreerListes(keepUndo, full));
    // Clears the modified state that filling the default lists may have left, here and in the
    // owned lists, so a new base does not pass for edited.
    Modified(0);
    return err;
}

// keepUndo adds the undo slots; full adds the libraries, drawings, sections, layer settings and
// units. The environments, layers, styles and hatches are made in both cases. A failure does not
// stop the rest: the codes are joined by OR.
OSErr BaseDD::CreerListes(uint8_t keepUndo, uint8_t full) {
    void* owner = this; // the lists count the uses of their records in this base
    OSErr err = 0;
    if (keepUndo) {
        for (Liste*& slot : fUndo) {
            if (!slot) slot = new (std::nothrow) Liste;
            err = OSErr(err | (slot ? slot->IListe(kTypeUndo, nullptr, kTailleInitiale)
                                    : OSErr(kMemoFull)));
        }
    }
    if (full) {
        CreerBdd(fAcc3, BddListe::kTypeAcc3, owner, &err);
        CreerBdd(fHui, BddListe::kTypeHui, owner, &err);
        CreerBdd(fAcc2, BddListe::kTypeAcc2, owner, &err);
        err = OSErr(err | Creer(fDessins, DListe::kType, owner));
        OSErr code = Creer(fCoupes, CoupeListe::kType, owner);
        // A section list without its default section counts as a failed creation.
        if (code == 0 && fCoupes->AjouterCoupeDefaut() != 0) code = kMemoFull;
        err = OSErr(err | code);
        err = OSErr(err | Creer(fReglages, LReglageCalque::kType, owner));
        // The units only when every list above was made.
        if (err == 0 && CreerUnites() != 0) err = 1;
    }
    err = OSErr(err | Creer(fEnv, EnvListe::kType, owner));
    OSErr code = Creer(fCalques, LCalque::kType, owner);
    if (code == 0) {
        // Layers are added in this order, the second only if the first succeeded.
        if (!fCalques->AddECalque(GetKorMessage(401)) || !fCalques->AddECalque(GetKorMessage(402)))
            code = kMemoFull;
    }
    err = OSErr(err | code);
    code = Creer(fStylesTxt, STxtListe::kType, owner);
    if (code == 0) fStylesTxt->AjouterStylesDefaut();
    err = OSErr(err | code);
    code = Creer(fStylesCot, SCotListe::kType, owner);
    if (code == 0) fStylesCot->AjouterStylesDefaut();
    err = OSErr(err | code);
    code = Creer(fHachures, SHachureListe::kType, owner);
    if (code == 0) fHachures->AjouterStylesDefaut();
    err = OSErr(err | code);
    return err;
}

OSErr BaseDD::CreerUnites() {
    for (int i = 0; i < 3; ++i) {
        if (!fUnites[i]) fUnites[i] = new Unite(int16_t(i + 1));
        if (!fUnites[i]) return 1;
    }
    // Index 0 keeps the current unit and copies its definition from the preferences into
    // fUnites[0].
    SetUniteLongeur(0);
    // Repeated here because SetUniteLongeur returns before reaching its own SetUnit when there are
    // no preferences or no matching unit.
    return ELBDD::SetUnit(fUnites[0]) == 0 ? 0 : 1;
}

// ---- Elements

ElemBase* BaseDD::GetElem(uint32_t id) {
    return static_cast<ElemBase*>(GetElement(id));
}

// A non-zero first opens a new operation: a snapshot is taken if the base keeps them, and a new
// birth number starts. Elements added next with first at 0 join that operation. The pointer
// argument is not used; the element worked on is the one AjouterNouveau numbers.
OSErr BaseDD::AjouterElement(ElemBase*, uint8_t first, uint8_t hold) {
    OSErr code = 0;
    if (first) {
        // A base that keeps no snapshots (the clipboard, a library) has nothing to take: the
        // addition does not report that as a failure.
        if (fKeepUndo) code = ReserveData();
        // Inside an open step the setting chosen outside it stays in force.
        if (fEtapesOuvertes == 0) fSnapshotSwitch = hold;
    }
    uint32_t id = AjouterNouveau();
    if (!id) return -1;
    ElemBase* elem = GetElem(id);
    elem->SetTailleMax(elem->GetTaille());
    fReconstruireModele = 1;
    // With fNOFonc at 7, the first element gets 7 and the counter goes to 8; the followers get 8 -
    // 1 = 7, so the whole operation shares one number.
    if (first)
        elem->SetNaissance(fNOFonc++);
    else
        elem->SetNaissance(fNOFonc - 1);
    Historique* history = nullptr;
    if (elem->GetHistorique(&history) == 0 && history) {
        // The history refers to other elements by number, and each one found has its use count
        // raised. Numbers that lead to no element are passed over.
        for (uint32_t i = 1; i <= history->GetNbPntC(); ++i) {
            PntC point;
            code = history->GetPntC(&point, i);
            if (ElemBase* e = GetElem(point.GetId1())) e->IncNbUtilisation(1);
            if (ElemBase* e = GetElem(point.GetId2())) e->IncNbUtilisation(1);
        }
    }
    return code;
}

OSErr BaseDD::CreerDupliquer(uint32_t id, ElemBase** copy) {
    *copy = nullptr;
    ElemBase* source = GetElem(id);
    if (!source) return -1;
    uint32_t size = source->GetTaille();
    Unlock(); // the block may grow
    void* place = GetNouveau(size);
    if (!place) return -1;
    // GetNouveau may have moved the block, so the earlier pointer can no longer be used and the
    // source is looked up again.
    source = GetElem(id);
    // The bytes are copied as they stand, for the full GetTaille of the source, so derived fields
    // come along and no constructor runs.
    std::memcpy(place, static_cast<const void*>(source), size);
    auto* e = static_cast<ElemBase*>(place);
    // The copy draws through lists of its own: sharing the source's would release them twice.
    e->SetIndexGL(0);
    e->SetIndexGreenGL(0);
    *copy = e;
    return 0;
}

// Counting starts at fromId; 0 and 1 both mean the whole base.
uint32_t BaseDD::GetNbSelection(uint32_t fromId) {
    VerrouBase garde(this);
    uint32_t n = 0;
    for (uint32_t id = fromId ? fromId : 1; id <= GetNbElem(); ++id) {
        if (GetElem(id)->Is(ElemBase::kOperable)) ++n;
    }
    return n;
}

bool BaseDD::HasSelection() {
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        if (GetElem(id)->Is(ElemBase::kOperable)) return true;
    return false;
}

uint32_t BaseDD::GetNbSelectionFamille() {
    VerrouBase garde(this);
    uint32_t n = 0;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        // The size of the family is added, not 1, so members that are not flagged kOperable
        // themselves are counted with their element.
        if (e->Is(ElemBase::kOperable)) n += e->GetNbElemFamille();
    }
    return n;
}

uint32_t BaseDD::GetTailleSelection() {
    VerrouBase garde(this);
    uint32_t n = 0;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (e->Is(ElemBase::kOperable)) n += e->GetTailleFamille();
    }
    return n;
}

uint32_t BaseDD::GetTaille() {
    VerrouBase garde(this);
    uint32_t n = 0;
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        n += GetElem(id)->GetTailleFamille();
    return n;
}

// ---- Modification

void BaseDD::Modified(uint8_t on) {
    // Raised when clearing as well as when setting, so the next GetEncombrement recomputes the box
    // in both cases. Only clearing is passed on to the owned lists.
    ++fModifiedCount;
    Liste::Modified(on);
    if (!on) {
        DoToAllListe(
            [](Liste* l, void*) {
                if (l) l->Modified(0);
            },
            nullptr);
    }
}

bool BaseDD::IsModified() const {
    if (Liste::IsModified()) return true;
    bool any = false;
    // DoToAllListe is not const, hence the cast; the callback only reads. It captures nothing, as
    // a plain function pointer requires, so the result comes back through p.
    const_cast<BaseDD*>(this)->DoToAllListe(
        [](Liste* l, void* p) {
            if (l && l->IsModified()) *static_cast<bool*>(p) = true;
        },
        &any);
    return any;
}

// ---- Owned lists

void BaseDD::DoToAllListe(void (*fn)(Liste*, void*), void* p) {
    // A base made without full has null entries here, so callbacks must test their list. A list
    // left out of this table would escape both IsModified and the clearing in Modified.
    Liste* lists[] = {fEnv,       fCoupes,    fAcc3,     fHui,     fAcc2,    fCalques,
                      fStylesCot, fStylesTxt, fReglages, fDessins, fHachures};
    for (Liste* l : lists)
        fn(l, p);
}

void BaseDD::SetAcc3BaseListe(BddListe* liste) {
    // Setting the same list again must stop here, or it would be deleted and then kept.
    if (liste == fAcc3) return;
    delete fAcc3;
    fAcc3 = liste;
}

void BaseDD::SetAcc2BaseListe(BddListe* liste) {
    if (liste == fAcc2) return;
    delete fAcc2;
    fAcc2 = liste;
}

// A non-null p is consumed: its content is cloned into the existing section list, then p is
// deleted, so the caller must not use it afterwards.
int16_t BaseDD::SetCoupeListe(CoupeListe* p) {
    if (!p) return 0;
    if (fCoupes) p->LClone(fCoupes);
    delete p;
    return 1;
}

// ---- Library items

BaseDD* BaseDD::GetAcc3Base(uint32_t n) {
    return fAcc3 ? fAcc3->GetAccBase(n) : nullptr;
}

BaseDD* BaseDD::GetHuiBase(uint32_t n) {
    return fHui ? fHui->GetAccBase(n) : nullptr;
}

BaseDD* BaseDD::GetAcc2Base(uint32_t n) {
    return fAcc2 ? fAcc2->GetAccBase(n) : nullptr;
}

OSErr BaseDD::SetAcc3Base() {
    // The cast checks nothing: the owner given to IBaseDD must be a document or null wherever this
    // is called.
    return fAcc3 ? fAcc3->SetAccBase(static_cast<TKorDoc*>(GetProprietaire())) : OSErr(-1);
}

OSErr BaseDD::SetHuiBase() {
    return fHui ? fHui->SetAccBase(static_cast<TKorDoc*>(GetProprietaire())) : OSErr(-1);
}

// Here kind answers true for the elements to count, the reverse of the element filters, which is
// why some callers negate one. It is tested before GetBibID, so only accessories are asked for
// their library.
uint32_t BaseDD::CompterUtilisations(uint32_t libraryId, bool (*kind)(ElemBase*)) {
    VerrouBase garde(this);
    uint32_t n = 0;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (kind(e) && gAccessoireServices->GetBibID(*e) == libraryId) ++n;
    }
    return n;
}

uint32_t BaseDD::GetNbUseAcc(uint32_t libraryId) {
    return CompterUtilisations(libraryId, [](ElemBase* e) { return !Acc3DSeul(e); });
}

uint32_t BaseDD::GetNbUseHui(uint32_t libraryId) {
    return CompterUtilisations(libraryId, [](ElemBase* e) {
        // These share their type with the 3D accessories and only kHuisserie tells them apart.
        // Acc3DSeul refuses flagged elements, so none is counted by both GetNbUseAcc and
        // GetNbUseHui.
        return e->GetType() == kTypeAcc3D && (e->GetFlags() & kHuisserie) != 0;
    });
}

uint32_t BaseDD::GetNbUseAcc2D(uint32_t libraryId) {
    return CompterUtilisations(libraryId, [](ElemBase* e) { return !Acc2DSeul(e); });
}

// ---- Units

void BaseDD::SetUniteLongeur(uint32_t index) {
    // A non-zero index equal to the current one changes nothing, while 0 reloads the current unit.
    if (!gPref || (index != 0 && index == fUniteIndex)) return;
    uint32_t i = index ? index : fUniteIndex;
    UniteListe* units = gPref->GetUniteListe();
    if (!units) return;
    auto* entry = units->GetElement<ElemUnite>(i);
    if (!entry) {
        units->Unlock();
        return;
    }
    Unite unit = *entry->GetUnitePtr(); // the entry's block is released below
    units->Unlock();
    fUniteIndex = i;
    // The choice also becomes the preference, so bases constructed later start with this unit.
    gPref->fUniteCourante = EULong(i);
    // A base whose units were not created still records the index, but leaves the length unit in
    // use alone.
    if (fUnites[0]) {
        *fUnites[0] = unit;
        ELBDD::SetUnit(fUnites[0]);
    }
}

// ---- Placement

void BaseDD::SetMatrice(const TMatrice4* m, const XVecteur3* v) {
    if (m) fMatrice = *m;
    if (v) fVecteurMatrice = *v;
}

void BaseDD::GetMatrice(TMatrice4* m, XVecteur3* v) const {
    if (m) *m = fMatrice;
    if (v) *v = fVecteurMatrice;
}

void BaseDD::TransformePtMatrice(XPoint3* p) const {
    *p = fMatrice.Transforme(*p);
}

void BaseDD::TransformeVec(XVecteur3* v) const {
    if (!fUseMatrice) return;
    // The vector is taken as a point and the image of the origin is subtracted, which cancels the
    // translation: with a shift of 10 along x, (1, 0, 0) gives 11 - 10 = 1.
    XPoint3 tip(v->x, v->y, v->z);
    *v = fMatrice.Transforme(tip) - fMatrice.Transforme(XPoint3());
}

double BaseDD::TransformeLongueur(double* l) const {
    if (!fUseMatrice) return *l;
    // The length is measured along x, so a matrix that scales the axes differently applies its x
    // factor. The norm loses the sign, which is put back below: -4 under a scale of 2 gives 8,
    // then -8.
    XVecteur3 v(*l, 0, 0);
    TransformeVec(&v);
    double length = v.Norme();
    *l = *l > 0 ? length : -length;
    return *l;
}

// ---- Drawing parameters

void BaseDD::GetPointsReference(XPoint3* origin, XPoint3* direction) const {
    *origin = fRefOrigine;
    *direction = fRefDirection;
}

void BaseDD::SetPointsReference(const XPoint3& origin, const XPoint3& direction) {
    fRefOrigine = origin;
    fRefDirection = direction;
}

void BaseDD::GetPlanTravail(XPoint3* point, XVecteur3* normal) const {
    *point = fPlanPoint;
    *normal = fPlanNormale;
}

void BaseDD::SetPlanTravail(const XPoint3& point, const XVecteur3& normal) {
    fPlanPoint = point;
    fPlanNormale = normal;
}

// ---- Bounding box

bool BaseDD::CalculEncombrement(uint8_t markStale) {
    VerrouBase garde(this);
    bool found = false;
    XPoint3 min, max;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        // Dependent faces do not enlarge the box; at most their own box is marked stale.
        if (e->Is(ElemBase::kFaceDependante)) {
            if (markStale) e->FlagON(ElemBase::kBoitePerimee);
            continue;
        }
        if (!e->Is(ElemBase::kExplosion)) continue;
        // Raised before the box is asked for, so that an element caching its box under this flag
        // computes it anew.
        if (markStale) e->FlagON(ElemBase::kBoitePerimee);
        XPoint3 a, b;
        if (!e->GetEncombrement(&a, &b)) continue;
        // The first box starts the union, so the initial values of min and max take no part: 5 to
        // 8 followed by 7 to 12 gives 5 to 12.
        if (!found) {
            min = a;
            max = b;
            found = true;
        } else {
            min.Init(std::fmin(min.x, a.x), std::fmin(min.y, a.y), std::fmin(min.z, a.z));
            max.Init(std::fmax(max.x, b.x), std::fmax(max.y, b.y), std::fmax(max.z, b.z));
        }
    }
    // When no element has a box, fMin and fMax keep their former values.
    if (found) {
        fMin = min;
        fMax = max;
    }
    return found;
}

int16_t BaseDD::GetEncombrement(XPoint3* min, XPoint3* max) {
    // Recomputed only if Modified ran since the last time. The answer is 1 even for an empty base,
    // which gives the box as it was last stored.
    if (fCompteBoite != fModifiedCount) {
        CalculEncombrement(0);
        fCompteBoite = fModifiedCount;
    }
    *min = fMin;
    *max = fMax;
    return 1;
}

void BaseDD::Recentre() {
    XPoint3 min, max;
    GetEncombrement(&min, &max);
    TMatrice4 m;
    // Brings the centre of the box to the origin: x from 2 to 10 gives a shift of -6 and a box
    // from -4 to 4.
    m.InitTranslate(-(min.x + max.x) / 2, -(min.y + max.y) / 2, -(min.z + max.z) / 2);
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        GetElem(id)->ModifierFamille(&m, 1);
}

// ---- Traversal and clone

int32_t BaseDD::Do(ProcAction& visitor) {
    VerrouBase garde(this);
    int32_t mode = visitor.mode;
    ProcDessin* dessin = mode == ProcAction::kModeTrace ? visitor.GetProcDessin() : nullptr;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        // The keyboard is polled only for interruptible visitors while the count is above 0. An
        // interrupted pass answers 0 like a complete one.
        if (visitor.interrompable && gKbArretStartCount > 0 && KbArret()) break;
        ElemBase* e = GetElem(id);
        // ActionOnElem sees each element first and can refuse it. Accepted ones are exploded in
        // modes 1 and 2 and traced in mode 3; in other modes that call is the whole action.
        if (!visitor.ActionOnElem(e)) continue;
        if (mode == 1 || mode == 2)
            e->DoExplosion(visitor);
        else if (mode == 3 && dessin)
            e->DoTrace(*dessin);
    }
    return 0;
}

OSErr BaseDD::LClone(Liste* dest) {
    OSErr err = Liste::LClone(dest);
    auto* other = dynamic_cast<BaseDD*>(dest);
    // Into a plain list only the elements are cloned. Cloning a base into itself also stops here.
    if (!other || other == this) return err;
    // The two tables are paired by position, so they must keep the same order. A list missing on
    // either side is skipped, not created.
    Liste* mine[] = {fEnv,       fCoupes,    fAcc3,     fHui,     fAcc2,    fCalques,
                     fStylesCot, fStylesTxt, fReglages, fDessins, fHachures};
    Liste* theirs[] = {other->fEnv,      other->fCoupes,  other->fAcc3,      other->fHui,
                       other->fAcc2,     other->fCalques, other->fStylesCot, other->fStylesTxt,
                       other->fReglages, other->fDessins, other->fHachures};
    for (size_t i = 0; i < std::size(mine); ++i) {
        if (mine[i] && theirs[i]) mine[i]->LClone(theirs[i]);
    }
    return err;
}

// ---- Databases of the elements

namespace {

// Shared by the whole process, so two bases do not give the same number; the first is 1, which
// leaves 0 for none.
uint32_t gDerniereBaseElement = 0;

} // namespace

uint32_t BaseDD::GarderBaseElement(std::unique_ptr<BaseDD> db) {
    if (!db) return 0;
    const uint32_t n = ++gDerniereBaseElement;
    fBasesElements[n] = std::move(db);
    return n;
}

// The base keeps ownership: the pointer lasts until RendreBaseElement takes the database out or
// this base is destroyed.
BaseDD* BaseDD::GetBaseElement(uint32_t n) const {
    const auto it = fBasesElements.find(n);
    return it != fBasesElements.end() ? it->second.get() : nullptr;
}

std::unique_ptr<BaseDD> BaseDD::RendreBaseElement(uint32_t n) {
    const auto it = fBasesElements.find(n);
    if (it == fBasesElements.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the database with its entry.
    std::unique_ptr<BaseDD> db = std::move(it->second);
    fBasesElements.erase(it);
    return db;
}

// ---- Upkeep of the owned lists

void BaseDD::CompacteListe() {
    if (!fDessins) return;
    // Drawings are numbered from 1, so entry 0 stays unused.
    uint32_t counts[DListe::kMaxDessins + 1] = {};
    {
        VerrouBase garde(this);
        for (uint32_t id = 1; id <= GetNbElem(); ++id) {
            DFlag flags = GetElem(id)->GetDrawingFlag();
            for (uint32_t n = 1; n <= DListe::kMaxDessins; ++n) {
                if (flags.IsOn(n)) ++counts[n];
            }
        }
    }
    for (uint32_t n = 1; n <= fDessins->GetNbElem() && n <= DListe::kMaxDessins; ++n) {
        // A drawing is erased only when no element has its drawing flag on.
        if (counts[n] != 0) continue;
        if (ElemListe* drawing = fDessins->GetElement(n)) drawing->Effacer();
    }
    fDessins->Unlock();
    fDessins->Trier(0);
}

void BaseDD::MAJListeCalque() {
    if (!fCalques) return;
    // The sizes are summed below, so without this reset a second call would add to the first one's
    // totals.
    for (uint32_t id = 1; id <= fCalques->GetNbElem(); ++id)
        fCalques->GetElement<ECalque>(id)->SetOccupation(0);
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        // An element whose layer is not found is left out of the totals.
        if (auto* layer = fCalques->GetElement<ECalque>(e->GetCalque()))
            layer->SetOccupation(layer->GetOccupation() + int32_t(e->GetTaille()));
    }
    fCalques->Unlock();
}

void BaseDD::RecalculAcc2(uint8_t all) {
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (e->GetType() != kTypeAcc2D) continue;
        // With all at 0 only the accessories flagged for it are recomputed.
        if (all || (e->GetFlags() & kAcc2ARecalculer)) gAccessoireServices->RecalculPers(*e);
    }
}

void BaseDD::SetAccListeVisibleClip() {
    for (BddListe* libraries : {fAcc3, fHui, fAcc2}) {
        if (!libraries) continue;
        for (uint32_t n = 1; n <= libraries->GetNbElem(); ++n) {
            BaseDD* library = libraries->GetAccBase(n);
            // A library entry can be this very base, which is passed over.
            if (!library || library == this) continue;
            VerrouBase garde(library);
            for (uint32_t id = 1; id <= library->GetNbElem(); ++id)
                library->GetElem(id)->FlagON(ElemBase::kAffClip);
        }
        libraries->Unlock();
    }
}

uint32_t BaseDD::CopyStyleCotationFromBase(BaseDD* source, uint32_t n) {
    if (!source || !source->fStylesCot || !fStylesCot) return 0;
    auto* style = source->fStylesCot->GetElement<StyleCotation>(n);
    if (!style) return 0;
    // The pointer leads into the source list's block, so the style is copied before that list is
    // unlocked and before AddElem can grow the target, which may be the same list.
    StyleCotation copy = *style;
    source->fStylesCot->Unlock();
    return fStylesCot->AddElem(&copy);
}

OSErr BaseDD::SetFileAutoPersParam(TKorDoc*) {
    return 0;
}

// ---- Element filters

bool BaseDD::BlocSeul(ElemBase* e) {
    // In these filters true means pass over and false means wanted, so a block answers false.
    return e->GetType() != kTypeBloc;
}

bool BaseDD::SegmentSeul(ElemBase* e) {
    return e->GetType() != kTypeSegment;
}

bool BaseDD::CercleSeul(ElemBase* e) {
    return e->GetType() != kTypeCercle;
}

bool BaseDD::SegmentOuCercle(ElemBase* e) {
    // As true means refused, accepting either kind takes an AND: a circle gives true from
    // SegmentSeul and false from CercleSeul, so the result is false and it is kept.
    return SegmentSeul(e) && CercleSeul(e);
}

bool BaseDD::SegmentBlocCercle(ElemBase* e) {
    return SegmentOuCercle(e) && BlocSeul(e);
}

bool BaseDD::ContourSeul(ElemBase* e) {
    return e->GetType() != kTypeContour && e->GetType() != kTypeContourPiece;
}

bool BaseDD::ContourPieceSeul(ElemBase* e) {
    return e->GetType() != kTypeContourPiece;
}

bool BaseDD::Acc2DSeul(ElemBase* e) {
    return e->GetType() != kTypeAcc2D;
}

bool BaseDD::Acc3DSeul(ElemBase* e) {
    return e->GetType() != kTypeAcc3D || (e->GetFlags() & kHuisserie) != 0;
}

bool BaseDD::UneCotation(ElemBase* e) {
    // Only the low byte is compared, so variants of the dimension type are accepted too, whereas
    // UneCotationL wants one exact type.
    return LowByte(e) != kTypeCotation;
}

bool BaseDD::UneCotationL(ElemBase* e) {
    return e->GetType() != kTypeCotationL;
}

bool BaseDD::ElementAvecPlan(ElemBase* e) {
    switch (e->GetType()) {
    case kTypeTexte:
    case kTypeBloc:
    case kTypeCercle:
    case kTypeCotationL:
    case kTypeCotationA:
    case kTypeContour:
        return false;
    // Kinds not listed are refused, so a new kind with a plane has to be added above.
    default:
        return true;
    }
}

bool BaseDD::Visible(ElemBase* e) {
    if (e->GetType() == ElemBase::kTypeOuverture) return false;
    // Under the same convention, elements with a father are passed over, as are fatherless ones
    // without kTrace; openings were accepted above whatever their father.
    return e->GetIDPere() != 0 || !e->Is(ElemBase::kTrace);
}

// ---- Spatial index

IndexSpatial& BaseDD::GetIndexSpatial() {
    // Built at the first request and kept until the destructor, so the reference stays valid as
    // long as the base.
    if (!fIndexSpatial) fIndexSpatial = new IndexSpatial(*this);
    return *fIndexSpatial;
}
