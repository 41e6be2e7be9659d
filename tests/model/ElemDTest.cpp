// Saved drawings: the record in its three versions and the three list chunks, the limit of 128
// drawings and the reuse of erased IDs, taking and applying a view, and the database's upkeep of
// the drawing list (occupancy, unused drawings, the first drawing of a new document).

#include "model/lists/ElemD.h"
#include "model/lists/DListe.h"

#include "model/database/BaseDD.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/services/Questions.h"

#include "foundation/ClutColors.h"
#include "foundation/ELBDD.h"
#include "foundation/TKorFile.h"

#include "DocTestSupport.h"
#include "ElemTestKinds.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The drawing dialogs and the one-button question, answered as the test says.
std::string gNomDonne;
bool gAccepte = true;
int gNbDialogues = 0;
std::vector<std::string> gQuestions;

class ElemDTest : public testing::Test {
protected:
    void SetUp() override {
        ElemD::gEditDialog = [](TKorDoc*, ElemD& d) {
            ++gNbDialogues;
            if (!gNomDonne.empty()) d.SetName(gNomDonne);
            d.fTypeVue = 4; // the full dialog's own change
            return gAccepte;
        };
        ElemD::gEditDialog2 = [](TKorDoc*, ElemD& d) {
            ++gNbDialogues;
            if (!gNomDonne.empty()) d.SetName(gNomDonne);
            return gAccepte;
        };
        gQuestionWindow1 = [](const std::string& text) { gQuestions.push_back(text); };
        gNomDonne.clear();
        gAccepte = true;
        gNbDialogues = 0;
        gQuestions.clear();
        ASSERT_EQ(liste.IListe(DListe::kType, nullptr, 10), 0);
    }
    void TearDown() override {
        ElemD::ResetHooks();
        ResetQuestionWindows();
    }

    // The drawing of the fixture "Coupe AA", built field by field.
    static ElemD Coupe() {
        ElemD d;
        d.SetName("Coupe AA");
        d.fPhoto = PhotoBase(XPoint3(1000, 2000, 0), XPoint3(1000, -100000, 168000), 1, 100,
                             XPoint2(250, -37.5));
        d.SetPlanTravail(XPoint3(0, 0, 3000), XVecteur3(0, 0, 1000));
        d.fTypeVue = 6;
        d.fEnvironnement = 2;
        d.fSens = 1;
        d.fCoupe = 3;
        d.fMode = ElemD::kCoupe;
        d.fTypeResultat = 2;
        d.fSegments = 0;
        d.fMono = 1;
        d.fCouleur = 0x112233;
        d.fCouleur2 = 0xBB0000;
        d.fFaces = 1;
        d.fOmbre = 2;
        d.fDessin1 = 0;
        d.fDessin2 = 1;
        d.fJour = 21;
        d.fMois = 6;
        d.fAn = 2005;
        d.fHeure = 12;
        d.fMinute = 30;
        d.fLatitude = 45;
        d.fAttenuation = 75;
        d.fPourcentage = 10;
        d.fNord = 0.25;
        d.fVisee = 0.5;
        d.fResultatAffiche = 1;
        d.fDernier = 1;
        return d;
    }

    static std::string Ecrit(ElemD& d) {
        return BytesWrittenBy([&](TKorFile* f) { return d.Write(f); });
    }

    // A chunk fixture read (after its tag) by one of the list's readers.
    OSErr LitChunk(const std::string& fixture, OSErr (DListe::*lecteur)(TKorFile*),
                   int32_t* reste = nullptr) {
        return ReadFromBytes(
            LoadHexFixture(fixture).substr(4), [&](TKorFile* f) { return (liste.*lecteur)(f); },
            reste);
    }

    std::string Nom(uint32_t id) {
        std::string n;
        liste.GetElement(id)->GetName(n);
        liste.Unlock();
        return n;
    }

    DListe liste;
};

} // namespace

// ---- Records and chunks

TEST_F(ElemDTest, CurrentRecordFieldByField) {
    ElemD d = Coupe();
    const std::string fixture = LoadHexFixture("model/ElemD-coupe-v3.hex");
    ASSERT_EQ(fixture.size(), 225u);
    int32_t taille = 0;
    d.DoNeedDiskSpace(taille);
    EXPECT_EQ(taille, 225);
    EXPECT_EQ(Ecrit(d), fixture) << HexDump(Ecrit(d));

    ElemD r;
    int32_t reste = -1;
    EXPECT_EQ(ReadFromBytes(
                  fixture, [&](TKorFile* f) { return r.Read(f); }, &reste),
              0);
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(Ecrit(r), fixture);

    // A name of 32 characters fills its field; a longer one is cut there.
    d.SetName(std::string(40, 'x'));
    std::string nom;
    d.GetName(nom);
    EXPECT_EQ(nom, std::string(32, 'x'));
    EXPECT_EQ(Ecrit(d).size(), 225u);
}

