// Perspective surfaces worked out by hand: quadrilaterals convex, concave (a dart) and degenerate
// (two coincident points) in the plane z = 0, cut by a clip plane and a hiding prism; their
// visible area, outline length and outline; the parameter square of a rectangle; plane sections;
// facets in groups and their visible and hidden copies; and the corner colours of a facet lit by
// the sun of a fixture's settings and by a light whose colour fades with distance.

#include "MaskTestSupport.h"

#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/ClutColors.h"
#include "foundation/GeometryTestSupport.h"
#include "foundation/Helpers.h"
#include "hidden/ColorLight.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/Light.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "model/settings/PersParam.h"
#include "model/elements/ProcAction.h"
#include "model/services/TraceServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The engine's zones a surface needs: the overflow pool of long cuts and the scratch mask list
// (a polygon is cut out of its enclosing quadrilateral there).
class Zones {
public:
    Zones() {
        CoupFac::InitSurplu(pool.Debut(), pool.Octets());
        EqPers::InitAuxil(auxil.Debut(), auxil.Octets());
        gBilanPers.RAZGenerale();
    }
    ~Zones() {
        EqPers::ResetAuxil();
        CoupFac::ResetSurplu();
        gBilanPers.RAZGenerale();
    }
    Zones(const Zones&) = delete;
    Zones& operator=(const Zones&) = delete;

    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene pool{200000};
    Arene auxil{20000};
};

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

// The masks of the table: a clip plane x >= x0, then a hiding prism over a rectangle.
struct Masques {
    double clip = -1;                // x of the clip plane; none when negative
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0; // the prism; none when x1 <= x0
};

struct Cas {
    const char* nom;
    XPoint3 points[4];
    Masques masques;
    double aire;
    double perimetre;
    int32_t anomalie; // tallied while building, 0 for none
};

// Worked by hand.
// Square 100 x 100: cut at x = 40, 60 x 100 (6000, 320); a prism x 60..80, y -10..50 bites a
// notch of 20 x 50 out of the bottom edge (5000; the outline loses 20 and gains 50 + 20 + 50).
// Dart (0,0) (100,0) (30,30) (0,100): shoelace 3000; sides 100 + 2 sqrt(70^2 + 30^2) + 100.
// Cut at x = 50: the triangle (50,0) (100,0) (50, 150/7) of area 25 x 150/7, sides 50, 150/7 and
// sqrt(50^2 + (150/7)^2); a prism x 60..80, y -10..5 then takes 20 x 5 (area 100, outline + 10).
// Two coincident first points: the triangle (0,0) (100,0) (0,100) (the coincident point is the
// inner corner: the parallelogram at the opposite corner keeps its triangle), 5000 and
// 200 + 100 sqrt(2);
// cut at x = 50 the triangle (50,0) (100,0) (50,50): 1250 and 100 + 50 sqrt(2); the prism
// x 60..80, y -10..5 takes 100 more and adds 10 to the outline.
const double kDartCote = std::sqrt(70.0 * 70 + 30 * 30);
const double kDartHaut = 150.0 / 7;
const double kDartBiais = std::sqrt(50.0 * 50 + kDartHaut * kDartHaut);
const Cas kCas[] = {
    {"convex square", {P(0, 0), P(100, 0), P(100, 100), P(0, 100)}, {}, 10000, 400, 0},
    {"convex square, clipped", {P(0, 0), P(100, 0), P(100, 100), P(0, 100)}, {40}, 6000, 320, 0},
    {"convex square, clipped and notched",
     {P(0, 0), P(100, 0), P(100, 100), P(0, 100)},
     {40, 60, 80, -10, 50},
     5000,
     420,
     0},
    {"concave dart", {P(0, 0), P(100, 0), P(30, 30), P(0, 100)}, {}, 3000, 200 + 2 * kDartCote, 0},
    {"concave dart, clipped",
     {P(0, 0), P(100, 0), P(30, 30), P(0, 100)},
     {50},
     25 * kDartHaut,
     50 + kDartHaut + kDartBiais,
     0},
    {"concave dart, clipped and notched",
     {P(0, 0), P(100, 0), P(30, 30), P(0, 100)},
     {50, 60, 80, -10, 5},
     25 * kDartHaut - 100,
     60 + kDartHaut + kDartBiais,
     0},
    {"degenerate, two coincident points",
     {P(0, 0), P(0, 0), P(100, 0), P(0, 100)},
     {},
     5000,
     200 + 100 * std::sqrt(2.0),
     0},
    {"degenerate, clipped",
     {P(0, 0), P(0, 0), P(100, 0), P(0, 100)},
     {50},
     1250,
     100 + 50 * std::sqrt(2.0),
     0},
    {"degenerate, clipped and notched",
     {P(0, 0), P(0, 0), P(100, 0), P(0, 100)},
     {50, 60, 80, -10, 5},
     1150,
     110 + 50 * std::sqrt(2.0),
     0},
};

