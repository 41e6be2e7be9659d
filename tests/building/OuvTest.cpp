// The opening: its record against a hand-written fixture and damaged records; the kind the launch
// registers; what a fresh opening is; its drawing, explosion, transformation and nearest corner;
// and its five construction histories placing it in a wall worked out by hand, the inputs that
// fail them, and the opening following its wall through regeneration.
//
// The wall of the history tests (history 1000 from A = (0, 0, 0) to B = (20000, 0, 0), N = (0, 0,
// 1000), width 200 with reference line 1, height 3000): W = N ^ (B - A) at length 1 = (0, 1, 0),
// left = (0, 200, 0), right = 0, so bottom 0 (0, 200, 0), 1 (20000, 200, 0), 2 (20000, 0, 0), 3
// (0, 0, 0), each top corner 3000 above. Face 0 is y = 200 (outward +y), face 2 y = 0 (outward
// -y), face 1 x = 20000, face 3 x = 0, face 4 z = 0, face 5 z = 3000.

#include "BuildingTestSupport.h"
#include "support/ElemRecord.h"

#include "elements/building/Building.h"
#include "elements/building/DialoguesBatiment.h"
#include "elements/building/Ouv.h"
#include "foundation/PVX.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

// ---- Histories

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

// A click on element id with a modifier, stored at (x, y, z): it resolves to the stored point.
PntC Clic(uint32_t id, uint32_t mod, double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(eReference, &at, id, int32_t(mod), 0, 0, nullptr, 0, 0);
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

// ---- Corners

struct Coins {
    std::array<XPoint3, 4> bas;
    std::array<XPoint3, 4> haut;
};

// The opening with bottom corners in plan (x, y) at height zb and the tops at zh.
Coins Ouverture(std::array<XPoint3, 4> plan, double zb, double zh) {
    Coins c;
    for (int i = 0; i < 4; ++i) {
        c.bas[i] = P(plan[i].x, plan[i].y, zb);
        c.haut[i] = P(plan[i].x, plan[i].y, zh);
    }
    return c;
}

void ExpectCoins(const BlocGeo& b, const Coins& c) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_POINT(b.GetPtBas(i), c.bas[i]) << "bottom " << i;
        EXPECT_POINT(b.GetPtHaut(i), c.haut[i]) << "top " << i;
    }
}

Coins Decale(Coins c, const XVecteur3& v) {
    for (int i = 0; i < 4; ++i) {
        c.bas[i] = c.bas[i] + v;
        c.haut[i] = c.haut[i] + v;
    }
    return c;
}

// The window of 1100 on face 0 with reference 2, width 9000, height 2000 and sill 1000 about
// x = 10000: S = (10000, y, 1000), c = n ^ up = (0, 1000, 0) ^ (0, 0, 1) = (1000, 0, 0), back =
// forth = (4500, 0, 0); S + forth gives bottom 0 on face 0 and bottom 3 on face 2, S - back
// bottom 1 and bottom 2.
const Coins kFenetre =
    Ouverture({P(14500, 200, 0), P(5500, 200, 0), P(5500, 0, 0), P(14500, 0, 0)}, 1000, 3000);

// The model's tolerances as the application's launch sets them, the building's launch, the work
// buffers and a database with the wall (ID 1).
class OuvBase : public BatimentLance {
protected:
    void SetUp() override {
        BatimentLance::SetUp();
        if (HasFatalFailure()) return;
        mur = AvecHisto<Bloc>(MurRecette(), 0);
        ASSERT_EQ(base.ExecuteHistorique(mur), 0);
        base.Unlock();
    }

