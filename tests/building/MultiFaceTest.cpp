// The mesh: its record against hand-written fixtures (the current and the earlier layout) and
// damaged records; construction in a record of fixed room (points merged within the tolerance,
// items appended by moving what follows, the history included, full records); the history
// operations; the box, points and explosion a visitor receives; the kind the launch registers,
// the engine's result mesh and the mesh type the block services give.
//
// The mesh of the fixture: p0 (0, 0, 0), p1 (1000, 0, 0), p2 (1000, 500, 0), p3 (0, 500, 250);
// segment p0-p3, triangle p0 p1 p2, quadrilateral p0 p1 p2 p3.

#include "BuildingTestSupport.h"
#include "support/ElemRecord.h"

#include "elements/building/Building.h"
#include "elements/building/DialoguesBatiment.h"
#include "elements/building/MultiFace.h"
#include "foundation/PVX.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/services/BlocServices.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/elements/ProcAction.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

const XPoint3 p0(0, 0, 0);
const XPoint3 p1(1000, 0, 0);
const XPoint3 p2(1000, 500, 0);
const XPoint3 p3(0, 500, 250);

// A mesh built in a record of the given room, outside any database.
class Place {
public:
    explicit Place(uint32_t room)
        : octets(new std::max_align_t[room / sizeof(std::max_align_t) + 1]) {
        maille = ::new (octets.get()) MultiFace;
        maille->SetTaille(room);
        maille->IMultiFace(nullptr, nullptr, 0, 0, 0, 0);
    }
    ~Place() { maille->~MultiFace(); }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    MultiFace* operator->() { return maille; }
    MultiFace& operator*() { return *maille; }

private:
    std::unique_ptr<std::max_align_t[]> octets;
    MultiFace* maille;
};

constexpr uint32_t kObjet = sizeof(MultiFace);

class MultiFaceBase : public BatimentLance {};

// The fixture's mesh, built as a creator fills it.
void Remplit(MultiFace& m) {
    ElemParam p = test_records::Reglages();
    ASSERT_TRUE(m.IMultiFace(nullptr, &p, 4, 1, 1, 1));
    m.FlagON(MultiFace::kAplati);
    m.SetCouleur(0x123456);
    m.SetTexture(2);
    m.SetEpaisseur(3);
    m.SetTypeMF(5);
    m.SetPoint(0, p0);
    m.SetPoint(1, p1);
    m.SetPoint(2, p2);
    m.SetPoint(3, p3);
    m.SetSegment(0, 0, 3);
    m.SetFacette3(0, 0, 1, 2);
    m.SetFacette4(0, 0, 1, 2, 3);
}

std::string Attendu(uint32_t recordSize) {
    return test_records::Fixture("building/MultiFace-maille.hex", recordSize);
}

void ExpectMailleDuFixture(MultiFace& m) {
    EXPECT_EQ(m.GetTexture(), 2);
    EXPECT_EQ(m.GetEpaisseur(), 3);
    EXPECT_EQ(m.GetTypeMF(), 5);
    ASSERT_EQ(m.GetNbPoint(), 4u);
    ASSERT_EQ(m.GetNbSegment(), 1u);
    ASSERT_EQ(m.GetNbFacette3(), 1u);
    ASSERT_EQ(m.GetNbFacette4(), 1u);
    EXPECT_POINT(m.GetPoint(3), p3);
    uint32_t a = 9, b = 9;
    m.GetSegment(0, a, b);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 3u);
    XPoint3 c[4];
    m.GetFacette4(0, c[0], c[1], c[2], c[3]);
    EXPECT_POINT(c[2], p2);
    m.GetFacette3(0, c[0], c[1], c[2]);
    EXPECT_POINT(c[1], p1);
    EXPECT_EQ(m.GetTaille(), kObjet + 96 + 8 + 12 + 16);
}

// ---- The record

TEST_F(MultiFaceBase, TheRecordAsStoredAndReadBack) {
    Place m(kObjet + 200);
    Remplit(*m);
    const std::string attendu = Attendu(m->GetTaille());
    EXPECT_EQ(attendu.size(), 238u);
    EXPECT_EQ(test_records::RecordOf(&*m), attendu) << HexDump(test_records::RecordOf(&*m));

    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(base, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    auto* r = dynamic_cast<MultiFace*>(base.GetElem(1));
    ASSERT_NE(r, nullptr);
    ExpectMailleDuFixture(*r);
    EXPECT_TRUE(r->Is(MultiFace::kAplati));
    EXPECT_EQ(test_records::RecordOf(r), attendu);
}

TEST_F(MultiFaceBase, TheEarlierRecordReadsAndIsWrittenInTheCurrentOne) {
    const std::string ancien = LoadHexFixture("building/MultiFace-ancien.hex");
    ASSERT_EQ(ancien.size(), 208u);
    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(base, ancien, &code), 0);
    EXPECT_EQ(code, 0);
    auto* r = dynamic_cast<MultiFace*>(base.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetType(), 0x10000004u);
    EXPECT_EQ(r->GetTexture(), 0);
    EXPECT_EQ(r->GetEpaisseur(), 0);
    // The current fixture with texture and thickness 0.
    std::string attendu = Attendu(r->GetTaille());
    std::memset(attendu.data() + 84, 0, 4);
    r->SetTexture(2);
    r->SetEpaisseur(3);
    ExpectMailleDuFixture(*r);
    r->SetTexture(0);
    r->SetEpaisseur(0);
    EXPECT_EQ(test_records::RecordOf(r), attendu);
}

