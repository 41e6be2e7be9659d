// The ribbon algorithms of facet cuts: merges band by band, simplification, truncation that always
// ends with the end marks, and the flood of a connected region.

#include "FacetTestSupport.h"

namespace {

constexpr const char* kSource = "hidden/DecoupFac";
constexpr int32_t H = 524288000; // half of FIN: where the two diagonals cross

// The anomaly tally gBilanPers is global, so it is cleared on both sides of a test: the counts
// checked below start from zero, and the anomalies provoked on purpose here do not reach the next
// test.
class DecoupFacTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

constexpr int32_t kXor = 0; // the operation column: a code for the union, kXor for the exclusive or

// Ribbons of alternating whole codes, n of them, tops 100, 200, ... and FIN for the last.
Entrees Bandes(int32_t n, int32_t premier) {
    // A ribbon is a run of items (code, u of the right-hand line at the bottom, u at the top)
    // followed by the height of its top. One item per ribbon makes four entries: Bandes(2, VI)
    // gives VI, FIN, FIN, 100, CA, FIN, FIN, FIN.
    Entrees e;
    for (int32_t k = 0; k < n; ++k) {
        e.push_back(k % 2 == 0 ? premier : (premier == VI ? CA : VI));
        e.push_back(FIN);
        e.push_back(FIN);
        // The last top must be FIN whatever n is, otherwise the ribbons would not cover the whole
        // height.
        e.push_back(k + 1 == n ? FIN : 100 * (k + 1));
    }
    return e;
}

} // namespace

