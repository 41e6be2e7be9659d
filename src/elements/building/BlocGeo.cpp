/*
 * Describes a six-faced block by four bottom and four top corners, and derives from them its
 * numbered points, edges, face planes, measures, box and section. One numbering runs through it:
 * side face f stands between corners f and f+1, face 4 is the bottom and face 5 the top. Corners
 * are kept as stored; GetPtBas, GetPtHaut and what builds on them pass through the base's
 * transformation, while face moving, GetSegPt, GetContourFace and the record work on the stored
 * values, so the two kinds must not be mixed. Section drawing and picking in a drawing cut the
 * transformed corners by that drawing's working plane. AjusteSurPlan prepares moved corners apart,
 * can have IsCoherent judge them, and only then stores them.
 */
#include "elements/building/BlocGeo.h"

#include "drawing/PAInGreen.h"
#include "drawing/ProcDessin.h"
#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/Envelope.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PVX.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/TableBrute.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/PFace4.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/Section.h"
#include "model/services/TraceServices.h"
#include "model/settings/PreferenceApp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kClasse = "BlocGeo";

// Next corner or side round the block; the mask closes the loop, so 3 is followed by 0.
int Suiv(int i) {
    return (i + 1) & 3;
}

bool FaceValide(int32_t face) {
    return face >= 0 && face < BlocGeo::kNbFaces;
}

bool AreteValide(int32_t edge) {
    return edge >= 0 && edge < BlocGeo::kNbAretes;
}

} // namespace

// Falls back on entry 2 of the colour table while no preferences are loaded.
uint32_t BlocGeo::CouleurPlanTravail() {
    return gPref ? uint32_t(gPref->fCouleurPlan) : ColorFromClut(2);
}

BlocGeo::BlocGeo() {
    SetTaille(sizeof(BlocGeo));
}

// Takes the other block's stored corners without transforming them, and starts both indices at
// zero instead of taking the source's.
BlocGeo::BlocGeo(const BlocGeo& other) : Element3D(other) {
    SetPtBasHaut(other.ptBas, other.ptHaut);
    SetIndexGL(0);
    SetIndexGreenGL(0);
}

// ---- Numbering tables

int16_t BlocGeo::GetFaceOppose(int16_t face) {
    // Side f pairs with f+2 round the block, the bottom with the top. An unknown face answers 0,
    // which is also the true answer for face 2, so callers check the face beforehand.
    switch (face) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 2:
        return 0;
    case 3:
        return 1;
    case 4:
        return 5;
    case 5:
        return 4;
    default:
        return 0;
    }
}

// Lists in rising order the four faces that touch this one, by leaving out the face and its
// opposite: face 0 gives 1, 3, 4, 5. An unknown face gives 0 and leaves out untouched.
int16_t BlocGeo::GetFaceLateral(int16_t face, int16_t out[4]) {
    if (!FaceValide(face)) return 0;
    const int16_t oppose = GetFaceOppose(face);
    int16_t n = 0;
    for (int16_t f = 0; f < kNbFaces; ++f)
        if (f != face && f != oppose) out[n++] = f;
    return n;
}

// The two faces that meet along an edge. Edges 0-3 are at the bottom, 4-7 upright, 8-11 at the
// top; upright edge 5 stands on corner 1, where side 0 ends and side 1 begins, so it gives 0 and
// 1.
int16_t BlocGeo::GetFaceLateralSeg(int16_t edge, int16_t out[2]) {
    if (!AreteValide(edge)) return 0;
    const int16_t i = int16_t(edge & 3);
    if (edge < 4) {
        out[0] = 4;
        out[1] = i;
    } else if (edge < 8) {
        out[0] = int16_t((i + 3) & 3);
        out[1] = i;
    } else {
        out[0] = 5;
        out[1] = i;
    }
    return 2;
}

// The two faces an edge runs into at its ends, as opposed to those it borders: bottom edge 0 goes
// from side 3 to side 1, an upright edge from the bottom to the top.
int16_t BlocGeo::GetFaceExtremiteSeg(int16_t edge, int16_t out[2]) {
    if (!AreteValide(edge)) return 0;
    const int16_t i = int16_t(edge & 3);
    if (edge >= 4 && edge < 8) {
        out[0] = 4;
        out[1] = 5;
    } else {
        out[0] = int16_t((i + 3) & 3);
        out[1] = int16_t((i + 1) & 3);
    }
    return 2;
}

