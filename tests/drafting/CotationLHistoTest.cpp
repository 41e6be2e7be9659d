// The construction functions of the linear dimension against dimensions worked out by hand: two
// points (the side of the click), a chain of points off the line, radii and diameters of a
// circle, and automatic dimensions across elements (merged crossings, the overall dimension,
// the elements taken, the record's room), with their failures.

#include "CotationTestSupport.h"

#include "elements/drafting/Cercle.h"
#include "elements/drafting/CotationL.h"
#include "foundation/Messages.h"
#include "model/elements/Element3D.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

PntC Normale(double x, double y, double z) {
    PntC p;
    const XVecteur3 v(x, y, z);
    p.Init(&v);
    return p;
}

PntC L(const XPoint3& p) {
    return Libre(p.x, p.y, p.z);
}

// The measured point of chain point i: the point plus its extension length along
// normal x direction.
XPoint3 Mesure(CotationL& c, uint32_t i) {
    XPoint3 p;
    c.GetPt(&p, i);
    XVecteur3 w = c.GetNormal(0) ^ (c.GetExtremiteStockee() - c.GetOrigineStockee());
    w.Normer(1);
    return p + w * c.GetLRappel(i);
}

TEST(CotationLHisto, BetweenTwoPoints) {
    struct Cas {
        XPoint3 clic;
        XPoint3 origine, extremite;
        double e;
    };
    const Cas cas[] = {
        {P(500, 300, 0), P(0, 300, 0), P(1000, 300, 0), -300},
        {P(-80, -300, 0), P(0, -300, 0), P(1000, -300, 0), 300}, // the other side: sign flipped
    };
    for (const Cas& k : cas) {
        CotL c(1);
        c->SetStyleIndex(6);
        Histo h(CotationL::kHistoLineaire,
                {Normale(0, 0, 1), L(P(0, 0, 0)), L(P(1000, 0, 0)), L(k.clic)}, {});
        ASSERT_EQ(c->ExecuteHisto(h.Get()), 0);
        EXPECT_POINT(c->GetOrigineStockee(), k.origine);
        EXPECT_POINT(c->GetExtremiteStockee(), k.extremite);
        EXPECT_EQ(c->GetStyleIndex(), 6); // kept
        ASSERT_EQ(c->GetNbSousCotL(), 1u);
        EXPECT_DOUBLE_EQ(c->GetSousCotL(1)->fLongueur, 1000);
        EXPECT_DOUBLE_EQ(c->GetLRap1F(), k.e);
        EXPECT_DOUBLE_EQ(c->GetSousCotL(1)->fLRappel, k.e);
        EXPECT_POINT(Mesure(*c, 0), P(0, 0, 0));
        EXPECT_POINT(Mesure(*c, 1), P(1000, 0, 0));
    }
    CotL c(1);
    Histo pareil(CotationL::kHistoLineaire,
                 {Normale(0, 0, 1), L(P(5, 5, 0)), L(P(5, 5, 0)), L(P(9, 9, 0))}, {});
    EXPECT_EQ(c->ExecuteHisto(pareil.Get()), -1);
    // A line along the normal is not coherent.
    Histo vertical(CotationL::kHistoLineaire,
                   {Normale(0, 0, 1), L(P(0, 0, 0)), L(P(0, 0, 700)), L(P(9, 0, 0))}, {});
    EXPECT_EQ(c->ExecuteHisto(vertical.Get()), -1);
    Histo inconnu(1599, {Normale(0, 0, 1)}, {});
    EXPECT_EQ(c->ExecuteHisto(inconnu.Get()), -1);
}

TEST(CotationLHisto, AChainOfPointsProjectedOnTheLine) {
    // Four points, one behind its predecessor; the line through the click along x.
    for (double sens : {1.0, -1.0}) {
        CotL c(3);
        Histo h(CotationL::kHistoChaine,
                {Normale(0, 0, 1), Normale(1000 * sens, 0, 0), L(P(0, 0, 0)), L(P(300, 50, 0)),
                 L(P(200, -20, 0)), L(P(700, 0, 0)), L(P(0, 500, 0))},
                {});
        ASSERT_EQ(c->ExecuteHisto(h.Get()), 0) << sens;
        EXPECT_POINT(c->GetOrigineStockee(), P(0, 500, 0));
        EXPECT_POINT(c->GetExtremiteStockee(), P(1000, 500, 0)); // turned towards the last point
        ASSERT_EQ(c->GetNbSousCotL(), 3u);
        EXPECT_DOUBLE_EQ(c->GetSousCotL(1)->fLongueur, 300);
        EXPECT_DOUBLE_EQ(c->GetSousCotL(2)->fLongueur, -100);
        EXPECT_DOUBLE_EQ(c->GetSousCotL(3)->fLongueur, 500);
        EXPECT_DOUBLE_EQ(c->GetLRap1F(), -500);
        const XPoint3 mesures[] = {P(0, 0, 0), P(300, 50, 0), P(200, -20, 0), P(700, 0, 0)};
        for (uint32_t i = 0; i <= 3; ++i)
            EXPECT_POINT(Mesure(*c, i), mesures[i]);
    }
    // More points than the record holds steps for: refused.
    CotL petit(1);
    Histo h(CotationL::kHistoChaine2,
            {Normale(0, 0, 1), Normale(1000, 0, 0), L(P(0, 0, 0)), L(P(300, 50, 0)),
             L(P(200, -20, 0)), L(P(0, 500, 0))},
            {});
    EXPECT_EQ(petit->ExecuteHisto(h.Get()), -1);
    Histo court(CotationL::kHistoChaine,
                {Normale(0, 0, 1), Normale(1000, 0, 0), L(P(0, 0, 0)), L(P(0, 500, 0))}, {});
    EXPECT_EQ(petit->ExecuteHisto(court.Get()), -1);
}