TEST_F(ElemDTest, DefaultDrawing) {
    ElemD d;
    EXPECT_EQ(d.GetVersion(), 3);
    EXPECT_FALSE(d.EstEffacable());
    EXPECT_EQ(d.fPhoto, PhotoBase(XPoint3(0, 0, 0), XPoint3(0, 0, 1), 1, 1, XPoint2(0, 0)));
    XPoint3 o;
    XVecteur3 n;
    d.GetPlanTravail(o, n);
    EXPECT_EQ(o, XPoint3(0, 0, 0));
    EXPECT_EQ(n, XVecteur3(0, 0, 1));
    EXPECT_EQ(d.fCoupe, 1);
    EXPECT_EQ(d.fMode, ElemD::kVue);
    EXPECT_EQ(d.fCouleur2, 0xBB0000u);
    // The default perspective part, as its fixture gives it.
    EXPECT_EQ(Ecrit(d).substr(167), LoadHexFixture("model/ElemD-perspective-defaut.hex"));
}

TEST_F(ElemDTest, RecordsOfEveryVersionAreReadAndWrittenAsVersion3) {
    int32_t reste = -1;
    ASSERT_EQ(LitChunk("model/DListe-DLS5.hex", &DListe::ReadListe, &reste), 0);
    EXPECT_EQ(reste, 0);
    ASSERT_EQ(liste.GetNbElem(), 3u);
    ElemD* v1 = liste.GetElement<ElemD>(1);
    EXPECT_EQ(v1->GetVersion(), 3);
    EXPECT_EQ(v1->fMode, ElemD::kCoupe) << "a version-1 drawing is a section drawing";
    EXPECT_EQ(v1->fTypeResultat, 1) << "with the default perspective settings";
    EXPECT_TRUE(liste.GetElement(2)->EstEffacable());
    EXPECT_EQ(liste.GetElement<ElemD>(2)->fMode, ElemD::kPerspective);
    liste.Unlock();
    EXPECT_EQ(Nom(2), "Effac\x8E"
                      "e");

    const std::string ecrit = LoadHexFixture("model/DListe-DLS5-ecrite.hex");
    std::string octets =
        BytesWrittenBy([&](TKorFile* f) { return liste.WriteListe(f, DListe::kTag); });
    EXPECT_EQ(octets, ecrit) << HexDump(octets);

    // The chunk 'DLS4' gives the same two first drawings.
    DListe vieille;
    ASSERT_EQ(vieille.IListe(DListe::kType, nullptr, 10), 0);
    ASSERT_EQ(ReadFromBytes(LoadHexFixture("model/DListe-DLS4.hex").substr(4),
                            [&](TKorFile* f) { return vieille.ReadListe220405(f); }),
              0);
    ASSERT_EQ(vieille.GetNbElem(), 2u);
    octets = BytesWrittenBy([&](TKorFile* f) { return vieille.WriteListe(f, DListe::kTag); });
    EXPECT_EQ(octets.substr(12), ecrit.substr(12, 2 * 225));
}

TEST_F(ElemDTest, TheOldestLayoutKeepsItsNamesAndTakesTheCurrentView) {
    // The list of a document's database: the drawings read take the document's current view.
    FakeDoc doc;
    FakeDessin dessin;
    PreferenceDoc prefs;
    prefs.InitPreference(doc.fDoc);
    doc.fPrefs = &prefs;
    doc.fDessin = DessinNo(0);
    dessin.fPhoto = PhotoBase(XPoint3(1, 2, 3), XPoint3(4, 5, 6), 1, 20, XPoint2(7, 8));
    dessin.fIndexPhoto = 5;
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(doc.fDoc, 0, 1), 0);
    DListe* dessins = base.GetDrawingListe();

    ASSERT_EQ(ReadFromBytes(LoadHexFixture("model/DListe-DLS3.hex").substr(4),
                            [&](TKorFile* f) { return dessins->ReadListe260300(f); }),
              0);
    ASSERT_EQ(dessins->GetNbElem(), 2u);
    ElemD* d = dessins->GetElement<ElemD>(1);
    std::string nom;
    d->GetName(nom);
    EXPECT_EQ(nom, "Vieux plan");
    EXPECT_FALSE(d->EstEffacable());
    EXPECT_EQ(d->GetVersion(), 3);
    EXPECT_EQ(d->fMode, ElemD::kVue);
    EXPECT_EQ(d->fPhoto, dessin.fPhoto);
    EXPECT_EQ(d->fTypeVue, 5);
    EXPECT_TRUE(dessins->GetElement(2)->EstEffacable());
    dessins->GetElement(2)->GetName(nom);
    EXPECT_EQ(nom, "Vieille coupe");
    dessins->Unlock();
    ELBDD::ResetUnit();
}

