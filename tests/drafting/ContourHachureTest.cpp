// The fills of contours (hatch lines by angle, spacing and offset, clipped at the outline and at
// holes; vector patterns tiled and clipped; the solid face) and the measures and label of rooms,
// against values worked out by hand.

#include "DraftingTestSupport.h"

#include "elements/drafting/Contour.h"
#include "foundation/TAngle.h"
#include "foundation/TMatrice4.h"
#include "model/settings/PreferenceApp.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"

#include "platform/system/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace drafting_tests;

namespace {

struct Seg {
    XPoint3 a, b;
};

// The segments a fill sends, each turned to run towards growing x (then y), sorted.
class Segments : public ProcAction {
public:
    void ActionPlume(uint32_t, uint32_t, uint32_t, uint32_t) override { ++plumes; }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        const bool tourne = a.x > b.x + 1e-3 || (std::fabs(a.x - b.x) <= 1e-3 && a.y > b.y);
        segs.push_back(tourne ? Seg{b, a} : Seg{a, b});
        return 0;
    }
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override {
        faces.push_back({a, b, c, d});
        return 0;
    }
    std::vector<Seg> Tries() const {
        std::vector<Seg> s = segs;
        std::sort(s.begin(), s.end(), [](const Seg& l, const Seg& r) {
            if (std::fabs(l.a.y - r.a.y) > 1) return l.a.y < r.a.y;
            return l.a.x < r.a.x;
        });
        return s;
    }
    int plumes = 0;
    std::vector<Seg> segs;
    std::vector<std::vector<XPoint3>> faces;
};

bool Proche(const XPoint3& p, const XPoint3& q) {
    return std::fabs(p.x - q.x) < 0.5 && std::fabs(p.y - q.y) < 0.5 && std::fabs(p.z - q.z) < 0.5;
}

std::string Ecrit(const std::vector<Seg>& s) {
    std::string t;
    for (const Seg& g : s)
        t += Texte(g.a) + "-" + Texte(g.b) + " ";
    return t;
}

// Expected segments sorted as Segments::Tries sorts them.
void AttendSegments(const Segments& v, std::vector<Seg> attendu, const std::string& cas) {
    Segments tri;
    for (const Seg& s : attendu)
        tri.ActionSeg(s.a, s.b);
    attendu = tri.Tries();
    const std::vector<Seg> vus = v.Tries();
    bool ok = vus.size() == attendu.size();
    for (size_t i = 0; ok && i < vus.size(); ++i)
        ok = Proche(vus[i].a, attendu[i].a) && Proche(vus[i].b, attendu[i].b);
    EXPECT_TRUE(ok) << cas << "\n seen     " << Ecrit(vus) << "\n expected " << Ecrit(attendu);
}

// A contour or room of its own storage, in a base.
template <class K> class Stocke {
public:
    explicit Stocke(uint32_t room = 4000) : fOctets((sizeof(K) + room) / 8 + 1) {
        fElem = ::new (fOctets.data()) K;
        fElem->SetTailleMax(uint32_t(sizeof(K) + room));
    }
    ~Stocke() { fElem->~K(); }
    Stocke(const Stocke&) = delete;
    Stocke& operator=(const Stocke&) = delete;
    K* operator->() { return fElem; }
    K& operator*() { return *fElem; }

private:
    std::vector<uint64_t> fOctets;
    K* fElem;
};

void Polygone(Contour& c, const std::vector<XPoint3>& points) {
    c.ViderSousElem();
    ASSERT_EQ(c.AddNewType(Contour::kPolyligne, uint16_t(points.size())), 0);
    for (const XPoint3& p : points)
        ASSERT_EQ(c.AddPt(&p), 0);
    c.CalculNormal();
    c.CalculEncombrement();
}

const std::vector<XPoint3> kCarre = {P(-50000, -50000, 0), P(50000, -50000, 0), P(50000, 50000, 0),
                                     P(-50000, 50000, 0)};
const std::vector<XPoint3> kEnL = {P(0, 0, 0),         P(60000, 0, 0),     P(60000, 20000, 0),
                                   P(20000, 20000, 0), P(20000, 60000, 0), P(0, 60000, 0)};
