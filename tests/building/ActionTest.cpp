// The edit operation: its record against a hand-written fixture and damaged records; the kind the
// launch registers; every block and opening edit replayed after its element's own history, with
// corners worked out by hand; the edit kept when the wall's history changes; the failures.
//
// The wall (history 1000 from A = (0, 0, 0) to B = (20000, 0, 0), N = (0, 0, 1000), width 200
// with reference line 1, height 3000): bottom 0 (0, 200, 0), 1 (20000, 200, 0), 2 (20000, 0, 0),
// 3 (0, 0, 0), each top corner 3000 above. Face 0 is y = 200, 1 x = 20000, 2 y = 0, 3 x = 0,
// 4 z = 0, 5 z = 3000. Top edge 9 runs from top 1 to top 2 (faces 5 and 1), top edge 11 from
// top 3 to top 0 (faces 5 and 3).

#include "BuildingTestSupport.h"
#include "support/ElemRecord.h"

#include "elements/building/Action.h"
#include "elements/building/Building.h"
#include "elements/building/Ouv.h"
#include "foundation/PVX.h"
#include "foundation/TKorFile.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

PntC Libre(double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(&at);
    return p;
}

PntC Vecteur(double x, double y, double z) {
    PntC p;
    XVecteur3 v(x, y, z);
    p.Init(&v);
    return p;
}

struct Recette {
    uint32_t fonction;
    std::vector<PntC> points;
    std::vector<double> params;
};

void Remplir(Historique* h, const Recette& r) {
    h->Init(r.fonction, uint32_t(r.points.size()), uint32_t(r.params.size()));
    for (size_t i = 0; i < r.points.size(); ++i)
        h->SetPntC(r.points[i], uint32_t(i + 1));
    for (size_t i = 0; i < r.params.size(); ++i)
        h->SetParam(r.params[i], uint32_t(i + 1));
}

Recette MurRecette(double width = 200) {
    return {1000,
            {Libre(0, 0, 0), Libre(20000, 0, 0), Vecteur(0, 0, 1000)},
            {width, 0, 3000, 1, 0, 0, 0}};
}

struct Coins {
    std::array<XPoint3, 4> bas;
    std::array<XPoint3, 4> haut;
};

void ExpectCoins(const BlocGeo& b, const Coins& c) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_POINT(b.GetPtBas(i), c.bas[i]) << "bottom " << i;
        EXPECT_POINT(b.GetPtHaut(i), c.haut[i]) << "top " << i;
    }
}

// The wall with face 0 at y = large, face 2 at y = etroit, face 1 at x = bout, bottom corners 1
// and 2 at z = zb12, top corners 1 and 2 at z = zh12.
Coins LeMur(double large = 200, double etroit = 0, double bout = 20000, double zb12 = 0,
            double zh12 = 3000) {
    return {{P(0, large, 0), P(bout, large, zb12), P(bout, etroit, zb12), P(0, etroit, 0)},
            {P(0, large, 3000), P(bout, large, zh12), P(bout, etroit, zh12), P(0, etroit, 3000)}};
}

// The window of 1100 about x = 10000, 9000 wide, sill 1000, head 3000, across the wall: faces 0
// (y = 200) and 2 (y = 0) the wall's, jambs 1 (x = 5500) and 3 (x = 14500).
Coins Fenetre(double x1 = 5500, double x3 = 14500, double dz = 0) {
    return {
        {P(x3, 200, 1000 + dz), P(x1, 200, 1000 + dz), P(x1, 0, 1000 + dz), P(x3, 0, 1000 + dz)},
        {P(x3, 200, 3000 + dz), P(x1, 200, 3000 + dz), P(x1, 0, 3000 + dz), P(x3, 0, 3000 + dz)}};
}

class ActionBase : public BatimentLance {
protected:
    void SetUp() override {
        BatimentLance::SetUp();
        if (HasFatalFailure()) return;
        mur = Ajoute<Bloc>(MurRecette(), 0);
        ASSERT_EQ(base.ExecuteHistorique(mur), 0);
        base.Unlock();
    }

    // An element of kind K with the history r, not run yet, linked to its father (and mother).
    template <class K> uint32_t Ajoute(const Recette& r, uint32_t pere, uint32_t mere = 0) {
        const uint32_t n = uint32_t(r.points.size());
        const uint32_t m = uint32_t(r.params.size());
        const uint32_t size = uint32_t(sizeof(K) + Historique::Taille(n, m));
        void* place = base.GetNouveau(size);
        auto* e = ::new (place) K;
        e->SetTaille(size);
        if constexpr (std::is_same_v<K, Ouv>)
            e->IOuv(&base, nullptr, 0, pere);
        else if constexpr (std::is_same_v<K, Action>)
            e->IAction(&base, nullptr, pere, mere);
        else
            e->IBloc(&base, nullptr);
        Historique* h = nullptr;
        EXPECT_EQ(e->GetNewHistorique(&h, r.fonction, n, m), 0);
        Remplir(h, r);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        if (pere) base.GetElem(pere)->MiseAJourFamille(1);
        base.Unlock();
        return id;
    }
    uint32_t Edit(const Recette& r, uint32_t pere = 1) { return Ajoute<Action>(r, pere); }
    Bloc& B(uint32_t id) { return *static_cast<Bloc*>(base.GetElem(id)); }
    BlocGeo& G(uint32_t id) { return *static_cast<BlocGeo*>(base.GetElem(id)); }