TEST_F(ElemDTest, AnUnknownVersionFailsTheChunkAtItsEnd) {
    // The drawings held stay when a chunk cannot be read.
    ASSERT_EQ(liste.AddDListe("Gardé", nullptr), 0);
    struct Cas {
        const char* nom;
        std::string octets;
        OSErr (DListe::*lecteur)(TKorFile*);
    };
    std::string dls5 = LoadHexFixture("model/DListe-DLS5.hex").substr(4);
    std::string dls4 = LoadHexFixture("model/DListe-DLS4.hex").substr(4);
    std::string v4 = dls5;
    v4[8 + 163 + 1] = 4; // the second record's version
    std::string v3DansDls4 = dls4;
    v3DansDls4[8 + 1] = 3; // 'DLS4' knows versions 1 and 2 only
    const Cas cas[] = {{"version 4 in DLS5", v4, &DListe::ReadListe},
                       {"version 3 in DLS4", v3DansDls4, &DListe::ReadListe220405}};
    for (const Cas& c : cas) {
        const std::string octets = c.octets + "suite";
        int32_t reste = -1;
        OSErr err = ReadFromBytes(
            octets, [&](TKorFile* f) { return (liste.*c.lecteur)(f); }, &reste);
        EXPECT_EQ(err, ElemD::kErrVersion) << c.nom;
        EXPECT_EQ(reste, 5) << c.nom << ": the stream is left at the chunk's end";
        ASSERT_EQ(liste.GetNbElem(), 1u) << c.nom;
        EXPECT_EQ(Nom(1), "Gardé") << c.nom;
    }

    // A record on its own: nothing is read past the version.
    ElemD d;
    std::string record = LoadHexFixture("model/ElemD-coupe-v3.hex");
    record[1] = 9;
    int32_t reste = -1;
    EXPECT_EQ(ReadFromBytes(
                  record, [&](TKorFile* f) { return d.Read(f); }, &reste),
              ElemD::kErrVersion);
    EXPECT_EQ(reste, 225 - 2);
}

TEST_F(ElemDTest, ColoursOfFilesBeforeFreeColoursArePaletteIndexes) {
    ElemD d = Coupe();
    d.fCouleur = 4;
    d.fCouleur2 = 300;
    const std::string octets = Ecrit(d);
    struct Cas {
        uint32_t niveau;
        uint32_t couleur;
        uint32_t couleur2;
    };
    // At level 2 a value up to 255 is an index into the system colour table itself.
    for (const Cas& c : {Cas{2, Index2BColor(4), 300}, Cas{3, 4, 300}}) {
        ElemD r;
        ASSERT_EQ(ReadFromBytes(octets,
                                [&](TKorFile* f) {
                                    f->SetColorLevel(c.niveau);
                                    return r.Read(f);
                                }),
                  0);
        EXPECT_EQ(r.fCouleur, c.couleur) << "level " << c.niveau;
        EXPECT_EQ(r.fCouleur2, c.couleur2) << "level " << c.niveau;
    }
}

// ---- New drawings

TEST_F(ElemDTest, NewDrawingsReuseErasedIdsUpTo128) {
    FakeDoc doc;
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 1u);
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 2u);
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 3u);
    EXPECT_EQ(Nom(3), "Drawing 3") << "message 236 with the new ID";
    EXPECT_EQ(liste.GetElement<ElemD>(3)->fTypeVue, 4) << "the dialog's fields are taken";
    liste.Unlock();

    liste.GetElement(2)->Effacer();
    liste.Unlock();
    liste.Modified(0);
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 2u);
    EXPECT_EQ(Nom(2), "Drawing 2");
    EXPECT_FALSE(liste.GetElement(2)->EstEffacable());
    liste.Unlock();
    EXPECT_TRUE(liste.IsModified());
    EXPECT_EQ(liste.GetNbElem(), 3u);

    // A cancelled dialog, a name already taken: nothing added.
    gAccepte = false;
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 0u);
    gAccepte = true;
    gNomDonne = "Drawing 1";
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 0u);
    EXPECT_EQ(gQuestions, std::vector<std::string>{"The name \"Drawing 1\" is already used."});
    EXPECT_EQ(liste.GetNbElem(), 3u);
    gNomDonne.clear();

    // Up to 128 drawings, erased ones counted: the 129th is refused without a dialog.
    while (liste.GetNbElem() < DListe::kMaxDessins)
        ASSERT_NE(liste.DialAdd(doc.fDoc), 0u);
    liste.GetElement(128)->Effacer();
    liste.GetElement(5)->Effacer();
    liste.Unlock();
    gNbDialogues = 0;
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 0u);
    EXPECT_EQ(liste.DialAdd2(doc.fDoc, nullptr), 0u);
    EXPECT_EQ(gNbDialogues, 0);
    EXPECT_EQ(liste.AddDListe("Encore", doc.fDoc), -1);
    EXPECT_EQ(liste.GetNbElem(), 128u);
}

