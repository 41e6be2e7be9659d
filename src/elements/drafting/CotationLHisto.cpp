// The construction functions of the linear dimension: the dimension rebuilt from the history its
// tool wrote (constrained point 1 is always the normal of the work plane).

#include "elements/drafting/Cercle.h"
#include "elements/drafting/CotationL.h"

#include "foundation/Helpers.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

XVecteur3 Unitaire(XVecteur3 v) {
    v.Normer(1);
    return v;
}

// The foot of p on the line through o along the unit vector d.
XPoint3 Pied(const XPoint3& p, const XPoint3& o, const XVecteur3& d) {
    // The dot product gives the distance along d only because d has length 1; a d of length 2
    // would put the foot four times too far from o.
    return o + d * ((p - o) * d);
}

// The crossings of the segment a-b with an element and then with its children, one after the
// other in the room left: distances from a along a-b. Answers their number.
int32_t FInterBip(ElemBase& e, XPoint3& a, XPoint3& b, double* out, int32_t max, bool so,
                  int profondeur = 0) {
    if (max <= 0 || profondeur > 256) return 0;
    int32_t n = so ? e.InterBipSO(a, b, out, max) : e.InterBip(a, b, out, max);
    // The count an element answers is forced into 0 to max before it is used as an offset, so a
    // negative or too large answer cannot move the next write outside the caller's array. The
    // depth limit above ends the recursion even if the children form a loop.
    n = std::clamp(n, int32_t(0), max);
    for (ElemBase* k = e.GetFirstEnfant(); k && n < max; k = e.GetNextEnfant(k))
        n += FInterBip(*k, a, b, out + n, max - n, so, profondeur + 1);
    return n;
}

} // namespace

// The closeness test comes before the order test, so x is compared with its neighbours on both
// sides before anything moves. With 100 and 250 in the table, 180 shifts 250 up and takes its
// place, 100.5 is dropped, and 101 is kept since a gap of exactly 1 does not count as close. The
// first value to arrive wins, with no averaging.
void InserTab(double x, double* t, uint32_t* count) {
    for (uint32_t i = 0; i < *count; ++i) {
        if (std::fabs(t[i] - x) < 1) return;
        if (t[i] > x) {
            for (uint32_t k = *count; k > i; --k)
                t[k] = t[k - 1];
            t[i] = x;
            ++*count;
            return;
        }
    }
    t[*count] = x;
    ++*count;
}

// The null test is made here because the functions below use the history at once. Functions that
// serve several numbers read the number again when their variants differ; the two chain numbers
// are built alike.
int16_t CotationL::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    switch (history->GetNumFonction()) {
    case kHistoLineaire:
        return FCrCotationL(history);
    case kHistoAuto:
    case kHistoAutoSO:
    case kHistoAutoTotal:
    case kHistoAutoSel:
    case kHistoAutoSelSO:
        return FCrCotationLAuto(history);
    case kHistoChaine:
    case kHistoChaine2:
        return FCrCotationLChaine(history);
    case kHistoRayonInt:
    case kHistoDiametreInt:
        return FCrCotationLRadialInt(history);
    case kHistoRayon:
    case kHistoDiametre:
        return FCrCotationLRadial(history);
    default:
        return -1;
    }
}

int16_t CotationL::FCrCotationL(Historique* history) {
    BaseDD* base = GetBase();
    XVecteur3 n;
    XPoint3 p1, p2, r;
    const int16_t code = OrErr(
        {history->GetVec(&n, 1, base), history->GetPt(&p1, 2, base), history->GetPt(&p2, 3, base)});
    // The code of this read is left out of the result: only the normal and the two measured points
    // count.
    history->GetPt(&r, 4, base);
    if (p1 == p2 || fNb < 1) return -1;
    const XPoint3 f = r.PlusProcheD(p1, p2);
    // v carries the line P1-P2 onto the click. With P1 (0, 0), P2 (3000, 0) and R (1000, 500), the
    // foot is (1000, 0) and v is (0, 500), so the dimension line runs from (0, 500) to (3000,
    // 500).
    const XVecteur3 v = r - f;
    fOrigine = p1 + v;
    fExtremite = p2 + v;
    fNormale = n;
    const double l = Distance(p1, p2);
    double g = v.Norme();
    // The norm has lost the side, which the sign restores: an extension length is counted along
    // normal x direction. In the same example with normal (0, 0, 1), that axis is +Y and the
    // points lie 500 below the line, so g becomes -500.
    if ((v ^ (p2 - p1)) * n < 0) g = -g;
    Init1(g, l, g, nullptr);
    return IsCoherent() ? code : int16_t(-1);
}

