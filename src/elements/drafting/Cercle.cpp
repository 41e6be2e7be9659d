/*
 * The circle or arc is held as three stored points, start, end and intermediate, and its centre,
 * radius, normal, angles and box are worked out from them again at each call. The geometry reads
 * the points through Transforme, so it sees them as the database places them, while the record,
 * the coherence test and ModifierElem work on the stored points. Drawing and the perspective go
 * through one shape, a whole circle when EstPlein holds and an arc otherwise. Picking and the
 * section test use the same choice through GetSupportArc.
 */
#include "elements/drafting/Cercle.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/GeoFonctions.h"
#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqListe.h"
#include "hidden/EqPers.h"
#include "hidden/PCercle.h"
#include "hidden/PrmPers.h"
#include "hidden/ProcActionPers.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/settings/CercleParam.h"
#include "model/elements/Historique.h"
#include "model/elements/ProcAction.h"
#include "model/services/TraceServices.h"

#include <algorithm>
#include <cmath>

// The angle of the unit vector w in the frame u, v, over one turn from -5π/4 to 3π/4 instead of
// the usual -π to π. The quadrant tests keep the larger of the two components as divisor, so no
// quotient comes near a division by zero for a w lying in that plane. For x = -0.6, y = 0.8 it
// gives 2.214; for x = -0.8, y = 0.6 it gives -3.785, one turn below 2.498. GetParam puts such
// jumps right.
double Angle3Vec(const XVecteur3& u, const XVecteur3& v, const XVecteur3& w) {
    const double x = w * u;
    const double y = w * v;
    if (x > 0.707) return std::atan(y / x);
    if (x >= -0.707) return y > 0 ? std::atan(-x / y) + kPi / 2 : std::atan(-x / y) - kPi / 2;
    return std::atan(y / x) - kPi;
}

Cercle::Cercle() {
    SetTaille(sizeof(Cercle));
}

// The points come as start, end, intermediate, whereas the record and GetPt put the intermediate
// one second; all three have the same type, so a swap would compile.
void Cercle::ICercle(const XPoint3& debut, const XPoint3& fin, const XPoint3& inter, BaseDD* base,
                     ElemParam* p) {
    IElemBase(base, p);
    fDebut = debut;
    fFin = fin;
    fInter = inter;
}

// Without a database the stored point is answered unchanged.
XPoint3 Cercle::Transforme(const XPoint3& p) const {
    XPoint3 t = p;
    if (GetBase()) GetBase()->TransformePt(&t);
    return t;
}

XPoint3* Cercle::GetPDep(XPoint3* out) const {
    *out = Transforme(fDebut);
    return out;
}

XPoint3* Cercle::GetPFin(XPoint3* out) const {
    *out = Transforme(fFin);
    return out;
}

XPoint3* Cercle::GetPInter(XPoint3* out) const {
    *out = Transforme(fInter);
    return out;
}

// ---- Geometry

XPoint3* Cercle::GetCentre(XPoint3* out) const {
    out->Init();
    CentreCercle3Pt(Transforme(fDebut), Transforme(fFin), Transforme(fInter), *out);
    return out;
}

double Cercle::GetRayon() const {
    XPoint3 c;
    GetCentre(&c);
    return Distance(c, Transforme(fInter));
}

// Start, intermediate and end turn counterclockwise about this normal, so exchanging start and end
// reverses it.
XVecteur3 Cercle::GetNormale() const {
    const XPoint3 a = Transforme(fDebut);
    const XPoint3 b = Transforme(fFin);
    const XPoint3 m = Transforme(fInter);
    XVecteur3 n = (m - a) ^ (b - m);
    n.Normer(1);
    return n;
}

XVecteur3 Cercle::GetNormal(uint32_t) {
    return GetNormale();
}

void Cercle::GetPlan(XPlan& plan, uint32_t) {
    plan.Init(Transforme(fDebut), Transforme(fFin), Transforme(fInter));
}

