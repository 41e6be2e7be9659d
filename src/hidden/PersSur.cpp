/*
 * Keeps a planar facet as four corners plus a cut of its (u, v) square, and works out which part
 * of it shows. Construction turns contours into corners and a starting cut. Masks are then
 * expressed as cuts of the same square, so hiding comes down to combining two cuts. Two private
 * walks, over visible sub-facets and over horizontal outline pieces, feed the drawing, measuring,
 * outline, mesh and mask methods with model points made by GetPoint. The size is cached and
 * depends on the cut, so the methods here that change the cut's content also call OublieTaille.
 */
#include "hidden/PersSur.h"

#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/ClutColors.h"
#include "foundation/Helpers.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/ActionMesure.h"
#include "hidden/ActionSF.h"
#include "hidden/ColorLight.h"
#include "hidden/ContourSuivi.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqListe.h"
#include "hidden/EqPers.h"
#include "hidden/GenresResultat.h"
#include "hidden/PFace4.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/VolFac4.h"
#include "model/services/TraceServices.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kClasse = "PersSur";

// Widening of the drawn sub-facets, in coefficients.
constexpr int32_t kElargit = 1000;

// A visitor that hands each segment it receives to a function.
template <class Fonction> class ActionSegFn : public ProcAction {
public:
    explicit ActionSegFn(Fonction f) : fFonction(f) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        fFonction(a, b);
        return 0;
    }

private:
    Fonction fFonction;
};

// A coefficient of a length along an axis; 0 for an axis without length.
int32_t CoeffAxe(double longueur, double axe) {
    return axe > 0 ? Coeff(longueur, axe) : 0;
}

} // namespace

// ---- Construction

void PersSur::InitRectangle(const XPoint3* points) {
    // GetPoint builds on the axes 0-1 and 0-2, so the two ring neighbours of points[0], which are
    // points[1] and points[3], must land in corners 1 and 2. The opposite point goes to corner 3.
    fCoins[0] = points[0];
    fCoins[1] = points[1];
    fCoins[2] = points[3];
    fCoins[3] = points[2];
    Coupe().Init(kVI);
    OublieTaille();
}

void PersSur::InitRectangle(const PFace4& face) {
    InitRectangle(face.GetPoints());
}

void PersSur::InitContour(const XPoint3* points) {
    PFace4 face;
    face.Init(points);
    const int32_t d = face.CoinInterne();
    if (d < 0) {
        InitRectangle(points);
        return;
    }
    // Corner 0 is the point opposite the inner corner d. With d = 1, points[3] becomes corner 0,
    // points[0] corner 1 and points[2] corner 2; points[1] is the inner corner given to InitCoin
    // below.
    fCoins[0] = points[(d + 2) & 3];
    fCoins[1] = points[(d + 3) & 3];
    fCoins[2] = points[(d + 1) & 3];
    fCoins[3] = fCoins[1] + (fCoins[2] - fCoins[0]);
    OublieTaille();
    // Tested before GetCoord is used, because a coordinate along an axis of no length means
    // nothing. The fallback rebuilds both corners and cut from scratch, so nothing set above
    // survives it when an enclosing quadrilateral is found.
    const bool proche1 = fCoins[0].EstProcheDe(fCoins[1]);
    if (proche1 || fCoins[0].EstProcheDe(fCoins[2])) {
        KOR_SET_BUG(proche1 ? 931 : 932, kClasse);
        InitContour(points + 1, 3);
        return;
    }
    int32_t u = 0, v = 0;
    GetCoord(u, v, points[d]);
    Coupe().InitCoin(u, v);
}

void PersSur::InitContour(const XPoint3* points, int32_t n) {
    PFace4 englobante;
    if (!englobante.InitFaceEnglobante(points, n)) return;
    InitRectangle(englobante);
    EqListe* auxil = EqPers::fAuxil;
    if (!auxil) return; // no scratch list: the enclosing quadrilateral stays whole
    EqListe* sous = auxil->GetSGroupe(kVI, kPA);
    if (!sous) return;
    // The sub-list is scratch space that may hold an earlier polygon, so it is emptied first, then
    // filled, and counted into fAuxil by AjouteLeSuivant. PartVisible uses it as an ordinary mask,
    // and EnleveLeDernier must follow so that the next user finds the list as it was.
    sous->Init();
    sous->AjouteFixe(kPA);
    sous->AjouteClipConcave(n, points);
    if (!auxil->AjouteLeSuivant()) return;
    PartVisible(*sous);
    auxil->EnleveLeDernier();
}

