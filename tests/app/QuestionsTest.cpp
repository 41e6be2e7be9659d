// The question windows: the templates with their buttons, the model's two question windows
// answered through the scripted modal runner, the text cut at 511 characters, and the one
// location every question template shares.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorQuestions.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "foundation/Messages.h"
#include "model/services/Questions.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace {

using framework::FourChar;

TEST(Questions, EveryQuestionTemplateHasItsTextAndTheButtonsItsCallersTest) {
    Harness h;
    const std::vector<std::pair<int16_t, std::vector<framework::ViewId>>> modeles = {
        {1053, {FourChar("dele"), FourChar("rena"), FourChar("upda"), FourChar("cncl")}},
        {1054, {FourChar("remo"), FourChar("cncl")}},
        {1055, {FourChar("okok"), FourChar("cncl")}},
        {1056, {FourChar("okok")}},
        {1057, {FourChar("yes-"), FourChar("okok"), FourChar("cncl")}},
        {1060, {FourChar("remo"), FourChar("repl"), FourChar("stop")}},
        {1061, {FourChar("addi"), FourChar("repl"), FourChar("cncl")}},
        {1069, {FourChar("okok"), FourChar("cncl")}},
    };
    for (const auto& [id, boutons] : modeles) {
        SCOPED_TRACE(id);
        std::unique_ptr<TWindow> w = TViewServer::NewTemplateWindow(id, nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_NE(dynamic_cast<TStaticText*>(w->FindSubView(FourChar("stat"))), nullptr);
        for (framework::ViewId b : boutons)
            EXPECT_NE(dynamic_cast<TButton*>(w->FindSubView(b)), nullptr) << b;
        w->Close();
    }
}

TEST(Questions, TheModelsQuestionsArePutInTheirWindowsAndAnswerTheButtonPressed) {
    Harness h;
    std::vector<std::string> textes;
    auto lire = [&](TWindow& w) {
        auto* stat = dynamic_cast<TStaticText*>(w.FindSubView(FourChar("stat")));
        textes.push_back(stat ? stat->GetText() : "?");
    };
    h.modal.Expect(kQuestionDeuxBoutons, FourChar("okok")).during = lire;
    h.modal.Expect(kQuestionDeuxBoutons, FourChar("cncl")).during = lire;
    h.modal.Expect(kQuestionUnBouton).during = lire;
    EXPECT_EQ(Question2(220, "Mur"), kQuestionOK);
    EXPECT_EQ(Question2(220, "Dalle"), kQuestionAnnuler);
    Question1(222, "Mur");
    EXPECT_TRUE(h.modal.failures.empty());
    const std::vector<int32_t> poses = {1055, 1055, 1056};
    EXPECT_EQ(h.modal.posed, poses);
    const std::vector<std::string> attendus = {
        FormatQuestion(220, "Mur"), FormatQuestion(220, "Dalle"), FormatQuestion(222, "Mur")};
    EXPECT_EQ(textes, attendus);
}

// A question or a notice is the program's own window: the document's palettes stay shown while
// it is up (they hid as if the program had gone to the background), and the document's window
// is the front one again once it is answered.
TEST(Questions, ThePalettesStayShownWhileAQuestionIsUp) {
    Harness h{AvecUI()};
    TKorDoc& d = h.newDocument();
    std::vector<TWindow*> palettes;
    for (TWindow* w : TWindow::AllWindows())
        if (w->GetKind() == WindowKind::kFloating && w->IsOpen() && w->IsShown())
            palettes.push_back(w);
    ASSERT_GE(palettes.size(), 2u);
    int vues = 0;
    const auto montrees = [&](TWindow& question) {
        ++vues;
        EXPECT_EQ(TWindow::FrontWindow(), &question);
        for (TWindow* p : palettes) {
            EXPECT_TRUE(p->IsShown()) << p->GetIdentifier();
            EXPECT_TRUE(p->TopLevel() && p->TopLevel()->isVisible()) << p->GetIdentifier();
        }
    };
    h.modal.Expect(kQuestionUnBouton).during = montrees;
    h.modal.Expect(kQuestionDeuxBoutons, FourChar("cncl")).during = montrees;
    Question1(222, "Mur");
    EXPECT_EQ(Question2(220, "Dalle"), kQuestionAnnuler);
    EXPECT_EQ(vues, 2);
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_EQ(TWindow::FrontWindow(), static_cast<TWindow*>(d.Fenetres().GetKorWin()));
    for (TWindow* p : palettes)
        EXPECT_TRUE(p->IsShown()) << p->GetIdentifier();
}

TEST(Questions, ALongTextIsCutAt511Characters) {
    Harness h;
    std::string lu;
    h.modal.Expect(1069, FourChar("cncl")).during = [&](TWindow& w) {
        lu = dynamic_cast<TStaticText*>(w.FindSubView(FourChar("stat")))->GetText();
    };
    EXPECT_EQ(QuestionStr(1069, std::string(600, 'x')), uint32_t(FourChar("cncl")));
    EXPECT_EQ(lu, std::string(511, 'x'));
}

TEST(Questions, EveryQuestionOpensWhereTheLastOneWasLeft) {
    Harness h;
    h.modal.Expect(1056).during = [](TWindow& w) { w.Locate(123, 77, false); };
    LongRect ouverte{};
    h.modal.Expect(1054, FourChar("remo")).during = [&](TWindow& w) { ouverte = w.GetFrame(); };
    QuestionStr(1056, "un");
    EXPECT_EQ(gDialQuestion.v, 123);
    EXPECT_EQ(gDialQuestion.h, 77);
    EXPECT_EQ(QuestionStr(1054, "deux"), uint32_t(FourChar("remo")));
    EXPECT_EQ(ouverte.top, 123);
    EXPECT_EQ(ouverte.left, 77);
}

} // namespace
