// The angular dimension: its record (current and older layout) against hand-written fixtures and
// damaged records; its construction from the angular tool's history; its geometry and picking;
// its breakdown into primitives against coordinates worked out by hand; and the projected copy
// the database makes.

#include "CotationTestSupport.h"

#include "drawing/ProjAxo.h"
#include "elements/drafting/CotationA.h"
#include "foundation/TMatrice4.h"
#include "model/settings/ElemParam.h"
#include "model/elements/Historique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using J = std::vector<std::string>;

// A right angle about +z at the origin, radius 10000; the fixture's values.
void RemplitAngle(CotationA& a) {
    a.SetCotation(P(10000, 0, 0), P(0, 10000, 0), XVecteur3(0, 0, 1), 9);
    a.SetCouleur(0x123456);
    a.SetAngle(TAngle(kPi / 2, 0));
    a.SetLRappels(2000, -1000);
    a.SeTextePos(XVecteur2(5000, 3000));
    a.SetAngleTexte(30);
    a.SetCentre(P(0, 0, 0));
    a.SetTexte("A=^0");
}

class CotationAFichier : public AvecDrafting {};

TEST_F(CotationAFichier, TheRecordAsStoredAndReadBack) {
    ElemParam p = Reglages();
    const uint32_t id = Ajoute<CotationA>([&](CotationA& a) {
        a.ICotationA(&base, &p);
        RemplitAngle(a);
    });
    auto* a = Elem<CotationA>(id);
    ASSERT_NE(a, nullptr);
    const std::string attendu = Fixture("drafting/CotationA-angle.hex", a->GetTaille());
    EXPECT_EQ(attendu.size(), 270u);
    const std::string bytes = RecordOf(a);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    auto* r = dynamic_cast<CotationA*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetAngle().GetAngleRadian(), kPi / 2);
    EXPECT_EQ(r->GetLRappel1(), 2000);
    EXPECT_EQ(r->GetLRappel2(), -1000);
    EXPECT_EQ(r->GetTextePos().y, 3000);
    EXPECT_EQ(r->GetAngleTexte(), 30);
    EXPECT_EQ(r->GetTexte(), "A=^0");
    EXPECT_EQ(r->GetStyleIndex(), 9);
    EXPECT_EQ(RecordOf(r), attendu);
    lue.Unlock();
}

TEST_F(CotationAFichier, TheOlderLayoutReadsWithATextAngleOfZero) {
    const std::string ancien = Fixture("drafting/CotationA-260199.hex", 0);
    ASSERT_EQ(ancien.size(), 254u);
    OSErr code = -99;
    ASSERT_EQ(Lire(base, ancien, &code), 0);
    EXPECT_EQ(code, 0);
    auto* r = dynamic_cast<CotationA*>(base.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetType(), CotationA::kType);
    EXPECT_EQ(r->GetAngle().GetAngleRadian(), kPi / 2);
    EXPECT_EQ(r->GetAngleTexte(), 0);
    EXPECT_EQ(r->GetLRappel2(), -1000);
    EXPECT_EQ(r->GetTextePos().x, 5000);
    EXPECT_EQ(r->GetCentreStocke(), P(0, 0, 0));
    EXPECT_EQ(r->GetTexte(), "A=^0");
    // Written back in today's layout, it is the current fixture but for the text angle.
    std::string attendu = Fixture("drafting/CotationA-angle.hex", r->GetTaille());
    const double zero = 0;
    std::memcpy(attendu.data() + 158 + 48, &zero, 8);
    EXPECT_EQ(RecordOf(r), attendu);
    base.Unlock();
}

TEST_F(CotationAFichier, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Fixture("drafting/CotationA-angle.hex", 0);
    OSErr code = 0;
    EXPECT_NE(Lire(base, entier.substr(0, 200), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 0u);

    // A length that ends the record inside the angular part: read past, the element dead.
    std::string court = entier.substr(0, 240);
    const int32_t longueur = 232;
    std::memcpy(court.data() + 4, &longueur, 4);
    code = 0;
    EXPECT_EQ(Lire(base, court, &code), 0);
    EXPECT_NE(code, 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_TRUE(base.GetElem(1)->Is(ElemBase::kMort));
    base.Unlock();

    for (size_t fin : {size_t(170), size_t(230), size_t(260), size_t(269)}) {
        CotationA a;
        a.SetLRappels(1, 2);
        a.SetTexte("x");
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return a.Read(f); }), 0) << fin;
        EXPECT_EQ(a.GetLRappel1(), 1) << fin;
        EXPECT_EQ(a.GetTexte(), "x") << fin;
        if (fin >= 254) continue; // enough for the older layout
        CotationA b;
        b.SetLRappels(1, 2);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return b.Read260199(f); }), 0) << fin;
        EXPECT_EQ(b.GetLRappel2(), 2) << fin;
    }
}

