// The application preferences: defaults, the file ":Kor:KorUserApp.prf" read at launch and
// written at quit, damaged files, the report of a failed write, and the globals that follow the
// record.

#include "model/settings/PreferenceApp.h"

#include "model/settings/DWGDXFParam.h"
#include "model/settings/ImportParam.h"
#include "model/services/MessageLine.h"
#include "model/lists/UniteListe.h"
#include "model/settings/WindowParam.h"

#include "foundation/ClutColors.h"
#include "foundation/KbArret.h"
#include "foundation/TKorFile.h"

#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/system/Locale.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "support/WriteBudget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace ev = platform::events;

namespace {

// The hex dump that states, byte by byte, the file a first quit has to write. Reading and writing
// are both compared with it, so a change of the file's layout or of a stored default has to be
// made in the fixture too.
constexpr const char* kFixture = "model/KorUserApp-defaults.hex";

// Offsets in the default file (its table): the text length, the end of the stored fields before
// the import settings, the unit list chunk.
constexpr size_t kTextLength = 92;
// This offset and the two after it hold for the empty default text. The text begins at byte 96 and
// may take 256 bytes with its zero, so a long one pushes the later fields back.
constexpr size_t kImport = 196;
// The chunk opens with its tag at 319, its length in bytes at 323 and its number of units at 327;
// the unit records start at 331.
constexpr size_t kUnitTag = 319;
constexpr size_t kUnitRecords = 331;

// Two sets of preferences are compared through the bytes they write. A field that is not stored
// does not show in them and needs a check of its own.
std::string Written(PreferenceApp& pref) {
    return BytesWrittenBy([&](TKorFile* f) { return pref.Write(f); });
}

// Goes through Read alone, without the file on disk or the globals. A caller that passes left gets
// the number of bytes Read did not consume.
OSErr ReadBytes(PreferenceApp& pref, const std::string& bytes, int32_t* left = nullptr) {
    return ReadFromBytes(
        bytes, [&](TKorFile* f) { return pref.Read(f); }, left);
}

void PutFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test launches from it. Opening it also empties an older file, so nothing of a
    // longer one remains.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the low byte first: 257 becomes 01 01 00 00. The cast to unsigned lets a negative value
// be shifted bit by bit, so -1 becomes FF FF FF FF. The string must already hold the four bytes.
void PutInt32(std::string& bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
}

// Every stored field away from its default, a unit added and one erased.
void ChangeStored(PreferenceApp& p) {
    // The colours differ from each other and so do the bytes inside each one, so two fields
    // exchanged or bytes stored in the wrong order would show.
    p.fCouleurPlan = EULong(0x102030);
    p.fCouleurSelection = EULong(0x405060);
    p.fCouleurFond = EULong(0x708090);
    p.fCouleurBoite = EULong(0xA0B0C0);
    p.fCouleurCurseur = EULong(0xD0E0F0);
    p.SetTexte("Notes \x8E"); // Mac Roman e acute
    p.fPaletteFocus = 1;
    p.fPaletteBouton = 0;
    p.fRedessinPlan = 0;
    p.fReserve1 = 7;
    p.fBoutonsCouleur = 0;
    p.fReserve2 = 8;
    p.fModeBiblio = PreferenceApp::kAbsolu;
    p.fModeBiblio2D = PreferenceApp::kRelatifApplication;
    p.fOption = 1;
    p.fSauveCompacte = 1;
    p.fSonSelection = 1;
    p.fPalettes = 1;
    p.fSilence = 1;
    p.fSauveAuto = 1;
    p.fReserve3[0] = 1;
    p.fReserve3[1] = 2;
    p.fReserve3[2] = 3;
    // 2.5 and 0.25, like 0.5 and 0.125 below, are exact in binary and can be compared for equality
    // after the round trip.
    p.fDelaiRafraichissement = EReel(2.5);
    p.fDelaiKbArret = EReel(0.25);
    p.fUniteCourante = EULong(9);
    p.fUniteSurface = PreferenceApp::kYardsCarres;
    p.fDecimalesSurface = 3;
    p.fUniteVolume = PreferenceApp::kPiedsCarres;
    p.fDecimalesVolume = 2;
    p.GetImportParam()->fRapport = EReel(0.5);
    p.GetImportParam()->fTypes[4] = 0;
    p.GetDWGDXFParam()->fUnites = DWGDXFParam::kAutomatique;
    p.GetDWGDXFParam()->fFacteurImport = EReel(0.125);
    Unite u;
    u.Initmm();
    u.Pattern() = EVStr("mine, in mm");
    // The default list holds 26 units, so the new one becomes number 27, counted from 1. ASSERT
    // leaves ChangeStored alone and not the test that called it, and it needs a void function.
    ASSERT_EQ(p.GetUniteListe()->StoreUnite(&u), 27u);
    // Erasing marks the unit and keeps its place: the list still counts 27 after the next launch,
    // and unit 2 then answers true to EstEffacable.
    p.GetUniteListe()->GetElement(2)->Effacer();
    p.GetUniteListe()->Unlock();
}

// googletest builds a new fixture object for each test, so each one has its own home, where no
// preference file exists until the test makes one.
class PreferenceAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClutMaps();
        // A user whose locale writes a decimal comma: the units of the fixtures.
        platform::system::OverrideDecimalSeparator(",");
    }
    // The separator, the preferences and the message writer are global to the process. They are
    // put back here, which googletest runs even when an ASSERT has ended the test body early.
    void TearDown() override {
        platform::system::OverrideDecimalSeparator(std::nullopt);
        PreferenceApp::ResetGlobalsPrefsKor();
        ResetMessageLineWriter();
    }
    fs::path PrefFile() const { return home.Preferences() / "KorUserApp.prf"; }
    ScopedXdgHome home;
};

} // namespace

