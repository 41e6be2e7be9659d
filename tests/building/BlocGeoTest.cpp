// Block geometry: the numbering tables against the numbering worked out by hand, the 27
// characteristic points and the lengths of a box and a wall, outward face planes on a box, on a
// wall turning the other way and on leaning blocks, nearest edge and face with and without a
// working plane, faces moved onto planes, the coherence checks with their anomalies, the point
// distance, the transforms of the owning base and the history.

#include "BuildingTestSupport.h"

#include "elements/building/BlocGeo.h"
#include "foundation/BilanPers.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using V = std::vector<int16_t>;

V Liste(int16_t n, const int16_t* out) {
    return V(out, out + n);
}

// ---- Numbering tables

TEST(BlocGeoNumerotation, OppositeAndLateralFaces) {
    const int16_t opposes[][2] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 5}, {5, 4}, {7, 0}, {-1, 0}};
    for (auto& c : opposes)
        EXPECT_EQ(BlocGeo::GetFaceOppose(c[0]), c[1]) << c[0];

    const V laterales[6] = {{1, 3, 4, 5}, {0, 2, 4, 5}, {1, 3, 4, 5},
                            {0, 2, 4, 5}, {0, 1, 2, 3}, {0, 1, 2, 3}};
    for (int16_t f = 0; f < 6; ++f) {
        int16_t out[4] = {};
        EXPECT_EQ(Liste(BlocGeo::GetFaceLateral(f, out), out), laterales[f]) << f;
    }
    int16_t out[4] = {-9, -9, -9, -9};
    EXPECT_EQ(BlocGeo::GetFaceLateral(6, out), 0);
    EXPECT_EQ(BlocGeo::GetFaceLateral(7, out), 0);
    EXPECT_EQ(out[0], -9);
}

TEST(BlocGeoNumerotation, FacesAtEachEdgeAndAtItsEnds) {
    // Edge, the two faces meeting at it, the faces at its start and its end.
    struct Cas {
        int16_t edge;
        V laterales;
        V extremites;
    };
    const Cas cas[] = {
        {0, {4, 0}, {3, 1}}, {1, {4, 1}, {0, 2}}, {3, {4, 3}, {2, 0}}, {4, {3, 0}, {4, 5}},
        {5, {0, 1}, {4, 5}}, {7, {2, 3}, {4, 5}}, {8, {5, 0}, {3, 1}}, {11, {5, 3}, {2, 0}},
        {12, {}, {}},        {-1, {}, {}},
    };
    for (const Cas& c : cas) {
        int16_t out[2] = {};
        EXPECT_EQ(Liste(BlocGeo::GetFaceLateralSeg(c.edge, out), out), c.laterales) << c.edge;
        EXPECT_EQ(Liste(BlocGeo::GetFaceExtremiteSeg(c.edge, out), out), c.extremites) << c.edge;
    }
}

TEST(BlocGeoNumerotation, EdgesOfFacesAndOppositeEdges) {
    struct Cas {
        int16_t edge;
        V opposees; // the opposite edge in each face of GetFaceLateralSeg
    };
    const Cas cas[] = {{0, {2, 8}}, {1, {3, 9}},  {4, {7, 5}},  {5, {4, 6}},
                       {7, {6, 4}}, {8, {10, 0}}, {11, {9, 3}}, {12, {}}};
    for (const Cas& c : cas) {
        int16_t out[2] = {};
        EXPECT_EQ(Liste(BlocGeo::GetSegLateral(c.edge, out), out), c.opposees) << c.edge;
    }
    const V aretes[6] = {{0, 4, 5, 8},  {1, 5, 6, 9}, {2, 6, 7, 10},
                         {3, 7, 4, 11}, {0, 1, 2, 3}, {8, 9, 10, 11}};
    for (int16_t f = 0; f < 6; ++f) {
        int16_t out[4] = {};
        EXPECT_EQ(Liste(BlocGeo::GetSegLateralFace(f, out), out), aretes[f]) << f;
    }
    const int16_t opposes[][3] = {{8, 0, 0}, {0, 0, 8}, {4, 0, 5}, {5, 0, 4},  {7, 3, 4},
                                  {4, 3, 7}, {3, 4, 1}, {1, 4, 3}, {9, 5, 11}, {11, 5, 9},
                                  {9, 0, 0}, {6, 3, 0}, {8, 4, 0}, {0, 6, 0}};
    for (auto& c : opposes)
        EXPECT_EQ(BlocGeo::GetSegOpposeFace(c[0], c[1]), c[2]) << c[0] << " in " << c[1];
}

