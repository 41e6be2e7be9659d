// The floating palettes of a document, driven as the program runs them (the controls library
// launched): their two sizes, the picture buttons and their tracker (a click, a family held
// down, a tear-off, the view diamond held), the Option pictures, the wiring of the settings
// palettes to the document's records, and their opening by commands, buttons and keys.

#include "UiTestSupport.h"

#include "ui/controles/BColor.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BSmallIcon.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorCalqueList.h"
#include "ui/controles/TPictButtons.h"
#include "ui/dialogues/DialoguesCoupes.h"
#include "ui/palettes/PalKor.h"
#include "ui/palettes/TCmdOpenPalette.h"
#include "ui/palettes/TPictButtonTracker.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/TableCommandes.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/ClutColors.h"
#include "foundation/ELBDD.h"
#include "model/database/BaseDD.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/lists/LCalque.h"
#include "model/settings/BlocParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "model/settings/WindowParam.h"
#include "tools/commun/Fonction.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TTracker.h"
#include "platform/text/MacRoman.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>

namespace {

using framework::FourChar;

// The picture buttons of a view, depth first.
void Boutons(TView* view, std::vector<TPictButton*>& found) {
    if (auto* b = dynamic_cast<TPictButton*>(view)) found.push_back(b);
    for (const auto& sub : view->GetSubViews())
        Boutons(sub.get(), found);
}

TPictButton* Bouton(TView* in, CommandNumber command) {
    std::vector<TPictButton*> all;
    Boutons(in, all);
    for (TPictButton* b : all)
        if (b->GetCommand() == command) return b;
    return nullptr;
}

class PaletteTest : public UiTest {
protected:
    PaletteTest() { doc = &Document(); }

    // A mouse event on the view's widget at the view point, with the button down or up.
    static void Souris(TView* view, QEvent::Type type, ViewPoint p, bool down) {
        const LongRect g = view->LocalToGlobal({p.v, p.h, p.v, p.h});
        QMouseEvent event(type, QPointF(p.h, p.v), QPointF(g.left, g.top), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->GetPeer(), &event);
    }
    void Presse(TView* v, ViewPoint p) {
        // A press long after the last one: never a double click.
        h.clock.Advance(600);
        Souris(v, QEvent::MouseButtonPress, p, true);
    }
    static void Bouge(TView* v, ViewPoint p) { Souris(v, QEvent::MouseMove, p, true); }
    static void Relache(TView* v, ViewPoint p) { Souris(v, QEvent::MouseButtonRelease, p, false); }
    void Clic(TView* v, ViewPoint p = {4, 4}) {
        Presse(v, p);
        Relache(v, p);
    }

    // The palette of that id opened as a command opens it, expanded.
    PalKor* Ouvre(int32_t id, ViewPoint ou = {60, 200}) {
        PosterOuverturePalette(doc, TCmdOpenPalette::kOuvrir, id, ou, TCmdOpenPalette::kDeplie);
        h.drain();
        auto* p = dynamic_cast<PalKor*>(doc->Fenetres().GetPal(id));
        EXPECT_NE(p, nullptr) << id;
        return p;
    }
    // The queued commands of that number.
    static int EnAttente(CommandNumber n) {
        int count = 0;
        for (const auto& [number, context] : gDispatcher->Pending())
            count += number == n;
        return count;
    }

    TKorDoc* doc = nullptr;
};

// ---- Sizes

TEST_F(PaletteTest, APalettesTwoSizesComeFromItsButtonsAndFromAllItsShownViews) {
    std::unique_ptr<PalKor> p = CreatePal(kCadrePalette, 9902, doc, {100, 100});
    ASSERT_NE(p, nullptr);
    // The buttons span (4, 4) to (36, 100): the same margin below and right as above and left.
    EXPECT_EQ(p->GetCollapsedSize(), (ViewPoint{40, 104}));
    // The field (40, 4) to (56, 100) counts 4 pixels further below and right.
    EXPECT_EQ(p->GetExpandedSize(), (ViewPoint{64, 108}));
    // Made collapsed, at the place asked.
    EXPECT_EQ(p->GetFrame(), (LongRect{100, 100, 140, 204}));
    auto* field = dynamic_cast<BEditVal*>(p->FindSubView(FourChar("larg")));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsEnabled());
    p->Open();
    p->MaxSize();
    EXPECT_EQ(p->Height(), 64);
    EXPECT_EQ(p->Width(), 108);
    EXPECT_TRUE(field->IsEnabled());
    EXPECT_FALSE(field->IsEditing());
    p->SwapSize();
    EXPECT_TRUE(p->IsCollapsed());
    EXPECT_FALSE(field->IsEnabled());
    // With the preference 'pafo' an expanded palette is ready for typing.
    gPref->fPaletteFocus = 1;
    p->SwapSize();
    EXPECT_TRUE(field->IsEditing());
    gPref->fPaletteFocus = 0;
    // The zoom box toggles the size as well.
    p->Zoom(TFloatWindow::kInZoomIn);
    EXPECT_TRUE(p->IsCollapsed());
    p->Close();

    // Without picture buttons both sizes are the expanded one: collapsing changes nothing.
    PalKor* gl = Ouvre(1068);
    ASSERT_NE(gl, nullptr);
    EXPECT_EQ(gl->GetCollapsedSize(), gl->GetExpandedSize());
    const LongRect avant = gl->GetFrame();
    gl->MinSize();
    gl->SwapSize();
    EXPECT_EQ(gl->GetFrame(), avant);
}

