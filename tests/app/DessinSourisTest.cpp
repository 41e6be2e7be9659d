// The drafting tools reached as a user reaches them: each command an enabled item of the Tools
// menu and a button of the tool palettes whose click makes the tool active with its prompt in the
// message line; then segments, circles and points drawn with the mouse in the document window,
// with the typed point entry and the Shift constraint, undone step by step, saved and reopened.

#include "support/app/BoutonsPalette.h"
#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "drawing/TDessin.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "foundation/ELBDD.h"
#include "foundation/FourCC.h"
#include "model/database/BaseDD.h"
#include "model/settings/CercleParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "tools/commun/Fonction.h"
#include "ui/LaunchUI.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace boutons_palette;

namespace {

// Shorthand for a model point. Clicks in the plane leave z at 0, which is also the value
// ExpectPres then checks.
XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

// The commands and the number of clicks each waits for at most (a prompt for each step).
struct Outil {
    // Command number, used alike to find the menu item, the palette button, the active tool and
    // its texts.
    CommandNumber commande;
    // Upper bound for the prompt steps, which count from 0: 1310 has 4, so texts 0 to 3 must
    // exist.
    int etapes;
};
// Both palette tests walk this table, so a command added here is checked in the document's
// palettes and in the page layout's. The gaps in the numbering are checked separately at the end
// of the first test.
const Outil kOutils[] = {
    {1200, 2}, {1201, 2}, {1202, 3}, {1203, 3}, {1204, 2}, {1205, 2}, {1206, 2}, {1207, 2},
    {1210, 1}, {1211, 1}, {1212, 2}, {1213, 2}, {1214, 2}, {1215, 2}, {1300, 1}, {1301, 2},
    {1302, 3}, {1303, 2}, {1304, 2}, {1305, 3}, {1306, 2}, {1307, 3}, {1308, 1}, {1309, 2},
    {1310, 4}, {1311, 2}, {1312, 3}, {1313, 3}, {1900, 1}, {1901, 2}, {1902, 2}, {1903, 2},
    {1904, 2}, {1905, 2}, {1907, 1}, {1909, 1},
};

// Writes the base's element list into a byte string, so two bases can be compared record by record
// without knowing the element types.
std::string Elements(BaseDD& base) {
    return BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, BaseDD::kTagElements); });
}

// The palette of a drafting tool's family (segments, circles and arcs, construction points).
TWindow* PaletteDeLOutil(TKorDoc& d, CommandNumber commande) {
    // The thresholds are tested in rising order, so each family runs up to the next one's first
    // number: 1215 gives palette 1012, 1313 gives 1013 and 1909 gives 1047.
    return PaletteFamille(d, int16_t(commande < 1300 ? 1012 : commande < 1900 ? 1013 : 1047));
}

TEST(DessinALaSouris, EveryDraftingCommandIsInTheToolsMenuAndThePaletteWithItsPrompt) {
    Harness h{AvecUI()};
    TKorDoc& d = h.newDocument();
    framework::SetupMenus();
    for (const Outil& o : kOutils) {
        // Adds the command number to any failure inside the loop, which otherwise would not say
        // which tool it concerns. A failed ASSERT still ends the whole test, leaving the later
        // commands unchecked.
        SCOPED_TRACE(o.commande);
        TWindow* palette = PaletteDeLOutil(d, o.commande);
        ASSERT_NE(palette, nullptr);
        const auto place = gMenuBar->FindCommand(o.commande);
        ASSERT_TRUE(place);
        EXPECT_EQ(gMenuBar->BarMenuOf(place->first), 4) << "the Tools menu";
        EXPECT_TRUE(gMenuBar->IsEnabled(o.commande));
        // A text of "?" counts as a missing prompt.
        for (int etape = 0; etape < o.etapes; ++etape)
            EXPECT_NE(Fonction::GetTexte(uint32_t(o.commande), etape), "?") << "step " << etape;

        TPictButton* bouton = Bouton(palette, o.commande);
        ASSERT_NE(bouton, nullptr);
        EXPECT_TRUE(bouton->HasPicture());
        Presser(bouton);
        // Lets the events raised by the press run before the active tool, the button state and the
        // message line are read.
        h.drain();
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(o.commande));
        EXPECT_TRUE(bouton->IsEnfonce());
        // The line expected for a tool just chosen is its number in brackets, a space, then the
        // prompt of step 0, for example "(1200) " followed by that text.
        EXPECT_EQ(d.GetMessageLigne(), "(" + std::to_string(o.commande) + ") " +
                                           Fonction::GetTexte(uint32_t(o.commande), 0));
    }
    // The numbers between the families are nobody's.
    for (CommandNumber n : {1208, 1209, 1216, 1314, 1906, 1908})
        EXPECT_EQ(table_commandes::Trouve(n), nullptr) << n;
}

