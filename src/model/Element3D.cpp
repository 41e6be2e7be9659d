/*
 * Gives spatial elements a cached bounding box, a colour and their stored fields, and gives the
 * pen-bearing kinds built on them their tracing setup. Read, Write and DoNeedDiskSpace chain from
 * base class to derived class, each level adding its own fields after those of its parent. The
 * kBoitePerimee flag tells whether the cached box can be used, and the pen setters raise
 * kListeGLPerimee when a value really changes. Drawing, dialogs and section work go through
 * gElemServices.
 */
#include "model/Element3D.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"
#include "model/BaseDD.h"
#include "model/ElemServices.h"
#include "model/PreferenceApp.h"

// ---- Element3D

Element3D::Element3D() : fCouleur(ColorFromClut(0)) {
    SetTaille(sizeof(Element3D));
}

// Clearing kBoitePerimee declares the stored box current: GetEncombrement then answers it without
// calling CalculEncombrement until the flag is raised again.
void Element3D::SetEncombrement(const XPoint3& min, const XPoint3& max) {
    fMin = min;
    fMax = max;
    FlagOFF(kBoitePerimee);
}

uint8_t Element3D::Edit(TKorDoc* doc) {
    return gElemServices->Edit(*this, doc);
}

OSErr Element3D::Read(TKorFile* file) {
    // The braced list runs left to right, which keeps the fields in file order; a failed read does
    // not stop the later ones.
    OSErr err = OrErr({ElemBase::Read(file), file->Read(&fReserve3D), file->ReadColor(&fCouleur)});
    FlagON(kModifie);
    return err;
}

OSErr Element3D::Write(TKorFile* file) {
    return OrErr({ElemBase::Write(file), file->Write(&fReserve3D), file->Write(&fCouleur)});
}

void Element3D::DoNeedDiskSpace(int32_t& total) const {
    ElemBase::DoNeedDiskSpace(total);
    // The parent call has already counted its own kDiskSize, so only the difference is added and
    // the total ends at this class's kDiskSize.
    total += kDiskSize - ElemBase::kDiskSize;
}

// A non-zero real asks for the stored colour. Otherwise the first match wins: selected father of a
// dependent face, own selection, uniform colour of the base, stored colour.
uint32_t Element3D::GetCouleur(uint8_t real) const {
    if (real) return fCouleur;
    if (Is(kFaceDependante)) {
        VerrouBase garde(GetBase());
        // Bounds the recursion through fathers: once too deep, the father is ignored and the tests
        // below decide.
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
    gElemServices->RestartPattern(drawing);
    gElemServices->DrawBoite(drawing, fMin, fMax);
}

int16_t Element3D::GetEncombrement(XPoint3* min, XPoint3* max) {
    // When no box can be computed the answer is 0 and min and max stay untouched.
    if (Is(kBoitePerimee) && CalculEncombrement() == 0) return 0;
    *min = fMin;
    *max = fMax;
    return 1;
}

// The matrix is not applied at this level; the element is only marked modified.
int16_t Element3D::ModifierElem(TMatrice4*, uint8_t) {
    FlagON(kModifie);
    return 1;
}

bool Element3D::IsIn(EqListe* masks) {
    return gElemServices->IsIn(*this, masks);
}

// ---- ElementPlat

void ElementPlat::CreeObjCoupe(PrmPers& prm) const {
    gElemServices->CreeObjCoupePlat(*this, prm);
}

void ElementPlat::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    gElemServices->CreeFaceCoupeSeulePlat(*this, prm, plane);
}

// ---- ElementTE

OSErr ElementTE::Read(TKorFile* file) {
    return OrErr({Element3D::Read(file), file->Read(&fTexture), file->Read(&fEpaisseur)});
}

OSErr ElementTE::Write(TKorFile* file) {
    return OrErr({Element3D::Write(file), file->Write(&fTexture), file->Write(&fEpaisseur)});
}

void ElementTE::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    total += kDiskSize - Element3D::kDiskSize;
}

void ElementTE::SetTexture(int16_t lineType) {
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
    // A preview keeps line type 0 and thickness 0, and leaves the pattern phase alone.
    if (!Is(kApercu)) {
        lineType = GetTexture();
        thickness = GetEpaisseur();
        gElemServices->RestartPattern(drawing);
    }
    // Testing the selection first spares a selected face the question to its father that
    // GetCouleur would ask.
    uint32_t colour = Is(kSelection) ? CouleurSelection() : GetCouleur(false);
    gElemServices->SelectPen(drawing, lineType, thickness, colour);
}

void ElementTE::TraceSelection(TDessin* drawing) {
    if (!Is(kSelection)) return;
    uint32_t colour = CouleurSelection();
    gElemServices->SelectPen(drawing, 0, 0, colour);
    if (gPref && gPref->fBoiteSelection) TraceEncombrement(drawing);
    XPoint3 point;
    // Points are numbered from 0 and the first non-zero answer of GetPt ends the loop, so an
    // override must refuse numbers past its last point.
    for (uint32_t n = 0; GetPt(&point, n) == 0; ++n)
        gElemServices->DrawMarker(drawing, point, 7, colour);
}

// ---- ElementTEB

OSErr ElementTEB::Read(TKorFile* file) {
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
