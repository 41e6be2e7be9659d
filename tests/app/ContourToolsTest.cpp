// The contour and text tools: contours by clicks ended by a double click, the off-plane question,
// rectangles, polygons and ellipses worked out by hand in the plan (work plane z = 0), texts
// typed in place with their fields expanded, each creation one undo step; then every command of
// the families reached from the Tools menu and the tool palette, and a drawing made with the
// mouse saved and reopened as it is.

// Before the drafting test helpers, whose Texte function would hide the element class.
#include "elements/drafting/Texte.h"
#include "support/app/BoutonsPalette.h"
#include "tools/cotation/FoncCrTexte.h"

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/TraceOutilsSupport.h"
#include "ui/LaunchUI.h"

#include "app/KorView.h"
#include "app/SaisieTexte.h"
#include "app/TableCommandes.h"
#include "elements/drafting/Contour.h"
#include "foundation/FourCC.h"
#include "foundation/Messages.h"
#include "model/services/Questions.h"
#include "model/settings/ContourParam.h"
#include "model/settings/TexteParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace boutons_palette;

namespace {

using namespace trace_tests;
using framework::FourChar;

// The question window's answer for the life of the object; the questions asked counted.
class Reponse {
public:
    // The lambda captures nothing and works on the two static members, so only one Reponse can be
    // in force at a time: a second one would overwrite the answer and reset the count of the
    // first. The hook found on entry is kept for the destructor.
    explicit Reponse(int32_t answer) : fAvant(gQuestionWindow2) {
        sReponse = answer;
        sPosees = 0;
        gQuestionWindow2 = [](const std::string&) {
            ++sPosees;
            return sReponse;
        };
    }
    // Runs also when a fatal assertion leaves the test early, so the forced answer never reaches
    // the next test.
    ~Reponse() { gQuestionWindow2 = fAvant; }
    // A copy would put the earlier hook back a second time, perhaps while the first object is
    // still meant to answer.
    Reponse(const Reponse&) = delete;
    Reponse& operator=(const Reponse&) = delete;
    static inline int32_t sReponse = 0;
    static inline int sPosees = 0;

private:
    QuestionWindow2 fAvant;
};

class OutilsContour : public OutilsDeTrace {
protected:
    // The text palette is a global that outlives the document, and typing a text in place changes
    // it. It is set to a known word here and again in the destructor, so that no test depends on
    // the one before. The contour settings are borrowed from the document's preferences.
    OutilsContour() {
        contour = doc->GetPreferences()->GetContourParam();
        gInputTexte.SetStr("Text");
    }
    ~OutilsContour() override { gInputTexte.SetStr("Text"); }
    // Null for an element of another class, so a test can assert what kind of element a tool has
    // made.
    Contour* Ct(uint32_t id) { return dynamic_cast<Contour*>(E(id)); }
    ::Texte* T(uint32_t id) { return dynamic_cast<::Texte*>(E(id)); }
    // An ID that is not a contour gives an empty list, so a wrong class shows as a wrong number of
    // points and not as a null pointer followed. The points come as stored, in index order.
    std::vector<XPoint3> Sommets(uint32_t id) {
        std::vector<XPoint3> p;
        Contour* c = Ct(id);
        for (uint32_t i = 0; c && i < c->GetNbPt(); ++i)
            p.push_back(c->GetPtStocke(i));
        return p;
    }
    // Every expected point is a vertex of the contour, and there are as many.
    void ExpectSommets(uint32_t id, const std::vector<XPoint3>& attendus) {
        // The order and the starting vertex are left free, which lets a rectangle clicked from
        // either corner share one expected list. Since the counts are equal and the expected
        // points distinct, a vertex stored twice leaves some expected point unfound. The fatal
        // assertion leaves this helper only, not the test that called it.
        const std::vector<XPoint3> p = Sommets(id);
        ASSERT_EQ(p.size(), attendus.size());
        for (const XPoint3& a : attendus) {
            const bool trouve = std::any_of(p.begin(), p.end(), [&](const XPoint3& q) {
                // Vertices of polygons and ellipses can come from sines and cosines, such as
                // 86602.54 for the hexagon, so each axis is compared within 1e-3 and not exactly.
                return std::abs(q.x - a.x) < 1e-3 && std::abs(q.y - a.y) < 1e-3 &&
                       std::abs(q.z - a.z) < 1e-3;
            });
            EXPECT_TRUE(trouve) << a.x << ", " << a.y << ", " << a.z;
        }
    }
    ContourParam* contour = nullptr;
};

TEST_F(OutilsContour, AContourOfClicksEndsWithADoubleClickAsOneClosedElementAndOneUndoStep) {
    for (int16_t n : {1600, 1605}) {
        SCOPED_TRACE(n);
        Outil(n);
        const uint32_t avant = base().GetNbElem();
        const uint32_t undo = NbUndo();
        const XPoint3 s[] = {P(0, 0), P(300000, 0), P(300000, 200000), P(0, 200000)};
        for (const XPoint3& p : s) {
            // Moving before the click takes the tool through its rubber band too, so the check
            // after the loop also shows that the preview leaves nothing in the base.
            Bouge(p);
            EXPECT_EQ(Clic(p), 0);
        }
        EXPECT_EQ(base().GetNbElem(), avant) << "nothing before the double click";
        // Clicking the last vertex again ends the contour. The repeated point is not stored, as
        // the count of 4 below shows.
        EXPECT_EQ(Clic(s[3]), 0);
        ASSERT_EQ(base().GetNbElem(), avant + 1);
        // IDs run from 1 to the number of elements, so the newest element's ID is the new count.
        const uint32_t id = avant + 1;
        ASSERT_NE(Ct(id), nullptr);
        const std::vector<XPoint3> p = Sommets(id);
        ASSERT_EQ(p.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_PROCHE(p[size_t(i)], s[i]);
        EXPECT_TRUE(Ct(id)->EstFerme());
        // Only 1600 fills. Both commands are recorded as 1600 in the history, so the flag, not the
        // history, tells the two contours apart.
        EXPECT_EQ(Ct(id)->Is(Contour::kRempli), n == 1600);
        EXPECT_EQ(FonctionHisto(id), 1600u);
        // The expected number of steps stops at 4: with 1 step before it is 2, and with 4 before
        // it stays 4, so the check holds however many steps came earlier.
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u)) << "one undo step";
        // The tool stays for the next contour.
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(n));
    }
    // Undone, the contour goes; redone, it comes back.
    doc->DoMenuChoice(10101);
    // Each pass of the loop left one contour, and a single undo takes away the second only.
    EXPECT_EQ(base().GetNbElem(), 1u);
    doc->DoMenuChoice(10102);
    EXPECT_EQ(base().GetNbElem(), 2u);
}