TEST_F(MultiFaceBase, ARecordWithAHistoryKeepsItAfterTheArrays) {
    Place m(kObjet + 200 + uint32_t(Historique::Taille(0, 1)));
    Remplit(*m);
    // The record sized for its arrays and the history, as a creator does.
    const uint32_t size = m->GetTaille() + uint32_t(Historique::Taille(0, 1));
    m->SetTaille(size);
    Historique* h = nullptr;
    ASSERT_EQ(m->GetNewHistorique(&h, 1899, 0, 1), 0);
    h->SetParam(12.5, 1);
    const std::string bytes = test_records::RecordOf(&*m);
    ASSERT_EQ(bytes.size(), 238u + 20u);

    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(base, bytes, &code), 0);
    EXPECT_EQ(code, 0);
    auto* r = static_cast<MultiFace*>(base.GetElem(1));
    ASSERT_TRUE(r->HasHistorique());
    Historique* lu = nullptr;
    ASSERT_EQ(r->GetHistorique(&lu), 0);
    EXPECT_EQ(lu->GetNumFonction(), 1899u);
    double v = 0;
    lu->GetParam(&v, 1);
    EXPECT_EQ(v, 12.5);
    EXPECT_EQ(r->GetTaille(), kObjet + 132 + 20);
    EXPECT_EQ(static_cast<unsigned char*>(r->GetHistoriquePos()) -
                  reinterpret_cast<unsigned char*>(r),
              int64_t(kObjet + 132));
}

TEST_F(MultiFaceBase, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Attendu(0);
    auto avecComptes = [&](uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq) {
        std::string s = entier;
        std::memcpy(s.data() + 90, &np, 4);
        std::memcpy(s.data() + 94, &ns, 4);
        std::memcpy(s.data() + 98, &nt, 4);
        std::memcpy(s.data() + 102, &nq, 4);
        return s;
    };

    // In a database: a good mesh first, then records whose counts go beyond their bytes. Each
    // is kept dead with an error code; the first mesh is untouched.
    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(base, entier, &code), 0);
    ASSERT_EQ(code, 0);
    struct Cas {
        const char* quoi;
        std::string octets;
    };
    const Cas cas[] = {
        {"five points", avecComptes(5, 1, 1, 1)},
        {"a huge point count", avecComptes(0x10000000, 1, 1, 1)},
        {"every count at its largest", avecComptes(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)},
        {"two quadrilaterals", avecComptes(4, 1, 1, 2)},
    };
    uint32_t n = 1;
    for (const Cas& c : cas) {
        code = 0;
        EXPECT_EQ(test_records::Lire(base, c.octets, &code), 0) << c.quoi;
        EXPECT_NE(code, 0) << c.quoi;
        ASSERT_EQ(base.GetNbElem(), ++n) << c.quoi;
        EXPECT_TRUE(base.GetElem(n)->Is(ElemBase::kMort)) << c.quoi;
        EXPECT_LE(base.GetElem(n)->GetTaille(), base.GetElem(n)->GetTailleMax()) << c.quoi;
    }
    ExpectMailleDuFixture(*static_cast<MultiFace*>(base.GetElem(1)));
    // A file that ends inside the record: not read at all.
    EXPECT_NE(test_records::Lire(base, entier.substr(0, 150), &code), 0);
    EXPECT_EQ(base.GetNbElem(), n);
    base.Unlock();

    // Read on its own: counts beyond the bytes left, or beyond the record's room, leave the
    // mesh's arrays as they were.
    struct Seul {
        const char* quoi;
        std::string octets;
        uint32_t room;
    };
    const Seul seuls[] = {
        {"cut inside the points", entier.substr(12, 150 - 12), kObjet + 200},
        {"cut inside the quadrilateral", entier.substr(12, 230 - 12), kObjet + 200},
        {"counts beyond the bytes", avecComptes(40, 1, 1, 1).substr(12), kObjet + 2000},
        {"room too small for the arrays", entier.substr(12), kObjet + 100},
    };
    for (const Seul& s : seuls) {
        Place m(s.room);
        m->AjouterPoint(XPoint3(7, 8, 9));
        EXPECT_NE(ReadFromBytes(s.octets, [&](TKorFile* f) { return m->Read(f); }), 0) << s.quoi;
        EXPECT_EQ(m->GetNbPoint(), 1u) << s.quoi;
        EXPECT_POINT(m->GetPoint(0), XPoint3(7, 8, 9)) << s.quoi;
        EXPECT_EQ(m->GetTaille(), kObjet + 24) << s.quoi;
    }
}

