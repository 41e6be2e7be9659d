// Changing what was drawn, as an architect does once a room stands: a 5 m by 4 m room of four
// walls drawn as a closed chain, an inner wall across it from face to face, a window and a door;
// then the window's sill moved in an elevation, openings opened by a double click, a wall made
// thicker with its joins following, the reshaping tools' feedback, the room found between the
// walls and what each command leaves on the screen. Everything goes through the program's
// window: commands posted, the mouse moved and clicked over the drawing view, the view's pixels
// read back.
//
// The room (a new document's join settings, histories off): wall axes on the rectangle (0, 0) -
// (500000, 400000), walls 20000 thick about their axes, from z = 0 to 250000. The chain runs
// (0, 0) -> (500000, 0) -> (500000, 400000) -> (0, 400000) -> back to (0, 0): wall 1 along y = 0
// (faces y = -10000 and 10000), wall 2 along x = 500000, wall 3 along y = 400000, wall 4 along
// x = 0 (faces x = -10000 and 10000), each corner mitred in an L. The inner wall runs along
// x = 250000 from wall 1's inner face y = 10000 to wall 3's inner face y = 390000, T-joined at
// both ends. The plan is at 1 / 2000 about (250000, 200000): a pixel is 2000 model units, and
// clicked points land within that of the points given.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Contour.h"
#include "foundation/Commandes.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TWindow.h"
#include "platform/graphics/Image.h"
#include "tools/commun/Fonction.h"
#include "ui/controles/BListElemListe.h"
#include "ui/dialogues/DialoguesElements.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

// A pixel of the plan, in model units.
constexpr double kPixel = 2000;

class EditionPiece : public ::testing::Test {
protected:
    EditionPiece() {
        doc = &h.newDocument();
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(250000);
        bloc->fBase.Set(0);
        bloc->fAlignement = BlocParam::kCentre;
        OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
        ouv->fLargeur.Set(90000);
        ouv->fHauteur.Set(120000);
        ouv->fAllege.Set(90000);
        const XPoint2 centre(250000, 200000);
        EXPECT_EQ(Dessin()->SetScale(&centre, 1, 2000, 0), 0);
    }

    TDessin* Dessin() { return doc->Fenetres().GetKorView()->GetDessin(); }
    BaseDD& Base() { return *doc->GetBase(); }

    // The four walls of the room as a closed chain; the inner wall when asked.
    void Piece(bool interieur = true) {
        h.post(cmd::kChaineMurs);
        for (const XPoint3& p : {P(0, 0), P(500000, 0), P(500000, 400000), P(0, 400000), P(0, 0)})
            h.click(p);
        if (!interieur) return;
        h.post(cmd::kMur);
        h.click(P(250000, 10000));
        h.click(P(250000, 390000));
    }

    // An opening made by the opening tool at a click on a wall's axis; its ID (0 for none).
    uint32_t Ouverture(const XPoint3& p) {
        h.post(1100);
        h.moveTo(p);
        h.click(p);
        std::vector<uint32_t> ids = Vivants(Ouv::kType);
        return ids.empty() ? 0 : ids.back();
    }

    // The living elements of a type in ID order.
    std::vector<uint32_t> Vivants(uint32_t type) {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            ElemBase* e = Base().GetElem(id);
            if (e->GetType() == type && !e->Is(ElemBase::kMort)) ids.push_back(id);
        }
        Base().Unlock();
        return ids;
    }

    // The eight corners of a wall or an opening.
    struct Coins {
        XPoint3 bas[4], haut[4];
    };
    Coins CoinsDe(uint32_t id) {
        Coins c;
        auto* b = dynamic_cast<BlocGeo*>(Base().GetElem(id));
        EXPECT_NE(b, nullptr) << id;
        for (int i = 0; b && i < 4; ++i) {
            c.bas[i] = b->GetPtBas(i);
            c.haut[i] = b->GetPtHaut(i);
        }
        Base().Unlock();
        return c;
    }

    // The view's drawing as it stands (the buffer the window shows); the same once redrawn
    // whole, as View > Redraw does.
    QImage Tampon() {
        h.drain();
        const platform::graphics::Image* image = Dessin()->GetHorsEcran();
        return image ? image->Q().copy() : QImage();
    }
    QImage Redessine() {
        doc->Vues().Retracer();
        return Tampon();
    }

    // What the view shows now, without the cursor's overlay.
    QImage Vue() {
        h.drain();
        doc->Fenetres().GetKorView()->KillOverlayWindow();
        return doc->Fenetres().GetKorView()->GetPeer()->grab().toImage();
    }

    Harness h{AvecUI()};
    TKorDoc* doc = nullptr;
};