TEST_F(PaletteTest, APaletteMayGoNineTenthsOutOfTheDesktopButNotAboveIt) {
    PalKor* p = Ouvre(1003);
    ASSERT_NE(p, nullptr);
    const LongRect d = framework::DesktopRect();
    const LongRect s = p->GetStructureFrame();
    const int32_t w = s.right - s.left, hh = s.bottom - s.top;
    EXPECT_EQ(p->GetDynamicMoveBounds(),
              (LongRect{d.top, d.left - 9 * w / 10, d.bottom + 9 * hh / 10, d.right + 9 * w / 10}));
    // Titled from its message, and only changed when the title differs.
    EXPECT_EQ(p->GetTitle(), "Walls and Blocks");
}

// ---- Picture buttons

TEST_F(PaletteTest, AClickOnAToolButtonPostsOneCommandAndTheButtonShowsPressed) {
    PalKor* blocs = Ouvre(1003);
    ASSERT_NE(blocs, nullptr);
    for (CommandNumber n : {1012, 1000, 1001}) {
        SCOPED_TRACE(n);
        TPictButton* b = Bouton(blocs, n);
        ASSERT_NE(b, nullptr);
        Clic(b);
        EXPECT_EQ(EnAttente(n), 1);
        h.drain();
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(n));
        EXPECT_TRUE(b->IsEnfonce());
        for (CommandNumber autre : {1012, 1000, 1001})
            if (autre != n) EXPECT_FALSE(Bouton(blocs, autre)->IsEnfonce()) << autre;
    }
    // Released away from the button: nothing is posted and the button is as it was.
    TPictButton* b = Bouton(blocs, 1004);
    Presse(b, {4, 4});
    Bouge(b, {4, 200});
    Relache(b, {4, 200});
    EXPECT_EQ(EnAttente(1004), 0);
    EXPECT_FALSE(b->IsEnfonce());
}

TEST_F(PaletteTest, OptionHeldAtIdleShowsTheOptionPicturesAndReleasedTheOthersAgain) {
    std::unique_ptr<PalKor> made = CreatePal(kCadrePalette, 9902, doc, {100, 100});
    PalKor* p = made.get();
    doc->Fenetres().AdoptWindow(std::move(made));
    p->Open();
    TPictButton* ouverture = Bouton(p, 1100);
    TPictButton* mur = Bouton(p, 1000);
    ASSERT_NE(ouverture, nullptr);
    ASSERT_NE(mur, nullptr);
    EXPECT_EQ(ouverture->GetOptionPicture(), 1120);
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    h.drain();
    EXPECT_EQ(ouverture->GetPictureRsrcID(), 1120);
    EXPECT_EQ(mur->GetPictureRsrcID(), 1000);
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    h.drain();
    EXPECT_EQ(ouverture->GetPictureRsrcID(), 1100);
    EXPECT_EQ(OptionPicture(3002), 3012);
    EXPECT_EQ(OptionPicture(1000), 1000);
}

// The commands a view's chain hears, on their way to the document.
class Ecoute : public TEventHandler {
public:
    bool DoMenuCommand(CommandNumber n) override {
        entendues.push_back(n);
        return false;
    }
    std::vector<CommandNumber> entendues;
};

TEST_F(PaletteTest, TheDiamondRepeatsTheSidePressedWhileHeldAndPostsItsCentreAtRelease) {
    PalKor* camera = Ouvre(1019);
    ASSERT_NE(camera, nullptr);
    auto* diamant = dynamic_cast<TPictDiamond*>(camera->FindSubView(FourChar("diam")));
    ASSERT_NE(diamant, nullptr);
    // Taken for a plain picture button wherever buttons are looked for.
    EXPECT_EQ(diamant->GetClassSignature(), FourChar("pctb"));
    Ecoute ecoute;
    ecoute.SetNextHandler(doc);
    camera->SetNextHandler(&ecoute);
    struct Cas {
        bool option;
        CommandNumber cote, centre;
    };
    for (const Cas c : {Cas{false, 3002, 3000}, Cas{true, 3012, 3010}}) {
        SCOPED_TRACE(c.cote);
        platform::events::SetKeyDown(platform::events::kKeyOption, c.option);
        ecoute.entendues.clear();
        // The right side: 8 pixels right of the centre, on its level.
        Presse(diamant, {12, 20});
        EXPECT_EQ(diamant->GetPictureRsrcID(), c.cote);
        for (int i = 0; i < 3; ++i)
            TTracker::Continue();
        EXPECT_EQ(ecoute.entendues, (std::vector<CommandNumber>(3, c.cote)));
        Relache(diamant, {12, 20});
        EXPECT_EQ(diamant->GetPictureRsrcID(), c.centre);
        EXPECT_EQ(EnAttente(c.centre), 1);
        h.drain();
    }
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    // The arrow: its upper half moves forward, its lower half back; at rest 3020.
    auto* fleche = dynamic_cast<TPictArrow*>(camera->FindSubView(FourChar("arro")));
    ASSERT_NE(fleche, nullptr);
    ecoute.entendues.clear();
    Presse(fleche, {20, 12});
    TTracker::Continue();
    Relache(fleche, {20, 12});
    EXPECT_EQ(ecoute.entendues, std::vector<CommandNumber>{3021});
    EXPECT_EQ(fleche->GetPictureRsrcID(), 3020);
    h.drain();
    camera->SetNextHandler(doc);
}