// ---- Construction

TEST_F(MultiFaceBase, AFreshMeshAndItsSizes) {
    MultiFace m;
    EXPECT_EQ(m.GetNbPoint() + m.GetNbSegment() + m.GetNbFacette3() + m.GetNbFacette4(), 0u);
    EXPECT_EQ(m.GetTexture(), 0);
    EXPECT_EQ(m.GetEpaisseur(), 0);
    EXPECT_EQ(m.GetTypeMF(), 0);
    EXPECT_FALSE(m.Is(MultiFace::kAplati));
    EXPECT_EQ(m.GetTaille(), kObjet);
    std::string nom;
    m.GetName(nom);
    EXPECT_EQ(nom, "MultiFace");
    EXPECT_EQ(MultiFace::EvalueTaille(2, 3, 4, 5), kObjet + 48 + 24 + 48 + 80 + 12);
    EXPECT_EQ(MultiFace::CalculTailleMax(), 32000u);

    Place p(kObjet + 100);
    EXPECT_EQ(p->SetNbPointSegFac3Fac4(3, 1, 0, 0), 0); // 72 + 8 + 12 = 92
    EXPECT_EQ(p->GetTaille(), kObjet + 92);
    EXPECT_EQ(p->SetNbPointSegFac3Fac4(4, 0, 0, 0), -1); // 96 + 12 = 108
    EXPECT_EQ(p->GetNbPoint(), 3u);
    EXPECT_EQ(p->GetTaille(), kObjet + 92);
    EXPECT_EQ(p->SetNbPSFMini(), 0);
    EXPECT_EQ(p->GetTaille(), kObjet + 12);
    EXPECT_EQ(p->GetTailleMax(), kObjet + 100);
    // IMultiFace: the arrays without history.
    EXPECT_TRUE(p->IMultiFace(nullptr, nullptr, 1, 1, 1, 1));
    EXPECT_EQ(p->GetTaille(), kObjet + 24 + 8 + 12 + 16);
    EXPECT_FALSE(p->IMultiFace(nullptr, nullptr, 5, 0, 0, 0));
    EXPECT_EQ(p->GetNbPoint(), 0u);
}

TEST_F(MultiFaceBase, PointsAreMergedWithinTheToleranceAndItemsAppended) {
    Place m(kObjet + 1000);
    EXPECT_EQ(m->AjouterPoint(p1), 0u);
    EXPECT_EQ(m->AjouterPoint(XPoint3(1001.5, -2, 2)), 0u) << "within 2 on every axis";
    EXPECT_EQ(m->GetTaille(), kObjet + 24);
    EXPECT_EQ(m->AjouterPoint(XPoint3(1002.5, 0, 0)), 1u);
    EXPECT_EQ(m->AjouterSegment(p0, p1), 0u);
    EXPECT_EQ(m->GetNbPoint(), 3u);
    uint32_t a = 0, b = 0;
    m->GetSegment(0, a, b);
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(b, 0u);
    EXPECT_POINT(m->GetPoint(3), p0) << "beyond the count: the origin";
    EXPECT_POINT(m->GetPoint(99), p0);

    // AjouterFacette4 with equal corners: which triangle is added.
    struct Cas {
        const char* quoi;
        XPoint3 c[4];
        uint32_t quads, tris;
        XPoint3 attendu[3];
    };
    const Cas cas[] = {
        {"four distinct", {p0, p1, p2, p3}, 1, 0, {}},
        {"1 and 3 equal", {p0, p1, p0, p3}, 0, 1, {p1, p0, p3}},
        {"1 and 2 equal", {p0, p0, p2, p3}, 0, 1, {p0, p2, p3}},
        {"2 and 3 equal", {p0, p1, p1, p3}, 0, 1, {p0, p1, p3}},
        {"2 and 4 equal", {p0, p1, p2, p1}, 0, 1, {p0, p2, p1}},
        {"3 and 4 equal", {p0, p1, p2, p2}, 0, 1, {p0, p1, p2}},
        {"three equal", {p0, p0, p0, p3}, 0, 0, {}},
        {"all four equal", {p2, p2, p2, p2}, 0, 0, {}},
    };
    for (const Cas& c : cas) {
        Place q(kObjet + 1000);
        const uint32_t r = q->AjouterFacette4(c.c[0], c.c[1], c.c[2], c.c[3]);
        EXPECT_EQ(r, 0u) << c.quoi;
        EXPECT_EQ(q->GetNbFacette4(), c.quads) << c.quoi;
        ASSERT_EQ(q->GetNbFacette3(), c.tris) << c.quoi;
        if (c.tris) {
            XPoint3 t[3];
            q->GetFacette3(0, t[0], t[1], t[2]);
            for (int k = 0; k < 3; ++k)
                EXPECT_POINT(t[k], c.attendu[k]) << c.quoi << " corner " << k;
        }
    }
}