// ---- Construction from the angular tool's history

class CotationAHisto : public AvecDrafting {
protected:
    // The normal, vertex, first and second leg points, arc point and, when given, text point.
    int16_t Construit(CotationA& a, const XPoint3& v, const XPoint3& b1, const XPoint3& b2,
                      const XPoint3& d, const XPoint3* f = nullptr) {
        PntC normale;
        const XVecteur3 n(0, 0, 1);
        normale.Init(&n);
        std::vector<PntC> points = {normale, Libre(v.x, v.y, v.z), Libre(b1.x, b1.y, b1.z),
                                    Libre(b2.x, b2.y, b2.z), Libre(d.x, d.y, d.z)};
        if (f) points.push_back(Libre(f->x, f->y, f->z));
        Histo h(CotationA::kHistoAngle, points, {});
        a.SetBase(&base);
        return a.ExecuteHisto(h.Get());
    }
};

TEST_F(CotationAHisto, ARightAngleCounterClockwise) {
    CotationA a;
    a.SetStyleIndex(3);
    const XPoint3 f = P(500, 300, 0);
    ASSERT_EQ(Construit(a, P(0, 0, 0), P(1200, 0, 0), P(0, 900, 0), P(600, 800, 0), &f), 0);
    EXPECT_POINT(a.GetOrigineStockee(), P(1000, 0, 0));
    EXPECT_POINT(a.GetExtremiteStockee(), P(0, 1000, 0));
    EXPECT_EQ(a.GetNormaleStockee(), XVecteur3(0, 0, 1));
    EXPECT_EQ(a.GetCentreStocke(), P(0, 0, 0));
    EXPECT_EQ(a.GetStyleIndex(), 9);         // whatever the style was
    EXPECT_DOUBLE_EQ(a.GetLRappel1(), 200);  // first leg point beyond the arc
    EXPECT_DOUBLE_EQ(a.GetLRappel2(), -100); // second leg point inside it
    EXPECT_DOUBLE_EQ(a.GetAngle().GetAngleRadian(), kPi / 2);
    EXPECT_DOUBLE_EQ(a.GetTextePos().x, 500);
    EXPECT_DOUBLE_EQ(a.GetTextePos().y, 300);
    EXPECT_DOUBLE_EQ(a.GetAngleTexte(), 0);
    StyleCotation style;
    EXPECT_EQ(a.TraiterTexte(style, "^0", a.GetAngle().GetAngleDegres()), "90.00");

    // The same legs picked the other way round, the arc's point in the same angle: the same
    // right angle, from the second leg (x) to the first (y); the text stays level.
    CotationA b;
    ASSERT_EQ(Construit(b, P(0, 0, 0), P(0, 900, 0), P(1200, 0, 0), P(600, 800, 0)), 0);
    EXPECT_NEAR(b.GetAngle().GetAngleRadian(), kPi / 2, 1e-12);
    EXPECT_EQ(b.TraiterTexte(style, "^0 deg", b.GetAngle().GetAngleDegres()), "90.00 deg");
    EXPECT_POINT(b.GetOrigineStockee(), P(1000, 0, 0));
    EXPECT_POINT(b.GetExtremiteStockee(), P(0, 1000, 0));
    EXPECT_NEAR(b.GetAngleTexte(), 0, 1e-9);
    EXPECT_NEAR(b.GetLRappel1(), 200, 1e-9);
    EXPECT_NEAR(b.GetLRappel2(), -100, 1e-9);
    // Five points: the text position is the arc point's, along the arc's first side.
    EXPECT_NEAR(b.GetTextePos().x, 600, 1e-9);
    EXPECT_NEAR(b.GetTextePos().y, 800, 1e-9);
}