int16_t CotationL::FCrCotationLAuto(Historique* history) {
    static constexpr int32_t kMaxPositions = 200;
    BaseDD* base = GetBase();
    const uint32_t fonction = history->GetNumFonction();
    XVecteur3 n;
    XPoint3 p, q, r;
    const int16_t code = OrErr({history->GetVec(&n, 1, base), history->GetPt(&p, 2, base),
                                history->GetPt(&q, 3, base), history->GetPt(&r, 4, base)});
    if (p == q || !base) return -1;

    // The positions where the segment meets the elements, sorted, those closer than 1 merged.
    double positions[kMaxPositions + 1];
    uint32_t nombre = 0;
    const bool tous = fonction == kHistoAuto || fonction == kHistoAutoSO;
    const bool so = fonction == kHistoAutoSO || fonction == kHistoAutoSelSO;
    const uint32_t nbElem = base->GetNbElem();
    // InserTab needs a free place, so both loops stop once 199 positions are held. Elements are
    // taken in index order, not along the segment: past that limit, crossings of later elements
    // are ignored wherever they lie.
    for (uint32_t id = 1; id <= nbElem && nombre <= kMaxPositions - 2; ++id) {
        ElemBase* e = base->GetElem(id);
        if (!e || e == this || e->Is(kMort)) continue;
        if (!tous && !e->Is(kSelectionnable | kTrace | kPickable)) continue;
        double trouves[kMaxPositions];
        XPoint3 a = p, b = q;
        const int32_t k = ::FInterBip(*e, a, b, trouves, kMaxPositions, so);
        for (int32_t i = 0; i < k && nombre <= kMaxPositions - 2; ++i)
            InserTab(trouves[i], positions, &nombre);
    }
    if (nombre < 2) return -1;
    if (fonction == kHistoAutoTotal && nombre > 2) {
        // The table is sorted, so its ends are the outermost crossings, and a single step then
        // spans them.
        positions[1] = positions[nombre - 1];
        nombre = 2;
    }

    // The dimension line through the click, parallel to P-Q, starting across the first crossing.
    const XVecteur3 d = q - p;
    const XVecteur3 du = Unitaire(d);
    const XPoint3 m0 = p + du * positions[0];
    fOrigine = Pied(m0, r, du);
    // Only the direction matters here: the extremity lies |Q - P| from the origin, while the chain
    // ends at the last crossing kept.
    fExtremite = fOrigine + d;
    fNormale = n;

    // As many steps as the crossings give, within the record's room and at most 200.
    const uint32_t histo = history->GetTaille();
    const uint32_t room = std::max(GetTaille(), GetTailleMax());
    // The comparison comes before the subtraction because the sizes are unsigned: a record too
    // small for object and history would otherwise wrap round to a huge room.
    const uint32_t libre =
        room > sizeof(CotationL) + histo ? room - uint32_t(sizeof(CotationL)) - histo : 0;
    const uint32_t nb = std::min({nombre - 1, libre / uint32_t(sizeof(SousCotL)), uint32_t(200)});
    if (nb < 1) return -1;
    const uint32_t avant = fNb;
    fNb = nb;
    // Places beyond the old count hold raw bytes, so they are constructed before Init3 and the
    // text test read them. Steps already there keep their texts.
    for (uint32_t i = avant; i < nb; ++i)
        ::new (&SousCots()[i]) SousCotL();

    // One extension length serves the whole chain, since the crossings all lie on P-Q, which is
    // parallel to the dimension line.
    const double e = (m0 - fOrigine) * Unitaire(n ^ d);
    fLRap1F = e;
    const std::string message = GetKorMessage(18);
    for (uint32_t i = 1; i <= nb; ++i) {
        // Each step is rounded to a multiple of 10 on its own: 3193 gives 3190. The errors can add
        // up, so two steps of 14 give 10 + 10, not 30.
        const double longueur = 10 * std::nearbyint((positions[i] - positions[i - 1]) / 10);
        SousCotL* s = GetSousCotL(i);
        const bool vide = s->fTexte[0] == 0;
        // The default template goes only to steps without a text, so a rebuild keeps texts already
        // set. The null offset, however, puts every text back to its default position.
        Init3(i, longueur, e, nullptr, vide ? message.c_str() : nullptr);
    }
    Modified();
    const uint32_t taille = Taille(nb) + histo;
    // Worked out before the size changes and set again after it, so that a dimension that loses
    // steps keeps its room and can grow again on a later rebuild.
    const uint32_t garde = std::max(GetTailleMax(), taille);
    SetTaille(taille);
    SetTailleMax(garde);
    return IsCoherent() ? code : int16_t(-1);
}

