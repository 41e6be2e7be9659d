// Texts and dimensions of one base turned into elements of another under a projection, as the
// result of a hidden-line view becomes a new document.

#include "TexteTestSupport.h"

#include "drawing/ProjAxo.h"
#include "elements/drafting/Segment3.h"

#include <cmath>

using namespace drafting_tests;

namespace {

// The view looks along (1, -1, 0): a model point (x, y, z) lies at ((x + y) / sqrt 2, z) on the
// projection plane.
class ElementsProjetes : public AvecTexte {
protected:
    void SetUp() override {
        AvecTexte::SetUp();
        ASSERT_EQ(cible.IBaseDD(nullptr, 0, 0), 0);
        vue.Init(XVecteur3(1, -1, 0), XPoint3(0, 0, 0));
    }
    void TearDown() override {
        cible.Unlock();
        AvecTexte::TearDown();
    }

    BaseDD cible;
    ProjectionAxo vue;
};

TEST_F(ElementsProjetes, ATextBecomesItsFrameAndOneTextPerLine) {
    // A framed text of two lines standing in the plane that faces the view: it reads along
    // (1, 1, 0) / sqrt 2 and stands along z, so its vectors flatten to (2000, 0) and (0, 2000).
    const double c = kHs / std::sqrt(2.0);
    const uint32_t id = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, nullptr, XPoint3(0, 0, 0), XVecteur3(0, 0, kHs), XVecteur3(c, c, 0), style,
                 false, "ab\rcd");
        t.SetEncadrement(2);
    });
    ASSERT_EQ(cible.CreerTexte(base.GetElem(id), &vue), 0);
    base.Unlock();

    ASSERT_EQ(cible.GetNbElem(), 6u);
    // The frame, by hand: widest line W = 2 characters = 2408.2, two lines D = 3000 + 2000, margin
    // m = |2000 - 3000| = 1000, a quarter of the height (500) more below the last base line.
    const double w = 2 * kCar;
    const XPoint3 coins[4] = {XPoint3(-1000, 3000, 0), XPoint3(-1000, -4500, 0),
                              XPoint3(w + 1000, -4500, 0), XPoint3(w + 1000, 3000, 0)};
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ElemBase* e = cible.GetElem(i + 1);
        ASSERT_EQ(e->GetType(), Segment3::kType);
        auto* s = static_cast<Segment3*>(e);
        EXPECT_PRES(s->GetPt1Stocke(), coins[i]);
        EXPECT_PRES(s->GetPt2Stocke(), coins[(i + 1) % 4]);
    }
    // One text per line, the line break kept at the end of its line, one line spacing apart.
    const char* lignes[2] = {"ab\r", "cd"};
    for (uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ElemBase* e = cible.GetElem(5 + i);
        ASSERT_EQ(e->GetType(), Txt::kType);
        auto* t = static_cast<Txt*>(e);
        EXPECT_EQ(t->GetCharTexte(), lignes[i]);
        EXPECT_PRES(t->GetOrigineStockee(), XPoint3(0, -kLs * i, 0));
        EXPECT_PRES(AsPoint(t->GetVecHauteur()), XPoint3(0, kHs, 0));
        EXPECT_PRES(AsPoint(t->GetVecLargeur()), XPoint3(kHs, 0, 0));
        EXPECT_EQ(t->GetStyleIndex(), style);
        EXPECT_TRUE(t->Is(Txt::kHauteurPropre));
    }
}

} // namespace
