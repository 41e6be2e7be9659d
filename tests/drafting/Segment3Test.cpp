// The segment element: its record with its history against a hand-written fixture and damaged
// records; its three construction functions against segments worked out by hand, with their
// failures; the tangent points from a point to a circle; picking geometry, lengthening, the
// working-plane test (with the circle's); drawing and explosion; a segment in a transformed base;
// and segments made by the hidden-line engine's result hook.

#include "DraftingTestSupport.h"

#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "foundation/BilanPers.h"
#include "foundation/TMatrice4.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/services/TraceServices.h"
#include "model/settings/ElemParam.h"
#include "model/settings/SegParam.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a segment from its two ends with no base and no parameters. A test whose function must
// look up another element gives it a base afterwards with SetBase; the geometry tests work without
// one.
Segment3 Fait(const XPoint3& a, const XPoint3& b) {
    Segment3 s;
    s.ISegment3(&a, &b, nullptr, nullptr);
    return s;
}

// Used where a tangent is drawn from a point twice as far from the centre as the radius: the
// contact then stands at 60 degrees, and half of this root times the radius is its offset from the
// axis.
const double kRac3 = std::sqrt(3.0);

// ---- Record

class Segment3Fichier : public AvecDrafting {};

TEST_F(Segment3Fichier, TheRecordWithItsHistoryAsStoredAndReadBack) {
    // Each field gets its own value, so two fields swapped in the record would change the bytes
    // and fail the comparison with the fixture.
    ElemParam p;
    p.fCalque = EUShort(3);
    p.fReference = ELong(-7);
    p.fDessins.SetON(40);
    p.fNoPlan = EULong(7);
    p.fAttr1 = 0x21;
    p.fAttr2 = 0x22;
    const XPoint3 a(1000, 2000, 0), b(-500, 0, 250);
    // The history holds two free clicks equal to a and b. This agreement is what lets the rebuild
    // further down be checked against the same two ends.
    const uint32_t id = Ajoute<Segment3>(
        [&](Segment3& s) {
            s.ISegment3(&a, &b, &base, &p);
            s.SetCouleur(0x123456);
            s.SetTexture(2);
            s.SetEpaisseur(3);
        },
        2, 0, Segment3::kHistoSeg, {Libre(1000, 2000, 0), Libre(-500, 0, 250)});
    Segment3* s = Elem<Segment3>(id);
    ASSERT_NE(s, nullptr);
    const std::string attendu = Fixture("drafting/Segment3-histo.hex", s->GetTaille());
    // The damage test cuts and patches this same fixture at fixed byte offsets, so a change of
    // layout that alters the size also calls for a look at those offsets.
    EXPECT_EQ(attendu.size(), 284u);
    const std::string bytes = RecordOf(s);
    // The bytes are compared with a fixture, not just read back, because a mistake made alike in
    // writing and reading would survive a round trip.
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    // Starts at a value no success gives, so the 0 expected below must have been written by the
    // read.
    OSErr code = -99;
    ASSERT_EQ(Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    auto* r = dynamic_cast<Segment3*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetPt1Stocke(), a);
    EXPECT_EQ(r->GetPt2Stocke(), b);
    EXPECT_EQ(r->GetTexture(), 2);
    EXPECT_EQ(r->GetEpaisseur(), 3);
    // Writing the element again must give the same bytes, which also covers the fields that have
    // no check of their own here.
    EXPECT_EQ(RecordOf(r), attendu);
    lue.Unlock();
    // The history read back rebuilds the same segment.
    EXPECT_EQ(lue.ExecuteHistorique(1), 0);
    // Looked up again, since the base was unlocked and the history run after the first lookup.
    r = dynamic_cast<Segment3*>(lue.GetElem(1));
    EXPECT_EQ(r->GetPt1Stocke(), a);
    EXPECT_EQ(r->GetPt2Stocke(), b);
    EXPECT_TRUE(r->HasHistorique());
    lue.Unlock();
}

