// Work environments: the 198-byte record and its chunk, erased environments and the reuse of
// their slots, the environment taken from a drawing device and applied back to it.

#include "model/lists/EnvironnementTrv.h"
#include "model/lists/EnvListe.h"
#include "model/services/Questions.h"

#include "DocTestSupport.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name dialog and the two-button question, answered as the test says.
std::string gNomDonne;
// These globals are what the two hooks in SetUp read when they are called, so a test can change
// the answer between two DialAdd calls without installing a hook again.
bool gNomAccepte = true;
int gNbQuestions = 0;
int32_t gReponse = kQuestionOK;

// The name dialog and the question window are hooks shared by the whole program, not by one list.
// The fixture therefore installs its own and resets its globals before each test, then puts the
// defaults back afterwards.
class EnvTest : public testing::Test {
protected:
    void SetUp() override {
        // The name is written only on acceptance; the returned flag is what tells DialAdd that the
        // dialog was cancelled.
        ElemListe::gNameDialog = [](TKorDoc*, std::string& name) {
            if (gNomAccepte) name = gNomDonne;
            return gNomAccepte;
        };
        // Counting the calls lets a test prove that no question was asked, as well as how one was
        // answered.
        gQuestionWindow2 = [](const std::string&) {
            ++gNbQuestions;
            return gReponse;
        };
        gNomAccepte = true;
        gNbQuestions = 0;
        gReponse = kQuestionOK;
        // A fatal failure here skips the test body, so no test runs on a list that was not
        // initialised.
        ASSERT_EQ(liste.IListe(EnvListe::kType, nullptr, 10), 0);
    }
    // Runs even after a failed assertion, so the replaced hooks cannot leak into the next test.
    void TearDown() override {
        ElemListe::ResetNameDialog();
        ResetQuestionWindows();
    }

    // The environment of the fixture "Facade sud", built field by field.
    static EnvironnementTrv Facade() {
        // Kind 6 with clip 2 matters beyond the record: SlotPhoto maps that pair to slot 3, which
        // the device test expects.
        EnvironnementTrv e;
        e.SetEchelle(XPoint2(250, -37.5), 1, 100);
        e.SetPlan(XPoint3(1000, 2000, 0), XVecteur3(0, 0, 1000));
        e.SetCamera(XPoint3(500, 0, 0), XPoint3(500, -100000, 168000));
        e.SetTypes(6, 2);
        e.SetReel(0.5);
        e.SetName("Facade sud");
        return e;
    }

    std::string Ecrit(EnvironnementTrv& e) {
        return BytesWrittenBy([&](TKorFile* f) { return e.Write(f); });
    }

    // Joins the names in ID order, from 1 to the count, as in "Un|Quatre|Trois". An element found
    // in the wrong slot shows up as a changed string. Each name is copied out before the single
    // Unlock that ends the pass.
    std::string Noms() {
        std::string noms;
        for (uint32_t id = 1; id <= liste.GetNbElem(); ++id) {
            std::string n;
            liste.GetElement(id)->GetName(n);
            noms += (id > 1 ? "|" : "") + n;
        }
        liste.Unlock();
        return noms;
    }

    EnvListe liste;
};

} // namespace

