/*
 * Gathers a candidate from each search that the switches allow and that succeeds, then resolves
 * them all and returns the one nearest the target. Intersection, nearest point and extremity must
 * pass PntCIsOK; points found in the view were already selected by their own search, and the two
 * cuts by the work plane enter without that test. Steps may unlock the base, so the nearest
 * element is carried between them by ID and fetched again. The lock state read on entry governs
 * every unlock.
 */
#include "tools/commun/ChercherPntC.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/PlanProj.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/PntC.h"
#include "model/settings/PrefSnap.h"

#include <cmath>

namespace {

// The candidates of one request, in search order.
class Candidats {
public:
    // Insertion order matters, since the final choice settles ties by the lower index. A point
    // beyond the table's size would be dropped, not written past its end.
    void Ajoute(const PntC& p) {
        if (fNb < kNbCandidatsSnap) fTable[fNb++] = p;
    }
    int Nb() const { return fNb; }
    const PntC& operator[](int i) const { return fTable[i]; }

private:
    PntC fTable[kNbCandidatsSnap];
    int fNb = 0;
};

// Packs two signed 16-bit numbers, face in the high part: face 2 and edge 3 give 131075. A
// negative edge borrows from the face, so face 2 and edge -1 give 131071, and unpacking must take
// the low half as signed first.
int32_t FaceArete(int32_t face, int32_t edge) {
    return int32_t(int16_t(face)) * 65536 + int32_t(int16_t(edge));
}

} // namespace

uint8_t PntCIsOK(BaseDD& base, PntC* point, double* distance, XPoint3* input, double radius,
                 TDessin* dessin) {
    XPoint3 p;
    const int16_t erreur = point->GetPt(&p, &base);
    Projection* proj = dessin ? dessin->GetProj() : nullptr;
    // Without a projection the distance is measured in space. With one, it is the straight
    // distance in the view, so offsets of 3 and 4 give 5, not the 7 that the numbered-point
    // searches would count.
    if (!proj) {
        *distance = Distance(p, *input);
        return erreur == 0 && *distance <= radius;
    }
    const XPoint2 a = proj->Projette(p);
    const XPoint2 b = proj->Projette(*input);
    *distance = std::hypot(a.x - b.x, a.y - b.y);
    return erreur == 0 && *distance <= radius;
}

