// The construction point's geometry against hand-worked values: its characteristic point, pick
// distance and box, all through the base's placement; its colours; the lasso test; its moves;
// what a primitive visitor receives; and what it draws on a device.

#include "building/BuildingTestSupport.h"

#include "elements/drafting/PntB.h"
#include "foundation/ClutColors.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/settings/PntBParam.h"
#include "model/elements/PntC.h"
#include "model/settings/PreferenceApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

// The point (100, 200, 300) of force 50, as a new point of a base is.
PntB Point(BaseDD* base = nullptr, double force = 50) {
    PntB pt;
    pt.IPntB(P(100, 200, 300), base, nullptr, force);
    // IPntB leaves the colour as it was, so the helper gives the point a colour of its own,
    // distinct from palette colour 0, that the colour tests can recognise.
    pt.SetCouleur(0x123456);
    return pt;
}

TEST(PntB, ANewPoint) {
    PntB pt;
    EXPECT_EQ(pt.GetType(), 2u);
    std::string name;
    pt.GetName(name);
    EXPECT_EQ(name, "Point");
    EXPECT_EQ(pt.GetPnt(), P(0, 0, 0));
    EXPECT_EQ(pt.GetForce(), 0);
    EXPECT_EQ(pt.GetCouleur(1), ColorFromClut(0));
    EXPECT_EQ(pt.GetTaille(), sizeof(PntB));
    int32_t disk = 0;
    pt.DoNeedDiskSpace(disk);
    EXPECT_EQ(disk, 114);

    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    // Set before IPntB: the point takes its birth number from the base's current function, hence
    // the 12 read back below.
    base.SetNOFonc(12);
    ElemParam p;
    p.fReference = ELong(9);
    pt.IPntB(P(1, 2, 3), &base, &p, 25);
    EXPECT_EQ(pt.GetPnt(), P(1, 2, 3));
    EXPECT_EQ(pt.GetForce(), 25);
    EXPECT_EQ(pt.GetCouleur(1), ColorFromClut(0)); // the colour stays
    // Compared as a whole word, not bit by bit, so a flag added or lost at initialisation fails
    // here.
    EXPECT_EQ(pt.GetFlags(), ElemBase::kInitial);
    EXPECT_EQ(pt.GetNaissance(), 12u);
    EXPECT_EQ(pt.GetReference(), 9);
    EXPECT_EQ(pt.GetBase(), &base);
}

TEST(PntB, PickingAndBox) {
    PntB pt = Point();
    XPoint3 out(-1, -1, -1);
    EXPECT_EQ(pt.GetPt(&out, 0), 0);
    EXPECT_EQ(out, P(100, 200, 300));
    // Put back to a marker value, so that the refused index 1 is also shown to leave the output
    // untouched.
    out = P(-1, -1, -1);
    EXPECT_EQ(pt.GetPt(&out, 1), -1);
    EXPECT_EQ(out, P(-1, -1, -1));
    XPoint3 ailleurs(5000, 5000, 5000);
    // A point has the single characteristic point 0, which is therefore the nearest however far
    // away the click is.
    EXPECT_EQ(pt.CoinProche(&ailleurs), 0u);

    struct Cas {
        double force;
        XPoint3 p;
        double distance;
    };
    // Within the force the distance is 0; beyond it the full distance to the position counts, not
    // the distance less the force. (160, 280, 300) is offset by (60, 80, 0), so 100 away, and
    // gives 100 rather than 50. With a force 0 only the position itself gives 0: an offset of (3,
    // 4, 0) gives 5.
    const Cas cas[] = {
        {50, P(100, 200, 300), 0},  {50, P(130, 240, 300), 0}, // 50 away: on the mark
        {50, P(100, 200, 351), 51}, {50, P(160, 280, 300), 100}, {0, P(100, 200, 300), 0},
        {0, P(103, 204, 300), 5},   {0, P(100, 200, 299), 1},
    };
    for (const Cas& c : cas) {
        pt.SetForce(c.force);
        XPoint3 p = c.p;
        EXPECT_DOUBLE_EQ(pt.DistPtElem(&p), c.distance) << c.force << " " << Texte(c.p);
    }

    pt.SetForce(50);
    XPoint3 min, max;
    EXPECT_EQ(pt.CalculEncombrement(), 1);
    EXPECT_EQ(pt.GetEncombrement(&min, &max), 1);
    EXPECT_EQ(min, P(50, 150, 250));
    EXPECT_EQ(max, P(150, 250, 350));
    XPoint3 c;
    double r = 0;
    EXPECT_EQ(pt.GetCentreRayonEncombrement(&c, &r), 1);
    EXPECT_EQ(c, P(100, 200, 300));
    // The radius is 3 x 50, the sum of the three half sides of the box. It is a wider bound than
    // the half diagonal, about 86.6.
    EXPECT_EQ(r, 150);
    // The box follows the new force without another call to CalculEncombrement, and shrinks to the
    // position itself.
    pt.SetForce(0);
    EXPECT_EQ(pt.GetEncombrement(&min, &max), 1);
    EXPECT_EQ(min, P(100, 200, 300));
    EXPECT_EQ(max, P(100, 200, 300));
}

