// 2D accessories: the record against a fixture written by hand, the earlier version read and
// written as the current one, damaged records (a clip of another count than four, a wrong tag, a
// length beyond the file), and images and PDF pages fitted into their clip (scales worked out by
// hand from the image sizes).

#include "BuildingTestSupport.h"
#include "support/ElemRecord.h"

#include "elements/building/Accessoire2D.h"
#include "model/lists/BddListe.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include "platform/graphics/Image.h"
#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A 2D library list whose entries are the test's files.
class ListeImages : public BddListe {
public:
    std::filesystem::path GetChemin(uint32_t id) override {
        return id >= 1 && id <= gChemins.size() ? gChemins[id - 1] : std::filesystem::path();
    }
    static inline std::vector<std::filesystem::path> gChemins;
};

PntC Libre(double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(&at);
    return p;
}

class Accessoires2D : public BatimentLance {
protected:
    void SetUp() override {
        BddListe::gFabrique = []() -> BddListe* { return new ListeImages; };
        platform::graphics::Image image(400, 200);
        image.Fill(0xFFFF0000);
        const std::filesystem::path png = dossier.Path() / "rouge.png";
        ASSERT_TRUE(image.SavePng(png));
        ListeImages::gChemins = {png,
                                 std::filesystem::path(KOR_FIXTURES) / "drawing/deux-pages.pdf",
                                 dossier.Path() / "absente.png", dossier.Path() / "page.PDF"};
        BatimentLance::SetUp();
    }
    void TearDown() override {
        BatimentLance::TearDown();
        ListeImages::gChemins.clear();
        BddListe::ResetFabrique();
    }
    uint8_t Complete() const override { return 1; }