uint8_t ChercherPntC(BaseDD& base, TDessin* dessin, XPoint3* input, PntC* result,
                     PrefSnap* switches, double radius, uint32_t flags, uint8_t option,
                     FiltrePick filtre) {
    const bool verrouillee = base.IsLocked();
    auto unlock = [&] {
        if (!verrouillee) base.Unlock();
    };
    // Done before any return, so that a caller who gets 0 still holds a usable point.
    result->Init(input);
    const uint8_t* s = switches->fSwitch;
    if (!s[PrefSnap::kSnap]) return 0;

    const bool z = s[PrefSnap::kSnapZ] != 0;
    const bool v = s[PrefSnap::kSnapV] != 0;
    XPlan plan;
    PlanProj planProj;
    XPoint3 origine(0, 0, 0);
    XVecteur3 normale(0, 0, 1);
    if (z && dessin) {
        dessin->GetPlanTravail(origine, normale);
        plan.Init(origine, normale);
        planProj.Init(origine, normale);
    }
    // A point found in the view, projected onto the work plane when Z is on.
    auto projete = [&](const XPoint3& p) {
        if (!z) return p;
        // The vertical direction keeps x and y and changes only the height; on a sloping work
        // plane the other projection can shift all three.
        return v ? planProj.Projette(p, XVecteur3(0, 0, 1)) : plan.Projette(p);
    };
    const XVecteur3 zero(0, 0, 0);
    const XVecteur3 vecZ = z ? normale : zero;

    Candidats candidats;
    PntC c;
    double d = 0;

    // X: the intersection of the two nearest segments or circles.
    if (s[PrefSnap::kSnapX]) {
        ElemBase* a = nullptr;
        ElemBase* b = nullptr;
        // This search takes no filter, so an element that filtre excludes can still take part in
        // an intersection.
        ChercherDeuxSegCer(base, input, &a, &b, radius, flags);
        if (a && b) {
            const uint32_t ida = a->GetID();
            const uint32_t idb = b->GetID();
            const int32_t ma = int32_t(a->CoinProche(input));
            const int32_t mb = int32_t(b->CoinProche(input));
            c.Init(eIntersection, input, ida, ma, idb, mb, &zero, 0, 0);
            if (PntCIsOK(base, &c, &d, input, radius, dessin)) candidats.Ajoute(c);
        }
        // Called whether or not a pair was found, because ChercherDeuxSegCer leaves any unlocking
        // to its caller.
        unlock();
    }

    // The nearest element serves O, extremity, Green1 and Green2; kept by ID, since the steps
    // between unlock the base.
    uint32_t proche = 0;
    if (s[PrefSnap::kSnapO] || s[PrefSnap::kSnapExtremite] || s[PrefSnap::kSnapGreen1] ||
        s[PrefSnap::kSnapGreen2]) {
        if (ElemBase* e = ChercherUn(base, input, radius, flags, filtre)) proche = e->GetID();
    }
    if (s[PrefSnap::kSnapO] && proche) {
        c.Init(eProche, input, proche, -2, 0, 0, &zero, 0, 0);
        if (PntCIsOK(base, &c, &d, input, radius, dessin)) candidats.Ajoute(c);
        unlock();
    }
    if (s[PrefSnap::kSnapExtremite] && proche) {
        const int32_t coin = int32_t(base.GetElem(proche)->CoinProche(input));
        c.Init(eExtremite, input, proche, coin, 0, 0, &zero, 0, 0);
        if (PntCIsOK(base, &c, &d, input, radius, dessin)) candidats.Ajoute(c);
        unlock();
    }

    XPoint3 trouve;
    uint32_t id = 0;
    int16_t n = 0;
    int16_t face = 0;
    int16_t arete = 0;
    if (s[PrefSnap::kSnapP] && ChercherPt(base, input, dessin, &trouve, &id, &n, radius)) {
        const XPoint3 p = projete(trouve);
        c.Init(eExtremite, &p, id, n, 0, 0, &vecZ, z, v);
        candidats.Ajoute(c);
    }
    if (s[PrefSnap::kSnapMasque7] && GetPtOuv(base, input, dessin, &trouve, &id, &n, radius)) {
        const XPoint3 p = projete(trouve);
        c.Init(eExtremite, &p, id, n, 0, 0, &vecZ, z, v);
        candidats.Ajoute(c);
    }
    if (s[PrefSnap::kSnapMasque11] &&
        GetPtOnOuv(base, input, dessin, &trouve, &id, &face, &arete, radius, option)) {
        const XPoint3 p = projete(trouve);
        c.Init(eProche, &p, id, FaceArete(face, arete), 0, 0, &vecZ, z, v);
        candidats.Ajoute(c);
    }
    if (s[PrefSnap::kSnapL] &&
        GetPtOnObj(base, input, dessin, &trouve, &id, &face, &arete, radius, filtre)) {
        const XPoint3 p = projete(trouve);
        ElemBase* e = base.GetElem(id);
        // The type is read before the unlock, after which e is no longer used. Only a wall has its
        // face and edge packed into the point; other kinds get 0.
        const bool bloc = e && e->GetType() == BaseDD::kTypeBloc;
        unlock();
        c.Init(eProche, &p, id, bloc ? FaceArete(face, arete) : 0, 0, 0, &vecZ, z, v);
        candidats.Ajoute(c);
    }
    if (s[PrefSnap::kSnapGreen1] && proche && dessin) {
        // Read again because the earlier reading happens only with the Z switch on; without it,
        // normale would still be the default vertical.
        dessin->GetPlanTravail(origine, normale);
        const int32_t seg = base.GetElem(proche)->SegProche(input, dessin);
        c.Init(eCoupeSegment, input, proche, seg, 0, 0, &normale, 0, 0);
        candidats.Ajoute(c);
        unlock();
    }
    if (s[PrefSnap::kSnapGreen2] && proche && dessin) {
        dessin->GetPlanTravail(origine, normale);
        const int32_t f = base.GetElem(proche)->FaceProche(input, dessin, 0);
        c.Init(eCoupeFace, input, proche, f, 0, 0, &normale, 0, 0);
        candidats.Ajoute(c);
        unlock();
    }
    // Covers paths where the nearest element was found, and the base left locked, but no later
    // step released it.
    unlock();
    if (candidats.Nb() == 0) return 0;

    // The nearest candidate in space to the target wins; the earlier one on a tie.
    const XPoint3 cible = projete(*input);
    double best = 2e20;
    int choisi = 0;
    // With distances 4, 2, 2 the second candidate is chosen, as the third does not beat it
    // strictly. The positions are resolved again here, hence the further unlock after the loop.
    for (int i = 0; i < candidats.Nb(); ++i) {
        XPoint3 p;
        candidats[i].GetPt(&p, &base);
        const double di = Distance(p, cible);
        if (di < best) {
            best = di;
            choisi = i;
        }
    }
    unlock();
    *result = candidats[choisi];
    return 1;
}
