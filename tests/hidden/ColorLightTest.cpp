// The recolouring rules of the light shading: what each initialiser sets, every rule in each of
// the six forms (including the answer for what a form cannot evaluate), the attenuation and
// amplification percentages, the two distance rules with their reference distance and 16-bit
// wrap, and the anomaly of an unknown rule in each form.

#include "hidden/ColorLight.h"
#include "foundation/ClutColors.h"
#include "foundation/GeometryTestSupport.h"
#include "foundation/Helpers.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr const char* kSource = "hidden/ColorLight";

// Test inputs: the rule's colour, the current colour c and the element colour e. Each byte b
// is the 16-bit component 257 b.
constexpr uint32_t kRegle = 0x102030; // components 4112, 8224, 12336
constexpr uint32_t kC = 0x010101;     // 257 each
constexpr uint32_t kE = 0x808080;     // 32896 each

uint32_t Clut(int16_t n) {
    return ColorFromClut(n);
}

PVec3 Origine() {
    PVec3 s;
    s.Init(XPoint3(0, 0, 0));
    return s;
}

// A rule of the type with the test's colour, measuring from the origin against 100; the
// percentage comes with the two rules that have one.
ColorLight Regle(int32_t type, int32_t pourcentage) {
    ColorLight r;
    if (type == ColorLight::kAttenue) {
        r.InitAttenue(pourcentage);
    } else if (type == ColorLight::kAmplifie) {
        r.InitAmplifie(pourcentage);
    } else {
        r.InitFixe();
        r.SetType(type);
    }
    r.SetCouleur(kRegle);
    r.SetSource(Origine(), 100.0);
    return r;
}

TEST(ColorLightTest, EveryInitialiserSetsItsTypeAndPercentageWithColourOneAndNoSource) {
    struct Cas {
        void (ColorLight::*init)();
        int32_t type;
    } simples[] = {{&ColorLight::InitNoColor, ColorLight::kAucune},
                   {&ColorLight::InitObjetFixe, ColorLight::kObjet},
                   {&ColorLight::InitFixe, ColorLight::kFixe}};
    for (const Cas& c : simples) {
        ColorLight r;
        r.SetCouleur(0x123456);
        r.SetSource(Origine(), 5);
        r.InitAttenue(40);
        (r.*c.init)();
        EXPECT_EQ(r.GetType(), c.type);
        EXPECT_EQ(r.GetPourcentage(), 0);
        EXPECT_EQ(r.GetCouleurRegle(), Clut(1));
    }
    ColorLight r;
    r.InitAttenue(75);
    EXPECT_EQ(r.GetType(), ColorLight::kAttenue);
    EXPECT_EQ(r.GetPourcentage(), 75);
    r.InitAmplifie(20);
    EXPECT_EQ(r.GetType(), ColorLight::kAmplifie);
    EXPECT_EQ(r.GetPourcentage(), 20);
    EXPECT_EQ(r.GetCouleurRegle(), Clut(1));
    EXPECT_EQ(r.GetComposantes(), BColor2RGBColor(Clut(1)));

    // The source and the reference distance are forgotten: a distance rule set up afterwards
    // measures from the origin and against 100 (x = 150, factor 1.5: red 4112 -> 6168 -> 0x18).
    PVec3 loin;
    loin.Init(XPoint3(5000, 0, 0));
    r.SetSource(loin, 1000);
    r.InitFixe();
    r.SetType(ColorLight::kInverse);
    r.SetCouleur(0x100000);
    EXPECT_EQ(r.GetCouleur(XPoint3(150, 0, 0), 0), 0x180000u);

    for (auto [set, n] :
         {std::pair{&ColorLight::SetCouleurGris, 7}, std::pair{&ColorLight::SetCouleurNoir, 0},
          std::pair{&ColorLight::SetCouleurStd, 1}}) {
        (r.*set)();
        EXPECT_EQ(r.GetCouleurRegle(), Clut(int16_t(n)));
        EXPECT_EQ(r.GetComposantes(), BColor2RGBColor(Clut(int16_t(n))));
    }
}

