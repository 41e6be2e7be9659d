/*
 * Implements a straight segment element: its geometry, its reconstruction from a history, its
 * record and its part in sections and perspective. The two ends are stored in the database's
 * coordinates; GetPt1 and GetPt2 transform them for picking, drawing and perspective, while
 * Allonger, the record and the InterBip and InterDroite methods use the stored values.
 * ExecuteHisto picks one of three builders, which rewrite the ends from constrained points and
 * answer -1 when no usable segment results. Sections go through CreeObjCoupe plane by plane and
 * slab by slab, and line crossings through InterDroite2 into InterBip2.
 */
#include "elements/drafting/Segment3.h"

#include "elements/drafting/Cercle.h"
#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqListe.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/elements/ProcAction.h"
#include "model/services/TraceServices.h"
#include "model/settings/SegParam.h"

#include <algorithm>
#include <cmath>

// Finds the feet of the tangents from P to the circle of centre K, radius r and normal n; answers
// how many were written to out, or -1 when P is inside the circle. The caller provides room for
// two points and a P in the circle's plane. With r = 3 and P at (5, 0) from K, h is 4 and the feet
// are (1.8, 2.4) and (1.8, -2.4).
int16_t PointTangentCercle(const XPoint3& K, double r, const XVecteur3& n, const XPoint3& P,
                           XPoint3* out) {
    const double b = Distance(K, P);
    if (r > b) return -1;
    // Radius, tangent and the line from K to P form a right triangle, so h is the tangent's
    // length; the test above keeps the root's argument from going negative.
    const double h = std::sqrt(b * b - r * r);
    if (P == K) return 0;
    if (r - h > b || b > r + h) return 0;
    // A single foot arises when r or h is 0: with P on the circle, h is 0, b equals r and the foot
    // is P itself.
    if (b == r + h || b == r - h) {
        out[0] = K + (P - K) * (r / b);
        return 1;
    }
    XVecteur3 u = P - K;
    u.Normer(1);
    XVecteur3 w = n ^ (P - K);
    w.Normer(1);
    // Seen from K, a foot lies r along u and h across it; that vector has length b, so Normer
    // brings it back to the radius.
    XVecteur3 t0 = u * r + w * h;
    XVecteur3 t1 = u * r - w * h;
    out[0] = K + t0.Normer(r);
    out[1] = K + t1.Normer(r);
    return 2;
}

Segment3::Segment3() {
    SetTaille(sizeof(Segment3));
}

void Segment3::ISegment3(const XPoint3* first, const XPoint3* second, BaseDD* base, ElemParam* p) {
    IElemBase(base, p);
    fPt1 = *first;
    fPt2 = *second;
}

XPoint3 Segment3::Transforme(const XPoint3& p) const {
    XPoint3 t = p;
    if (GetBase()) GetBase()->TransformePt(&t);
    return t;
}

XPoint3 Segment3::GetPt1() const {
    return Transforme(fPt1);
}

XPoint3 Segment3::GetPt2() const {
    return Transforme(fPt2);
}

XPoint3* Segment3::GetPt1(XPoint3* out) const {
    *out = GetPt1();
    return out;
}

XPoint3* Segment3::GetPt2(XPoint3* out) const {
    *out = GetPt2();
    return out;
}

XVecteur3 Segment3::GetDir() const {
    return GetPt2() - GetPt1();
}

// ---- Picking geometry

void Segment3::GetSegment(uint32_t, XPoint3& first, XPoint3& second) {
    first = GetPt1();
    second = GetPt2();
}

int16_t Segment3::GetPt(XPoint3* out, uint32_t n) {
    switch (n) {
    case 0:
        *out = GetPt1();
        return 0;
    case 1:
        *out = GetPt2();
        return 0;
    case 2: {
        const XPoint3 a = GetPt1();
        const XPoint3 b = GetPt2();
        *out = XPoint3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        return 0;
    }
    default:
        return -1;
    }
}

// The numbers returned are those GetPt takes. Ties favour the first end over the second and an end
// over the middle: on a segment from 0 to 10, position 4 gives 2, but 2.5, equally far from the
// first end and the middle, gives 0.
uint32_t Segment3::CoinProche(XPoint3* p) {
    XPoint3 a, b, m;
    GetPt(&a, 0);
    GetPt(&b, 1);
    GetPt(&m, 2);
    const double d1 = Distance(a, *p);
    const double d2 = Distance(b, *p);
    const double dm = Distance(m, *p);
    const double d = std::min(d1, 2e20);
    if (std::min(d, d2) > dm) return 2;
    if (d > d2) return 1;
    return 0;
}

