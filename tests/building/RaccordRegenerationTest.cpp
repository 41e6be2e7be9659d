// Regeneration reproduces itself: a second full regeneration right after one changes no byte of
// any element record, for walls joined in L and T at odd angles, whether the walls are rebuilt
// from their histories or are plain geometry whose joins cut them again from their own corners;
// and a base written after a regeneration and read back is not changed by regenerating it.
// Hand-made cases with their corners worked out by hand, the editing sequence that showed
// the drift, and a seeded random set of joined walls that are edited between regenerations.

#include "BuildingTestSupport.h"

#include "elements/building/Building.h"
#include "elements/building/IntersectionBloc.h"
#include "elements/building/Ouv.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/GenresModele.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/elements/RaccordL.h"
#include "model/elements/RaccordT.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

PntC Libre(const XPoint3& at) {
    PntC p;
    XPoint3 point = at;
    p.Init(&point);
    return p;
}

PntC Vertical() {
    PntC p;
    XVecteur3 v(0, 0, 1000);
    p.Init(&v);
    return p;
}

// A wall drawn from s to e (history 1000): width w, standing on z = 0, 3000 high, its line the
// given reference (1 its right-hand face, 2 its axis, 3 its left-hand face). Face 0 is its left
// side seen from above going from s to e, face 2 its right side, face 3 its start and face 1 its
// end.
struct Trace {
    XPoint3 s;
    XPoint3 e;
    double largeur = 200;
    double reference = 3;
};

// Every element record of a base, its bytes as they lie in memory.
std::vector<std::string> Enregistrements(BaseDD& base) {
    std::vector<std::string> records;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        const ElemBase* e = base.GetElem(id);
        records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
    }
    base.Unlock();
    return records;
}

// The element chunk as the document writes it.
std::string Chunk(BaseDD& base) {
    std::string bytes =
        BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, BaseDD::kTagElements); });
    base.Unlock();
    return bytes;
}

class RegenerationRaccords : public Tolerances {
protected:
    void SetUp() override {
        Tolerances::SetUp();
        ElemTypeTable::Reset();
        ASSERT_EQ(EnregistrerGenresModele(), 0);
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(BaseDD::AtLaunch(), 0);
        ASSERT_EQ(ElemBase::InitCloneTable(), 0);
        Nouvelle();
    }
    void TearDown() override {
        base->Unlock();
        base.reset();
        ElemBase::DeleteCloneTable();
        BaseDD::AtExit();
        ElemTypeTable::Reset();
        ResetBuildingServices();
        Tolerances::TearDown();
    }

    // A fresh empty base in place of the last one.
    void Nouvelle() {
        if (base) base->Unlock();
        base = std::make_unique<BaseDD>();
        ASSERT_EQ(base->IBaseDD(nullptr, 0, 0), 0);
    }

    // A wall with its history, not run yet; its ID.
    uint32_t Mur(const Trace& t) { return Mur(Libre(t.s), Libre(t.e), t.largeur, t.reference); }
    // The same from constrained points: the wall follows what they name.
    uint32_t Mur(const PntC& s, const PntC& e, double largeur, double reference) {
        const uint32_t size = uint32_t(sizeof(Bloc) + Historique::Taille(3, 7));
        void* place = base->GetNouveau(size);
        EXPECT_NE(place, nullptr);
        auto* b = ::new (place) Bloc;
        b->SetTaille(size);
        b->IBloc(base.get(), nullptr);
        Historique* h = nullptr;
        EXPECT_EQ(b->GetNewHistorique(&h, 1000, 3, 7), 0);
        h->SetPntC(s, 1);
        h->SetPntC(e, 2);
        h->SetPntC(Vertical(), 3);
        const double params[7] = {largeur, 0, 3000, reference, 0, 0, 0};
        for (uint32_t i = 0; i < 7; ++i)
            h->SetParam(params[i], i + 1);
        EXPECT_EQ(base->AjouterElement(b, 1, 0), 0);
        const uint32_t id = base->GetNbElem();
        base->Unlock();
        return id;
    }
    // A block without history with the corners of the given one; its ID.
    uint32_t Plain(const Bloc& modele) {
        void* place = base->GetNouveau(uint32_t(sizeof(Bloc)));
        EXPECT_NE(place, nullptr);
        auto* k = ::new (place) Bloc;
        XPoint3 bas[4];
        XPoint3 haut[4];
        for (int i = 0; i < 4; ++i) {
            bas[i] = modele.GetPtBasStocke(i);
            haut[i] = modele.GetPtHautStocke(i);
        }
        k->IBloc(bas, haut, base.get(), nullptr, 0);
        EXPECT_EQ(base->AjouterElement(k, 1, 0), 0);
        const uint32_t id = base->GetNbElem();
        base->Unlock();
        return id;
    }
    // A join of kind R from block a (father) to block b (mother), linked into both families.
    template <class R> uint32_t Raccord(uint32_t a, uint32_t b, int16_t f1, int16_t f2) {
        void* place = base->GetNouveau(sizeof(R));
        EXPECT_NE(place, nullptr);
        auto* r = ::new (place) R;
        r->IRelation(base.get(), nullptr, a, b, f1, f2);
        EXPECT_EQ(base->AjouterElement(r, 1, 0), 0);
        const uint32_t id = base->GetNbElem();
        base->GetElem(a)->MiseAJourFamille(1);
        base->Unlock();
        return id;
    }
    // A window with its history (1100) on face 0 of the block: 800 wide, 1200 high, its sill at
    // 900, about the point; its ID.
    uint32_t Fenetre(uint32_t mur, const XPoint3& at) {
        const uint32_t size = uint32_t(sizeof(Ouv) + Historique::Taille(1, 4));
        void* place = base->GetNouveau(size);
        EXPECT_NE(place, nullptr);
        auto* o = ::new (place) Ouv;
        o->SetTaille(size);
        o->IOuv(base.get(), nullptr, 0, mur);
        Historique* h = nullptr;
        EXPECT_EQ(o->GetNewHistorique(&h, 1100, 1, 4), 0);
        h->SetPntC(Libre(at), 1);
        const double params[4] = {800, 1200, 900, 0};
        for (uint32_t i = 0; i < 4; ++i)
            h->SetParam(params[i], i + 1);
        EXPECT_EQ(base->AjouterElement(o, 1, 0), 0);
        const uint32_t id = base->GetNbElem();
        base->GetElem(mur)->MiseAJourFamille(1);
        base->Unlock();
        return id;
    }
    // Only these elements selected.
    void Selectionner(std::initializer_list<uint32_t> ids) {
        for (uint32_t id = 1; id <= base->GetNbElem(); ++id)
            base->GetElem(id)->FlagOFF(ElemBase::kSelection);
        for (uint32_t id : ids) {
            ElemBase* e = base->GetElem(id);
            e->FlagON(ElemBase::kSelection);
            EXPECT_TRUE(e->Is(ElemBase::kOperable)) << id;
        }
        base->Unlock();
    }
    // Drops the histories of these elements' families.
    void SansHistoire(std::initializer_list<uint32_t> ids) {
        Selectionner(ids);
        base->EffaceHist();
        Selectionner({});
    }
    Bloc& B(uint32_t id) { return *static_cast<Bloc*>(base->GetElem(id)); }
    ElemRelation& R(uint32_t id) { return *static_cast<ElemRelation*>(base->GetElem(id)); }

