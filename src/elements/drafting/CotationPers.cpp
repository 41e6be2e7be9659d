// A dimension in a hidden-line run: one dimension face in its own plane that carries the
// placement the dimension is drawn at; a dimension hides nothing (no volume, no mask).

#include "elements/drafting/Cotation.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"

#include "foundation/BilanPers.h"
#include "foundation/PVec3.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqListe.h"
#include "hidden/FonctionsPlan.h"
#include "hidden/PCercle.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"

#include <cmath>

bool Cotation::VueDeProfil(const PrmPers& prm) const {
    const PVec3 obs = prm.GetObs();
    if (obs.IsNul()) return false;
    XPlan plan;
    const_cast<Cotation*>(this)->GetPlan(plan, 0);
    return plan.Voir(obs) == kPA;
}

bool Cotation::GetContour(XPoint3* out) const {
    auto* self = const_cast<Cotation*>(this);
    XPlan plan;
    self->GetPlan(plan, 0);
    // The box of the explosion, whose points are already placed by the base's transform.
    XPoint3 min, max;
    if (self->GetEncombrement(&min, &max) == 0) return false;
    XPoint3 coins[8];
    for (int i = 0; i < 8; ++i)
        coins[i] = XPoint3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    return GetFaceEnglobante(plan, out, coins, 8);
}

int32_t Cotation::ExactVisibleGlobal(EqListe& masques) {
    XPoint3 coins[4];
    // Without a quadrilateral, the root's answer: partly visible.
    if (!GetContour(coins)) return kPA;
    return masques.ExactVoir4P(coins);
}

uint32_t Cotation::GetTailleSeg() const {
    return PersFace::EvalueTaille();
}

uint32_t Cotation::GetTailleObj(PrmPers& prm) {
    return prm.IsSeg() || prm.IsCer() ? GetTailleSeg() : 0;
}

void Cotation::CreeSeg(PrmPers& prm) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) {
        KOR_SET_BUG(579, "Cotation");
        return;
    }
    if (VueDeProfil(prm)) return;
    XPoint3 coins[4];
    if (!GetContour(coins)) return;
    // The placement the dimension is drawn at: the base's transform when it uses one.
    TMatrice4 matrice;
    BaseDD* base = GetBase();
    if (base && base->UseMatrice()) base->GetMatrice(&matrice, nullptr);
    groupe->AjouteFaceC(coins, GetAttributPers(*this, prm), matrice);
}

void Cotation::CreeObj(PrmPers& prm) const {
    if (prm.IsSeg() || prm.IsCer()) CreeSeg(prm);
}

void Cotation::CreeObjOrient(PrmPers& prm) {
    CreeObj(prm);
}

void Cotation::CreeObjMasque(PrmPers& prm) {
    CreeObj(prm);
}

void Cotation::CreeObjMasqueCoupe(PrmPers& prm) {
    CreeObjCoupe(prm);
}

void CotationA::GetSupportArc(PCercle& cercle) {
    const XVecteur3 n = GetNormal(0);
    XPoint3 o, e, q;
    GetOrigine(&o);
    GetExtremite(&e);
    GetCentre(&q);
    cercle.Init(q, n, Distance(q, o));
    XVecteur3 unite = n;
    unite.Normer(1);
    const XVecteur3 u = o - q;
    const XVecteur3 t = unite ^ u;
    const double h = GetAngle().GetAngleRadian() / 2;
    const XPoint3 m = q + u * std::cos(h) + t * std::sin(h);
    cercle.SetCoupe(o, m, e);
}

// ---- Picking

namespace {

// The two ends of a linear dimension's pick segment, chain points 0 and n; an end that cannot be
// had is tallied (code for point 0, code + 1 for point n) and stays at the origin.
void BoutsCotationL(CotationL& cote, XPoint3 (&ab)[2], int32_t code) {
    if (cote.GetPt(&ab[0], 0) != 0) KOR_SET_BUG(code, "Viseur");
    if (cote.GetPt(&ab[1], cote.GetNbSousCotL()) != 0) KOR_SET_BUG(code + 1, "Viseur");
}

} // namespace

bool CotationL::IsInSight(Viseur& sight) {
    XPoint3 ab[2];
    BoutsCotationL(*this, ab, 914);
    return sight.IsInSight(ab[0], ab[1]);
}

XPoint3 CotationL::GetPointProche(Viseur& sight) {
    XPoint3 ab[2];
    BoutsCotationL(*this, ab, 912);
    return sight.GetPointProche(ab[0], ab[1]);
}

double CotationL::DistanceOeil(Viseur& sight) {
    XPoint3 ab[2];
    BoutsCotationL(*this, ab, 910);
    return sight.DistanceOeil(ab[0], ab[1]);
}

double CotationL::DistanceLat(Viseur& sight) {
    XPoint3 ab[2];
    BoutsCotationL(*this, ab, 908);
    return sight.DistanceLat(ab[0], ab[1]);
}

bool CotationA::IsInSight(Viseur& sight) {
    PCercle arc;
    GetSupportArc(arc);
    return sight.IsInSight(arc);
}

XPoint3 CotationA::GetPointProche(Viseur& sight) {
    PCercle arc;
    GetSupportArc(arc);
    return sight.GetPointProche(arc);
}

double CotationA::DistanceOeil(Viseur& sight) {
    PCercle arc;
    GetSupportArc(arc);
    return sight.DistanceOeil(arc);
}

double CotationA::DistanceLat(Viseur& sight) {
    PCercle arc;
    GetSupportArc(arc);
    return sight.DistanceLat(arc);
}
