// Render attributes and their overrides: what marks an object as not drawn, the fields shared by
// segments and faces, the override table (each fixed value replaced, nothing else touched), the
// greyscale override of the engine's set-up, the copy of an override, the element parameters
// rebuilt from the source element (with and without a database), the attribute given to an
// element made from a result, and the pen and brush handed to the drawing device.

#include "hidden/Attribut.h"
#include "foundation/ClutColors.h"
#include "foundation/GeometryTestSupport.h"
#include "hidden/ModifAttribut.h"
#include "model/ElemTestKinds.h"
#include "model/services/TraceServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kSource = "hidden/Attribut";
// Tests compare this pointer and nothing more. Any test that reads the source element must first
// replace it with a real base or null, because GetElemOrigine and GetElemParam go through the
// pointer.
BaseDD* const kBaseNommee = reinterpret_cast<BaseDD*>(0x40); // only named, never looked into

// Builds a set holding exactly the listed drawings. Every flag is cleared first because a default
// DFlag already has drawing 1 on; Dessins({}) therefore gives a truly empty set.
DFlag Dessins(std::initializer_list<uint32_t> allumes) {
    DFlag d;
    d.SetOFF(DFlag::kAllFlags);
    for (uint32_t n : allumes)
        d.SetON(n);
    return d;
}

// An attribute whose every field differs from the reset values.
Attribut Source() {
    Attribut a;
    a.Init();
    // Texture, thickness and brush are stored once for segments and faces, so the segment setters
    // are enough for these three; only the colour needs a value for each.
    a.SetTextureSeg(3);
    a.SetEpaisSeg(2);
    a.SetBrosseSeg(9);
    a.SetCouleurSeg(0x112233);
    a.SetCouleurFac(0x445566);
    a.SetLayer(4);
    a.SetId(17);
    a.SetSousId(5);
    a.SetBase(kBaseNommee);
    // Init leaves the drawing flags alone, so they are given explicitly here through the reference
    // that GetDessins returns.
    a.GetDessins() = Dessins({2, 70});
    return a;
}

TEST(AttributTest, AResetAttributIsDrawnAndOnlyTextureMinusOneOrANegativeThicknessHideIt) {
    Attribut a = Source();
    // The reset is applied to an attribute already filled by Source, so a field that Init forgot
    // would still show its old value.
    a.Init();
    EXPECT_EQ(a.GetTextureSeg(), 0);
    EXPECT_EQ(a.GetEpaisSeg(), 0);
    EXPECT_EQ(a.GetBrosseSeg(), 0u);
    EXPECT_EQ(a.GetCouleurSeg(), 0u);
    EXPECT_EQ(a.GetCouleurFac(), 0u);
    EXPECT_EQ(a.GetLayer(), 1u);
    EXPECT_EQ(a.GetId(), 0u);
    EXPECT_EQ(a.GetSousId(), 0);
    EXPECT_EQ(a.GetBase(), nullptr);
    EXPECT_EQ(a.GetDessins(), Dessins({2, 70})) << "the drawing flags are not reset";

    // An attribute is empty when its texture is exactly -1 or its thickness is below zero. Texture
    // -2 with thickness 0 is therefore still drawn, while texture 5 with thickness -3 is not.
    struct Cas {
        int32_t texture, epais;
        bool vide;
    } cas[] = {{0, 0, false},  {16, 4, false}, {-1, 0, true}, {-1, 7, true},
               {-1, -1, true}, {0, -1, true},  {5, -3, true}, {-2, 0, false}};
    for (const Cas& c : cas) {
        a.SetTextureFac(c.texture);
        a.SetEpaisFac(c.epais);
        EXPECT_EQ(a.EstVide(), c.vide) << "texture " << c.texture << ", thickness " << c.epais;
    }
}

TEST(AttributTest, SegmentsAndFacesShareTextureThicknessAndBrushButNotTheColours) {
    Attribut a;
    a.Init();
    a.SetTextureSeg(6);
    // The setters mix segment and face on purpose: each value is written through one side and read
    // back through the other.
    a.SetEpaisFac(3);
    a.SetBrosseFac(11);
    EXPECT_EQ(a.GetTextureFac(), 6);
    EXPECT_EQ(a.GetEpaisSeg(), 3);
    EXPECT_EQ(a.GetBrosseSeg(), 11u);
    a.SetCouleurSeg(0xFF0000);
    EXPECT_EQ(a.GetCouleurFac(), 0u);
    a.SetCouleurFac(0x00FF00);
    EXPECT_EQ(a.GetCouleurSeg(), 0xFF0000u);
    // SetCouleur writes both colours at once, replacing the red and green that were just set
    // separately.
    a.SetCouleur(0x0000FF);
    EXPECT_EQ(a.GetCouleurSeg(), 0x0000FFu);
    EXPECT_EQ(a.GetCouleurFac(), 0x0000FFu);
}