    // An element of kind K with the history r, not run yet; an opening gets its father.
    template <class K> uint32_t AvecHisto(const Recette& r, uint32_t pere) {
        const uint32_t n = uint32_t(r.points.size());
        const uint32_t m = uint32_t(r.params.size());
        const uint32_t size = uint32_t(sizeof(K) + Historique::Taille(n, m));
        void* place = base.GetNouveau(size);
        auto* e = ::new (place) K;
        e->SetTaille(size);
        if constexpr (std::is_same_v<K, Ouv>)
            e->IOuv(&base, nullptr, 0, pere);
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
    uint32_t AjouteOuv(const Recette& r, uint32_t pere = 1) { return AvecHisto<Ouv>(r, pere); }
    // A block without history with the box's corners.
    uint32_t AjouteBoite(const XPoint3& a, const XPoint3& b) {
        void* place = base.GetNouveau(sizeof(Bloc));
        auto* e = ::new (place) Bloc(a, b);
        e->IBloc(&base, nullptr);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.Unlock();
        return id;
    }
    Ouv& O(uint32_t id) { return *static_cast<Ouv*>(base.GetElem(id)); }
    Bloc& B(uint32_t id) { return *static_cast<Bloc*>(base.GetElem(id)); }

    uint32_t mur = 0;
};

// ---- The record

std::string Attendu(uint32_t recordSize) {
    return test_records::Fixture("building/Ouv-fenetre.hex", recordSize);
}

TEST_F(OuvBase, TheRecordAsStoredAndReadBack) {
    const uint32_t size = uint32_t(sizeof(Ouv) + Historique::Taille(1, 1));
    void* place = base.GetNouveau(size);
    ASSERT_NE(place, nullptr);
    auto* o = ::new (place) Ouv;
    o->SetTaille(size);
    ElemParam p = test_records::Reglages();
    const XPoint3 bas[4] = {P(100, 0, 1000), P(1000, 0, 1000), P(1000, 200, 1000),
                            P(100, 200, 1000)};
    const XPoint3 haut[4] = {P(100, 0, 3000), P(1000, 0, 3000), P(1000, 200, 3000),
                             P(100, 200, 3000)};
    o->IOuv(bas, haut, &base, &p, 0, mur);
    o->SetOuvSansTab(1);
    o->SetCouleur(0x123456);
    o->SetInfoOuv(0x01020304, -5);
    Historique* h = nullptr;
    ASSERT_EQ(o->GetNewHistorique(&h, 1100, 1, 1), 0);
    h->SetPntC(Libre(5, 6, 7), 1);
    h->SetParam(9000, 1);
    ASSERT_EQ(base.AjouterElement(o, 1, 0), 0);
    o = &O(2);

    const std::string attendu = Attendu(o->GetTaille());
    EXPECT_EQ(attendu.size(), 372u);
    const std::string bytes = test_records::RecordOf(o);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);
    base.Unlock();

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    auto* r = dynamic_cast<Ouv*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetInfoOuv1(), 0x01020304);
    EXPECT_EQ(r->GetInfoOuv2(), -5);
    EXPECT_TRUE(r->IsOuvSansTab());
    EXPECT_EQ(r->GetIDPere(), 1u);
    EXPECT_POINT(r->GetPtBas(1), P(1000, 0, 1000)); // read by corner, not all bottoms first
    EXPECT_POINT(r->GetPtHaut(3), P(100, 200, 3000));
    EXPECT_EQ(r->GetTaille(), size);
    EXPECT_EQ(test_records::RecordOf(r), attendu);
    // A copy takes the two longs with it.
    Ouv copie;
    copie = *r;
    EXPECT_EQ(copie.GetInfoOuv1(), 0x01020304);
    lue.Unlock();
}

TEST_F(OuvBase, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Attendu(0);
    // A file that ends inside the record the length announces: the record is not read.
    OSErr code = 0;
    EXPECT_NE(test_records::Lire(base, entier.substr(0, 200), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 1u);

    // A length that ends the record inside the two longs: the opening reads past it and fails;
    // the element is kept dead.
    std::string court = entier.substr(0, 288);
    const int32_t longueur = 280;
    std::memcpy(court.data() + 4, &longueur, 4);
    code = 0;
    EXPECT_EQ(test_records::Lire(base, court, &code), 0);
    EXPECT_NE(code, 0);
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_TRUE(base.GetElem(2)->Is(ElemBase::kMort));
    base.Unlock();

    // Read on its own, a record cut inside the corners leaves them as they were, and one cut
    // inside the longs leaves both longs.
    for (size_t fin : {size_t(90), size_t(200), size_t(270), size_t(278), size_t(282)}) {
        Ouv o;
        const XPoint3 un[4] = {P(1, 1, 1), P(1, 1, 1), P(1, 1, 1), P(1, 1, 1)};
        o.SetPtBasHaut(un, un);
        o.SetInfoOuv(9, 8);
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return o.Read(f); }), 0) << fin;
        EXPECT_POINT(o.GetPtHaut(2), fin < 276 ? P(1, 1, 1) : P(1000, 200, 3000)) << fin;
        EXPECT_EQ(o.GetInfoOuv1(), 9);
        EXPECT_EQ(o.GetInfoOuv2(), 8);
    }
}

