// The dimension tools driven through the document's command road with the clicks delivered as the
// mouse road delivers them: linear, chained, radial and angular dimensions, automatic dimensions
// across segments and across a wall with an opening, and the edits of texts and points. Values
// are worked out by hand in the plan (work plane z = 0, normal (0, 0, 1)): a chained dimension
// placed straight above its last point measures along +x, since the offset (0, 1, 0) ^ (0, 0, 1)
// is (1, 0, 0).

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/TraceOutilsSupport.h"
#include "app/VuesDocument.h"
#include "support/app/BoutonsPalette.h"
#include "ui/LaunchUI.h"

#include "app/KorView.h"
#include "app/TableCommandes.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/elements/Historique.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/OuvParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "tools/cotation/FoncCentreTextCot.h"
#include "tools/cotation/FoncCrCotAuto.h"
#include "tools/cotation/FoncCrCotChaine.h"
#include "tools/cotation/FoncDepTextCot.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace boutons_palette;

// Declared by hand at global scope: inside the unnamed namespace below it would name a different
// function. The signature has to stay the same as the definition's.
int16_t DoCmdCota(TKorDoc& document, CommandNumber command);

namespace {

using namespace trace_tests;

constexpr double kPi = 3.14159265358979323846;

// Sets up style 2 with the dimension history on, which is why the tests expect style index 2 and a
// history record unless they call SansHistoire. Tools are chosen by number and fed clicks, and the
// results are read back by element ID through L, A, Longueurs and Textes. ExpectUndoRedoSaveReopen
// swaps the document for the reopened one, so it belongs at the end of a test.
class OutilsCotation : public OutilsDeTrace {
protected:
    OutilsCotation() {
        cota = doc->GetPreferences()->GetCotaParam();
        cota->fStyle.Set(2u);
        cota->fHistorique = 1;
    }
    // Neither the document nor the dimension settings keep histories.
    void SansHistoire() {
        // Both switches have to be off, since the dimension settings' own switch is enough by
        // itself to keep a history.
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
        cota->fHistorique = 0;
    }
    CotationL* L(uint32_t id) { return dynamic_cast<CotationL*>(E(id)); }
    CotationA* A(uint32_t id) { return dynamic_cast<CotationA*>(E(id)); }
    // Sub-dimensions are numbered from 1. An element that is not a linear dimension gives an empty
    // list, so the comparison fails without a null pointer being followed.
    std::vector<double> Longueurs(uint32_t id) {
        std::vector<double> out;
        CotationL* c = L(id);
        if (!c) return out;
        for (uint32_t i = 1; i <= c->GetNbSousCotL(); ++i)
            out.push_back(c->GetSousCotL(i)->fLongueur);
        return out;
    }
    std::vector<std::string> Textes(uint32_t id) {
        std::vector<std::string> out;
        CotationL* c = L(id);
        for (uint32_t i = 1; c && i <= c->GetNbSousCotL(); ++i)
            out.emplace_back(TexteCotation(c->GetSousCotL(i)->fTexte));
        return out;
    }
    // A history that is missing or cannot be read counts as 0 points. The ID must be that of an
    // existing element.
    uint32_t NbPntCHisto(uint32_t id) {
        Historique* h = nullptr;
        ElemBase* e = E(id);
        return e->GetHistorique(&h) == 0 && h ? h->GetNbPntC() : 0;
    }
    // The segment across the line y = 0 at x (from y = -1000 to y = 1000).
    uint32_t Travers(double x) { return Segment(P(x, -1000), P(x, 1000)); }
    // The element records as the document writes them, each with its box computed (the box is
    // a cache the searches and the drawing fill).
    std::string Enregistrements() {
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id)
            base().GetElem(id)->CalculEncombrement();
        base().Unlock();
        return Octets();
    }
    // Where two byte strings first differ; empty when they are equal.
    static std::string Ecart(const std::string& a, const std::string& b) {
        if (a == b) return "";
        size_t i = 0;
        // Stops at the end of the shorter string, so when one is the start of the other the byte
        // reported is the shorter length: "abc" and "abcd" differ at byte 3.
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
               ", first difference at byte " + std::to_string(i);
    }
    // Undo, redo, save and reopen keep the element records as they are.
    void ExpectUndoRedoSaveReopen(uint32_t elementsAvant) {
        // elementsAvant is the number of dimensions left after one undo. Only linear and angular
        // dimensions are counted, so the segments, circles or walls a test drew first do not enter
        // into it.
        const std::string apres = Enregistrements();
        const uint32_t n = base().GetNbElem();
        h.post(10101);
        EXPECT_EQ(Vivants(CotationL::kType).size() + Vivants(CotationA::kType).size(),
                  elementsAvant)
            << "undone";
        h.post(10102);
        // Here all elements count, so redo must bring back everything that stood before the undo.
        EXPECT_EQ(base().GetNbElem(), n);
        EXPECT_EQ(Ecart(Enregistrements(), apres), "") << "redone";
        TempFolder dossier;
        // The drawing belongs to the fixture and outlives the document, so it is taken off before
        // the close and given to the reopened document.
        doc->Vues().SetDessin(nullptr);
        h.save(32, dossier.Path() / "cotes.kor");
        h.post(doc_commands::kClose);
        // From here doc is another object: the cota pointer and any element pointer taken earlier
        // still refer to the closed document.
        doc = h.open(dossier.Path() / "cotes.kor");
        ASSERT_NE(doc, nullptr);
        doc->Vues().SetDessin(&dessin);
        EXPECT_EQ(Ecart(Enregistrements(), apres), "") << "reopened";
    }

    CotaParam* cota = nullptr;
};

// ---- The dispatcher