int16_t Cercle::GetPt(XPoint3* out, uint32_t n) {
    switch (n) {
    case 0:
        GetCentre(out);
        return 0;
    case 1:
        GetPDep(out);
        return 0;
    case 2:
        GetPInter(out);
        return 0;
    case 3:
        GetPFin(out);
        return 0;
    default:
        return -1;
    }
}

// The number, as GetPt takes it, of the nearest of the three points; the centre (0) is not a
// candidate. The comparison is strict, so at equal distances the lower number wins, and 0 means
// that none lay nearer than the starting bound.
uint32_t Cercle::CoinProche(XPoint3* p) {
    double best = 134217727.0;
    uint32_t found = 0;
    for (uint32_t n = 1; n <= 3; ++n) {
        XPoint3 c;
        GetPt(&c, n);
        const double d = Distance(c, *p);
        if (d < best) {
            best = d;
            found = n;
        }
    }
    return found;
}

// Moves p to the nearest point of the whole circle: dropped onto the plane along the normal, then
// pushed out or in to the radius. The ends of an arc are not considered, so the result may lie
// outside the arc.
void Cercle::PointProche(XPoint3* p) {
    XPoint3 o;
    GetCentre(&o);
    const XVecteur3 n = GetNormale();
    const XPoint3 projete = *p - n * (n * (*p - o));
    XVecteur3 v = projete - o;
    // A point on the circle's axis has no direction of its own, every point of the circle being
    // equally near; the start point's direction is taken.
    if (v.EstVide()) v = Transforme(fDebut) - o;
    v.Normer(GetRayon());
    *p = o + v;
}

// The radius vector towards p, not the normal of the plane. The work is done on a copy because
// PointProche overwrites its argument.
XVecteur3 Cercle::VecteurNormal(XPoint3* p) {
    XPoint3 o;
    GetCentre(&o);
    XPoint3 q = *p;
    PointProche(&q);
    return q - o;
}

double Cercle::DistPtElem(XPoint3* p) {
    XPoint3 o;
    GetCentre(&o);
    const XVecteur3 n = GetNormale();
    const XVecteur3 v = *p - o;
    // The double cross product is v without its part along the normal. Brought to the radius, it
    // leads to the near point of the circle, and its opposite to the far one. In the plane, with
    // radius 5 and p at 8 from the centre, the two lengths are 13 and 3, and 3 is answered.
    XVecteur3 d = (n ^ v) ^ n;
    d.Normer(GetRayon());
    return std::min((v + d).Norme(), (v - d).Norme());
}

// Start and end may coincide; only the intermediate point has to differ from both.
bool Cercle::IsCoherent() {
    return fDebut.IsCoherent() && fFin.IsCoherent() && fInter.IsCoherent() && !(fFin == fInter) &&
           !(fDebut == fInter);
}

// Gives the curve as centre + u·cos t + v·sin t, u and v having the radius as length, for t from
// debut to fin. The range always increases, so debut may be the angle of the end point: a caller
// must not take it for the start.
void Cercle::GetParam(double* debut, double* fin, double* pas, uint32_t* nombre, XPoint3* centre,
                      XVecteur3* u, XVecteur3* v) const {
    const XVecteur3 n = GetNormale();
    const double r = GetRayon();
    XPoint3 o;
    GetCentre(&o);
    *centre = o;
    XVecteur3 du, dv;
    XPlan(o, n).GetVecDir(du, dv);
    auto angle = [&](const XPoint3& p) {
        XVecteur3 w = Transforme(p) - o;
        w.Normer(1);
        return Angle3Vec(du, dv, w);
    };
    double a1 = angle(fDebut);
    const double am = angle(fInter);
    double a2 = angle(fFin);
    *u = du * r;
    *v = dv * r;

    // The three angles lie within one turn, so their order tells where the arc passes the cut of
    // Angle3Vec. With start 0.5, intermediate 2 and end 1 the arc runs from 1 to 0.5 + 2π, about
    // 6.78. With start 2, intermediate 0.5 and end 1 it runs from 2 - 2π, about -4.28, to 1. An
    // intermediate angle between a larger start and a smaller end needs only the exchange.
    if (a1 < am && am < a2) {
        // Already increasing through the intermediate point.
    } else if (am > a1 && am > a2) {
        if (a1 < a2) {
            const double s = a2;
            a2 = a1 + k2Pi;
            a1 = s;
        } else if (a1 > a2) {
            a2 += k2Pi;
        }
    } else if (am < a1) {
        if (a2 > am && a2 > a1) {
            const double s = a1;
            a1 = a2 - k2Pi;
            a2 = s;
        } else if (a2 > am && a1 > a2) {
            a1 -= k2Pi;
        } else if (a2 < am) {
            std::swap(a1, a2);
        }
    }
    *debut = a1;
    *fin = a2;
    double steps = std::nearbyint((a2 - a1) / kPasTrace);
    // Written as a negation so that a NaN also gives one step. The step is then recomputed from
    // the rounded count, so that the steps fill the range exactly.
    if (!(steps >= 1)) steps = 1;
    *nombre = uint32_t(std::min(steps, 4294967295.0));
    *pas = (a2 - a1) / double(*nombre);
}