TEST_F(OutilsContour, AVertexOffThePlaneIsAskedAboutAndEachAnswerIsObeyed) {
    const XPoint3 plan[] = {P(0, 0), P(100000, 0), P(100000, 100000)};
    const XPoint3 hors(0, 100000, 50000);
    for (const int32_t answer : {kQuestionOK, kQuestionAnnuler}) {
        SCOPED_TRACE(answer);
        // Made anew in each pass, so the count of questions starts from zero for each answer.
        Reponse reponse(answer);
        Outil(1605);
        const uint32_t avant = base().GetNbElem();
        for (const XPoint3& p : plan)
            Clic(p);
        EXPECT_EQ(Reponse::sPosees, 0) << "three points are always in their plane";
        // The first three points lie in z = 0 and this one is 50000 above it, so it is the first
        // click that can leave the plane and the one that raises the question.
        Clic(hors);
        EXPECT_EQ(Reponse::sPosees, 1);
        if (answer == kQuestionOK) {
            // Kept, and not asked again for this contour.
            Clic(P(-100000, 50000, -20000));
            EXPECT_EQ(Reponse::sPosees, 1);
            // The same point again ends the contour, which then has five vertices, two of them off
            // the plane.
            Clic(P(-100000, 50000, -20000));
            ASSERT_EQ(base().GetNbElem(), avant + 1);
            ExpectSommets(avant + 1, {plan[0], plan[1], plan[2], hors, P(-100000, 50000, -20000)});
        } else {
            // Removed: the contour goes on from the third vertex.
            Clic(P(0, 100000));
            Clic(P(0, 100000));
            ASSERT_EQ(base().GetNbElem(), avant + 1);
            // Four vertices: the three in the plane and the one clicked after the refusal. Had the
            // refused point stayed, there would be five.
            ExpectSommets(avant + 1, {plan[0], plan[1], plan[2], P(0, 100000)});
        }
    }
}