    // Regenerates the base, then again: no byte of any record may change. Then the base is
    // written and read into another, where a regeneration changes no byte of any record nor of
    // the chunk it writes. A join tests whether its walls' openings still lie in them, which
    // computes their boxes: with openings, the base read back (whose boxes are to be computed)
    // holds other bytes in memory after its regeneration, and only the chunk it writes is
    // compared.
    void ExpectRegenerationReproduite(const std::string& quoi, bool avecOuvertures = false) {
        SCOPED_TRACE(quoi);
        base->ExecuteAllHistorique(1);
        base->Unlock();
        const std::vector<std::string> premiere = Enregistrements(*base);
        const std::string ecrite = Chunk(*base);
        base->ExecuteAllHistorique(1);
        base->Unlock();
        const std::vector<std::string> seconde = Enregistrements(*base);
        ASSERT_EQ(premiere.size(), seconde.size());
        for (size_t i = 0; i < premiere.size(); ++i)
            EXPECT_TRUE(premiere[i] == seconde[i]) << "element " << i + 1;
        EXPECT_TRUE(Chunk(*base) == ecrite);

        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        ASSERT_EQ(ReadFromBytes(ecrite.substr(4), [&](TKorFile* f) { return lue.ReadListe(f); }),
                  0);
        const std::vector<std::string> lus = Enregistrements(lue);
        const std::string relue = Chunk(lue);
        lue.ExecuteAllHistorique(1);
        lue.Unlock();
        if (!avecOuvertures) EXPECT_TRUE(Enregistrements(lue) == lus);
        EXPECT_TRUE(Chunk(lue) == relue);
    }

    std::unique_ptr<BaseDD> base;
};

// ---- Hand-made cases

// Wall A along x from (0, 0) to (3000, 0), its line its left face: face 0 is y = 0, face 2 is
// y = -200, face 1 its end x = 3000. Wall B leaves A's end at 120 degrees, 2000 long, its line
// its left face too: along d = (-1/2, r3/2) (r3 the square root of 3), its right face offset by
// 200 (r3/2, 1/2) = (100 r3, 100). The left faces meet at (3000, 0); the right faces, y = -200
// and the line through (3000 + 100 r3, 100) along d, where 100 + t r3/2 = -200, t = -200 r3:
// at x = 3000 + 100 r3 + 100 r3 = 3000 + 200 r3. The mitre runs through both lines. A's corner
// 1 stays at (3000, 0), its corner 2 slides along y = -200 to (3000 + 200 r3, -200); B's corner
// 0 stays at (3000, 0), its corner 3 slides down its right face to the same point.
const double kR3 = std::sqrt(3.0);
const Trace kA = {XPoint3(0, 0, 0), XPoint3(3000, 0, 0)};
const Trace kB = {XPoint3(3000, 0, 0), XPoint3(2000, 1000 * kR3, 0)};
const XPoint3 kCoinExterieur(3000 + 200 * kR3, -200, 0);

// Wall C comes down from (1000, 2000) towards (1500, 100) on its axis (reference 2), 200 wide,
// and stops in a T on A's face 0 (y = 0). Its direction is (500, -1900) of length L = sqrt(3.86e6);
// its left side is offset by 100 (1900, 500) / L from the axis, its right side by the opposite.
// Each end corner slides along its side onto y = 0: from (x0, y0) along (500, -1900) it reaches
// x0 + 500 y0 / 1900.
const Trace kC = {XPoint3(1000, 2000, 0), XPoint3(1500, 100, 0), 200, 2};

XPoint3 SurY0(const XPoint3& p) {
    return XPoint3(p.x + 500 * p.y / 1900, 0, 0);
}

void ExpectPlan(const Bloc& b, int i, const XPoint3& attendu) {
    EXPECT_POINT(b.GetPtBas(i), XPoint3(attendu.x, attendu.y, 0)) << "bottom " << i;
    EXPECT_POINT(b.GetPtHaut(i), XPoint3(attendu.x, attendu.y, 3000)) << "top " << i;
}

