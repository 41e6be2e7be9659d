/*
 * Builds, draws, edits and stores a dimension that shows an angle. FCrCotationA works out the
 * arc's ends, centre, signed extension lengths, angle and text placement from the points of a
 * history, and DoExplosion later turns those fields into segments, an arc, end marks and a text.
 * The fields hold untransformed geometry, so the drawing and picking methods pass points and
 * lengths through Transforme and TransformeLongueur, while IsCoherent and ModifierElem work on the
 * stored values. Drawing finds the arc's end by turning the origin about the centre by fAngle, so
 * origin, centre, normal and angle have to agree.
 */
#include "elements/drafting/CotationA.h"

#include "drawing/Projection.h"
#include "foundation/Helpers.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint2.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/ProcAction.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleTexte.h"
#include "platform/system/Locale.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The vector is taken by value because Normer works in place; the caller's vector keeps its
// length.
XVecteur3 Unitaire(XVecteur3 v) {
    v.Normer(1);
    return v;
}

} // namespace

CotationA::CotationA() {
    SetTaille(sizeof(CotationA));
}

CotationA::~CotationA() = default;

void CotationA::ICotationA(BaseDD* base, ElemParam* p) {
    IElemBase(base, p);
}

void CotationA::ICotationA(BaseDD* base, CotationA& source, const Projection& projection) {
    IProjection(base, source, projection);
    XPoint3 k;
    source.GetCentre(&k);
    // The source's centre is read already transformed, so it is projected from where it is drawn.
    // The lengths and angles below are copied, not measured again in the projection.
    fCentre = projection.BDDToProj2Z0(k);
    fLRappel1 = source.fLRappel1;
    fLRappel2 = source.fLRappel2;
    fAngle = source.fAngle;
    fTextePos = source.fTextePos;
    fAngleTexte = source.fAngleTexte;
    std::memcpy(fTexte, source.fTexte, sizeof(fTexte));
    Modified();
}

void CotationA::SetTexte(const char* text) {
    // strnlen stops at 32 bytes, so a text without a terminator is not read further. A null text
    // leaves the present one in place.
    if (text) CopieTexteCotation(fTexte, std::string_view(text, strnlen(text, 32)));
}

void CotationA::GetCentre(XPoint3* p) const {
    *p = Transforme(fCentre);
}

void CotationA::ResetTextePosition(uint32_t) {}

// ---- Geometry

int16_t CotationA::GetPt(XPoint3* out, uint32_t n) {
    if (n == 0) {
        GetOrigine(out);
        return 0;
    }
    if (n == 1) return GetExtremite(out);
    return -1;
}

void CotationA::GetTangenteDep(XVecteur3& v) {
    // The cross product turns the radius a quarter turn counter-clockwise: with normal (0, 0, 1)
    // and radius (5, 0, 0) it gives (0, 5, 0).
    v = GetNormal(0) ^ (Transforme(fOrigine) - Transforme(fCentre));
}

void CotationA::GetPlanTexte(XVecteur3& x, XVecteur3& y, XVecteur3& z) {
    x = Unitaire(Transforme(fOrigine) - Transforme(fCentre));
    z = GetNormal(0);
    y = Unitaire(z ^ x);
}

std::string CotationA::FormateValeur(const StyleCotation&, double valeur) const {
    char text[64];
    // The cast to long double is required by the L in the format. A value of 45 gives "45.00"; the
    // string is then cut so that it fits a text field with its terminator.
    platform::system::SnprintfC(text, sizeof(text), "%.2Lf", static_cast<long double>(valeur));
    std::string s(text);
    if (s.size() > size_t(kTailleTexte - 1)) s.resize(kTailleTexte - 1);
    return s;
}

void CotationA::PointProche(XPoint3* p) {
    const XPoint3 k = Transforme(fCentre);
    const double r = Distance(k, Transforme(fOrigine));
    // The vector from the centre to the point is stretched or shortened to the radius. With a
    // radius of 5, a point 3 from the centre moves out to 5 in the same direction, even where the
    // arc itself is not drawn.
    XVecteur3 v = *p - k;
    v.Normer(r);
    *p = k + v;
}