// The tables agree with each other: each edge lies in both faces that meet at it, and its
// opposite edge in each of them is the one GetSegOpposeFace gives.
TEST(BlocGeoNumerotation, TheTablesAgree) {
    for (int16_t edge = 0; edge < 12; ++edge) {
        int16_t faces[2];
        int16_t opposees[2];
        ASSERT_EQ(BlocGeo::GetFaceLateralSeg(edge, faces), 2);
        ASSERT_EQ(BlocGeo::GetSegLateral(edge, opposees), 2);
        for (int k = 0; k < 2; ++k) {
            int16_t aretes[4];
            ASSERT_EQ(BlocGeo::GetSegLateralFace(faces[k], aretes), 4);
            EXPECT_NE(std::find(aretes, aretes + 4, edge), aretes + 4)
                << "edge " << edge << " face " << faces[k];
            EXPECT_EQ(BlocGeo::GetSegOpposeFace(edge, faces[k]), opposees[k]) << edge;
        }
    }
}

// ---- Corners, edges and points

TEST(BlocGeoPoints, EdgesRunBetweenTheirCornersAndThePairListIsItsOwnOrder) {
    Bloc b = Boite();
    XPoint3 a, c;
    b.GetSegment(3, a, c);
    EXPECT_POINT(a, P(1000, 0, 0));
    EXPECT_POINT(c, P(0, 0, 0));
    b.GetSegment(11, a, c);
    EXPECT_POINT(a, P(1000, 0, 3000));
    EXPECT_POINT(c, P(0, 0, 3000));
    b.GetSegment(6, a, c);
    EXPECT_POINT(a, P(1000, 200, 0));
    EXPECT_POINT(c, P(1000, 200, 3000));
    a = c = P(7, 7, 7);
    b.GetSegment(12, a, c);
    EXPECT_POINT(a, P(7, 7, 7));
    EXPECT_EQ(b.GetNbSegment(), 12u);

    // The start of edge 3 is bottom 3, edited in place.
    XPoint3* debut = nullptr;
    XPoint3* fin = nullptr;
    b.GetSegPt(&debut, &fin, 3);
    ASSERT_NE(debut, nullptr);
    *debut = P(1100, 0, 0);
    EXPECT_POINT(b.GetPtBas(3), P(1100, 0, 0));

    BlocGeo geo;
    uint32_t first[12];
    uint32_t second[12];
    ASSERT_EQ(geo.GetSegIndice(first, second), 12);
    const uint32_t paires[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(first[k], paires[k][0]) << k;
        EXPECT_EQ(second[k], paires[k][1]) << k;
    }

    XPoint3 face[4];
    b.GetContourFace(5, face);
    EXPECT_POINT(face[0], P(1000, 0, 3000)); // top 3, 2, 1, 0
    EXPECT_POINT(face[3], P(0, 0, 3000));
    b.GetContourFace(1, face);
    EXPECT_POINT(face[0], P(0, 200, 0)); // bottom 1, top 1, top 2, bottom 2
    EXPECT_POINT(face[1], P(0, 200, 3000));
    EXPECT_POINT(face[2], P(1000, 200, 3000));
    EXPECT_POINT(face[3], P(1000, 200, 0));
}