// ---- Openings found where the user sees them

// The window in wall 4, centred on y = 200000: 90000 wide (y from 155000 to 245000), its sill
// 90000 up, 120000 high. Camera > Elevation from -x looks at wall 4's outer face x = -10000; Move
// a Face of an Opening clicked 2 pixels above the sill takes the sill, and the second click at
// 100000 up puts it there: the window then runs from 100000 to 210000, its jambs unchanged. So
// with the work plane left horizontal as the plan had it (the elevation sees it edge on), with
// the work plane of the view, and in an axonometric view from -x, -y above with the work plane
// on the wall's outer face (a horizontal one would put the second click on the floor).
TEST_F(EditionPiece, TheSillOfAWindowIsMovedInAnElevationAndInA3DView) {
    enum class Plan { kHorizontal, kVue, kFaceDuMur };
    struct Cas {
        const char* nom;
        int32_t vue;
        Plan plan;
    };
    const Cas cas[] = {
        {"elevation, horizontal work plane", cmd::kElevationMoinsX, Plan::kHorizontal},
        {"elevation, work plane of the view", cmd::kElevationMoinsX, Plan::kVue},
        {"axonometric view", cmd::kAxoMoinsXMoinsY, Plan::kFaceDuMur},
    };
    Piece(false);
    const uint32_t fenetre = Ouverture(P(0, 200000));
    ASSERT_NE(fenetre, 0u);
    const Coins avant = CoinsDe(fenetre);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NEAR(avant.bas[i].z, 90000, 1e-6);
        ASSERT_NEAR(avant.haut[i].z, 210000, 1e-6);
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        h.post(cmd::kVuePlan);
        h.post(c.vue);
        if (c.plan == Plan::kVue) h.post(cmd::kPlanDeLaVue);
        if (c.plan == Plan::kFaceDuMur) Dessin()->SetPlanTravail(P(-10000, 0), XVecteur3(-1, 0, 0));
        h.post(1101);
        const XPoint3 pres(-10000, 200000, 90000 + 2 * kPixel);
        h.moveTo(pres);
        h.click(pres);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClickMax(), 2) << doc->GetMessageLigne();
        const XPoint3 ici(-10000, 200000, 100000);
        h.moveTo(ici);
        h.click(ici);
        const Coins apres = CoinsDe(fenetre);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(apres.bas[i].z, 100000, kPixel) << i;
            EXPECT_NEAR(apres.haut[i].z, 210000, 1e-6) << i;
            EXPECT_NEAR(apres.bas[i].y, avant.bas[i].y, 1e-6) << i;
            EXPECT_NEAR(apres.bas[i].x, avant.bas[i].x, 1e-6) << i;
        }
        // Back to 90000 for the next case.
        if (std::fabs(apres.bas[0].z - 90000) > 1) Base().Undo(doc);
        EXPECT_NEAR(CoinsDe(fenetre).bas[0].z, 90000, 1e-6);
        Dessin()->SetPlanTravail(P(0, 0), XVecteur3(0, 0, 1));
    }
}

