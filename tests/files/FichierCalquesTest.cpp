// The layer-set text file: written byte for byte as the hand-made fixture, read back by its line
// rules (comments, short lines, the end mark, erased and damaged records, long names), in replace
// and add modes, and written through a temporary file.

#include "files/FichierCalques.h"

#include "files/FichierTestSupport.h"
#include "model/database/BaseDD.h"
#include "model/lists/LCalque.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kSession = "Thu Mar  5 09:07:42 2026 ";

std::string Fixture(const char* name) {
    return ReadFileBytes(std::filesystem::path(KOR_FIXTURES) / "files" / name);
}

void Ajoute(LCalque& calques, const char* name, int16_t state) {
    const uint32_t id = calques.AddECalque(name);
    ASSERT_NE(id, 0u);
    static_cast<ECalque*>(calques.GetElement(id))->SetState(state);
    calques.Unlock();
}

// Every slot as "name/state" plus "x" when erased, for comparisons.
std::vector<std::string> Etat(LCalque& calques) {
    std::vector<std::string> slots;
    for (uint32_t id = 1; id <= calques.GetNbElem(); ++id) {
        auto* layer = static_cast<ECalque*>(calques.GetElement(id));
        std::string name;
        layer->GetName(name);
        slots.push_back(name + "/" + std::to_string(layer->GetState()) +
                        (layer->EstEffacable() ? "x" : ""));
    }
    calques.Unlock();
    return slots;
}

FichierCalques::Lecture Lis(LCalque& calques, const std::string& text, bool ajouter) {
    std::istringstream in(text);
    return FichierCalques::Lire(calques, in, ajouter);
}

TEST(FichierCalques, WritesTheRecordsOfEverySlotAsTheFixture) {
    LCalque calques;
    Ajoute(calques, "0", ECalque::kActif);
    Ajoute(calques, "walls", ECalque::kCache);
    EXPECT_EQ(FichierCalques::Texte(calques, kSession), Fixture("Calques-deux.txt"));
}

TEST(FichierCalques, ErasedSlotsAreWrittenWithTheStateTheyHold) {
    // A slot erased when the document was read holds state 4; one erased since keeps its state.
    LCalque calques;
    Ajoute(calques, "read erased", 4);
    Ajoute(calques, "erased now", ECalque::kVisible);
    static_cast<ECalque*>(calques.GetElement(2))->Effacer();
    calques.Unlock();
    const std::string text = FichierCalques::Texte(calques, kSession);
    EXPECT_NE(text.find("\tLAYERS[]: 00001\t0x4\tread erased\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tLAYERS[]: 00002\t0x2\terased now\n"), std::string::npos) << text;
}

TEST(FichierCalques, ReadingFollowsTheLineRulesAndReportsDamagedLines) {
    LCalque calques;
    Ajoute(calques, "kept name", ECalque::kCache);
    const FichierCalques::Lecture lecture = Lis(calques, Fixture("Calques-lecture.txt"), false);
    // Slot 1 replaced; the state 4 record takes no slot; lines 8 (state 7) and 9 (no numbers)
    // are damaged; the bare keyword and the decimal state count; the 40-character name keeps
    // 31; "FINAL" ends the reading before the last record.
    EXPECT_EQ(Etat(calques), (std::vector<std::string>{"ground floor/2",
                                                       "0123456789abcdefghijklmnopqrstu/3",
                                                       "crlf name/1"}));
    EXPECT_EQ(lecture.pris, 3u);
    EXPECT_EQ(lecture.ajoutes, 2u);
    EXPECT_EQ(lecture.lignesEndommagees, (std::vector<int32_t>{8, 9}));
}

TEST(FichierCalques, ReplaceAndAddModesAfterARoundTrip) {
    LCalque source;
    Ajoute(source, "0", ECalque::kActif);
    Ajoute(source, "walls", ECalque::kCache);
    const std::string text = FichierCalques::Texte(source, kSession);

    struct Case {
        bool ajouter;
        std::vector<std::string> attendu;
    };
    for (const Case& c : {Case{false, {"0/1", "walls/3", "third/2"}},
                          Case{true, {"a/2", "b/1", "third/2", "0/1", "walls/3"}}}) {
        SCOPED_TRACE(c.ajouter);
        LCalque calques;
        Ajoute(calques, "a", ECalque::kVisible);
        Ajoute(calques, "b", ECalque::kActif);
        Ajoute(calques, "third", ECalque::kVisible);
        const FichierCalques::Lecture lecture = Lis(calques, text, c.ajouter);
        EXPECT_EQ(lecture.pris, 2u);
        EXPECT_TRUE(lecture.lignesEndommagees.empty());
        EXPECT_EQ(Etat(calques), c.attendu);
    }
}