TEST_F(MultiFaceBase, GrowingMovesWhatFollowsTheHistoryIncluded) {
    const uint32_t room = kObjet + 500;
    Place m(room);
    m->AjouterSegment(p0, p1);
    m->AjouterFacette3(p0, p1, p2);
    m->AjouterFacette4(p0, p1, p2, p3);
    // A history after the arrays, as the database stores it.
    const uint32_t taille = m->GetTaille() + uint32_t(Historique::Taille(0, 1));
    m->SetTaille(taille);
    Historique* h = nullptr;
    ASSERT_EQ(m->GetNewHistorique(&h, 1899, 0, 1), 0);
    h->SetParam(4.25, 1);
    m->SetTailleMax(room);

    EXPECT_EQ(m->AjouterSegment(p3, XPoint3(0, 0, 900)), 1u);
    EXPECT_EQ(m->AjouterFacette3(p1, p3, XPoint3(0, 0, 900)), 1u);
    EXPECT_EQ(m->AjouterFacette4(XPoint3(5, 5, 5), p1, p2, p3), 1u);
    EXPECT_EQ(m->GetNbPoint(), 6u);
    EXPECT_EQ(m->GetTaille(), kObjet + 6 * 24 + 2 * 8 + 2 * 12 + 2 * 16 + 20);
    XPoint3 c[4];
    m->GetFacette4(0, c[0], c[1], c[2], c[3]);
    EXPECT_POINT(c[3], p3);
    m->GetFacette3(0, c[0], c[1], c[2]);
    EXPECT_POINT(c[2], p2);
    m->GetFacette4(1, c[0], c[1], c[2], c[3]);
    EXPECT_POINT(c[0], XPoint3(5, 5, 5));
    XPoint3 a, b;
    m->GetSegment(0, a, b);
    EXPECT_POINT(b, p1);
    ASSERT_EQ(m->GetHistorique(&h), 0);
    EXPECT_EQ(h->GetNumFonction(), 1899u);
    double v = 0;
    h->GetParam(&v, 1);
    EXPECT_EQ(v, 4.25);
}

TEST_F(MultiFaceBase, AFullRecordAddsNothingThatDoesNotFit) {
    // Room for two points and nothing else.
    Place m(kObjet + 48);
    EXPECT_EQ(m->AjouterPoint(p1), 0u);
    EXPECT_EQ(m->AjouterPoint(p2), 1u);
    EXPECT_EQ(m->AjouterPoint(p3), 0u);
    EXPECT_EQ(m->GetNbPoint(), 2u);
    EXPECT_EQ(m->AjouterPoint(p2), 1u) << "an existing point is still found";
    EXPECT_EQ(m->AjouterSegment(p1, p2), 0u);
    EXPECT_EQ(m->GetNbSegment(), 0u);
    EXPECT_EQ(m->AjouterFacette4(p0, p1, p2, p3), 0u);
    EXPECT_EQ(m->GetNbFacette4() + m->GetNbFacette3(), 0u);
    EXPECT_EQ(m->GetTaille(), kObjet + 48);

    // A segment whose second point does not fit: the first point stays, no segment.
    Place n(kObjet + 24 + 8);
    EXPECT_EQ(n->AjouterSegment(p1, p2), 0u);
    EXPECT_EQ(n->GetNbPoint(), 1u);
    EXPECT_EQ(n->GetNbSegment(), 0u);
    EXPECT_EQ(n->GetTaille(), kObjet + 24);
}

// ---- History and editing