TEST_F(OutilsContour, RectanglesPolygonsAndEllipsesFromTheirClicks) {
    contour->fCotes.Set(6u);
    // The y of the hexagon's upper vertices: radius times sin 60 degrees, 100000 * 0.8660 =
    // 86602.54, at x = 50000 and -50000.
    const double h = 100000 * std::sqrt(3.0) / 2;
    struct Cas {
        const char* nom;
        int16_t commande;
        // Goes into the settings before the tool starts. The rectangle rows ask for 6 and still
        // expect 4 corners, which shows that the setting does not reach them.
        uint32_t cotes;
        std::vector<XPoint3> clics;
        std::vector<XPoint3> sommets;
        bool rempli;
    };
    // For the polygons the first click is the centre and the second a vertex, from which the
    // others follow by equal turns: four sides from (0, 100000) give corners at every 90 degrees.
    // For 1616 the third click counts only by its distance from the first axis: (30000, 50000)
    // gives a half axis of 50000, and its x of 30000 changes nothing.
    const Cas cas[] = {
        {"1601: two opposite corners",
         1601,
         6,
         {P(0, 0), P(200000, 100000)},
         {P(0, 0), P(200000, 0), P(200000, 100000), P(0, 100000)},
         true},
        {"1603: the corners the other way round",
         1603,
         6,
         {P(200000, 100000), P(0, 0)},
         {P(0, 0), P(200000, 0), P(200000, 100000), P(0, 100000)},
         false},
        {"1613: a hexagon of radius 1 m",
         1613,
         6,
         {P(0, 0), P(100000, 0)},
         {P(100000, 0), P(50000, h), P(-50000, h), P(-100000, 0), P(-50000, -h), P(50000, -h)},
         true},
        {"1614: a square on its corner",
         1614,
         4,
         {P(0, 0), P(0, 100000)},
         {P(0, 100000), P(-100000, 0), P(0, -100000), P(100000, 0)},
         false},
        {"1616: axes of 1 m and 50 cm in four points",
         1616,
         4,
         {P(0, 0), P(100000, 0), P(30000, 50000)},
         {P(100000, 0), P(0, 50000), P(-100000, 0), P(0, -50000)},
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        contour->fCotes.Set(c.cotes);
        Outil(c.commande);
        // The elements of earlier rows stay in the document, so counts and IDs are taken relative
        // to what is already there.
        const uint32_t avant = base().GetNbElem();
        const uint32_t undo = NbUndo();
        for (const XPoint3& p : c.clics)
            EXPECT_EQ(Clic(p), 0);
        ASSERT_EQ(base().GetNbElem(), avant + 1);
        ExpectSommets(avant + 1, c.sommets);
        EXPECT_EQ(Ct(avant + 1)->Is(Contour::kRempli), c.rempli);
        // These commands are recorded under their own numbers, unlike 1605, which is recorded as
        // 1600.
        EXPECT_EQ(FonctionHisto(avant + 1), uint32_t(c.commande));
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
    }
}

// Needs no document: the time and the names come in through Champs, which makes the results fixed.
// A one-digit day and month show which parts are padded: {dmy} gives 9/06/2026, with the month
// padded and the day not, while {ymd} pads both.
TEST(ChampsDeTexte, EachFieldIsReplacedAndTheRestKeptAsItStands) {
    FoncCrTexte::Champs champs;
    // A tm counts years from 1900, months from 0 and weekdays from Sunday as 0, so these values
    // are Tuesday 9 June 2026.
    champs.maintenant.tm_year = 2026 - 1900;
    champs.maintenant.tm_mon = 5;
    champs.maintenant.tm_mday = 9;
    champs.maintenant.tm_wday = 2;
    champs.maintenant.tm_hour = 14;
    champs.maintenant.tm_min = 3;
    champs.maintenant.tm_sec = 5;
    champs.style = "Titles";
    champs.police = "Helvetica";
    champs.fichier = "House";
    std::string alpha1 = "!\"#$%&'()*+,-./\n0123456789\n:;<=>?@\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
                         "[\\]^_`\nabcdefghijklmnopqrstuvwxyz\n";
    // The 37 codes from 0x7B to 0x9F are added as single bytes; those above 0x7F would take two
    // bytes each if typed in a UTF-8 literal.
    for (int c = 0x7B; c <= 0x9F; ++c)
        alpha1 += char(c);
    // Names must match exactly, so {Date}, {date } and {y} stay as typed. In "a {b {0}" the text
    // from the first brace to the closing one names no field, and the {0} inside it is not
    // expanded either. {now} reads like the C library's asctime with a space where that has its
    // line end.
    const struct {
        const char* texte;
        std::string attendu;
    } cas[] = {
        {"{ymd}", "2026/06/09"},
        {"{dmy}", "9/06/2026"},
        {"{mdy}", "6/09/2026"},
        {"{now}", "Tue Jun  9 14:03:05 2026 "},
        {"Plan {style} in {font}", "Plan Titles in Helvetica"},
        {"Plan {ymd} / {file}", "Plan 2026/06/09 / House"},
        {"{a}", "abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"{0}{0}", "01234567890123456789"},
        {"{alpha1}", alpha1},
        {"{Date} {date } {y}", "{Date} {date } {y}"},
        {"a {b {0}", "a {b {0}"},
        {"{0} and { unclosed", "0123456789 and { unclosed"},
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FoncCrTexte::ExpanseChamps(c.texte, champs), c.attendu) << c.texte;
    const std::string alpha2 = FoncCrTexte::ExpanseChamps("{alpha2}", champs);
    // Here the length, both ends and the absence of 0xDD are checked, not the whole table as for
    // {alpha1}.
    EXPECT_EQ(alpha2.size(), 83u);
    EXPECT_EQ(alpha2.find('\xDD'), std::string::npos);
    EXPECT_EQ(alpha2.substr(0, 3), "\xA0\xA1\xA2");
    EXPECT_EQ(alpha2.substr(alpha2.size() - 2), "\xEE\xEF");
    char date[64];
    // %x and %X follow the locale, so the expected text is made by strftime in the same process
    // and not written out.
    std::strftime(date, sizeof date, "%x %X", &champs.maintenant);
    EXPECT_EQ(FoncCrTexte::ExpanseChamps("{date} {time}", champs), date);
    // A name of 300 bytes comes back as 255: a long result is cut, with no error.
    EXPECT_EQ(FoncCrTexte::ExpanseChamps("{file}", {.fichier = std::string(300, 'f')}).size(),
              255u);
}

TEST_F(OutilsContour, ATextIsTypedWhereItGoesAndKeepsOnlyCharactersItCanHold) {
    // Typed in place: the palette's text is offered and the text typed becomes the palette's.
    std::string offert;
    // The window has to be announced before the click that opens it. The function given in during
    // runs while it is up, the one time its field can be read and filled, and that is inside the
    // Clic below, so its references to locals are still valid.
    auto& pas = h.modal.Expect(1080);
    pas.during = [&](TWindow& w) {
        auto* champ = dynamic_cast<TMLTEView*>(w.FindSubView(FourChar("text")));
        offert = champ->GetTextUtf8();
        champ->SetTextUtf8("Plan {0} – été", true);
    };
    Outil(1400);
    EXPECT_EQ(Clic(P(50000, 20000)), 0);
    EXPECT_EQ(offert, "Text");
    ASSERT_EQ(base().GetNbElem(), 1u);
    ASSERT_NE(T(1), nullptr);
    // En dash and é are in the 8-bit set.
    EXPECT_EQ(T(1)->GetCharTexte(), "Plan 0123456789 \xD0 \x8E\x74\x8E");
    // The element holds the expanded text, while the palette keeps {0} as typed, so the next text
    // made from it is expanded afresh. Both hold one byte per character, in Mac Roman: 0xD0 is the
    // en dash and 0x8E the é.
    EXPECT_EQ(gInputTexte.Text(), "Plan {0} \xD0 \x8E\x74\x8E");
    EXPECT_PROCHE(T(1)->GetOrigineStockee(), P(50000, 20000));
    EXPECT_EQ(FonctionHisto(1), 1400u);

    // A character outside it is named, and the window stays up until the user changes it or
    // gives up; giving up places nothing.
    std::string message;
    // Two steps are announced for one click: the first confirms a text that cannot be held, and
    // the second meets the window again and leaves it by its cancel button.
    h.modal.Expect(1080).fields = {{FourChar("text"), "Łódź"}};
    auto& second = h.modal.Expect(1080, FourChar("cncl"));
    second.during = [&](TWindow& w) {
        message = dynamic_cast<TStaticText*>(w.FindSubView(FourChar("mess")))->GetText();
    };
    EXPECT_EQ(Clic(P(0, 0)), 0);
    EXPECT_EQ(base().GetNbElem(), 1u);
    // Only two of the four letters are named: ó is in the 8-bit set, as é is, and d is plain
    // ASCII.
    EXPECT_NE(message.find("U+0141 U+017A"), std::string::npos) << message;
    // The codes come in the order of the text, and small ł is listed beside capital Ł since it is
    // another character.
    EXPECT_EQ(CaracteresPerdus("Łódź ł"), "U+0141 U+017A U+0142");
    EXPECT_TRUE(h.modal.failures.empty());
}

TEST_F(OutilsContour, AnEmptyTextPaletteStartsNoTextTool) {
    gInputTexte.SetStr("");
    for (int16_t n : {1400, 1404, 1405}) {
        SCOPED_TRACE(n);
        doc->DoMenuChoice(n);
        // A tool chosen earlier may still be active, so either no tool or a tool with another
        // number is accepted.
        EXPECT_TRUE(doc->Outils().FonctionActive() == nullptr ||
                    doc->Outils().FonctionActive()->GetNumero() != uint32_t(n));
        EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(163));
    }
}

TEST_F(OutilsContour, ATwoPointTextReadsAlongItsClicksAndAParagraphWrapsAtTheirDistance) {
    for (int16_t n : {1404, 1405}) {
        SCOPED_TRACE(n);
        h.modal.Expect(1080).fields = {{FourChar("text"), "Wall"}};
        Outil(n);
        const uint32_t avant = base().GetNbElem();
        Clic(P(0, 0));
        Bouge(P(0, 300000));
        EXPECT_EQ(base().GetNbElem(), avant) << "the rubber band adds nothing";
        Clic(P(0, 300000));
        ASSERT_EQ(base().GetNbElem(), avant + 1);
        ::Texte* t = T(avant + 1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetCharTexte(), "Wall");
        // Read up the y axis.
        const XVecteur3 l = t->GetVecLargeur();
        EXPECT_NEAR(l.x, 0, 1e-6);
        EXPECT_GT(l.y, 0);
        // 1405 takes the distance of 300000 between the clicks as its wrapping width; 1404 leaves
        // the width at 0.
        EXPECT_NEAR(t->GetLargeurParagraphe(), n == 1405 ? 300000 : 0, 1e-6);
    }
}

TEST_F(OutilsContour, ALeaderEndsWithTheTextTypedAtItsLastPoint) {
    h.modal.Expect(1080).fields = {{FourChar("text"), "Beam"}};
    Outil(1401);
    Clic(P(0, 0));
    Clic(P(100000, 100000));
    Clic(P(200000, 100000));
    // The third point again ends the leader and brings up the text window. The text is added
    // first, as ID 1, and the leader after it, as ID 2.
    Clic(P(200000, 100000));
    ASSERT_EQ(base().GetNbElem(), 2u);
    ASSERT_NE(T(1), nullptr);
    EXPECT_EQ(T(1)->GetCharTexte(), "Beam");
    ASSERT_NE(Ct(2), nullptr);
    // Unlike the contours of 1600 and 1605, the leader stays open, and the repeated last point is
    // not stored.
    EXPECT_FALSE(Ct(2)->EstFerme());
    ExpectSommets(2, {P(0, 0), P(100000, 100000), P(200000, 100000)});
    // Text and leader are one undo step.
    doc->DoMenuChoice(10101);
    EXPECT_EQ(base().GetNbElem(), 0u);
}

// ---- As a user reaches them

const CommandNumber kCommandes[] = {1400, 1404, 1405, 1401, 1600, 1605, 1601, 1603,
                                    1602, 1604, 1613, 1614, 1615, 1616, 1619};

TEST(ContoursALaSouris, EveryCommandIsInTheToolsMenuAndBothPalettesWithItsPrompts) {
    // With the controls' library, which makes the families' palettes.
    Harness::Options options;
    options.libraries = {LaunchUI};
    Harness h{options};
    TKorDoc& d = h.newDocument();
    framework::SetupMenus();
    for (CommandNumber n : kCommandes) {
        SCOPED_TRACE(n);
        const auto place = gMenuBar->FindCommand(n);
        ASSERT_TRUE(place);
        EXPECT_EQ(gMenuBar->BarMenuOf(place->first), 4) << "the Tools menu";
        EXPECT_TRUE(gMenuBar->IsEnabled(n));
        EXPECT_NE(Fonction::GetTexte(uint32_t(n), 0), "?");
        // The text commands, below 1500, are on palette 1023 and the contour commands, from 1600,
        // on palette 1048.
        TPictButton* bouton = Bouton(PaletteFamille(d, n < 1500 ? 1023 : 1048), n);
        ASSERT_NE(bouton, nullptr);
        EXPECT_TRUE(bouton->HasPicture());
        Presser(bouton);
        // The events of the press are run before the active tool and the message line are read.
        h.drain();
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(n));
        EXPECT_EQ(d.GetMessageLigne(),
                  "(" + std::to_string(n) + ") " + Fonction::GetTexte(uint32_t(n), 0));
    }
    // The loop above checked the first prompt of every command. 1400 is missing here because one
    // click places its text, and only 1615 and 1616 are asked for a third prompt. GetTexte gives
    // "?" where there is none.
    for (CommandNumber n :
         {1404, 1405, 1401, 1600, 1605, 1601, 1603, 1602, 1604, 1613, 1614, 1615, 1616, 1619})
        EXPECT_NE(Fonction::GetTexte(uint32_t(n), 1), "?") << n;
    for (CommandNumber n : {1615, 1616})
        EXPECT_NE(Fonction::GetTexte(uint32_t(n), 2), "?") << n;
    h.post(11);
    TKorDoc* page = h.front();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsLayout());
    // The layout page is another document with palettes of its own, so the buttons are looked up
    // again there.
    for (CommandNumber n : kCommandes)
        EXPECT_NE(Bouton(PaletteFamille(*page, n < 1500 ? 1023 : 1048), n), nullptr) << n;
}