// Drops p onto the segment's infinite line through the plane that holds p and is perpendicular to
// it, so the foot may lie beyond the ends: for a segment from (0, 0, 0) to (10, 0, 0), (15, 4, 0)
// becomes (15, 0, 0). A segment of no length has no such plane and leaves p alone.
void Segment3::PointProche(XPoint3* p) {
    const XPoint3 a = GetPt1();
    const XPoint3 b = GetPt2();
    if (a == b) return;
    XDroite ligne;
    ligne.Init(a, b);
    XPoint3 pied;
    if (ligne.Intersection(XPlan(*p, b - a), pied)) *p = pied;
}

double Segment3::DistPtElem(XPoint3* p) {
    XDroite ligne;
    ligne.InitFini(GetPt1(), GetPt2());
    return Distance(*p, ligne.PlusProche(*p));
}

XVecteur3 Segment3::VecteurNormal(const XVecteur3& v, XPoint3*) const {
    return GetDir() ^ v;
}

// Moves one end to the foot of p on the segment's line, which may lengthen or shorten it; a
// non-zero which picks the second end. The stored ends are used, so p has to be in the database's
// coordinates.
int16_t Segment3::Allonger(const XPoint3& p, int16_t which) {
    if (fPt1 == fPt2) return -1;
    XDroite ligne;
    ligne.Init(fPt1, fPt2);
    XPoint3 point;
    if (!ligne.Intersection(XPlan(p, fPt2 - fPt1), point)) return -1;
    if (which)
        fPt2 = point;
    else
        fPt1 = point;
    return 0;
}

// ---- Histories

bool Segment3::AuMemeEndroit(const XPoint3& a, const XPoint3& b) {
    // The tolerance grows with the largest coordinate of a and is at least 1e-9: at coordinates
    // around 100000 each axis may differ by 0.0001. The comparison is negated so that a NaN counts
    // as different.
    double echelle = 1;
    for (double v : {a.x, a.y, a.z})
        echelle = std::max(echelle, std::fabs(v));
    for (double d : {a.x - b.x, a.y - b.y, a.z - b.z})
        if (!(std::fabs(d) <= 1e-9 * echelle)) return false;
    return true;
}

int16_t Segment3::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    const uint32_t n = history->GetNumFonction();
    if (n < kHistoSeg || n > kHistoSegParallele) return -1;
    // The range test above keeps the unsigned subtraction from wrapping; each bit stands for one
    // function number counted from kHistoSeg.
    const uint32_t bit = 1u << (n - kHistoSeg);
    constexpr uint32_t kSeg = 1u << 0 | 1u << 1 | 1u << 5 | 1u << 6 | 1u << 7;
    constexpr uint32_t kPerPar = 1u << 2 | 1u << 3;
    constexpr uint32_t kTang = 1u << 4;
    if (bit & kSeg) return FCreaSeg(history);
    if (bit & kPerPar) return FCreaSegPerPar(history);
    if (bit & kTang) return FCreaSegTang(history);
    return -1;
}