TEST(BlocGeoPoints, TheTwentySevenPointsOfTheBox) {
    Bloc b = Boite();
    const XPoint3 attendus[27] = {
        P(0, 0, 0),      P(0, 200, 0),      P(1000, 200, 0),    P(1000, 0, 0),
        P(0, 0, 3000),   P(0, 200, 3000),   P(1000, 200, 3000), P(1000, 0, 3000),
        P(0, 100, 0),    P(500, 200, 0),    P(1000, 100, 0),    P(500, 0, 0),
        P(0, 0, 1500),   P(0, 200, 1500),   P(1000, 200, 1500), P(1000, 0, 1500),
        P(0, 100, 3000), P(500, 200, 3000), P(1000, 100, 3000), P(500, 0, 3000),
        P(500, 100, 0),  P(0, 100, 1500),   P(500, 200, 1500),  P(1000, 100, 1500),
        P(500, 0, 1500), P(500, 100, 3000), P(500, 100, 1500)};
    for (uint32_t n = 0; n < 27; ++n) {
        XPoint3 p;
        EXPECT_EQ(b.GetPt(&p, n), 0);
        EXPECT_POINT(p, attendus[n]) << "point " << n;
    }
    XPoint3 p(5, 5, 5);
    EXPECT_EQ(b.GetPt(&p, 27), -1);
    EXPECT_POINT(p, P(0, 0, 0));
    p = P(5, 5, 5);
    EXPECT_EQ(b.GetPt8(&p, 8), -1);
    EXPECT_POINT(p, P(5, 5, 5));
    EXPECT_EQ(b.GetPt8(&p, 5), 0);
    EXPECT_POINT(p, P(0, 200, 3000));
}

TEST(BlocGeoPoints, CornersReadThroughTheTransformOfTheirBase) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    TMatrice4 m;
    m.InitTranslate(10, 20, 30);
    XVecteur3 echelle(1, 1, 1);
    base.SetMatrice(&m, &echelle);
    base.SetUseMatrice(1);
    Bloc b = Boite();
    b.SetBase(&base);
    EXPECT_POINT(b.GetPtBas(2), P(1010, 220, 30));
    XPoint3 p;
    b.GetPt(&p, 26);
    EXPECT_POINT(p, P(510, 120, 1530));
    // Edges, faces and the record keep the stored corners.
    XPoint3 a, c;
    b.GetSegment(0, a, c);
    EXPECT_POINT(a, P(0, 0, 0));
    ASSERT_EQ(b.CalculEncombrement(), 1);
    EXPECT_POINT(b.GetMin(), P(10, 20, 30));
    EXPECT_POINT(b.GetMax(), P(1010, 220, 3030));
    b.SetBase(nullptr);
}

// ---- Planes and measures

TEST(BlocGeoPlans, TheBoxFacesTurnOutward) {
    Bloc b = Boite();
    // The point P of each face and its normal, worked out from the three corners.
    const XPoint3 points[6] = {P(0, 0, 0),    P(0, 200, 0), P(1000, 200, 0),
                               P(1000, 0, 0), P(0, 0, 0),   P(0, 0, 3000)};
    const XVecteur3 normales[6] = {XVecteur3(-1000, 0, 0), XVecteur3(0, 1000, 0),
                                   XVecteur3(1000, 0, 0),  XVecteur3(0, -1000, 0),
                                   XVecteur3(0, 0, -1000), XVecteur3(0, 0, 1000)};
    for (int f = 0; f < 6; ++f) {
        XPoint3 p;
        XVecteur3 n;
        b.GetPlanCN(f, &p, &n);
        EXPECT_POINT(p, points[f]) << f;
        EXPECT_POINT(XPoint3(n.x, n.y, n.z), XPoint3(normales[f].x, normales[f].y, normales[f].z))
            << f;
        const XVecteur3 u = b.GetNormal(uint32_t(f));
        EXPECT_POINT(XPoint3(u.x, u.y, u.z),
                     XPoint3(normales[f].x / 1000, normales[f].y / 1000, normales[f].z / 1000));
    }
    XPlan plan;
    b.GetPlanOppose(plan, 0); // face 2, x = 1000
    EXPECT_NEAR(plan.DistanceAlgebrique(P(1200, 50, 50)), 200, 1e-9);
    b.GetPlan(plan, 6);
    EXPECT_TRUE(plan.EstVide());
}