// A square with a square hole, joined by a side walked both ways (the hole turned the other
// way).
const std::vector<XPoint3> kTroue = {P(0, 0, 0),         P(100000, 0, 0),    P(100000, 100000, 0),
                                     P(0, 100000, 0),    P(0, 0, 0),         P(40000, 40000, 0),
                                     P(40000, 60000, 0), P(60000, 60000, 0), P(60000, 40000, 0),
                                     P(40000, 40000, 0)};

class ContourHachure : public AvecDrafting {
protected:
    uint32_t Style(uint8_t kind, double angle, double spacing, double offset,
                   const double cell[6] = nullptr, uint32_t n = 0,
                   const XPoint2* points = nullptr) {
        const double vide[6] = {0, 0, 0, 0, 0, 0};
        const uint32_t id = base.GetListeHachure()->AddStyleHachure(
            0, kind, ("S" + std::to_string(++fNoms)).c_str(), angle, spacing, offset, 1, 2,
            0x112233, 0, "", 0, cell ? cell : vide, n, points);
        base.GetListeHachure()->Unlock();
        return id;
    }
    void Prepare(Contour& c, const std::vector<XPoint3>& points, uint32_t brosse) {
        c.IElemBase(&base, nullptr);
        c.FlagON(Contour::kFerme | Contour::kRempli);
        c.SetBrosse(brosse);
        Polygone(c, points);
    }
    int fNoms = 0;
};

TEST_F(ContourHachure, HatchLinesByAngleSpacingAndOffsetClippedAtOutlineAndHoles) {
    const double r2 = std::sqrt(2.0);
    struct Cas {
        const char* nom;
        const std::vector<XPoint3>* contour;
        double angle, spacing, offset;
        std::vector<Seg> attendu;
    };
    const std::vector<Cas> cas = {
        // Lines along x through the origin's projection every 20000 across.
        {"square, angle 0",
         &kCarre,
         0,
         20000,
         0,
         {{P(-50000, -40000, 0), P(50000, -40000, 0)},
          {P(-50000, -20000, 0), P(50000, -20000, 0)},
          {P(-50000, 0, 0), P(50000, 0, 0)},
          {P(-50000, 20000, 0), P(50000, 20000, 0)},
          {P(-50000, 40000, 0), P(50000, 40000, 0)}}},
        // The offset shifts them across: y = 5000 + 20000 j.
        {"square, offset 5000",
         &kCarre,
         0,
         20000,
         5000,
         {{P(-50000, -35000, 0), P(50000, -35000, 0)},
          {P(-50000, -15000, 0), P(50000, -15000, 0)},
          {P(-50000, 5000, 0), P(50000, 5000, 0)},
          {P(-50000, 25000, 0), P(50000, 25000, 0)},
          {P(-50000, 45000, 0), P(50000, 45000, 0)}}},
        // A quarter turn: lines along y at x = -40000 ... 40000.
        {"square, angle pi/2",
         &kCarre,
         kPi / 2,
         20000,
         0,
         {{P(-40000, -50000, 0), P(-40000, 50000, 0)},
          {P(-20000, -50000, 0), P(-20000, 50000, 0)},
          {P(0, -50000, 0), P(0, 50000, 0)},
          {P(20000, -50000, 0), P(20000, 50000, 0)},
          {P(40000, -50000, 0), P(40000, 50000, 0)}}},
        // At pi/4 with spacing 20000 sqrt 2 the lines are y - x = 40000 k.
        {"square, angle pi/4",
         &kCarre,
         kPi / 4,
         20000 * r2,
         0,
         {{P(-50000, 30000, 0), P(-30000, 50000, 0)},
          {P(-50000, -10000, 0), P(10000, 50000, 0)},
          {P(-50000, -50000, 0), P(50000, 50000, 0)},
          {P(-10000, -50000, 0), P(50000, 10000, 0)},
          {P(30000, -50000, 0), P(50000, -30000, 0)}}},
        // The L: the two low lines cross the whole foot, the others only the upright.
        {"L shape",
         &kEnL,
         0,
         10000,
         5000,
         {{P(0, 5000, 0), P(60000, 5000, 0)},
          {P(0, 15000, 0), P(60000, 15000, 0)},
          {P(0, 25000, 0), P(20000, 25000, 0)},
          {P(0, 35000, 0), P(20000, 35000, 0)},
          {P(0, 45000, 0), P(20000, 45000, 0)},
          {P(0, 55000, 0), P(20000, 55000, 0)}}},
        // The hole cuts the middle line in two; the joining side cuts nothing.
        {"holed square",
         &kTroue,
         0,
         20000,
         10000,
         {{P(0, 10000, 0), P(100000, 10000, 0)},
          {P(0, 30000, 0), P(100000, 30000, 0)},
          {P(0, 50000, 0), P(40000, 50000, 0)},
          {P(60000, 50000, 0), P(100000, 50000, 0)},
          {P(0, 70000, 0), P(100000, 70000, 0)},
          {P(0, 90000, 0), P(100000, 90000, 0)}}},
        // A quarter turn through the hole: x = 50000 is cut, x = 30000 and 70000 are not.
        {"holed square, angle pi/2",
         &kTroue,
         kPi / 2,
         20000,
         10000,
         {{P(10000, 0, 0), P(10000, 100000, 0)},
          {P(30000, 0, 0), P(30000, 100000, 0)},
          {P(50000, 0, 0), P(50000, 40000, 0)},
          {P(50000, 60000, 0), P(50000, 100000, 0)},
          {P(70000, 0, 0), P(70000, 100000, 0)},
          {P(90000, 0, 0), P(90000, 100000, 0)}}},
    };
    for (const Cas& k : cas) {
        // At a quarter turn q = -u: the offset moves the lines towards -x, so x = -10000 + 20000 j.
        const double offset = k.angle == kPi / 2 ? -k.offset : k.offset;
        Stocke<Contour> c;
        Prepare(*c, *k.contour, Style(StyleHachure::kHachures, k.angle, k.spacing, offset));
        Segments v;
        EXPECT_EQ(c->DoExplosionHachure(v), 0);
        EXPECT_EQ(v.plumes, 1) << k.nom;
        AttendSegments(v, k.attendu, k.nom);
    }
}