TEST_F(Segment3Fichier, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Fixture("drafting/Segment3-histo.hex", 0);
    OSErr code = 0;
    // The first 200 of the 284 bytes: the read must fail and leave no half-read element in the
    // base.
    EXPECT_NE(Lire(base, entier.substr(0, 200), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 0u);

    // A history whose counts ask for more than the record holds.
    std::string faux = entier;
    const uint32_t trop = 1000;
    // Overwrites four bytes at offset 136, a count in the history, with 1000. The rest of the
    // record is intact, so the count itself has to be checked against the bytes left.
    std::memcpy(faux.data() + 136, &trop, 4);
    // Cleared because the truncated read above may have left an error in it, which would let the
    // next check pass without the second read reporting anything.
    code = 0;
    Lire(base, faux, &code);
    EXPECT_NE(code, 0);
    // Two outcomes are accepted: the element is not added at all, or it is added but marked kMort.
    // What is required in both is the error code.
    if (base.GetNbElem() == 1u) {
        EXPECT_TRUE(base.GetElem(1)->Is(ElemBase::kMort));
    }
    base.Unlock();

    // Here the element's own Read is called, without the first 12 bytes of the record. The cuts
    // leave it 38, 76, 88 and 118 bytes, so it runs out at different depths.
    for (size_t fin : {size_t(50), size_t(88), size_t(100), size_t(130)}) {
        Segment3 s = Fait(P(1, 2, 3), P(4, 5, 6));
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return s.Read(f); }), 0) << fin;
        // The ends must still be the ones given before the read: a failed Read changes neither of
        // them, even when the cut comes late in the record.
        EXPECT_EQ(s.GetPt1Stocke(), P(1, 2, 3)) << fin;
        EXPECT_EQ(s.GetPt2Stocke(), P(4, 5, 6)) << fin;
    }
}

// ---- Construction functions

class Segment3Histo : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        // 1: a segment along x; 2: the circle of radius 5000 about the origin, normal up;
        // 3: a segment of no length.
        const XPoint3 a(0, 0, 0), b(1000, 0, 0), c(5, 5, 5);
        // The numbers are asserted because the cases name their references by them: Sur(1, ...) is
        // this segment, Sur(2, ...) the circle and Sur(3, ...) the segment of no length.
        ASSERT_EQ(Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); }), 1u);
        // ICercle takes the start, the end and then the point between them. Going from +x through
        // +y to -x is what turns the normal up.
        ASSERT_EQ(Ajoute<Cercle>([&](Cercle& k) {
                      k.ICercle(P(5000, 0, 0), P(-5000, 0, 0), P(0, 5000, 0), &base, nullptr);
                  }),
                  2u);
        ASSERT_EQ(Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&c, &c, &base, nullptr); }), 3u);
    }
};

