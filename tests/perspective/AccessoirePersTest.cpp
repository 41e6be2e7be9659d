// A 3D accessory in a whole hidden-line run: its library's segment, placed by the accessory,
// is hidden by the box mask of an element standing in front of it (a wall's stand-in), as the
// same segment would be in the model itself; its estimates count each copy.

#include "PerspectiveTestSupport.h"
#include "hidden/PiecesTestSupport.h"

#include "elements/building/Accessoire3D.h"
#include "hidden/BaseDDPers.h"
#include "hidden/CoupSeg.h"
#include "hidden/Faclip.h"
#include "hidden/PersSeg.h"
#include "model/lists/BddListe.h"
#include "model/settings/PersParam.h"
#include "perspective/ServicesPers.h"

#include "foundation/TMemo.h"

#include <memory>
#include <string>
#include <vector>

namespace perspective_tests {
namespace {

// A segment from a to b of the library, drawn where its database places it.
class KindSegment : public Element3D {
public:
    static constexpr uint32_t kType = 0xF8;
    KindSegment() { SetTaille(sizeof(KindSegment)); }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override {
        XPoint3 p = a, q = b;
        GetBase()->TransformePt(&p);
        GetBase()->TransformePt(&q);
        SetEncombrement(XPoint3(std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)),
                        XPoint3(std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)));
        return 1;
    }
    uint32_t GetTailleSeg() const override { return PersSeg::EvalueTaille(); }
    void CreeSeg(PrmPers& prm) const override {
        XPoint3 p = a, q = b;
        GetBase()->TransformePt(&p);
        GetBase()->TransformePt(&q);
        prm.GetObjet()->AjouteSeg(p, q, GetAttributPers(*this, prm));
    }
    XPoint3 a, b;
};

// An element whose mask is the hiding mask of its box, the box lo-hi where its database places
// it. With a section, it stands for the section's driver and adds the mask of the middle slab.
class KindMur : public Element3D {
public:
    static constexpr uint32_t kType = 0xF7;
    KindMur() { SetTaille(sizeof(KindMur)); }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override {
        XPoint3 p = lo, q = hi;
        GetBase()->TransformePt(&p);
        GetBase()->TransformePt(&q);
        SetEncombrement(XPoint3(std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)),
                        XPoint3(std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)));
        return 1;
    }
    XPoint3 lo, hi{100, 100, 100};
    uint32_t GetTailleMasque() const override { return 2 * Faclip::EvalueTaille(16); }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return GetTailleMasque(); }
    void CreeMasque(PrmPers& prm) const override {
        GetVolume().CalculMasque(prm);
        if (prm.GetCoupe()->GetNbPlan() == 2) prm.GetCoupe()->CreeMasqueInterPlan(prm, 1);
    }
    void CreeMasqueCoupe(PrmPers& prm) const override { CreeMasque(prm); }
};

class ListeBibliotheque : public BddListe {
public:
    BaseDD* GetAccBase(uint32_t id) override {
        return id == 1 ? gBibliotheque : id == 2 ? gMur : nullptr;
    }
    static inline BaseDD* gBibliotheque = nullptr;
    static inline BaseDD* gMur = nullptr;
};

void Collecte(const PersObj& o, std::vector<const PersSeg*>& segs) {
    if (o.GetType() == PersObj::kTypeSeg) segs.push_back(static_cast<const PersSeg*>(&o));
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Collecte(*m, segs);
}

