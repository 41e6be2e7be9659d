// The room tools and the contour edits, in the plan (work plane z = 0, one metre = 100000 model
// units): rooms by corners and between walls with their areas and volumes worked out by hand,
// their clipboard text and labels; the vertex move, insert and remove in place; the split and
// the cut of contours into pieces; each one undo step; then every command from the Tools menu and
// the tool palette, and rooms and edits made with the mouse saved and reopened as they are.

// Before the drafting test helpers, whose Texte function would hide the element class.
#include "elements/drafting/Texte.h"
#include "support/app/BoutonsPalette.h"

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/TraceOutilsSupport.h"

#include "app/TableCommandes.h"
#include "elements/drafting/Contour.h"
#include "foundation/Messages.h"
#include "model/elements/Historique.h"
#include "model/services/Questions.h"
#include "model/settings/ContourParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "support/TempFolder.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

#include <cmath>
#include <string>
#include <vector>

using namespace boutons_palette;

namespace {

using namespace trace_tests;

constexpr double kM = 100000; // one metre

// The one-button question window counted and the two-button one answered OK, for the life of
// the object.
class Questions {
public:
    Questions() : fAvant1(gQuestionWindow1), fAvant2(gQuestionWindow2) {
        sUn = 0;
        sDeux = 0;
        sTexte.clear();
        gQuestionWindow1 = [](const std::string& text) {
            ++sUn;
            sTexte = text;
        };
        gQuestionWindow2 = [](const std::string&) {
            ++sDeux;
            return kQuestionOK;
        };
    }
    ~Questions() {
        gQuestionWindow1 = fAvant1;
        gQuestionWindow2 = fAvant2;
    }
    Questions(const Questions&) = delete;
    Questions& operator=(const Questions&) = delete;
    static inline int sUn = 0;
    static inline int sDeux = 0;
    static inline std::string sTexte;

private:
    QuestionWindow1 fAvant1;
    QuestionWindow2 fAvant2;
};

// The number in a measure's text ("12.00 m2" gives 12), NaN when there is none.
double Nombre(const std::string& texte) {
    size_t i = texte.find_first_of("0123456789");
    if (i == std::string::npos) return std::nan("");
    std::string n;
    for (; i < texte.size() &&
           (std::isdigit(uint8_t(texte[i])) || texte[i] == '.' || texte[i] == ',');
         ++i)
        n += texte[i] == ',' ? '.' : texte[i];
    return std::stod(n);
}

class OutilsPiece : public OutilsDeTrace {
protected:
    OutilsPiece() { contour = doc->GetPreferences()->GetContourParam(); }
    Contour* Ct(uint32_t id) { return dynamic_cast<Contour*>(E(id)); }
    ContourPiece* Pc(uint32_t id) { return dynamic_cast<ContourPiece*>(E(id)); }
    ::Texte* T(uint32_t id) { return dynamic_cast<::Texte*>(E(id)); }
    std::vector<XPoint3> Sommets(uint32_t id) {
        std::vector<XPoint3> p;
        Contour* c = Ct(id);
        for (uint32_t i = 0; c && i < c->GetNbPt(); ++i)
            p.push_back(c->GetPtStocke(i));
        return p;
    }
    void ExpectSommets(uint32_t id, const std::vector<XPoint3>& attendus) {
        const std::vector<XPoint3> p = Sommets(id);
        ASSERT_EQ(p.size(), attendus.size());
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_PROCHE(p[i], attendus[i]) << "vertex " << i;
    }
    // A contour through the points, made with the contour tool (1605) and the double click;
    // with the history switch off it keeps no history. Its ID.
    uint32_t Trace(const std::vector<XPoint3>& points, bool ferme, bool histoire) {
        auto* snap = doc->GetPreferences()->GetPrefSnap();
        const uint8_t avant = snap->fSwitch[PrefSnap::kHist];
        snap->fSwitch[PrefSnap::kHist] = histoire ? 1 : 0;
        contour->fFerme = ferme ? 1 : 0;
        Outil(1605);
        for (const XPoint3& p : points)
            Clic(p);
        Clic(points.back());
        snap->fSwitch[PrefSnap::kHist] = avant;
        contour->fFerme = 1;
        return base().GetNbElem();
    }
    static std::string Presse() { return QGuiApplication::clipboard()->text().toStdString(); }
    ContourParam* contour = nullptr;
};

// ---- Rooms

TEST_F(OutilsPiece, ARoomByCornersPutsItsAreaAndVolumeOnTheClipboardAndIsLabelledAtTheNextClick) {
    // A room of 4 m by 3 m: 12 m2, and 30 m3 under the 2.5 m of the settings; drawn
    // anticlockwise (normal up) and clockwise (normal down: the label still faces up).
    struct Cas {
        int16_t commande;
        bool horaire;
    };
    for (const Cas cas : {Cas{1607, false}, Cas{1617, true}}) {
        SCOPED_TRACE(cas.commande);
        Questions questions;
        QGuiApplication::clipboard()->setText("before");
        Outil(cas.commande);
        std::vector<XPoint3> coins = {P(0, 0), P(4 * kM, 0), P(4 * kM, 3 * kM), P(0, 3 * kM)};
        if (cas.horaire) std::swap(coins[1], coins[3]);
        const uint32_t avant = base().GetNbElem();
        const uint32_t undo = NbUndo();
        // A corner off the plane is not asked about.
        coins[2].z = 100;
        for (const XPoint3& p : coins)
            EXPECT_EQ(Clic(p), 0);
        EXPECT_EQ(base().GetNbElem(), avant);
        EXPECT_EQ(Clic(coins.back()), 0) << "the double click closes the room";
        EXPECT_EQ(Questions::sDeux, 0);
        ASSERT_EQ(base().GetNbElem(), avant + 1);
        const uint32_t id = avant + 1;
        ContourPiece* room = Pc(id);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetType(), ContourPiece::kType);
        EXPECT_TRUE(room->EstFerme());
        EXPECT_EQ(room->Is(Contour::kRempli), cas.commande == 1617);
        EXPECT_TRUE(room->Is(Contour::kOption));
        EXPECT_EQ(FonctionHisto(id), 1607u);
        EXPECT_EQ(room->GetNbPt(), 4u);
        EXPECT_NEAR(room->GetSurface(nullptr), 12.0, 1e-3);
        EXPECT_NEAR(room->GetHauteurMoyenne(), 250000, 1e-9);
        EXPECT_EQ(std::string(room->GetTexteBase()), std::string(contour->fNom.Text()));
        // The clipboard: the area, a tab, the volume, and nothing else.
        const std::string presse = Presse();
        const size_t tab = presse.find('\t');
        ASSERT_NE(tab, std::string::npos) << presse;
        EXPECT_EQ(presse.find('\t', tab + 1), std::string::npos);
        EXPECT_NEAR(Nombre(presse.substr(0, tab)), 12.0, 1e-9) << presse;
        EXPECT_NEAR(Nombre(presse.substr(tab + 1)), 30.0, 1e-9) << presse;

        // The label at the next click, in the same undo step.
        EXPECT_EQ(Clic(P(2 * kM, 1 * kM)), 0);
        ASSERT_EQ(base().GetNbElem(), avant + 2);
        ::Texte* label = T(avant + 2);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(FonctionHisto(avant + 2), 1607u);
        char attendu[ContourPiece::kTailleTexte] = {};
        ASSERT_TRUE(Pc(id)->GenererTexte(attendu));
        EXPECT_EQ(label->GetCharTexte(), std::string(attendu));
        Historique* h = nullptr;
        ASSERT_EQ(label->GetHistorique(&h), 0);
        XVecteur3 n;
        h->GetVec(&n, 1, &base());
        EXPECT_GT(n.z, 0) << "the label faces up";
        PntC reference;
        h->GetPntC(&reference, 3);
        EXPECT_EQ(reference.GetId1(), id);
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u)) << "room and label: one undo step";
        // The tool is back at its first corner.
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    }
    // Undone, the last room goes with its label.
    const uint32_t n = base().GetNbElem();
    doc->DoMenuChoice(10101);
    EXPECT_EQ(base().GetNbElem(), n - 2);
}