TEST_F(PreferenceAppTest, FirstLaunchTakesTheDefaultsAndQuitWritesThemAsTheTableSays) {
    ASSERT_FALSE(fs::exists(PrefFile()));
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ASSERT_NE(gPref, nullptr);
    EXPECT_TRUE(fs::is_directory(home.Preferences())); // the "Kor" folder is made at launch

    // Colours 2, 4, 15, 5 and 0 of colour table 8.
    EXPECT_EQ(uint32_t(gPref->fCouleurPlan), 0x00BB00u);
    EXPECT_EQ(uint32_t(gPref->fCouleurSelection), 0xBB0000u);
    EXPECT_EQ(uint32_t(gPref->fCouleurFond), 0xFFFFFFu);
    EXPECT_EQ(uint32_t(gPref->fCouleurBoite), 0xCC00CCu);
    EXPECT_EQ(uint32_t(gPref->fCouleurCurseur), 0x000000u);
    EXPECT_EQ(uint32_t(gPref->fUniteCourante), 1u);
    EXPECT_EQ(gPref->fUniteSurface, PreferenceApp::kMetresCarres);
    EXPECT_EQ(gPref->fDecimalesSurface, 1);
    EXPECT_EQ(gPref->fDelaiRafraichissement.Get(), 1.0);
    EXPECT_EQ(gPref->fDelaiKbArret.Get(), 0.1);
    EXPECT_EQ(gPref->GetTexte(), "");
    EXPECT_EQ(int32_t(*gPref->GetModeDessin()), 1);
    EXPECT_EQ(gPref->fBoiteSelection, 0);
    EXPECT_EQ(gPref->fCadreFenetre, LongRect());
    EXPECT_EQ(gPref->GetUniteListe()->GetNbElem(), 26u);
    EXPECT_EQ(gPref->GetUniteListe()->GetType(), FourCC("UNIT"));
    // This global points into the record that gPref holds, so it is valid only between launch and
    // quit. That is why Release has to clear both.
    EXPECT_EQ(gPrefAppWindowFrame, &gPref->fCadreFenetre);

    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    EXPECT_EQ(gPref, nullptr);
    EXPECT_EQ(gPrefAppWindowFrame, nullptr);
    std::string bytes = ReadFileBytes(PrefFile());
    std::string expected = LoadHexFixture(kFixture);
    ASSERT_EQ(bytes.size(), expected.size());
    // A plain truth check with a dump of the first 331 bytes. The unit records after them take 26
    // x 10342 = 268892 bytes and would flood the report.
    EXPECT_TRUE(bytes == expected) << HexDump(bytes.substr(0, kUnitRecords));
    EXPECT_FALSE(fs::exists(home.State() / "Journal.txt")); // nothing to report
}

TEST_F(PreferenceAppTest, TheDefaultFileReadsBackIntoTheSamePreferences) {
    PutFile(PrefFile(), LoadHexFixture(kFixture));
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    EXPECT_TRUE(Written(*gPref) == LoadHexFixture(kFixture));
    EXPECT_EQ(gPref->GetUniteListe()->GetNbElem(), 26u);
}