TEST(PntB, EverythingHandedOutGoesThroughTheBasePlacement) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    TMatrice4 m;
    m.SetTranslate(1000, -200, 0);
    base.SetMatrice(&m, nullptr);
    // The stored position stays (100, 200, 300); the translation applies on reading: (100 + 1000,
    // 200 - 200, 300) = (1100, 0, 300).
    base.SetUseMatrice(1);
    PntB pt = Point(&base);
    EXPECT_EQ(pt.GetPntStocke(), P(100, 200, 300));
    EXPECT_EQ(pt.GetPnt(), P(1100, 0, 300));
    XPoint3 out;
    EXPECT_EQ(pt.GetPt(&out, 0), 0);
    EXPECT_EQ(out, P(1100, 0, 300));
    // The clicked point is given in placed space: 100 above the placed position and beyond the
    // force of 50, so the whole 100 comes back.
    XPoint3 p(1100, 0, 400);
    EXPECT_EQ(pt.DistPtElem(&p), 100);
    XPoint3 min, max;
    pt.GetEncombrement(&min, &max);
    EXPECT_EQ(min, P(1050, -50, 250));
    EXPECT_EQ(max, P(1150, 50, 350));
    Enregistreur v;
    pt.DoExplosion(v);
    // One pen and the three segments of the cross; entry 1 is the segment along x, 50 on either
    // side of the placed position.
    ASSERT_EQ(v.journal.size(), 4u);
    EXPECT_EQ(v.journal[1], Seg(P(1050, 0, 300), P(1150, 0, 300)));
}

TEST(PntB, ColoursOwnSelectedAndUniform) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    PntB pt = Point(&base);
    struct Cas {
        bool selectionne;
        bool uniforme;
        uint32_t propre;   // GetCouleur(1)
        uint32_t affichee; // GetCouleur(0)
    };
    const uint32_t selection = ElemBase::CouleurSelection();
    // The own colour ignores both states. For the displayed colour the selection wins over the
    // base's uniform colour, as the last case shows with both on.
    const Cas cas[] = {
        {false, false, 0x123456, 0x123456},
        {true, false, 0x123456, selection},
        {false, true, 0x123456, 0xABCDEF},
        {true, true, 0x123456, selection},
    };
    for (const Cas& c : cas) {
        // Both states are written on each turn, so nothing is left over from the case before.
        pt.SetFlag(ElemBase::kSelection, c.selectionne);
        base.SetCouleurUniforme(c.uniforme, 0xABCDEF);
        EXPECT_EQ(pt.GetCouleur(1), c.propre) << c.selectionne << c.uniforme;
        EXPECT_EQ(pt.GetCouleur(0), c.affichee) << c.selectionne << c.uniforme;
    }
}

TEST(PntB, TheSettingsFromAPoint) {
    PntB pt = Point(nullptr, 75);
    pt.SetReference(-7);
    PntBParam reglages;
    pt.GetVElemParam(&reglages);
    EXPECT_EQ(reglages.fForce.Get(), 75);
    EXPECT_EQ(int32_t(reglages.fReference), -7);
    ElemParam commun;
    pt.GetVElemParam(&commun);
    EXPECT_EQ(int32_t(commun.fReference), -7);
}

