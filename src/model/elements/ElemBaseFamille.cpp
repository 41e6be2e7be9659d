// Families of elements: the child chains, their rebuilding, changes made to whole families and
// the drawing of a family, through visitors, on a device or into OpenGL display lists.

#include "model/elements/ElemBase.h"

#include "model/elements/ProcAction.h"

#include "model/database/BaseDD.h"
#include "model/services/ListesGLServices.h"
#include "model/services/TraceServices.h"
#include "model/services/VisiteurServices.h"

namespace {

// While the children of a selected element are drawn, its base draws everything in the
// selection colour; the base's own switch and colour come back at the end.
class CouleurFamille {
public:
    // A null fBase stands for "not selected" and turns both the constructor and the destructor
    // into no-ops. Selected elements may nest: an inner object saves the selection colour already
    // in force and puts that back, and the outermost one restores the base's own state.
    CouleurFamille(BaseDD* base, bool selected) : fBase(selected ? base : nullptr) {
        if (!fBase) return;
        fSwitch = fBase->GetUseCouleurUniforme();
        fCouleur = fBase->GetCouleurUniforme();
        fBase->SetCouleurUniforme(1, ElemBase::CouleurSelection());
    }
    ~CouleurFamille() {
        if (fBase) fBase->SetCouleurUniforme(fSwitch ? 1 : 0, fCouleur);
    }
    // A copy would write the saved switch and colour back a second time, possibly in the middle of
    // a later drawing.
    CouleurFamille(const CouleurFamille&) = delete;
    CouleurFamille& operator=(const CouleurFamille&) = delete;

private:
    BaseDD* fBase;
    bool fSwitch = false;
    uint32_t fCouleur = 0;
};

} // namespace

// ---- Walking and measuring

uint32_t ElemBase::GetLastEnfantID() const {
    VerrouBase garde(fBase);
    uint32_t last = 0;
    // The step count bounds the walk, so a brother chain that loops back on itself ends instead of
    // running forever.
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        last = e->GetID();
    return last;
}

// The element counts as 1 and each child adds its own family: a father with two childless children
// gives 1 + 1 + 1 = 3.
uint32_t ElemBase::GetNbElemFamille() const {
    Descente descente;
    // A branch that is too deep adds 0, and the callers above still finish their sums.
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    uint32_t n = 1;
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        n += e->GetNbElemFamille();
    return n;
}

// Same walk as GetNbElemFamille, but summing each element's own GetTaille() instead of 1.
uint32_t ElemBase::GetTailleFamille() const {
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    uint32_t n = GetTaille();
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        n += e->GetTailleFamille();
    return n;
}

// ---- Rebuilding a chain

void ElemBase::MiseAJourFamille(uint8_t both) {
    const uint32_t p = GetID();
    // With an ID of 0, every element that lacks a father or a mother would match as a child below.
    if (!fBase || p == 0) return;
    VerrouBase garde(fBase);
    fFils = 0;
    ElemBase* previous = nullptr;
    // The whole base is scanned in ascending ID order, so the rebuilt chain follows the IDs
    // whatever order it had before.
    for (uint32_t id = 1; id <= fBase->GetNbElem(); ++id) {
        ElemBase* e = fBase->GetElem(id);
        // Dead elements are left off the chain, and their own links are not touched.
        if (e->fDeces != 0) continue;
        bool asFather = e->fPere == p;
        bool asMother = e->fMere == p;
        // The link is cleared before the next child fills it in, so the last child ends the chain
        // with 0.
        if (asFather) e->fFrereP = 0;
        if (asMother) e->fFrereM = 0;
        if (!asFather && !asMother) continue;
        // For living children 3, 7 and 9, fFils becomes 3, then 3 points to 7 and 7 to 9, while 9
        // keeps 0.
        if (fFils == 0) {
            fFils = id;
        } else if (previous) {
            // The link goes into the field that matches the previous child's tie to this parent:
            // fFrereP if it is the father, fFrereM if it is the mother. The father is tested
            // first, so a child having p in both roles is chained by fFrereP alone.
            if (previous->fPere == p)
                previous->fFrereP = id;
            else if (previous->fMere == p)
                previous->fFrereM = id;
        }
        // The child's other parent has a chain through the same child, so it is rebuilt as well.
        // Passing 0 keeps that call from spreading to further parents and coming back here.
        if (both) {
            if (e->fPere && e->fPere != p) {
                if (ElemBase* other = e->GetPere()) other->MiseAJourFamille(0);
            }
            if (e->fMere && e->fMere != p) {
                if (ElemBase* other = e->GetMere()) other->MiseAJourFamille(0);
            }
        }
        previous = e;
    }
}

// ---- Whole-family changes

int16_t ElemBase::ModifierFamille(TMatrice4* m, uint8_t only) {
    // The element itself is changed before the depth test, so that test can only hold back its
    // children.
    ModifierElem(m, only);
    if (only) return 1;
    Descente descente;
    if (descente.TropProfond()) return 1;
    VerrouBase garde(fBase);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->ModifierFamille(m, only);
    return 1;
}

void ElemBase::SetCalqueFamille(uint32_t layer) {
    // Set ahead of the depth test, so the element takes the layer even where the descent stops.
    SetCalque(layer);
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(fBase);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->SetCalqueFamille(layer);
}

void ElemBase::SetDrawingFlagFamille(uint16_t n, uint8_t on) {
    // As in SetCalqueFamille, the element's own flag is set whether or not the children are
    // reached.
    SetDrawingFlag(n, on);
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(fBase);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->SetDrawingFlagFamille(n, on);
}

// ---- Visitors