TEST_F(PaletteTest, AFamilyButtonHeldOpensItsPaletteToChooseTheToolItShowsAfterwards) {
    TWindow* outils = doc->Fenetres().GetPal(FenetresDocument::kPalOutils);
    ASSERT_NE(outils, nullptr);
    TPictButton* famille = Bouton(outils, 1000);
    ASSERT_NE(famille, nullptr);
    ASSERT_EQ(famille->GetOptionPalette(), 1003);
    Presse(famille, {12, 12});
    auto* tracker = dynamic_cast<TPictButtonTracker*>(TTracker::Active());
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(tracker->GetPopup(), nullptr);
    // Held still a moment: the pop-up opens over the button, its first tool under the mouse.
    for (int i = 0; i < 6; ++i)
        TTracker::Continue();
    EXPECT_TRUE(tracker->GetPopup()->IsOpen());
    EXPECT_EQ(tracker->GetPopup()->GetFrame().top, famille->LocalToGlobal({0, 0, 0, 0}).top);
    Bouge(famille, {12, 14});
    EXPECT_EQ(tracker->GetCommande(), 1000);
    // One button to the right in the pop-up: the wall chain.
    Bouge(famille, {12, 38});
    EXPECT_EQ(tracker->GetCommande(), 1001);
    Relache(famille, {12, 38});
    EXPECT_EQ(EnAttente(1001), 1);
    h.drain();
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 1001u);
    EXPECT_EQ(famille->GetPictureRsrcID(), 1001);
    EXPECT_TRUE(famille->IsEnfonce());
    // The pop-up went with the press.
    EXPECT_EQ(TTracker::Active(), nullptr);
    EXPECT_EQ(doc->Fenetres().GetPal(1003), nullptr);
}

TEST_F(PaletteTest, AFamilysPaletteDraggedOutOfItsPopUpStaysOpenWhereItIsDropped) {
    TWindow* outils = doc->Fenetres().GetPal(FenetresDocument::kPalOutils);
    TPictButton* famille = Bouton(outils, 1000);
    ASSERT_NE(famille, nullptr);
    // An open palette of the same family, which the torn-off one replaces.
    PalKor* ancienne = Ouvre(1003, {250, 300});
    ASSERT_NE(ancienne, nullptr);
    Presse(famille, {12, 12});
    auto* tracker = dynamic_cast<TPictButtonTracker*>(TTracker::Active());
    ASSERT_NE(tracker, nullptr);
    Bouge(famille, {12, 18});
    const LongRect popup = tracker->GetPopup()->GetFrame();
    // Within 10 pixels right of the pop-up: nothing chosen, nothing torn off.
    const int32_t bord = popup.right - famille->LocalToGlobal({0, 0, 0, 0}).left;
    Bouge(famille, {12, bord + 6});
    EXPECT_EQ(tracker->GetCommande(), 0);
    EXPECT_FALSE(tracker->EstDetache());
    // Farther: torn off; the next move shows the palette centred on the mouse.
    Bouge(famille, {12, bord + 60});
    EXPECT_TRUE(tracker->EstDetache());
    Bouge(famille, {14, bord + 80});
    PalKor* option = tracker->GetOptionPalette();
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->IsOpen());
    // Back near the pop-up: the tear-off is undone.
    Bouge(famille, {12, bord + 4});
    EXPECT_FALSE(tracker->EstDetache());
    EXPECT_FALSE(option->IsOpen());
    // Out again and dropped.
    Bouge(famille, {12, bord + 60});
    Bouge(famille, {40, bord + 90});
    const ViewPoint mouse{famille->LocalToGlobal({0, 0, 0, 0}).top + 40,
                          famille->LocalToGlobal({0, 0, 0, 0}).left + bord + 90};
    Relache(famille, {40, bord + 90});
    h.drain();
    EXPECT_EQ(EnAttente(1000), 0);
    auto* palette = dynamic_cast<PalKor*>(doc->Fenetres().GetPal(1003));
    ASSERT_NE(palette, nullptr);
    EXPECT_NE(palette, ancienne);
    EXPECT_TRUE(palette->IsOpen());
    EXPECT_EQ(palette->GetFrame().top, mouse.v - palette->Height() / 2);
    EXPECT_EQ(palette->GetFrame().left, mouse.h - palette->Width() / 2);
    EXPECT_EQ(palette->GetTitle(), "Walls and Blocks");
    // The family button shows its tool as before.
    EXPECT_EQ(famille->GetPictureRsrcID(), 1000);
}

TEST_F(PaletteTest, ADoubleClickOnAFamilyButtonOpensItsPaletteExpanded) {
    TWindow* outils = doc->Fenetres().GetPal(FenetresDocument::kPalOutils);
    TPictButton* famille = Bouton(outils, 11000);
    ASSERT_NE(famille, nullptr);
    Clic(famille, {6, 6});
    h.drain();
    // The second press within the double-click time, at the same place.
    Souris(famille, QEvent::MouseButtonPress, {6, 6}, true);
    Relache(famille, {6, 6});
    h.drain();
    auto* p = dynamic_cast<PalKor*>(doc->Fenetres().GetPal(1026));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Height(), p->GetExpandedSize().v);
    // A double click on a tool of that palette toggles its size.
    TPictButton* outil = Bouton(p, 11010);
    ASSERT_NE(outil, nullptr);
    Clic(outil, {6, 6});
    h.drain();
    Souris(outil, QEvent::MouseButtonPress, {6, 6}, true);
    Relache(outil, {6, 6});
    h.drain();
    EXPECT_TRUE(p->IsCollapsed());
}