TEST_F(RegenerationRaccords, LAndTJoinsAtOddAnglesReproduceThemselves) {
    const uint32_t a = Mur(kA);
    const uint32_t b = Mur(kB);
    const uint32_t c = Mur(kC);
    // A's side given as its right face: the first run finds the sides paired crosswise and
    // writes A's left face into the code; the second run starts from that code.
    const uint32_t l = Raccord<RaccordL>(a, b, 0x0201, 0x0003);
    Raccord<RaccordT>(c, a, 1, 0);
    ExpectRegenerationReproduite("walls with their histories");
    EXPECT_EQ(R(l).GetFace1(), 0x0001);
    EXPECT_EQ(R(l).GetFace2(), 0x0003);
    ExpectPlan(B(a), 1, XPoint3(3000, 0, 0));
    ExpectPlan(B(a), 2, kCoinExterieur);
    ExpectPlan(B(a), 3, XPoint3(0, -200, 0));
    ExpectPlan(B(b), 0, XPoint3(3000, 0, 0));
    ExpectPlan(B(b), 3, kCoinExterieur);
    ExpectPlan(B(b), 1, kB.e);
    const double l2 = std::sqrt(3.86e6);
    const XVecteur3 gauche(100 * 1900 / l2, 100 * 500 / l2, 0);
    ExpectPlan(B(c), 1, SurY0(kC.s + gauche));
    ExpectPlan(B(c), 2, SurY0(kC.s - gauche));
    ExpectPlan(B(c), 0, kC.s + gauche);
    base->Unlock();

    // The walls turned into plain geometry: from now on the joins cut them from their own
    // corners, which must not move again.
    const Bloc a1 = B(a);
    base->Unlock();
    SansHistoire({a, b});
    ExpectRegenerationReproduite("two walls without history");
    SansHistoire({c});
    ExpectRegenerationReproduite("three walls without history");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::memcmp(&B(a).GetPtBasStocke(i), &a1.GetPtBasStocke(i), sizeof(XPoint3)), 0);
        EXPECT_EQ(std::memcmp(&B(a).GetPtHautStocke(i), &a1.GetPtHautStocke(i), sizeof(XPoint3)),
                  0);
    }
    base->Unlock();
}

// Wall B runs back over A's end (the walls of RencontreLStable's case where neither pairing of
// the sides parts the far ends): every regeneration cuts both on the same plane, the code stays.
TEST_F(RegenerationRaccords, WallsThatNoPairingPartsKeepOneShape) {
    const uint32_t a = Mur(kA);
    const uint32_t b = Mur({XPoint3(3560, -430, 0), XPoint3(2550, -140, 0), 220, 3});
    const uint32_t l = Raccord<RaccordL>(a, b, 0x0001, 0x0003);
    ExpectRegenerationReproduite("both walls with their histories");
    EXPECT_EQ(R(l).GetFace1(), 0x0001);
    ExpectPlan(B(a), 2, XPoint3(3560 - 1010 * 230.0 / 290, -200, 0));
    base->Unlock();
}

// A wall without history joined to one with a history that then moves: the first regeneration
// carries the plain wall's end to the new mitre, and the second must not cut the moved wall
// again from the plain wall's freshly rounded corners.
TEST_F(RegenerationRaccords, APlainWallFollowingAMovedWallSettlesInOneRegeneration) {
    const uint32_t a = Mur(kA);
    const uint32_t b = Mur(kB);
    const uint32_t c = Mur(kC);
    Raccord<RaccordL>(a, b, 0x0001, 0x0003);
    Raccord<RaccordT>(c, a, 1, 0);
    ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
    base->Unlock();
    SansHistoire({a});
    // B turns by 7 degrees about (2500, 500): its history's points turn, so does the mitre.
    TMatrice4 m;
    ASSERT_EQ(m.SetRot(XPoint3(2500, 500, 0), XVecteur3(0, 0, 1), 7 * 3.141592653589793 / 180), 0);
    B(b).ModifierElem(&m, 0);
    base->Unlock();
    ExpectRegenerationReproduite("a moved wall with a plain one");
    // A plain wall moved itself, its joined walls rebuilt from their histories.
    B(a).ModifierElem(&m, 1);
    base->Unlock();
    ExpectRegenerationReproduite("a moved plain wall");
}

// A plain wall joined at two faces that meet: wall A's end (face 1, its side face 0) in an L with
// wall B, and its face 0 (y = 0, taken as an end with face 1 as its side) in an L with wall C
// coming down onto it. Each join slides the corners of its face along the face the other one
// moves, so each run of the pair moves the plain wall again, less each time: a regeneration runs
// again until the wall no longer moves, and the next one changes nothing.
TEST_F(RegenerationRaccords, APlainWallJoinedAtTwoFacesThatMeetSettlesInOneRegeneration) {
    const struct {
        Trace a, b, c;
    } cas[] = {
        {{XPoint3(0, 0, 0), XPoint3(1457, 0, 0), 596, 1},
         {XPoint3(1457, 0, 0), XPoint3(3376, -562, 0), 200, 1},
         {XPoint3(-693, 1330, 0), XPoint3(801, 0, 0), 105, 2}},
        {{XPoint3(0, 0, 0), XPoint3(1352, 0, 0), 837, 1},
         {XPoint3(1352, 0, 0), XPoint3(2901, -1266, 0), 200, 1},
         {XPoint3(2191, 795, 0), XPoint3(356, 0, 0), 290, 2}},
    };
    for (const auto& k : cas) {
        Nouvelle();
        const uint32_t a = Mur(k.a);
        const uint32_t b = Mur(k.b);
        const uint32_t c = Mur(k.c);
        Raccord<RaccordL>(a, b, 0x0001, 0x0003);
        Raccord<RaccordL>(c, a, 0x0001, 0x0100);
        ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
        base->Unlock();
        SansHistoire({a});
        ExpectRegenerationReproduite("a plain wall whose joins read each other's faces");
    }
}

