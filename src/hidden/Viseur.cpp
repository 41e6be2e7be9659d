/*
 * Builds a thin volume around a line of sight or a point as a list of planes, then tests shapes
 * against it and measures how they lie to the line. Setters store eye, target and tolerance but
 * leave the state alone, so CalculMasque has to run after them, or a ready sight goes on testing
 * with its earlier mask. The in-sight tests read the plane list; the measures reduce a shape to
 * one point with GetPointProche, carry it onto the line with CalculPosViseur, and take distances
 * from there.
 */
#include "hidden/Viseur.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PVX.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqListe.h"
#include "hidden/PCercle.h"
#include "hidden/PFace4.h"

#include <new>

namespace {

constexpr const char* kClasse = "Viseur";

double Tolerance(double t) {
    return t > 0 ? t : PVX::GetEpsilon();
}

} // namespace

// ---- Construction ----

Viseur::Viseur() {
    // The list lives in the sight's own byte area, so it is built by placement here and ended by
    // hand in the destructor.
    auto* liste = new (fZone) EqListe();
    liste->Init(kTailleMasque, kCA);
}

Viseur::~Viseur() {
    Liste()->~EqListe();
}

Viseur::Viseur(const Viseur& other) : Viseur() {
    Copier(other);
}

Viseur& Viseur::operator=(const Viseur& other) {
    if (this != &other) Copier(other);
    return *this;
}

void Viseur::Copier(const Viseur& other) {
    // The state travels with the mask, so a copy of a ready sight can be tested at once, without
    // CalculMasque.
    fEtat = other.fEtat;
    fType = other.fType;
    fOeil = other.fOeil;
    fCible = other.fCible;
    fTolerance = other.fTolerance;
    EqListe* liste = Liste();
    liste->Init(kTailleMasque, other.Liste()->GetDecisif());
    // Each member is copied in place (an empty list has nothing to copy).
    if (other.Liste()->GetNb() > 0) liste->Init(*other.Liste());
}

EqListe* Viseur::Liste() {
    return std::launder(reinterpret_cast<EqListe*>(fZone));
}

const EqListe* Viseur::Liste() const {
    return std::launder(reinterpret_cast<const EqListe*>(fZone));
}

void Viseur::SetAxoInfinie(const XPoint3& oeil, const XPoint3& cible, double tolerance) {
    fOeil = oeil;
    fCible = cible;
    fTolerance = Tolerance(tolerance);
    fType = kAxoInfinie;
}

void Viseur::SetConique(const XPoint3& oeil, const XPoint3& cible, double tolerance) {
    fOeil = oeil;
    fCible = cible;
    fTolerance = Tolerance(tolerance);
    fType = kConique;
}

void Viseur::SetPonctuel(const XPoint3& point, double tolerance) {
    // With the eye at the origin, GetDir is the point's own position vector: it orients the cube,
    // and distances from the eye count from the origin.
    fOeil.Init();
    fCible = point;
    fTolerance = Tolerance(tolerance);
    fType = kPonctuel;
}

// ---- The mask ----

void Viseur::CalculMasque() {
    switch (fType) {
    case kAxoInfinie:
        MasqueAxoInfini();
        break;
    case kConique:
        MasqueConique();
        break;
    case kPonctuel:
        MasquePonctuel();
        break;
    default:
        // The list keeps what it held, but IsReady is now false, so GetMasque and the in-sight
        // tests no longer use it.
        fEtat = kSansMasque;
        return;
    }
    fEtat = kPret;
}

EqListe* Viseur::GetMasque() {
    if (!IsReady()) {
        KOR_SET_BUG(529, kClasse);
        return nullptr;
    }
    return Liste();
}

const EqListe* Viseur::GetMasque() const {
    if (!IsReady()) {
        KOR_SET_BUG(529, kClasse);
        return nullptr;
    }
    return Liste();
}

void Viseur::GetContourCible(XPoint3* coins) const {
    XVecteur3 d = GetDir();
    XVecteur3 u = d.GetOrtho();
    XVecteur3 w = d ^ u;
    u.Normer(fTolerance);
    w.Normer(fTolerance);
    // The corners go round the square, so i and i + 1 share an edge, which the plane builders rely
    // on. With u along x, w along y and tolerance 2, the offsets are (2,2), (2,-2), (-2,-2),
    // (-2,2).
    coins[0] = fCible + u + w;
    coins[1] = fCible + u - w;
    coins[2] = fCible - u - w;
    coins[3] = fCible - u + w;
}