TEST_F(Segment3Histo, EachFunctionBuildsItsSegment) {
    // From 10000 away, the contact lies at 5000 * 5000 / 10000 = 2500 along the axis, and at the
    // root of 5000² - 2500², which is 4330.127, to the side.
    const double t = 5000 * kRac3 / 2; // 4330.127...
    struct Cas {
        const char* nom;
        uint32_t fonction;
        std::vector<PntC> points;
        std::vector<double> params;
        int16_t code;
        XPoint3 p1, p2;
    };
    // For 1205, the clicks are (300, 400) apart, a direction of (0.6, 0.8), so a length of 1000
    // ends at (100 + 600, 100 + 800). For 1206 the same length is centred on the middle of the
    // clicks, (250, 300), giving (-50, -100) and (550, 700). For 1202 and 1203 the last click is
    // projected onto the perpendicular or parallel through the second point, whose level is kept.
    // For 1204 the click on the circle chooses the contact on its side; halfway between, the one
    // at -t is taken.
    const Cas cas[] = {
        {"two clicks",
         1200,
         {Libre(0, 0, 0), Libre(300, 400, 0)},
         {},
         0,
         P(0, 0, 0),
         P(300, 400, 0)},
        {"chained",
         1201,
         {Libre(10, 0, 0), Libre(300, 400, 5)},
         {},
         0,
         P(10, 0, 0),
         P(300, 400, 5)},
        {"first parallel", 1207, {Libre(0, 0, 0), Libre(0, 0, 7)}, {}, 0, P(0, 0, 0), P(0, 0, 7)},
        {"length from the first point",
         1205,
         {Libre(100, 100, 0), Libre(400, 500, 0)},
         {1000},
         0,
         P(100, 100, 0),
         P(700, 900, 0)},
        {"length centred",
         1206,
         {Libre(100, 100, 0), Libre(400, 500, 0)},
         {1000},
         0,
         P(-50, -100, 0),
         P(550, 700, 0)},
        {"perpendicular",
         1202,
         {Sur(1, 500, 0, 0), Libre(0, 0, 0), Libre(100, 50, 0)},
         {},
         0,
         P(0, 0, 0),
         P(0, 50, 0)},
        {"parallel",
         1203,
         {Sur(1, 500, 0, 0), Libre(0, 0, 0), Libre(100, 50, 0)},
         {},
         0,
         P(0, 0, 0),
         P(100, 0, 0)},
        {"parallel, up to another level",
         1203,
         {Sur(1, 500, 0, 0), Libre(10, 20, 30), Libre(-400, 50, 0)},
         {},
         0,
         P(10, 20, 30),
         P(-400, 20, 30)},
        {"tangent, first click above",
         1204,
         {Sur(2, 2500, 4000, 0), Libre(10000, 0, 0)},
         {},
         0,
         P(2500, t, 0),
         P(10000, 0, 0)},
        {"tangent, first click below",
         1204,
         {Sur(2, 2500, -4000, 0), Libre(10000, 0, 0)},
         {},
         0,
         P(2500, -t, 0),
         P(10000, 0, 0)},
        {"tangent, first click between",
         1204,
         {Sur(2, 2500, 0, 0), Libre(10000, 0, 0)},
         {},
         0,
         P(2500, -t, 0),
         P(10000, 0, 0)},
        // Failures.
        {"tangent from the circle",
         1204,
         {Sur(2, 0, 0, 0), Libre(0, 5000, 0)},
         {},
         -1,
         P(0, 5000, 0),
         P(0, 5000, 0)},
        {"tangent from inside",
         1204,
         {Sur(2, 1, 2, 0), Libre(1000, 0, 0)},
         {},
         -1,
         P(1, 2, 0),
         P(1000, 0, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Ends that no case expects, so a function that writes nothing cannot pass.
        Segment3 s = Fait(P(7, 7, 7), P(8, 8, 8));
        // The reference numbers in the history are looked up in this base.
        s.SetBase(&base);
        s.FlagOFF(ElemBase::kModifie);
        Histo h(c.fonction, c.points, c.params);
        EXPECT_EQ(s.ExecuteHisto(h.Get()), c.code);
        // The ends are checked for the failing tangents too. They answer -1 but still write: from
        // a point on the circle both ends become that point, from inside they become the two
        // clicks.
        EXPECT_POINT(s.GetPt1Stocke(), c.p1);
        EXPECT_POINT(s.GetPt2Stocke(), c.p2);
        // Cleared before the run, so it was set by ExecuteHisto, and this holds for the cases that
        // answer -1 as well.
        EXPECT_TRUE(s.Is(ElemBase::kModifie));
        // The lookup of a reference must give back its lock on the failing paths too.
        EXPECT_FALSE(base.IsLocked());
    }
}

TEST_F(Segment3Histo, FailuresLeaveTheEndsOrAnswerMinusOne) {
    struct Cas {
        const char* nom;
        uint32_t fonction;
        std::vector<PntC> points;
        std::vector<double> params;
    };
    // Functions 1199 and 1208 lie just outside the range 1200 to 1207 used above. The case on the
    // reference line fails for its second click, not its first: (10, 50) projected onto the
    // parallel through (10, 0) falls back on (10, 0), leaving no length. The successful parallel
    // case also starts on the reference, but its second click projects to x = 100.
    const Cas cas[] = {
        {"the same point twice", 1200, {Libre(3, 3, 3), Libre(3, 3, 3)}, {}},
        {"one point only", 1200, {Libre(3, 3, 3)}, {}},
        {"no length", 1205, {Libre(0, 0, 0), Libre(1, 0, 0)}, {}},
        {"a length of 0", 1206, {Libre(0, 0, 0), Libre(10, 0, 0)}, {0}},
        {"no reference", 1202, {Sur(99, 0, 0, 0), Libre(0, 0, 0), Libre(1, 1, 0)}, {}},
        {"a reference of no length", 1203, {Sur(3, 0, 0, 0), Libre(0, 0, 0), Libre(1, 1, 0)}, {}},
        {"a circle for a segment", 1202, {Sur(2, 0, 0, 0), Libre(0, 0, 0), Libre(1, 1, 0)}, {}},
        {"a click on the reference line",
         1203,
         {Sur(1, 0, 0, 0), Libre(10, 0, 0), Libre(10, 50, 0)},
         {}},
        {"a segment for a circle", 1204, {Sur(1, 0, 0, 0), Libre(9000, 0, 0)}, {}},
        {"no circle", 1204, {Sur(0, 0, 0, 0), Libre(9000, 0, 0)}, {}},
        {"not a segment function", 1208, {Libre(0, 0, 0), Libre(1, 0, 0)}, {}},
        {"not a segment function either", 1199, {Libre(0, 0, 0), Libre(1, 0, 0)}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Segment3 s = Fait(P(7, 7, 7), P(8, 8, 8));
        s.SetBase(&base);
        Histo h(c.fonction, c.points, c.params);
        EXPECT_EQ(s.ExecuteHisto(h.Get()), -1);
        EXPECT_FALSE(base.IsLocked());
    }
    // A perpendicular whose second click lies on the slanted reference's direction through the
    // first: the projection gives the first point back a few units in the last place off, a
    // segment of one point. Refused.
    const XPoint3 e1(147500, -147500, 0), e2(-252500, 102500, 0);
    const uint32_t biais =
        Ajoute<Segment3>([&](Segment3& r) { r.ISegment3(&e1, &e2, &base, nullptr); });
    // The second click goes along the reference by its whole length, by a fraction and backwards,
    // for instance to (-202500, 252500) when k is 1. Each gives a different rounding, so comparing
    // the two ends for exact equality would not be enough to refuse them.
    for (const double k : {1.0, 0.37, -2.5}) {
        SCOPED_TRACE(k);
        Segment3 p = Fait(P(7, 7, 7), P(8, 8, 8));
        p.SetBase(&base);
        const XPoint3 premier(197500, 2500, 0);
        Histo h(1202,
                {Sur(biais, 0, 0, 0), Libre(premier.x, premier.y, 0),
                 Libre(premier.x + k * (e2.x - e1.x), premier.y + k * (e2.y - e1.y), 0)},
                {});
        EXPECT_EQ(p.ExecuteHisto(h.Get()), -1);
    }
    // The same points twice leave the stored ends as they were.
    Segment3 s = Fait(P(7, 7, 7), P(8, 8, 8));
    // No base is needed here, as both points are free. Unlike the failing tangents, this function
    // must not write its clicks into the segment before refusing them.
    Histo h(1200, {Libre(3, 3, 3), Libre(3, 3, 3)}, {});
    EXPECT_EQ(s.ExecuteHisto(h.Get()), -1);
    EXPECT_EQ(s.GetPt1Stocke(), P(7, 7, 7));
    EXPECT_EQ(s.GetPt2Stocke(), P(8, 8, 8));
}

TEST_F(Segment3Histo, ATangentSegmentFollowsItsCircle) {
    // The starting ends do not matter: running the history writes both before anything is checked.
    const XPoint3 a, b;
    // The first click, (100, 3000), is to the right of the axis from the centre to (0, 10000), so
    // the contact with positive x is the one to keep, before and after the circle grows.
    const uint32_t id = Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); },
                                         2, 0, 1204, {Sur(2, 100, 3000, 0), Libre(0, 10000, 0)});
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    // From (0, 10000) to the circle of radius 5000: the contacts at 60 degrees either side of
    // the line KP; the one on the side of the first click.
    EXPECT_POINT(Elem<Segment3>(id)->GetPt1Stocke(), P(5000 * kRac3 / 2, 2500, 0));
    // The circle grows to a radius of 8000: the contact point follows.
    Cercle* k = Elem<Cercle>(2);
    // The three points move together so that they still define one circle about the origin. The
    // segment does not move with them until its history is run again below.
    k->SetPDep(P(8000, 0, 0));
    k->SetPFin(P(-8000, 0, 0));
    k->SetPInter(P(0, 8000, 0));
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    // With a radius of 8000 the contact height is 8000² / 10000 = 6400, and the side offset is the
    // root of 8000² - 6400², which is 4800.
    EXPECT_POINT(Elem<Segment3>(id)->GetPt1Stocke(), P(8000 * 0.6, 6400, 0));
    EXPECT_POINT(Elem<Segment3>(id)->GetPt2Stocke(), P(0, 10000, 0));
}