// The edge facing this one across each of the two faces that share it, in the order
// GetFaceLateralSeg gives those faces. Edge 0 borders faces 4 and 0, so it gives 2 (across the
// bottom) and 8 (across side 0).
int16_t BlocGeo::GetSegLateral(int16_t edge, int16_t out[2]) {
    if (!AreteValide(edge)) return 0;
    const int16_t i = int16_t(edge & 3);
    if (edge < 4) {
        out[0] = int16_t((i + 2) & 3);
        out[1] = int16_t(8 + i);
    } else if (edge < 8) {
        out[0] = int16_t(4 + ((i + 3) & 3));
        out[1] = int16_t(4 + ((i + 1) & 3));
    } else {
        out[0] = int16_t(8 + ((i + 2) & 3));
        out[1] = i;
    }
    return 2;
}

// The four edges around a face. For a side: bottom, the two uprights, top; face 3 gives 3, 7, 4,
// 11, its second upright wrapping round to corner 0.
int16_t BlocGeo::GetSegLateralFace(int16_t face, int16_t out[4]) {
    if (!FaceValide(face)) return 0;
    if (face < 4) {
        out[0] = face;
        out[1] = int16_t(4 + face);
        out[2] = int16_t(4 + Suiv(face));
        out[3] = int16_t(8 + face);
    } else {
        const int16_t first = face == 4 ? 0 : 8;
        for (int16_t k = 0; k < 4; ++k)
            out[k] = int16_t(first + k);
    }
    return 4;
}

// The edge facing the given one within the face: on face 5, edge 11 gives 9. An edge that is not
// on the face gives 0, which cannot be told from a real answer such as edge 8 on face 0, so the
// caller must pass an edge of that face.
int16_t BlocGeo::GetSegOpposeFace(int16_t edge, int16_t face) {
    if (face >= 0 && face < 4) {
        const int16_t f = face;
        const int16_t v1 = int16_t(4 + f);
        const int16_t v2 = int16_t(4 + Suiv(f));
        if (edge == f) return int16_t(8 + f);
        if (edge == 8 + f) return f;
        if (edge == v1) return v2;
        if (edge == v2) return v1;
        return 0;
    }
    if (face == 4 && edge >= 0 && edge < 4) return int16_t((edge + 2) & 3);
    if (face == 5 && edge >= 8 && edge < 12) return int16_t(8 + ((edge - 8 + 2) & 3));
    return 0;
}

// ---- Corners

XPoint3 BlocGeo::Transforme(const XPoint3& p) const {
    // Works on a copy, so the stored corner never changes; a block without a base gives its
    // corners as stored.
    XPoint3 q = p;
    if (BaseDD* base = GetBase()) base->TransformePt(&q);
    return q;
}

// Stores the corners as given: no coherence test, no transformation, and the box is not
// recomputed.
void BlocGeo::SetPtBasHaut(const XPoint3* bas, const XPoint3* haut) {
    for (int i = 0; i < 4; ++i) {
        ptBas[i] = bas[i];
        ptHaut[i] = haut[i];
    }
}

void BlocGeo::SetPtBas(const XPoint3& p, int32_t i) {
    if (i >= 0 && i < 4) ptBas[i] = p;
}

void BlocGeo::SetPtHaut(const XPoint3& p, int32_t i) {
    if (i >= 0 && i < 4) ptHaut[i] = p;
}

// A number outside 0-3 gives a default point, not an error.
XPoint3 BlocGeo::GetPtBas(int32_t i) const {
    return i >= 0 && i < 4 ? Transforme(ptBas[i]) : XPoint3();
}

XPoint3 BlocGeo::GetPtHaut(int32_t i) const {
    return i >= 0 && i < 4 ? Transforme(ptHaut[i]) : XPoint3();
}

XPoint3* BlocGeo::GetPtBas(XPoint3* out, int32_t i) const {
    *out = GetPtBas(i);
    return out;
}

XPoint3* BlocGeo::GetPtHaut(XPoint3* out, int32_t i) const {
    *out = GetPtHaut(i);
    return out;
}

void BlocGeo::GetPtBasHaut(XPoint3* bas, XPoint3* haut) const {
    for (int i = 0; i < 4; ++i) {
        bas[i] = Transforme(ptBas[i]);
        haut[i] = Transforme(ptHaut[i]);
    }
}

// Corners in point numbering, 0-3 bottom and 4-7 top. On a bad number out is left alone, whereas
// GetPtConst resets it.
int16_t BlocGeo::GetPt8(XPoint3* out, uint32_t i) const {
    if (i > 7) return -1;
    *out = i < 4 ? GetPtBas(int32_t(i)) : GetPtHaut(int32_t(i - 4));
    return 0;
}

int16_t BlocGeo::GetPt(XPoint3* out, uint32_t n) {
    return GetPtConst(out, n);
}

