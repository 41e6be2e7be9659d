// The 3D accessory's construction histories: placing by an origin and three axis vectors (1700),
// along a line with a fixed spacing (1701) or spread over its length (1709), as an array over a
// rectangle (1702), between two points (1703), through three points (1704 with the side chosen by
// the third point, 1705 with the depth spanning to it), and the door frame fitted into its
// opening (1750), with the door frame's turns.
//
// The constructions that divide by the library box's width or depth refuse a box without width or
// depth (no library, or a flat one): they answer 1 and leave the element as it was, so that no
// axis becomes infinite or not a number.

#include "elements/building/Accessoire3D.h"

#include "elements/building/BlocGeo.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <algorithm>
#include <cmath>

namespace {

// An empty vector comes back as it is, so a caller may pass the cross product of two parallel
// vectors and still test the result with EstVide, as FCreaAcces3Pt does.
XVecteur3 Norme(XVecteur3 v, double length) {
    if (v.EstVide()) return v;
    v.Normer(length);
    return v;
}

// A count of copies: the whole part of a quotient not below 0, plus one, at most 100.
uint32_t Copies(double quotient) {
    // The negated test also catches a NaN quotient. Zero and negative quotients, such as those of
    // a line shorter than the object, give one copy too.
    if (!(quotient > 0)) return 1;
    // Bounded before the conversion to an integer, which a huge or infinite quotient would
    // overflow. A quotient of 0.4 gives 1 copy, 3.7 gives 4 and 250 gives 100.
    const double q = std::min(std::floor(quotient), 4294967295.0);
    return uint32_t(std::min(100.0, q + 1));
}

} // namespace

// Each construction reads its inputs again from the history and rewrites the placement fields, so
// running it twice on the same inputs starts from the inputs and not from the last result. Zero
// means that every required input was read; a null history or an unknown function number gives -1
// and changes nothing.
int16_t Accessoire3D::ExecuteHisto(Historique* h) {
    if (!h) return -1;
    switch (h->GetNumFonction()) {
    case kHistoAcces:
        return int16_t(FCreaAcces(h));
    case kHistoLigne:
        return int16_t(FCreaAccesLigne(h, false));
    case kHistoLigneRepartie:
        return int16_t(FCreaAccesLigne(h, true));
    case kHistoPlan:
        return int16_t(FCreaAccesPlan(h));
    case kHisto2Pt:
        return int16_t(FCreaAcces2Pt(h));
    case kHisto3Pt:
        return int16_t(FCreaAcces3Pt(h, true));
    case kHisto3PtLibre:
        return int16_t(FCreaAcces3Pt(h, false));
    case kHistoHuisserie:
        return int16_t(FCreaHuisserie(h));
    default:
        return -1;
    }
}

// Stands the object upright. A tilted Z becomes the vertical and X is flattened to its horizontal
// part: X (3, 0, 4) gives Y (0, 3, 0), then X (3, 0, 0). Only the length of Z is restored; X and Y
// come out with the length of the flattened X, or of the old Z in the other branch, so callers
// that want other lengths set them afterwards.
void Accessoire3D::OptionVerticale() {
    const XVecteur3 haut(0, 0, 1);
    const double n = fVecteurZ.Norme();
    // Z is already vertical, up or down (or empty): the axes stay as they are, so a downward Z is
    // not turned over.
    if ((fVecteurZ ^ haut).EstVide()) return;
    if (fVecteurZ.z != 0) {
        fVecteurZ = haut;
        fVecteurY = fVecteurZ ^ fVecteurX;
        fVecteurX = fVecteurY ^ fVecteurZ;
    } else {
        // A horizontal Z has no upward part to keep, so it becomes the depth axis and X is rebuilt
        // across it.
        fVecteurY = fVecteurZ;
        fVecteurZ = haut;
        fVecteurX = fVecteurY ^ fVecteurZ;
    }
    fVecteurZ = Norme(fVecteurZ, n);
}