TEST_F(MultiFaceBase, HistoryRoomTransformAndDisplayFlag) {
    Place m(kObjet + 500);
    m->AjouterSegment(p1, p2);
    EXPECT_EQ(m->ChangeTaille(), 0) << "no history";
    EXPECT_EQ(m->ExecuteHisto(nullptr), -1);

    // Without history every point moves.
    TMatrice4 t;
    t.InitTranslate(10, 20, 30);
    EXPECT_EQ(m->ModifierElem(&t, 0), 1);
    EXPECT_POINT(m->GetPoint(0), XPoint3(1010, 20, 30));

    // With a history the constrained points move and the mesh waits for its rebuild; with
    // only = 1 the points move.
    for (uint32_t fonction : {1899u, 331u, 1000u}) {
        Place h(kObjet + 500);
        h->AjouterSegment(p1, p2);
        h->SetTaille(h->GetTaille() + uint32_t(Historique::Taille(1, 0)));
        Historique* hist = nullptr;
        ASSERT_EQ(h->GetNewHistorique(&hist, fonction, 1, 0), 0);
        PntC libre;
        XPoint3 at(1, 2, 3);
        libre.Init(&at);
        hist->SetPntC(libre, 1);
        h->SetTailleMax(kObjet + 500);
        EXPECT_EQ(h->ChangeTaille(), fonction == 1899 ? int16_t(32000 - h->GetTaille()) : 0)
            << fonction;
        const uint32_t avant = h->GetTaille();
        EXPECT_EQ(h->ExecuteHisto(hist), -1) << fonction;
        EXPECT_EQ(h->GetTaille(), avant);
        EXPECT_EQ(h->ModifierElem(&t, 0), 1);
        EXPECT_POINT(h->GetPoint(0), p1);
        ASSERT_EQ(h->GetHistorique(&hist), 0);
        XPoint3 q;
        hist->GetPt(&q, 1, nullptr);
        EXPECT_POINT(q, XPoint3(11, 22, 33));
        EXPECT_EQ(h->ModifierElem(&t, 1), 1);
        EXPECT_POINT(h->GetPoint(0), XPoint3(1010, 20, 30));
    }

    // Texture and thickness: only a change makes the display list stale.
    m->FlagOFF(ElemBase::kListeGLPerimee);
    m->SetTexture(0);
    m->SetEpaisseur(0);
    EXPECT_FALSE(m->Is(ElemBase::kListeGLPerimee));
    m->SetEpaisseur(4);
    EXPECT_TRUE(m->Is(ElemBase::kListeGLPerimee));
    m->FlagOFF(ElemBase::kListeGLPerimee);
    m->SetTexture(6);
    EXPECT_TRUE(m->Is(ElemBase::kListeGLPerimee));
}

TEST_F(MultiFaceBase, PointsAreWrittenThroughTheDatabaseTransformAndReadAsStored) {
    const uint32_t room = kObjet + 200;
    void* place = base.GetNouveau(room);
    auto* m = ::new (place) MultiFace;
    m->SetTaille(room);
    m->IMultiFace(&base, nullptr, 0, 0, 0, 0);
    m->AjouterSegment(p1, p3);
    ASSERT_EQ(base.AjouterElement(m, 0, 0), 0);
    TMatrice4 t;
    t.InitTranslate(0, 0, 1000);
    base.SetMatrice(&t, nullptr);
    base.SetUseMatrice(1);
    m = static_cast<MultiFace*>(base.GetElem(1));
    EXPECT_POINT(m->GetPoint(1), XPoint3(0, 500, 1250));
    const std::string bytes = test_records::RecordOf(m);
    base.Unlock();

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(test_records::Lire(lue, bytes, &code), 0);
    EXPECT_EQ(code, 0);
    auto* r = static_cast<MultiFace*>(lue.GetElem(1));
    EXPECT_POINT(r->GetPoint(0), XPoint3(1000, 0, 1000));
    EXPECT_POINT(r->GetPoint(1), XPoint3(0, 500, 1250));
    lue.Unlock();
}

// ---- Geometry and explosion

class Visiteur : public ProcAction {
public:
    void ActionPlume(uint32_t type, uint32_t width, uint32_t colour, uint32_t pattern) override {
        journal.push_back(Plume(type, width, colour, pattern));
    }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        journal.push_back(Seg(a, b));
        return 0;
    }
    int16_t ActionNormal(const XVecteur3& n) override {
        journal.push_back("normal " + Texte(XPoint3(n.x, n.y, n.z)));
        return 0;
    }
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        journal.push_back("fac3 " + Texte(a) + " " + Texte(b) + " " + Texte(c));
        return 0;
    }
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override {
        journal.push_back("fac4 " + Texte(a) + " " + Texte(b) + " " + Texte(c) + " " + Texte(d));
        return 0;
    }
    Journal journal;
};

