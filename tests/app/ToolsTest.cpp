// The command road of the document and the tool base: which tool is main, temporary and active
// after each command; the click step of a two-click tool (running, refusing a repeated point,
// chaining, handing back); and a tool replaced during its own click.

#include "support/app/Harness.h"

#include "app/KorFormat.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "foundation/Messages.h"
#include "model/services/Questions.h"
#include "tools/commun/FabriqueFonction.h"
#include "tools/commun/Fonction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// What the test tools saw.
struct Journal {
    std::vector<std::pair<XPoint2, XPoint2>> elements; // clicks 1 and 2 of each Do
    std::vector<std::pair<uint32_t, int16_t>> avertis; // (tool, number given to DoBeforeDelete)
    std::vector<uint32_t> detruits;                    // tools destroyed, by number
    std::function<void(Fonction&)> pendantDo;          // run inside Do, before it ends
};
Journal* gJournal = nullptr;

// Two clicks: Do keeps the element of clicks 1 and 2. Chaining, the last click starts the next
// element, and a double click at one screen position ends the chain.
template <class Base> class OutilDeuxClics : public Base {
public:
    OutilDeuxClics(int16_t number, bool chaine, int16_t resultat = 0)
        : fChaine(chaine), fResultat(resultat) {
        this->fNumero = uint32_t(uint16_t(number));
        if (chaine) this->fPointIdem = 1;
    }
    ~OutilDeuxClics() override { gJournal->detruits.push_back(this->fNumero); }
    int16_t Do() override {
        if (gJournal->pendantDo) gJournal->pendantDo(*this);
        if (fChaine && this->IsSameClick()) {
            this->fNbClick = 0;
            return 0;
        }
        XPoint2 a, b;
        this->GetPntP(&a, 1);
        this->GetPntP(&b, 2);
        gJournal->elements.emplace_back(a, b);
        if (fChaine) {
            this->fNbClick = 1;
            this->RetireClick1();
            this->DecalePntC();
        } else {
            this->fNbClick = 0;
        }
        return fResultat;
    }
    void DoBeforeDelete(int16_t number) override {
        gJournal->avertis.emplace_back(this->fNumero, number);
    }

private:
    bool fChaine;
    int16_t fResultat;
};

class OutilInitEchoue : public FonctionT {
public:
    int16_t IFonction(FonctionHote*, uint32_t) override { return 7; }
};

// Numbers that no family of the command table serves, so that the road asks the makers.
constexpr int16_t kSegment = 1208, kSegmentCh = 1209, kEchec = 1609, kChaine = 1906, kEtatA = 31500,
                  kEtatB = 31501, kDoEchoue = 1908;

class Outils : public ::testing::Test {
protected:
    Outils() {
        gJournal = &journal;
        auto principal = [](int16_t n) {
            return std::make_unique<OutilDeuxClics<FonctionT>>(n, n == kChaine);
        };
        EnregistreFonction(kSegment, principal);
        EnregistreFonction(kSegmentCh, principal);
        EnregistreFonction(kChaine, principal);
        EnregistreFonction(kDoEchoue, [](int16_t n) {
            return std::make_unique<OutilDeuxClics<FonctionT>>(n, false, 9);
        });
        EnregistreFonction(kEchec, [](int16_t) { return std::make_unique<OutilInitEchoue>(); });
        auto temporaire = [](int16_t n) {
            return std::make_unique<OutilDeuxClics<FonctionEtat>>(n, false);
        };
        EnregistreFonction(kEtatA, temporaire);
        EnregistreFonction(kEtatB, temporaire);
        doc = &h.newDocument();
        doc->Vues().SetDessin(&dessin);
    }
    ~Outils() override {
        if (doc) doc->Vues().SetDessin(nullptr);
        OublieFonctions();
        journal.pendantDo = nullptr;
    }

    // A press (or release) at (x, y) of the drawing, the same point in the model and the view.
    int16_t Clic(double x, double y, bool release = false) {
        Fonction* tool = doc->Outils().FonctionActive();
        if (!tool) return -1;
        tool->SetLastPntS(XPoint2(x, y), XPoint3(x, y, 0), doc->GetBase(), nullptr);
        return doc->Outils().ClicFonction(XPoint3(x, y, 0),
                                          FonctionViewPoint{int32_t(x), int32_t(y)}, release);
    }
    int16_t PressEtRelache(double x, double y) {
        const int16_t r = Clic(x, y);
        Clic(x, y, true);
        return r;
    }

    Journal journal;
    Harness h;
    TDessin dessin;
    TKorDoc* doc = nullptr;
};

// ---- Main, temporary and "no tool"