// Two lines through the vertex part the plane into four angles; the dimension measures the one
// its arc's point lies in, counter-clockwise from its first side. The first leg's point is
// (2000, 0), the second's at 60 degrees, 2000 from the vertex (1000, 1000 sqrt 3); the arc's
// point 1000 from the vertex at 30, 120, 210 and 300 degrees. A side running away from its
// leg's point has its extension line reach the vertex (length -1000, the radius).
TEST_F(CotationAHisto, TheAngleMeasuredIsTheOneTheArcsPointLiesIn) {
    const double r3 = std::sqrt(3.0);
    auto polaire = [](double degres, double r) {
        const double a = degres * kPi / 180;
        return P(r * std::cos(a), r * std::sin(a), 0);
    };
    struct Cas {
        XPoint3 b1, b2;
        double arc;   // the arc's point, degrees
        double angle; // degrees
        XPoint3 origine, extremite;
        double rappel1, rappel2;
    };
    const Cas cas[] = {
        {P(2000, 0, 0), P(1000, 1000 * r3, 0), 30, 60, P(1000, 0, 0), P(500, 500 * r3, 0), 1000,
         1000},
        {P(2000, 0, 0), P(1000, 1000 * r3, 0), 120, 120, P(500, 500 * r3, 0), P(-1000, 0, 0), 1000,
         -1000},
        {P(2000, 0, 0), P(1000, 1000 * r3, 0), 210, 60, P(-1000, 0, 0), P(-500, -500 * r3, 0),
         -1000, -1000},
        {P(2000, 0, 0), P(1000, 1000 * r3, 0), 300, 120, P(-500, -500 * r3, 0), P(1000, 0, 0),
         -1000, 1000},
        // The legs picked the other way round: the same angle for the same arc's point.
        {P(1000, 1000 * r3, 0), P(2000, 0, 0), 30, 60, P(1000, 0, 0), P(500, 500 * r3, 0), 1000,
         1000},
        // The second leg's point on the far side of the vertex (240 degrees): same lines.
        {P(2000, 0, 0), P(-1000, -1000 * r3, 0), 30, 60, P(1000, 0, 0), P(500, 500 * r3, 0), 1000,
         -1000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "second leg (" << c.b2.x << ", " << c.b2.y << "), arc at " << c.arc);
        CotationA a;
        ASSERT_EQ(Construit(a, P(0, 0, 0), c.b1, c.b2, polaire(c.arc, 1000)), 0);
        EXPECT_NEAR(a.GetAngle().GetAngleDegres(), c.angle, 1e-9);
        EXPECT_NEAR((a.GetOrigineStockee() - c.origine).Norme(), 0, 1e-9);
        EXPECT_NEAR((a.GetExtremiteStockee() - c.extremite).Norme(), 0, 1e-9);
        EXPECT_NEAR(a.GetLRappel1(), c.rappel1, 1e-9);
        EXPECT_NEAR(a.GetLRappel2(), c.rappel2, 1e-9);
        EXPECT_TRUE(a.IsCoherent());
    }
    // The text stands level although the arc starts along the second leg (60 degrees).
    CotationA a;
    const XPoint3 f = polaire(90, 500);
    ASSERT_EQ(
        Construit(a, P(0, 0, 0), P(2000, 0, 0), P(1000, 1000 * r3, 0), polaire(120, 1000), &f), 0);
    EXPECT_NEAR(a.GetAngleTexte(), -60, 1e-9);
    // The text position along the arc's first side (60 degrees) and across it.
    EXPECT_NEAR(a.GetTextePos().x, 500 * std::cos(kPi / 6), 1e-9);
    EXPECT_NEAR(a.GetTextePos().y, 500 * std::sin(kPi / 6), 1e-9);
}

TEST_F(CotationAHisto, DegenerateLegsFail) {
    CotationA a;
    EXPECT_EQ(Construit(a, P(0, 0, 0), P(0, 0, 0), P(0, 900, 0), P(600, 800, 0)), -1);
    EXPECT_EQ(Construit(a, P(0, 0, 0), P(5, 0, 0), P(5, 0, 0), P(600, 800, 0)), -1);
    // Collinear legs (180 degrees) and a second leg point on the vertex.
    EXPECT_EQ(Construit(a, P(0, 0, 0), P(5, 0, 0), P(-7, 0, 0), P(600, 800, 0)), -1);
    EXPECT_EQ(Construit(a, P(0, 0, 0), P(5, 0, 0), P(0, 0, 0), P(600, 800, 0)), -1);
    Histo autre(1500, {Libre(0, 0, 1)}, {});
    EXPECT_EQ(a.ExecuteHisto(autre.Get()), -1);
}