TEST_F(EnvTest, RecordOf198BytesWhateverItsName) {
    EnvironnementTrv e = Facade();
    const std::string fixture = LoadHexFixture("model/EnvironnementTrv-facade.hex");
    ASSERT_EQ(fixture.size(), 198u);
    int32_t taille = 0;
    e.DoNeedDiskSpace(taille);
    EXPECT_EQ(taille, 198);
    EXPECT_EQ(Ecrit(e), fixture) << HexDump(Ecrit(e));

    EnvironnementTrv r;
    // Starting at -1 means that the 0 expected below must have been set by the read: the whole
    // record was consumed.
    int32_t reste = -1;
    EXPECT_EQ(ReadFromBytes(
                  fixture, [&](TKorFile* f) { return r.Read(f); }, &reste),
              0);
    EXPECT_EQ(reste, 0);
    // Writing the record again compares all its bytes at once, including those of fields this test
    // does not query.
    EXPECT_EQ(Ecrit(r), fixture);
    EXPECT_FALSE(r.EstEffacable());
    EXPECT_EQ(r.GetObs(), XPoint3(500, -100000, 168000));

    // A name of 70 characters keeps 64, the last of them 0 in the file.
    e.SetName(std::string(70, 'n'));
    std::string octets = Ecrit(e);
    ASSERT_EQ(octets.size(), 198u);
    // The name field is the last 64 bytes, from 134 to 198. With 70 characters given, 63 are
    // written and the final byte is the terminator, so the record does not grow.
    EXPECT_EQ(octets.substr(134), std::string(63, 'n') + '\0');

    // A file that ends inside the record fails the read.
    EXPECT_NE(ReadFromBytes(fixture.substr(0, 150), [&](TKorFile* f) { return r.Read(f); }), 0);
}

TEST_F(EnvTest, ChunkReadsWithItsErasedEnvironmentAndIsWrittenBackAsItWas) {
    const std::string fixture = LoadHexFixture("model/EnvListe-trois.hex");
    int32_t reste = -1;
    // The first four bytes are skipped because ReadListe starts after the tag, whereas WriteListe,
    // given the tag, produces them; the comparison below is thus with the full fixture.
    OSErr err = ReadFromBytes(
        fixture.substr(4), [&](TKorFile* f) { return liste.ReadListe(f); }, &reste);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(reste, 0);
    ASSERT_EQ(liste.GetNbElem(), 3u);
    EXPECT_FALSE(liste.GetElement(1)->EstEffacable());
    EXPECT_TRUE(liste.GetElement(2)->EstEffacable()) << "read with the erased name";
    // GetElement still reaches an erased slot, but GetEnvironnement answers null for it, so its
    // result needs a check before use.
    EXPECT_EQ(liste.GetEnvironnement(2), nullptr);
    EXPECT_EQ(liste.GetEnvironnement(3)->GetTypeProj(), 10);
    liste.Unlock();
    std::string octets =
        BytesWrittenBy([&](TKorFile* f) { return liste.WriteListe(f, EnvListe::kTag); });
    EXPECT_EQ(octets, fixture) << HexDump(octets);

    // A chunk cut inside its last record leaves the list as it was.
    EnvListe autre;
    ASSERT_EQ(autre.IListe(EnvListe::kType, nullptr, 10), 0);
    ASSERT_EQ(autre.Placer(Facade()), 1u);
    // Leaves out the four tag bytes at the front and the last 10 bytes of the data.
    std::string coupe = fixture.substr(4, fixture.size() - 4 - 10);
    EXPECT_NE(ReadFromBytes(coupe, [&](TKorFile* f) { return autre.ReadListe(f); }), 0);
    EXPECT_EQ(autre.GetNbElem(), 1u);
}

TEST_F(EnvTest, AnEnvironmentIsErasedByItsName) {
    EnvironnementTrv e = Facade();
    EXPECT_EQ(e.Effacer(), 1);
    EXPECT_TRUE(e.EstEffacable());
    std::string nom;
    e.GetName(nom);
    EXPECT_EQ(nom, "zzzzzzzzzzzz");
    EXPECT_TRUE(e.IsNotUsed(nullptr));

    // An environment the user named "zzzzzzzzzzzz" is erased once read back.
    EnvironnementTrv f = Facade();
    f.SetName("zzzzzzzzzzzz");
    // Setting the name does not change the erased state in memory. Effacer sets it at once, and
    // Read derives it from the name it finds.
    EXPECT_FALSE(f.EstEffacable());
    EnvironnementTrv r;
    ASSERT_EQ(ReadFromBytes(Ecrit(f), [&](TKorFile* file) { return r.Read(file); }), 0);
    EXPECT_TRUE(r.EstEffacable());
}

