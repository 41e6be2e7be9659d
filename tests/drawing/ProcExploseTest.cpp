// The explosion visitors: plain elements made in a database from an element's primitives, with
// the pen sent and the settings of the exploded element (ProcExplose); one element flattened into
// another database through a parallel view and hiding masks, with the source's pen and text
// style (ProcExploseElem). The element kinds are the test's own, installed as result kinds.

#include "ExplosionTestSupport.h"
#include "hidden/MaskTestSupport.h"

#include "drawing/ProcExplose.h"
#include "drawing/ProcExploseElem.h"
#include "drawing/ProjAxo.h"
#include "foundation/ClutColors.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"

#include <cmath>

namespace {

using namespace explosion_tests;

class ExplosionTest : public testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        ASSERT_EQ(base.IBaseDD(nullptr, 1, 0), 0);
        ASSERT_EQ(source.IBaseDD(nullptr, 0, 0), 0);
        gGenresResultat = Genres();
        base.SetNOFonc(7);
    }
    void TearDown() override {
        base.Unlock();
        source.Unlock();
        ResetGenresResultat();
        ResetStylesExplosion();
        SourceTest::gExplosion = nullptr;
        gTexteRefuse = false;
        gBilanPers.RAZGenerale();
    }

    // The last element of the base, read at once (the base unlocked again).
    template <class K> const K& Dernier(BaseDD& b) {
        const K* e = static_cast<const K*>(b.GetElem(b.GetNbElem()));
        b.Unlock();
        return *e;
    }

    // A new source element in its own database: the type code, layer 2, line type 4, width 3
    // and colour 0x123456.
    ElemBase* NouvelleSource(uint32_t type) {
        SourceTest* s = NouvelElement<SourceTest>(source);
        s->type = type;
        s->SetCalque(2);
        s->SetTexture(4);
        s->SetEpaisseur(3);
        s->SetCouleur(0x123456);
        const uint32_t id = Ajoute(source, s);
        ElemBase* e = source.GetElem(id);
        source.Unlock(); // valid until the source base grows again
        return e;
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    BaseDD base;
    BaseDD source;
};

// ---- ProcExplose

TEST_F(ExplosionTest, ExplodedPrimitivesBecomeSelectedElementsWithTheLastPen) {
    // The element exploded: layer 2 in the target.
    Kind3D* origine = NouvelElement<Kind3D>(base);
    origine->SetCalque(2);
    Ajoute(base, origine, 0);

    ProcExplose v(&base);
    EXPECT_EQ(v.mode, ProcAction::kModeNormal);
    EXPECT_EQ(v.couleurReelle, 1);
    EXPECT_EQ(v.couleur, ColorFromClut(0));
    v.origine = 1;
    v.ActionPlume(5, 2, 0xAABBCC, 9);
    const XPoint3 p(1, 2, 3), q(4, 5, 6), r(7, 8, 9);
    EXPECT_EQ(v.ActionSeg(p, q), 0);
    EXPECT_EQ(v.ActionArc(p, q, r), 0);
    v.ActionPlume(1, 0, 0x010203, 0);
    EXPECT_EQ(v.ActionCer(p, q, r), 0);
    EXPECT_EQ(v.ActionFac3(p, q, r), 0);
    EXPECT_EQ(v.ActionFac4(p, q, r, p), 0);
    // The visitor leaves the target's block where it is: the caller unlocks after the element.
    base.Unlock();
    EXPECT_FALSE(base.IsLocked());
    ASSERT_EQ(base.GetNbElem(), 4u) << "faces make nothing";

    struct Attendu {
        uint32_t type;
        int16_t trait, epaisseur;
        uint32_t couleur, brosse;
        bool plein;
    };
    const Attendu attendus[3] = {{kTypeSegTest, 5, 2, 0xAABBCC, 9, false},
                                 {kTypeCercleTest, 5, 2, 0xAABBCC, 9, false},
                                 {kTypeCercleTest, 1, 0, 0x010203, 0, true}};
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* e = static_cast<const ElementTEB*>(base.GetElem(i + 2));
        const Attendu& a = attendus[i];
        EXPECT_EQ(e->GetType(), a.type);
        EXPECT_TRUE(e->Is(ElemBase::kSelection));
        EXPECT_EQ(e->Is(0x80000000), a.plein);
        EXPECT_EQ(e->GetTexture(), a.trait);
        EXPECT_EQ(e->GetEpaisseur(), a.epaisseur);
        EXPECT_EQ(e->GetCouleur(1), a.couleur);
        EXPECT_EQ(e->GetBrosse(), a.brosse);
        EXPECT_EQ(e->GetCalquePropre(), 2) << "the exploded element's settings";
        EXPECT_EQ(e->GetNaissance(), 6u) << "the operation's number, taken by the command";
        base.Unlock();
    }
    const auto& seg = *static_cast<const SegTest*>(base.GetElem(2));
    EXPECT_EQ(seg.a, p);
    EXPECT_EQ(seg.b, q);
    // The arc runs from its start to its end through its middle; the circle through its three
    // points, the second being its intermediate point.
    const auto& arc = *static_cast<const CercleTest*>(base.GetElem(3));
    EXPECT_EQ(arc.debut, p);
    EXPECT_EQ(arc.fin, q);
    EXPECT_EQ(arc.milieu, r);
    const auto& cer = *static_cast<const CercleTest*>(base.GetElem(4));
    EXPECT_EQ(cer.debut, p);
    EXPECT_EQ(cer.milieu, q);
    EXPECT_EQ(cer.fin, r);
    base.Unlock();
    EXPECT_EQ(base.GetNOFonc(), 7u);
    EXPECT_EQ(base.GetNbUndo(), 0);
}