// The editing sequence that showed the drift: a wall duplicated, the copy moved, a new wall
// joined to the copy in an L, a wall deleted, the histories of two elements dropped, then
// everything regenerated twice. The copy turns by some angle about (700, -300) and the new wall
// leaves its end turning left by another.
TEST_F(RegenerationRaccords, TheDuplicateMoveJoinDeleteDropSequence) {
    constexpr double kDegre = 3.141592653589793 / 180;
    const struct {
        double tourne;
        double vire;
    } cas[] = {{23, 101}, {30.3, 91.9}, {37.6, 82.8}, {44.9, 73.7}, {66.8, 46.4}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tourne);
        Nouvelle();
        const uint32_t a = Mur(kA);
        Selectionner({a});
        ASSERT_EQ(base->Dupliquer(base.get()), 0);
        const uint32_t copie = base->GetNbElem();
        TMatrice4 m;
        ASSERT_EQ(m.SetRot(XPoint3(700, -300, 0), XVecteur3(0, 0, 1), c.tourne * kDegre), 0);
        ASSERT_EQ(base->Transformer(m, 0), 0); // the copy, selected, moves
        ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
        const XPoint3 s = B(copie).GetPtBas(1);
        base->Unlock();
        const double cap = (c.tourne + c.vire) * kDegre;
        const uint32_t n =
            Mur({s, s + XVecteur3(2500 * std::cos(cap), 2500 * std::sin(cap), 0), 180, 3});
        const uint32_t l = Raccord<RaccordL>(copie, n, 0x0201, 0x0003);
        ASSERT_EQ(base->ExecuteHistorique(n), 0);
        ASSERT_EQ(base->ExecuteHistorique(l), 0);
        base->Unlock();
        // The original deleted: the compaction takes its record away and the IDs after it move
        // down by one. Then the histories of the copy and the new wall dropped.
        Selectionner({a});
        base->Effacer(1);
        ASSERT_EQ(base->GetNbElem(), 3u);
        SansHistoire({copie - 1, n - 1});
        ExpectRegenerationReproduite("after the sequence");
        EXPECT_EQ(R(l - 1).GetFace1(), 0x0001);
        base->Unlock();
    }
}

// Wall B starts on A's corner 2, (3000, -200), the end of A's right face, and runs up to
// (3000, 2000), its line its left face: it covers 3000 <= x <= 3200. The L join pairs the faces
// 0, y = 0 and x = 3000, meeting at (3000, 0), and the faces 2, y = -200 and x = 3200, meeting at
// (3200, -200): A's corner 1 stays at (3000, 0), its corner 2 goes out to (3200, -200); B's
// corner 0 slides up its face 0 to (3000, 0), its corner 3 stays at (3200, -200). So the join
// moves the very corner B starts on. While A is rebuilt from its history at each regeneration B
// reads the corner before the join moves it; once A is plain geometry it would read the moved
// corner, start 200 further along x, and push the corner out by another 200 at every
// regeneration. Dropping A's history therefore frees B's start where B last found it. The same
// after A alone has moved by (0, 50): B, which followed, stays with it; its click is not where
// it starts any more.
TEST_F(RegenerationRaccords, AWallFollowingACornerItsJoinMovesHoldsWhenThatWallTurnsPlain) {
    const PntC jauge = [] {
        PntC p;
        XPoint3 at(3000, -200, 0);
        p.Init(eExtremite, &at, 1, 2, 0, 0, nullptr, 0, 0);
        return p;
    }();
    for (const XVecteur3 deplace : {XVecteur3(0, 0, 0), XVecteur3(0, 50, 0)}) {
        SCOPED_TRACE(deplace.y);
        Nouvelle();
        const uint32_t a = Mur(kA);
        ASSERT_EQ(a, 1u);
        const uint32_t b = Mur(jauge, Libre(XPoint3(3000, 2000, 0)), 200, 3);
        // A wall following A's corner 0 without any join to it: it keeps following.
        PntC coin0 = jauge;
        XPoint3 origine(0, 0, 0);
        coin0.Init(eExtremite, &origine, a, 0, 0, 0, nullptr, 0, 0);
        const uint32_t c = Mur(coin0, Libre(XPoint3(-2000, 0, 0)), 200, 3);
        Raccord<RaccordL>(a, b, 0x0001, 0x0003);
        ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
        if (deplace.y != 0) {
            TMatrice4 m;
            m.SetTranslate(deplace.x, deplace.y, deplace.z);
            B(a).ModifierElem(&m, 0);
            base->Unlock();
            ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
        }
        base->Unlock();
        SansHistoire({a});
        ExpectRegenerationReproduite("a plain wall whose moved corner another follows");

        ExpectPlan(B(a), 1, XPoint3(3000, 0, 0) + deplace);
        ExpectPlan(B(a), 2, XPoint3(3200, -200, 0) + deplace);
        ExpectPlan(B(b), 0, XPoint3(3000, 0, 0) + deplace);
        ExpectPlan(B(b), 3, XPoint3(3200, -200, 0) + deplace);
        ExpectPlan(B(b), 1, XPoint3(3000, 2000, 0));
        Historique* h = nullptr;
        PntC debut;
        ASSERT_EQ(B(b).GetHistorique(&h), 0);
        ASSERT_EQ(h->GetPntC(&debut, 1), 0);
        EXPECT_EQ(debut.GetType(), eLibre);
        EXPECT_POINT(debut.GetPtStocke(), XPoint3(3000, -200, 0) + deplace);
        ASSERT_EQ(B(c).GetHistorique(&h), 0);
        ASSERT_EQ(h->GetPntC(&debut, 1), 0);
        EXPECT_EQ(debut.GetType(), eExtremite);
        EXPECT_EQ(debut.GetId1(), a);
        ExpectPlan(B(c), 0, XPoint3(0, 0, 0) + deplace);
        base->Unlock();
    }
}

