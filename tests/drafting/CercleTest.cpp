// The circle element: its record against a hand-written fixture and damaged records; its geometry
// against circles worked out by hand (centre, radius, normal, characteristic points, nearest
// point, distance, the angles and steps that trace an arc, the box); what a visitor receives; a
// circle in a transformed base; and circles made by the hidden-line engine's result hook.

#include "DraftingTestSupport.h"

#include "elements/drafting/Cercle.h"
#include "foundation/BilanPers.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/EqListe.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ElemParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kPiTest = 3.141592653589793;
constexpr double kDeg = kPiTest / 180;
constexpr double R = 10000;

Cercle Fait(const XPoint3& debut, const XPoint3& inter, const XPoint3& fin, bool plein = false) {
    Cercle c;
    c.ICercle(debut, fin, inter, nullptr, nullptr);
    c.SetFlag(Cercle::kPlein, plein);
    return c;
}

// A point of the circle of radius R about the origin in the plane z = 0, at a degrees.
XPoint3 A(double degrees) {
    return P(R * std::cos(degrees * kDeg), R * std::sin(degrees * kDeg), 0);
}

// ---- Record

class CercleFichier : public AvecDrafting {};

TEST_F(CercleFichier, TheRecordAsStoredAndReadBack) {
    ElemParam p = Reglages();
    const uint32_t id = Ajoute<Cercle>([&](Cercle& c) {
        c.ICercle(P(R, 0, 0), P(-R, 0, 0), P(0, R, 0), &base, &p);
        c.FlagON(Cercle::kPlein);
        c.SetCouleur(0x123456);
        c.SetTexture(2);
        c.SetEpaisseur(3);
        c.SetBrosse(5);
        c.SetReserveCercle(42);
    });
    Cercle* c = Elem<Cercle>(id);
    ASSERT_NE(c, nullptr);
    const std::string attendu = Fixture("drafting/Cercle-plein.hex", c->GetTaille());
    EXPECT_EQ(attendu.size(), 168u);
    const std::string bytes = RecordOf(c);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    auto* r = dynamic_cast<Cercle*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetPDepStocke(), P(R, 0, 0));
    EXPECT_EQ(r->GetPInterStocke(), P(0, R, 0)); // stored before the end point
    EXPECT_EQ(r->GetPFinStocke(), P(-R, 0, 0));
    EXPECT_EQ(r->GetReserveCercle(), 42);
    EXPECT_TRUE(r->EstPlein());
    EXPECT_EQ(r->GetBrosse(), 5u);
    EXPECT_EQ(RecordOf(r), attendu);
    lue.Unlock();
}

TEST_F(CercleFichier, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Fixture("drafting/Cercle-plein.hex", 0);
    // The file ends inside the record its length announces: nothing is read.
    OSErr code = 0;
    EXPECT_NE(Lire(base, entier.substr(0, 120), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 0u);

    // A length that ends the record inside the points: the circle reads past it and fails; the
    // element keeps its place, dead.
    std::string court = entier.substr(0, 130);
    const int32_t longueur = 122;
    std::memcpy(court.data() + 4, &longueur, 4);
    code = 0;
    EXPECT_EQ(Lire(base, court, &code), 0);
    EXPECT_NE(code, 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_TRUE(base.GetElem(1)->Is(ElemBase::kMort));
    base.Unlock();

    // Read on its own, a record cut anywhere in the circle's part leaves the points and the
    // reserved long as they were.
    for (size_t fin : {size_t(60), size_t(92), size_t(100), size_t(140), size_t(165)}) {
        Cercle c = Fait(P(1, 2, 3), P(4, 5, 6), P(7, 8, 9));
        c.SetReserveCercle(9);
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return c.Read(f); }), 0) << fin;
        EXPECT_EQ(c.GetPDepStocke(), P(1, 2, 3)) << fin;
        EXPECT_EQ(c.GetPInterStocke(), P(4, 5, 6)) << fin;
        EXPECT_EQ(c.GetPFinStocke(), P(7, 8, 9)) << fin;
        EXPECT_EQ(c.GetReserveCercle(), 9) << fin;
    }
}

// ---- Geometry

