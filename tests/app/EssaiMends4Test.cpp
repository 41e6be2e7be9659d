// Faults a new user met: a new section view showing nothing until zoomed to fit, the work plane
// palette over the message line, Undo stopping without a word at the oldest step it keeps, a
// length of many digits cut without a word.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"
#include "support/app/SaisieChamp.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "tools/commun/Fonction.h"
#include "ui/controles/BEditVal.h"
#include "ui/palettes/TCmdOpenPalette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

// Section and Section Cut made by their clicks in a plan at 1/2000 about (200000, 100000): a
// house-sized block from (0, 0, 0) to (400000, 300000, 250000) cut along y = 150000. The new view
// shows the block whole and as large as the view allows with a margin of 5 % on each side (as
// Zoom to Fit does): the block's corners all lie in the view, and its width (400000 across the
// line of sight, against 250000 high) spans 1 / 1.1 of the view's width, or its height 1 / 1.1
// of the view's height, whichever fills it first.
TEST(EssaiMends4, ANewSectionViewShowsTheSectionWhole) {
    for (const CommandNumber commande : {cmd::kVueCoupe, cmd::kVueCoupePlan}) {
        SCOPED_TRACE(commande);
        Harness h{AvecUI()};
        TKorDoc& d = h.newDocument();
        BaseDD& base = *d.GetBase();
        void* place = base.GetNouveau(sizeof(Bloc));
        ASSERT_NE(place, nullptr);
        auto* bloc = ::new (place) Bloc(P(0, 0, 0), P(400000, 300000, 250000));
        bloc->IBloc(&base, nullptr);
        ASSERT_EQ(base.AjouterElement(bloc, 1, 0), 0);
        base.Unlock();
        TDessin* vue = d.Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(200000, 100000);
        ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);

        h.post(commande);
        ASSERT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(commande));
        h.click(P(-100000, 150000));
        h.click(P(500000, 150000));
        ASSERT_GE(vue->GetIndexPhoto(), 3u) << "the section view is shown";

        const double largeur = vue->zoneDevice.right - vue->zoneDevice.left;
        const double hauteur = vue->zoneDevice.bottom - vue->zoneDevice.top;
        double hMin = 1e300, hMax = -1e300, vMin = 1e300, vMax = -1e300;
        for (int k = 0; k < 8; ++k) {
            const XPoint3 coin(k & 1 ? 400000 : 0, k & 2 ? 300000 : 0, k & 4 ? 250000 : 0);
            const auto [ph, pv] = Harness::pixelOf(d, coin);
            hMin = std::min(hMin, ph);
            hMax = std::max(hMax, ph);
            vMin = std::min(vMin, pv);
            vMax = std::max(vMax, pv);
        }
        EXPECT_GE(hMin, vue->zoneDevice.left - 0.5);
        EXPECT_LE(hMax, vue->zoneDevice.right + 0.5);
        EXPECT_GE(vMin, vue->zoneDevice.top - 0.5);
        EXPECT_LE(vMax, vue->zoneDevice.bottom + 0.5);
        const double remplit = std::max((hMax - hMin) / largeur, (vMax - vMin) / hauteur);
        EXPECT_NEAR(remplit, 1 / 1.1, 0.02);
    }
}

