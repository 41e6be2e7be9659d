/*
 * Carries the attributes shared by the element classes and passes them on in layers: box and
 * colour, then line type and thickness, then brush. Reading, writing and disk-size counting each
 * call the parent layer first and then add their own fields, so the order of the calls is the
 * order of the bytes in a record. Setters and readers only raise stale flags; the box is
 * recomputed on the next request for it. Dialogs, drawing and perspective work go to global
 * service objects, which are used here without a null test and so have to be installed beforehand.
 */
#include "model/elements/Element3D.h"

#include "foundation/ClutColors.h"
#include "foundation/Envelope.h"
#include "foundation/PVec3.h"
#include "foundation/TKorFile.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/services/DialogueServices.h"
#include "model/services/PersServices.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/ProcAction.h"
#include "model/services/TraceServices.h"

#include <cmath>
#include <cstdlib>

// ---- Element3D

Element3D::Element3D() : fCouleur(ColorFromClut(0)) {
    // Base constructors run first, so each derived constructor's own SetTaille overwrites this
    // value and the last one to run decides the size.
    SetTaille(sizeof(Element3D));
}

void Element3D::SetEncombrement(const XPoint3& min, const XPoint3& max) {
    fMin = min;
    fMax = max;
    // Clearing the flag makes the stored box count as current, so a caller that has no real box
    // must raise it again afterwards.
    FlagOFF(kBoitePerimee);
}

uint8_t Element3D::Edit(TKorDoc* doc) {
    return gDialogueServices->Edit(*this, doc);
}

// Each level's own fields go at once when the stream has their bytes (or the room for them), else
// field by field, which stops where the file ends or meets the write error.

OSErr Element3D::Read(TKorFile* file) {
    // The fields below are attempted even when this part fails; the errors are OR-ed so that a
    // later success cannot hide an earlier failure.
    OSErr err = ElemBase::Read(file);
    // A colour of the current format is stored as it is: a field like the others.
    if (file->GetColorLevel() > 2)
        err = OSErr(err | file->LireChamps(fReserve3D, fCouleur));
    else
        err = OrErr({err, file->Read(&fReserve3D), file->ReadColor(&fCouleur)});
    // Raised whatever err holds: the record has no box, so fMin and fMax still describe the
    // element as it was before the read.
    FlagON(kModifie);
    return err;
}

OSErr Element3D::Write(TKorFile* file) {
    const OSErr err = ElemBase::Write(file);
    // The colour goes out as it is held, without the palette conversion that Read applies to old
    // files; the field order must match Read.
    return OSErr(err | file->EcrireChamps(fReserve3D, fCouleur));
}

void Element3D::DoNeedDiskSpace(int32_t& total) const {
    ElemBase::DoNeedDiskSpace(total);
    // Only this layer's share is added, because the parent call has counted the rest; ElementTE
    // likewise adds 88 - 84 = 4.
    total += kDiskSize - ElemBase::kDiskSize;
}

uint32_t Element3D::GetCouleur(uint8_t real) const {
    if (real) return fCouleur;
    if (Is(kFaceDependante)) {
        VerrouBase garde(GetBase());
        // The father's GetCouleur may climb to its own father in turn; the depth guard ends that
        // climb, and the element is then coloured as if it had no father.
        Descente descente;
        ElemBase* pere = descente.TropProfond() ? nullptr : GetPere();
        if (pere && pere->Is(kSelection)) return pere->GetCouleur(false);
    }
    if (Is(kSelection)) return CouleurSelection();
    if (BaseDD* base = GetBase(); base && base->GetUseCouleurUniforme())
        return base->GetCouleurUniforme();
    return fCouleur;
}

void Element3D::TraceEncombrement(TDessin* drawing) {
    gTraceServices->RestartPattern(drawing);
    gTraceServices->DrawBoite(drawing, fMin, fMax);
}

int16_t Element3D::GetEncombrement(XPoint3* min, XPoint3* max) {
    // CalculEncombrement has to store its result through SetEncombrement, the only writer of the
    // private fMin and fMax, or the copies below would return the old box.
    if (Is(kBoitePerimee) && CalculEncombrement() == 0) return 0;
    *min = fMin;
    *max = fMax;
    return 1;
}

