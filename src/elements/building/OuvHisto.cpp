// The opening's construction histories: the corners rebuilt from the placing point, the corner
// clicks and the numbers a creation tool recorded, against the planes of the block the opening
// pierces as the block stands now, so that the opening follows its wall.
//
// Common terms of the builders:
// - The block is the opening's father unless said otherwise; its planes are its outward face
//   planes (BlocGeo::GetPlan), Pf the plane of the face the opening is placed on and Po the
//   plane of the opposite face.
// - A point "carried along d onto a plane" is where the line through it along d meets the plane.
//   A crossing that is missing (the line parallel to the plane) leaves the corner as it was; the
//   coherence test then decides.
// - Face numbers outside the block's faces, and block edges outside its twelve, answer -1 before
//   anything is read from the block.

#include "elements/building/Ouv.h"

#include "elements/building/Bloc.h"
#include "foundation/Entier32.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A parameter as an unsigned number; anything no 32-bit unsigned integer holds gives 0.
uint32_t NonSigne(double x) {
    if (!(x >= 0) || x >= 4294967296.0) return 0;
    return uint32_t(x);
}

// Where the line through q along d meets the plane, into out; false (out untouched) when the
// plane is empty or the line parallel to it.
bool Croise(const XPlan& plane, const XPoint3& q, const XVecteur3& d, XPoint3& out) {
    XPoint3 x;
    if (plane.EstVide() || d.EstVide() || !plane.Intersec(q, q + d, x)) return false;
    out = x;
    return true;
}

XVecteur3 Norme(XVecteur3 v, double length) {
    v.Normer(length);
    return v;
}

// Parameter n when the history has it.
bool Param(Historique* h, uint32_t n, double* out) {
    return h->GetParam(out, n) == 0;
}

// The block's height over the point: from its bottom face to its top face along the block's up
// (the reverse of the bottom face's outward normal); 0 when either face is missing or the line
// misses it.
double HauteurLibre(const BlocGeo& bloc, const XPoint3& p) {
    XPlan bas, haut;
    bloc.GetPlanConst(bas, 4);
    bloc.GetPlanConst(haut, 5);
    if (bas.EstVide() || haut.EstVide()) return 0;
    const XVecteur3 up = Norme(-bas.GetNormal(), 1);
    XPoint3 b, h;
    if (!Croise(bas, p, up, b) || !Croise(haut, p, up, h)) return 0;
    return std::max((h - b) * up, 0.0);
}

// The block an opening is placed in: a living block of the base.
Bloc* BlocDe(ElemBase* e) {
    auto* bloc = dynamic_cast<Bloc*>(e);
    return bloc && !bloc->Is(ElemBase::kMort) ? bloc : nullptr;
}

} // namespace

int16_t Ouv::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    VerrouBase garde(GetBase());
    int32_t code = -1;
    switch (history->GetNumFonction()) {
    case kHistoOuv:
        code = FCreaOuv(history);
        break;
    case kHistoOuv4Pt:
        code = FCreaOuv4Pt(history);
        break;
    case kHistoOuv2Pt:
        code = FCreaOuv2Pt(history);
        break;
    case kHistoOuvVert:
        code = FCreaOuvVert(history);
        break;
    case kHistoOuvHuis:
        code = FCreaOuvHuis(history);
        break;
    default:
        break;
    }
    return int16_t(code);
}

void Ouv::GetPlan2Vec(double width, int32_t reference, int16_t face, const XVecteur3& n,
                      const XVecteur3& up, XVecteur3& back, XVecteur3& forth) {
    const XVecteur3 c = n ^ up;
    back = c;
    forth = c;
    const bool premieres = face == 0 || face == 1 || face == 4;
    const bool secondes = face == 2 || face == 3 || face == 5;
    if (reference == 2) {
        back = Norme(c, width / 2);
        forth = Norme(c, width / 2);
    } else if ((premieres && reference == 1) || (secondes && reference == 3)) {
        back = Norme(c, width);
        forth = XVecteur3();
    } else if ((premieres && reference == 3) || (secondes && reference == 1)) {
        back = XVecteur3();
        forth = Norme(c, width);
    }
}