// Common end of the constructions other than the door frame's. It clears the door-frame flag,
// which is why FCreaHuisserie must not call it.
void Accessoire3D::FinConstruction() {
    fNbRepZ = 1;
    FlagON(kModifie);
    FlagOFF(kHuisserie);
}

// Both outputs are written even when the answer is false; callers must test the answer before
// dividing by them.
bool Accessoire3D::LargeurProfondeur(double* w, double* d) {
    BlocGeo boite;
    GetBoiteAcc(boite);
    *w = (boite.GetPtBasStocke(1) - boite.GetPtBasStocke(0)).Norme();
    *d = (boite.GetPtBasStocke(3) - boite.GetPtBasStocke(0)).Norme();
    return std::isfinite(*w) && std::isfinite(*d) && *w > 0 && *d > 0;
}

int32_t Accessoire3D::FCreaAcces(Historique* h) {
    BaseDD* base = GetBase();
    XPoint3 o;
    XVecteur3 x, y, z;
    double orientation = 0, vertical = 0;
    // Errors are combined with a bitwise or, so the answer only tells that some read failed, not
    // which one. The fields are stored in either case.
    int32_t err = h->GetPt(&o, 1, base);
    err |= h->GetVec(&x, 2, base);
    err |= h->GetVec(&y, 3, base);
    err |= h->GetVec(&z, 4, base);
    err |= h->GetParam(&orientation, 1);
    // The vertical option is optional: when it cannot be read it counts as off and adds no error.
    if (h->GetParam(&vertical, 3) != 0) vertical = 0;
    fOrigine = o;
    fVecteurX = x;
    fVecteurY = y;
    fVecteurZ = z;
    // The history holds the orientation in thousandths of a degree: 90000 is a quarter turn of 90.
    fOrientation = orientation / 1000;
    if (vertical != 0) OptionVerticale();
    fRepX = fRepY = fRepZ = XVecteur3();
    fNbRepX = fNbRepY = 1;
    FinConstruction();
    return err;
}

int32_t Accessoire3D::FCreaAccesLigne(Historique* h, bool repartie) {
    BaseDD* base = GetBase();
    XPoint3 p1, p2;
    XVecteur3 x, y, z;
    double orientation = 0, vertical = 0, s = 0;
    int32_t err = h->GetPt(&p1, 1, base);
    err |= h->GetPt(&p2, 2, base);
    err |= h->GetVec(&x, 3, base);
    err |= h->GetVec(&y, 4, base);
    err |= h->GetVec(&z, 5, base);
    err |= h->GetParam(&orientation, 1);
    if (h->GetParam(&vertical, 3) != 0) vertical = 0;
    err |= h->GetParam(&s, 4);
    double w = 0, d = 0;
    // Tested before any field is written, so a refusal leaves the element as it was.
    if (p2 - p1 == XVecteur3() || !LargeurProfondeur(&w, &d)) return 1;
    // Only the lengths of the three input vectors survive as scales for X and Y; their directions
    // are rebuilt from the line and Z.
    const double nX = x.Norme(), nY = y.Norme(), nZ = z.Norme();
    fOrigine = p1;
    fVecteurZ = z;
    fVecteurX = p2 - p1;
    fVecteurY = fVecteurZ ^ fVecteurX;
    fOrientation = orientation / 1000;
    if (vertical != 0) OptionVerticale();
    // The cross products multiply lengths, so the scales read above are put back only after the
    // last change of direction.
    fVecteurX = Norme(fVecteurX, nX);
    fVecteurY = Norme(fVecteurY, nY);
    fVecteurZ = Norme(fVecteurZ, nZ);
    // The copies follow the line itself, not fVecteurX, which the vertical option may have
    // flattened: on a sloping line the objects stand upright but still climb with it.
    const XVecteur3 rep = p2 - p1;
    double espacement = s;
    if (repartie) {
        // The length to share out depends on which side of the box the insertion point lies. For a
        // line of 3000 and a width of 600, a type of the first table leaves 2400, one of the
        // second gives 3600 and the others, negative types included, keep 3000.
        double L = rep.Norme();
        static constexpr int16_t kGauche[] = {0, 3, 4, 7, 11, 12, 15, 19, 24};
        static constexpr int16_t kDroite[] = {1, 2, 5, 6, 9, 13, 14, 17, 22};
        if (fInsertPtType <= 24) {
            if (std::find(std::begin(kGauche), std::end(kGauche), fInsertPtType) !=
                std::end(kGauche))
                L -= w;
            if (std::find(std::begin(kDroite), std::end(kDroite), fInsertPtType) !=
                std::end(kDroite))
                L += w;
        }
        // Here the requested spacing is a minimum. With 2400 to share and s = 700, 2400 / 700 =
        // 3.43 gives 4 copies, spread 2400 / 3 = 800 apart. A single copy has no interval, hence
        // the test before dividing.
        fNbRepX = s != 0 ? Copies(L / std::fabs(s)) : 1;
        espacement = fNbRepX > 1 ? L / double(fNbRepX - 1) : 0;
    } else {
        // Fixed spacing: the width is taken off so that the last copy still ends on the line. For
        // 3000, a width of 600 and s = 700 there are 4 copies; the last starts at 2100 and ends at
        // 2700.
        fNbRepX = s != 0 ? Copies((rep.Norme() - w) / std::fabs(s)) : 1;
    }
    fNbRepY = 1;
    fRepX = Norme(rep, espacement);
    if (espacement == 0) fRepX = XVecteur3();
    // With one row, no copy is moved by this vector; it is stored for completeness of the array.
    fRepY = Norme(z ^ rep, s);
    fRepZ = Norme(z, espacement);
    FinConstruction();
    return err;
}

