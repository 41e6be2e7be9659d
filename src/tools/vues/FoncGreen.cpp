#include "tools/vues/FoncGreen.h"

#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/ClutColors.h"
#include "foundation/GeoFonctions.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "model/settings/Trame.h"
#include "tools/commun/Chercher.h"

#include <cmath>

namespace {

constexpr int16_t kNiveauVue = 3;
constexpr int16_t kNiveauPlan = 4;

constexpr uint32_t kTypeBloc = 1;

// The face of a block opposite to f: 4 and 5 face each other, the four sides go by pairs.
int32_t FaceOpposee(int32_t f) {
    if (f == 4) return 5;
    if (f == 5) return 4;
    return (f + 2) % 4;
}

// Whether a product of two vectors is too small to carry a direction: the sine of their angle
// below 1e-9, or either of them null.
bool NormaleDegeneree(const XVecteur3& n, double a, double b) {
    const double limite = 1e-9 * a * b;
    return !(n.Norme() > limite) || n.EstVide();
}

// The snap radius of the document's selection settings (0 without them).
double Rayon(FonctionHote* doc, TDessin* dessin) {
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    return select ? select->GetRayonCalage(dessin) : 0.0;
}

// The characteristic point nearest to p within the snap radius; p itself when there is none.
XPoint3 PointProche(FonctionHote* doc, BaseDD* base, TDessin* dessin, XPoint3 p) {
    if (!base || !dessin) return p;
    XPoint3 trouve = p;
    uint32_t id = 0;
    int16_t numero = 0;
    if (ChercherPt(*base, &p, dessin, &trouve, &id, &numero, Rayon(doc, dessin)) == 0) return p;
    return trouve;
}

} // namespace

// ---- FoncChoixGreen

FoncChoixGreen::FoncChoixGreen(uint32_t number) {
    fNumero = number;
    fNbClickMax = 1;
    fPointIdem = 1;
    fWantsMouseUp = 1;
    fFiltre = ElementAvecPlan;
}

unsigned char FoncChoixGreen::ElementAvecPlan(ElemBase* element) {
    if (!element) return 1;
    switch (element->GetType()) {
    case 1:
    case 0xA:
    case 0x2000000B:
    case 0x10C:
    case 0x1000020C:
    case 0x1000000D:
        return 0;
    default:
        return 1;
    }
}

bool FoncChoixGreen::AvecSnapSpecial(uint32_t* mask) {
    if (fNumero == cmd::kPlanFaceElement || fNumero == cmd::kPlanMilieuBloc) return false;
    if (mask) *mask = kMasqueSnap;
    return true;
}

void FoncChoixGreen::Orienter(uint32_t depuis, uint32_t vers) {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    XPoint2 a, b;
    GetPnt2(&a, depuis);
    GetPnt2(&b, vers);
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    dessin->SetPlanTravail(o, CalculNewVecNormal(dessin, a, b));
}

void FoncChoixGreen::FlecheNormale(const XPoint3& point, const XPoint2& curseur, uint32_t n) {
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    XPoint2 a;
    GetPnt2(&a, n);
    XVecteur3 v = CalculNewVecNormal(dessin, a, curseur);
    if (v.EstVide()) return;
    // Handed over at the grid's size; the device draws every arrow at one length on screen.
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    Trame* trame = prefs ? prefs->GetTrame() : nullptr;
    const double taille = trame ? (trame->fPasX.Get() + trame->fPasY.Get()) / 2 : 0.0;
    if (taille > 0) v.Normer(taille);
    dessin->DrawVecteur(&point, &v);
}

void FoncChoixGreen::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick >= 1) FlecheNormale(point, GetLastPnt2(), 1);
}