TEST(AttributTest, ACopyTakesEveryFieldButTheDrawingFlags) {
    Attribut b;
    b.Init();
    // Drawing 9 is not among the drawings 2 and 70 of Source, so a copy that also took the flags
    // would be noticed.
    b.GetDessins() = Dessins({9});
    b.Init(Source());
    EXPECT_EQ(b.GetTextureSeg(), 3);
    EXPECT_EQ(b.GetEpaisSeg(), 2);
    EXPECT_EQ(b.GetBrosseSeg(), 9u);
    EXPECT_EQ(b.GetCouleurSeg(), 0x112233u);
    EXPECT_EQ(b.GetCouleurFac(), 0x445566u);
    EXPECT_EQ(b.GetLayer(), 4u);
    EXPECT_EQ(b.GetId(), 17u);
    EXPECT_EQ(b.GetSousId(), 5);
    EXPECT_EQ(b.GetBase(), kBaseNommee);
    EXPECT_EQ(b.GetDessins(), Dessins({9}));
}

// ---- Overrides

struct Attendu {
    // Values expected in the attribute after the override has been applied, except cacheTout,
    // which is asked of the override itself.
    int32_t texture, epais;
    uint32_t brosse, couleurSeg, couleurFac, layer;
    bool cacheTout;
};

