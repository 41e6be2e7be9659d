// The tool and coordinates palettes that open with a document's window: their buttons post
// their commands, the active tool's button shows pressed, the fields follow the mouse.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"
#include "support/TempFolder.h"

#include "ui/LaunchUI.h"

#include "files/FichierTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "foundation/FourCC.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/Fonction.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The picture buttons of a palette, depth first.
void Buttons(TView* view, std::vector<TPictButton*>& found) {
    if (auto* b = dynamic_cast<TPictButton*>(view)) found.push_back(b);
    for (const auto& sub : view->GetSubViews())
        Buttons(sub.get(), found);
}

std::vector<TPictButton*> Buttons(TWindow* palette) {
    std::vector<TPictButton*> found;
    Buttons(palette, found);
    return found;
}

TPictButton* ButtonOf(TWindow* palette, CommandNumber command) {
    for (TPictButton* b : Buttons(palette))
        if (b->GetCommand() == command) return b;
    return nullptr;
}

// A click on the button's widget, as the window system sends it.
void Click(TPictButton* button) {
    // At the button's place on the screen: two clicks on two buttons are no double click.
    const QPointF global = button->GetPeer()->mapToGlobal(QPointF(4, 4));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button->GetPeer(), &press);
    QCoreApplication::sendEvent(button->GetPeer(), &release);
}

class Palettes : public ::testing::Test {
protected:
    Harness h{AvecUI()};
};

TEST_F(Palettes, ANewDocumentOpensItsToolAndCoordinatesPalettes) {
    TKorDoc& d = h.newDocument();
    TWindow* tools = d.Fenetres().GetPal(FenetresDocument::kPalOutils);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->IsShown());
    EXPECT_EQ(tools->GetKind(), WindowKind::kFloating);
    // A button for each family of tools, with a picture of its own and its family's palette.
    struct Famille {
        CommandNumber outil;
        int16_t palette;
    };
    for (const Famille f : {Famille{9997, 1010}, Famille{1000, 1003}, Famille{330, 1008},
                            Famille{1700, 1021}, Famille{1750, 1022}, Famille{11000, 1026},
                            Famille{11014, 1025}, Famille{31012, 1020}, Famille{32010, 1015},
                            Famille{27000, 1019}, Famille{32200, 1077}, Famille{1100, 1004},
                            Famille{1200, 1012}, Famille{1300, 1013}, Famille{1900, 1047},
                            Famille{1006, 1018}, Famille{1500, 1014}, Famille{1400, 1023},
                            Famille{1600, 1048}}) {
        TPictButton* b = ButtonOf(tools, f.outil);
        ASSERT_NE(b, nullptr) << f.outil;
        EXPECT_TRUE(b->HasPicture()) << f.outil;
        EXPECT_EQ(b->GetOptionPalette(), f.palette) << f.outil;
    }
    TView* snak = tools->FindSubView(FourCC("SNAK"));
    ASSERT_NE(snak, nullptr);
    EXPECT_FALSE(snak->IsEnabled());

    TWindow* coordinates = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(coordinates, nullptr);
    EXPECT_TRUE(coordinates->IsShown());
    for (const int32_t id : {FourCC("abs-"), FourCC("3xxx"), FourCC("3yyy"), FourCC("3zzz"),
                             FourCC("zoom"), FourCC("2xxx"), FourCC("2yyy"), FourCC("2zzz"),
                             FourCC("dddd"), FourCC("aaaa"), FourCC("SNAP"), FourCC("SNPV")})
        EXPECT_NE(coordinates->FindSubView(id), nullptr) << id;

    // The palettes are opened once: the command again brings the same one to the front.
    h.post(31000);
    h.post(32235);
    EXPECT_EQ(d.Fenetres().GetPal(FenetresDocument::kPalOutils), tools);
    EXPECT_EQ(d.Fenetres().GetPal(FenetresDocument::kPalCoord), coordinates);
}

TEST_F(Palettes, ALayoutDocumentHasTheLayoutToolPalette) {
    // A page layout: a new document saved with the layout's file head.
    TempFolder folder;
    h.newDocument();
    h.save(32, folder.Path() / "vide.kor");
    h.post(31);
    std::string bytes = ReadFileBytes(folder.Path() / "vide.kor");
    bytes.replace(0, 4, files_tests::Code("KFLY"));
    std::ofstream(folder.Path() / "Page", std::ios::binary) << bytes;
    TKorDoc* d = h.open(folder.Path() / "Page");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsLayout());
    EXPECT_EQ(d->Fenetres().GetPal(FenetresDocument::kPalOutils), nullptr);
    TWindow* tools = d->Fenetres().GetPal(1017);
    ASSERT_NE(tools, nullptr);
    EXPECT_NE(ButtonOf(tools, 9997), nullptr);
    EXPECT_EQ(ButtonOf(tools, 1000), nullptr);
    // The drafting families of a page layout, one button each, as in a drawing.
    for (const auto [outil, palette] : {std::pair{1500, 1014}, std::pair{1400, 1023},
                                        std::pair{1600, 1048}, std::pair{1200, 1012}}) {
        TPictButton* b = ButtonOf(tools, outil);
        ASSERT_NE(b, nullptr) << outil;
        EXPECT_EQ(b->GetOptionPalette(), palette) << outil;
    }
}