// The sill plane runs at the sill height above the block's bottom face (along up, the reverse of
// the bottom face's outward normal); the placing point carried along up onto it gives S. The
// width is split about S along n ^ up (GetPlan2Vec), the height runs along up, and the four
// points S + forth, S + forth + H, S - back, S - back + H are carried along n onto Pf and Po.
int32_t Ouv::PoseOuv(const BlocGeo& bloc, const XPoint3& pt, int16_t face, double width,
                     double height, double sill, int32_t reference) {
    XPlan pf, po, pb;
    bloc.GetPlanConst(pf, face);
    bloc.GetPlanOppose(po, face);
    bloc.GetPlanConst(pb, 4);
    if (pf.EstVide() || po.EstVide() || pb.EstVide()) return -1;
    const XVecteur3 up = Norme(-pb.GetNormal(), 1);
    const XPlan seuil(pb.GetOrigine() + up * sill, pb.GetNormal());
    XPoint3 s = pt;
    Croise(seuil, pt, up, s);
    const XVecteur3 n = pf.GetNormal();
    XVecteur3 back, forth;
    GetPlan2Vec(width, reference, face, n, up, back, forth);
    const XVecteur3 hv = Norme(up, height);

    const int a = face;
    const int b = (face + 1) & 3;
    const int c = (face + 2) & 3;
    const int d = (face + 3) & 3;
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = ptBas[i];
        haut[i] = ptHaut[i];
    }
    const XPoint3 q1 = s + forth;
    const XPoint3 q3 = s - back;
    Croise(pf, q1, n, bas[a]);
    Croise(po, q1, n, bas[d]);
    Croise(pf, q1 + hv, n, haut[a]);
    Croise(po, q1 + hv, n, haut[d]);
    Croise(pf, q3, n, bas[b]);
    Croise(po, q3, n, bas[c]);
    Croise(pf, q3 + hv, n, haut[b]);
    Croise(po, q3 + hv, n, haut[c]);
    SetPtBasHaut(bas, haut);
    Modified();
    return IsCoherent() ? 0 : -1;
}

// Point 1 the placing point; p1 width, p2 height, p3 sill height, p4 face (optional), p5
// reference (optional, 2). Without p4 the placing point is taken as stored, and its first
// modifier (low 16 bits) gives the face and its first element the block. A face of 4 or more is
// taken as 0.
int32_t Ouv::FCreaOuv(Historique* h) {
    double width = 0, height = 0, sill = 0, faceParam = 0, reference = 2;
    if (!Param(h, 1, &width) || !Param(h, 2, &height) || !Param(h, 3, &sill)) return -1;
    Param(h, 5, &reference);
    BaseDD* base = GetBase();
    XPoint3 pt;
    int32_t face = 0;
    Bloc* bloc = nullptr;
    if (Param(h, 4, &faceParam)) {
        const int16_t code = h->GetPt(&pt, 1, base);
        if (code != 0) return code;
        face = Tronque32(faceParam);
        bloc = BlocDe(GetPere());
    } else {
        PntC placing;
        if (h->GetPntC(&placing, 1) != 0) return -1;
        const int16_t code = h->GetPt(&pt, 1, nullptr);
        if (code != 0) return code;
        face = int16_t(uint32_t(placing.GetMod1()) & 0xFFFF);
        bloc = base ? BlocDe(base->GetElem(placing.GetId1())) : nullptr;
    }
    if (face < 0 || !bloc) return -1;
    if (face >= 4) face = 0;
    return PoseOuv(*bloc, pt, int16_t(face), width, height, sill, Tronque32(reference));
}

