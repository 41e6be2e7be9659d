// The parameter pick tool: 31054 on a wall gives the wall's parameters to new walls and opens the
// block palette below the tool palette; 31055 gives the picked element's layer to new elements of
// every kind; a click away from every element changes nothing.

#include "UiTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/LCalque.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SegParam.h"
#include "model/settings/TexteParam.h"
#include "tools/commun/Fonction.h"

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

// Each test reaches the settings through one document, so a value set in prefs before a click is
// compared with what the same records hold after it.
class ParameterPickTest : public UiTest {
protected:
    ParameterPickTest() : doc(Document()), prefs(*doc.GetPreferences()) {}
    // Gathers the ten records whose layer the tests check; a record left out of this list would go
    // unchecked.
    std::vector<ElemParam*> Records() {
        return {prefs.GetAcc2Param(),    prefs.GetAcc3Param(), prefs.GetBlocParam(),
                prefs.GetCercleParam(),  prefs.GetContourParam(), prefs.GetCotaParam(),
                prefs.GetPntBParam(),    prefs.GetSegParam(),  prefs.GetTexteParam(),
                prefs.GetElemParam()};
    }
    // Must stay declared before prefs: members are initialised in declaration order, and prefs is
    // obtained through doc.
    TKorDoc& doc;
    PreferenceDoc& prefs;
};

TEST_F(ParameterPickTest, PickingAWallGivesItsParametersAndOpensTheBlockPaletteBelowTheTools) {
    BlocParam* bloc = prefs.GetBlocParam();
    // The wall is drawn with these values, which the pick must later bring back.
    bloc->fLargeur.Set(30000.0);
    bloc->fHauteur.Set(250000.0);
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    ASSERT_EQ(doc.GetBase()->GetNbElem(), 1u);
    // Moves the settings away from the wall's values, otherwise the width and height checks after
    // the pick would pass even if it copied nothing.
    bloc->fLargeur.Set(15000.0);
    bloc->fHauteur.Set(100000.0);
    // The palette must not exist yet, so that finding it later shows the pick created it.
    ASSERT_EQ(doc.Fenetres().GetPal(1003), nullptr);

    // A screen large enough that the palette is not moved back onto it.
    framework::OverrideScreenRect(LongRect{0, 0, 1000, 1600});
    h.post(cmd::kPipetteParametres);
    ASSERT_NE(doc.Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc.Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kPipetteParametres));
    // Halfway along the wall, which runs from x = 0 to x = 400000.
    h.click(P(200000, 0));
    h.drain();
    EXPECT_DOUBLE_EQ(bloc->fLargeur.Get(), 30000.0);
    EXPECT_DOUBLE_EQ(bloc->fHauteur.Get(), 250000.0);
    TWindow* palette = doc.Fenetres().GetPal(1003);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsOpen());
    TWindow* outils = doc.Fenetres().GetPal(1001);
    // The position is compared only when the tool palette is open. With its bottom at 300, the
    // block palette's top must be 320.
    if (outils && outils->IsOpen()) {
        EXPECT_EQ(palette->GetFrame().top, outils->GetFrame().bottom + 20);
        EXPECT_EQ(palette->GetFrame().left, outils->GetFrame().left);
    }
    framework::OverrideScreenRect(std::nullopt);
    // The tool stays for another pick.
    EXPECT_EQ(doc.Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kPipetteParametres));
}

TEST_F(ParameterPickTest, PickingTheAttributesGivesTheLayerToEveryKind) {
    LCalque* calques = doc.GetBase()->GetListeCalque();
    const uint32_t layer = calques->AddECalque("picked");
    calques->Unlock();
    // Layer 1 is the value the records hold without a pick in the last test, so a higher
    // identifier makes the change visible.
    ASSERT_GT(layer, 1u);
    h.post(1200);
    h.click(P(0, 0));
    h.click(P(100000, 0));
    BaseDD* base = doc.GetBase();
    ASSERT_GE(base->GetNbElem(), 1u);
    // Elements count from 1, so the count itself is the index of the last one. The layer goes on
    // the element alone, leaving the pick to carry it to the records.
    base->GetElem(base->GetNbElem())->SetCalque(layer);
    base->Unlock();
    const double width = prefs.GetBlocParam()->fLargeur.Get();

    h.post(cmd::kPipetteAttributs);
    h.click(P(50000, 0));
    h.drain();
    for (ElemParam* record : Records())
        EXPECT_EQ(uint16_t(record->fCalque), layer);
    // Only the attributes: the walls keep their own width.
    EXPECT_DOUBLE_EQ(prefs.GetBlocParam()->fLargeur.Get(), width);
}

TEST_F(ParameterPickTest, AClickAwayFromEveryElementChangesNothing) {
    h.post(1200);
    h.click(P(0, 0));
    h.click(P(100000, 0));
    // Only this record is set; the loop below expects 1 in the other nine as well.
    prefs.GetSegParam()->fCalque.Set(uint16_t(1));
    // The second command starts from the state the first one left, so a change made by either
    // fails the test.
    for (int32_t command : {cmd::kPipetteParametres, cmd::kPipetteAttributs}) {
        h.post(command);
        // The parameter palettes open before the click.
        const auto ouvertes = [&] {
            std::vector<int16_t> open;
            // The fixed order lets two snapshots be compared directly, and a null palette counts
            // as closed.
            for (int16_t id : {1003, 1047, 1012, 1021, 1013, 1014, 1023, 1048, 1039})
                if (TWindow* w = doc.Fenetres().GetPal(id); w && w->IsOpen()) open.push_back(id);
            return open;
        };
        // Taken after the command is posted, so only a palette opened or closed from here on
        // counts as a difference.
        const std::vector<int16_t> before = ouvertes();
        // Far above the segment, which lies on y = 0 between x = 0 and x = 100000.
        h.click(P(0, 1500000));
        h.drain();
        EXPECT_EQ(ouvertes(), before) << command;
        for (ElemParam* record : Records())
            EXPECT_EQ(uint16_t(record->fCalque), 1) << command;
    }
}

} // namespace