class AccessoirePers : public PersTest {
protected:
    void SetUp() override {
        PersTest::SetUp();
        ScopedTestKinds::Add<KindSegment>(KindSegment::kType);
        ScopedTestKinds::Add<KindMur>(KindMur::kType);
        CoupSeg::InitSurplu(pool.Debut(), pool.Octets());
        ASSERT_EQ(bibliotheque.IBaseDD(nullptr, 0, 0), 0);
        ListeBibliotheque::gBibliotheque = &bibliotheque;
        ASSERT_EQ(mur.IBaseDD(nullptr, 0, 0), 0);
        ListeBibliotheque::gMur = &mur;
        auto* m = NouvelElement<KindMur>(mur);
        m->FlagON(ElemBase::kTrace | ElemBase::kPickable | ElemBase::kSelectionnable);
        m->FlagOFF(ElemBase::kMort);
        Ajoute(mur, m);
        mur.Unlock();
        base.SetAcc3BaseListe(new ListeBibliotheque);
        // The library: a segment (0, 0, 50)-(500, 0, 50).
        auto* s = NouvelElement<KindSegment>(bibliotheque);
        s->a = XPoint3(0, 0, 50);
        s->b = XPoint3(500, 0, 50);
        s->FlagON(ElemBase::kTrace | ElemBase::kPickable | ElemBase::kSelectionnable);
        s->FlagOFF(ElemBase::kMort);
        Ajoute(bibliotheque, s);
        bibliotheque.Unlock();
        // The wall's stand-in in front: its box (0, 0, 0)-(100, 100, 100).
        Add<KindMur>()->CalculEncombrement();
        // The accessory: the library's origin at (-200, 500, 0), in two copies 1000 apart
        // along z (the second far above the wall).
        auto* a = Add<Accessoire3D>();
        a->SetBibID(1);
        a->SetOrigine(XPoint3(-200, 500, 0));
        a->SetInsertPtType(-1);
        a->SetRepetition(XVecteur3(0, 0, 1000), 2, XVecteur3(), 1);
        accessoire = a->GetID();
        base.Unlock();
        // The accessory's box, as the view's redraw leaves it.
        base.GetElem(accessoire)->CalculEncombrement();
        base.Unlock();
    }
    void TearDown() override {
        CoupSeg::ResetSurplu();
        if (memo) memo->Unlock();
        memo.reset();
        run.reset();
        PersTest::TearDown();
        bibliotheque.Unlock();
        mur.Unlock();
        ListeBibliotheque::gBibliotheque = nullptr;
        ListeBibliotheque::gMur = nullptr;
    }

    // A run in a parallel view along y (between the planes when given); its segments.
    std::vector<const PersSeg*> Calcule(const std::vector<XPlan>& plans = {}) {
        PersParam reglages;
        const VueTemoin vue{Direction(0, -1, 0), XPoint3()};
        run = std::make_unique<PrmPers>();
        run->Init(&base, &vue, nullptr, &reglages, nullptr);
        if (!plans.empty()) run->GetCoupe()->SetPlan(plans.data(), int32_t(plans.size()), 1);
        base.Unlock();
        memo = std::make_unique<TMemo>();
        std::vector<const PersSeg*> segs;
        EXPECT_EQ(CalculPers(base, run.get(), memo.get(), nullptr, 1), 0);
        Collecte(*run->GetObjet(), segs);
        return segs;
    }

    Arene pool{200000};
    std::unique_ptr<PrmPers> run;
    BaseDD bibliotheque;
    BaseDD mur;
    uint32_t accessoire = 0;
    std::unique_ptr<TMemo> memo;
};

TEST_F(AccessoirePers, TheAccessoryIsHiddenBehindTheWall) {
    // Each copy of the library's segment, with the group of the copies.
    EXPECT_EQ(base.GetElem(accessoire)->GetTailleSeg(),
              2 * (PersGroupe::EvalueTaille() + PersSeg::EvalueTaille()));
    base.Unlock();
    const std::vector<const PersSeg*> segs = Calcule();
    ASSERT_EQ(segs.size(), 2u);

    // The first copy, (-200, 500, 50)-(300, 500, 50) seen along y, loses what the wall's box
    // (widened by 10, its silhouette shifted out by the plane tolerance) covers, -10.1 to 110.1;
    // the second, at z = 1050, is whole.
    const double e = XPlan::fEcart;
    EXPECT_TRUE(
        Egales(Visibles(segs[0]->GetCoupe()), {{0, (190 - e) / 500}, {(310 + e) / 500, 1}}));
    EXPECT_TRUE(Egales(Visibles(segs[1]->GetCoupe()), {{0, 1}}));
    // The library is left unplaced.
    EXPECT_FALSE(bibliotheque.UseMatrice());
    EXPECT_EQ(Anomalies(874, "Accessoire3D"), 0);
}

TEST_F(AccessoirePers, AnAccessoryHidesWhatLiesBehindIt) {
    // The wall now comes from a library placed at the origin, and the first copy of the segment
    // library is the only one: the accessory's masks hide it as the wall did.
    base.GetElem(1)->FlagON(ElemBase::kMort);
    auto* segments = static_cast<Accessoire3D*>(base.GetElem(accessoire));
    segments->SetRepetition(XVecteur3(), 1, XVecteur3(), 1);
    segments->CalculEncombrement();
    base.Unlock();
    auto* a = Add<Accessoire3D>();
    a->SetBibID(2);
    a->SetInsertPtType(-1);
    a->CalculEncombrement();
    base.Unlock();
    const std::vector<const PersSeg*> segs = Calcule();
    ASSERT_EQ(segs.size(), 1u);
    const double e = XPlan::fEcart;
    EXPECT_TRUE(
        Egales(Visibles(segs[0]->GetCoupe()), {{0, (190 - e) / 500}, {(310 + e) / 500, 1}}));
    EXPECT_FALSE(mur.UseMatrice());
}