TEST_F(MultiFaceBase, TheVisitorReceivesPenSegmentsAndFacesInOrder) {
    Place m(kObjet + 1000);
    m->SetCouleur(0xABCDEF);
    m->SetTexture(2);
    m->SetEpaisseur(3);
    m->AjouterSegment(p0, p3);
    m->AjouterSegment(p1, XPoint3(1001, 1, 0)); // ends merged: a segment of one point
    m->AjouterFacette3(p1, p2, p3);
    m->AjouterFacette4(p0, p1, p2, p3);
    // A quadrilateral reduced to one point, stored directly.
    const uint32_t nq = m->GetNbFacette4();
    ASSERT_EQ(m->SetNbPointSegFac3Fac4(m->GetNbPoint(), 2, 1, nq + 1), 0);
    m->SetFacette4(nq, 2, 2, 2, 2);

    Visiteur v;
    v.couleurReelle = 1;
    EXPECT_EQ(m->DoExplosion(v), 0);
    // Triangle p1 p2 p3: (p1 - p2) ^ (p2 - p3) = (0, -500, 0) ^ (1000, 0, -250) = (125000, 0,
    // 500000), at length 1 (1, 0, 4) / sqrt(17). The quadrilateral's first three corners give
    // (-1000, 0, 0) ^ (0, -500, 0) = (0, 0, 500000).
    const double s = 1 / std::sqrt(17.0);
    const Journal attendu = {
        Plume(2, 3, 0xABCDEF, 0),
        Seg(p0, p3),
        "normal " + Texte(XPoint3(s, 0, 4 * s)),
        "fac3 " + Texte(p1) + " " + Texte(p2) + " " + Texte(p3),
        "normal " + Texte(XPoint3(0, 0, 1)),
        "fac4 " + Texte(p0) + " " + Texte(p1) + " " + Texte(p2) + " " + Texte(p3),
    };
    EXPECT_EQ(v.journal, attendu);

    // A block face mesh reaches visitors only through its block.
    m->FlagON(ElemBase::kFaceDependante);
    Visiteur w;
    EXPECT_EQ(m->DoExplosion(w), 0);
    EXPECT_TRUE(w.journal.empty());
}

TEST_F(MultiFaceBase, TheWorkingPlaneCutTakesTheFirstFivePiecesAndTheSegmentsInThePlane) {
    DessinTest dessin; // the working plane z = 1500
    gTraceServices.Install(&dessin);
    Place m(kObjet + 2000);
    // Eight upright quadrilaterals 50 wide, 100 apart along x, from z = 0 to z = 3000. Each cut
    // starts where edge 1-2 crosses z = 1500 and ends where edge 3-0 does.
    for (int k = 0; k < 8; ++k) {
        const double x = 100.0 * k;
        m->AjouterFacette4(XPoint3(x, 0, 0), XPoint3(x + 50, 0, 0), XPoint3(x + 50, 0, 3000),
                           XPoint3(x, 0, 3000));
    }
    m->AjouterSegment(XPoint3(0, 100, 1500), XPoint3(500, 100, 1500)); // in the plane
    m->AjouterSegment(XPoint3(0, 200, 1500), XPoint3(500, 200, 1600)); // one end only
    Enregistreur v(FauxDessin());
    EXPECT_EQ(m->DoExplosionGreen(v), 0);
    Journal attendu = {Plume(0, 0, BlocGeo::CouleurPlanTravail(), 0)};
    for (int k = 0; k < 5; ++k)
        attendu.push_back(Seg(XPoint3(100.0 * k + 50, 0, 1500), XPoint3(100.0 * k, 0, 1500)));
    attendu.push_back(Seg(XPoint3(0, 100, 1500), XPoint3(500, 100, 1500)));
    EXPECT_EQ(v.journal, attendu);
    EXPECT_NE(m->CoupeGreen(FauxDessin()), 0);

    // Above the mesh: nothing on the plane.
    dessin.origine = XPoint3(0, 0, 5000);
    EXPECT_EQ(m->CoupeGreen(FauxDessin()), 0);
    // A block face mesh, or a drawing without working plane: nothing at all.
    dessin.origine = XPoint3(0, 0, 1500);
    m->FlagON(ElemBase::kFaceDependante);
    Enregistreur w(FauxDessin());
    m->DoExplosionGreen(w);
    EXPECT_TRUE(w.journal.empty());
    m->FlagOFF(ElemBase::kFaceDependante);
    dessin.avecPlan = false;
    m->DoExplosionGreen(w);
    EXPECT_TRUE(w.journal.empty());
    gTraceServices.Reset();
}