TEST_F(PaletteTest, TheHelpTagOfAButtonNamesItsToolThenItsPrompt) {
    // A tool with a prompt before its first click: its name, then that prompt.
    PalKor* coupes = Ouvre(1008);
    ASSERT_NE(coupes, nullptr);
    TPictButton* coupe = Bouton(coupes, 23000);
    ASSERT_NE(coupe, nullptr);
    ASSERT_NE(Fonction::GetTexte(23000, 0), "?");
    ASSERT_FALSE(table_commandes::Nom(23000).empty());
    EXPECT_EQ(coupe->HelpTag(), platform::text::Utf8ToMacRoman(table_commandes::Nom(23000)) + "\n" +
                                    Fonction::GetTexte(23000, 0));
    // A command without a prompt is told by its name alone.
    PalKor* zooms = Ouvre(1020);
    ASSERT_NE(zooms, nullptr);
    TPictButton* precedente = Bouton(zooms, 31007);
    ASSERT_NE(precedente, nullptr);
    EXPECT_EQ(Fonction::GetTexte(31007, 0), "?");
    EXPECT_EQ(precedente->HelpTag(), "Previous Scale");
    // The empty place of the tool palette has no tag at all.
    TWindow* outils = doc->Fenetres().GetPal(FenetresDocument::kPalOutils);
    ASSERT_NE(outils, nullptr);
    auto* vide = dynamic_cast<TPictButton*>(outils->FindSubView(FourChar("SNAK")));
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(vide->GetCommand(), 0);
    EXPECT_EQ(vide->HelpTag(), "");
}