void Viseur::InitMasque() {
    auto* liste = new (fZone) EqListe();
    liste->Init(kTailleMasque, kCA);
    liste->AjouteFixe(kPA);
}

void Viseur::MasquePlan(const XPlan* plans, int32_t n) {
    InitMasque();
    Liste()->AjouteFac(plans, n);
}

void Viseur::PlansLateraux(XPlan* plans) const {
    XPoint3 c[4];
    GetContourCible(c);
    XVecteur3 d = GetDir();
    for (int32_t i = 0; i < 4; ++i) {
        // Each plane holds one edge and the viewing direction, and the two corners off that edge
        // fix its hidden side: for edge 0-1 these are 2 and 3. Entries 4 and 5 are left to
        // MasquePonctuel.
        plans[i].Init(c[i], c[(i + 1) % 4], d);
        plans[i].MakeCach(c[(i + 2) % 4]);
        plans[i].MakeCach(c[(i + 3) % 4]);
    }
}

void Viseur::MasqueAxoInfini() {
    XPlan plans[4];
    PlansLateraux(plans);
    MasquePlan(plans, 4);
}

void Viseur::MasqueConique() {
    XPoint3 c[4];
    GetContourCible(c);
    XPlan plans[4];
    for (int32_t i = 0; i < 4; ++i) {
        // Passing through the eye, the planes spread with distance: a tolerance of 2 at a target
        // 10 away becomes a half-width of 4 at 20.
        plans[i].Init(c[i], c[(i + 1) % 4], fOeil);
        plans[i].MakeCach(c[(i + 2) % 4]);
        plans[i].MakeCach(c[(i + 3) % 4]);
    }
    MasquePlan(plans, 4);
}

void Viseur::MasquePonctuel() {
    XPlan plans[6];
    PlansLateraux(plans);
    XVecteur3 d = GetDir();
    XVecteur3 v = d;
    v.Normer(fTolerance);
    // The two end planes stand one tolerance either side of the target, each hiding towards the
    // other, which closes the prism into a cube.
    XPoint3 a = fCible + v;
    XPoint3 b = fCible - v;
    plans[4].Init(a, d);
    plans[4].MakeCach(b);
    plans[5].Init(b, d);
    plans[5].MakeCach(a);
    MasquePlan(plans, 6);
}

// ---- Measures ----

void Viseur::GetDroite(XDroite& droite) const {
    droite.Init(fOeil, fCible);
}

void Viseur::GetDroiteVisee(XDroite& droite) const {
    switch (fType) {
    case kAxoInfinie:
        droite.Init(fOeil, fCible);
        break;
    case kConique:
        droite.InitFiniInfini(fOeil, fCible);
        break;
    default:
        droite.Init();
        break;
    }
}

XPoint3 Viseur::CalculPosViseur(const XPoint3& p) const {
    if (fType != kAxoInfinie && fType != kConique) return p;
    XDroite droite;
    GetDroiteVisee(droite);
    return droite.PlusProche(p);
}

double Viseur::CalculeDistanceOeil(const XPoint3& p) const {
    return Distance(fOeil, p);
}

double Viseur::CalculeDistanceLat(const XPoint3& p) const {
    if (fType == kPonctuel) return 0;
    return Distance(p, CalculPosViseur(p));
}

// ---- Point ----

bool Viseur::IsInSight(const XPoint3& p) const {
    if (!IsReady()) {
        KOR_SET_BUG(455, kClasse);
        return true;
    }
    return Liste()->ExactVoirP(p) != kVI;
}

double Viseur::DistanceOeil(const XPoint3& p) const {
    // The point is first moved onto the line, so this is depth along the sight: from an eye at the
    // origin looking along z, (3,4,10) has depth 10 and lateral distance 5.
    return CalculeDistanceOeil(GetPosViseur(p));
}

// ---- Segment ----

bool Viseur::IsInSight(const XPoint3& a, const XPoint3& b) const {
    if (!IsReady()) {
        KOR_SET_BUG(456, kClasse);
        return true;
    }
    const XPoint3 points[2] = {a, b};
    return Liste()->ExactVoirB(points) != kVI;
}

