// The element dialogs in the running program: a double click with the selection tool on a wall
// opens the wall's dialog, Edit Selected Elements (319) opens the dialog of the one selected
// element, the opening tool's edit opens the opening's dialog. OK writes the values back in one
// undo step, Cancel leaves the records as they were, and each dialog reopens where it was left.

#include "UiTestSupport.h"

#include "support/app/SaisieChamp.h"

#include "tools/remodelage/FoncEdit3Z.h"

#include "ui/controles/BColor.h"
#include "ui/controles/TKorDisclosureTriangle.h"
#include "ui/dialogues/DialoguesElements.h"
#include "ui/dialogues/DialoguesTraitPoint.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/PntB.h"
#include "files/BddListeKor.h"
#include "foundation/ClutColors.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TTracker.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QTest>

#include <string>
#include <vector>

namespace {

using framework::FourChar;

XPoint3 P(double x, double y, double z = 0) { return XPoint3(x, y, z); }

class ElementDialogs : public UiTest {
protected:
    ElementDialogs() {
        doc = &Document();
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(250000);
        bloc->fBase.Set(-100000);
        bloc->fAlignement = BlocParam::kCentre;
        bloc->fRaccordDebut = BlocParam::kSansRaccord;
        bloc->fRaccordFin = BlocParam::kSansRaccord;
        OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
        ouv->fLargeur.Set(90000);
        ouv->fHauteur.Set(120000);
        ouv->fAllege.Set(90000);
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        // A pixel is 2000 model units about (200000, 0).
        TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(200000, 0);
        EXPECT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
        gBlocEditLocation = {};
        gOuvEditLocation = {};
        gElement3DEditLocation = {};
    }

    BaseDD& Base() { return *doc->GetBase(); }

    // A wall 400000 long and 20000 wide along x, drawn with the mouse, selected with a click on
    // its face.
    void MurSelectionne() {
        h.post(1000);
        h.click(P(0, 0));
        h.click(P(400000, 0));
        ASSERT_EQ(Base().GetNbElem(), 1u);
        h.post(9997);
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        h.click(kFace);
        ASSERT_EQ(Base().GetNbSelection(), 1u);
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
    }

    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            const ElemBase* e = Base().GetElem(id);
            records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
            Base().Unlock();
        }
        return records;
    }
    Bloc* Mur() {
        auto* b = dynamic_cast<Bloc*>(Base().GetElem(1));
        Base().Unlock();
        return b;
    }

    // Cell n of the colour grid picked with the mouse (16 columns of 10 pixels).
    static void ChoisitCouleur(TWindow& w, int n) {
        auto* c = dynamic_cast<BColor*>(w.FindSubView(FourChar("coul")));
        ASSERT_NE(c, nullptr);
        QTest::mousePress(c->GetPeer(), Qt::LeftButton, {},
                          QPoint(c->Width() / 2, c->Height() / 2));
        const int32_t v = (n / 16) * 10 + 5;
        const int32_t hh = (n % 16) * 10 + 5 + c->Width();
        TTracker::Move({v, hh});
        TTracker::Release({v, hh});
    }

    const XPoint3 kFace{200000, 10000, 0};
    TKorDoc* doc = nullptr;
};

TEST_F(ElementDialogs, ADoubleClickOnAWallOpensItsDialogOKSetsTheColourInOneUndoStep) {
    MurSelectionne();
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    auto& etape = h.modal.Expect(kDialogueBloc);
    std::string info;
    bool brosseMontree = true;
    etape.during = [&](TWindow& w) {
        ChoisitCouleur(w, 37);
        if (auto* t = dynamic_cast<TStaticText*>(w.FindSubView(FourChar("info"))))
            info = t->GetText();
        // A wall has no brush: neither its chooser nor its label shows.
        brosseMontree = w.FindSubView(FourChar("bros"))->IsShown() ||
                        w.FindSubView(FourChar("brol"))->IsShown();
    };
    h.doubleClick(kFace);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(h.modal.posed, std::vector<int32_t>{kDialogueBloc});
    // Width and length in the document's unit, "X,X cm" at start (a model unit is 1/1000 cm).
    EXPECT_EQ(info, "( 20,0 / 400,0 ) cm");
    EXPECT_FALSE(brosseMontree);
    EXPECT_EQ(Mur()->GetCouleur(1), ColorFromClut(37));
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
    // One undo step brings the record back byte for byte.
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);
}