// A double click with the selection tool inside an opening's outline opens the opening's dialog,
// not that of the wall that holds it; beside the opening it opens the wall's. The window of
// wall 4 (y from 155000 to 245000, 90000 to 210000 up) lies above the plan's work plane: in plan
// the click on wall 4's axis at y = 200000 lies inside its outline; in the elevation from -x, a
// click 20000 above its sill. The door of wall 1 (x from 355000 to 445000, from the floor to
// 210000 up) is cut by the work plane: in plan a click in the gap it leaves in the wall.
TEST_F(EditionPiece, ADoubleClickInsideAnOpeningOpensTheOpeningsDialog) {
    Piece(false);
    const uint32_t fenetre = Ouverture(P(0, 200000));
    doc->GetPreferences()->GetOuvParam()->fAllege.Set(0);
    doc->GetPreferences()->GetOuvParam()->fHauteur.Set(210000);
    const uint32_t porte = Ouverture(P(400000, 0));
    ASSERT_NE(fenetre, 0u);
    ASSERT_NE(porte, fenetre);
    struct Cas {
        const char* nom;
        int32_t vue;
        XPoint3 clic;
        int32_t dialogue;
    };
    const Cas cas[] = {
        {"plan, the window", cmd::kVuePlan, P(0, 200000), kDialogueOuv},
        {"plan, the door", cmd::kVuePlan, P(400000, 0), kDialogueOuv},
        {"plan, the wall beside the window", cmd::kVuePlan, P(0, 100000), kDialogueBloc},
        {"elevation, the window", cmd::kElevationMoinsX, P(-10000, 200000, 110000), kDialogueOuv},
        {"elevation, the wall under the window", cmd::kElevationMoinsX, P(-10000, 200000, 50000),
         kDialogueBloc},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        h.post(c.vue);
        h.post(cmd::kOutilSelectionRepos);
        Base().DeselectAll(doc, 1);
        h.modal.posed.clear();
        h.modal.failures.clear();
        h.modal.Expect(c.dialogue, framework::FourChar("cncl"));
        h.doubleClick(c.clic);
        EXPECT_EQ(h.modal.posed, std::vector<int32_t>{c.dialogue});
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        h.modal.steps.clear();
    }
}

// ---- A wall made thicker

// Wall 1 made 10000 thicker with the Tools palette's face tool (Move a Face: a click on the face,
// a click where it goes), one face at a time. Its inner face y = 10000 moved to y = 20000: its
// L joins follow, the inner corners now where y = 20000 meets walls 4's and 2's inner faces
// x = 10000 and x = 490000, and walls 4 and 2 run down to y = 20000 there; the inner wall,
// T-joined to that face, now stops on it at y = 20000. Its outer face y = -10000 moved to
// y = -20000: the outer corners now at (-10000, -20000) and (510000, -20000), walls 4 and 2
// reaching down to them; the inner wall stays as it was. The outer corners of the first case
// and the inner ones of the second stay where they were. Either is one undo step.
TEST_F(EditionPiece, AWallMadeThickerTakesItsCornersAndTheWallJoinedToItAlong) {
    Piece();
    const std::vector<uint32_t> murs = Vivants(Bloc::kType);
    ASSERT_EQ(murs.size(), 5u);
    const uint32_t mur1 = murs[0], mur2 = murs[1], mur4 = murs[3], interieur = murs[4];
    struct Cas {
        const char* nom;
        double y0, y1;            // the face moved, from and to
        double coinBas, coinHaut; // wall 1's corners at x = 0 and 500000 ends: y inside, out
        double finInterieur;      // where the inner wall stops
    };
    const Cas cas[] = {
        {"inner face", 10000, 20000, 20000, -10000, 20000},
        {"outer face", -10000, -20000, 10000, -20000, 10000},
    };
    // The y of a wall's bottom corner nearest to (x, y).
    auto coin = [&](uint32_t id, double x, double y) {
        const Coins c = CoinsDe(id);
        XPoint3 meilleur = c.bas[0];
        for (const XPoint3& b : c.bas)
            if (std::hypot(b.x - x, b.y - y) < std::hypot(meilleur.x - x, meilleur.y - y))
                meilleur = b;
        return meilleur;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        h.post(1006);
        h.moveTo(P(100000, c.y0, 100000));
        h.click(P(100000, c.y0));
        h.moveTo(P(100000, c.y1));
        h.click(P(100000, c.y1));
        // Wall 1: the moved face's corners on walls 4's and 2's faces, the others as they were.
        const double xi = c.y1 > 0 ? 10000 : -10000;
        EXPECT_NEAR(coin(mur1, xi, c.y1).y, c.y1, kPixel);
        EXPECT_NEAR(coin(mur1, xi, c.y1).x, xi, kPixel);
        EXPECT_NEAR(coin(mur1, 500000 - xi, c.y1).y, c.y1, kPixel);
        EXPECT_NEAR(coin(mur1, 500000 - xi, c.y1).x, 500000 - xi, kPixel);
        const double xo = -xi;
        const double yo = c.y1 > 0 ? -10000 : 10000;
        EXPECT_NEAR(coin(mur1, xo, yo).y, yo, kPixel);
        EXPECT_NEAR(coin(mur1, xo, yo).x, xo, kPixel);
        // Walls 4 and 2 reach the moved face at those corners, and meet wall 1 on one line.
        EXPECT_NEAR(coin(mur4, xi, c.y1).y, c.y1, kPixel);
        EXPECT_NEAR(coin(mur4, xi, c.y1).x, xi, kPixel);
        EXPECT_NEAR(coin(mur2, 500000 - xi, c.y1).y, c.y1, kPixel);
        EXPECT_NEAR(coin(mur2, 500000 - xi, c.y1).x, 500000 - xi, kPixel);
        // The inner wall's end on wall 1.
        EXPECT_NEAR(coin(interieur, 240000, 0).y, c.finInterieur, kPixel);
        EXPECT_NEAR(coin(interieur, 260000, 0).y, c.finInterieur, kPixel);
        Base().Undo(doc);
        EXPECT_NEAR(coin(mur1, 10000, 10000).y, 10000, kPixel);
        EXPECT_NEAR(coin(mur4, 10000, 10000).y, 10000, kPixel);
        EXPECT_NEAR(coin(interieur, 240000, 0).y, 10000, kPixel);
    }
}