TEST_F(OutilsPiece, ALabelFollowsTheRoomAndTheLabelToolLabelsAnyRoom) {
    Outil(1607);
    for (const XPoint3& p : {P(0, 0), P(2 * kM, 0), P(2 * kM, 2 * kM), P(0, 2 * kM)})
        Clic(p);
    Clic(P(0, 2 * kM));
    Clic(P(1 * kM, 1 * kM));
    ASSERT_EQ(base().GetNbElem(), 2u);
    // 4 m2 under 2.5 m: 10 m3; under 3 m: 12 m3. The label is worked out from the room again.
    Pc(1)->SetTexteBase("^S / ^V");
    Pc(1)->SetHauteurMoyenne(300000);
    ASSERT_EQ(T(2)->ExecuteHistos(), 0);
    const std::string texte = T(2)->GetCharTexte();
    const size_t barre = texte.find(" / ");
    ASSERT_NE(barre, std::string::npos) << texte;
    EXPECT_NEAR(Nombre(texte.substr(0, barre)), 4.0, 1e-9) << texte;
    EXPECT_NEAR(Nombre(texte.substr(barre)), 12.0, 1e-9) << texte;

    // The label tool: a click on the room's side, the label at the very same place.
    Outil(1606);
    const uint32_t undo = NbUndo();
    EXPECT_EQ(Clic(P(2 * kM, 1 * kM)), 0);
    EXPECT_EQ(base().GetNbElem(), 2u);
    EXPECT_EQ(Clic(P(2 * kM, 1 * kM)), 0);
    ASSERT_EQ(base().GetNbElem(), 3u);
    EXPECT_EQ(T(3)->GetCharTexte(), texte);
    EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
    // Nothing to label: refused with the failure message.
    EXPECT_NE(Clic(P(10 * kM, 10 * kM)), 0);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(Fonction::kMessageEchec));
    EXPECT_EQ(base().GetNbElem(), 3u);
    // Undone, the label alone goes.
    doc->DoMenuChoice(10101);
    EXPECT_EQ(base().GetNbElem(), 2u);
}