TEST_F(ElementDialogs, CancelChangesNothingAndTakesNoUndoStep) {
    MurSelectionne();
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    auto& etape = h.modal.Expect(kDialogueBloc, FourChar("cncl"));
    etape.fields = {{FourChar("refe"), "77"}, {FourChar("tran"), "1"}, {FourChar("nseg"), "1"}};
    etape.during = [&](TWindow& w) { ChoisitCouleur(w, 37); };
    h.doubleClick(kFace);
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_EQ(Records(), avant);
    EXPECT_EQ(Base().GetNbUndo(), undo);
}

// The check boxes and the reference: transparency sets the element's flag; hiding all the edges
// clears the twelve edge bits, showing them again sets all twelve; a reference typed is kept.
TEST_F(ElementDialogs, TheWallsSwitchesAndReferenceAreWrittenBack) {
    MurSelectionne();
    const uint32_t visibles = Mur()->GetVisibilite();
    ASSERT_NE(visibles & 0xFFF, 0u);
    h.modal.Expect(kDialogueBloc).fields = {
        {FourChar("refe"), "77"}, {FourChar("tran"), "1"}, {FourChar("nseg"), "1"}};
    h.doubleClick(kFace);
    EXPECT_EQ(Mur()->GetReference(), 77);
    EXPECT_TRUE(Mur()->Is(ElemBase::kTransparent));
    EXPECT_EQ(Mur()->GetVisibilite() & 0xFFF, 0u);
    EXPECT_EQ(Mur()->GetVisibilite() & ~0xFFFu, visibles & ~0xFFFu);
    // Through Edit Selected Elements: the edges shown again, the transparency off.
    h.modal.Expect(kDialogueBloc).fields = {{FourChar("tran"), "0"}, {FourChar("nseg"), "0"}};
    h.post(cmd::kEditerSelection);
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_FALSE(Mur()->Is(ElemBase::kTransparent));
    EXPECT_EQ(Mur()->GetVisibilite() & 0xFFF, 0xFFFu);
    EXPECT_EQ(Mur()->GetReference(), 77);
}

