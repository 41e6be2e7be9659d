// The block's record against its hand-written fixture, read back through the database with the
// kind the launch registers; damaged records; and the block services the launch installs, seen
// through gBlocServices by the joins and the consistency repair.

#include "BuildingTestSupport.h"
#include "support/ElemRecord.h"

#include "elements/building/Building.h"
#include "foundation/TKorFile.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/services/BlocServices.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/elements/Raccord0.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The building's launch for the length of a test.
class Lance : public ::testing::Test {
protected:
    void SetUp() override {
        ElemTypeTable::Reset();
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        ElemTypeTable::Reset();
        ResetBuildingServices();
    }

    BaseDD base;
};

std::string Attendu(uint32_t recordSize) {
    return test_records::Fixture("building/Bloc-mur.hex", recordSize);
}

TEST_F(Lance, TheRecordAsStoredAndReadBack) {
    const uint32_t size = uint32_t(sizeof(Bloc) + Historique::Taille(1, 1));
    void* place = base.GetNouveau(size);
    ASSERT_NE(place, nullptr);
    auto* b = ::new (place) Bloc(P(0, 0, 0), P(1000, 200, 3000));
    b->SetTaille(size);
    ElemParam p = test_records::Reglages();
    b->IElemBase(&base, &p);
    b->FlagON(Bloc::kSansFaces);
    b->SetCouleur(0x123456);
    b->SetParamBloc(-2);
    b->SetVisibilite(0x000C0AF5);
    Historique* h = nullptr;
    ASSERT_EQ(b->GetNewHistorique(&h, 1000, 1, 1), 0);
    PntC libre;
    XPoint3 at(5, 6, 7);
    libre.Init(&at);
    h->SetPntC(libre, 1);
    h->SetParam(2.5, 1);
    ASSERT_EQ(base.AjouterElement(b, 1, 0), 0);
    b = static_cast<Bloc*>(base.GetElem(1));

    const std::string attendu = Attendu(b->GetTaille());
    EXPECT_EQ(attendu.size(), 372u);
    const std::string bytes = test_records::RecordOf(b);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);
    base.Unlock();

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    auto* r = dynamic_cast<Bloc*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetParamBloc(), -2);
    EXPECT_EQ(r->GetVisibilite(), 0x000C0AF5u);
    EXPECT_POINT(r->GetPtBas(1), P(0, 200, 0)); // read by corner, not all bottoms first
    EXPECT_POINT(r->GetPtHaut(0), P(0, 0, 3000));
    EXPECT_POINT(r->GetPtBas(3), P(1000, 0, 0));
    EXPECT_EQ(r->GetTaille(), size);
    EXPECT_EQ(test_records::RecordOf(r), attendu);
    lue.Unlock();
}

TEST_F(Lance, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Attendu(0);
    // A file that ends inside the record the length announces: the record is not read.
    OSErr code = 0;
    EXPECT_NE(test_records::Lire(base, entier.substr(0, 200), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 0u);

    // A length that ends the record inside the corners: the block reads past it and fails;
    // the element is kept dead.
    std::string court = entier.substr(0, 158);
    const int32_t longueur = 150;
    std::memcpy(court.data() + 4, &longueur, 4);
    code = 0;
    EXPECT_EQ(test_records::Lire(base, court, &code), 0);
    EXPECT_NE(code, 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_TRUE(base.GetElem(1)->Is(ElemBase::kMort));
    base.Unlock();

    // Read on its own, a record cut inside the corners leaves them as they were, and one cut
    // inside the block's own fields leaves those.
    for (size_t fin : {size_t(90), size_t(200), size_t(278), size_t(282)}) {
        Bloc bloc(P(1, 1, 1), P(2, 2, 2));
        bloc.SetParamBloc(9);
        bloc.SetVisibilite(0x3);
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return bloc.Read(f); }), 0) << fin;
        EXPECT_POINT(bloc.GetPtHaut(2), fin < 276 ? P(2, 2, 2) : P(1000, 200, 3000)) << fin;
        EXPECT_EQ(bloc.GetParamBloc(), 9);
        EXPECT_EQ(bloc.GetVisibilite(), 0x3u);
    }
}

// ---- The launch and the block services

TEST_F(Lance, TheKindIsRegisteredAndBuildsABlock) {
    ElemTypeTable::Lecture lecture;
    ASSERT_TRUE(ElemTypeTable::Trouver(1, &lecture));
    EXPECT_EQ(lecture.genre->taille, sizeof(Bloc));
    EXPECT_EQ(lecture.lire, nullptr);
    alignas(Bloc) unsigned char place[sizeof(Bloc)];
    ElemBase* e = lecture.genre->construire(place);
    EXPECT_NE(dynamic_cast<Bloc*>(e), nullptr);
    EXPECT_EQ(e->GetType(), 1u);
    e->~ElemBase();
}