TEST(BlocGeoPlans, AWallTurningTheOtherWayIsTurnedOutwardByItsCentre) {
    BlocGeo b;
    Mur(b);
    XPoint3 p;
    XVecteur3 n;
    b.GetPlanCN(0, &p, &n); // y = 0: the three corners give +y, into the wall
    EXPECT_POINT(XPoint3(n.x, n.y, n.z), P(0, 1000, 0));
    const double attendus[6][3] = {{0, -1, 0}, {1, 0, 0},  {0, 1, 0},
                                   {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    for (uint32_t f = 0; f < 6; ++f) {
        const XVecteur3 u = b.GetNormal(f);
        EXPECT_POINT(XPoint3(u.x, u.y, u.z), P(attendus[f][0], attendus[f][1], attendus[f][2]))
            << f;
        XPlan plan;
        b.GetPlan(plan, f);
        EXPECT_EQ(plan.Voir(P(500, 100, 1500)), kCA) << f;
    }
}

TEST(BlocGeoPlans, LeaningFacesTurnOutward) {
    // Face 0 of the leaning box lies in x = z / 10: outward (-1, 0, 0.1) / sqrt(1.01).
    Bloc penche = Penche();
    const double k = 1 / std::sqrt(1.01);
    XVecteur3 u = penche.GetNormal(0);
    EXPECT_NEAR(u.x, -k, 1e-12);
    EXPECT_NEAR(u.y, 0, 1e-12);
    EXPECT_NEAR(u.z, 0.1 * k, 1e-12);
    // Its other side faces lean the same way; the bottom and top stay flat.
    u = penche.GetNormal(2);
    EXPECT_NEAR(u.x, k, 1e-12);
    EXPECT_NEAR(u.z, -0.1 * k, 1e-12);
    u = penche.GetNormal(5);
    EXPECT_POINT(XPoint3(u.x, u.y, u.z), P(0, 0, 1));

    // A top rising along x: z = 3000 + x, outward (-1, 0, 1) / sqrt(2).
    Bloc pente = Boite();
    pente.SetPtHaut(P(1000, 200, 4000), 2);
    pente.SetPtHaut(P(1000, 0, 4000), 3);
    u = pente.GetNormal(5);
    EXPECT_NEAR(u.x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(u.y, 0, 1e-12);
    EXPECT_NEAR(u.z, std::sqrt(0.5), 1e-12);
}

TEST(BlocGeoPlans, AFreshShapeHasNoPlane) {
    BlocGeo b;
    XPoint3 p(1, 1, 1);
    XVecteur3 n(1, 1, 1);
    b.GetPlanCN(2, &p, &n);
    EXPECT_TRUE(n.EstVide());
    XPlan plan;
    b.GetPlan(plan, 2);
    EXPECT_TRUE(plan.EstVide());
}

TEST(BlocGeoMesures, LengthHeightWidthAndLocalVertical) {
    Bloc b = Boite();
    // Faces 3 and 1 are the long faces of this box: its "length" is their distance.
    EXPECT_EQ(b.GetLongeur(), 200);
    EXPECT_EQ(b.GetHauteur(), 3000);
    EXPECT_EQ(b.GetLargeur(), 1000);
    BlocGeo mur;
    Mur(mur);
    EXPECT_EQ(mur.GetLongeur(), 1000);
    EXPECT_EQ(mur.GetLargeur(), 200);
    // Whole units, half to even.
    for (auto [longueur, attendu] :
         {std::pair{1000.6, 1001.0}, {1000.5, 1000.0}, {1001.5, 1002.0}, {1000.4, 1000.0}}) {
        Mur(mur, longueur);
        EXPECT_EQ(mur.GetLongeur(), attendu) << longueur;
    }
    const XVecteur3 v = Penche().GetVerticaleLocale();
    EXPECT_POINT(XPoint3(v.x, v.y, v.z), P(1200, 0, 12001));
}

// ---- Picking

TEST(BlocGeoProche, NearestEdgeWithAndWithoutAWorkingPlane) {
    AvecDessin dessin;
    Bloc b = Boite();
    XPoint3 p(10, 190, 1500);
    EXPECT_EQ(b.SegProche(&p, nullptr), 5); // the vertical edge at (0, 200)
    p = P(0, 100, 1500);
    EXPECT_EQ(b.SegProche(&p, nullptr), 4); // as near edge 5: the lower number
    // The working plane z = 1500 meets only the verticals.
    p = P(900, 30, 0);
    EXPECT_EQ(b.SegProche(&p, FauxDessin()), 7);
    // A flat block: its verticals are points and its other edges lie along the plane.
    Bloc plat(P(0, 0, 1500), P(1000, 200, 1500));
    EXPECT_EQ(plat.SegProche(&p, FauxDessin()), -1);
    dessin.services.avecPlan = false;
    EXPECT_EQ(b.SegProche(&p, FauxDessin()), -1);
}

TEST(BlocGeoProche, NearestFaceByPlanesOrBySectionLines) {
    AvecDessin dessin;
    Bloc b = Boite();
    // Distances to the faces 0-3: 100, 50, 900, 150; to the bottom and the top 2990 and 10.
    XPoint3 p(100, 150, 2990);
    EXPECT_EQ(b.FaceProche(&p, nullptr, 0), 5);
    EXPECT_EQ(b.FaceProche(&p, nullptr, 0x20), 1);
    EXPECT_EQ(b.FaceProche(&p, nullptr, 0x22), 0);
    EXPECT_EQ(b.FaceProche(&p, nullptr, 0x3F), -1);
    // Cut by the plane z = 1500 the block gives the lines of its side faces only.
    EXPECT_EQ(b.FaceProche(&p, FauxDessin(), 0), 1);
    EXPECT_EQ(b.FaceProche(&p, FauxDessin(), 0x2), 0);
    EXPECT_EQ(b.FaceProche(&p, FauxDessin(), 0xF), -1);
    dessin.services.avecPlan = false;
    EXPECT_EQ(b.FaceProche(&p, FauxDessin(), 0), -1);
}

TEST(BlocGeoProche, NearestLateralFace) {
    AvecDessin dessin;
    Bloc b = Boite();
    XPoint3 p(100, 150, 2990);
    // Lateral to face 1: 0, 2, 4 and 5; only 0 and 2 are cut by the working plane.
    EXPECT_EQ(b.Face2LatProche(1, &p, FauxDessin(), 0), 0);
    EXPECT_EQ(b.Face2LatProche(1, &p, FauxDessin(), 0x1), 2);
    EXPECT_EQ(b.Face2LatProche(4, &p, FauxDessin(), 0), 1);
    EXPECT_EQ(b.Face2LatProche(1, &p, nullptr, 0), -1);
    EXPECT_EQ(b.Face2LatProche(9, &p, FauxDessin(), 0), -1);
    // In a vertical projection the side faces count by their planes; never the bottom or top.
    dessin.services.verticale = true;
    dessin.services.avecPlan = false;
    EXPECT_EQ(b.Face2LatProche(1, &p, FauxDessin(), 0), 0);
    EXPECT_EQ(b.Face2LatProche(0, &p, FauxDessin(), 0), 1);
    EXPECT_EQ(b.Face2LatProche(0, &p, FauxDessin(), 0x2), 3);
    EXPECT_EQ(b.Face2LatProche(4, &p, FauxDessin(), 0xF), -1);
}

// ---- Faces moved onto planes

class BlocGeoAjuste : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    void ExpectCoins(const BlocGeo& b, const std::vector<XPoint3>& bas,
                     const std::vector<XPoint3>& haut) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_POINT(b.GetPtBas(i), bas[size_t(i)]) << "bottom " << i;
            EXPECT_POINT(b.GetPtHaut(i), haut[size_t(i)]) << "top " << i;
        }
    }

    const std::vector<XPoint3> kBas = {P(0, 0, 0), P(0, 200, 0), P(1000, 200, 0), P(1000, 0, 0)};
    const std::vector<XPoint3> kHaut = {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000),
                                        P(1000, 0, 3000)};
};

