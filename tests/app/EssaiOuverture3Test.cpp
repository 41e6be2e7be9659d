// What a new user met in the first minutes, tried through the application's windows: an opening
// clicked on a wall standing on a slab, the place a palette opened later takes, the scale a new
// document opens at, and the section commands' names and their end.

#include "support/TempFolder.h"
#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "tools/vues/FoncGreen.h"
#include "ui/LaunchUI.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

// ---- An opening clicked on a wall that stands on a slab

// The wall is drawn from (0, 0) to (400000, 0), 20000 wide about its line, from z = 0 up to
// 250000 (faces 0 at y = 10000 and 2 at y = -10000); the slab under the house from
// (-50000, -50000, -20000) to (450000, 300000, 0). In plan the click at (100000, 5000) on the
// work plane z = 0 lies on the wall's bottom face and on the slab's top face: both are at
// distance 0. The view is at 1 / 2000 about (200000, 100000).
class OuvertureSurDalle : public ::testing::Test {
protected:
    OuvertureSurDalle() { Nouveau(); }
    // A new document with the settings and the view of the cases.
    void Nouveau() {
        doc = &h.newDocument();
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(250000);
        bloc->fBase.Set(0);
        bloc->fAlignement = BlocParam::kCentre;
        bloc->fRaccordDebut = BlocParam::kSansRaccord;
        bloc->fRaccordFin = BlocParam::kSansRaccord;
        ouv = doc->GetPreferences()->GetOuvParam();
        ouv->fStab = 0;
        ouv->fPtrv = 0;
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(200000, 100000);
        EXPECT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    }
    BaseDD& Base() { return *doc->GetBase(); }
    uint32_t Mur() {
        h.post(1000);
        h.click(P(0, 0));
        h.click(P(400000, 0));
        h.post(1000); // the wall tool again: the chain given up
        return Base().GetNbElem();
    }
    // The slab, added as a block of its two corners.
    uint32_t Dalle() {
        void* place = Base().GetNouveau(sizeof(Bloc));
        EXPECT_NE(place, nullptr);
        auto* bloc = ::new (place) Bloc(P(-50000, -50000, -20000), P(450000, 300000, 0));
        bloc->IBloc(&Base(), nullptr);
        EXPECT_EQ(Base().AjouterElement(bloc, 1, 0), 0);
        Base().Unlock();
        return Base().GetNbElem();
    }
    Ouv* Derniere() {
        auto* o = dynamic_cast<Ouv*>(Base().GetElem(Base().GetNbElem()));
        Base().Unlock();
        return o;
    }

    Harness h{AvecUI()};
    TempFolder dossier;
    TKorDoc* doc = nullptr;
    OuvParam* ouv = nullptr;
};

// A door and a window clicked on the wall go into the wall, across it (from face 0 to face 2),
// whichever of the wall and the slab was drawn first; the opening's sill is measured from the
// wall's bottom. On the slab away from the walls the click still makes its opening in the slab.
TEST_F(OuvertureSurDalle, AnOpeningClickedOnAWallOverASlabGoesIntoTheWall) {
    struct Cas {
        const char* nom;
        bool dalleDabord;
        double largeur, hauteur, allege;
    };
    const Cas cas[] = {
        {"door, slab drawn after the wall", false, 90000, 210000, 0},
        {"window, slab drawn after the wall", false, 120000, 120000, 90000},
        {"door, slab drawn first", true, 90000, 210000, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Nouveau(); // a fresh document for each case
        ouv->fLargeur.Set(uint32_t(c.largeur));
        ouv->fHauteur.Set(uint32_t(c.hauteur));
        ouv->fAllege.Set(int32_t(c.allege));
        uint32_t mur = 0, dalle = 0;
        if (c.dalleDabord) {
            dalle = Dalle();
            mur = Mur();
        } else {
            mur = Mur();
            dalle = Dalle();
        }
        ASSERT_NE(mur, dalle);
        h.post(1100);
        h.moveTo(P(100000, 5000));
        h.click(P(100000, 5000));
        Ouv* o = Derniere();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetIDPere(), mur);
        // Across the wall: two corners on face 0 (y = 10000), two on face 2 (y = -10000), the
        // wall's 20000 apart; the sill and the head at the settings' heights above the wall's
        // bottom (z = 0). The clicks are taken at their pixel's point (2000 units a pixel).
        const double y[4] = {10000, 10000, -10000, -10000};
        EXPECT_NEAR(o->GetPtBas(0).y - o->GetPtBas(3).y, 20000, 1e-6);
        EXPECT_NEAR(o->GetPtBas(1).y - o->GetPtBas(2).y, 20000, 1e-6);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(o->GetPtBas(i).y, y[i], 2000) << i;
            EXPECT_NEAR(o->GetPtBas(i).z, c.allege, 1e-6) << i;
            EXPECT_NEAR(o->GetPtHaut(i).z, c.allege + c.hauteur, 1e-6) << i;
        }
        EXPECT_NEAR(std::fabs(o->GetPtBas(0).x - o->GetPtBas(1).x), c.largeur, 1e-6);
        EXPECT_NEAR((o->GetPtBas(0).x + o->GetPtBas(1).x) / 2, 100000, 2000);

        // On the slab away from every wall the opening goes into the slab: a door from its
        // bottom; a window above the slab's 20000 has nothing in it and is refused.
        const uint32_t n = Base().GetNbElem();
        h.moveTo(P(440000, 150000));
        h.click(P(440000, 150000));
        if (c.allege + 1 < 20000) {
            ASSERT_EQ(Base().GetNbElem(), n + 1);
            EXPECT_EQ(Derniere()->GetIDPere(), dalle);
        } else {
            EXPECT_EQ(Base().GetNbElem(), n);
        }
    }
}