TEST_F(OutilsCotation, EachCommandMakesItsToolAnd1513IsNotTheFamilys) {
    for (CommandNumber n = 1500; n <= 1518; ++n) {
        SCOPED_TRACE(n);
        // 1513 lies inside the family's range, yet the dispatcher must refuse it and the table
        // must not know it. The number still appears in histories, for the third dimension that
        // 1512 makes.
        if (n == 1513) {
            EXPECT_EQ(DoCmdCota(*doc, n), TKorDoc::kCmdPasAMoi);
            EXPECT_EQ(table_commandes::Trouve(n), nullptr);
            continue;
        }
        const FamilleCommandes* famille = nullptr;
        ASSERT_NE(table_commandes::Trouve(n, &famille), nullptr);
        EXPECT_EQ(famille->famille, FamilleCommande::kCotation);
        Outil(int16_t(n));
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), n);
    }
    // The numbers just below and just above the range must be refused too.
    EXPECT_EQ(DoCmdCota(*doc, 1499), TKorDoc::kCmdPasAMoi);
    EXPECT_EQ(DoCmdCota(*doc, 1519), TKorDoc::kCmdPasAMoi);
}

// ---- Drawing a dimension from clicked points

TEST_F(OutilsCotation, ALinearDimensionMeasuresTwoPointsFromThePositionOfItsLine) {
    Outil(1500);
    EXPECT_EQ(Clic(P(0, 0)), 0);
    // The refused click is not counted either: the next one, at (1000, 0), is still the second
    // point, as the length of 1000 shows.
    EXPECT_EQ(Clic(P(0, 0)), -1) << "the same place again is refused";
    EXPECT_EQ(Clic(P(1000, 0)), 0);
    Bouge(P(500, 300)); // the rubber band adds nothing
    EXPECT_EQ(base().GetNbElem(), 0u);
    EXPECT_EQ(Clic(P(500, 300)), 0);
    ASSERT_EQ(base().GetNbElem(), 1u);
    CotationL* c = L(1);
    ASSERT_NE(c, nullptr);
    // The line runs through the third click, at y = 300, and the two measured points are carried
    // onto it, hence (0, 300) and (1000, 300).
    EXPECT_PROCHE(c->GetOrigineStockee(), P(0, 300));
    EXPECT_PROCHE(c->GetExtremiteStockee(), P(1000, 300));
    EXPECT_EQ(Longueurs(1), (std::vector<double>{1000}));
    EXPECT_DOUBLE_EQ(c->GetLRap1F(), -300);
    EXPECT_EQ(c->GetStyleIndex(), 2) << "the settings' style";
    // The stored text is message 18 and not the figure; the measured value is kept apart, in
    // fLongueur.
    EXPECT_EQ(Textes(1), (std::vector<std::string>{GetKorMessage(18)}));
    EXPECT_EQ(FonctionHisto(1), 1500u);
    EXPECT_EQ(NbPntCHisto(1), 4u);
    EXPECT_EQ(NbUndo(), 1u);
    EXPECT_FALSE(base().IsLocked());
    // The tool is still active with no click counted, so the next dimension can start without
    // choosing the command again.
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0) << "repetitive";
    ExpectUndoRedoSaveReopen(0);
}

TEST_F(OutilsCotation, ChainedDimensionsByCommand) {
    // histoire is the command expected in the history and style the style index: 2 comes from the
    // fixture's settings, while 1503 sets 4 whatever they say.
    struct Cas {
        const char* nom;
        int16_t commande;
        std::vector<XPoint3> points;
        XPoint3 position;
        std::vector<double> longueurs;
        uint32_t histoire;
        int16_t style;
    };
    // The offset from the last point to the position gives the direction. For the points off the
    // line it is (700, 600) - (700, -20) = (0, 620), so only x counts: 0, 300 and 700 give 300 and
    // 400. In the last row it is (500, 1000) - (0, 1000) = (500, 0), so y counts: 0, 400 and 1000
    // give 400 and 600.
    const Cas cas[] = {
        {"three points, position above the last",
         1502,
         {P(0, 0), P(300, 0), P(700, 0)},
         P(700, 500),
         {300, 400},
         1502,
         2},
        {"two points: one sub-dimension", 1502, {P(0, 0), P(700, 0)}, P(700, 500), {700}, 1502, 2},
        {"points off the line are measured along it",
         1502,
         {P(0, 0), P(300, 50), P(700, -20)},
         P(700, 600),
         {300, 400},
         1502,
         2},
        {"cumulative: always the fourth style",
         1503,
         {P(0, 0), P(300, 0), P(700, 0)},
         P(700, 500),
         {300, 400},
         1503,
         4},
        {"a position to the right measures along y",
         1502,
         {P(0, 0), P(0, 400), P(0, 1000)},
         P(500, 1000),
         {400, 600},
         1502,
         2},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Outil(k.commande);
        const uint32_t avant = base().GetNbElem();
        for (const XPoint3& p : k.points)
            EXPECT_EQ(Clic(p), 0);
        EXPECT_EQ(Clic(k.points.back()), 0) << "the last point again ends the chain";
        auto* outil = dynamic_cast<FoncCrCotChaine*>(doc->Outils().FonctionActive());
        ASSERT_NE(outil, nullptr);
        // The repeated click that ended the chain is not counted as a point.
        EXPECT_EQ(outil->GetNbPoints(), k.points.size());
        EXPECT_TRUE(outil->ForceContrainte()) << "the position in 15-degree steps";
        EXPECT_EQ(Clic(k.position), 0);
        ASSERT_EQ(base().GetNbElem(), avant + 1);
        EXPECT_EQ(Longueurs(avant + 1), k.longueurs);
        EXPECT_EQ(FonctionHisto(avant + 1), k.histoire);
        // The history holds three points more than the chain: 6 for three points, 5 for two.
        EXPECT_EQ(NbPntCHisto(avant + 1), k.points.size() + 3);
        EXPECT_EQ(L(avant + 1)->GetStyleIndex(), k.style);
        EXPECT_EQ(Textes(avant + 1),
                  std::vector<std::string>(k.longueurs.size(), GetKorMessage(18)));
        EXPECT_FALSE(outil->ForceContrainte()) << "started over";
        EXPECT_EQ(outil->GetNbClick(), 0);
    }
    // The first case: the line through the position, from across the first point.
    EXPECT_PROCHE(L(1)->GetOrigineStockee(), P(0, 500));
}

