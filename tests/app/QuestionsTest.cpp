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
#include "platform/files/Chooser.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Alerts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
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

// The first question window opens centred across the front document window, a third of the
// way down (as the dialogs open), or in the middle of a screen of 1600 by 1000 when no window is
// open: not at the screen's top-left corner over the document window's menu bar.
TEST(Questions, TheFirstQuestionOpensOverTheFrontWindowOrInTheScreensMiddle) {
    Harness h{AvecUI()};
    framework::OverrideScreenRect(LongRect{0, 0, 1000, 1600});
    struct Retour {
        ~Retour() { framework::OverrideScreenRect(std::nullopt); }
    } retour;
    LongRect ouverte{};
    const auto place = [&](TWindow& w) { ouverte = w.GetStructureFrame(); };
    const auto milieuH = [](const LongRect& r) { return (r.left + r.right) / 2; };

    gDialQuestion = QuestionPlace{};
    h.modal.Expect(kQuestionUnBouton).during = place;
    Question1(222, "Mur");
    EXPECT_NEAR(milieuH(ouverte), 800, 1);
    EXPECT_NEAR((ouverte.top + ouverte.bottom) / 2, 500, 1);

    TKorDoc& d = h.newDocument();
    TKorWin* fenetre = d.Fenetres().GetKorWin();
    ASSERT_NE(fenetre, nullptr);
    // The document window away from the screen's top-left corner.
    fenetre->Locate(200, 300, false);
    const LongRect doc = fenetre->GetFrame();
    for (int16_t modele : {kQuestionUnBouton, kQuestionDeuxBoutons}) {
        SCOPED_TRACE(modele);
        gDialQuestion = QuestionPlace{};
        ouverte = LongRect{};
        h.modal.Expect(modele).during = place;
        if (modele == kQuestionUnBouton)
            Question1(222, "Mur");
        else
            Question2(220, "Dalle");
        EXPECT_NEAR(milieuH(ouverte), milieuH(doc), 1);
        const int32_t hauteur = ouverte.bottom - ouverte.top;
        EXPECT_NEAR(ouverte.top, doc.top + (doc.bottom - doc.top - hauteur) / 3, 1);
        EXPECT_GT(ouverte.top, doc.top);
    }
    EXPECT_TRUE(h.modal.failures.empty());
}

// The program's alerts (message boxes) open centred over the front document window, wherever
// that window stands, and in the screen's middle when no window is open.
TEST(Questions, AnAlertOpensOverTheFrontWindowOrInTheScreensMiddle) {
    Harness h{AvecUI()};
    platform::InstallRealServices(true);
    struct Retour {
        Harness& h;
        ~Retour() {
            platform::InstallRealServices(false);
            platform::system::InstallAlerts(&h.alerts);
            platform::files::InstallChooser(&h.files);
        }
    } retour{h};
    // The alert on the screen measured, then dismissed; a guard stops after a few tries.
    const auto alerte = [&] {
        QRect cadre;
        int essais = 0;
        QTimer t;
        t.setInterval(100);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (boite && boite->isVisible()) {
                cadre = boite->frameGeometry();
                boite->accept();
            } else if (++essais > 30) {
                t.stop();
            }
        });
        t.start();
        StdAlert(1000, {"Notice", "", "", ""});
        t.stop();
        return cadre;
    };

    const QRect seule = alerte();
    ASSERT_FALSE(seule.isNull());
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(seule.center().x(), ecran.center().x(), 2);
    EXPECT_NEAR(seule.center().y(), ecran.center().y(), 2);

    TKorDoc& d = h.newDocument();
    TKorWin* fenetre = d.Fenetres().GetKorWin();
    ASSERT_TRUE(fenetre && fenetre->TopLevel());
    // A window smaller than the screen, away from its middle.
    fenetre->SetFrame(LongRect{120, 40, 520, 640}, false);
    QApplication::processEvents();
    const QRect doc = fenetre->TopLevel()->frameGeometry();
    ASSERT_LT(doc.center().x(), ecran.center().x() - 50);
    const QRect dessus = alerte();
    ASSERT_FALSE(dessus.isNull());
    EXPECT_NEAR(dessus.center().x(), doc.center().x(), 2);
    EXPECT_NEAR(dessus.center().y(), doc.center().y(), 2);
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
