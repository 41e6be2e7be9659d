#include "hidden/PersSur.h"

#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/Helpers.h"
#include "foundation/Visibilite.h"
#include "hidden/ActionMesure.h"
#include "hidden/ColorLight.h"
#include "hidden/ContourSuivi.h"
#include "hidden/CoupFac.h"
#include "hidden/EqPers.h"
#include "hidden/PFace4.h"
#include "hidden/PersGroupe.h"

#include <vector>

namespace {

constexpr const char* kClasse = "PersSur";

// A coefficient of a length along an axis; 0 for an axis without length.
int32_t CoeffAxe(double longueur, double axe) {
    return axe > 0 ? Coeff(longueur, axe) : 0;
}

} // namespace

// ---- Construction

void PersSur::InitRectangle(const XPoint3* points) {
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

void PersSur::SetCoupe(int32_t code) {
    Coupe().Init(code);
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

void PersSur::CopieGeometrie(const PersSur& other) {
    SetAttribut(other);
    for (int i = 0; i < 4; ++i) {
        fCouleurs[i] = other.fCouleurs[i];
        fCoins[i] = other.fCoins[i];
    }
}

// ---- Geometry

XPoint3 PersSur::GetPoint(int32_t u, int32_t v) const {
    const double fu = double(u) / kFin;
    const double fv = double(v) / kFin;
    return fCoins[0] + (fCoins[1] - fCoins[0]) * fu + (fCoins[2] - fCoins[0]) * fv;
}

void PersSur::GetCoord(int32_t& u, int32_t& v, const XPoint3& point) const {
    const XVecteur3 axeU = fCoins[1] - fCoins[0];
    const XVecteur3 axeV = fCoins[2] - fCoins[0];
    XVecteur3 cu, cv;
    (point - fCoins[0]).GetComposant(axeU, axeV, cu, cv);
    u = CoeffAxe(cu.Norme(), axeU.Norme());
    v = CoeffAxe(cv.Norme(), axeV.Norme());
}

bool PersSur::EstCoherent() const {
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

// ---- The visible part

int32_t PersSur::VisibleGlobal() const {
    return EstVide() ? kCA : Coupe().VisibleGlobal();
}

int32_t PersSur::GetSousFacette(XPoint3* points, int32_t vb, int32_t vt, int32_t handle) const {
    int32_t lim[4];
    Coupe().GetLimSousFacette(lim, handle);
    points[0] = GetPoint(lim[0], vb);
    points[1] = GetPoint(lim[1], vb);
    points[2] = GetPoint(lim[2], vt);
    points[3] = GetPoint(lim[3], vt);
    int32_t n = 4;
    for (int i = 0; i < 4; ++i)
        if (points[i].EstProcheDe(points[(i + 1) & 3])) --n;
    return n;
}

void PersSur::BalayageSousFac(ProcAction& visiteur) const {
    CoupFac& coupe = CoupeLecture();
    if (coupe.GetNbSousFacetteVI() == 0) return;
    int32_t vb = 0, vt = 0;
    for (int32_t i = coupe.GetFirstSousFacetteVI(vb, vt); i >= 0;
         i = coupe.GetNextSousFacetteVI(vb, vt, i)) {
        XPoint3 p[4];
        if (GetSousFacette(p, vb, vt, i) > 2) visiteur.ActionFac4(p[0], p[1], p[2], p[3]);
    }
}

void PersSur::BalayageContour(ProcAction& visiteur) const {
    CoupFac& coupe = CoupeLecture();
    if (coupe.GetNbSousFacetteVI() == 0) return;
    int32_t vb = 0, vt = 0;
    for (int32_t i = coupe.GetFirstSousFacetteVI(vb, vt); i >= 0;
         i = coupe.GetNextSousFacetteVI(vb, vt, i)) {
        int32_t lim[4];
        coupe.GetLimSousFacette(lim, i);
        visiteur.ActionSeg(GetPoint(lim[0], vb), GetPoint(lim[3], vt));
        visiteur.ActionSeg(GetPoint(lim[1], vb), GetPoint(lim[2], vt));
    }
    int32_t paires[2 * kLotSegH];
    int32_t debut = 0, v = 0;
    int32_t n = coupe.GetFirstSegH(debut, v, paires, kLotSegH);
    // Each call moves one band up; a damaged cut cannot keep the walk going past its entries.
    int32_t pas = coupe.GetNbCoupure() + 2;
    for (;;) {
        for (int32_t k = 0; k < n; ++k)
            visiteur.ActionSeg(GetPoint(paires[2 * k], v), GetPoint(paires[2 * k + 1], v));
        if (v >= kFin || --pas < 0) break;
        n = coupe.GetNextSegH(debut, v, paires, kLotSegH);
    }
}

double PersSur::GetAire() const {
    ActionAire aire;
    aire.Init();
    BalayageSousFac(aire);
    return aire.GetMesureS();
}

int32_t PersSur::GetContourVI(XPoint3* out, int32_t max) const {
    std::vector<XPoint3> debuts(kPointsContour), fins(kPointsContour);
    ContourSuivi suivi;
    suivi.Init(debuts.data(), fins.data(), kPointsContour);
    BalayageContour(suivi);
    suivi.Trier();
    suivi.EnleveAligne();
    return suivi.ExtraitContourSimple(out, max);
}

// ---- PersObj

Envelope PersSur::GetVolume() const {
    Envelope e;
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
    b.Init(a);
    a.AjouterCA(Coupe());
    if (a.VisibleGlobal() != kCA) SaveNewDecoupage(visible, a);
    b.Inverser();
    b.AjouterCA(Coupe());
    if (b.VisibleGlobal() != kCA) SaveNewDecoupage(cache, b);
}

void PersSur::Colorer(const ColorLight& lumiere) {
    for (int i = 0; i < 4; ++i)
        fCouleurs[i] = lumiere.GetCouleur(fCoins[i], fCouleurs[i], fAttribut.GetCouleurFac());
}

void PersSur::LumiereSimple() {
    for (uint32_t& couleur : fCouleurs)
        couleur = fAttribut.GetCouleurFac();
}