    // An accessory of entry bib with the clip (0, 0)-(2000, 1000); its ID.
    uint32_t Ajoute(uint32_t bib, double angle = 0) {
        void* place = base.GetNouveau(sizeof(Accessoire2D));
        auto* a = ::new (place) Accessoire2D;
        a->IAccessoire2D(&base, nullptr, bib, 4);
        a->SetClipRectangle(XPoint3(0, 0, 0), XPoint3(2000, 1000, 0));
        a->SetAngle(angle);
        EXPECT_EQ(base.AjouterElement(a, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    Accessoire2D& A(uint32_t id) { return *static_cast<Accessoire2D*>(base.GetElem(id)); }

    TempFolder dossier;
};

std::string Fixture(uint32_t taille) {
    return test_records::Fixture("building/Accessoire2D-clip.hex", taille);
}

TEST_F(Accessoires2D, TheRecordAsStoredAndTheEarlierVersionReadAsIt) {
    void* place = base.GetNouveau(sizeof(Accessoire2D));
    auto* a = ::new (place) Accessoire2D;
    ElemParam p = test_records::Reglages();
    a->IAccessoire2D(&base, &p, 1, 4);
    a->SetCouleur(0x123456);
    a->SetOrigine(XPoint3(100, 200, 0));
    a->SetEchelle(0.5);
    a->SetNumDessin(2);
    a->SetCalqueDessin(3);
    a->SetTexture(1);
    a->SetEpaisseur(2);
    a->SetClipRectangle(XPoint3(0, 0, 0), XPoint3(2000, 1000, 0));
    ASSERT_EQ(base.AjouterElement(a, 1, 0), 0);
    a = &A(1);
    const std::string attendu = Fixture(a->GetTaille());
    ASSERT_EQ(attendu.size(), 263u);
    EXPECT_EQ(test_records::RecordOf(a), attendu) << HexDump(test_records::RecordOf(a));
    base.Unlock();

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = 0;
    ASSERT_EQ(test_records::Lire(lue, attendu, &code), 0);
    ASSERT_EQ(code, 0);
    auto* b = dynamic_cast<Accessoire2D*>(lue.GetElem(1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetEchelle(), 0.5);
    EXPECT_EQ(b->GetNumDessin(), 2);
    EXPECT_EQ(b->GetClipPt(2), XPoint3(2000, 1000, 0));
    EXPECT_EQ(test_records::RecordOf(b), attendu);
    lue.Unlock();

    // Version 1 (type 0x10000011) ends after the clip: read, it is written as version 2.
    std::string v1 = attendu.substr(0, attendu.size() - 15);
    const uint32_t type1 = Accessoire2D::kType1;
    std::memcpy(v1.data(), &type1, 4);
    const int32_t longueur1 = int32_t(v1.size() - 8);
    std::memcpy(v1.data() + 4, &longueur1, 4);
    BaseDD ancienne;
    ASSERT_EQ(ancienne.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(test_records::Lire(ancienne, v1, &code), 0);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(test_records::RecordOf(ancienne.GetElem(1)), attendu);
    ancienne.Unlock();
}

TEST_F(Accessoires2D, DamagedRecordsAreErrorsNeverCrashes) {
    const std::string attendu = Fixture(uint32_t(sizeof(Accessoire2D)));
    struct Cas {
        const char* nom;
        size_t at;
        uint32_t valeur;
    };
    const size_t clip = 84 + 64;
    for (const Cas& c :
         {Cas{"a clip of five points", clip, 5}, Cas{"a clip of 2^32 - 1", clip, ~0u},
          Cas{"another tag", 263 - 8, 0x41424344}, Cas{"a length past the file", 263 - 4, 1000}}) {
        SCOPED_TRACE(c.nom);
        std::string abime = attendu;
        std::memcpy(abime.data() + c.at, &c.valeur, 4);
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = 0;
        const OSErr err = test_records::Lire(lue, abime, &code);
        EXPECT_TRUE(err != 0 || code != 0);
        lue.Unlock();
    }
}

TEST_F(Accessoires2D, ImagesAndPagesFitTheirClip) {
    // The image 400 x 200 pixels, 90 / 2.54 units each: 14173.2 x 7086.6; the clip 2000 x 1000
    // takes it at 2000 / 14173.2 = 2.54 / 18, centred at (1000, 500).
    const uint32_t image = Ajoute(1);
    ASSERT_EQ(A(image).FitToClip(), 0);
    EXPECT_NEAR(A(image).GetEchelle(), 2.54 / 18, 1e-12);
    EXPECT_EQ(A(image).GetOrigineStockee(), XPoint3(1000, 500, 0));
    base.Unlock();
    // Turned a quarter: the image's height spans the clip's width, its width the clip's height:
    // min(2000 / 7086.6, 1000 / 14173.2) = 2.54 / 36.
    const uint32_t tourne = Ajoute(1, std::numbers::pi / 2);
    ASSERT_EQ(A(tourne).FitToClip(), 0);
    EXPECT_NEAR(A(tourne).GetEchelle(), 2.54 / 36, 1e-12);
    base.Unlock();
    // A PDF page of 100 x 100 points: 1000 / 3543.3 = 2.54 / 9.
    const uint32_t page = Ajoute(2);
    ASSERT_EQ(A(page).FitToClip(), 0);
    EXPECT_NEAR(A(page).GetEchelle(), 2.54 / 9, 1e-12);
    EXPECT_TRUE(A(page).IsImagePDF());
    base.Unlock();
    // An image that cannot be read reports it and leaves the scale; a suffix in capitals is not
    // an image.
    const uint32_t absente = Ajoute(3);
    EXPECT_EQ(A(absente).FitToClip(), Accessoire2D::kErrClip);
    EXPECT_EQ(A(absente).GetEchelle(), 1);
    const uint32_t majuscules = Ajoute(4);
    EXPECT_FALSE(A(majuscules).IsImageExt());
    EXPECT_EQ(A(majuscules).FitToClip(), -1);
    base.Unlock();
}

TEST_F(Accessoires2D, PlacedBetweenTwoCornersAndMovedOrNotWithItsClip) {
    const uint32_t size = uint32_t(sizeof(Accessoire2D) + Historique::Taille(2, 4));
    void* place = base.GetNouveau(size);
    auto* a = ::new (place) Accessoire2D;
    a->SetTaille(size);
    a->IAccessoire2D(&base, nullptr, 1, 0);
    Historique* h = nullptr;
    ASSERT_EQ(a->GetNewHistorique(&h, 2105, 2, 4), 0);
    h->Init(2105, 2, 4);
    h->SetPntC(Libre(0, 0, 0), 1);
    h->SetPntC(Libre(2000, 1000, 0), 2);
    for (uint32_t i = 1; i <= 4; ++i)
        h->SetParam(i == 2 ? 1 : 0, i);
    ASSERT_EQ(base.AjouterElement(a, 1, 0), 0);
    const uint32_t id = base.GetNbElem();
    base.Unlock();
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    EXPECT_EQ(A(id).GetClipPt(0), XPoint3(0, 0, 0));
    EXPECT_EQ(A(id).GetClipPt(1), XPoint3(0, 1000, 0));
    EXPECT_EQ(A(id).GetClipPt(2), XPoint3(2000, 1000, 0));
    EXPECT_EQ(A(id).GetClipPt(3), XPoint3(2000, 0, 0));
    EXPECT_NEAR(A(id).GetEchelle(), 2.54 / 18, 1e-12);
    ASSERT_EQ(A(id).CalculEncombrement(), 1);
    XPoint3 min, max;
    A(id).GetEncombrement(&min, &max);
    EXPECT_EQ(min, XPoint3(0, 0, 0));
    EXPECT_EQ(max, XPoint3(2000, 1000, 0));

    // Moved inside its clip: the clip stays.
    TMatrice4 m;
    m.InitTranslate(100, 0, 0);
    A(id).FlagON(Accessoire2D::kClipFixe);
    A(id).ModifierElem(&m, 1);
    EXPECT_EQ(A(id).GetOrigineStockee(), XPoint3(1100, 500, 0));
    EXPECT_EQ(A(id).GetClipPt(2), XPoint3(2000, 1000, 0));
    A(id).FlagOFF(Accessoire2D::kClipFixe);
    A(id).ModifierElem(&m, 1);
    EXPECT_EQ(A(id).GetClipPt(2), XPoint3(2100, 1000, 0));
    base.Unlock();
}

} // namespace
