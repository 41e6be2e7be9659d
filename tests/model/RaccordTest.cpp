// Groups and block joins: the group's box, distance and drawing; the joins' regeneration on test
// blocks (which block is reshaped, which edges and faces are hidden, failures that change
// nothing), their death (faces given back, face meshes killed when no other join needs them),
// what a join is not (drawn, picked, moved), which joins are copied with one block, their record
// against a hand-written fixture, and the plain join kept as itself through a write and a read.

#include "OperationsTestSupport.h"

#include "model/services/BlocServices.h"
#include "model/elements/ElemInconnu.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/GenresModele.h"
#include "model/elements/Groupe.h"
#include "model/elements/Raccord0.h"
#include "model/elements/RaccordL.h"
#include "model/elements/RaccordT.h"

#include "foundation/TKorFile.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Ids = std::vector<uint32_t>;

// A test block: an axis-aligned box and its twelve edge bits, stored after the Element3D part.
// Faces: 0 the front (y = bas.y), 1 the right (x = haut.x), 2 the back (y = haut.y), 3 the left
// (x = bas.x), 4 the bottom (z = bas.z), 5 the top (z = haut.z).
class KindBloc : public Element3D {
public:
    KindBloc() { SetTaille(sizeof(KindBloc)); }
    uint32_t GetType() const override { return BaseDD::kTypeBloc; }
    void GetName(std::string& name) const override { name = "Bloc"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override {
        SetEncombrement(bas, haut);
        return 1;
    }
    OSErr Read(TKorFile* f) override {
        return OrErr({Element3D::Read(f), f->Read(&bas, 1), f->Read(&haut, 1), f->Read(&aretes)});
    }
    OSErr Write(TKorFile* f) override {
        return OrErr(
            {Element3D::Write(f), f->Write(&bas, 1), f->Write(&haut, 1), f->Write(&aretes)});
    }
    void DoNeedDiskSpace(int32_t& total) const override {
        Element3D::DoNeedDiskSpace(total);
        total += 52;
    }
    double& Plan(int16_t face) {
        switch (face) {
        case 0:
            return bas.y;
        case 1:
            return haut.x;
        case 2:
            return haut.y;
        case 3:
            return bas.x;
        case 4:
            return bas.z;
        default:
            return haut.z;
        }
    }
    bool Coherent() const { return bas.x < haut.x && bas.y < haut.y && bas.z < haut.z; }

    XPoint3 bas;
    XPoint3 haut;
    uint32_t aretes = 0xFFF;
};

// A face mesh of a block (type 0x10000004) and the face it was rebuilt from.
class KindMesh : public Element3D {
public:
    KindMesh() { SetTaille(sizeof(KindMesh)); }
    uint32_t GetType() const override { return BaseDD::kTypeMultiFace; }
    int32_t face = 0;
};

// The edges of each face, worked out by hand from the edge numbering.
constexpr uint32_t kAretesFace[6] = {0x131, 0x262, 0x4C4, 0x898, 0x00F, 0xF00};

// The block geometry of the test blocks. The T meeting moves face1 of the first block onto the
// plane of face2 of the second. The L meeting moves the end face of each block (low byte) onto
// the plane of the other block's side face (high byte of the other's index).
class BlocsTest : public BlocServices {
public:
    bool IntersectionBlocL(ElemBase& first, ElemBase& second, int16_t* f1, int16_t* f2) override {
        auto& a = static_cast<KindBloc&>(first);
        auto& b = static_cast<KindBloc&>(second);
        KindBloc ca = a;
        KindBloc cb = b;
        ca.Plan(int16_t(*f1 & 0xFF)) = b.Plan(int16_t(*f2 >> 8));
        cb.Plan(int16_t(*f2 & 0xFF)) = a.Plan(int16_t(*f1 >> 8));
        if (echec || !ca.Coherent() || !cb.Coherent()) return false;
        a.bas = ca.bas;
        a.haut = ca.haut;
        b.bas = cb.bas;
        b.haut = cb.haut;
        if (nouvelleFace1) *f1 = nouvelleFace1;
        return true;
    }
    bool IntersectionBlocT(ElemBase& first, ElemBase& second, int16_t f1, int16_t f2) override {
        auto& a = static_cast<KindBloc&>(first);
        KindBloc copy = a;
        copy.Plan(f1) = static_cast<KindBloc&>(second).Plan(f2);
        if (!copy.Coherent()) return false;
        a.bas = copy.bas;
        a.haut = copy.haut;
        return true;
    }
    void VisibiliteOFF(ElemBase& block, uint32_t bits) override {
        static_cast<KindBloc&>(block).aretes &= ~bits;
    }
    void VisibiliteFaceOFF(ElemBase& block, int16_t face) override {
        if (face >= 0 && face < 6) static_cast<KindBloc&>(block).aretes &= ~kAretesFace[face];
    }
    void VisibiliteFaceON(ElemBase& block, int16_t face) override {
        if (face >= 0 && face < 6) static_cast<KindBloc&>(block).aretes |= kAretesFace[face];
    }
    int32_t GetTypeMF(ElemBase& mesh) override {
        auto* m = dynamic_cast<KindMesh*>(&mesh);
        return m ? m->face : -1;
    }