TEST(PointTangentCercle, ContactPointsFromAPoint) {
    struct Cas {
        const char* nom;
        XPoint3 K;
        double r;
        XVecteur3 n;
        XPoint3 p;
        int16_t attendu;
        XPoint3 t0, t1;
    };
    const double t = 5000 * kRac3 / 2;
    const Cas cas[] = {
        {"outside", P(0, 0, 0), 5000, XVecteur3(0, 0, 1), P(10000, 0, 0), 2, P(2500, t, 0),
         P(2500, -t, 0)},
        {"outside, moved centre", P(100, 200, 300), 5000, XVecteur3(0, 0, 1), P(100, 10200, 300), 2,
         P(100 - t, 2700, 300), P(100 + t, 2700, 300)},
        // In the plane x = 0: from (0, 0, 5) to the circle of radius 3, contacts at height 1.8.
        {"in a vertical plane", P(0, 0, 0), 3, XVecteur3(1, 0, 0), P(0, 0, 5), 2, P(0, -2.4, 1.8),
         P(0, 2.4, 1.8)},
        {"on the circle", P(0, 0, 0), 5000, XVecteur3(0, 0, 1), P(0, 5000, 0), 1, P(0, 5000, 0),
         P(0, 0, 0)},
        {"radius 0", P(0, 0, 0), 0, XVecteur3(0, 0, 1), P(100, 0, 0), 1, P(0, 0, 0), P(0, 0, 0)},
        {"inside", P(0, 0, 0), 5000, XVecteur3(0, 0, 1), P(1000, 0, 0), -1, P(0, 0, 0), P(0, 0, 0)},
        {"the centre of a circle of radius 0", P(4, 4, 4), 0, XVecteur3(0, 0, 1), P(4, 4, 4), 0,
         P(0, 0, 0), P(0, 0, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        XPoint3 out[2];
        EXPECT_EQ(PointTangentCercle(c.K, c.r, c.n, c.p, out), c.attendu);
        // An expected (0, 0, 0) also stands for a slot without a contact, such as the second one
        // when the answer is 1.
        EXPECT_POINT(out[0], c.t0);
        EXPECT_POINT(out[1], c.t1);
    }
}

// ---- Picking geometry

TEST(Segment3Geometrie, CharacteristicPointsNearestPointAndDistance) {
    Segment3 s = Fait(P(0, 0, 0), P(1000, 0, 0));
    XPoint3 q;
    EXPECT_EQ(s.GetPt(&q, 0), 0);
    EXPECT_EQ(q, P(0, 0, 0));
    EXPECT_EQ(s.GetPt(&q, 1), 0);
    EXPECT_EQ(q, P(1000, 0, 0));
    EXPECT_EQ(s.GetPt(&q, 2), 0);
    EXPECT_EQ(q, P(500, 0, 0));
    // An index past the middle point is refused, and the caller's point must keep its value.
    q = P(1, 2, 3);
    EXPECT_EQ(s.GetPt(&q, 3), -1);
    EXPECT_EQ(q, P(1, 2, 3));

    struct Coin {
        XPoint3 p;
        uint32_t attendu;
    };
    // The answer is the index used by GetPt: 0 and 1 for the ends, 2 for the middle. From (500,
    // 300) the ends are about 583 away and the middle 300, hence 2. On a tie an end wins over the
    // middle.
    const Coin coins[] = {
        {P(500, 300, 0), 2}, {P(-10, 0, 0), 0},
        {P(1000, 10, 0), 1}, {P(250, 0, 0), 0}, // as near the first end as the middle
        {P(750, 0, 0), 1},                      // as near the second end as the middle
        {P(-1e30, 0, 0), 0},                    // every distance beyond reach
    };
    for (const Coin& c : coins) {
        XPoint3 p = c.p;
        EXPECT_EQ(s.CoinProche(&p), c.attendu) << Texte(c.p);
    }

    struct Proche {
        XPoint3 p;
        XPoint3 pied;
        double distance;
    };
    // The two calls differ past the ends. PointProche projects onto the endless line, so (2000, 5)
    // goes to (2000, 0), while DistPtElem measures to the segment itself, here to its end (1000,
    // 0).
    const Proche proches[] = {
        {P(300, 400, 0), P(300, 0, 0), 400},
        {P(2000, 5, 0), P(2000, 0, 0), std::sqrt(1000.0 * 1000 + 25)},
        {P(-300, 400, 0), P(-300, 0, 0), 500},
        {P(700, 30, -40), P(700, 0, 0), 50},
    };
    for (const Proche& c : proches) {
        XPoint3 p = c.p;
        s.PointProche(&p);
        EXPECT_POINT(p, c.pied);
        // PointProche has overwritten the point, so it is restored before the distance is
        // measured.
        p = c.p;
        EXPECT_NEAR(s.DistPtElem(&p), c.distance, 1e-9) << Texte(c.p);
    }
    // A segment of no length leaves the point where it is.
    Segment3 nul = Fait(P(5, 5, 5), P(5, 5, 5));
    // With no direction to project on, the only answer is the point unchanged; such a segment is
    // also reported as not coherent.
    XPoint3 p(1, 2, 3);
    nul.PointProche(&p);
    EXPECT_EQ(p, P(1, 2, 3));
    EXPECT_FALSE(nul.IsCoherent());
    EXPECT_TRUE(s.IsCoherent());

    // The direction crossed with the given normal: (1000, 0, 0) by (0, 0, 1) gives (0, -1000, 0).
    // The length of the segment is kept, not reduced to 1.
    EXPECT_POINT(AsPoint(s.VecteurNormal(XVecteur3(0, 0, 1), nullptr)), P(0, -1000, 0));
    EXPECT_POINT(AsPoint(s.GetDir()), P(1000, 0, 0));
    EXPECT_EQ(s.GetNbSegment(), 1u);
    XPoint3 a, b;
    // The index is past the single segment, and the two ends are still given.
    s.GetSegment(5, a, b);
    EXPECT_EQ(a, P(0, 0, 0));
    EXPECT_EQ(b, P(1000, 0, 0));

    s.CalculEncombrement();
    // Neither end is the lower one on every axis, so the box has to take each coordinate
    // separately: x from the second end and y from the first for the minimum.
    Segment3 oblique = Fait(P(1000, -5, 3), P(-2, 7, 0));
    oblique.CalculEncombrement();
    EXPECT_EQ(oblique.GetMin(), P(-2, -5, 0));
    EXPECT_EQ(oblique.GetMax(), P(1000, 7, 3));
}

// The crossings of a segment with a line a b: the point of the segment nearest to a b counts
// while it lies within 50 units (0.5 mm) of a b, the distance written measured from a; a room of
// 0 answers nothing, with anomaly 170.
TEST(Segment3Geometrie, CrossingsWithALineWithinHalfAMillimetre) {
    Segment3 s = Fait(P(0, 0, 0), P(1000, 0, 0));
    struct Cas {
        XPoint3 a, b;
        int32_t n;
        double distance;
    };
    const Cas cas[] = {
        {P(300, -500, 0), P(300, 500, 0), 1, 500}, // across, in the segment's plane
        {P(300, -500, 50), P(300, 500, 50), 1, std::sqrt(500.0 * 500 + 50 * 50)}, // 50 above
        {P(300, -500, 50.01), P(300, 500, 50.01), 0, 0},                          // just beyond
        {P(1200, -500, 0), P(1200, 500, 0), 0, 0}, // past the segment's end
        {P(0, 10, 0), P(1000, 10, 0), 0, 0},       // parallel
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.a.z);
        XPoint3 a = c.a, b = c.b;
        double out[2] = {-1, -1};
        ASSERT_EQ(s.InterBip(a, b, out, 2), c.n);
        if (c.n) {
            EXPECT_NEAR(out[0], c.distance, 1e-6);
        }
        EXPECT_EQ(s.InterBipSO(a, b, out, 2), c.n);
    }
    // The tally is global, so it is emptied for the count of 1 below to mean this one refused
    // call.
    gBilanPers.RAZGenerale();
    XPoint3 a = P(300, -500, 0), b = P(300, 500, 0);
    double out[1] = {-1};
    EXPECT_EQ(s.InterBip(a, b, out, 0), 0);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
    // The line through a b meets the segment at its coefficient along the line (direction
    // scaled to 1000): 500 from a is 0.5.
    EXPECT_EQ(s.InterDroite(a, b, out, 1), 1);
    EXPECT_NEAR(out[0], 0.5, 1e-9);
}

TEST(Segment3Geometrie, Lengthening) {
    // The chosen end goes to the projection of the given point on the line, 1 for the second end
    // and 0 for the first. On this diagonal, (2000, 0) projects to (1000, 1000), the end itself,
    // so nothing moves. (3000, 1000, 55) gives (2000, 2000, 0), its height being lost, and (-100,
    // -300) gives (-200, -200).
    Segment3 s = Fait(P(0, 0, 0), P(1000, 1000, 0));
    s.FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(s.Allonger(P(2000, 0, 0), 1), 0);
    EXPECT_POINT(s.GetPt2Stocke(), P(1000, 1000, 0));
    EXPECT_EQ(s.Allonger(P(3000, 1000, 55), 1), 0);
    EXPECT_POINT(s.GetPt2Stocke(), P(2000, 2000, 0));
    EXPECT_EQ(s.Allonger(P(-100, -300, 0), 0), 0);
    EXPECT_POINT(s.GetPt1Stocke(), P(-200, -200, 0));
    EXPECT_FALSE(s.Is(ElemBase::kBoitePerimee)) << "the edit operation marks it modified";
    Segment3 nul = Fait(P(5, 5, 5), P(5, 5, 5));
    // A segment of no length has no line to be lengthened along: the call fails and the end stays.
    EXPECT_EQ(nul.Allonger(P(9, 9, 9), 1), -1);
    EXPECT_EQ(nul.GetPt2Stocke(), P(5, 5, 5));
}

// ---- Working plane, drawing, explosion

// The working plane z = 0 looking up, and drawing visitors that write down what they receive.
class Dessin : public TraceServices {
public:
    bool GetPlanTravail(TDessin*, XPoint3& origin, XVecteur3& normal) override {
        origin = XPoint3(0, 0, 0);
        normal = XVecteur3(0, 0, 1);
        return true;
    }
    void SelectPen(TDessin*, int16_t type, int16_t width, uint32_t colour) override {
        visiteur.journal.push_back("pen " + std::to_string(type) + " " + std::to_string(width) +
                                   " " + std::to_string(colour));
    }
    void AvecProcDessin(TDessin*, int32_t mode,
                        const std::function<void(ProcAction&)>& fn) override {
        // The mode goes into the same journal as what the callback then draws, so a test can check
        // the order of the two.
        visiteur.journal.push_back("mode " + std::to_string(mode));
        fn(visiteur);
    }
    void DrawSegment3(TDessin*, const XPoint3& a, const XPoint3& b) override {
        visiteur.journal.push_back("segment3 " + Texte(a) + " " + Texte(b));
    }
    Enregistreur visiteur;
};

class AvecDessin : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        // The services keep a pointer to a member of this fixture, so TearDown must reset them
        // before the fixture is destroyed.
        gTraceServices.Install(&dessin);
    }
    void TearDown() override {
        gTraceServices.Reset();
        AvecDrafting::TearDown();
    }
    Dessin dessin;
};