TEST_F(OutilsCotation, TheChainWithOverallDimensionAddsTheOverallOneInTheSameUndoStep) {
    Outil(1514);
    for (const XPoint3& p : {P(0, 0), P(300, 0), P(700, 0), P(700, 0)})
        Clic(p);
    // This position makes the chain, but the tool does not start over. It goes to mode 2, keeps
    // only the two end points and waits for a second position.
    EXPECT_EQ(Clic(P(700, 500)), 0);
    ASSERT_EQ(base().GetNbElem(), 1u);
    auto* outil = dynamic_cast<FoncCrCotChaine*>(doc->Outils().FonctionActive());
    ASSERT_NE(outil, nullptr);
    EXPECT_EQ(outil->GetMode(), 2);
    EXPECT_EQ(outil->GetNbPoints(), 2u) << "the first and the last point";
    EXPECT_EQ(Clic(P(700, 900)), 0);
    ASSERT_EQ(base().GetNbElem(), 2u);
    EXPECT_EQ(Longueurs(1), (std::vector<double>{300, 400}));
    EXPECT_EQ(Longueurs(2), (std::vector<double>{700}));
    EXPECT_PROCHE(L(2)->GetOrigineStockee(), P(0, 900));
    // Recorded as 1502, an ordinary chain of two points, and not as 1514.
    EXPECT_EQ(FonctionHisto(2), 1502u);
    EXPECT_EQ(outil->GetMode(), 1);
    EXPECT_EQ(outil->GetNbClick(), 0) << "the tool starts over";
    // The two dimensions are placed by separate clicks, yet they share one step, so the single
    // undo in the helper below must leave no dimension.
    EXPECT_EQ(NbUndo(), 1u);
    ExpectUndoRedoSaveReopen(0);
}

// A user who undoes the chain before placing the overall dimension: the overall one takes an
// undo step of its own, which undo takes away.
TEST_F(OutilsCotation, AnOverallDimensionPlacedAfterAnUndoTakesItsOwnStep) {
    Outil(1514);
    for (const XPoint3& p : {P(0, 0), P(300, 0), P(700, 0), P(700, 0)})
        Clic(p);
    EXPECT_EQ(Clic(P(700, 500)), 0);
    // Undo removes the chain from the base but leaves the tool where it was, in mode 2 with its
    // two end points.
    ASSERT_EQ(doc->DoMenuChoice(cmd::kAnnuler), 0);
    ASSERT_EQ(base().GetNbElem(), 0u);
    auto* outil = dynamic_cast<FoncCrCotChaine*>(doc->Outils().FonctionActive());
    ASSERT_NE(outil, nullptr);
    ASSERT_EQ(outil->GetMode(), 2);
    EXPECT_EQ(Clic(P(700, 900)), 0);
    ASSERT_EQ(base().GetNbElem(), 1u);
    EXPECT_EQ(Longueurs(1), (std::vector<double>{700}));
    // The chain's step went with the undo, so there is none to join: the overall dimension has to
    // open one, or the undo below could not take it away.
    EXPECT_EQ(NbUndo(), 1u);
    ASSERT_EQ(doc->DoMenuChoice(cmd::kAnnuler), 0);
    EXPECT_EQ(base().GetNbElem(), 0u);
}

TEST_F(OutilsCotation, RadialDimensionsOfACircleByCommand) {
    const uint32_t cercle = Cercle(P(0, 0), 1000);
    struct Cas {
        int16_t commande;
        XPoint3 position;
        XPoint3 origine;
        double longueur;
        double decalage; // the text's offset along the line
        int16_t style;
        int16_t texte;
    };
    // The positions lie along the direction (0.6, 0.8), at 500, 1000, 500 and 2000 from the
    // centre. Radii start at the centre, diameters at the opposite point of the circle, (-600,
    // -800). The text's offset runs from the middle of the measured length: for 1505 it is 1000 -
    // 500 = 500, for 1507 the middle is the centre and it is 2000. For 1504 and 1506 it stays 0.
    const Cas cas[] = {
        {1504, P(300, 400), P(0, 0), 1000, 0, 5, 17},
        {1505, P(600, 800), P(0, 0), 1000, 500, 6, 17},
        {1506, P(300, 400), P(-600, -800), 2000, 0, 7, 16},
        {1507, P(1200, 1600), P(-600, -800), 2000, 2000, 8, 16},
    };
    uint32_t n = cercle;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.commande);
        Outil(k.commande);
        // Within the snap radius of the circle (100): the circle is found.
        EXPECT_EQ(Clic(P(1050, 0)), 0);
        EXPECT_EQ(Clic(k.position), 0);
        ASSERT_EQ(base().GetNbElem(), ++n);
        CotationL* c = L(n);
        ASSERT_NE(c, nullptr);
        EXPECT_PROCHE(c->GetOrigineStockee(), k.origine);
        // The stored end is the clicked position, not a point of the circle, so the two ends do
        // not give the length: for 1504 they are 500 apart while the length is 1000.
        EXPECT_PROCHE(c->GetExtremiteStockee(), k.position);
        EXPECT_EQ(Longueurs(n), (std::vector<double>{k.longueur}));
        EXPECT_NEAR(c->GetSousCotL(1)->fDecalage.x, k.decalage, 1e-9);
        EXPECT_EQ(c->GetStyleIndex(), k.style);
        EXPECT_EQ(Textes(n), (std::vector<std::string>{GetKorMessage(k.texte)}));
        EXPECT_EQ(FonctionHisto(n), uint32_t(k.commande));
        PntC ref;
        Historique* h = nullptr;
        ASSERT_EQ(E(n)->GetHistorique(&h), 0);
        // Point 2 of the history carries the circle's ID, which ties the dimension to what it
        // measures.
        h->GetPntC(&ref, 2);
        EXPECT_EQ(ref.GetId1(), cercle);
    }
    // A click far from any circle is forgotten: the tool waits for a circle again.
    Outil(1504);
    Clic(P(3000, 3000));
    // With the count back at 0 the next click is again a search for a circle and not a position,
    // so it makes nothing either.
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    Clic(P(4000, 3000));
    EXPECT_EQ(base().GetNbElem(), n);
}

