// The construction functions of the contour and the room: the contour tools record the number
// of their command, their clicks as constrained points and their numbers as parameters; the
// database replays them here whenever the contour or an element it was built on changes. Each
// function rewrites the whole outline as one polyline.

#include "elements/drafting/Contour.h"

#include "elements/drafting/Segment3.h"
#include "foundation/GeoFonctions.h"
#include "foundation/XPlan.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <cmath>
#include <vector>

namespace {

// Replays a recorded construction: ExecuteHisto picks a builder by command number, and the builder
// reads its vectors, points and parameters from the history by indexes that start at 1. The new
// points are worked out in local storage first, then EcrirePolyligne swaps them for the record's
// sub-elements. Normal, flags and extents are touched only once that write has succeeded, so input
// refused before it leaves the contour as it was. Builders that receive a normal store it; the
// others derive it from the new points through GarderNormale.
constexpr double kDemiTour = 3.141592653589793;

// The element the first reference of constrained point i names; null without a base, such a
// point or such an element.
ElemBase* ElementDe(const Historique* history, uint32_t i, BaseDD* base) {
    PntC point;
    if (!base || history->GetPntC(&point, i) != 0) return nullptr;
    // An id of 0 means that the reference names no element, so the base is not searched.
    if (point.GetId1() == 0) return nullptr;
    return base->GetElem(point.GetId1());
}

// Takes v by value because Normer rescales in place: callers can normalise n here and still store
// the recorded vector unchanged in fNormal.
XVecteur3 Norme(XVecteur3 v, double length) {
    return v.Normer(length);
}

// The unit side directions of a rectangle of normal n through c2: along vector 4 of the
// history when it has one, else the horizontal directions of the plane.
void Cotes(Historique* history, BaseDD* base, const XVecteur3& n, const XPoint3& c2, XVecteur3& u,
           XVecteur3& v) {
    XVecteur3 d;
    // Vector 4 is optional. If it is missing, unreadable or null, the sides fall back to the
    // plane's own directions instead of a direction of zero length.
    if (history->GetNbPntC() >= 4 && history->GetVec(&d, 4, base) == 0 && !d.EstVide()) {
        u = Norme(d, 1);
        // The cross product lays v in the plane, at a right angle to u: n = (0,0,5) and u =
        // (1,0,0) give v = (0,1,0).
        v = Norme(n, 1) ^ u;
    } else {
        XVecteur3 w;
        XPlan(c2, n).GetVecDirH(u, v, w);
        u.Normer(1);
        v.Normer(1);
    }
}

} // namespace

int16_t Contour::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    switch (history->GetNumFonction()) {
    case 1600:
    case 1605:
        return FCrCont(history);
    case 1601:
    case 1603:
        return FCrContR(history);
    case 1602:
    case 1604:
        return FCrContR2(history);
    case 1613:
    case 1614:
        return FCrContPoly(history);
    case 1615:
    case 1616:
        return FCrContEllipse(history);
    case 1619:
        return FCrCont2Seg(history);
    case 1621:
        return FCoupeContour2(history);
    default:
        return -1;
    }
}

// Rooms have their own command numbers, and nothing is passed on to Contour::ExecuteHisto: 1600
// builds a contour there but returns -1 here. Only 1621 is common to both.
int16_t ContourPiece::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    switch (history->GetNumFonction()) {
    case 1607:
    case 1617:
        return FCrCont(history);
    case 1608:
    case 1618:
        return FCrPieceAuto(history);
    case 1621:
        return FCoupeContour2(history);
    default:
        return -1;
    }
}