TEST_F(ContourHachure, NeighboursShareTheirLinesAndNoStyleTakesTheDefaults) {
    // Two squares side by side hatched with one style: the lines meet on the common side.
    const uint32_t id = Style(StyleHachure::kHachures, kPi / 6, 15000, 3000);
    Stocke<Contour> gauche, droite;
    Prepare(*gauche, {P(0, 0, 0), P(50000, 0, 0), P(50000, 50000, 0), P(0, 50000, 0)}, id);
    Prepare(*droite, {P(50000, 0, 0), P(100000, 0, 0), P(100000, 50000, 0), P(50000, 50000, 0)},
            id);
    Segments g, d;
    gauche->DoExplosionHachure(g);
    droite->DoExplosionHachure(d);
    int raccords = 0;
    for (const Seg& s : g.segs)
        for (const Seg& t : d.segs)
            if (std::fabs(s.b.x - 50000) < 0.5 && Proche(s.b, t.a)) ++raccords;
    // Across q = (-1/2, sqrt 3 / 2) the lines lie at 15000 j + 3000; on x = 50000 that is
    // y = (15000 j + 28000) / (sqrt 3 / 2): 15011.1, 32331.3 and 49652.1 for j = -1, 0, 1, each
    // line going on in the right square.
    EXPECT_EQ(raccords, 3);

    // A brush naming no style: pi/4, 20000, offset 0 and no pen: y - x = 20000 sqrt 2 k.
    Stocke<Contour> c;
    Prepare(*c, kCarre, 40);
    Segments v;
    c->DoExplosionHachure(v);
    EXPECT_EQ(v.plumes, 0);
    const double e = 20000 * std::sqrt(2.0);
    std::vector<Seg> attendu;
    for (int k = -3; k <= 3; ++k) {
        const double b = k * e; // y = x + b
        attendu.push_back({P(std::max(-50000.0, -50000 - b), std::max(-50000.0, b - 50000), 0),
                           P(std::min(50000.0, 50000 - b), std::min(50000.0, 50000 + b), 0)});
    }
    AttendSegments(v, attendu, "no style");
    EXPECT_EQ(c->DoExplosionPatVec(v), 1);
}

