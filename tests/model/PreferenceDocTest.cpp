// The document preferences: defaults of drawing and layout documents, the file
// ":Kor:KorUserDoc.prf" against its hand-written fixture, files that are refused as a whole,
// the record block alone, saving and restoring through the preferences folder, the layers in
// use, the list numbers kept valid and the hook through which list code reaches the records.

#include "model/settings/PreferenceDoc.h"

#include "model/settings/Acc3Param.h"
#include "model/database/BaseDD.h"
#include "model/settings/BaseParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/DepParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/GreenParam.h"
#include "model/services/MessageLine.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/ProjParam.h"
#include "model/settings/RaccordParam.h"
#include "model/settings/ReglagesDoc.h"
#include "model/settings/RotParam.h"
#include "model/lists/STxtListe.h"
#include "model/settings/SegParam.h"
#include "model/settings/SelectParam.h"
#include "model/settings/TexteParam.h"
#include "model/settings/Trame.h"
#include "model/settings/TriParam.h"
#include "model/settings/WindowParam.h"

#include "foundation/ELBDD.h"
#include "foundation/TKorFile.h"

#include "DocTestSupport.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "support/WriteBudget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFixture = "model/KorUserDoc.hex";
// Offsets in the fixture file.
constexpr size_t kBloc = 32;
// The offsets add up from the 32-byte header and the 6221 bytes of records: the marker at 6253,
// the text styles at 6257, the dimension styles at 7789, the third chunk at 8233 and the end of
// the lists at 8722. Each is built on the one before, so a new size for one part moves all that
// follow.
constexpr size_t kMarqueur = kBloc + 6221;
constexpr size_t kSTX1 = kMarqueur + 4;
constexpr size_t kSCO1 = kSTX1 + 1532;
constexpr size_t kHAC1 = kSCO1 + 444;
// Two four-byte codes lie here, the end of the lists and then the end of the file, which brings
// the whole to 8730 bytes.
constexpr size_t kFin = kHAC1 + 489;

// Fills one record from its own small fixture, outside a document file. ASSERT leaves only this
// function, so after a failed load the failure is recorded and the calling test goes on.
template <class R> void Charge(R* record, const char* fixture) {
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(ReadFromBytes(LoadHexFixture(fixture), [&](TKorFile* f) { return record->Read(f); }),
              0)
        << fixture;
}