// The opening with its door frame goes into the wall too: its height is the door frame's
// (210000, from the library document), its sill the settings' (0).
TEST_F(OuvertureSurDalle, ADoorWithItsFrameClickedOnAWallOverASlabGoesIntoTheWall) {
    TKorDoc& lib = h.newDocument();
    BaseDD& b = *lib.GetBase();
    void* place = b.GetNouveau(sizeof(Bloc));
    auto* cadre = ::new (place) Bloc(P(0, 0, 0), P(90000, 20000, 210000));
    cadre->IBloc(&b, nullptr);
    ASSERT_EQ(b.AjouterElement(cadre, 1, 0), 0);
    b.Unlock();
    h.save(32, dossier.Path() / "Cadre");
    h.post(31);
    doc = h.front();
    ASSERT_NE(doc, nullptr);
    auto* liste = dynamic_cast<BddListeKor*>(Base().GetHuiListe());
    ASSERT_NE(liste, nullptr);
    const uint32_t id = liste->AjouterBibliotheque(dossier.Path() / "Cadre", 2, "");
    ASSERT_NE(Base().GetHuiBase(id), nullptr);
    HuiParam* hui = doc->GetPreferences()->GetHuiParam();
    hui->fHuisserie.Set(id);
    hui->fPointInsertion.Set(20);
    ouv->fAllege.Set(0);
    const uint32_t mur = Mur();
    Dalle();

    h.post(1121);
    h.moveTo(P(100000, 5000));
    h.click(P(100000, 5000));
    Ouv* o = nullptr;
    for (uint32_t i = 1; i <= Base().GetNbElem() && !o; ++i)
        o = dynamic_cast<Ouv*>(Base().GetElem(i));
    Base().Unlock();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetIDPere(), mur);
    EXPECT_NEAR(o->GetPtBas(0).y - o->GetPtBas(3).y, 20000, 1e-6);
    EXPECT_NEAR(o->GetPtBas(0).z, 0, 1e-6);
    EXPECT_NEAR(o->GetPtHaut(0).z, 210000, 1e-6);
}

