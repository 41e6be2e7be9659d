// The shortcut sheet opened by its command: its page buttons stop at the first and the last page,
// the zoom slider sizes the page, a second command only brings it forward, and a later opening
// takes the frame of the first.

#include "UiTestSupport.h"

#include "ui/controles/BButton.h"
#include "ui/raccourcis/FeuilleRaccourcis.h"
#include "ui/raccourcis/TPdfView.h"

#include "foundation/Commandes.h"

#include "platform/framework/Controls.h"

#include <cmath>

namespace {

class FeuilleRaccourcisTest : public UiTest {
protected:
    void SetUp() override { ui::OublierCadreRaccourcis(); }
    void TearDown() override {
        ui::OublierCadreRaccourcis();
        UiTest::TearDown();
    }

    // The open sheet, after the command.
    TWindow* Ouvrir() {
        h.post(cmd::kRaccourcis);
        for (TWindow* w : TWindow::Windows())
            if (w->GetIdentifier() == kFeuilleRaccourcis) return w;
        return nullptr;
    }
    static void Presser(TWindow& feuille, const std::string& id) {
        auto* bouton = dynamic_cast<BButton*>(feuille.FindSubView(int32_t(Id(id))));
        ASSERT_NE(bouton, nullptr) << id;
        bouton->DoEvent(0, bouton, nullptr);
    }
};

TEST_F(FeuilleRaccourcisTest, PageButtonsStopAtTheFirstAndTheLastPage) {
    Document();
    const int32_t pages = TPdfView::GetPageCount();
    ASSERT_GE(pages, 2) << "the sheet needs two pages for this test";
    TWindow* feuille = Ouvrir();
    ASSERT_NE(feuille, nullptr);
    auto* vue = Vue<TPdfView>(*feuille, "pdff");
    EXPECT_FALSE(feuille->FindSubView(framework::FourChar("pict"))->IsShown());
    struct Cas {
        const char* bouton;
        int32_t page;
    };
    const Cas cas[] = {{"<<<<", 1}, {">>>>", 2}, {">>>I", pages}, {">>>>", pages},
                       {"<<<<", pages - 1}, {"I<<<", 1}, {"<<<<", 1}};
    for (const Cas& c : cas) {
        Presser(*feuille, c.bouton);
        EXPECT_EQ(vue->GetPage(), c.page) << c.bouton;
    }
}

TEST_F(FeuilleRaccourcisTest, TheSliderSizesThePage) {
    Document();
    TWindow* feuille = Ouvrir();
    ASSERT_NE(feuille, nullptr);
    auto* vue = Vue<TPdfView>(*feuille, "pdff");
    auto* curseur = Vue<BSlider>(*feuille, "echl");
    // An A4 page: 595 x 842 points, its own size at 10.
    EXPECT_EQ(vue->GetFrame(), (LongRect{0, 0, 842, 595}));
    curseur->SetLongValue(20, true);
    curseur->DoEvent(0, curseur, nullptr);
    EXPECT_EQ(int32_t(vue->GetScale()), 20);
    EXPECT_EQ(vue->GetFrame(), (LongRect{0, 0, 1684, 1190})) << "twice its size";
    curseur->SetLongValue(5, true);
    curseur->DoEvent(0, curseur, nullptr);
    EXPECT_EQ(vue->GetFrame(), (LongRect{0, 0, 421, 298})) << "half its size";
}

TEST_F(FeuilleRaccourcisTest, ASecondCommandBringsTheOpenSheetForward) {
    Document();
    TWindow* feuille = Ouvrir();
    ASSERT_NE(feuille, nullptr);
    size_t avant = 0;
    for (TWindow* w : TWindow::AllWindows())
        avant += w->GetIdentifier() == kFeuilleRaccourcis;
    EXPECT_EQ(Ouvrir(), feuille);
    size_t apres = 0;
    for (TWindow* w : TWindow::AllWindows())
        apres += w->GetIdentifier() == kFeuilleRaccourcis;
    EXPECT_EQ(apres, avant);
}

TEST_F(FeuilleRaccourcisTest, ALaterOpeningTakesTheFrameOfTheFirst) {
    Document();
    TWindow* feuille = Ouvrir();
    ASSERT_NE(feuille, nullptr);
    const LongRect premier = feuille->GetFrame();
    EXPECT_EQ(ui::CadreRaccourcis(), premier);
    // Moved by the user, then closed: the next opening goes back to the remembered frame.
    feuille->Locate(premier.top + 50, premier.left + 70, false);
    feuille->Close();
    TWindow* encore = Ouvrir();
    ASSERT_NE(encore, nullptr);
    EXPECT_EQ(encore->GetFrame(), premier);
}

TEST_F(FeuilleRaccourcisTest, NothingOpensWithoutAWindowInFront) {
    EXPECT_EQ(TWindow::FrontWindow(), nullptr);
    EXPECT_EQ(DialShortCut(), nullptr);
}

} // namespace
