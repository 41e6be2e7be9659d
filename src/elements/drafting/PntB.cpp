/*
 * Implements a point element with a position, a colour and a size called the force. The position
 * is stored in the coordinates of the element's database, and GetPnt converts it for picking,
 * drawing, export and perspective, while the record and ModifierElem work on the stored value. The
 * perspective methods estimate and create under the same IsPnt condition, and the section variants
 * filter the point or change its attributes before adding it. EnregistrerPntB installs the
 * functions by which the hidden-line engine builds such points.
 */
#include "elements/drafting/PntB.h"

#include "foundation/ClutColors.h"
#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqListe.h"
#include "hidden/EqPers.h"
#include "hidden/GenresResultat.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersPnt.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/ProcAction.h"
#include "model/services/DialogueServices.h"
#include "model/services/TraceServices.h"

#include <new>

DessinPntB gDrawPntB = nullptr;

PntB::PntB() : fCouleur(ColorFromClut(0)) {
    SetTaille(sizeof(PntB));
}

uint8_t PntB::Edit(TKorDoc* doc) {
    return gDialogueServices->Edit(*this, doc);
}

void PntB::IPntB(const XPoint3& point, BaseDD* base, ElemParam* param, double force) {
    IElemBase(base, param);
    fPoint = point;
    fForce = force;
}

XPoint3 PntB::GetPnt() const {
    XPoint3 p = fPoint;
    if (const BaseDD* base = GetBase()) base->TransformePt(&p);
    return p;
}

uint32_t PntB::GetCouleur(uint8_t own) const {
    if (own) return fCouleur;
    if (Is(kSelection)) return CouleurSelection();
    if (const BaseDD* base = GetBase(); base && base->GetUseCouleurUniforme())
        return base->GetCouleurUniforme();
    return fCouleur;
}

void PntB::GetVElemParam(ElemParam* p) const {
    if (!p) return;
    if (p->GetKind() == ElemParam::kPntBParam) static_cast<PntBParam*>(p)->fForce.Set(fForce);
    GetElemParam(p);
}

// ---- Picking and box

int16_t PntB::GetPt(XPoint3* out, uint32_t n) {
    if (n != 0) return -1;
    *out = GetPnt();
    return 0;
}

// Outside the force the answer is the full distance to the position, not to the edge of the mark:
// with a force of 50, a point 30 away gives 0 and one 80 away gives 80.
double PntB::DistPtElem(XPoint3* p) {
    const double d = Distance(*p, GetPnt());
    return d <= fForce ? 0 : d;
}

int16_t PntB::GetEncombrement(XPoint3* min, XPoint3* max) {
    const XPoint3 p = GetPnt();
    *min = p - fForce;
    *max = p + fForce;
    return 1;
}

bool PntB::IsIn(EqListe* masks) {
    EqPers* mask = masks ? masks->GetFirst() : nullptr;
    if (!mask) return false;
    return mask->ExactVoirP(GetPnt()) != kVI;
}

int16_t PntB::ModifierElem(TMatrice4* m, uint8_t forced) {
    // Marked before the matrix is looked at, so even a call without a matrix leaves the element
    // modified. A non-zero code from GetHistorique counts as no history, and the matrix then acts
    // on the stored position.
    Modified();
    if (!m) return 1;
    Historique* history = nullptr;
    if (forced == 1 || GetHistorique(&history) != 0)
        fPoint = m->Transforme(fPoint);
    else if (history)
        history->Modifier(m);
    return 1;
}

// ---- Output

int32_t PntB::DoExplosion(ProcAction& visitor) {
    if (!Is(kTrace)) return 0;
    visitor.ActionPlume(0, 0, GetCouleur(visitor.couleurReelle), GetPattern());
    const XPoint3 p = GetPnt();
    // For a position of (10, 0, 0) and a force of 5 the x arm runs from (5, 0, 0) to (15, 0, 0).
    const XVecteur3 axes[3] = {XVecteur3(fForce, 0, 0), XVecteur3(0, fForce, 0),
                               XVecteur3(0, 0, fForce)};
    for (const XVecteur3& a : axes)
        visitor.ActionSeg(p - a, p + a);
    return 0;
}

void PntB::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    if (Is(kSelection)) {
        gTraceServices->SelectPen(drawing, 0, 0, CouleurSelection());
        if (gPref && gPref->fBoiteSelection) TraceEncombrement(drawing);
    } else {
        gTraceServices->SelectPen(drawing, 0, 0, ColorFromClut(0));
    }
    if (gDrawPntB) gDrawPntB(drawing, *this);
}

void PntB::TraceEncombrement(TDessin* drawing) {
    XPoint3 min, max;
    GetEncombrement(&min, &max);
    gTraceServices->RestartPattern(drawing);
    gTraceServices->DrawBoite(drawing, min, max);
}

// ---- Record