double CotationA::DistPtElem(XPoint3* p) {
    // PointProche overwrites its argument, so it works on a copy and the caller's point stays as
    // it was.
    XPoint3 q = *p;
    PointProche(&q);
    return Distance(*p, q);
}

uint32_t CotationA::CoinProche(XPoint3* p) {
    XPoint3 o, e;
    GetPt(&o, 0);
    GetPt(&e, 1);
    return Distance(*p, e) < Distance(*p, o) ? 1 : 0;
}

bool CotationA::IsCoherent() {
    // An empty normal counts as (0, 0, 1). Two radii lying in the plane have a cross product along
    // the normal, so a product almost orthogonal to it means that points and normal disagree.
    const XVecteur3 n = fNormale.EstVide() ? XVecteur3(0, 0, 1) : fNormale;
    return !((fExtremite - fCentre) ^ (fOrigine - fCentre)).EstPresqueOrtho(n);
}

int16_t CotationA::ModifierElem(TMatrice4* m, uint8_t only) {
    Historique* h = nullptr;
    // With only = 1 the history is not even asked for, and h stays null. Otherwise a non-zero code
    // means there is none, and the fields are transformed directly.
    if (only == 1 || GetHistorique(&h) != 0) {
        if (m) {
            const XPoint3 o = m->Transforme(fOrigine);
            // This has to come before fOrigine is replaced, since it needs the old origin.
            // Subtracting the image of the origin removes any translation, so a pure move leaves
            // the normal unchanged.
            fNormale = m->Transforme(fOrigine + fNormale) - o;
            fOrigine = o;
            fExtremite = m->Transforme(fExtremite);
            fCentre = m->Transforme(fCentre);
        }
    } else if (h && m) {
        // Only the history is changed here; the fields keep their values, and FCrCotationA is what
        // derives them from the history's points.
        h->Modifier(m);
    }
    Modified();
    return 1;
}

// ---- Drawing

bool CotationA::GetLigneRappel(const StyleCotation& style, XPoint3& p, XPoint3& q, uint32_t i,
                               bool force) {
    if (i > 1) return false;
    const double v = TransformeLongueur(force ? 0.0 : style.GetExtVal());
    if (!style.Is(StyleCotation::kLignesAttache) && !force) return false;
    const double e = TransformeLongueur(i == 0 ? fLRappel1 : fLRappel2);
    // The second leg is found by turning the first radius by the angle, not by reading fExtremite.
    // For a quarter turn about (0, 0, 1), r = (50, 0, 0) becomes g = (0, 50, 0).
    const double jambe = i == 0 ? 0.0 : fAngle.GetAngleRadian();
    // The line starts on the far side of the arc from the leg's point. With a radius of 50, e =
    // -20 and v = 3, l is 3, so the line runs from 53 to 30 from the centre. When both are zero
    // there is no line.
    const double l = -Signe(e) * v;
    if (l == e) return false;
    const XPoint3 k = Transforme(fCentre);
    const XVecteur3 r = Transforme(fOrigine) - k;
    const XVecteur3 g = std::cos(jambe) * r + std::sin(jambe) * (GetNormal(0) ^ r);
    const XPoint3 bout = k + g;
    const XVecteur3 u = Unitaire(g);
    p = bout + u * l;
    q = bout + u * e;
    return true;
}

