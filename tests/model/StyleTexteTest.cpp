/*
 * Checks text styles and the list that holds them, from stored bytes to names, comparisons and
 * additions. Most cases build a style or a list, write it to a string, then compare that string
 * with a fixture or read it into a fresh object. List elements are reached by ID through pointers,
 * and the list is unlocked once they have been used. The dialog, settings and usage hooks are
 * static, so the tests that install them hold a HooksGuard, which also resets them when a failed
 * ASSERT leaves early.
 */
#include "StyleTestSupport.h"

#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"
#include "model/settings/TexteParam.h"

#include <gtest/gtest.h>

namespace {

// Gives the list its type, then the eight default styles. Tests rely on their order: IDs 1 to 8
// are the 1, 2, 3, 5, 8, 10, 16 and 20 inch styles, so ID 4 is 5 inches with height 5 * 2540 =
// 12700.
STxtListe& Defaults(STxtListe& list) {
    list.IListe(STxtListe::kType, nullptr, 0);
    list.AjouterStylesDefaut();
    return list;
}

std::string NameOf(const StyleTexte& s) {
    std::string name;
    s.GetName(name);
    return name;
}

TEST(TextStyles, NewDocumentListIsItsHandWrittenChunkAndReadsBack) {
    STxtListe list;
    Defaults(list);
    // The inch number is padded to two places, hence two spaces before 1 but one before 10.
    EXPECT_EQ(ListNames(list), "Times  1\"|Times  2\"|Times  3\"|Times  5\"|Times  8\"|"
                               "Times 10\"|Times 16\"|Times 20\"");
    // An inch counts 2540 units and the spacing is 1.25 times the height: 2540 * 1.25 = 3175, and
    // the 20 inch style has 20 * 2540 = 50800.
    EXPECT_EQ(list.GetElement<StyleTexte>(1)->GetHauteurTexte(), 2540);
    EXPECT_EQ(list.GetElement<StyleTexte>(1)->GetInterligne(), 3175);
    EXPECT_EQ(list.GetElement<StyleTexte>(8)->GetHauteurTexte(), 50800);
    list.Unlock();

    const std::string fixture = LoadHexFixture("model/STxtListe-defaut.hex");
    std::string bytes = ChunkBytes(list, STxtListe::kTag);
    EXPECT_EQ(bytes, fixture) << HexDump(bytes);

    STxtListe read;
    // Starting at -1 makes the 0 below prove that the read reported its remainder. The reader gets
    // the fixture rather than the bytes just written, so the same mistake in writer and reader
    // cannot cancel out.
    int32_t left = -1;
    ASSERT_EQ(ReadChunkBytes(read, fixture, &left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(ChunkBytes(read, STxtListe::kTag), fixture);
    auto* sixth = read.GetElement<StyleTexte>(6);
    EXPECT_EQ(NameOf(*sixth), "Times 10\"");
    EXPECT_EQ(sixth->GetPoliceName('D'), "Times New Roman");
    read.Unlock();
}

TEST(TextStyles, AnErasedStyleIsStoredWithZeroHeightAndSpacing) {
    StyleTexte erased;
    erased.IStyleTexte("Gone", 2540, 3175, 1, 0, 1, 1, "Times", "Times New Roman");
    erased.Effacer();
    std::string bytes = RecordBytes(erased);
    ASSERT_EQ(bytes.size(), 190u);
    // Height and spacing are two eight-byte numbers side by side from offset 32. Zeros there are
    // how a record says its style is erased, so the real values are lost once it is stored.
    EXPECT_EQ(bytes.substr(32, 16), std::string(16, '\0'));
    EXPECT_EQ(erased.GetHauteurTexte(), 2540); // memory keeps the values
    StyleTexte read;
    ASSERT_EQ(ReadRecord(read, bytes), 0);
    EXPECT_TRUE(read.EstEffacable());

    // Only both at zero mark a style erased.
    struct Case {
        // Minus zero has a sign bit in its bytes but equals 0 in a comparison, so that case also
        // counts as erased.
        double height, spacing;
        bool erased;
    } cases[] = {{0, 100, false}, {100, 0, false}, {0, 0, true}, {-0.0, 0, true}};
    for (const Case& c : cases) {
        // Effacer is not called here, so the mark found on r can come only from the two stored
        // numbers.
        StyleTexte s;
        s.SetHauteurTexte(c.height);
        s.SetInterligne(c.spacing);
        StyleTexte r;
        ASSERT_EQ(ReadRecord(r, RecordBytes(s)), 0);
        EXPECT_EQ(r.EstEffacable(), c.erased) << c.height << " " << c.spacing;
    }
}

TEST(TextStyles, ReadingKeepsAttachmentAndFrameButNotPlatform) {
    StyleTexte s;
    s.IStyleTexte("Boxed", 25000, 5000, 0.8, 3, 5, 2, "Helvetica", "Arial");
    ASSERT_EQ(s.SetPlateForme('D'), 0);
    // Face, attachment and frame are consecutive 16-bit numbers, low byte first, from offset 56:
    // 3, 5 and 2 give 03 00 05 00 02 00. The explicit length in the comparison keeps the zero
    // bytes of the literal.
    std::string bytes = RecordBytes(s);
    // The attachment point and frame are stored as set.
    EXPECT_EQ(bytes.substr(56, 6), std::string("\x03\x00\x05\x00\x02\x00", 6));

    StyleTexte read;
    int32_t left = -1;
    // The added byte plays the part of whatever follows the record in a file; the read must stop
    // after its 190 bytes and leave that one.
    ASSERT_EQ(ReadRecord(read, bytes + "x", &left), 0);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(read.GetAttachPt(), 5);
    EXPECT_EQ(read.GetTypeEncadrement(), 2);
    // The style was written with platform 'D', yet the reader keeps its default 'M'. The
    // comparison below still finds both equal because it does not look at the platform.
    EXPECT_EQ(read.GetPlateForme(), 'M');
    EXPECT_EQ(read.GetVersion(), 1);
    EXPECT_EQ(read.GetLargeurSurHauteur(), 0.8);
    EXPECT_FALSE(read != s);
    EXPECT_EQ(RecordBytes(read), bytes);

    // A file that ends inside the record fails.
    for (size_t cut : {size_t(0), size_t(31), size_t(100), size_t(189)}) {
        StyleTexte r;
        EXPECT_NE(ReadRecord(r, bytes.substr(0, cut)), 0) << cut;
    }
}

TEST(TextStyles, AutomaticNames) {
    // An automatic name lists font, face letters, attachment, frame, height and spacing. The font
    // is cut to ten characters, so "Times New Roman" shows as "Times New ". Face bits pick letters
    // from BIUOSCE, 3 giving BI and 0 a dash. Sizes are divided by 100 and truncated: 2599 shows
    // as 25 and 199 as 1.
    struct Case {
        const char* mac;
        const char* dos;
        char platform;
        int16_t face, attach, frame;
        double height, spacing;
        const char* name;
    } cases[] = {
        {"Helvetica", "Arial", 'M', 3, 5, 2, 25000, 5000, "[Helvetica,BI,C ,[],250,50]"},
        {"Times", "Times New Roman", 'M', 0, 1, 1, 50000, 12500, "[Times,-,TL,  ,500,125]"},
        {"Times", "Times New Roman", 'D', 0, 9, 3, 2599, 199, "[Times New ,-,BR,(),25,1]"},
        {"Courier", "", 'M', 127, 7, 0, 1000, 1000, "[Courier,BIUOSCE,BL,,10,10]"},
        {"Palatino", "", 'M', 64, 2, 1, 100, 0, "[Palatino,E,T ,  ,1,0]"},
        // Cut to 31 characters.
        {"Zapfino", "", 'M', 127, 7, 2, 123456789, 987654321, "[Zapfino,BIUOSCE,BL,[],1234567,"},
        // Values outside the label tables show nothing.
        {"Times", "", 'M', 0, 12, -1, 100, 100, "[Times,-,,,1,1]"},
    };
    for (const Case& c : cases) {
        StyleTexte s;
        // The platform is set first and the initialiser leaves it alone, so the 'D' case takes its
        // name from the second font.
        ASSERT_EQ(s.SetPlateForme(c.platform), 0);
        s.IStyleTexte(nullptr, c.height, c.spacing, 1, c.face, c.attach, c.frame, c.mac, c.dos);
        EXPECT_EQ(NameOf(s), c.name);
    }
    StyleTexte s;
    // A name that begins with '[' is taken for an automatic one, so its text is dropped and the
    // name is built from the values. An empty name does the same, which is how a plain name is
    // undone.
    s.IStyleTexte("[anything", 25000, 5000, 1, 3, 5, 2, "Helvetica", "Arial");
    EXPECT_EQ(NameOf(s), "[Helvetica,BI,C ,[],250,50]");
    s.SetName("Plain");
    EXPECT_EQ(NameOf(s), "Plain");
    s.SetName("");
    EXPECT_EQ(NameOf(s), "[Helvetica,BI,C ,[],250,50]");
}

TEST(TextStyles, PlatformAndFontNames) {
    StyleTexte s;
    EXPECT_EQ(s.GetPlateForme(), 'M');
    EXPECT_EQ(s.SetPlateForme('X'), -1);
    EXPECT_EQ(s.GetPlateForme(), 'M');
    EXPECT_EQ(s.GetPoliceName(), "Times");
    EXPECT_EQ(s.GetPoliceName('D'), "Times New Roman");
    // An unknown platform letter is no error when asking for a font; the answer here is the 'M'
    // font.
    EXPECT_EQ(s.GetPoliceName('Q'), "Times");

    // The limit is 63 characters. The setter refuses 64 and keeps the old font, while the
    // initialiser further down shortens the same name to 63.
    std::string longName(64, 'f');
    EXPECT_EQ(s.SetPoliceName(longName, 'D'), -1);
    EXPECT_EQ(s.GetPoliceName('D'), "Times New Roman");
    EXPECT_EQ(s.SetPoliceName(longName.substr(1), 'D'), 0);
    EXPECT_EQ(s.GetPoliceName('D'), longName.substr(1));
    ASSERT_EQ(s.SetPlateForme('D'), 0);
    EXPECT_EQ(s.SetPoliceName("Arial"), 0); // the style's own platform
    EXPECT_EQ(s.GetPoliceName(), "Arial");
    EXPECT_EQ(s.GetPoliceName('M'), "Times");

    // The initialiser cuts long font names.
    StyleTexte cut;
    cut.IStyleTexte("Cut", 1, 1, 1, 0, 1, 1, longName.c_str(), "");
    EXPECT_EQ(cut.GetPoliceName(), longName.substr(1));
}

TEST(TextStyles, CopiesAndComparisons) {
    StyleTexte a;
    a.IStyleTexte("A", 25000, 5000, 1, 1, 5, 2, "Helvetica", "Arial");
    a.SetPlateForme('D');
    a.SetID(4);
    a.SetNbUsed(3);
    a.Effacer();
    StyleTexte b;
    // Initialising from another style takes its values and platform but not its ID or erased mark.
    // Assignment, tested next, carries over ID, use count and mark as well.
    b.IStyleTexte(a);
    EXPECT_FALSE(b != a);
    EXPECT_EQ(b.GetPlateForme(), 'D');
    EXPECT_EQ(b.GetID(), 0u);
    EXPECT_FALSE(b.EstEffacable());
    StyleTexte c;
    c = a;
    EXPECT_EQ(c.GetID(), 4u);
    EXPECT_EQ(c.GetNbUsed(), 3);
    EXPECT_TRUE(c.EstEffacable());

    // Each compared field makes them differ.
    auto differs = [&](auto change) {
        StyleTexte d = b;
        change(d);
        return d != b;
    };
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetName("B"); }));
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetHauteurTexte(1); }));
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetInterligne(1); }));
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetLargeurSurHauteur(2); }));
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetFace(0); }));
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetAttachPt(1); }));
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetTypeEncadrement(0); }));
    // Both fonts count in the comparison, whichever platform is current; the platform itself does
    // not.
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetPoliceName("Times", 'M'); }));
    EXPECT_TRUE(differs([](StyleTexte& d) { d.SetPoliceName("Times", 'D'); }));
    EXPECT_FALSE(differs([](StyleTexte& d) { d.SetPlateForme('M'); }));
}