// The same walls where A was plain already when the join was stored (as a document saved so
// holds them): the first regeneration builds B from the corner before the join moves it, frees
// B's start there, and from then on no byte changes.
TEST_F(RegenerationRaccords, AJoinStoredBetweenAPlainWallAndItsFollowerStopsTheCreep) {
    const uint32_t a = Mur(kA);
    PntC coin;
    XPoint3 at(3000, -200, 0);
    coin.Init(eExtremite, &at, a, 2, 0, 0, nullptr, 0, 0);
    const uint32_t b = Mur(coin, Libre(XPoint3(3000, 2000, 0)), 200, 3);
    ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
    base->Unlock();
    SansHistoire({a});
    Raccord<RaccordL>(a, b, 0x0001, 0x0003);
    ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
    base->Unlock();
    ExpectRegenerationReproduite("a join stored on a plain wall and its follower");
    ExpectPlan(B(a), 2, XPoint3(3200, -200, 0));
    ExpectPlan(B(b), 0, XPoint3(3000, 0, 0));
    ExpectPlan(B(b), 3, XPoint3(3200, -200, 0));
    Historique* h = nullptr;
    PntC debut;
    ASSERT_EQ(B(b).GetHistorique(&h), 0);
    ASSERT_EQ(h->GetPntC(&debut, 1), 0);
    EXPECT_EQ(debut.GetType(), eLibre);
    EXPECT_POINT(debut.GetPtStocke(), at);
    base->Unlock();
}

// Wall A (kA: y from -200 to 0, its end at x = 3000) meets wall B in an L at B's start; B runs up
// between x = 3000 (face 0) and x = 3200 (face 2) and ends in a T on the lower face of wall C
// (y = 1800). B's history dropped, C moves down by 2800: its face to y = -1000, behind B's start.
// The T join carries B's end down there, past its start: B turns round and now hangs below the
// corner. The L join ran before it in the same regeneration, on B as it stood, and paired the faces
// for a B going up: the mitre x + y = 3000, A's corner 2 at (3200, -200). For the B that hangs down
// the faces pair the other way, A's face 0 with B's face 2 at (3200, 0) and A's face 2 with B's
// face 0 at (3000, -200): the mitre x - y = 3200, A's code side becomes 2. The regeneration that
// turned B round must join its ends anew, or the next one moves A and B again.
TEST_F(RegenerationRaccords, AWallItsTJoinTurnsRoundIsJoinedAnewInTheSameRegeneration) {
    const uint32_t a = Mur(kA);
    const uint32_t b = Mur({XPoint3(3000, 0, 0), XPoint3(3000, 1800, 0)});
    // Along x at y = 2000, its face 2 at y = 1800.
    const uint32_t c = Mur({XPoint3(2000, 2000, 0), XPoint3(4000, 2000, 0)});
    const uint32_t l = Raccord<RaccordL>(a, b, 0x0001, 0x0003);
    Raccord<RaccordT>(b, c, 1, 2);
    ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
    ExpectPlan(B(a), 2, XPoint3(3200, -200, 0));
    ExpectPlan(B(b), 1, XPoint3(3000, 1800, 0));
    base->Unlock();
    SansHistoire({b});
    TMatrice4 m;
    m.SetTranslate(0, -2800, 0);
    B(c).ModifierElem(&m, 0);
    base->Unlock();

    ExpectRegenerationReproduite("a wall turned round by its T join");
    EXPECT_EQ(R(l).GetFace1(), 0x0201);
    EXPECT_EQ(R(l).GetFace2(), 0x0003);
    ExpectPlan(B(a), 1, XPoint3(3200, 0, 0));
    ExpectPlan(B(a), 2, XPoint3(3000, -200, 0));
    ExpectPlan(B(b), 0, XPoint3(3000, -200, 0));
    ExpectPlan(B(b), 3, XPoint3(3200, 0, 0));
    ExpectPlan(B(b), 1, XPoint3(3000, -1000, 0));
    ExpectPlan(B(b), 2, XPoint3(3200, -1000, 0));
    base->Unlock();
}

// ---- A seeded random set

// A chain of walls turning by odd angles, each joined in an L to the next with side codes that
// may be paired crosswise, and one wall coming onto the side of a chain wall in a T. Between
// regenerations some walls lose their histories and some move.
TEST_F(RegenerationRaccords, ARandomSetOfJoinedWallsReproducesItself) {
    constexpr double kPi = 3.141592653589793;
    for (uint32_t graine = 1; graine <= 30; ++graine) {
        SCOPED_TRACE(graine);
        Nouvelle();
        std::mt19937 alea(graine);
        auto uniforme = [&](double a, double b) {
            return std::uniform_real_distribution<double>(a, b)(alea);
        };
        auto tirage = [&](uint32_t n) { return uint32_t(alea() % n); };

        std::vector<uint32_t> murs;
        std::vector<Trace> traces;
        XPoint3 p(uniforme(-5000, 5000), uniforme(-5000, 5000), 0);
        double cap = uniforme(0, 2 * kPi);
        const uint32_t nombre = 3 + tirage(3);
        for (uint32_t i = 0; i < nombre; ++i) {
            const double longueur = uniforme(1500, 6000);
            const XPoint3 e = p + XVecteur3(longueur * std::cos(cap), longueur * std::sin(cap), 0);
            traces.push_back({p, e, uniforme(100, 300), double(1 + tirage(3))});
            murs.push_back(Mur(traces.back()));
            p = e;
            cap += (tirage(2) ? 1 : -1) * uniforme(0.5, 2.2);
        }
        for (uint32_t i = 0; i + 1 < nombre; ++i) {
            const int16_t c1 = tirage(2) ? 0x0001 : 0x0201;
            const int16_t c2 = tirage(2) ? 0x0003 : 0x0203;
            Raccord<RaccordL>(murs[i], murs[i + 1], c1, c2);
        }
        // A wall ending short of the middle of a chain wall's line, from its left or its right.
        const uint32_t k = tirage(nombre);
        const Trace& cible = traces[k];
        const XVecteur3 long_ = cible.e - cible.s;
        const XVecteur3 gauche(-long_.y, long_.x, 0);
        const double cote = tirage(2) ? 1 : -1;
        const XPoint3 fin = cible.s + long_ * 0.5 + gauche * (cote * 0.3);
        const XPoint3 debut = fin + long_ * uniforme(-0.4, 0.4) + gauche * (cote * 0.8);
        const uint32_t t = Mur({debut, fin, uniforme(100, 250), double(1 + tirage(3))});
        Raccord<RaccordT>(t, murs[k], 1, cote > 0 ? 0 : 2);
        ASSERT_EQ(base->ExecuteAllHistorique(1), 0);
        base->Unlock();
        ExpectRegenerationReproduite("with their histories");

        SansHistoire({murs[tirage(nombre)], murs[tirage(nombre)]});
        ExpectRegenerationReproduite("some without history");

        // Two walls turn a little about points of their own; one may be plain geometry.
        for (int fois = 0; fois < 2; ++fois) {
            const uint32_t id = tirage(2) ? t : murs[tirage(nombre)];
            TMatrice4 m;
            ASSERT_EQ(m.SetRot(B(id).GetPtBas(0), XVecteur3(0, 0, 1), uniforme(-0.05, 0.05)), 0);
            B(id).ModifierElem(&m, 0);
            base->Unlock();
        }
        ExpectRegenerationReproduite("after the walls moved");
    }
}