TEST_F(ElemDTest, TheShortDialogStartsFromAModel) {
    FakeDoc doc;
    ASSERT_EQ(liste.AddDListe("Premier", doc.fDoc), 0);
    ElemD modele = Coupe();
    modele.SetEfface(1);
    modele.SetOccupation(77);
    EXPECT_EQ(liste.DialAdd2(doc.fDoc, &modele), 2u);
    ElemD* d = liste.GetElement<ElemD>(2);
    EXPECT_EQ(d->fPhoto, modele.fPhoto);
    EXPECT_EQ(d->fTypeVue, 6) << "the short dialog leaves the view type";
    EXPECT_FALSE(d->EstEffacable());
    EXPECT_EQ(d->GetOccupation(), 0);
    EXPECT_EQ(d->GetID(), 2u);
    liste.Unlock();
    EXPECT_EQ(Nom(2), "Drawing 2");

    // Until the dialogs are installed, no drawing is added through them.
    ElemD::ResetHooks();
    EXPECT_EQ(liste.DialAdd(doc.fDoc), 0u);
    EXPECT_EQ(liste.DialAdd2(doc.fDoc, &modele), 0u);
}

// ---- The view

TEST_F(ElemDTest, ADrawingTakesTheDocumentsCurrentView) {
    FakeDoc doc;
    PreferenceDoc prefs;
    prefs.InitPreference(doc.fDoc);
    prefs.SetEchelle(1, 200);
    prefs.GetPersParam()->fEnvironnement = EUShort(4);
    prefs.GetPersParam()->fSens = 1;
    prefs.GetPersParam()->fCoupe = EUShort(0);
    doc.fPrefs = &prefs;

    // No drawing device: a view from above at the preferences' scale.
    ElemD d;
    d.SetOccupation(5);
    EXPECT_EQ(d.IElemD(doc.fDoc), 0);
    EXPECT_EQ(d.fPhoto, PhotoBase(XPoint3(0, 0, 0), XPoint3(0, 0, 1000), 1, 200, XPoint2(0, 0)));
    EXPECT_EQ(d.fTypeVue, 0);
    EXPECT_EQ(d.GetOccupation(), 0);
    EXPECT_EQ(d.fEnvironnement, 4);
    EXPECT_EQ(d.fSens, 1);
    EXPECT_EQ(d.fCoupe, 1) << "a section number 0 is not taken";

    // With a device: its current camera and view type.
    FakeDessin dessin;
    doc.fDessin = DessinNo(0);
    dessin.fPhoto = PhotoBase(XPoint3(1, 1, 1), XPoint3(2, 2, 2), 3, 4, XPoint2(5, 6));
    dessin.fIndexPhoto = 2;
    prefs.GetPersParam()->fCoupe = EUShort(7);
    d.IElemD(doc.fDoc);
    EXPECT_EQ(d.fPhoto, dessin.fPhoto);
    EXPECT_EQ(d.fTypeVue, 2);
    EXPECT_EQ(d.fCoupe, 7);

    // Without a document: the default scale of drawing documents.
    ElemD seul;
    seul.IElemD(nullptr);
    EXPECT_EQ(seul.fPhoto.GetDenominateur(), PreferenceDoc::kDenominateurDessin);
}