void PutFile(const fs::path& path, const std::string& bytes) {
    // An ofstream does not make missing folders; without this step the open would fail and nothing
    // would be written.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The array type takes a literal of four characters and its zero, so a code of another length does
// not compile. Codes are given in reading order: USRA goes into the file as ARSU.
void PutCode(std::string& bytes, size_t at, const char (&code)[5]) {
    // A four-character code as the file stores it: its last character first.
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = code[3 - i];
}

// Kept at namespace scope so that the message writer, a lambda without captures, can reach it.
// SetUp empties it, so a test counts only its own messages.
std::vector<std::string> gMessages;

class PrefDocTest : public testing::Test {
protected:
    void SetUp() override {
        gMessages.clear();
        gMessageLineWriter = [](const std::string& text) { gMessages.push_back(text); };
        ASSERT_EQ(base.IBaseDD(doc.fDoc, 0, 1), 0);
        doc.fBase = &base;
    }
    void TearDown() override {
        ResetMessageLineWriter();
        ResetReglagesDoc();
        // Some tests point this global at a frame among their own local variables, so it must not
        // keep that address after they end.
        gPrefAppWindowFrame = nullptr;
        ELBDD::ResetUnit();
    }

    // The records whose fixtures hold other values than the defaults take those values.
    static void ChargeLesFixtures(PreferenceDoc& p) {
        Charge(p.GetProjParam(), "model/ProjParam.hex");
        Charge(p.GetGreenParam(), "model/GreenParam.hex");
        Charge(p.GetPrefSnap(), "model/PrefSnap.hex");
        Charge(p.GetPrefAff(), "model/PrefAff.hex");
        Charge(p.GetSelectParam(), "model/SelectParam.hex");
        Charge(p.GetPersParam(), "model/PersParam.hex");
        Charge(p.GetCoupeParam(), "model/CoupeParam.hex");
        Charge(p.GetPrintingParam(), "model/PrintingParam.hex");
        Charge(p.GetRotParam(), "model/RotParam.hex");
        Charge(p.GetDepParam(), "model/DepParam.hex");
        Charge(p.GetWindowParam(), "model/WindowParam.hex");
        Charge(p.GetTriParam(), "model/TriParam.hex");
        // This one field is changed by hand. The records not named in this function keep their
        // defaults, and the expected file holds those defaults.
        p.GetBaseParam()->fVisible = 1;
    }

    static std::string Fichier(PreferenceDoc& p) {
        return BytesWrittenBy([&](TKorFile* f) { return p.Write(f); });
    }
    // The records alone, without header, lists or end codes. Comparing them apart from Styles
    // tells whether a read touched the records or the lists.
    static std::string Bloc(const PreferenceDoc& p) {
        return BytesWrittenBy([&](TKorFile* f) { return p.WriteParam(f); });
    }
    // The styles belong to the database and not to PreferenceDoc, so a check that nothing changed
    // has to look here as well. The bytes run from the first list chunk through the code that ends
    // the lists.
    std::string Styles() {
        return BytesWrittenBy([&](TKorFile* f) { return base.WriteListePref(f); });
    }
    static OSErr Lit(PreferenceDoc& p, const std::string& bytes, int32_t* reste = nullptr) {
        return ReadFromBytes(
            bytes, [&](TKorFile* f) { return p.Read(f); }, reste);
    }
    // The name of the document's text style 1.
    std::string NomStyle1() {
        std::string name;
        base.GetListeStyleTxt()->GetElement(1)->GetName(name);
        base.GetListeStyleTxt()->Unlock();
        return name;
    }

    FakeDoc doc;
    BaseDD base;
};

} // namespace

// ---- Defaults

TEST_F(PrefDocTest, DefaultsOfDrawingAndLayoutDocuments) {
    for (bool layout : {false, true}) {
        SCOPED_TRACE(layout ? "layout" : "drawing");
        // InitPreference chooses its defaults by the kind of document, so the kind has to be set
        // before the call.
        doc.fLayout = layout;
        PreferenceDoc p;
        ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
        EXPECT_EQ(p.GetOwner(), doc.fDoc);
        EXPECT_EQ(p.GetEchelleNumerateur(), 1);
        // Layout values are a hundredth of the drawing ones: a scale of 1:50 against 1:5000, and
        // below a step of 1000 against 100000.
        EXPECT_EQ(p.GetEchelleDenominateur(), layout ? 50 : 5000);
        EXPECT_EQ(p.GetPrintingParam()->fCadre, layout ? 1 : 0);
        const double pas = layout ? 1000 : 100000;
        EXPECT_EQ(p.GetTrame()->fPasX.Get(), pas);
        EXPECT_EQ(p.GetTrame()->fPasY.Get(), pas);
        EXPECT_EQ(p.GetTrame()->fPasReserve.Get(), pas);
        EXPECT_EQ(p.GetTrame()->fPasTriangle.Get(), 100000) << "only the three first lengths";
        EXPECT_EQ(p.fCalqueRecherche.Text(), "M");
        EXPECT_EQ(p.fCalqueAuto, 1);
        EXPECT_EQ(p.fDessinAuto, 1);
        ASSERT_NE(p.GetOpenGLParam(), nullptr);

        int32_t taille = 0;
        p.DoNeedDiskSpaceParam(taille);
        // The announced size and the bytes really written must agree, and for both kinds of
        // document. The offsets of the lists in the file rest on this number.
        EXPECT_EQ(taille, 6221);
        EXPECT_EQ(Bloc(p).size(), 6221u);
    }
}