TEST_F(OutilsCotation, AnAngularDimensionOfFiveClicks) {
    // The five clicks are the vertex, one point on each side, a point of the arc and the place of
    // the text. Nothing enters the base before the fifth.
    Outil(1508);
    for (const XPoint3& p : {P(0, 0), P(1000, 0), P(0, 1000)})
        EXPECT_EQ(Clic(p), 0);
    Bouge(P(0, 600)); // the rubber band: the cursor as the arc's point and the text
    EXPECT_EQ(Clic(P(0, 500)), 0);
    EXPECT_EQ(base().GetNbElem(), 0u);
    EXPECT_EQ(Clic(P(300, 300)), 0);
    ASSERT_EQ(base().GetNbElem(), 1u);
    CotationA* a = A(1);
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->GetAngle().GetAngleRadian(), kPi / 2, 1e-9);
    EXPECT_PROCHE(a->GetCentreStocke(), P(0, 0));
    // The arc point is 500 from the vertex, so the arc's ends lie on the two sides at 500, not at
    // the 1000 where the sides were clicked.
    EXPECT_PROCHE(a->GetOrigineStockee(), P(500, 0));
    EXPECT_PROCHE(a->GetExtremiteStockee(), P(0, 500));
    EXPECT_NEAR(a->GetTextePos().x, 300, 1e-9);
    EXPECT_NEAR(a->GetTextePos().y, 300, 1e-9);
    EXPECT_EQ(a->GetTexte(), GetKorMessage(15));
    EXPECT_EQ(FonctionHisto(1), 1508u);
    EXPECT_EQ(NbPntCHisto(1), 6u);
    ExpectUndoRedoSaveReopen(0);
}

// Two lines clicked through the vertex (0, 0): the first along x through (1000, 0), the second
// at 45 degrees through (1000, 1000). The arc's point, 500 from the vertex, chooses which of the
// four angles is measured: 45 degrees in the first and third, 135 in the second and fourth; the
// arc runs counter-clockwise from the side the table gives.
TEST_F(OutilsCotation, TheArcsPointChoosesWhichOfTheFourAnglesIsMeasured) {
    // The x and y of a point 500 from the vertex on the 45 degree line: about 353.55.
    const double r = 500 / std::sqrt(2.0);
    struct Cas {
        XPoint3 arc;
        double degres;
        XPoint3 origine, extremite;
    };
    // The first and third rows aim at 22.5 degrees, the middle of the 45 degree angle, and at its
    // opposite. (0, 500) lies between the line at 45 degrees and the negative x axis, so the angle
    // is 180 - 45 = 135; the last row is its opposite.
    const Cas cas[] = {
        {P(500 * std::cos(kPi / 8), 500 * std::sin(kPi / 8)), 45, P(500, 0), P(r, r)},
        {P(0, 500), 135, P(r, r), P(-500, 0)},
        {P(-500 * std::cos(kPi / 8), -500 * std::sin(kPi / 8)), 45, P(-500, 0), P(-r, -r)},
        {P(0, -500), 135, P(-r, -r), P(500, 0)},
    };
    uint32_t n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "arc at (" << c.arc.x << ", " << c.arc.y << ")");
        Outil(1508);
        for (const XPoint3& p : {P(0, 0), P(1000, 0), P(1000, 1000)})
            EXPECT_EQ(Clic(p), 0);
        Bouge(c.arc);
        EXPECT_EQ(Clic(c.arc), 0);
        // Placed 750 from the vertex in the direction of the arc's point, so it stays inside the
        // angle being measured.
        EXPECT_EQ(Clic(P(c.arc.x * 1.5, c.arc.y * 1.5)), 0); // the text
        ASSERT_EQ(base().GetNbElem(), ++n);
        CotationA* a = A(n);
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(a->GetAngle().GetAngleDegres(), c.degres, 1e-9);
        EXPECT_PROCHE(a->GetCentreStocke(), P(0, 0));
        EXPECT_PROCHE(a->GetOrigineStockee(), c.origine);
        EXPECT_PROCHE(a->GetExtremiteStockee(), c.extremite);
    }
}

TEST_F(OutilsCotation, WithoutEitherHistorySwitchANewDimensionKeepsNoHistory) {
    SansHistoire();
    const uint32_t s = Segment(P(0, 0), P(1000, 0));
    Outil(1500);
    // The clicks are tied to points 1 and 2 of the segment, so there is something a history could
    // refer to, and still none must be kept.
    ClicSurPoint(P(0, 0), s, 1);
    ClicSurPoint(P(1000, 0), s, 2);
    Clic(P(500, 300));
    ASSERT_EQ(base().GetNbElem(), 2u);
    EXPECT_FALSE(E(2)->Is(ElemBase::kHistorique));
    // The size of a dimension with one sub-dimension and nothing after it: no room is left for a
    // history.
    EXPECT_EQ(E(2)->GetTaille(), CotationL::Taille(1));
    // The dimension settings' own switch alone keeps it.
    cota->fHistorique = 1;
    Outil(1500);
    ClicSurPoint(P(0, 0), s, 1);
    ClicSurPoint(P(1000, 0), s, 2);
    Clic(P(500, 600));
    EXPECT_EQ(FonctionHisto(3), 1500u);
}