TEST_F(Outils, MainTemporaryAndActiveToolsFollowTheCommands) {
    // A new document: the idle tool is main and active.
    ASSERT_NE(doc->Outils().FonctionPrincipale(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionPrincipale()->GetNumero(), 0u);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    EXPECT_EQ(doc->Outils().FonctionTemporaire(), nullptr);

    constexpr int kAucun = -1;
    enum Actif { M, T };
    struct Cas {
        int16_t command;
        int16_t resultat;
        int principal;  // number of the main tool (0: the idle tool)
        int temporaire; // number of the temporary tool, kAucun for none
        Actif actif;
    };
    const Cas cas[] = {
        {0, 0, 0, kAucun, M},
        {kSegment, 0, kSegment, kAucun, M},
        {kEtatA, 0, kSegment, kEtatA, T},
        {kEtatB, 0, kSegment, kEtatB, T}, // the older temporary tool told and replaced
        {0x7FFF, 0, kSegment, kAucun, M}, // ends the temporary tool
        {kEtatA, 0, kSegment, kEtatA, T},
        {kSegmentCh, 0, kSegmentCh, kEtatA, M}, // the temporary tool stays in its slot
        {0x7FFF, 0, 0, kEtatA, M},              // a repetitive tool active: the idle tool
        {1299, 2, 0, kEtatA, M},                // no maker: not my number
        {kEchec, 7, 0, kEtatA, M},              // a failing initialisation changes nothing
        {1216, 2, 0, kEtatA, M},                // no maker either
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(doc->DoMenuChoice(c.command), c.resultat);
        ASSERT_NE(doc->Outils().FonctionPrincipale(), nullptr);
        EXPECT_EQ(int(doc->Outils().FonctionPrincipale()->GetNumero()), c.principal);
        if (c.temporaire == kAucun) {
            EXPECT_EQ(doc->Outils().FonctionTemporaire(), nullptr);
        } else {
            ASSERT_NE(doc->Outils().FonctionTemporaire(), nullptr);
            EXPECT_EQ(int(doc->Outils().FonctionTemporaire()->GetNumero()), c.temporaire);
        }
        Fonction* attendu =
            c.actif == M ? doc->Outils().FonctionPrincipale() : doc->Outils().FonctionTemporaire();
        EXPECT_EQ(doc->Outils().FonctionActive(), attendu);
    }
    // Every replaced tool was told the number of the one that replaced it (the idle tool's is
    // 0); the temporary tool ended by 0x7FFF was not.
    const std::vector<std::pair<uint32_t, int16_t>> avertis = {
        {kEtatA, kEtatB}, {kSegment, kSegmentCh}, {kSegmentCh, 0}};
    EXPECT_EQ(journal.avertis, avertis);
    const std::vector<uint32_t> detruits = {kEtatA, kEtatB, kSegment, kSegmentCh};
    EXPECT_EQ(journal.detruits, detruits);
}

TEST_F(Outils, EndingTheTemporaryToolWithTheIdleToolActiveMakesAFreshIdleTool) {
    Fonction* repos = doc->Outils().FonctionPrincipale();
    EXPECT_EQ(doc->DoMenuChoice(0x7FFF), 0);
    EXPECT_NE(doc->Outils().FonctionPrincipale(), repos);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(TKorDoc::kMessageFinTemporaire));
}

TEST_F(Outils, TheCommandRoadShowsThePromptOrTheUnknownNumber) {
    h.post(1200);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 1200u);
    // Message 160: the number and the tool's prompt at its first step.
    EXPECT_EQ(doc->GetMessageLigne(), "(1200)  Click the first end of the segment.");
    EXPECT_EQ(doc->DoMenuChoice(1299), 2);
    EXPECT_EQ(doc->GetMessageLigne(), "Command 1299 is not available here.");
    // A negative number is handled here whatever the dispatchers answer.
    EXPECT_TRUE(doc->DoMenuCommand(-5));
}

TEST_F(Outils, PrintingWithAPrintHandlerAsksNothingAndChangesNoTool) {
    static std::vector<std::string> questions;
    questions.clear();
    gQuestionWindow1 = [](const std::string& text) { questions.push_back(text); };
    Fonction* active = doc->Outils().FonctionActive();
    EXPECT_EQ(doc->DoMenuChoice(32304), 0);
    EXPECT_EQ(doc->DoMenuChoice(32306), 0);
    ResetQuestionWindows();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(doc->Outils().FonctionActive(), active);
    EXPECT_TRUE(std::filesystem::exists(h.printed()));
}

// ---- The click step

TEST_F(Outils, TwoClicksRunTheToolAtTheSecondAndARepeatedPointIsRefused) {
    ASSERT_EQ(doc->DoMenuChoice(kSegment), 0);
    Fonction* tool = doc->Outils().FonctionActive();
    EXPECT_EQ(Clic(0, 0), 0);
    EXPECT_EQ(tool->GetNbClick(), 1);
    EXPECT_EQ(Clic(0, 0), -1); // the same drawing point: refused, nothing changes
    EXPECT_EQ(tool->GetNbClick(), 1);
    EXPECT_TRUE(journal.elements.empty());
    EXPECT_EQ(Clic(10, 5), 0);
    ASSERT_EQ(journal.elements.size(), 1u);
    EXPECT_EQ(journal.elements[0].first, XPoint2(0, 0));
    EXPECT_EQ(journal.elements[0].second, XPoint2(10, 5));
    EXPECT_EQ(tool->GetNbClick(), 0);
    EXPECT_TRUE(tool->EstFini());
    // A release is no click step for a tool that does not ask for it.
    EXPECT_EQ(Clic(10, 5, true), -1);
}

