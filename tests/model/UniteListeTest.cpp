// The application's list of units of length: the built-in units, the stored entries, the unit
// that cannot be erased, and adding a unit through the unit dialog.

#include "model/lists/UniteListe.h"

#include "model/settings/PreferenceApp.h"
#include "model/services/Questions.h"

#include "foundation/ELBDD.h"
#include "foundation/TKorFile.h"

#include "platform/system/Locale.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string NameOf(UniteListe& list, uint32_t id) {
    std::string name;
    if (ElemListe* e = list.GetElement(id)) e->GetName(name);
    list.Unlock();
    return name;
}

class UniteListeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A user whose locale writes a decimal comma, unless a test says otherwise.
        platform::system::OverrideDecimalSeparator(",");
        ASSERT_EQ(list.IListe(UniteListe::kType, nullptr, UniteListe::kInitialSize), 0);
    }
    void TearDown() override {
        platform::system::OverrideDecimalSeparator(std::nullopt);
        ElemUnite::ResetUniteDialog();
        UniteListe::ResetHooks();
        ResetQuestionWindows();
        ELBDD::ResetUnit();
    }
    UniteListe list;
};

// What the scripted dialogs see and do.
struct Script {
    std::vector<std::string> names;  // the name each pass of the unit dialog gives
    std::vector<bool> confirms;      // OK or cancel, per pass
    std::vector<int32_t> answers;    // the answers to the two-button question, in turn
    std::vector<std::string> shown;  // the patterns the dialog was opened with
    std::vector<std::string> shared; // the shared length unit's pattern while it was open
    std::vector<std::string> asked;  // the questions' texts
    size_t pass = 0;
    size_t question = 0;
};
Script* gScript = nullptr;

bool ScriptedUnitDialog(TKorDoc*, Unite& unit) {
    Script& s = *gScript;
    s.shown.emplace_back(unit.GetNamePtr());
    s.shared.emplace_back(ELBDD::GetUnit()->GetNamePtr());
    size_t i = s.pass++;
    if (i < s.names.size()) unit.Pattern() = EVStr(s.names[i]);
    return i < s.confirms.size() && s.confirms[i];
}

int32_t ScriptedQuestion(const std::string& text) {
    Script& s = *gScript;
    s.asked.push_back(text);
    return s.question < s.answers.size() ? s.answers[s.question++] : kQuestionAnnuler;
}

} // namespace

// The built-in units of a new user's preferences, their decimal units written with the
// separator of the user's locale: a comma under a French or German locale, a point under the C
// or an English one (before, a comma whatever the locale).
TEST_F(UniteListeTest, TheBuiltInUnitsInTheirOrderWithTheLocalesSeparator) {
    for (const char* separateur : {",", "."}) {
        SCOPED_TRACE(separateur);
        platform::system::OverrideDecimalSeparator(separateur);
        UniteListe list;
        ASSERT_EQ(list.IListe(UniteListe::kType, nullptr, UniteListe::kInitialSize), 0);
        ASSERT_EQ(list.AddSomeUnit(), 0);
        const auto avec = [&](std::string texte) {
            for (char& c : texte)
                if (c == ',') c = separateur[0];
            return texte;
        };
        const char* const names[UniteListe::kNbBuiltIn] = {
            "X,X cm",      "X mm",        "X cm",        "X,XX mm",      "X,XX m",
            "X,XXX m",     "X X/2 cm",    "X' X X/2\"",  "X' X X/4\"",   "X' X X/8\"",
            "X' X X/16\"", "X' X X/32\"", "X' X X/64\"", "X' X X/128\"", "X' X X/256\"",
            "X X/2\"",     "X X/4\"",     "X X/8\"",     "X X/16\"",     "X X/32\"",
            "X X/64\"",    "X X/128\"",   "X X/256\"",   "X' X\"",       "X,XXX'",
            "X,XX\""};
        ASSERT_EQ(list.GetNbElem(), uint32_t(UniteListe::kNbBuiltIn));
        for (uint32_t id = 1; id <= list.GetNbElem(); ++id)
            EXPECT_EQ(NameOf(list, id), avec(names[id - 1])) << "unit " << id;

        // The entries hold the presets themselves: they format as the presets do, and read a
        // length typed with either separator.
        struct Sample {
            uint32_t id;
            double value;
            const char* text;
        } samples[] = {{1, 12345, "12,3"},        {6, 123456, "1,235"},     {7, 1500, "1 1/2cm"},
                       {11, 77470, "2' 6 1/2\""}, {18, 13652.5, "5 3/8\""}, {24, 100000, "3' 3\""},
                       {25, 30480, "1,000'"}};
        for (const Sample& s : samples) {
            auto* entry = list.GetElement<ElemUnite>(s.id);
            std::string text;
            entry->GetUnitePtr()->NumToPouce(s.value, text);
            EXPECT_EQ(text, avec(s.text)) << "unit " << s.id;
            list.Unlock();
        }
        auto* cm = list.GetElement<ElemUnite>(1);
        for (const char* tape : {"12,3", "12.3"}) {
            double v = 0;
            cm->GetUnitePtr()->PouceToNum(tape, &v);
            EXPECT_DOUBLE_EQ(v, 12300) << tape;
        }
        list.Unlock();
    }
}