TEST(PntB, LassoInsideUnlessTheFirstMaskSeesThePosition) {
    // Storage for two lists built in place: 2048 words of 8 bytes, 16384 bytes in all. The first
    // list takes the first 8192 bytes.
    std::vector<uint64_t> zone(2048);
    auto* liste = ::new (zone.data()) EqListe();
    liste->Init(8192, kCA);
    ASSERT_TRUE(liste->AjouteFixe(kPA));
    // The window -10 <= x <= 10, -10 <= y <= 300: a position inside answers '__VI', one on its
    // edge '__PA', one outside '__CA'.
    const XPlan fenetre[4] = {
        XPlan(P(-10, 0, 0), XVecteur3(1, 0, 0)), XPlan(P(10, 0, 0), XVecteur3(-1, 0, 0)),
        XPlan(P(0, -10, 0), XVecteur3(0, 1, 0)), XPlan(P(0, 300, 0), XVecteur3(0, -1, 0))};
    // The four normals point into the window, so a position inside is on the positive side of each
    // plane.
    ASSERT_TRUE(liste->AjouteClip(4, fenetre));

    PntB pt;
    pt.SetForce(100); // the force plays no part
    struct Cas {
        XPoint3 p;
        bool dedans;
    };
    // (0, 305, 0) is only 5 past the edge y = 300, well within the force of 100, and still counts
    // as in the lasso: the position alone is tested. A position exactly on the edge, x = 10,
    // counts as well.
    for (const Cas& c : {Cas{P(0, 100, 0), false}, Cas{P(10, 100, 0), true},
                         Cas{P(50, 100, 0), true}, Cas{P(0, 305, 0), true}}) {
        pt.SetPnt(c.p);
        EXPECT_EQ(pt.IsIn(liste), c.dedans) << Texte(c.p);
    }
    EXPECT_FALSE(pt.IsIn(nullptr));
    // Starts at word 1024, byte 8192, just past the first list's room, so the two do not overlap.
    // It receives no mask, and such a list answers false just as a null one does.
    auto* vide = ::new (zone.data() + 1024) EqListe();
    vide->Init(4096, kCA);
    EXPECT_FALSE(pt.IsIn(vide));
}

TEST(PntB, MovesTheStoredPositionOrTheHistory) {
    TMatrice4 m;
    m.SetTranslate(10, 20, 30);
    PntB pt = Point();
    // Cleared first, so that finding the flag below proves that the move set it.
    pt.FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(pt.ModifierElem(&m, 0), 1); // no history
    EXPECT_EQ(pt.GetPnt(), P(110, 220, 330));
    EXPECT_TRUE(pt.Is(ElemBase::kModifie));
    // A null matrix is accepted: the answer is still 1 and the position stays, even when forced.
    EXPECT_EQ(pt.ModifierElem(nullptr, 1), 1);
    EXPECT_EQ(pt.GetPnt(), P(110, 220, 330));

    // With a history: the history moves unless forced.
    alignas(8) unsigned char place[sizeof(PntB) + 12 + 68 + 8];
    // The history lies in the same block as the element, behind it, so the point is built in a
    // buffer with 88 bytes to spare for one point and one parameter.
    auto* h = ::new (place) PntB;
    const uint32_t size = uint32_t(sizeof(place));
    // The size and its maximum cover the whole buffer before the history is requested;
    // sizeof(PntB) alone would leave no room for it.
    h->SetTaille(size);
    h->SetTailleMax(size);
    h->SetPnt(P(1, 2, 3));
    Historique* histo = nullptr;
    ASSERT_EQ(h->GetNewHistorique(&histo, PntB::kHistoPoint, 1, 1), 0);
    PntC c;
    const XPoint3 clic(1, 2, 3);
    c.Init(&clic);
    histo->SetPntC(c, 1);
    histo->SetParam(5, 1);
    EXPECT_EQ(h->ModifierElem(&m, 0), 1);
    // Only the history's click has moved, to (1 + 10, 2 + 20, 3 + 30). The position waits for the
    // history to be run.
    EXPECT_EQ(h->GetPnt(), P(1, 2, 3));
    XPoint3 moved;
    EXPECT_EQ(histo->GetPt(&moved, 1, nullptr), 0);
    EXPECT_EQ(moved, P(11, 22, 33));
    // Forced, the position moves and the history does not: its click stays at (11, 22, 33) instead
    // of moving a second time to (21, 42, 63).
    EXPECT_EQ(h->ModifierElem(&m, 1), 1);
    EXPECT_EQ(h->GetPnt(), P(11, 22, 33));
    EXPECT_EQ(histo->GetPt(&moved, 1, nullptr), 0);
    EXPECT_EQ(moved, P(11, 22, 33));
    // Built by placement new in a local array, the element needs its destructor called by hand and
    // must not be deleted.
    h->~PntB();
}