TEST(TextStyles, AddingReusesOrFindsTheSameStyle) {
    STxtListe list;
    // Asking for 12700 high and 15875 spacing in Times finds style 4 despite the name "Other" and
    // the second font "X", since that style is on platform 'M'.
    Defaults(list);
    // Reuse compares the font of each style's own platform and the values, not the name.
    EXPECT_EQ(list.AddStyleTexte(1, "Other", 5 * 2540.0, 5 * 3175.0, 1, 0, 1, 1, "Times", "X"), 4u);
    EXPECT_EQ(list.AddStyleTexte(1, "Other", 5 * 2540.0, 5 * 3175.0, 1, 0, 1, 2, "Times", "X"), 9u);
    // On platform 'D' style 9 is matched by its second font, so the next call finds it through "X"
    // although the first font differs.
    list.GetElement<StyleTexte>(9)->SetPlateForme('D');
    list.Unlock();
    EXPECT_EQ(list.AddStyleTexte(1, "Y", 5 * 2540.0, 5 * 3175.0, 1, 0, 1, 2, "Other", "X"), 9u);
    // With 0 as first argument the search for an equal style is skipped, and the same values make
    // a new entry.
    EXPECT_EQ(list.AddStyleTexte(0, "Y", 5 * 2540.0, 5 * 3175.0, 1, 0, 1, 2, "Other", "X"), 10u);

    // AddElem: the same name and values answer that style; a different height adds one.
    StyleTexte same = *list.GetElement<StyleTexte>(3);
    list.Unlock();
    EXPECT_EQ(list.AddElem(&same), 3u);
    // Names need not be unique for AddElem: the changed height gives a second style called "Times
    // 3\"".
    same.SetHauteurTexte(1234);
    EXPECT_EQ(list.AddElem(&same), 11u);
    EXPECT_EQ(list.AddElem(&same), 11u); // the second of that name now matches
    EXPECT_EQ(list.AddElem(nullptr), 0u);
    EXPECT_EQ(list.AddElem(list.GetElement<StyleTexte>(11)), 11u);
    auto* added = list.GetElement<StyleTexte>(11);
    EXPECT_EQ(NameOf(*added), "Times  3\"");
    EXPECT_EQ(added->GetHauteurTexte(), 1234);
    list.Unlock();
}

