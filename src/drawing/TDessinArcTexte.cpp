// Arcs, texts, arrows and the cross-hair of the 3D drawing device.

#include "drawing/ProjAxo.h"
#include "drawing/TDessin.h"

#include "foundation/GeoFonctions.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqListe.h"
#include "hidden/PCercle.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ProcAction.h"
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr double kDeuxPi = 2 * std::numbers::pi;

// fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn: -pi/2
// becomes 3 pi/2. DrawText needs this to tell an upright text from a mirrored one by comparing an
// angle with pi.
double Angle0DeuxPi(double a) {
    a = std::fmod(a, kDeuxPi);
    return a < 0 ? a + kDeuxPi : a;
}

} // namespace

// ---- Arcs

void TDessin::DrawArc(const XPoint3* p1, const XPoint3* p2, const XPoint3* p3, int32_t whole) {
    // Draws the circle through the three points, or the arc from p1 to p2 passing by p3 when whole
    // is 0. When CentreCercle3Pt finds no centre, a point marker at p1 stands for the figure.
    XPoint3 m;
    if (!CentreCercle3Pt(*p1, *p2, *p3, m)) {
        StartPath();
        DrawMarker(p1, 4, couleur);
        EndPath();
        return;
    }
    if (!projection) return;
    // The projection has a single work plane, which the face-on test below replaces with the
    // circle's own. It is saved here and put back before any drawing, so that callers find their
    // plane unchanged.
    PlanProj sauve;
    projection->GetPlanTravail(sauve);
    XVecteur3 n = (*p1 - *p3) ^ (*p2 - *p3);
    const XPoint3* premier = p1;
    const XPoint3* second = p2;
    // The face-on branch draws counterclockwise from premier to second, so the ends are ordered to
    // make that turn pass by p3. With p1 = (1,0,0), p2 = (-1,0,0), p3 = (0,1,0) and v along +z, n
    // is (0,0,-2) and the order stays p1, p2. With p3 = (0,-1,0), n is (0,0,2), so the ends are
    // exchanged and n is reversed.
    if (!whole) {
        const XVecteur3 v = projection->GetPlanProj().GetNormal();
        if (v * n >= 0) {
            premier = p2;
            second = p1;
            n = -n;
        }
    }
    projection->InitTravail(m, n);
    const bool faceAFace = projection->TravProjParallele();
    projection->InitTravail(sauve);

    if (faceAFace) {
        const XPoint2 c = projection->Projette(m);
        // A whole circle gives p1 as both start and end, which is how DefArc recognises a full
        // turn and answers the angles 0 and 2 pi.
        const XPoint2 s = projection->Projette(whole ? *p1 : *premier);
        const XPoint2 e = projection->Projette(whole ? *p1 : *second);
        XPoint2 debut, fin;
        double a0 = 0, a1 = 0, r = 0;
        if (DefArc(c, s, e, debut, fin, a0, a1, r) != 0) return;
        DevPointReel d[2];
        // Opposite corners of the circle's bounding square. If either lies beyond the device
        // range, the native arc is skipped and the sampled polyline below takes over. A square
        // under 0.1 pixel wide or high is shown as a point marker.
        const XPoint2 coins[2] = {XPoint2(c.x - r, c.y + r), XPoint2(c.x + r, c.y - r)};
        if (UserToDeviceCoord(coins, d, 2) == 0) {
            if (std::fabs(d[1].x - d[0].x) < 0.1 || std::fabs(d[1].y - d[0].y) < 0.1) {
                StartPath();
                TDessin2D::DrawMarker(&c, 4, couleur);
                EndPath();
                return;
            }
            DevPointReel dc;
            if (contexte && UserToDeviceCoord(&c, &dc, 1) == 0) {
                StartPath();
                // The radius goes from model units to pixels. The product starts with a double, so
                // the scale is not cut by whole-number division: r = 500 with a factor of 1 and a
                // scale of 1/10 gives 50 pixels.
                DrawArcRc(dc, r * xPixelsParUnite * numerateur / denominateur, a0, a1);
                EndPath();
                return;
            }
        }
        // Sampled: the first point, the inner points by the step, the last point.
        const double pas = ArcInc(a1 - a0, r);
        std::vector<DevPointReel> points;
        // Points are converted one at a time, so one beyond the device range is left out without
        // stopping the conversion of the others.
        auto ajoute = [&](const XPoint2& q) {
            DevPointReel dp;
            if (UserToDeviceCoord(&q, &dp, 1) == 0) points.push_back(dp);
        };
        ajoute(debut);
        // ArcInc answers 0 when a single chord is enough; without this test the loop would never
        // advance.
        if (pas > 0)
            for (double a = a0 + pas; a < a1; a += pas)
                ajoute(XPoint2(c.x + r * std::cos(a), c.y + r * std::sin(a)));
        ajoute(fin);
        // A polyline needs two points, and DrawPLineRc takes its count in 16 bits, hence the upper
        // bound before the cast.
        if (points.size() >= 2 && points.size() <= 0xFFFF)
            DrawPLineRc(points.data(), uint16_t(points.size()));
        return;
    }

    // Not seen face-on: a local parallel projection onto the arc's plane, the arc sampled there
    // and lifted back into 3D through the view's projection.
    ProjectionAxo locale;
    locale.Init(n, m);
    locale.InitTravail(m, n);
    if (whole && projection->EstDeTypeAxo() && projection->TravProjOrtho()) {
        // Seen edge-on: the projected diameter, along the line where the circle's plane meets
        // the projection plane.
        const double r = (*p1 - m).Norme();
        XVecteur3 u = n ^ projection->GetPlanProj().GetNormal();
        // The cross product is zero when the two planes are parallel. There is then no common
        // direction to scale to the radius.
        if (u.Norme() == 0) return;
        u.Normer(r);
        const XPoint3 a = m - u, b = m + u;
        StartPath();
        MoveTo(&a);
        LineTo(&b);
        EndPath();
        return;
    }
    const XPoint2 c = locale.Projette(m);
    // The ends are taken in the opposite order from the face-on branch. For an arc, n now points
    // against the view's normal, so a counterclockwise turn about n runs from second to premier,
    // still passing by p3.
    const XPoint2 s = locale.Projette(whole ? *p1 : *second);
    const XPoint2 e = locale.Projette(whole ? *p1 : *premier);
    XPoint2 debut, fin;
    double a0 = 0, a1 = 0, r = 0;
    if (DefArc(c, s, e, debut, fin, a0, a1, r) != 0) return;
    const double pas = ArcInc(a1 - a0, r);
    StartPath();
    XPoint3 q = locale.DeProjette(debut);
    MoveTo(&q);
    if (pas > 0)
        for (double a = a0 + pas; a < a1; a += pas) {
            q = locale.DeProjette(XPoint2(c.x + r * std::cos(a), c.y + r * std::sin(a)));
            LineTo(&q);
        }
    q = locale.DeProjette(fin);
    LineTo(&q);
    EndPath();
}