    uint32_t mur = 0;
};

// ---- The record

std::string Attendu(uint32_t recordSize) {
    return test_records::Fixture("building/Action-elargir.hex", recordSize);
}

TEST_F(ActionBase, TheRecordAsStoredAndReadBack) {
    const uint32_t size = uint32_t(sizeof(Action) + Historique::Taille(1, 2));
    void* place = base.GetNouveau(size);
    ASSERT_NE(place, nullptr);
    auto* a = ::new (place) Action;
    a->SetTaille(size);
    ElemParam p = test_records::Reglages();
    a->IAction(&base, &p, mur, 5);
    EXPECT_FALSE(a->Is(ElemBase::kPickable));
    EXPECT_EQ(a->GetFlags() & ElemBase::kTrace, 0u);
    Historique* h = nullptr;
    ASSERT_EQ(a->GetNewHistorique(&h, 1007, 1, 2), 0);
    h->SetPntC(Libre(5, 6, 7), 1);
    h->SetParam(1, 1);
    h->SetParam(500, 2);
    ASSERT_EQ(base.AjouterElement(a, 1, 0), 0);
    a = static_cast<Action*>(base.GetElem(2));

    const std::string attendu = Attendu(a->GetTaille());
    EXPECT_EQ(attendu.size(), 174u);
    EXPECT_EQ(test_records::RecordOf(a), attendu) << HexDump(test_records::RecordOf(a));
    base.Unlock();

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    auto* r = dynamic_cast<Action*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetIDPere(), 1u);
    EXPECT_EQ(r->GetIDMere(), 5u);
    std::string nom;
    r->GetName(nom);
    EXPECT_EQ(nom, "Action");
    ASSERT_EQ(r->GetHistorique(&h), 0);
    EXPECT_EQ(h->GetNumFonction(), 1007u);
    // The reader marks every element as in the drawing and in the clip (0x100 and 0x400); the
    // operation stays undrawn all the same, its kind, layer and user bits being off.
    std::string relu = attendu;
    relu[45] = char(0xD5);
    EXPECT_EQ(test_records::RecordOf(r), relu);
    EXPECT_FALSE(r->Is(ElemBase::kTrace));
    lue.Unlock();
}

TEST_F(ActionBase, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Attendu(0);
    // A file that ends inside the record the length announces: nothing is read.
    OSErr code = 0;
    EXPECT_NE(test_records::Lire(base, entier.substr(0, 120), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 1u);
    base.Unlock();

    // A length that ends the record inside its history: the history is refused and the element
    // is kept dead, without it.
    std::string court = entier.substr(0, 150);
    const int32_t longueur = 142;
    std::memcpy(court.data() + 4, &longueur, 4);
    code = 0;
    EXPECT_EQ(test_records::Lire(base, court, &code), 0);
    EXPECT_NE(code, 0);
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_TRUE(base.GetElem(2)->Is(ElemBase::kMort));
    EXPECT_FALSE(base.GetElem(2)->HasHistorique());
    // The wall read before it is untouched.
    ExpectCoins(G(mur), LeMur());
    base.Unlock();

    // The common part alone, cut short: an error code.
    for (size_t fin : {size_t(20), size_t(50), size_t(77)}) {
        Action a;
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return a.Read(f); }), 0) << fin;
    }
}

// ---- Replaying the edits

TEST_F(ActionBase, APushedFaceSurvivesAChangeOfTheWallsHistory) {
    const uint32_t id = Edit({1007, {Libre(0, 0, 0)}, {1, 500}});
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(G(mur), LeMur(200, 0, 20500));
    // The operation is a child of the wall, never drawn nor picked.
    EXPECT_EQ(B(mur).GetFirstEnfant(Action::kType)->GetID(), id);
    EXPECT_FALSE(base.GetElem(id)->Is(ElemBase::kPickable));
    base.Unlock();

    // A second regeneration does not push it twice.
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(G(mur), LeMur(200, 0, 20500));
    base.Unlock();

    // The wall made 400 thick: rebuilt from its history, then pushed again.
    Historique* h = nullptr;
    ASSERT_EQ(B(mur).GetHistorique(&h), 0);
    h->SetParam(400, 1);
    base.Unlock();
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(G(mur), LeMur(400, 0, 20500));
    base.Unlock();

    // A second edit replays after the first: the width forced to 3000 from face 1, which the
    // first pushed to x = 20500, puts face 3 at x = 17500.
    Edit({1008, {}, {1, 3000}});
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    const Coins attendu = {
        {P(17500, 400, 0), P(20500, 400, 0), P(20500, 0, 0), P(17500, 0, 0)},
        {P(17500, 400, 3000), P(20500, 400, 3000), P(20500, 0, 3000), P(17500, 0, 3000)}};
    ExpectCoins(G(mur), attendu);
    base.Unlock();
}