// The polygon's area by the shoelace formula in the plane z = 0.
double AirePolygone(const std::vector<XPoint3>& p) {
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const XPoint3& a = p[i];
        const XPoint3& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return std::fabs(s) / 2;
}

TEST(PersSurContour, QuadrilateralsCutByAPlaneAndAPrismGiveTheAreaAndOutlineWorkedByHand) {
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.nom);
        Zones zones;
        Arene arene(20000);
        EqListe& masques = arene.Liste(kCA);
        ASSERT_TRUE(masques.AjouteFixe(kPA)); // the global entry: look at every member
        if (c.masques.clip >= 0) {
            const XPlan plan = PlanX(c.masques.clip);
            ASSERT_TRUE(masques.AjouteClip(1, &plan));
        }
        if (c.masques.x1 > c.masques.x0) {
            const auto prisme = Prisme(c.masques.x0, c.masques.x1, c.masques.y0, c.masques.y1);
            ASSERT_TRUE(masques.AjouteFac(4, prisme.data()));
        }
        PersFac face;
        face.Init(c.points);
        if (c.anomalie)
            EXPECT_EQ(TallyCount(c.anomalie, "PersSur", "hidden/PersSur"), 1);
        else
            EXPECT_EQ(gBilanPers.GetNbKinds(), 0);
        if (masques.GetNb() > 1) face.PartVisible(masques);

        EXPECT_NEAR(face.GetAire(), c.aire, 1e-6 * c.aire + 0.05);
        EXPECT_NEAR(face.GetPerimetre(), c.perimetre, 0.05);
        // The outline as one polygon encloses the same area.
        XPoint3 contour[64];
        const int32_t n = face.GetContourVI(contour, 64);
        ASSERT_GE(n, 3);
        std::vector<XPoint3> polygone(contour, contour + n);
        if (polygone.back() == polygone.front()) polygone.pop_back();
        EXPECT_NEAR(AirePolygone(polygone), c.aire, 1e-6 * c.aire + 0.05);
        // At most the caller's maximum.
        EXPECT_EQ(face.GetContourVI(contour, 2), 2);
    }
}

TEST(PersSurContour, ARectangleKeepsItsThirdPointAsTheFarCornerAndATriangleHasOneVisiblePart) {
    Zones zones;
    PersFac rectangle;
    const XPoint3 p[4] = {P(0, 0), P(200, 0), P(200, 100), P(0, 100)};
    rectangle.Init(p);
    EXPECT_EQ(rectangle.GetCoin(2), p[3]);
    EXPECT_EQ(rectangle.GetCoin(3), p[2]);
    EXPECT_EQ(rectangle.GetPoint(PersSur::kFin, PersSur::kFin), p[2]);
    EXPECT_EQ(rectangle.VisibleGlobal(), kVI);
    int32_t u = 0, v = 0;
    rectangle.GetCoord(u, v, P(50, 25));
    EXPECT_EQ(u, PersSur::kFin / 4);
    EXPECT_EQ(v, PersSur::kFin / 4);

    // A triangle: one visible sub-facet passed as a face with two equal corners.
    class Faces : public ProcAction {
    public:
        int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                           const XPoint3& d) override {
            faces.push_back({a, b, c, d});
            return 0;
        }
        std::vector<std::vector<XPoint3>> faces;
    } faces;
    PersFac triangle;
    const XPoint3 t[3] = {P(0, 0), P(100, 0), P(0, 100)};
    triangle.Init3(t);
    EXPECT_EQ(triangle.GetNbSousFacette(), 1);
    triangle.BalayageSousFac(faces);
    ASSERT_EQ(faces.faces.size(), 1u);
    int32_t egaux = 0;
    for (int i = 0; i < 4; ++i)
        egaux += faces.faces[0][i].EstProcheDe(faces.faces[0][(i + 1) % 4]) ? 1 : 0;
    EXPECT_EQ(egaux, 1);
    EXPECT_NEAR(triangle.GetAire(), 5000, 1e-6);
}

