// 3D accessories: the record against a fixture written by hand, the placement of a library of two
// blocks at a point, turned, by two and three points, in a row and in an array (boxes worked out
// by hand), a library box without width refused, door frames fitted to their opening, and the
// explosion into the database.

#include "BuildingTestSupport.h"
#include "support/ElemRecord.h"

#include "elements/building/Accessoire3D.h"
#include "elements/building/Ouv.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/BddListe.h"

#include "support/HexFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

PntC Clic(uint32_t id, double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(eReference, &at, id, 0, 0, 0, nullptr, 0, 0);
    return p;
}

// A library list whose entries 1 and 2 are the test's library bases.
class ListeTest : public BddListe {
public:
    BaseDD* GetAccBase(uint32_t id) override {
        return id >= 1 && id <= 2 ? gBibliotheques[id - 1] : nullptr;
    }
    static inline BaseDD* gBibliotheques[2] = {nullptr, nullptr};
};

class Accessoires : public BatimentLance {
protected:
    void SetUp() override {
        BddListe::gFabrique = []() -> BddListe* { return new ListeTest; };
        ASSERT_EQ(table.IBaseDD(nullptr, 0, 0), 0);
        ASSERT_EQ(plat.IBaseDD(nullptr, 0, 0), 0);
        ListeTest::gBibliotheques[0] = &table;
        ListeTest::gBibliotheques[1] = &plat;
        BatimentLance::SetUp();
        // The clone table the explosion copies through.
        ASSERT_EQ(ElemBase::AtLaunch(), 0);
        // The library: two blocks, (0, 0, 0)-(1000, 500, 800) and (1000, 0, 0)-(1200, 500,
        // 2000); its box (0, 0, 0)-(1200, 500, 2000).
        Ajoute(table, P(0, 0, 0), P(1000, 500, 800));
        Ajoute(table, P(1000, 0, 0), P(1200, 500, 2000));
        // A library without width: one flat block.
        Ajoute(plat, P(0, 0, 0), P(0, 500, 2000));
    }
    void TearDown() override {
        ElemBase::AtExit();
        BatimentLance::TearDown();
        table.Unlock();
        plat.Unlock();
        ListeTest::gBibliotheques[0] = ListeTest::gBibliotheques[1] = nullptr;
        BddListe::ResetFabrique();
    }
    uint8_t Complete() const override { return 1; }

    static void Ajoute(BaseDD& b, const XPoint3& min, const XPoint3& max) {
        void* place = b.GetNouveau(sizeof(Bloc));
        auto* bloc = ::new (place) Bloc(min, max);
        bloc->IBloc(&b, nullptr);
        ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
        b.Unlock();
    }