// ---- Element operations

void Cercle::GetVElemParam(ElemParam* p) const {
    if (!p) return;
    if (p->GetKind() == ElemParam::kCercleParam) {
        auto* settings = static_cast<CercleParam*>(p);
        settings->fTexture.Set(GetTexture());
        settings->fEpaisseur.Set(GetEpaisseur());
        settings->fRayon.Set(GetRayon());
        settings->fCouleur.Set(GetCouleur(1));
    }
    GetElemParam(p);
}

namespace {

// A box being grown point by point.
struct Boite {
    XPoint3 min, max;
    void Debut(const XPoint3& p) { min = max = p; }
    void Ajoute(const XPoint3& p) {
        min = XPoint3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = XPoint3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
};

} // namespace

int16_t Cercle::CalculEncombrement() {
    XPoint3 o;
    GetCentre(&o);
    const double r = GetRayon();
    XVecteur3 w = GetNormale() * r;

    // The dominant axis D of the normal and the two axes P, Q that follow it in the cyclic order.
    const XVecteur3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    XVecteur3 D = Y, P = Z, Q = X;
    double wD = w.y;
    if (std::fabs(w.x) < std::fabs(w.z) && std::fabs(w.y) < std::fabs(w.z)) {
        D = Z, P = X, Q = Y;
        wD = w.z;
    } else if (std::fabs(w.y) < std::fabs(w.x) && std::fabs(w.z) < std::fabs(w.x)) {
        D = X, P = Y, Q = Z;
        wD = w.x;
    }
    // Two perpendicular radius vectors of the circle with ex ^ ey along +D. For a normal along D
    // they are Q ^ w and w ^ P; for any other normal Q ^ w is brought to the radius and ey is
    // turned a quarter from it in the circle's plane.
    XVecteur3 ex = Q ^ w;
    ex.Normer(r);
    XVecteur3 ey = w ^ ex;
    ey.Normer(wD >= 0 ? r : -r);

    Boite b;
    // The circle lies inside the square of side 2r drawn around it in its plane, so the square's
    // four corners are enough to bound it.
    if (EstPlein()) {
        b.Debut(o);
        b.Ajoute(o + ex + ey);
        b.Ajoute(o + ex - ey);
        b.Ajoute(o - ex + ey);
        b.Ajoute(o - ex - ey);
    } else {
        XPoint3 a = Transforme(fDebut);
        XPoint3 e = Transforme(fFin);
        const XPoint3 m = Transforme(fInter);
        // The product is negative when the arc turns counterclockwise about D through the
        // intermediate point. Otherwise the ends are exchanged, so that the angles measured from
        // ex towards ey grow from a to e.
        if (D * ((a - m) ^ (e - m)) >= 0) Swap(a, e);
        b.Debut(a);
        b.Ajoute(e);
        auto angle = [&](const XPoint3& p) {
            XVecteur3 n = p - o;
            n.Normer(1);
            TAngle t;
            double radians = 0;
            t.SetAnglePente(n * ey, n * ex, &radians);
            return radians;
        };
        const double a1 = angle(a);
        TAngle fenetre(angle(e), a1);
        const double a2 = fenetre.GetAngleRadian();
        // An arc reaches beyond its ends only where it passes a quarter point. With radius 5 about
        // the origin in the XY plane, from 45° to 135°, the ends give y = 3.54 and the quarter at
        // 90° raises the top to 5. The quarters at 0°, 180° and 270° fall outside the window.
        const XPoint3 quarts[4] = {o + ex, o + ey, o - ex, o - ey};
        for (int k = 0; k < 4; ++k) {
            const double t = TAngle(k * kPi / 2, a1).GetAngleRadian();
            if (a1 < t && t < a2) b.Ajoute(quarts[k]);
        }
    }
    SetEncombrement(b.min, b.max);
    return 1;
}

// With a history, and unless only is 1, the matrix goes to the history and the points are not
// touched here. Otherwise the stored points themselves are transformed. The element is marked
// modified even when m is null.
int16_t Cercle::ModifierElem(TMatrice4* m, uint8_t only) {
    Modified();
    Historique* h = nullptr;
    if (only == 1 || GetHistorique(&h) != 0) {
        if (m) {
            fDebut = m->Transforme(fDebut);
            fFin = m->Transforme(fFin);
            fInter = m->Transforme(fInter);
        }
    } else if (h && m) {
        h->Modifier(m);
    }
    return 1;
}

// The pen is given before the shape. GetTailleCer and CreeCer both run this method, one to count
// and one to fill, so whatever it emits must be the same in both passes.
int32_t Cercle::DoExplosion(ProcAction& visitor) {
    visitor.ActionPlume(uint32_t(int32_t(GetTexture())), uint32_t(int32_t(GetEpaisseur())),
                        GetCouleur(visitor.couleurReelle), GetPattern());
    XPoint3 a, e, m;
    GetPDep(&a);
    GetPFin(&e);
    GetPInter(&m);
    if (EstPlein())
        visitor.ActionCer(a, e, m);
    else
        visitor.ActionArc(a, e, m);
    return 0;
}

void Cercle::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    PrepareTrace(drawing);
    XPoint3 a, e, m;
    GetPDep(&a);
    GetPFin(&e);
    GetPInter(&m);
    const bool plein = EstPlein();
    gTraceServices->AvecProcDessin(drawing, ProcAction::kModeTrace, [&](ProcAction& visitor) {
        if (plein)
            visitor.ActionCer(a, e, m);
        else
            visitor.ActionArc(a, e, m);
    });
}