// The first side of the rectangle gives the X axis and the columns, the second side the rows. The
// second side is used as drawn, without being made perpendicular, so a skewed third point slants
// the rows while the Y axis stays square to X and Z.
int32_t Accessoire3D::FCreaAccesPlan(Historique* h) {
    BaseDD* base = GetBase();
    XPoint3 p1, p2, p3;
    XVecteur3 x, y, z;
    double orientation = 0, vertical = 0, sX = 0, sY = 0;
    int32_t err = h->GetPt(&p1, 1, base);
    err |= h->GetPt(&p2, 2, base);
    err |= h->GetPt(&p3, 3, base);
    err |= h->GetVec(&x, 4, base);
    err |= h->GetVec(&y, 5, base);
    err |= h->GetVec(&z, 6, base);
    err |= h->GetParam(&orientation, 1);
    if (h->GetParam(&vertical, 3) != 0) vertical = 0;
    err |= h->GetParam(&sX, 4);
    err |= h->GetParam(&sY, 5);
    double w = 0, d = 0;
    if (p2 - p1 == XVecteur3() || !LargeurProfondeur(&w, &d)) return 1;
    const double nX = x.Norme(), nY = y.Norme(), nZ = z.Norme();
    fOrigine = p1;
    fOrientation = orientation / 1000;
    fVecteurZ = z;
    fVecteurX = p2 - p1;
    fVecteurY = fVecteurZ ^ fVecteurX;
    if (vertical != 0) OptionVerticale();
    fVecteurX = Norme(fVecteurX, nX);
    fVecteurY = Norme(fVecteurY, nY);
    fVecteurZ = Norme(fVecteurZ, nZ);
    const XVecteur3 rx = p2 - p1, ry = p3 - p2;
    // Width is deducted along the first side, depth along the second. A side of 5000 with a width
    // of 500 and a spacing of 1000 gives 4.5, so 5 copies. A second side of no length gives a
    // single row.
    fNbRepX = sX != 0 ? Copies((rx.Norme() - w) / std::fabs(sX)) : 1;
    fNbRepY = sY != 0 ? Copies((ry.Norme() - d) / std::fabs(sY)) : 1;
    fRepX = Norme(rx, sX);
    fRepY = Norme(ry, sY);
    fRepZ = Norme(z, sY);
    FinConstruction();
    return err;
}

