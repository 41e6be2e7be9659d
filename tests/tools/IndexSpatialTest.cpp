// The database's spatial index under the snap search: on a plan of walls, segments and arcs, the
// search through the index finds the same point as the walk of every element (the index switched
// off), from cursors over the whole plan, in a plan view and an axonometric view, for each snap
// that searches the elements; and it still does after each change the database makes: an
// addition, a move, a regeneration, a deletion, an undo and its redo, a file read back.

#include "tools/commun/ChercherPntC.h"

#include "FauxElement.h"
#include "foundation/GeometryTestSupport.h"

#include "drawing/ProjAxo.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Segment3.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/database/IndexSpatial.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PrefSnap.h"
#include "platform/files/TFile.h"
#include "tools/commun/OutilsBloc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace tools_tests;

class IndexSnap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(LaunchDrafting(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 1, 0), 0);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 5; ++j) {
                const double x = i * 500000.0, y = j * 500000.0;
                Mur(XPoint3(x, y, 0), XPoint3(x + 400000, y + (i % 2) * 30000, 0));
                Segment(XPoint3(x + 100000, y + 250000, 0), XPoint3(x + 300000, y + 200000, 50000));
                if ((i + j) % 3 == 0)
                    Arc(XPoint3(x + 450000, y + 100000, 0), XPoint3(x + 350000, y + 100000, 0),
                        XPoint3(x + 400000, y + 150000, 0));
            }
        Plan();
    }
    void TearDown() override {
        IndexSpatial::fActif = true;
        base.Unlock();
        ResetDrafting();
        ResetBuildingServices();
    }

    // A wall with the wall tool's history (1000) from a to b, regenerated and added.
    uint32_t Mur(const XPoint3& a, const XPoint3& b) {
        Historique* h = nullptr;
        Bloc* bloc = NouveauBloc(&base, &param, Bloc::kHistoMur, 3, 7, &h);
        EXPECT_NE(bloc, nullptr);
        RemplirHistoireMur(h, PointLibre(a), PointLibre(b), NormalePlanTravail(nullptr), &param);
        h->SetParam(20000, 1);
        EXPECT_TRUE(RegenereBloc(bloc, &base, true));
        bloc->FlagON(kVu);
        EXPECT_EQ(base.AjouterElement(bloc, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    uint32_t Segment(const XPoint3& a, const XPoint3& b) {
        return Reel<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    }
    uint32_t Arc(const XPoint3& debut, const XPoint3& fin, const XPoint3& inter) {
        return Reel<Cercle>([&](Cercle& c) { c.ICercle(debut, fin, inter, &base, nullptr); });
    }
    template <class K, class F> uint32_t Reel(F init) {
        void* place = base.GetNouveau(sizeof(K));
        auto* e = ::new (place) K;
        e->SetTaille(sizeof(K));
        init(*e);
        e->FlagON(kVu);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }

    void Plan() {
        auto* plan = new ProjZ();
        plan->Init();
        delete dessin.GetProj();
        dessin.SetProj(plan);
    }
    void Axo() {
        auto* axo = new ProjectionAxo();
        axo->Init(XVecteur3(1, -2, 3), XPoint3(1500000, 1200000, 0));
        delete dessin.GetProj();
        dessin.SetProj(axo);
    }

    // Only the general switch and those given.
    static PrefSnap Switches(std::initializer_list<int> on) {
        PrefSnap s;
        for (uint8_t& b : s.fSwitch)
            b = 0;
        s.fSwitch[PrefSnap::kSnap] = 1;
        for (int i : on)
            s.fSwitch[i] = 1;
        return s;
    }

    struct Trouve {
        uint8_t ok = 0;
        PntCType type = eLibre;
        uint32_t id1 = 0, id2 = 0;
        int32_t mod1 = 0, mod2 = 0;
        XPoint3 point;
        bool operator==(const Trouve&) const = default;
    };
    Trouve Cherche(const XPoint3& at, PrefSnap s, bool index) {
        IndexSpatial::fActif = index;
        XPoint3 entree = at;
        PntC r;
        Trouve t;
        t.ok = ChercherPntC(base, &dessin, &entree, &r, &s, 30000, kVu, 0);
        IndexSpatial::fActif = true;
        t.type = r.GetType();
        t.id1 = r.GetId1();
        t.id2 = r.GetId2();
        t.mod1 = r.GetMod1();
        t.mod2 = r.GetMod2();
        r.GetPt(&t.point, &base);
        base.Unlock();
        return t;
    }

    // From cursors over the plan (on and beside the elements), each snap that searches the
    // elements and all of them at once: the index finds what the walk finds. Answers how many
    // cursors found a point.
    int Compare() {
        const PrefSnap cas[] = {
            Switches({PrefSnap::kSnapX}),
            Switches({PrefSnap::kSnapO}),
            Switches({PrefSnap::kSnapExtremite}),
            Switches({PrefSnap::kSnapP}),
            Switches({PrefSnap::kSnapX, PrefSnap::kSnapO, PrefSnap::kSnapExtremite,
                      PrefSnap::kSnapP}),
        };
        int trouves = 0;
        for (double x = -60000; x < 3100000; x += 97000)
            for (double y = -60000; y < 2600000; y += 83000)
                for (int k = 0; k < int(std::size(cas)); ++k) {
                    const XPoint3 at(x, y, 0);
                    const Trouve avec = Cherche(at, cas[k], true);
                    const Trouve sans = Cherche(at, cas[k], false);
                    EXPECT_TRUE(avec == sans) << "at " << x << " " << y << " snap set " << k;
                    trouves += sans.ok;
                }
        return trouves;
    }

    // The tolerances the engine's set-up gives, under which walls are regenerated.
    ScopedTolerances tolerances{kApresMiseEnPlace};
    BaseDD base;
    BlocParam param;
    TDessin dessin;
};

TEST_F(IndexSnap, TheSearchThroughTheIndexFindsWhatTheWalkFinds) {
    EXPECT_GT(Compare(), 100) << "the cursors find points";
    Axo();
    EXPECT_GT(Compare(), 100);
}

TEST_F(IndexSnap, TheIndexFollowsTheChangesOfTheDatabase) {
    Compare();
    IndexSpatial& index = base.GetIndexSpatial();
    const uint32_t arbre = index.GetNbArbre();
    EXPECT_EQ(arbre, base.GetNbElem());

    // An addition: looked at directly, the tree kept.
    Segment(XPoint3(1234000, 777000, 0), XPoint3(1700000, 900000, 0));
    Compare();
    EXPECT_EQ(index.GetNbArbre(), arbre);
    EXPECT_EQ(index.GetNbHorsArbre(), 1u);

    // A move of one wall across the plan (with its undo snapshot, as the edit commands).
    base.DeselectAll(nullptr, 0);
    base.GetElem(7)->FlagON(ElemBase::kOperable);
    base.Unlock();
    base.ReserveData();
    TMatrice4 m;
    m.InitTranslate(900000, 450000, 0);
    ASSERT_EQ(base.Transformer(m, 0), 0);
    base.Modified(1);
    Compare();
    EXPECT_EQ(index.GetNbHorsArbre(), 2u);

    // A regeneration: the wall's history made wider and run again.
    {
        ElemBase* mur = base.GetElem(13);
        Historique* h = nullptr;
        ASSERT_EQ(mur->GetHistorique(&h), 0);
        h->SetParam(120000, 1);
        base.Unlock();
        EXPECT_EQ(base.ExecuteHistorique(13), 0);
    }
    Compare();
    EXPECT_EQ(index.GetNbHorsArbre(), 3u);

    // Undo and redo exchange the whole element list: the tree is built again.
    base.Undo(nullptr);
    Compare();
    EXPECT_EQ(index.GetNbHorsArbre(), 0u);
    base.Redo(nullptr);
    Compare();

    // A deletion (the selected wall killed, the base compacted).
    base.Effacer(1);
    Compare();

    // The element list written and read back.
    const std::filesystem::path chemin =
        std::filesystem::temp_directory_path() /
        ("kor-index-" + std::to_string(::getpid()) + ".data");
    {
        TKorFile file(FourCC("KF01"), FourCC("KOR1"));
        file.Specify(chemin);
        file.CreateFile();
        ASSERT_EQ(file.OpenDataFork(platform::files::kPermReadWrite), 0);
        ASSERT_EQ(base.WriteListe(&file, BaseDD::kTagElements), 0);
        file.CloseDataFork();
    }
    {
        TKorFile file(FourCC("KF01"), FourCC("KOR1"));
        file.Specify(chemin);
        ASSERT_EQ(file.OpenDataFork(platform::files::kPermRead), 0);
        uint32_t tag = 0;
        ASSERT_EQ(file.Read(&tag), 0);
        ASSERT_EQ(base.ReadListe(&file), 0);
        file.CloseDataFork();
    }
    std::filesystem::remove(chemin);
    EXPECT_GT(Compare(), 100);
    EXPECT_EQ(index.GetNbHorsArbre(), 0u);
}

} // namespace