TEST(PersSurContour, AConcaveEdgeCutsTheBandRightOfItAndASightMaskHidesWhatIsBehind) {
    Zones zones;
    PersFac face;
    const XPoint3 p[4] = {P(0, 0), P(100, 0), P(100, 100), P(0, 100)};
    face.Init(p);
    // The edge (20, 10) - (60, 90): visible right of it between heights 10 and 90, where x runs
    // from 20 to 60: 80 x (100 - 40) = 4800. Given from its upper end, the same.
    for (bool renverse : {false, true}) {
        CoupFac coupe;
        if (renverse)
            face.GetCoupEltContour(coupe, P(60, 90), P(20, 10));
        else
            face.GetCoupEltContour(coupe, P(20, 10), P(60, 90));
        PersFac bande;
        bande.Init(face, coupe);
        EXPECT_NEAR(bande.GetAire(), 4800, 0.05) << renverse;
    }
    CoupFac plat;
    face.GetCoupEltContour(plat, P(20, 10), P(60, 10));
    EXPECT_EQ(plat.VisibleGlobal(), kCA);

    // Seen from (50, 50, 1000) the face hides, in the plane z = -100, the square of half side
    // 50 x 1.1 around (50, 50): of the segment y = 50 from x = -50 to 150, x in [-5, 105].
    Arene arene(40000);
    EqListe& masques = arene.Liste(kCA);
    ASSERT_TRUE(masques.AjouteFixe(kPA));
    PVec3 oeil;
    oeil.Init(XPoint3(50, 50, 1000));
    face.CreeMasque(masques, oeil);
    EXPECT_EQ(masques.GetNb(), 2);
    PersSeg seg;
    seg.Init(XPoint3(-50, 50, -100), XPoint3(150, 50, -100));
    seg.PartVisible(masques);
    ASSERT_EQ(seg.GetNbSousElement(), 2);
    EXPECT_NEAR(seg.GetFinSousElement(0).x, -5, 0.01);
    EXPECT_NEAR(seg.GetDebutSousElement(1).x, 105, 0.01);
}

TEST(PersSurSection, APlaneCrossingTheFaceGivesItsChordAndTouchingACornerGivesNothing) {
    Zones zones;
    PersFac face;
    const XPoint3 p[4] = {P(0, 0), P(100, 0), P(100, 100), P(0, 100)};
    face.Init(p);
    BipO chord;
    ASSERT_TRUE(face.IntersectionS(chord, PlanX(30)));
    EXPECT_TRUE(Proches(chord.GetDeb(), P(30, 0), 1e-4) || Proches(chord.GetFin(), P(30, 0), 1e-4));
    EXPECT_TRUE(Proches(chord.GetDeb(), P(30, 100), 1e-4) ||
                Proches(chord.GetFin(), P(30, 100), 1e-4));
    // The plane x + y = 0 touches the corner (0, 0) only.
    const XPlan coin(XPoint3(0, 0, 0), XVecteur3(1, 1, 0));
    EXPECT_FALSE(face.IntersectionS(chord, coin));

    // The section of a face half hidden (x >= 50 visible) is a segment visible on that half.
    Arene arene(20000);
    EqListe& masques = arene.Liste(kCA);
    ASSERT_TRUE(masques.AjouteFixe(kPA));
    const XPlan demi = PlanX(50);
    ASSERT_TRUE(masques.AjouteClip(1, &demi));
    face.PartVisible(masques);
    Arene zone(20000);
    auto* groupe = new (zone.Debut()) PersGroupe();
    groupe->Init(zone.Octets());
    face.Intersection(*groupe, PlanY(40));
    ASSERT_EQ(groupe->GetNb(), 1);
    ASSERT_EQ(groupe->GetFirst()->GetType(), PersObj::kTypeSeg);
    const auto& seg = static_cast<const PersSeg&>(*groupe->GetFirst());
    ASSERT_EQ(seg.GetNbSousElement(), 1);
    const XPoint3 a = seg.GetDebutSousElement(0), b = seg.GetFinSousElement(0);
    EXPECT_NEAR(std::fabs(b.x - a.x), 50, 0.01);
    EXPECT_NEAR(std::fmin(a.x, b.x), 50, 0.01);
    EXPECT_NEAR(a.y, 40, 1e-6);
}