TEST_F(BlocGeoAjuste, TheTopSlidesAlongTheVerticalEdges) {
    Bloc b = Boite();
    XPlan plan(P(0, 0, 3000), XVecteur3(-1, 0, 1)); // z = 3000 + x
    ASSERT_TRUE(b.AjusteSurPlan(&plan, 5, 1));
    ExpectCoins(b, kBas, {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 4000), P(1000, 0, 4000)});
    XPlan sol(P(0, 0, -250), XVecteur3(0, 0, 1));
    ASSERT_TRUE(b.AjusteSurPlan(&sol, 4, 1));
    EXPECT_POINT(b.GetPtBas(2), P(1000, 200, -250));
}

TEST_F(BlocGeoAjuste, ASideFaceSlidesAlongTheEdgesOfItsNeighbours) {
    Bloc b = Boite();
    XPlan plan(P(1200, 0, 0), XVecteur3(1, 0, 0));
    ASSERT_TRUE(b.AjusteSurPlan(&plan, 2, 1));
    ExpectCoins(b, {P(0, 0, 0), P(0, 200, 0), P(1200, 200, 0), P(1200, 0, 0)},
                {P(0, 0, 3000), P(0, 200, 3000), P(1200, 200, 3000), P(1200, 0, 3000)});
    EXPECT_EQ(b.GetLargeur(), 1200);
}

