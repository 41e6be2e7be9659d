/*
 * Checks hatching styles and their list: the stored form in its current and older versions, the
 * limit on pattern segments, reading that replaces the list or leaves it alone, and the ways a
 * style is added, reused or copied. Fixtures fix the bytes, and records are read back from them.
 * Use counts, the edit dialog and questions come through global hooks that the tests install for
 * themselves, while a forced colour comes from a real database. Erased styles keep their place and
 * ID, and the operations differ in whether they still find one.
 */
#include "StyleTestSupport.h"

#include "model/database/BaseDD.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"

#include "foundation/ClutColors.h"

#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

// Passed unchanged by every call of the reuse test, so only the arguments varied there decide
// between a style found and a new one.
const double kCell[6] = {50000, 50000, 0, 0, 50000, 50000};

// Gives the list its type, then the three default styles with IDs 1 to 3, on which the tests below
// count.
SHachureListe& Defaults(SHachureListe& list) {
    list.IListe(SHachureListe::kType, nullptr, 0);
    list.AjouterStylesDefaut();
    return list;
}

// The style of the segment fixture.
StyleHachure GridStyle() {
    StyleHachure s;
    s.IHachure("Grid", 0.5, 2000, 250, 2, 3, 0x123456);
    s.SetBrush(7);
    // Two points to a segment: (0, 0) to (1000, 0), (0, 0) to (0, 2000), and (1000, 0) to (0,
    // 2000).
    const XPoint2 points[6] = {{0, 0}, {1000, 0}, {0, 0}, {0, 2000}, {1000, 0}, {0, 2000}};
    // A null name leaves the name Grid in place, here and in ITexte. The order matters to the
    // reader of the result: the kind is still the vector one after the text is set.
    s.IPatternVectorielle(nullptr, 3, points);
    const double cell[6] = {1000, 2000, 0, 250, 1000, 2000};
    s.ITexte(nullptr, "P", 2, cell);
    return s;
}