// ---- Automatic dimensions

TEST_F(OutilsCotation, AnAutomaticDimensionMeasuresBetweenTheCrossingsRoundedTo10) {
    Travers(0);
    Travers(1234);
    Travers(5678);
    Outil(1501);
    Clic(P(0, 0));
    Clic(P(7000, 0));
    Bouge(P(3000, 2000));
    EXPECT_EQ(base().GetNbElem(), 3u) << "the rubber band adds nothing";
    EXPECT_EQ(Clic(P(3000, 2000)), 0);
    ASSERT_EQ(base().GetNbElem(), 4u);
    // The crossings are at 0, 1234 and 5678. The first length, 1234, becomes 1230; the second,
    // 5678 - 1234 = 4444, becomes 4440.
    EXPECT_EQ(Longueurs(4), (std::vector<double>{1230, 4440}));
    EXPECT_PROCHE(L(4)->GetOrigineStockee(), P(0, 2000));
    EXPECT_EQ(Textes(4), (std::vector<std::string>(2, GetKorMessage(18))));
    EXPECT_EQ(FonctionHisto(4), 1501u);
    // The history comes on top of the room for two sub-dimensions; the dimension made without
    // history below has the first part alone.
    EXPECT_EQ(E(4)->GetTaille(), CotationL::Taille(2) + Historique::Taille(4, 0));
    EXPECT_EQ(L(4)->GetStyleIndex(), 2);
    EXPECT_FALSE(base().IsLocked());

    // Without history the record holds its two sub-dimensions only.
    SansHistoire();
    // The command is not chosen again, so this also shows that the active tool follows settings
    // changed between two dimensions.
    Clic(P(0, 0));
    Clic(P(7000, 0));
    Clic(P(3000, 3000));
    ASSERT_EQ(base().GetNbElem(), 5u);
    EXPECT_FALSE(E(5)->Is(ElemBase::kHistorique));
    EXPECT_EQ(E(5)->GetTaille(), CotationL::Taille(2));
    EXPECT_EQ(Longueurs(5), (std::vector<double>{1230, 4440}));
}

TEST_F(OutilsCotation, AutomaticDimensionsThatFindTooLittleFailAndHiddenElementsCountOnlyFor1501) {
    Travers(0);
    const uint32_t cache = Travers(2000);
    Travers(2000.5); // within 1 of the one before: counted once
    Outil(1501);
    Clic(P(-500, 0));
    // From -500 to 1000 the line meets the segment at 0 only. One crossing gives nothing to
    // measure, so the third click returns -1 and message 5 is shown.
    Clic(P(1000, 0)); // one crossing only
    EXPECT_EQ(Clic(P(0, 500)), -1);
    EXPECT_EQ(base().GetNbElem(), 3u);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(5));

    E(cache)->FlagOFF(ElemBase::kTrace);
    // IDs follow the order of creation, so the next one is the segment at 2000.5. With both
    // hidden, the segment at 0 is the only one shown: 1501 still finds 0 and 2000, while the other
    // commands find a single crossing and make nothing.
    E(cache + 1)->FlagOFF(ElemBase::kTrace);
    struct Cas {
        int16_t commande;
        std::vector<double> longueurs; // empty: no dimension
    };
    // 1518 starts with the dimension of everything shown, as 1516.
    const Cas cas[] = {{1501, {2000}}, {1516, {}}, {1517, {}}, {1518, {}}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.commande);
        Outil(k.commande);
        const uint32_t avant = base().GetNbElem();
        Clic(P(0, 0));
        Clic(P(3000, 0));
        Clic(P(0, 500));
        if (k.longueurs.empty()) {
            EXPECT_EQ(base().GetNbElem(), avant);
        } else {
            ASSERT_EQ(base().GetNbElem(), avant + 1);
            EXPECT_EQ(Longueurs(avant + 1), k.longueurs);
        }
    }
}

TEST_F(OutilsCotation, ThreeAutomaticDimensionsOverFiveClicksAreOneUndoStep) {
    Travers(0);
    Travers(1234);
    Travers(5678);
    Outil(1512);
    const uint32_t undo = NbUndo();
    // The same tool object serves all five clicks, so the pointer is taken once and used to follow
    // its steps.
    auto* outil = dynamic_cast<FoncCrCotAuto3*>(doc->Outils().FonctionActive());
    ASSERT_NE(outil, nullptr);
    Clic(P(0, 0));
    Clic(P(5678, 0));
    // The first two clicks fix the line measured for all three dimensions. From here each click
    // places one more, recorded in turn as 1501, 1511 and 1513.
    EXPECT_EQ(Clic(P(0, 1000)), 0);
    EXPECT_EQ(base().GetNbElem(), 4u);
    EXPECT_EQ(FonctionHisto(4), 1501u);
    EXPECT_EQ(Longueurs(4), (std::vector<double>{1230, 4440}));
    EXPECT_EQ(outil->GetEtape(), 2);
    EXPECT_EQ(Clic(P(0, 2000)), 0);
    EXPECT_EQ(base().GetNbElem(), 5u);
    EXPECT_EQ(FonctionHisto(5), 1511u);
    EXPECT_PROCHE(L(5)->GetOrigineStockee(), P(0, 2000));
    EXPECT_EQ(Clic(P(0, 3000)), 0);
    ASSERT_EQ(base().GetNbElem(), 6u);
    EXPECT_EQ(FonctionHisto(6), 1513u);
    // 5678 is rounded to 5680, although the two parts above add up to 1230 + 4440 = 5670: each
    // length is rounded from its own measure, not added up from rounded ones.
    EXPECT_EQ(Longueurs(6), (std::vector<double>{5680}));
    EXPECT_EQ(outil->GetEtape(), 1);
    EXPECT_EQ(outil->GetNbClick(), 0);
    EXPECT_EQ(outil->GetNumero(), 1512u) << "the number is the tool's again";
    EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
    // One undo takes the three away.
    ExpectUndoRedoSaveReopen(0);
}