int32_t ElemBase::DoExplosionFamille(ProcAction& visitor) {
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    // The pen must reach the visitor before DoExplosion sends the element's geometry.
    if (Is(kSelection)) visitor.ActionPlume(2, 0, CouleurSelection(), GetPattern());
    int32_t code = DoExplosion(visitor);
    if (Is(kApercu)) return code;
    uint32_t steps = GetPasMax();
    // The children's codes are dropped; the caller gets only this element's own.
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->DoExplosionFamille(visitor);
    return code;
}

int32_t ElemBase::DoTraceFamille(ProcDessin& visitor) {
    // Without kExplosion the whole branch is left out, because the children are reached only from
    // here.
    if (!Is(kExplosion)) return 0;
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    if (Is(kSelection))
        gVisiteurServices->ActionPlume(visitor, 2, 0, CouleurSelection(), GetPattern());
    int32_t code = DoTrace(visitor);
    if (Is(kApercu)) return code;
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->DoTraceFamille(visitor);
    return code;
}

// The top element is drawn without a test of kExplosion. Its children go through
// DoTraceGreenFamille, which tests it and comes back here, so the flag can hide any descendant but
// not the element first asked for.
int32_t ElemBase::DoExplosionGreenFamille(ProcDessin& visitor) {
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    if (Is(kSelection))
        gVisiteurServices->ActionPlume(visitor, 2, 0, CouleurSelection(), GetPattern());
    int32_t code = DoExplosionGreen(visitor);
    if (Is(kApercu)) return code;
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->DoTraceGreenFamille(visitor);
    return code;
}

int32_t ElemBase::DoTraceGreenFamille(ProcDessin& visitor) {
    return Is(kExplosion) ? DoExplosionGreenFamille(visitor) : 0;
}

// ---- Devices and display lists

void ElemBase::TraceFamille(TDessin* drawing) {
    // An element without kTrace hides its whole family on this path.
    if (!Is(kTrace)) return;
    if (gTraceServices->UseOpenGL(drawing)) {
        TraceGL(gTraceServices->GetProcDessin(drawing));
        return;
    }
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(fBase);
    bool selected = Is(kSelection);
    if (selected) gTraceServices->SelectPen(drawing, 2, 0, CouleurSelection());
    Trace(drawing);
    if (Is(kApercu)) return;
    // Built only after the element's own Trace, which used the pen selected above, so the uniform
    // colour covers just the children. Its destructor gives the base its colour back on return.
    CouleurFamille couleur(fBase, selected);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->TraceFamille(drawing);
}

void ElemBase::TraceGL(ProcDessin* visitor) {
    if (!visitor) return;
    VerrouBase garde(fBase);
    CouleurFamille couleur(fBase, Is(kSelection));
    ProcAction* action = gVisiteurServices->EnAction(*visitor);
    // A direct drawing sends the family straight to the visitor and leaves the stored list and its
    // stale flag alone.
    if (gTraceServices->IsDessinDirect(*visitor)) {
        if (action) DoExplosionFamille(*action);
        return;
    }
    // The list index is created once and kept, so later calls record again under the same number.
    // An index still at 0 means no list could be had, and nothing is drawn.
    if (!fIndexGL) fIndexGL = gListesGLServices->NouvelleListeGL();
    if (!fIndexGL) return;
    gListesGLServices->DebutListeGL(fIndexGL);
    // With no action visitor the list is still opened and closed, and so ends up empty.
    if (action) DoExplosionFamille(*action);
    gListesGLServices->FinListeGL();
    FlagOFF(kListeGLPerimee);
}

void ElemBase::TraceGreenGL(ProcDessin* visitor) {
    if (!visitor) return;
    VerrouBase garde(fBase);
    if (gTraceServices->IsDessinDirect(*visitor)) {
        DoExplosionGreenFamille(*visitor);
        return;
    }
    // The green drawing has an index of its own, so recording it does not overwrite the list of
    // TraceGL.
    if (!fIndexGreenGL) fIndexGreenGL = gListesGLServices->NouvelleListeGL();
    if (!fIndexGreenGL) return;
    gListesGLServices->DebutListeGL(fIndexGreenGL);
    DoExplosionGreenFamille(*visitor);
    gListesGLServices->FinListeGL();
    FlagOFF(kListeGLPerimee);
}

// On an OpenGL device the family is erased by recording an empty list under its index; elsewhere
// it is drawn again in write mode 2. The mode found on entry is put back in both cases.
void ElemBase::EffaceFamille(TDessin* drawing) {
    int16_t previous = gTraceServices->SetWrMode(drawing, 2);
    if (gTraceServices->UseOpenGL(drawing)) {
        if (!fIndexGL) fIndexGL = gListesGLServices->NouvelleListeGL();
        if (fIndexGL) {
            gListesGLServices->DebutListeGL(fIndexGL);
            gListesGLServices->FinListeGL();
            FlagOFF(kListeGLPerimee);
        }
    } else {
        TraceFamille(drawing);
    }
    gTraceServices->SetWrMode(drawing, previous);
}

// A complete drawing in write mode 1, between its own BeginDrawing and EndDrawing; do not call it
// inside a drawing already begun, where TraceFamille is enough.
void ElemBase::TraceUneFamille(TDessin* drawing) {
    gTraceServices->BeginDrawing(drawing);
    gTraceServices->SetWrMode(drawing, 1);
    TraceFamille(drawing);
    gTraceServices->EndDrawing(drawing, fBase);
}

// Same sequence as TraceUneFamille, but in write mode 2, the one EffaceFamille uses.
void ElemBase::EffaceUneFamille(TDessin* drawing) {
    gTraceServices->BeginDrawing(drawing);
    gTraceServices->SetWrMode(drawing, 2);
    TraceFamille(drawing);
    gTraceServices->EndDrawing(drawing, fBase);
}
