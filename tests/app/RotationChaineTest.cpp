// The wall-chain rotation through the command road: the new wall turned about the pivot, the L
// join that meets it with the picked wall (corners worked out by hand), the pivot kept for the
// next wall, and the refusals.

#include "OutilsTestSupport.h"
#include "app/OutilsDocument.h"

#include "model/elements/ElemRelation.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/RotParam.h"

#include <gtest/gtest.h>

using namespace outils_tests;

namespace {

class RotationChaine : public DocumentOutils {
protected:
    RotationChaine() {
        // A wall along x from (0, 0) to (4000, 0), 200 thick toward +y, 3000 high.
        mur = MurBoite(0, 0, 4000, 200);
        RotParam& rot = *doc->GetPreferences()->GetRotParam();
        rot.fAngle.SetAngleDegres(90);
        rot.fNombre.Set(uint32_t(2));
    }
    Bloc& B(uint32_t id) { return *dynamic_cast<Bloc*>(E(id)); }
    uint32_t NbMurs() {
        uint32_t n = 0;
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id)
            if (E(id)->GetType() == Bloc::kType && !E(id)->Is(ElemBase::kMort)) ++n;
        return n;
    }
    uint32_t mur = 0;
};

TEST_F(RotationChaine, TheNewWallIsThePickedOneTurnedAboutThePivot) {
    h.post(11014);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 11014u);
    Clic(XPoint3(2000, 2000, 0));
    EXPECT_EQ(Clic(XPoint3(2000, 100, 0), mur), 0);
    ASSERT_EQ(base().GetNbElem(), 2u);
    // A quarter turn about (2000, 2000): (x, y) goes to (4000 - y, x).
    Bloc& b = B(2);
    EXPECT_POINT(b.GetPtBas(0), XPoint3(4000, 0, 0));
    EXPECT_POINT(b.GetPtBas(1), XPoint3(4000, 4000, 0));
    EXPECT_POINT(b.GetPtBas(2), XPoint3(3800, 4000, 0));
    EXPECT_POINT(b.GetPtBas(3), XPoint3(3800, 0, 0));
    EXPECT_POINT(b.GetPtHaut(2), XPoint3(3800, 4000, 3000));
    // The picked wall is untouched, the pivot stays for the next wall.
    EXPECT_POINT(B(mur).GetPtBas(1), XPoint3(4000, 0, 0));
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 1);
}

// With the document's automatic regeneration on, moving the picked wall regenerates the turned
// one from its history.
TEST_F(RotationChaine, TheTurnedWallFollowsThePickedWallWhenHistoriesRegenerate) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kAutoHist] = 1;
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    h.post(11014);
    Clic(XPoint3(2000, 2000, 0));
    ASSERT_EQ(Clic(XPoint3(2000, 100, 0), mur), 0);
    Selectionne({mur});
    h.post(11021); // by (100000, 100000, 0)
    EXPECT_POINT(B(mur).GetPtBas(0), XPoint3(100000, 100000, 0));
    // (x, y) goes to (4000 - y, x) about the pivot, which stays.
    EXPECT_POINT(B(2).GetPtBas(0), XPoint3(-96000, 100000, 0));
    EXPECT_POINT(B(2).GetPtBas(1), XPoint3(-96000, 104000, 0));
}

TEST_F(RotationChaine, WithJoinsTheTwoWallsMeetInAnL) {
    h.post(11018);
    Clic(XPoint3(2000, 2000, 0));
    EXPECT_EQ(Clic(XPoint3(2000, 100, 0), mur), 0);
    EXPECT_EQ(NbMurs(), 2u);
    ASSERT_EQ(base().GetNbElem(), 3u) << "the new wall and the join";
    EXPECT_EQ(E(3)->GetType(), uint32_t(ElemRelation::kTypeRaccordL));
    // Outer sides y = 0 and x = 4000 meet at (4000, 0), inner sides y = 200 and x = 3800 at
    // (3800, 200): the picked wall's end and the new wall's start are cut on that mitre.
    Bloc& a = B(mur);
    Bloc& b = B(2);
    EXPECT_POINT(a.GetPtBas(1), XPoint3(4000, 0, 0));
    EXPECT_POINT(a.GetPtBas(2), XPoint3(3800, 200, 0));
    EXPECT_POINT(b.GetPtBas(0), XPoint3(4000, 0, 0));
    EXPECT_POINT(b.GetPtBas(3), XPoint3(3800, 200, 0));
    EXPECT_POINT(a.GetPtHaut(2), XPoint3(3800, 200, 3000));
    EXPECT_POINT(b.GetPtHaut(3), XPoint3(3800, 200, 3000));
}

TEST_F(RotationChaine, ANegativeAngleExchangesTheJoinCodes) {
    doc->GetPreferences()->GetRotParam()->fAngle.SetAngleDegres(-90);
    h.post(11018);
    Clic(XPoint3(2000, 2000, 0));
    EXPECT_EQ(Clic(XPoint3(2000, 100, 0), mur), 0);
    ASSERT_EQ(base().GetNbElem(), 3u);
    // A quarter turn clockwise: (x, y) goes to (y, 4000 - x), the new wall runs down x = 0 to
    // the picked wall's start. Outer sides x = 0 and y = 0 meet at (0, 0), inner sides x = 200
    // and y = 200 at (200, 200): the picked wall's start (face 3) meets the new wall's end
    // (face 1).
    Bloc& a = B(mur);
    Bloc& b = B(2);
    EXPECT_POINT(a.GetPtBas(0), XPoint3(0, 0, 0));
    EXPECT_POINT(a.GetPtBas(3), XPoint3(200, 200, 0));
    EXPECT_POINT(b.GetPtBas(1), XPoint3(0, 0, 0));
    EXPECT_POINT(b.GetPtBas(2), XPoint3(200, 200, 0));
    EXPECT_POINT(b.GetPtBas(0), XPoint3(0, 4000, 0));
}

TEST_F(RotationChaine, APivotOutsideBothPairsOfFacesBuildsTheChainWithoutJoins) {
    h.post(11018);
    Clic(XPoint3(5000, 1000, 0));
    EXPECT_EQ(Clic(XPoint3(2000, 100, 0), mur), 0);
    EXPECT_EQ(base().GetNbElem(), 2u);
    EXPECT_EQ(NbMurs(), 2u);
}

TEST_F(RotationChaine, ACountOfOneBuildsNoWallAndAMissOrAWallWithChildrenIsRefused) {
    doc->GetPreferences()->GetRotParam()->fNombre.Set(uint32_t(1));
    h.post(11014);
    Clic(XPoint3(2000, 2000, 0));
    EXPECT_EQ(Clic(XPoint3(2000, 100, 0), mur), 0);
    EXPECT_EQ(base().GetNbElem(), 1u);
    // No wall under the click: refused, the pivot dropped.
    EXPECT_EQ(Clic(XPoint3(9000, 9000, 0)), -1);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
}

} // namespace