// A line reduced to a point, or whose ends differ by a unit in the last place, makes no segment:
// a copy moved by a metre would round its ends to one point, a segment the repair destroys.
TEST_F(ExplosionTest, ALineReducedToAPointMakesNoSegment) {
    ProcExplose v(&base);
    v.origine = 0;
    const XPoint3 a(17499.999999999996, -147500, 0), b(17500, -147500, 0);
    EXPECT_EQ(v.ActionSeg(a, a), 0);
    EXPECT_EQ(v.ActionSeg(a, b), 0);
    EXPECT_EQ(base.GetNbElem(), 0u);
    EXPECT_EQ(v.ActionSeg(a, XPoint3(17500.001, -147500, 0)), 0);
    base.Unlock();
    EXPECT_EQ(base.GetNbElem(), 1u);
}

TEST_F(ExplosionTest, ExplodedTextsTakeTheStyleAddedToTheTarget) {
    ProcExplose v(&base);
    v.ActionPlume(0, 1, 0x00FF00, 0);
    // A style equal to one of the target's is that one; another name is a new style.
    StyleTexte style = *static_cast<StyleTexte*>(base.GetListeStyleTxt()->GetElement(3));
    base.GetListeStyleTxt()->Unlock();
    EXPECT_EQ(v.ActionStyleTxt(style), 0);
    EXPECT_EQ(v.styleTexte, 3u);
    const uint32_t avant = base.GetListeStyleTxt()->GetNbElem();
    style.SetName("Explose");
    v.ActionStyleTxt(style);
    EXPECT_EQ(v.styleTexte, avant + 1);

    const XPoint3 o(10, 20, 30);
    const XVecteur3 h(0, 40, 0), w(120, 0, 0);
    EXPECT_EQ(v.ActionTxt(o, h, w, 50, 7, "AB\rC"), 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    const auto& t = Dernier<TexteTest>(base);
    EXPECT_EQ(t.origine, o);
    EXPECT_EQ(t.hauteur, h);
    EXPECT_EQ(t.largeur, w);
    EXPECT_EQ(t.style, avant + 1);
    EXPECT_STREQ(t.texte, "AB\rC");
    EXPECT_TRUE(t.Is(ElemBase::kSelection | 0x80000000));
    EXPECT_EQ(t.GetEpaisseur(), 1);
    EXPECT_EQ(t.GetCouleur(1), 0x00FF00u);
    EXPECT_EQ(t.GetCalquePropre(), 1) << "no element exploded: the defaults";

    // A text that cannot be set adds nothing.
    gTexteRefuse = true;
    EXPECT_EQ(v.ActionTxt(o, h, w, 50, 7, "X"), -1);
    EXPECT_EQ(base.GetNbElem(), 1u);
    base.Unlock();
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(ExplosionTest, WithoutTargetOrKindNothingIsMadeAndThePrimitiveFails) {
    const XPoint3 p(0, 0, 0), q(100, 0, 0), r(0, 100, 0);
    StyleTexte style;
    ProcExplose sans;
    EXPECT_EQ(sans.base, nullptr);
    EXPECT_EQ(sans.ActionSeg(p, q), -1);
    EXPECT_EQ(sans.ActionArc(p, q, r), -1);
    EXPECT_EQ(sans.ActionCer(p, q, r), -1);
    EXPECT_EQ(sans.ActionTxt(p, XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), 1, 0, "A"), -1);
    EXPECT_EQ(sans.ActionStyleTxt(style), -1);
    EXPECT_EQ(sans.ActionFac3(p, q, r), 0);

    ResetGenresResultat();
    ProcExplose v(&base);
    EXPECT_EQ(v.ActionSeg(p, q), -1);
    EXPECT_EQ(v.ActionArc(p, q, r), -1);
    EXPECT_EQ(v.ActionCer(p, q, r), -1);
    EXPECT_EQ(v.ActionTxt(p, XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), 1, 0, "A"), -1);
    EXPECT_EQ(base.GetNbElem(), 0u);
    EXPECT_FALSE(base.IsLocked());
}