TEST_F(UniteListeTest, StoredUnitIsAnExactCopy) {
    // A copy through IUnite keeps four characters of each part text; the stored unit keeps them
    // whole, with their limits.
    Unite unit;
    unit.Initcm();
    unit.UnitText() = EVStr(" decimal ");
    unit.EndText().SetLimits(0, 40);
    uint32_t id = list.StoreUnite(&unit);
    ASSERT_EQ(id, 1u);
    auto* entry = list.GetElement<ElemUnite>(id);
    EXPECT_EQ(entry->GetUnitePtr()->UnitText().Text(), " decimal ");
    EXPECT_EQ(entry->GetUnitePtr()->EndText().Max(), 40);
    EXPECT_EQ(entry->GetTaille(), uint32_t(sizeof(ElemUnite)));
    EXPECT_FALSE(entry->EstEffacable());
    list.Unlock();
}

TEST_F(UniteListeTest, TheCurrentUnitCannotBeErased) {
    ASSERT_EQ(list.AddSomeUnit(), 0);
    auto notUsed = [&](uint32_t id) {
        bool answer = list.GetElement(id)->IsNotUsed(nullptr);
        list.Unlock();
        return answer;
    };
    for (uint32_t id : {1u, 3u, 26u})
        EXPECT_TRUE(notUsed(id)) << "no preferences, unit " << id;

    PreferenceApp pref;
    pref.fUniteCourante = EULong(3);
    gPref = &pref;
    for (uint32_t id = 1; id <= 26; ++id)
        EXPECT_EQ(notUsed(id), id != 3) << id;
    gPref = nullptr;
}

TEST_F(UniteListeTest, ListChunkRoundTripKeepsTheErasedMark) {
    ASSERT_EQ(list.AddSomeUnit(), 0);
    list.GetElement(2)->Effacer();
    list.Unlock();
    int32_t need = 0;
    list.DoNeedDiskSpace(need);
    EXPECT_EQ(need, 12 + 10342 * 26);
    std::string bytes =
        BytesWrittenBy([&](TKorFile* f) { return list.WriteListe(f, UniteListe::kType); });
    ASSERT_EQ(bytes.size(), size_t(need));
    EXPECT_EQ(bytes[12], '\0');         // entry 1: not erased
    EXPECT_EQ(bytes[12 + 10342], '\1'); // entry 2: erased

    UniteListe back;
    ASSERT_EQ(back.IListe(UniteListe::kType, nullptr, UniteListe::kInitialSize), 0);
    EXPECT_EQ(ReadFromBytes(bytes.substr(4), [&](TKorFile* f) { return back.ReadListe(f); }), 0);
    ASSERT_EQ(back.GetNbElem(), 26u);
    EXPECT_TRUE(back.GetElement(2)->EstEffacable());
    back.Unlock();
    EXPECT_EQ(NameOf(back, 17), "X X/4\"");
    EXPECT_TRUE(BytesWrittenBy(
                    [&](TKorFile* f) { return back.WriteListe(f, UniteListe::kType); }) == bytes);

    // A chunk cut inside its last entry is refused and the list keeps what it held.
    EXPECT_NE(ReadFromBytes(bytes.substr(4, bytes.size() - 100),
                            [&](TKorFile* f) { return back.ReadListe(f); }),
              0);
    EXPECT_EQ(back.GetNbElem(), 26u);
}

TEST_F(UniteListeTest, AnEntryIsItsErasedMarkThenItsUnitInThatOrder) {
    const std::string fixture = LoadHexFixture("model/ElemUnite-pouce16-efface.hex");
    ASSERT_EQ(fixture.size(), size_t(ElemUnite::kDiskSize));
    ElemUnite entry;
    int32_t left = -1;
    EXPECT_EQ(ReadFromBytes(
                  fixture, [&](TKorFile* f) { return entry.Read(f); }, &left),
              0);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(entry.EstEffacable());
    std::string name;
    entry.GetName(name);
    EXPECT_EQ(name, "X' X X/16\"");
    EXPECT_TRUE(BytesWrittenBy([&](TKorFile* f) { return entry.Write(f); }) == fixture);
    std::string text;
    entry.GetUnitePtr()->NumToPouce(77470, text);
    EXPECT_EQ(text, "2' 6 1/2\"");
}