// ---- The meeting itself

class RencontreLStable : public Tolerances {};

// A block over four plan corners on z = 0, 3000 high; the top corners of its face 2 (2 and 3)
// shifted along x by batter.
Bloc Debout(const XPoint3 (&plan)[4], double batter = 0) {
    XPoint3 bas[4];
    XPoint3 haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = plan[i];
        haut[i] = plan[i] + XVecteur3(i >= 2 ? batter : 0, 0, 3000);
    }
    Bloc b;
    b.SetPtBasHaut(bas, haut);
    return b;
}

// The walls of the right-angled corner (kA along x, kB along y over its end; the same plans as
// the join tests), but the second wall battered: its inner face 2 leans, its top corners 2 and
// 3 100 further along x than its bottom ones (x = 800 + z / 30). The outer corner line, where
// y = 0 meets x = 1000, is vertical; the inner one, where y = 200 meets the leaning face, is not:
// the two lines are skew, and a plane through one line and a point of the other depends on
// which line is taken whole. Given crosswise, the codes are corrected by the first run; a wall
// rebuilt from its history comes back with the same corners at each regeneration, and its next
// run starts from the corrected codes: it must cut on the same plane. That plane holds the
// whole outer line (the first line of the corrected pairing): the corners on it stay.
TEST_F(RencontreLStable, ACrosswisePairingCutsOnThePlaneOfTheCorrectedCodes) {
    const XPoint3 planA[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 200, 0),
                              XPoint3(0, 200, 0)};
    const XPoint3 planB[4] = {XPoint3(1000, 0, 0), XPoint3(1000, 1000, 0), XPoint3(800, 1000, 0),
                              XPoint3(800, 0, 0)};
    const Bloc a = Debout(planA);
    const Bloc b = Debout(planB, 100);

    Bloc a1 = a;
    Bloc b1 = b;
    int16_t c1 = 0x0201;
    int16_t c2 = 0x0003;
    ASSERT_TRUE(IntersectionBlocL(&a1, &b1, &c1, &c2));
    EXPECT_EQ(c1, 0x0001);
    EXPECT_EQ(c2, 0x0003);
    EXPECT_POINT(a1.GetPtBas(1), XPoint3(1000, 0, 0));
    EXPECT_POINT(a1.GetPtHaut(1), XPoint3(1000, 0, 3000));
    EXPECT_POINT(b1.GetPtBas(0), XPoint3(1000, 0, 0));
    EXPECT_POINT(b1.GetPtHaut(0), XPoint3(1000, 0, 3000));

    Bloc a2 = a;
    Bloc b2 = b;
    ASSERT_TRUE(IntersectionBlocL(&a2, &b2, &c1, &c2));
    EXPECT_EQ(c1, 0x0001);
    for (int i = 0; i < 4; ++i) {
        for (const auto& [x, y] : {std::pair{&a1.GetPtBasStocke(i), &a2.GetPtBasStocke(i)},
                                   std::pair{&a1.GetPtHautStocke(i), &a2.GetPtHautStocke(i)},
                                   std::pair{&b1.GetPtBasStocke(i), &b2.GetPtBasStocke(i)},
                                   std::pair{&b1.GetPtHautStocke(i), &b2.GetPtHautStocke(i)}})
            EXPECT_EQ(std::memcmp(x, y, sizeof(XPoint3)), 0)
                << i << ": " << Texte(*x) << " then " << Texte(*y);
    }
}