TEST(DessinALaSouris, ThePageLayoutsToolPaletteDraftsToo) {
    Harness h{AvecUI()};
    h.newDocument();
    h.post(11);
    // The layout is now the front document, so it is fetched again here instead of keeping what
    // newDocument returned.
    TKorDoc* d = h.front();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsLayout());
    for (const Outil& o : kOutils)
        EXPECT_NE(Bouton(PaletteDeLOutil(*d, o.commande), o.commande), nullptr) << o.commande;
    Presser(Bouton(PaletteDeLOutil(*d, 1200), 1200));
    h.drain();
    ASSERT_NE(d->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(d->Outils().FonctionActive()->GetNumero(), 1200u);
    // Near one another: a page shows 50 model units in a pixel.
    h.click(P(0, 0), {}, d);
    // At 50 units a pixel this is 40 pixels across and 20 pixels along y from the first click. The
    // last argument directs the click to the layout.
    h.click(P(2000, 1000), {}, d);
    EXPECT_EQ(d->GetBase()->GetNbElem(), 1u);
}

// Googletest builds a new fixture for each test, so every test starts with its own harness and an
// empty document, and element ids start again at 1.
class Souris : public ::testing::Test {
protected:
    Souris() : d(h.newDocument()) {
        d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        TDessin* dessin = d.Fenetres().GetKorView()->GetDessin();
        // Model units covered by one screen pixel, from the inverse of the drawing's scale
        // fraction.
        pixel = double(dessin->denominateur) / double(dessin->numerateur);
    }
    BaseDD& base() { return *d.GetBase(); }
    // Fetches an element by id and casts it, giving null when it is not a K. The tests check the
    // element count first, then rely on ids following creation order.
    template <class K> K* E(uint32_t id) {
        auto* e = dynamic_cast<K*>(base().GetElem(id));
        base().Unlock();
        return e;
    }
    // A mouse position is rounded to whole pixels, so x and y may differ by up to two of them,
    // while z does not come from the mouse and must match closely.
    void ExpectPres(const XPoint3& a, const XPoint3& b) {
        EXPECT_NEAR(a.x, b.x, 2 * pixel);
        EXPECT_NEAR(a.y, b.y, 2 * pixel);
        EXPECT_NEAR(a.z, b.z, 1e-6);
    }
    // Must stay declared before d, whose initialiser calls newDocument on it.
    Harness h;
    TKorDoc& d;
    double pixel = 1;
};

TEST_F(Souris, ASegmentACircleAndPointsDrawnWithTheMouseAreSavedAndReopenedAsTheyAre) {
    // With the radius preset, one click on the centre completes the circle, and the radius can be
    // checked to 1e-6 since no mouse position enters it.
    d.GetPreferences()->GetCercleParam()->fRayon.Set(100000);
    // Four equal parts of the 400000 span put points at 100000, 200000 and 300000. These three
    // take ids 3 to 5 and bring the count from 2 to 5.
    d.GetPreferences()->GetPntBParam()->fNombre.Set(4u);

    h.post(1200);
    h.click(P(0, 0));
    h.click(P(300000, 100000));
    ASSERT_EQ(base().GetNbElem(), 1u);
    ExpectPres(E<Segment3>(1)->GetPt1(), P(0, 0));
    ExpectPres(E<Segment3>(1)->GetPt2(), P(300000, 100000));

    h.post(1300);
    h.moveTo(P(-200000, 0));
    h.click(P(-200000, 0));
    ASSERT_EQ(base().GetNbElem(), 2u);
    XPoint3 centre;
    E<Cercle>(2)->GetCentre(&centre);
    ExpectPres(centre, P(-200000, 0));
    EXPECT_NEAR(E<Cercle>(2)->GetRayon(), 100000, 1e-6);
    EXPECT_TRUE(E<Cercle>(2)->EstPlein());

    h.post(1904);
    h.click(P(0, -100000));
    h.click(P(400000, -100000));
    ASSERT_EQ(base().GetNbElem(), 5u);
    ExpectPres(E<PntB>(3)->GetPnt(), P(100000, -100000));
    ExpectPres(E<PntB>(5)->GetPnt(), P(300000, -100000));

    // The drawing shows them.
    h.drain();
#ifdef KOR_ARTEFACTS
    // Built only when KOR_ARTEFACTS is defined, and skipped when there is no offscreen image.
    if (const auto* image = d.Fenetres().GetKorView()->GetDessin()->GetHorsEcran()) {
        std::filesystem::create_directories(KOR_ARTEFACTS);
        image->SavePng(std::filesystem::path(KOR_ARTEFACTS) / "drafting-tools.png");
    }
#endif

    // Saved and reopened: the same records.
    const std::string avant = Elements(base());
    TempFolder dossier;
    h.save(32, dossier.Path() / "dessin.kor");
    // From here the fixture's d and base() belong to the closed document, so the bytes to compare
    // were taken beforehand and only relu is read.
    h.post(doc_commands::kClose);
    ASSERT_EQ(h.documentCount(), 0u);
    TKorDoc* relu = h.open(dossier.Path() / "dessin.kor");
    ASSERT_NE(relu, nullptr);
    // Compared inside EXPECT_TRUE so that a failure does not print both binary strings.
    EXPECT_TRUE(Elements(*relu->GetBase()) == avant);
}