// ---- The reshaping tools' feedback

// Between the first and the second click of Move a Face, Move an Edge and Turn a Face to a
// Point, the screen shows the wall changed as the second click would change it and the
// cross-hair through the cursor. Wall 1's inner face y = 10000 is clicked at x = 100000, then the
// cursor goes to (100000, 30000): the view (its drawing and the overlay over it, as a person sees
// them) shows the cross-hair's two lines through the cursor, the changed wall reaching the cursor
// (for Move a Face, its face at y = 30000) and the wall's outer face y = -10000, which no change
// here moves.
TEST_F(EditionPiece, BetweenTheClicksOfAReshapingToolTheWallAndItsChangeShow) {
    Piece(false);
    // Ink at the pixel of a model point or beside it, in what the view shows.
    auto encre = [&](const QImage& vue, const XPoint3& p) {
        const auto [ph, pv] = Harness::pixelOf(*doc, p);
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv)
                if ((vue.pixel(int(ph) + dh, int(pv) + dv) & 0xFFFFFF) != 0xFFFFFF) return true;
        return false;
    };
    for (const int16_t commande : {1006, 1009, 1010}) {
        SCOPED_TRACE(commande);
        h.post(commande);
        h.moveTo(P(100000, 10000));
        h.click(P(100000, 10000));
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNbClickMax(), 2);
        const XPoint3 curseur = P(100000, 30000);
        h.moveTo(P(100000, 20000));
        h.moveTo(curseur);
        const QImage vue = doc->Fenetres().GetKorView()->GetPeer()->grab().toImage();
        EXPECT_TRUE(encre(vue, P(100000, 150000))) << "the cross-hair's vertical";
        EXPECT_TRUE(encre(vue, P(300000, 30000))) << "the cross-hair's horizontal";
        if (commande == 1006) {
            EXPECT_TRUE(encre(vue, P(50000, 30000)));
            EXPECT_TRUE(encre(vue, P(400000, 30000)));
        }
        EXPECT_TRUE(encre(vue, P(250000, -10000))) << "the wall's outer face";
        // The second click changes the wall; undone for the next command.
        h.click(curseur);
        Base().Undo(doc);
    }
}

// ---- The room between the walls