TEST_F(AccessoirePers, BetweenTwoSectionPlanesOnlyTheSlabIsShown) {
    // One copy of a library segment rising from z = -100 to 300 as it goes from x = -200 to 300
    // once placed; the section keeps 0.1 <= z <= 99.9, less the wall's shadow -10.1 <= x <= 110.1
    // (shifted out by the plane tolerance), which the segment enters at t = 0.3798.
    auto* s = static_cast<KindSegment*>(bibliotheque.GetElem(1));
    s->a = XPoint3(0, 0, -100);
    s->b = XPoint3(500, 0, 300);
    bibliotheque.Unlock();
    auto* a = static_cast<Accessoire3D*>(base.GetElem(accessoire));
    a->SetRepetition(XVecteur3(), 1, XVecteur3(), 1);
    a->CalculEncombrement();
    base.Unlock();
    const std::vector<const PersSeg*> segs =
        Calcule({XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)),
                 XPlan(XPoint3(0, 0, 100), XVecteur3(0, 0, 1))});
    ASSERT_EQ(segs.size(), 1u);
    const double e = XPlan::fEcart;
    EXPECT_TRUE(Egales(Visibles(segs[0]->GetCoupe()), {{(100 + e) / 400, (190 - e) / 500}}));
}

TEST_F(AccessoirePers, TheAccessorysObjectsLieOnItsLayerUnlessMadeOneKindAtATime) {
    auto* s = static_cast<KindSegment*>(bibliotheque.GetElem(1));
    s->SetCalque(2);
    bibliotheque.Unlock();
    base.GetElem(accessoire)->SetCalque(3);
    base.Unlock();
    // In a run the accessory's objects (CreeObj) take its layer.
    const std::vector<const PersSeg*> segs = Calcule();
    ASSERT_EQ(segs.size(), 2u);
    for (const PersSeg* seg : segs)
        EXPECT_EQ(seg->GetAttribut().GetLayer(), 3u);
    // Its section objects too; its segments made alone keep the library's layer.
    const ElemBase& a = *base.GetElem(accessoire);
    base.Unlock();
    struct Cas {
        const char* nom;
        void (*cree)(const ElemBase&, PrmPers&);
        uint32_t calque;
    };
    const Cas cas[] = {
        {"section objects", [](const ElemBase& e, PrmPers& p) { e.CreeObjCoupe(p); }, 3},
        {"segments", [](const ElemBase& e, PrmPers& p) { e.CreeSeg(p); }, 2},
    };
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        prm.SetPlace(arene.Debut(), 40000, 20000, 40000);
        c.cree(a, prm);
        std::vector<const PersSeg*> crees;
        Collecte(*prm.GetObjet(), crees);
        ASSERT_FALSE(crees.empty());
        for (const PersSeg* seg : crees)
            EXPECT_EQ(seg->GetAttribut().GetLayer(), c.calque);
    }
}