// ---- The kind and a fresh opening

// A door frame (a 3D accessory with the door-frame flag) or a plain accessory in an opening.
Journal* gJournal = nullptr;
class HuisserieTest : public Element3D {
public:
    HuisserieTest() { SetTaille(sizeof(HuisserieTest)); }
    uint32_t GetType() const override { return 5; }
    int32_t DoExplosion(ProcAction&) override {
        if (gJournal) gJournal->push_back("huisserie " + std::to_string(GetID()));
        return 3;
    }
};

class EditeurTest : public DialoguesBatiment {
public:
    uint8_t EditOuv(Ouv& opening, TKorDoc*) override {
        edite = opening.GetID();
        return 1;
    }
    uint32_t edite = 0;
};

TEST_F(OuvBase, AFreshOpeningAndItsKind) {
    ElemTypeTable::Lecture lecture;
    ASSERT_TRUE(ElemTypeTable::Trouver(6, &lecture));
    EXPECT_EQ(lecture.genre->taille, sizeof(Ouv));
    alignas(Ouv) unsigned char place[sizeof(Ouv)];
    ElemBase* e = lecture.genre->construire(place);
    auto* o = dynamic_cast<Ouv*>(e);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetType(), 6u);
    std::string nom;
    o->GetName(nom);
    EXPECT_EQ(nom, "Ouverture");
    EXPECT_POINT(o->GetPtHaut(3), P(0, 0, 0));
    EXPECT_EQ(o->GetInfoOuv1(), 0);
    EXPECT_EQ(o->GetInfoOuv2(), 0);
    EXPECT_EQ(o->GetTaille(), sizeof(Ouv));
    int32_t need = 0;
    o->DoNeedDiskSpace(need);
    EXPECT_EQ(need, 284);

    // The initialiser: the father, and not pickable by itself.
    o->IOuv(&base, nullptr, 77, 5);
    EXPECT_EQ(o->GetIDPere(), 5u);
    EXPECT_FALSE(o->Is(ElemBase::kPickable));
    EXPECT_TRUE(o->Is(ElemBase::kTrace));
    EXPECT_FALSE(o->IsOuvSansTab());
    o->SetOuvSansTab(1);
    EXPECT_EQ(o->GetFlags() & Ouv::kSansTableau, Ouv::kSansTableau);
    o->SetOuvSansTab(0);
    EXPECT_FALSE(o->IsOuvSansTab());
    // The edit dialog is cancelled until the dialogs install theirs.
    EXPECT_EQ(o->Edit(nullptr), 0);
    EditeurTest editeur;
    gDialoguesBatiment.Install(&editeur);
    o->SetID(42);
    EXPECT_EQ(o->Edit(nullptr), 1);
    EXPECT_EQ(editeur.edite, 42u);
    gDialoguesBatiment.Reset();
    e->~ElemBase();
}