TEST_F(PreferenceAppTest, EveryStoredFieldSurvivesQuitAndLaunch) {
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ChangeStored(*gPref);
    // These three get values away from their defaults, so that finding 0, an empty frame and 1
    // after the next launch proves they did not come from the file.
    gPref->fBoiteSelection = 1;          // not stored
    gPref->fCadreFenetre = {1, 2, 3, 4}; // kept by the documents, not here
    *gPref->GetModeDessin() = ELong(3);  // not stored
    // Taken before Release, because gPref is null afterwards.
    std::string first = Written(*gPref);
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    ASSERT_TRUE(ReadFileBytes(PrefFile()) == first);

    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    EXPECT_EQ(uint32_t(gPref->fCouleurCurseur), 0xD0E0F0u);
    EXPECT_EQ(gPref->GetTexte(), "Notes \x8E");
    EXPECT_EQ(gPref->fModeBiblio, PreferenceApp::kAbsolu);
    EXPECT_EQ(gPref->fDelaiKbArret.Get(), 0.25);
    EXPECT_EQ(uint32_t(gPref->fUniteCourante), 9u);
    EXPECT_EQ(gPref->fDecimalesVolume, 2);
    EXPECT_EQ(gPref->GetImportParam()->fTypes[4], 0);
    EXPECT_EQ(gPref->GetDWGDXFParam()->fUnites, DWGDXFParam::kAutomatique);
    UniteListe* units = gPref->GetUniteListe();
    ASSERT_EQ(units->GetNbElem(), 27u);
    EXPECT_TRUE(units->GetElement(2)->EstEffacable());
    std::string name;
    units->GetElement(27)->GetName(name);
    // The name has been copied into a string by now; no element pointer is used after Unlock.
    units->Unlock();
    EXPECT_EQ(name, "mine, in mm");
    EXPECT_EQ(gPref->fBoiteSelection, 0);
    EXPECT_EQ(gPref->fCadreFenetre, LongRect());
    EXPECT_EQ(int32_t(*gPref->GetModeDessin()), 1);
    // Covers the stored fields that the checks above do not name one by one.
    EXPECT_TRUE(Written(*gPref) == first);
}

TEST_F(PreferenceAppTest, QuitReplacesALongerFileWhole) {
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ChangeStored(*gPref); // 27 units
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    // The old content is read whole into the argument before PutFile opens, and so empties, the
    // same file.
    PutFile(PrefFile(), ReadFileBytes(PrefFile()) + std::string(5000, 'x'));

    // Another version: the defaults, and the quit writes this version's file, nothing after it.
    std::string longer = ReadFileBytes(PrefFile());
    // Codes are stored last character first, so byte 27, the end of the revision at byte 24, holds
    // its first character.
    longer[27] = '4';
    PutFile(PrefFile(), longer);
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    // The new file is more than 15000 bytes shorter than the old one: one unit of 10342 bytes
    // less, and no 5000 extra bytes. Writing over the old file without cutting it would leave a
    // tail.
    EXPECT_TRUE(ReadFileBytes(PrefFile()) == LoadHexFixture(kFixture));
}

TEST_F(PreferenceAppTest, AQuitWhoseWriteFailsKeepsTheOldFileByteForByte) {
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    const std::string old = ReadFileBytes(PrefFile());
    ASSERT_EQ(old, LoadHexFixture(kFixture));

    // The disk fills up a third of the way through the new file.
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ChangeStored(*gPref);
    const std::string changed = Written(*gPref);
    {
        // The new file holds 27 units of 10342 bytes, 279234 bytes for the records alone, so a
        // third of it ends past byte 93000, among the units. The budget lives only to the end of
        // this block; later writes have room again.
        ScopedWriteBudget budget(changed.size() / 3);
        // The quit returns 0 although the save failed. The failure is told in the journal and not
        // by the return value.
        ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    }
    EXPECT_TRUE(ReadFileBytes(PrefFile()) == old);
    EXPECT_NE(ReadFileBytes(home.State() / "Journal.txt").find("could not be saved (error -34)"),
              std::string::npos);
    // One entry in the folder, the old file: no partly written file remains beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Preferences()), fs::directory_iterator()),
              1);

    // With room, the same quit replaces the file.
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    // The launch has read the old file with its 26 units, so ChangeStored can add number 27 again.
    // On a list already changed its own check would fail.
    ChangeStored(*gPref);
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    EXPECT_TRUE(ReadFileBytes(PrefFile()) == changed);
}