TEST_F(EnvTest, NewEnvironmentsReuseErasedSlots) {
    FakeDoc doc;
    for (const char* nom : {"Un", "Deux", "Trois"}) {
        gNomDonne = nom;
        ASSERT_NE(liste.DialAdd(doc.fDoc), 0u);
    }
    EXPECT_EQ(Noms(), "Un|Deux|Trois");
    // Erasing keeps the slot and the count, so "Trois" keeps ID 3 and slot 2 becomes free for the
    // next addition.
    liste.GetElement(2)->Effacer();
    liste.Unlock();

    gNomDonne = "Quatre";
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 2u);
    EXPECT_EQ(Noms(), "Un|Quatre|Trois");
    gNomDonne = "Cinq";
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 4u) << "no erased slot left: appended";
    EXPECT_EQ(liste.GetNbElem(), 4u);
    // None of these names was in use when it was added, so the replacement question never came up.
    EXPECT_EQ(gNbQuestions, 0);

    // A cancelled name dialog adds nothing.
    gNomAccepte = false;
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 0u);
    EXPECT_EQ(liste.GetNbElem(), 4u);
}

TEST_F(EnvTest, ATakenNameAsksBeforeReplacing) {
    FakeDessin dessin;
    FakeDoc doc;
    // DialAdd fills the environment from this device, which is why changing dessin.fTypeProj below
    // changes what a confirmed replacement stores.
    doc.fDessin = DessinNo(0);
    gNomDonne = "Vue";
    ASSERT_EQ(liste.DialAdd(doc.fDoc), 1u);
    gNomDonne = "Autre";
    ASSERT_EQ(liste.DialAdd(doc.fDoc), 2u);
    // Clears the mark left by the two additions; otherwise the IsModified check below would prove
    // nothing about the declined call.
    liste.Modified(0);

    // Declined: the list is unchanged but marked modified, and the existing ID answered.
    dessin.fTypeProj = 3;
    gNomDonne = "Vue";
    gReponse = kQuestionAnnuler;
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 1u);
    EXPECT_EQ(gNbQuestions, 1);
    EXPECT_TRUE(liste.IsModified());
    // Still the kind held by the device at the first addition, not the 3 it has now.
    EXPECT_EQ(liste.GetEnvironnement(1)->GetTypeProj(), 0);
    liste.Unlock();

    // Confirmed: that environment takes the new contents and keeps its ID.
    gReponse = kQuestionOK;
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 1u);
    EXPECT_EQ(liste.GetNbElem(), 2u);
    EnvironnementTrv* e = liste.GetEnvironnement(1);
    EXPECT_EQ(e->GetTypeProj(), 3);
    EXPECT_EQ(e->GetID(), 1u);
    liste.Unlock();
}

// The device's points, offset and scale all hold different numbers, so two fields swapped during
// the copy would fail a comparison.
TEST_F(EnvTest, AnEnvironmentIsTakenFromTheDevice) {
    FakeDessin dessin;
    dessin.fDecalage = XPoint2(1, 2);
    dessin.fNumerateur = 3;
    dessin.fDenominateur = 400;
    dessin.fPlanPoint = XPoint3(5, 6, 7);
    dessin.fPlanNormale = XVecteur3(0, 1000, 0);
    dessin.fObs = XPoint3(8, 9, 10);
    dessin.fCible = XPoint3(11, 12, 13);
    dessin.fTypeProj = 6;
    dessin.fTypeClip = 3;

    EnvironnementTrv e;
    EXPECT_EQ(e.IEnvironnementTrv(DessinNo(0), nullptr), 0);
    std::string nom;
    e.GetName(nom);
    EXPECT_EQ(nom, "Environment") << "message 404 without a name";
    EXPECT_EQ(e.GetDecalage(), XPoint2(1, 2));
    EXPECT_EQ(e.GetNumerateur(), 3);
    EXPECT_EQ(e.GetDenominateur(), 400);
    EXPECT_EQ(e.GetPlanPoint(), XPoint3(5, 6, 7));
    EXPECT_EQ(e.GetPlanNormale(), XVecteur3(0, 1000, 0));
    EXPECT_EQ(e.GetObs(), XPoint3(8, 9, 10));
    EXPECT_EQ(e.GetCible(), XPoint3(11, 12, 13));
    EXPECT_EQ(e.GetTypeProj(), 6);
    EXPECT_EQ(e.GetTypeClip(), 3);

    // Without a device only the name is set.
    EnvironnementTrv vide;
    vide.IEnvironnementTrv(nullptr, "Nu");
    vide.GetName(nom);
    EXPECT_EQ(nom, "Nu");
    EXPECT_EQ(vide.GetTypeProj(), 0);
}