int16_t Segment3::FCreaSeg(Historique* history) {
    const uint32_t n = history->GetNumFonction();
    Modified();
    XPoint3 a, b;
    int16_t code = OrErr({history->GetPt(&a, 1, GetBase()), history->GetPt(&b, 2, GetBase())});
    // Coinciding points stop here with the old ends still in place, though the element is already
    // marked modified.
    if (a == b) return -1;
    fPt1 = a;
    fPt2 = b;
    if (n == kHistoSegLong || n == kHistoSegLongMil) {
        double longueur = 0;
        const int16_t lu = history->GetParam(&longueur, 1);
        code = int16_t(code | lu);
        if (lu == 0) {
            // From (0, 0, 0) and (4, 0, 0) with a length of 10, kHistoSegLong keeps the first end
            // and puts the second at (10, 0, 0); kHistoSegLongMil keeps the middle and gives (-3,
            // 0, 0) and (7, 0, 0). If the length cannot be read, the ends stay at the points read
            // and the code reports it.
            XVecteur3 d = b - a;
            if (n == kHistoSegLong) {
                fPt2 = a + d.Normer(longueur);
            } else {
                const XPoint3 m((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
                d.Normer(longueur / 2);
                fPt1 = m - d;
                fPt2 = m + d;
            }
            // A length of 0 would leave no segment.
            if (fPt1 == fPt2) return -1;
        }
    }
    return code;
}

int16_t Segment3::FCreaSegTang(Historique* history) {
    PntC reference;
    const int16_t c1 = history->GetPntC(&reference, 1);
    BaseDD* base = GetBase();
    if (c1 != 0 || !base) return -1;
    const Cercle* cercle = nullptr;
    XPoint3 K;
    double r = 0;
    XVecteur3 n;
    {
        // The circle is used only under the database lock; its centre, radius and normal are
        // copied out so that it is not needed once the lock is released.
        VerrouBase garde(base);
        cercle = dynamic_cast<const Cercle*>(base->GetElem(reference.GetId1()));
        if (!cercle) return -1;
        cercle->GetCentre(&K);
        r = cercle->GetRayon();
        n = cercle->GetNormale();
    }
    XPoint3 first, second;
    const int16_t c2 = history->GetPt(&first, 1, base);
    const int16_t c3 = history->GetPt(&second, 2, base);
    fPt1 = first;
    fPt2 = second;
    n.Normer(1);
    XPoint3 T[2];
    int16_t code = int16_t(c1 | c2 | c3);
    // The second point is the fixed end and the first only a hint: of two tangent points the one
    // nearer to it becomes the first end.
    switch (PointTangentCercle(K, r, n, fPt2, T)) {
    case 1:
        fPt1 = T[0];
        break;
    case 2:
        fPt1 = Distance(T[0], first) < Distance(T[1], first) ? T[0] : T[1];
        break;
    default:
        // Without a tangent the ends keep the two points read, and only the code tells of the
        // failure.
        code = -1;
        break;
    }
    Modified();
    // A second point lying on the circle is its own tangent point, which leaves a segment of no
    // length.
    if (EstUnPoint()) return -1;
    return code;
}

int16_t Segment3::FCreaSegPerPar(Historique* history) {
    const uint32_t n = history->GetNumFonction();
    Modified();
    PntC reference;
    const int16_t c1 = history->GetPntC(&reference, 1);
    BaseDD* base = GetBase();
    if (c1 != 0 || !base) return -1;
    XPoint3 E1, E2;
    {
        VerrouBase garde(base);
        const auto* ref = dynamic_cast<const Segment3*>(base->GetElem(reference.GetId1()));
        if (!ref) return -1;
        E1 = ref->GetPt1();
        E2 = ref->GetPt2();
    }
    XPoint3 first, second;
    const int16_t c2 = history->GetPt(&first, 2, base);
    const int16_t c3 = history->GetPt(&second, 3, base);
    fPt1 = first;
    fPt2 = second;
    if (E1 == E2) return -1;
    const XVecteur3 d = E2 - E1;
    // With a reference along x, a first point (0, 2, 0) and a second (7, 5, 0), the parallel case
    // projects the first onto the plane x = 7 and ends at (7, 2, 0); the other case projects the
    // second onto x = 0 and ends at (0, 5, 0).
    if (n == kHistoSegPar)
        fPt2 = XPlan(fPt2, d).Projette(fPt1);
    else
        fPt2 = XPlan(fPt1, d).Projette(fPt2);
    if (EstUnPoint()) return -1;
    return int16_t(c1 | c2 | c3);
}

// ---- Element operations

void Segment3::GetVElemParam(ElemParam* p) const {
    if (!p) return;
    if (p->GetKind() == ElemParam::kSegParam) {
        auto* settings = static_cast<SegParam*>(p);
        settings->fTexture.Set(GetTexture());
        settings->fEpaisseur.Set(GetEpaisseur());
        settings->fCouleur.Set(GetCouleur(1));
    }
    GetElemParam(p);
}

int16_t Segment3::CalculEncombrement() {
    const XPoint3 a = GetPt1();
    const XPoint3 b = GetPt2();
    SetEncombrement(XPoint3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                    XPoint3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
    return 1;
}

// A history takes the matrix in place of the ends, which then stay as they are until ExecuteHisto
// runs again. Without a matrix nothing moves, yet the element is still marked modified.
int16_t Segment3::ModifierElem(TMatrice4* m, uint8_t only) {
    Historique* h = nullptr;
    if (only == 1 || GetHistorique(&h) != 0) {
        if (m) {
            fPt1 = m->Transforme(fPt1);
            fPt2 = m->Transforme(fPt2);
        }
    } else if (h && m) {
        h->Modifier(m);
    }
    Modified();
    return 1;
}

int32_t Segment3::DoExplosion(ProcAction& visitor) {
    visitor.ActionPlume(uint32_t(int32_t(GetTexture())), uint32_t(int32_t(GetEpaisseur())),
                        GetCouleur(visitor.couleurReelle), GetPattern());
    visitor.ActionSeg(GetPt1(), GetPt2());
    return 0;
}

void Segment3::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    PrepareTrace(drawing);
    gTraceServices->DrawSegment3(drawing, GetPt1(), GetPt2());
}

int32_t Segment3::CoupeGreen(TDessin* drawing) {
    XPoint3 origine;
    XVecteur3 normale;
    if (!gTraceServices->GetPlanTravail(drawing, origine, normale)) return 0;
    const XPlan plan(origine, normale);
    // Sens tells the side of the work plane: an end at 0 or two ends on different sides count as
    // cut, two ends on the same side do not.
    const int16_t s1 = plan.Sens(GetPt1());
    if (s1 == 0) return 1;
    const int16_t s2 = plan.Sens(GetPt2());
    return s2 == 0 || s2 != s1 ? 1 : 0;
}

// ---- Record

OSErr Segment3::Read(TKorFile* file) {
    const OSErr err = ElementTE::Read(file);
    if (err) return err;
    XPoint3 a, b;
    OSErr own = 0;
    // Both points are taken from one block when the file can hand it out, otherwise one by one in
    // the same order. Either way the ends change only when the whole read succeeded.
    if (const unsigned char* at = file->PlaceLecture(2 * TKorFile::kTaillePoint)) {
        TKorFile::PrendrePoint(at, &a);
        TKorFile::PrendrePoint(at, &b);
    } else {
        own = OrErr({file->Read(&a, 1), file->Read(&b, 1)});
    }
    if (own == 0) {
        fPt1 = a;
        fPt2 = b;
    }
    return own;
}

OSErr Segment3::Write(TKorFile* file) {
    // The error is kept rather than returned at once: the points are written even after the common
    // part failed, and both paths report it.
    const OSErr err = ElementTE::Write(file);
    if (unsigned char* at = file->PlaceEcriture(2 * TKorFile::kTaillePoint)) {
        TKorFile::PoserPoint(at, fPt1);
        TKorFile::PoserPoint(at, fPt2);
        return err;
    }
    return OrErr({err, file->Write(&fPt1, 1), file->Write(&fPt2, 1)});
}

void Segment3::DoNeedDiskSpace(int32_t& total) const {
    ElementTE::DoNeedDiskSpace(total);
    total += kDiskSize - ElementTE::kDiskSize;
}

// ---- Perspective

uint32_t Segment3::GetTailleSeg() const {
    return PersSeg::EvalueTaille();
}

void Segment3::CreeSeg(PrmPers& prm) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    const XPoint3 a = GetPt1();
    const XPoint3 b = GetPt2();
    groupe->AjouteSeg(a, b, GetAttributPers(*this, prm));
}

uint32_t Segment3::GetTailleObj(PrmPers& prm) {
    return prm.IsSeg() ? GetTailleSeg() : 0;
}

void Segment3::CreeObj(PrmPers& prm) const {
    if (prm.IsSeg()) CreeSeg(prm);
}

void Segment3::CreeObjCoupe(PrmPers& prm) const {
    const PrmCoupe& coupe = *prm.GetCoupe();
    // Planes are filtered by IsUtilePlan here, while each slab is passed on and CreeObjInterCoupe
    // drops a segment that its clip leaves empty.
    for (int32_t i = 0; i < coupe.GetNbPlan(); ++i)
        if (coupe.IsUtilePlan(i)) CreeFaceCoupe(prm, i);
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        CreeObjInterCoupe(prm, i);
}

void Segment3::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!prm.IsSeg() || !groupe) return;
    XPlan plan;
    prm.GetCoupe()->GetPlan(plan, plane);
    const XPoint3 ab[2] = {GetPt1(), GetPt2()};
    // Both ends must lie near the plane, so a segment that merely crosses it adds nothing here.
    if (!plan.ContientPresque(2, ab)) return;
    // A segment lying in a section plane keeps its own attributes.
    PersSeg seg;
    seg.Init(ab[0], ab[1], GetAttributPers(*this, prm));
    if (!seg.EstVide()) groupe->AjouteSeg(seg);
}