TEST_F(BlocGeoAjuste, ALineParallelToThePlaneLeavesTheCorners) {
    Bloc b = Boite();
    XPlan vertical(P(500, 0, 0), XVecteur3(1, 0, 0));
    EXPECT_FALSE(b.AjusteSurPlan(&vertical, 4, 0));
    XPlan lateral(P(0, 500, 0), XVecteur3(0, 1, 0));
    EXPECT_FALSE(b.AjusteSurPlan(&lateral, 2, 0));
    EXPECT_FALSE(b.AjusteSurPlan(&vertical, 6, 0));
    EXPECT_FALSE(b.AjusteSurPlan(nullptr, 5, 0));
    ExpectCoins(b, kBas, kHaut);
}

TEST_F(BlocGeoAjuste, AnIncoherentResultIsRefusedOnlyWhenChecked) {
    Bloc b = Boite();
    XPlan sol(P(0, 0, 0), XVecteur3(0, 0, 1));
    EXPECT_FALSE(b.AjusteSurPlan(&sol, 5, 1));
    ExpectCoins(b, kBas, kHaut);
    ASSERT_EQ(gBilanPers.GetNbKinds(), 1);
    EXPECT_EQ(gBilanPers.GetKind(0).code, 554);
    EXPECT_TRUE(b.AjusteSurPlan(&sol, 5, 0));
    ExpectCoins(b, kBas, kBas);
}

// ---- Coherence, sphere test and point distance