// Point numbers: 0-7 the corners, 8-19 the middles of edges 0-11 (edge j at 8 + j), 20 the
// bottom's centre, 21-24 the centres of sides 0-3, 25 the top's centre, 26 the block's centre.
// Point 13 is thus the middle of edge 5, between bottom and top corner 1.
int16_t BlocGeo::GetPtConst(XPoint3* out, uint32_t n) const {
    if (n >= uint32_t(kNbPoints)) {
        *out = XPoint3();
        return -1;
    }
    XPoint3 b[4];
    XPoint3 h[4];
    GetPtBasHaut(b, h);
    // The low two bits give the corner because the groups of four up to 19 start on multiples of
    // four; the side centres start at 21 and need their own subtraction.
    const int i = int(n & 3);
    if (n < 4)
        *out = b[i];
    else if (n < 8)
        *out = h[i];
    else if (n < 12)
        *out = Milieu(b[i], b[Suiv(i)]);
    else if (n < 16)
        *out = Milieu(b[i], h[i]);
    else if (n < 20)
        *out = Milieu(h[i], h[Suiv(i)]);
    else if (n == 20)
        *out = Milieu(b[0], b[1], b[2], b[3]);
    else if (n < 25) {
        const int f = int(n - 21);
        *out = Milieu(b[f], b[Suiv(f)], h[Suiv(f)], h[f]);
    } else if (n == 25)
        *out = Milieu(h[0], h[1], h[2], h[3]);
    else
        *out = Milieu(Milieu(b[0], b[1], b[2], b[3]), Milieu(h[0], h[1], h[2], h[3]));
    return 0;
}

// ---- Edges and faces

void BlocGeo::GetSegment(uint32_t edge, XPoint3& a, XPoint3& b) {
    // Both pointers start null because GetSegPt leaves them alone for an unknown edge; a and b
    // then keep what they held.
    XPoint3* pa = nullptr;
    XPoint3* pb = nullptr;
    GetSegPt(&pa, &pb, edge);
    if (!pa) return;
    a = *pa;
    b = *pb;
}

// Hands out addresses inside the block itself: a write through them moves the stored corner, and a
// read gives it untransformed.
void BlocGeo::GetSegPt(XPoint3** a, XPoint3** b, uint32_t edge) {
    if (edge >= uint32_t(kNbAretes)) return;
    const int i = int(edge & 3);
    if (edge < 4) {
        *a = &ptBas[i];
        *b = &ptBas[Suiv(i)];
    } else if (edge < 8) {
        *a = &ptBas[i];
        *b = &ptHaut[i];
    } else {
        *a = &ptHaut[i];
        *b = &ptHaut[Suiv(i)];
    }
}

// Stored corners of a face, ordered so that two neighbouring faces run their common edge in
// opposite directions: the bottom goes from corner 0 to 1, side 0 closes from 1 back to 0. This is
// why the top is listed backwards, 3 to 0; changing one face's order alone would break the common
// winding.
void BlocGeo::GetContourFace(int32_t face, XPoint3 out[4]) const {
    if (!FaceValide(face)) return;
    if (face < 4) {
        out[0] = ptBas[face];
        out[1] = ptHaut[face];
        out[2] = ptHaut[Suiv(face)];
        out[3] = ptBas[Suiv(face)];
    } else if (face == 4) {
        for (int i = 0; i < 4; ++i)
            out[i] = ptBas[i];
    } else {
        for (int i = 0; i < 4; ++i)
            out[i] = ptHaut[3 - i];
    }
}

// Corner pairs for the twelve edges, in the order bottom, top, uprights. This is not the edge
// numbering used elsewhere: entry 4 joins corners 4 and 5, while edge 4 of GetSegPt joins 0 and 4.
int32_t BlocGeo::GetSegIndice(uint32_t* first, uint32_t* second) {
    static constexpr uint32_t kPaires[kNbAretes][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0},
                                                       {4, 5}, {5, 6}, {6, 7}, {7, 4},
                                                       {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int k = 0; k < kNbAretes; ++k) {
        first[k] = kPaires[k][0];
        second[k] = kPaires[k][1];
    }
    return kNbAretes;
}

// ---- Planes and measures