TEST_F(OuvBase, DrawingExplosionTransformationAndNearestCorner) {
    const uint32_t id = AjouteOuv({1100, {Libre(10000, 200, 0)}, {9000, 2000, 1000, 0}});
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    // Two frames and a plain accessory in the opening.
    uint32_t enfants[3];
    for (int k = 0; k < 3; ++k) {
        void* place = base.GetNouveau(sizeof(HuisserieTest));
        auto* h = ::new (place) HuisserieTest;
        h->IElemBase(&base, nullptr);
        h->SetIDPere(id);
        if (k != 1) h->FlagON(Ouv::kFlagHuisserie);
        ASSERT_EQ(base.AjouterElement(h, 1, 0), 0);
        enfants[k] = base.GetNbElem();
    }
    O(id).MiseAJourFamille(1);
    Journal journal;
    gJournal = &journal;
    Enregistreur visiteur;
    EXPECT_EQ(O(id).DoExplosion(visiteur), 0);
    gJournal = nullptr;
    EXPECT_EQ(journal, (Journal{"huisserie " + std::to_string(enfants[0]),
                                "huisserie " + std::to_string(enfants[2])}));
    EXPECT_TRUE(visiteur.journal.empty());

    // Drawn by the device as a block, only when every display bit is set.
    {
        AvecDessin dessin;
        O(id).Trace(FauxDessin());
        EXPECT_EQ(dessin.services.journal, (Journal{"bloc " + std::to_string(id)}));
        O(id).FlagOFF(ElemBase::kAffDessin);
        O(id).Trace(FauxDessin());
        EXPECT_EQ(dessin.services.journal.size(), 1u);
        O(id).FlagON(ElemBase::kAffDessin);
    }

    // The block draws its openings after itself.
    {
        AvecDessin dessin;
        B(mur).TraceFamille(FauxDessin());
        Journal blocs;
        for (const std::string& ligne : dessin.services.journal)
            if (ligne.rfind("bloc ", 0) == 0) blocs.push_back(ligne);
        EXPECT_EQ(blocs, (Journal{"bloc 1", "bloc " + std::to_string(id)}));
    }

    // The nearest bottom corner.
    XPoint3 p(5400, 0, 900);
    EXPECT_EQ(O(id).CoinProche(&p), 2u);
    p = P(0, 0, 5000);
    EXPECT_EQ(O(id).CoinProche(&p), 2u);
    p = P(14500, 200, 3000);
    EXPECT_EQ(O(id).CoinProche(&p), 0u);

    // With a history only the placing point moves; forced, the corners move.
    TMatrice4 m;
    m.SetTranslate(100, 0, 0);
    O(id).FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(O(id).ModifierElem(&m, 0), 1);
    EXPECT_TRUE(O(id).Is(ElemBase::kModifie));
    ExpectCoins(O(id), kFenetre);
    Historique* h = nullptr;
    ASSERT_EQ(O(id).GetHistorique(&h), 0);
    PntC placing;
    h->GetPntC(&placing, 1);
    EXPECT_POINT(placing.GetPtStocke(), P(10100, 200, 0));
    EXPECT_EQ(O(id).ModifierElem(&m, 1), 1);
    ExpectCoins(O(id), Decale(kFenetre, XVecteur3(100, 0, 0)));
    base.Unlock();
}

// ---- The histories

