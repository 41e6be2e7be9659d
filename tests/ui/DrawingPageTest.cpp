// The drawings page: bound to the document's drawings; 'shal' shows every drawing and keeps the
// current drawing's number for a later return; the sort key is kept; erasing is asked first.

#include "PagesTestSupport.h"

#include "ui/controles/TKorDrawingFlagList.h"

#include "app/FenetresDocument.h"
#include "app/KorWindow.h"
#include "foundation/Commandes.h"
#include "foundation/DFlag.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TriParam.h"

#include "ui/controles/BCheckBox.h"

namespace {

// Drives the drawings page through its own controls and reads the effects back from the document:
// the current drawing's number and the drawing flags in the base, the sort setting in the
// preferences, and the pressed state of a button in the main window.
class DrawingPageTest : public PageTest {
protected:
    // Gives null when there is no main window or the view found is not a TPictButton, so callers
    // check it before use.
    TPictButton* BoutonDessins() {
        TKorWin* window = doc->Fenetres().GetKorWin();
        return window ? dynamic_cast<TPictButton*>(window->FindSubView(Id("DRWG"))) : nullptr;
    }
};

TEST_F(DrawingPageTest, PageIsBoundToTheDrawings) {
    TWindow* w = Page(cmd::kPageDessins);
    auto* list = Controle<TKorDrawingFlagList0>(w, "LIST");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetListe(), doc->GetBase()->GetDrawingListe());
    EXPECT_EQ(list->GetFlags(), doc->GetBase()->GetDrawingFlags());
    EXPECT_EQ(list->GetNumberOfRows(), int32_t(doc->GetBase()->GetDrawingListe()->GetNbElemTrier()));
    auto* box = Controle<BCheckBox>(w, "auto");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), 1);
}

TEST_F(DrawingPageTest, ShowAllTwiceLeavesTheCurrentDrawingNegativeAndTheButtonsReleased) {
    BaseDD* base = doc->GetBase();
    TWindow* w = Page(cmd::kPageDessins);
    // The current drawing 3 shown alone, its buttons pressed.
    base->SetValeurListeDessins(3);
    // Clearing all the flags first leaves 3 as the one drawing shown; otherwise 1, 2 and 128 could
    // already be on and the checks below would prove nothing.
    base->GetDrawingFlags()->SetOFF(DFlag::kAllFlags);
    base->GetDrawingFlags()->SetON(3);
    doc->Fenetres().UpdatePictButtonState(int32_t(Id("DRWG")), true);
    // The second pass starts from -3, where a plain change of sign would give 3 again; the number
    // has to stay -3.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        Clic(Controle(w, "shal"));
        EXPECT_EQ(base->GetValeurListeDessins(), -3);
        for (uint32_t d : {1u, 2u, 3u, 128u})
            EXPECT_TRUE(base->GetDrawingFlags()->IsOn(d)) << d;
        ASSERT_NE(BoutonDessins(), nullptr);
        EXPECT_FALSE(BoutonDessins()->IsEnfonce());
    }
    // The sort key is not kept by 'shal'; it is by the sort buttons.
    doc->GetPreferences()->GetTriParam()->fTriDessins = 0;
    // The key was set to 0 just before, so the 2 read back comes from this click.
    Clic(Controle(w, "trid"));
    EXPECT_EQ(doc->GetPreferences()->GetTriParam()->fTriDessins, 2);
}

TEST_F(DrawingPageTest, ErasingIsAskedFirst) {
    TWindow* w = Page(cmd::kPageDessins);
    auto* list = Controle<TKorDrawingFlagList0>(w, "LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetNumberOfRows(), 1);
    list->SelectCell(1, false, true, true);
    // The cancel answer is queued before the click, since the question is put while the click is
    // handled.
    h.modal.Expect(1055, Id("cncl"));
    const uint32_t before = doc->GetBase()->GetDrawingListe()->GetNbElemTrier();
    Clic(Controle(w, "dele"));
    ASSERT_FALSE(h.modal.posed.empty());
    EXPECT_EQ(h.modal.posed.back(), 1055);
    EXPECT_TRUE(h.modal.steps.empty());
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_EQ(doc->GetBase()->GetDrawingListe()->GetNbElemTrier(), before);
}

} // namespace