TEST_F(OutilsCotation, AnAutomaticDimensionAlongAWallMeasuresItsEndsAndTheOpeningsJambs) {
    // The wall from x = 0 to 400000, 20000 thick about y = 0, 250000 high from z = -100000; the
    // opening centred on x = 100000, 90000 wide, from z = -10000 to 110000.
    BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
    bloc->fLargeur.Set(20000);
    bloc->fHauteur.Set(250000);
    bloc->fBase.Set(-100000);
    bloc->fAlignement = BlocParam::kCentre;
    // With no joint at either end, the wall keeps the ends it was clicked with, which the expected
    // lengths rely on.
    bloc->fRaccordDebut = BlocParam::kSansRaccord;
    bloc->fRaccordFin = BlocParam::kSansRaccord;
    OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
    ouv->fLargeur.Set(90000);
    ouv->fHauteur.Set(120000);
    // Counted from the wall's base: -100000 + 90000 = -10000, and the height of 120000 brings the
    // top to 110000. The opening therefore spans z = 0, where the dimension line runs and has to
    // meet the jambs.
    ouv->fAllege.Set(90000);
    ouv->fStab = 0;
    ouv->fPtrv = 0;
    ouv->fDupl = 0;
    Outil(1000);
    Clic(P(0, 0));
    Clic(P(400000, 0));
    Outil(1100);
    // 5000 off the wall's middle line, still inside its half thickness of 10000.
    Bouge(P(100000, 5000));
    Clic(P(100000, 5000));
    ASSERT_EQ(base().GetNbElem(), 2u);
    ASSERT_NE(dynamic_cast<Ouv*>(E(2)), nullptr);

    // Along the wall's middle line from x = -50000 to 450000: the crossings at 50000 (the wall's
    // start), 105000 and 195000 (the jambs), 450000 (its end), measured from the first.
    Outil(1501);
    Clic(P(-50000, 0));
    Clic(P(450000, 0));
    EXPECT_EQ(Clic(P(0, 60000)), 0);
    ASSERT_EQ(base().GetNbElem(), 3u);
    // The jambs are at 100000 - 45000 = 55000 and 100000 + 45000 = 145000, so the parts are 55000,
    // the opening's 90000 and 400000 - 145000 = 255000.
    EXPECT_EQ(Longueurs(3), (std::vector<double>{55000, 90000, 255000}));
    EXPECT_PROCHE(L(3)->GetOrigineStockee(), P(0, 60000));
    ExpectUndoRedoSaveReopen(0);
}

// ---- Texts and points

class EditionCotation : public OutilsCotation {
protected:
    // A chain without history along x at y = 500: points 0, 300, 700 (sub-dimensions 300 and
    // 400) in the style given; its ID.
    uint32_t Chaine(int16_t style) {
        // Needed because the editing commands refuse a dimension that keeps its history. The
        // switches stay off for the rest of the test.
        SansHistoire();
        cota->fStyle.Set(uint32_t(style));
        Outil(1502);
        for (const XPoint3& p : {P(0, 0), P(300, 0), P(700, 0), P(700, 0)})
            Clic(p);
        Clic(P(700, 500));
        return base().GetNbElem();
    }
    XVecteur2 Decalage(uint32_t id, uint32_t i) { return L(id)->GetSousCotL(i)->fDecalage; }
};