TEST_F(OuvBase, EachHistoryPlacesTheOpeningInTheWall) {
    struct Cas {
        const char* nom;
        Recette recette;
        Coins attendu;
        uint32_t pere = 1;
    };
    const Cas cas[] = {
        // The placing point need not lie on the face: it is carried up onto the sill plane and
        // across onto both faces.
        {"1100 face 0, reference 2",
         {1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0, 2}},
         kFenetre},
        {"1100 reference by default",
         {1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0}},
         kFenetre},
        // p4 = 5 is taken as face 0.
        {"1100 face 5", {1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 5}}, kFenetre},
        // Reference 1 on face 0: back = c at 9000 = (9000, 0, 0), forth = 0: from 1000 to 10000.
        {"1100 face 0, reference 1",
         {1100, {Libre(10000, 50, 0)}, {9000, 2000, 1000, 0, 1}},
         Ouverture({P(10000, 200, 0), P(1000, 200, 0), P(1000, 0, 0), P(10000, 0, 0)}, 1000, 3000)},
        // Reference 1 on face 2: c = (0, -1000, 0) ^ (0, 0, 1) = (-1000, 0, 0), back = 0,
        // forth = (-9000, 0, 0): S + forth = x 1000 gives bottom 2 on face 2 and bottom 1 on
        // face 0, S gives bottom 3 and bottom 0: the same opening, extended the same way.
        {"1100 face 2, reference 1",
         {1100, {Libre(10000, 50, 0)}, {9000, 2000, 1000, 2, 1}},
         Ouverture({P(10000, 200, 0), P(1000, 200, 0), P(1000, 0, 0), P(10000, 0, 0)}, 1000, 3000)},
        // Reference 3 on face 0: back = 0, forth = (9000, 0, 0): from 10000 to 19000.
        {"1100 face 0, reference 3",
         {1100, {Libre(10000, 50, 0)}, {9000, 2000, 1000, 0, 3}},
         Ouverture({P(19000, 200, 0), P(10000, 200, 0), P(10000, 0, 0), P(19000, 0, 0)}, 1000,
                   3000)},
        // Without p4 the face (2) and the block (the wall) come from the click, taken as stored,
        // and the father does not count. On face 2, c = (-1000, 0, 0): S + forth = x 5500 gives
        // bottom 2 on face 2 and bottom 1 on face 0: the window of face 0 again.
        {"1100 from the click",
         {1100, {Clic(1, 2, 10000, 50, 400)}, {9000, 2000, 1000}},
         kFenetre,
         0},
        // Measured from the bottom face: M = (10000, 50, 0), up = (0, 0, 1), the sill at z 1000.
        {"1120 from the bottom",
         {1120, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0, 4}},
         kFenetre},
        // From the top face: M at z 3000, the sill 2000 below it.
        {"1120 from the top",
         {1120, {Libre(10000, 50, 400)}, {9000, 2000, -2000, 0, 5, 2}},
         kFenetre},
        // On face 2 corners 0 and 1 still lie on the chosen face: c = (-1000, 0, 0), S + forth
        // = x 5500 gives bottom 0 on face 2 (y 0) and bottom 3 on face 0.
        {"1120 on face 2",
         {1120, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 2, 4}},
         Ouverture({P(5500, 0, 0), P(14500, 0, 0), P(14500, 200, 0), P(5500, 200, 0)}, 1000, 3000)},
        // Four corners clicked 50 in front of the wall, carried along face 0's normal: point 1
        // gives bottoms 1 and 2, point 2 tops 1 and 2, point 3 tops 0 and 3, point 4 bottoms 0
        // and 3.
        {"1118 face 0",
         {1118,
          {Libre(6000, -50, 1000), Libre(6000, -50, 3000), Libre(2000, -50, 3000),
           Libre(2000, -50, 1000)},
          {0}},
         Ouverture({P(2000, 200, 0), P(6000, 200, 0), P(6000, 0, 0), P(2000, 0, 0)}, 1000, 3000)},
        // The face from the high 16 bits of point 1's modifier: face 2, so the first corner of
        // each pair lies at y 0.
        {"1118 face from the click",
         {1118,
          {Clic(1, 0x20000, 6000, -50, 1000), Libre(6000, -50, 3000), Libre(2000, -50, 3000),
           Libre(2000, -50, 1000)},
          {}},
         Ouverture({P(2000, 0, 0), P(6000, 0, 0), P(6000, 200, 0), P(2000, 200, 0)}, 1000, 3000)},
        // Two opposite corners along edge 0 (direction (20000, 0, 0)): Q = (2000, -50, 3000) and
        // R = (6000, -50, 1000); then as 1118 with point 1, Q, point 2, R.
        {"1119 face 0 edge 0",
         {1119, {Libre(2000, -50, 1000), Libre(6000, -50, 3000)}, {0, 0}},
         Ouverture({P(6000, 200, 0), P(2000, 200, 0), P(2000, 0, 0), P(6000, 0, 0)}, 1000, 3000)},
        // Face 2 and edge 8 from the modifier (face in the high 16 bits, edge in the low byte).
        {"1119 from the click",
         {1119, {Clic(1, 0x20008, 2000, -50, 1000), Libre(6000, -50, 3000)}, {}},
         Ouverture({P(6000, 0, 0), P(2000, 0, 0), P(2000, 200, 0), P(6000, 200, 0)}, 1000, 3000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t id = AjouteOuv(c.recette, c.pere);
        EXPECT_EQ(base.ExecuteHistorique(id), 0);
        ExpectCoins(O(id), c.attendu);
        EXPECT_TRUE(O(id).IsCoherent());
        Historique* h = nullptr;
        EXPECT_EQ(O(id).GetHistorique(&h), 0);
        base.Unlock();
    }
}