TEST_F(ContourHachure, NoLineForATinySpacingOrANullNormal) {
    Stocke<Contour> c;
    Prepare(*c, kCarre, Style(StyleHachure::kHachures, 0, 0.5, 0));
    Segments v;
    EXPECT_EQ(c->DoExplosionHachure(v), 0);
    EXPECT_EQ(v.plumes, 1);
    EXPECT_TRUE(v.segs.empty());

    // Collinear points: no normal, no plane, no line.
    Stocke<Contour> plat;
    Prepare(*plat, {P(0, 0, 0), P(50000, 0, 0), P(100000, 0, 0)},
            Style(StyleHachure::kHachures, 0, 20000, 0));
    Segments w;
    EXPECT_EQ(plat->DoExplosionHachure(w), 0);
    EXPECT_TRUE(w.segs.empty());
}

TEST_F(ContourHachure, AHoleStoredAsASubElementOfItsOwn) {
    // The outer square and the hole each closed on themselves, in two polylines: the jump to the
    // hole and the closing side run along one line both ways and cut nothing.
    Stocke<Contour> c;
    Prepare(*c, {P(0, 0, 0), P(100000, 0, 0), P(100000, 100000, 0), P(0, 100000, 0), P(0, 0, 0)},
            Style(StyleHachure::kHachures, 0, 20000, 10000));
    const std::vector<XPoint3> trou = {P(40000, 40000, 0), P(40000, 60000, 0), P(60000, 60000, 0),
                                       P(60000, 40000, 0), P(40000, 40000, 0)};
    ASSERT_EQ(c->AddNewType(Contour::kPolyligne, uint16_t(trou.size())), 0);
    for (const XPoint3& p : trou)
        ASSERT_EQ(c->AddPt(&p), 0);
    c->CalculEncombrement();
    Segments v;
    c->DoExplosionHachure(v);
    AttendSegments(v,
                   {{P(0, 10000, 0), P(100000, 10000, 0)},
                    {P(0, 30000, 0), P(100000, 30000, 0)},
                    {P(0, 50000, 0), P(40000, 50000, 0)},
                    {P(60000, 50000, 0), P(100000, 50000, 0)},
                    {P(0, 70000, 0), P(100000, 70000, 0)},
                    {P(0, 90000, 0), P(100000, 90000, 0)}},
                   "hole of its own");
    // 1 m2 less the 0.04 m2 of the hole.
    EXPECT_NEAR(c->GetSurface(nullptr), 0.96, 1e-12);
}

TEST_F(ContourHachure, AnOutlineOfManySidesIsClippedWhole) {
    // A regular polygon of 400 sides and radius 100000 about the origin: every line y = 20000 j
    // runs across it between x = -+sqrt(r^2 - y^2), r being between the apothem and the radius.
    const int n = 400;
    std::vector<XPoint3> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * (i + 0.5) / n;
        points.push_back(P(100000 * std::cos(a), 100000 * std::sin(a), 0));
    }
    Stocke<Contour> c(n * 24 + 100);
    Prepare(*c, points, Style(StyleHachure::kHachures, 0, 20000, 0));
    Segments v;
    c->DoExplosionHachure(v);
    const std::vector<Seg> vus = v.Tries();
    ASSERT_EQ(vus.size(), 9u) << Ecrit(vus);
    for (size_t k = 0; k < vus.size(); ++k) {
        const double y = -80000 + 20000.0 * double(k);
        const double apotheme = 100000 * std::cos(kPi / n);
        const double court = std::sqrt(apotheme * apotheme - y * y);
        const double long_ = std::sqrt(1e10 - y * y);
        EXPECT_NEAR(vus[k].a.y, y, 1e-3);
        EXPECT_TRUE(-vus[k].a.x >= court - 1e-3 && -vus[k].a.x <= long_ + 1e-3) << vus[k].a.x;
        EXPECT_TRUE(vus[k].b.x >= court - 1e-3 && vus[k].b.x <= long_ + 1e-3) << vus[k].b.x;
    }
}

TEST_F(ContourHachure, AScaledBaseScalesTheSpacingWithThePoints) {
    // Twice the size in x and y: a stored square of side 50000 and spacing 10000 hatch as a
    // square of side 100000 with spacing 20000.
    TMatrice4 m;
    const XVecteur3 a(2, 0, 0), b(0, 2, 0), cz(0, 0, 1);
    const XPoint3 o(0, 0, 0);
    m.InitMatrice4(&a, &b, &cz, &o);
    XVecteur3 echelle(2, 2, 1);
    base.SetMatrice(&m, &echelle);
    base.SetUseMatrice(1);
    Stocke<Contour> c;
    Prepare(*c,
            {P(-25000, -25000, 0), P(25000, -25000, 0), P(25000, 25000, 0), P(-25000, 25000, 0)},
            Style(StyleHachure::kHachures, 0, 10000, 0));
    Segments v;
    c->DoExplosionHachure(v);
    std::vector<Seg> attendu;
    for (double y = -40000; y <= 40000; y += 20000)
        attendu.push_back({P(-50000, y, 0), P(50000, y, 0)});
    AttendSegments(v, attendu, "scaled base");
    base.SetUseMatrice(0);
}