int16_t CotationL::FCrCotationLChaine(Historique* history) {
    BaseDD* base = GetBase();
    const uint32_t nbPoints = history->GetNbPntC();
    if (nbPoints < 5) return -1;
    // The normal, the direction and the click take three points, and m measured points make m - 1
    // steps. Seven constrained points thus give four measured points and three steps.
    const uint32_t n = nbPoints - 4;
    if (n > fNb) {
        // The record holds the chain's steps only when its room allows them.
        const uint32_t room = std::max(GetTaille(), GetTailleMax());
        if (Taille(n) + history->GetTaille() > room) return -1;
        for (uint32_t i = fNb; i < n; ++i)
            ::new (&SousCots()[i]) SousCotL();
        fNb = n;
    }
    XVecteur3 normale, direction;
    XPoint3 p1, pm, r;
    history->GetVec(&normale, 1, base);
    history->GetVec(&direction, 2, base);
    int16_t code = OrErr({history->GetPt(&p1, 3, base), history->GetPt(&pm, nbPoints - 1, base),
                          history->GetPt(&r, nbPoints, base)});
    XVecteur3 s = pm - p1;
    s.Limiter(1000);
    direction.Limiter(1000);
    // Turned so that the last point lies ahead of the first; an inner point that goes backwards
    // still gives a negative step.
    if (direction * s < 0) direction = -direction;
    direction.Normer(1000);
    const XVecteur3 du = Unitaire(direction);

    fOrigine = Pied(p1, r, du);
    fExtremite = fOrigine + direction;
    fNormale = normale;
    XVecteur3 perp = direction ^ normale;
    perp.Normer(1000);

    XPoint3 precedent;
    for (uint32_t i = 0; i <= n; ++i) {
        XPoint3 pt;
        code = int16_t(code | history->GetPt(&pt, i + 3, base));
        const XPoint3 qi = Pied(pt, r, du);
        // The vector has length 1000, hence the division. Its axis is the reverse of normal x
        // direction and the difference runs from the point to its foot, so the two reversals
        // cancel and the sign follows the chain's rule.
        const double e = ((qi - pt) * perp) / 1000;
        if (i == 0) {
            fLRap1F = e;
        } else {
            // Feet at 0, 1200.4 and 900 along the direction give steps of 1200 and -300.
            const double longueur = std::nearbyint(((qi - precedent) * direction) / 1000);
            Init3(i, longueur, e, nullptr, nullptr);
        }
        precedent = qi;
    }
    if (n < fNb) fNb = n;
    Modified();
    return IsCoherent() ? code : int16_t(-1);
}

int16_t CotationL::FCrCotationLRadialInt(Historique* history) {
    BaseDD* base = GetBase();
    PntC cercle;
    if (history->GetPntC(&cercle, 2) != 0 || cercle.GetId1() == 0 || !base || fNb < 1) return -1;
    auto* c = dynamic_cast<Cercle*>(base->GetElem(cercle.GetId1()));
    if (!c) return -1;
    XPoint3 k;
    c->GetCentre(&k);
    const double rayon = c->GetRayon();
    XVecteur3 n;
    XPoint3 s, r;
    const int16_t code = OrErr(
        {history->GetVec(&n, 1, base), history->GetPt(&s, 2, base), history->GetPt(&r, 3, base)});
    if (s == r) return -1;
    const bool diametre = history->GetNumFonction() == kHistoDiametreInt ||
                          history->GetNumFonction() == kHistoDiametre;
    const double longueur = diametre ? 2 * rayon : rayon;
    // The click sets the direction only; the step ends on the circle. With centre (0, 0), radius
    // 500 and R (800, 0), a radius runs from (0, 0) over 500 and a diameter from (-500, 0) over
    // 1000, both ending at (500, 0).
    fOrigine = diametre ? k - Unitaire(r - k) * rayon : k;
    fExtremite = r;
    fNormale = n;
    Init1(1, longueur, 0, nullptr);
    Modified();
    return IsCoherent() ? code : int16_t(-1);
}

int16_t CotationL::FCrCotationLRadial(Historique* history) {
    const int16_t code = FCrCotationLRadialInt(history);
    if (code == -1) return code;
    // The offset is counted from the middle of the step, so half the length is taken off the
    // distance to R: 800 - 250 = 550 for a radius of 500 clicked at 800. It is set after the
    // shared construction because Init1 resets it.
    const XVecteur2 decalage(Distance(fExtremite, fOrigine) - GetSousCotL(1)->fLongueur / 2, 0);
    GetSousCotL(1)->fDecalage = decalage;
    return code;
}