// The mouse resting on a button of a palette that is not the active window (the drawing is)
// shows the button's help tag, as on the active window.
TEST_F(PaletteTest, TheHelpTagShowsOverAPaletteThatIsNotActive) {
    PalKor* coupes = Ouvre(1008);
    ASSERT_NE(coupes, nullptr);
    TPictButton* coupe = Bouton(coupes, 23000);
    ASSERT_NE(coupe, nullptr);
    QWidget* dessin = doc->Fenetres().GetKorWin()->TopLevel();
    dessin->activateWindow();
    QApplication::processEvents();
    if (!dessin->isActiveWindow()) GTEST_SKIP() << "the platform activates no window";
    ASSERT_FALSE(coupes->TopLevel()->isActiveWindow());
    QToolTip::hideText();
    QWidget* bouton = coupe->GetPeer();
    // The toolkit sends a window's widgets the hover's help event only while the window is
    // active, unless the window asks for help tags always (the offscreen platform delivers no
    // hover of its own to an inactive window, so the event the toolkit then sends is sent here).
    EXPECT_TRUE(bouton->window()->testAttribute(Qt::WA_AlwaysShowToolTips));
    const QPoint dedans(6, 6);
    QHelpEvent aide(QEvent::ToolTip, dedans, bouton->mapToGlobal(dedans));
    QApplication::sendEvent(bouton, &aide);
    EXPECT_TRUE(AttendQue([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text().toStdString(), platform::text::MacRomanToUtf8(coupe->HelpTag()));
    QToolTip::hideText();
}

// The window manager's maximise button of a palette switches it between its two sizes, as its
// own corner toggle does: from small to full size, and back; the palette is never left maximised.
TEST_F(PaletteTest, TheWindowManagersMaximiseButtonSwitchesThePalettesSize) {
    PalKor* p = Ouvre(1003);
    ASSERT_NE(p, nullptr);
    QWidget* top = p->TopLevel();
    const ViewPoint petite = p->GetCollapsedSize();
    const ViewPoint pleine = p->GetExpandedSize();
    ASSERT_FALSE(petite == pleine);
    p->MinSize();
    QApplication::processEvents();
    ASSERT_EQ(top->size(), QSize(petite.h, petite.v));
    const auto taille = [&] { return top->size(); };
    for (const ViewPoint attendue : {pleine, petite}) {
        top->setWindowState(top->windowState() | Qt::WindowMaximized);
        const QSize voulue(attendue.h, attendue.v);
        EXPECT_TRUE(AttendQue([&] { return taille() == voulue; }, 5000));
        // A request while the last one is being answered is its echo: the next click of the
        // button comes once the toggle is done.
        EXPECT_TRUE(AttendQue([&] { return !p->ZoomSystemeEnCours(); }, 5000));
        // Whatever the system still had to say about the maximised state.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(taille(), voulue);
        EXPECT_FALSE(top->isMaximized());
        EXPECT_EQ(p->Height(), attendue.v);
        EXPECT_EQ(p->Width(), attendue.h);
    }
}

// The arrows of the camera palette keep turning or moving the view while they are held: each
// sends its command at the press and at every step of the tracking, until the release.
TEST_F(PaletteTest, TheCameraPalettesSmallArrowsRepeatTheirViewCommandsWhileHeld) {
    PalKor* camera = Ouvre(1019);
    ASSERT_NE(camera, nullptr);
    std::vector<BSmallIcon*> fleches;
    const std::function<void(TView*)> chercher = [&](TView* v) {
        if (auto* icone = dynamic_cast<BSmallIcon*>(v)) fleches.push_back(icone);
        for (const auto& sous : v->GetSubViews())
            chercher(sous.get());
    };
    chercher(camera);
    std::set<int32_t> commandes;
    for (BSmallIcon* icone : fleches) {
        commandes.insert(icone->GetEventNumber());
        EXPECT_TRUE(icone->IsShown());
        EXPECT_FALSE(icone->HelpTag().empty()) << icone->GetEventNumber();
    }
    EXPECT_EQ(commandes, (std::set<int32_t>{32211, 32212, 32213, 32214, 32215, 32216}));
    BSmallIcon* gauche = nullptr;
    for (BSmallIcon* icone : fleches)
        if (icone->GetEventNumber() == 32211) gauche = icone;
    ASSERT_NE(gauche, nullptr);
    EXPECT_EQ(gauche->HelpTag(), "Turn Left");
    const uint32_t redessins = doc->Vues().GetNbRedessins();
    QTest::mousePress(gauche->GetPeer(), Qt::LeftButton, {}, QPoint(5, 5));
    for (int i = 0; i < 3; ++i)
        TTracker::Continue();
    QTest::mouseRelease(gauche->GetPeer(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doc->Vues().GetNbRedessins(), redessins + 4);
    TTracker::Continue();
    EXPECT_EQ(doc->Vues().GetNbRedessins(), redessins + 4) << "nothing after the release";
}

// "Edit..." of the wall palette's layer pop-up opens the dialog of the walls' settings and leaves
// the layer chosen before: the pop-up shows it again and the next wall is drawn on it.
TEST_F(PaletteTest, EditInALayerPopUpKeepsTheLayerChosen) {
    PalKor* p = Ouvre(1003);
    ASSERT_NE(p, nullptr);
    LCalque* liste = doc->GetBase()->GetListeCalque();
    // A layer that sorts before the one chosen.
    liste->AddECalque("Annex");
    liste->Unlock();
    BlocParam* b = doc->GetPreferences()->GetBlocParam();
    const uint32_t choisi = uint32_t(b->fCalque);
    ASSERT_NE(choisi, 0u);
    auto* calques = dynamic_cast<BPopMenu*>(p->FindSubView(FourChar("lmnu")));
    ASSERT_NE(calques, nullptr);
    calques->RestoreValue();
    const std::string montre = calques->ButtonText(calques->GetValue());
    h.modal.Expect(kDialogueDestination, FourChar("cncl"));
    calques->Choose(1);
    h.drain();
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(h.modal.posed, std::vector<int32_t>{kDialogueDestination});
    EXPECT_EQ(uint32_t(b->fCalque), choisi);
    EXPECT_EQ(calques->ButtonText(calques->GetValue()), montre);
    h.post(1000);
    h.click(XPoint3(0, 0, 0));
    h.click(XPoint3(400000, 0, 0));
    BaseDD& base = *doc->GetBase();
    ASSERT_GE(base.GetNbElem(), 1u);
    EXPECT_EQ(base.GetElem(1)->GetCalque(), choisi);
    base.Unlock();
}

// ---- Settings palettes

TEST_F(PaletteTest, TheOpeningPaletteComputesTheDimensionItsRadioChooses) {
    PalKor* p = Ouvre(1004);
    ASSERT_NE(p, nullptr);
    OuvParam* o = doc->GetPreferences()->GetOuvParam();
    // The lintel is computed: its radio shows picture 700 and its field is disabled.
    Clic(p->FindSubView(FourChar("call")), {6, 6});
    EXPECT_EQ(o->fCalcul, OuvParam::kCalculLinteau);
    auto* hauteur = dynamic_cast<BEditVal*>(p->FindSubView(FourChar("haut")));
    auto* allege = dynamic_cast<BEditVal*>(p->FindSubView(FourChar("aleg")));
    auto* linteau = dynamic_cast<BEditVal*>(p->FindSubView(FourChar("lint")));
    ASSERT_TRUE(hauteur && allege && linteau);
    hauteur->StoreScriptValue("2100");
    allege->StoreScriptValue("900");
    EXPECT_NEAR(o->fLinteau.Get(), o->fHauteur.Get() + o->fAllege.Get(), 1e-6);
    std::string attendu;
    o->fLinteau.Get(attendu);
    EXPECT_EQ(linteau->GetText(), attendu);
    EXPECT_EQ(attendu.substr(0, 4), "3000");
    EXPECT_FALSE(linteau->IsEnabled());
    EXPECT_EQ(dynamic_cast<TPictButton*>(p->FindSubView(FourChar("call")))->GetPictureRsrcID(),
              700);
    EXPECT_EQ(dynamic_cast<TPictButton*>(p->FindSubView(FourChar("cala")))->GetPictureRsrcID(),
              701);
    // The sill computed instead: the lintel may be typed again.
    Clic(p->FindSubView(FourChar("cala")), {6, 6});
    EXPECT_TRUE(linteau->IsEnabled());
    EXPECT_FALSE(allege->IsEnabled());
}

TEST_F(PaletteTest, AThicknessTypedInTheWallPaletteMakesTheNextWallDrawn) {
    PalKor* p = Ouvre(1003);
    ASSERT_NE(p, nullptr);
    BlocParam* b = doc->GetPreferences()->GetBlocParam();
    b->fAlignement = BlocParam::kGauche;
    b->fRaccordDebut = BlocParam::kSansRaccord;
    b->fRaccordFin = BlocParam::kSansRaccord;
    UpdateValue(p, 0);
    auto* largeur = dynamic_cast<BEditVal*>(p->FindSubView(FourChar("larg")));
    ASSERT_NE(largeur, nullptr);
    // The width typed in the document's unit: what the field shows for 300 mm.
    EULBDD trois(30000);
    std::string texte;
    trois.Get(texte);
    largeur->StoreScriptValue(platform::text::MacRomanToUtf8(texte));
    EXPECT_NEAR(b->fLargeur.Get(), 30000, 1e-6);
    h.post(1000);
    h.click(XPoint3(0, 0, 0));
    h.click(XPoint3(400000, 0, 0));
    BaseDD& base = *doc->GetBase();
    ASSERT_GE(base.GetNbElem(), 1u);
    auto* mur = dynamic_cast<Bloc*>(base.GetElem(1));
    ASSERT_NE(mur, nullptr);
    // The wall's two long faces lie the width apart.
    const XPoint3 a = mur->GetPtBas(0), d = mur->GetPtBas(3);
    base.Unlock();
    EXPECT_NEAR(std::hypot(a.x - d.x, a.y - d.y), 30000, 1e-3);
}

// The end join radios of the walls palette show the mode in force, the automatic one in a new
// document; the radio chosen is the mode of the next wall. In each case a wall runs 4 m along x,
// landing on nothing, and the next comes down onto it.
TEST_F(PaletteTest, TheJoinRadiosShowTheModeInForceAndTheOneChosenJoinsTheNextWall) {
    PalKor* p = Ouvre(1003);
    ASSERT_NE(p, nullptr);
    BlocParam* b = doc->GetPreferences()->GetBlocParam();
    ASSERT_EQ(b->fRaccordDebut, BlocParam::kRaccordAuto);
    ASSERT_EQ(b->fRaccordFin, BlocParam::kRaccordAuto);
    // The walls keep their history, so that their joins are kept as elements; the view at
    // 1 / 6000 (a pixel is 6000 model units), so that the clicks fall clear of one another, with
    // the walls in its lower half, away from the palette.
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    const XPoint2 centre(1100000, 730000);
    ASSERT_EQ(doc->Fenetres().GetKorView()->GetDessin()->SetScale(&centre, 1, 6000, 0), 0);
    // The radios on, in each group's order: automatic, L, none, T.
    auto allumees = [&](const char* groupe) {
        std::string on;
        for (const char* fin : {"A", "L", "-", "T"}) {
            auto* c = dynamic_cast<TControl*>(p->FindSubView(Id(groupe + std::string(fin))));
            on += !c ? '?' : c->GetValue() ? '1' : '0';
        }
        return on;
    };
    EXPECT_EQ(allumees("deb"), "1000");
    EXPECT_EQ(allumees("fin"), "1000");
    // The joins of the walls drawn so far, by type.
    BaseDD& base = *doc->GetBase();
    auto joints = [&] {
        std::string types;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            const uint32_t t = base.GetElem(id)->GetType();
            base.Unlock();
            if (t == Bloc::kTypeRaccordL) types += 'L';
            if (t == Bloc::kTypeRaccordT) types += 'T';
        }
        return types;
    };
    // Each case on a wall of its own, 6 m further along x: the next wall comes down onto its
    // long side, 2 m from its start (the automatic mode joins there in T), or onto its end face
    // (in L).
    struct Cas {
        const char* radio;
        int32_t mode;
        const char* on;
        double x;
        const char* joints;
    };
    const Cas cas[] = {
        {"finT", BlocParam::kRaccordT, "0001", 200000, "T"},
        {"fin-", BlocParam::kSansRaccord, "0010", 200000, "T"},
        {"finA", BlocParam::kRaccordAuto, "1000", 400000, "TL"},
        {"finL", BlocParam::kRaccordL, "0100", 400000, "TLL"},
    };
    double x = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.radio);
        TView* radio = p->FindSubView(Id(c.radio));
        ASSERT_NE(radio, nullptr);
        Clic(radio, {6, 6});
        EXPECT_EQ(b->fRaccordFin, c.mode);
        EXPECT_EQ(allumees("fin"), c.on);
        EXPECT_EQ(allumees("deb"), "1000");
        h.post(1000);
        h.click(XPoint3(x, 0, 0));
        h.click(XPoint3(x + 400000, 0, 0));
        h.click(XPoint3(x + c.x, 300000, 0));
        h.click(XPoint3(x + c.x, 0, 0));
        EXPECT_EQ(joints(), c.joints);
        x += 600000;
    }
    // Set elsewhere (taken from a document), the mode shows at the next update.
    b->fRaccordDebut = BlocParam::kRaccordT;
    UpdateValue(p, 0);
    EXPECT_EQ(allumees("deb"), "0001");
}