    // An accessory of library bib with the history, regenerated; its ID (0 when the
    // construction failed).
    uint32_t Place(uint32_t bib, uint32_t fonction, const std::vector<PntC>& points,
                   const std::vector<double>& params, int16_t type = 3, int16_t* code = nullptr) {
        const uint32_t n = uint32_t(points.size()), m = uint32_t(params.size());
        const uint32_t size = uint32_t(sizeof(Accessoire3D) + Historique::Taille(n, m));
        void* place = base.GetNouveau(size);
        auto* a = ::new (place) Accessoire3D;
        a->SetTaille(size);
        a->IAccessoire(&base, nullptr, bib);
        a->SetInsertPtType(type);
        Historique* h = nullptr;
        EXPECT_EQ(a->GetNewHistorique(&h, fonction, n, m), 0);
        h->Init(fonction, n, m);
        for (uint32_t i = 0; i < n; ++i)
            h->SetPntC(points[i], i + 1);
        for (uint32_t i = 0; i < m; ++i)
            h->SetParam(params[i], i + 1);
        EXPECT_EQ(base.AjouterElement(a, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.Unlock();
        const int16_t r = base.ExecuteHistorique(id);
        base.Unlock();
        if (code) *code = r;
        return id;
    }
    Accessoire3D& A(uint32_t id) { return *static_cast<Accessoire3D*>(base.GetElem(id)); }
    void ExpectBoite(uint32_t id, const XPoint3& min, const XPoint3& max) {
        XPoint3 a, b;
        ASSERT_EQ(A(id).CalculEncombrement(), 1);
        A(id).GetEncombrement(&a, &b);
        EXPECT_POINT(a, min);
        EXPECT_POINT(b, max);
        base.Unlock();
    }

    BaseDD table;
    BaseDD plat;
};

const std::vector<PntC> kAxes = {Vecteur(1000, 0, 0), Vecteur(0, 1000, 0), Vecteur(0, 0, 1000)};

// ---- The record

TEST_F(Accessoires, TheRecordAsStoredAndReadBack) {
    void* place = base.GetNouveau(sizeof(Accessoire3D));
    auto* a = ::new (place) Accessoire3D;
    ElemParam p = test_records::Reglages();
    a->IAccessoire(&base, &p, 2);
    a->SetCouleur(0x123456);
    a->SetOrigine(P(1000, 2000, 0));
    a->SetAxes(XVecteur3(2000, 0, 0), XVecteur3(0, 1000, 0), XVecteur3(0, 0, 500));
    a->SetOrientation(90);
    a->SetRepetition(XVecteur3(1500, 0, 0), 3, XVecteur3(0, 800, 0), 2);
    a->SetInsertPtType(3);
    ASSERT_EQ(base.AjouterElement(a, 1, 0), 0);
    a = &A(1);
    const std::string attendu =
        test_records::Fixture("building/Accessoire3D-rangee.hex", a->GetTaille());
    ASSERT_EQ(attendu.size(), 278u);
    const std::string bytes = test_records::RecordOf(a);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);
    base.Unlock();

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = 0;
    ASSERT_EQ(test_records::Lire(lue, attendu, &code), 0);
    auto* b = dynamic_cast<Accessoire3D*>(lue.GetElem(1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBibID(), 2u);
    EXPECT_POINT(b->GetOrigineStockee(), P(1000, 2000, 0));
    EXPECT_EQ(b->GetOrientation(), 90);
    EXPECT_EQ(b->GetNbRepX(), 3u);
    EXPECT_EQ(b->GetNbRepY(), 2u);
    EXPECT_EQ(b->GetInsertPtType(), 3);
    EXPECT_EQ(test_records::RecordOf(b), attendu);
    lue.Unlock();

    // A record cut short is an error, never a crash, and adds nothing.
    for (size_t cut : {size_t(100), size_t(200), size_t(277)}) {
        BaseDD courte;
        ASSERT_EQ(courte.IBaseDD(nullptr, 0, 0), 0);
        std::string tronque = attendu.substr(0, cut);
        const int32_t longueur = int32_t(cut - 8);
        std::memcpy(tronque.data() + 4, &longueur, 4);
        OSErr c = 0;
        EXPECT_NE(test_records::Lire(courte, tronque, &c) | c, 0) << cut;
        courte.Unlock();
    }
}

// ---- Placement

TEST_F(Accessoires, PlacedAtAPointTurnedAndScaled) {
    struct Cas {
        const char* nom;
        int16_t type;
        double orientation;
        XVecteur3 x;
        XPoint3 min, max;
    };
    // The library box (0, 0, 0)-(1200, 500, 2000) placed at (5000, 0, 0).
    const Cas cas[] = {
        // Corner 3 (xmin, ymin, zmin) on the point.
        {"corner 3", 3, 0, {1000, 0, 0}, P(5000, 0, 0), P(6200, 500, 2000)},
        // Turned a quarter about the vertical through corner 3: (x, y) becomes (-y, x).
        {"turned", 3, 90, {1000, 0, 0}, P(4500, 0, 0), P(5000, 1200, 2000)},
        // The centre (600, 250, 1000) on the point, twice as long along x.
        {"centre", 26, 0, {2000, 0, 0}, P(3800, -250, -1000), P(6200, 250, 1000)},
        // The library's own origin on the point.
        {"own origin", -1, 0, {1000, 0, 0}, P(5000, 0, 0), P(6200, 500, 2000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t id =
            Place(1, Accessoire3D::kHistoAcces,
                  {Libre(5000, 0, 0), Vecteur(c.x.x, c.x.y, c.x.z), kAxes[1], kAxes[2]},
                  {c.orientation * 1000, double(c.type), 0}, c.type);
        ExpectBoite(id, c.min, c.max);
    }
    // The characteristic points: 0 the origin, 1 + k the box point k of the first copy.
    const uint32_t id = Place(1, Accessoire3D::kHistoAcces,
                              {Libre(5000, 0, 0), kAxes[0], kAxes[1], kAxes[2]}, {0, 3, 0});
    XPoint3 p;
    ASSERT_EQ(A(id).GetPt(&p, 0), 0);
    EXPECT_POINT(p, P(5000, 0, 0));
    ASSERT_EQ(A(id).GetPt(&p, 27), 0);
    EXPECT_POINT(p, P(5600, 250, 1000));
    p = P(1, 2, 3);
    EXPECT_EQ(A(id).GetPt(&p, 28), -1);
    EXPECT_POINT(p, P(1, 2, 3));
    base.Unlock();
}

TEST_F(Accessoires, PlacedByTwoAndThreePoints) {
    // Two points: x along (0, 2000, 0), y = z ^ x = (-1, 0, 0), each axis 1000 long; a library
    // point (x, y, z) goes to (-y, x, z).
    const uint32_t deux =
        Place(1, Accessoire3D::kHisto2Pt, {Libre(0, 0, 0), Libre(0, 2000, 0), kAxes[2]},
              {0, 3, 0, 1000, 1000, 1000});
    ExpectBoite(deux, P(-500, 0, 0), P(0, 1200, 2000));

    // Three points: the library's width 1200 spans (0, 0, 0)-(2400, 0, 0), a scale of 2 in x
    // and y; the third point is on the -y side, so the depth is mirrored: y from -1000 to 0.
    const uint32_t trois = Place(
        1, Accessoire3D::kHisto3Pt,
        {Libre(0, 0, 0), Libre(2400, 0, 0), Libre(2400, -100, 0), kAxes[2]}, {1000, 1000, 1000});
    ExpectBoite(trois, P(0, -1000, 0), P(2400, 0, 2000));
    EXPECT_LT(A(trois).GetVecteurY().y, 0);
    base.Unlock();
    // Without the sign rule, corner 3 placed: the depth 500 spans to the third point, 300 away.
    const uint32_t libre = Place(1, Accessoire3D::kHisto3PtLibre,
                                 {Libre(0, 0, 0), Libre(2400, 0, 0), Libre(2400, 300, 0), kAxes[2]},
                                 {1000, 1000, 1000});
    ExpectBoite(libre, P(0, 0, 0), P(2400, 300, 2000));
}

TEST_F(Accessoires, PlacedInARowAndInAnArray) {
    // A row over 5000 with a spacing of 1500: (5000 - 1200) / 1500 = 2.53, three copies at 0,
    // 1500 and 3000.
    const uint32_t rangee =
        Place(1, Accessoire3D::kHistoLigne,
              {Libre(0, 0, 0), Libre(5000, 0, 0), kAxes[0], kAxes[1], kAxes[2]}, {0, 3, 0, 1500});
    EXPECT_EQ(A(rangee).GetNbRepX(), 3u);
    EXPECT_EQ(A(rangee).GetNbRepY(), 1u);
    EXPECT_POINT(XPoint3() + A(rangee).GetRepX(), P(1500, 0, 0));
    base.Unlock();
    ExpectBoite(rangee, P(0, 0, 0), P(4200, 500, 2000));

    // Spread over the length from corner 3 (the xmin side): L = 5000 - 1200 = 3800, 1500 apart
    // at most gives 3800 / 1500 = 2.53, three copies 1900 apart.
    const uint32_t repartie =
        Place(1, Accessoire3D::kHistoLigneRepartie,
              {Libre(0, 0, 0), Libre(5000, 0, 0), kAxes[0], kAxes[1], kAxes[2]}, {0, 3, 0, 1500});
    EXPECT_EQ(A(repartie).GetNbRepX(), 3u);
    EXPECT_POINT(XPoint3() + A(repartie).GetRepX(), P(1900, 0, 0));
    base.Unlock();
    ExpectBoite(repartie, P(0, 0, 0), P(5000, 500, 2000));

    // A row shorter than the library: one copy.
    const uint32_t courte =
        Place(1, Accessoire3D::kHistoLigne,
              {Libre(0, 0, 0), Libre(1000, 0, 0), kAxes[0], kAxes[1], kAxes[2]}, {0, 3, 0, 1500});
    EXPECT_EQ(A(courte).GetNbRepX(), 1u);
    base.Unlock();

    // An array over (0, 0)-(4000, 0)-(4000, 3000), spacings 2000 and 1000: (4000 - 1200) / 2000
    // gives 2 copies along x, (3000 - 500) / 1000 gives 3 along y; the extreme copies at
    // (0, 0), (0, 2000), (2000, 0) and (2000, 2000).
    const uint32_t tableau = Place(
        1, Accessoire3D::kHistoPlan,
        {Libre(0, 0, 0), Libre(4000, 0, 0), Libre(4000, 3000, 0), kAxes[0], kAxes[1], kAxes[2]},
        {0, 3, 0, 2000, 1000});
    EXPECT_EQ(A(tableau).GetNbRepX(), 2u);
    EXPECT_EQ(A(tableau).GetNbRepY(), 3u);
    base.Unlock();
    ExpectBoite(tableau, P(0, 0, 0), P(3200, 2500, 2000));
}

TEST_F(Accessoires, ALibraryWithoutWidthIsRefusedAndNoAxisBecomesInfinite) {
    for (uint32_t fonction : {Accessoire3D::kHistoLigne, Accessoire3D::kHistoLigneRepartie}) {
        int16_t code = 0;
        const uint32_t id =
            Place(2, fonction, {Libre(0, 0, 0), Libre(5000, 0, 0), kAxes[0], kAxes[1], kAxes[2]},
                  {0, 3, 0, 1500}, 3, &code);
        EXPECT_EQ(code, 1);
        for (const XVecteur3& v : {A(id).GetVecteurX(), A(id).GetVecteurY(), A(id).GetRepX()})
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        base.Unlock();
    }
    int16_t code = 0;
    Place(2, Accessoire3D::kHisto3Pt,
          {Libre(0, 0, 0), Libre(2400, 0, 0), Libre(2400, -100, 0), kAxes[2]}, {1000, 1000, 1000},
          3, &code);
    EXPECT_EQ(code, 1);
    // No library at all: nothing to place, the box is the origin.
    const uint32_t sans = Place(9, Accessoire3D::kHistoAcces,
                                {Libre(7, 8, 9), kAxes[0], kAxes[1], kAxes[2]}, {0, 3, 0});
    EXPECT_EQ(A(sans).CalculEncombrement(), 0);
    XPoint3 a, b;
    A(sans).GetEncombrement(&a, &b);
    EXPECT_POINT(a, P(7, 8, 9));
    EXPECT_POINT(b, P(7, 8, 9));
    base.Unlock();
}

// ---- Drawing

// The drawing services of the test: each block drawn, by the lower corner of its box where its
// database places it.
class Releve : public DessinTest {
public:
    int16_t DrawBloc(TDessin*, ElemBase& block) override {
        XPoint3 min, max;
        block.CalculEncombrement();
        block.GetEncombrement(&min, &max);
        blocs.push_back(min);
        return 0;
    }
    std::vector<XPoint3> blocs;
};

TEST_F(Accessoires, DrawnOncePerCopyWhereEachCopyStands) {
    Releve releve;
    gTraceServices.Install(&releve);
    const uint32_t id =
        Place(1, Accessoire3D::kHistoLigne,
              {Libre(0, 0, 0), Libre(3000, 0, 0), kAxes[0], kAxes[1], kAxes[2]}, {0, 3, 0, 1500});
    ASSERT_EQ(A(id).GetNbRepX(), 2u);
    A(id).Trace(FauxDessin());
    base.Unlock();
    gTraceServices.Reset();
    const std::vector<XPoint3> attendus = {P(0, 0, 0), P(1000, 0, 0), P(1500, 0, 0), P(2500, 0, 0)};
    ASSERT_EQ(releve.blocs.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i)
        EXPECT_POINT(releve.blocs[i], attendus[i]);
    // The library is given back unplaced.
    EXPECT_FALSE(table.UseMatrice());
}

// ---- Explosion

TEST_F(Accessoires, ExplodingPutsTheLibraryElementsAtEachCopy) {
    const uint32_t id = Place(
        1, Accessoire3D::kHistoPlan,
        {Libre(0, 0, 0), Libre(4000, 0, 0), Libre(4000, 1000, 0), kAxes[0], kAxes[1], kAxes[2]},
        {0, 3, 0, 2000, 1000});
    ASSERT_EQ(A(id).GetNbRepX(), 2u);
    ASSERT_EQ(A(id).GetNbRepY(), 1u);
    base.Unlock();
    const uint32_t avant = base.GetNbElem();
    base.ExploseAcc3D(id);
    EXPECT_TRUE(base.GetElem(id)->Is(ElemBase::kMort));
    ASSERT_EQ(base.GetNbElem(), avant + 4);
    // The two blocks of the library at x 0 and x 2000.
    const XPoint3 attendus[4][2] = {{P(0, 0, 0), P(1000, 500, 800)},
                                    {P(1000, 0, 0), P(1200, 500, 2000)},
                                    {P(2000, 0, 0), P(3000, 500, 800)},
                                    {P(3000, 0, 0), P(3200, 500, 2000)}};
    for (uint32_t k = 0; k < 4; ++k) {
        ElemBase* e = base.GetElem(avant + 1 + k);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetType(), Bloc::kType);
        EXPECT_FALSE(e->Is(ElemBase::kSelection));
        XPoint3 a, b;
        e->CalculEncombrement();
        e->GetEncombrement(&a, &b);
        EXPECT_POINT(a, attendus[k][0]);
        EXPECT_POINT(b, attendus[k][1]);
    }
    base.Unlock();
    // The library is left as it was.
    EXPECT_FALSE(table.UseMatrice());
    EXPECT_FALSE(table.GetElem(1)->Is(ElemBase::kSelection));
    table.Unlock();
}

// A scaled and turned accessory: the library's x axis along model y doubled (0, 2000, 0), its y
// axis along -x halved (-500, 0, 0), placed by the library's origin at the origin, two copies
// 4000 apart along x, on layer 3. A library point (x, y, z) goes to (4000 i - y / 2, 2 x, z):
// the table (0, 0, 0)-(1000, 500, 800) to (-250, 0, 0)-(0, 2000, 800), the cabinet (1000, 0,
// 0)-(1200, 500, 2000) to (-250, 2000, 0)-(0, 2400, 2000). With the library's scale vector (2,
// 1, 1) and the x axis scaled by the host (the library as it is placed), that axis is halved
// back: the table spans y 0 to 1000, the cabinet 1000 to 1200.
TEST_F(Accessoires, AScaledAccessoryExplodesWhereItsCopiesStand) {
    struct Cas {
        const char* nom;
        XVecteur3 echelle;
        bool hote;
        double y[3];
    };
    const Cas cas[] = {{"scaled by its axes", XVecteur3(), false, {0, 2000, 2400}},
                       {"the library's scale", XVecteur3(2, 1, 1), true, {0, 1000, 1200}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t id = Place(
            1, Accessoire3D::kHistoPlan,
            {Libre(0, 0, 0), Libre(4000, 0, 0), Libre(4000, 1000, 0), kAxes[0], kAxes[1], kAxes[2]},
            {0, 3, 0, 2000, 1000});
        Accessoire3D& a = A(id);
        a.SetInsertPtType(-1);
        a.SetOrigine(P(0, 0, 0));
        a.SetAxes(XVecteur3(0, 2000, 0), XVecteur3(-500, 0, 0), XVecteur3(0, 0, 1000));
        a.SetRepetition(XVecteur3(4000, 0, 0), 2, XVecteur3(), 1);
        a.SetFlag(Accessoire3D::kEchelleHoteX, c.hote);
        a.SetCalque(3);
        base.Unlock();
        TMatrice4 matrice;
        matrice.InitTranslate(7, 8, 9);
        table.SetMatrice(&matrice, &c.echelle);
        const uint32_t avant = base.GetNbElem();
        base.ExploseAcc3D(id);
        EXPECT_TRUE(base.GetElem(id)->Is(ElemBase::kMort));
        ASSERT_EQ(base.GetNbElem(), avant + 4);
        for (uint32_t k = 0; k < 4; ++k) {
            ElemBase* e = base.GetElem(avant + 1 + k);
            EXPECT_EQ(e->GetCalque(), 3u);
            XPoint3 min, max;
            e->CalculEncombrement();
            e->GetEncombrement(&min, &max);
            const double x = 4000.0 * (k / 2);
            const bool armoire = k % 2 == 1;
            EXPECT_POINT(min, P(x - 250, c.y[armoire ? 1 : 0], 0));
            EXPECT_POINT(max, P(x, c.y[armoire ? 2 : 1], armoire ? 2000 : 800));
        }
        base.Unlock();
        // The library keeps its transform state.
        TMatrice4 m;
        XVecteur3 v;
        table.GetMatrice(&m, &v);
        EXPECT_POINT(m.Transforme(P(0, 0, 0)), P(7, 8, 9));
        EXPECT_EQ(v.x, c.echelle.x);
        EXPECT_FALSE(table.UseMatrice());
    }
}

// ---- Door frames

TEST_F(Accessoires, ADoorFrameFitsItsOpening) {
    // An opening 900 wide (x), 200 thick (y) and 2100 high in the block (0, 0, 0)-(1000, 200,
    // 3000): corners 0 (100, 0, 0), 1 (1000, 0, 0), 3 (100, 200, 0), top 0 (100, 0, 2100).
    void* place = base.GetNouveau(sizeof(Bloc));
    auto* mur = ::new (place) Bloc(P(0, 0, 0), P(1000, 200, 3000));
    mur->IBloc(&base, nullptr);
    ASSERT_EQ(base.AjouterElement(mur, 1, 0), 0);
    base.Unlock();
    const XPoint3 bas[4] = {P(100, 0, 0), P(1000, 0, 0), P(1000, 200, 0), P(100, 200, 0)};
    const XPoint3 haut[4] = {P(100, 0, 2100), P(1000, 0, 2100), P(1000, 200, 2100),
                             P(100, 200, 2100)};
    place = base.GetNouveau(sizeof(Ouv));
    auto* ouv = ::new (place) Ouv;
    ouv->IOuv(bas, haut, &base, nullptr, 0, 1);
    ASSERT_EQ(base.AjouterElement(ouv, 1, 0), 0);
    base.Unlock();
    const uint32_t idOuv = base.GetNbElem();

    // The frame from library 1 (1200 x 500 x 2000), fitted along x and z, not along y.
    const uint32_t n = 1, m = 3;
    const uint32_t size = uint32_t(sizeof(Accessoire3D) + Historique::Taille(n, m));
    place = base.GetNouveau(size);
    auto* f = ::new (place) Accessoire3D;
    f->SetTaille(size);
    f->IAccessoire(&base, nullptr, 1);
    f->FlagON(Accessoire3D::kHuisserie | Accessoire3D::kAjusteX | Accessoire3D::kAjusteZ);
    f->SetInsertPtType(3);
    Historique* h = nullptr;
    ASSERT_EQ(f->GetNewHistorique(&h, Accessoire3D::kHistoHuisserie, n, m), 0);
    h->Init(Accessoire3D::kHistoHuisserie, n, m);
    h->SetPntC(Clic(idOuv, 100, 0, 0), 1);
    h->SetParam(0, 1);
    h->SetParam(3, 2);
    h->SetParam(1000, 3);
    ASSERT_EQ(base.AjouterElement(f, 1, 0), 0);
    const uint32_t id = base.GetNbElem();
    base.Unlock();
    // The frame's library comes from the door-frame list: the same test list.
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    // Width 900 over the library's 1200: 750; height 2100 over 2000: 1050; thickness kept.
    EXPECT_POINT(XPoint3() + A(id).GetVecteurX(), P(750, 0, 0));
    EXPECT_POINT(XPoint3() + A(id).GetVecteurY(), P(0, 1000, 0));
    EXPECT_POINT(XPoint3() + A(id).GetVecteurZ(), P(0, 0, 1050));
    EXPECT_EQ(A(id).GetIDPere(), idOuv);
    base.Unlock();
    ExpectBoite(id, P(100, 0, 0), P(1000, 500, 2100));

    // Mirror and half turn twice: not mirrored, turned 180, the insertion point exchanged once.
    A(id).RotHui(0);
    A(id).RotHui(1);
    EXPECT_FALSE(A(id).Is(Accessoire3D::kMiroir));
    EXPECT_EQ(A(id).GetOrientation(), 180);
    EXPECT_EQ(A(id).GetInsertPtType(), 0);
    // Four quarter turns bring the opening's box and the insertion point back.
    auto* o = static_cast<Ouv*>(base.GetElem(idOuv));
    const XPoint3 b1 = o->GetPtBasStocke(1), h2 = o->GetPtHautStocke(2);
    A(id).Rot2Hui(0);
    EXPECT_EQ(A(id).GetInsertPtType(), 4);
    EXPECT_POINT(o->GetPtBasStocke(0), b1);
    for (int i = 0; i < 3; ++i)
        A(id).Rot2Hui(0);
    EXPECT_EQ(A(id).GetInsertPtType(), 0);
    EXPECT_POINT(o->GetPtBasStocke(1), b1);
    EXPECT_POINT(o->GetPtHautStocke(2), h2);
    base.Unlock();
}

} // namespace