TEST_F(BlocGeoAjuste, CoherenceChecksInTheirOrder) {
    EXPECT_TRUE(Boite().IsCoherent());
    EXPECT_TRUE(Penche().IsCoherent());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    struct Cas {
        std::vector<XPoint3> bas;
        std::vector<XPoint3> haut;
        int32_t anomalie; // 0: refused without a tally
    };
    const Cas cas[] = {
        // Bottom corners 0 and 1 together, the top collapsed too: the bottom is met first.
        {{P(0, 0, 0), P(0, 0, 0), P(1000, 200, 0), P(1000, 0, 0)},
         {P(0, 0, 10), P(0, 0, 10), P(0, 0, 10), P(0, 0, 10)},
         552},
        {kBas, {P(0, 0, 3000), P(0, 200, 3000), P(0, 200, 3000), P(1000, 0, 3000)}, 553},
        {kBas, {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000), P(1000, 0, 1)}, 554},
        // One top corner raised: the top is not plane (and nor are two sides).
        {kBas, {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000), P(1000, 0, 3500)}, 557},
        // A bottom with a reflex corner, the top over it.
        {{P(0, 0, 0), P(0, 200, 0), P(1000, 200, 0), P(100, 150, 0)},
         {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000), P(100, 150, 3000)},
         556},
        {kBas, {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000), P(2e20, 0, 3000)}, 0},
        // One bottom corner raised: the bottom is not plane.
        {{P(0, 0, 0), P(0, 200, 0), P(1000, 200, 0), P(1000, 0, 500)},
         {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000), P(1000, 0, 3500)},
         555},
        // A plane bottom under a top with a reflex corner.
        {kBas, {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000), P(100, 150, 3000)}, 558},
        // The top a plane parallelogram slid across at one end: the side from bottom corner 1
        // to 2 is no longer plane.
        {kBas, {P(0, 0, 3000), P(0, 200, 3000), P(1000, 300, 3000), P(1000, 100, 3000)}, 559},
    };
    for (const Cas& c : cas) {
        gBilanPers.RAZGenerale();
        EXPECT_FALSE(BlocGeo::IsCoherent(c.bas.data(), c.haut.data())) << c.anomalie;
        if (c.anomalie == 0) {
            EXPECT_EQ(gBilanPers.GetTotal(), 0);
            continue;
        }
        ASSERT_EQ(gBilanPers.GetNbKinds(), 1) << c.anomalie;
        EXPECT_EQ(gBilanPers.GetKind(0).code, c.anomalie);
        EXPECT_STREQ(gBilanPers.GetKind(0).className.data(), "BlocGeo");
    }
}

// The test asked again of the same corners (a wall's history tests its corners after each fit and
// at its end) answers as the first time: after the plane thickness changed, the same top that was
// plane within it is refused; a refused block tallies its anomaly each time it is asked.
TEST_F(BlocGeoAjuste, CoherenceAskedAgainAnswersAndTalliesAsTheFirstTime) {
    struct RemettreEcart {
        ~RemettreEcart() { XPlan::ResetEcart(); }
    } remettre;
    // One top corner 0.04 above the others: plane within a thickness of 0.1, not of 0.001.
    const std::vector<XPoint3> haut = {P(0, 0, 3000), P(0, 200, 3000), P(1000, 200, 3000),
                                       P(1000, 0, 3000.04)};
    XPlan::InitEcart(0.1);
    EXPECT_TRUE(BlocGeo::IsCoherent(kBas.data(), haut.data()));
    EXPECT_TRUE(BlocGeo::IsCoherent(kBas.data(), haut.data()));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    XPlan::InitEcart(0.001);
    EXPECT_FALSE(BlocGeo::IsCoherent(kBas.data(), haut.data()));
    EXPECT_FALSE(BlocGeo::IsCoherent(kBas.data(), haut.data()));
    EXPECT_EQ(gBilanPers.GetTotal(), 2);
    ASSERT_EQ(gBilanPers.GetNbKinds(), 1);
    EXPECT_EQ(gBilanPers.GetKind(0).code, 557);
    XPlan::InitEcart(0.1);
    EXPECT_TRUE(BlocGeo::IsCoherent(kBas.data(), haut.data()));
    // Another block between two askings of the first: each answered for its own corners.
    EXPECT_TRUE(BlocGeo::IsCoherent(kBas.data(), kHaut.data()));
    EXPECT_TRUE(BlocGeo::IsCoherent(kBas.data(), haut.data()));
    EXPECT_EQ(gBilanPers.GetTotal(), 2);
}