TEST_F(Outils, ADoThatFailsIsReportedWithMessage5AndItsSound) {
    ASSERT_EQ(doc->DoMenuChoice(kDoEchoue), 0);
    Clic(0, 0);
    EXPECT_EQ(Clic(1, 0), 9);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(Fonction::kMessageEchec));
    ASSERT_FALSE(h.sounds.kinds.empty());
    EXPECT_EQ(h.sounds.kinds.back(), Fonction::kSonEchec);
}

TEST_F(Outils, WithoutADrawingTheClickStepStoresNothing) {
    ASSERT_EQ(doc->DoMenuChoice(kSegment), 0);
    doc->Vues().SetDessin(nullptr);
    EXPECT_EQ(Clic(0, 0), -1);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
}

TEST_F(Outils, AChainStartsEachElementAtTheLastClickAndADoubleClickEndsIt) {
    ASSERT_EQ(doc->DoMenuChoice(kChaine), 0);
    Fonction* tool = doc->Outils().FonctionActive();
    EXPECT_EQ(PressEtRelache(0, 0), 0);
    EXPECT_EQ(PressEtRelache(10, 0), 0);
    EXPECT_EQ(tool->GetNbClick(), 1);
    EXPECT_EQ(PressEtRelache(10, 10), 0);
    EXPECT_EQ(tool->GetNbClick(), 1);
    // The second click of a double click reaches Do (the same point is allowed while chaining)
    // and ends the chain without an element.
    EXPECT_EQ(PressEtRelache(10, 10), 0);
    EXPECT_EQ(tool->GetNbClick(), 0);
    const std::vector<std::pair<XPoint2, XPoint2>> elements = {{XPoint2(0, 0), XPoint2(10, 0)},
                                                               {XPoint2(10, 0), XPoint2(10, 10)}};
    EXPECT_EQ(journal.elements, elements);
    // A new chain starts from its own first click.
    EXPECT_EQ(PressEtRelache(20, 20), 0);
    EXPECT_EQ(PressEtRelache(30, 20), 0);
    ASSERT_EQ(journal.elements.size(), 3u);
    EXPECT_EQ(journal.elements[2].first, XPoint2(20, 20));
}

TEST_F(Outils, AFinishedTemporaryToolHandsBackToTheMainToolAtTheRelease) {
    ASSERT_EQ(doc->DoMenuChoice(kSegment), 0);
    Fonction* principal = doc->Outils().FonctionActive();
    ASSERT_EQ(doc->DoMenuChoice(kEtatA), 0);
    Fonction* temporaire = doc->Outils().FonctionActive();
    ASSERT_NE(temporaire, principal);
    PressEtRelache(0, 0); // one click: not finished, still active
    EXPECT_EQ(doc->Outils().FonctionActive(), temporaire);
    PressEtRelache(5, 5);
    EXPECT_EQ(journal.elements.size(), 1u);
    EXPECT_EQ(doc->Outils().FonctionActive(), principal);
    EXPECT_EQ(doc->Outils().FonctionTemporaire(), temporaire); // kept in its slot
}

// ---- A tool replaced while its own code runs, and the tools at the document's close

TEST_F(Outils, AToolReplacedDuringItsOwnClickIsDestroyedAfterTheEvent) {
    ASSERT_EQ(doc->DoMenuChoice(kSegment), 0);
    size_t detruitsPendantDo = 99;
    journal.pendantDo = [&](Fonction& tool) {
        if (tool.GetNumero() != uint32_t(kSegment)) return;
        EXPECT_EQ(doc->DoMenuChoice(kSegmentCh), 0);
        detruitsPendantDo = journal.detruits.size();
    };
    Clic(0, 0);
    EXPECT_EQ(Clic(10, 0), 0); // Do goes on with its own fields after the replacement
    EXPECT_EQ(detruitsPendantDo, 0u);
    EXPECT_EQ(journal.detruits, std::vector<uint32_t>{uint32_t(kSegment)});
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(kSegmentCh));
    EXPECT_EQ(journal.elements.size(), 1u);
}

TEST_F(Outils, ClosingTheDocumentTellsBothToolsBeforeTheyGo) {
    ASSERT_EQ(doc->DoMenuChoice(kSegment), 0);
    ASSERT_EQ(doc->DoMenuChoice(kEtatA), 0);
    doc->Vues().SetDessin(nullptr);
    h.post(doc_commands::kClose);
    ASSERT_EQ(h.documentCount(), 0u);
    doc = nullptr;
    const std::vector<std::pair<uint32_t, int16_t>> avertis = {{kSegment, 0}, {kEtatA, 0}};
    EXPECT_EQ(journal.avertis, avertis);
    EXPECT_EQ(journal.detruits.size(), 2u);
}

} // namespace