// The same battered corner for walls without history: each regeneration cuts them again from
// the corners the last one left. The corner lines are skew, so the plane depends on the point of
// the inner line it passes through; that point is where the inner line meets A's bottom plane,
// (800, 200, 0), which the cut does not move: the plane x + y = 1000 through the outer line. A's
// inner corner 2 lands on (800, 200) at the bottom and the top; B's corner 3 on (800, 200, 0) and,
// on its leaning face x = 800 + z / 30, on (900, 100, 3000). Every later run changes no bit.
TEST_F(RencontreLStable, ABatteredWallWithoutHistoryIsCutOnOnePlaneFromTheFirstRun) {
    const XPoint3 planA[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 200, 0),
                              XPoint3(0, 200, 0)};
    const XPoint3 planB[4] = {XPoint3(1000, 0, 0), XPoint3(1000, 1000, 0), XPoint3(800, 1000, 0),
                              XPoint3(800, 0, 0)};
    for (const int16_t depart : {int16_t(0x0001), int16_t(0x0201)}) {
        SCOPED_TRACE(depart);
        Bloc a = Debout(planA);
        Bloc b = Debout(planB, 100);
        int16_t c1 = depart;
        int16_t c2 = 0x0003;
        ASSERT_TRUE(IntersectionBlocL(&a, &b, &c1, &c2));
        EXPECT_POINT(a.GetPtBas(2), XPoint3(800, 200, 0));
        EXPECT_POINT(a.GetPtHaut(2), XPoint3(800, 200, 3000));
        EXPECT_POINT(b.GetPtBas(3), XPoint3(800, 200, 0));
        EXPECT_POINT(b.GetPtHaut(3), XPoint3(900, 100, 3000));
        EXPECT_POINT(a.GetPtBas(1), XPoint3(1000, 0, 0));
        EXPECT_POINT(b.GetPtHaut(0), XPoint3(1000, 0, 3000));
        // Later runs move nothing but last bits (which the join gives back, see below).
        for (int run = 1; run < 4; ++run) {
            ASSERT_TRUE(IntersectionBlocL(&a, &b, &c1, &c2));
            EXPECT_EQ(c1, 0x0001);
            EXPECT_POINT(a.GetPtBas(2), XPoint3(800, 200, 0));
            EXPECT_POINT(b.GetPtHaut(3), XPoint3(900, 100, 3000));
        }
    }
}

// The two battered walls above as plain blocks in a base, joined in an L: a second regeneration
// changes no byte, nor does one after writing and reading.
TEST_F(RegenerationRaccords, BatteredWallsWithoutHistoryReproduceThemselves) {
    const XPoint3 planA[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 200, 0),
                              XPoint3(0, 200, 0)};
    const XPoint3 planB[4] = {XPoint3(1000, 0, 0), XPoint3(1000, 1000, 0), XPoint3(800, 1000, 0),
                              XPoint3(800, 0, 0)};
    const uint32_t a = Plain(Debout(planA));
    const uint32_t b = Plain(Debout(planB, 100));
    Raccord<RaccordL>(a, b, 0x0201, 0x0003);
    ExpectRegenerationReproduite("battered walls without history");
    ExpectPlan(B(a), 1, XPoint3(1000, 0, 0));
    EXPECT_POINT(B(a).GetPtBas(2), XPoint3(800, 200, 0));
    EXPECT_POINT(B(b).GetPtHaut(3), XPoint3(900, 100, 3000));
    base->Unlock();
}

// Two walls without history on one slanted line, 40000 wide, the second doubling back over the
// first (a chain of walls drawn back along itself), joined in an L at the shared end: B's start
// (face 3) to A's end (face 1). A's end was cut by an earlier join along its left side, from
// its corner 1 to the corner 2 it shares with B's start. Their sides lie in one plane pairwise
// but for rounding (the cross products of their normals are 1e-16): no mitre exists, and the
// point where such planes meet lies at 1e20, where only the corners' last bits place it. Each
// regeneration cut both walls on a plane through it and carried the shared corner 7,800 further
// along the line. The join leaves the walls as they are.
TEST_F(RegenerationRaccords, PlainWallsDoublingBackAlongOneLineKeepTheirCorners) {
    const XPoint3 coin(258696.8238146865, -41064.409606694535, 0);
    const XPoint3 planA[4] = {XPoint3(329117.09939963883, -205378.38597158334, 0), coin,
                              XPoint3(215882.90060036111, 160378.38597158351, 0),
                              XPoint3(365882.90060036117, -189621.61402841666, 0)};
    const XPoint3 planB[4] = {XPoint3(215882.90060036111, 160378.38597158351, 0),
                              XPoint3(377830.78030246822, -217499.99999999997, 0),
                              XPoint3(317169.21969753172, -177500, 0), coin};
    const uint32_t a = Plain(Debout(planA));
    const uint32_t b = Plain(Debout(planB));
    Raccord<RaccordL>(b, a, 0x0003, 0x0001);
    ExpectRegenerationReproduite("walls doubling back");
    EXPECT_POINT(B(a).GetPtBas(1), coin);
    EXPECT_POINT(B(b).GetPtBas(3), coin);
    EXPECT_POINT(B(b).GetPtHaut(3), coin + XVecteur3(0, 0, 3000));
    base->Unlock();
}

// Three walls without history, as a run of random edits left them: wall A joined in an L at its
// end (face 1) to wall B's end, and at its face 0 (taken as an end, face 1 its side) to wall C.
// The L join with B was stored with A's sides paired crosswise: its first run pairs them anew and
// carries both corners of A's end far along its sides. The join with C then moves A's face 0,
// which the first join reads, and each run after moves A again, less each time. The first run's
// move is the re-pairing's, far larger than the settling that follows it: the regeneration must
// not take the second run's move, larger than half of it, for a pair that does not settle.
TEST_F(RegenerationRaccords, APlainWallWhoseJoinPairsItsSidesAnewSettlesInOneRegeneration) {
    const XPoint3 planA[4] = {XPoint3(-32499.999999997817, -100833.33333333384, 0),
                              XPoint3(-131144.77992934821, 46675.849071640405, 0),
                              XPoint3(-339255.4179280742, 269633.27011562267, 0),
                              XPoint3(-144965.60761138517, -70373.897938583163, 0)};
    const XPoint3 planB[4] = {XPoint3(456212.94805223669, -260678.97387125104, 0),
                              XPoint3(-339255.41792807478, 269633.27011562325, 0),
                              XPoint3(-458052.27437961788, 396905.19142283848, 0),
                              XPoint3(125730.89646013593, 199418.27915046114, 0)};
    const XPoint3 planC[4] = {XPoint3(-32499.999999997832, -100833.33333333384, 0),
                              XPoint3(-131144.77992934815, 46675.849071640405, 0),
                              XPoint3(141795.27642475464, -27762.348115842175, 0),
                              XPoint3(115155.22478433282, -125442.53746405547, 0)};
    const uint32_t a = Plain(Debout(planA));
    const uint32_t b = Plain(Debout(planB));
    const uint32_t c = Plain(Debout(planC));
    Raccord<RaccordL>(a, b, 0x0201, 0x0001);
    Raccord<RaccordL>(a, c, 0x0100, 0x0100);
    ExpectRegenerationReproduite("a join pairing its sides anew on a plain wall in a loop");
}

