// The dimensions' share of the database's dimension operations, through the database: a chained
// linear dimension exploded into single dimensions, and dimensions of another base copied as
// dimensions under a parallel projection that faces them.

#include "CotationTestSupport.h"

#include "drawing/ProjAxo.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/CotationLancement.h"
#include "elements/drafting/Texte.h"
#include "model/services/CotationHooks.h"
#include "model/settings/ElemParam.h"

#include <gtest/gtest.h>

namespace {

// Runs chain explosion and copying between bases on real BaseDD objects, then reads the resulting
// elements back by ID. AjouteL builds a linear dimension directly in storage handed out by the
// base, lets the caller's lambda fill its sub-dimensions, and only then adds it. Expected IDs are
// worked out from GetNbElem, since elements are numbered from 1 and a new one goes last. In the
// copy test, elements are read from one base and created in the other, so each base needs its own
// Unlock.
class CotationBase : public AvecDrafting {
protected:
    // A linear dimension of n sub-dimensions added to base; its ID.
    template <class Init> uint32_t AjouteL(BaseDD& b, uint32_t n, Init init) {
        // The sub-dimensions share the record with the CotationL, so the room asked for depends on
        // n; sizeof alone would leave them no place.
        const uint32_t size = CotationL::Taille(n);
        void* place = b.GetNouveau(size);
        EXPECT_NE(place, nullptr);
        auto* c = ::new (place) CotationL;
        c->SetTaille(size);
        c->ICotationL(&b, nullptr, n);
        init(*c);
        EXPECT_EQ(b.AjouterElement(c, 1, 0), 0);
        b.Unlock();
        return b.GetNbElem();
    }
};

TEST_F(CotationBase, AChainExplodesIntoSingleDimensions) {
    // Steps 300, -100 and 500 from (0, 0, 0) along +x; extension lengths 10, 20, 30, 40.
    const uint32_t id = AjouteL(base, 3, [](CotationL& c) {
        c.SetCotation(P(0, 0, 0), P(1000, 0, 0), XVecteur3(0, 0, 1), 4);
        c.SetCouleur(0x0000FF);
        // Init2 sets the extension length at the chain's start, and Init3 the one at the far end
        // of its step. The second single dimension therefore gets 20 from step 1 and 30 from step
        // 2.
        c.Init2(10);
        c.Init3(1, 300, 20, nullptr, "a ^0");
        const XVecteur2 decalage(5, 6);
        c.Init3(2, -100, 30, &decalage, "b ^0");
        c.Init3(3, 500, 40, nullptr, "c ^0");
    });
    base.ExploseCotationL(id);
    // The exploded chain keeps its slot, marked dead, so the three new dimensions take IDs id + 1
    // to id + 3.
    ASSERT_EQ(base.GetNbElem(), id + 3);
    EXPECT_TRUE(base.GetElem(id)->Is(ElemBase::kMort));
    base.Unlock();

    struct Attendu {
        XPoint3 debut, fin; // chain points i - 1 and i
        double e0, e1, longueur;
        const char* texte;
    };
    // Positions add up the signed steps: 0 + 300 = 300, 300 - 100 = 200, 200 + 500 = 700. The end
    // is 700, not the 1000 passed to SetCotation, which here only gives the direction.
    // Neighbouring rows share an extension length.
    const Attendu attendus[] = {
        {P(0, 0, 0), P(300, 0, 0), 10, 20, 300, "a ^0"},
        {P(300, 0, 0), P(200, 0, 0), 20, 30, -100, "b ^0"},
        {P(200, 0, 0), P(700, 0, 0), 30, 40, 500, "c ^0"},
    };
    for (uint32_t k = 0; k < 3; ++k) {
        auto* s = dynamic_cast<CotationL*>(base.GetElem(id + 1 + k));
        ASSERT_NE(s, nullptr) << k;
        const Attendu& a = attendus[k];
        ASSERT_EQ(s->GetNbSousCotL(), 1u) << k;
        XPoint3 p;
        s->GetPt(&p, 0);
        EXPECT_POINT(p, a.debut);
        s->GetPt(&p, 1);
        EXPECT_POINT(p, a.fin);
        EXPECT_EQ(s->GetLRap1F(), a.e0) << k;
        EXPECT_EQ(s->GetSousCotL(1)->fLRappel, a.e1) << k;
        EXPECT_EQ(s->GetSousCotL(1)->fLongueur, a.longueur) << k;
        EXPECT_EQ(TexteCotation(s->GetSousCotL(1)->fTexte), a.texte) << k;
        EXPECT_EQ(s->GetStyleIndex(), 4) << k;
        EXPECT_EQ(s->GetCouleur(1), 0x0000FFu) << k;
        EXPECT_TRUE(s->Is(ElemBase::kSelection)) << k;
        EXPECT_FALSE(s->HasHistorique()) << k;
        // The record is sized for one sub-dimension, with none of the chain's room carried over.
        EXPECT_EQ(s->GetTaille(), CotationL::Taille(1)) << k;
    }
    // The text offset was given to step 2 alone and must follow it into the second single
    // dimension.
    EXPECT_EQ(dynamic_cast<CotationL*>(base.GetElem(id + 2))->GetSousCotL(1)->fDecalage.y, 6);
    base.Unlock();

    // A single dimension is no chain: nothing happens.
    base.ExploseCotationL(id + 1);
    EXPECT_EQ(base.GetNbElem(), id + 3);

    // The chain leaves at the next compaction; the single dimensions stay.
    base.Compacter();
    // Removing the dead chain takes one from id + 3 and moves the others down, so they now start
    // at id itself.
    ASSERT_EQ(base.GetNbElem(), id + 2);
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_NE(dynamic_cast<CotationL*>(base.GetElem(id + k)), nullptr) << k;
    base.Unlock();
}

TEST_F(CotationBase, DimensionsFacingAParallelProjectionAreCopiedAsDimensions) {
    BaseDD source;
    ASSERT_EQ(source.IBaseDD(nullptr, 0, 0), 0);
    // In the plane z = 500, seen from above.
    const uint32_t l = AjouteL(source, 2, [](CotationL& c) {
        // The normal has length 3 on purpose of coverage: facing depends on its direction, not its
        // length.
        c.SetCotation(P(100, 0, 500), P(1100, 0, 500), XVecteur3(0, 0, 3), 2);
        c.Init3(1, 400, 50, nullptr, "^0");
        c.Init3(2, 600, 50, nullptr, "^0");
    });
    void* place = source.GetNouveau(sizeof(CotationA));
    auto* a = ::new (place) CotationA;
    a->ICotationA(&source, nullptr);
    a->SetCotation(P(1000, 0, 500), P(0, 1000, 500), XVecteur3(0, 0, 1), 9);
    a->SetCentre(P(0, 0, 500));
    // The angle is stored apart from the points, so it has to agree with them: (1000, 0) to (0,
    // 1000) about the centre is a quarter turn.
    a->SetAngle(TAngle(kPi / 2, 0));
    ASSERT_EQ(source.AjouterElement(a, 0, 0), 0);
    source.Unlock();
    const uint32_t ida = source.GetNbElem();

    ProjectionAxo dessus;
    dessus.Init(XVecteur3(0, 0, 1), P(0, 0, 0));
    ProjectionAxo cote;
    // This view runs along x, which lies in the dimensions' plane, so it sees them edge-on.
    cote.Init(XVecteur3(1, 0, 0), P(0, 0, 0));
    EXPECT_TRUE(CopieCommeCotation(*source.GetElem(l), &dessus));
    EXPECT_FALSE(CopieCommeCotation(*source.GetElem(l), &cote));
    EXPECT_FALSE(CopieCommeCotation(*source.GetElem(l), nullptr));
    source.Unlock();

    ASSERT_EQ(base.CreerCotaL(source.GetElem(l), &dessus), 0);
    source.Unlock();
    ASSERT_EQ(base.CreerCotaA(source.GetElem(ida), &dessus), 0);
    source.Unlock();
    ASSERT_EQ(base.GetNbElem(), 2u);
    auto* copieL = dynamic_cast<CotationL*>(base.GetElem(1));
    ASSERT_NE(copieL, nullptr);
    EXPECT_EQ(copieL->GetNbSousCotL(), 2u);
    EXPECT_EQ(copieL->GetOrigineStockee(), dessus.BDDToProj2Z0(P(100, 0, 500)));
    EXPECT_EQ(copieL->GetSousCotL(2)->fLongueur, 600);
    auto* copieA = dynamic_cast<CotationA*>(base.GetElem(2));
    ASSERT_NE(copieA, nullptr);
    EXPECT_EQ(copieA->GetCentreStocke(), dessus.BDDToProj2Z0(P(0, 0, 500)));
    EXPECT_EQ(copieA->GetAngle().GetAngleRadian(), kPi / 2);
    base.Unlock();

    // Seen from the side it is exploded into plain elements instead; its texts take the text
    // style its dimension style names.
    auto* style = source.GetListeStyleCot()->GetElement<StyleCotation>(2);
    const uint32_t texteAttendu = style->GetStyleTexteIndex();
    source.GetListeStyleCot()->Unlock();
    ASSERT_EQ(base.CreerCotaL(source.GetElem(l), &cote), 0);
    source.Unlock();
    ASSERT_GT(base.GetNbElem(), 2u);
    uint32_t textes = 0;
    // IDs 1 and 2 are the copies made above; the exploded pieces start at 3.
    for (uint32_t id = 3; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        EXPECT_EQ(dynamic_cast<CotationL*>(e), nullptr) << id;
        // The leading :: is needed because drafting_tests has a function of the same name, which a
        // using-directive makes visible here.
        if (auto* t = dynamic_cast<::Texte*>(e)) {
            ++textes;
            EXPECT_EQ(t->GetStyleIndex(), texteAttendu) << id;
        }
    }
    base.Unlock();
    // One text for each of the chain's two sub-dimensions.
    EXPECT_EQ(textes, 2u);
}

} // namespace