TEST_F(AvecDessin, WorkingPlaneCrossings) {
    struct Cas {
        XPoint3 a, b;
        int32_t attendu;
    };
    // Touching the plane with one end counts as crossing it. The last case starts 5e-7 above and
    // rises from there, so it answers 1 only through a tolerance.
    const Cas segments[] = {
        {P(0, 0, -10), P(0, 0, 10), 1},   {P(0, 0, 0), P(500, 0, 5), 1},
        {P(0, 0, 5), P(500, 0, 0), 1},    {P(0, 0, 5), P(500, 0, 10), 0},
        {P(0, 0, -5), P(500, 0, -10), 0}, {P(0, 0, 5e-7), P(9, 0, 9), 1},
    };
    for (const Cas& c : segments) {
        Segment3 s = Fait(c.a, c.b);
        EXPECT_EQ(s.CoupeGreen(nullptr), c.attendu) << Texte(c.a) << Texte(c.b);
    }

    struct CasCercle {
        const char* nom;
        XPoint3 debut, inter, fin;
        bool plein;
        int32_t attendu;
    };
    // Standing across the plane, the full circle goes down to z = -1000. The arc on the same
    // points stays above and meets the plane at its two ends only, which is enough. The far one
    // has its centre at 5000 and its lowest point at 4000.
    const CasCercle cercles[] = {
        {"lying in the plane", P(1000, 0, 0), P(0, 1000, 0), P(-1000, 0, 0), true, 1},
        {"above", P(1000, 0, 500), P(0, 1000, 500), P(-1000, 0, 500), true, 0},
        {"standing across it", P(1000, 0, 0), P(0, 0, 1000), P(-1000, 0, 0), true, 1},
        {"standing far above", P(1000, 0, 5000), P(0, 0, 6000), P(-1000, 0, 5000), true, 0},
        {"an upper arc standing on it", P(1000, 0, 0), P(0, 0, 1000), P(-1000, 0, 0), false, 1},
    };
    for (const CasCercle& c : cercles) {
        Cercle k;
        // The table lists the intermediate point second, but ICercle takes it last.
        k.ICercle(c.debut, c.fin, c.inter, nullptr, nullptr);
        k.SetFlag(Cercle::kPlein, c.plein);
        EXPECT_EQ(k.CoupeGreen(nullptr), c.attendu) << c.nom;
    }
}