// The cut is held in fractions of the axes, so an existing cut stretches with the new corners and
// needs no conversion.
void PersSur::SetContour3(const XPoint3* points) {
    fCoins[0] = points[0];
    fCoins[1] = points[1];
    fCoins[2] = points[2];
    fCoins[3] = points[1] + (points[2] - points[0]);
    OublieTaille();
}

void PersSur::Inverser() {
    Coupe().Inverser();
    OublieTaille();
}

void PersSur::SetCoupe(int32_t code) {
    Coupe().Init(code);
    OublieTaille();
}

void PersSur::AjouteCoupeConcave(const CoupFac& coupe) {
    Coupe().AjouterConcave(coupe);
    OublieTaille();
}

void PersSur::Simplifier() {
    Coupe().Simplifier();
    OublieTaille();
}

void PersSur::EnleveAutourDe(const XPoint3& point) {
    int32_t u = 0, v = 0;
    GetCoord(u, v, point);
    Coupe().EnleveAutourDe(u, v);
    OublieTaille();
}

void PersSur::InitCouleurs() {
    const uint32_t c = ColorFromClut(0);
    for (uint32_t& couleur : fCouleurs)
        couleur = c;
}

// The cut is left out on purpose of the copy: a caller has to give the target its own cut
// separately, as SaveNewDecoupage does with the one it receives.
void PersSur::CopieGeometrie(const PersSur& other) {
    SetAttribut(other);
    for (int i = 0; i < 4; ++i) {
        fCouleurs[i] = other.fCouleurs[i];
        fCoins[i] = other.fCoins[i];
    }
}

// ---- Geometry

XPoint3 PersSur::GetPoint(int32_t u, int32_t v) const {
    // Division in double keeps the fraction; u = 524288000 gives 0.5, the middle of the axis from
    // corner 0 to corner 1. Corner 3 is not read, so the result is exact for a parallelogram.
    const double fu = double(u) / kFin;
    const double fv = double(v) / kFin;
    return fCoins[0] + (fCoins[1] - fCoins[0]) * fu + (fCoins[2] - fCoins[0]) * fv;
}

void PersSur::GetCoord(int32_t& u, int32_t& v, const XPoint3& point) const {
    const XVecteur3 axeU = fCoins[1] - fCoins[0];
    const XVecteur3 axeV = fCoins[2] - fCoins[0];
    XVecteur3 cu, cv;
    (point - fCoins[0]).GetComposant(axeU, axeV, cu, cv);
    // Lengths carry no sign, so the point is expected on the positive side of both axes. On an
    // axis 4000 long, a component of 1000 gives a quarter of kFin, 262144000.
    u = CoeffAxe(cu.Norme(), axeU.Norme());
    v = CoeffAxe(cv.Norme(), axeV.Norme());
}

bool PersSur::EstCoherent() const {
    // Both axes are checked for length first, since a direction comparison needs two real
    // directions.
    if (fCoins[0].EstProcheDe(fCoins[1])) {
        KOR_SET_BUG(933, kClasse);
        return false;
    }
    if (fCoins[0].EstProcheDe(fCoins[2])) {
        KOR_SET_BUG(934, kClasse);
        return false;
    }
    if ((fCoins[1] - fCoins[0]).EstPresqueParallele(fCoins[2] - fCoins[0])) {
        KOR_SET_BUG(935, kClasse);
        return false;
    }
    return true;
}

bool PersSur::GetBipoint(int32_t* coefficients, const XPlan& plan) const {
    double valeurs[4];
    int16_t signes[4];
    bool negatif = false, positif = false;
    for (int32_t i = 0; i < 4; ++i) {
        valeurs[i] = plan * fCoins[i];
        signes[i] = Signe(valeurs[i]);
        negatif = negatif || signes[i] < 0;
        positif = positif || signes[i] > 0;
    }
    // A plane that merely touches the facet is no crossing: corner values 0, 0, 5, 5 have a
    // positive sign but no negative one, so the answer is false before GetBip is asked.
    if (!negatif || !positif) return false;
    return CoupFac::GetBip(valeurs, signes, coefficients) == 2;
}