TEST_F(PrefDocTest, LayersInUse) {
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    p.GetElemParam()->fCalque = EUShort(5); // no record left on layer 1
    EXPECT_TRUE(p.UseCalque(1)) << "layer 1 always";
    EXPECT_TRUE(p.UseCalque(2)) << "the join settings start on layer 2";
    EXPECT_TRUE(p.UseCalque(5));
    EXPECT_FALSE(p.UseCalque(3));
    p.GetSegParam()->fCalque = EUShort(3);
    EXPECT_TRUE(p.UseCalque(3));
    // Back to layer 1, so that in the next check the OpenGL settings are the only ones that name
    // layer 3.
    p.GetSegParam()->fCalque = EUShort(1);
    p.GetOpenGLParam()->fCalque = EUShort(3);
    EXPECT_FALSE(p.UseCalque(3)) << "the OpenGL settings are not an element record";
}

// ---- The file

TEST_F(PrefDocTest, FileIsWrittenAsItsHandWrittenFixture) {
    const std::string fixture = LoadHexFixture(kFixture);
    // Other tests cut and patch the fixture by these offsets, so its length must be what they add
    // up to, 8722 + 8 = 8730.
    ASSERT_EQ(fixture.size(), kFin + 8);
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    ChargeLesFixtures(p);
    const std::string octets = Fichier(p);
    ASSERT_EQ(octets.size(), fixture.size());
    EXPECT_EQ(octets, fixture) << HexDump(octets);

    // Without a database: no list, the lists' end alone.
    PreferenceDoc seul;
    // Without a document there is no database to take styles from. The list marker is still
    // written and both end codes follow it at once, which gives 6257 + 8 = 6265 bytes.
    ASSERT_EQ(seul.InitPreference(nullptr), 0);
    ChargeLesFixtures(seul);
    EXPECT_EQ(Fichier(seul), fixture.substr(0, kSTX1) + "INIFINIF");
}

TEST_F(PrefDocTest, FileReadsIntoTheRecordsAndTheDocumentsStyles) {
    LongRect cadreApp{9, 9, 9, 9};
    // Read reaches the application's window frame only through this pointer. Lending it a local
    // frame lets the test see what is written there without any application preferences.
    gPrefAppWindowFrame = &cadreApp;
    const std::string fixture = LoadHexFixture(kFixture);
    // A name of the test's own: finding the fixture's name after the read proves that the styles
    // in the database were replaced.
    base.GetListeStyleTxt()->GetElement(1)->SetName("Mine");
    base.GetListeStyleTxt()->Unlock();
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    // The values set here differ from the defaults, 20 against 5000 for the scale, so a read that
    // reset the whole set first would show in the last checks.
    p.SetEchelle(1, 20);
    p.fCalqueRecherche = EVStr("Mur");
    p.fCalqueAuto = 0;
    p.GetPersParam()->fHauteurObs = 1234; // not stored

    int32_t reste = -1;
    ASSERT_EQ(Lit(p, fixture, &reste), 0);
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(Bloc(p), fixture.substr(kBloc, 6221));
    // The lists run from byte 6257 through their end code at 8722, 2469 bytes in all. The final
    // code of the file is not part of them.
    EXPECT_EQ(Styles(), fixture.substr(kSTX1, kFin + 4 - kSTX1));
    EXPECT_EQ(NomStyle1(), "Times  1\"");
    EXPECT_EQ(p.GetPrefSnap()->fSwitch[0], 1);
    EXPECT_EQ(p.GetBaseParam()->fVisible, 1);
    EXPECT_EQ(cadreApp, (LongRect{-1, -2, -3, -4})) << "frame 7 goes to the application";

    // What the file does not store stays.
    EXPECT_EQ(p.GetEchelleDenominateur(), 20);
    EXPECT_EQ(p.fCalqueRecherche.Text(), "Mur");
    EXPECT_EQ(p.fCalqueAuto, 0);
    EXPECT_EQ(p.GetPersParam()->fHauteurObs, 1234);
    EXPECT_EQ(p.GetOwner(), doc.fDoc);
}