// Room between Walls (filled) clicked inside the four walls standing on a floor slab whose top
// is the floor, z = 0 (the slab under the walls' outer outline, 20000 thick): the room is the
// floor between the walls' inner faces, 480000 by 380000 (18.24 m2), every vertex on an inner
// face, whatever slab lies under them; the walls are not covered by its fill.
TEST_F(EditionPiece, TheRoomBetweenWallsStandingOnASlabLiesBetweenTheirInnerFaces) {
    Piece(false);
    void* place = Base().GetNouveau(sizeof(Bloc));
    ASSERT_NE(place, nullptr);
    auto* dalle = ::new (place) Bloc(P(-10000, -10000, -20000), P(510000, 410000, 0));
    dalle->IBloc(&Base(), nullptr);
    ASSERT_EQ(Base().AjouterElement(dalle, 1, 0), 0);
    Base().Unlock();
    doc->Vues().Retracer();
    h.post(1618);
    h.click(P(250000, 200000));
    h.click(P(-300000, -300000));
    const std::vector<uint32_t> pieces = Vivants(ContourPiece::kType);
    ASSERT_EQ(pieces.size(), 1u);
    auto* piece = dynamic_cast<ContourPiece*>(Base().GetElem(pieces[0]));
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->GetSurface(nullptr), 18.24, 0.01);
    for (uint32_t i = 0; i < piece->GetNbPt(); ++i) {
        const XPoint3 s = piece->GetPtStocke(i);
        const bool surFace = std::abs(s.x - 10000) < kPixel || std::abs(s.x - 490000) < kPixel ||
                             std::abs(s.y - 10000) < kPixel || std::abs(s.y - 390000) < kPixel;
        EXPECT_TRUE(surFace) << i << ": " << s.x << ", " << s.y;
    }
    Base().Unlock();
    // The label, then the plan: the hatch fills the room and stops at the walls' inner faces,
    // leaving nothing along the walls' axes (but near the corners' mitres).
    h.click(P(250000, 200000));
    doc->Vues().Retracer();
    const QImage vue = Vue();
    // The inked pixels along a line of the plan, one sample a pixel.
    auto encre = [&](const XPoint3& a, const XPoint3& b) {
        int n = 0;
        const int pas = int(Distance(a, b) / kPixel);
        for (int i = 0; i <= pas; ++i) {
            const auto [ph, pv] = Harness::pixelOf(*doc, a + (b - a) * (double(i) / pas));
            n += (vue.pixel(int(ph), int(pv)) & 0xFFFFFF) != 0xFFFFFF;
        }
        return n;
    };
    EXPECT_GT(encre(P(50000, 200000), P(450000, 200000)), 20) << "the room's hatch";
    EXPECT_EQ(encre(P(30000, 0), P(470000, 0)), 0) << "wall 1";
    EXPECT_EQ(encre(P(500000, 30000), P(500000, 370000)), 0) << "wall 2";
    EXPECT_EQ(encre(P(30000, 400000), P(470000, 400000)), 0) << "wall 3";
    EXPECT_EQ(encre(P(0, 30000), P(0, 370000)), 0) << "wall 4";
}

// ---- What a command changes, it draws