XPoint3 Viseur::GetPointProche(const XPoint3& a, const XPoint3& b) const {
    if (!IsReady()) {
        KOR_SET_BUG(452, kClasse);
        return a;
    }
    XDroite segment;
    segment.InitFini(a, b);
    if (fType == kPonctuel) return segment.PlusProche(fCible);

    XDroite visee;
    GetDroiteVisee(visee);
    // Parallel directions make u ^ v zero and give no plane below, so the end nearer the eye is
    // taken, a on a tie.
    if (visee.EstParallele(segment)) return DistanceOeil(b) < DistanceOeil(a) ? b : a;

    // The plane through the segment that holds the common perpendicular of the two lines: the
    // line of sight crosses it where it comes closest to the segment's line.
    XVecteur3 u = visee.GetDir();
    XVecteur3 v = b - a;
    XPlan plan;
    // For a sight along z and a segment from (1,-1,5) to (1,3,5), the plane is z = 5, the sight
    // crosses it at (0,0,5), and the bounded segment answers (1,0,5).
    plan.Init(a, v, u ^ v);
    return segment.PlusProche(GetPointProche(plan));
}

XPoint3 Viseur::GetPosViseur(const XPoint3& a, const XPoint3& b) const {
    return CalculPosViseur(GetPointProche(a, b));
}

double Viseur::DistanceOeil(const XPoint3& a, const XPoint3& b) const {
    return CalculeDistanceOeil(GetPosViseur(a, b));
}

double Viseur::DistanceLat(const XPoint3& a, const XPoint3& b) const {
    return CalculeDistanceLat(GetPointProche(a, b));
}

// ---- Quadrilateral ----

bool Viseur::IsInSight(const XPoint3* coins) const {
    if (!IsReady()) {
        KOR_SET_BUG(459, kClasse);
        return true;
    }
    return Liste()->ExactVoir4P(coins) != kVI;
}

XPoint3 Viseur::GetPointProche(const XPoint3* q) const {
    // The search starts from the sight's point nearest to the middle, projected onto the plane of
    // the first three corners. No mask is read, so a ready state is not required.
    XPoint3 s = CalculPosViseur(Milieu(q));
    XPlan support;
    support.Init(q[0], q[1], q[2]);
    XPoint3 p = support.Projette(s);

    // The side planes, each through an edge and the normal, with the quadrilateral on their
    // visible side.
    XVecteur3 n = GetNormal(q);
    XPlan cotes[4];
    int32_t codes[4];
    for (int32_t i = 0; i < 4; ++i) {
        cotes[i].Init(q[i], q[(i + 1) % 4], n);
        cotes[i].MakeVisi(q[(i + 2) % 4]);
        cotes[i].MakeVisi(q[(i + 3) % 4]);
        codes[i] = cotes[i].Voir(p);
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (codes[i] == kVI) continue;
        // Beyond edge i: its foot on the edge's line, kept between the edge's two corners.
        XPoint3 e = cotes[i].Projette(p);
        // A foot past the next side has run off at corner i + 1, one past the previous side at
        // corner i. On the square (0,0), (4,0), (4,4), (0,4), the point (5,-1) is beyond edge 0,
        // its foot (5,0) is past edge 1, and the answer is (4,0).
        if (cotes[(i + 1) % 4].Voir(e) != kVI) return q[(i + 1) % 4];
        if (cotes[(i + 3) % 4].Voir(e) != kVI) return q[i];
        return e;
    }
    return p; // inside every side
}

XPoint3 Viseur::GetPosViseur(const XPoint3* coins) const {
    return CalculPosViseur(GetPointProche(coins));
}

double Viseur::DistanceOeil(const XPoint3* coins) const {
    return CalculeDistanceOeil(GetPosViseur(coins));
}

double Viseur::DistanceLat(const XPoint3* coins) const {
    return CalculeDistanceLat(GetPointProche(coins));
}

bool Viseur::IsInSight(const PFace4& face) const {
    return IsInSight(face.GetPoints());
}

XPoint3 Viseur::GetPointProche(const PFace4& face) const {
    return GetPointProche(face.GetPoints());
}

// ---- Plane ----

XPoint3 Viseur::GetPointProche(const XPlan& plan) const {
    if (!IsReady()) {
        KOR_SET_BUG(451, kClasse);
        return plan.GetOrigine();
    }
    if (fType == kPonctuel) return plan.Projette(fCible);
    XDroite visee;
    GetDroiteVisee(visee);
    return visee.PlusProche(plan);
}