TEST_F(PrefDocTest, RefusedFilesLeaveTheSetAndTheStylesAsTheyWere) {
    LongRect cadreApp{9, 9, 9, 9};
    gPrefAppWindowFrame = &cadreApp;
    const std::string fixture = LoadHexFixture(kFixture);
    struct Cas {
        const char* nom;
        std::string octets;
        OSErr attendu;
    };
    std::vector<Cas> cas;
    // Replaces one code of the good file and nothing else, so each such case has a single reason
    // to be refused.
    auto avec = [&](const char* nom, size_t at, const char(&code)[5], OSErr attendu) {
        std::string f = fixture;
        PutCode(f, at, code);
        cas.push_back({nom, f, attendu});
    };
    // Damage inside the 32-byte header gives kErrEntete; damage from the block onward gives
    // kErrFichier. A caller can so tell a file of another kind or revision from a broken one.
    avec("kind of content USRA", 8, "USRA", PreferenceDoc::kErrEntete);
    avec("another revision", 24, "0019", PreferenceDoc::kErrEntete);
    avec("another file type", 0, "TEXT", PreferenceDoc::kErrEntete);
    cas.push_back({"cut inside the header", fixture.substr(0, 20), PreferenceDoc::kErrEntete});
    cas.push_back(
        {"cut inside the block", fixture.substr(0, kBloc + 3000), PreferenceDoc::kErrFichier});
    avec("no list marker", kMarqueur, "LSTX", PreferenceDoc::kErrFichier);
    {
        // The text styles read whole, then the dimension styles claim more than they hold.
        std::string f = fixture;
        // The count follows the tag and the length. With 0xFF in its low byte it is at least 255,
        // far more styles than a chunk of 444 bytes can hold. Since the text styles come first, a
        // reader that installed each list as it went would already have replaced them.
        f[kSCO1 + 8] = char(0xFF);
        cas.push_back({"damaged dimension styles", f, PreferenceDoc::kErrFichier});
    }
    avec("unknown chunk among the lists", kHAC1, "XXXX", PreferenceDoc::kErrFichier);
    cas.push_back(
        {"cut inside the lists", fixture.substr(0, kSCO1 + 100), PreferenceDoc::kErrFichier});
    // Cut after the end of the lists: everything is present except the last four bytes, so the
    // refusal comes at the latest possible moment.
    cas.push_back({"no final code", fixture.substr(0, kFin + 4), PreferenceDoc::kErrFichier});
    avec("another final code", kFin + 4, "FINX", PreferenceDoc::kErrFichier);

    base.GetListeStyleTxt()->GetElement(1)->SetName("Mine");
    base.GetListeStyleTxt()->Unlock();
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    // The fixture holds 1 in this place, so 0x55 makes a record taken from a refused file visible.
    p.GetPrefSnap()->fSwitch[0] = 0x55;
    const std::string bloc = Bloc(p);
    const std::string styles = Styles();
    // The same set and database serve all the cases with no reset in between, so a change let in
    // by one case would also fail the cases after it.
    for (const Cas& c : cas) {
        EXPECT_EQ(Lit(p, c.octets), c.attendu) << c.nom;
        EXPECT_EQ(Bloc(p), bloc) << c.nom;
        EXPECT_EQ(Styles(), styles) << c.nom;
        EXPECT_EQ(NomStyle1(), "Mine") << c.nom;
        // The frame lies outside both the set and the database and is checked apart: it may be
        // written only once the whole file has been accepted.
        EXPECT_EQ(cadreApp, (LongRect{9, 9, 9, 9})) << c.nom;
    }
}