TEST(ColorLightTest, EachFormEvaluatesTheRulesItCanAndAnswersColourThreeForTheOthers) {
    // Expected values, per 16-bit component, worked from the test inputs:
    //   average of e      (4112 + 32896) / 2 = 18504 -> 0x48, 0x50, 0x58 likewise
    //   average of c      (4112 + 257) / 2 = 2184 -> 0x08, 0x10, 0x18
    //   attenuated 50 %   32896 x 0.5 = 16448 -> 0x40
    //   amplified 50 %    32896 + 32639 x 0.5 = 49215 -> 0xC0
    //   1/x at x = 200    4112 x 2 + 257 = 8481 -> 0x21, 0x41, 0x61; with c = 0: 0x20, 0x40, 0x60
    //   1/x2 at x = 5000  4112 x 0.5 + 257 = 2313 -> 0x09, 0x11, 0x19; with c = 0: 0x08, 0x10, 0x18
    const uint32_t c3 = Clut(3);
    const XPoint3 p200(200, 0, 0), p5000(0, 3000, 4000);
    struct Cas {
        int32_t type;
        XPoint3 p;
        uint32_t vide, c, ce, pt, ptc, ptce;
    } cas[] = {
        {ColorLight::kAucune, p200, c3, kC, kC, c3, kC, kC},
        {ColorLight::kObjet, p200, c3, c3, kE, c3, c3, kE},
        {ColorLight::kFixe, p200, kRegle, kRegle, kRegle, kRegle, kRegle, kRegle},
        {ColorLight::kMoyenne, p200, c3, 0x081018, 0x485058, c3, c3, 0x485058},
        {ColorLight::kAttenue, p200, c3, c3, 0x404040, c3, c3, 0x404040},
        {ColorLight::kAmplifie, p200, c3, c3, 0xC0C0C0, c3, c3, 0xC0C0C0},
        {ColorLight::kInverse, p200, c3, c3, c3, 0x204060, 0x214161, 0x214161},
        {ColorLight::kInverseCarre, p5000, c3, c3, c3, 0x081018, 0x091119, 0x091119},
    };
    gBilanPers.RAZGenerale();
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.type);
        const ColorLight r = Regle(k.type, 50);
        EXPECT_EQ(r.GetCouleur(), k.vide);
        EXPECT_EQ(r.GetCouleur(kC), k.c);
        EXPECT_EQ(r.GetCouleur(kC, kE), k.ce);
        EXPECT_EQ(r.GetCouleur(k.p), k.pt);
        EXPECT_EQ(r.GetCouleur(k.p, kC), k.ptc);
        EXPECT_EQ(r.GetCouleur(k.p, kC, kE), k.ptce);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST(ColorLightTest, AttenuationKeepsItsShareOfEachComponentAndAmplificationClimbsTowardsWhite) {
    // 75 %: 0x80 -> 32896 x 0.75 = 24672 -> 0x60; 0x40 -> 12336 -> 0x30; 0x20 -> 6168 -> 0x18.
    // Amplified 50 % of 0xFF0000: 65535 stays, 0 -> 32767.5 -> 0x7F.
    struct Cas {
        bool attenue;
        int32_t p;
        uint32_t e, attendu;
    } cas[] = {
        {true, 75, 0x804020, 0x603018},  {true, 100, 0x804020, 0x804020},
        {true, 0, 0x804020, 0x000000},   {false, 0, 0x804020, 0x804020},
        {false, 50, 0xFF0000, 0xFF7F7F}, {false, 100, 0x123456, 0xFFFFFF},
    };
    for (const Cas& k : cas) {
        ColorLight r;
        if (k.attenue)
            r.InitAttenue(k.p);
        else
            r.InitAmplifie(k.p);
        EXPECT_EQ(r.GetCouleur(XPoint3(), 0x777777, k.e), k.attendu)
            << (k.attenue ? "attenuated " : "amplified ") << k.p << " %";
        EXPECT_EQ(r.GetCouleur(0x777777, k.e), k.attendu);
    }
}

TEST(ColorLightTest, TheDistanceRulesGiveTheRuleColourWithinTheReferenceAndWrapInSixteenBits) {
    ColorLight r;
    r.InitFixe();
    r.SetCouleur(0x800000); // red 32896
    r.SetType(ColorLight::kInverse);
    PVec3 source;
    source.Init(XPoint3(1000, 0, 0));
    r.SetSource(source, 250);
    // Within the reference distance, the boundary included.
    EXPECT_EQ(r.GetCouleur(XPoint3(1000, 100, 0), 0x010203), 0x800000u);
    EXPECT_EQ(r.GetCouleur(XPoint3(1000, 0, 250), 0x010203), 0x800000u);
    // x = 750, factor 3: red 32896 x 3 = 98688, kept in 16 bits: 33152 -> 0x81.
    EXPECT_EQ(r.GetCouleur(XPoint3(250, 0, 0), 0), 0x810000u);
    // 1/x2 at x = 750: factor 750 / 250 / 250 = 0.012: 394.752 + 257 -> 651 -> 0x02.
    r.SetType(ColorLight::kInverseCarre);
    EXPECT_EQ(r.GetCouleur(XPoint3(250, 0, 0), 0x010000), 0x020000u);
}

TEST(ColorLightTest, AnUnknownRuleAnswersColourTwoWithTheAnomalyOfItsForm) {
    gBilanPers.RAZGenerale();
    ColorLight r;
    r.InitFixe();
    r.SetType(8);
    const XPoint3 p(1, 2, 3);
    EXPECT_EQ(r.GetCouleur(), Clut(2));
    EXPECT_EQ(r.GetCouleur(kC), Clut(2));
    EXPECT_EQ(r.GetCouleur(kC, kE), Clut(2));
    EXPECT_EQ(r.GetCouleur(p), Clut(2));
    EXPECT_EQ(r.GetCouleur(p, kC), Clut(2));
    EXPECT_EQ(r.GetCouleur(p, kC, kE), Clut(2));
    for (int32_t code : {706, 712, 715, 721, 726, 727})
        EXPECT_EQ(TallyCount(code, "ColorLight", kSource), 1) << code;
    EXPECT_EQ(gBilanPers.GetTotal(), 6);
    gBilanPers.RAZGenerale();
}

} // namespace