// ---- Bounding box ----

bool Viseur::IsInSight(const Envelope& boite) const {
    if (!IsReady()) {
        KOR_SET_BUG(458, kClasse);
        return true;
    }
    return Liste()->ExactVoir(boite) != kVI;
}

XPoint3 Viseur::GetPointProche(const Envelope& boite) const {
    const XPoint3& k = boite.GetCentre();
    XPoint3 s = CalculPosViseur(k);
    double r = boite.GetRayon();
    XVecteur3 ks = s - k;
    double l = ks.Norme();
    // The box is treated as a sphere of its radius. Returning here also keeps a zero l out of the
    // division; with r = 3 and l = 12 the offset is scaled by 0.25.
    if (r >= l) return s;
    return k + ks * (r / l);
}

XPoint3 Viseur::GetPosViseur(const Envelope& boite) const {
    return CalculPosViseur(GetPointProche(boite));
}

double Viseur::DistanceOeil(const Envelope& boite) const {
    return CalculeDistanceOeil(GetPosViseur(boite));
}

double Viseur::DistanceLat(const Envelope& boite) const {
    return CalculeDistanceLat(GetPointProche(boite));
}

// ---- Circle or arc ----

bool Viseur::IsInSight(const PCercle& cercle) const {
    if (!IsReady()) {
        KOR_SET_BUG(457, kClasse);
        return true;
    }
    // The whole turn cut by the mask marks hidden what lies inside the sight; inverted, what is
    // kept lies inside. Keeping only the arc's own range leaves what is both.
    PCercle entier;
    entier.Init(cercle);
    entier.SetEntier();
    CoupSegE coupe;
    Liste()->Couper(entier, coupe);
    // If the sight covers 80 to 100 degrees of the turn, the inversion leaves only that range
    // visible; an arc from 0 to 90 then keeps 80 to 90 and is in sight.
    coupe.Inverser();
    CoupSegE arc;
    cercle.GetCoupInterne(arc);
    coupe.AjouterPA(arc, kCA);
    return coupe.VisibleGlobal() != kCA;
}

XPoint3 Viseur::GetPointProche(const PCercle& cercle) const {
    XPlan plan;
    cercle.GetPlan(plan);
    // The plane overload wants a ready sight; without one the search starts from the plane's
    // origin.
    return cercle.GetProche(GetPointProche(plan));
}

XPoint3 Viseur::GetPosViseur(const PCercle& cercle) const {
    return CalculPosViseur(GetPointProche(cercle));
}

double Viseur::DistanceOeil(const PCercle& cercle) const {
    return CalculeDistanceOeil(GetPosViseur(cercle));
}

double Viseur::DistanceLat(const PCercle& cercle) const {
    return CalculeDistanceLat(GetPointProche(cercle));
}

// ---- Block ----

bool Viseur::IsInSightBloc(const Envelope& boite, const PFace4* faces) const {
    // The box test only rejects early. Passing it is not enough: a sight lying between the faces
    // without touching one answers false.
    if (!IsInSight(boite)) return false;
    for (int32_t i = 0; i < 6; ++i)
        if (IsInSight(faces[i])) return true;
    return false;
}

XPoint3 Viseur::GetPointProcheBloc(const PFace4* faces) const {
    XPoint3 meilleur = GetPointProche(faces[0]);
    double lat = CalculeDistanceLat(meilleur);
    for (int32_t i = 1; i < 6; ++i) {
        XPoint3 p = GetPointProche(faces[i]);
        double d = CalculeDistanceLat(p);
        // The strict comparison keeps the lower face on a tie: lateral distances 2, 1.5, 1.5, 3,
        // 3, 3 give face 1.
        if (d < lat) {
            meilleur = p;
            lat = d;
        }
    }
    return meilleur;
}

XPoint3 Viseur::GetPosViseurBloc(const PFace4* faces) const {
    return CalculPosViseur(GetPointProcheBloc(faces));
}

double Viseur::DistanceOeilBloc(const PFace4* faces) const {
    // Each block measure searches the six faces again; a caller wanting several can keep the point
    // from GetPointProcheBloc and derive them from it.
    return CalculeDistanceOeil(GetPosViseurBloc(faces));
}

double Viseur::DistanceLatBloc(const PFace4* faces) const {
    return CalculeDistanceLat(GetPointProcheBloc(faces));
}