TEST_F(OutilsPiece, TheRoomBetweenFourWallsIsFoundWithItsAreaAndPlacedWithItsLabel) {
    // Walls 20 cm thick around the inside [0, 5 m] x [0, 4 m]: 20 m2, 50 m3.
    MurBoite(-20000, -20000, 5 * kM + 20000, 0);
    MurBoite(-20000, 4 * kM, 5 * kM + 20000, 4 * kM + 20000);
    MurBoite(-20000, 0, 0, 4 * kM);
    MurBoite(5 * kM, 0, 5 * kM + 20000, 4 * kM);
    for (const int16_t commande : {1608, 1618}) {
        SCOPED_TRACE(commande);
        Outil(commande);
        const uint32_t avant = base().GetNbElem();
        EXPECT_EQ(Clic(P(1 * kM, 1 * kM)), 0);
        EXPECT_EQ(Clic(P(8 * kM, 7 * kM)), 0);
        ASSERT_EQ(base().GetNbElem(), avant + 1);
        ContourPiece* room = Pc(avant + 1);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(FonctionHisto(avant + 1), uint32_t(commande));
        EXPECT_EQ(room->Is(Contour::kRempli), commande == 1618);
        EXPECT_NEAR(room->GetSurface(nullptr), 20.0, 1e-3);
        // Every vertex on the inside faces of the walls.
        for (const XPoint3& s : Sommets(avant + 1)) {
            const bool surBord = std::abs(s.x) < 1 || std::abs(s.x - 5 * kM) < 1 ||
                                 std::abs(s.y) < 1 || std::abs(s.y - 4 * kM) < 1;
            EXPECT_TRUE(surBord) << s.x << ", " << s.y;
        }
        const std::string presse = Presse();
        const size_t tab = presse.find('\t');
        ASSERT_NE(tab, std::string::npos);
        EXPECT_NEAR(Nombre(presse.substr(0, tab)), 20.0, 1e-9) << presse;
        EXPECT_NEAR(Nombre(presse.substr(tab + 1)), 50.0, 1e-9) << presse;
        EXPECT_EQ(Clic(P(2 * kM, 2 * kM)), 0);
        ASSERT_EQ(base().GetNbElem(), avant + 2);
        ASSERT_NE(T(avant + 2), nullptr);
    }
}

// ---- Vertex edits