struct CasBloc {
    const char* nom;
    Recette edit;
    Coins attendu;
};

TEST_F(ActionBase, EachBlockEditReplays) {
    const double pente = std::atan(0.015); // 300 over the wall's 20000
    const std::vector<CasBloc> cas = {
        {"1006 face 1 through a point", {1006, {Libre(21000, 50, 100)}, {1}}, LeMur(200, 0, 21000)},
        {"1007 face 1 out 500", {1007, {Libre(0, 0, 0)}, {1, 500}}, LeMur(200, 0, 20500)},
        {"1013 face 1 by the negated distance",
         {1013, {Libre(0, 0, 0)}, {1, -500}},
         LeMur(200, 0, 19500)},
        {"1008 width 300 from face 0", {1008, {}, {0, 300}}, LeMur(200, -100)},
        {"1019 width 400 about the centre", {1019, {}, {0, 400}}, LeMur(300, -100)},
        {"1009 top edge 9 through a point",
         {1009, {Libre(20000, 100, 3300)}, {9}},
         LeMur(200, 0, 20000, 0, 3300)},
        {"1010 top face turned about edge 11 through a point",
         {1010, {Libre(20000, 100, 3300)}, {9, 5}},
         LeMur(200, 0, 20000, 0, 3300)},
        {"1015 top face turned by an angle",
         {1015, {}, {9, 5, pente}},
         LeMur(200, 0, 20000, 0, 3300)},
        {"1017 top face sloped about edge 11",
         {1017, {}, {11, 5, pente}},
         LeMur(200, 0, 20000, 0, 3300)},
        {"1016 top and bottom sloped about edge 11",
         {1016, {}, {11, 5, pente}},
         LeMur(200, 0, 20000, 300, 3300)},
    };
    for (const CasBloc& c : cas) {
        SCOPED_TRACE(c.nom);
        // A wall of its own for each case.
        const uint32_t bloc = Ajoute<Bloc>(MurRecette(), 0);
        const uint32_t id = Edit(c.edit, bloc);
        ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
        ExpectCoins(G(bloc), c.attendu);
        Historique* h = nullptr;
        EXPECT_EQ(base.GetElem(id)->GetHistorique(&h), 0); // kept its history
        base.Unlock();
        // Replayed once more after the wall's rebuild: the same corners.
        ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
        ExpectCoins(G(bloc), c.attendu);
        base.Unlock();
    }
}

struct CasOuv {
    const char* nom;
    Recette edit;
    Coins attendu;
};

TEST_F(ActionBase, EachOpeningEditReplaysAndFollowsTheWall) {
    const std::vector<CasOuv> cas = {
        {"1101 jamb 3 through a point",
         {1101, {Libre(15000, 50, 2000)}, {3, 0}},
         Fenetre(5500, 15000)},
        {"1101 carried", {1101, {Libre(15000, 50, 2000)}, {3, 1}}, Fenetre(6000, 15000)},
        {"1102 carried", {1102, {Libre(15000, 50, 2000)}, {3}}, Fenetre(6000, 15000)},
        {"1122 slid",
         {1122, {Libre(0, 0, 0), Libre(-1000, 0, 200)}, {}},
         Fenetre(4500, 13500, 200)},
    };
    for (const CasOuv& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t bloc = Ajoute<Bloc>(MurRecette(), 0);
        const uint32_t ouv =
            Ajoute<Ouv>({1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0}}, bloc);
        Edit(c.edit, ouv);
        ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
        ExpectCoins(G(ouv), c.attendu);
        base.Unlock();
        ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
        ExpectCoins(G(ouv), c.attendu);
        base.Unlock();
    }
}