bool PersSur::IntersectionS(BipO& bipoint, const XPlan& plan) const {
    int32_t c[4];
    if (!GetBipoint(c, plan)) return false;
    bipoint.Init(GetPoint(c[0], c[1]), GetPoint(c[2], c[3]));
    return true;
}

void PersSur::GetCoupEltContour(CoupFac& coupe, const XPoint3& a, const XPoint3& b) const {
    int32_t ua = 0, va = 0, ub = 0, vb = 0;
    GetCoord(ua, va, a);
    GetCoord(ub, vb, b);
    // An element at constant v spans no height and so has no band to cut. Otherwise InitCoupElt is
    // given the end with the smaller v first, whichever way the contour runs.
    if (va == vb)
        coupe.Init(kCA);
    else if (va < vb)
        coupe.InitCoupElt(ua, va, ub, vb);
    else
        coupe.InitCoupElt(ub, vb, ua, va);
}

// ---- The visible part

int32_t PersSur::VisibleGlobal() const {
    // EstVide also covers a cut still in state kND, so callers get kCA here and do not see the
    // undetermined state.
    return EstVide() ? kCA : Coupe().VisibleGlobal();
}

int32_t PersSur::GetSousFacette(XPoint3* points, int32_t vb, int32_t vt, int32_t handle) const {
    int32_t lim[4];
    Coupe().GetLimSousFacette(lim, handle);
    // The limits run around the trapezoid: 0 and 1 are left and right at vb, 2 and 3 are right and
    // left at vt.
    points[0] = GetPoint(lim[0], vb);
    points[1] = GetPoint(lim[1], vb);
    points[2] = GetPoint(lim[2], vt);
    points[3] = GetPoint(lim[3], vt);
    int32_t n = 4;
    // The pair (3, 0) is tested too, through the & 3. A trapezoid whose top shrinks to a point has
    // one close pair and gives 3; one that is also closed at the bottom gives 2, and the sub-facet
    // walk skips it.
    for (int i = 0; i < 4; ++i)
        if (points[i].EstProcheDe(points[(i + 1) & 3])) --n;
    return n;
}

int32_t PersSur::GetSousFacetteE(XPoint3* points, int32_t vb, int32_t vt, int32_t handle) const {
    int32_t lim[4];
    Coupe().GetLimSousFacette(lim, handle);
    // Left limits towards 0, right ones towards kFin, in 64 bits so that nothing wraps.
    auto gauche = [](int32_t u) { return int32_t(std::max<int64_t>(int64_t(u) - kElargit, 0)); };
    auto droite = [](int32_t u) { return int32_t(std::min<int64_t>(int64_t(u) + kElargit, kFin)); };
    // A left limit of 500 becomes 0 rather than -500, and a right limit within 1000 of kFin
    // becomes kFin. Closeness is counted after the widening, so a thin sub-facet may count more
    // corners here than in GetSousFacette.
    points[0] = GetPoint(gauche(lim[0]), vb);
    points[1] = GetPoint(droite(lim[1]), vb);
    points[2] = GetPoint(droite(lim[2]), vt);
    points[3] = GetPoint(gauche(lim[3]), vt);
    int32_t n = 4;
    for (int i = 0; i < 4; ++i)
        if (points[i].EstProcheDe(points[(i + 1) & 3])) --n;
    return n;
}

int32_t PersSur::GetNbSousFacette() const {
    return CoupeLecture().GetNbSousFacetteVI();
}

template <class Fonction> void PersSur::PourChaqueSousFacette(bool elargie, Fonction f) const {
    CoupFac& coupe = CoupeLecture();
    if (coupe.GetNbSousFacetteVI() == 0) return;
    int32_t vb = 0, vt = 0;
    // The cut rewrites vb and vt at each step along with the handle, and a negative handle ends
    // the walk. The three must be used together, as a handle's limits belong to those two heights.
    for (int32_t i = coupe.GetFirstSousFacetteVI(vb, vt); i >= 0;
         i = coupe.GetNextSousFacetteVI(vb, vt, i)) {
        XPoint3 p[4];
        const int32_t n = elargie ? GetSousFacetteE(p, vb, vt, i) : GetSousFacette(p, vb, vt, i);
        if (n > 2 && !f(p)) return;
    }
}

void PersSur::BalayageSousFacE(ProcAction& visiteur) const {
    PourChaqueSousFacette(true, [&](const XPoint3* p) {
        visiteur.ActionFac4(p[0], p[1], p[2], p[3]);
        return true;
    });
}