// The block dialog says what the block was made as: a wall, a slab, or another block.
TEST_F(ElementDialogs, TheBlockDialogsTitleNamesWhatTheBlockWasMadeAs) {
    struct Cas {
        int32_t commande;
        std::vector<XPoint3> clics;
        const char* titre;
    };
    const std::vector<Cas> cas = {
        {cmd::kMur, {P(0, 0), P(400000, 0)}, "Wall"},
        {cmd::kDalle4Points,
         {P(0, 0), P(400000, 0), P(400000, 300000), P(0, 300000)},
         "Slab"},
        {cmd::kBloc2Points, {P(0, 0), P(400000, 300000)}, "Block"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        h.post(c.commande);
        for (const XPoint3& p : c.clics) {
            h.clock.Advance(framework::ClickCounter::Interval() + 1);
            h.click(p);
        }
        h.post(cmd::kOutilSelectionRepos);
        ASSERT_EQ(Base().GetNbElem(), 1u);
        h.post(cmd::kToutSelectionner);
        std::string titre;
        h.modal.Expect(kDialogueBloc).during = [&](TWindow& w) { titre = w.GetTitle(); };
        h.post(cmd::kEditerSelection);
        EXPECT_TRUE(h.modal.failures.empty());
        EXPECT_EQ(titre, c.titre);
        h.post(cmd::kToutSelectionner);
        h.post(cmd::kEffacer);
        ASSERT_EQ(Base().GetNbElem(), 0u);
    }
}

// A typed value the element's own checks refuse is refused with a message that says why as the
// field stores it (the user leaves it); the field shows the element's value again and the dialog
// stays up as it was. Nothing at all changes on Cancel; a good value typed after the refusal is
// the one OK writes.
TEST_F(ElementDialogs, ARefusedValueGetsAMessageAndChangesNothing) {
    MurSelectionne();
    struct Cas {
        const char* texte;
        int16_t message;
    };
    const Cas cas[] = {{"abc", 1500},  {"nan", 1500},         {"inf", 1500},
                       {"-5", 1501},   {"99999999999", 1502}, {"1:50", 1500},
                       {"1/50", 1500}, {"12 34", 1500},       {"12.5", 1669}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        h.clearShown();
        h.modal.posed.clear();
        const std::vector<std::string> avant = Records();
        const int32_t undo = Base().GetNbUndo();
        std::string montre;
        auto& etape = h.modal.Expect(kDialogueBloc, FourChar("cncl"));
        etape.fields = {{FourChar("refe"), c.texte}};
        etape.during = [&](TWindow& w) {
            montre = dynamic_cast<TControl*>(w.FindSubView(FourChar("refe")))->GetText();
        };
        h.modal.Expect(1056);
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        h.doubleClick(kFace);
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_EQ(h.modal.posed, (std::vector<int32_t>{kDialogueBloc, 1056}));
        EXPECT_TRUE(h.alertShows(c.message));
        EXPECT_EQ(montre, "0");
        EXPECT_EQ(Records(), avant);
        EXPECT_EQ(Base().GetNbUndo(), undo);
    }
    // Refused, then a good value and OK: only the good value is written.
    h.modal.posed.clear();
    h.modal.Expect(kDialogueBloc).fields = {{FourChar("refe"), "-5"}, {FourChar("refe"), "12"}};
    h.modal.Expect(1056);
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(kFace);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(h.modal.posed, (std::vector<int32_t>{kDialogueBloc, 1056}));
    EXPECT_EQ(Mur()->GetReference(), 12);
}

// As the user does it: abc typed in the reference and Tab is refused with its message at once;
// 14 typed then and OK close the dialog with 14 (a refusal answered while the dialog ran does
// not keep it up). A text still in its field when OK is pressed is stored then: refused, the
// message shows and the dialog stays up for another text or Cancel.
TEST_F(ElementDialogs, AValueRefusedOnLeavingItsFieldLeavesOKToTheNextValue) {
    MurSelectionne();
    std::string apresRefus;
    h.modal.Expect(kDialogueBloc).during = [&](TWindow& w) {
        TaperPuisTab(w, "refe", QStringLiteral("abc"));
        apresRefus = ChampDe(w, "refe")->GetText();
        Taper(w, "refe", QStringLiteral("14"));
    };
    h.modal.Expect(1056);
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(kFace);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(h.modal.posed, (std::vector<int32_t>{kDialogueBloc, 1056}));
    EXPECT_TRUE(h.alertShows(1500));
    EXPECT_EQ(apresRefus, "0");
    EXPECT_EQ(Mur()->GetReference(), 14);

    // Refused as OK stores it: the dialog again, showing the value kept; Cancel keeps 14.
    h.modal.posed.clear();
    h.modal.Expect(kDialogueBloc).during = [&](TWindow& w) {
        Taper(w, "refe", QStringLiteral("xyz"));
    };
    h.modal.Expect(1056);
    std::string reouvert;
    h.modal.Expect(kDialogueBloc, FourChar("cncl")).during = [&](TWindow& w) {
        reouvert = ChampDe(w, "refe")->GetText();
    };
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(kFace);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(h.modal.posed, (std::vector<int32_t>{kDialogueBloc, 1056, kDialogueBloc}));
    EXPECT_EQ(reouvert, "14");
    EXPECT_EQ(Mur()->GetReference(), 14);
}

// A negative height in the three-heights dialog is refused the same way, with the limit in the
// document's unit.
TEST_F(ElementDialogs, ANegativeHeightIsRefusedWithTheLimitInTheDocumentsUnit) {
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.modal.Expect(kDialogueBloc3Z, FourChar("cncl")).fields = {{FourChar("zzz1"), "-300"}};
    h.modal.Expect(1056);
    h.post(cmd::kEdit3Z);
    for (const XPoint3& c : {P(0, -10000), P(400000, -10000), P(400000, 10000)}) {
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        h.click(c);
    }
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    ASSERT_EQ(h.modal.questions.size(), 2u);
    EXPECT_EQ(h.modal.questions[1], "This value cannot be less than 0,0: the value is unchanged.");
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Mur()->GetPtHaut(i).z, 150000, 1e-6) << i;
}