TEST_F(EnvTest, CameraSlotOfEachProjectionKind) {
    struct Cas {
        int32_t proj;
        int16_t clip;
        uint32_t slot;
    };
    // Kind 6 is the one shown to depend on the clip: clips 0, 2 and 3 give slots 1, 3 and 4. Kinds
    // 3 and 5 share slot 2, while 0, 1, 7 and 10 give 0.
    const Cas cas[] = {{3, 0, 2}, {5, 2, 2}, {6, 0, 1}, {6, 2, 3},  {6, 3, 4}, {8, 0, 5},
                       {9, 3, 6}, {0, 0, 0}, {1, 2, 0}, {10, 0, 0}, {7, 0, 0}};
    for (const Cas& c : cas)
        EXPECT_EQ(EnvironnementTrv::SlotPhoto(c.proj, c.clip), c.slot)
            << "kind " << c.proj << " clip " << c.clip;
}

TEST_F(EnvTest, ApplyingAnEnvironmentToADevice) {
    EnvironnementTrv e = Facade();
    {
        FakeDessin dessin;
        e.Reset(DessinNo(0), 1, 1, 1);
        // Comparing the whole list fixes the order of the calls as well as their presence.
        EXPECT_EQ(dessin.fAppels, (std::vector<std::string>{"SetScale", "SelectPhoto",
                                                            "SetPlanTravail", "MiseAJourClipVol"}));
        EXPECT_EQ(dessin.fSlot, 3u) << "parallel from observer with a section clip";
        EXPECT_EQ(dessin.fPhoto, PhotoBase(XPoint3(500, 0, 0), XPoint3(500, -100000, 168000), 1,
                                           100, XPoint2(250, -37.5)));
        EXPECT_EQ(dessin.fPlanPoint, XPoint3(1000, 2000, 0));
        EXPECT_EQ(dessin.fDecalage, XPoint2(250, -37.5));
    }
    {
        // Without the scale, the camera takes the device's own scale and offset.
        FakeDessin dessin;
        // Values unlike those of the environment (offset 250, -37.5 and scale 1 to 100), so the
        // expected photo shows which source was used.
        dessin.fDecalage = XPoint2(7, 8);
        dessin.fNumerateur = 2;
        dessin.fDenominateur = 3;
        e.Reset(DessinNo(0), 1, 0, 0);
        EXPECT_EQ(dessin.fAppels, (std::vector<std::string>{"SelectPhoto", "MiseAJourClipVol"}));
        EXPECT_EQ(dessin.fPhoto, PhotoBase(XPoint3(500, 0, 0), XPoint3(500, -100000, 168000), 2, 3,
                                           XPoint2(7, 8)));
    }
    {
        // All three switches off: only the clip volume; no device: nothing.
        FakeDessin dessin;
        e.Reset(DessinNo(0), 0, 0, 0);
        EXPECT_EQ(dessin.fAppels, std::vector<std::string>{"MiseAJourClipVol"});
        // Empties the log so that any call made by the next Reset would be seen.
        dessin.fAppels.clear();
        e.Reset(nullptr, 1, 1, 1);
        EXPECT_TRUE(dessin.fAppels.empty());
    }
    // Until the drawing devices install theirs, applying changes nothing and reads nothing.
    EnvironnementTrv lu;
    // The fake devices of the blocks above are out of scope here, so the fields keep their initial
    // zeros.
    lu.IEnvironnementTrv(DessinNo(0), "x");
    EXPECT_EQ(lu.GetTypeProj(), 0);
    EXPECT_EQ(lu.GetDenominateur(), 0);
    e.Reset(DessinNo(0), 1, 1, 1);
}