    bool echec = false;
    int16_t nouvelleFace1 = 0;
};

BlocsTest gBlocs;

class RaccordTest : public OperationsTest {
protected:
    void SetUp() override {
        OperationsTest::SetUp();
        gBlocs.echec = false;
        gBlocs.nouvelleFace1 = 0;
        gBlocServices.Install(&gBlocs);
        ASSERT_EQ(EnregistrerGenresModele(), 0);
        ScopedTestKinds::Add<KindBloc>(BaseDD::kTypeBloc);
    }
    void TearDown() override {
        gBlocServices.Reset();
        OperationsTest::TearDown();
    }

    uint32_t Bloc(XPoint3 bas, XPoint3 haut) {
        uint32_t id = Add<KindBloc>();
        B(id)->bas = bas;
        B(id)->haut = haut;
        B(id)->FlagOFF(ElemBase::kModifie);
        base.Unlock();
        return id;
    }
    template <class J>
    uint32_t Join(uint32_t a, uint32_t b, int16_t f1, int16_t f2, uint16_t layer = 0) {
        base.Unlock();
        void* place = base.GetNouveau(sizeof(J));
        auto* j = ::new (place) J;
        ElemParam param;
        param.fCalque = EUShort(layer);
        j->IRelation(&base, &param, a, b, f1, f2);
        uint32_t id = Ajoute(base, j);
        base.Unlock();
        RelinkParents(id);
        return id;
    }
    KindBloc* B(uint32_t id) { return static_cast<KindBloc*>(E(id)); }
    ElemRelation* R(uint32_t id) { return static_cast<ElemRelation*>(E(id)); }
    // Regenerates element id; its answer.
    int16_t Regenere(uint32_t id) {
        int16_t code = base.ExecuteHistorique(id);
        base.Unlock();
        return code;
    }
    uint32_t Aretes(uint32_t id) {
        uint32_t bits = B(id)->aretes;
        base.Unlock();
        return bits;
    }