TEST(PersSurGroupe, FacetsJoinGroupsAndSplitIntoVisibleAndHiddenCopies) {
    Zones zones;
    Arene zone(40000);
    auto* groupe = new (zone.Debut()) PersGroupe();
    groupe->Init(zone.Octets());
    Attribut a;
    a.Init();
    a.SetCouleurFac(0x4080C0);
    const XPoint3 carre[4] = {P(0, 0), P(100, 0), P(100, 100), P(0, 100)};
    ASSERT_TRUE(groupe->AjouteFac(carre, a));
    const XPoint3 triangle[3] = {P(0, 0), P(100, 0), P(0, 100)};
    ASSERT_TRUE(groupe->AjouteFac3(triangle, a));
    const XPoint3 plat[4] = {P(0, 0), P(0, 0), P(0, 0), P(0, 0)};
    EXPECT_FALSE(groupe->AjouteFac(plat, a)) << "an incoherent facet is refused";
    EXPECT_EQ(TallyCount(937, "PersGroupe", "hidden/PersGroupe"), 1);
    EXPECT_EQ(groupe->GetNb(), 2);

    // The square half hidden: visible and hidden copies share its area.
    Arene arene(20000);
    EqListe& masques = arene.Liste(kCA);
    ASSERT_TRUE(masques.AjouteFixe(kPA));
    const XPlan demi = PlanX(30);
    ASSERT_TRUE(masques.AjouteClip(1, &demi));
    const auto& fac = static_cast<const PersFac&>(*groupe->GetFirst());
    Arene zv(20000), zc(20000);
    auto* visible = new (zv.Debut()) PersGroupe();
    visible->Init(zv.Octets());
    auto* cache = new (zc.Debut()) PersGroupe();
    cache->Init(zc.Octets());
    fac.PartieVisible(*visible, masques);
    fac.PartieCache(*cache, masques);
    ASSERT_EQ(visible->GetNb(), 1);
    ASSERT_EQ(cache->GetNb(), 1);
    EXPECT_NEAR(static_cast<const PersFac&>(*visible->GetFirst()).GetAire(), 7000, 0.5);
    EXPECT_NEAR(static_cast<const PersFac&>(*cache->GetFirst()).GetAire(), 3000, 0.5);
    // A mask that hides nothing: no hidden copy of a wholly visible facet.
    EqListe& rien = arene.Liste(kCA);
    ASSERT_TRUE(rien.AjouteFixe(kPA));
    const XPlan loin = PlanX(-1000);
    ASSERT_TRUE(rien.AjouteClip(1, &loin));
    Arene zr(20000);
    auto* vide = new (zr.Debut()) PersGroupe();
    vide->Init(zr.Octets());
    fac.PartieCache(*vide, rien);
    EXPECT_EQ(vide->GetNb(), 0);

    // The outline as segments of the group.
    Arene zs(20000);
    auto* segs = new (zs.Debut()) PersGroupe();
    segs->Init(zs.Octets());
    fac.GetSegContour(*segs);
    double longueur = 0;
    const PersObj* m = segs->GetFirst();
    for (int32_t i = 0; i < segs->GetNb(); ++i, m = PersGroupe::Suivant(m)) {
        ASSERT_EQ(m->GetType(), PersObj::kTypeSeg);
        const auto& s = static_cast<const PersSeg&>(*m);
        longueur += (s.GetFinSousElement(0) - s.GetDebutSousElement(0)).Norme();
    }
    EXPECT_NEAR(longueur, 400, 1e-6);
}

// ---- Light

TEST(PersSurLumiere, TheSunOfTheFixtureSettingsAmplifiesEveryCornerAndADistanceRuleFadesEach) {
    Zones zones;
    // The sun of 14 July 2000 at 14:00, latitude 45 (LightTest), lit parts amplified by 30 %.
    PersParam param;
    param.fAmplification.Set(uint16_t(30));
    Light soleil;
    soleil.InitHeliodon(param);
    ASSERT_EQ(soleil.GetRegleLumiere().GetType(), ColorLight::kAmplifie);

    Attribut a;
    a.Init();
    a.SetCouleurFac(0x4080C0);
    PersFac face;
    const XPoint3 p[4] = {XPoint3(60, 0, 0), XPoint3(200, 0, 0), XPoint3(200, 0, 300),
                          XPoint3(60, 0, 300)};
    face.Init(p, a);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(face.GetCouleurCoin(i), ColorFromClut(0)) << i;
    face.Colorer(soleil.GetRegleLumiere());
    // Per 16-bit channel e + (65535 - e) x 30 / 100, truncated, then its high byte:
    // 0x4040 -> 31174 (0x79), 0x8080 -> 42687 (0xA6), 0xC0C0 -> 54201 (0xD3).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(face.GetCouleurCoin(i), 0x79A6D3u) << i;

    // A light at the origin whose colour 0x102030 fades as 1/x beyond 100 from it, added to the
    // corner's colour (black after the simple lighting of a black facet).
    a.SetCouleurFac(0);
    face.SetAttribut(a);
    face.LumiereSimple();
    ColorLight lampe;
    lampe.InitFixe();
    lampe.SetType(ColorLight::kInverse);
    lampe.SetCouleur(0x102030);
    PVec3 source;
    source.Init(XPoint3(0, 0, 0));
    lampe.SetSource(source, 100);
    face.Colorer(lampe);
    // Corner 0 at 60: within the reference, the rule's colour. Corner 1 at 200: twice the
    // components 0x1010, 0x2020, 0x3030. Corner 3 (the third point) at sqrt(200^2 + 300^2) =
    // 360.555: 14826, 29652, 44478. Corner 2 (the fourth point) at sqrt(60^2 + 300^2) = 305.941:
    // 12580, 25160, 37740.
    EXPECT_EQ(face.GetCouleurCoin(0), 0x102030u);
    EXPECT_EQ(face.GetCouleurCoin(1), 0x204060u);
    EXPECT_EQ(face.GetCouleurCoin(2), 0x316293u);
    EXPECT_EQ(face.GetCouleurCoin(3), 0x3973ADu);
}