// A library element that notes every hook, in an accessory of 3 x 2 copies: each accessory hook
// hands it to the element's hook six times, into one member group of the block (its section
// mask hooks add a mask each, after the accessory's box mask); the masks with section objects
// make one member group per copy.
TEST_F(AccessoirePers, EachHookVisitsEveryCopyIntoOneSubBlock) {
    // The library's segment takes no part here.
    bibliotheque.GetElem(1)->FlagON(ElemBase::kMort);
    auto* t = NouvelElement<KindTrace>(bibliotheque);
    t->masqueSection = true;
    t->FlagON(ElemBase::kTrace | ElemBase::kPickable | ElemBase::kSelectionnable);
    t->FlagOFF(ElemBase::kMort);
    const uint32_t trace = Ajoute(bibliotheque, t);
    bibliotheque.Unlock();
    auto* a = static_cast<Accessoire3D*>(base.GetElem(accessoire));
    a->SetRepetition(XVecteur3(0, 0, 1000), 3, XVecteur3(1000, 0, 0), 2);
    base.Unlock();
    const std::string id = std::to_string(trace);
    struct Cas {
        const char* nom;
        void (*cree)(Accessoire3D&, PrmPers&);
        std::string note;
        int32_t masques; // new members of the mask list
    };
    const Cas cas[] = {
        {"section objects", [](Accessoire3D& e, PrmPers& p) { e.CreeObjCoupe(p); }, "K", 0},
        {"objects without section", [](Accessoire3D& e, PrmPers& p) { e.CreeObjSansCoupe(p); }, "N",
         0},
        {"cut faces", [](Accessoire3D& e, PrmPers& p) { e.CreeFaceCoupe(p, 1); }, "F1:", 0},
        {"cut faces alone", [](Accessoire3D& e, PrmPers& p) { e.CreeFaceCoupeSeule(p, 1); },
         "G1:", 0},
        {"objects in a slab", [](Accessoire3D& e, PrmPers& p) { e.CreeObjInterCoupe(p, 2); },
         "I2:", 0},
        {"oriented objects", [](Accessoire3D& e, PrmPers& p) { e.CreeObjOrient(p); }, "Z", 0},
        {"masks without section", [](Accessoire3D& e, PrmPers& p) { e.CreeMasqueSansCoupe(p); },
         "R", 1},
        {"masks of a slab", [](Accessoire3D& e, PrmPers& p) { e.CreeMasqueInterCoupe(p, 1); },
         "Q1:", 1},
        {"masks then section objects", [](Accessoire3D& e, PrmPers& p) { e.CreeObjMasqueCoupe(p); },
         "X", 6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gJournal.clear();
        prm.SetPlace(arene.Debut(), 40000, 20000, 40000);
        const int32_t avant = prm.GetMasque()->GetNb();
        Accessoire3D& acc = *static_cast<Accessoire3D*>(base.GetElem(accessoire));
        c.cree(acc, prm);
        base.Unlock();
        std::string attendu;
        for (int i = 0; i < 6; ++i)
            attendu += (attendu.empty() ? "" : " ") + c.note + id;
        EXPECT_EQ(Journal(), attendu);
        EXPECT_EQ(prm.GetMasque()->GetNb() - avant, c.masques);
        EXPECT_FALSE(bibliotheque.UseMatrice());
    }
    // The section-mask estimate counts its header once and the element at every copy.
    PrmPers& p = prm;
    const uint32_t element = bibliotheque.GetElem(trace)->FGetTailleMasqueCoupe(p);
    bibliotheque.Unlock();
    EXPECT_EQ(base.GetElem(accessoire)->GetTailleMasqueCoupe(p),
              EqListe::EvalueTaille() + Faclip::EvalueTaille(11) + 6 * element);
    base.Unlock();
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

// A block without groups: each visitor's sub-block cannot be opened, and each hook records its
// visitor's anomaly once and makes nothing; the walk of the masks with section objects records
// its own. Without a library the walks record theirs (873 for the walks that may change the
// elements, 874 for the others); the masks with section objects walk nothing, silently.
TEST_F(AccessoirePers, FailuresRecordTheVisitorsAnomalies) {
    Accessoire3D& a = *static_cast<Accessoire3D*>(base.GetElem(accessoire));
    base.Unlock();
    PrmPers vide;
    vide.SetFiltre(1, 1, 1, 1);
    struct Cas {
        void (*cree)(Accessoire3D&, PrmPers&);
        int32_t code;
        const char* classe;
    };
    const Cas cas[] = {
        {[](Accessoire3D& e, PrmPers& p) { e.CreeSeg(p); }, 796, "PersAccCreeSeg"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeObj(p); }, 799, "PersAccCreeObj"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeObjOrient(p); }, 800, "PersAccCreeObjOrient"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeVolume(p); }, 801, "PersAccCreeVolume"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeMasqueCoupe(p); }, 804, "PersAccCreeMasqueCoupe"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeMasqueSansCoupe(p); }, 805,
         "PersAccCMasqueSansCoupe"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeMasqueInterCoupe(p, 0); }, 806,
         "PersAccCMasqueInterCoupe"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeObjCoupe(p); }, 807, "PersAccCObjCoupe"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeObjSansCoupe(p); }, 808, "PersAccCObjSansCoupe"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeFaceCoupe(p, 0); }, 809, "PersAccCFaceCoupe"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeFaceCoupeSeule(p, 0); }, 810,
         "PersAccCFaceCoupeSeule"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeObjInterCoupe(p, 0); }, 811,
         "PersAccCObjInterCoupe"},
        {[](Accessoire3D& e, PrmPers& p) { e.CreeObjMasqueCoupe(p); }, 875, "Accessoire3D"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        gBilanPers.Init();
        c.cree(a, vide);
        EXPECT_EQ(Anomalies(c.code, c.classe), 1);
        EXPECT_FALSE(bibliotheque.UseMatrice());
    }
    gBilanPers.Init();
    a.SetBibID(5);
    a.CreeObjOrient(prm);
    a.CreeObjCoupe(prm);
    a.CreeObjMasqueCoupe(prm);
    EXPECT_EQ(Anomalies(873, "Accessoire3D"), 1);
    EXPECT_EQ(Anomalies(874, "Accessoire3D"), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 2);
}

} // namespace
} // namespace perspective_tests
