#include "elements/drafting/Fontes.h"

#include "elements/drafting/Drafting.h"
#include "foundation/EValue.h"
#include "model/elements/ElemTypeTable.h"
#include "model/settings/ImportParam.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kLong80 = std::string(60, 'L') + " Extra Condensed Bold Obl"; // 85 characters
const std::string kLong300(300, 'W');

// Fonts fed to the table: duplicate names and references, brackets in a name, a "<x" prefix,
// names over 63 characters and one too long for an entry.
std::vector<Fontes::FonteSysteme> Connues() {
    return {
        {"Geneva", 3},   {"Helvetica (Bold) [x]", 21},
        {"<xTimes", 20}, {"Geneva", 99},
        {"Courier", 3},  {kLong80, 7},
        {kLong300, -8},  {"<", 5},
    };
}

class FontesTest : public ::testing::Test {
protected:
    void SetUp() override { Fontes::SetSource(Connues); }
    void TearDown() override { ResetFontes(); }
};

int16_t Ind(const EShort& v) {
    EShort copy = v;
    return int16_t(copy);
}

} // namespace

TEST_F(FontesTest, EntriesAreMadeFromTheSourceInTheDocumentedFormat) {
    Fontes f;
    EXPECT_FALSE(f.IsReady());
    EXPECT_EQ(f.Init(), 0);
    ASSERT_TRUE(f.IsReady());
    EXPECT_EQ(f.GetEntryCount(), 8);
    EXPECT_EQ(f.GetNameCount(), 8);

    std::string entry;
    EXPECT_EQ(f.Get(1, entry), 0);
    EXPECT_EQ(entry, "Geneva\r(3)[0]");
    EXPECT_EQ(f.Get(2, entry), 0);
    EXPECT_EQ(entry, "Helvetica (Bold) [x]\r(21)[0]");

    // The parts are found from the end: a name with brackets reads back whole.
    int16_t ref = -1, type = -1;
    std::string name;
    EXPECT_EQ(f.Get(2, &ref, &type, &name), 0);
    EXPECT_EQ(ref, 21);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(name, "Helvetica (Bold) [x]");

    // A name longer than 63 characters stays whole in its entry.
    EXPECT_EQ(f.GetIndName(6, name), 0);
    EXPECT_EQ(name, kLong80);
    // A name too long for an entry is cut there; the reference is kept.
    EXPECT_EQ(f.Get(7, entry), 0);
    EXPECT_EQ(entry.size(), 255u);
    EXPECT_EQ(entry, std::string(255 - 8, 'W') + "\r(-8)[0]");
    EXPECT_EQ(f.GetReference(7, &ref), 0);
    EXPECT_EQ(ref, -8);

    // Outside the entries: 1, empty text and 0.
    for (int i : {0, 9, -1}) {
        SCOPED_TRACE(i);
        entry = "x";
        EXPECT_EQ(f.Get(i, entry), 1);
        EXPECT_EQ(entry, "");
        EXPECT_EQ(f.Get(i, &ref, &type, &name), 1);
        EXPECT_EQ(ref, 0);
        EXPECT_EQ(type, 0);
        EXPECT_EQ(name, "");
    }
}

TEST_F(FontesTest, RowsAndLookUps) {
    Fontes f;
    f.Init();
    std::string name;
    int16_t ref = -1;
    EShort ind;

    // Index to reference and name; outside the rows 0 and the empty name, answered 0.
    EXPECT_EQ(f.IndToRef(2, &ref), 0);
    EXPECT_EQ(ref, 21);
    for (int16_t i : {int16_t(0), int16_t(9), int16_t(-3)}) {
        SCOPED_TRACE(i);
        ref = -1;
        name = "x";
        EXPECT_EQ(f.IndToRef(i, &ref), 0);
        EXPECT_EQ(ref, 0);
        EXPECT_EQ(f.IndToName(i, name), 0);
        EXPECT_EQ(name, "");
    }

    // "<x" and the name after it.
    EXPECT_EQ(f.IndToName(3, name), 0);
    EXPECT_EQ(name, "Times");
    EXPECT_EQ(f.NameToRef("Times", &ref), 0);
    EXPECT_EQ(ref, 20);
    EXPECT_EQ(f.NameToInd("Times", &ind), 0);
    EXPECT_EQ(Ind(ind), 3);
    EXPECT_EQ(f.NameToRef("<xTimes", &ref), 1);
    EXPECT_EQ(ref, 0);
    // A lone '<' is the empty name.
    EXPECT_EQ(f.IndToName(8, name), 0);
    EXPECT_EQ(name, "");

    // Duplicates: the first row wins.
    EXPECT_EQ(f.NameToInd("Geneva", &ind), 0);
    EXPECT_EQ(Ind(ind), 1);
    EXPECT_EQ(f.NameToRef("Geneva", &ref), 0);
    EXPECT_EQ(ref, 3);
    EXPECT_EQ(f.RefToInd(3, &ind), 0);
    EXPECT_EQ(Ind(ind), 1);
    EXPECT_EQ(f.RefToInd(99, &ind), 0);
    EXPECT_EQ(Ind(ind), 4);

    // A long name's row holds its first 63 characters, by which alone it is found.
    EXPECT_EQ(f.IndToName(6, name), 0);
    EXPECT_EQ(name, kLong80.substr(0, 63));
    EXPECT_EQ(f.NameToRef(kLong80.substr(0, 63), &ref), 0);
    EXPECT_EQ(ref, 7);
    EXPECT_EQ(f.NameToRef(kLong80, &ref), 1);
    EXPECT_EQ(f.NameToInd(std::string(63, 'W'), &ind), 0);
    EXPECT_EQ(Ind(ind), 7);

    // Misses: exact and case-sensitive; out stays 0.
    EXPECT_EQ(f.NameToRef("geneva", &ref), 1);
    EXPECT_EQ(ref, 0);
    EXPECT_EQ(f.NameToInd("Gene", &ind), 1);
    EXPECT_EQ(Ind(ind), 0);
    EXPECT_EQ(f.RefToInd(4, &ind), 1);
    EXPECT_EQ(Ind(ind), 0);
}