// Point 1 the placing point; p1 sill height, p2 door-frame library number, p3 face, p4 reference
// (optional, 2). The width and height are those of the library's box (x and z extents), the box
// computed with the library's placement switched off when it has not been computed yet. The
// opening stays within the block's height as the block stands now: a frame taller than the block
// is cut to it, and a sill that would carry the frame's head above the block's top comes down
// just as far as needed (never below the bottom face).
int32_t Ouv::FCreaOuvHuis(Historique* h) {
    BaseDD* base = GetBase();
    XPoint3 pt;
    const int16_t code = h->GetPt(&pt, 1, base);
    if (code != 0) return code;
    double sill = 0, numero = 0, faceParam = 0, reference = 2;
    if (!Param(h, 1, &sill) || !Param(h, 2, &numero) || !Param(h, 3, &faceParam)) return -1;
    Param(h, 4, &reference);
    const uint32_t library = NonSigne(numero);
    if (library == 0 || !base) return -1;
    BaseDD* lib = base->GetHuiBase(library);
    if (!lib) return -1;

    XPoint3 mn, mx;
    lib->GetEncombrementStocke(&mn, &mx);
    if (mn == mx) {
        TMatrice4 matrice;
        XVecteur3 vecteur;
        lib->GetMatrice(&matrice, &vecteur);
        const bool avec = lib->UseMatrice();
        lib->SetUseMatrice(0);
        lib->CalculEncombrement(1);
        lib->GetEncombrement(&mn, &mx);
        lib->SetMatrice(&matrice, &vecteur);
        lib->SetUseMatrice(avec ? 1 : 0);
    }
    int32_t face = Tronque32(faceParam);
    Bloc* bloc = BlocDe(GetPere());
    if (face < 0 || !bloc) return -1;
    if (face >= 4) face = 0;
    double height = mx.z - mn.z;
    const double room = HauteurLibre(*bloc, pt);
    if (room > 0) {
        height = std::min(height, room);
        sill = std::clamp(sill, 0.0, room - height);
    }
    return PoseOuv(*bloc, pt, int16_t(face), mx.x - mn.x, height, sill, Tronque32(reference));
}

// Point 1; p1 width, p2 height, p3 sill offset, p4 reference face, p5 measuring face, p6
// reference (optional, 2). The vertical through point 1 meets the measuring face in M; the sill
// plane runs p3 from M along up, the second in-plane direction of Pf ((0, 0, 1) on a vertical
// face), square to up.
int32_t Ouv::FCreaOuvVert(Historique* h) {
    BaseDD* base = GetBase();
    XPoint3 pt;
    double width = 0, height = 0, sill = 0, faceParam = 0, mesure = 0, reference = 2;
    int32_t code = h->GetPt(&pt, 1, base);
    code |= h->GetParam(&width, 1);
    code |= h->GetParam(&height, 2);
    code |= h->GetParam(&sill, 3);
    code |= h->GetParam(&faceParam, 4);
    if (code != 0) return code;
    if (!Param(h, 5, &mesure)) return -1;
    Param(h, 6, &reference);
    const int32_t face = Tronque32(faceParam);
    const int32_t faceMesure = Tronque32(mesure);
    if (face < 0 || face >= kNbFaces || faceMesure < 0 || faceMesure >= kNbFaces) return -1;
    if (face == faceMesure || GetFaceOppose(int16_t(face)) == faceMesure) return -1;
    Bloc* bloc = BlocDe(GetPere());
    if (!bloc) return -1;

    XPlan pm, pf, po;
    bloc->GetPlanConst(pm, faceMesure);
    bloc->GetPlanConst(pf, face);
    bloc->GetPlanOppose(po, face);
    XPoint3 m;
    if (!Croise(pm, pt, XVecteur3(0, 0, 1), m) || pf.EstVide()) return -1;
    XVecteur3 u, up;
    pf.GetVecDir(u, up);
    const XVecteur3 n = pf.GetNormal();
    const XPlan seuil(m + up * sill, up);
    XPoint3 s = pt;
    Croise(seuil, pt, up, s);
    XVecteur3 back, forth;
    GetPlan2Vec(width, Tronque32(reference), int16_t(face), n, up, back, forth);
    const XVecteur3 hv = Norme(up, height);

    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = ptBas[i];
        haut[i] = ptHaut[i];
    }
    const XPoint3 q1 = s + forth;
    const XPoint3 q3 = s - back;
    Croise(pf, q1, n, bas[0]);
    Croise(po, q1, n, bas[3]);
    Croise(pf, q1 + hv, n, haut[0]);
    Croise(po, q1 + hv, n, haut[3]);
    Croise(pf, q3, n, bas[1]);
    Croise(po, q3, n, bas[2]);
    Croise(pf, q3 + hv, n, haut[1]);
    Croise(po, q3 + hv, n, haut[2]);
    SetPtBasHaut(bas, haut);
    Modified();
    return IsCoherent() ? 0 : -1;
}