// The rectangle x 100000 to 150000, y -5000 to 5000 drawn in plan over the wall goes into the
// wall: drawn on its bottom face (the face under the first click, parallel to the work plane)
// and carried up to its top, z 0 to 250000, whatever the opening settings' door or window. A
// rectangle drawn on the slab away from the wall still goes into the slab, from its top face
// (z = 0) down to its bottom (z = -20000).
TEST_F(OuvertureSurDalle, TheTwoAndFourPointToolsOverAWallOnASlabTakeTheWall) {
    const uint32_t mur = Mur();
    const uint32_t dalle = Dalle();
    const auto cliquer = [&](const std::vector<XPoint3>& points) {
        for (const XPoint3& p : points) {
            h.moveTo(p);
            h.click(p);
        }
    };
    struct Cas {
        const char* nom;
        int commande;
        double allege;
        std::vector<XPoint3> clics;
    };
    const std::vector<XPoint3> rectangle = {P(100000, 5000), P(150000, 5000), P(150000, -5000),
                                            P(100000, -5000)};
    const Cas cas[] = {
        {"two points, door settings", 1119, 0, {rectangle[0], rectangle[2]}},
        {"two points, window settings", 1119, 90000, {rectangle[0], rectangle[2]}},
        {"four points, door settings", 1118, 0, rectangle},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        doc->GetPreferences()->GetOuvParam()->fAllege.Set(int32_t(c.allege));
        const uint32_t n = Base().GetNbElem();
        h.post(c.commande);
        cliquer(c.clics);
        ASSERT_EQ(Base().GetNbElem(), n + 1);
        Ouv* o = Derniere();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetIDPere(), mur);
        // Four corners at the wall's bottom, four at its top, each at a corner of the rectangle.
        int bas = 0, haut = 0;
        for (int i = 0; i < 4; ++i)
            for (const XPoint3& q : {o->GetPtBas(i), o->GetPtHaut(i)}) {
                EXPECT_TRUE(std::fabs(q.x - 100000) < 2000 || std::fabs(q.x - 150000) < 2000)
                    << i << ": " << q.x;
                EXPECT_NEAR(std::fabs(q.y), 5000, 2000) << i;
                if (std::fabs(q.z) < 1e-6) ++bas;
                if (std::fabs(q.z - 250000) < 1e-6) ++haut;
            }
        EXPECT_EQ(bas, 4);
        EXPECT_EQ(haut, 4);
    }
    h.post(1119);
    cliquer({P(300000, 150000), P(350000, 200000)});
    Ouv* o = Derniere();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetIDPere(), dalle);
    // In the slab: four corners at its top (z = 0), four at its bottom (z = -20000).
    int dessus = 0, dessous = 0;
    for (int i = 0; i < 4; ++i)
        for (const XPoint3& q : {o->GetPtBas(i), o->GetPtHaut(i)}) {
            if (std::fabs(q.z) < 1e-6) ++dessus;
            if (std::fabs(q.z + 20000) < 1e-6) ++dessous;
        }
    EXPECT_EQ(dessus, 4);
    EXPECT_EQ(dessous, 4);
}

// ---- A palette opened later takes a free place

bool SeCouvrent(const LongRect& a, const LongRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A click on the button's widget as the window system sends it; twice at the same place within
// the double-click time is a double click.
void Presse(TPictButton* button, Harness& h, bool avance) {
    if (avance) h.clock.Advance(600);
    const QPointF global = button->GetPeer()->mapToGlobal(QPointF(4, 4));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button->GetPeer(), &press);
    QCoreApplication::sendEvent(button->GetPeer(), &release);
}

TPictButton* Bouton(TView* view, CommandNumber command) {
    if (auto* b = dynamic_cast<TPictButton*>(view); b && b->GetCommand() == command) return b;
    for (const auto& sub : view->GetSubViews())
        if (TPictButton* b = Bouton(sub.get(), command)) return b;
    return nullptr;
}

