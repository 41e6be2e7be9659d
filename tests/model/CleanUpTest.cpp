// Consistency repair: a base seeded with each inconsistency the repair knows, its report against a
// hand-written fixture byte for byte, what it killed, relinked, reset and recounted; a clean base
// (only the end of the report, yet compacted, regenerated and a new operation); a report that
// cannot be written (the repairs still made).

#include "ElemTestKinds.h"

#include "model/services/BlocServices.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/lists/LCalque.h"

#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Every kind the repair looks at, by the type code the test gives: blocks with their corners,
// openings, meshes with their face kind, joins with the face of their father they hold,
// dimensions with their two ends, circles and segments that may be degenerate.
class KindRepare : public Element3D {
public:
    KindRepare() { SetTaille(sizeof(KindRepare)); }
    uint32_t GetType() const override { return type; }
    void GetName(std::string& name) const override {
        name = type == BaseDD::kTypeSegment ? "Seg" : "Test";
    }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t ExecuteHisto(Historique*) override {
        ++executions;
        return 0;
    }
    bool IsCoherent() override { return coherent; }
    void GetOrigine(XPoint3* p) override { *p = origine; }
    int16_t GetExtremite(XPoint3* p) override {
        if (!avecExtremite) return -1;
        *p = extremite;
        return 0;
    }
    // The plane of face n, made recognisable: through (n, 0, 0).
    void GetPlan(XPlan& plan, uint32_t n) override {
        plan = XPlan(XPoint3(double(n), 0, 0), XVecteur3(0, 0, 1));
    }

    uint32_t type = 0xF1;
    bool coherent = true;
    XPoint3 origine;
    XPoint3 extremite;
    bool avecExtremite = false;
    int32_t genreMF = -1;
    int16_t faceRaccord = -1;
    bool horsBloc = false;
    XPoint3 bas[4];
    XPoint3 haut[4];
    uint32_t aretes = 0;
    int executions = 0;
};

KindRepare& K(ElemBase* e) {
    return *static_cast<KindRepare*>(e);
}

// The block geometry and the engine's tests, answered from the test kinds.
class Services : public BlocServices {
public:
    int32_t GetTypeMF(ElemBase& mesh) override { return K(&mesh).genreMF; }
    bool GetPtBasHaut(ElemBase& block, XPoint3* bas, XPoint3* haut) override {
        for (int i = 0; i < 4; ++i) {
            bas[i] = K(&block).bas[i];
            haut[i] = K(&block).haut[i];
        }
        return true;
    }
    void AjusteSurPlan(ElemBase& block, XPlan& plane, int16_t face, uint8_t option) override {
        ajustements.push_back({block.GetID(), face, plane.GetOrigine().x, option});
    }
    int16_t GetEnfantRaccord(ElemBase& block, int16_t face, ElemBase** join,
                             uint8_t option) override {
        EXPECT_EQ(option, 1);
        uint32_t steps = 100;
        for (ElemBase* e = block.GetFirstEnfant(); e && steps-- > 0; e = block.GetNextEnfant(e)) {
            uint32_t t = e->GetType();
            if ((t == 15 || t == 16) && K(e).faceRaccord == face) {
                *join = e;
                return int16_t(t);
            }
        }
        return 0;
    }
    void VisibiliteON(ElemBase& block, uint32_t bits) override { K(&block).aretes |= bits; }
    // Coplanar when the volume spanned from the first corner is exactly 0.
    bool EstCoplanaire(const XPoint3* c) override {
        return ((c[1] - c[0]) ^ (c[2] - c[0])) * (c[3] - c[0]) == 0;
    }
    bool OuvertureHorsBloc(ElemBase& opening, ElemBase& father) override {
        ouvertures.push_back({opening.GetID(), father.GetID()});
        return K(&opening).horsBloc;
    }

    struct Ajustement {
        uint32_t bloc;
        int16_t face;
        double plan; // the x of the plane's origin: the face GetPlan was asked for
        uint8_t option;
    };
    std::vector<Ajustement> ajustements;
    std::vector<std::pair<uint32_t, uint32_t>> ouvertures;
};

// A saved drawing and a work environment with the given working plane.
ElemD Dessin(XPoint3 o, XVecteur3 n) {
    ElemD d;
    d.SetPlanTravail(o, n);
    return d;
}