TEST_F(Palettes, AToolButtonMakesItsToolActiveAndShowsPressed) {
    TKorDoc& d = h.newDocument();
    TWindow* tools = d.Fenetres().GetPal(FenetresDocument::kPalOutils);
    ASSERT_NE(tools, nullptr);
    struct Case {
        CommandNumber command;
    };
    for (const Case c : {Case{1000}, Case{11000}, Case{9997}, Case{330}}) {
        TPictButton* button = ButtonOf(tools, c.command);
        ASSERT_NE(button, nullptr);
        Click(button);
        h.drain();
        ASSERT_NE(d.Outils().FonctionActive(), nullptr) << c.command;
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(c.command));
        // Only the active tool's button is pressed in.
        for (TPictButton* b : Buttons(tools))
            EXPECT_EQ(b->IsEnfonce(), b == button) << c.command << " " << b->GetCommand();
    }
}

TEST_F(Palettes, ASnapButtonOfTheCoordinatesPaletteTurnsItsSwitch) {
    TKorDoc& d = h.newDocument();
    TWindow* coordinates = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(coordinates, nullptr);
    auto* button = dynamic_cast<TPictButton*>(coordinates->FindSubView(FourCC("SNPK")));
    ASSERT_NE(button, nullptr);
    const uint8_t before = d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kSnapExtremite];
    EXPECT_EQ(button->IsEnfonce(), before != 0);
    Click(button);
    h.drain();
    const uint8_t after = d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kSnapExtremite];
    EXPECT_NE(after != 0, before != 0);
    EXPECT_EQ(button->IsEnfonce(), after != 0);
}

TEST_F(Palettes, TheCoordinateFieldsFollowTheMouseAndTheAbsoluteBox) {
    TKorDoc& d = h.newDocument();
    TWindow* coordinates = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(coordinates, nullptr);
    const auto field = [&](const char (&id)[5]) {
        return static_cast<TControl*>(coordinates->FindSubView(FourCC(id)))->GetText();
    };
    EXPECT_FALSE(d.GetCoordAbsolues());
    auto* box = qobject_cast<QCheckBox*>(coordinates->FindSubView(FourCC("abs-"))->GetPeer());
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_TRUE(d.GetCoordAbsolues());

    // Each move fills every field with the texts the tool worked out for the point (their
    // values are checked against worked examples with the point input).
    for (const XPoint3& p : {XPoint3(20000, 0, 0), XPoint3(-5000, 12000, 0)}) {
        h.moveTo(p);
        const CoordTextes& t = d.Outils().GetCoordTextes();
        EXPECT_FALSE(t.x.empty());
        EXPECT_EQ(field("3xxx"), t.x);
        EXPECT_EQ(field("3yyy"), t.y);
        EXPECT_EQ(field("3zzz"), t.z);
        EXPECT_EQ(field("2xxx"), t.u);
        EXPECT_EQ(field("2yyy"), t.v);
        EXPECT_EQ(field("2zzz"), t.h);
        EXPECT_EQ(field("dddd"), t.dist);
        EXPECT_EQ(field("aaaa"), t.angle);
        EXPECT_EQ(field("zoom"), t.zoom);
    }
    EXPECT_NE(field("3yyy"), field("3zzz"));
    EXPECT_FALSE(field("zoom").empty());
}

} // namespace

// A new document's coordinates palette shows the view's scale and the unit as it opens, before
// the mouse has moved over the view.
TEST_F(Palettes, ANewDocumentsCoordinatesPaletteShowsTheScaleAndUnitAtOnce) {
    TKorDoc& d = h.newDocument();
    h.drain();
    TWindow* coordinates = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(coordinates, nullptr);
    ASSERT_TRUE(coordinates->IsShown());
    const TDessin* dessin = d.GetDessin();
    EXPECT_EQ(static_cast<TControl*>(coordinates->FindSubView(FourCC("zoom")))->GetText(),
              std::to_string(dessin->numerateur) + " / " + std::to_string(dessin->denominateur));
    EXPECT_EQ(static_cast<TControl*>(coordinates->FindSubView(FourCC("unit")))->GetText(),
              "Lengths in cm");
}

// Zoom to Fit chosen from the menu changes the view's scale: the palette's scale field shows the
// new scale at once, before the mouse moves again.
TEST_F(Palettes, TheScaleFieldFollowsAZoomCommand) {
    TKorDoc& d = h.newDocument();
    TWindow* coordinates = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(coordinates, nullptr);
    h.moveTo(XPoint3(0, 0, 0));
    const std::string avant = static_cast<TControl*>(coordinates->FindSubView(FourCC("zoom")))
                                  ->GetText();
    Attribut attribut;
    ElemParam param;
    const XPoint3 a(0, 0, 0), b(50000, 20000, 0);
    ASSERT_EQ(AjouteSeg(*d.GetBase(), &a, &b, attribut, &param), 1);
    d.GetBase()->Unlock();
    h.post(31022);
    const TDessin* dessin = d.GetDessin();
    const std::string attendu = std::to_string(dessin->numerateur) + " / " +
                                std::to_string(dessin->denominateur);
    EXPECT_NE(attendu, avant);
    EXPECT_EQ(static_cast<TControl*>(coordinates->FindSubView(FourCC("zoom")))->GetText(), attendu);
}