TEST_F(ContourHachure, AVectorPatternRepeatsPerTileAndIsCutAtTheOutline) {
    const double cell[6] = {50000, 50000, 0, 0, 50000, 50000};
    const XPoint2 diagonale[2] = {XPoint2(0, 0), XPoint2(50000, 50000)};
    Stocke<Contour> c;
    Prepare(*c, {P(10000, 10000, 0), P(90000, 10000, 0), P(90000, 90000, 0), P(10000, 90000, 0)},
            Style(StyleHachure::kMotifVectoriel, 0, 0, 0, cell, 1, diagonale));
    Segments v;
    EXPECT_EQ(c->DoExplosionPatVec(v), 0);
    // One diagonal per tile of the grid on the origin, cut at the outline.
    AttendSegments(v,
                   {{P(10000, 10000, 0), P(50000, 50000, 0)},
                    {P(50000, 50000, 0), P(90000, 90000, 0)},
                    {P(60000, 10000, 0), P(90000, 40000, 0)},
                    {P(10000, 60000, 0), P(40000, 90000, 0)}},
                   "pattern");
    EXPECT_EQ(v.plumes, 0);

    // Two segments per tile, offset 5000: the grid moves by 10000 along both axes, tiles at
    // -40000, 10000, 60000 and 110000. Cut at the square from 5000 to 105000.
    const XPoint2 croix[4] = {XPoint2(0, 0), XPoint2(50000, 0), XPoint2(0, 0), XPoint2(0, 50000)};
    const uint32_t id = base.GetListeHachure()->AddStyleHachure(
        0, StyleHachure::kMotifVectoriel, "Croix", 0, 0, 5000, 0, 0, 0, 0, "", 0, cell, 2, croix);
    base.GetListeHachure()->Unlock();
    Stocke<Contour> d;
    Prepare(*d, {P(5000, 5000, 0), P(105000, 5000, 0), P(105000, 105000, 0), P(5000, 105000, 0)},
            id);
    Segments w;
    EXPECT_EQ(d->DoExplosionPatVec(w), 0);
    std::vector<Seg> attendu;
    for (double y : {10000.0, 60000.0}) {
        attendu.push_back({P(5000, y, 0), P(10000, y, 0)});
        attendu.push_back({P(10000, y, 0), P(60000, y, 0)});
        attendu.push_back({P(60000, y, 0), P(105000, y, 0)});
    }
    for (double x : {10000.0, 60000.0}) {
        attendu.push_back({P(x, 5000, 0), P(x, 10000, 0)});
        attendu.push_back({P(x, 10000, 0), P(x, 60000, 0)});
        attendu.push_back({P(x, 60000, 0), P(x, 105000, 0)});
    }
    AttendSegments(w, attendu, "offset pattern");

    // A step of 0 draws nothing.
    const double nul[6] = {0, 50000, 0, 0, 50000, 50000};
    Stocke<Contour> e;
    Prepare(*e, kCarre, Style(StyleHachure::kMotifVectoriel, 0, 0, 0, nul, 1, diagonale));
    Segments x;
    EXPECT_EQ(e->DoExplosionPatVec(x), 0);
    EXPECT_TRUE(x.segs.empty());
}

TEST_F(ContourHachure, TheSolidFaceTakesTheFirstFourPoints) {
    Stocke<Contour> c;
    Prepare(*c, {P(0, 0, 0), P(1000, 0, 0), P(0, 1000, 0)}, 2);
    Segments v;
    EXPECT_EQ(c->DoExplosionFace(v), 0);
    ASSERT_EQ(v.faces.size(), 1u);
    EXPECT_POINT(v.faces[0][1], P(1000, 0, 0));
    EXPECT_POINT(v.faces[0][2], P(0, 1000, 0));
    EXPECT_POINT(v.faces[0][3], P(0, 0, 0));
}

// ---- Rooms