// ---- ProcExploseElem

// The parallel view along (1, -1, 0) through the origin: the projection plane's axes are
// X = (1, 1, 0) / sqrt 2 and Y = z, so (x, y, z) flattens to ((x + y) / sqrt 2, z, 0).
XPoint3 Aplati(double x, double y, double z) {
    return XPoint3((x + y) / std::sqrt(2.0), z, 0);
}

class ExploseElemTest : public ExplosionTest {
protected:
    void SetUp() override {
        ExplosionTest::SetUp();
        vue.Init(XVecteur3(1, -1, 0), XPoint3(0, 0, 0));
    }

    ProjectionAxo vue;
};

TEST_F(ExploseElemTest, ATextIsFlattenedWithTheSourcesPenAndStyle) {
    gStylesExplosion.styleTexte = [](const ElemBase&) { return 5u; };
    ElemBase* texte = NouvelleSource(BaseDD::kTypeTexte);
    // The text sends itself as the copy of a perspective's texts runs it.
    SourceTest::gExplosion = [](ProcAction& v) {
        v.ActionPlume(9, 9, 9, 9);
        v.ActionTxt(XPoint3(100, 300, 50), XVecteur3(0, 0, 40), XVecteur3(200, 200, 0), 60, 0,
                    "Porte");
    };
    ProcExploseElem v(texte, &base, &vue, nullptr);
    EXPECT_EQ(v.mode, ProcAction::kModeNormal);
    EXPECT_EQ(v.styleTexte, 5u);
    texte->DoExplosion(v);

    ASSERT_EQ(base.GetNbElem(), 1u);
    const auto& t = Dernier<TexteTest>(base);
    EXPECT_TRUE(Proches(t.origine, Aplati(100, 300, 50), 1e-9));
    // Height: (0, 0, 40) flattens to (0, 40); width: (200, 200, 0) to (400 / sqrt 2, 0).
    EXPECT_TRUE(Proches(t.hauteur, XVecteur3(0, 40, 0), 1e-9));
    EXPECT_TRUE(Proches(t.largeur, XVecteur3(400 / std::sqrt(2.0), 0, 0), 1e-9));
    EXPECT_EQ(t.style, 5u);
    EXPECT_STREQ(t.texte, "Porte");
    EXPECT_TRUE(t.Is(0x80000000));
    EXPECT_FALSE(t.Is(ElemBase::kSelection));
    EXPECT_EQ(t.GetTexture(), 4) << "the source's pen, not the one sent";
    EXPECT_EQ(t.GetEpaisseur(), 3);
    EXPECT_EQ(t.GetCouleur(1), 0x123456u);
    EXPECT_EQ(t.GetCalquePropre(), 2);

    // A text without height or width, or that cannot be set, is skipped silently.
    EXPECT_EQ(v.ActionTxt(XPoint3(), XVecteur3(), XVecteur3(1, 0, 0), 1, 0, "A"), 0);
    gTexteRefuse = true;
    EXPECT_EQ(v.ActionTxt(XPoint3(), XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), 1, 0, "A"), 0);
    EXPECT_EQ(base.GetNbElem(), 1u);
    base.Unlock();
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(ExploseElemTest, TheTextStyleComesFromTheSourcesKind) {
    struct Cas {
        uint32_t type;
        uint32_t style;
    };
    // Dimensions by the low byte of their type code, texts by their whole code.
    const Cas cas[] = {{BaseDD::kTypeCotationL, 7},
                       {BaseDD::kTypeCotationA, 7},
                       {BaseDD::kTypeTexte, 5},
                       {0x0D, 0},
                       {BaseDD::kTypeSegment, 0}};
    gStylesExplosion.styleTexte = [](const ElemBase&) { return 5u; };
    gStylesExplosion.styleCotation = [](const ElemBase&) { return 7u; };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.type);
        ElemBase* s = NouvelleSource(k.type);
        EXPECT_EQ(ProcExploseElem(s, &base, &vue, nullptr).styleTexte, k.style);
    }
    ResetStylesExplosion();
    ElemBase* s = NouvelleSource(BaseDD::kTypeCotationL);
    EXPECT_EQ(ProcExploseElem(s, &base, &vue, nullptr).styleTexte, 0u) << "nothing installed";
}