void PersSur::Balayage(ProcAction& visiteur) const {
    BalayageSousFac(visiteur);
    BalayageContour(visiteur);
}

bool PersSur::DoExploseSousFacK(ActionSF& visiteur) const {
    // The walk itself returns nothing, so a refusal is carried out of the lambda through this
    // captured flag.
    bool ok = true;
    PourChaqueSousFacette(false, [&](const XPoint3* p) {
        if (visiteur.ActionFace4(p)) return true;
        KOR_SET_BUG(778, kClasse);
        ok = false;
        return false;
    });
    return ok;
}

void PersSur::CreeMasque(EqListe& masques, const PVec3& observateur) const {
    // The sub-facets are taken without widening, so that the mask does not hide more than the
    // surface really covers.
    PourChaqueSousFacette(false, [&](const XPoint3* p) {
        VolFac4 volume;
        volume.Init(p);
        volume.CalculEqV(masques, observateur);
        return true;
    });
}

void PersSur::BalayageSousFac(ProcAction& visiteur) const {
    PourChaqueSousFacette(false, [&](const XPoint3* p) {
        visiteur.ActionFac4(p[0], p[1], p[2], p[3]);
        return true;
    });
}

void PersSur::BalayageContour(ProcAction& visiteur) const {
    CoupFac& coupe = CoupeLecture();
    if (coupe.GetNbSousFacetteVI() == 0) return;
    int32_t vb = 0, vt = 0;
    for (int32_t i = coupe.GetFirstSousFacetteVI(vb, vt); i >= 0;
         i = coupe.GetNextSousFacetteVI(vb, vt, i)) {
        int32_t lim[4];
        coupe.GetLimSousFacette(lim, i);
        // Both sides are sent from vb up to vt, so the segments do not follow one turning
        // direction; a visitor that needs a closed outline has to chain them itself, as
        // GetContourVI does. Thin sub-facets are not filtered here.
        visiteur.ActionSeg(GetPoint(lim[0], vb), GetPoint(lim[3], vt));
        visiteur.ActionSeg(GetPoint(lim[1], vb), GetPoint(lim[2], vt));
    }
    PourChaqueSegH<kLotSegH>([&](const XPoint3& a, const XPoint3& b) { visiteur.ActionSeg(a, b); });
}

template <int32_t Lot, class Fonction> void PersSur::PourChaqueSegH(Fonction f) const {
    CoupFac& coupe = CoupeLecture();
    int32_t paires[2 * Lot];
    int32_t debut = 0, v = 0;
    int32_t n = coupe.GetFirstSegH(debut, v, paires, Lot);
    // Each call moves one band up; a damaged cut cannot keep the walk going past its entries.
    int32_t pas = coupe.GetNbCoupure() + 2;
    for (;;) {
        for (int32_t k = 0; k < n; ++k)
            f(GetPoint(paires[2 * k], v), GetPoint(paires[2 * k + 1], v));
        // The test follows the delivery so that pieces lying on the top edge, v = kFin, are still
        // sent. With 3 entries pas starts at 5, and the walk stops after the sixth batch at the
        // latest.
        if (v >= kFin || --pas < 0) break;
        n = coupe.GetNextSegH(debut, v, paires, Lot);
    }
}

void PersSur::GetMultiFace(ElemBase& mesh, EqListe& filtre1, EqListe& filtre2) const {
    const GenresResultat& g = gGenresResultat;
    CoupFac& coupe = CoupeLecture();
    if (coupe.GetNbSousFacetteVI() == 0) return;
    auto arete = [&](const XPoint3& a, const XPoint3& b) {
        if (g.addSegFiltre) g.addSegFiltre(mesh, a, b, filtre1, filtre2);
    };
    int32_t vb = 0, vt = 0;
    for (int32_t i = coupe.GetFirstSousFacetteVI(vb, vt); i >= 0;
         i = coupe.GetNextSousFacetteVI(vb, vt, i)) {
        XPoint3 p[4];
        const int32_t distincts = GetSousFacette(p, vb, vt, i);
        // The facet goes in even when corners coincide, and the filters act on the edges alone.
        // The distinct-corner count decides just the right side, which would otherwise repeat or
        // collapse onto the left one.
        if (g.ajouterFacette4) g.ajouterFacette4(mesh, p[0], p[1], p[2], p[3]);
        arete(p[0], p[3]);
        if (distincts > 2) arete(p[1], p[2]);
    }
    PourChaqueSegH<kLotSegHMesh>(arete);
}