TEST_F(PrefDocTest, TheBlockAloneIsTakenOnlyWhole) {
    const std::string bloc = LoadHexFixture(kFixture).substr(kBloc, 6221);
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    const std::string avant = Bloc(p);
    // 6000 of 6221 bytes: the read fails near the end, with most of the block already gone
    // through, and none of it may be kept.
    EXPECT_NE(ReadFromBytes(bloc.substr(0, 6000), [&](TKorFile* f) { return p.ReadParam(f); }), 0);
    EXPECT_EQ(Bloc(p), avant);
    int32_t reste = -1;
    EXPECT_EQ(ReadFromBytes(
                  bloc + "LSTP", [&](TKorFile* f) { return p.ReadParam(f); }, &reste),
              0);
    // ReadParam takes its 6221 bytes exactly and leaves the four that follow for whoever reads
    // next.
    EXPECT_EQ(reste, 4);
    EXPECT_EQ(Bloc(p), bloc);
}

// The list code reads a document's settings records from its preferences with nothing to install
// first: a document whose preferences were not made by InitDocumentPrefs gives them all the same.
TEST_F(PrefDocTest, TheListCodeReadsTheRecordsOfTheDocumentsPreferences) {
    ResetReglagesDoc();
    PreferenceDoc prefs;
    ASSERT_EQ(prefs.InitPreference(doc.fDoc), 0);
    // InitPreference receives the document but does not attach the set to it; the link is made by
    // setting doc.fPrefs, and until then the lookup gives null pointers.
    EXPECT_EQ(GetReglagesDoc(doc.fDoc).fTexte, nullptr) << "the document has no preferences yet";
    doc.fPrefs = &prefs;
    const ReglagesDoc r = GetReglagesDoc(doc.fDoc);
    // The addresses are compared, not the contents: the list code gets the records themselves, so
    // it sees later changes, and the pointers are good only while the set lives.
    EXPECT_EQ(r.fTexte, prefs.GetTexteParam());
    EXPECT_EQ(r.fCota, prefs.GetCotaParam());
    EXPECT_EQ(r.fPers, prefs.GetPersParam());
    EXPECT_EQ(r.fCoupe, prefs.GetCoupeParam());
    // prefs is destroyed when this test returns, while doc is a member of the fixture and lives
    // on, so the link has to be cut first.
    doc.fPrefs = nullptr;
}

// ---- The preferences folder

TEST_F(PrefDocTest, ADocumentTakesItsPreferenceFileOnlyWhenItReadsWhole) {
    ScopedXdgHome home;
    const std::string fixture = LoadHexFixture(kFixture);
    // This value tells where a set came from: 1 when the fixture was read, the value of a newly
    // made PrefSnap when the defaults stayed.
    auto snap0 = [](PreferenceDoc* p) { return int(p->GetPrefSnap()->fSwitch[0]); };

    // No file: the defaults; the list code reads the records through the document.
    PreferenceDoc* p = PreferenceDoc::InitDocumentPrefs(doc.fDoc, PreferenceDoc::kFichierDessin);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(snap0(p), PrefSnap().fSwitch[0]);
    doc.fPrefs = p;
    ReglagesDoc r = GetReglagesDoc(doc.fDoc);
    EXPECT_EQ(r.fTexte, p->GetTexteParam());
    EXPECT_EQ(r.fCota, p->GetCotaParam());
    EXPECT_EQ(r.fPers, p->GetPersParam());
    EXPECT_EQ(r.fCoupe, p->GetCoupeParam());
    // A document with another number gets no records, rather than those of the document that has
    // preferences.
    EXPECT_EQ(GetReglagesDoc(DocNo(1)).fTexte, nullptr);
    // InitDocumentPrefs gives the caller a set that has to be handed back here. The document still
    // points at it, hence the null on the next line.
    PreferenceDoc::ReleaseDocumentPrefs(p);
    doc.fPrefs = nullptr;

    // The file of drawing documents, not the layout one.
    PutFile(home.Preferences() / "KorUserDoc.prf", fixture);
    p = PreferenceDoc::InitDocumentPrefs(doc.fDoc, PreferenceDoc::kFichierDessin);
    EXPECT_EQ(snap0(p), 1);
    PreferenceDoc::ReleaseDocumentPrefs(p);
    doc.fLayout = true;
    // Only the drawing file exists at this point. The layout document asks for its own file, finds
    // none and gets the layout defaults, with the scale 1:50.
    p = PreferenceDoc::InitDocumentPrefs(doc.fDoc, PreferenceDoc::kFichierLayout);
    EXPECT_EQ(snap0(p), PrefSnap().fSwitch[0]);
    EXPECT_EQ(p->GetEchelleDenominateur(), 50);
    PreferenceDoc::ReleaseDocumentPrefs(p);

    // A file cut inside its block: the defaults.
    PutFile(home.Preferences() / "KorUserDocLY.prf", fixture.substr(0, kBloc + 100));
    // The file has 132 bytes, a good header and the start of the block. The caller still gets a
    // set it can use, here with the frame value 1 of a layout.
    p = PreferenceDoc::InitDocumentPrefs(doc.fDoc, PreferenceDoc::kFichierLayout);
    EXPECT_EQ(snap0(p), PrefSnap().fSwitch[0]);
    EXPECT_EQ(p->GetPrintingParam()->fCadre, 1);
    PreferenceDoc::ReleaseDocumentPrefs(p);
    // Releasing a null set is allowed, so a caller need not test for it.
    PreferenceDoc::ReleaseDocumentPrefs(nullptr);
}