int16_t Element3D::ModifierElem(TMatrice4*, uint8_t) {
    // The matrix is not applied at this level; marking the element is enough for the box to be
    // recomputed when next asked for.
    FlagON(kModifie);
    return 1;
}

bool Element3D::IsIn(EqListe* masks) {
    return gPersServices->IsIn(*this, masks);
}

// ---- ElementPlat

void ElementPlat::CreeObjCoupe(PrmPers& prm) const {
    gPersServices->CreeObjCoupePlat(*this, prm);
}

void ElementPlat::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    gPersServices->CreeFaceCoupeSeulePlat(*this, prm, plane);
}

bool ElementPlat::IsOnPlan(const XPlan& plane) const {
    XPlan propre;
    // The kinds compute their plane on demand, hence the non-const call.
    const_cast<ElementPlat*>(this)->GetPlan(propre, 0);
    // An empty normal means that GetPlan gave no usable plane, and the corners are then tested
    // unprojected.
    const bool projette = !propre.GetNormal().EstVide();
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetVolume().GetBasHaut(bas, haut);
    for (int i = 0; i < 4; ++i) {
        for (const XPoint3& coin : {bas[i], haut[i]}) {
            // An element in the plane x = z with a box from (0,0,0) to (1,1,1) has the corner
            // (1,0,0) off its plane; unprojected, that corner would wrongly reject the element.
            const XPoint3 p = projette ? propre.Projette(coin) : coin;
            if (!plane.ContientPresque(p)) return false;
        }
    }
    return true;
}

bool ElementPlat::VueDeProfil(const PVec3& observer) const {
    if (observer.IsNul()) return false;
    XPlan propre;
    const_cast<ElementPlat*>(this)->GetPlan(propre, 0);
    return propre.Voir(observer) == kPA;
}

// ---- ElementTx

void ElementTx::CreeObjCoupe(PrmPers& prm) const {
    gPersServices->CreeObjCoupeTx(*this, prm);
}

// ---- ElementTE

OSErr ElementTE::Read(TKorFile* file) {
    const OSErr err = Element3D::Read(file);
    return OSErr(err | file->LireChamps(fTexture, fEpaisseur));
}

OSErr ElementTE::Write(TKorFile* file) {
    const OSErr err = Element3D::Write(file);
    return OSErr(err | file->EcrireChamps(fTexture, fEpaisseur));
}

void ElementTE::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    total += kDiskSize - Element3D::kDiskSize;
}

void ElementTE::SetTexture(int16_t lineType) {
    // An unchanged value returns early and so keeps the display list valid. A change leaves the
    // box alone, as the line type does not enter into it.
    if (lineType == fTexture) return;
    fTexture = lineType;
    FlagON(kListeGLPerimee);
}

void ElementTE::SetEpaisseur(int16_t thickness) {
    if (thickness == fEpaisseur) return;
    fEpaisseur = thickness;
    FlagON(kListeGLPerimee);
}

void ElementTE::PrepareTrace(TDessin* drawing) {
    int16_t lineType = 0;
    int16_t thickness = 0;
    // In preview the zeros stand and the line pattern is not restarted.
    if (!Is(kApercu)) {
        lineType = GetTexture();
        thickness = GetEpaisseur();
        gTraceServices->RestartPattern(drawing);
    }
    // Testing the selection first spares a selected element the father lookup, and its lock on the
    // base, in GetCouleur.
    uint32_t colour = Is(kSelection) ? CouleurSelection() : GetCouleur(false);
    gTraceServices->SelectPen(drawing, lineType, thickness, colour);
}

void ElementTE::TraceSelection(TDessin* drawing) {
    if (!Is(kSelection)) return;
    uint32_t colour = CouleurSelection();
    // Selected before the box is drawn, because TraceEncombrement sets no pen of its own.
    gTraceServices->SelectPen(drawing, 0, 0, colour);
    if (gPref && gPref->fBoiteSelection) TraceEncombrement(drawing);
    XPoint3 point;
    // GetPt answers 0 for as long as point n exists, so the first other answer ends the loop.
    for (uint32_t n = 0; GetPt(&point, n) == 0; ++n)
        gTraceServices->DrawMarker(drawing, point, 7, colour);
}

