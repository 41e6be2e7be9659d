// The construction point's record against its hand-written fixture, read back through the
// database with the kind the launch registers; damaged records; the colour of a document of an
// earlier colour level; and the hidden-line engine's result points made as construction points.

#include "building/BuildingTestSupport.h"
#include "support/ElemRecord.h"

#include "elements/drafting/PntB.h"
#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

namespace {

class PntBFichier : public ::testing::Test {
protected:
    void SetUp() override {
        ElemTypeTable::Reset();
        ASSERT_EQ(EnregistrerPntB(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        ElemTypeTable::Reset();
        ResetGenresResultat();
        ResetPntB();
    }

    BaseDD base;
};

std::string Attendu(uint32_t recordSize) {
    return test_records::Fixture("drafting/PntB-pourcentage.hex", recordSize);
}

OSErr Lire(BaseDD& base, const std::string& bytes, OSErr* code, uint32_t colorLevel = 3) {
    return ReadFromBytes(bytes, [&](TKorFile* f) {
        f->SetColorLevel(colorLevel);
        return base.ReadElement(f, int32_t(bytes.size()), code);
    });
}

PntC Libre(const XPoint3& p) {
    PntC c;
    c.Init(&p);
    return c;
}

TEST_F(PntBFichier, TheRecordAsStoredAndReadBack) {
    const uint32_t size = uint32_t(sizeof(PntB) + Historique::Taille(2, 2));
    void* place = base.GetNouveau(size);
    ASSERT_NE(place, nullptr);
    auto* pt = ::new (place) PntB;
    pt->SetTaille(size);
    ElemParam p = test_records::Reglages();
    pt->IPntB(P(1000, -250.5, 3000), &base, &p, 50);
    pt->SetCouleur(0x123456);
    Historique* h = nullptr;
    ASSERT_EQ(pt->GetNewHistorique(&h, PntB::kHistoPourcent, 2, 2), 0);
    h->SetPntC(Libre(P(0, 0, 0)), 1);
    h->SetPntC(Libre(P(4000, -1002, 12000)), 2);
    h->SetParam(50, 1);
    h->SetParam(25, 2);
    ASSERT_EQ(base.AjouterElement(pt, 1, 0), 0);
    pt = static_cast<PntB*>(base.GetElem(1));

    const std::string attendu = Attendu(pt->GetTaille());
    EXPECT_EQ(attendu.size(), 278u);
    const std::string bytes = test_records::RecordOf(pt);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);
    base.Unlock();

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    auto* r = dynamic_cast<PntB*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_POINT(r->GetPnt(), P(1000, -250.5, 3000));
    EXPECT_EQ(r->GetForce(), 50);
    EXPECT_EQ(r->GetCouleur(1), 0x123456u);
    EXPECT_EQ(r->GetTaille(), size);
    EXPECT_EQ(test_records::RecordOf(r), attendu);
    // Its history puts it where it stands.
    lue.Unlock();
    EXPECT_EQ(lue.ExecuteHistorique(1), 0);
    r = static_cast<PntB*>(lue.GetElem(1));
    EXPECT_POINT(r->GetPnt(), P(1000, -250.5, 3000));
    EXPECT_TRUE(r->HasHistorique());
    lue.Unlock();
}

TEST_F(PntBFichier, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Attendu(0);
    // A file that ends inside the record the length announces: the record is not read.
    OSErr code = 0;
    EXPECT_NE(Lire(base, entier.substr(0, 150), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 0u);

    // A length that ends the record inside the point's own fields: the point reads past it and
    // fails; the element is kept dead.
    std::string court = entier.substr(0, 100);
    const int32_t longueur = 92;
    std::memcpy(court.data() + 4, &longueur, 4);
    code = 0;
    EXPECT_EQ(Lire(base, court, &code), 0);
    EXPECT_NE(code, 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_TRUE(base.GetElem(1)->Is(ElemBase::kMort));
    base.Unlock();

    // Read on its own, a record cut anywhere in the point's fields leaves them as they were.
    for (size_t fin : {size_t(40), size_t(90), size_t(98), size_t(110), size_t(113)}) {
        PntB pt;
        pt.SetPnt(P(1, 2, 3));
        pt.SetForce(9);
        pt.SetCouleur(0xABCDEF);
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return pt.Read(f); }), 0) << fin;
        EXPECT_POINT(pt.GetPnt(), P(1, 2, 3));
        EXPECT_EQ(pt.GetForce(), 9);
        EXPECT_EQ(pt.GetCouleur(1), 0xABCDEFu);
    }

    // A history that claims more than the record holds is not read.
    std::string gros = entier;
    const uint32_t beaucoup = 1000;
    std::memcpy(gros.data() + 114, &beaucoup, 4);
    code = 0;
    Lire(base, gros, &code);
    EXPECT_NE(code, 0);
    base.Unlock();
}

TEST_F(PntBFichier, AnEarlierColourLevelMapsTheStoredPaletteIndex) {
    std::string bytes = Attendu(0);
    const uint32_t index = 5;
    std::memcpy(bytes.data() + 110, &index, 4);
    OSErr code = -99;
    ASSERT_EQ(Lire(base, bytes, &code, 2), 0);
    ASSERT_EQ(code, 0);
    // Entry 5 of colour table 8: red and green full, no blue.
    EXPECT_EQ(base.GetElem(1)->GetCouleur(1), 0xFFFF00u);
    base.Unlock();
    // At the current level the value is a colour already.
    ASSERT_EQ(Lire(base, bytes, &code, 3), 0);
    EXPECT_EQ(base.GetElem(2)->GetCouleur(1), 5u);
    base.Unlock();
}

TEST_F(PntBFichier, TheEnginesResultPointsAreConstructionPoints) {
    Attribut attribut;
    attribut.Init();
    attribut.SetCouleurSeg(0x112233);
    attribut.SetLayer(4);
    ElemParam param = attribut.GetElemParam(); // no base: the defaults, and an anomaly
    gBilanPers.RAZGenerale();
    EXPECT_EQ(AjoutePntB(base, P(5, 6, 7), 250.0, attribut, param), 1);
    EXPECT_FALSE(base.IsLocked());
    ASSERT_EQ(base.GetNbElem(), 1u);
    auto* pt = dynamic_cast<PntB*>(base.GetElem(1));
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(pt->GetType(), 2u);
    EXPECT_EQ(pt->GetPnt(), P(5, 6, 7));
    EXPECT_EQ(pt->GetForce(), 250.0);
    EXPECT_EQ(pt->GetCouleur(1), 0x112233u);
    EXPECT_EQ(pt->GetCalquePropre(), 4);
    EXPECT_EQ(pt->GetTaille(), sizeof(PntB));
    EXPECT_FALSE(pt->HasHistorique());
    base.Unlock();
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // Without the launch nothing is made, and the anomaly is counted.
    ResetGenresResultat();
    EXPECT_EQ(AjoutePntB(base, P(1, 1, 1), 1, attribut, param), 0);
    EXPECT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
    gBilanPers.RAZGenerale();
}

} // namespace
