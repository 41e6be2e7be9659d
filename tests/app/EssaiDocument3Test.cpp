// What an architect met editing a saved project in the running program: a document shown in two
// windows, and reverting a document whose file is gone.

#include "support/app/Harness.h"

#include "files/FichierTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/KorQuestions.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/VuesDocument.h"
#include "app/TKorDoc.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class EssaiDocument3 : public ::testing::Test {
protected:
    Harness h;
    TempFolder folder;

    fs::path At(const char* name) const { return folder.Path() / name; }

    // A document holding walls, texts, dimensions..., saved to path, then changed.
    TKorDoc& ChangedSavedDocument(const fs::path& path) {
        TKorDoc& d = h.newDocument();
        files_tests::RemplirDocument(*d.GetBase());
        d.GetBase()->Unlock();
        h.save(30, path);
        files_tests::RemplirDocument(*d.GetBase());
        d.GetBase()->Unlock();
        d.DocumentModified(1);
        return d;
    }
};

// File > Close with the document shown in two windows closes the front window only, as its close
// box does, and asks nothing: the changes stay open in the other window. It closed the whole
// document behind a save question, so "Don't Save" threw the work away although the user only
// meant to put one of the two windows away. The last window closes the document with its question.
TEST_F(EssaiDocument3, CloseWithTwoWindowsClosesTheFrontWindowOnly) {
    TKorDoc& d = ChangedSavedDocument(At("maison.kor"));
    const uint32_t elements = d.GetBase()->GetNbElem();
    h.post(cmd::kNouvelleFenetre);
    ASSERT_EQ(d.Fenetres().GetNbKorWin(), 2u);
    h.clearShown();

    h.alerts.answers = {2}; // were it asked: don't save
    h.post(doc_commands::kClose);
    EXPECT_TRUE(h.alerts.shown.empty());
    ASSERT_EQ(h.documentCount(), 1u);
    EXPECT_EQ(d.Fenetres().GetNbKorWin(), 1u);
    EXPECT_TRUE(d.IsChanged());
    EXPECT_EQ(d.GetBase()->GetNbElem(), elements);

    // The remaining window takes the commands and closes the document with the question.
    h.alerts.answers = {3}; // cancel
    h.post(doc_commands::kClose);
    ASSERT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.alerts.shown.back().id, 1001);
    EXPECT_EQ(h.documentCount(), 1u);
    EXPECT_EQ(d.Fenetres().GetNbKorWin(), 1u);
}

// Revert when the file was moved or deleted since it was saved: the program says so and the
// changes stay, still to be saved. The revert did nothing and yet marked the document as
// unchanged, so it then closed and quit without asking, and the changes were lost.
TEST_F(EssaiDocument3, RevertWithTheFileGoneKeepsTheChangesAndSaysSo) {
    TKorDoc& d = ChangedSavedDocument(At("maison.kor"));
    const uint32_t elements = d.GetBase()->GetNbElem();
    fs::rename(At("maison.kor"), At("ailleurs.kor"));
    std::string texte;
    h.modal.Expect(kQuestionUnBouton).during = [&](TWindow& w) {
        auto* stat = dynamic_cast<TStaticText*>(w.FindSubView(framework::FourChar("stat")));
        texte = stat ? stat->GetText() : "";
    };
    h.post(doc_commands::kRevert);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_NE(texte.find("maison.kor"), std::string::npos) << texte;
    EXPECT_EQ(d.GetBase()->GetNbElem(), elements);
    EXPECT_TRUE(d.IsChanged());

    h.clearShown();
    h.alerts.answers = {3}; // cancel: the close is asked, the document stays
    h.post(doc_commands::kClose);
    ASSERT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.alerts.shown.back().id, 1001);
    EXPECT_EQ(h.documentCount(), 1u);
}

// A wall drawn in a document's second window shows in the first when the first comes to the front
// again: the tools draw in the window in front, and the other kept the picture from before, so
// the work looked lost although it was in the model.
TEST_F(EssaiDocument3, AWallDrawnInTheSecondWindowShowsInTheFirstBroughtBack) {
    TKorDoc& d = h.newDocument();
    TKorWin* premiere = d.Fenetres().GetKorWin();
    ASSERT_NE(premiere, nullptr);
    d.Vues().Retracer();
    h.post(cmd::kNouvelleFenetre);
    ASSERT_EQ(d.Fenetres().GetNbKorWin(), 2u);
    TKorWin* seconde = d.Fenetres().GetKorWin();
    ASSERT_NE(seconde, premiere);
    h.post(1000);
    h.click(XPoint3(-200000, 0, 0));
    h.click(XPoint3(200000, 0, 0));
    ASSERT_EQ(d.GetBase()->GetNbElem(), 1u);

    // Some pixel about a model point, away from the cross-hair and the axes, is not white.
    const auto dessine = [&](const XPoint3& p) {
        TKorView* vue = premiere->GetKorView();
        if (!vue) return false;
        vue->KillOverlayWindow();
        const QImage image = vue->GetPeer()->grab().toImage();
        const auto [ph, pv] = Harness::pixelOf(d, p);
        for (int dh = -2; dh <= 2; ++dh)
            for (int dv = -4; dv <= 4; ++dv)
                if (image.pixel(int(ph) + dh, int(pv) + dv) != qRgb(255, 255, 255)) return true;
        return false;
    };
    premiere->Select();
    h.drain();
    ASSERT_EQ(d.Fenetres().GetKorWin(), premiere);
    EXPECT_TRUE(dessine(XPoint3(100000, 0, 0))) << "brought to the front";

    // A second wall drawn in the second window, which is then closed: the first shows it too.
    seconde->Select();
    h.drain();
    ASSERT_EQ(d.Fenetres().GetKorWin(), seconde);
    h.post(1000);
    h.click(XPoint3(-200000, 300000, 0));
    h.click(XPoint3(200000, 300000, 0));
    ASSERT_EQ(d.GetBase()->GetNbElem(), 2u);
    h.post(doc_commands::kClose);
    ASSERT_EQ(d.Fenetres().GetNbKorWin(), 1u);
    premiere->Select();
    h.drain();
    ASSERT_EQ(d.Fenetres().GetKorWin(), premiere);
    EXPECT_TRUE(dessine(XPoint3(100000, 300000, 0))) << "after the second window closed";
}

} // namespace