// A kind that is not block-shaped.
class Autre : public Element3D {
public:
    Autre() { SetTaille(sizeof(Autre)); }
    uint32_t GetType() const override { return 0xF2; }
};

TEST_F(Lance, TheBlockServicesAnswerForBlocks) {
    Bloc b = Boite();
    Autre autre;
    XPoint3 bas[4], haut[4];
    ASSERT_TRUE(gBlocServices->GetPtBasHaut(b, bas, haut));
    EXPECT_POINT(bas[2], P(1000, 200, 0));
    EXPECT_POINT(haut[3], P(1000, 0, 3000));
    EXPECT_FALSE(gBlocServices->GetPtBasHaut(autre, bas, haut));

    gBlocServices->VisibiliteOFF(b, 0xFFF);
    gBlocServices->VisibiliteFaceON(b, 1);
    EXPECT_EQ(b.GetVisibilite(), 0x3F262u);
    gBlocServices->VisibiliteFaceOFF(b, 1);
    gBlocServices->VisibiliteON(b, 0x00F);
    EXPECT_EQ(b.GetVisibilite(), 0x3F00Fu);

    XPlan plan(P(0, 0, 3500), XVecteur3(0, 0, 1));
    gBlocServices->AjusteSurPlan(b, plan, 5, 1);
    EXPECT_POINT(b.GetPtHaut(1), P(0, 200, 3500));

    ElemBase* join = &b;
    EXPECT_EQ(gBlocServices->GetEnfantRaccord(autre, 0, &join, 1), 0);
    EXPECT_EQ(join, nullptr);
    EXPECT_EQ(gBlocServices->GetTypeMF(autre), -1);
    // A block does not meet itself: its faces 1 and 3 are parallel, and its face 0 moved onto
    // its face 2 leaves no block.
    int16_t f1 = 0x0102;
    int16_t f2 = 0x0300;
    EXPECT_FALSE(gBlocServices->IntersectionBlocL(b, b, &f1, &f2));
    EXPECT_FALSE(gBlocServices->IntersectionBlocT(b, b, 0, 2));
}

// A plain join hides the edges of its second block at the second face, and its death gives
// back the faces of both joined faces on both blocks.
TEST_F(Lance, APlainJoinHidesAndGivesBackTheEdgesOfRealBlocks) {
    auto ajoute = [&](auto* kind, uint32_t pere, uint32_t mere) {
        using K = std::remove_pointer_t<decltype(kind)>;
        void* place = base.GetNouveau(sizeof(K));
        K* e = ::new (place) K;
        e->SetTaille(sizeof(K));
        e->IElemBase(&base, nullptr);
        e->SetIDPere(pere);
        e->SetIDMere(mere);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        return base.GetNbElem();
    };
    const uint32_t premier = ajoute(static_cast<Bloc*>(nullptr), 0, 0);
    const uint32_t second = ajoute(static_cast<Bloc*>(nullptr), 0, 0);
    const uint32_t raccord = ajoute(static_cast<Raccord0*>(nullptr), premier, second);
    static_cast<Raccord0*>(base.GetElem(raccord))->IRaccord0(&base, nullptr, premier, second, 2, 0);
    base.GetElem(premier)->MiseAJourFamille(1);
    auto vis = [&](uint32_t id) { return static_cast<Bloc*>(base.GetElem(id))->GetVisibilite(); };

    ASSERT_EQ(base.GetElem(raccord)->ExecuteHistos(), 0);
    EXPECT_EQ(vis(premier), 0x3FFFFu);
    EXPECT_EQ(vis(second), 0x3FFFFu & ~0x131u);
    ElemBase* join = nullptr;
    EXPECT_EQ(gBlocServices->GetEnfantRaccord(*base.GetElem(premier), 2, &join, 0), 16);
    EXPECT_EQ(gBlocServices->GetEnfantRaccord(*base.GetElem(second), 0, &join, 0), 0);
    EXPECT_EQ(gBlocServices->GetEnfantRaccord(*base.GetElem(second), 0, &join, 1), 16);

    static_cast<Bloc*>(base.GetElem(premier))->SetVisibilite(0);
    base.GetElem(raccord)->Tuer(5);
    EXPECT_EQ(vis(premier), 0x131u | 0x4C4u);
    EXPECT_EQ(vis(second), 0x3FFFFu);
}

} // namespace