TEST_F(EditionCotation, MovingATextSetsItsOffsetFromItsReferencePoint) {
    struct Cas {
        const char* nom;
        int16_t style;
        bool option;
        XPoint3 pick, place;
        uint32_t sousCote;
        XVecteur2 decalage;
    };
    // The pick only chooses the text; its own distance from the reference point does not count. In
    // the first row the pick is at x = 520, yet the offset is 560 - 500 = 60 and not 40. In the
    // last row it is (250, 450) - (300, 500) = (-50, -50).
    const Cas cas[] = {
        // Style 1: from the middle of the sub-dimension (500, 500).
        {"the second text, from its middle", 1, false, P(520, 500), P(560, 620), 2,
         XVecteur2(60, 120)},
        {"with Option only along the dimension", 1, true, P(520, 500), P(560, 620), 2,
         XVecteur2(60, 0)},
        // Style 3 (texts across the line): from the sub-dimension's end (300, 500).
        {"across the line, from the end", 3, false, P(140, 500), P(250, 450), 1,
         XVecteur2(-50, -50)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const uint32_t id = Chaine(k.style);
        Outil(1509);
        const uint32_t undo = NbUndo();
        Bouge(k.pick);
        // The chains of earlier rows lie at the very same place, so this makes sure the tool has
        // found the newest one, whose offsets are read below.
        EXPECT_EQ(dynamic_cast<FoncDepTextCot*>(doc->Outils().FonctionActive())->GetIdCotation(),
                  id);
        {
            // The key is held by this object, so both clicks are made with it down and it is let
            // go at the end of the block, before the next row.
            std::unique_ptr<outils_tests::Touche> option;
            if (k.option)
                option = std::make_unique<outils_tests::Touche>(platform::events::kKeyOption);
            EXPECT_EQ(Clic(k.pick), 0);
            Bouge(k.place);
            EXPECT_EQ(Clic(k.place), 0);
        }
        EXPECT_NEAR(Decalage(id, k.sousCote).x, k.decalage.x, 1e-9);
        EXPECT_NEAR(Decalage(id, k.sousCote).y, k.decalage.y, 1e-9);
        const uint32_t autre = k.sousCote == 1 ? 2 : 1;
        EXPECT_EQ(Decalage(id, autre).x, 0) << "the other text stays";
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
    }
}

TEST_F(EditionCotation, TheHoveredDimensionsTextMovesWhereverTheClicksAre) {
    const uint32_t id = Chaine(1);
    Outil(1509);
    // Passing over the chain makes it the tool's dimension, and moving away to empty space does
    // not drop it.
    Bouge(P(150, 500));
    Bouge(P(5000, 5000)); // away from every dimension
    Clic(P(5000, 5000));
    // The new offset is this place less the reference point: (150, 700) - (500, 500) = (-350,
    // 200).
    Clic(P(150, 700));
    // The text nearest to the first click is the second's (its place is the end of the first
    // sub-dimension, (300, 500), the offsets being null); it moves from the middle (500, 500).
    EXPECT_NEAR(Decalage(id, 2).x, -350, 1e-9);
    EXPECT_NEAR(Decalage(id, 2).y, 200, 1e-9);
}

TEST_F(EditionCotation, ADimensionThatKeepsItsHistoryIsNotEditedByHand) {
    // Drawn directly and not through Chaine, which would switch the history off.
    Outil(1500);
    Clic(P(0, 0));
    Clic(P(1000, 0));
    Clic(P(500, 300));
    ASSERT_TRUE(E(1)->Is(ElemBase::kHistorique));
    const std::string avant = Enregistrements();
    for (int16_t commande : {1509, 1510, 1515}) {
        SCOPED_TRACE(commande);
        // Forgets the alerts of the pass before, so the message 157 found below is this command's
        // own.
        h.clearShown();
        Outil(commande);
        Bouge(P(500, 300));
        Clic(P(500, 300));
        // Only 1509 takes a second click, for the text's new place.
        if (commande == 1509) Clic(P(500, 600));
        EXPECT_TRUE(h.alertShows(157));
        EXPECT_EQ(Ecart(Enregistrements(), avant), "");
    }
}

TEST_F(EditionCotation, TextsGoBackByClickOrByBox) {
    const uint32_t id = Chaine(1);
    // The offsets are written straight into the records, which gives the tool something to reset
    // without going through 1509.
    SousCotL* s1 = L(id)->GetSousCotL(1);
    s1->fDecalage = XVecteur2(10, 20);
    L(id)->GetSousCotL(2)->fDecalage = XVecteur2(30, 40);
    Outil(1510);
    // A click near the middle of the second sub-dimension (500, 500).
    // A press and its release at one place are the click.
    EXPECT_EQ(Presse(P(480, 510)), 0);
    EXPECT_EQ(Relache(P(480, 510)), 0);
    EXPECT_EQ(Decalage(id, 2).x, 0);
    EXPECT_EQ(Decalage(id, 1).x, 10);

    // A box over the first half: only the first sub-dimension has both ends inside.
    L(id)->GetSousCotL(2)->fDecalage = XVecteur2(30, 40);
    // The box covers x from -100 to 400, which holds the points at 0 and 300 but not the one at
    // 700. The second sub-dimension has one end inside and must keep its 30.
    EXPECT_EQ(Glisse(P(-100, 400), P(400, 600)), 0);
    EXPECT_EQ(Decalage(id, 1).x, 0);
    EXPECT_EQ(Decalage(id, 1).y, 0);
    EXPECT_EQ(Decalage(id, 2).x, 30);

    // A click on an angular dimension finds no linear one.
    Outil(1508);
    for (const XPoint3& p : {P(0, 3000), P(1000, 3000), P(0, 4000), P(0, 3500), P(300, 3300)})
        Clic(p);
    ASSERT_NE(A(base().GetNbElem()), nullptr);
    Outil(1510);
    Presse(P(0, 3500));
    EXPECT_EQ(Relache(P(0, 3500)), -1);
}

TEST_F(EditionCotation, RemovingAPointMergesOrShortensTheChain) {
    struct Cas {
        const char* nom;
        XPoint3 clic;
        std::vector<double> longueurs;
        XPoint3 origine;
    };
    // The chain has points at 0, 300 and 700. Without the first, 700 - 300 = 400 is left; without
    // the middle one, 300 + 400 = 700; without the last, 300. Each click is a little off its
    // point, which must still be found.
    const Cas cas[] = {
        {"the first point: the origin moves to the second", P(10, 480), {400}, P(300, 500)},
        {"a middle point: the two merge", P(310, 520), {700}, P(0, 500)},
        {"the last point", P(690, 500), {300}, P(0, 500)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const uint32_t id = Chaine(1);
        const uint32_t taille = E(id)->GetTaille();
        Outil(1515);
        EXPECT_EQ(Clic(k.clic), 0);
        EXPECT_EQ(Longueurs(id), k.longueurs);
        EXPECT_PROCHE(L(id)->GetOrigineStockee(), k.origine);
        // Each removal leaves one sub-dimension less, 64 bytes, and this holds for the merge in
        // the middle as well.
        EXPECT_EQ(E(id)->GetTaille(), taille - 64) << "the record shrinks";
    }
    // A dimension of one sub-dimension keeps its points.
    Outil(1515);
    const uint32_t id = base().GetNbElem();
    // Each chain above was cut down to one sub-dimension, so whichever one this click finds,
    // removing a point must be refused.
    EXPECT_EQ(Clic(P(0, 500)), -1);
    EXPECT_EQ(Longueurs(id), (std::vector<double>{300}));
    // Undoing a removal gives a point back and takes no dimension away, so the number expected
    // after the undo is the present one and not 0.
    ExpectUndoRedoSaveReopen(Vivants(CotationL::kType).size());
}

// ---- As a user reaches them: menus, palettes, prompts and the mouse in the window

namespace souris {

struct OutilMenu {
    CommandNumber commande;
    int etapes; // the click steps that have a prompt
};
// 1513 is left out, since no menu or palette offers it. 1508 has five prompts, one for each of its
// clicks.
const OutilMenu kOutils[] = {
    {1500, 3}, {1501, 3}, {1502, 3}, {1503, 3}, {1504, 2}, {1505, 2},
    {1506, 2}, {1507, 2}, {1508, 5}, {1509, 2}, {1510, 2}, {1511, 3},
    {1512, 3}, {1514, 3}, {1515, 1}, {1516, 3}, {1517, 3}, {1518, 3},
};

// The box is written with each record and can be out of date, so it is computed first; that way a
// drawn document and one just read can be compared byte for byte.
std::string Elements(BaseDD& base) {
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        base.GetElem(id)->CalculEncombrement();
    base.Unlock();
    return BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, BaseDD::kTagElements); });
}