// A window rebuilt from its history on a wall kept without history, whose end an L join cuts
// in the same regeneration. The window comes before the join in the order of the elements: it
// reads the wall as it stood, square, and the join then slides the corners of the wall's end
// along its sides. The sides stay where they were, but the next regeneration builds their planes
// from the moved corners, and the window moved by their rounding. The walls at odd angles, each
// pair of planes from other corners.
TEST_F(RegenerationRaccords, AWindowOnAPlainWallItsJoinCutsSettlesInOneRegeneration) {
    const double pi = std::acos(-1.0);
    const struct {
        double angleA, tourne, longueurA, longueurB, largeurA, largeurB;
    } cas[] = {{17, 73, 4321.5, 2718.3, 203.7, 187.1},
               {41, -120, 5123.9, 3141.6, 251.3, 163.9},
               {113, 37, 3987.2, 2236.1, 177.7, 299.3},
               {229, 151, 4618.8, 1732.1, 219.9, 141.4}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.angleA);
        Nouvelle();
        // The wall from s along the angle, its line its left face (face 0), its right face the
        // width away on the right.
        const auto plan = [](const XPoint3& s, double angle, double longueur, double largeur,
                             XPoint3(&out)[4]) {
            const XVecteur3 d(std::cos(angle), std::sin(angle), 0);
            const XVecteur3 droite(d.y, -d.x, 0);
            const XPoint3 e = s + d * longueur;
            out[0] = s;
            out[1] = e;
            out[2] = e + droite * largeur;
            out[3] = s + droite * largeur;
        };
        XPoint3 planA[4], planB[4];
        const double angleA = k.angleA * pi / 180;
        plan(XPoint3(1234.5678, -987.6543, 0), angleA, k.longueurA, k.largeurA, planA);
        plan(planA[1], angleA + k.tourne * pi / 180, k.longueurB, k.largeurB, planB);
        const uint32_t a = Plain(Debout(planA));
        const uint32_t b = Plain(Debout(planB));
        const XPoint3 milieu = planA[0] + (planA[1] - planA[0]) * 0.5;
        const uint32_t fenetre = Fenetre(a, milieu);
        Raccord<RaccordL>(a, b, 0x0001, 0x0003);
        ExpectRegenerationReproduite("a window on a plain wall whose end its join cuts", true);
        EXPECT_FALSE(base->GetElem(fenetre)->Is(ElemBase::kMort));
        base->Unlock();
    }
}

// Wall B starts beyond A's end and below it and runs back over A: from (3560, -430) to (2550,
// -140), 220 wide, its face 0 on that line, its face 2 offset by 220 (290, 1010) / l with
// l = sqrt(1010^2 + 290^2). The far ends, A's (0, -200) and B's (2550, -140), lie on one side
// of the plane through the meeting of the faces 0 and that of the faces 2, and on one side of
// the plane of the other pairing too: neither pairing parts them. The meeting cuts both on the
// second plane, through where A's face 2 (y = -200) meets B's face 0, at x = 3560 - 1010 * 230
// / 290, and where A's face 0 (y = 0) meets B's face 2. It keeps A's code: handing the next run
// the other side would make it build the first plane again, and the two planes would take
// turns from one run to the next.
TEST_F(RencontreLStable, WhenNeitherPairingPartsTheFarEndsTheCodeStays) {
    const double l = std::sqrt(1010.0 * 1010.0 + 290.0 * 290.0);
    const XVecteur3 largeur(290 * 220 / l, 1010 * 220 / l, 0);
    const XPoint3 planA[4] = {XPoint3(0, 0, 0), XPoint3(3000, 0, 0), XPoint3(3000, -200, 0),
                              XPoint3(0, -200, 0)};
    const XPoint3 planB[4] = {XPoint3(3560, -430, 0), XPoint3(2550, -140, 0),
                              XPoint3(2550, -140, 0) + largeur, XPoint3(3560, -430, 0) + largeur};
    Bloc a = Debout(planA);
    Bloc b = Debout(planB);
    const XPoint3 bas200(3560 - 1010 * 230.0 / 290, -200, 0);
    const XPoint3 b3 = planB[3];
    const XPoint3 bas0(b3.x - 1010 * -b3.y / 290, 0, 0);

    int16_t c1 = 0x0001;
    int16_t c2 = 0x0003;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(IntersectionBlocL(&a, &b, &c1, &c2));
        EXPECT_EQ(c1, 0x0001);
        EXPECT_EQ(c2, 0x0003);
        EXPECT_POINT(a.GetPtBas(1), bas0);
        EXPECT_POINT(a.GetPtBas(2), bas200);
        EXPECT_POINT(a.GetPtHaut(2), bas200 + XVecteur3(0, 0, 3000));
        EXPECT_POINT(b.GetPtBas(0), bas200);
        EXPECT_POINT(b.GetPtBas(3), bas0);
        EXPECT_POINT(b.GetPtBas(1), planB[1]);
    }
}

} // namespace