int32_t Cercle::CoupeGreen(TDessin* drawing) {
    XPoint3 origine;
    XVecteur3 normale;
    if (!gTraceServices->GetPlanTravail(drawing, origine, normale)) return 0;
    const PCercle cercle = GetSupportArc();
    XPoint3 o;
    GetCentre(&o);
    const double r = GetRayon();

    int32_t codes[2] = {0, 0};
    // The section is tested against two planes, the working plane moved by 1 to each side.
    const double ecarts[2] = {1, -1};
    for (int i = 0; i < 2; ++i) {
        XPlan plan(origine, normale);
        plan.Ecarter(ecarts[i]);
        // With its centre at least a radius away, the circle cannot cross the plane, and the side
        // of the centre holds for all of it. Nearer, the curve itself has to be cut.
        if (plan.Distance(o) >= r) {
            codes[i] = plan.Voir(o);
        } else {
            CoupSegE coupe;
            cercle.Coupe(plan, coupe);
            codes[i] = coupe.VisibleGlobal();
        }
    }
    // Different codes mean that the two planes see the circle differently; equal codes count only
    // when both are kPA.
    return codes[0] != codes[1] || codes[1] == kPA ? 1 : 0;
}

// Only the first mask of the list is consulted, and the bounding box is tested in place of the
// curve. No list or an empty one gives false.
bool Cercle::IsIn(EqListe* masks) {
    EqPers* mask = masks ? masks->GetFirst() : nullptr;
    if (!mask) return false;
    XPoint3 min, max;
    GetEncombrement(&min, &max);
    Envelope boite;
    boite.InitMinMax(min, max);
    return mask->ExactVoir(boite) == kCA;
}