TEST(ModifAttributTest, AnOverrideReplacesExactlyItsFixedValues) {
    // A colour that Source does not use, so its presence in the result can only come from the
    // override.
    constexpr uint32_t c = 0xAA00FF;
    // The source's own values: texture 3, thickness 2, brush 9, colours 0x112233 / 0x445566,
    // layer 4.
    struct Cas {
        const char* quoi;
        std::function<void(ModifAttribut&)> regle;
        Attendu attendu;
    } cas[] = {
        {"new: everything forced to the reset values",
         [](ModifAttribut&) {},
         {0, 0, 0, 0, 0, 1, false}},
        {"all variable but the layer",
         [](ModifAttribut& m) {
             // A new override has every flag fixed, at the reset values. Without this call the
             // cases meant to change a single value would also force the others, for example
             // texture 3 to 0.
             m.SetFlagsVariable();
             m.SetLayerFixe(7);
         },
         {3, 2, 9, 0x112233, 0x445566, 7, false}},
        {"segment colour on a new override: the facet colour forced to 0",
         [](ModifAttribut& m) { m.SetCouleurSegFixe(c); },
         {0, 0, 0, c, 0, 1, false}},
        {"segment colour alone: both colour flags set",
         [](ModifAttribut& m) {
             m.SetFlagsVariable();
             // Fixing the segment colour raises the facet flag too, but the facet value stays at
             // 0. The facet colour of the source, 0x445566, thus becomes 0 instead of being kept.
             m.SetCouleurSegFixe(c);
         },
         {3, 2, 9, c, 0, 4, false}},
        {"both colours",
         [](ModifAttribut& m) {
             m.SetFlagsVariable();
             m.SetCouleurFixe(c);
         },
         {3, 2, 9, c, c, 4, false}},
        {"colours variable",
         [](ModifAttribut& m) { m.CouleurVariable(); },
         {0, 0, 0, 0x112233, 0x445566, 1, false}},
        {"thickness and layer variable",
         [](ModifAttribut& m) {
             // Only thickness and layer are released, so the source's 2 and 4 come through while
             // texture, brush and colours are still forced to 0.
             m.EpaisVariable();
             m.LayerVariable();
         },
         {0, 2, 0, 0, 0, 4, false}},
        {"brush alone",
         [](ModifAttribut& m) {
             m.SetFlagsVariable();
             m.SetBrosseFixe(12);
         },
         {3, 2, 12, 0x112233, 0x445566, 4, false}},
        {"texture fixed at -1 hides everything",
         [](ModifAttribut& m) {
             m.SetFlagsVariable();
             m.SetTextureFixe(-1);
         },
         {-1, 2, 9, 0x112233, 0x445566, 4, true}},
        {"thickness fixed at -1 hides everything",
         [](ModifAttribut& m) {
             m.SetFlagsVariable();
             m.SetEpaisFixe(-1);
         },
         {3, -1, 9, 0x112233, 0x445566, 4, true}},
        {"texture -1 made variable hides nothing",
         [](ModifAttribut& m) {
             m.SetTextureFixe(-1);
             // The value -1 stays stored but its flag is off. CacheTout needs both the flag and
             // the value, so nothing is hidden and the source keeps its texture 3.
             m.TextureVariable();
         },
         {3, 0, 0, 0, 0, 1, false}},
        {"thickness -2 is fixed but does not hide everything",
         [](ModifAttribut& m) {
             m.SetFlagsVariable();
             m.SetEpaisFixe(-2);
         },
         {3, -2, 9, 0x112233, 0x445566, 4, false}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        // Override and attribute are rebuilt for each case, so no flag or value carries over from
        // the previous rule.
        ModifAttribut m;
        k.regle(m);
        Attribut a = Source();
        m.Modifier(a);
        const Attendu& e = k.attendu;
        EXPECT_EQ(a.GetTextureSeg(), e.texture);
        EXPECT_EQ(a.GetEpaisSeg(), e.epais);
        EXPECT_EQ(a.GetBrosseSeg(), e.brosse);
        EXPECT_EQ(a.GetCouleurSeg(), e.couleurSeg);
        EXPECT_EQ(a.GetCouleurFac(), e.couleurFac);
        EXPECT_EQ(a.GetLayer(), e.layer);
        EXPECT_EQ(m.CacheTout(), e.cacheTout);
        // The implication is tested in one direction only. With thickness fixed at -2, CacheTout
        // is false, yet the resulting attribute has a negative thickness, which EstVide counts as
        // not drawn.
        if (e.cacheTout) {
            EXPECT_TRUE(a.EstVide());
        }
        // What an override never touches.
        EXPECT_EQ(a.GetId(), 17u);
        EXPECT_EQ(a.GetSousId(), 5);
        EXPECT_EQ(a.GetBase(), kBaseNommee);
        EXPECT_EQ(a.GetDessins(), Dessins({2, 70}));
    }
}

class GrisailleTest : public ::testing::Test {
protected:
    // The launch values of the engine's set-up.
    void SetUp() override {
        // These are static members shared by every override, so the fixture sets them before the
        // test and TearDown resets them for the tests that follow.
        ModifAttribut::fGrisailleTexture = 1;
        ModifAttribut::fGrisailleEpais = 5;
        ModifAttribut::fGrisailleBrosse = 0;
        ModifAttribut::fGrisailleLayer = 0;
        ModifAttribut::fGrisailleCouleur = ColorFromClut(4);
    }
    void TearDown() override { ModifAttribut::ResetGrisaille(); }
};

TEST_F(GrisailleTest, TheGreyscaleOverrideForcesTheDefaultsAndKeepsTheLayerAndTheHatchingFlag) {
    for (bool hachureFixe : {true, false}) {
        SCOPED_TRACE(hachureFixe ? "hatching fixed before" : "hatching variable before");
        ModifAttribut m;
        // A new override starts with its hatching flag fixed; releasing all flags gives the
        // opposite starting state. InitGrisaille must leave either one as it found it.
        if (!hachureFixe) m.SetFlagsVariable();
        // Layer 9 is fixed beforehand to show that InitGrisaille releases the layer: the object
        // ends on its own layer 4, neither on 9 nor on the greyscale layer 0.
        m.SetLayerFixe(9);
        m.InitGrisaille();
        EXPECT_FALSE(m.IsLayerFixe());
        EXPECT_EQ(m.IsHachureFixe(), hachureFixe);
        EXPECT_FALSE(m.CacheTout());

        Attribut a = Source();
        m.Modifier(a);
        EXPECT_EQ(a.GetTextureSeg(), 1);
        EXPECT_EQ(a.GetEpaisSeg(), 5);
        EXPECT_EQ(a.GetBrosseSeg(), 0u);
        EXPECT_EQ(a.GetCouleurSeg(), ColorFromClut(4));
        EXPECT_EQ(a.GetCouleurFac(), ColorFromClut(4));
        EXPECT_EQ(a.GetLayer(), 4u) << "the object stays on its layer";
    }
}

TEST(ModifAttributTest, ACopyTakesTheValuesTheHatchingAndTheSevenFlags) {
    ModifAttribut m;
    m.SetFlagsVariable();
    m.SetCouleurFixe(0x123456);
    m.SetEpaisFixe(3);
    m.SetTextureFixe(7);
    // Leaves 7 stored with its flag off, so the copy has to carry value and flag independently. It
    // is also the one flag that differs from a new override, where all are fixed, and so the one
    // that proves the flags are copied.
    m.TextureVariable();
    m.SetLayerFixe(8);
    m.SetBrosseFixe(2);
    m.SetHachureFixe(5, kBaseNommee);
    EXPECT_EQ(m.GetHachure(), 5u);
    EXPECT_EQ(m.GetBaseHachure(), kBaseNommee);

    ModifAttribut copie;
    copie.Init(m);
    EXPECT_EQ(copie.GetTexture(), 7);
    EXPECT_EQ(copie.GetEpais(), 3);
    EXPECT_EQ(copie.GetBrosse(), 2u);
    EXPECT_EQ(copie.GetCouleurSeg(), 0x123456u);
    EXPECT_EQ(copie.GetCouleurFac(), 0x123456u);
    EXPECT_EQ(copie.GetLayer(), 8u);
    EXPECT_EQ(copie.GetHachure(), 5u);
    EXPECT_EQ(copie.GetBaseHachure(), kBaseNommee);
    EXPECT_FALSE(copie.IsTextureFixe());
    EXPECT_TRUE(copie.IsEpaisFixe());
    EXPECT_TRUE(copie.IsCouleurSegFixe());
    EXPECT_TRUE(copie.IsCouleurFacFixe());
    EXPECT_TRUE(copie.IsBrosseFixe());
    EXPECT_TRUE(copie.IsLayerFixe());
    EXPECT_TRUE(copie.IsHachureFixe());

    // The hatching reference of a new override: style 0 of no database.
    ModifAttribut neuf;
    EXPECT_EQ(neuf.GetHachure(), 0u);
    EXPECT_EQ(neuf.GetBaseHachure(), nullptr);
}

// ---- The source element and the element parameters

class ElemParamAttributTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tallies are global; clearing them here lets the tests compare absolute counts.
        gBilanPers.RAZGenerale();
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        // A test may end with the base still locked by an element it looked up.
        base.Unlock();
        gBilanPers.RAZGenerale();
    }
    // Adds an element with the given layer, reference, drawings and plan, and returns its id. The
    // fields are set on the element looked up again by id after the add, not through the pointer
    // used to create it, and the base is left unlocked.
    uint32_t Ajouter(uint16_t layer, int32_t reference, const DFlag& dessins, uint32_t plan) {
        base.Unlock();
        auto* e = NouvelElement<KindTEB>(base);
        uint32_t id = Ajoute(base, e);
        e = static_cast<KindTEB*>(base.GetElem(id));
        e->SetCalque(layer);
        e->SetReference(reference);
        e->SetDrawingFlags(dessins);
        e->SetNumPlan(plan);
        base.Unlock();
        return id;
    }

    // Declared before the base, so it is constructed first and destroyed last.
    ScopedTestKinds kinds;
    BaseDD base;
};