TEST(ContourPieceMesures, NumberTextsByFormattingKind) {
    struct Cas {
        double value;
        int32_t kind;
        const char* texte;
    } cas[] = {{12.3456, 0, "12.3"},  {7.891, 0, "7.89"}, {0.0456, 0, "0.0456"},
               {150.4, 0, "150"},     {0.5, 2, "0.50"},   {1.5, 2, "2"},
               {399.96, 4, "400.0"},  {400, 4, "400"},    {1.0 / 3, 3, "0.333333"},
               {2.26, 5, "2.3"},      {2.256, 6, "2.26"}, {0.0005, 1, "0.000500"},
               {0.005, 7, "0.00500"}, {0.5, 0, "0.500"},  {42, 0, "42.0"}};
    for (const Cas& c : cas) {
        char texte[256];
        GetTexteValue(c.value, texte, c.kind);
        EXPECT_STREQ(texte, c.texte) << c.value << " kind " << c.kind;
    }
}

class ContourPieceTest : public AvecDrafting {
protected:
    // A document of the metric unit of the preferences of a user whose locale writes a decimal
    // comma.
    void SetUp() override {
        AvecDrafting::SetUp();
        platform::system::OverrideDecimalSeparator(",");
        ASSERT_EQ(pref.InitPreference(), 0);
        gPref = &pref;
        doc = std::make_unique<BaseDD>();
        ASSERT_EQ(doc->IBaseDD(nullptr, 0, 1), 0);
        ASSERT_NE(doc->GetUniteLongeur(), nullptr);
    }
    void TearDown() override {
        doc->Unlock();
        doc.reset();
        gPref = nullptr;
        platform::system::OverrideDecimalSeparator(std::nullopt);
        AvecDrafting::TearDown();
    }
    void Prepare(ContourPiece& p, const std::vector<XPoint3>& points, double hauteur) {
        p.IElemBase(doc.get(), nullptr);
        p.FlagON(Contour::kFerme);
        Polygone(p, points);
        p.SetHauteurMoyenne(hauteur);
    }
    std::string Surface(ContourPiece& p) {
        char t[256];
        p.GetTexteSurface(t);
        return t;
    }
    std::string Volume(ContourPiece& p) {
        char t[256];
        p.GetTexteVolume(t);
        return t;
    }
    PreferenceApp pref;
    std::unique_ptr<BaseDD> doc;
};

const std::vector<XPoint3> kRectangle = {P(0, 0, 0), P(500000, 0, 0), P(500000, 400000, 0),
                                         P(0, 400000, 0)};
// 5 m x 3 m and 2 m x 1.5 m: 18 m2.
const std::vector<XPoint3> kPieceEnL = {P(0, 0, 0),           P(500000, 0, 0),
                                        P(500000, 300000, 0), P(200000, 300000, 0),
                                        P(200000, 450000, 0), P(0, 450000, 0)};

TEST_F(ContourPieceTest, AreaVolumeAndHeightOfARectangleAndAnL) {
    Stocke<ContourPiece> r;
    Prepare(*r, kRectangle, 250000);
    EXPECT_NEAR(r->GetSurface(nullptr), 20, 1e-9);
    EXPECT_NEAR(r->GetVolumePiece(), 50, 1e-9);
    EXPECT_EQ(Surface(*r), "20.0 m2");
    EXPECT_EQ(Volume(*r), "50.0 m3");
    char t[256];
    r->GetTexteHauteurMoyenne(t);
    // The document's unit: centimetres with one decimal and a decimal comma.
    EXPECT_STREQ(t, "250,0");
    r->GetTextePerimetre(t);
    EXPECT_STREQ(t, "1800,0");

    Stocke<ContourPiece> l;
    Prepare(*l, kPieceEnL, 260000);
    EXPECT_NEAR(l->GetSurface(nullptr), 18, 1e-9);
    EXPECT_EQ(Surface(*l), "18.0 m2");
    EXPECT_EQ(Volume(*l), "46.8 m3");
    l->GetTextePerimetre(t);
    EXPECT_STREQ(t, "1900,0");
    // The outline walked the other way measures the same.
    std::vector<XPoint3> envers(kPieceEnL.rbegin(), kPieceEnL.rend());
    Polygone(*l, envers);
    EXPECT_NEAR(l->GetSurface(nullptr), 18, 1e-9);

    // Square feet and yards: 18 m2 = 193.750 sq ft = 21.528 sq yd; 46.8 m3 = 1652.73 cu ft =
    // 61.21 cu yd. The volume unit follows the area unit once a volume text is made.
    pref.fUniteSurface = 1;
    EXPECT_EQ(Surface(*l), "194 sq ft");
    EXPECT_EQ(pref.fUniteVolume, 0);
    EXPECT_EQ(Volume(*l), "1653 cu ft");
    EXPECT_EQ(pref.fUniteVolume, 1);
    pref.fUniteSurface = 2;
    pref.fDecimalesSurface = 6;
    EXPECT_EQ(Surface(*l), "21.53 sq yd");
    EXPECT_EQ(Volume(*l), "61.21 cu yd");
    EXPECT_EQ(pref.fDecimalesVolume, 6);
    pref.fUniteSurface = 3;
    EXPECT_EQ(l->GetValeurSurface(), 0);
    EXPECT_EQ(l->GetValeurVolume(), 0);
}