int32_t CotationA::DoExplosion(ProcAction& visitor) {
    StyleCotation style;
    GetStyleCotation(style);
    for (uint32_t i = 0; i <= 1; ++i) {
        XPoint3 p, q;
        if (GetLigneRappel(style, p, q, i, false)) visitor.ActionSeg(p, q);
    }

    const XPoint3 k = Transforme(fCentre);
    const XPoint3 o = Transforme(fOrigine);
    const XVecteur3 n = GetNormal(0);
    const XVecteur3 r = o - k;
    const XVecteur3 t = n ^ r;
    const double a = fAngle.GetAngleRadian();
    const XPoint3 fin = k + std::cos(a) * r + std::sin(a) * t;
    // The third point, at half the angle, lies on the arc itself and so settles which of the two
    // arcs between the ends is meant.
    visitor.ActionArc(o, fin, k + std::cos(a / 2) * r + std::sin(a / 2) * t);
    if (Is(kApercu)) return 0;

    const double s = TransformeLongueur(style.GetExtVal());
    // The mark's direction follows the tangent into the arc. The one at the other end uses the
    // opposite tangent, so both point towards the arc's inside.
    DoExtremite(o, Unitaire(n ^ r) * s, n, style.GetExt1Type(), visitor);

    // The text, turned about the normal by the text angle.
    StyleTexte texte;
    GetStyleTexteCotation(texte);
    const double h = TransformeLongueur(texte.GetHauteurTexte());
    const XVecteur3 r1 = Unitaire(r);
    const XVecteur3 t1 = Unitaire(n ^ r);
    const bool perpendiculaire = style.Is(StyleCotation::kTextePerpendiculaire);
    XVecteur3 hauteur = perpendiculaire ? r1 * h : t1 * h;
    XVecteur3 largeur = perpendiculaire ? -t1 : r1;
    TMatrice4 rotation;
    rotation.SetRot(XPoint3(0, 0, 0), n, fAngleTexte * kPi / 180);
    // Subtracting the image of the zero point keeps only the turned vector. The width is then made
    // as long as the height.
    hauteur = rotation.Transforme(XPoint3(0, 0, 0) + hauteur) - rotation.Transforme(XPoint3());
    largeur = rotation.Transforme(XPoint3(0, 0, 0) + largeur) - rotation.Transforme(XPoint3());
    largeur.Normer(hauteur.Norme());
    // fTextePos is measured along the first radius and its tangent, the same axes FCrCotationA
    // uses to store it.
    const XPoint3 origine =
        k + r1 * TransformeLongueur(fTextePos.x) + t1 * TransformeLongueur(fTextePos.y);
    const std::string valeur = TraiterTexte(style, TexteCotation(fTexte), fAngle.GetAngleDegres());

    // The pen is set after the first end mark, so the text gets the element's own look whatever
    // the mark has set.
    visitor.ActionPlume(uint32_t(int32_t(GetTexture())), uint32_t(int32_t(GetEpaisseur())),
                        GetCouleur(visitor.couleurReelle), GetPattern());
    visitor.ActionStyleTxt(texte);
    visitor.ActionTxt(origine, hauteur, largeur, TransformeLongueur(texte.GetInterligne()), 0.0,
                      valeur.c_str());
    DoExtremite(fin, -Unitaire(n ^ (fin - k)) * s, n, style.GetExt2Type(), visitor);
    return 0;
}

// ---- Histories

int16_t CotationA::ExecuteHisto(Historique* history) {
    if (!history || history->GetNumFonction() != kHistoAngle) return -1;
    return FCrCotationA(history);
}