template <class Fonction> void PersSur::PourChaqueMorceauVisible(EqPers& masque, Fonction f) const {
    ActionSegFn morceau([&](const XPoint3& a, const XPoint3& b) {
        // The segment lives for one call, so f has to use it or copy it at once and must not keep
        // its address.
        PersSeg seg;
        seg.Init(a, b, fAttribut);
        seg.PartVisible(masque);
        if (!seg.EstVide()) f(seg);
    });
    BalayageContour(morceau);
}

void PersSur::BalayageContour(ProcAction& visiteur, EqPers& masque) const {
    PourChaqueMorceauVisible(masque, [&](const PersSeg& seg) { seg.Balayage(visiteur); });
}

void PersSur::GetSegContour(PersGroupe& groupe) const {
    ActionSegFn morceau(
        [&](const XPoint3& a, const XPoint3& b) { groupe.AjouteSeg(a, b, fAttribut); });
    BalayageContour(morceau);
}

void PersSur::GetSegContour(PersGroupe& groupe, EqPers& masque) const {
    PourChaqueMorceauVisible(masque, [&](const PersSeg& seg) { groupe.AjouteSeg(seg); });
}

double PersSur::GetPerimetre() const {
    ActionPerimetre perimetre;
    perimetre.Init();
    BalayageContour(perimetre);
    return perimetre.GetMesureL();
}

double PersSur::GetAire() const {
    ActionAire aire;
    aire.Init();
    // The exact sub-facets are measured; the widened ones overlap and would count some area twice.
    BalayageSousFac(aire);
    return aire.GetMesureS();
}

int32_t PersSur::GetContourVI(XPoint3* out, int32_t max) const {
    // The collector works in these two arrays, so they must outlive it. The pieces arrive in walk
    // order and have to be sorted into a chain before aligned points can be dropped and the
    // polygon read out.
    std::vector<XPoint3> debuts(kPointsContour), fins(kPointsContour);
    ContourSuivi suivi;
    suivi.Init(debuts.data(), fins.data(), kPointsContour);
    BalayageContour(suivi);
    suivi.Trier();
    suivi.EnleveAligne();
    return suivi.ExtraitContourSimple(out, max);
}

// ---- Sizes of the concrete kinds (fixe: the bytes before their cut)

uint32_t PersSur::CalculTailleAvec(uint32_t fixe) const {
    // The cut's room: the footprint stays while the cut changes (see PersSeg::CalculTaille).
    return StockeTaille(fixe + CoupFac::EvalueTaille(Coupe().GetMaxCoupure()));
}

void PersSur::SetTailleAvec(uint32_t n, uint32_t fixe) {
    PersObj::SetTaille(n);
    // Both sizes are unsigned, so the comparison must come before the subtraction: n = 100 with
    // fixe = 120 would wrap to a huge room instead of giving kMinCoupure.
    Coupe().SetMaxCoupure(n > fixe ? CoupFac::GetNbCoupure(n - fixe) : CoupFac::kMinCoupure);
}

void PersSur::SetVraieTailleAvec(uint32_t fixe) {
    // The cut shrinks first because CalculTailleAvec reads its room. PersObj::SetTaille is called
    // directly, as the cut's room is already settled and need not be derived again.
    Coupe().SetVraieTaille();
    OublieTaille();
    PersObj::SetTaille(CalculTailleAvec(fixe));
}

uint32_t PersSur::GetTailleCopieAvec(uint32_t fixe) const {
    if (EstVide()) return 0;
    // A copy is sized by the entries in use, not by the reserved room that CalculTailleAvec
    // counts, so it can be smaller than its source.
    return Aligne(fixe + CoupFac::EvalueTaille(Coupe().GetNbCoupure()));
}

uint32_t PersSur::GetTailleBDD() const {
    const GenresResultat& g = gGenresResultat;
    // Sub-facets with coinciding corners are counted as well, matching GetMultiFace, which adds a
    // facet for each of them.
    const uint32_t n = uint32_t(GetNbSousFacette());
    return g.tailleMultiFace ? g.tailleMultiFace(4 * n, 0, 0, n) : 0;
}