TEST_F(ExploseElemTest, ArcsAndCirclesAreFlattenedWhole) {
    ElemBase* s = NouvelleSource(BaseDD::kTypeCercle);
    ProcExploseElem v(s, &base, &vue, nullptr);
    const XPoint3 a(100, 0, 0), b(0, 100, 50), c(-100, 0, 100);
    EXPECT_EQ(v.ActionArc(a, b, c), 0);
    EXPECT_EQ(v.ActionCer(a, b, c), 0);
    ASSERT_EQ(base.GetNbElem(), 2u);
    const auto& arc = *static_cast<const CercleTest*>(base.GetElem(1));
    EXPECT_TRUE(Proches(arc.debut, Aplati(100, 0, 0), 1e-9));
    EXPECT_TRUE(Proches(arc.fin, Aplati(0, 100, 50), 1e-9));
    EXPECT_TRUE(Proches(arc.milieu, Aplati(-100, 0, 100), 1e-9));
    EXPECT_FALSE(arc.Is(0x80000000));
    const auto& cer = *static_cast<const CercleTest*>(base.GetElem(2));
    EXPECT_TRUE(Proches(cer.debut, Aplati(100, 0, 0), 1e-9));
    EXPECT_TRUE(Proches(cer.milieu, Aplati(0, 100, 50), 1e-9));
    EXPECT_TRUE(Proches(cer.fin, Aplati(-100, 0, 100), 1e-9));
    EXPECT_TRUE(cer.Is(0x80000000));
    EXPECT_EQ(cer.GetTexture(), 4);
    EXPECT_EQ(cer.GetCouleur(1), 0x123456u);
    base.Unlock();
}

TEST_F(ExploseElemTest, SegmentsKeepTheirVisiblePiecesFlattened) {
    ElemBase* s = NouvelleSource(BaseDD::kTypeSegment);
    const XPoint3 a(0, 5000, 0), b(20000, 5000, 0);

    // No masks: the whole segment.
    ProcExploseElem v(s, &base, &vue, nullptr);
    EXPECT_EQ(v.ActionSeg(a, b), 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    const auto& entier = Dernier<SegTest>(base);
    EXPECT_TRUE(Proches(entier.a, Aplati(0, 5000, 0), 1e-9));
    EXPECT_TRUE(Proches(entier.b, Aplati(20000, 5000, 0), 1e-9));
    EXPECT_EQ(entier.GetTexture(), 4);
    EXPECT_EQ(entier.GetEpaisseur(), 3);
    EXPECT_EQ(entier.GetCouleur(1), 0x123456u);
    EXPECT_EQ(entier.GetCalquePropre(), 2);

    // A prism over x 5000..10000 hides the second quarter: two pieces, x 0..5000 and
    // 10000..20000.
    Arene arene(4096);
    EqListe& masques = arene.Liste();
    ASSERT_TRUE(masques.AjouteFixe(kPA));
    ASSERT_TRUE(masques.AjouteFac(4, Prisme(5000, 10000, 0, 10000).data()));
    ProcExploseElem cache(s, &base, &vue, &masques);
    EXPECT_EQ(cache.ActionSeg(a, b), 0);
    ASSERT_EQ(base.GetNbElem(), 3u);
    const auto& s1 = *static_cast<const SegTest*>(base.GetElem(2));
    EXPECT_TRUE(Proches(s1.a, Aplati(0, 5000, 0), 1e-6));
    EXPECT_TRUE(Proches(s1.b, Aplati(5000, 5000, 0), 1e-6));
    const auto& s2 = *static_cast<const SegTest*>(base.GetElem(3));
    EXPECT_TRUE(Proches(s2.a, Aplati(10000, 5000, 0), 1e-6));
    EXPECT_TRUE(Proches(s2.b, Aplati(20000, 5000, 0), 1e-6));
    base.Unlock();

    // Wholly hidden: nothing.
    Arene arene2(4096);
    EqListe& tout = arene2.Liste();
    ASSERT_TRUE(tout.AjouteFixe(kPA));
    ASSERT_TRUE(tout.AjouteFac(4, Prisme(-1000, 30000, 0, 10000).data()));
    ProcExploseElem cacheTout(s, &base, &vue, &tout);
    EXPECT_EQ(cacheTout.ActionSeg(a, b), 0);
    EXPECT_EQ(base.GetNbElem(), 3u);

    // Without the segment kind, nothing and no failure.
    ResetGenresResultat();
    EXPECT_EQ(v.ActionSeg(a, b), 0);
    EXPECT_EQ(base.GetNbElem(), 3u);
    EXPECT_FALSE(base.IsLocked());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

} // namespace