void BlocGeo::GetPlanCN(int32_t face, XPoint3* point, XVecteur3* normal) const {
    // A point and a normal for the face, from three of its transformed corners; on a warped face
    // the fourth corner may lie off the plane. An unknown face resets both outputs.
    if (!FaceValide(face)) {
        *point = XPoint3();
        *normal = XVecteur3();
        return;
    }
    XPoint3 P, A, B;
    if (face < 4) {
        P = GetPtBas(face);
        A = GetPtBas(Suiv(face));
        B = GetPtHaut(Suiv(face));
    } else if (face == 4) {
        P = GetPtBas(0);
        A = GetPtBas(2);
        B = GetPtBas(1);
    } else {
        P = GetPtHaut(0);
        A = GetPtHaut(2);
        B = GetPtHaut(3);
    }
    // The normal's sense follows the way the corners turn, so it may point into the block;
    // GetPlanConst settles the side afterwards.
    XVecteur3 u = B - A;
    XVecteur3 v = A - P;
    u.Normer0(1000);
    v.Normer0(1000);
    XVecteur3 n = u ^ v;
    n.Normer0(1000);
    *point = P;
    *normal = n;
}

// Numbers past the last face become -1 before the signed call, so they give an empty plane.
void BlocGeo::GetPlan(XPlan& plan, uint32_t face) {
    GetPlanConst(plan, face < uint32_t(kNbFaces) ? int32_t(face) : -1);
}

void BlocGeo::GetPlanConst(XPlan& plan, int32_t face) const {
    if (!FaceValide(face)) {
        plan = XPlan();
        return;
    }
    XPoint3 point;
    XVecteur3 normal;
    GetPlanCN(face, &point, &normal);
    plan.Init(point, normal);
    // Point 26, the block's centre, decides which way the plane faces, so that the result does not
    // hang on the order the corners turn in.
    XPoint3 centre;
    GetPtConst(&centre, 26);
    plan.MakeCach(centre);
}

void BlocGeo::GetPlanOppose(XPlan& plan, int32_t face) const {
    GetPlanConst(plan, FaceValide(face) ? GetFaceOppose(int16_t(face)) : -1);
}

XVecteur3 BlocGeo::GetNormal(uint32_t face) {
    XPlan plan;
    GetPlan(plan, face);
    XVecteur3 n = plan.GetNormal();
    n.Normer(1);
    return n;
}

// Sum of the four upright edges plus a unit vertical, neither normalised nor transformed. The unit
// start keeps it from being null when top and bottom coincide; an upright block 2500 high gives
// (0, 0, 10001).
XVecteur3 BlocGeo::GetVerticaleLocale() const {
    XVecteur3 v(0, 0, 1);
    for (int i = 0; i < 4; ++i)
        v += ptHaut[i] - ptBas[i];
    return v;
}

// From the centre of side 3 to that of side 1, rounded to a whole number.
double BlocGeo::GetLongeur() const {
    XPoint3 a, b;
    GetPtConst(&a, 24);
    GetPtConst(&b, 22);
    return std::rint(Distance(a, b));
}

// From the bottom's centre to the top's, so on a leaning block it is measured along the lean and
// not vertically.
double BlocGeo::GetHauteur() const {
    XPoint3 a, b;
    GetPtConst(&a, 20);
    GetPtConst(&b, 25);
    return std::rint(Distance(a, b));
}

// Measured square to side 2, from the centre of side 0, unlike the length, which goes from centre
// to centre.
double BlocGeo::GetLargeur() const {
    XPoint3 a;
    GetPtConst(&a, 21);
    XPlan plan;
    GetPlanConst(plan, 2);
    return std::rint(plan.Distance(a));
}

// ---- Picking

int32_t BlocGeo::CoupePlan(const XPoint3& point, const XVecteur3& normal, ElemSec* segs) const {
    // The caller's segs must have room for Section::kNbFacesBloc entries; the result tells how
    // many were filled, and entries beyond it are not to be read.
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    return Section::DuPlan(point, normal).Coupe(bas, haut, GetID(), segs, Section::kNbFacesBloc);
}

// The face nearest to p, or -1. A set bit f in mask rules face f out: a mask of 48 (bits 4 and 5)
// leaves only the sides. At equal distances the first face met wins, as the comparison is strict.
int32_t BlocGeo::FaceProche(XPoint3* p, TDessin* drawing, uint32_t mask) {
    auto masquee = [mask](int32_t face) { return ((mask >> face) & 1) != 0; };
    double best = kLoin;
    int32_t found = -1;
    if (drawing) {
        XPoint3 origin;
        XVecteur3 normal;
        if (!gTraceServices->GetPlanTravail(drawing, origin, normal)) return -1;
        // In a drawing only the faces that the working plane really cuts can be chosen, by the
        // distance to their cut line.
        ElemSec segs[Section::kNbFacesBloc];
        const int32_t n = CoupePlan(origin, normal, segs);
        for (int32_t k = 0; k < n; ++k) {
            const int32_t face = segs[k].face;
            if (!FaceValide(face) || masquee(face)) continue;
            const double d = DisPtDroite(segs[k].debut, segs[k].fin, *p);
            if (d < best) {
                best = d;
                found = face;
            }
        }
        return found;
    }
    // Without a drawing the distance is taken to each face's whole plane, not to the face within
    // its edges.
    for (int32_t face = 0; face < kNbFaces; ++face) {
        if (masquee(face)) continue;
        XPlan plan;
        GetPlanConst(plan, face);
        const double d = plan.Distance(*p);
        if (d < best) {
            best = d;
            found = face;
        }
    }
    return found;
}