void TDessin::DrawCercle(const XPoint3& a, const XPoint3& b, const XPoint3& m, bool entier) {
    // Draws the circle or arc less what the active clip list hides. The list is applied to the
    // whole turn first, the result is combined with the arc's own extent, and each remaining piece
    // goes to DrawArc as three points taken from the circle.
    PCercle cercle;
    if (entier)
        cercle.Init(a, b, m);
    else
        cercle.InitArc(a, b, m);
    if (!clipActif || cercle.EstVide()) {
        DrawArc(&a, &b, &m, entier ? 1 : 0);
        return;
    }
    // What the list leaves of the whole turn, then of the arc.
    CoupSeg tour;
    clipActif->Couper(cercle, tour);
    // kVI means that nothing of the turn is hidden, so the original points are drawn directly.
    // Only kPA, a partly visible turn, goes on to the cutting below; with another answer nothing
    // is drawn.
    const int32_t global = tour.VisibleGlobal();
    if (global == kVI) {
        DrawArc(&a, &b, &m, entier ? 1 : 0);
        return;
    }
    if (global != kPA) return;
    CoupSeg arc;
    if (entier)
        arc.Init(kVI);
    else
        cercle.GetCoupInterne(arc);
    CoupSeg coupe;
    coupe.Ajouter(arc, tour, 0);
    // Nothing of the arc hidden: the arc as it is.
    const int32_t nb = coupe.GetNbSousSegment();
    // The pieces are compared bound by bound with those of the arc. When they agree, the caller's
    // own three points are used rather than points recomputed from coefficients.
    bool plein = nb == arc.GetNbSousSegment();
    for (int32_t i = 0; plein && i < nb; ++i)
        plein = coupe.GetDebutSousSegment(i) == arc.GetDebutSousSegment(i) &&
                coupe.GetFinSousSegment(i) == arc.GetFinSousSegment(i);
    if (plein) {
        DrawArc(&a, &b, &m, entier ? 1 : 0);
        return;
    }
    for (int32_t i = 0; i < nb; ++i) {
        const int32_t p0 = coupe.GetDebutSousSegment(i), p1 = coupe.GetFinSousSegment(i);
        if (p1 <= p0) continue;
        const XPoint3 debut = cercle.GetPointCoeff(p0);
        // kFin closes the turn at the point where it began, so coefficient 0 is asked for instead.
        const XPoint3 fin = cercle.GetPointCoeff(p1 == CoupSeg::kFin ? 0 : p1);
        // The middle point tells DrawArc which of the two arcs between the ends is meant. Halving
        // the difference avoids adding two large coefficients: 1000 and 3000 give 1000 + 2000 / 2
        // = 2000.
        const XPoint3 milieu = cercle.GetPointCoeff(p0 + (p1 - p0) / 2);
        DrawArc(&debut, &fin, &milieu, 0);
    }
}