int16_t Contour::EcrirePolyligne(const Historique* history, const XPoint3* points, uint32_t n) {
    // The count is handed to AddNewType as 16 bits; 65536 points would wrap to 0.
    if (n > 0xFFFF) return -1;
    // While the database replays the history it holds it aside (the element's history flag is
    // off): the record must still keep the room for it behind the new data, where it goes back.
    const uint32_t propre = GetTailleHistorique();
    const uint32_t histoire = propre ? propre : history->GetTaille();
    // Summed in 64 bits so that a large outline cannot wrap, and compared before ViderSousElem, so
    // that a record too small for the result still has its old outline.
    const uint64_t besoin =
        uint64_t(DebutDonnees()) + kTailleEntete + uint64_t(n) * kTaillePoint + histoire;
    if (besoin > GetTailleMax()) return -1;
    // From here on the old outline is gone; a failure of AddNewType or AddPt returns -1 without
    // bringing it back.
    ViderSousElem();
    if (AddNewType(kPolyligne, uint16_t(n)) != 0) return -1;
    for (uint32_t i = 0; i < n; ++i)
        if (AddPt(&points[i]) != 0) return -1;
    if (!propre) {
        // The room is read before SetTaille and written back after it, so the record keeps its
        // full capacity whatever SetTaille does to that value.
        const uint32_t room = GetTailleMax();
        SetTaille(uint32_t(besoin));
        SetTailleMax(room);
    }
    return 0;
}

// An outline may have no usable normal. When CalculNormal leaves a null vector, the previous
// normal is put back, so the contour does not lose its orientation.
void Contour::GarderNormale() {
    const XVecteur3 avant = fNormal;
    CalculNormal();
    if (fNormal.EstVide()) fNormal = avant;
}

void Contour::Terminer() {
    Modified();
    CalculEncombrement();
}

int16_t Contour::FCrCont(Historique* history) {
    const uint32_t n = history->GetNbPntC();
    if (n < 2) return -1;
    BaseDD* base = GetBase();
    std::vector<XPoint3> points(n);
    int16_t code = 0;
    for (uint32_t i = 0; i < n; ++i)
        code = history->GetPt(&points[i], i + 1, base);
    if (EcrirePolyligne(history, points.data(), n) != 0) return -1;
    // With three or more points these flags keep the values they had before the replay.
    if (n == 2) {
        // Two clicks make an open line, drawn.
        FlagOFF(kFerme);
        FlagOFF(kRempli);
        FlagOFF(kOption);
        FlagON(kTraceContour);
    }
    Modified();
    GarderNormale();
    CalculEncombrement();
    return code;
}

int16_t Contour::FCrContR(Historique* history) {
    BaseDD* base = GetBase();
    XVecteur3 n;
    XPoint3 c2, c3;
    history->GetVec(&n, 1, base);
    history->GetPt(&c2, 2, base);
    history->GetPt(&c3, 3, base);
    const XPoint3 centre((c2.x + c3.x) / 2, (c2.y + c3.y) / 2, (c2.z + c3.z) / 2);
    XVecteur3 u, v;
    Cotes(history, base, n, c2, u, v);
    // Half the diagonal, projected on each side direction, gives the half sides. For c2 = (4,2,0),
    // c3 = (0,0,0) and sides along x and y, the centre is (2,1,0), h is (2,1,0) and the corners
    // are (4,2), (0,2), (0,0), (4,0).
    const XVecteur3 h = (c2 - c3) * 0.5;
    u.Normer(u * h);
    v.Normer(v * h);
    const XPoint3 points[4] = {centre + u + v, centre - u + v, centre - u - v, centre + u - v};
    if (EcrirePolyligne(history, points, 4) != 0) return -1;
    fNormal = n;
    Terminer();
    return 0;
}