// On a screen of 1600 x 1000 the group palettes opened one after the other by double clicks on
// the tool palette's buttons (walls and blocks, openings, segments) each take a place of their
// own, whole on the screen: none covers another palette shown, title bars counted.
TEST(PlacePalettes, AGroupPaletteOpenedLaterCoversNoPaletteShown) {
    const LongRect ecran{0, 0, 1000, 1600};
    framework::OverrideScreenRect(ecran);
    {
        Harness h{AvecUI()};
        TKorDoc& d = h.newDocument();
        h.post(cmd::kPalettePlanTravail);
        TWindow* outils = d.Fenetres().GetPal(FenetresDocument::kPalOutils);
        ASSERT_NE(outils, nullptr);
        struct Groupe {
            CommandNumber bouton;
            int16_t palette;
        };
        for (const Groupe g : {Groupe{1000, 1003}, Groupe{1100, 1004}, Groupe{1200, 1012}}) {
            SCOPED_TRACE(g.palette);
            TPictButton* b = Bouton(outils, g.bouton);
            ASSERT_NE(b, nullptr);
            Presse(b, h, true);
            Presse(b, h, false);
            h.drain();
            ASSERT_NE(d.Fenetres().GetPal(g.palette), nullptr);
        }
        constexpr int32_t kTitre = 24;
        std::vector<std::pair<int32_t, LongRect>> cadres;
        for (TWindow* w : TWindow::AllWindows())
            if (w->GetKind() == WindowKind::kFloating && w->IsOpen() && w->IsShown()) {
                const LongRect f = w->GetFrame();
                EXPECT_TRUE(f.left >= ecran.left && f.right <= ecran.right && f.top >= ecran.top &&
                            f.bottom <= ecran.bottom)
                    << w->GetIdentifier() << " at " << f.left << "," << f.top;
                cadres.emplace_back(w->GetIdentifier(), f);
            }
        EXPECT_GE(cadres.size(), 6u);
        for (size_t i = 0; i < cadres.size(); ++i)
            for (size_t j = i + 1; j < cadres.size(); ++j) {
                LongRect a = cadres[i].second, b = cadres[j].second;
                a.top -= kTitre;
                b.top -= kTitre;
                EXPECT_FALSE(SeCouvrent(a, b)) << cadres[i].first << " and " << cadres[j].first;
            }
    }
    framework::OverrideScreenRect(std::nullopt);
}

// The view palette chosen from the menu bar (the mouse not over the drawing, never or no more)
// goes beside the palettes shown, covering none of them nor the window's menu bar and message
// line; chosen with the mouse over the drawing it opens under the mouse.
TEST(PlacePalettes, TheViewPaletteGoesBesideThePalettesUnlessTheMouseIsOverTheDrawing) {
    const LongRect ecran{0, 0, 1000, 1600};
    framework::OverrideScreenRect(ecran);
    enum class Souris { jamais, dedans, sortie };
    for (const Souris souris : {Souris::jamais, Souris::dedans, Souris::sortie}) {
        SCOPED_TRACE(int(souris));
        Harness h{AvecUI()};
        TKorDoc& d = h.newDocument();
        TKorView* vue = d.Fenetres().GetKorView();
        TWindow* fenetre = d.Fenetres().GetKorWin();
        ASSERT_TRUE(vue && fenetre);
        if (souris != Souris::jamais) h.movePx(300, 400);
        if (souris == Souris::sortie) {
            QEvent sortie(QEvent::Leave);
            QCoreApplication::sendEvent(vue->GetPeer(), &sortie);
        }
        h.post(cmd::kPaletteVues);
        TWindow* palette = d.Fenetres().GetPal(1077);
        ASSERT_NE(palette, nullptr);
        constexpr int32_t kTitre = 24;
        LongRect f = palette->GetFrame();
        if (souris == Souris::dedans) {
            const LongRect ici = vue->LocalToGlobal({300, 400, 300, 400});
            EXPECT_EQ(f.top, ici.top - 43);
            EXPECT_EQ(f.left, ici.left - 54);
            continue;
        }
        f.top -= kTitre;
        EXPECT_TRUE(f.left >= ecran.left && f.right <= ecran.right && f.top >= ecran.top &&
                    f.bottom <= ecran.bottom)
            << f.left << "," << f.top;
        TView* message = fenetre->FindSubView(framework::FourChar("mess"));
        ASSERT_NE(message, nullptr);
        LongRect bandeau = message->LocalToGlobal({0, 0, message->Height(), message->Width()});
        bandeau.top = fenetre->GetStructureFrame().top;
        EXPECT_FALSE(SeCouvrent(f, bandeau)) << f.left << "," << f.top;
        // Beside a palette shown: no more than a title bar and a gap away from one of them.
        bool aCote = false;
        for (TWindow* w : TWindow::AllWindows()) {
            if (w == palette || w->GetKind() != WindowKind::kFloating || !w->IsOpen() ||
                !w->IsShown())
                continue;
            LongRect o = w->GetFrame();
            o.top -= kTitre;
            EXPECT_FALSE(SeCouvrent(f, o)) << w->GetIdentifier();
            LongRect proche{o.top - kTitre, o.left - kTitre, o.bottom + kTitre, o.right + kTitre};
            aCote = aCote || SeCouvrent(f, proche);
        }
        EXPECT_TRUE(aCote) << f.left << "," << f.top;
    }
    framework::OverrideScreenRect(std::nullopt);
}