int16_t FoncChoixGreen::Do() {
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase) {
        fNbClick = 0;
        return -1;
    }
    if (fNbClick >= 2) {
        Orienter(1, 2);
        fNbClickMax = 1;
        if (fDoc) fDoc->RedessinerVue(kNiveauPlan);
        return 0;
    }
    // The first click: the element and its face.
    PntS clic = fClicks.empty() ? fLastPntS : fClicks[0];
    const bool parPoint =
        fNumero == cmd::kPlanFaceSousPoint || fNumero == cmd::kPlanMilieuBlocSousPoint;
    const bool milieu = fNumero == cmd::kPlanMilieuBloc || fNumero == cmd::kPlanMilieuBlocSousPoint;
    ElemBase* element = nullptr;
    if (parPoint) {
        // The element the snap on an object found: the first identifier of the snapped point.
        const uint32_t id = clic.pntC.GetId1();
        element = id != 0 ? fBase->GetElem(id) : nullptr;
        if (element && ElementAvecPlan(element)) {
            fBase->Unlock();
            element = nullptr;
        }
    } else {
        // The nearest element carrying a plane; the search leaves the base locked when it
        // answers one.
        XPoint3 p = clic.pnt3;
        element = ChercherUn(*fBase, &p, Rayon(fDoc, dessin), chercher::kTrace, ElementAvecPlan);
    }
    if (!element) {
        fNbClick = 0;
        return -1;
    }
    int32_t face = 0;
    if (parPoint) face = int32_t((uint32_t(clic.pntC.GetMod1()) >> 16) & 0xFFFF);
    if (element->GetType() == kTypeBloc) {
        dessin->ChangeOldGreen();
        if (!parPoint) {
            XPoint3 p = clic.pnt3;
            face = element->FaceProche(&p, dessin, 0);
        }
        XPlan plan;
        element->GetPlan(plan, uint32_t(face));
        XPoint3 p = plan.GetOrigine();
        XVecteur3 m = plan.GetNormal();
        if (milieu) {
            XPlan oppose;
            element->GetPlan(oppose, uint32_t(FaceOpposee(face)));
            const XPoint3& q = oppose.GetOrigine();
            p = XPoint3((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
            m = m - oppose.GetNormal();
        }
        if (face == 4) m = -m;
        if (!m.EstVide()) dessin->SetPlanTravail(p, m);
    } else {
        XPlan plan;
        element->GetPlan(plan, 0);
        if (!plan.GetNormal().EstVide()) {
            dessin->ChangeOldGreen();
            dessin->SetPlanTravail(plan.GetOrigine(), plan.GetNormal());
        }
    }
    fBase->Unlock();
    fNbClickMax = 2;
    return 0;
}

// ---- FoncChoixSensGreen

FoncChoixSensGreen::FoncChoixSensGreen() : FoncChoixGreen(cmd::kPlanOrienterNormale) {
    fNbClickMax = 2;
    fFiltre = nullptr;
}

int16_t FoncChoixSensGreen::Do() {
    Orienter(1, 2);
    // Only the normal's arrow shows the change.
    if (fDoc) fDoc->RedessinerVue(kNiveauPlan);
    return 0;
}

// ---- FoncGreen3Pt

FoncGreen3Pt::FoncGreen3Pt() : FoncChoixGreen(cmd::kPlan3Points) {
    fNbClickMax = 3;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fFiltre = nullptr;
}

void FoncGreen3Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    if (fNbClick >= 3) {
        FlecheNormale(point, GetLastPnt2(), 3);
        return;
    }
    const XPoint3 q = PointProche(fDoc, fBase, dessin, point);
    dessin->DrawMarker(&q, 3, ColorFromClut(0));
}

int16_t FoncGreen3Pt::Do() {
    TDessin* dessin = GetDessin();
    if (!dessin) {
        fNbClick = 0;
        return -1;
    }
    if (fNbClick >= 4) {
        fNbClickMax = 3;
        fPointIdem = 0;
        fWantsMouseUp = 0;
        Orienter(3, 4);
        if (fDoc) fDoc->RedessinerVue(kNiveauPlan);
        return 0;
    }
    XPoint3 c1, c2, c3;
    GetPnt3(&c1, 1);
    GetPnt3(&c2, 2);
    GetPnt3(&c3, 3);
    const XPoint3 p1 = PointProche(fDoc, fBase, dessin, c1);
    const XPoint3 p2 = PointProche(fDoc, fBase, dessin, c2);
    const XPoint3 p3 = PointProche(fDoc, fBase, dessin, c3);
    const XVecteur3 a = p1 - p3;
    const XVecteur3 b = p2 - p3;
    const XVecteur3 n = a ^ b;
    // Three aligned (or coincident) points give no plane: the work plane stays as it was.
    if (NormaleDegeneree(n, a.Norme(), b.Norme())) {
        fNbClick = 0;
        if (fDoc) fDoc->AfficheMessageSon(kMessagePlanDegenere, kSonEchec);
        return 0;
    }
    dessin->SetPlanTravail(p3, n);
    fNbClickMax = 4;
    fPointIdem = 1;
    fWantsMouseUp = 1;
    return 0;
}

// ---- FoncChoixGreenPer

FoncChoixGreenPer::FoncChoixGreenPer(uint32_t number) {
    fNumero = number;
    fNbClickMax = 3;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

void FoncChoixGreenPer::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || fNbClick < 1) return;
    if (fNbClick == 1) {
        XPoint3 a;
        GetPnt3(&a, 1);
        dessin->StartPath();
        dessin->DrawSeg(a, point, 1);
        dessin->EndPath();
        return;
    }
    // The orientation follows the raw cursor, not its snapped point.
    XPoint2 b;
    GetPnt2(&b, 2);
    XVecteur3 v = CalculNewVecNormal(dessin, b, GetLastPnt2());
    if (!v.EstVide()) dessin->DrawVecteur(&point, &v);
}