class CotationLRadiale : public AvecDrafting {};

TEST_F(CotationLRadiale, RadiiAndDiametersOfACircle) {
    const uint32_t cercle = Ajoute<Cercle>([&](Cercle& c) {
        c.ICercle(P(1000, 0, 0), P(-1000, 0, 0), P(0, 1000, 0), &base, nullptr);
        c.FlagON(Cercle::kPlein);
    });
    const uint32_t segment = Ajoute<Cercle>([&](Cercle& c) {
        c.ICercle(P(1000, 0, 0), P(-1000, 0, 0), P(0, 1000, 0), &base, nullptr);
    });
    struct Cas {
        uint32_t fonction;
        XPoint3 origine;
        double longueur;
        double decalage;
    };
    const XPoint3 r = P(0, 1500, 0);
    const Cas cas[] = {
        {CotationL::kHistoRayonInt, P(0, 0, 0), 1000, 0},
        {CotationL::kHistoDiametreInt, P(0, -1000, 0), 2000, 0},
        {CotationL::kHistoRayon, P(0, 0, 0), 1000, 1000},        // 1500 - 1000 / 2
        {CotationL::kHistoDiametre, P(0, -1000, 0), 2000, 1500}, // 2500 - 2000 / 2
    };
    for (const Cas& k : cas) {
        CotL c(1);
        c->ICotationL(&base, nullptr, 1);
        Histo h(k.fonction, {Normale(0, 0, 1), Sur(cercle, 1000, 0, 0), L(r)}, {});
        ASSERT_EQ(c->ExecuteHisto(h.Get()), 0) << k.fonction;
        EXPECT_POINT(c->GetOrigineStockee(), k.origine);
        EXPECT_POINT(c->GetExtremiteStockee(), r);
        EXPECT_DOUBLE_EQ(c->GetSousCotL(1)->fLongueur, k.longueur) << k.fonction;
        EXPECT_EQ(c->GetLRap1F(), 1);
        EXPECT_EQ(c->GetSousCotL(1)->fLRappel, 0);
        EXPECT_DOUBLE_EQ(c->GetSousCotL(1)->fDecalage.x, k.decalage) << k.fonction;
        EXPECT_EQ(c->GetSousCotL(1)->fDecalage.y, 0);
    }
    (void)segment;
    // Point 2 must reference a circle; the click must differ from it.
    CotL c(1);
    c->ICotationL(&base, nullptr, 1);
    Histo libre(CotationL::kHistoRayonInt, {Normale(0, 0, 1), L(P(1000, 0, 0)), L(r)}, {});
    EXPECT_EQ(c->ExecuteHisto(libre.Get()), -1);
    Histo rien(CotationL::kHistoRayonInt, {Normale(0, 0, 1), Sur(77, 1000, 0, 0), L(r)}, {});
    EXPECT_EQ(c->ExecuteHisto(rien.Get()), -1);
    Histo meme(CotationL::kHistoRayonInt,
               {Normale(0, 0, 1), Sur(cercle, 0, 1500, 0), L(P(0, 1500, 0))}, {});
    EXPECT_EQ(c->ExecuteHisto(meme.Get()), -1);
    base.Unlock();
}

// An element that the segment of an automatic dimension crosses at given distances (all of them,
// or only the first when walls are taken without their openings).
class Traverse : public Element3D {
public:
    Traverse() { SetTaille(sizeof(Traverse)); }
    uint32_t GetType() const override { return 0x7E; }
    int32_t InterBip(XPoint3&, XPoint3&, double* out, int32_t max) override {
        int32_t n = 0;
        for (; n < fNombre && n < max; ++n)
            out[n] = fDistances[n];
        return n;
    }
    int32_t InterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max) override {
        return InterBip(a, b, out, max < 1 ? max : 1);
    }
    double fDistances[4] = {};
    int32_t fNombre = 0;
};