// Outside, the distance of the point in front of the face planes it is in front of, the largest:
// the distance to the block in front of a face (a click beside a wall's outline picks it).
TEST(BlocGeoDistance, ZeroInsideOrOnTheShapeElseTheDistanceInFrontOfItsFaces) {
    Bloc b = Boite();
    b.FlagON(ElemBase::kBoitePerimee); // the box is computed when first asked for
    EXPECT_EQ(b.Voir(P(500, 100, 1500), 1), kCA);
    EXPECT_EQ(b.Voir(P(0.5, 100, 1500), 1), kPA);
    // Wholly outside face 0 while straddling face 3: outside.
    EXPECT_EQ(b.Voir(P(-10, 0.5, 1500), 1), kVI);

    const std::pair<XPoint3, double> cas[] = {
        {P(500, 100, 1500), 0},    {P(0, 100, 1500), 0},   {P(-0.9, 100, 1500), 0},
        {P(-1.5, 100, 1500), 1.5}, {P(500, 100, 3005), 5}, {P(500, 100, -0.5), 0},
    };
    for (auto [p, d] : cas) {
        XPoint3 q = p;
        EXPECT_NEAR(b.DistPtElem(&q), d, 1e-9) << Texte(p);
    }
    // Inside the box of the leaning block but outside its leaning face, the plane through
    // (0, y, 0) and (300, y, 3000): |3000 * 50 - 300 * 2900| / sqrt(3000^2 + 300^2) = 238.8088.
    Bloc penche = Penche();
    penche.FlagON(ElemBase::kBoitePerimee);
    XPoint3 q(50, 100, 2900);
    EXPECT_NEAR(penche.DistPtElem(&q), 720000 / std::sqrt(9090000.0), 1e-6);
    q = P(400, 100, 2900);
    EXPECT_EQ(penche.DistPtElem(&q), 0);
}

// ---- Box and transformations

TEST(BlocGeoTransforme, WithoutHistoryTheCornersMoveElseTheHistory) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    const uint32_t size = uint32_t(sizeof(Bloc) + Historique::Taille(1, 0));
    void* place = base.GetNouveau(size);
    ASSERT_NE(place, nullptr);
    auto* b = ::new (place) Bloc(P(0, 0, 0), P(1000, 200, 3000));
    b->SetTaille(size);
    b->IElemBase(&base, nullptr);
    Historique* h = nullptr;
    ASSERT_EQ(b->GetNewHistorique(&h, 1000, 1, 0), 0);
    PntC libre;
    XPoint3 at(5, 6, 7);
    libre.Init(&at);
    h->SetPntC(libre, 1);

    TMatrice4 m;
    m.InitTranslate(100, 0, 0);
    b->FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(b->ModifierElem(&m, 0), 1);
    EXPECT_TRUE(b->Is(ElemBase::kModifie));
    EXPECT_POINT(b->GetPtBas(0), P(0, 0, 0));
    XPoint3 q;
    ASSERT_EQ(h->GetPt(&q, 1, &base), 0);
    EXPECT_POINT(q, P(105, 6, 7));

    EXPECT_EQ(b->ModifierElem(&m, 1), 1);
    EXPECT_POINT(b->GetPtBas(0), P(100, 0, 0));
    EXPECT_POINT(b->GetPtHaut(2), P(1100, 200, 3000));

    Bloc sans = Boite();
    sans.ModifierElem(&m, 0);
    EXPECT_POINT(sans.GetPtHaut(3), P(1100, 0, 3000));
    base.Unlock();
}

TEST(BlocGeoTransforme, TheBoxOfALeaningBlock) {
    Bloc b = Penche();
    b.FlagON(ElemBase::kBoitePerimee);
    XPoint3 mn, mx;
    ASSERT_EQ(b.GetEncombrement(&mn, &mx), 1);
    EXPECT_POINT(mn, P(0, 0, 0));
    EXPECT_POINT(mx, P(1300, 200, 3000));
    EXPECT_FALSE(b.Is(ElemBase::kBoitePerimee));
}

} // namespace