TEST_F(OuvBase, AHoleThroughASlabFromFourPointsCarriedVertically) {
    // The slab (0, 0, 0)-(4000, 3000, 200): face 5 z = 200, face 4 z = 0.
    const uint32_t dalle = AjouteBoite(P(0, 0, 0), P(4000, 3000, 200));
    const uint32_t id = AjouteOuv({1118,
                                   {Libre(1000, 1000, 900), Libre(1000, 2000, 900),
                                    Libre(2000, 2000, 900), Libre(2000, 1000, 900)},
                                   {5, 1}},
                                  dalle);
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    Coins c;
    c.bas = {P(2000, 1000, 200), P(1000, 1000, 200), P(1000, 1000, 0), P(2000, 1000, 0)};
    c.haut = {P(2000, 2000, 200), P(1000, 2000, 200), P(1000, 2000, 0), P(2000, 2000, 0)};
    ExpectCoins(O(id), c);
    base.Unlock();
}

TEST_F(OuvBase, FailuresAnswerMinusOne) {
    // A block that is not alive, and an element that is no block, as fathers.
    const uint32_t mort = AjouteBoite(P(0, 0, 0), P(1000, 200, 3000));
    B(mort).Tuer(base.GetNOFonc());
    base.Unlock();
    const uint32_t autre = AjouteOuv({1100, {Libre(0, 0, 0)}, {1, 1, 1, 0}});
    const Recette fenetre = {1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0}};
    struct Cas {
        const char* nom;
        Recette recette;
        uint32_t pere = 1;
    };
    const Cas cas[] = {
        {"unknown function", {1101, fenetre.points, fenetre.params}},
        {"1100 without father", fenetre, 0},
        {"1100 dead father", fenetre, mort},
        {"1100 father no block", fenetre, autre},
        {"1100 without height", {1100, {Libre(10000, 50, 400)}, {9000}}},
        {"1100 without point", {1100, {}, {9000, 2000, 1000, 0}}},
        {"1100 negative face", {1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, -1}}},
        {"1100 face -1 in the click",
         {1100, {Clic(1, 0xFFFF, 10000, 50, 400)}, {9000, 2000, 1000}}},
        {"1100 no block in the click", {1100, {Clic(99, 0, 10000, 50, 400)}, {9000, 2000, 1000}}},
        // Width 0: the jambs meet.
        {"1100 width 0", {1100, {Libre(10000, 50, 400)}, {0, 2000, 1000, 0}}},
        // Face 4 measured from face 5, its opposite; face 0 from face 0.
        {"1120 opposite faces", {1120, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 4, 5}}},
        {"1120 same face", {1120, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0, 0}}},
        {"1120 without measuring face", {1120, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0}}},
        {"1120 face 6", {1120, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 6, 4}}},
        {"1118 three points", {1118, {Libre(0, 0, 0), Libre(0, 0, 1), Libre(1, 0, 1)}, {0}}},
        {"1118 face -1 in the click",
         {1118,
          {Clic(1, 0xFFFF0000, 6000, -50, 1000), Libre(6000, -50, 3000), Libre(2000, -50, 3000),
           Libre(2000, -50, 1000)},
          {}}},
        {"1118 face 6",
         {1118,
          {Libre(6000, -50, 1000), Libre(6000, -50, 3000), Libre(2000, -50, 3000),
           Libre(2000, -50, 1000)},
          {6}}},
        {"1119 edge -1 in the click",
         {1119, {Clic(1, 0xFF, 2000, -50, 1000), Libre(6000, -50, 3000)}, {}}},
        {"1119 edge 12", {1119, {Libre(2000, -50, 1000), Libre(6000, -50, 3000)}, {0, 12}}},
        // Both corners at the same height: the rectangle is flat.
        {"1119 flat", {1119, {Libre(2000, -50, 1000), Libre(6000, -50, 1000)}, {0, 0}}},
        {"1121 without door frames", {1121, {Libre(10000, 50, 0)}, {0, 1, 0}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t id = AjouteOuv(c.recette, c.pere);
        EXPECT_EQ(base.ExecuteHistorique(id), -1);
        base.Unlock();
    }
    // No history at all.
    Ouv o;
    EXPECT_EQ(o.ExecuteHisto(nullptr), -1);
}