// ---- Selection by criteria and work environments

TEST_F(PaletteTest, OnlyWithColourFiveSelectsExactlyTheColourFiveElements) {
    // Four segments drawn with the mouse; the first and the third in colour 5.
    BaseDD& base = *doc->GetBase();
    for (int k = 0; k < 4; ++k) {
        h.post(1200);
        h.click(XPoint3(0, k * 50000, 0));
        h.click(XPoint3(100000, k * 50000, 0));
    }
    ASSERT_EQ(base.GetNbElem(), 4u);
    for (uint32_t id = 1; id <= 4; ++id) {
        base.GetElem(id)->SetCouleur(id == 1 || id == 3 ? ColorFromClut(5) : ColorFromClut(20));
        base.Unlock();
    }
    auto selection = [&] {
        std::set<uint32_t> ids;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            if (base.GetElem(id)->Is(ElemBase::kOperable)) ids.insert(id);
            base.Unlock();
        }
        return ids;
    };
    h.post(320);
    auto* p = dynamic_cast<PalKor*>(doc->Fenetres().GetPal(1065));
    ASSERT_NE(p, nullptr);
    // Colour 5 chosen in the palette's grid (row 0, column 5): its criterion is ticked.
    auto* couleur = dynamic_cast<BColor*>(p->FindSubView(FourChar("coul")));
    ASSERT_NE(couleur, nullptr);
    Presse(couleur, {couleur->Height() / 2, couleur->Width() / 2});
    TTracker::Move({5, 5 * 10 + 5 + couleur->Width()});
    TTracker::Release({5, 5 * 10 + 5 + couleur->Width()});
    SelectParam* s = doc->GetPreferences()->GetSelectParam();
    EXPECT_EQ(uint32_t(s->fCritCouleur), ColorFromClut(5));
    EXPECT_EQ(s->fCritere[SelectParam::kCritCouleur], 1);
    // 'only' leaves exactly the colour-5 elements selected, whatever was selected before.
    base.GetElem(2)->FlagON(ElemBase::kSelection);
    base.Unlock();
    Clic(p->FindSubView(FourChar("only")));
    h.drain();
    EXPECT_EQ(selection(), (std::set<uint32_t>{1, 3}));
    // 'subs' takes them off again; 'adds' puts them back beside element 2.
    Clic(p->FindSubView(FourChar("subs")));
    EXPECT_EQ(selection(), std::set<uint32_t>{});
    base.GetElem(2)->FlagON(ElemBase::kSelection);
    base.Unlock();
    Clic(p->FindSubView(FourChar("adds")));
    EXPECT_EQ(selection(), (std::set<uint32_t>{1, 2, 3}));
}