// Whether two frames meet.
bool SeCouvrent(const LongRect& a, const LongRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// On a screen of 1600 x 1000 the work plane palette, which a new document opens after the tool
// and coordinates palettes, first lies whole on the screen and covers, title bar counted, neither
// the document window's message line nor another palette shown.
TEST(PlacePalettes, TheWorkPlanePaletteLeavesTheMessageLineAndThePalettesInView) {
    const LongRect ecran{0, 0, 1000, 1600};
    framework::OverrideScreenRect(ecran);
    {
        Harness h{AvecUI()};
        TKorDoc& d = h.newDocument();
        h.post(cmd::kPalettePlanTravail);
        TWindow* plan = d.Fenetres().GetPal(1015);
        ASSERT_NE(plan, nullptr);
        ASSERT_TRUE(plan->IsShown());
        TView* message = d.Fenetres().GetKorWin()->FindSubView(framework::FourChar("mess"));
        ASSERT_NE(message, nullptr);
        const LongRect ligne = message->LocalToGlobal({0, 0, message->Height(), message->Width()});
        constexpr int32_t kTitre = 24;
        LongRect f = plan->GetFrame();
        EXPECT_TRUE(f.left >= ecran.left && f.right <= ecran.right && f.top - kTitre >= ecran.top &&
                    f.bottom <= ecran.bottom)
            << f.left << "," << f.top;
        f.top -= kTitre;
        EXPECT_FALSE(SeCouvrent(f, ligne)) << "at " << f.left << "," << f.top + kTitre;
        int autres = 0;
        for (TWindow* w : TWindow::AllWindows())
            if (w != plan && w->GetKind() == WindowKind::kFloating && w->IsOpen() && w->IsShown()) {
                LongRect o = w->GetFrame();
                o.top -= kTitre;
                EXPECT_FALSE(SeCouvrent(f, o)) << w->GetIdentifier();
                ++autres;
            }
        EXPECT_GE(autres, 2) << "the tool and coordinates palettes";
    }
    framework::OverrideScreenRect(std::nullopt);
}

// Undo keeps the last four steps. Two steps undone leave nothing to say. After six steps, the
// fourth undo takes back the oldest step kept and says that no earlier one is kept; Undo stays
// in the menu and says it again when chosen.
TEST(EssaiMends4, UndoingPastTheOldestStepKeptSaysSo) {
    const std::string texte = "No earlier step is kept: Undo takes back the last 4 steps only.";
    Harness h;
    TKorDoc& d = h.newDocument();
    const auto undoPossible = [] {
        framework::SetupMenus();
        return gMenuBar->IsEnabled(cmd::kAnnuler);
    };
    for (int i = 0; i < 2; ++i)
        h.post(cmd::kPointAnnulation);
    for (int i = 0; i < 2; ++i) {
        h.post(cmd::kAnnuler);
        EXPECT_NE(d.GetMessageLigne(), texte);
    }
    EXPECT_FALSE(undoPossible()) << "nothing was let go: nothing to undo";

    for (int i = 0; i < 6; ++i)
        h.post(cmd::kPointAnnulation);
    for (int i = 0; i < 3; ++i) {
        h.post(cmd::kAnnuler);
        EXPECT_NE(d.GetMessageLigne(), texte) << "undo " << i + 1;
    }
    EXPECT_EQ(d.GetBase()->GetNbUndo(), 1);
    h.post(cmd::kAnnuler);
    EXPECT_EQ(d.GetBase()->GetNbUndo(), 0);
    EXPECT_EQ(d.GetMessageLigne(), texte);
    EXPECT_TRUE(undoPossible());
    d.AfficheMessage("");
    h.post(cmd::kAnnuler);
    EXPECT_EQ(d.GetMessageLigne(), texte);
    // Redo still brings the steps back.
    h.post(cmd::kRefaire);
    EXPECT_EQ(d.GetBase()->GetNbUndo(), 1);
}

// The wall width typed in the Walls and Blocks palette (in centimetres, 1000 model units each):
// a number of more digits than a length holds (beyond 2147483647) is refused with a message
// that says so, and the width stays as it was; the largest one it holds is taken.
TEST(EssaiMends4, ALengthOfTooManyDigitsIsRefusedWithAMessage) {
    Harness h{AvecUI()};
    TKorDoc& d = h.newDocument();
    PosterOuverturePalette(&d, TCmdOpenPalette::kOuvrir, 1003, {60, 200}, TCmdOpenPalette::kDeplie);
    h.drain();
    TWindow* murs = d.Fenetres().GetPal(1003);
    ASSERT_NE(murs, nullptr);
    auto* largeur = dynamic_cast<BEditVal*>(murs->FindSubView(framework::FourChar("larg")));
    ASSERT_NE(largeur, nullptr);
    BlocParam* reglages = d.GetPreferences()->GetBlocParam();
    const double avant = reglages->fLargeur.Get();
    const std::string montre = largeur->GetText();
    for (const char* texte : {"123456789012", "2147483648", "12345678901234567890,5"}) {
        SCOPED_TRACE(texte);
        h.clearShown();
        h.modal.questions.clear();
        TaperDansLeChamp(h, largeur, QString::fromLatin1(texte));
        EXPECT_EQ(reglages->fLargeur.Get(), avant);
        EXPECT_EQ(largeur->GetText(), montre);
        ASSERT_EQ(h.modal.questions.size(), 1u);
        EXPECT_NE(h.modal.questions[0].find("larger than a length can hold"),
                  std::string::npos)
            << h.modal.questions[0];
        EXPECT_NE(h.modal.questions[0].find(texte), std::string::npos);
    }
    h.modal.questions.clear();
    TaperDansLeChamp(h, largeur, QStringLiteral("2147483647"));
    EXPECT_TRUE(h.modal.questions.empty());
    EXPECT_EQ(reglages->fLargeur.Get(), 2147483647.0 * 1000);
}

} // namespace