TEST_F(FontesTest, ATableThatIsNotReadyOrEmptyFindsNothing) {
    Fontes pasPret; // never initialised
    std::string text = "x";
    int16_t ref = -1;
    EShort ind(5);
    EXPECT_EQ(pasPret.GetFontesSysteme(), 1);
    EXPECT_EQ(pasPret.GenerateNamesListe(), 1);
    EXPECT_EQ(pasPret.Get(1, text), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(pasPret.IndToRef(1, &ref), 1);
    EXPECT_EQ(pasPret.IndToName(1, text), 1);
    EXPECT_EQ(pasPret.RefToInd(3, &ind), 1);
    EXPECT_EQ(pasPret.NameToRef("Geneva", &ref), 1);
    EXPECT_EQ(pasPret.NameToInd("Geneva", &ind), 1);

    Fontes::SetSource([] { return std::vector<Fontes::FonteSysteme>{}; });
    Fontes vide;
    EXPECT_EQ(vide.Init(), 0);
    EXPECT_TRUE(vide.IsReady());
    EXPECT_EQ(vide.GetEntryCount(), 0);
    EXPECT_EQ(vide.GenerateNamesListe(), 1);
    ref = -1;
    EXPECT_EQ(vide.IndToRef(1, &ref), 0);
    EXPECT_EQ(ref, 0);
    EXPECT_EQ(vide.NameToInd("Geneva", &ind), 1);
    EXPECT_EQ(Ind(ind), 0);

    // A second Init keeps the table as it was.
    Fontes f;
    Fontes::SetSource(Connues);
    f.Init();
    Fontes::SetSource([] { return std::vector<Fontes::FonteSysteme>{{"Other", 1}}; });
    EXPECT_EQ(f.Init(), 0);
    EXPECT_EQ(f.GetEntryCount(), 8);
}

TEST_F(FontesTest, TheApplicationTableListsThePlatformFonts) {
    Fontes::ResetSource();
    ASSERT_EQ(gFontes, nullptr);
    ASSERT_EQ(CreerFontes(), 0);
    ASSERT_NE(gFontes, nullptr);
    ASSERT_TRUE(gFontes->IsReady());
    ASSERT_GT(gFontes->GetNameCount(), 0);
    // References are the families' positions: index and reference agree.
    for (int16_t i = 1; i <= gFontes->GetNameCount(); ++i) {
        int16_t ref = 0;
        gFontes->IndToRef(i, &ref);
        ASSERT_EQ(ref, i);
    }
    EShort ind;
    EXPECT_EQ(gFontes->NameToInd("DejaVu Sans Mono", &ind), 0);
    std::string name;
    gFontes->IndToName(Ind(ind), name);
    EXPECT_EQ(name, "DejaVu Sans Mono");

    ResetFontes();
    EXPECT_EQ(gFontes, nullptr);
}

// New import settings take their two fonts from the table through the look-ups installed with
// the table (the launch makes it before the application preferences): "Times" by name, the
// system font of reference 0 by reference; both stay 1 while there is no table.
TEST_F(FontesTest, NewImportSettingsLookTheirFontsUpInTheTableOnceItIsMade) {
    {
        ImportParam avant;
        EXPECT_EQ(Ind(avant.fPolice1), 1);
        EXPECT_EQ(Ind(avant.fPolice2), 1);
    }
    Fontes::SetSource([] {
        return std::vector<Fontes::FonteSysteme>{{"Geneva", 3}, {"Times", 20}, {"Chicago", 0}};
    });
    ASSERT_EQ(CreerFontes(), 0);
    {
        ImportParam p;
        EXPECT_EQ(Ind(p.fPolice1), 2);
        EXPECT_EQ(Ind(p.fPolice2), 3);
    }
    // Without "Times" nor a font of reference 0: the installed font the platform draws "Times"
    // with, and the font texts without a font are drawn with.
    const std::string serif = platform::text::ClosestFontFamily("Times");
    const std::string defaut = platform::text::DefaultFontFamily();
    ASSERT_FALSE(serif.empty());
    ASSERT_FALSE(defaut.empty());
    ASSERT_NE(serif, defaut);
    Fontes::SetSource([&] {
        return std::vector<Fontes::FonteSysteme>{{"Geneva", 3}, {defaut, 4}, {serif, 5}};
    });
    SupprimerFontes();
    ASSERT_EQ(CreerFontes(), 0);
    {
        ImportParam proches;
        EXPECT_EQ(Ind(proches.fPolice1), 3);
        EXPECT_EQ(Ind(proches.fPolice2), 2);
    }
    Fontes::SetSource([] { return std::vector<Fontes::FonteSysteme>{{"Geneva", 3}}; });
    SupprimerFontes();
    ASSERT_EQ(CreerFontes(), 0);
    {
        ImportParam absentes;
        EXPECT_EQ(Ind(absentes.fPolice1), 0) << "no such font nor a close one in the table";
        EXPECT_EQ(Ind(absentes.fPolice2), 0);
    }
    SupprimerFontes();
    {
        ImportParam sansTable;
        EXPECT_EQ(Ind(sansTable.fPolice1), 1);
        EXPECT_EQ(Ind(sansTable.fPolice2), 1);
    }
    ResetDrafting();
    ElemTypeTable::Reset();
}