int32_t Accessoire3D::FCreaAcces2Pt(Historique* h) {
    BaseDD* base = GetBase();
    XPoint3 p1, p2;
    XVecteur3 z;
    double orientation = 0, vertical = 0;
    int32_t err = h->GetPt(&p1, 1, base);
    err |= h->GetPt(&p2, 2, base);
    err |= h->GetVec(&z, 3, base);
    err |= h->GetParam(&orientation, 1);
    if (h->GetParam(&vertical, 3) != 0) vertical = 0;
    if (p2 - p1 == XVecteur3()) return 1;
    const double n = z.Norme();
    fOrigine = p1;
    fVecteurZ = z;
    fOrientation = orientation / 1000;
    fVecteurX = p2 - p1;
    fVecteurY = fVecteurZ ^ fVecteurX;
    if (vertical != 0) OptionVerticale();
    // The three lengths count only as a set: if one cannot be read, the length of the Z input
    // scales all three axes, and no error is reported for it.
    double l[3] = {0, 0, 0};
    const bool tous =
        h->GetParam(&l[0], 4) == 0 && h->GetParam(&l[1], 5) == 0 && h->GetParam(&l[2], 6) == 0;
    fVecteurX = Norme(fVecteurX, tous ? l[0] : n);
    fVecteurY = Norme(fVecteurY, tous ? l[1] : n);
    fVecteurZ = Norme(fVecteurZ, tous ? l[2] : n);
    fRepX = fRepY = fRepZ = XVecteur3();
    fNbRepX = fNbRepY = 1;
    FinConstruction();
    return err;
}

int32_t Accessoire3D::FCreaAcces3Pt(Historique* h, bool signe) {
    BaseDD* base = GetBase();
    XPoint3 p1, p2, p3;
    XVecteur3 z;
    double hauteur = 0;
    int32_t err = h->GetPt(&p1, 1, base);
    err |= h->GetPt(&p2, 2, base);
    err |= h->GetPt(&p3, 3, base);
    err |= h->GetVec(&z, 4, base);
    // Parameter 3 is the height of the Z axis here, not the vertical option it is in the other
    // constructions.
    err |= h->GetParam(&hauteur, 3);
    double w = 0, d = 0;
    const XVecteur3 x = p2 - p1;
    // Direction of the depth, square to the line and to Z. It is empty when Z runs along the line,
    // which is refused below.
    XVecteur3 u = z ^ x;
    if (x.EstVide() || u.EstVide() || !LargeurProfondeur(&w, &d)) return 1;
    u.Normer(1);
    const double L = x.Norme();
    // Signed distance of the third point from the line, measured along u.
    const double c = (p3 - p2) * u;
    // With signe, Y takes the same scale as X and the third point only picks the side: L = 2000
    // and w = 500 give 4000 or -4000. Otherwise the depth reaches the point: for d = 400 and c =
    // 1200, type 3 gives 3000, type 0 gives -3000 because its corner lies on the opposite edge,
    // and any other type gives -6000.
    double ly = 0;
    if (signe)
        ly = (c < 0 ? -1 : 1) * L / w * 1000;
    else if (fInsertPtType == 3)
        ly = c / d * 1000;
    else if (fInsertPtType == 0)
        ly = -c / d * 1000;
    else
        ly = 2 * (-c / d * 1000);
    const XVecteur3 vx = Norme(x, L / w * 1000);
    // The length handed to Norme is kept positive and the direction reversed separately.
    const XVecteur3 vy = ly < 0 ? Norme(u, -ly) * -1.0 : Norme(u, ly);
    const XVecteur3 vz = Norme(z, hauteur);
    // Checked on local vectors before storing, so an axis without length cannot flatten the
    // object.
    if (vx.EstVide() || vy.EstVide() || vz.EstVide()) return 1;
    fOrigine = p1;
    fVecteurX = vx;
    fVecteurY = vy;
    fVecteurZ = vz;
    fRepX = fRepY = fRepZ = XVecteur3();
    fNbRepX = fNbRepY = 1;
    FinConstruction();
    return err;
}