int16_t Contour::FCrContR2(Historique* history) {
    BaseDD* base = GetBase();
    XVecteur3 n;
    XPoint3 c2, c3;
    double r = 0;
    history->GetVec(&n, 1, base);
    history->GetPt(&c2, 2, base);
    history->GetPt(&c3, 3, base);
    history->GetParam(&r, 1);
    const XPoint3 centre((c2.x + c3.x) / 2, (c2.y + c3.y) / 2, (c2.z + c3.z) / 2);
    XVecteur3 u, v;
    Cotes(history, base, n, c2, u, v);
    const XVecteur3 h = (c2 - c3) * 0.5;
    const double a = std::fabs(u * h);
    const double b = std::fabs(v * h);
    // U and V lead from the centre to the centres of the corner arcs. They stop at 0 when the
    // radius exceeds a half side, so that an arc centre never crosses to the opposite side.
    const XVecteur3 U = Norme(u, a - r > 0 ? a - r : 0);
    const XVecteur3 V = Norme(v, b - r > 0 ? b - r : 0);
    const XVecteur3 O = Norme(u, r);
    const XVecteur3 T = Norme(v, r);
    XPoint3 points[28];
    // Seven points per corner, from 0 to 90 degrees in steps of 15. With half sides 5 and 3 and r
    // = 1, the first arc runs from (5,2) to (4,3) about the centre, and the second starts at
    // (-4,3); the straight sides are the gaps between arcs.
    for (int k = 0; k < 7; ++k) {
        const double t = k * kDemiTour / 12;
        const double c = std::cos(t), s = std::sin(t);
        points[k] = centre + U + V + O * c + T * s;
        points[7 + k] = centre - U + V + T * c - O * s;
        points[14 + k] = centre - U - V - O * c - T * s;
        points[21 + k] = centre + U - V - T * c + O * s;
    }
    if (EcrirePolyligne(history, points, 28) != 0) return -1;
    fNormal = n;
    Terminer();
    return 0;
}

int16_t Contour::FCrContPoly(Historique* history) {
    BaseDD* base = GetBase();
    XVecteur3 n;
    XPoint3 c, p;
    double parametre = 0;
    history->GetVec(&n, 1, base);
    history->GetPt(&c, 2, base);
    history->GetPt(&p, 3, base);
    history->GetParam(&parametre, 1);
    // A count outside what a sub-element can hold makes no polygon.
    if (!(parametre >= 1 && parametre < 65536)) return -1;
    // The fraction is dropped, so 6.9 gives 6 sides. The negated test above also refuses a NaN,
    // which could not be converted.
    const uint32_t nb = uint32_t(parametre);
    XVecteur3 u = p - c;
    const double d = u.Norme();
    if (d == 0) return -1;
    u.Normer(1);
    // The cross product is taken while u has length 1; both axes then get the radius d. With c at
    // the origin, p = (2,0), n along z and nb = 4, the vertices are (2,0), (0,2), (-2,0), (0,-2),
    // so the first vertex is p itself.
    XVecteur3 v = Norme(n, 1) ^ u;
    u.Normer(d);
    v.Normer(d);
    std::vector<XPoint3> points(nb);
    for (uint32_t i = 0; i < nb; ++i) {
        const double t = 2 * kDemiTour * i / nb;
        points[i] = c + u * std::cos(t) + v * std::sin(t);
    }
    if (EcrirePolyligne(history, points.data(), nb) != 0) return -1;
    fNormal = n;
    Terminer();
    return 0;
}

int16_t Contour::FCrContEllipse(Historique* history) {
    BaseDD* base = GetBase();
    XVecteur3 n;
    XPoint3 c, a, s;
    double parametre = 0;
    history->GetVec(&n, 1, base);
    history->GetPt(&c, 2, base);
    history->GetPt(&a, 3, base);
    history->GetPt(&s, 4, base);
    history->GetParam(&parametre, 1);
    if (!(parametre >= 1 && parametre < 65536)) return -1;
    const uint32_t nb = uint32_t(parametre);
    XVecteur3 u = a - c;
    const double d = u.Norme();
    if (d == 0) return -1;
    u.Normer(1);
    XVecteur3 v = Norme(n, 1) ^ u;
    // Only the distance of s along the second axis counts, so the ellipse need not pass through s.
    // With c at the origin, a = (4,0) and s = (1,2), the half axes are 4 and 2. An s on the first
    // axis gives 0, a flat ellipse, and is refused.
    const double e = v * (s - c);
    if (e == 0) return -1;
    u.Normer(d);
    v.Normer(e);
    std::vector<XPoint3> points(nb);
    for (uint32_t i = 0; i < nb; ++i) {
        const double t = 2 * kDemiTour * i / nb;
        points[i] = c + u * std::cos(t) + v * std::sin(t);
    }
    if (EcrirePolyligne(history, points.data(), nb) != 0) return -1;
    fNormal = n;
    Terminer();
    return 0;
}