int16_t FoncChoixGreenPer::Do2() {
    FonctionT::Do2();
    TDessin* dessin = GetDessin();
    if (!dessin) return 0;
    dessin->ChangeOldGreen();
    XPoint3 o, origineProj;
    XVecteur3 n, w;
    dessin->GetPlanTravail(o, n);
    dessin->GetPlanProj(origineProj, w);
    XPoint3 a, b;
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    // From now on releasing the press, or clicking at the same place, orients the plane.
    fPointIdem = 1;
    fWantsMouseUp = 1;
    if (a == b) return 0;
    XVecteur3 d = b - a;
    d.Normer0(1);
    XVecteur3 m = n ^ d;
    if (m.EstPresqueVide()) return 0;
    m.Normer0(1);
    if (m * w < 0) m = -m;
    dessin->SetPlanTravail(a, m);
    return 0;
}

int16_t FoncChoixGreenPer::Do3() {
    FonctionT::Do3();
    TDessin* dessin = GetDessin();
    if (!dessin) return 0;
    XPoint2 b, e;
    GetPnt2(&b, 2);
    GetPnt2(&e, 3);
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    dessin->SetPlanTravail(o, CalculNewVecNormal(dessin, b, e));
    return 0;
}

int16_t FoncChoixGreenPer::Do() {
    if (fDoc) fDoc->RedessinerVue(kNiveauPlan);
    fNbClick = 0;
    return 0;
}

// ---- FoncCoup

FoncCoup::FoncCoup(uint32_t number) : FoncChoixGreenPer(number) {}

int16_t FoncCoup::Do() {
    TDessin* dessin = GetDessin();
    if (!dessin) return -1;
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    const Photo camera(o, o + n, dessin->numerateur, dessin->denominateur, dessin->centre);
    dessin->SelectPhoto(fNumero == cmd::kVueCoupePlan ? 3 : 4, camera);
    // The camera keeps the plan's scale and centre, which mean nothing in the section's own
    // projection: the new view is zoomed to fit, so that the section shows whole.
    if (fDoc) {
        dessin->SetAutoScale(fDoc->GetBase());
        fDoc->UpdateScrolls();
        fDoc->RedessinerVue(kNiveauVue);
    }
    // The tool keeps its three clicks: each further press or release turns the plane again and
    // rebuilds the view. The message line says the section is made and what a click does now.
    if (fDoc)
        fDoc->AfficheMessageSon(fNumero == cmd::kVueCoupePlan ? kMessageCoupePlan : kMessageCoupe,
                                0);
    return 0;
}

// ---- FoncChoixGreenH

FoncChoixGreenH::FoncChoixGreenH(uint32_t number) {
    fNumero = number;
    fNbClickMax = 1;
}

int16_t FoncChoixGreenH::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin) return -1;
    XPoint3 p;
    GetPnt3(&p, 1);
    // A point typed in the point entry is the one meant, its height included: it is not moved
    // to a characteristic point that lies near it in the view (the slab corner under it).
    const XPoint3 q = ClicSaisi() ? p : PointProche(fDoc, fBase, dessin, p);
    dessin->ChangeOldGreen();
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    if (fNumero == cmd::kPlanHorizontalPoint) n = XVecteur3(0, 0, 1);
    dessin->SetPlanTravail(q, n);
    if (fDoc) fDoc->RedessinerVue(kNiveauPlan);
    return 0;
}

// ---- FoncDefineGrid

FoncDefineGrid::FoncDefineGrid(uint32_t number) {
    fNumero = number;
    fNbClickMax = 2;
}

void FoncDefineGrid::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || fNbClick < 1) return;
    XPoint3 a;
    GetPnt3(&a, 1);
    dessin->StartPath();
    dessin->DrawSeg(a, point, 1);
    dessin->EndPath();
}

int16_t FoncDefineGrid::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    Trame* trame = prefs ? prefs->GetTrame() : nullptr;
    if (!dessin || !dessin->GetProj() || !trame) return -1;
    XPoint3 p1, p2;
    GetPnt3(&p1, 1);
    GetPnt3(&p2, 2);
    const XPoint2 a = dessin->GetProj()->BDDToTrav2(p1);
    const XPoint2 b = dessin->GetProj()->BDDToTrav2(p2);
    trame->fOrigineX.Set(a.x);
    trame->fOrigineY.Set(a.y);
    // Two clicks at one point of the plane give no direction: the angle stays.
    double angle = 0;
    if (Angle(XPoint2(a.x + 1, a.y), a, b, angle) == 0) trame->fAngle.Set(angle);
    if (fDoc) fDoc->RedessinerVue(0);
    return 0;
}