// ---- Geometry and picking

TEST(CotationAGeometrie, PointsFramesAndNearestPoints) {
    CotationA a;
    RemplitAngle(a);
    XPoint3 p;
    EXPECT_EQ(a.GetPt(&p, 1), 0);
    EXPECT_EQ(p, P(0, 10000, 0));
    p = P(7, 7, 7);
    EXPECT_EQ(a.GetPt(&p, 2), -1);
    EXPECT_EQ(p, P(7, 7, 7));
    XVecteur3 t;
    a.GetTangenteDep(t);
    EXPECT_POINT(AsPoint(t), P(0, 10000, 0));
    XVecteur3 x, y, z;
    a.GetPlanTexte(x, y, z);
    EXPECT_POINT(AsPoint(x), P(1, 0, 0));
    EXPECT_POINT(AsPoint(y), P(0, 1, 0));

    // The nearest point of the whole circle, even off the arc.
    p = P(-3000, -4000, 0);
    EXPECT_DOUBLE_EQ(a.DistPtElem(&p), 5000);
    a.PointProche(&p);
    EXPECT_POINT(p, P(-6000, -8000, 0));
    p = P(5000, 5000, 0);
    EXPECT_EQ(a.CoinProche(&p), 0u); // a tie
    p = P(4999, 5000, 0);
    EXPECT_EQ(a.CoinProche(&p), 1u);

    EXPECT_TRUE(a.IsCoherent());
    a.SetExtremite(P(-10000, 0, 0)); // legs collinear
    EXPECT_FALSE(a.IsCoherent());
    a.SetExtremite(P(0, 0, 10000)); // the legs' plane along the normal
    EXPECT_FALSE(a.IsCoherent());

    // A transform without history moves the three points and turns the normal.
    CotationA b;
    RemplitAngle(b);
    TMatrice4 m;
    m.SetRot(P(0, 0, 0), XVecteur3(1, 0, 0), kPi / 2);
    EXPECT_EQ(b.ModifierElem(&m, 0), 1);
    EXPECT_POINT(b.GetExtremiteStockee(), P(0, 0, 10000));
    EXPECT_POINT(AsPoint(b.GetNormaleStockee()), P(0, -1, 0));
    EXPECT_POINT(b.GetCentreStocke(), P(0, 0, 0));
}

// ---- Breakdown

class CotationAExplosion : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        StyleCotation s;
        s.SetExt1Type(5);
        s.SetExt2Type(5);
        s.SetExtVal(10);
        s.SetFlag(StyleCotation::kLignesAttache, 1);
        s.SetStyleTexteIndex(1);
        MetStyleCotation(base, 1, s);
        MetStyleTexte(base, 1, 40, 20);
    }
    // Radius 1000 about the origin from +x to +y; extension lengths 200 and -100; the text at
    // (500, 300).
    void Angle(CotationA& a) {
        a.ICotationA(&base, nullptr);
        a.SetCouleur(0x123456);
        a.SetCotation(P(1000, 0, 0), P(0, 1000, 0), XVecteur3(0, 0, 2), 1);
        a.SetCentre(P(0, 0, 0));
        a.SetAngle(TAngle(kPi / 2, 0));
        a.SetLRappels(200, -100);
        a.SeTextePos(XVecteur2(500, 300));
        a.SetTexte("^0");
    }
};