// ---- PersObj

Envelope PersSur::GetVolume() const {
    Envelope e;
    // The box encloses the whole facet, including hidden parts, so it stays valid whatever happens
    // to the cut.
    e.Init(4, fCoins);
    return e;
}

void PersSur::MAJVolume(Envelope& boite) const {
    boite.Ajoute(4, fCoins);
}

bool PersSur::EstVide() const {
    return Coupe().GetEtat() == kND || Coupe().VisibleGlobal() == kCA;
}

bool PersSur::EstPlein() const {
    return Coupe().VisibleGlobal() == kVI;
}

void PersSur::Vider() {
    Coupe().Vider();
    OublieTaille();
}

void PersSur::CacherTout() {
    Coupe().Init(kCA);
    OublieTaille();
}

void PersSur::PartVisible(EqPers& masque) {
    if (Coupe().VisibleGlobal() == kCA) return;
    CoupFac temp;
    // Couper receives the corners, so the mask's answer is expressed in this surface's own (u, v)
    // square and can be merged directly. A mask that hides nothing leaves the cut and the cached
    // size alone.
    masque.Couper(fCoins, temp);
    if (temp.VisibleGlobal() != kVI) {
        Coupe().AjouterCA(temp);
        OublieTaille();
    }
}

void PersSur::PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const {
    CoupFac a;
    masque.Couper(fCoins, a);
    CoupFac b;
    // The mask's cut is copied before the own hidden parts enter a. Inverting afterwards would
    // bring those parts back as visible. If the surface hides its left half and the mask the lower
    // half, the visible group gets the upper right quarter and the other group the lower right
    // one.
    b.Init(a);
    a.AjouterCA(Coupe());
    if (a.VisibleGlobal() != kCA) SaveNewDecoupage(visible, a);
    b.Inverser();
    b.AjouterCA(Coupe());
    if (b.VisibleGlobal() != kCA) SaveNewDecoupage(cache, b);
}

void PersSur::PartieVisible(PersGroupe& groupe, EqPers& masque) const {
    CoupFac a;
    masque.Couper(fCoins, a);
    a.AjouterCA(Coupe());
    if (a.VisibleGlobal() != kCA) SaveNewDecoupage(groupe, a);
}

void PersSur::PartieCache(PersGroupe& groupe, EqPers& masque) const {
    CoupFac a;
    masque.Couper(fCoins, a);
    a.AjouterCA(Coupe());
    if (a.VisibleGlobal() == kVI) return;
    a.Inverser();
    SaveNewDecoupage(groupe, a);
}

void PersSur::Intersection(PersGroupe& groupe, const XPlan& plan) const {
    int32_t c[4];
    if (!GetBipoint(c, plan)) return;
    // The points follow the order of c, the same array GetSeg reads, so the segment's cut runs
    // from the same end as its points.
    const XPoint3 points[2] = {GetPoint(c[0], c[1]), GetPoint(c[2], c[3])};
    CoupSeg coupe;
    Coupe().GetSeg(coupe, c);
    groupe.AjouteSeg(points, coupe, fAttribut);
}

void PersSur::TraceFaceSimple(TDessin* dessin) const {
    TraceFace(dessin, fAttribut);
}

void PersSur::TraceFaceEclairee(TDessin* dessin) const {
    // The colour is changed in a copy because Colorer and LumiereSimple read the facet colour of
    // fAttribut again later.
    Attribut eclaire;
    eclaire.Init(fAttribut);
    eclaire.SetCouleurFac(fCouleurs[0]);
    TraceFace(dessin, eclaire);
}

void PersSur::TraceFace(TDessin* dessin, const Attribut& attribut) const {
    if (attribut.EstVide()) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    ActionTrace trace;
    trace.Init(dessin, attribut);
    BalayageSousFacE(trace);
}

void PersSur::Colorer(const ColorLight& lumiere) {
    // The present corner colour is an input, so the result depends on earlier calls; LumiereSimple
    // overwrites whatever was gathered.
    for (int i = 0; i < 4; ++i)
        fCouleurs[i] = lumiere.GetCouleur(fCoins[i], fCouleurs[i], fAttribut.GetCouleurFac());
}

void PersSur::LumiereSimple() {
    for (uint32_t& couleur : fCouleurs)
        couleur = fAttribut.GetCouleurFac();
}