// A device stand-in that records the faces filled and their colours.
class Remplissage : public TraceServices {
public:
    void DrawFaceSansClip(TDessin*, const XPoint3* c, int n, uint32_t colour) override {
        std::vector<XPoint3> f(c, c + n);
        faces.push_back(f);
        couleurs.push_back(colour);
    }
    std::vector<std::vector<XPoint3>> faces;
    std::vector<uint32_t> couleurs;
};

TEST(PersSurLumiere, ALitFacetIsDrawnInTheColourOfCorner0WidenedAndNotAtAllWhenNotDrawn) {
    Zones zones;
    Remplissage device;
    gTraceServices.Install(&device);
    Attribut a;
    a.Init();
    a.SetCouleurFac(0x4080C0);
    PersFac face;
    const XPoint3 p[4] = {P(0, 0), P(100, 0), P(100, 100), P(0, 100)};
    face.Init(p, a);
    ColorLight lampe;
    lampe.InitFixe();
    lampe.SetType(ColorLight::kInverse);
    lampe.SetCouleur(0x102030);
    PVec3 source;
    source.Init(XPoint3(0, 0, 0));
    lampe.SetSource(source, 10);
    face.LumiereSimple();
    face.Colorer(lampe);
    ASSERT_NE(face.GetCouleurCoin(0), face.GetCouleurCoin(3));

    face.TraceSur(nullptr, 1);
    face.TraceSur(nullptr, 0);
    ASSERT_EQ(device.couleurs.size(), 2u);
    EXPECT_EQ(device.couleurs[0], face.GetCouleurCoin(0));
    EXPECT_EQ(device.couleurs[1], 0x4080C0u);
    // Widened by 1000 of 1048576000 on each side (here clamped to the square).
    EXPECT_EQ(device.faces[0][0], P(0, 0));

    // Cut in the middle: the two halves overlap by the widening.
    Arene arene(20000);
    EqListe& masques = arene.Liste(kCA);
    ASSERT_TRUE(masques.AjouteFixe(kPA));
    const auto prisme = Prisme(40, 60, 50, 200);
    ASSERT_TRUE(masques.AjouteFac(4, prisme.data()));
    face.PartVisible(masques);
    device.faces.clear();
    face.Trace(nullptr);
    // Above y = 50 the prism splits the band: the right part's left side at x = 60 and the
    // left part's right side at x = 40, each moved out by 1000 coefficients of the 100 wide axis.
    const double d = 100.0 * 1000 / PersSur::kFin;
    double droite = 1e9, gauche = -1e9;
    for (const auto& f : device.faces)
        for (const XPoint3& q : f) {
            if (q.y <= 50) continue;
            if (q.x > 50) droite = std::fmin(droite, q.x);
            if (q.x < 50) gauche = std::fmax(gauche, q.x);
        }
    EXPECT_NEAR(droite, 60 - d, 1e-6);
    EXPECT_NEAR(gauche, 40 + d, 1e-6);

    Attribut cache = a;
    cache.SetEpaisFac(-1);
    face.SetAttribut(cache);
    device.faces.clear();
    face.Trace(nullptr);
    EXPECT_TRUE(device.faces.empty());
    EXPECT_EQ(TallyCount(0, "PersSur", "hidden/PersSur"), 1);
    gTraceServices.Reset();
}

} // namespace