// The two operands need not have the same ribbon tops: the merge works on the bands between
// successive tops of either one, and cuts a band again where two lines cross inside it.
TEST_F(DecoupFacTest, MergesByBands) {
    struct Cas {
        const char* nom;
        Entrees a, b;
        // CA hides where either operand is hidden, VI shows where either is visible, and kXor
        // shows where exactly one is visible.
        int32_t operation;
        Entrees resultat;
    };
    // Below 500 this one is visible right of 300 and the next is visible left of 600; above 500
    // the first is hidden and the second visible. By CA that leaves the strip 300 to 600 below 500
    // and nothing above.
    const Entrees gauche300{CA, 300, 300, VI, FIN, FIN, 500, CA, FIN, FIN, FIN};
    const Entrees gauche600{VI, 600, 600, CA, FIN, FIN, 500, VI, FIN, FIN, FIN};
    // The line of demi0 climbs from u = 0 to FIN and that of demi2 falls from FIN to 0, each cut
    // being visible on the left of its line. Both lines are at H when v = H, which is why the
    // results have a ribbon top there.
    const Entrees demi0{VI, 0, FIN, CA, FIN, FIN, FIN};
    const Entrees demi2{VI, FIN, 0, CA, FIN, FIN, FIN};
    // In the case with tops 500 and 501, the band between them takes the content of the ribbon
    // below instead of its own: its exact union would be hidden across the full width, yet the
    // expected ribbon stays visible right of 300 up to 501.
    const Cas cas[] = {
        {"same heights, no crossing: one ribbon per band",
         gauche300,
         gauche600,
         CA,
         {CA, 300, 300, VI, 600, 600, CA, FIN, FIN, 500, CA, FIN, FIN, FIN}},
        {"the same by VI: every band visible, the ribbons merge",
         gauche300,
         gauche600,
         VI,
         {VI, FIN, FIN, FIN}},
        {"a band one unit high joins the ribbon below",
         gauche300,
         {VI, FIN, FIN, 501, CA, 700, 700, VI, FIN, FIN, FIN},
         CA,
         {CA, 300, 300, VI, FIN, FIN, 501, CA, FIN, FIN, FIN}},
        {"hidden left of 400000 and hidden right of 600000: the strip between stays",
         {CA, 400000, 400000, VI, FIN, FIN, FIN},
         {VI, 600000, 600000, CA, FIN, FIN, FIN},
         CA,
         {CA, 400000, 400000, VI, 600000, 600000, CA, FIN, FIN, FIN}},
        {"the two diagonals cross at half height: the band is cut there",
         demi0,
         demi2,
         CA,
         {VI, 0, H, CA, FIN, FIN, H, VI, H, 0, CA, FIN, FIN, FIN}},
        {"exclusive or of the two half squares: the bottom and top triangles",
         demi0,
         demi2,
         kXor,
         {CA, 0, H, VI, FIN, H, CA, FIN, FIN, H, CA, H, 0, VI, H, FIN, CA, FIN, FIN, FIN}},
        {"exclusive or of a cut with itself is wholly hidden",
         gauche300,
         gauche300,
         kXor,
         {CA, FIN, FIN, FIN}},
        {"exclusive or of stripes",
         {VI, 400, 400, CA, FIN, FIN, FIN},
         {VI, 700, 700, CA, FIN, FIN, FIN},
         kXor,
         {CA, 400, 400, VI, 700, 700, CA, FIN, FIN, FIN}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CoupFac a, b;
        CoupFacE4 r;
        Remplir(a, c.a);
        Remplir(b, c.b);
        // kXor is only a marker of this table and is not passed to Fusion; the exclusive or has
        // its own method.
        if (c.operation == kXor)
            r.FusionConcave(a, b);
        else
            r.Fusion(a, b, c.operation);
        // The state stays partial even when the result is a single ribbon of one code, as for a
        // cut merged with itself: the merge does not turn it into kVI or kCA.
        EXPECT_EQ(r.GetEtat(), kPA);
        EXPECT_EQ(Texte(LireEntrees(r)), Texte(c.resultat));
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(DecoupFacTest, MergeOperandsMayBeWholeOrTheResultItself) {
    CoupFac a, vi;
    Remplir(a, {CA, 300, 300, VI, FIN, FIN, FIN});
    // This operand is set by its state alone, without writing a ribbon list for it.
    vi.Init(kVI);
    CoupFacE4 r;
    r.Fusion(a, vi, CA); // a whole operand reads as one ribbon
    EXPECT_EQ(Texte(LireEntrees(r)), Texte({CA, 300, 300, VI, FIN, FIN, FIN}));
    // Exclusive or with a wholly visible cut is an inversion: the line at 300 stays and the two
    // codes swap. Writing straight into r would destroy the operand while it is still being read.
    r.FusionConcave(r, vi); // the result is an operand: merged aside, then copied
    EXPECT_EQ(Texte(LireEntrees(r)), Texte({VI, 300, 300, CA, FIN, FIN, FIN}));
}

// SimplifierM works inside a ribbon and drops the line between neighbours of equal code.
// SimplifierR works across ribbon tops and joins two ribbons when their codes match and their
// lines continue each other.
TEST_F(DecoupFacTest, Simplification) {
    struct Cas {
        const char* nom;
        bool cellules; // SimplifierM, else SimplifierR
        Entrees avant, apres;
    };
    // The line goes from 0 to 1000, then from 1000 to 2000, over two ribbons of equal height. The
    // top ribbon has one item instead of two, so it stays separate after the merge.
    const Entrees tailles{VI,   0,  1000, CA,  FIN,  FIN, 1000, VI,  1000,
                          2000, CA, FIN,  FIN, 2000, CA,  FIN,  FIN, FIN};
    // Merging would replace the two pieces by one line from 0 to 2000, which passes at 1000 on the
    // boundary. The kink at 1003 is 3 units away from it, just beyond the 2 units still accepted
    // below.
    const Entrees coude3{VI,   0,  1003, CA,  FIN,  FIN, 1000, VI,  1003,
                         2000, CA, FIN,  FIN, 2000, CA,  FIN,  FIN, FIN};
    // The tolerance concerns only the direction of the lines. Their ends must coincide on the
    // boundary: 1000 against 1001 is enough to keep two ribbons apart, although a shared end 2
    // units off the straight line is accepted.
    const Cas cas[] = {
        {"equal cells side by side merge",
         true,
         {VI, 100, 100, VI, FIN, FIN, FIN},
         {VI, FIN, FIN, FIN}},
        {"in every ribbon",
         true,
         {VI, 100, 100, VI, 200, 200, CA, FIN, FIN, 500, CA, 300, 300, CA, FIN, FIN, FIN},
         {VI, 200, 200, CA, FIN, FIN, 500, CA, FIN, FIN, FIN}},
        {"a line running on straight across the boundary: one ribbon",
         false,
         tailles,
         {VI, 0, 2000, CA, FIN, FIN, 2000, CA, FIN, FIN, FIN}},
        {"a kink of 2 units still merges",
         false,
         {VI, 0, 1002, CA, FIN, FIN, 1000, VI, 1002, 2000, CA, FIN, FIN, 2000, CA, FIN, FIN, FIN},
         {VI, 0, 2000, CA, FIN, FIN, 2000, CA, FIN, FIN, FIN}},
        {"a kink of 3 units prevents it", false, coude3, coude3},
        {"three ribbons along one line",
         false,
         {VI,   0,  1000, CA,   FIN, FIN, 1000, VI,   1000, 2000, CA,  FIN, FIN,
          2000, VI, 2000, 3000, CA,  FIN, FIN,  3000, CA,   FIN,  FIN, FIN},
         {VI, 0, 3000, CA, FIN, FIN, 3000, CA, FIN, FIN, FIN}},
        {"different codes stay apart",
         false,
         {VI, 0, 1000, CA, FIN, FIN, 1000, CA, 1000, 2000, VI, FIN, FIN, FIN},
         {VI, 0, 1000, CA, FIN, FIN, 1000, CA, 1000, 2000, VI, FIN, FIN, FIN}},
        {"lines that do not meet at the boundary stay apart",
         false,
         {VI, 0, 1000, CA, FIN, FIN, 1000, VI, 1001, 2000, CA, FIN, FIN, FIN},
         {VI, 0, 1000, CA, FIN, FIN, 1000, VI, 1001, 2000, CA, FIN, FIN, FIN}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CoupFac cut;
        Remplir(cut, c.avant);
        // The simplifiers rewrite the list in place, so they need write access to the cut's own
        // record, which GetDecoup only gives as const.
        DecoupFac& d = const_cast<DecoupFac&>(cut.GetDecoup());
        if (c.cellules)
            d.SimplifierM();
        else
            d.SimplifierR();
        EXPECT_EQ(Texte(LireEntrees(cut)), Texte(c.apres));
        // The stored count has to follow the shortened list: the straight line case goes from 18
        // entries to 11.
        EXPECT_EQ(d.GetNb(), int32_t(c.apres.size()));
    }
}

// TermineRuban closes a list that stopped anywhere, so that its last item reaches FIN and its last
// top is FIN.
TEST_F(DecoupFacTest, TruncationEndsWithTheEndMarks) {
    struct Cas {
        const char* nom;
        Entrees ecrit; // entries written so far
        Entrees apres;
        // -1 means that the case checks no anomaly.
        int32_t anomalie;
    };
    // In the first case 13 entries are written; the open item CA, 400, 500 becomes CA, FIN, FIN
    // and a top is added, making 14. In the second the list ends on the top 500, which is simply
    // raised to FIN, so the count stays 7. An empty list becomes one visible ribbon.
    const Cas cas[] = {
        {"two items in the current ribbon: the last one closes the square",
         {VI, 100, 100, CA, FIN, FIN, 500, VI, 200, 300, CA, 400, 500},
         {VI, 100, 100, CA, FIN, FIN, 500, VI, 200, 300, CA, FIN, FIN, FIN},
         -1},
        {"nothing written in the current ribbon: the ribbon below runs to the top",
         {VI, 100, 100, CA, FIN, FIN, 500},
         {VI, 100, 100, CA, FIN, FIN, FIN},
         246},
        {"nothing written at all", {}, {VI, FIN, FIN, FIN}, 246},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Two cases raise anomaly 246 and each expects a count of exactly 1, so the tally restarts
        // for every case.
        gBilanPers.RAZGenerale();
        CoupFac cut;
        DecoupFac& d = const_cast<DecoupFac&>(cut.GetDecoup());
        // The entries go straight into the table without setting a count, hence the number written
        // is passed to TermineRuban.
        std::copy(c.ecrit.begin(), c.ecrit.end(), d.Tab());
        d.TermineRuban(int32_t(c.ecrit.size()));
        EXPECT_EQ(d.GetNb(), int32_t(c.apres.size()));
        // The recount relies on the end marks alone; agreement with the stored count shows that
        // they are in the right place.
        EXPECT_EQ(d.CalculNbCoupure(), int32_t(c.apres.size()));
        EXPECT_EQ(Texte(Entrees(d.Tab(), d.Tab() + d.GetNb())), Texte(c.apres));
        if (c.anomalie >= 0) {
            EXPECT_EQ(Anomalies(c.anomalie, "DecoupFac", kSource), 1);
        }
    }

    // Out of room at the capacity itself: three whole ribbons (12 entries) then 12 items fill the
    // 48 entries; the last but one item closes the square.
    CoupFac plein;
    DecoupFac& d = const_cast<DecoupFac&>(plein.GetDecoup());
    Entrees e{CA, FIN, FIN, 10, VI, FIN, FIN, 20, CA, FIN, FIN, 30};
    for (int32_t k = 0; k < 12; ++k) {
        e.push_back(k % 2 ? CA : VI);
        e.push_back(100 * (k + 1));
        e.push_back(100 * (k + 1));
    }
    ASSERT_EQ(e.size(), 48u);
    std::copy(e.begin(), e.end(), d.Tab());
    d.TermineRuban(48);
    // Closing item 11 would need a top at entry 48, one past the last. Item 10 is closed instead:
    // it starts at 12 + 3 * 10 = 42, its top falls on entry 45, and 46 entries remain.
    EXPECT_EQ(d.GetNb(), 46);
    EXPECT_EQ(d.CalculNbCoupure(), 46);
    EXPECT_EQ(d.GetEntree(42), VI); // item 10 (code VI) closes
    EXPECT_EQ(d.GetEntree(43), FIN);
    EXPECT_EQ(d.GetEntree(45), FIN);
}

TEST_F(DecoupFacTest, ForcedCopyKeepsTheFirstRibbons) {
    // 15 whole ribbons (60 entries) into a record of 48: the first 11 stay and the twelfth runs
    // to the top.
    const Entrees bandes = Bandes(15, VI);
    CoupFacE1 source;
    Remplir(source, bandes);
    CoupFac cut;
    DecoupFac& d = const_cast<DecoupFac&>(cut.GetDecoup());
    d.InitForce(source.GetDecoup());
    EXPECT_EQ(Anomalies(929, "DecoupFac", kSource), 1);
    // At four entries per ribbon, 48 entries hold twelve ribbons. The first eleven take 44 entries
    // unchanged; the twelfth keeps its code but has FIN as top instead of 1200.
    Entrees attendu(bandes.begin(), bandes.begin() + 44);
    attendu.insert(attendu.end(), {CA, FIN, FIN, FIN}); // ribbon 11 is hidden
    EXPECT_EQ(d.GetNb(), 48);
    EXPECT_EQ(Texte(Entrees(d.Tab(), d.Tab() + 48)), Texte(attendu));

    // A plain copy that does not fit forces the same way, with its own anomaly.
    gBilanPers.RAZGenerale();
    d.Init(source.GetDecoup());
    // The plain copy reports its own anomaly 761 and the forced copy it falls back on reports 929.
    // Without the reset above, the second count would be 2.
    EXPECT_EQ(Anomalies(761, "DecoupFac", kSource), 1);
    EXPECT_EQ(Anomalies(929, "DecoupFac", kSource), 1);
    EXPECT_EQ(d.GetNbCoupure(), 48);
}

TEST_F(DecoupFacTest, MergeOutOfRoomEndsClosed) {
    // Alternating ribbons cut by a vertical line need about 80 entries: a 48-entry record fills
    // up, and the list is closed where it stopped.
    CoupFacE1 bandes;
    Remplir(bandes, Bandes(15, VI));
    CoupFac ligne;
    // Right of 500 this cut is visible and leaves the bands as they are. With equal cells merged,
    // the eight visible bands take 7 entries each and the seven hidden ones 4, so 84 in total.
    Remplir(ligne, {CA, 500, 500, VI, FIN, FIN, FIN});
    CoupFac r;
    r.Fusion(bandes, ligne, CA);
    EXPECT_GE(Anomalies(240, "DecoupFac", kSource), 1);
    const Entrees e = LireEntrees(r);
    ASSERT_GE(e.size(), 4u);
    EXPECT_LE(e.size(), 48u);
    // These are the two ends of the last item and the top of the last ribbon.
    EXPECT_EQ(Entrees(e.end() - 3, e.end()), (Entrees{FIN, FIN, FIN}));
    DecoupFac& d = const_cast<DecoupFac&>(r.GetDecoup());
    EXPECT_EQ(d.CalculNbCoupure(), int32_t(e.size()));
    Partition p(e);
    ASSERT_TRUE(p.valide);
    // Below where it stopped the union is exact: hidden left of 500, and in the hidden bands.
    Partition a(Bandes(15, VI));
    // The last ribbon was stretched up to FIN when the list was closed, so its content is not the
    // true union up there. The comparison stops at the top of the ribbon before it.
    int32_t haut = p.rubans[p.rubans.size() - 2].haut;
    // Starting at 50 in steps of 100 samples the middle of each band, away from the ribbon tops
    // where the code changes.
    for (int32_t v = 50; v < haut; v += 100) {
        EXPECT_EQ(p.Code(100, v), CA) << v;
        EXPECT_EQ(p.Code(900, v), a.Code(900, v)) << v;
    }
}

// The region spreads from the cell holding the point to cells of the same code, through ribbon
// tops where their spans overlap. It ends up VI and the rest CA, whatever the codes were before.
TEST_F(DecoupFacTest, KeepTheRegionAroundAPoint) {
    struct Cas {
        const char* nom;
        Entrees avant;
        int32_t u, v;
        Entrees apres;
    };
    const Entrees deuxRegions{VI, 200, 200, CA, 800, 800, VI, FIN, FIN, FIN};
    // From (100, 100) the visible span 0 to 300 meets 200 to 600 above it, so that cell is kept.
    // The cell right of 700 is visible too but touches neither, and becomes hidden.
    const Entrees deuxRubans{VI, 300, 300, CA, FIN, FIN, 500, CA,  200, 200,
                             VI, 600, 600, CA, 700, 700, VI,  FIN, FIN, FIN};
    // Only codes change: the lines and tops stay, even between two cells that are now both hidden,
    // so the entry count is the same before and after.
    const Cas cas[] = {
        {"the left region", deuxRegions, 100, 500, {VI, 200, 200, CA, 800, 800, CA, FIN, FIN, FIN}},
        {"the right region",
         deuxRegions,
         900,
         500,
         {CA, 200, 200, CA, 800, 800, VI, FIN, FIN, FIN}},
        {"a hidden region around the point becomes the visible one",
         deuxRegions,
         500,
         500,
         {CA, 200, 200, VI, 800, 800, CA, FIN, FIN, FIN}},
        {"a point on a line belongs to the cell on its left",
         deuxRegions,
         200,
         500,
         {VI, 200, 200, CA, 800, 800, CA, FIN, FIN, FIN}},
        {"across a ribbon boundary where the spans overlap",
         deuxRubans,
         100,
         100,
         {VI, 300, 300, CA, FIN, FIN, 500, CA,  200, 200,
          VI, 600, 600, CA, 700, 700, CA,  FIN, FIN, FIN}},
        {"a region touching only at a corner is not joined",
         {VI, 300, 300, CA, FIN, FIN, 500, CA, 300, 300, VI, 600, 600, CA, FIN, FIN, FIN},
         100,
         100,
         {VI, 300, 300, CA, FIN, FIN, 500, CA, 300, 300, CA, 600, 600, CA, FIN, FIN, FIN}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CoupFac cut;
        Remplir(cut, c.avant);
        cut.EnleveAutourDe(c.u, c.v);
        EXPECT_EQ(Texte(LireEntrees(cut)), Texte(c.apres));
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(DecoupFacTest, FindAndMarkSubFacets) {
    CoupFac cut;
    Remplir(cut, {VI, 300, 300, CA, FIN, FIN, 500, CA, 200, 400, VI, FIN, FIN, FIN});
    DecoupFac& d = const_cast<DecoupFac&>(cut.GetDecoup());
    CoupElem e;
    // The result is the index of the item's code in the list. The first ribbon uses entries 0 to
    // 6, so the items of the second start at 7 and 10. Its line goes from 200 at v = 500 to 400 at
    // FIN, so 150 is on its left.
    EXPECT_EQ(d.GetSousFacette(e, 150, 750), 7); // the line is still at u = 200 there
    EXPECT_EQ(e.code, CA);
    EXPECT_EQ(e.vBas, 500);
    EXPECT_EQ(e.vHaut, FIN);
    // Halfway up, the line has reached about u = 300, so 350 falls in the item on its right.
    EXPECT_EQ(d.GetSousFacette(e, 350, 500 + (FIN - 500) / 2 + 10), 10);
    int32_t ug, ud;
    // At the bottom of the ribbon the item runs from the line's lower end to the right edge.
    e.GetXX(500, ug, ud);
    EXPECT_EQ(ug, 200);
    EXPECT_EQ(ud, FIN);

    // Marking by limits, and a sub-facet that does not exist.
    CoupElem bas;
    d.GetSousFacette(bas, 100, 100);
    // The item is found again by comparing its limits, and its code is then overwritten in the
    // list.
    EXPECT_TRUE(d.Marquer(bas, kPA));
    EXPECT_EQ(d.GetEntree(0), kPA);
    // No item has 301 as upper right limit, the real one being 300, so nothing is marked.
    bas.uDroiteHaut = 301;
    EXPECT_FALSE(d.Marquer(bas, VI));
    EXPECT_EQ(d.GetSousFacette(e, 10, -5), -1);
    // The refused marking and the search below the square are the two calls expected to fail.
    EXPECT_EQ(Anomalies(0, "DecoupFac", kSource), 2);

    // A count cut short in the middle of a ribbon ends the walk with an anomaly.
    gBilanPers.RAZGenerale();
    int32_t vb = 0, vh = 500;
    // The next item would occupy entries 3 to 5, and a count of 5 stops at entry 4.
    d.SetNb(5); // the item after item 0 does not fit
    EXPECT_EQ(d.GetNextSousFacette(vb, vh, 0), -1);
    EXPECT_EQ(Anomalies(755, "DecoupFac", kSource), 1);
    // The second ribbon starts at entry 7 and its top is entry 13, so a count of 12 cuts its
    // second item short.
    d.SetNb(12); // the ribbon after item 3 has no end
    EXPECT_EQ(d.GetNextSousFacette(vb, vh, 3), -1);
    EXPECT_EQ(Anomalies(756, "DecoupFac", kSource), 1);
}

TEST_F(DecoupFacTest, SubRibbonBuffersReset) {
    CoupFac a, b;
    CoupFacE4 r;
    a.InitDemi(0);
    b.InitDemi(2);
    r.Fusion(a, b, CA);
    r.FusionConcave(a, b);
    // The work buffers belong to the class and not to a cut, and keep their content after a merge.
    // Checking that they are filled first gives the zeros after the reset a meaning.
    EXPECT_NE(DecoupFac::Tampons().srubc[0], 0);
    EXPECT_NE(DecoupFac::Tampons().srubcConcave[0], 0);
    DecoupFac::RAZSousRubans();
    EXPECT_EQ(DecoupFac::Tampons().srubc[0], 0);
    EXPECT_EQ(DecoupFac::Tampons().srubccConcave[0], 0);
}