TEST(PntB, TheVisitorReceivesAThreeDimensionalCross) {
    PntB pt = Point();
    Enregistreur v;
    EXPECT_EQ(pt.DoExplosion(v), 0);
    // The pen comes before the segments, which run along x, y and z in that order, each 100 long,
    // twice the force.
    EXPECT_EQ(v.journal, Journal({Plume(0, 0, 0x123456, 0), Seg(P(50, 200, 300), P(150, 200, 300)),
                                  Seg(P(100, 150, 300), P(100, 250, 300)),
                                  Seg(P(100, 200, 250), P(100, 200, 350))}));

    // Selected: the selection colour, unless the visitor asks for the element's own colour.
    pt.FlagON(ElemBase::kSelection);
    v.journal.clear();
    pt.DoExplosion(v);
    EXPECT_EQ(v.journal.front(), Plume(0, 0, ElemBase::CouleurSelection(), 0));
    v.journal.clear();
    v.couleurReelle = 1;
    pt.DoExplosion(v);
    EXPECT_EQ(v.journal.front(), Plume(0, 0, 0x123456, 0));

    // A force 0 gives three null segments at the position.
    pt.SetForce(0);
    v.journal.clear();
    pt.DoExplosion(v);
    ASSERT_EQ(v.journal.size(), 4u);
    EXPECT_EQ(v.journal[3], Seg(P(100, 200, 300), P(100, 200, 300)));

    // Each display bit 0x20 to 0x400 missing: nothing.
    for (uint32_t bit = 0x20; bit <= 0x400; bit <<= 1) {
        PntB cache = Point();
        cache.FlagOFF(bit);
        Enregistreur w;
        EXPECT_EQ(cache.DoExplosion(w), 0);
        EXPECT_TRUE(w.journal.empty()) << bit;
    }
}

// The drawing hook is a plain function pointer and carries no context, so the mark finds its
// journal through this global. It must be set before the hook can be called.
Journal* gJournal = nullptr;

int16_t DessineMarque(TDessin*, const PntB& point) {
    gJournal->push_back("pntb " + Texte(point.GetPnt()) + " " + std::to_string(point.GetForce()));
    return 0;
}

TEST(PntB, TraceOnTheDevice) {
    AvecDessin dessin;
    Journal& j = dessin.services.journal;
    // The mark writes to the same journal as the device services, which lets the checks below
    // compare the order of pen, box and mark.
    gJournal = &j;
    PntB pt = Point();
    // Built with std::to_string like the mark's own text, so both write the force with the same
    // six decimals.
    const std::string marque = "pntb (100 200 300) " + std::to_string(50.0);

    // Until the device installs its mark only the pen is taken.
    pt.Trace(FauxDessin());
    EXPECT_EQ(j, Journal({Plume(0, 0, ColorFromClut(0), 0)}));

    gDrawPntB = &DessineMarque;
    j.clear();
    pt.Trace(FauxDessin());
    // Not its own colour: the pen of palette colour 0.
    EXPECT_EQ(j, Journal({Plume(0, 0, ColorFromClut(0), 0), marque}));

    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    // Restores the global preferences when the test ends, also when an assertion leaves early.
    // Declared after pref, it is destroyed first, so gPref does not outlive the object it points
    // to.
    struct Preferences {
        explicit Preferences(PreferenceApp* p) : saved(gPref) { gPref = p; }
        ~Preferences() { gPref = saved; }
        PreferenceApp* saved;
    } preferences(&pref);
    pt.FlagON(ElemBase::kSelection);
    j.clear();
    pt.Trace(FauxDessin());
    EXPECT_EQ(j, Journal({Plume(0, 0, ElemBase::CouleurSelection(), 0), marque}));
    // With boxes of selected elements: the box first, in any projection.
    pref.fBoiteSelection = 1;
    // The box comes after the pen and before the mark; its corners are the position less and plus
    // the force, 100 - 50 to 100 + 50 along x.
    j.clear();
    pt.Trace(FauxDessin());
    EXPECT_EQ(j, Journal({Plume(0, 0, ElemBase::CouleurSelection(), 0),
                          "boite (50 150 250) (150 250 350)", marque}));

    // A point not shown draws nothing.
    pt.FlagOFF(ElemBase::kAffCalque);
    j.clear();
    pt.Trace(FauxDessin());
    EXPECT_TRUE(j.empty());
    // The hook is global and would outlast this test, whose journal dies with dessin. It is
    // removed before gJournal is cleared because DessineMarque uses that pointer without testing
    // it.
    ResetPntB();
    EXPECT_EQ(gDrawPntB, nullptr);
    gJournal = nullptr;
}

} // namespace