TEST_F(CotationAExplosion, ArcExtensionLinesMarksAndText) {
    CotationA a;
    Angle(a);
    EnregistreurTextes v;
    EXPECT_EQ(a.DoExplosion(v), 0);
    const std::string plume = "plume 0 0 " + std::to_string(0x123456) + " 0";
    const J attendu = {
        // No pen first: the extension lines take the visitor's pen. They start 10 outside the
        // arc away from the leg point and reach the point itself.
        Seg(P(990, 0, 0), P(1200, 0, 0)),
        Seg(P(0, 1010, 0), P(0, 900, 0)),
        "arc " + Texte(P(1000, 0, 0)) + " " + Texte(P(0, 1000, 0)) + " " +
            Texte(P(707.106781, 707.106781, 0)),
        // A bar across the arc at the origin.
        Seg(P(990, 0, 0), P(1010, 0, 0)),
        plume,
        "style " + std::to_string(40.0),
        Txt(P(500, 300, 0), P(0, 40, 0), P(40, 0, 0), 20, "90.00"),
        Seg(P(0, 1010, 0), P(0, 990, 0)),
    };
    EXPECT_EQ(v.journal, attendu);

    // Turned by the text angle about the normal.
    a.SetAngleTexte(30);
    EnregistreurTextes w;
    a.DoExplosion(w);
    ASSERT_EQ(w.journal.size(), attendu.size());
    EXPECT_EQ(w.journal[6],
              Txt(P(500, 300, 0), P(-20, 34.641016, 0), P(34.641016, 20, 0), 20, "90.00"));

    // A preview: the extension lines and the arc.
    a.FlagON(ElemBase::kApercu);
    EnregistreurTextes apercu;
    a.DoExplosion(apercu);
    EXPECT_EQ(apercu.journal, J(attendu.begin(), attendu.begin() + 3));

    // The box holds the whole arc's extent along x and y.
    a.FlagOFF(ElemBase::kApercu);
    XPoint3 min, max;
    ASSERT_EQ(a.GetEncombrement(&min, &max), 1);
    EXPECT_POINT(min, P(0, 0, 0));
    EXPECT_POINT(max, P(1200, 1010, 0));
}

TEST_F(CotationAExplosion, ExtensionLinesOfALegPointInsideTheArc) {
    CotationA a;
    Angle(a);
    StyleCotation s;
    a.GetStyleCotation(s);
    XPoint3 p, q;
    // Leg 1 (-100): from 10 outside the arc inwards to the point.
    ASSERT_TRUE(a.GetLigneRappel(s, p, q, 1, false));
    EXPECT_POINT(p, P(0, 1010, 0));
    EXPECT_POINT(q, P(0, 900, 0));
    // Forced: from the arc itself.
    ASSERT_TRUE(a.GetLigneRappel(s, p, q, 1, true));
    EXPECT_POINT(p, P(0, 1000, 0));
    EXPECT_FALSE(a.GetLigneRappel(s, p, q, 2, true));
    a.SetLRappels(0, 0);
    EXPECT_FALSE(a.GetLigneRappel(s, p, q, 0, true));
    s.SetFlag(StyleCotation::kLignesAttache, 0);
    a.SetLRappels(200, -100);
    EXPECT_FALSE(a.GetLigneRappel(s, p, q, 0, false));
}

// ---- The projected copy

TEST_F(CotationAExplosion, AProjectedCopy) {
    CotationA source;
    Angle(source);
    source.SetAngleTexte(12);
    // Seen from above, 500 above the plane z = 0: the plane coordinates are x and y.
    ProjectionAxo projection;
    projection.Init(XVecteur3(0, 0, 1), P(0, 0, 0));
    source.SetCotation(P(1000, 0, 700), P(0, 1000, 700), XVecteur3(0, 0, 2), 1);
    source.SetCentre(P(0, 0, 700));
    BaseDD autre;
    ASSERT_EQ(autre.IBaseDD(nullptr, 0, 0), 0);
    CotationA copie;
    copie.ICotationA(&autre, source, projection);
    EXPECT_EQ(copie.GetBase(), &autre);
    EXPECT_EQ(copie.GetCouleur(1), 0x123456u);
    EXPECT_EQ(copie.GetOrigineStockee(), projection.BDDToProj2Z0(P(1000, 0, 700)));
    EXPECT_EQ(copie.GetCentreStocke(), projection.BDDToProj2Z0(P(0, 0, 700)));
    EXPECT_EQ(copie.GetCentreStocke().z, 0);
    EXPECT_NEAR(Distance(copie.GetCentreStocke(), copie.GetExtremiteStockee()), 1000, 1e-9);
    EXPECT_EQ(copie.GetNormaleStockee(), XVecteur3(0, 0, 1));
    EXPECT_EQ(copie.GetAngle().GetAngleRadian(), kPi / 2);
    EXPECT_EQ(copie.GetLRappel2(), -100);
    EXPECT_EQ(copie.GetAngleTexte(), 12);
    EXPECT_EQ(copie.GetTextePos().y, 300);
    EXPECT_EQ(copie.GetTexte(), "^0");
    EXPECT_GT(copie.GetStyleIndex(), 0);
    StyleCotation lu;
    copie.GetStyleCotation(lu);
    EXPECT_EQ(lu.GetExtVal(), 10);
    autre.Unlock();
}

} // namespace