TEST_F(AvecDessin, DrawingAndExplosion) {
    const XPoint3 a(0, 0, 0), b(100, 200, 300);
    const uint32_t id = Ajoute<Segment3>([&](Segment3& s) {
        s.ISegment3(&a, &b, &base, nullptr);
        s.SetCouleur(0xFF0000);
        s.SetTexture(5);
        s.SetEpaisseur(1);
    });
    Segment3* s = Elem<Segment3>(id);
    s->Trace(nullptr);
    // The pen must be chosen before the segment is drawn. The colour is written in decimal:
    // 0xFF0000 is 16711680.
    EXPECT_EQ(dessin.visiteur.journal,
              (std::vector<std::string>{"pen 5 1 16711680", "segment3 (0 0 0) (100 200 300)"}));
    // Out of the clip volume: nothing.
    dessin.visiteur.journal.clear();
    // Without this flag not even the pen is selected, hence the empty journal.
    s->FlagOFF(ElemBase::kAffClip);
    s->Trace(nullptr);
    EXPECT_TRUE(dessin.visiteur.journal.empty());

    // The circle likewise.
    Cercle k;
    k.ICercle(P(10, 0, 0), P(-10, 0, 0), P(0, 10, 0), &base, nullptr);
    k.SetCouleur(0x00FF00);
    k.Trace(nullptr);
    EXPECT_EQ(
        dessin.visiteur.journal,
        (std::vector<std::string>{"pen 0 0 65280", "mode 3", "arc (10 0 0) (-10 0 0) (0 10 0)"}));

    // Explosion in a base placed by a translation; the record keeps its own ends.
    TMatrice4 m;
    m.InitTranslate(1, 2, 3);
    XVecteur3 echelle(1, 1, 1);
    base.SetMatrice(&m, &echelle);
    // Setting the matrix is not enough: the base applies it only while this switch is on.
    base.SetUseMatrice(1);
    Enregistreur v;
    v.couleurReelle = 1;
    EXPECT_EQ(s->DoExplosion(v), 0);
    EXPECT_EQ(v.journal,
              (std::vector<std::string>{"plume 5 1 16711680 0", "seg (1 2 3) (101 202 303)"}));
    XPoint3 q;
    s->GetPt(&q, 2);
    // Asked through the base, the middle (50, 100, 150) comes back moved by (1, 2, 3).
    EXPECT_POINT(q, P(51, 102, 153));
    // The point is given in placed coordinates: it is 101 from the placed first end, (1, 2, 3),
    // which is the nearest point of the segment.
    XPoint3 p(-100, 2, 3);
    EXPECT_NEAR(s->DistPtElem(&p), 101, 1e-9);
    EXPECT_EQ(s->GetPt1Stocke(), a);
    // Switched off so that the move below is seen in the stored ends alone.
    base.SetUseMatrice(0);

    // A transform without history moves the stored ends.
    s->FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(s->ModifierElem(&m, 0), 1);
    EXPECT_TRUE(s->Is(ElemBase::kModifie));
    EXPECT_EQ(s->GetPt1Stocke(), P(1, 2, 3));
    EXPECT_EQ(s->GetPt2Stocke(), P(101, 202, 303));

    SegParam reglages;
    s->GetVElemParam(&reglages);
    EXPECT_EQ(int16_t(reglages.fTexture), 5);
    EXPECT_EQ(int16_t(reglages.fEpaisseur), 1);
    EXPECT_EQ(uint32_t(reglages.fCouleur), 0xFF0000u);
}