TEST(CotationsALaSouris, EveryDimensionCommandIsInTheToolsMenuAndBothPalettesWithItsPrompts) {
    // With the controls' library, which makes the families' palettes.
    Harness::Options options;
    options.libraries = {LaunchUI};
    Harness h{options};
    TKorDoc& d = h.newDocument();
    TWindow* palette = PaletteFamille(d, 1014);
    ASSERT_NE(palette, nullptr);
    framework::SetupMenus();
    for (const OutilMenu& o : kOutils) {
        SCOPED_TRACE(o.commande);
        const auto place = gMenuBar->FindCommand(o.commande);
        ASSERT_TRUE(place);
        EXPECT_EQ(gMenuBar->BarMenuOf(place->first), 4) << "the Tools menu";
        EXPECT_TRUE(gMenuBar->IsEnabled(o.commande));
        // GetTexte gives "?" where a step has no prompt, so each step listed in the table is asked
        // for.
        for (int etape = 0; etape < o.etapes; ++etape)
            EXPECT_NE(Fonction::GetTexte(uint32_t(o.commande), etape), "?") << "step " << etape;
        TPictButton* bouton = Bouton(palette, o.commande);
        ASSERT_NE(bouton, nullptr);
        EXPECT_TRUE(bouton->HasPicture());
        Presser(bouton);
        h.drain();
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(o.commande));
        // The line shows the command's number in brackets and then the prompt of its first step.
        EXPECT_EQ(d.GetMessageLigne(), "(" + std::to_string(o.commande) + ") " +
                                           Fonction::GetTexte(uint32_t(o.commande), 0));
    }
    EXPECT_EQ(gMenuBar->FindCommand(1513), std::nullopt);
    h.post(11);
    TKorDoc* page = h.front();
    ASSERT_TRUE(page && page->IsLayout());
    // The page is a document of its own with its own palette window, so the one found above cannot
    // be used for it.
    TWindow* outilsPage = PaletteFamille(*page, 1014);
    ASSERT_NE(outilsPage, nullptr);
    for (const OutilMenu& o : kOutils)
        EXPECT_NE(Bouton(outilsPage, o.commande), nullptr) << o.commande;
}

TEST(CotationsALaSouris, DimensionsDrawnWithTheMouseAreSavedAndReopenedAsTheyAre) {
    Harness h;
    TKorDoc& d = h.newDocument();
    d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    BaseDD& base = *d.GetBase();

    // A linear dimension, then a chain ended by a double click and placed above its last point.
    h.post(1500);
    EXPECT_EQ(d.GetMessageLigne(), "(1500) " + Fonction::GetTexte(1500, 0));
    h.click(P(0, 0));
    h.click(P(300000, 0));
    h.moveTo(P(150000, 60000));
    h.click(P(150000, 60000));
    ASSERT_EQ(base.GetNbElem(), 1u);
    auto* c = dynamic_cast<CotationL*>(base.GetElem(1));
    base.Unlock();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->GetNbSousCotL(), 1u);
    TDessin* dessin = d.Fenetres().GetKorView()->GetDessin();
    // The size of one screen pixel in the drawing's units, from its scale. A mouse click falls on
    // a whole pixel, so each end of the dimension can be off by about one, hence the tolerance of
    // two.
    const double pixel = double(dessin->denominateur) / double(dessin->numerateur);
    EXPECT_NEAR(c->GetSousCotL(1)->fLongueur, 300000, 2 * pixel);

    h.post(1502);
    h.click(P(0, -100000));
    h.click(P(100000, -100000));
    // The double click gives the chain its third point and ends it, so the next click is already
    // the position. That one is straight above this point, which makes the chain measure along x.
    h.doubleClick(P(250000, -100000));
    h.click(P(250000, -40000));
    ASSERT_EQ(base.GetNbElem(), 2u);
    c = dynamic_cast<CotationL*>(base.GetElem(2));
    base.Unlock();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetNbSousCotL(), 2u);
    h.drain();
#ifdef KOR_ARTEFACTS
    // Only in builds that define the folder, and only when there is an off-screen image to save;
    // the test itself does not depend on the picture.
    if (const auto* image = dessin->GetHorsEcran()) {
        std::filesystem::create_directories(KOR_ARTEFACTS);
        image->SavePng(std::filesystem::path(KOR_ARTEFACTS) / "dimension-tools.png");
    }
#endif

    // Taken before the close, which does away with the base it is read from.
    const std::string avant = Elements(base);
    TempFolder dossier;
    h.save(32, dossier.Path() / "cotes.kor");
    h.post(doc_commands::kClose);
    ASSERT_EQ(h.documentCount(), 0u);
    TKorDoc* relu = h.open(dossier.Path() / "cotes.kor");
    ASSERT_NE(relu, nullptr);
    EXPECT_TRUE(Elements(*relu->GetBase()) == avant);
}

} // namespace souris

} // namespace