    ScopedTestKinds kinds;
};

// ---- Groups

TEST_F(RaccordTest, AGroupsBoxIsTheUnionOfItsMembersBoxes) {
    uint32_t s = AddHisto({}, 0);
    uint32_t t = AddHisto({}, 0);
    static_cast<KindSeg*>(E(s))->b = XPoint3(10, 5, -2);
    static_cast<KindSeg*>(E(t))->a = XPoint3(-3, 1, 4);
    static_cast<KindSeg*>(E(t))->b = XPoint3(0, 20, 6);
    base.Unlock();
    uint32_t g = base.Grouper(nullptr, 1, 1, 1, 1);
    ASSERT_EQ(g, 3u);
    XPoint3 min, max;
    ASSERT_EQ(E(g)->GetEncombrement(&min, &max), 1);
    EXPECT_EQ(min, XPoint3(-3, 0, -2));
    EXPECT_EQ(max, XPoint3(10, 20, 6));
    base.Unlock();

    // Members without a box: no box, again and again.
    base.Vider();
    Add();
    Add();
    g = base.Grouper(nullptr, 0, 1, 1, 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(E(g)->GetEncombrement(&min, &max), 0);
    EXPECT_TRUE(E(g)->IsChefDeFamille());
    base.Unlock();
}

// An element at a given distance from every point.
class KindDistance : public KindTrace {
public:
    KindDistance() { SetTaille(sizeof(KindDistance)); }
    double DistPtElem(XPoint3*) override { return distance; }
    double distance = 0;
};

TEST_F(RaccordTest, AGroupIsAsNearAsItsNearestMember) {
    for (double d : {7.5, 2.25, 9.0}) {
        uint32_t id = Add<KindDistance>();
        static_cast<KindDistance*>(E(id))->distance = d;
        base.Unlock();
    }
    uint32_t g = base.Grouper(nullptr, 0, 1, 1, 1);
    XPoint3 p;
    EXPECT_EQ(E(g)->DistPtElem(&p), 2.25);
    base.Unlock();
    // One member only: still a group, not the head of a family.
    base.Vider();
    Add();
    g = base.Grouper(nullptr, 0, 1, 1, 1);
    EXPECT_FALSE(E(g)->IsChefDeFamille());
    // No member: as far as anything can be.
    E(g)->SetIDFils(0);
    EXPECT_EQ(E(g)->DistPtElem(&p), ElemBase::kLoin);
    base.Unlock();
}

class RecordingServices : public EcranServices {
public:
    void SelectPen(TDessin*, int16_t lineType, int16_t width, uint32_t) override {
        journal.push_back("pen " + std::to_string(lineType) + " " + std::to_string(width));
    }
    void DrawBoite(TDessin*, const XPoint3&, const XPoint3&) override { journal.push_back("box"); }
};

TEST_F(RaccordTest, AGroupIsDrawnAsItsBoxWhenSelectedOrPreviewed) {
    RecordingServices services;
    gTraceServices.Install(&services);
    Add();
    Add();
    uint32_t g = base.Grouper(nullptr, 1, 1, 1, 1);
    TDessin* drawing = reinterpret_cast<TDessin*>(gDessin);
    E(g)->Trace(drawing);
    EXPECT_EQ(services.journal, std::vector<std::string>({"pen 2 0", "box"}));
    services.journal.clear();
    E(g)->FlagOFF(ElemBase::kSelection);
    E(g)->Trace(drawing);
    EXPECT_TRUE(services.journal.empty());
    E(g)->FlagON(ElemBase::kApercu);
    E(g)->Trace(drawing);
    EXPECT_EQ(services.journal, std::vector<std::string>({"box"}));
    services.journal.clear();
    E(g)->FlagOFF(ElemBase::kAffUtilisateur);
    E(g)->Trace(drawing);
    EXPECT_TRUE(services.journal.empty());
    base.Unlock();
    gTraceServices.Install(&gEcran);
}

// ---- Joins

TEST_F(RaccordTest, JoinsAreNeitherDrawnNorPickedNorMoved) {
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    E(a)->SetCalque(1);
    base.Unlock();
    uint32_t j = Join<RaccordT>(a, b, 1, 3, 2);
    ElemRelation* r = R(j);
    EXPECT_EQ(r->GetFlags() & (ElemBase::kPickable | ElemBase::kTrace), 0u);
    EXPECT_EQ(r->GetIDPere(), a);
    EXPECT_EQ(r->GetIDMere(), b);
    EXPECT_EQ(r->GetCalque(), 2); // its own layer, not its father's
    XPoint3 min, max;
    EXPECT_EQ(r->GetEncombrement(&min, &max), 0);
    EXPECT_EQ(r->DistPtElem(&min), ElemBase::kLoin);
    TMatrice4 m;
    m.InitTranslate(5, 0, 0);
    EXPECT_EQ(r->ModifierElem(&m, 0), 1);
    EXPECT_EQ(r->GetCouleur(0), 0u);
    base.Unlock();
    // Selecting all does not take it.
    base.SelectAll(nullptr);
    EXPECT_EQ(SelectedIds(), Ids({a, b}));
}

TEST_F(RaccordTest, ATJoinButtsItsFirstBlockAgainstAFaceOfTheSecond) {
    struct Cas {
        XPoint3 bas, haut; // the first block
        int16_t face1, face2;
        XPoint3 basApres, hautApres;
        uint32_t aretes; // of the second block
    };
    const Cas cas[] = {
        // A wall stopping short of a crossing wall: its right end onto that wall's left side.
        {{0, 0, 0}, {500, 20, 300}, 1, 3, {0, 0, 0}, {600, 20, 300}, 0xFFF & ~0x898u},
        // A block above the second: its bottom onto the second's top.
        {{0, 0, 400}, {500, 20, 700}, 4, 5, {0, 0, 300}, {500, 20, 700}, 0x0FF},
    };
    for (const Cas& c : cas) {
        base.Vider();
        uint32_t a = Bloc(c.bas, c.haut);
        uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
        uint32_t j = Join<RaccordT>(a, b, c.face1, c.face2);
        ASSERT_EQ(Regenere(j), 0);
        EXPECT_EQ(B(a)->bas, c.basApres);
        EXPECT_EQ(B(a)->haut, c.hautApres);
        EXPECT_TRUE(B(a)->Is(ElemBase::kModifie));
        EXPECT_FALSE(B(b)->Is(ElemBase::kBoitePerimee));
        EXPECT_EQ(B(b)->haut, XPoint3(620, 500, 300));
        base.Unlock();
        EXPECT_EQ(Aretes(b), c.aretes);
        EXPECT_EQ(Aretes(a), 0xFFFu);
    }
    // With the join's visible bit the first block is reshaped but no edge is hidden.
    base.Vider();
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    uint32_t j = Join<RaccordT>(a, b, 1, 3);
    E(j)->FlagON(ElemRelation::kVisibleRaccord);
    base.Unlock();
    ASSERT_EQ(Regenere(j), 0);
    EXPECT_EQ(B(a)->haut.x, 600);
    base.Unlock();
    EXPECT_EQ(Aretes(b), 0xFFFu);
}

TEST_F(RaccordTest, APlainJoinOnlyHidesTheSecondBlocksEdges) {
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    uint32_t j = Join<Raccord0>(a, b, 1, 2);
    EXPECT_EQ(E(j)->GetType(), 16u);
    base.Unlock();
    ASSERT_EQ(Regenere(j), 0);
    EXPECT_EQ(B(a)->haut.x, 500);
    EXPECT_TRUE(B(a)->Is(ElemBase::kModifie));
    base.Unlock();
    EXPECT_EQ(Aretes(b), 0xFFF & ~0x4C4u);
    EXPECT_EQ(Aretes(a), 0xFFFu);
}

TEST_F(RaccordTest, AnLJoinReshapesBothBlocksIntoACorner) {
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(1000, 20, 300));
    uint32_t b = Bloc(XPoint3(990, -500, 0), XPoint3(1010, 10, 300));
    // Side face in the high byte, end face in the low byte.
    uint32_t j = Join<RaccordL>(a, b, 0x0201, 0x0102);
    gBlocs.nouvelleFace1 = 0x0001;
    ASSERT_EQ(Regenere(j), 0);
    EXPECT_EQ(B(a)->haut, XPoint3(1010, 20, 300));
    EXPECT_EQ(B(b)->haut, XPoint3(1010, 20, 300));
    EXPECT_EQ(B(b)->bas, XPoint3(990, -500, 0));
    EXPECT_TRUE(B(a)->Is(ElemBase::kModifie));
    EXPECT_TRUE(B(b)->Is(ElemBase::kModifie));
    // The meeting may change the join's faces: it keeps them.
    EXPECT_EQ(R(j)->GetFace1(), 0x0001);
    EXPECT_EQ(R(j)->GetFace2(), 0x0102);
    base.Unlock();
    EXPECT_EQ(Aretes(a), 0xFFF & ~0x262u); // the end face of each
    EXPECT_EQ(Aretes(b), 0xFFF & ~0x4C4u);
}

TEST_F(RaccordTest, AJoinThatCannotMeetChangesNothing) {
    struct Cas {
        const char* what;
        int kind; // 0 L, 1 T, 2 plain
        bool sansPere;
        bool echec;
    };
    const Cas cas[] = {
        {"L without its first block", 0, true, false},
        {"T without its first block", 1, true, false},
        {"plain without its first block", 2, true, false},
        {"L meeting failed", 0, false, true},
        {"T meeting incoherent", 1, false, false},
    };
    for (const Cas& c : cas) {
        base.Vider();
        gBlocs.echec = c.echec;
        uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
        uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
        uint32_t father = c.sansPere ? 0 : a;
        // The T case moves the left side of a to the far right side of b: no block is left.
        uint32_t j = c.kind == 0   ? Join<RaccordL>(father, b, 0x0201, 0x0102)
                     : c.kind == 1 ? Join<RaccordT>(father, b, 3, 1)
                                   : Join<Raccord0>(father, b, 1, 3);
        EXPECT_EQ(Regenere(j), -1) << c.what;
        EXPECT_EQ(B(a)->haut, XPoint3(500, 20, 300)) << c.what;
        EXPECT_EQ(B(b)->bas, XPoint3(600, -500, 0)) << c.what;
        EXPECT_FALSE(B(a)->Is(ElemBase::kBoitePerimee)) << c.what;
        base.Unlock();
        EXPECT_EQ(Aretes(a), 0xFFFu) << c.what;
        EXPECT_EQ(Aretes(b), 0xFFFu) << c.what;
    }
}

TEST_F(RaccordTest, AJoinsDeathGivesItsFacesBackAndKillsTheMeshesOnlyItNeeded) {
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    uint32_t c = Bloc(XPoint3(700, 0, 0), XPoint3(1000, 20, 300));
    uint32_t j1 = Join<RaccordT>(a, b, 1, 3);
    uint32_t j2 = Join<Raccord0>(c, b, 1, 3);
    uint32_t m = Add<KindMesh>(b);    // face 3 of b, needed by both joins
    uint32_t n = Add<KindMesh>(a);    // face 1 of a, needed by j1 only
    uint32_t keep = Add<KindMesh>(a); // face 4 of a, needed by no join here
    static_cast<KindMesh*>(E(m))->face = 3;
    static_cast<KindMesh*>(E(n))->face = 1;
    static_cast<KindMesh*>(E(keep))->face = 4;
    B(a)->aretes = 0;
    B(b)->aretes = 0;
    base.Unlock();

    E(j1)->TuerFamille(9);
    // Both faces of the join, on both blocks.
    EXPECT_EQ(Aretes(a), 0xAFAu);
    EXPECT_EQ(Aretes(b), 0xAFAu);
    EXPECT_EQ(Aretes(c), 0xFFFu);
    EXPECT_TRUE(E(n)->Is(ElemBase::kMort));
    EXPECT_EQ(E(n)->GetDeces(), 9u);
    EXPECT_FALSE(E(m)->Is(ElemBase::kMort));
    EXPECT_FALSE(E(keep)->Is(ElemBase::kMort));
    base.Unlock();
    EXPECT_EQ(Chain(b), Ids({j2, m}));

    E(j2)->TuerFamille(10);
    EXPECT_TRUE(E(m)->Is(ElemBase::kMort));
    EXPECT_EQ(E(m)->GetDeces(), 10u);
    base.Unlock();
    EXPECT_TRUE(Chain(b).empty());
}

TEST_F(RaccordTest, WhichJoinsAreCopiedWithTheirFatherAlone) {
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    Join<RaccordL>(a, b, 0x0201, 0x0102);
    Join<RaccordT>(a, b, 1, 3);
    Join<Raccord0>(a, b, 1, 3);
    Select(a);
    ASSERT_EQ(base.Dupliquer(&base), 0);
    // The copy of a and its T and plain joins, whose mother stays b; not the L join.
    ASSERT_EQ(base.GetNbElem(), 8u);
    std::string name;
    E(7)->GetName(name);
    EXPECT_EQ(name, "RaccordT");
    E(8)->GetName(name);
    EXPECT_EQ(name, "Raccord0");
    EXPECT_EQ(E(8)->GetIDPere(), 6u);
    EXPECT_EQ(E(8)->GetIDMere(), b);
    base.Unlock();
    EXPECT_EQ(Chain(b), Ids({3, 4, 5, 7, 8}));
}

// ---- Records

std::string RecordOf(ElemBase* e) {
    return BytesWrittenBy([&](TKorFile* f) { return e->WriteElemBase(f); });
}

TEST_F(RaccordTest, JoinRecordsAgainstTheFixture) {
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    uint32_t plain = Join<Raccord0>(a, b, 1, 3, 2);
    std::string fixture = LoadHexFixture("model/Raccord0.hex");
    ASSERT_EQ(fixture.size(), 82u);
    uint32_t taille = E(plain)->GetTaille();
    std::memcpy(fixture.data() + 8, &taille, 4);
    EXPECT_EQ(HexDump(RecordOf(E(plain))), HexDump(fixture));
    base.Unlock();

    // A T join writes code 16.
    base.Vider();
    a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    uint32_t t = Join<RaccordT>(a, b, 1, 3, 2);
    E(t)->SetNaissance(3);
    std::string fixtureT = fixture;
    fixtureT[0] = 0x10;
    fixtureT[3] = 0x00;
    taille = E(t)->GetTaille();
    std::memcpy(fixtureT.data() + 8, &taille, 4);
    EXPECT_EQ(HexDump(RecordOf(E(t))), HexDump(fixtureT));
    base.Unlock();

    // Read back: the kinds of both codes, the faces, the flags.
    struct Cas {
        std::string bytes;
        const char* name;
    };
    for (const Cas& c : {Cas{fixture, "Raccord0"}, Cas{fixtureT, "RaccordT"}}) {
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = -2;
        EXPECT_EQ(ReadFromBytes(c.bytes,
                                [&](TKorFile* f) {
                                    return lue.ReadElement(f, int32_t(c.bytes.size()), &code);
                                }),
                  0);
        EXPECT_EQ(code, 0);
        auto* r = dynamic_cast<ElemRelation*>(lue.GetElem(1));
        ASSERT_NE(r, nullptr);
        std::string name;
        r->GetName(name);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(r->GetFace1(), 1);
        EXPECT_EQ(r->GetFace2(), 3);
        EXPECT_EQ(r->GetCalque(), 2);
        EXPECT_EQ(r->GetIDMere(), 2u);
        lue.Unlock();
    }
}

TEST_F(RaccordTest, APlainJoinStaysPlainThroughAWriteAndARead) {
    uint32_t a = Bloc(XPoint3(0, 0, 0), XPoint3(500, 20, 300));
    uint32_t b = Bloc(XPoint3(600, -500, 0), XPoint3(620, 500, 300));
    Join<Raccord0>(a, b, 1, 3);
    const uint32_t kData = FourCC("DATA");
    std::string chunk = BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, kData); });

    // Reopened, the join regenerates as a plain join: the first block keeps its shape.
    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(ReadFromBytes(chunk.substr(4), [&](TKorFile* f) { return lue.ReadListe(f); }), 0);
    ASSERT_EQ(lue.GetNbElem(), 3u);
    EXPECT_EQ(lue.ExecuteAllHistorique(1), 0);
    auto* first = static_cast<KindBloc*>(lue.GetElem(1));
    EXPECT_EQ(first->haut, XPoint3(500, 20, 300));
    EXPECT_EQ(static_cast<KindBloc*>(lue.GetElem(2))->aretes, 0xFFF & ~0x898u);
    std::string name;
    lue.GetElem(3)->GetName(name);
    EXPECT_EQ(name, "Raccord0");
    lue.Unlock();

    // The same chunk written under code 16, as plain joins were before, reads a T join, whose
    // regeneration reshapes the first block.
    const size_t join = 12 + 2 * (84 + 52); // the chunk's header, then two blocks
    ASSERT_EQ(uint8_t(chunk[join + 3]), 0x10);
    chunk[join + 3] = 0;
    BaseDD ancienne;
    ASSERT_EQ(ancienne.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(ReadFromBytes(chunk.substr(4), [&](TKorFile* f) { return ancienne.ReadListe(f); }),
              0);
    EXPECT_EQ(ancienne.ExecuteAllHistorique(1), 0);
    EXPECT_EQ(static_cast<KindBloc*>(ancienne.GetElem(1))->haut.x, 600);
    ancienne.GetElem(3)->GetName(name);
    EXPECT_EQ(name, "RaccordT");
    ancienne.Unlock();
}