TEST_F(OuvBase, TheOpeningFollowsItsWall) {
    const uint32_t id = AjouteOuv({1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0}});
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(O(id), kFenetre);

    // The wall's family moved: the wall's clicks and the placing point move with it.
    TMatrice4 m;
    m.SetTranslate(3000, 500, 100);
    B(mur).ModifierFamille(&m, 0);
    base.Unlock();
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(O(id), Decale(kFenetre, XVecteur3(3000, 500, 100)));
    base.Unlock();

    // The opening's own edits: its jamb face 3 (x = 14500 before the move) pushed out 500,
    // then faces 1 and 3 slid 1000 along the wall and faces 4 and 5 200 up.
    XPoint3 depuis(0, 0, 0), vers(-1000, 0, 200);
    Ouv copie;
    static_cast<BlocGeo&>(copie) = O(id);
    EXPECT_EQ(copie.Elargir(nullptr, 500, 3, 0), 0);
    EXPECT_EQ(copie.Dep4Faces(&depuis, &vers), 0);
    ExpectCoins(copie,
                Decale(Ouverture({P(15000, 200, 0), P(5500, 200, 0), P(5500, 0, 0), P(15000, 0, 0)},
                                 1000, 3000),
                       XVecteur3(2000, 500, 300)));
    base.Unlock();

    // The wall made 400 thick (face 0 at y 900 now): the opening crosses it all.
    Historique* h = nullptr;
    ASSERT_EQ(B(mur).GetHistorique(&h), 0);
    h->SetParam(400, 1);
    base.Unlock();
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(O(id),
                Decale(Ouverture({P(14500, 400, 0), P(5500, 400, 0), P(5500, 0, 0), P(14500, 0, 0)},
                                 1000, 3000),
                       XVecteur3(3000, 500, 100)));
    base.Unlock();
}

TEST_F(OuvBase, SavedReadBackAndRegeneratedNoCornerMoves) {
    const std::vector<Recette> recettes = {
        {1100, {Libre(10000, 50, 400)}, {9000, 2000, 1000, 0}},
        {1100, {Clic(1, 2, 3000, 50, 400)}, {1000, 2000, 1000}},
        {1120, {Libre(16000, 50, 400)}, {900, 2000, -2000, 2, 5}},
        {1118,
         {Libre(6000, -50, 1000), Libre(6000, -50, 3000), Libre(2000, -50, 3000),
          Libre(2000, -50, 1000)},
         {0}},
        {1119, {Clic(1, 0x20008, 2000, -50, 1000), Libre(6000, -50, 3000)}, {}},
    };
    for (const Recette& r : recettes)
        AjouteOuv(r);
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    const uint32_t n = base.GetNbElem();
    std::vector<Coins> avant;
    for (uint32_t id = 2; id <= n; ++id) {
        Coins c;
        for (int i = 0; i < 4; ++i) {
            c.bas[i] = O(id).GetPtBas(i);
            c.haut[i] = O(id).GetPtHaut(i);
        }
        avant.push_back(c);
    }
    EXPECT_EQ(B(mur).GetNbOuverture(), n - 1);
    base.Unlock();

    const uint32_t kData = FourCC("DATA");
    const std::string chunk =
        BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, kData); });
    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(ReadFromBytes(chunk.substr(4), [&](TKorFile* f) { return lue.ReadListe(f); }), 0);
    ASSERT_EQ(lue.GetNbElem(), n);
    ASSERT_EQ(lue.ExecuteAllHistorique(1), 0);
    auto* mur2 = dynamic_cast<Bloc*>(lue.GetElem(1));
    ASSERT_NE(mur2, nullptr);
    EXPECT_EQ(mur2->GetNbOuverture(), n - 1);
    for (uint32_t id = 2; id <= n; ++id) {
        SCOPED_TRACE(id);
        auto* o = dynamic_cast<Ouv*>(lue.GetElem(id));
        ASSERT_NE(o, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(o->GetPtBas(i), avant[id - 2].bas[i]) << i;
            EXPECT_EQ(o->GetPtHaut(i), avant[id - 2].haut[i]) << i;
        }
        EXPECT_EQ(o->GetIDPere(), 1u);
    }
    lue.Unlock();
}