// ---- Texts

void TDessin::DrawText(const XPoint3& origine, const XVecteur3& hauteur, const XVecteur3& largeur,
                       double interligne, double largeurParagraphe, std::u16string_view texte) {
    // Lays the text out once, then projects each line's origin, height and width separately to
    // find its pixel size, slant and mirroring for DrawTextRc. A zero height or width vector gives
    // no direction or scale, so nothing is drawn.
    if (!projection) return;
    const double h = hauteur.Norme();
    const double w = largeur.Norme();
    if (h == 0 || w == 0) return;
    XVecteur3 pas = hauteur;
    // The step from one line to the next runs against the height vector and is interligne long. An
    // interligne of 0 gives a step of one model unit.
    pas.Normer(interligne != 0 ? -interligne : -1);
    const double ratio = xPixelsParUnite * double(numerateur) / double(denominateur);
    const double rapportLargeur = styleTexte.GetLargeurSurHauteur();

    // The lines: laid out once at 20 points, broken at the paragraph's width in those points
    // (never when it is 0) and after each line feed or carriage return.
    constexpr double kTaillePoints = 20;
    // The height h corresponds to 20 points in the layout, so the paragraph width is brought to
    // the same measure: a width of 1000 with h = 50 gives 400 points.
    const double largeurLigne = largeurParagraphe != 0 ? largeurParagraphe / h * kTaillePoints : 0;
    const std::vector<platform::text::TextLine> lignes =
        platform::text::LayoutText(texte, FaceDe(&styleTexte), kTaillePoints, largeurLigne);
    for (size_t k = 0; k < lignes.size(); ++k) {
        size_t debut = size_t(std::clamp<int32_t>(lignes[k].start, 0, int32_t(texte.size())));
        size_t fin =
            size_t(std::clamp<int32_t>(lignes[k].end, int32_t(debut), int32_t(texte.size())));
        // A line that ends a paragraph (its own line break) is never stretched.
        const bool finParagraphe = fin > debut && (texte[fin - 1] == u'\n' || texte[fin - 1] == u'\r');
        while (fin > debut && (texte[fin - 1] == u'\n' || texte[fin - 1] == u'\r'))
            --fin;
        const XPoint3 o = origine + pas * double(k);
        XVecteur3 w2 = largeur;
        // The width direction is stretched to the paragraph's width, so that the projected point
        // marks the paragraph's edge. Its pixel distance from the origin becomes the justified
        // width below.
        if (largeurParagraphe != 0) w2.Normer(largeurParagraphe);
        const XPoint2 q0 = projection->Projette(o);
        const XPoint2 qH = projection->Projette(o + hauteur);
        const XPoint2 qW = projection->Projette(o + largeur);
        const XPoint2 qW2 = projection->Projette(o + w2);
        const double a1 = Angle0DeuxPi(std::atan2(qW2.y - q0.y, qW2.x - q0.x));
        // The height's angle is measured from the baseline. A value above pi puts the height on
        // the other side of the baseline, which means that the text is seen mirrored.
        const double a2 = Angle0DeuxPi(std::atan2(qH.y - q0.y, qH.x - q0.x) - a1);
        const bool miroir = a2 > std::numbers::pi;
        const double lh = std::hypot(qH.x - q0.x, qH.y - q0.y);
        // The size in pixels is the height measured at right angles to the baseline. A projected
        // height of 100 at scale 0.2 gives 20 pixels when upright, and 10 when it makes 30 degrees
        // with the baseline.
        const double taille = std::fabs(std::sin(a2)) * lh * ratio;
        const double lw = std::hypot(qW.x - q0.x, qW.y - q0.y);
        if (taille <= 1.0 / 65536 || lh <= 0 || std::fabs(std::sin(a2)) <= 0 || fin <= debut)
            continue;
        // This undoes the foreshortening of the height, so that echelleH compares the width's
        // shrinking with the height's. If the width keeps its length and an upright height is
        // halved, f is 2 and the letters are twice as wide for their size.
        const double f = h / lh / std::fabs(std::sin(a2));
        const double echelleH = lw / w * f * rapportLargeur;
        DevPointReel d[3];
        const XPoint2 q[3] = {q0, qW2, qH};
        if (UserToDeviceCoord(q, d, 3) != 0) continue;
        // DrawTextRc reads this field rather than taking a parameter. It must be set before the
        // call and returned to 0 after it, or a later text would be stretched too.
        largeurJustifiee = largeurParagraphe != 0 && !finParagraphe
                               ? std::hypot(d[1].x - d[0].x, d[1].y - d[0].y)
                               : 0;
        DrawTextRc(d[0], d[1], d[2], taille, echelleH, a1, a2, miroir ? 1 : 0, texte,
                   int32_t(debut), int32_t(fin - debut));
        largeurJustifiee = 0;
    }
    // The device's text attributes are applied again by the next text.
    policeCourante.clear();
    tailleTexteCourante = 0;
}