void Segment3::CreeObjInterCoupe(PrmPers& prm, int32_t slab) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!prm.IsSeg() || !groupe) return;
    PersSeg seg;
    seg.Init(GetPt1(), GetPt2(), GetAttributPers(*this, prm));
    // What of the segment lies inside the slab: its bounding planes as a clip.
    if (EqListe* masques = EqPers::fAuxil) {
        // The slab's masks go through a copy of the parameters, so the run's own mask list stays
        // in place. The list fAuxil is shared working storage: it is set up before use and reset
        // afterwards, so no caller may be relying on its contents.
        PrmPers copie;
        copie.Init(prm);
        copie.SetMasque(masques);
        masques->Init(kCA);
        masques->AjouteFixe(kPA);
        prm.GetCoupe()->CreeMasqueInterPlan(copie, slab);
        seg.PartVisible(*masques);
        masques->Init();
    }
    ModifAttribut modif;
    prm.GetCoupe()->GetAttributInter(modif, slab);
    seg.Modifier(modif);
    if (!seg.EstVide()) groupe->AjouteSeg(seg);
}

int32_t Segment3::ExactVisibleGlobal(EqListe& masks) {
    const XPoint3 ab[2] = {GetPt1(), GetPt2()};
    return masks.ExactVoirB(ab);
}