TEST(TextStyles, DialogAdditionStartsFromTheCurrentStyle) {
    HooksGuard guard;
    STxtListe list;
    Defaults(list);
    EXPECT_EQ(list.DialAdd(nullptr), 0u); // no dialog: cancel
    EXPECT_EQ(list.GetNbElem(), 8u);

    // The dialog lambda captures nothing, so the name it sees has to be kept in static storage.
    static std::string gSeen;
    StyleTexte::gEditDialog = [](TKorDoc*, StyleTexte& s) {
        s.GetName(gSeen);
        return true;
    };
    QuestionsVues::Install();
    // Without the document's settings: the fallback values and their automatic name.
    EXPECT_EQ(list.DialAdd(nullptr), 9u);
    EXPECT_EQ(gSeen, "[Times,-,TL,  ,500,125]");

    // The same name again is refused with message 222.
    EXPECT_EQ(list.DialAdd(nullptr), 0u);
    EXPECT_EQ(QuestionsVues::gTexte, FormatQuestion(222, "[Times,-,TL,  ,500,125]"));

    // From the document's current style (number 2), into the place of erased style 4.
    static TexteParam gParam;
    // Style 2 has height 5080 and spacing 6350, shown as 50 and 63 after truncation. The dialog
    // opens with the automatic name, not "Times  2\"", so the addition does not clash with style 2
    // itself.
    gParam.fStyle = EULong(2);
    gReglagesDoc = [](TKorDoc*) {
        ReglagesDoc r;
        r.fTexte = &gParam;
        return r;
    };
    list.GetElement(4)->Effacer();
    list.Unlock();
    EXPECT_EQ(list.DialAdd(nullptr), 4u);
    EXPECT_EQ(gSeen, "[Times,-,TL,  ,50,63]");
    auto* s = list.GetElement<StyleTexte>(4);
    EXPECT_FALSE(s->EstEffacable());
    // The reused place holds the values of style 2; the erased style had 12700.
    EXPECT_EQ(s->GetHauteurTexte(), 5080);
    list.Unlock();
}

TEST(TextStyles, ChunkWithoutRecordsKeepsTheStyles) {
    STxtListe list;
    Defaults(list);
    // A chunk with no records reads without error and does not empty a list that was already
    // filled.
    EXPECT_EQ(ReadChunkBytes(list, LoadHexFixture("foundation/Liste-empty.hex")), 0);
    EXPECT_EQ(list.GetNbElem(), 8u);
}

TEST(TextStyles, UseCountComesFromTheDatabase) {
    HooksGuard guard;
    StyleTexte s;
    s.SetID(6);
    // The database is passed as a bare address, and the counter below ignores it. Without a
    // counter the use count stays 0; with it, ID 6 gives 12.
    int base = 0;
    s.MAJNbUsed(&base);
    EXPECT_EQ(s.GetNbUsed(), 0);
    StyleTexte::gCompteurUsages = [](void*, uint32_t id) { return int32_t(id) * 2; };
    s.MAJNbUsed(&base);
    EXPECT_EQ(s.GetNbUsed(), 12);
    EXPECT_FALSE(s.IsNotUsed(&base));
}

} // namespace