TEST(CercleGeometrie, CentreRadiusNormalAndCharacteristicPoints) {
    struct Cas {
        const char* nom;
        XPoint3 debut, inter, fin;
        XPoint3 centre;
        double rayon;
        XPoint3 normale;
    };
    const Cas cas[] = {
        {"half circle, counter-clockwise", P(R, 0, 0), P(0, R, 0), P(-R, 0, 0), P(0, 0, 0), R,
         P(0, 0, 1)},
        {"half circle, clockwise", P(R, 0, 0), P(0, -R, 0), P(-R, 0, 0), P(0, 0, 0), R,
         P(0, 0, -1)},
        // In the plane x = 500 about (500, 1000, 2000), radius 5000: the start along +y, the
        // intermediate point along +z, the end at (0, -3000, 4000) from the centre.
        {"arc in a vertical plane", P(500, 6000, 2000), P(500, 1000, 7000), P(500, -2000, 6000),
         P(500, 1000, 2000), 5000, P(1, 0, 0)},
        // Three points of the circle of centre (100, 100, 100) and radius 50 in the plane
        // x + y + z = 300 (normal (1, 1, 1) / sqrt 3).
        {"arc in a leaning plane", P(150, 100, 50), P(100, 150, 50), P(50, 100, 150),
         P(100, 100, 100), 50 * std::sqrt(2.0),
         P(1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Cercle e = Fait(c.debut, c.inter, c.fin);
        XPoint3 o;
        EXPECT_EQ(e.GetCentre(&o), &o);
        EXPECT_POINT(o, c.centre);
        EXPECT_NEAR(e.GetRayon(), c.rayon, 1e-9);
        EXPECT_POINT(AsPoint(e.GetNormal(7)), c.normale);
        XPoint3 q;
        EXPECT_EQ(e.GetPt(&q, 0), 0);
        EXPECT_POINT(q, c.centre);
        EXPECT_EQ(e.GetPt(&q, 1), 0);
        EXPECT_EQ(q, c.debut);
        EXPECT_EQ(e.GetPt(&q, 2), 0);
        EXPECT_EQ(q, c.inter);
        EXPECT_EQ(e.GetPt(&q, 3), 0);
        EXPECT_EQ(q, c.fin);
        XPoint3 intact(1, 2, 3);
        EXPECT_EQ(e.GetPt(&intact, 4), -1);
        EXPECT_EQ(intact, P(1, 2, 3));
        XPlan plan;
        e.GetPlan(plan, 3);
        EXPECT_EQ(plan.Sens(c.centre), 0);
        EXPECT_TRUE(e.IsPlan());
    }
}

TEST(CercleGeometrie, AnglesInAFrameHaveOneCutAt135Degrees) {
    const XVecteur3 u(1, 0, 0), v(0, 1, 0);
    // Direction in degrees -> answer in degrees.
    const double cas[][2] = {{0, 0},      {45, 45},   {90, 90},     {130, 130}, {140, -220},
                             {180, -180}, {-45, -45}, {-100, -100}, {-90, -90}};
    for (const auto& c : cas) {
        const XVecteur3 w(std::cos(c[0] * kDeg), std::sin(c[0] * kDeg), 0);
        EXPECT_NEAR(Angle3Vec(u, v, w), c[1] * kDeg, 1e-12) << c[0];
    }
}

TEST(CercleGeometrie, TheParametersThatTraceAnArc) {
    struct Cas {
        const char* nom;
        XPoint3 debut, inter, fin;
        double debutAttendu, finAttendue; // radians
        uint32_t nombre;
        XPoint3 u, v;
        bool inverse = false;
    };
    const Cas cas[] = {
        {"half circle", A(0), A(90), A(180), 0, kPiTest, 18, P(R, 0, 0), P(0, R, 0)},
        // Normal down: the frame is (-1, 0, 0), (0, -1, 0) and the interval begins at the end.
        {"half circle clockwise", A(0), A(-90), A(180), 0, kPiTest, 18, P(-R, 0, 0), P(0, -R, 0),
         true},
        {"3 degrees", A(0), A(1.5), A(3), 0, 3 * kDeg, 1, P(R, 0, 0), P(0, R, 0)},
        // Across the cut at 135 degrees: the end's -200 degrees taken a turn further.
        {"100 to 160 degrees", A(100), A(130), A(160), 100 * kDeg, 160 * kDeg, 6, P(R, 0, 0),
         P(0, R, 0)},
        // The intermediate point (-210) and the end (-160) both below the start: the start
        // taken a turn back.
        {"120 to 200 degrees", A(120), A(150), A(200), -240 * kDeg, -160 * kDeg, 8, P(R, 0, 0),
         P(0, R, 0)},
        // The vertical plane x = 500: frame (0, 1, 0), (0, 0, 1); the end at atan(3/4) + 90
        // degrees, 12.69 steps rounded to 13.
        {"vertical plane", P(500, 6000, 2000), P(500, 1000, 7000), P(500, -2000, 6000), 0,
         std::atan(0.75) + kPiTest / 2, 13, P(0, 5000, 0), P(0, 0, 5000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Cercle e = Fait(c.debut, c.inter, c.fin);
        double debut = -1, fin = -1, pas = -1;
        uint32_t nombre = 0;
        XPoint3 centre(9, 9, 9);
        XVecteur3 u, v;
        e.GetParam(&debut, &fin, &pas, &nombre, &centre, &u, &v);
        EXPECT_NEAR(debut, c.debutAttendu, 1e-9);
        EXPECT_NEAR(fin, c.finAttendue, 1e-9);
        EXPECT_EQ(nombre, c.nombre);
        EXPECT_NEAR(pas, (c.finAttendue - c.debutAttendu) / c.nombre, 1e-12);
        EXPECT_POINT(AsPoint(u), c.u);
        EXPECT_POINT(AsPoint(v), c.v);
        XPoint3 o;
        EXPECT_POINT(centre, *e.GetCentre(&o));
        // The traced polyline runs between the two ends: from the start, or from the end
        // for an arc that turns clockwise in the frame.
        const XPoint3 premier = centre + u * std::cos(debut) + v * std::sin(debut);
        const XPoint3 dernier = centre + u * std::cos(fin) + v * std::sin(fin);
        EXPECT_POINT(premier, c.inverse ? c.fin : c.debut);
        EXPECT_POINT(dernier, c.inverse ? c.debut : c.fin);
    }
}

TEST(CercleGeometrie, NearestPointDistanceAndRadiusVector) {
    Cercle e = Fait(A(0), A(90), A(180));
    // (3000, 4000, 500): projected to (3000, 4000, 0), then out to the radius.
    XPoint3 p(3000, 4000, 500);
    XPoint3 q = p;
    e.PointProche(&q);
    EXPECT_POINT(q, P(6000, 8000, 0));
    EXPECT_POINT(AsPoint(e.VecteurNormal(&p)), P(6000, 8000, 0));
    // |(3000, 4000, 500) - (6000, 8000, 0)| = sqrt(25 250 000).
    EXPECT_NEAR(e.DistPtElem(&p), std::sqrt(25250000.0), 1e-9);
    // A point beyond the arc's ends: the whole circle counts.
    XPoint3 dessous(0, -20000, 0);
    q = dessous;
    e.PointProche(&q);
    EXPECT_POINT(q, P(0, -R, 0));
    EXPECT_NEAR(e.DistPtElem(&dessous), R, 1e-9);
    // The centre goes towards the start point; a point on the axis is at its own distance
    // from the centre (a circle whose centre comes out exact).
    Cercle exact = Fait(P(R, 0, 0), P(0, R, 0), P(-R, 0, 0));
    exact.GetCentre(&q);
    EXPECT_EQ(q, P(0, 0, 0));
    exact.PointProche(&q);
    EXPECT_POINT(q, P(R, 0, 0));
    XPoint3 axe(0, 0, 300);
    EXPECT_NEAR(exact.DistPtElem(&axe), 300, 1e-9);
}

TEST(CercleGeometrie, NearestCharacteristicPoint) {
    Cercle e = Fait(A(0), A(90), A(180));
    struct Cas {
        XPoint3 p;
        uint32_t attendu;
    };
    const Cas cas[] = {
        {P(9000, 100, 0), 1},   {P(100, 9000, 0), 2},
        {P(-9000, -100, 0), 3}, {P(0, 0, 0), 1}, // all three at R: the lowest number
        {P(R, R, 0), 1},                         // start and intermediate point tie
        {P(2e8, 0, 0), 0},                       // none nearer than 134217727
    };
    for (const Cas& c : cas) {
        XPoint3 p = c.p;
        EXPECT_EQ(e.CoinProche(&p), c.attendu) << Texte(c.p);
    }
}

TEST(CercleGeometrie, Coherence) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas {
        XPoint3 debut, inter, fin;
        bool attendu;
    };
    const Cas cas[] = {
        {A(0), A(90), A(180), true},
        {A(0), A(90), A(0), true}, // start and end may coincide
        {A(0), A(90), A(90), false},
        {A(90), A(90), A(180), false},
        {A(0), A(90), P(2e20, 0, 0), false},
        {P(0, nan, 0), A(90), A(180), false},
    };
    for (size_t i = 0; i < std::size(cas); ++i) {
        Cercle e = Fait(cas[i].debut, cas[i].inter, cas[i].fin);
        EXPECT_EQ(e.IsCoherent(), cas[i].attendu) << i;
    }
}

TEST(CercleGeometrie, ThreeAlignedPointsHaveNoCentre) {
    // No circle passes through them: the centre stays at the origin and the rest follows from
    // it without failing.
    Cercle e = Fait(P(100, 100, 0), P(200, 100, 0), P(300, 100, 0), true);
    XPoint3 o(5, 5, 5);
    e.GetCentre(&o);
    EXPECT_EQ(o, P(0, 0, 0));
    EXPECT_NEAR(e.GetRayon(), std::sqrt(200.0 * 200 + 100 * 100), 1e-9);
    EXPECT_TRUE(e.GetNormal(0).EstVide());
    EXPECT_EQ(e.CalculEncombrement(), 1);
    double debut = 0, fin = 0, pas = 0;
    uint32_t nombre = 0;
    XVecteur3 u, v;
    e.GetParam(&debut, &fin, &pas, &nombre, &o, &u, &v);
    EXPECT_GE(nombre, 1u);
    XPoint3 p(1, 2, 3);
    e.PointProche(&p);
    EXPECT_TRUE(p.IsCoherent());
}

TEST(CercleGeometrie, Box) {
    const double h = R / std::sqrt(2.0);
    struct Cas {
        const char* nom;
        XPoint3 debut, inter, fin;
        bool plein;
        XPoint3 min, max;
    };
    const Cas cas[] = {
        {"full circle", A(0), A(90), A(180), true, P(-R, -R, 0), P(R, R, 0)},
        {"quarter", A(0), A(45), A(90), false, P(0, 0, 0), P(R, R, 0)},
        {"half, normal up", A(0), A(90), A(180), false, P(-R, 0, 0), P(R, R, 0)},
        {"half, normal down", A(180), A(90), A(0), false, P(-R, 0, 0), P(R, R, 0)},
        {"three quarters", A(0), A(180), A(270), false, P(-R, -R, 0), P(R, R, 0)},
        {"from 300 to 60 degrees", A(300), A(0), A(60), false, P(R / 2, -R * std::sqrt(3.0) / 2, 0),
         P(R, R * std::sqrt(3.0) / 2, 0)},
        {"full circle in the plane x = 500", P(500, 6000, 2000), P(500, 1000, 7000),
         P(500, -2000, 6000), true, P(500, -4000, -3000), P(500, 6000, 7000)},
        {"arc in the plane x = 500", P(500, 6000, 2000), P(500, 1000, 7000), P(500, -2000, 6000),
         false, P(500, -2000, 2000), P(500, 6000, 7000)},
        // Normal (0, 1, 1) / sqrt 2: the circle reaches +-R along x and +-R / sqrt 2 along y
        // and z.
        {"full circle across y and z", P(R, 0, 0), P(0, h, -h), P(-R, 0, 0), true, P(-R, -h, -h),
         P(R, h, h)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Cercle e = Fait(c.debut, c.inter, c.fin, c.plein);
        e.FlagON(ElemBase::kBoitePerimee);
        EXPECT_EQ(e.CalculEncombrement(), 1);
        EXPECT_FALSE(e.Is(ElemBase::kBoitePerimee));
        EXPECT_POINT(e.GetMin(), c.min);
        EXPECT_POINT(e.GetMax(), c.max);
    }
}

TEST(CercleLasso, TheBoxAskedOfTheFirstMemberMask) {
    std::vector<uint64_t> zone(2048);
    auto* liste = ::new (zone.data()) EqListe();
    liste->Init(8192, kCA);
    ASSERT_TRUE(liste->AjouteFixe(kPA));
    // The window -1000 <= x <= 1000, -1000 <= y <= 1000: a box inside it answers '__VI', one
    // wholly beside it '__CA', one across its edge '__PA'.
    const XPlan fenetre[4] = {
        XPlan(P(-1000, 0, 0), XVecteur3(1, 0, 0)), XPlan(P(1000, 0, 0), XVecteur3(-1, 0, 0)),
        XPlan(P(0, -1000, 0), XVecteur3(0, 1, 0)), XPlan(P(0, 1000, 0), XVecteur3(0, -1, 0))};
    ASSERT_TRUE(liste->AjouteClip(4, fenetre));

    struct Cas {
        XPoint3 centre;
        double rayon;
        bool attendu;
    };
    const Cas cas[] = {
        {P(0, 0, 0), 500, false}, {P(5000, 0, 0), 500, true}, {P(1000, 0, 0), 500, false}};
    for (const Cas& c : cas) {
        Cercle e = Fait(c.centre + XVecteur3(c.rayon, 0, 0), c.centre + XVecteur3(0, c.rayon, 0),
                        c.centre - XVecteur3(c.rayon, 0, 0), true);
        e.CalculEncombrement();
        EXPECT_EQ(e.IsIn(liste), c.attendu) << Texte(c.centre);
    }
    Cercle e = Fait(A(0), A(90), A(180), true);
    EXPECT_FALSE(e.IsIn(nullptr));
    auto* vide = ::new (zone.data() + 1024) EqListe();
    vide->Init(4096, kCA);
    EXPECT_FALSE(e.IsIn(vide));
}

// ---- Visitors, transforms, settings

TEST_F(CercleFichier, TheVisitorReceivesThePenThenTheCircleOrTheArc) {
    const uint32_t id = Ajoute<Cercle>([&](Cercle& c) {
        c.ICercle(A(0), A(180), A(90), &base, nullptr);
        c.SetCouleur(0x0000FF);
        c.SetTexture(4);
        c.SetEpaisseur(2);
    });
    Cercle* c = Elem<Cercle>(id);
    Enregistreur v;
    v.couleurReelle = 1;
    EXPECT_EQ(c->DoExplosion(v), 0);
    c->FlagON(Cercle::kPlein);
    EXPECT_EQ(c->DoExplosion(v), 0);
    // Start, end, intermediate in both calls.
    EXPECT_EQ(v.journal, (std::vector<std::string>{
                             "plume 4 2 255 0", "arc (10000 0 0) (-10000 0 0) (0 10000 0)",
                             "plume 4 2 255 0", "cer (10000 0 0) (-10000 0 0) (0 10000 0)"}));

    // In a base placed by a translation every point goes out moved; the record keeps its own.
    TMatrice4 m;
    m.InitTranslate(100, 200, 300);
    XVecteur3 echelle(1, 1, 1);
    base.SetMatrice(&m, &echelle);
    base.SetUseMatrice(1);
    v.journal.clear();
    c->DoExplosion(v);
    EXPECT_EQ(v.journal.back(), "cer (10100 200 300) (-9900 200 300) (100 10200 300)");
    XPoint3 o;
    EXPECT_POINT(*c->GetCentre(&o), P(100, 200, 300));
    EXPECT_NEAR(c->GetRayon(), R, 1e-9);
    XPoint3 q;
    c->GetPt(&q, 2);
    EXPECT_POINT(q, P(100, 10200, 300));
    EXPECT_EQ(c->GetPInterStocke(), A(90));
    c->CalculEncombrement();
    EXPECT_POINT(c->GetMin(), P(-9900, -9800, 300));
    base.SetUseMatrice(0);

    // A transform of an element without history moves its stored points.
    c->FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(c->ModifierElem(&m, 0), 1);
    EXPECT_TRUE(c->Is(ElemBase::kModifie));
    EXPECT_POINT(c->GetPDepStocke(), P(10100, 200, 300));
    EXPECT_POINT(c->GetPFinStocke(), P(-9900, 200, 300));
    EXPECT_POINT(c->GetPInterStocke(), P(100, 10200, 300));

    CercleParam reglages;
    c->GetVElemParam(&reglages);
    EXPECT_EQ(int16_t(reglages.fTexture), 4);
    EXPECT_EQ(int16_t(reglages.fEpaisseur), 2);
    EXPECT_EQ(uint32_t(reglages.fCouleur), 0xFFu);
    EXPECT_NEAR(double(reglages.fRayon), R, 1e-9);
}

TEST_F(CercleFichier, ATransformOfAnElementWithHistoryGoesToItsHistory) {
    const uint32_t id =
        Ajoute<Cercle>([&](Cercle& c) { c.ICercle(A(0), A(180), A(90), &base, nullptr); }, 1, 0,
                       1300, {Libre(1, 2, 3)});
    Cercle* c = Elem<Cercle>(id);
    TMatrice4 m;
    m.InitTranslate(10, 0, 0);
    EXPECT_EQ(c->ModifierElem(&m, 0), 1);
    EXPECT_EQ(c->GetPDepStocke(), A(0));
    Historique* h = nullptr;
    ASSERT_EQ(c->GetHistorique(&h), 0);
    XPoint3 p;
    EXPECT_EQ(h->GetPt(&p, 1, nullptr), 0);
    EXPECT_EQ(p, P(11, 2, 3));
    // Directly (only = 1) the points move and the history stays.
    EXPECT_EQ(c->ModifierElem(&m, 1), 1);
    EXPECT_EQ(c->GetPDepStocke(), P(R + 10, 0, 0));
    EXPECT_EQ(h->GetPt(&p, 1, nullptr), 0);
    EXPECT_EQ(p, P(11, 2, 3));
}

// ---- The launch

TEST_F(CercleFichier, TheKindIsRegisteredAndResultsBecomeRealCircles) {
    ElemTypeTable::Lecture lecture;
    ASSERT_TRUE(ElemTypeTable::Trouver(0xA, &lecture));
    EXPECT_EQ(lecture.genre->taille, sizeof(Cercle));
    alignas(Cercle) unsigned char place[sizeof(Cercle)];
    ElemBase* e = lecture.genre->construire(place);
    ASSERT_NE(dynamic_cast<Cercle*>(e), nullptr);
    std::string nom;
    e->GetName(nom);
    EXPECT_EQ(nom, "Cercle");
    e->~ElemBase();

    gBilanPers.RAZGenerale();
    Attribut attribut;
    attribut.Init();
    attribut.SetCouleurSeg(0x112233);
    attribut.SetBrosseSeg(9);
    ElemParam param;
    // The engine hands start, intermediate point, end.
    const XPoint3 arc[3] = {A(0), A(90), A(180)};
    for (uint8_t plein : {0, 1}) {
        EXPECT_EQ(AjouteCercle(base, arc, plein, attribut, param), 1);
        auto* c = Elem<Cercle>(base.GetNbElem());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetPDepStocke(), A(0));
        EXPECT_EQ(c->GetPInterStocke(), A(90));
        EXPECT_EQ(c->GetPFinStocke(), A(180));
        EXPECT_EQ(c->EstPlein(), plein == 1);
        EXPECT_EQ(c->GetCouleur(1), 0x112233u);
        EXPECT_EQ(c->GetBrosse(), 9u);
        EXPECT_EQ(c->GetBase(), &base);
        EXPECT_EQ(c->GetTaille(), sizeof(Cercle));
        EXPECT_NEAR(c->GetRayon(), R, 1e-9);
    }
    EXPECT_EQ(base.GetNbElem(), 2u);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // Without the launch's hook nothing is made.
    ResetDrafting();
    EXPECT_EQ(AjouteCercle(base, arc, 0, attribut, param), 0);
    EXPECT_EQ(base.GetNbElem(), 2u);
    gBilanPers.RAZGenerale();
}

} // namespace