bool Segment3::IsInSight(Viseur& sight) {
    return sight.IsInSight(GetPt1(), GetPt2());
}

XPoint3 Segment3::GetPointProche(Viseur& sight) {
    return sight.GetPointProche(GetPt1(), GetPt2());
}

double Segment3::DistanceOeil(Viseur& sight) {
    return sight.DistanceOeil(GetPt1(), GetPt2());
}

double Segment3::DistanceLat(Viseur& sight) {
    return sight.DistanceLat(GetPt1(), GetPt2());
}

namespace {

// How far from the line a b the crossing found on a segment may lie: 0.5 mm.
constexpr double kToleranceCroisement = 50;

} // namespace

// The answer is a distance from a, whereas InterBip2 gives a coefficient along its line; the two
// values are not interchangeable.
int32_t Segment3::InterBip(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    if (max <= 0) {
        KOR_SET_BUG(170, "Segment3");
        return 0;
    }
    XDroite s;
    s.InitFini(fPt1, fPt2);
    XDroite t;
    t.InitFini(a, b);
    double u = 0;
    if (!s.Intersecte(t, u)) return 0;
    const XPoint3 p = s.GetPoint(u);
    if (t.Distance(p) > kToleranceCroisement) return 0;
    out[0] = Distance(a, p);
    return 1;
}

int32_t Segment3::InterBip2(XDroite& line, double* out, int32_t max) {
    if (max <= 0) return 0;
    XDroite s;
    s.InitFini(fPt1, fPt2);
    XPoint3 p;
    XPoint3 q;
    // The crossing is computed both ways round and the two points must agree, which rejects lines
    // that pass each other at a distance.
    if (!line.Intersection(s, p) || !s.Intersection(line, q)) return 0;
    if (!p.EstProcheDe(q)) return 0;
    out[0] = line.GetCoef(p);
    return 1;
}

int32_t Segment3::InterDroite2(XDroite& line, double* out, int32_t max) {
    // The stored segment's box, given a thickness where it is flat so that it still clips a line
    // that meets it.
    Envelope boite;
    boite.InitMinMax(
        XPoint3(std::min(fPt1.x, fPt2.x), std::min(fPt1.y, fPt2.y), std::min(fPt1.z, fPt2.z)),
        XPoint3(std::max(fPt1.x, fPt2.x), std::max(fPt1.y, fPt2.y), std::max(fPt1.z, fPt2.z)));
    boite.Gonfle();
    XPlan plans[6];
    if (boite.CreeAntiEq(plans) != kPA) return 0;
    // A copy is clipped, so the caller's line is unchanged. InterDroiteCoupe applies the
    // coefficient found on this copy to the full line, so shortening must not alter how
    // coefficients are counted.
    XDroite courte;
    courte.Init(line);
    for (const XPlan& plan : plans)
        courte.Raccourci(plan);
    if (courte.EstVide()) return 0;
    return InterBip2(courte, out, max);
}

int32_t Segment3::InterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    XDroite line;
    line.Init(a, b);
    return InterDroite2(line, out, max);
}

int32_t Segment3::InterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                                   PrmCoupe& section) {
    XDroite line;
    line.Init(a, b);
    // A value is in out[0] only after a crossing was found, hence the return before it is read.
    if (InterDroite2(line, out, max) == 0) return 0;
    // out[0] is the crossing's coefficient along the line: the point at that coefficient.
    const XPoint3 p = line.GetPoint(out[0]);
    // A crossing that the section hides (kCA) is answered as none, although out[0] has already
    // been filled in.
    return section.IsAffichable(p) != kCA ? 1 : 0;
}