TEST_F(PrefDocTest, SavedPreferencesAreRestoredExceptWhatIsNotStored) {
    ScopedXdgHome home;
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    ChargeLesFixtures(p);
    // The scale is not stored, so the file written next must still equal the fixture. For the same
    // reason q, further down, keeps its default of 5000 and does not take 20 from p.
    p.SetEchelle(1, 20);
    ASSERT_EQ(p.SaveDocumentPrefs(PreferenceDoc::kFichierDessin), 0);
    EXPECT_EQ(ReadFileBytes(home.Preferences() / "KorUserDoc.prf"), LoadHexFixture(kFixture));
    // The carrier of a hidden-line result lies in the preferences folder itself.
    ASSERT_EQ(p.SaveDocumentPrefs(PreferenceDoc::kFichierTemp), 0);
    EXPECT_TRUE(fs::exists(home.Preferences().parent_path() / "tempPref"));

    PreferenceDoc q;
    ASSERT_EQ(q.InitPreference(doc.fDoc), 0);
    // The default is 1, so a restore that reset the fields outside the file would be seen.
    q.fCalqueAuto = 0;
    ASSERT_EQ(q.RestoreDocumentPrefs(PreferenceDoc::kFichierTemp), 0);
    EXPECT_EQ(Bloc(q), Bloc(p));
    EXPECT_EQ(q.GetEchelleDenominateur(), 5000);
    EXPECT_EQ(q.fCalqueAuto, 0);

    // A missing file changes nothing.
    q.GetPrefSnap()->fSwitch[0] = 0x44;
    EXPECT_EQ(q.RestoreDocumentPrefs(":Kor:Absent.prf"), PreferenceDoc::kErrOuverture);
    EXPECT_EQ(q.GetPrefSnap()->fSwitch[0], 0x44);
    // A file that cannot be opened for a restore is told by the return value alone; the message
    // line stays empty, and so it does for the saves that succeeded.
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(PrefDocTest, ASaveThatFailsIsReported) {
    ScopedXdgHome home;
    // A folder where the file should be: it can be neither opened nor made.
    fs::create_directories(home.Preferences() / "KorUserDoc.prf");
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    // Unlike the quit of the application preferences, which returns 0, this save gives its error
    // back to the caller in addition to showing the message.
    EXPECT_NE(p.SaveDocumentPrefs(PreferenceDoc::kFichierDessin), 0);
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_NE(gMessages[0].find("The document preferences could not be saved"), std::string::npos);
    EXPECT_NE(gMessages[0].find("KorUserDoc.prf"), std::string::npos);
}

TEST_F(PrefDocTest, ASaveWhoseWriteFailsKeepsTheOldFileByteForByte) {
    ScopedXdgHome home;
    const fs::path path = home.Preferences() / "KorUserDoc.prf";
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    ChargeLesFixtures(p);
    p.SetEchelle(1, 20);
    ASSERT_EQ(p.SaveDocumentPrefs(PreferenceDoc::kFichierDessin), 0);
    const std::string old = ReadFileBytes(path);
    ASSERT_EQ(old, LoadHexFixture(kFixture));

    // Other settings, and a disk that fills up after 1000 bytes of the new file (of 6221 and
    // more).
    PreferenceDoc q;
    ASSERT_EQ(q.InitPreference(doc.fDoc), 0);
    {
        // 1000 bytes reach past the 32-byte header into the records, so the new file has been
        // begun when the write fails. The budget ends with this block, and the save further down
        // has room.
        ScopedWriteBudget budget(1000);
        EXPECT_EQ(q.SaveDocumentPrefs(PreferenceDoc::kFichierDessin),
                  platform::files::kErrDiskFull);
    }
    // Comparing the dumps and not the raw bytes makes a difference readable in the report.
    EXPECT_EQ(HexDump(ReadFileBytes(path)), HexDump(old));
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_NE(gMessages[0].find("could not be saved (error -34)"), std::string::npos);
    // The folder holds the old file and nothing else: what was written before the failure does not
    // stay beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Preferences()), fs::directory_iterator()),
              1);

    // With room, the save replaces the file.
    ASSERT_EQ(q.SaveDocumentPrefs(PreferenceDoc::kFichierDessin), 0);
    EXPECT_NE(ReadFileBytes(path), old);
    // A third set reads the new file back. This shows that the file is whole and holds the values
    // of q, where the check above shows only that it is no longer the old one.
    PreferenceDoc r;
    ASSERT_EQ(r.InitPreference(doc.fDoc), 0);
    ASSERT_EQ(r.RestoreDocumentPrefs(PreferenceDoc::kFichierDessin), 0);
    EXPECT_EQ(Bloc(r), Bloc(q));
}