TEST(FichierCalques, ReplacingTakesAnErasedSlotBackIntoUse) {
    LCalque calques;
    Ajoute(calques, "old", ECalque::kActif);
    static_cast<ECalque*>(calques.GetElement(1))->Effacer();
    calques.Unlock();
    Lis(calques, "\tLAYERS[]: 00001\t0x2\tnew\n", false);
    EXPECT_EQ(Etat(calques), (std::vector<std::string>{"new/2"}));
}

TEST(FichierCalques, OnlyTheFirst254CharactersOfALineAreLookedAt) {
    // Numbers beyond the 254th character are not seen: the record is damaged. A long name is cut
    // as any name.
    std::string text = "LAYERS[]:" + std::string(250, ' ') + "1\t0x1\tfar\n";
    text += "\tLAYERS[]: 00001\t0x1\t" + std::string(300, 'n') + "\n";
    text += "LAYERS[]:" + std::string(230, ' ') + "1\t0x2\tnear\n";
    LCalque calques;
    const FichierCalques::Lecture lecture = Lis(calques, text, false);
    EXPECT_EQ(lecture.lignesEndommagees, (std::vector<int32_t>{1}));
    EXPECT_EQ(Etat(calques), (std::vector<std::string>{std::string(31, 'n') + "/1", "near/2"}));
}

TEST(FichierCalques, WritingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "layers.txt";
    {
        std::ofstream old(path);
        old << "an older file that is much longer than the new one will be, to be replaced\n";
    }
    LCalque calques;
    Ajoute(calques, "0", ECalque::kActif);
    ASSERT_EQ(FichierCalques::Ecrire(calques, path), 0);
    const std::string bytes = ReadFileBytes(path);
    // The session line holds the present time; the rest is the records.
    ASSERT_EQ(bytes.rfind("//Session : ", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.find("\n\n//\t'state'")),
              "\n\n//\t'state': enabled=1|shown=2|hidden=3\n//\t'name' : 32 characters max \n"
              "//\tLAYERS[]: index\tstate name\n\tLAYERS[]: 00001\t0x1\t0\n\nFIN\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    // A folder that does not exist: an error, nothing made.
    EXPECT_NE(FichierCalques::Ecrire(calques, folder.Path() / "none" / "layers.txt"), 0);
    FichierCalques::Lecture lecture;
    EXPECT_NE(FichierCalques::Lire(calques, folder.Path() / "missing.txt", false, &lecture), 0);
    EXPECT_EQ(Etat(calques), (std::vector<std::string>{"0/1"}));
}

using files_tests::AvecLancement;
using files_tests::DocTest;
using files_tests::Ecrit;

class FichierCalquesDocument : public AvecLancement {};

TEST_F(FichierCalquesDocument, LayersOfADocumentAreCopiedOnlyWhenItReadsWhole) {
    TempFolder folder;
    DocTest other;
    LCalque& theirs = *other.base->GetListeCalque();
    const std::vector<std::string> before = Etat(theirs);
    Ajoute(theirs, "roof", ECalque::kCache);
    Ajoute(theirs, "gone", ECalque::kActif);
    static_cast<ECalque*>(theirs.GetElement(theirs.GetNbElem()))->Effacer();
    theirs.Unlock();
    const std::filesystem::path path = folder.Path() / "other.kor";
    const std::string bytes = Ecrit(other);
    { std::ofstream(path, std::ios::binary) << bytes; }
    const std::filesystem::path damaged = folder.Path() / "damaged.kor";
    { std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() - 40); }
    ASSERT_TRUE(FichierCalques::EstDocument(path));
    EXPECT_FALSE(FichierCalques::EstDocument(std::filesystem::path(KOR_FIXTURES) / "files" /
                                             "Calques-deux.txt"));

    // Their layers but the erased one, after ours or in their place.
    std::vector<std::string> copied = before;
    copied.push_back("roof/3");
    for (bool ajouter : {true, false}) {
        SCOPED_TRACE(ajouter);
        LCalque ours;
        Ajoute(ours, "mine", ECalque::kVisible);
        FichierCalques::Lecture lecture;
        ASSERT_EQ(FichierCalques::LireDocument(ours, path, ajouter, &lecture), 0);
        std::vector<std::string> expected = copied;
        if (ajouter) expected.insert(expected.begin(), "mine/2");
        EXPECT_EQ(Etat(ours), expected);
        EXPECT_EQ(lecture.ajoutes, uint32_t(copied.size()));

        // A document cut short changes nothing.
        LCalque kept;
        Ajoute(kept, "mine", ECalque::kVisible);
        EXPECT_NE(FichierCalques::LireDocument(kept, damaged, ajouter, &lecture), 0);
        EXPECT_EQ(Etat(kept), (std::vector<std::string>{"mine/2"}));
    }
}

} // namespace