TEST_F(OutilsPiece, VerticesAreMovedInsertedAndRemovedInPlaceEachAsOneUndoStep) {
    Questions questions;
    const uint32_t id = Trace({P(0, 0), P(kM, 0), P(kM, kM), P(0, kM)}, true, false);
    ASSERT_EQ(id, 1u);
    ASSERT_EQ(FonctionHisto(id), 0u);
    struct Cas {
        const char* quoi;
        int16_t commande;
        std::vector<XPoint3> clics;
        std::vector<XPoint3> sommets; // after the edit
    };
    const Cas cas[] = {
        {"move the vertex nearest the click",
         1610,
         {P(kM - 50, kM + 30), P(1.5 * kM, 1.5 * kM)},
         {P(0, 0), P(kM, 0), P(1.5 * kM, 1.5 * kM), P(0, kM)}},
        {"insert in the first side",
         1611,
         {P(0.5 * kM, 40), P(0.5 * kM, -0.5 * kM)},
         {P(0, 0), P(0.5 * kM, -0.5 * kM), P(kM, 0), P(1.5 * kM, 1.5 * kM), P(0, kM)}},
        {"insert in the closing side: after the last",
         1611,
         {P(-40, 0.5 * kM), P(-kM, 0.5 * kM)},
         {P(0, 0), P(0.5 * kM, -0.5 * kM), P(kM, 0), P(1.5 * kM, 1.5 * kM), P(0, kM),
          P(-kM, 0.5 * kM)}},
        {"remove",
         1612,
         {P(0.5 * kM, -0.5 * kM + 20)},
         {P(0, 0), P(kM, 0), P(1.5 * kM, 1.5 * kM), P(0, kM), P(-kM, 0.5 * kM)}},
        {"remove down to a triangle",
         1612,
         {P(-kM, 0.5 * kM)},
         {P(0, 0), P(kM, 0), P(1.5 * kM, 1.5 * kM), P(0, kM)}},
        {"remove", 1612, {P(kM, 0)}, {P(0, 0), P(1.5 * kM, 1.5 * kM), P(0, kM)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Outil(c.commande);
        const uint32_t undo = NbUndo();
        const std::vector<XPoint3> avant = Sommets(id);
        for (const XPoint3& p : c.clics)
            EXPECT_EQ(Clic(p), 0);
        EXPECT_EQ(base().GetNbElem(), 1u) << "the same contour, changed in place";
        ExpectSommets(id, c.sommets);
        EXPECT_TRUE(Ct(id)->EstFerme());
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
        // Undone and redone.
        doc->DoMenuChoice(10101);
        ExpectSommets(id, avant);
        doc->DoMenuChoice(10102);
        ExpectSommets(id, c.sommets);
    }
    // A triangle keeps its vertices.
    const uint32_t undo = NbUndo();
    EXPECT_NE(Clic(P(0, kM)), 0);
    ExpectSommets(id, {P(0, 0), P(1.5 * kM, 1.5 * kM), P(0, kM)});
    EXPECT_EQ(NbUndo(), undo) << "no empty undo step";
    EXPECT_EQ(Questions::sUn, 0);

    // A contour that keeps its history is refused with message 157, unchanged.
    const uint32_t histo =
        Trace({P(5 * kM, 0), P(6 * kM, 0), P(6 * kM, kM), P(5 * kM, kM)}, true, true);
    ASSERT_EQ(FonctionHisto(histo), 1600u);
    for (const int16_t commande : {1610, 1611, 1612}) {
        SCOPED_TRACE(commande);
        Outil(commande);
        const int avant = Questions::sUn;
        EXPECT_NE(Clic(P(6 * kM, kM)), 0);
        EXPECT_EQ(Questions::sUn, avant + 1);
        EXPECT_EQ(Questions::sTexte, GetKorMessage(157));
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0) << "back at its pick";
        ExpectSommets(histo, {P(5 * kM, 0), P(6 * kM, 0), P(6 * kM, kM), P(5 * kM, kM)});
    }
}

TEST_F(OutilsPiece, ContoursAreSplitAndCutIntoPiecesThatReplaceThemAsOneUndoStep) {
    // A closed hexagon of vertices k at 60k degrees, radius 1 m.
    std::vector<XPoint3> hexagone;
    for (int k = 0; k < 6; ++k)
        hexagone.push_back(P(kM * std::cos(k * M_PI / 3), kM * std::sin(k * M_PI / 3)));
    const std::vector<XPoint3> ouvert = {P(0, 5 * kM), P(kM, 5 * kM), P(2 * kM, 6 * kM),
                                         P(3 * kM, 5 * kM), P(4 * kM, 5 * kM)};
    struct Cas {
        const char* quoi;
        bool ferme;
        int16_t commande;
        std::vector<int> clics; // vertex numbers
        std::vector<int> a, b;  // the pieces' vertices; none: refused
    };
    const Cas cas[] = {
        {"cut the hexagon from 4 to 1", true, 1621, {4, 1}, {4, 5, 0, 1}, {1, 2, 3, 4}},
        {"cut the hexagon from 0 to 3", true, 1621, {0, 3}, {0, 1, 2, 3}, {3, 4, 5, 0}},
        {"neighbours do not cut", true, 1621, {2, 3}, {}, {}},
        {"the first and last of a closed outline are neighbours", true, 1621, {5, 0}, {}, {}},
        {"split an open contour at its middle", false, 1620, {2}, {0, 1, 2}, {2, 3, 4}},
        {"not at its first vertex", false, 1620, {0}, {}, {}},
        {"nor at its last", false, 1620, {4}, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::vector<XPoint3>& points = c.ferme ? hexagone : ouvert;
        // The contours of the cases before are out of the way.
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id)
            if (!E(id)->Is(ElemBase::kMort)) E(id)->Tuer(0);
        const uint32_t source = Trace(points, c.ferme, true);
        Outil(c.commande);
        const uint32_t undo = NbUndo();
        int16_t code = 0;
        for (int v : c.clics)
            code = Clic(points[size_t(v)] + XVecteur3(30, -20, 0));
        if (c.a.empty()) {
            EXPECT_NE(code, 0);
            EXPECT_EQ(base().GetNbElem(), source);
            EXPECT_FALSE(E(source)->Is(ElemBase::kMort));
            EXPECT_EQ(NbUndo(), undo);
            continue;
        }
        EXPECT_EQ(code, 0);
        ASSERT_EQ(base().GetNbElem(), source + 2);
        for (const auto& [id, sommets] : {std::pair{source + 1, c.a}, std::pair{source + 2, c.b}}) {
            std::vector<XPoint3> attendus;
            for (int v : sommets)
                attendus.push_back(points[size_t(v)]);
            ExpectSommets(id, attendus);
            EXPECT_EQ(Ct(id)->EstFerme(), c.ferme);
            EXPECT_EQ(FonctionHisto(id), 1621u);
        }
        // The source is dead from the pieces' birth on.
        EXPECT_TRUE(E(source)->Is(ElemBase::kMort));
        EXPECT_EQ(E(source)->GetDeces(), E(source + 1)->GetNaissance());
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
        // Undone, the source comes back alone.
        doc->DoMenuChoice(10101);
        EXPECT_EQ(base().GetNbElem(), source);
        EXPECT_FALSE(E(source)->Is(ElemBase::kMort));
        doc->DoMenuChoice(10102);
        EXPECT_EQ(base().GetNbElem(), source + 2);
    }
}

// ---- As a user reaches them

const CommandNumber kCommandes[] = {1607, 1617, 1608, 1618, 1606, 1610, 1611, 1612, 1620, 1621};

TEST(PiecesALaSouris, EveryCommandIsInTheToolsMenuAndThePaletteWithAPromptForEachClick) {
    Harness h;
    TKorDoc& d = h.newDocument();
    TWindow* palette = PaletteFamille(d, 1048);
    ASSERT_NE(palette, nullptr);
    framework::SetupMenus();
    for (CommandNumber n : kCommandes) {
        SCOPED_TRACE(n);
        const auto place = gMenuBar->FindCommand(n);
        ASSERT_TRUE(place);
        EXPECT_EQ(gMenuBar->BarMenuOf(place->first), 4) << "the Tools menu";
        EXPECT_TRUE(gMenuBar->IsEnabled(n));
        TPictButton* bouton = Bouton(palette, n);
        ASSERT_NE(bouton, nullptr);
        EXPECT_TRUE(bouton->HasPicture());
        Presser(bouton);
        h.drain();
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(n));
        EXPECT_EQ(d.GetMessageLigne(),
                  "(" + std::to_string(n) + ") " + Fonction::GetTexte(uint32_t(n), 0));
    }
    // A prompt for every click step.
    struct Etapes {
        CommandNumber n;
        int32_t etapes;
    };
    for (const Etapes e :
         {Etapes{1607, 3}, Etapes{1617, 3}, Etapes{1608, 3}, Etapes{1618, 3}, Etapes{1606, 2},
          Etapes{1610, 2}, Etapes{1611, 2}, Etapes{1612, 1}, Etapes{1620, 1}, Etapes{1621, 2}})
        for (int32_t k = 0; k < e.etapes; ++k)
            EXPECT_NE(Fonction::GetTexte(uint32_t(e.n), k), "?") << e.n << " step " << k;
    // The contour edits are in the page layouts' contour palette too.
    h.post(11);
    TKorDoc* page = h.front();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsLayout());
    for (CommandNumber n : {1610, 1611, 1612, 1620, 1621})
        EXPECT_NE(Bouton(PaletteFamille(*page, 1048), n), nullptr) << n;
}