// ---- ElementTEB

OSErr ElementTEB::Read(TKorFile* file) {
    // A braced list is evaluated from left to right, which guarantees that the parent's fields are
    // read before the brush.
    return OrErr({ElementTE::Read(file), file->Read(&fBrosse)});
}

OSErr ElementTEB::Write(TKorFile* file) {
    return OrErr({ElementTE::Write(file), file->Write(&fBrosse)});
}

void ElementTEB::DoNeedDiskSpace(int32_t& total) const {
    ElementTE::DoNeedDiskSpace(total);
    total += kDiskSize - ElementTE::kDiskSize;
}

void ElementTEB::SetBrosse(uint32_t brush) {
    if (brush == fBrosse) return;
    fBrosse = brush;
    FlagON(kListeGLPerimee);
}

// The symbols are built from A and Q = N x A (N at length 1), Q across the element and as long
// as A. An arrow of half-angle a has its wings at P + (cA + sQ) and P + (cA - sQ), c = cos a,
// s = sin a; the arrows opening along -A turn A round first.
int16_t ElementPlat::DoExtremite(const XPoint3& P, const XVecteur3& A0, const XVecteur3& N0,
                                 int16_t k, ProcAction& visitor) {
    static constexpr double k30 = 0.5235987755982988;
    static constexpr double k45 = 0.7853981633974483;
    // The sign is dropped, so -1 draws the same symbol as 1.
    const int32_t type = std::abs(int32_t(k));
    XVecteur3 N = N0;
    N.Normer(1);
    XVecteur3 A = type == kExtFleche30I || type == kExtFleche45I ? -A0 : A0;
    // With A = (2,0,0) and N0 = (0,0,5), N becomes (0,0,1) and Q is (0,2,0). Without the
    // normalisation Q would grow with the length of N0.
    const XVecteur3 Q = N ^ A;
    auto trait = [&] { visitor.ActionSeg(P + Q, P - Q); };
    switch (type) {
    case kExtFleche30:
    case kExtFleche30I:
    case kExtFleche45:
    case kExtFleche45I: {
        // Relies on the enum order: types 1 and 2 are the 30 degree arrows, 3 and 4 the 45 degree
        // ones. For P at the origin and the A and Q above, type 1 has its wings at about
        // (1.73,1,0) and (1.73,-1,0).
        const double a = type <= kExtFleche30I ? k30 : k45;
        const double c = std::cos(a);
        const double s = std::sin(a);
        visitor.ActionSeg(P + (c * A + s * Q), P);
        visitor.ActionSeg(P, P + (c * A - s * Q));
        break;
    }
    case kExtTrait:
        trait();
        break;
    case kExtPoint: {
        const double c = std::cos(k45);
        // All three points lie at |A|/2 from P, since c is the cosine and the sine of 45 degrees;
        // for |A| = 2 the radius is 1.
        visitor.ActionCer(P + (c * A + c * Q) / 2, P + (c * Q - c * A) / 2, P + A / 2);
        break;
    }
    case kExtBarreP45:
    case kExtBarreM45: {
        const double a = type == kExtBarreP45 ? k45 : -k45;
        const XVecteur3 barre = std::cos(a) * A + std::sin(a) * Q;
        // The slash runs a full |A| to both sides of P, as the tick does.
        visitor.ActionSeg(P + barre, P - barre);
        trait();
        break;
    }
    // Type 0 and unknown types send nothing to the visitor, and the answer is still 0.
    default:
        break;
    }
    return 0;
}

void ElementPlat::TraceExtremite(TDessin& drawing, const XPoint3& P, const XVecteur3& A,
                                 const XVecteur3& N, int16_t k) {
    gTraceServices->AvecProcDessin(&drawing, ProcAction::kModeTrace,
                                   [&](ProcAction& visitor) { DoExtremite(P, A, N, k, visitor); });
}