int16_t CotationA::FCrCotationA(Historique* history) {
    BaseDD* base = GetBase();
    XVecteur3 normale;
    XPoint3 v, b1, b2, d;
    // All five reads run even if one fails. Their merged code is not tested here but handed back
    // at the end.
    const int16_t code = OrErr({history->GetVec(&normale, 1, base), history->GetPt(&v, 2, base),
                                history->GetPt(&b1, 3, base), history->GetPt(&b2, 4, base),
                                history->GetPt(&d, 5, base)});
    // Without a sixth entry the text sits at the arc's point.
    XPoint3 f = d;
    if (history->GetNbPntC() >= 6) history->GetPt(&f, 6, base);
    if (v == b1 || b1 == b2) return -1;

    // The two legs are lines through the vertex: they part the plane into four angles, and the
    // dimension measures the one the arc's point lies in, counter-clockwise about the normal from
    // its first side to its second. Angles are read from the first leg's direction u.
    const XVecteur3 u = Unitaire(b1 - v);
    const XVecteur3 w = Unitaire(normale ^ (b1 - v));
    auto angleDe = [&](const XVecteur3& x) {
        // atan2 gives a signed angle, shifted here to run from 0 to a full turn: a direction
        // opposite to w gives 270 degrees, not -90.
        double a = std::atan2(x * w, x * u);
        if (a < 0) a += k2Pi;
        return a;
    };
    const double angle2 = angleDe(b2 - v);
    // The sides of the four angles: the first leg at 0 and pi, the second at b and pi + b; the
    // second leg's point lies on the side at b when angle2 is below pi, else on the one at pi + b.
    const bool b2EnB = angle2 < kPi;
    // If the second point is at 240 degrees, b is 60 and u2 points away from it. The sides are
    // then 0, 60, 180, 240 and 360, and the point belongs to the side at 240.
    const double b = b2EnB ? angle2 : angle2 - kPi;
    const XVecteur3 u2 = b2EnB ? Unitaire(b2 - v) : -Unitaire(b2 - v);
    const double cotes[5] = {0, b, kPi, kPi + b, k2Pi};
    const XVecteur3 directions[5] = {u, u2, -u, -u2, u};
    const XPoint3 points[5] = {b1, b2EnB ? b2 : v, v, b2EnB ? v : b2, b1};
    const double angleD = angleDe(d - v);
    int i = 0;
    // With those sides, an arc's point at 300 stops at i = 3, between both picked points, and
    // measures 120 degrees. The bound on i keeps i + 1 inside the arrays even if the angle rounds
    // up to a full turn.
    while (i < 3 && angleD >= cotes[i + 1])
        ++i;
    // An arc's point on a side belongs to both angles beside it: the one between the two legs'
    // points is taken when that is one of them.
    auto entreLesPoints = [&](int k) { return !(points[k] == v) && !(points[k + 1] == v); };
    if (angleD == cotes[i]) {
        // Adding 3 modulo 4 steps back one angle, and from 0 to 3. With the second point at 60 and
        // the arc's point also at 60, i goes from 1 to 0, the angle between the two points.
        const int avant = (i + 3) % 4;
        if (!entreLesPoints(i) && entreLesPoints(avant)) i = avant;
    }
    // On each side, the leg's point when the side runs towards it; on the side that runs away
    // from it, the vertex (the extension line then runs from the arc to the vertex).
    const XVecteur3 du = directions[i];
    const XVecteur3 dw = Unitaire(normale ^ du);
    const double rayon = Distance(d, v);
    const XPoint3 o = v + du * rayon;
    const XPoint3 e = v + directions[i + 1] * rayon;
    SetCotation(o, e, normale, kStyleAngle);
    const XPoint3& p1 = points[i];
    const XPoint3& p2 = points[i + 1];
    // The sign tells on which side of the arc the leg's point lies: with a radius of 50, a point
    // 30 from the vertex gives -20, one at 70 gives 20. GetLigneRappel relies on this sign.
    fLRappel1 = Signe((o - v) * (p1 - o)) * Distance(p1, o);
    fLRappel2 = Signe((e - v) * (p2 - e)) * Distance(p2, e);
    fAngle.SetAngleRadian(cotes[i + 1] - cotes[i], 0);
    // The text position is kept along the arc's first side, as the drawing reads it.
    fTextePos = XVecteur2((f - v) * du, (f - v) * dw);

    // The text stands level with the plane's first axis whatever the first side's direction.
    XVecteur3 axe1, axe2;
    XPlan(v, normale).GetVecDir(axe1, axe2);
    // The first side's own direction is cancelled: a side at 30 degrees from the first axis stores
    // -30, which DoExplosion adds back as a turn.
    fAngleTexte = -std::atan2(du * axe2, du * axe1) * 180 / kPi;

    // IsCoherent reads fCentre, so it must be set first. When that test fails, -1 is returned but
    // the fields have already been changed.
    fCentre = v;
    Modified();
    return IsCoherent() ? code : int16_t(-1);
}