// ---- The launch

TEST_F(Segment3Fichier, TheKindIsRegisteredAndResultsBecomeRealSegments) {
    ElemTypeTable::Lecture lecture;
    ASSERT_TRUE(ElemTypeTable::Trouver(3, &lecture));
    EXPECT_EQ(lecture.genre->taille, sizeof(Segment3));
    // The factory builds in memory supplied by the caller, so the buffer needs the size and
    // alignment of the real type, and the object is later ended by an explicit destructor call,
    // with no delete.
    alignas(Segment3) unsigned char place[sizeof(Segment3)];
    ElemBase* e = lecture.genre->construire(place);
    ASSERT_NE(dynamic_cast<Segment3*>(e), nullptr);
    std::string nom;
    e->GetName(nom);
    EXPECT_EQ(nom, "Segment");
    e->~ElemBase();

    gBilanPers.RAZGenerale();
    Attribut attribut;
    attribut.Init();
    // The values for segments are set apart from the defaults in param, so the checks below show
    // that the pen comes from the attribute.
    attribut.SetTextureSeg(3);
    attribut.SetEpaisSeg(2);
    attribut.SetCouleurSeg(0x112233);
    ElemParam param;
    const XPoint3 p(0, 0, 0), q(1000, 500, 0);
    EXPECT_EQ(AjouteSeg(base, &p, &q, attribut, &param), 1);
    ASSERT_EQ(base.GetNbElem(), 1u);
    auto* s = Elem<Segment3>(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPt1Stocke(), p);
    EXPECT_EQ(s->GetPt2Stocke(), q);
    EXPECT_EQ(s->GetTexture(), 3);
    EXPECT_EQ(s->GetEpaisseur(), 2);
    EXPECT_EQ(s->GetCouleur(1), 0x112233u);
    EXPECT_EQ(s->GetBase(), &base);
    // The tally was emptied at the start of this part, so a total of 0 means the segment was made
    // without recording an anomaly.
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    ResetDrafting();
    // Once drafting is reset the same call answers 0 and adds nothing: the hook makes segments
    // only while drafting is launched. This comes last because the reset ends what the checks
    // above rely on.
    EXPECT_EQ(AjouteSeg(base, &p, &q, attribut, &param), 0);
    EXPECT_EQ(base.GetNbElem(), 1u);
    // Empties the global tally so that nothing recorded here is counted by a later test.
    gBilanPers.RAZGenerale();
}

} // namespace