TEST_F(PaletteTest, AWorkEnvironmentSavedChangedAndRestoredGivesBackTheSameSettings) {
    TDessin* dessin = doc->GetDessin();
    ASSERT_NE(dessin, nullptr);
    TWindow* plan = doc->Fenetres().GetPal(1015);
    ASSERT_NE(plan, nullptr);
    auto* popup = dynamic_cast<BPopMenu*>(plan->FindSubView(FourChar("popg")));
    ASSERT_NE(popup, nullptr);
    // What an environment records of the drawing: the scale, the work plane, the camera.
    auto releve = [&] {
        EnvironnementTrv e;
        e.IEnvironnementTrv(dessin, "");
        return e;
    };
    auto pareils = [](const EnvironnementTrv& a, const EnvironnementTrv& b) {
        return a.GetDecalage() == b.GetDecalage() && a.GetNumerateur() == b.GetNumerateur() &&
               a.GetDenominateur() == b.GetDenominateur() && a.GetPlanPoint() == b.GetPlanPoint() &&
               a.GetPlanNormale() == b.GetPlanNormale() && a.GetCible() == b.GetCible() &&
               a.GetObs() == b.GetObs() && a.GetTypeProj() == b.GetTypeProj() &&
               a.GetTypeClip() == b.GetTypeClip();
    };
    const EnvironnementTrv avant = releve();
    // "New", named in its dialog: the environment is the list's first and the pop-up's item 3.
    h.modal.Expect(TKorCalqueList::kNameDialog).fields = {{FourChar("name"), "Facade"}};
    popup->Choose(1);
    EXPECT_TRUE(h.modal.failures.empty());
    EnvListe* liste = doc->GetBase()->GetListeEnvTrv();
    ASSERT_EQ(liste->GetNbElemTrier(), 1u);
    std::string nom;
    liste->GetElementTrier(1)->GetName(nom);
    liste->Unlock();
    EXPECT_EQ(nom, "Facade");
    // The scale and the work plane changed.
    dessin->SetScale(nullptr, avant.GetNumerateur() * 4, avant.GetDenominateur(), 0);
    dessin->SetPlanTravail(XPoint3(1000, 2000, 300), XVecteur3(1, 0, 0));
    ASSERT_FALSE(pareils(releve(), avant));
    // The environment chosen again (its scale, work plane and camera all applied).
    GreenParam* g = doc->GetPreferences()->GetGreenParam();
    for (uint8_t& k : g->fSwitch)
        k = 1;
    popup->Choose(3);
    EXPECT_TRUE(pareils(releve(), avant));
}

// ---- Opening, showing, hiding, closing

TEST_F(PaletteTest, EveryPaletteACommandOrAButtonNamesOpensTitledAndWired) {
    // The commands: the tool, coordinates and work-plane palettes are open with the document.
    for (int32_t id : {1001, 1002, 1015})
        EXPECT_NE(doc->Fenetres().GetPal(id), nullptr) << id;
    h.post(320);
    EXPECT_NE(dynamic_cast<PalKor*>(doc->Fenetres().GetPal(1065)), nullptr);
    h.post(32345);
    EXPECT_NE(dynamic_cast<PalKor*>(doc->Fenetres().GetPal(1077)), nullptr);
    // The families of the tool palette and the palettes the document reopens.
    std::vector<TPictButton*> familles;
    Boutons(doc->Fenetres().GetPal(FenetresDocument::kPalOutils), familles);
    std::set<int32_t> ids(std::begin(WindowParam::kPalID), std::end(WindowParam::kPalID));
    for (TPictButton* f : familles)
        if (f->GetOptionPalette()) ids.insert(f->GetOptionPalette());
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        PalKor* p = Ouvre(id);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->GetTitle().empty());
        EXPECT_TRUE(p->IsShown());
        // Every picture button names a command of the command table (or a view button).
        std::vector<TPictButton*> boutons;
        Boutons(p, boutons);
        for (TPictButton* b : boutons)
            EXPECT_TRUE(!table_commandes::Nom(b->GetCommand()).empty() ||
                        (b->GetCommand() >= 3000 && b->GetCommand() <= 3022) ||
                        b->GetClassSignature() == FourChar("ptbr"))
                << b->GetCommand();
    }
}