std::string Elements(BaseDD& base) {
    return BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, BaseDD::kTagElements); });
}

TEST(PiecesALaSouris, RoomsLabelsAndEditedContoursDrawnWithTheMouseAreSavedAndReopenedAsTheyAre) {
    Harness h;
    TKorDoc& d = h.newDocument();
    auto* snap = d.GetPreferences()->GetPrefSnap();
    BaseDD& base = *d.GetBase();
    // A room and its label (the view shows 20 pixels a metre around the origin).
    snap->fSwitch[PrefSnap::kHist] = 1;
    h.post(1607);
    for (const XPoint3& p : {P(0, 0), P(3 * kM, 0), P(3 * kM, 2 * kM)})
        h.click(p);
    h.doubleClick(P(0, 2 * kM));
    h.click(P(kM, kM));
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_EQ(dynamic_cast<ContourPiece*>(base.GetElem(1))->GetNbPt(), 4u);
    EXPECT_NE(dynamic_cast<::Texte*>(base.GetElem(2)), nullptr);
    base.Unlock();
    // A contour without history given a fifth vertex, and a hexagon cut in two.
    snap->fSwitch[PrefSnap::kHist] = 0;
    h.post(1605);
    for (const XPoint3& p : {P(-3 * kM, -2 * kM), P(-2 * kM, -2 * kM), P(-2 * kM, -kM)})
        h.click(p);
    h.doubleClick(P(-3 * kM, -kM));
    ASSERT_EQ(base.GetNbElem(), 3u);
    h.post(1611);
    h.click(P(-2.5 * kM, -2 * kM));
    h.click(P(-2.5 * kM, -2.5 * kM));
    EXPECT_EQ(dynamic_cast<Contour*>(base.GetElem(3))->GetNbPt(), 5u);
    base.Unlock();
    snap->fSwitch[PrefSnap::kHist] = 1;
    h.post(1614);
    h.click(P(-1.5 * kM, 3 * kM));
    h.click(P(-0.5 * kM, 3 * kM));
    ASSERT_EQ(base.GetNbElem(), 4u);
    h.post(1621);
    h.click(P(-0.5 * kM, 3 * kM));
    h.click(P(-2.5 * kM, 3 * kM));
    ASSERT_EQ(base.GetNbElem(), 6u);
    EXPECT_TRUE(base.GetElem(4)->Is(ElemBase::kMort));
    EXPECT_EQ(dynamic_cast<Contour*>(base.GetElem(5))->GetNbPt(), 4u);
    EXPECT_EQ(dynamic_cast<Contour*>(base.GetElem(6))->GetNbPt(), 4u);
    base.Unlock();
    h.drain();

    // A record read has its box to be worked out again; drawn, the one in memory has it done.
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        base.GetElem(id)->FlagON(ElemBase::kBoitePerimee);
    base.Unlock();
    const std::string avant = Elements(base);
    TempFolder dossier;
    h.save(32, dossier.Path() / "pieces.kor");
    h.post(doc_commands::kClose);
    ASSERT_EQ(h.documentCount(), 0u);
    TKorDoc* relu = h.open(dossier.Path() / "pieces.kor");
    ASSERT_NE(relu, nullptr);
    EXPECT_TRUE(Elements(*relu->GetBase()) == avant);
}

} // namespace