// Edit > Edit Selected Elements... is in the Edit menu, enabled with a selection, and opens the
// dialog of the element selected.
TEST_F(ElementDialogs, EditSelectedElementsIsInTheEditMenu) {
    MurSelectionne();
    framework::SetupMenus();
    ASSERT_NE(gMenuBar, nullptr);
    const auto place = gMenuBar->FindCommand(cmd::kEditerSelection);
    ASSERT_TRUE(place);
    EXPECT_EQ(gMenuBar->BarMenuOf(place->first), 3) << "the Edit menu";
    EXPECT_TRUE(gMenuBar->IsEnabled(cmd::kEditerSelection));
    const MenuItem* item = gMenuBar->GetItem(place->first, place->second);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "Edit Selected Elements...");
    gMenuBar->ApplyState();
    ASSERT_NE(item->action, nullptr);
    ASSERT_TRUE(item->action->isEnabled());
    h.modal.Expect(kDialogueBloc, FourChar("cncl"));
    item->action->trigger();
    // The menu's choice comes through the toolkit's queue.
    QCoreApplication::processEvents();
    h.drain();
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(h.modal.posed, std::vector<int32_t>{kDialogueBloc});
}

TEST_F(ElementDialogs, TheDialogReopensWhereItWasLeft) {
    MurSelectionne();
    h.modal.Expect(kDialogueBloc, FourChar("cncl")).during = [](TWindow& w) {
        w.Locate(123, 77, false);
    };
    h.doubleClick(kFace);
    EXPECT_EQ(gBlocEditLocation.v, 123);
    EXPECT_EQ(gBlocEditLocation.h, 77);
    int32_t v = 0;
    int32_t hh = 0;
    h.modal.Expect(kDialogueBloc, FourChar("cncl")).during = [&](TWindow& w) {
        v = w.GetFrame().top;
        hh = w.GetFrame().left;
    };
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(kFace);
    EXPECT_EQ(v, 123);
    EXPECT_EQ(hh, 77);
}