TEST_F(PaletteTest, HideOrShowPalettesLeavesTheToolsCoordinatesAndWorkPlaneAndCloseFreesTheOthers) {
    PalKor* blocs = Ouvre(1003);
    ASSERT_NE(blocs, nullptr);
    h.post(31004);
    EXPECT_FALSE(blocs->IsShown());
    for (int32_t id : {1001, 1002, 1015})
        EXPECT_TRUE(doc->Fenetres().GetPal(id)->IsShown()) << id;
    h.post(31004);
    EXPECT_TRUE(blocs->IsShown());
    h.post(31005);
    EXPECT_EQ(doc->Fenetres().GetPal(1003), nullptr);
    EXPECT_NE(doc->Fenetres().GetPal(1001), nullptr);
}

TEST_F(PaletteTest, PalettePlacesAndSizesSurviveClosingAndOpeningTheDocumentAgain) {
    TempFolder dossier;
    const uint8_t reouvrir = gPref->fPalettes;
    gPref->fPalettes = 1;
    PalKor* blocs = Ouvre(1003, {300, 420});
    ASSERT_NE(blocs, nullptr);
    blocs->Locate(310, 430, false);
    PosterOuverturePalette(doc, TCmdOpenPalette::kOuvrir, 1004, {200, 640},
                           TCmdOpenPalette::kReplie);
    h.drain();
    auto* ouvertures = dynamic_cast<PalKor*>(doc->Fenetres().GetPal(1004));
    ASSERT_NE(ouvertures, nullptr);
    ASSERT_TRUE(ouvertures->IsCollapsed());
    const LongRect cadreBlocs = blocs->GetFrame();
    const LongRect cadreOuvertures = ouvertures->GetFrame();
    h.save(32, dossier.Path() / "Places");
    h.post(31);
    ASSERT_EQ(h.documentCount(), 0u);

    TKorDoc* lu = h.open(dossier.Path() / "Places");
    ASSERT_NE(lu, nullptr);
    h.drain();
    auto* b = dynamic_cast<PalKor*>(lu->Fenetres().GetPal(1003));
    auto* o = dynamic_cast<PalKor*>(lu->Fenetres().GetPal(1004));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(b->GetFrame().top, cadreBlocs.top);
    EXPECT_EQ(b->GetFrame().left, cadreBlocs.left);
    EXPECT_FALSE(b->IsCollapsed());
    EXPECT_EQ(o->GetFrame().top, cadreOuvertures.top);
    EXPECT_EQ(o->GetFrame().left, cadreOuvertures.left);
    EXPECT_TRUE(o->IsCollapsed());
    // Without the preference the recorded palettes stay closed.
    h.post(31);
    gPref->fPalettes = 0;
    TKorDoc* sans = h.open(dossier.Path() / "Places");
    ASSERT_NE(sans, nullptr);
    h.drain();
    EXPECT_EQ(sans->Fenetres().GetPal(1003), nullptr);
    gPref->fPalettes = reouvrir;
}

// The main palettes as the user sees them, kept beside the test results.
TEST_F(PaletteTest, ScreenshotsOfTheMainPalettes) {
    const std::filesystem::path dossier = std::filesystem::path(KOR_ARTEFACTS) / "palettes";
    std::filesystem::create_directories(dossier);
    for (int32_t id : {1001, 1002, 1015})
        ASSERT_NE(doc->Fenetres().GetPal(id), nullptr) << id;
    for (int32_t id : {1003, 1004, 1012, 1023, 1026, 1065})
        ASSERT_NE(Ouvre(id), nullptr) << id;
    for (int32_t id : {1001, 1002, 1015, 1003, 1004, 1012, 1023, 1026, 1065}) {
        TWindow* p = doc->Fenetres().GetPal(id);
        QWidget* w = p ? p->TopLevel() : nullptr;
        ASSERT_NE(w, nullptr) << id;
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull()) << id;
        EXPECT_GE(image.width(), p->Width()) << id;
        const std::filesystem::path fichier = dossier / (std::to_string(id) + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(fichier.string()))) << id;
    }
}

TEST_F(PaletteTest, ThePalettesStayAboveTheWindowOfTheirDocument) {
    QWindow* fenetre = doc->Fenetres().GetKorWin()->TopLevel()->windowHandle();
    ASSERT_NE(fenetre, nullptr);
    PalKor* blocs = Ouvre(1003);
    for (TWindow* p : {doc->Fenetres().GetPal(1001), doc->Fenetres().GetPal(1002),
                       doc->Fenetres().GetPal(1015), static_cast<TWindow*>(blocs)}) {
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->TopLevel()->windowHandle(), nullptr);
        EXPECT_EQ(p->TopLevel()->windowHandle()->transientParent(), fenetre) << p->GetIdentifier();
    }
    // A second window of the document, activated: the palettes go above it.
    h.post(32260);
    TKorWin* seconde = doc->Fenetres().GetKorWin();
    ASSERT_NE(seconde->TopLevel()->windowHandle(), nullptr);
    EXPECT_NE(seconde->TopLevel()->windowHandle(), fenetre);
    EXPECT_EQ(blocs->TopLevel()->windowHandle()->transientParent(),
              seconde->TopLevel()->windowHandle());
}

} // namespace