EnvironnementTrv Environnement(XPoint3 o, XVecteur3 n) {
    EnvironnementTrv e;
    e.SetName("Vue");
    e.SetPlan(o, n);
    return e;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class CleanUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(BaseDD::AtLaunch(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
        gBlocServices.Install(&services);
    }
    void TearDown() override {
        base.Unlock();
        gBlocServices.Reset();
        BaseDD::AtExit();
    }

    // An element of that type with its parents (not linked yet); its ID.
    uint32_t Add(uint32_t type, uint32_t father = 0, uint32_t mother = 0,
                 void (*fill)(KindRepare&) = nullptr) {
        base.Unlock();
        KindRepare* e = NouvelElement<KindRepare>(base);
        e->type = type;
        e->SetIDPere(father);
        e->SetIDMere(mother);
        if (fill) fill(*e);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        return id;
    }
    // The same with a history made by function, naming the elements refs (one point each).
    uint32_t AddHisto(uint32_t type, uint32_t function, std::vector<uint32_t> refs,
                      void (*fill)(KindRepare&) = nullptr, uint32_t father = 0) {
        base.Unlock();
        Historique* h = nullptr;
        KindRepare* e =
            NouvelElement<KindRepare>(base, true, function, uint32_t(refs.size()), 0, &h);
        e->type = type;
        e->SetIDPere(father);
        for (uint32_t i = 0; i < refs.size(); ++i)
            h->SetPntC(Sur(refs[i], 0), i + 1);
        if (fill) fill(*e);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        return id;
    }
    void Relink(uint32_t parent) {
        base.GetElem(parent)->MiseAJourFamille(0);
        base.Unlock();
    }
    KindRepare& E(uint32_t id) { return K(base.GetElem(id)); }
    bool Dead(uint32_t id) { return E(id).Is(ElemBase::kMort); }
    std::string Rapport() { return ReadFileBytes(home.Preferences() / "CleanUp.txt"); }

    ScopedXdgHome home;
    Services services;
    BaseDD base;
};

void Coherent(KindRepare& e) {
    e.coherent = true;
}

TEST_F(CleanUpTest, SeededBaseReportedRepairedAndRecounted) {
    constexpr uint32_t kBloc = BaseDD::kTypeBloc;
    constexpr uint32_t kMF = BaseDD::kTypeMultiFace;
    constexpr uint32_t kAction = ElemBase::kTypeAction;

    // Block 1, coherent, with its door frame, opening, meshes and a join at face 2.
    ASSERT_EQ(Add(kBloc), 1u);
    ASSERT_EQ(Add(5, 1), 2u); // a door frame straight in a block
    // Block 3: incoherent; its bottom has a raised corner, its top and side 2 are skew.
    ASSERT_EQ(
        Add(kBloc, 0, 0,
            [](KindRepare& b) {
                b.coherent = false;
                const XPoint3 bas[4] = {{0, 0, 0}, {100, 0, 0}, {100, 10, 0}, {0, 10, 5}};
                const XPoint3 haut[4] = {{0, 0, 30}, {100, 0, 40}, {100, 12, 30}, {0, 10, 30}};
                for (int i = 0; i < 4; ++i) {
                    b.bas[i] = bas[i];
                    b.haut[i] = haut[i];
                }
            }),
        3u);
    ASSERT_EQ(Add(ElemBase::kTypeOuverture, 1, 0, [](KindRepare& o) { o.horsBloc = true; }), 4u);
    ASSERT_EQ(Add(kMF, 1, 0, [](KindRepare& m) { m.genreMF = 2; }), 5u);
    ASSERT_EQ(Add(kMF, 1, 0, [](KindRepare& m) { m.genreMF = 2; }), 6u); // double
    ASSERT_EQ(Add(kMF, 1, 0, [](KindRepare& m) { m.genreMF = 3; }), 7u); // no join at face 3
    ASSERT_EQ(Add(16, 1, 3, [](KindRepare& j) { j.faceRaccord = 2; }), 8u);
    auto dimension = [](KindRepare& d) {
        d.origine = XPoint3(5, 5, 0);
        d.extremite = XPoint3(5, 5, 0);
        d.avecExtremite = true;
    };
    ASSERT_EQ(Add(BaseDD::kTypeCotationL, 0, 0, dimension), 9u);
    ASSERT_EQ(Add(BaseDD::kTypeCotationL, 0, 0,
                  [](KindRepare& d) {
                      d.extremite = XPoint3(10, 0, 0);
                      d.avecExtremite = true;
                  }),
              10u);
    ASSERT_EQ(Add(BaseDD::kTypeSegment), 11u);
    // Segment 12, degenerate, built on 11 (twice), 10 and the mesh 5.
    ASSERT_EQ(AddHisto(BaseDD::kTypeSegment, 5, {11, 11, 10, 5},
                       [](KindRepare& s) { s.coherent = false; }),
              12u);
    ASSERT_EQ(Add(BaseDD::kTypeSegment, 0, 0, [](KindRepare& s) { s.coherent = false; }), 13u);
    ASSERT_EQ(Add(15, 1), 14u);       // a join without mother
    ASSERT_EQ(Add(kAction), 15u);     // given block 3 as father after the chains are made
    ASSERT_EQ(Add(0xF1, 15), 16u);    // the edit's child
    ASSERT_EQ(Add(kAction, 99), 17u); // a father that does not exist
    ASSERT_EQ(Add(kAction, 1), 18u);
    ASSERT_EQ(Add(0xF1), 19u); // given block 3 as father after the chains are made
    ASSERT_EQ(Add(0xF1, 0, 77), 20u);
    ASSERT_EQ(AddHisto(BaseDD::kTypeCercle, 7, {}, [](KindRepare& c) { c.coherent = false; }), 21u);
    ASSERT_EQ(Add(BaseDD::kTypeCercle, 0, 0, [](KindRepare& c) { c.coherent = false; }), 22u);
    ASSERT_EQ(Add(0xF1, 22), 23u);
    ASSERT_EQ(Add(0xF1), 24u);
    ASSERT_EQ(AddHisto(kMF, 1899, {}), 25u);
    ASSERT_EQ(Add(kMF), 26u);
    ASSERT_EQ(Add(kMF), 27u);
    ASSERT_EQ(AddHisto(kMF, 5, {}), 28u);
    for (uint32_t parent : {1u, 3u, 15u, 22u})
        Relink(parent);
    E(15).SetIDPere(3);
    E(19).SetIDPere(3);
    E(24).SetIDFrereP(5);
    E(26).FlagOFF(ElemBase::kPickable);
    E(27).FlagON(ElemBase::kPickable);
    // The uses: 11 counted 3 for 2 references, 10 counted 0 for 1, mesh 5 right at 1.
    E(11).IncNbUtilisation(1);
    E(10).IncNbUtilisation(-1);
    ASSERT_EQ(E(5).GetNbUtilisation(), 1);
    base.Unlock();

    // Drawings: 1 sound, 2 to 4 with an infinity or a not-a-number; environments 1 and 3 bad.
    DListe* dessins = base.GetDrawingListe();
    ASSERT_NE(dessins, nullptr);
    for (const ElemD& d : {Dessin({1, 2, 3}, {0, 1000, 0}), Dessin({1, 2, 3}, {0, 0, kInf}),
                           Dessin({kNaN, 0, 0}, {0, 0, 1000}), Dessin({0, 0, 0}, {-kInf, 0, 1})})
        ASSERT_NE(dessins->Liste::Ajouter(&d), 0u);
    EnvListe* envs = base.GetListeEnvTrv();
    for (const EnvironnementTrv& e :
         {Environnement({0, 0, 0}, {kNaN, 0, 1}), Environnement({4, 5, 6}, {1, 0, 0}),
          Environnement({0, kInf, 0}, {0, 0, 1})})
        ASSERT_NE(envs->Ajouter(&e), 0u);

    // Layer 3 erased while mesh 27 lies on it; layer 4 erased and empty.
    LCalque* calques = base.GetListeCalque();
    ASSERT_EQ(calques->AddECalque("Trois"), 3u);
    ASSERT_EQ(calques->AddECalque("Quatre"), 4u);
    E(27).SetCalque(3);
    base.Unlock();
    ASSERT_EQ(calques->GetElement<ECalque>(3)->Effacer(), 1);
    ASSERT_EQ(calques->GetElement<ECalque>(4)->Effacer(), 1);
    calques->Unlock();

    const uint32_t fonction = base.GetNOFonc();
    base.CleanUp();

    EXPECT_EQ(HexDump(Rapport()), HexDump(LoadHexFixture("model/CleanUp-rapport.hex")));

    // A new operation; the base compacted (9 records dropped) and regenerated twice.
    EXPECT_EQ(base.GetNOFonc(), fonction + 1);
    ASSERT_EQ(base.GetNbElem(), 19u);
    EXPECT_EQ(base.IsLocked(), false);
    // New IDs: 1 1, 3 2, 5 3, 8 4, 10 5, 11 6, 12 7, 13 8, 18 9, 19 10, 20 11, 21 12, 22 13,
    // 23 14, 24 15, 25 16, 26 17, 27 18, 28 19.
    EXPECT_EQ(E(7).executions, 2);
    EXPECT_EQ(E(19).executions, 2);
    // Killed after the compaction, with the new operation's number; the others live.
    const std::vector<uint32_t> morts = {8, 10, 13, 14, 16, 17};
    for (uint32_t id = 1; id <= 19; ++id) {
        SCOPED_TRACE(id);
        bool mort = std::find(morts.begin(), morts.end(), id) != morts.end();
        EXPECT_EQ(Dead(id), mort);
        if (mort) {
            EXPECT_EQ(E(id).GetDeces(), fonction + 1);
        }
    }
    // The kept mesh, the join and the linked edit are still in block 1's chain.
    std::vector<uint32_t> chaine;
    ElemBase* bloc = base.GetElem(1);
    for (ElemBase* e = bloc->GetFirstEnfant(); e; e = bloc->GetNextEnfant(e))
        chaine.push_back(e->GetID());
    EXPECT_EQ(chaine, (std::vector<uint32_t>{3, 4, 9}));
    // Recounted uses: 11 now 2; 10 left at 0; the mesh still 1.
    EXPECT_EQ(E(6).GetNbUtilisation(), 2);
    EXPECT_EQ(E(5).GetNbUtilisation(), 0);
    EXPECT_EQ(E(3).GetNbUtilisation(), 1);
    // Histories kept by the elements reported "for info".
    EXPECT_TRUE(E(7).HasHistorique());
    EXPECT_TRUE(E(12).HasHistorique());
    EXPECT_EQ(E(15).GetIDFrereP(), 0u);
    // The compaction made the missing mother none: nothing to report.
    EXPECT_EQ(E(11).GetIDMere(), 0u);
    // Every block's edges shown again; block 3's skew faces moved onto the planes of faces
    // 4, 5 and 2.
    EXPECT_EQ(E(1).aretes, 0x3FFFFu);
    EXPECT_EQ(E(2).aretes, 0x3FFFFu);
    ASSERT_EQ(services.ajustements.size(), 3u);
    const int16_t faces[3] = {4, 5, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(services.ajustements[i].bloc, 3u);
        EXPECT_EQ(services.ajustements[i].face, faces[i]);
        EXPECT_EQ(services.ajustements[i].plan, faces[i]);
        EXPECT_EQ(services.ajustements[i].option, 0);
    }
    EXPECT_EQ(services.ouvertures, (std::vector<std::pair<uint32_t, uint32_t>>{{4, 1}}));
    base.Unlock();

    // Working planes: drawings reset as planes (normal of length 1000), environments to the
    // plain vertical.
    auto plan = [this](Liste* l, uint32_t id) {
        std::pair<XPoint3, XVecteur3> r;
        if (l == base.GetDrawingListe()) {
            l->GetElement<ElemD>(id)->GetPlanTravail(r.first, r.second);
        } else {
            auto* e = l->GetElement<EnvironnementTrv>(id);
            r = {e->GetPlanPoint(), e->GetPlanNormale()};
        }
        l->Unlock();
        return r;
    };
    using Plan = std::pair<XPoint3, XVecteur3>;
    EXPECT_EQ(plan(dessins, 1), Plan({1, 2, 3}, {0, 1000, 0}));
    for (uint32_t id : {2u, 3u, 4u})
        EXPECT_EQ(plan(dessins, id), Plan({0, 0, 0}, {0, 0, 1000})) << id;
    EXPECT_EQ(plan(envs, 1), Plan({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(plan(envs, 2), Plan({4, 5, 6}, {1, 0, 0}));
    EXPECT_EQ(plan(envs, 3), Plan({0, 0, 0}, {0, 0, 1}));

    // Layer 3 back and shown; its mesh shown but not selectable; layer 4 still erased.
    auto* trois = calques->GetElement<ECalque>(3);
    EXPECT_FALSE(trois->EstEffacable());
    EXPECT_EQ(trois->GetState(), ECalque::kVisible);
    EXPECT_TRUE(calques->GetElement<ECalque>(4)->EstEffacable());
    calques->Unlock();
    EXPECT_TRUE(E(18).Is(ElemBase::kAffCalque));
    EXPECT_FALSE(E(18).Is(ElemBase::kSelectionnable));
    base.Unlock();
}

TEST_F(CleanUpTest, CleanBaseGivesOnlyTheEndYetIsCompactedAndRegenerated) {
    ASSERT_EQ(Add(BaseDD::kTypeBloc), 1u);
    ASSERT_EQ(Add(0xF1), 2u);
    ASSERT_EQ(AddHisto(BaseDD::kTypeSegment, 5, {1}), 3u);
    // A dead element no one names goes at the compaction; it is not a finding.
    E(2).Tuer(base.GetNOFonc());
    base.Unlock();
    const uint32_t fonction = base.GetNOFonc();

    base.CleanUp();

    EXPECT_EQ(Rapport(), "\nFIN\n");
    EXPECT_EQ(base.GetNOFonc(), fonction + 1);
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_EQ(E(2).executions, 2);
    EXPECT_EQ(E(1).GetNbUtilisation(), 1);
    EXPECT_EQ(E(1).aretes, 0x3FFFFu);
    base.Unlock();
}

TEST_F(CleanUpTest, UseCountsAtTheEndsOfTheRangeBecomeTheRecount) {
    ASSERT_EQ(Add(0xF1), 1u);
    ASSERT_EQ(Add(0xF1), 2u);
    ASSERT_EQ(AddHisto(0xF1, 5, {1}), 3u);
    // Counts whose distance to the recount does not fit in 32 bits.
    E(1).SetNbUtilisation(INT32_MIN);
    E(2).SetNbUtilisation(INT32_MAX);
    base.Unlock();

    base.CleanUp();

    EXPECT_EQ(Rapport(), "Test  id(1) Nb Use old(-2147483648) new(1) \n"
                         "Test  id(2) Nb Use old(2147483647) new(0) \n"
                         "\nFIN\n");
    ASSERT_EQ(base.GetNbElem(), 3u);
    EXPECT_EQ(E(1).GetNbUtilisation(), 1);
    EXPECT_EQ(E(2).GetNbUtilisation(), 0);
    base.Unlock();
}

TEST_F(CleanUpTest, RepairsMadeWhenTheReportCannotBeWritten) {
    // The preferences folder is a file: the report cannot be opened.
    std::filesystem::create_directories(home.Preferences().parent_path());
    std::ofstream(home.Preferences()) << "x";
    ASSERT_EQ(Add(BaseDD::kTypeSegment, 0, 0, [](KindRepare& s) { s.coherent = false; }), 1u);
    ASSERT_EQ(Add(BaseDD::kTypeCotationL, 0, 0,
                  [](KindRepare& d) {
                      d.avecExtremite = true; // origin and extremity both at the origin
                  }),
              2u);
    ASSERT_EQ(Add(0xF1, 0, 0, Coherent), 3u);

    base.CleanUp();

    EXPECT_FALSE(std::filesystem::is_directory(home.Preferences()));
    // The null dimension went at the compaction; the segment was destroyed afterwards.
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_TRUE(Dead(1));
    EXPECT_EQ(E(2).GetType(), 0xF1u);
    base.Unlock();
}

TEST_F(CleanUpTest, WithoutBlockGeometryOrEngineNothingIsMovedOrKilledForThem) {
    gBlocServices.Reset();
    ASSERT_EQ(Add(BaseDD::kTypeBloc, 0, 0, [](KindRepare& b) { b.coherent = false; }), 1u);
    ASSERT_EQ(Add(ElemBase::kTypeOuverture, 1, 0, [](KindRepare& o) { o.horsBloc = true; }), 2u);
    ASSERT_EQ(Add(BaseDD::kTypeMultiFace, 1), 3u);
    ASSERT_EQ(Add(BaseDD::kTypeMultiFace, 1), 4u);
    Relink(1);

    base.CleanUp();

    // No corners to test, no volume to test the opening against, no mesh kind to compare: only
    // the block's own coherence is reported.
    EXPECT_EQ(Rapport(), "Bloc (1) non coherent\n\nFIN\n");
    ASSERT_EQ(base.GetNbElem(), 4u);
    for (uint32_t id = 1; id <= 4; ++id)
        EXPECT_FALSE(Dead(id)) << id;
    EXPECT_TRUE(services.ajustements.empty());
    EXPECT_TRUE(services.ouvertures.empty());
    base.Unlock();
}

} // namespace