TEST_F(PreferenceAppTest, DamagedFilesGiveTheDefaults) {
    const std::string good = LoadHexFixture(kFixture);
    const size_t end = good.size() - 4;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Overwrites as many bytes as it brings, so the file keeps its length and the later offsets
    // still hold.
    auto with = [&](size_t at, std::string_view replacement) {
        std::string b = good;
        b.replace(at, replacement.size(), replacement);
        return b;
    };
    auto withLength = [&](size_t at, int32_t v) {
        std::string b = good;
        PutInt32(b, at, v);
        return b;
    };
    // Codes appear as the file holds them, last character first: 4002 is 2004 and DRSU is USRD.
    // The text length counts the closing zero, so 1 to 256 are valid, and 0 and 257 lie just
    // outside. The unit chunk measures 4 + 26 x 10342 = 268896 bytes with its count; one case
    // claims 4 bytes more, another 27 units in the room of 26.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"another revision", with(24, "4000")},
        {"another kind of preferences", with(8, "DRSU")},
        {"another year, older", with(16, "4002")},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the colours", good.substr(0, 50)},
        {"cut in the text length", good.substr(0, kTextLength + 2)},
        {"cut in the intervals", good.substr(0, 150)},
        {"cut in the import settings", good.substr(0, kImport + 30)},
        {"cut in the unit tag", good.substr(0, kUnitTag + 2)},
        {"cut inside a unit", good.substr(0, kUnitRecords + 5000)},
        {"cut before the end mark", good.substr(0, end)},
        {"cut in the end mark", good.substr(0, end + 2)},
        {"wrong end mark", with(end, "XINI")},
        {"text length 0", withLength(kTextLength, 0)},
        {"text length above 256", withLength(kTextLength, 257)},
        {"negative text length", withLength(kTextLength, -1)},
        {"another chunk tag", with(kUnitTag, "XINU")},
        {"unit chunk longer than its units", withLength(kUnitTag + 4, 4 + 26 * 10342 + 4)},
        {"unit chunk claims more units", withLength(kUnitTag + 8, 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(PrefFile(), c.bytes);
        // A damaged file does not make the launch fail. The refusal shows only in gPref, which
        // must then write exactly the default file.
        ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
        ASSERT_NE(gPref, nullptr);
        EXPECT_TRUE(Written(*gPref) == good);
        EXPECT_EQ(gPrefAppWindowFrame, &gPref->fCadreFenetre);
        // Each case ends with Reset and not with Release, since Release is the quit that writes
        // the file.
        PreferenceApp::ResetGlobalsPrefsKor();
    }
}

TEST_F(PreferenceAppTest, AFailedReadChangesNothing) {
    // A file with every field changed but a wrong end mark: nothing of it is taken, not even
    // the fields read before the failure.
    PreferenceApp changed;
    ASSERT_EQ(changed.InitPreference(), 0);
    ChangeStored(changed);
    std::string bad = Written(changed);
    // The end mark comes last, so Read can find this file bad only after it has gone through every
    // field. It therefore has to hold back what it read until the mark is checked.
    bad.replace(bad.size() - 4, 4, "XINI");

    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    // The window frame is not stored here, so this value has to outlive both the refused read and
    // the accepted one.
    pref.fCadreFenetre = {5, 6, 7, 8};
    EXPECT_EQ(ReadBytes(pref, bad), PreferenceApp::kErrFichier);
    EXPECT_TRUE(Written(pref) == LoadHexFixture(kFixture));
    EXPECT_EQ(pref.fCadreFenetre, (LongRect{5, 6, 7, 8}));

    // The same file with its end mark takes every stored field, and only those.
    bad.replace(bad.size() - 4, 4, "INIF");
    int32_t left = -1;
    EXPECT_EQ(ReadBytes(pref, bad + "more", &left), 0);
    // Read stops after its end mark and leaves the four bytes of "more" unread.
    EXPECT_EQ(left, 4);
    EXPECT_TRUE(Written(pref) == Written(changed));
    EXPECT_EQ(pref.fCadreFenetre, (LongRect{5, 6, 7, 8}));
}

TEST_F(PreferenceAppTest, TextIsStoredWithItsLengthAndZero) {
    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    // "abc" is stored as the length 4, the three letters and a zero. 255 characters is the longest
    // text kept: with its zero it reaches the limit of 256 that Read accepts.
    for (const std::string& text : {std::string("abc"), std::string(255, 'z')}) {
        pref.SetTexte(text);
        std::string bytes = Written(pref);
        int32_t length = 0;
        std::memcpy(&length, bytes.data() + kTextLength, 4);
        EXPECT_EQ(length, int32_t(text.size()) + 1);
        EXPECT_EQ(bytes.substr(kTextLength + 4, text.size() + 1), text + '\0');
        PreferenceApp back;
        ASSERT_EQ(back.InitPreference(), 0);
        EXPECT_EQ(ReadBytes(back, bytes), 0);
        EXPECT_EQ(back.GetTexte(), text);
    }
    // A longer text is cut and not refused: 255 of the 300 characters stay.
    pref.SetTexte(std::string(300, 'y'));
    EXPECT_EQ(pref.GetTexte(), std::string(255, 'y'));
}

TEST_F(PreferenceAppTest, AFailedWriteIsReportedInTheJournalUntilAMessageLineIsInstalled) {
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    fs::create_directories(PrefFile()); // a folder where the file should be: it cannot be written
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    EXPECT_EQ(gPref, nullptr);
    std::string journal = ReadFileBytes(home.State() / "Journal.txt");
    // One dated line: "%d/%m/%Y-%H:%M:%S", a tab, the notice and a space, a line feed.
    ASSERT_GT(journal.size(), 20u);
    // The date takes 10 characters, a dash 1 and the time 8, so the tab lies at 19 and the notice
    // starts at 20.
    const std::string date = journal.substr(0, 19);
    EXPECT_EQ(date[2], '/');
    EXPECT_EQ(date[5], '/');
    EXPECT_EQ(date[10], '-');
    EXPECT_EQ(date.find_first_not_of("0123456789/-:"), std::string::npos) << date;
    EXPECT_EQ(journal[19], '\t');
    EXPECT_EQ(journal.find("The application preferences could not be saved"), 20u) << journal;
    EXPECT_NE(journal.find("KorUserApp.prf \n"), std::string::npos) << journal;
    // The only line feed is the last byte, so the launch and the quit together wrote one line.
    EXPECT_EQ(journal.find('\n'), journal.size() - 1);

    // The writer below captures nothing, and a static vector can be reached without a capture. It
    // outlives the test, hence the clear in case the test is run again in the same process.
    static std::vector<std::string> shown;
    shown.clear();
    gMessageLineWriter = [](const std::string& text) { shown.push_back(text); };
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    // One message for a launch and a quit: finding a folder in place of the file at launch is not
    // reported, the failed save is.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("could not be saved"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(home.State() / "Journal.txt"), journal); // no second line
}

TEST_F(PreferenceAppTest, InterruptPollingFollowsThePreference) {
    ev::FakeClock clock;
    clock.ticks = 1000;
    ev::InstallClock(&clock);
    ev::ReleaseAllKeys();
    ResetKbArret();
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    gPref->fDelaiKbArret = EReel(1.0); // 60 ticks

    KbArretStart(0);
    ev::SetKeyDown(ev::kKeyEscape, true);
    // The clock counts 60 ticks a second. After 59 the delay of one second has not passed; the
    // next tick completes it.
    clock.Advance(59);
    EXPECT_FALSE(KbArret());
    clock.Advance(1);
    EXPECT_TRUE(KbArret());
    KbArretEnd();

    // Without the preferences, the default 0.1 second again.
    PreferenceApp::ResetGlobalsPrefsKor();
    ResetKbArret();
    KbArretStart(0);
    // Escape is still held down from the first part, and 0.1 second is 6 ticks, so the first poll
    // already answers true.
    clock.Advance(6);
    EXPECT_TRUE(KbArret());
    KbArretEnd();

    // The clock is a local object, so it has to be taken out before the test returns and destroys
    // it.
    ev::InstallClock(nullptr);
    ev::ReleaseAllKeys();
    ResetKbArret();
}

TEST_F(PreferenceAppTest, AngleLimits) {
    EXPECT_EQ(InitGlobals(), 0);
    // The limits are compared for equality, so they must be the very doubles of pi and zero and
    // not values near them. GetAngleIntervalleMini gives -pi for gAngleMin and gAngleZero, and pi
    // for gAngleMax.
    EXPECT_EQ(gAngleMin.GetAngleRadian(), -std::numbers::pi);
    EXPECT_EQ(gAngleMin.GetAngleIntervalleMini(), -std::numbers::pi);
    EXPECT_EQ(gAngleZero.GetAngleRadian(), 0.0);
    EXPECT_EQ(gAngleZero.GetAngleIntervalleMini(), -std::numbers::pi);
    EXPECT_EQ(gAngleMax.GetAngleRadian(), std::numbers::pi);
    EXPECT_EQ(gAngleMax.GetAngleIntervalleMini(), std::numbers::pi);
    // Turning radians into degrees can round, so this check allows the few last-place units of
    // EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(gAngleMax.GetAngleDegres(), 180.0);
    EXPECT_EQ(ReleaseGlobals(), 0);
}