// The opening tool's edit (1107) opens the opening's dialog: no reveal and the reference set.
TEST_F(ElementDialogs, TheOpeningEditOpensTheOpeningsDialog) {
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.post(1100);
    h.moveTo(P(100000, 5000));
    h.click(P(100000, 5000));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    h.post(1107);
    std::string info;
    auto& etape = h.modal.Expect(kDialogueOuv);
    etape.fields = {{FourChar("stab"), "1"}, {FourChar("refe"), "12"}};
    etape.during = [&](TWindow& w) {
        if (auto* t = dynamic_cast<TStaticText*>(w.FindSubView(FourChar("info"))))
            info = t->GetText();
    };
    h.moveTo(P(100000, 0));
    h.click(P(100000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    auto* o = dynamic_cast<Ouv*>(Base().GetElem(2));
    Base().Unlock();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsOuvSansTab());
    EXPECT_EQ(o->GetReference(), 12);
    EXPECT_EQ(info, "( 90,0 / 120,0 ) cm");
}

// An opening with a door frame (a library block 90 x 20 x 210 cm fitted on its three axes):
// the opening's dialog shows the door frame's part, with the scale fields of the fitted axes
// hidden. Unticking the width's fit shows its field again; its scale typed is then applied,
// while a scale typed for an axis still fitted is not (the opening gives that axis its length).
// The door frame's angle, fit flags, library and insertion point are written back in the same
// undo step as the opening's values. An opening without a door frame hides the whole part.
TEST_F(ElementDialogs, TheOpeningsDialogEditsItsDoorFrame) {
    TempFolder dossier;
    {
        TKorDoc& lib = h.newDocument();
        BaseDD& b = *lib.GetBase();
        auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0, 0), P(90000, 20000, 210000));
        bloc->IBloc(&b, nullptr);
        ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
        b.Unlock();
        h.save(32, dossier.Path() / "Cadre");
        h.post(31);
    }
    auto* liste = dynamic_cast<BddListeKor*>(Base().GetHuiListe());
    ASSERT_NE(liste, nullptr);
    const uint32_t bib = liste->AjouterBibliotheque(dossier.Path() / "Cadre", 2, "");
    ASSERT_NE(Base().GetHuiBase(bib), nullptr);
    HuiParam* hui = doc->GetPreferences()->GetHuiParam();
    hui->fHuisserie.Set(bib);
    hui->fPointInsertion.Set(20);
    hui->fAutoX = hui->fAutoY = hui->fAutoZ = 1;
    hui->fAngle.Set(0);
    hui->fEchelle.Set(1);
    doc->GetPreferences()->GetOuvParam()->fAllege.Set(0);

    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.post(1121);
    h.moveTo(P(100000, 5000));
    h.drag(P(100000, 5000), P(100000, -5000));
    ASSERT_EQ(Base().GetNbElem(), 3u);
    auto* cadre = dynamic_cast<Accessoire3D*>(Base().GetElem(3));
    Base().Unlock();
    ASSERT_NE(cadre, nullptr);
    ASSERT_TRUE(cadre->IsHuisserie());
    const XVecteur3 y = cadre->GetVecteurY();
    const XVecteur3 z = cadre->GetVecteurZ();
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();

    bool partieMontree = false;
    bool plie = false;
    bool dilxCachee = false;
    bool dilxMontreeApres = false;
    auto& etape = h.modal.Expect(kDialogueOuv);
    etape.during = [&](TWindow& w) {
        partieMontree = w.FindSubView(FourChar("DISA"))->IsShown() &&
                        w.FindSubView(FourChar("DISB"))->IsShown();
        auto* triangle = dynamic_cast<TKorDisclosureTriangle*>(w.FindSubView(FourChar("DISB")));
        plie = !triangle->IsDisclosed();
        // Unfolded, the field of the fitted width stays hidden.
        triangle->Toggle();
        dilxCachee = !w.FindSubView(FourChar("dilx"))->IsShown() &&
                     w.FindSubView(FourChar("angl"))->IsShown();
        for (auto [id, texte] :
             {std::pair{"xaut", "0"}, {"dilx", "2"}, {"dily", "3"}, {"angl", "90"}, {"refe", "8"}})
            dynamic_cast<TControl*>(w.FindSubView(Id(id)))->StoreScriptValue(texte);
        dilxMontreeApres = w.FindSubView(FourChar("dilx"))->IsShown();
    };
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.post(1107);
    h.moveTo(P(100000, 0));
    h.click(P(100000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(partieMontree);
    EXPECT_TRUE(plie);
    EXPECT_TRUE(dilxCachee);
    EXPECT_TRUE(dilxMontreeApres);
    cadre = dynamic_cast<Accessoire3D*>(Base().GetElem(3));
    Base().Unlock();
    EXPECT_FALSE(cadre->Is(Accessoire3D::kAjusteX));
    EXPECT_TRUE(cadre->Is(Accessoire3D::kAjusteY));
    EXPECT_TRUE(cadre->Is(Accessoire3D::kAjusteZ));
    EXPECT_NEAR(cadre->GetVecteurX().Norme(), 2000, 1e-9);
    EXPECT_NEAR(Distance(XPoint3() + cadre->GetVecteurY(), XPoint3() + y), 0, 1e-9);
    EXPECT_NEAR(Distance(XPoint3() + cadre->GetVecteurZ(), XPoint3() + z), 0, 1e-9);
    EXPECT_EQ(cadre->GetOrientation(), 90);
    EXPECT_EQ(cadre->GetInsertPtType(), 20);
    EXPECT_EQ(cadre->GetBibID(), bib);
    EXPECT_EQ(Base().GetElem(2)->GetReference(), 8);
    Base().Unlock();
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);

    // An opening without a door frame: neither the part nor its triangle.
    h.post(1100);
    h.moveTo(P(300000, 5000));
    h.click(P(300000, 5000));
    ASSERT_EQ(Base().GetNbElem(), 4u);
    bool partieCachee = false;
    h.modal.Expect(kDialogueOuv, FourChar("cncl")).during = [&](TWindow& w) {
        partieCachee = !w.FindSubView(FourChar("DISA"))->IsShown() &&
                       !w.FindSubView(FourChar("DISB"))->IsShown();
    };
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.post(1107);
    h.moveTo(P(300000, 0));
    h.click(P(300000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(partieCachee);
}

// A segment and a circle drawn with the mouse open their dialogs on a double click: the
// measurement line in the document's unit, the reference written back, the geometry untouched.
TEST_F(ElementDialogs, ASegmentAndACircleShowTheirMeasuresAndKeepTheirGeometry) {
    struct Cas {
        const char* nom;
        CommandNumber outil;
        XPoint3 clic1, clic2, pick;
        int32_t dialogue;
        const char* info;
    };
    const Cas cas[] = {
        {"segment", 1200, P(0, 0), P(400000, 0), P(200000, 0), kDialogueSegment3, "( 400,0 )"},
        {"circle", 1303, P(200000, 0), P(300000, 0), P(300000, 0), kDialogueCercle, "( 100,0 )"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t n = Base().GetNbElem();
        h.post(c.outil);
        h.click(c.clic1);
        h.click(c.clic2);
        ASSERT_EQ(Base().GetNbElem(), n + 1);
        h.post(9997);
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        h.click(c.pick);
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        std::vector<std::string> avant = Records();
        std::string info;
        auto& etape = h.modal.Expect(c.dialogue);
        etape.fields = {{FourChar("refe"), "9"}};
        etape.during = [&](TWindow& w) {
            if (auto* t = dynamic_cast<TStaticText*>(w.FindSubView(FourChar("info"))))
                info = t->GetText();
        };
        h.doubleClick(c.pick);
        EXPECT_TRUE(h.modal.failures.empty());
        EXPECT_EQ(info, c.info);
        ElemBase* e = Base().GetElem(n + 1);
        EXPECT_EQ(e->GetReference(), 9);
        e->SetReference(0);
        Base().Unlock();
        // Nothing else of the record changed.
        EXPECT_EQ(Records(), avant);
        Base().DeselectAll(doc, 1);
    }
}

// A construction point opens its own dialog on a double click. A point at a percentage of the
// way between two clicks (0, 0) and (1 m, 0) shows its percentage and, given 25, is built again
// at 25 cm, with its new size; a divisor of 0 is refused. A point without a construction hides
// the construction's part and takes its new size alone.
TEST_F(ElementDialogs, APointsDialogBuildsItAgainFromItsNewParameter) {
    PntBParam* reglage = doc->GetPreferences()->GetPntBParam();
    reglage->fNombre.Set(4);
    auto point = [&](uint32_t id) {
        auto* p = dynamic_cast<PntB*>(Base().GetElem(id));
        Base().Unlock();
        return p;
    };
    h.post(1902);
    h.click(P(0, 0));
    h.click(P(100000, 0));
    ASSERT_EQ(Base().GetNbElem(), 1u);
    // Half-way between the two clicks (each at the centre of its pixel).
    const XPoint3 moitie = point(1)->GetPnt();
    ASSERT_NEAR(Distance(moitie, P(50000, 0)), 0, 2000);
    h.post(9997);
    std::string libelle, montre;
    auto& etape = h.modal.Expect(kDialoguePntB);
    etape.fields = {{FourChar("posi"), "25"}, {FourChar("forc"), "30"}};
    etape.during = [&](TWindow& w) {
        libelle = dynamic_cast<TStaticText*>(w.FindSubView(FourChar("spos")))->GetText();
    };
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(P(50000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(libelle, GetKorMessage(211));
    EXPECT_NEAR(Distance(point(1)->GetPnt(), moitie - XVecteur3(25000, 0, 0)), 0, 1e-6);
    EXPECT_DOUBLE_EQ(point(1)->GetForce(), 30000);

    // A divisor of 0 is refused; the point stays where it was.
    h.post(1903);
    h.click(P(0, 100000));
    h.click(P(100000, 100000));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    const XPoint3 quart = point(2)->GetPnt();
    h.post(9997);
    h.modal.Expect(kDialoguePntB, FourChar("cncl")).fields = {{FourChar("posi"), "0"}};
    h.modal.Expect(1056);
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(P(25000, 100000));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(h.alertShows(1501));
    EXPECT_EQ(Distance(point(2)->GetPnt(), quart), 0);

    // Without a construction history.
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    h.post(1900);
    h.click(P(300000, 0));
    ASSERT_EQ(Base().GetNbElem(), 3u);
    ASSERT_FALSE(point(3)->HasHistorique());
    const XPoint3 seul = point(3)->GetPnt();
    h.post(9997);
    bool cache = false;
    auto& sans = h.modal.Expect(kDialoguePntB);
    sans.fields = {{FourChar("forc"), "5"}};
    sans.during = [&](TWindow& w) {
        cache = !w.FindSubView(FourChar("DISH"))->IsShown() &&
                !w.FindSubView(FourChar("DISI"))->IsShown();
    };
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(P(300000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(cache);
    EXPECT_DOUBLE_EQ(point(3)->GetForce(), 5000);
    EXPECT_EQ(Distance(point(3)->GetPnt(), seul), 0);
}

// The three-heights tool (1018) on a wall 250 cm high from -100 cm: three clicks on three of its
// corners in plan, then the dialog of their heights. Heights of 300 cm put the three tops at
// 200 cm and the fourth slides onto their plane, 200 cm too; heights that would lift the fourth
// corner below the bottom change nothing and take no undo step.
TEST_F(ElementDialogs, TheThreeHeightsToolSetsTheTopOfABlock) {
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    ASSERT_EQ(Base().GetNbElem(), 1u);
    const XPoint3 coins[3] = {P(0, -10000), P(400000, -10000), P(400000, 10000)};
    auto troisClics = [&] {
        h.post(cmd::kEdit3Z);
        EXPECT_NE(doc->GetMessageLigne().find("Click a vertical edge of a wall or slab."),
                  std::string::npos);
        for (const XPoint3& c : coins) {
            h.clock.Advance(framework::ClickCounter::Interval() + 1);
            h.click(c);
        }
    };
    std::string montre;
    auto& etape = h.modal.Expect(kDialogueBloc3Z);
    etape.during = [&](TWindow& w) {
        if (auto* t = dynamic_cast<TControl*>(w.FindSubView(FourChar("zzz1"))))
            montre = t->GetText();
        for (const char* id : {"zzz1", "zzz2", "zzz3"})
            if (auto* t = dynamic_cast<TControl*>(w.FindSubView(Id(id))))
                t->StoreScriptValue("300");
    };
    troisClics();
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(montre, "250,0");
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Mur()->GetPtHaut(i).z, 200000, 1e-6) << i;
        EXPECT_NEAR(Mur()->GetPtBas(i).z, -100000, 1e-6) << i;
    }

    const int32_t undo = Base().GetNbUndo();
    h.modal.Expect(kDialogueBloc3Z).fields = {
        {FourChar("zzz1"), "10"}, {FourChar("zzz2"), "500"}, {FourChar("zzz3"), "10"}};
    troisClics();
    EXPECT_TRUE(h.modal.failures.empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Mur()->GetPtHaut(i).z, 200000, 1e-6) << i;
    EXPECT_EQ(Base().GetNbUndo(), undo);
}

// Two clicks on the same edge open no dialog: the failure message.
TEST_F(ElementDialogs, TheThreeHeightsToolWantsThreeDifferentEdges) {
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.post(cmd::kEdit3Z);
    for (const XPoint3& c : {P(0, -10000), P(0, -9000), P(400000, 10000)}) {
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        h.click(c);
    }
    EXPECT_TRUE(h.modal.posed.empty());
    // Away from every block: message 158, the tool waits for its first click again.
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.click(P(200000, 300000));
    EXPECT_TRUE(h.modal.posed.empty());
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
}

} // namespace