// ---- The list numbers of the settings

TEST_F(PrefDocTest, ListNumbersOfTheSettingsAreKeptValid) {
    // A number beyond the end of its list becomes 1 when the list has entries and 0 when it is
    // empty. A number within the list stays, the last one included.
    PreferenceDoc p;
    ASSERT_EQ(p.InitPreference(doc.fDoc), 0);
    p.GetTexteParam()->fStyle = EULong(50); // 8 text styles
    p.GetCotaParam()->fStyle = EULong(9);   // 9 dimension styles: valid
    p.GetSegParam()->fCalque = EUShort(3);  // 2 layers
    p.GetRaccordParam()->fCalque = EUShort(2);
    p.GetAcc3Param()->fAccessoire = EULong(2);     // no 3D library
    p.GetPersParam()->fEnvironnement = EUShort(1); // no environment
    p.GetPersParam()->fCoupe = EUShort(4);         // one section definition

    // ForceInListe finds the records through doc.fPrefs, which is still unset, so even a style of
    // 50 has to stay.
    base.ForceInListe();
    EXPECT_EQ(uint32_t(p.GetTexteParam()->fStyle), 50u) << "nothing without the document's set";

    doc.fPrefs = &p;
    // Now the set is reached. Text style 50 of 8, layer 3 of 2 and section 4 of 1 become 1;
    // accessory 2 and environment 1, with nothing to point at, become 0; dimension style 9 of 9
    // and layer 2 of 2 are kept.
    base.ForceInListe();
    EXPECT_EQ(uint32_t(p.GetTexteParam()->fStyle), 1u);
    EXPECT_EQ(uint32_t(p.GetCotaParam()->fStyle), 9u);
    EXPECT_EQ(uint16_t(p.GetSegParam()->fCalque), 1);
    EXPECT_EQ(uint16_t(p.GetRaccordParam()->fCalque), 2);
    EXPECT_EQ(uint32_t(p.GetAcc3Param()->fAccessoire), 0u);
    EXPECT_EQ(uint16_t(p.GetPersParam()->fEnvironnement), 0);
    EXPECT_EQ(uint16_t(p.GetPersParam()->fCoupe), 1);
}