// Like FaceProche, but restricted to the faces touching the given one, and it needs a drawing. An
// unknown face has no neighbours, so the answer is -1.
int32_t BlocGeo::Face2LatProche(int16_t face, XPoint3* p, TDessin* drawing, uint32_t mask) {
    if (!drawing) return -1;
    int16_t laterales[4];
    const int16_t nb = GetFaceLateral(face, laterales);
    auto laterale = [&](int32_t f) {
        return std::find(laterales, laterales + nb, f) != laterales + nb;
    };
    auto masquee = [mask](int32_t f) { return ((mask >> f) & 1) != 0; };
    double best = kLoin;
    int32_t found = -1;
    // In a vertical projection the sides are compared directly through their planes, without
    // cutting the block. The top and bottom are never answered here: for face 0 only sides 1 and 3
    // compete, for face 4 all four sides.
    if (gTraceServices->IsProjVerticale(drawing)) {
        XPoint3 b[4];
        XPoint3 h[4];
        GetPtBasHaut(b, h);
        for (int32_t j = 0; j < 4; ++j) {
            if (masquee(j)) continue;
            const double d = DisPtPlan(h[j], b[j], b[Suiv(j)], *p);
            if (laterale(j) && d < best) {
                best = d;
                found = j;
            }
        }
        return found;
    }
    XPoint3 origin;
    XVecteur3 normal;
    if (!gTraceServices->GetPlanTravail(drawing, origin, normal)) return -1;
    ElemSec segs[Section::kNbFacesBloc];
    const int32_t n = CoupePlan(origin, normal, segs);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t f = segs[k].face;
        if (!FaceValide(f) || masquee(f) || !laterale(f)) continue;
        const double d = DisPtDroite(segs[k].debut, segs[k].fin, *p);
        if (d < best) {
            best = d;
            found = f;
        }
    }
    return found;
}

// ---- Output

int32_t BlocGeo::DoExplosion(ProcAction& visitor) {
    // Sends the twelve edges in the order of GetSegIndice: bottom, top, uprights. What the visitor
    // returns is not looked at, so it cannot stop the run.
    XPoint3 b[4];
    XPoint3 h[4];
    GetPtBasHaut(b, h);
    for (int i = 0; i < 4; ++i)
        visitor.ActionSeg(b[i], b[Suiv(i)]);
    for (int i = 0; i < 4; ++i)
        visitor.ActionSeg(h[i], h[Suiv(i)]);
    for (int i = 0; i < 4; ++i)
        visitor.ActionSeg(b[i], h[i]);
    return 0;
}

int32_t BlocGeo::DoTrace(ProcDessin& visitor) {
    // The visitor chooses whether the section goes before or after the edges, hence which of the
    // two is drawn over the other.
    const bool sectionFirst = visitor.GreenFirst() != 0;
    if (sectionFirst) DoExplosionGreen(visitor);
    // Set after a section drawn first, since DoExplosionGreen leaves its own pen in place.
    visitor.ActionPlume(0, 0, GetCouleur(visitor.couleurReelle), GetPattern());
    // The qualified call sends the plain twelve edges even when a derived class explodes itself
    // otherwise.
    BlocGeo::DoExplosion(visitor);
    if (!sectionFirst) DoExplosionGreen(visitor);
    return 0;
}

int32_t BlocGeo::DoExplosionGreen(ProcDessin& visitor) {
    TDessin* drawing = visitor.GetDessin();
    if (!drawing) return 0;
    // The pen changes before the working plane is known, so a caller must set its own again even
    // when no section was sent.
    visitor.ActionPlume(0, 0, CouleurPlanTravail(), GetPattern());
    XPoint3 origin;
    XVecteur3 normal;
    if (!gTraceServices->GetPlanTravail(drawing, origin, normal)) return 0;
    ElemSec segs[Section::kNbFacesBloc];
    const int32_t n = CoupePlan(origin, normal, segs);
    for (int32_t k = 0; k < n; ++k)
        visitor.ActionSeg(segs[k].debut, segs[k].fin);
    return 0;
}

// Nothing is drawn for its own sake: the visitor receives the section's segments and the answer is
// what it leaves in resultat, which starts at 0.
int32_t BlocGeo::CoupeGreen(TDessin* drawing) {
    uint8_t resultat = 0;
    PAInGreen visitor(drawing, &resultat);
    DoExplosionGreen(visitor);
    return resultat;
}