// ---- Door frames

namespace {

// The opening's width, thickness and height vectors; false without an opening.
bool MesuresOuverture(ElemBase* pere, XVecteur3* W, XVecteur3* D, XVecteur3* H) {
    // The cast also turns a null parent into a refusal, so callers may pass GetPere() directly.
    auto* ouv = dynamic_cast<BlocGeo*>(pere);
    if (!ouv || pere->Is(ElemBase::kMort)) return false;
    const XPoint3 b0 = ouv->GetPtBas(0);
    *W = ouv->GetPtBas(1) - b0;
    *D = ouv->GetPtBas(3) - b0;
    *H = ouv->GetPtHaut(0) - b0;
    return true;
}

} // namespace

// The opening comes from the history's first reference, and the frame becomes its child. A missing
// reference gives 1, one that is not a living opening gives -1, both before any field changes.
int32_t Accessoire3D::FCreaHuisserie(Historique* h) {
    BaseDD* base = GetBase();
    PntC pc;
    if (int16_t err = h->GetPntC(&pc, 1)) return err;
    XPoint3 o;
    int32_t err = h->GetPt(&o, 1, base);
    const uint32_t ouverture = pc.GetId1();
    if (ouverture == 0) return 1;
    ElemBase* pere = base ? base->GetElem(ouverture) : nullptr;
    XVecteur3 W, D, H;
    if (!pere || pere->GetType() != Ouv::kType || !MesuresOuverture(pere, &W, &D, &H)) return -1;
    // The parent must be set before CalculVecteurDirAuto, which measures the opening through
    // GetPere().
    SetIDPere(ouverture);
    double orientation = 0, k = 1000;
    err |= h->GetParam(&orientation, 1);
    err |= h->GetParam(&k, 3);
    fOrigine = o;
    fOrientation = orientation / 1000;
    // Set before the fitting, since this flag decides which library list GetAccBase uses.
    FlagON(kHuisserie);
    fVecteurX = Norme(W, k);
    fVecteurY = Norme(D, k);
    fVecteurZ = Norme(H, k);
    CalculVecteurDirAuto();
    fRepX = fRepY = fRepZ = XVecteur3();
    fNbRepX = fNbRepY = fNbRepZ = 1;
    // X was rebuilt from the opening above, so running the history again applies the mirror once
    // and does not undo it.
    if (Is(kMiroir)) fVecteurX = fVecteurX * -1.0;
    FlagON(kModifie);
    return err;
}

// Changes lengths only, so the axes must already have their directions, and a mirrored axis stays
// mirrored. Without an opening or a library the axes are left alone.
void Accessoire3D::CalculVecteurDirAuto() {
    XVecteur3 W, D, H;
    if (!MesuresOuverture(GetPere(), &W, &D, &H)) return;
    BaseDD* lib = Bibliotheque();
    if (!lib) return;
    XPoint3 r0, r1;
    lib->GetPointsReference(&r0, &r1);
    XVecteur3 taille(std::fabs(r1.x - r0.x), std::fabs(r1.y - r0.y), std::fabs(r1.z - r0.z));
    // Without usable reference points the size is computed with the library's own placement
    // switched off, then the box is computed again with it restored, so that the stored box
    // matches the placement once more.
    if (taille.EstVide()) {
        const uint8_t use = lib->UseMatrice() ? 1 : 0;
        lib->SetUseMatrice(0);
        lib->CalculEncombrement(1);
        XPoint3 min, max;
        lib->GetEncombrementStocke(&min, &max);
        lib->SetUseMatrice(use);
        lib->CalculEncombrement(1);
        taille = max - min;
    }
    // The scale makes the library fill the opening: a width of 900 for a library 600 wide gives
    // 1500, or 1.5 times. A flat dimension is skipped to avoid dividing by zero.
    if (Is(kAjusteX) && taille.x > 0) fVecteurX = Norme(fVecteurX, W.Norme() / taille.x * 1000);
    if (Is(kAjusteY) && taille.y > 0) fVecteurY = Norme(fVecteurY, D.Norme() / taille.y * 1000);
    if (Is(kAjusteZ) && taille.z > 0) fVecteurZ = Norme(fVecteurZ, H.Norme() / taille.z * 1000);
}