TEST_F(ElemDTest, ApplyingADrawing) {
    FakeDoc doc;
    FakeDessin dessin;
    PreferenceDoc prefs;
    prefs.InitPreference(doc.fDoc);
    doc.fPrefs = &prefs;
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(doc.fDoc, 0, 1), 0);
    doc.fBase = &base;
    EnvironnementTrv env;
    env.IEnvironnementTrv(nullptr, "Niveau 1");
    env.SetPlan(XPoint3(0, 0, 300000), XVecteur3(0, 0, 1000));
    ASSERT_EQ(base.GetListeEnvTrv()->Placer(env), 1u);
    env.SetName("Niveau 2");
    ASSERT_EQ(base.GetListeEnvTrv()->Placer(env), 2u);
    base.GetListeEnvTrv()->GetElement(2)->Effacer();
    base.GetListeEnvTrv()->Unlock();

    ElemD d = Coupe();
    d.SetID(9);
    d.fEnvironnement = 1;
    d.Reset(DessinNo(0), doc.fDoc);
    EXPECT_EQ(dessin.fAppels,
              (std::vector<std::string>{"SetPlanTravail", "SetScale", "InitProjectionPhoto",
                                        "MiseAJourClipVol"}));
    EXPECT_EQ(dessin.fPlanPoint, XPoint3(0, 0, 300000)) << "the environment's plane";
    EXPECT_EQ(dessin.fNumerateur, 1);
    EXPECT_EQ(dessin.fDenominateur, 100);
    EXPECT_EQ(dessin.fDecalage, XPoint2(250, -37.5));
    EXPECT_EQ(dessin.fIndexPhoto, 6);
    EXPECT_EQ(dessin.fPhoto, d.fPhoto);
    EXPECT_EQ(uint16_t(prefs.GetPersParam()->fEnvironnement), 1);
    EXPECT_EQ(uint16_t(prefs.GetPersParam()->fCoupe), 3);
    EXPECT_EQ(prefs.GetPersParam()->fSens, 1);
    EXPECT_EQ(doc.fDessinCourant, 9);

    // An environment that was deleted (or never was) empties the plane.
    for (uint16_t e : {2, 7}) {
        d.fEnvironnement = e;
        d.Reset(DessinNo(0), doc.fDoc);
        XPoint3 o;
        XVecteur3 n;
        d.GetPlanTravail(o, n);
        EXPECT_EQ(n, XVecteur3(0, 0, 0)) << "environment " << e;
        EXPECT_EQ(dessin.fPlanNormale, XVecteur3(0, 0, 0)) << "environment " << e;
    }
    ELBDD::ResetUnit();
}

// ---- The database's upkeep of its drawings

TEST_F(ElemDTest, OccupancyUseAndTheFirstDrawingOfADocument) {
    ScopedTestKinds kinds;
    FakeDoc doc;
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(doc.fDoc, 0, 1), 0);
    DListe* dessins = base.GetDrawingListe();
    base.Modified(1);

    // A new document gets its first drawing, named and padded to 32 characters.
    base.DoPostCreate();
    ASSERT_EQ(dessins->GetNbElem(), 1u);
    std::string nom;
    dessins->GetElement(1)->GetName(nom);
    dessins->Unlock();
    EXPECT_EQ(nom, "Drawing 1" + std::string(23, ' '));
    EXPECT_FALSE(base.IsModified());
    base.DoPostCreate();
    EXPECT_EQ(dessins->GetNbElem(), 1u) << "a list that has a drawing gets none";

    ASSERT_EQ(dessins->AddDListe("Deux", doc.fDoc), 0);
    ASSERT_EQ(dessins->AddDListe("Trois", doc.fDoc), 0);
    Kind3D* e = NouvelElement<Kind3D>(base); // drawing 1 (its default)
    Ajoute(base, e);
    const int32_t taille1 = int32_t(e->GetTaille());
    base.Unlock();
    KindSeg* s = NouvelElement<KindSeg>(base);
    s->SetDrawingFlag(3, 1);
    Ajoute(base, s);
    const int32_t taille2 = int32_t(s->GetTaille());
    base.Unlock();

    dessins->GetElement<ElemD>(2)->SetOccupation(99);
    dessins->Unlock();
    base.MAJListeElemD();
    EXPECT_EQ(dessins->GetElement<ElemD>(1)->GetOccupation(), taille1 + taille2);
    EXPECT_EQ(dessins->GetElement<ElemD>(2)->GetOccupation(), 0);
    EXPECT_EQ(dessins->GetElement<ElemD>(3)->GetOccupation(), taille2);
    EXPECT_FALSE(dessins->GetElement(1)->IsNotUsed(&base));
    EXPECT_TRUE(dessins->GetElement(2)->IsNotUsed(&base));
    EXPECT_FALSE(dessins->GetElement(3)->IsNotUsed(&base));
    dessins->Unlock();
    EXPECT_FALSE(base.IsLocked());
    ELBDD::ResetUnit();
}