// The test drawing that also notes the segments, faces and markers drawn.
class DessinTrace : public DessinTest {
public:
    void DrawSeg(TDessin*, const XPoint3& a, const XPoint3& b) override {
        journal.push_back(Seg(a, b));
    }
    void DrawFace(TDessin*, const XPoint3* c, int n, uint32_t) override {
        journal.push_back("face " + std::to_string(n) + " " + Texte(c[0]));
    }
    void DrawMarker(TDessin*, const XPoint3& p, int kind, uint32_t) override {
        journal.push_back("marque " + std::to_string(kind) + " " + Texte(p));
    }
};

// Drawn: the pen of its texture and thickness, its segments (its faces only as a flattened
// result), then the cut of its first five quadrilaterals by the working plane z = 1500 in the
// working-plane pen.
TEST_F(MultiFaceBase, TheDrawingShowsTheSegmentsFacesOnlyWhenFlattenedAndTheWorkingPlaneCut) {
    DessinTrace dessin;
    gTraceServices.Install(&dessin);
    Place m(kObjet + 2000);
    m->FlagON(ElemBase::kTrace);
    m->SetCouleur(0x112233);
    m->SetTexture(2);
    m->SetEpaisseur(1);
    for (int k = 0; k < 8; ++k) {
        const double x = 100.0 * k;
        m->AjouterFacette4(XPoint3(x, 0, 0), XPoint3(x + 50, 0, 0), XPoint3(x + 50, 0, 3000),
                           XPoint3(x, 0, 3000));
    }
    m->AjouterSegment(XPoint3(0, 100, 0), XPoint3(500, 100, 0));
    Journal coupe = {Plume(0, 0, BlocGeo::CouleurPlanTravail(), 0)};
    for (int k = 0; k < 5; ++k)
        coupe.push_back(Seg(XPoint3(100.0 * k + 50, 0, 1500), XPoint3(100.0 * k, 0, 1500)));

    m->Trace(FauxDessin());
    Journal attendu = {Plume(2, 1, 0x112233, 0), Seg(XPoint3(0, 100, 0), XPoint3(500, 100, 0))};
    attendu.insert(attendu.end(), coupe.begin(), coupe.end());
    EXPECT_EQ(dessin.journal, attendu);

    // Flattened: the faces first, in the device's pass 0 (faces and edges).
    dessin.journal.clear();
    m->FlagON(MultiFace::kAplati);
    m->Trace(FauxDessin());
    ASSERT_EQ(dessin.journal.size(), 1 + 8 + 1 + coupe.size());
    EXPECT_EQ(dessin.journal[1], "face 4 " + Texte(XPoint3(0, 0, 0)));
    // A block face mesh keeps its block's pen and draws no face.
    dessin.journal.clear();
    m->FlagON(ElemBase::kFaceDependante);
    m->Trace(FauxDessin());
    attendu.erase(attendu.begin());
    EXPECT_EQ(dessin.journal, attendu);
    gTraceServices.Reset();
}

TEST_F(MultiFaceBase, BoxPointsAndEmptiness) {
    Place m(kObjet + 1000);
    EXPECT_EQ(m->CalculEncombrement(), 0) << "no point";
    XPoint3 q(5, 5, 5);
    m->PointProche(&q);
    EXPECT_POINT(q, p0) << "no point: the origin";
    EXPECT_TRUE(m->EstVide());

    // Only degenerate items: no box.
    m->AjouterSegment(XPoint3(-100, 0, 0), XPoint3(-100, 1, 0));
    EXPECT_EQ(m->CalculEncombrement(), 0);
    EXPECT_TRUE(m->EstVide());

    m->AjouterFacette4(p0, p1, p2, p3);
    m->AjouterPoint(XPoint3(9000, 9000, 9000)); // in no item: outside the box
    m->Modified();
    EXPECT_FALSE(m->EstVide()) << "the stale box is recomputed";
    ASSERT_EQ(m->CalculEncombrement(), 1);
    EXPECT_POINT(m->GetMin(), p0);
    EXPECT_POINT(m->GetMax(), XPoint3(1000, 500, 250));
    EXPECT_FALSE(m->EstVide());

    XPoint3 pt;
    EXPECT_EQ(m->GetPt(&pt, 2), 0);
    EXPECT_POINT(pt, p1);
    EXPECT_EQ(m->GetPt(&pt, m->GetNbPoint()), -1);
    q = XPoint3(900, 450, 10);
    m->PointProche(&q);
    EXPECT_POINT(q, p2);
}