void TDessin::EncombrementText(const XPoint3& origine, const XVecteur3& hauteur,
                               const XVecteur3& largeur, double interligne, const char* texte,
                               XPoint3& min, XPoint3& max) {
    // Widens the caller's min and max, which must already hold a box or starting extremes, since
    // they are never reset here. At most 2047 bytes of the text are read, and a null text counts
    // as an empty one.
    char tampon[2048];
    const size_t n = texte ? strnlen(texte, sizeof(tampon) - 1) : 0;
    if (n) std::memcpy(tampon, texte, n);
    tampon[n] = 0;
    XVecteur3 pas = hauteur;
    pas.Normer(interligne != 0 ? -interligne : -1);
    auto elargir = [&](const XPoint3& p) {
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        min.z = std::min(min.z, p.z);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
        max.z = std::max(max.z, p.z);
    };
    size_t debut = 0;
    int32_t ligne = 0;
    while (true) {
        size_t fin = debut;
        while (fin < n && tampon[fin] != 13)
            ++fin;
        // An empty line after the first adds nothing to the box but still counts in the offset. In
        // a text made of A, two carriage returns and B, B is placed two steps from the origin.
        if (ligne == 0 || fin > debut) {
            const XPoint3 o = origine + pas * double(ligne);
            elargir(o);
            elargir(o + hauteur);
            elargir(o + largeur);
        }
        if (fin >= n) break;
        debut = fin + 1;
        ++ligne;
    }
}