// Passes the eight transformed corners in one array, bottom four first, as the other overload
// expects.
int32_t BlocGeo::GetSegGreen(TDessin* drawing, XPoint3* a, XPoint3* b) {
    XPoint3 coins[8];
    GetPtBasHaut(coins, coins + 4);
    return GetSegGreen(drawing, coins, a, b);
}

// Cuts corners supplied by the caller, taken as already transformed. Both a and b need room for
// Section::kNbFacesBloc points; only the returned number of pairs is written, none without a
// drawing or a working plane.
int32_t BlocGeo::GetSegGreen(TDessin* drawing, const XPoint3* coins, XPoint3* a, XPoint3* b) {
    XPoint3 origin;
    XVecteur3 normal;
    if (!drawing || !gTraceServices->GetPlanTravail(drawing, origin, normal)) return 0;
    TableBrute<ElemSec, Section::kNbFacesBloc> segs;
    const int32_t n = Section::DuPlan(origin, normal)
                          .Coupe(coins, coins + 4, GetID(), segs, Section::kNbFacesBloc);
    for (int32_t k = 0; k < n; ++k) {
        a[k] = segs[k].debut;
        b[k] = segs[k].fin;
    }
    return n;
}

// ---- Box, transformation, faces moved

int16_t BlocGeo::CalculEncombrement() {
    XPoint3 b[4];
    XPoint3 h[4];
    GetPtBasHaut(b, h);
    // Starting from a real corner, not from zero, keeps the origin out of the box of a block that
    // stands far from it.
    XPoint3 mn = b[0];
    XPoint3 mx = b[0];
    for (const XPoint3* coins : {b, h}) {
        for (int i = 0; i < 4; ++i) {
            mn = XPoint3(std::min(mn.x, coins[i].x), std::min(mn.y, coins[i].y),
                         std::min(mn.z, coins[i].z));
            mx = XPoint3(std::max(mx.x, coins[i].x), std::max(mx.y, coins[i].y),
                         std::max(mx.z, coins[i].z));
        }
    }
    SetEncombrement(mn, mx);
    return 1;
}

int16_t BlocGeo::ModifierElem(TMatrice4* m, uint8_t force) {
    // The block is marked modified even when no matrix comes with the call.
    Modified();
    if (!m) return 1;
    Historique* history = nullptr;
    // Either the corners or the history take the matrix, not both. With force at 1 the corners are
    // moved and the history is not even asked for; otherwise they move only when GetHistorique
    // returns non-zero, and a history obtained with a zero return is changed in their place.
    if (force == 1 || GetHistorique(&history) != 0) {
        m->Transforme(ptBas, 4);
        m->Transforme(ptHaut, 4);
    } else if (history) {
        history->Modifier(m);
    }
    return 1;
}

// Moves one face onto a plane. The work is done on copies, so a false answer leaves the block as
// it was. The plane must be in the frame of the stored corners, which are used here untransformed.
bool BlocGeo::AjusteSurPlan(const XPlan* plane, int16_t face, uint8_t check) {
    if (!plane || !FaceValide(face)) return false;
    XPoint3 bas[4];
    XPoint3 haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = ptBas[i];
        haut[i] = ptHaut[i];
    }
    // One corner slid along the line through it and another stored corner.
    bool reussi = true;
    auto glisse = [&](XPoint3& corner, const XPoint3& from, const XPoint3& to) {
        XDroite line;
        line.Init(from, to);
        XPoint3 x;
        if (line.Intersection(*plane, x))
            corner = x;
        else
            reussi = false;
    };
    if (face >= 4) {
        // The bottom or the top slides along the upright edges, the other end staying where it is.
        XPoint3* moved = face == 4 ? bas : haut;
        for (int i = 0; i < 4; ++i)
            glisse(moved[i], ptBas[i], ptHaut[i]);
    } else {
        const int f = face;
        const int g = Suiv(f);
        const int before = (f + 3) & 3;
        const int after = (f + 2) & 3;
        glisse(bas[f], ptBas[f], ptBas[before]);
        glisse(bas[g], ptBas[g], ptBas[after]);
        glisse(haut[f], ptHaut[f], ptHaut[before]);
        glisse(haut[g], ptHaut[g], ptHaut[after]);
    }
    // One corner without an intersection gives up the whole move; storing the others would twist
    // the block.
    if (!reussi) return false;
    // The test runs on transformed corners, like IsCoherent without arguments. With check at 0 the
    // new corners are stored unjudged, even when the face has passed beyond its opposite.
    if (check) {
        XPoint3 tb[4];
        XPoint3 th[4];
        for (int i = 0; i < 4; ++i) {
            tb[i] = Transforme(bas[i]);
            th[i] = Transforme(haut[i]);
        }
        if (!IsCoherent(tb, th)) return false;
    }
    SetPtBasHaut(bas, haut);
    return true;
}