// At start-up on a screen of 1600 x 1000 the coordinates palette, placed by its template at
// the screen's top, leaves the document window's title and menu bars and message line uncovered,
// its title bar counted; it lies whole on the screen and covers no other palette shown.
TEST(PlacePalettes, TheCoordinatesPaletteOpensOffTheMessageLine) {
    const LongRect ecran{0, 0, 1000, 1600};
    framework::OverrideScreenRect(ecran);
    {
        Harness h{AvecUI()};
        TKorDoc& d = h.newDocument();
        h.drain();
        TWindow* fenetre = d.Fenetres().GetKorWin();
        TWindow* coordonnees = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
        ASSERT_TRUE(fenetre && coordonnees);
        ASSERT_TRUE(coordonnees->IsShown());
        constexpr int32_t kTitre = 24;
        LongRect f = coordonnees->GetFrame();
        f.top -= kTitre;
        EXPECT_TRUE(f.left >= ecran.left && f.right <= ecran.right && f.top >= ecran.top &&
                    f.bottom <= ecran.bottom)
            << f.left << "," << f.top;
        TView* message = fenetre->FindSubView(framework::FourChar("mess"));
        ASSERT_NE(message, nullptr);
        LongRect bandeau = message->LocalToGlobal({0, 0, message->Height(), message->Width()});
        bandeau.top = fenetre->GetStructureFrame().top;
        ASSERT_GT(bandeau.bottom, bandeau.top);
        EXPECT_FALSE(SeCouvrent(f, bandeau)) << f.left << "," << f.top;
        for (TWindow* w : TWindow::AllWindows()) {
            if (w == coordonnees || w->GetKind() != WindowKind::kFloating || !w->IsOpen() ||
                !w->IsShown())
                continue;
            LongRect o = w->GetFrame();
            o.top -= kTitre;
            EXPECT_FALSE(SeCouvrent(f, o)) << w->GetIdentifier();
        }
    }
    framework::OverrideScreenRect(std::nullopt);
}

// ---- The section commands

// Section and Section Cut start a click tool at once: their items in the Camera menu carry no
// ellipsis. Once the clicks have made the section, the message line says so and what a click does
// now, in place of the prompt of the step that made it.
TEST(CommandesCoupe, TheSectionItemsHaveNoEllipsisAndSayWhenTheSectionIsMade) {
    Harness h{AvecUI()};
    TKorDoc& d = h.newDocument();
    TDessin* vue = d.Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(0, 0);
    ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    framework::SetupMenus();
    struct Cas {
        CommandNumber commande;
        const char* nom;
        int16_t message;
    };
    for (const Cas c : {Cas{cmd::kVueCoupe, "Section", FoncCoup::kMessageCoupe},
                        Cas{cmd::kVueCoupePlan, "Section Cut", FoncCoup::kMessageCoupePlan}}) {
        SCOPED_TRACE(c.nom);
        const auto place = gMenuBar->FindCommand(c.commande);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(gMenuBar->GetMenu(gMenuBar->BarMenuOf(place->first))->title, "Camera");
        const MenuItem* item = gMenuBar->GetItem(place->first, place->second);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, c.nom);

        h.post(32200); // back to the plan
        h.post(c.commande);
        ASSERT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(c.commande));
        h.click(P(-100000, 0));
        EXPECT_NE(d.GetMessageLigne().find(Fonction::GetTexte(uint32_t(c.commande), 1)),
                  std::string::npos);
        // The release of the second click is the third (the side looked from): the section.
        h.click(P(100000, 0));
        EXPECT_EQ(d.GetMessageLigne(), GetKorMessage(c.message));
        EXPECT_NE(GetKorMessage(c.message).find(c.nom == std::string("Section") ? "section is"
                                                                                : "section cut"),
                  std::string::npos);
        // The tool stays: a further click turns the view and says it again.
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(c.commande));
        d.AfficheMessage("");
        h.click(P(0, 100000));
        EXPECT_EQ(d.GetMessageLigne(), GetKorMessage(c.message));
    }
}

} // namespace