// ---- Record

OSErr CotationA::Read(TKorFile* file) {
    const OSErr err = Cotation::Read(file);
    if (err) return err;
    TAngle angle;
    double e1 = 0, e2 = 0, angleTexte = 0;
    XPoint2 position;
    XPoint3 centre;
    char texte[32] = {};
    int32_t longueur = 32;
    // A braced list is evaluated from left to right, so the order of these calls is the order on
    // file. Locals take the values, so a failure leaves the angular fields alone, though the
    // Cotation part has been read by then.
    OSErr own =
        OrErr({file->Read(&angle), file->Read(&e1), file->Read(&e2), file->Read(&position),
               file->Read(&angleTexte), file->Read(&centre, 1), file->Read(texte, &longueur)});
    // longueur comes back as the number of bytes read; a shorter text counts as the end of the
    // file.
    if (own == 0 && longueur != 32) own = kErrEndOfFile;
    if (own) return own;
    fAngle = angle;
    fLRappel1 = e1;
    fLRappel2 = e2;
    fTextePos = XVecteur2(position.x, position.y);
    fAngleTexte = angleTexte;
    fCentre = centre;
    std::memcpy(fTexte, texte, sizeof(fTexte));
    return 0;
}

OSErr CotationA::Read260199(TKorFile* file) {
    const OSErr err = Cotation::Read(file);
    if (err) return err;
    double angle = 0, e1 = 0, e2 = 0;
    XPoint2 position;
    XPoint3 centre;
    char texte[32] = {};
    int32_t longueur = 32;
    // Here the angle is a plain double instead of a TAngle, and no text angle follows the
    // position. Otherwise the same rules hold as in Read.
    OSErr own = OrErr({file->Read(&angle), file->Read(&e1), file->Read(&e2), file->Read(&position),
                       file->Read(&centre, 1), file->Read(texte, &longueur)});
    if (own == 0 && longueur != 32) own = kErrEndOfFile;
    if (own) return own;
    fAngle.SetAngleRadian(angle);
    fLRappel1 = e1;
    fLRappel2 = e2;
    fTextePos = XVecteur2(position.x, position.y);
    fAngleTexte = 0;
    fCentre = centre;
    std::memcpy(fTexte, texte, sizeof(fTexte));
    return 0;
}

OSErr CotationA::Write(TKorFile* file) {
    const XPoint2 position(fTextePos.x, fTextePos.y);
    char texte[32];
    // The local buffer starts uninitialised and is written whole, so the copy has to fill all 32
    // bytes.
    CopieTexteCotation(texte, TexteCotation(fTexte));
    int32_t longueur = 32;
    return OrErr({Cotation::Write(file), file->Write(&fAngle), file->Write(&fLRappel1),
                  file->Write(&fLRappel2), file->Write(&position), file->Write(&fAngleTexte),
                  file->Write(&fCentre, 1), file->Write(texte, &longueur)});
}

void CotationA::DoNeedDiskSpace(int32_t& total) const {
    Cotation::DoNeedDiskSpace(total);
    // The base call has already counted its own part, so only the 112 bytes of the angular fields
    // are added.
    total += kDiskSize - Cotation::kDiskSize;
}

namespace {

OSErr LireAncien(ElemBase* e, TKorFile* file) {
    // The cast holds because this reader is registered only for CotationA's older type code.
    return static_cast<CotationA*>(e)->Read260199(file);
}

} // namespace

OSErr EnregistrerCotationA() {
    ElemTypeTable::Genre g = ElemTypeTable::GenreDe<CotationA>(CotationA::kType);
    g.anciens.push_back({CotationA::kTypeAncien, &LireAncien});
    return ElemTypeTable::Enregistrer(g);
}