TEST_F(Souris, EachCreationIsOneUndoStep) {
    h.post(1200);
    h.click(P(0, 0));
    h.click(P(100000, 0));
    h.post(1302);
    h.click(P(0, 100000));
    h.click(P(200000, 100000));
    h.click(P(100000, 200000));
    h.post(1904);
    h.click(P(0, -100000));
    h.click(P(100000, -100000));
    // Indexed by the number of undos. The last command adds three points with the default
    // preferences, and one undo removes them together: 5 to 2, then 1, then 0.
    const uint32_t comptes[] = {5, 2, 1, 0};
    EXPECT_EQ(base().GetNbElem(), comptes[0]);
    for (int i = 1; i < 4; ++i) {
        h.post(10101);
        EXPECT_EQ(base().GetNbElem(), comptes[i]) << "undo " << i;
    }
    // Redo walks the same counts backwards, from 0 to 1, 2 and 5.
    for (int i = 2; i >= 0; --i) {
        h.post(10102);
        EXPECT_EQ(base().GetNbElem(), comptes[i]) << "redo to " << i;
    }
}

TEST_F(Souris, TypedEntryGivesTheClickWithinATool) {
    h.post(1300);
    // Writes a number as ELBDD formats it, so the dialog's fields receive text in the program's
    // own notation.
    const auto longueur = [](double v) {
        std::string s;
        ELBDD(v).Get(s);
        return s;
    };
    // The answer must be queued before the click, because the Control click opens dialog 1028 and
    // needs its reply at once.
    auto& step = h.modal.Expect(1028, framework::FourChar("okok"));
    step.fields = {{framework::FourChar("rb3d"), "1"},
                   {framework::FourChar("abso"), "1"},
                   {framework::FourChar("xxxx"), longueur(200000)},
                   {framework::FourChar("yyyy"), longueur(100000)},
                   {framework::FourChar("zzzz"), longueur(0)}};
    Modifiers control;
    control.control = true;
    // The clicked place differs from the typed one on purpose: a centre at (200000, 100000) shows
    // that the typed values won.
    h.click(P(50000, 50000), control);
    ASSERT_EQ(base().GetNbElem(), 1u);
    XPoint3 centre;
    E<Cercle>(1)->GetCentre(&centre);
    EXPECT_NEAR(centre.x, 200000, 1e-6);
    EXPECT_NEAR(centre.y, 100000, 1e-6);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();

    // Inside a two-click tool: the second end typed, relative to the first click.
    h.post(1200);
    h.click(P(0, 0));
    auto& second = h.modal.Expect(1028, framework::FourChar("okok"));
    second.fields = {{framework::FourChar("rb3d"), "1"},
                     {framework::FourChar("abso"), "1"},
                     {framework::FourChar("xxxx"), longueur(300000)},
                     {framework::FourChar("yyyy"), longueur(0)},
                     {framework::FourChar("zzzz"), longueur(0)}};
    // Again the click is away from the typed end, 300000 and 0, so the close tolerance tells the
    // two apart.
    h.click(P(250000, 20000), control);
    ASSERT_EQ(base().GetNbElem(), 2u);
    EXPECT_NEAR(E<Segment3>(2)->GetPt2().x, 300000, 1e-6);
    EXPECT_NEAR(E<Segment3>(2)->GetPt2().y, 0, 1e-6);
}

TEST_F(Souris, ShiftConstrainsTheSecondEndTo15DegreeSteps) {
    h.post(1200);
    h.click(P(0, 0));
    Modifiers shift;
    shift.shift = true;
    // The slope is atan(20000 / 300000), about 3.8 degrees, under the 7.5 at which the nearest
    // step would become 15.
    h.click(P(300000, 20000), shift);
    ASSERT_EQ(base().GetNbElem(), 1u);
    const XPoint3 a = E<Segment3>(1)->GetPt1();
    const XPoint3 b = E<Segment3>(1)->GetPt2();
    // 3.8 degrees rounds to 0: the segment is level.
    EXPECT_NEAR(b.y, a.y, 1e-6);
    // A loose bound, enough to show that the constraint turned the segment without collapsing it.
    EXPECT_GT(b.x - a.x, 250000);
}

} // namespace