int16_t Contour::FCrCont2Seg(Historique* history) {
    BaseDD* base = GetBase();
    if (!base || history->GetNbPntC() < 2) return -1;
    XPoint3 points[4];
    {
        // The segment pointers are used only while the lock is held; the coordinates are copied
        // out, and the record is rewritten after its release.
        VerrouBase garde(base);
        auto* s1 = dynamic_cast<Segment3*>(ElementDe(history, 1, base));
        auto* s2 = dynamic_cast<Segment3*>(ElementDe(history, 2, base));
        if (!s1 || !s2) return -1;
        const XPoint3 a1 = s1->GetPt1(), b1 = s1->GetPt2();
        const XPoint3 a2 = s2->GetPt1(), b2 = s2->GetPt2();
        points[0] = a1;
        points[1] = b1;
        // Segments drawn in opposite directions would give crossed sides. For (0,0)-(4,0) and
        // (4,2)-(0,2), the order a1, b1, b2, a2 crosses itself; swapping the last two gives (0,0),
        // (4,0), (4,2), (0,2).
        const bool papillon = EstPapillon(a1, b1, b2, a2);
        points[2] = papillon ? a2 : b2;
        points[3] = papillon ? b2 : a2;
    }
    if (EcrirePolyligne(history, points, 4) != 0) return -1;
    // A filled area; the segments draw its edges.
    FlagON(kFerme);
    FlagON(kRempli);
    FlagON(kOption);
    FlagOFF(kTraceContour);
    Modified();
    GarderNormale();
    CalculEncombrement();
    return 0;
}

int16_t Contour::FCoupeContour2(Historique* history) {
    BaseDD* base = GetBase();
    if (!base || history->GetNbPntC() < 1) return -1;
    double pf = 0, pl = 0;
    history->GetParam(&pf, 1);
    history->GetParam(&pl, 2);
    std::vector<XPoint3> points;
    {
        VerrouBase garde(base);
        ElemBase* source = ElementDe(history, 1, base);
        if (!source) return -1;
        auto* contour = dynamic_cast<Contour*>(source);
        if (!contour) return -1;
        const uint32_t total = contour->GetNbPt();
        // Indexes outside the source's points take nothing from it.
        if (!(pf >= 0 && pl >= 0 && pf < total && pl < total)) return -1;
        const uint32_t f = uint32_t(pf), l = uint32_t(pl);
        auto prendre = [&](uint32_t i) {
            XPoint3 p;
            contour->GetPt(&p, i);
            points.push_back(p);
        };
        if (f < l) {
            for (uint32_t i = f; i <= l; ++i)
                prendre(i);
        } else {
            // The range is cyclic and includes both ends: with 6 points, f = 4 and l = 1 take 4,
            // 5, 0, 1. Equal indexes also come here and go all the way round, with the starting
            // point taken twice.
            for (uint32_t i = f; i < total; ++i)
                prendre(i);
            for (uint32_t i = 0; i <= l; ++i)
                prendre(i);
        }
    }
    if (EcrirePolyligne(history, points.data(), uint32_t(points.size())) != 0) return -1;
    Modified();
    GarderNormale();
    CalculEncombrement();
    return 0;
}

int16_t ContourPiece::FCrPieceAuto(Historique* history) {
    BaseDD* base = GetBase();
    if (!base) return -1;
    XVecteur3 n;
    XPoint3 c, coin;
    history->GetVec(&n, 1, base);
    history->GetPt(&c, 2, base);
    history->GetPt(&coin, 3, base);
    XPoint3 points[kPointsPieceAuto];
    int32_t count = 0;
    double area = 0;
    GenererSurface(*base, c, n, coin - c, kPointsPieceAuto, points, count, area);
    // Checked before the conversion to unsigned and before the points are read, since a count
    // outside the array would send EcrirePolyligne past its end.
    if (count < 0 || count > kPointsPieceAuto) return -1;
    // A record without the room for the outline found keeps its previous outline.
    if (EcrirePolyligne(history, points, uint32_t(count)) != 0) return -1;
    SetNormal(n);
    Terminer();
    return 0;
}