TEST_F(MultiFaceBase, DistanceToLinesAndInsideFaces) {
    // A segment along x: its line counts, beyond its ends too.
    Place s(kObjet + 1000);
    XPoint3 q(5, 5, 5);
    EXPECT_EQ(s->DistPtElem(&q), 2e20) << "nothing";
    s->AjouterSegment(p0, p1);
    q = XPoint3(1500, 0, 0);
    EXPECT_EQ(s->DistPtElem(&q), 0);
    q = XPoint3(1500, 300, 400);
    EXPECT_DOUBLE_EQ(s->DistPtElem(&q), 500);

    // The triangle (0, 0), (1000, 0), (0, 1000) in z = 0 and the square (0, 0)-(1000, 500).
    struct Cas {
        const char* quoi;
        bool carre;
        XPoint3 p;
        double attendu;
    };
    const double r2 = std::sqrt(2.0);
    const Cas cas[] = {
        {"inside the triangle", false, XPoint3(200, 200, 0), 0},
        // Outside: the nearest edge line is the hypotenuse x + y = 1000.
        {"beyond the hypotenuse", false, XPoint3(600, 600, 0), 200 / r2},
        {"inside the square", true, XPoint3(500, 250, 0), 0},
        // Outside along x: the lines y = 0 and y = 500 pass 250 away, nearer than x = 1000.
        {"beyond the square", true, XPoint3(2000, 250, 0), 250},
    };
    for (const Cas& c : cas) {
        Place m(kObjet + 1000);
        if (c.carre)
            m->AjouterFacette4(p0, p1, p2, XPoint3(0, 500, 0));
        else
            m->AjouterFacette3(p0, p1, XPoint3(0, 1000, 0));
        XPoint3 at = c.p;
        EXPECT_NEAR(m->DistPtElem(&at), c.attendu, 1e-9) << c.quoi;
    }

    // Degenerate items only: nothing counts.
    Place d(kObjet + 1000);
    d->AjouterSegment(p1, XPoint3(1001, 0, 0));
    ASSERT_EQ(d->SetNbPointSegFac3Fac4(1, 1, 0, 1), 0);
    d->SetFacette4(0, 0, 0, 0, 0);
    q = XPoint3(0, 0, 0);
    EXPECT_EQ(d->DistPtElem(&q), 2e20);
}

// ---- The kind, the engine's result mesh and the mesh type

TEST_F(MultiFaceBase, TheLaunchRegistersTheKindAndTheResultMesh) {
    ElemTypeTable::Lecture lecture;
    ASSERT_TRUE(ElemTypeTable::Trouver(0x10000004, &lecture));
    EXPECT_EQ(lecture.genre->taille, sizeof(MultiFace));
    EXPECT_EQ(lecture.lire, nullptr);
    ASSERT_TRUE(ElemTypeTable::Trouver(4, &lecture));
    EXPECT_NE(lecture.lire, nullptr);

    Attribut attribut;
    attribut.Init();
    attribut.SetCouleurFac(0x445566);
    ElemBase* e = GetMultiFace(base, kObjet + 400, attribut);
    ASSERT_NE(e, nullptr);
    auto* m = dynamic_cast<MultiFace*>(e);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetNbPoint() + m->GetNbSegment() + m->GetNbFacette4(), 0u);
    EXPECT_EQ(m->GetTaille(), kObjet);
    EXPECT_EQ(m->GetTailleMax(), kObjet + 400);
    EXPECT_EQ(m->GetCouleur(1), 0x445566u);
    EXPECT_EQ(m->AjouterFacette4(p0, p1, p2, p3), 0u);
    EXPECT_EQ(m->GetNbFacette4(), 1u);
    EXPECT_EQ(base.AjouterElement(m, 0, 0), 0);
    EXPECT_EQ(base.GetNbElem(), 1u);
    base.Unlock();
    // Too small a record for a mesh: none.
    EXPECT_EQ(GetMultiFace(base, 8, attribut), nullptr);

    // The mesh type through the block services; a block has none.
    m = static_cast<MultiFace*>(base.GetElem(1));
    m->SetTypeMF(3);
    EXPECT_EQ(gBlocServices->GetTypeMF(*m), 3);
    Bloc b = Boite();
    EXPECT_EQ(gBlocServices->GetTypeMF(b), -1);
    base.Unlock();

    ResetBuildingServices();
    EXPECT_EQ(GetMultiFace(base, kObjet + 400, attribut), nullptr);
}

TEST_F(MultiFaceBase, TheEditDialogIsTheBuildingDialogsOne) {
    struct Editeur : DialoguesBatiment {
        uint8_t EditMultiFace(MultiFace& mesh, TKorDoc*) override {
            mesh.SetEpaisseur(7);
            return 1;
        }
    };
    MultiFace m;
    EXPECT_EQ(m.Edit(nullptr), 0) << "cancelled until installed";
    Editeur editeur;
    gDialoguesBatiment.Install(&editeur);
    EXPECT_EQ(m.Edit(nullptr), 1);
    EXPECT_EQ(m.GetEpaisseur(), 7);
    gDialoguesBatiment.Reset();
}

} // namespace