TEST_F(ContourPieceTest, TheLabelFollowsTheRoomWhenItChanges) {
    Stocke<ContourPiece> r;
    Prepare(*r, kRectangle, 250000);
    r->SetTexteBase("Room ^S, ^V, ^L");
    char label[256];
    r->GenererTexte(label);
    EXPECT_EQ(std::string(label), "Room 20.0 m2, 50.0 m3, 1800,0");

    // The room made an L and higher: the next label says so.
    Polygone(*r, kPieceEnL);
    r->SetHauteurMoyenne(300000);
    r->GenererTexte(label);
    EXPECT_EQ(std::string(label), "Room 18.0 m2, 54.0 m3, 1900,0");
}

TEST_F(ContourPieceTest, CaretsAndLabelsTooLong) {
    Stocke<ContourPiece> r;
    Prepare(*r, kRectangle, 250000);
    struct Cas {
        std::string modele;
        std::string attendu;
    } cas[] = {{"^^S", "^20.0 m2"}, {"end^", "end^"}, {"^X^", "^X^"}, {"^S^V", "20.0 m250.0 m3"}};
    for (const Cas& c : cas) {
        r->SetTexteBase(c.modele.c_str());
        char label[256];
        r->GenererTexte(label);
        EXPECT_EQ(std::string(label), c.attendu) << c.modele;
    }
    // Template 250 + area 7 + volume 7 above 255: nothing, even without fields; 240 fits.
    const std::string long250(250, 'a');
    r->SetTexteBase(long250.c_str());
    char label[256];
    std::strcpy(label, "keep");
    r->GenererTexte(label);
    EXPECT_STREQ(label, "keep");
    const std::string long240(240, 'a');
    r->SetTexteBase(long240.c_str());
    r->GenererTexte(label);
    EXPECT_EQ(std::string(label), long240);
    // 238 characters pass the first test; four area fields take the label to 258.
    r->SetTexteBase((std::string(230, 'a') + "^S^S^S^S").c_str());
    std::strcpy(label, "keep");
    r->GenererTexte(label);
    EXPECT_STREQ(label, "keep");
}

TEST_F(ContourPieceTest, DroppingTheHistoryShrinksTheRecord) {
    Stocke<ContourPiece> r;
    Prepare(*r, kRectangle, 250000);
    const XPoint3 arc[2] = {P(1, 1, 0), P(2, 0, 0)};
    ASSERT_EQ(r->AddNewType(Contour::kArcs, 1), 0);
    ASSERT_EQ(r->AddPt(&arc[0]), 0);
    ASSERT_EQ(r->AddPt(&arc[1]), 0);
    // A polyline of 4 points and an arc sub-element of 1 arc (2 x 1 + 1 points).
    const uint32_t attendu = uint32_t(sizeof(ContourPiece) + 28 + 24 * 4 + 28 + 24 * 3);
    EXPECT_EQ(r->CalculTailleSansHist(), attendu);
    r->FlagON(ElemBase::kHistorique);
    r->EffaceHistorique(0);
    EXPECT_FALSE(r->HasHistorique());
    EXPECT_EQ(r->GetTaille(), attendu);
    EXPECT_EQ(r->GetTailleMax(), attendu);
    // Never beyond the room the record has.
    r->EffaceHistorique(1000000);
    EXPECT_EQ(r->GetTaille(), attendu);
}

} // namespace