// ---- Validity

bool BlocGeo::IsCoherent() {
    XPoint3 b[4];
    XPoint3 h[4];
    GetPtBasHaut(b, h);
    return IsCoherent(b, h);
}

namespace {

// The last corners this thread found coherent, with the tolerances the test read: a wall's
// history fits its bottom and its top, each fit testing the corners it leaves, and tests the
// block once more at its end, most often on the very same corners. The test depends on nothing
// else; only a success that recorded no anomaly is kept, so that a repeat answers and records
// exactly as the test would.
struct CoinsCoherents {
    XPoint3 coins[8];
    double ecart = 0;
    double epsilon = 0;
    bool valide = false;

    // Corners are compared byte for byte, with no tolerance: a difference in the last bit merely
    // costs a new test. A changed ecart or epsilon also discards the memory, since the same
    // corners could then be judged differently.
    bool Memes(const XPoint3* bas, const XPoint3* haut) const {
        return valide && ecart == XPlan::fEcart && epsilon == PVX::epsilon &&
               std::memcmp(coins, bas, 4 * sizeof(XPoint3)) == 0 &&
               std::memcmp(coins + 4, haut, 4 * sizeof(XPoint3)) == 0;
    }
    void Noter(const XPoint3* bas, const XPoint3* haut) {
        std::memcpy(coins, bas, 4 * sizeof(XPoint3));
        std::memcpy(coins + 4, haut, 4 * sizeof(XPoint3));
        ecart = XPlan::fEcart;
        epsilon = PVX::epsilon;
        valide = true;
    }
};

// One per thread, so it needs no lock; it starts not valid, and the first call does the full test.
thread_local CoinsCoherents tDerniersCoherents;

} // namespace

bool BlocGeo::IsCoherent(const XPoint3* bas, const XPoint3* haut) {
    if (tDerniersCoherents.Memes(bas, haut)) return true;
    // The total before the test shows afterwards whether a success still recorded something. A
    // failure is not kept, so testing the same bad corners again records its anomaly again.
    const int32_t anomalies = gBilanPers.GetTotal();
    const bool coherent = TesteCoherence(bas, haut);
    if (coherent && gBilanPers.GetTotal() == anomalies) tDerniersCoherents.Noter(bas, haut);
    return coherent;
}

// Goes from the simplest faults to the costlier ones and stops at the first, so later checks can
// count on corners that are coherent and on edges that have a length.
bool BlocGeo::TesteCoherence(const XPoint3* bas, const XPoint3* haut) {
    for (int i = 0; i < 4; ++i)
        if (!bas[i].IsCoherent() || !haut[i].IsCoherent()) return false;
    // Takes in all twelve edges: for each j a bottom edge, a top edge and an upright, with j = 3
    // closing back on corner 0.
    for (int j = 0; j < 4; ++j) {
        const int k = Suiv(j);
        if (bas[j].EstProcheDe(bas[k])) {
            KOR_SET_BUG(552, kClasse);
            return false;
        }
        if (haut[j].EstProcheDe(haut[k])) {
            KOR_SET_BUG(553, kClasse);
            return false;
        }
        if (bas[j].EstProcheDe(haut[j])) {
            KOR_SET_BUG(554, kClasse);
            return false;
        }
    }
    // Each face nearly coplanar, then convex (its normal made once for both tests): the bottom,
    // the top, the four sides; the first fault found is recorded.
    PFace4 face;
    // DefautPlanConvexe answers 1 for a face that is not flat and 2 for one that is not convex;
    // each face has its own pair of anomaly numbers, so the record tells which test failed.
    auto verifie = [&](int32_t pasPlane, int32_t pasConvexe) {
        const int32_t defaut = face.DefautPlanConvexe();
        if (defaut == 1) KOR_SET_BUG(pasPlane, kClasse);
        if (defaut == 2) KOR_SET_BUG(pasConvexe, kClasse);
        return defaut == 0;
    };
    face.Init(bas);
    if (!verifie(555, 556)) return false;
    face.Init(haut);
    if (!verifie(557, 558)) return false;
    for (int k = 0; k < 4; ++k) {
        // The corners go round the side, along the bottom then back along the top; any crossed
        // order would make a good face fail the convexity test.
        face.Init(bas[k], bas[Suiv(k)], haut[Suiv(k)], haut[k]);
        if (!verifie(559, 560)) return false;
    }
    return true;
}