// ---- Arrows

namespace {

// An arrow as plain segments, with t its tip and n the number of segments filled. CalculFleche
// adds at most 19: the shaft, two barbs and 16 for the cone, so a change to the cone must respect
// the bound of 20.
struct Fleche {
    XPoint3 t;
    XPoint3 segments[20][2];
    int n = 0;
};

// The arrow's segments; v is rescaled to 30 pixels unless its own length is kept.
Fleche CalculFleche(const TDessin& dessin, const XPoint3& p, XVecteur3& v,
                    bool garderLongueur = false) {
    Fleche f;
    if (!garderLongueur) {
        // 30 pixels expressed in model units, cut to a whole number: a scale of 1/10 gives 300.
        const int32_t longueur = int32_t(30 * dessin.denominateur / dessin.numerateur);
        v.Normer(double(longueur));
    }
    f.t = p + v;
    f.segments[f.n][0] = p;
    f.segments[f.n++][1] = f.t;
    XVecteur3 vue(0, 0, 1);
    XPoint3 o;
    dessin.GetPlanProj(o, vue);
    // The barbs spread at right angles to both the shaft and the view's normal, which shows them
    // at full width. A shaft along that normal leaves no such direction, so the work plane's x
    // axis is used, or the model's x axis without one.
    XVecteur3 u = v ^ vue;
    if (u.Norme() == 0) {
        PlanProj travail;
        if (dessin.GetPlanTravail(travail))
            u = travail.GetX();
        else
            u = XVecteur3(1, 0, 0);
    }
    // Each barb is as long as a fifth of the shaft and makes 30 degrees with it. For a shaft of
    // 30, l is 6, the half width is 3 and the setback is 5.196, which gives a side of 6.
    const double l = v.Norme() / 5;
    u.Normer(l / 2);
    XVecteur3 b = -v;
    b.Normer(0.866 * l);
    XVecteur3 w = v ^ u;
    w.Normer(l / 2);
    f.segments[f.n][0] = f.t + b - u;
    f.segments[f.n++][1] = f.t;
    f.segments[f.n][0] = f.t + b + u;
    f.segments[f.n++][1] = f.t;
    XVecteur3 vn = vue;
    vn.Normer(1);
    XVecteur3 v1 = v;
    v1.Normer(1);
    // When the shaft runs against the view's normal by more than about 6 degrees from the view
    // plane, the head becomes a cone: eight chords of its base circle, 45 degrees apart, each with
    // a line to the tip.
    if (vn * v1 < -0.1) {
        XPoint3 q = f.t + b + u;
        for (int i = 1; i <= 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            const XPoint3 r = f.t + b + u * std::cos(a) + w * std::sin(a);
            f.segments[f.n][0] = q;
            f.segments[f.n++][1] = r;
            f.segments[f.n][0] = r;
            f.segments[f.n++][1] = f.t;
            q = r;
        }
    }
    return f;
}

} // namespace

void TDessin::DrawVecteur(const XPoint3* p, XVecteur3* v) {
    // The caller's vector is changed: CalculFleche rescales *v to 30 pixels at the current scale.
    if (!p || !v || v->Norme() == 0) return;
    const Fleche f = CalculFleche(*this, *p, *v);
    StartPath();
    for (int i = 0; i < f.n; ++i)
        DrawSeg(f.segments[i][0], f.segments[i][1], 1);
    EndPath();
}

void TDessin::DoExplosionVecteur(ProcAction& visitor, const XPoint3& p,
                                 const XVecteur3& v) const {
    if (v.Norme() == 0) return;
    // The arrow keeps the vector's own length here, so its segments do not depend on the current
    // scale. The copy is needed because CalculFleche takes its vector by non-const reference.
    XVecteur3 w = v;
    const Fleche f = CalculFleche(*this, p, w, true);
    for (int i = 0; i < f.n; ++i)
        visitor.ActionSeg(f.segments[i][0], f.segments[i][1]);
}

