// Regeneration passes of the database: one element rebuilt in the work buffer and put back at its
// new size, the order of the four passes over the whole base, the meshes hanging on an element,
// and the removal of histories.

#include "ElemTestKinds.h"

#include "foundation/TMemo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint32_t> gOrdre;

// An element of a chosen type code that notes when it is rebuilt.
class KindOrdre : public KindCode {
public:
    KindOrdre() { SetTaille(sizeof(KindOrdre)); }
    int16_t ExecuteHisto(Historique*) override {
        gOrdre.push_back(GetID());
        return 0;
    }
};

// A segment of a chosen type code (a wall, a dimension that measures it).
class KindSegCode : public KindSeg {
public:
    KindSegCode() { SetTaille(sizeof(KindSegCode)); }
    uint32_t GetType() const override { return type; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    uint32_t type = 0;
};

// An element that keeps `extra` bytes of its own between its object and its history, and whose
// rebuild grows (or shrinks) them by `grow`, within the room it is given. The bytes it opens are
// filled with 0xAB.
class KindGrow : public Element3D {
public:
    KindGrow() { SetTaille(sizeof(KindGrow)); }
    uint32_t GetType() const override { return type; }
    void* GetHistoriquePos() override {
        return reinterpret_cast<unsigned char*>(this) + sizeof(KindGrow) + extra;
    }
    int16_t ExecuteHisto(Historique*) override {
        ++executions;
        gOrdre.push_back(GetID());
        if (grow == 0) return 0;
        int64_t size = int64_t(GetTaille()) + grow;
        if (size > int64_t(GetTailleMax()) || int64_t(extra) + grow < 0) return -1;
        uint32_t room = GetTailleMax();
        // The history moves with the end of the record: ExecuteHistos puts it back there.
        unsigned char* opened = reinterpret_cast<unsigned char*>(this) + sizeof(KindGrow) + extra;
        extra = uint32_t(int64_t(extra) + grow);
        if (grow > 0) std::memset(opened, 0xAB, size_t(grow));
        SetTaille(uint32_t(size));
        SetTailleMax(room);
        return 0;
    }
    uint32_t type = 0xFC;
    uint32_t extra = 0;
    int32_t grow = 0;
    int executions = 0;
};

// A block whose rebuild rebuilds its meshes from within, as blocks do.
class KindBloc : public KindCode {
public:
    KindBloc() { SetTaille(sizeof(KindBloc)); }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t ExecuteHisto(Historique*) override {
        avant = 7;
        int16_t code = GetBase()->ExecuteAllEnfantMultiFaceHistorique(GetID());
        apres = avant + 35;
        return code;
    }
    int32_t avant = 0;
    int32_t apres = 0;
};

class RegenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        gOrdre.clear();
        ASSERT_EQ(BaseDD::AtLaunch(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        BaseDD::AtExit();
        ELBDD::ResetUnit();
    }

    // An element of type code `type` with an empty history and the flags given.
    uint32_t AddOrdre(uint32_t type, uint32_t flags = 0) {
        base.Unlock();
        KindOrdre* e = NouvelElement<KindOrdre>(base, true, 1, 0, 0);
        e->type = type;
        e->FlagON(flags);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        return id;
    }
    // A segment of type `type` built on two points.
    uint32_t AddSeg(uint32_t type, const PntC& p1, const PntC& p2) {
        base.Unlock();
        Historique* h = nullptr;
        KindSegCode* s = NouvelElement<KindSegCode>(base, true, 1, 2, 0, &h);
        s->type = type;
        h->SetPntC(p1, 1);
        h->SetPntC(p2, 2);
        uint32_t id = Ajoute(base, s);
        base.Unlock();
        return id;
    }
    // A growing element with `extra` bytes of its own and a history of one point and one
    // parameter.
    uint32_t AddGrow(uint32_t extra) {
        base.Unlock();
        uint32_t size = uint32_t(sizeof(KindGrow)) + extra + uint32_t(Historique::Taille(1, 1));
        void* place = base.GetNouveau(size);
        EXPECT_NE(place, nullptr);
        auto* e = ::new (place) KindGrow;
        e->extra = extra;
        e->SetTaille(size);
        e->IElemBase(&base, nullptr);
        Historique* h = nullptr;
        EXPECT_EQ(e->GetNewHistorique(&h, 3, 1, 1), 0);
        h->SetPntC(Libre(1, 2, 3), 1);
        h->SetParam(4.5, 1);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        return id;
    }
    ElemBase* E(uint32_t id) { return base.GetElem(id); }
    KindGrow* G(uint32_t id) { return static_cast<KindGrow*>(base.GetElem(id)); }
    void CheckHistory(uint32_t id) {
        Historique* h = nullptr;
        ASSERT_EQ(E(id)->GetHistorique(&h), 0);
        PntC p;
        h->GetPntC(&p, 1);
        EXPECT_EQ(p, Libre(1, 2, 3));
        double x = 0;
        h->GetParam(&x, 1);
        EXPECT_EQ(x, 4.5);
    }

    ScopedTestKinds kinds;
    BaseDD base;
};

TEST_F(RegenerationTest, ThePassesRebuildWhatOthersDependOnFirst) {
    const uint32_t late = ElemBase::kFaceDependante;
    AddOrdre(0x10C);                 // 1 dimension: pass 4
    AddOrdre(1);                     // 2 block: pass 1
    AddOrdre(5);                     // 3 accessory: pass 2
    AddOrdre(0x1000010B);            // 4 contour piece: pass 4
    AddOrdre(3, late);               // 5 late: pass 3
    AddOrdre(5, late);               // 6 late accessory: passes 2 and 3
    AddOrdre(5, BaseDD::kHuisserie); // 7 door frame: pass 2
    AddOrdre(0x1000020C, late);      // 8 late dimension: passes 3 and 4
    AddOrdre(0x1000000D);            // 9 text: pass 1
    AddOrdre(0x2000000B);            // 10 contour: pass 1
    EXPECT_EQ(base.ExecuteAllHistorique(0), 0);
    EXPECT_TRUE(gOrdre.empty()) << "not automatic: nothing";
    EXPECT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_EQ(gOrdre, (std::vector<uint32_t>{2, 9, 10, 3, 6, 7, 5, 6, 8, 1, 4, 8}));
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(RegenerationTest, ADimensionIsRebuiltAfterTheWallItMeasures) {
    // The dimension comes first in the base; it takes the wall's two ends.
    uint32_t dim = AddSeg(0x10C, Sur(2, 0), Sur(2, 1));
    uint32_t wall = AddSeg(1, Libre(0, 0, 0), Libre(100, 0, 0));
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_EQ(static_cast<KindSeg*>(E(dim))->b, XPoint3(100, 0, 0));

    // The wall is lengthened: one call brings the dimension along.
    Historique* h = nullptr;
    E(wall)->GetHistorique(&h);
    h->SetPntC(Libre(500, 0, 0), 2);
    base.Unlock();
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_EQ(static_cast<KindSeg*>(E(wall))->b, XPoint3(500, 0, 0));
    EXPECT_EQ(static_cast<KindSeg*>(E(dim))->b, XPoint3(500, 0, 0));
}

TEST_F(RegenerationTest, AnElementThatGrowsMovesTheRecordsAfterIt) {
    uint32_t before = AddSeg(3, Libre(0, 0, 0), Libre(1, 0, 0));
    uint32_t grower = AddGrow(0);
    uint32_t after = AddSeg(3, Libre(7, 7, 7), Libre(9, 9, 9));
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    const uint32_t size = E(grower)->GetTaille();
    const uint32_t used = base.GetTailleData();
    const int executions = G(grower)->executions;

    G(grower)->grow = 100;
    base.Unlock();
    ASSERT_EQ(base.ExecuteHistorique(grower), 0);
    EXPECT_FALSE(base.IsLocked());
    EXPECT_EQ(E(grower)->GetTaille(), size + 100);
    EXPECT_EQ(E(grower)->GetTailleMax(), size + 100);
    EXPECT_EQ(G(grower)->extra, 100u);
    EXPECT_EQ(G(grower)->executions, executions + 1) << "the rebuilt copy was put back";
    auto* bytes = reinterpret_cast<unsigned char*>(E(grower)) + sizeof(KindGrow);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[99], 0xAB);
    CheckHistory(grower);
    EXPECT_GE(base.GetTailleData(), used + 96);
    EXPECT_EQ(E(after)->GetID(), after);
    EXPECT_EQ(static_cast<KindSeg*>(E(after))->b, XPoint3(9, 9, 9));
    EXPECT_EQ(static_cast<KindSeg*>(E(before))->b, XPoint3(1, 0, 0));

    // And shrinks again.
    G(grower)->grow = -60;
    base.Unlock();
    ASSERT_EQ(base.ExecuteHistorique(grower), 0);
    EXPECT_EQ(E(grower)->GetTaille(), size + 40);
    CheckHistory(grower);
    EXPECT_EQ(static_cast<KindSeg*>(E(after))->a, XPoint3(7, 7, 7));

    // Rebuilt without the work buffers (before launch) all the same.
    base.Unlock();
    BaseDD::AtExit();
    G(grower)->grow = 8;
    base.Unlock();
    ASSERT_EQ(base.ExecuteHistorique(grower), 0);
    EXPECT_EQ(E(grower)->GetTaille(), size + 48);
    CheckHistory(grower);
}

TEST_F(RegenerationTest, AnElementLargerThanTheWorkBufferCannotGrow) {
    uint32_t big = AddGrow(33000);
    const uint32_t size = E(big)->GetTaille();
    ASSERT_GT(size, BaseDD::gBuffer0Size);
    ASSERT_EQ(base.ExecuteHistorique(big), 0);
    EXPECT_EQ(G(big)->executions, 1);
    G(big)->grow = 100;
    base.Unlock();
    EXPECT_EQ(base.ExecuteHistorique(big), -1);
    EXPECT_EQ(E(big)->GetTaille(), size);
    EXPECT_EQ(G(big)->executions, 1) << "left as it was";
    EXPECT_TRUE(E(big)->HasHistorique());
    CheckHistory(big);
}

TEST_F(RegenerationTest, DeadUnbornAndKilledElementsAreSkipped) {
    uint32_t dead = AddOrdre(3), unborn = AddOrdre(3), killed = AddOrdre(3), alive = AddOrdre(3);
    E(dead)->Tuer(0);
    E(unborn)->SetNaissance(base.GetNOFonc() + 1);
    E(killed)->Tuer(2);
    E(killed)->Ressuciter(); // alive again, its death number stays
    base.Unlock();
    for (uint32_t id : {dead, unborn, killed})
        EXPECT_EQ(base.ExecuteHistorique(id), 0);
    EXPECT_TRUE(gOrdre.empty());
    EXPECT_EQ(base.ExecuteHistorique(99), 0);
    EXPECT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_EQ(gOrdre, std::vector<uint32_t>{alive});
}

TEST_F(RegenerationTest, AFailedRebuildLeavesTheElementAndPassesItsCodeOn) {
    uint32_t failing = AddSeg(3, Libre(0, 0, 0), Libre(1, 0, 0));
    uint32_t other = AddSeg(3, Libre(0, 0, 0), Libre(2, 0, 0));
    auto* s = static_cast<KindSeg*>(E(failing));
    s->reponse = 0x10;
    s->b = XPoint3(5, 5, 5);
    base.Unlock();
    EXPECT_EQ(base.ExecuteAllHistorique(1), 0x10);
    s = static_cast<KindSeg*>(E(failing));
    EXPECT_TRUE(s->HasHistorique()) << "the element in the base keeps its history";
    EXPECT_EQ(s->b, XPoint3(5, 5, 5));
    EXPECT_EQ(s->executions, 0) << "the copy that failed is not put back";
    EXPECT_EQ(static_cast<KindSeg*>(E(other))->b, XPoint3(2, 0, 0)) << "the others go on";
}

TEST_F(RegenerationTest, TheMeshesHangingOnAnElementAreRebuilt) {
    uint32_t block = AddOrdre(1);
    uint32_t mesh1 = AddGrow(0);
    uint32_t wall = AddOrdre(3);
    uint32_t mesh2 = AddGrow(0);
    for (uint32_t id : {mesh1, wall, mesh2})
        E(id)->SetIDPere(block);
    G(mesh1)->type = BaseDD::kTypeMultiFace;
    G(mesh2)->type = BaseDD::kTypeMultiFace;
    G(mesh1)->grow = 20000; // the base's block grows under the walk
    E(block)->MiseAJourFamille(0);
    base.Unlock();
    EXPECT_EQ(base.ExecuteAllEnfantMultiFaceHistorique(block), 0);
    EXPECT_FALSE(base.IsLocked());
    EXPECT_EQ(gOrdre, (std::vector<uint32_t>{mesh1, mesh2}));
    EXPECT_EQ(G(mesh1)->extra, 20000u);
    gOrdre.clear();
    EXPECT_EQ(base.ExecuteAllEnfantMultiFaceHistorique(wall), 0);
    EXPECT_EQ(base.ExecuteAllEnfantMultiFaceHistorique(77), 0);
    EXPECT_TRUE(gOrdre.empty());
}

TEST_F(RegenerationTest, ARebuildFromWithinARebuildKeepsTheOuterCopy) {
    base.Unlock();
    KindBloc* bloc = NouvelElement<KindBloc>(base, true, 1, 0, 0);
    bloc->type = 1;
    uint32_t block = Ajoute(base, bloc);
    base.Unlock();
    uint32_t mesh = AddGrow(0);
    E(mesh)->SetIDPere(block);
    G(mesh)->type = BaseDD::kTypeMultiFace;
    G(mesh)->grow = 3000;
    E(block)->MiseAJourFamille(0);
    base.Unlock();
    ASSERT_EQ(base.ExecuteHistorique(block), 0);
    EXPECT_FALSE(BaseDD::gBuffer0Occupe);
    auto* b = static_cast<KindBloc*>(E(block));
    EXPECT_EQ(b->avant, 7);
    EXPECT_EQ(b->apres, 42) << "the block's copy was not overwritten by its mesh's";
    EXPECT_EQ(G(mesh)->extra, 3000u);
    CheckHistory(mesh);
}

TEST_F(RegenerationTest, DroppingHistoriesCompactsTheBase) {
    uint32_t ref = AddSeg(3, Libre(0, 0, 0), Libre(1, 0, 0));
    uint32_t user = AddSeg(3, Sur(ref, 0), Sur(ref, 1));
    uint32_t gone = AddOrdre(3);
    ASSERT_EQ(E(ref)->GetNbUtilisation(), 2);
    E(gone)->Tuer(3);
    base.Unlock();
    // No selection: only the compaction, which removes the dead element.
    EXPECT_EQ(base.EffaceHist(), uint32_t((sizeof(KindOrdre) + 12 + 7) / 8 * 8));
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_TRUE(E(user)->HasHistorique());
    EXPECT_EQ(E(ref)->GetNbUtilisation(), 2);

    // The selected family only.
    E(user)->FlagON(ElemBase::kSelection);
    base.Unlock();
    EXPECT_EQ(base.EffaceHist(), 0u);
    EXPECT_FALSE(E(user)->HasHistorique());
    EXPECT_TRUE(E(ref)->HasHistorique());
    EXPECT_EQ(E(ref)->GetNbUtilisation(), 0);

    // Every element; an edit operation dies instead and goes at the compaction.
    base.Unlock();
    Historique* h = nullptr;
    KindAction* action = NouvelElement<KindAction>(base, true, 9, 1, 0, &h);
    h->SetPntC(Sur(ref, 0), 1);
    Ajoute(base, action);
    base.Unlock();
    EXPECT_GT(base.EffaceAllHist(), 0u);
    EXPECT_FALSE(base.IsLocked());
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_FALSE(E(ref)->HasHistorique());
    EXPECT_EQ(E(ref)->GetNbUtilisation(), 0);
}

} // namespace
