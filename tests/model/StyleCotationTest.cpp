/*
 * Checks dimension styles singly and in their list: the stored form, the text direction drawn from
 * the options, the names built from the values, and the ways a style is added. The tests start
 * from the nine default styles, whose IDs 1 to 9 they use as fixed numbers. Stored forms are
 * compared with fixtures byte for byte, then read back. Additions go by values, by name or through
 * a dialog hook, and each answers the ID of the style found or added, or 0 when there is none.
 */
#include "StyleTestSupport.h"

#include "model/settings/CotaParam.h"
#include "model/lists/SCotListe.h"
#include "model/lists/StyleCotation.h"

#include <gtest/gtest.h>

namespace {

// IListe gives the list its type before the styles go in. The same list is returned, so the caller
// keeps ownership.
SCotListe& Defaults(SCotListe& list) {
    list.IListe(SCotListe::kType, nullptr, 0);
    list.AjouterStylesDefaut();
    return list;
}

std::string NameOf(const StyleCotation& s) {
    std::string name;
    s.GetName(name);
    return name;
}

TEST(DimensionStyles, NewDocumentListIsItsHandWrittenChunkAndReadsBack) {
    SCotListe list;
    Defaults(list);
    EXPECT_EQ(ListNames(list), "Standard|Standard w/ Ext|Cumulative|Cumulative w/Ext|"
                               "Internal Radius|External Radius|Internal Diameter|"
                               "External Diameter|Angle");
    const std::string fixture = LoadHexFixture("model/SCotListe-defaut.hex");
    std::string bytes = ChunkBytes(list, SCotListe::kTag);
    EXPECT_EQ(bytes, fixture) << HexDump(bytes);

    SCotListe read;
    // Starts at -1 so that the 0 expected below can only come from the read, which must consume
    // the whole chunk.
    int32_t left = -1;
    // Reads the fixture rather than the bytes just written, so an error made alike in writing and
    // reading cannot cancel itself out.
    ASSERT_EQ(ReadChunkBytes(read, fixture, &left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(ChunkBytes(read, SCotListe::kTag), fixture);
    for (uint32_t id = 1; id <= 9; ++id) {
        auto* s = read.GetElement<StyleCotation>(id);
        EXPECT_EQ(s->GetStyleTexteIndex(), 6u);
        EXPECT_EQ(s->GetExtVal(), 15000);
    }
    read.Unlock();
}

TEST(DimensionStyles, OptionBitsTextDirectionAndAttachment) {
    SCotListe list;
    Defaults(list);
    auto* standard = list.GetElement<StyleCotation>(1);
    auto* cumulative = list.GetElement<StyleCotation>(3);
    auto* withExt = list.GetElement<StyleCotation>(4);
    // Is asks for all the bits of its mask: 3 holds here, 4 does not, and an empty mask is true
    // for a style with any options.
    EXPECT_TRUE(withExt->Is(3));
    EXPECT_FALSE(withExt->Is(4));
    EXPECT_TRUE(withExt->Is(0));
    // The direction is as long as the extension value: along x for ordinary text, along negative y
    // for perpendicular text.
    EXPECT_EQ(cumulative->GetDirTexte().x, 0);
    EXPECT_EQ(cumulative->GetDirTexte().y, -15000);
    EXPECT_EQ(standard->GetDirTexte().x, 15000);
    EXPECT_EQ(standard->GetDirTexte().y, 0);
    EXPECT_EQ(cumulative->GetAttachPt(), 7);
    EXPECT_EQ(standard->GetAttachPt(), 8);
    list.Unlock();

    StyleCotation s;
    // With an extension value of 0 the length becomes 1, so the direction never collapses to a
    // null vector here.
    s.SetExtVal(0);
    EXPECT_EQ(s.GetDirTexte().x, 1);
    EXPECT_EQ(s.GetDirTexte().y, 0);
    s.SetFlag(StyleCotation::kTextePerpendiculaire, 1);
    EXPECT_EQ(s.GetDirTexte().y, -1);
    // SetFlag adds to the bits already on: 256 for kCumulee plus 3 for the other two gives 259.
    // Clearing those two leaves 256.
    s.SetFlag(StyleCotation::kCumulee | StyleCotation::kLignesAttache, 1);
    EXPECT_EQ(s.GetOptions(), 259);
    s.SetFlag(StyleCotation::kTextePerpendiculaire | StyleCotation::kLignesAttache, 0);
    EXPECT_EQ(s.GetOptions(), 256);
}

TEST(DimensionStyles, AutomaticNames) {
    // The name lists first end, extension value divided by 100, second end, options and text
    // style. The quotient loses its fraction toward zero (199 gives 1, -250 gives -2) and stops at
    // 2147483647, which 1e12 reaches. End types 9 and -1 have no symbol and give empty text. The
    // last name is cut to 31 characters, losing the final 5 of 65535 and the bracket.
    struct Case {
        int16_t ext1, ext2;
        double extVal;
        uint16_t bits;
        uint32_t textStyle;
        const char* name;
    } cases[] = {
        {1, 1, 15000, 0, 1, "[60<-,150,->60,0,1]"},
        {0, 0, 199, 259, 6, "[-,1,-,259,6]"},
        {2, 2, 10000, 0, 1, "[60>-,100,-<60,0,1]"},
        {3, 3, 10000, 0, 1, "[45<-,100,->45,0,1]"},
        {4, 4, 10000, 0, 1, "[45>-,100,-<45,0,1]"},
        {5, 5, 10000, 0, 1, "[l-,100,-l,0,1]"},
        {6, 6, 10000, 0, 1, "[(l)-,100,-(l),0,1]"},
        {7, 7, 10000, 0, 1, "[/l-,100,-l/,0,1]"},
        {8, 8, 10000, 0, 1, "[\\l-,100,-l\\,0,1]"},
        {9, -1, -250, 65535, 65535, "[,-2,,65535,65535]"},
        {6, 6, 1e12, 5888, 65535, "[(l)-,2147483647,-(l),5888,6553"},
    };
    for (const Case& c : cases) {
        StyleCotation s;
        s.SetExt1Type(c.ext1);
        s.SetExt2Type(c.ext2);
        s.SetExtVal(c.extVal);
        s.SetFlag(c.bits, 1);
        s.SetStyleTexteIndex(c.textStyle);
        // An empty name asks for the automatic one, built from the values set above.
        s.SetName("");
        EXPECT_EQ(NameOf(s), c.name);
    }
    StyleCotation s;
    EXPECT_EQ(NameOf(s), "New Dimension Style");
    // This text is not kept either: the style answers with the name of its values, here those of a
    // new style, while an ordinary name such as Mine stays as given.
    s.SetName("[x");
    EXPECT_EQ(NameOf(s), "[60<-,150,->60,0,1]");
    s.SetName("Mine");
    EXPECT_EQ(NameOf(s), "Mine");
}

TEST(DimensionStyles, UnitNumberIsNotStored) {
    StyleCotation s;
    s.SetName("Units");
    s.SetUnite(3);
    s.SetStyleTexteIndex(0x12345); // kept in 16 bits
    EXPECT_EQ(s.GetStyleTexteIndex(), 0x2345u);
    std::string bytes = RecordBytes(s);
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(StoredSize(s), 48);
    StyleCotation read;
    // Set to 5 beforehand so that the 0 expected after the read shows that reading resets the unit
    // instead of leaving the old one.
    read.SetUnite(5);
    int32_t left = -1;
    ASSERT_EQ(ReadRecord(read, bytes + "zz", &left), 0);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(read.GetUnite(), 0);
    EXPECT_EQ(read.GetStyleTexteIndex(), 0x2345u);
    EXPECT_EQ(RecordBytes(read), bytes);
    StyleCotation cut;
    EXPECT_NE(ReadRecord(cut, bytes.substr(0, 47)), 0);
}

TEST(DimensionStyles, AddingReusesOrFindsByName) {
    SCotListe list;
    Defaults(list);
    // With reuse on, equal values are enough: style 9 is answered although its name is Angle. Text
    // style 5 matches nothing and makes style 10; with reuse off, style 11 is added although 9 is
    // equal.
    EXPECT_EQ(list.AddStyleCotation(1, "Another", 6, 1, 1, 15000, 1), 9u);
    EXPECT_EQ(list.AddStyleCotation(1, "Another", 5, 1, 1, 15000, 1), 10u);
    EXPECT_EQ(list.AddStyleCotation(0, nullptr, 6, 1, 1, 15000, 1), 11u);
    auto* auto11 = list.GetElement<StyleCotation>(11);
    EXPECT_EQ(NameOf(*auto11), "[60<-,150,->60,1,6]");
    list.Unlock();
    // Erased styles are found by the values too.
    list.GetElement(10)->Effacer();
    list.Unlock();
    EXPECT_EQ(list.AddStyleCotation(1, "Again", 5, 1, 1, 15000, 1), 10u);

    StyleCotation other;
    other.SetName("Angle");
    // AddElem goes by name, not by values: this style has the values of a new one and still finds
    // number 9.
    EXPECT_EQ(list.AddElem(&other), 9u);
    other.SetName("Metric");
    other.SetUnite(2);
    other.SetFlag(512, 1);
    // The erased mark must not follow the copy into the list, while the unit and options must.
    other.Effacer();
    EXPECT_EQ(list.AddElem(&other), 12u);
    auto* added = list.GetElement<StyleCotation>(12);
    EXPECT_EQ(added->GetUnite(), 2);
    EXPECT_EQ(added->GetOptions(), 512);
    EXPECT_FALSE(added->EstEffacable());
    list.Unlock();
    EXPECT_EQ(list.AddElem(list.GetElement<StyleCotation>(12)), 12u);
    EXPECT_EQ(list.AddElem(nullptr), 0u);
}

TEST(DimensionStyles, DialogAdditionStartsFromTheCurrentStyle) {
    HooksGuard guard;
    SCotListe list;
    Defaults(list);
    EXPECT_EQ(list.DialAdd(nullptr), 0u); // no dialog: cancel
    EXPECT_EQ(list.GetNbElem(), 9u);

    // Static because the hook's lambda captures nothing and can reach only static data; gParam
    // below is static for the same reason.
    static std::string gSeen;
    StyleCotation::gEditDialog = [](TKorDoc*, StyleCotation& s) {
        s.GetName(gSeen);
        return true;
    };
    QuestionsVues::Install();
    EXPECT_EQ(list.DialAdd(nullptr), 10u);
    // Without document settings the dialog opens on a style with extension value 10000, not the
    // 15000 of a newly constructed one.
    EXPECT_EQ(gSeen, "[60<-,100,->60,0,1]");

    static CotaParam gParam;
    // Makes style 6 the current one. The dialog then opens on its values under an automatic name,
    // and the result takes the erased place 2 instead of a new number.
    gParam.fStyle = EULong(6);
    gReglagesDoc = [](TKorDoc*) {
        ReglagesDoc r;
        r.fCota = &gParam;
        return r;
    };
    list.GetElement(2)->Effacer();
    list.Unlock();
    EXPECT_EQ(list.DialAdd(nullptr), 2u);
    EXPECT_EQ(gSeen, "[-,150,-<60,5888,6]");
    EXPECT_EQ(list.GetElement<StyleCotation>(2)->GetOptions(), 5888);
    list.Unlock();

    EXPECT_EQ(list.DialAdd(nullptr), 0u); // that name is taken now
    EXPECT_EQ(QuestionsVues::gTexte, FormatQuestion(222, "[-,150,-<60,5888,6]"));
    EXPECT_EQ(list.GetNbElem(), 10u);
}

TEST(DimensionStyles, ReadingReplacesTheListAndCountsTextStyleUses) {
    SCotListe list;
    Defaults(list);
    // Holds the text style looked for and the running count: all nine defaults use text style 6
    // and none uses 1.
    CompteStyle compte{6, 0};
    list.DoToAll(&CompterStyleTexteCotation, &compte);
    EXPECT_EQ(compte.fNombre, 9);
    CompteStyle none{1, 0};
    list.DoToAll(&CompterStyleTexteCotation, &none);
    EXPECT_EQ(none.fNombre, 0);

    // Unlike the text and hatching lists, a chunk without records empties the list.
    EXPECT_EQ(ReadChunkBytes(list, LoadHexFixture("foundation/Liste-empty.hex")), 0);
    EXPECT_EQ(list.GetNbElem(), 0u);
}

} // namespace