TEST_F(UniteListeTest, WithoutTheUnitDialogAddingIsCancelled) {
    ASSERT_EQ(list.AddSomeUnit(), 0);
    EXPECT_EQ(list.DialAdd(nullptr), 0u);
    EXPECT_EQ(list.GetNbElem(), 26u);
    EXPECT_EQ(list.GetLockCount(), 0);
    auto* entry = list.GetElement<ElemUnite>(1);
    EXPECT_EQ(entry->Edit(nullptr), 0);
    list.Unlock();
}

TEST_F(UniteListeTest, DialogAddsANewUnitStartingFromTheDocumentUnit) {
    ASSERT_EQ(list.AddSomeUnit(), 0);
    static Unite docUnit;
    docUnit.Initm1000();
    UniteListe::gFrontDoc = [] { return reinterpret_cast<TKorDoc*>(&docUnit); };
    UniteListe::gDocUnite = [](TKorDoc* doc) -> const Unite* {
        return doc == reinterpret_cast<TKorDoc*>(&docUnit) ? &docUnit : nullptr;
    };
    Script script;
    script.names = {"metres, three decimals"};
    script.confirms = {true};
    gScript = &script;
    ElemUnite::gUniteDialog = &ScriptedUnitDialog;

    EXPECT_EQ(list.DialAdd(nullptr), 27u);
    EXPECT_EQ(NameOf(list, 27), "metres, three decimals");
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0], "X,XXX m");  // the front document's unit
    EXPECT_EQ(script.shared[0], "X,XXX m"); // shared while the dialog is open
    EXPECT_EQ(std::string(ELBDD::GetUnit()->GetNamePtr()), "X,X cm"); // then restored
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.GetLockCount(), 0);
    gScript = nullptr;
}

TEST_F(UniteListeTest, ANameAlreadyTakenAsksWhetherToKeepTheExistingUnit) {
    ASSERT_EQ(list.AddSomeUnit(), 0);
    ElemUnite::gUniteDialog = &ScriptedUnitDialog;
    gQuestionWindow2 = &ScriptedQuestion;
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<bool> confirms;
        std::vector<int32_t> answers;
        uint32_t expected;
        uint32_t count;
        size_t questions;
    } cases[] = {
        {"taken, kept", {"X mm"}, {true}, {kQuestionOK}, 2, 26, 1},
        {"taken, edited again, then new", {"X mm", "X mm 2"}, {true, true}, {0}, 27, 27, 1},
        {"taken, edited again, then cancelled", {"X mm", "other"}, {true, false}, {0}, 2, 26, 1},
        {"cancelled at once", {"new"}, {false}, {}, 0, 26, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UniteListe units;
        ASSERT_EQ(units.IListe(UniteListe::kType, nullptr, UniteListe::kInitialSize), 0);
        ASSERT_EQ(units.AddSomeUnit(), 0);
        Script script;
        script.names = c.names;
        script.confirms = c.confirms;
        script.answers = c.answers;
        gScript = &script;
        EXPECT_EQ(units.DialAdd(nullptr), c.expected);
        EXPECT_EQ(units.GetNbElem(), c.count);
        EXPECT_EQ(units.GetLockCount(), 0);
        ASSERT_EQ(script.asked.size(), c.questions);
        if (c.questions) {
            EXPECT_NE(script.asked[0].find("\"X mm\""), std::string::npos);
        }
        // Without a document the dialog starts from the centimetre unit.
        EXPECT_EQ(script.shown[0], "X,X cm");
        gScript = nullptr;
    }
}

TEST_F(UniteListeTest, EditKeepsFourCharactersOfEachPartText) {
    ASSERT_EQ(list.AddSomeUnit(), 0);
    ElemUnite::gUniteDialog = [](TKorDoc*, Unite& unit) {
        unit.UnitText() = EVStr("abcdefg");
        unit.Pattern() = EVStr("a long pattern stays whole");
        return true;
    };
    auto* entry = list.GetElement<ElemUnite>(1);
    EXPECT_EQ(entry->Edit(nullptr), 1);
    EXPECT_EQ(entry->GetUnitePtr()->UnitText().Text(), "abcd");
    EXPECT_EQ(std::string(entry->GetUnitePtr()->GetNamePtr()), "a long pattern stays whole");
    list.Unlock();
}