// Each call reverses X and flips the mirror flag together, because FCreaHuisserie relies on the
// flag to restore the mirror.
void Accessoire3D::RotHui(uint32_t n) {
    fVecteurX = fVecteurX * -1.0;
    FlagONOFF(kMiroir);
    if (n % 2 == 0) return;
    fOrientation += 180;
    if (fOrientation > 360) fOrientation -= 360;
    // The turn is written back in thousandths of a degree, otherwise the next run of the
    // construction would bring the old orientation back.
    Historique* h = nullptr;
    if (Is(kHistorique) && GetHistorique(&h) == 0 && h && h->GetNumFonction() == kHistoHuisserie)
        h->SetParam(fOrientation * 1000, 1);
    static constexpr int16_t kPaires[][2] = {{0, 3},   {1, 2},   {4, 7},   {5, 6},  {8, 10},
                                             {12, 15}, {13, 14}, {16, 18}, {21, 23}};
    // A half turn exchanges the front and back points of each pair. The break matters: without it
    // the second test would undo the exchange just made.
    for (const auto& p : kPaires) {
        if (fInsertPtType == p[0]) {
            fInsertPtType = p[1];
            break;
        }
        if (fInsertPtType == p[1]) {
            fInsertPtType = p[0];
            break;
        }
    }
}

void Accessoire3D::Rot2Hui(uint32_t) {
    auto* ouv = dynamic_cast<BlocGeo*>(GetPere());
    if (!ouv) return;
    // All eight corners are copied first, because the writes below overwrite corners that are
    // still needed.
    XPoint3 b[4], t[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = ouv->GetPtBasStocke(i);
        t[i] = ouv->GetPtHautStocke(i);
    }
    // Turns the parent opening itself in its width and height plane: each corner moves one place
    // round its face, so width and height change places and the thickness stays.
    ouv->SetPtBas(b[1], 0);
    ouv->SetPtBas(t[1], 1);
    ouv->SetPtHaut(t[0], 1);
    ouv->SetPtHaut(b[0], 0);
    ouv->SetPtBas(b[2], 3);
    ouv->SetPtBas(t[2], 2);
    ouv->SetPtHaut(t[3], 2);
    ouv->SetPtHaut(b[3], 3);
    const XVecteur3 x = fVecteurX;
    fVecteurX = fVecteurZ * -1.0;
    fVecteurZ = x;
    // Width and height have been exchanged, so the fitted axes need new lengths.
    CalculVecteurDirAuto();
    static constexpr int16_t kCycles[][4] = {{0, 4, 5, 1},     {3, 7, 6, 2},    {8, 12, 16, 13},
                                             {10, 15, 18, 14}, {11, 19, 17, 9}, {20, 24, 25, 22}};
    for (const auto& c : kCycles)
        for (int i = 0; i < 4; ++i)
            if (fInsertPtType == c[i]) {
                // The insertion type follows its corner one step: 0 becomes 4, and 1 becomes 0.
                // Leaving at once keeps the next pass from moving it again; types outside the
                // table are unchanged.
                fInsertPtType = c[(i + 1) % 4];
                return;
            }
}