// The four points carried along d onto Pf and Po: point 1 gives bottom 1 and bottom 2, point 2
// top 1 and top 2, point 3 top 0 and top 3, point 4 bottom 0 and bottom 3 (the first of each
// pair on Pf).
int32_t Ouv::PoseOuv4Pt(const BlocGeo& bloc, const XPoint3* points, int16_t face,
                        const XVecteur3& d) {
    XPlan pf, po;
    bloc.GetPlanConst(pf, face);
    bloc.GetPlanOppose(po, face);
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = ptBas[i];
        haut[i] = ptHaut[i];
    }
    Croise(pf, points[0], d, bas[1]);
    Croise(po, points[0], d, bas[2]);
    Croise(pf, points[1], d, haut[1]);
    Croise(po, points[1], d, haut[2]);
    Croise(pf, points[2], d, haut[0]);
    Croise(po, points[2], d, haut[3]);
    Croise(pf, points[3], d, bas[0]);
    Croise(po, points[3], d, bas[3]);
    SetPtBasHaut(bas, haut);
    Modified();
    return IsCoherent() ? 0 : -1;
}

namespace {

// The crossing direction of 1118 and 1119: the face normal of GetPlanCN (length 1000), or the
// vertical with the vertical flag.
XVecteur3 Traversee(const BlocGeo& bloc, int16_t face, double vertical) {
    if (Tronque32(vertical) != 0) return XVecteur3(0, 0, 1);
    XPoint3 point;
    XVecteur3 normal;
    bloc.GetPlanCN(face, &point, &normal);
    return normal;
}

} // namespace

// Points 1-4, four corners on the face; p1 face (optional: the high 16 bits of point 1's first
// modifier), p2 vertical flag (optional, 0).
int32_t Ouv::FCreaOuv4Pt(Historique* h) {
    PntC premier;
    if (h->GetNbPntC() < 4 || h->GetPntC(&premier, 1) != 0) return -1;
    double faceParam = 0, vertical = 0;
    const int32_t face =
        Param(h, 1, &faceParam) ? Tronque32(faceParam) : int16_t(uint32_t(premier.GetMod1()) >> 16);
    Param(h, 2, &vertical);
    if (face < 0 || face >= kNbFaces) return -1;
    Bloc* bloc = BlocDe(GetPere());
    if (!bloc) return -1;
    BaseDD* base = GetBase();
    XPoint3 points[4];
    int32_t code = 0;
    for (uint32_t i = 0; i < 4; ++i)
        code |= h->GetPt(&points[i], i + 1, base);
    const int32_t pose =
        PoseOuv4Pt(*bloc, points, int16_t(face), Traversee(*bloc, int16_t(face), vertical));
    return pose == 0 ? code : -1;
}

// Points 1-2, two opposite corners on the face; p1 face and p2 reference edge (both optional:
// point 1's first modifier, the face in its high 16 bits and the edge in its low byte), p3
// vertical flag (optional, 0). The other two corners lie where each point, carried along the
// edge's direction, meets the plane through the other square to it.
int32_t Ouv::FCreaOuv2Pt(Historique* h) {
    PntC premier;
    if (h->GetNbPntC() < 2 || h->GetPntC(&premier, 1) != 0) return -1;
    double faceParam = 0, edgeParam = 0, vertical = 0;
    int32_t face = 0;
    int32_t edge = 0;
    if (Param(h, 2, &edgeParam) && Param(h, 1, &faceParam)) {
        face = Tronque32(faceParam);
        edge = Tronque32(edgeParam);
    } else {
        const uint32_t mod = uint32_t(premier.GetMod1());
        face = int16_t(mod >> 16);
        edge = int8_t(mod & 0xFF);
    }
    Param(h, 3, &vertical);
    if (face < 0 || face >= kNbFaces || edge < 0 || edge >= kNbAretes) return -1;
    Bloc* bloc = BlocDe(GetPere());
    if (!bloc) return -1;
    XPoint3 debut, fin;
    bloc->GetSegment(uint32_t(edge), debut, fin);
    const XVecteur3 u = fin - debut;
    if (u.EstVide()) return -1;

    BaseDD* base = GetBase();
    XPoint3 p1, p2;
    int32_t code = h->GetPt(&p1, 1, base);
    code |= h->GetPt(&p2, 2, base);
    XPoint3 q = p2;
    XPoint3 r = p1;
    Croise(XPlan(p1, u), p2, u, q);
    Croise(XPlan(p2, u), p1, u, r);
    const XPoint3 points[4] = {p1, q, p2, r};
    const int32_t pose =
        PoseOuv4Pt(*bloc, points, int16_t(face), Traversee(*bloc, int16_t(face), vertical));
    return pose == 0 ? code : -1;
}