class CotationLAuto : public AvecDrafting {
protected:
    uint32_t AjouteTraverse(std::vector<double> distances) {
        void* place = base.GetNouveau(sizeof(Traverse));
        auto* t = ::new (place) Traverse;
        t->IElemBase(&base, nullptr);
        for (double d : distances)
            t->fDistances[t->fNombre++] = d;
        EXPECT_EQ(base.AjouterElement(t, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    int16_t Construit(CotationL& c, uint32_t fonction) {
        c.SetBase(&base);
        Histo h(fonction, {Normale(0, 0, 1), L(P(0, 0, 0)), L(P(10000, 0, 0)), L(P(0, -500, 0))},
                {});
        const int16_t code = c.ExecuteHisto(h.Get());
        base.Unlock();
        return code;
    }
    static constexpr uint32_t kHisto = 12 + 4 * 68;
};

TEST_F(CotationLAuto, StepsBetweenTheCrossings) {
    AjouteTraverse({1000, 1200});     // a wall 200 thick
    AjouteTraverse({3000.9, 3000.4}); // two crossings closer than 1: one position
    const uint32_t cache = AjouteTraverse({5000, 5250});
    const std::string texte = GetKorMessage(18);

    CotL c(1, 3 * 64 + kHisto);
    c->SetTexte(1, "mine ^0");
    ASSERT_EQ(Construit(*c, CotationL::kHistoAuto), 0);
    EXPECT_POINT(c->GetOrigineStockee(), P(1000, -500, 0));
    EXPECT_POINT(c->GetExtremiteStockee(), P(11000, -500, 0));
    ASSERT_EQ(c->GetNbSousCotL(), 4u);
    const double longueurs[] = {200, 1800, 2000, 250}; // rounded to 0.1 mm
    for (uint32_t i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(c->GetSousCotL(i)->fLongueur, longueurs[i - 1]) << i;
        EXPECT_DOUBLE_EQ(c->GetSousCotL(i)->fLRappel, 500) << i;
    }
    EXPECT_DOUBLE_EQ(c->GetLRap1F(), 500);
    EXPECT_EQ(TexteCotation(c->GetSousCotL(1)->fTexte), "mine ^0"); // kept
    EXPECT_EQ(TexteCotation(c->GetSousCotL(4)->fTexte), texte);     // a new step's
    EXPECT_EQ(c->GetTaille(), CotationL::Taille(4) + kHisto);

    // The overall dimension: the first and the last crossing.
    CotL total(1, 3 * 64 + kHisto);
    ASSERT_EQ(Construit(*total, CotationL::kHistoAutoTotal), 0);
    ASSERT_EQ(total->GetNbSousCotL(), 1u);
    EXPECT_DOUBLE_EQ(total->GetSousCotL(1)->fLongueur, 4250);

    // Walls without their openings: one crossing each here.
    CotL so(1, 3 * 64 + kHisto);
    ASSERT_EQ(Construit(*so, CotationL::kHistoAutoSO), 0);
    ASSERT_EQ(so->GetNbSousCotL(), 2u);
    EXPECT_DOUBLE_EQ(so->GetSousCotL(1)->fLongueur, 2000);

    // A hidden element counts for 1501, not for 1516; a dead one for neither.
    base.GetElem(cache)->FlagOFF(ElemBase::kAffCalque);
    base.Unlock();
    CotL sel(1, 3 * 64 + kHisto);
    ASSERT_EQ(Construit(*sel, CotationL::kHistoAutoSel), 0);
    EXPECT_EQ(sel->GetNbSousCotL(), 2u);
    base.GetElem(cache)->FlagON(ElemBase::kMort);
    base.Unlock();
    CotL tous(1, 3 * 64 + kHisto);
    ASSERT_EQ(Construit(*tous, CotationL::kHistoAuto), 0);
    EXPECT_EQ(tous->GetNbSousCotL(), 2u);

    // The record's room bounds the steps.
    CotL etroit(1, kHisto);
    ASSERT_EQ(Construit(*etroit, CotationL::kHistoAuto), 0);
    EXPECT_EQ(etroit->GetNbSousCotL(), 1u);
    CotL sansPlace(1);
    EXPECT_EQ(Construit(*sansPlace, CotationL::kHistoAuto), -1);
}

TEST_F(CotationLAuto, FewerThanTwoPositionsFail) {
    AjouteTraverse({1000, 1000.5});
    CotL c(1, 3 * 64 + kHisto);
    EXPECT_EQ(Construit(*c, CotationL::kHistoAuto), -1);
    double t[4] = {5, 10};
    uint32_t n = 2;
    InserTab(7, t, &n);
    InserTab(10.5, t, &n);
    InserTab(1, t, &n);
    ASSERT_EQ(n, 4u);
    EXPECT_EQ(t[0], 1);
    EXPECT_EQ(t[2], 7);
    EXPECT_EQ(t[3], 10);
}

} // namespace