// The pixels that differ between two pictures of the view (-1 for pictures of two sizes).
int Ecarts(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The inner wall drawn with its ends clicked on walls 1's and 3's inner faces: right after its
// second click the view shows what View > Redraw shows, the two faces open across the T mouths
// (nothing at x = 250000 on y = 10000 and y = 390000, the faces drawn either side).
TEST_F(EditionPiece, AWallDrawnInTLeavesNoFaceLineAcrossTheMouths) {
    Piece(false);
    h.post(cmd::kMur);
    h.click(P(250000, 10000));
    h.click(P(250000, 390000));
    const QImage apres = Tampon();
    auto encre = [&](const QImage& image, const XPoint3& p) {
        const auto [ph, pv] = Harness::pixelOf(*doc, p);
        return (image.pixel(int(ph), int(pv)) & 0xFFFFFF) != 0xFFFFFF;
    };
    for (const double y : {10000.0, 390000.0}) {
        EXPECT_FALSE(encre(apres, P(250000, y))) << y;
        EXPECT_TRUE(encre(apres, P(220000, y))) << y;
        EXPECT_TRUE(encre(apres, P(280000, y))) << y;
    }
    EXPECT_EQ(Ecarts(apres, Redessine()), 0);
}

// A dimension of 500000 (5 m) reads "500,0" in centimetres; the unit made metres on the units
// page of the preferences (its check-mark column, as a person clicks it), the view shows it
// again at once in metres, as View > Redraw shows it.
TEST_F(EditionPiece, ADimensionReadsInTheNewUnitAsSoonAsTheUnitChanges) {
    h.post(1500);
    h.click(P(0, -60000));
    h.click(P(500000, -60000));
    h.moveTo(P(250000, -100000));
    h.click(P(250000, -100000));
    const QImage avant = Tampon();
    h.post(32113);
    TWindow* page = doc->Fenetres().GetWindowByIdentifier(int32_t(framework::FourChar("PRF2")));
    ASSERT_NE(page, nullptr);
    auto* liste = dynamic_cast<BListElemListe*>(page->FindSubView(framework::FourChar("LIST")));
    ASSERT_NE(liste, nullptr);
    int32_t metres = 0;
    for (int32_t row = 1; row <= liste->GetNumberOfRows() && metres == 0; ++row)
        if (std::string t = liste->GetItemText(row);
            t.size() >= 6 && t.compare(t.size() - 6, 6, "X,XX m") == 0)
            metres = row;
    ASSERT_NE(metres, 0);
    liste->PressRow(metres, 5);
    h.drain();
    ASSERT_EQ(doc->GetBase()->GetUniteLongeur()->GetNamePtr(), std::string("X,XX m"));
    const QImage apres = Tampon();
    EXPECT_GT(Ecarts(avant, apres), 0) << "the dimension's text";
    EXPECT_EQ(Ecarts(apres, Redessine()), 0);
}

// ---- The whole walk, its pictures kept

// The room as an architect edits it, one step after the other, each step's view kept with the
// test results: the plan with the inner wall, a door in wall 1 (x from 355000 to 445000, on the
// floor, 210000 high) and the window of wall 4; the elevation from -x once the window's sill went
// from 90000 to 100000; the plan once wall 1 was made 10000 thicker inward, its corners and the
// inner wall following.
TEST_F(EditionPiece, TheRoomEditedStepByStepIsKeptInPictures) {
    const auto garder = [&](const char* nom) {
        const QImage vue = Vue();
        EXPECT_FALSE(vue.isNull()) << nom;
#ifdef KOR_ARTEFACTS
        const std::filesystem::path dossier = std::filesystem::path(KOR_ARTEFACTS) / "room-edits";
        std::filesystem::create_directories(dossier);
        EXPECT_TRUE(vue.save(QString::fromStdString((dossier / nom).string()))) << nom;
#endif
    };
    Piece();
    OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
    ouv->fAllege.Set(0);
    ouv->fHauteur.Set(210000);
    const uint32_t porte = Ouverture(P(400000, 0));
    ouv->fAllege.Set(90000);
    ouv->fHauteur.Set(120000);
    const uint32_t fenetre = Ouverture(P(0, 200000));
    ASSERT_NE(porte, 0u);
    ASSERT_NE(fenetre, porte);
    garder("1-plan.png");

    h.post(cmd::kElevationMoinsX);
    h.post(1101);
    h.moveTo(P(-10000, 200000, 90000 + 2 * kPixel));
    h.click(P(-10000, 200000, 90000 + 2 * kPixel));
    h.moveTo(P(-10000, 200000, 100000));
    h.click(P(-10000, 200000, 100000));
    EXPECT_NEAR(CoinsDe(fenetre).bas[0].z, 100000, kPixel);
    garder("2-elevation-sill-at-100.png");

    h.post(cmd::kVuePlan);
    h.post(1006);
    h.moveTo(P(100000, 10000));
    h.click(P(100000, 10000));
    h.moveTo(P(100000, 20000));
    h.click(P(100000, 20000));
    const std::vector<uint32_t> murs = Vivants(Bloc::kType);
    ASSERT_EQ(murs.size(), 5u);
    EXPECT_NEAR(CoinsDe(murs[4]).bas[0].y, 20000, kPixel) << "the inner wall's end";
    garder("3-plan-wall-1-thicker.png");
}

} // namespace