TEST_F(ElemParamAttributTest, WithoutADatabaseThereIsNoSourceAndTheParametersAreTheDefaults) {
    Attribut a = Source();
    a.SetBase(nullptr);
    EXPECT_EQ(a.GetElemOrigine(), nullptr);
    EXPECT_EQ(TallyCount(143, "Attribut", kSource), 1);

    // GetElemParam looks for the source element as well, so the missing database is tallied a
    // second time and the count goes from 1 to 2.
    ElemParam p = a.GetElemParam();
    EXPECT_EQ(TallyCount(143, "Attribut", kSource), 2);
    EXPECT_EQ(uint16_t(p.fCalque), 1);
    EXPECT_EQ(int32_t(p.fReference), 0);
    EXPECT_EQ(p.fDessins, Dessins({})) << "no drawing";
    EXPECT_EQ(uint32_t(p.fNoPlan), 0u);
    EXPECT_EQ(p.fAttr1, 0);
    EXPECT_EQ(p.fAttr2, 0);
}

TEST_F(ElemParamAttributTest, TheParametersComeFromTheSourceElementWithItsFathersDrawings) {
    // Father and son differ in every field, which shows where each parameter comes from: layer 6,
    // reference 8 and plan 2 are the son's, and only drawings 2 and 5 are the father's.
    const uint32_t pere = Ajouter(3, 42, Dessins({2, 5}), 7);
    const uint32_t fils = Ajouter(6, 8, Dessins({1}), 2);
    base.GetElem(fils)->SetIDPere(pere);
    base.Unlock();

    Attribut a;
    a.Init();
    a.SetBase(&base);
    a.SetId(fils);
    ElemBase* origine = a.GetElemOrigine();
    ASSERT_NE(origine, nullptr);
    EXPECT_EQ(origine->GetID(), fils);
    EXPECT_TRUE(base.IsLocked()) << "the element is handed out locked";
    // Released here so that the next lock check reflects what GetElemParam does, not the lock left
    // by GetElemOrigine.
    base.Unlock();

    ElemParam p = a.GetElemParam();
    EXPECT_FALSE(base.IsLocked()) << "the base is unlocked after reading the source";
    EXPECT_EQ(uint16_t(p.fCalque), 6);
    EXPECT_EQ(int32_t(p.fReference), 8);
    EXPECT_EQ(p.fDessins, Dessins({2, 5})) << "the father's drawings";
    EXPECT_EQ(uint32_t(p.fNoPlan), 2u);
    EXPECT_EQ(p.fAttr1, 0);
    EXPECT_EQ(p.fAttr2, 0);

    // An element without a father gives its own drawings.
    a.SetId(pere);
    p = a.GetElemParam();
    EXPECT_EQ(uint16_t(p.fCalque), 3);
    EXPECT_EQ(int32_t(p.fReference), 42);
    EXPECT_EQ(p.fDessins, Dessins({2, 5}));
    EXPECT_EQ(uint32_t(p.fNoPlan), 7u);

    // An id the base does not hold: the defaults, without anomaly.
    base.Unlock();
    // Only two elements exist, so 99 finds nothing. Unlike a null database, this adds nothing to
    // the tallies.
    a.SetId(99);
    p = a.GetElemParam();
    base.Unlock();
    EXPECT_EQ(uint16_t(p.fCalque), 1);
    EXPECT_EQ(p.fDessins, Dessins({}));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(ElemParamAttributTest, AnElementMadeFromAResultTakesTheAttributeAsALineElement) {
    // Layer 2 and drawings 1 and 3 differ from what is expected afterwards, so both the new layer
    // 4 and the reduction to drawing 1 are visible.
    const uint32_t id = Ajouter(2, 0, Dessins({1, 3}), 0);
    Attribut a = Source();
    for (bool fac : {false, true}) {
        SCOPED_TRACE(fac ? "facet colour" : "segment colour");
        ElemBase* e = base.GetElem(id);
        if (fac)
            SetAttributFac(*e, a);
        else
            SetAttribut(*e, a);
        EXPECT_EQ(e->GetCalquePropre(), 4);
        EXPECT_EQ(e->GetCouleur(1), fac ? 0x445566u : 0x112233u);
        EXPECT_EQ(e->GetTexture(), 3);
        EXPECT_EQ(e->GetEpaisseur(), 2);
        EXPECT_EQ(e->GetBrosse(), 9u);
        EXPECT_EQ(*e->GetDrawingFlagPtr(), Dessins({1})) << "drawing 1 only";
        // The same element serves both passes; drawing 3 is put back so the second pass has
        // something to remove again.
        e->SetDrawingFlags(Dessins({1, 3}));
        base.Unlock();
    }
}

// The device's pen and brush as the drawing subsystem receives them.
class Releve : public TraceServices {
public:
    // Each call is written down as text in order of arrival. The drawing pointer is ignored, which
    // is why the test can pass null.
    void SelectPen(TDessin*, int16_t type, int16_t epais, uint32_t couleur) override {
        journal.push_back("pen " + std::to_string(type) + " " + std::to_string(epais) + " " +
                          std::to_string(couleur));
    }
    void SelectBrush(TDessin*, uint32_t motif, uint32_t couleur) override {
        journal.push_back("brush " + std::to_string(motif) + " " + std::to_string(couleur));
    }
    std::vector<std::string> journal;
};

TEST(AttributTest, ThePenTakesTextureThicknessAndSegmentColourTheBrushBrushAndFacetColour) {
    Releve releve;
    gTraceServices.Install(&releve);
    const Attribut a = Source();
    a.SelectPen(nullptr);
    a.SelectBrush(nullptr);
    // The global services hold a pointer to a local object, so they are reset before it goes out
    // of scope and before the journal is checked.
    gTraceServices.Reset();
    EXPECT_EQ(releve.journal, (std::vector<std::string>{"pen 3 2 " + std::to_string(0x112233),
                                                        "brush 9 " + std::to_string(0x445566)}));
}

} // namespace