TEST_F(ActionBase, FailuresAnswerMinusOneAndChangeNothing) {
    auto essai = [&](const Recette& r, uint32_t pere, uint32_t mere = 0) {
        alignas(Action) unsigned char place[sizeof(Action) + 512];
        auto* a = ::new (place) Action;
        a->SetTaille(uint32_t(sizeof(place)));
        a->SetTailleMax(uint32_t(sizeof(place)));
        a->IAction(&base, nullptr, pere, mere);
        alignas(8) unsigned char histo[512];
        auto* hh = reinterpret_cast<Historique*>(histo);
        Remplir(hh, r);
        const int16_t code = a->ExecuteHisto(hh);
        a->~Action();
        base.Unlock();
        return code;
    };
    EXPECT_EQ(essai({1007, {Libre(0, 0, 0)}, {1, 500}}, 0), -1);   // no father
    EXPECT_EQ(essai({1007, {Libre(0, 0, 0)}, {1, 500}}, 99), -1);  // father missing
    EXPECT_EQ(essai({1101, {Libre(0, 0, 0)}, {3, 0}}, mur), -1);   // a block is no opening
    EXPECT_EQ(essai({1007, {}, {1}}, mur), -1);                    // distance missing
    EXPECT_EQ(essai({1006, {}, {1}}, mur), -1);                    // point missing
    EXPECT_EQ(essai({1005, {Libre(0, 0, 0)}, {1, 500}}, mur), -1); // no such edit
    EXPECT_EQ(essai({1007, {Libre(0, 0, 0)}, {7, 500}}, mur), -1); // no face 7
    EXPECT_EQ(essai({1007, {Libre(0, 0, 0)}, {std::nan(""), 500}}, mur), -1);
    EXPECT_EQ(essai({1007, {Libre(0, 0, 0)}, {1e300, 500}}, mur), -1);
    // Segment edits without the drafting library.
    for (uint32_t f : {1210u, 1211u, 1212u, 1213u, 1214u})
        EXPECT_EQ(essai({f, {Libre(0, 0, 0)}, {0, 0}}, mur, mur), -1) << f;
    ExpectCoins(G(mur), LeMur());
    base.Unlock();
    {
        Action a;
        EXPECT_EQ(a.ExecuteHisto(nullptr), -1);
    }

    // An edit that fails on replay leaves the wall as its own history made it, and keeps its
    // history for the next regeneration.
    const uint32_t id = Edit({1008, {}, {0, 0.5}}); // a width below 1
    EXPECT_NE(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(G(mur), LeMur());
    EXPECT_TRUE(base.GetElem(id)->HasHistorique());
    base.Unlock();
}

// The drafting library installs the segment edits: each of the three families reaches it.
std::vector<uint32_t>* gVus = nullptr;
int16_t SegmentTest(Action& a, Historique* h) {
    if (gVus) gVus->push_back(h->GetNumFonction());
    return a.GetIDMere() == 0 ? int16_t(-1) : int16_t(0);
}

TEST_F(ActionBase, SegmentEditsGoThroughTheHookAndATJoinKeepsItsMother) {
    std::vector<uint32_t> vus;
    gVus = &vus;
    SetActionSegment(SegmentTest);
    alignas(8) unsigned char histo[256];
    auto* h = reinterpret_cast<Historique*>(histo);
    Action a;
    a.SetBase(&base);
    a.SetIDPere(mur);
    a.SetIDMere(mur);
    for (uint32_t f : {1210u, 1211u, 1212u, 1213u, 1214u}) {
        Remplir(h, {f, {Libre(0, 0, 0)}, {0}});
        EXPECT_EQ(a.ExecuteHisto(h), 0);
    }
    EXPECT_EQ(vus, (std::vector<uint32_t>{1210, 1211, 1212, 1213, 1214}));
    gVus = nullptr;
    ResetActionSegment();
    EXPECT_EQ(a.ExecuteHisto(h), -1);
    base.Unlock();

    // Copied without its mother: a T-join keeps the link, an L-join does not.
    ASSERT_EQ(ElemBase::InitCloneTable(), 0);
    const uint32_t t = Edit({1210, {}, {0}}, mur);
    const uint32_t l = Edit({1211, {}, {0, 0}}, mur);
    base.GetElem(t)->SetIDMere(mur);
    base.GetElem(l)->SetIDMere(mur);
    for (uint32_t i = 0; i <= base.GetNbElem(); ++i)
        ElemBase::ClnAjouter();
    EXPECT_TRUE(base.GetElem(t)->ClnAutorisationMere());
    EXPECT_FALSE(base.GetElem(l)->ClnAutorisationMere());
    ElemBase::EmptyCloneTable();
    base.Unlock();
}

TEST_F(ActionBase, DroppingHistoriesKillsTheEdits) {
    const uint32_t id = Edit({1007, {Libre(0, 0, 0)}, {1, 500}});
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    base.Unlock();
    base.EffaceAllHist();
    base.Unlock();
    // The wall keeps its pushed face, without history; the edit is gone.
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_FALSE(B(mur).HasHistorique());
    ExpectCoins(G(mur), LeMur(200, 0, 20500));
    (void)id;
    base.Unlock();
}

} // namespace