// Places a cube around centre against the block. A single face answering kVI settles that it is
// outside, because a convex block lies wholly behind each of its face planes; failing that, one
// kPA makes the result kPA, and kCA remains only when no face says otherwise.
int32_t BlocGeo::Voir(const XPoint3& centre, double rayon) const {
    Envelope cube;
    cube.Init(centre, rayon);
    int32_t code = kCA;
    for (int32_t face = 0; face < kNbFaces; ++face) {
        XPlan plan;
        GetPlanConst(plan, face);
        const int32_t v = cube.VisibleGlobal(plan);
        if (v == kVI) return kVI;
        if (v == kPA) code = kPA;
    }
    return code;
}

double BlocGeo::DistPtElem(XPoint3* p) {
    XPoint3 mn, mx;
    if (!GetEncombrement(&mn, &mx)) return kLoin;
    // Within the block, or touching it with a cube of radius 1 around p, the distance counts as
    // nil.
    if (Voir(*p, 1.0) != kVI) return 0;
    // Outside: how far p stands in front of the face planes it is in front of, the largest (the
    // distance to the block in front of a face, a little less near an edge). A click beside the
    // outline of a wall picks it as a click beside a segment picks the segment.
    XPoint3 centre(0, 0, 0);
    // Mean of the eight transformed corners, each adding an eighth.
    for (int32_t i = 0; i < 4; ++i) {
        const XPoint3 b = GetPtBas(i);
        const XPoint3 h = GetPtHaut(i);
        centre.x += (b.x + h.x) / 8;
        centre.y += (b.y + h.y) / 8;
        centre.z += (b.z + h.z) / 8;
    }
    double devant = 0;
    for (int32_t face = 0; face < kNbFaces; ++face) {
        XPlan plan;
        GetPlanConst(plan, face);
        if (plan.EstVide()) continue;
        // The centre's own sign tells which side of the plane is inside, so the measure holds
        // whichever way the plane faces: with the centre at -100 and p at 30, or the centre at 100
        // and p at -30, p stands 30 in front.
        const double c = plan.DistanceAlgebrique(centre);
        const double d = plan.DistanceAlgebrique(*p);
        devant = std::max(devant, c < 0 ? d : -d);
    }
    // Still zero means p was found in front of no face plane, which is answered as too far to
    // pick.
    return devant > 0 ? devant : kLoin;
}

// ---- Record

OSErr BlocGeo::Read(TKorFile* file) {
    const OSErr err = Element3D::Read(file);
    // Read before they are used (a corner not read leaves the block's corners as they are).
    TableBrute<XPoint3, 4> bas, haut;
    OSErr coins = 0;
    // The corners, each bottom one then the top one above it: all eight at once when the stream
    // holds them, else one by one up to where the file ends.
    if (const unsigned char* at = file->PlaceLecture(8 * TKorFile::kTaillePoint)) {
        // The order, bottom then top for each i, is that of the file and has to stay the same
        // here, in the loop below and in Write.
        for (int i = 0; i < 4; ++i) {
            TKorFile::PrendrePoint(at, &bas[i]);
            TKorFile::PrendrePoint(at, &haut[i]);
        }
    } else {
        // The braces guarantee that the bottom corner is read before the top one, which plain
        // function arguments would not. The loop ends at the first pair that fails.
        for (int i = 0; i < 4 && coins == 0; ++i)
            coins = OrErr({file->Read(&bas[i], 1), file->Read(&haut[i], 1)});
    }
    if (coins == 0) SetPtBasHaut(bas, haut);
    // Joins the parent's error to that of the corners, so either one reaches the caller.
    return OrErr({err, coins});
}

// Writes the stored corners, not the transformed ones, so that reading them back does not apply
// the base's transformation twice.
OSErr BlocGeo::Write(TKorFile* file) {
    OSErr err = Element3D::Write(file);
    if (unsigned char* at = file->PlaceEcriture(8 * TKorFile::kTaillePoint)) {
        for (int i = 0; i < 4; ++i) {
            TKorFile::PoserPoint(at, ptBas[i]);
            TKorFile::PoserPoint(at, ptHaut[i]);
        }
        return err;
    }
    // Used when no room for the eight points could be had at once; it gives the same order, and
    // errors add up without ending the loop.
    for (int i = 0; i < 4; ++i)
        err = OrErr({err, file->Write(&ptBas[i], 1), file->Write(&ptHaut[i], 1)});
    return err;
}

// kDiskSize counts the parent's part too, already added by the call to Element3D, so only the
// difference is added here.
void BlocGeo::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    total += kDiskSize - Element3D::kDiskSize;
}