// The element list in the bytes a document file holds, so two bases can be compared whole without
// naming any field.
std::string Elements(BaseDD& base) {
    return BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, BaseDD::kTagElements); });
}

TEST(ContoursALaSouris, ContoursAndATextDrawnWithTheMouseAreSavedAndReopenedAsTheyAre) {
    Harness h;
    TKorDoc& d = h.newDocument();
    d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    BaseDD& base = *d.GetBase();
    h.post(1605);
    for (const XPoint3& p : {P(0, 0), P(300000, 0), P(300000, 200000)})
        h.click(p);
    // The double click places the fourth vertex and ends the contour in one go: three clicks and
    // this one make four points.
    h.doubleClick(P(0, 200000));
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(dynamic_cast<Contour*>(base.GetElem(1))->GetNbPt(), 4u);
    // Released after looking at an element and before the next command changes the base.
    base.Unlock();

    h.post(1601);
    h.click(P(-250000, -150000));
    h.click(P(-100000, -50000));
    ASSERT_EQ(base.GetNbElem(), 2u);

    h.modal.Expect(1080).fields = {{FourChar("text"), "Kitchen"}};
    h.post(1400);
    h.click(P(100000, 100000));
    ASSERT_EQ(base.GetNbElem(), 3u);
    EXPECT_EQ(dynamic_cast<::Texte*>(base.GetElem(3))->GetCharTexte(), "Kitchen");
    base.Unlock();
    h.drain();

    // A record read has its box to be worked out again; drawn, the one in memory has it done.
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        base.GetElem(id)->FlagON(ElemBase::kBoitePerimee);
    base.Unlock();
    // Copied out now, because the close below takes the document and its base away.
    const std::string avant = Elements(base);
    TempFolder dossier;
    h.save(32, dossier.Path() / "contours.kor");
    h.post(doc_commands::kClose);
    // With no document left open, what is compared next can only have come from the file.
    ASSERT_EQ(h.documentCount(), 0u);
    TKorDoc* relu = h.open(dossier.Path() / "contours.kor");
    ASSERT_NE(relu, nullptr);
    // Compared as a plain truth value, so a failure does not print two long binary strings.
    EXPECT_TRUE(Elements(*relu->GetBase()) == avant);
}

} // namespace