OSErr PntB::Read(TKorFile* file) {
    const OSErr err = ElemBase::Read(file);
    if (err) return err;
    double force = 0;
    XPoint3 point;
    uint32_t colour = 0;
    OSErr own = file->Read(&force);
    if (!own) own = file->Read(&point, 1);
    if (!own) own = file->ReadColor(&colour);
    // The three values go in together or not at all, so a short file cannot leave a new force
    // beside an old position. The common part has already been read by then.
    if (own == 0) {
        fForce = force;
        fPoint = point;
        fCouleur = colour;
    }
    return own;
}

OSErr PntB::Write(TKorFile* file) {
    // The braces fix the evaluation from left to right, which gives the record order that Read
    // expects; each write is attempted even after an earlier one has failed.
    return OrErr({ElemBase::Write(file), file->Write(&fForce), file->Write(&fPoint, 1),
                  file->Write(&fCouleur)});
}

void PntB::DoNeedDiskSpace(int32_t& total) const {
    ElemBase::DoNeedDiskSpace(total);
    // The base class has counted its own part, so only the 36 bytes of force, position and colour
    // (8 + 24 + 4) are added.
    total += kDiskSize - ElemBase::kDiskSize;
}

// ---- Launch

namespace {

uint32_t TaillePntB() {
    return uint32_t(sizeof(PntB));
}

// Builds the point in memory the caller provides. The constructor records sizeof(PntB) as the
// size, so the real size of the place has to be set after it; a null or too small place gives
// nullptr and nothing is constructed.
ElemBase* ConstruitPntB(void* place, uint32_t taille, const XPoint3& p, BaseDD* base,
                        ElemParam* param, double force) {
    if (!place || taille < sizeof(PntB)) return nullptr;
    PntB* e = ::new (place) PntB;
    e->SetTaille(taille);
    e->SetTailleMax(taille);
    e->IPntB(p, base, param, force);
    return e;
}

} // namespace

OSErr EnregistrerPntB() {
    gGenresResultat.taillePntB = &TaillePntB;
    gGenresResultat.construitPntB = &ConstruitPntB;
    MarkHook(Hook::kGenresPntB, true);
    return ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<PntB>(PntB::kType));
}

void ResetPntB() {
    gDrawPntB = nullptr;
}

// ---- Perspective

void PntB::MAJTailles(PrmPers& prm) {
    prm.MAJTaiObj(GetTailleObj(prm));
}

void PntB::MAJTaillesC(PrmPers& prm) {
    prm.MAJTaiObj(GetTailleObj(prm));
}

uint32_t PntB::GetTaillePnt() const {
    return PersPnt::EvalueTaille();
}

uint32_t PntB::GetTailleObj(PrmPers& prm) {
    // The same condition as in CreeObj, so that the estimate allows for the point whenever CreeObj
    // goes on to add one.
    return prm.IsPnt() ? GetTaillePnt() : 0;
}

void PntB::CreePnt(PrmPers& prm) const {
    if (PersGroupe* groupe = prm.GetObjet())
        groupe->AjoutePnt(GetPnt(), GetAttributPers(*this, prm));
}

void PntB::CreeObj(PrmPers& prm) const {
    if (prm.IsPnt()) CreePnt(prm);
}

bool PntB::IsObjCoupe(PrmPers& prm) const {
    // The section is dereferenced without a test, so prm must carry one when this or the other
    // section methods are called.
    return prm.GetCoupe()->IsAffichable(GetPnt()) != kVI;
}

void PntB::CreeObjCoupe(PrmPers& prm) const {
    if (prm.IsPnt() && prm.GetCoupe()->IsAffichable(GetPnt()) != kCA) CreePnt(prm);
}

namespace {

// The point with the attribute the override makes of the element's own.
void PointModifie(const PntB& point, PrmPers& prm, const ModifAttribut& modif) {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    // The override works on a local copy, so the element's own attributes stay as they are for the
    // next plane or slab.
    Attribut attribut = GetAttributPers(point, prm);
    modif.Modifier(attribut);
    groupe->AjoutePnt(point.GetPnt(), attribut);
}

} // namespace

void PntB::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    if (!prm.IsPnt()) return;
    const PrmCoupe& coupe = *prm.GetCoupe();
    XPlan plan;
    coupe.GetPlan(plan, plane);
    if (!plan.ContientPresque(GetPnt())) return;
    ModifAttribut modif;
    coupe.GetAttributPlan(modif, plane);
    PointModifie(*this, prm, modif);
}

void PntB::CreeObjInterCoupe(PrmPers& prm, int32_t slab) const {
    if (!prm.IsPnt()) return;
    const PrmCoupe& coupe = *prm.GetCoupe();
    // Here kCA means that the point is inside the slab and gets drawn, whereas in CreeObjCoupe kCA
    // from IsAffichable means that it is dropped.
    if (!coupe.IsUtileInterPlan(slab) || coupe.IsInInterPlan(GetPnt(), slab) != kCA) return;
    ModifAttribut modif;
    coupe.GetAttributInter(modif, slab);
    PointModifie(*this, prm, modif);
}

int32_t PntB::ExactVisibleGlobal(EqListe& masks) {
    return masks.ExactVoirP(GetPnt());
}