// ---- Door-frame openings

// A library list whose entry 1 is the test's library base.
class HuisListeTest : public BddListe {
public:
    BaseDD* GetAccBase(uint32_t id) override { return id == 1 ? gBibliotheque : nullptr; }
    static BaseDD* gBibliotheque;
};
BaseDD* HuisListeTest::gBibliotheque = nullptr;

class OuvHuisserie : public OuvBase {
protected:
    void SetUp() override {
        BddListe::gFabrique = []() -> BddListe* { return new HuisListeTest; };
        ASSERT_EQ(bibliotheque.IBaseDD(nullptr, 0, 0), 0);
        HuisListeTest::gBibliotheque = &bibliotheque;
        OuvBase::SetUp();
        // The door frame's library: a box 900 wide (x), 100 deep and 2100 high (z), away from
        // the origin.
        void* place = bibliotheque.GetNouveau(sizeof(Bloc));
        auto* b = ::new (place) Bloc(P(50, 0, 10), P(950, 100, 2110));
        b->IBloc(&bibliotheque, nullptr);
        ASSERT_EQ(bibliotheque.AjouterElement(b, 1, 0), 0);
        bibliotheque.Unlock();
    }
    void TearDown() override {
        OuvBase::TearDown();
        bibliotheque.Unlock();
        HuisListeTest::gBibliotheque = nullptr;
        BddListe::ResetFabrique();
    }
    uint8_t Complete() const override { return 1; }

    BaseDD bibliotheque;
};

TEST_F(OuvHuisserie, ADoorSizedByItsLibrary) {
    // The library placed at twice its size: its box is computed without the placement, which
    // is given back after.
    TMatrice4 echelle;
    echelle.InitScale(2, 2, 2);
    bibliotheque.SetMatrice(&echelle, nullptr);
    bibliotheque.SetUseMatrice(1);

    // Width 900, height 2100 about x 10000 on face 0, sill 0: back = forth = (450, 0, 0).
    const uint32_t id = AjouteOuv({1121, {Libre(10000, 50, 0)}, {0, 1, 0}});
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    ExpectCoins(O(id), Ouverture({P(10450, 200, 0), P(9550, 200, 0), P(9550, 0, 0), P(10450, 0, 0)},
                                 0, 2100));
    base.Unlock();
    EXPECT_TRUE(bibliotheque.UseMatrice());
    TMatrice4 apres;
    bibliotheque.GetMatrice(&apres, nullptr);
    XPoint3 un(1, 1, 1);
    EXPECT_POINT(apres.Transforme(un), P(2, 2, 2));

    // Once computed, the box is taken as it stands; reference 1 on face 2 with a sill of 100.
    const uint32_t porte = AjouteOuv({1121, {Libre(10000, 50, 0)}, {100, 1, 2, 1}});
    ASSERT_EQ(base.ExecuteHistorique(porte), 0);
    ExpectCoins(
        O(porte),
        Ouverture({P(10000, 200, 0), P(9100, 200, 0), P(9100, 0, 0), P(10000, 0, 0)}, 100, 2200));
    base.Unlock();

    // Library 0, a library that does not exist, a negative number: -1.
    for (double numero : {0.0, 2.0, -1.0}) {
        const uint32_t rate = AjouteOuv({1121, {Libre(10000, 50, 0)}, {0, numero, 0}});
        EXPECT_EQ(base.ExecuteHistorique(rate), -1) << numero;
        base.Unlock();
    }
}

} // namespace