TEST_F(RaccordTest, TheModelKindsRegisterFromTheirLaunchFunction) {
    const struct {
        uint32_t code;
        const char* name;
    } cas[] = {{7, "Groupe"}, {15, "RaccordL"}, {16, "RaccordT"}, {0x10000010, "Raccord0"}};
    for (const auto& c : cas) {
        ElemTypeTable::Lecture lecture;
        ASSERT_TRUE(ElemTypeTable::Trouver(c.code, &lecture)) << c.code;
        EXPECT_EQ(lecture.lire, nullptr);
        alignas(8) unsigned char room[512];
        ASSERT_LE(lecture.genre->taille, sizeof(room));
        ElemBase* e = lecture.genre->construire(room);
        std::string name;
        e->GetName(name);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(e->GetTaille(), lecture.genre->taille);
        e->~ElemBase();
    }
    // A record of a code no kind reads keeps its place, dead, as its bytes.
    std::string bytes = LoadHexFixture("model/Raccord0.hex");
    bytes[0] = char(0xEE);
    bytes[3] = 0;
    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = 0;
    EXPECT_EQ(
        ReadFromBytes(
            bytes, [&](TKorFile* f) { return lue.ReadElement(f, int32_t(bytes.size()), &code); }),
        0);
    EXPECT_EQ(code, -1);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    EXPECT_NE(dynamic_cast<ElemInconnu*>(lue.GetElem(1)), nullptr);
    EXPECT_TRUE(lue.GetElem(1)->Is(ElemBase::kMort));
    lue.Unlock();
    // Registering again replaces the same kinds.
    size_t count = ElemTypeTable::GetNbGenres();
    EXPECT_EQ(EnregistrerGenresModele(), 0);
    EXPECT_EQ(ElemTypeTable::GetNbGenres(), count);
}

} // namespace