// ---- Record

OSErr Cercle::Read(TKorFile* file) {
    const OSErr err = ElementTEB::Read(file);
    if (err) return err;
    XPoint3 debut, inter, fin;
    int32_t reserve = 0;
    OSErr own = 0;
    // The three points and the reserve at once when the stream holds them, else one by one.
    if (const unsigned char* at = file->PlaceLecture(3 * TKorFile::kTaillePoint + 4)) {
        TKorFile::PrendrePoint(at, &debut);
        TKorFile::PrendrePoint(at, &inter);
        TKorFile::PrendrePoint(at, &fin);
        TKorFile::Prendre(at, &reserve);
    } else {
        // A braced list is evaluated from left to right, which keeps the reads in record order:
        // start, intermediate, end, reserve.
        own = OrErr({file->Read(&debut, 1), file->Read(&inter, 1), file->Read(&fin, 1),
                     file->Read(&reserve)});
    }
    // The members change only when the whole block was read, so a failure here leaves the former
    // three points together.
    if (own == 0) {
        fDebut = debut;
        fInter = inter;
        fFin = fin;
        fReserve = reserve;
    }
    return own;
}

// Both branches must keep the order that Read expects. The circle's own fields are written even
// after an error of the base part, and that error is still answered.
OSErr Cercle::Write(TKorFile* file) {
    const OSErr err = ElementTEB::Write(file);
    static_assert(sizeof(fReserve) == 4);
    if (unsigned char* at = file->PlaceEcriture(3 * TKorFile::kTaillePoint + 4)) {
        TKorFile::PoserPoint(at, fDebut);
        TKorFile::PoserPoint(at, fInter);
        TKorFile::PoserPoint(at, fFin);
        TKorFile::Poser(at, fReserve);
        return err;
    }
    return OrErr({err, file->Write(&fDebut, 1), file->Write(&fInter, 1), file->Write(&fFin, 1),
                  file->Write(&fReserve)});
}

void Cercle::DoNeedDiskSpace(int32_t& total) const {
    ElementTEB::DoNeedDiskSpace(total);
    // The base call has counted its own part, so only the difference is added.
    total += kDiskSize - ElementTEB::kDiskSize;
}

// ---- Perspective

uint32_t Cercle::GetTailleCer() const {
    ProcActionNbCerPers compte;
    compte.RAZ();
    if (const_cast<Cercle*>(this)->DoExplosion(compte) != 0) KOR_SET_BUG(744, "Cercle");
    const uint64_t taille = compte.GetTailleNecessaire();
    // Held at the largest 32-bit value: a wrapped size would announce a buffer far too small.
    return taille > UINT32_MAX ? UINT32_MAX : uint32_t(taille);
}

// The buffer must already be in prm; without one a bug is reported and nothing is built.
void Cercle::CreeCer(PrmPers& prm) const {
    if (!prm.GetObjet()) {
        KOR_SET_BUG(745, "Cercle");
        return;
    }
    ProcActionCerPers collecte;
    collecte.SetBuffer(prm.GetObjet());
    collecte.SetAttribut(GetAttributPers(*this, prm));
    if (const_cast<Cercle*>(this)->DoExplosion(collecte) != 0) KOR_SET_BUG(746, "Cercle");
}

// ---- Picking

PCercle Cercle::GetSupportArc() const {
    XPoint3 a, e, m;
    GetPDep(&a);
    GetPFin(&e);
    GetPInter(&m);
    PCercle cercle;
    cercle.InitArc(a, e, m);
    if (EstPlein()) cercle.SetEntier();
    return cercle;
}

bool Cercle::IsInSight(Viseur& sight) {
    return sight.IsInSight(GetSupportArc());
}

XPoint3 Cercle::GetPointProche(Viseur& sight) {
    return sight.GetPointProche(GetSupportArc());
}

double Cercle::DistanceOeil(Viseur& sight) {
    return sight.DistanceOeil(GetSupportArc());
}

double Cercle::DistanceLat(Viseur& sight) {
    return sight.DistanceLat(GetSupportArc());
}