TEST(HatchingStyles, NewDocumentListIsItsHandWrittenChunkAndReadsBack) {
    SHachureListe list;
    Defaults(list);
    EXPECT_EQ(ListNames(list), "H45-100|Solid Fill 1|H45-200");
    auto* third = list.GetElement<StyleHachure>(3);
    EXPECT_EQ(third->GetCouleur(nullptr, 1), ColorFromClut(6));
    EXPECT_EQ(list.GetElement<StyleHachure>(2)->GetKind(), StyleHachure::kMotif);
    list.Unlock();

    const std::string fixture = LoadHexFixture("model/SHachureListe-defaut.hex");
    std::string bytes = ChunkBytes(list, SHachureListe::kTag);
    EXPECT_EQ(bytes, fixture) << HexDump(bytes);

    SHachureListe read;
    int32_t left = -1;
    // As the fixture is the input, reading is checked independently of the writing above.
    ASSERT_EQ(ReadChunkBytes(read, fixture, &left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(ListNames(read), "H45-100|Solid Fill 1|H45-200");
    auto* first = read.GetElement<StyleHachure>(1);
    EXPECT_EQ(first->GetAngle(), std::numbers::pi / 4);
    EXPECT_EQ(first->GetEspacement(), 10000);
    EXPECT_EQ(first->GetPatternText(), "A");
    read.Unlock();
    EXPECT_EQ(ChunkBytes(read, SHachureListe::kTag), fixture);
}

TEST(HatchingStyles, VectorPatternStoresItsSegmentsAsThreeDoubles) {
    StyleHachure grid = GridStyle();
    EXPECT_EQ(grid.GetKind(), StyleHachure::kMotifVectoriel);
    const std::string fixture = LoadHexFixture("model/StyleHachure-segments.hex");
    // 159 bytes apart from the segments, plus 48 for each of the three: two points of three
    // doubles, 8 bytes each. 159 + 144 = 303.
    ASSERT_EQ(fixture.size(), 303u);
    EXPECT_EQ(StoredSize(grid), 303);
    std::string bytes = RecordBytes(grid);
    EXPECT_EQ(bytes, fixture) << HexDump(bytes);

    StyleHachure read;
    int32_t left = -1;
    ASSERT_EQ(ReadRecord(read, fixture + "tail", &left), 0);
    EXPECT_EQ(left, 4);
    EXPECT_EQ(read.GetNbSegments(), 3u);
    // Segments are numbered from 0, so 2 is the last of the three and 3 the first unused place.
    EXPECT_EQ(read.GetSegment(2)[0], XPoint2(1000, 0));
    EXPECT_EQ(read.GetSegment(2)[1], XPoint2(0, 2000));
    EXPECT_EQ(read.GetSegment(3)[0], XPoint2(0, 0)); // unused pairs are (0, 0)
    EXPECT_EQ(read.GetAngle(), 0.5);
    EXPECT_EQ(read.GetEspacement(), 2000);
    EXPECT_EQ(RecordBytes(read), fixture);
}

TEST(HatchingStyles, VersionOneRecordIsUpgradedAndItsPaletteColourConverted) {
    const std::string fixture = LoadHexFixture("model/StyleHachure-version1.hex");
    StyleHachure read;
    read.SetKind(StyleHachure::kMotif); // a version-1 record leaves the kind as it was
    StyleHachure fresh;
    int32_t left = -1;
    // The final 0 makes the read treat the record as coming from an older file, whose colour is a
    // palette number to convert. Below, the same bytes read without it keep the plain value 5.
    ASSERT_EQ(ReadRecord(fresh, fixture, &left, 0), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(fresh.GetVersion(), 2);
    EXPECT_EQ(fresh.GetKind(), StyleHachure::kHachures);
    EXPECT_TRUE(fresh.EstEffacable());
    EXPECT_EQ(fresh.GetEspacement(), 30000);
    EXPECT_EQ(fresh.GetEpaisseur(), 1);
    EXPECT_EQ(fresh.GetCouleur(nullptr, 1), Index2BColor(5));
    ASSERT_EQ(ReadRecord(read, fixture), 0);
    EXPECT_EQ(read.GetKind(), StyleHachure::kMotif);
    EXPECT_EQ(read.GetCouleur(nullptr, 1), 5u); // a current file stores colours

    // Written back, it is a version-2 record with the kind byte and the converted colour.
    std::string expected = std::string("\x01\x02\x01", 3) + fixture.substr(2);
    uint32_t colour = Index2BColor(5);
    // The converted colour fills bytes 63 to 66, low byte first.
    for (int i = 0; i < 4; ++i)
        expected[size_t(63 + i)] = char((colour >> (8 * i)) & 0xFF);
    std::string bytes = RecordBytes(fresh);
    EXPECT_EQ(bytes, expected) << HexDump(bytes);
}

TEST(HatchingStyles, MoreThanTenSegmentsIsADamagedRecord) {
    // In memory a pattern keeps ten segments at most.
    std::vector<XPoint2> points(24, XPoint2(1, 2));
    StyleHachure many;
    // Twelve segments are offered and ten kept, so the stored size is 159 + 10 * 48 = 639.
    many.IPatternVectorielle("Many", 12, points.data());
    EXPECT_EQ(many.GetNbSegments(), 10u);
    EXPECT_EQ(StoredSize(many), 159 + 480);
    EXPECT_EQ(RecordBytes(many).size(), 639u);

    // A stored count of 11 is refused, and the chunk that holds it leaves the list as it was.
    std::string record = LoadHexFixture("model/StyleHachure-segments.hex");
    record[155] = 11;
    // Adds the eight segments that a count of 11 needs beyond the three present: 303 + 384 = 687 =
    // 159 + 11 * 48. The data is thus long enough, and the refusal can come only from the count.
    record += std::string(8 * 48, '\0');
    StyleHachure read;
    EXPECT_NE(ReadRecord(read, record), 0);

    std::string chunk = std::string("1CAH", 4) + std::string("\x00\x00\x00\x00", 4) +
                        std::string("\x01\x00\x00\x00", 4) + record;
    // The length leaves out the tag and the length field itself, 8 bytes. Here it is 4 + 687 =
    // 691, or 0x2B3, so the two low bytes set below are enough and the upper two stay zero.
    uint32_t length = uint32_t(chunk.size() - 8);
    chunk[4] = char(length & 0xFF);
    chunk[5] = char(length >> 8);
    SHachureListe list;
    Defaults(list);
    int32_t left = -1;
    // A refused chunk must do no harm on either side: the stream moves past it, so that whatever
    // follows can still be read, and the list keeps its three styles.
    EXPECT_NE(ReadChunkBytes(list, chunk, &left), 0);
    EXPECT_EQ(left, 0); // the stream is past the chunk
    EXPECT_EQ(ListNames(list), "H45-100|Solid Fill 1|H45-200");
}

TEST(HatchingStyles, ChunkWithoutRecordsKeepsTheStylesButAnyOtherChunkReplacesThem) {
    SHachureListe list;
    Defaults(list);
    std::string empty = LoadHexFixture("foundation/Liste-empty.hex");
    int32_t left = -1;
    // The four bytes added after the chunk must be left over, which shows that the read stops at
    // its end.
    EXPECT_EQ(ReadChunkBytes(list, empty + "next", &left), 0);
    EXPECT_EQ(left, 4);
    EXPECT_EQ(list.GetNbElem(), 3u);

    SHachureListe other;
    StyleHachure grid = GridStyle();
    other.AddElem(&grid);
    EXPECT_EQ(ReadChunkBytes(list, ChunkBytes(other, SHachureListe::kTag)), 0);
    EXPECT_EQ(ListNames(list), "Grid");

    // A chunk cut short is refused and the list keeps its styles.
    std::string cut = ChunkBytes(other, SHachureListe::kTag);
    // Ten bytes short, the last record is incomplete. The list must not be emptied before the
    // whole chunk has been read.
    EXPECT_NE(ReadChunkBytes(list, cut.substr(0, cut.size() - 10)), 0);
    EXPECT_EQ(ListNames(list), "Grid");
}

TEST(HatchingStyles, AddingByValuesReusesAnEqualStyleWhenAsked) {
    SHachureListe list;
    Defaults(list);
    const double pi = std::numbers::pi;
    // Varies only the reuse flag, name, spacing and pattern text; the rest is fixed to values that
    // match the first default style.
    auto add = [&](uint8_t reuse, const char* name, double spacing, const char* text) {
        return list.AddStyleHachure(reuse, 1, name, pi / 4, spacing, 0, 0, 0, ColorFromClut(0), 0,
                                    text, 1, kCell, 0, nullptr);
    };
    EXPECT_EQ(add(1, "X", 10000, "A"), 1u); // the name is not compared
    EXPECT_EQ(list.GetNbElem(), 3u);
    EXPECT_EQ(add(1, "X", 10000, "Z"), 4u); // another pattern text
    EXPECT_EQ(add(0, "Y", 10000, "A"), 5u); // reuse off
    // Erased styles are still found.
    list.GetElement(1)->Effacer();
    list.Unlock();
    // Style 1 is answered although erased, and ListNames below still shows its name, so erased
    // styles stay in their places.
    EXPECT_EQ(add(1, "X", 10000, "A"), 1u);
    EXPECT_EQ(ListNames(list), "H45-100|Solid Fill 1|H45-200|X|Y");
}

TEST(HatchingStyles, AddElemFindsTheNameOrAddsACopy) {
    SHachureListe list;
    Defaults(list);
    // A style of the list itself, by name.
    EXPECT_EQ(list.AddElem(list.GetElement<StyleHachure>(2)), 2u);
    EXPECT_EQ(list.AddElem(nullptr), 0u);
    // A style from elsewhere, erased there: the copy is a live style with the values.
    StyleHachure grid = GridStyle();
    // The mark and the use count are set so that the checks below can show they are not carried
    // over: the copy is live, has a count of 0 and takes the list's ID.
    grid.Effacer();
    grid.SetNbUsed(12);
    EXPECT_EQ(list.AddElem(&grid), 4u);
    auto* copy = list.GetElement<StyleHachure>(4);
    EXPECT_FALSE(copy->EstEffacable());
    EXPECT_EQ(copy->GetNbUsed(), 0);
    EXPECT_EQ(copy->GetID(), 4u);
    list.Unlock();
    StyleHachure expected = GridStyle();
    // Compares the whole stored record with a newly built style, which covers the values that have
    // no check of their own here.
    EXPECT_EQ(RecordBytes(*list.GetElement<StyleHachure>(4)), RecordBytes(expected));
    list.Unlock();
    // An erased style of the same name is not found: a new one is added.
    list.GetElement(4)->Effacer();
    list.Unlock();
    // Unlike AddStyleHachure, which finds erased styles by value, AddElem passes over the erased
    // number 4 despite its equal name.
    EXPECT_EQ(list.AddElem(&expected), 5u);
}

TEST(HatchingStyles, DialogAdditionTakesAnErasedPlaceOrAsksNothingWithoutTheDialog) {
    HooksGuard guard;
    SHachureListe list;
    Defaults(list);
    // The dialogs are not installed: the dialog answers cancel.
    EXPECT_EQ(list.DialAdd(nullptr), 0u);
    EXPECT_EQ(list.GetNbElem(), 3u);

    static std::string gName;
    // Stands in for the dialog: it gives the style the name in gName and answers as if accepted.
    // The string is static because the lambda captures nothing.
    StyleHachure::gEditDialog = [](TKorDoc*, StyleHachure& s) {
        s.SetName(gName);
        return true;
    };
    QuestionsVues::Install();
    // Sorted before the addition, so that the check through GetElementTrier shows that DialAdd
    // brings the order up to date itself.
    list.Trier(1); // by name
    list.GetElement(2)->Effacer();
    list.Unlock();
    gName = "Dots";
    EXPECT_EQ(list.DialAdd(nullptr), 2u);
    EXPECT_EQ(ListNames(list), "H45-100|Dots|H45-200");
    EXPECT_FALSE(list.GetElement(2)->EstEffacable());
    EXPECT_EQ(list.GetElement(2)->GetID(), 2u);
    list.Unlock();
    EXPECT_EQ(list.GetElementTrier(1)->GetID(), 2u); // sorted again by name: Dots first
    list.Unlock();
    gName = "Lines";
    // No erased place is left, so the style goes at the end.
    EXPECT_EQ(list.DialAdd(nullptr), 4u);

    // A name already taken: message 222 names it, nothing is added.
    gName = "H45-200";
    EXPECT_EQ(list.DialAdd(nullptr), 0u);
    // One question in all since Install: the two accepted additions asked nothing.
    EXPECT_EQ(QuestionsVues::gNombre, 1);
    EXPECT_EQ(QuestionsVues::gTexte, FormatQuestion(222, "H45-200"));
    EXPECT_EQ(list.GetNbElem(), 4u);
}

TEST(HatchingStyles, UseCountsAndForcedColourComeFromTheDatabase) {
    HooksGuard guard;
    SHachureListe list;
    Defaults(list);
    // Only its address is used, as an opaque pointer, and the counter installed below ignores it.
    int base = 0; // stands for a database
    // No database installed its counter: no style is used.
    list.MAJNbUsed();
    EXPECT_TRUE(list.GetElement(1)->IsNotUsed(&base));
    list.Unlock();

    StyleHachure::gCompteurUsages = [](void*, uint32_t id) { return id == 3 ? 7 : 0; };
    // Called again on a filled list to attach the database; the three styles stay, as the checks
    // below need them.
    list.IListe(SHachureListe::kType, &base, 0);
    list.MAJNbUsed();
    auto* third = list.GetElement<StyleHachure>(3);
    EXPECT_EQ(third->GetNbUsed(), 7);
    EXPECT_FALSE(third->IsNotUsed(&base));
    EXPECT_TRUE(list.GetElement(1)->IsNotUsed(&base));
    list.Unlock();

    // A real database this time, since the forced colour is read from it.
    BaseDD db;
    ASSERT_EQ(db.IBaseDD(nullptr, 0, 0), 0);
    StyleHachure style;
    style.IHachure(nullptr, 0, 1, 0, 0, 0, 0x112233);
    EXPECT_EQ(style.GetCouleur(&db, 0), 0x112233u); // the database forces no colour
    db.SetCouleurUniforme(1, 0xFF0000);
    // The second argument chooses: 0 lets the database's uniform colour win, 1 asks for the
    // style's own. Without a database the own colour is answered in both cases.
    EXPECT_EQ(style.GetCouleur(&db, 0), 0xFF0000u);
    EXPECT_EQ(style.GetCouleur(&db, 1), 0x112233u);
    EXPECT_EQ(style.GetCouleur(nullptr, 0), 0x112233u);
}

TEST(HatchingStyles, CopiesAndNames) {
    StyleHachure grid = GridStyle();
    grid.SetName("A name much longer than thirty-one characters");
    std::string name;
    grid.GetName(name);
    // Names are cut to 31 characters.
    EXPECT_EQ(name, "A name much longer than thirty-");

    grid.Effacer();
    grid.SetID(9);
    grid.SetNbUsed(4);
    StyleHachure copy;
    // IStyleHachure copies what describes the hatching and starts with a clear mark, ID 0 and
    // count 0, as a new list element needs. Assignment, below, copies these three as well.
    copy.IStyleHachure(grid);
    EXPECT_FALSE(copy.EstEffacable());
    EXPECT_EQ(copy.GetID(), 0u);
    EXPECT_EQ(copy.GetNbUsed(), 0);
    EXPECT_EQ(copy.GetNbSegments(), 3u);
    StyleHachure all;
    all = grid;
    EXPECT_TRUE(all.EstEffacable());
    EXPECT_EQ(all.GetID(), 9u);
    EXPECT_EQ(all.GetNbUsed(), 4);
    EXPECT_EQ(RecordBytes(all), RecordBytes(grid));
}

TEST(HatchingStyles, PaletteColourBeyondTheTableIsBlack) {
    // A one-entry table: number 0 maps to entry 0; number 16 takes entry 1, beyond the table.
    platform::resources::OverrideColorTable(8, std::vector<RGBColor>{{0xFFFF, 0xFFFF, 0xFFFF}});
    // Needed after each change of table, here and at the end, so that colours come from the table
    // now in force. Without the last two calls the one-entry table would remain for later tests.
    ResetClutMaps();
    EXPECT_EQ(ColorFromClut(0), 0xFFFFFFu);
    EXPECT_EQ(ColorFromClut(16), 0u);
    platform::resources::ResetOverrides();
    ResetClutMaps();
}

} // namespace