// ---- Cross-hair and target

void TDessin::LineVH(const XPoint3* p, double angle) {
    if (!p || !projection) return;
    if (std::fabs(p->x) > 2e20 || std::fabs(p->y) > 2e20 || std::fabs(p->z) > 2e20) return;
    PlanProj travail;
    projection->GetPlanTravail(travail);
    XVecteur3 nt = travail.GetNormal();
    nt.Normer(1);
    XVecteur3 v = projection->GetPlanProj().GetNormal();
    v.Normer(1);
    const Rect2& r = rectClip;
    StartPath();
    // Here the two lines can follow the screen's axes, so they cross the whole of rectClip through
    // the projected point without any cutting.
    if (angle == 0 && (projection->TravProjEgal() || projection->TravProjParallele())) {
        const XPoint2 q = projection->Projette(*p);
        MoveTo2(q.x, r.yMin, 1);
        LineTo2(q.x, r.yMax);
        MoveTo2(r.xMin, q.y, 1);
        LineTo2(r.xMax, q.y);
    } else if (v.EstPresqueOrtho(nt) && projection->EstDeTypeAxo()) {
        DrawMarker(p, 3, couleur);
    } else {
        const double l = r.xMax - r.xMin;
        XVecteur3 x(l, 0, 0), y(0, l, 0);
        const XVecteur3 z(0, 0, l);
        // The cross-hair's x axis is taken horizontal within the work plane and y at right angles
        // to it. When the plane's normal is nearly vertical the product vanishes, and the model's
        // x and y axes are kept.
        XVecteur3 hh = nt ^ z;
        if (hh.Norme() > 1e-5) {
            x = hh;
            y = nt ^ x;
        }
        if (angle != 0) {
            const XVecteur3 x2 = x * std::cos(angle) + y * std::sin(angle);
            const XVecteur3 y2 = y * std::cos(angle) - x * std::sin(angle);
            x = x2;
            y = y2;
        }
        const XPoint2 q = projection->Projette(*p);
        for (const XVecteur3& d : {x, y}) {
            const XPoint2 q2 = projection->Projette(*p + d);
            const double dx = q2.x - q.x, dy = q2.y - q.y;
            // The line through q along (dx, dy) cut by the rectangle's sides.
            double tmin = -1e300, tmax = 1e300;
            bool vide = false;
            auto borne = [&](double origine, double dir, double lo, double hi) {
                // A line parallel to these two sides has no crossing with them. It is either
                // between them or wholly outside, and the test also avoids a division by zero.
                if (dir == 0) {
                    if (origine < lo || origine > hi) vide = true;
                    return;
                }
                double t0 = (lo - origine) / dir, t1 = (hi - origine) / dir;
                if (t0 > t1) std::swap(t0, t1);
                // The interval of t shrinks with each pair of sides. From q = (5, 5) along (2, 0)
                // in a rectangle from 0 to 10, x leaves t between -2.5 and 2.5, so the line runs
                // from x = 0 to x = 10.
                tmin = std::max(tmin, t0);
                tmax = std::min(tmax, t1);
            };
            borne(q.x, dx, r.xMin, r.xMax);
            borne(q.y, dy, r.yMin, r.yMax);
            if (vide || tmin > tmax || (dx == 0 && dy == 0)) continue;
            MoveTo2(q.x + tmin * dx, q.y + tmin * dy, 1);
            LineTo2(q.x + tmax * dx, q.y + tmax * dy);
        }
    }
    EndPath();
}

void TDessin::VisualiseCible() {
    if (!projection) return;
    const XPoint3 cible = projection->GetCible();
    const uint32_t couleur = ElemBase::CouleurSelection();
    // The pen chosen here is not put back, so whoever draws next must select its own.
    SelectPen(2, 0, couleur);
    StartPath();
    DrawSeg(cible, cible, 1);
    DrawMarker(&cible, 1, couleur);
    EndPath();
}
