// Reshaping walls and slabs in place, stretching by a lasso, and the mesh tool, driven through the
// document's command road with the clicks delivered as the mouse road delivers them, and once
// with the mouse on the document window. Corners are worked out by hand: a wall drawn from S to E
// 20000 thick about its line, with the work plane's normal (0, 0, 1), has its face 0 on the left
// of S -> E (corners 0 and 1), its face 2 on the right (corners 2 and 3), its face 1 at E and its
// face 3 at S; its bottom at z = -100000, its top 250000 higher.

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/TraceOutilsSupport.h"
#include "app/VuesDocument.h"
#include "support/app/BoutonsPalette.h"

#include "app/KorView.h"
#include "app/TableCommandes.h"
#include "elements/building/Action.h"
#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "model/elements/ElemRelation.h"
#include "model/elements/Historique.h"
#include "model/settings/BlocParam.h"
#include "model/settings/ElargirBlocParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "tools/remodelage/FoncDeformerBloc.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>

using namespace boutons_palette;

namespace {

using namespace trace_tests;

constexpr double kZ = -100000;
constexpr double kH = 250000;

::testing::AssertionResult Proches(const char* ea, const char* eb, const XPoint3& a,
                                   const XPoint3& b) {
    if (std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 &&
        std::fabs(a.z - b.z) <= 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ea << " = (" << a.x << ", " << a.y << ", " << a.z << "), " << eb << " = (" << b.x
           << ", " << b.y << ", " << b.z << ")";
}
#define EXPECT_COIN(a, b) EXPECT_PRED_FORMAT2(Proches, a, b)

// The four bottom corners at z given in plan.
std::vector<XPoint3> Plan(std::initializer_list<std::pair<double, double>> xy, double z = kZ) {
    std::vector<XPoint3> out;
    for (const auto& [x, y] : xy)
        out.emplace_back(x, y, z);
    return out;
}

class Remodelage : public OutilsDeTrace {
protected:
    Remodelage() {
        bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(kH);
        bloc->fBase.Set(kZ);
        bloc->fAlignement = BlocParam::kCentre;
        bloc->fRaccordDebut = BlocParam::kSansRaccord;
        bloc->fRaccordFin = BlocParam::kSansRaccord;
        elargir = doc->GetPreferences()->GetElargirBlocParam();
        elargir->fElargir.Set(10000);
        // The lasso spans z from -200000 to 400000.
        SelectParam* select = doc->GetPreferences()->GetSelectParam();
        select->fNiveau2.Set(-200000);
        select->fNiveau1.Set(600000);
    }

    // A wall by the wall tool from s to e; its ID.
    uint32_t MurOutil(const XPoint3& s, const XPoint3& e) {
        Outil(1000);
        clic_outil::Cliquer(*doc, s);
        clic_outil::Cliquer(*doc, e);
        return Vivants(Bloc::kType).back();
    }
    Bloc& B(uint32_t id) {
        auto* b = dynamic_cast<Bloc*>(E(id));
        EXPECT_NE(b, nullptr) << id;
        return *b;
    }
    void ExpectCoins(uint32_t id, const std::vector<XPoint3>& bas, double hauteur = kH) {
        SCOPED_TRACE(testing::Message() << "block " << id);
        Bloc& b = B(id);
        for (int i = 0; i < 4; ++i) {
            EXPECT_COIN(b.GetPtBas(i), bas[size_t(i)]) << "bottom " << i;
            EXPECT_COIN(b.GetPtHaut(i), bas[size_t(i)] + XVecteur3(0, 0, hauteur)) << "top " << i;
        }
    }
    // An opening without history through the wall along x whose faces are y = y0 and y = y1,
    // from x0 to x1 and z0 to z1; its ID.
    uint32_t Ouverture(uint32_t mur, double x0, double x1, double y0, double y1, double z0,
                       double z1) {
        const XPoint3 bas[4] = {XPoint3(x0, y0, z0), XPoint3(x1, y0, z0), XPoint3(x1, y1, z0),
                                XPoint3(x0, y1, z0)};
        const XPoint3 haut[4] = {XPoint3(x0, y0, z1), XPoint3(x1, y0, z1), XPoint3(x1, y1, z1),
                                 XPoint3(x0, y1, z1)};
        void* place = base().GetNouveau(uint32_t(sizeof(Ouv)));
        EXPECT_NE(place, nullptr);
        auto* o = ::new (place) Ouv;
        o->SetTaille(sizeof(Ouv));
        ElemBase* b = base().GetElem(mur);
        o->IOuv(bas, haut, &base(), param(), b->GetLastEnfantID(), mur);
        EXPECT_EQ(base().AjouterElement(o, 1, 0), 0);
        base().Unlock();
        base().GetElem(mur)->MiseAJourFamille(1);
        base().Unlock();
        return base().GetNbElem();
    }
    void ExpectOuv(uint32_t id, double x0, double x1, double y0, double y1) {
        SCOPED_TRACE(testing::Message() << "opening " << id);
        auto* o = dynamic_cast<Ouv*>(E(id));
        ASSERT_NE(o, nullptr);
        EXPECT_COIN(o->GetPtBas(0), XPoint3(x0, y0, o->GetPtBas(0).z));
        EXPECT_COIN(o->GetPtBas(1), XPoint3(x1, y0, o->GetPtBas(1).z));
        EXPECT_COIN(o->GetPtBas(2), XPoint3(x1, y1, o->GetPtBas(2).z));
        EXPECT_COIN(o->GetPtBas(3), XPoint3(x0, y1, o->GetPtBas(3).z));
    }
    // Every element as it is written, without the flags that only say what is stale or where
    // it was drawn last (a box to compute, display lists, in the drawing, in the clip).
    std::vector<std::string> Records() {
        constexpr uint32_t kVolatils =
            ElemBase::kModifie | ElemBase::kAffDessin | ElemBase::kAffClip | ElemBase::kCree;
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id) {
            ElemBase* e = base().GetElem(id);
            const uint32_t flags = e->GetFlags();
            e->FlagOFF(kVolatils);
            records.push_back(BytesWrittenBy([&](TKorFile* f) { return e->Write(f); }));
            e->FlagON(flags & kVolatils);
        }
        base().Unlock();
        return records;
    }
    // The history of element id.
    Historique* Histo(uint32_t id) {
        Historique* h = nullptr;
        E(id)->GetHistorique(&h);
        return h;
    }
    double Param(uint32_t id, uint32_t i) {
        double x = 0;
        EXPECT_EQ(Histo(id)->GetParam(&x, i), 0);
        return x;
    }

    BlocParam* bloc = nullptr;
    ElargirBlocParam* elargir = nullptr;
};

// ---- One click: widths and faces moved by the settings

TEST_F(Remodelage, EachOneClickCommandChangesTheFaceClickedByTheSettingsAsOneUndoStep) {
    struct Cas {
        const char* nom;
        int16_t commande;
        double distance;
        XPoint3 clic;
        std::vector<XPoint3> bas;
        int32_t face;
    };
    // The wall from (0, 0) to (400000, 0): y from -10000 (face 2) to 10000 (face 0).
    const Cas cas[] = {
        {"face 0 pushed out", 1007, 10000, P(200000, 10000),
         Plan({{0, 20000}, {400000, 20000}, {400000, -10000}, {0, -10000}}), 0},
        {"face 0 pulled in", 1013, 10000, P(200000, 10000),
         Plan({{0, 0}, {400000, 0}, {400000, -10000}, {0, -10000}}), 0},
        {"face 2 pushed out", 1007, 5000, P(100000, -10000),
         Plan({{0, 10000}, {400000, 10000}, {400000, -15000}, {0, -15000}}), 2},
        {"the end lengthened", 1007, 10000, P(400000, 3000),
         Plan({{0, 10000}, {410000, 10000}, {410000, -10000}, {0, -10000}}), 1},
        {"width 50000 from face 2", 1008, 50000, P(200000, -10000),
         Plan({{0, 40000}, {400000, 40000}, {400000, -10000}, {0, -10000}}), 2},
        {"width 20000 from face 0 keeps the wall", 1008, 20000, P(200000, 10000),
         Plan({{0, 10000}, {400000, 10000}, {400000, -10000}, {0, -10000}}), 0},
        {"width 50000 about the middle", 1019, 50000, P(200000, 10000),
         Plan({{0, 25000}, {400000, 25000}, {400000, -25000}, {0, -25000}}), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
        const std::vector<std::string> avant = Records();
        const uint32_t undo = NbUndo();
        elargir->fElargir.Set(c.distance);
        Outil(c.commande);
        EXPECT_EQ(clic_outil::Cliquer(*doc, c.clic), 0);
        ExpectCoins(mur, c.bas);
        // One edit operation, child of the wall, with the face and the distance.
        const uint32_t action = base().GetNbElem();
        ASSERT_EQ(E(action)->GetType(), Action::kType);
        EXPECT_EQ(E(action)->GetIDPere(), mur);
        EXPECT_EQ(Histo(action)->GetNumFonction(), uint32_t(c.commande));
        EXPECT_EQ(Param(action, 1), c.face);
        EXPECT_EQ(Param(action, 2), c.commande == 1013 ? -c.distance : c.distance);
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
        // A full regeneration gives the same wall again.
        base().ExecuteAllHistorique(1);
        ExpectCoins(mur, c.bas);
        // Undo takes the edit away and gives the wall back; redo brings the same records back.
        const std::vector<std::string> apres = Records();
        base().Undo(doc);
        EXPECT_EQ(Records(), avant);
        base().Redo(doc);
        EXPECT_EQ(Records(), apres);
        // The wall and its edit gone for the next case.
        base().Undo(doc);
        base().Undo(doc);
        ASSERT_EQ(Vivants(Bloc::kType).size(), 0u);
    }
}

TEST_F(Remodelage, WideningThenNarrowingTheSameFaceGivesTheFirstWidthBack) {
    const uint32_t mur = MurOutil(P(0, 0), P(300000, 400000));
    const auto coins = [&] {
        std::vector<XPoint3> c;
        for (int i = 0; i < 4; ++i)
            c.push_back(B(mur).GetPtBas(i));
        return c;
    }();
    elargir->fElargir.Set(7000);
    // Face 0 lies on the left of the wall's line, 10000 away: (-8000, 6000) from the middle.
    const XPoint3 surFace0 = P(150000 - 8000, 200000 + 6000);
    Outil(1007);
    clic_outil::Cliquer(*doc, surFace0);
    // The face 7000 further along its normal (-0.8, 0.6).
    EXPECT_COIN(B(mur).GetPtBas(0), coins[0] + XVecteur3(-5600, 4200, 0));
    Outil(1013);
    clic_outil::Cliquer(*doc, surFace0 + XVecteur3(-5600, 4200, 0));
    ExpectCoins(mur, coins);
    EXPECT_EQ(Vivants(Action::kType).size(), 2u);
}

TEST_F(Remodelage, WithoutHistoriesTheWallKeepsItsShapeAndNoEditRemains) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
    const std::vector<std::string> avant = Records();
    elargir->fElargir.Set(20000);
    Outil(1008);
    clic_outil::Cliquer(*doc, P(200000, -10000));
    EXPECT_EQ(base().GetNbElem(), 1u);
    ExpectCoins(mur, Plan({{0, 10000}, {400000, 10000}, {400000, -10000}, {0, -10000}}));
    Outil(1007);
    clic_outil::Cliquer(*doc, P(200000, -10000));
    EXPECT_EQ(base().GetNbElem(), 1u);
    ExpectCoins(mur, Plan({{0, 10000}, {400000, 10000}, {400000, -30000}, {0, -30000}}));
    base().Undo(doc);
    EXPECT_EQ(Records(), avant);
}

TEST_F(Remodelage, NoBlockUnderTheClickTellsSoAndChangesNothing) {
    MurOutil(P(0, 0), P(400000, 0));
    const uint32_t n = base().GetNbElem();
    for (int16_t commande : {1006, 1007, 1008, 1009}) {
        SCOPED_TRACE(commande);
        Outil(commande);
        EXPECT_EQ(clic_outil::Cliquer(*doc, P(200000, 200000)), 0);
        EXPECT_EQ(doc->GetMessageLigne(), "Nothing to change was found under the cursor.");
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
        EXPECT_EQ(base().GetNbElem(), n);
    }
}

// ---- Two clicks: a face, an edge, a face turned through a point

TEST_F(Remodelage, TheTwoClickCommandsTakeTheSecondClickAsTheNewPlace) {
    struct Cas {
        const char* nom;
        int16_t commande;
        XPoint3 premier, second;
        std::vector<XPoint3> bas;
    };
    const Cas cas[] = {
        // Face 0 through (0, 60000).
        {"face 0 moved", 1006, P(200000, 10000), P(50000, 60000),
         Plan({{0, 60000}, {400000, 60000}, {400000, -10000}, {0, -10000}})},
        // The vertical edge at corner 1 to (420000, 30000): face 0 turns about the edge at corner
        // 0, face 1 about the edge at corner 2.
        {"edge at corner 1 moved", 1009, P(399990, 9990), P(420000, 30000),
         Plan({{0, 10000}, {420000, 30000}, {400000, -10000}, {0, -10000}})},
        // Face 0 turned about the edge at corner 0 through (200000, 20000): it meets face 1
        // (x = 400000) at y = 10000 + 400000 * 10000 / 200000.
        {"face 0 turned", 1010, P(399000, 10000), P(200000, 20000),
         Plan({{0, 10000}, {400000, 30000}, {400000, -10000}, {0, -10000}})},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
        Outil(c.commande);
        auto* tool = dynamic_cast<FoncDeformerBloc*>(doc->Outils().FonctionActive());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(clic_outil::Cliquer(*doc, c.premier), 0);
        EXPECT_EQ(tool->GetNbClick(), 1);
        EXPECT_EQ(tool->GetBloc(), mur);
        // The rubber band changes a copy, not the wall.
        XPoint3 curseur = c.second;
        tool->Reticule(curseur);
        ExpectCoins(mur, Plan({{0, 10000}, {400000, 10000}, {400000, -10000}, {0, -10000}}));
        EXPECT_EQ(clic_outil::Cliquer(*doc, c.second), 0);
        EXPECT_EQ(tool->GetNbClick(), 0);
        ExpectCoins(mur, c.bas);
        const uint32_t action = base().GetNbElem();
        ASSERT_EQ(E(action)->GetType(), Action::kType);
        EXPECT_EQ(Histo(action)->GetNumFonction(), uint32_t(c.commande));
        XPoint3 p;
        Histo(action)->GetPt(&p, 1, &base());
        EXPECT_COIN(p, c.second);
        base().Undo(doc);
        base().Undo(doc);
    }
}

TEST_F(Remodelage, TheAngleCommandsTurnTheFaceByTheSettingsAngle) {
    const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
    elargir->fAngle.SetAngleDegres(15);
    Outil(1015);
    clic_outil::Cliquer(*doc, P(399000, 10000));
    // Face 0 turned 15 degrees outward about the edge at corner 0: it meets x = 400000 at
    // y = 10000 + 400000 tan 15 = 117179.677...
    ExpectCoins(mur, Plan({{0, 10000},
                           {400000, 10000 + 400000 * std::tan(M_PI / 12)},
                           {400000, -10000},
                           {0, -10000}}));
    const uint32_t action = base().GetNbElem();
    EXPECT_EQ(Param(action, 1), 5); // the vertical edge at corner 1
    EXPECT_EQ(Param(action, 2), 0); // face 0
    EXPECT_NEAR(Param(action, 3), M_PI / 12, 1e-12);
    // The slopes keep their history whether the block takes them or not, and never leave an
    // incoherent block.
    for (int16_t commande : {1016, 1017}) {
        Outil(commande);
        clic_outil::Cliquer(*doc, P(399000, 10000));
        EXPECT_TRUE(B(mur).IsCoherent()) << commande;
    }
}

// On the vertical work plane y = 0 (an elevation), a click near the top at the wall's end names
// the top face 5 and the top edge 9 at x = 400000: 1017 slopes the top about that edge, rising
// 15 degrees toward x = 0, so the top corners at x = 0 rise by 400000 tan 15 degrees; 1016 also
// lays the bottom parallel to it through the middle of the end face's bottom edge (x = 400000),
// so the bottom corners at x = 0 rise as much.
TEST_F(Remodelage, ASlopedTopRisesAwayFromItsHinge) {
    const double montee = 400000 * std::tan(M_PI / 12);
    for (const int16_t commande : {1017, 1016}) {
        SCOPED_TRACE(commande);
        const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
        dessin.SetPlanTravail(P(0, 0), XVecteur3(0, 1, 0));
        elargir->fAngle.SetAngleDegres(15);
        Outil(commande);
        EXPECT_EQ(clic_outil::Cliquer(*doc, P(399000, 0, 149900)), 0);
        const uint32_t action = base().GetNbElem();
        ASSERT_EQ(E(action)->GetType(), Action::kType);
        EXPECT_EQ(Param(action, 1), 9);
        EXPECT_EQ(Param(action, 2), 5);
        Bloc& b = B(mur);
        const double bas0 = commande == 1016 ? kZ + montee : kZ;
        const double haut = kZ + kH;
        EXPECT_COIN(b.GetPtHaut(1), P(400000, 10000, haut));
        EXPECT_COIN(b.GetPtHaut(2), P(400000, -10000, haut));
        EXPECT_COIN(b.GetPtHaut(0), P(0, 10000, haut + montee));
        EXPECT_COIN(b.GetPtHaut(3), P(0, -10000, haut + montee));
        EXPECT_COIN(b.GetPtBas(1), P(400000, 10000, kZ));
        EXPECT_COIN(b.GetPtBas(2), P(400000, -10000, kZ));
        EXPECT_COIN(b.GetPtBas(0), P(0, 10000, bas0));
        EXPECT_COIN(b.GetPtBas(3), P(0, -10000, bas0));
        dessin.SetPlanTravail(P(0, 0), XVecteur3(0, 0, 1));
        base().Undo(doc);
        base().Undo(doc);
    }
}

TEST_F(Remodelage, ARefusedChangeLeavesTheWallAndAddsNothing) {
    const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
    const std::vector<std::string> avant = Records();
    // Pulling face 0 in by 30000 turns the 20000 wide wall inside out.
    elargir->fElargir.Set(30000);
    Outil(1013);
    EXPECT_NE(clic_outil::Cliquer(*doc, P(200000, 10000)), 0);
    EXPECT_EQ(doc->GetMessageLigne(), "This action could not be done.");
    ExpectCoins(mur, Plan({{0, 10000}, {400000, 10000}, {400000, -10000}, {0, -10000}}));
    EXPECT_EQ(Vivants(Action::kType).size(), 0u);
    EXPECT_EQ(Records(), avant);
}

// ---- Joins and openings follow

// A (0, 0), B (400000, 0), C (400000, 300000): two walls mitred at B by an L join. Widening wall
// 1's face 0 (the inner side, y = 10000) to y = 20000 runs the join again: the inner corner moves
// to where y = 20000 meets wall 2's inner face x = 390000; the outer corner stays.
TEST_F(Remodelage, AWidenedWallKeepsItsLJoin) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kAutoHist] = 1;
    Outil(1001);
    for (const XPoint3& p : {P(0, 0), P(400000, 0), P(400000, 300000)})
        clic_outil::Cliquer(*doc, p);
    clic_outil::Cliquer(*doc, P(400000, 300000));
    ASSERT_EQ(Vivants(Bloc::kType).size(), 2u);
    const uint32_t mur1 = Vivants(Bloc::kType)[0];
    const uint32_t mur2 = Vivants(Bloc::kType)[1];
    ExpectCoins(mur1, Plan({{0, 10000}, {390000, 10000}, {410000, -10000}, {0, -10000}}));
    Outil(1007);
    clic_outil::Cliquer(*doc, P(200000, 10000));
    ExpectCoins(mur1, Plan({{0, 20000}, {390000, 20000}, {410000, -10000}, {0, -10000}}));
    ExpectCoins(mur2,
                Plan({{390000, 20000}, {390000, 300000}, {410000, 300000}, {410000, -10000}}));
    // The join is still there, and a full regeneration gives the same corners.
    ASSERT_EQ(Vivants(ElemRelation::kTypeRaccordL).size(), 1u);
    base().ExecuteAllHistorique(1);
    ExpectCoins(mur1, Plan({{0, 20000}, {390000, 20000}, {410000, -10000}, {0, -10000}}));
    ExpectCoins(mur2,
                Plan({{390000, 20000}, {390000, 300000}, {410000, 300000}, {410000, -10000}}));
}

// A wall along x and a wall coming down from (200000, 200000) stopped by a T join on its face 0
// (y = 10000). Widening face 0 of the first wall to y = 25000 stops the second one there.
TEST_F(Remodelage, AWidenedWallKeepsItsTJoin) {
    const uint32_t mur1 = MurOutil(P(0, 0), P(400000, 0));
    bloc->fRaccordFin = BlocParam::kRaccordT;
    const uint32_t mur2 = MurOutil(P(200000, 200000), P(200000, 0));
    bloc->fRaccordFin = BlocParam::kSansRaccord;
    ExpectCoins(mur2, Plan({{210000, 200000}, {210000, 10000}, {190000, 10000}, {190000, 200000}}));
    elargir->fElargir.Set(15000);
    Outil(1007);
    clic_outil::Cliquer(*doc, P(100000, 10000));
    ExpectCoins(mur1, Plan({{0, 25000}, {400000, 25000}, {400000, -10000}, {0, -10000}}));
    ExpectCoins(mur2, Plan({{210000, 200000}, {210000, 25000}, {190000, 25000}, {190000, 200000}}));
    base().ExecuteAllHistorique(1);
    ExpectCoins(mur2, Plan({{210000, 200000}, {210000, 25000}, {190000, 25000}, {190000, 200000}}));
}

// An opening through the wall keeps going through it: its faces on the wall's faces follow them.
TEST_F(Remodelage, AnOpeningThroughAWidenedWallStaysThroughIt) {
    const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
    const uint32_t ouv = Ouverture(mur, 100000, 200000, 10000, -10000, 0, 100000);
    Outil(1007);
    clic_outil::Cliquer(*doc, P(300000, 10000));
    ExpectOuv(ouv, 100000, 200000, 20000, -10000);
    elargir->fElargir.Set(40000);
    Outil(1019);
    clic_outil::Cliquer(*doc, P(300000, 20000));
    ExpectOuv(ouv, 100000, 200000, 25000, -15000);
    // Undone step by step.
    base().Undo(doc);
    ExpectOuv(ouv, 100000, 200000, 20000, -10000);
    base().Undo(doc);
    ExpectOuv(ouv, 100000, 200000, 10000, -10000);
}

// An edit of a wall runs its joins again, and the join may cut the wall short of an opening, which
// goes: the edit is rebuilt on a copy of its record in a regeneration, and the opening goes from
// the wall's chain of children through the records as they stand in the list. Wall 1 widened by
// edit 3, openings 4 (600000 to 700000) and 5 (100000 to 200000), then wall 1's end joined in T
// to wall 2 (x = 900000) by join 6; wall 2 moved to x = 550000 cuts wall 1 short of opening 4. In
// the regeneration the edit's run of the join takes opening 4 away; the edit, just before it in
// the chain, leads on to opening 5 as the list does, so that the chain keeps the openings and
// the join once the dead are taken out.
TEST_F(Remodelage, AnOpeningThatAnEditsJoinTakesAwayLeavesTheWallsChainWhole) {
    const uint32_t mur1 = MurOutil(P(0, 0), P(800000, 0));
    const uint32_t mur2 = MurOutil(P(900000, 200000), P(900000, -200000));
    Outil(1007);
    clic_outil::Cliquer(*doc, P(300000, 10000));
    const uint32_t edition = base().GetNbElem();
    ASSERT_EQ(E(edition)->GetType(), Action::kType);
    const uint32_t loin = Ouverture(mur1, 600000, 700000, 20000, -10000, 0, 100000);
    const uint32_t pres = Ouverture(mur1, 100000, 200000, 20000, -10000, 0, 100000);
    Outil(331);
    clic_outil::Cliquer(*doc, P(780000, 0));
    clic_outil::Cliquer(*doc, P(890000, 0));
    ASSERT_EQ(Vivants(ElemRelation::kTypeRaccordT).size(), 1u);
    const uint32_t raccord = Vivants(ElemRelation::kTypeRaccordT).back();
    // The wall's children, living or not, along its chain.
    const auto chaine = [&] {
        std::vector<uint32_t> ids;
        ElemBase* m = E(mur1);
        uint32_t pas = base().GetNbElem() + 1;
        for (ElemBase* c = m->GetFirstEnfant(); c && pas > 0; c = m->GetNextEnfant(c), --pas)
            ids.push_back(c->GetID());
        base().Unlock();
        return ids;
    };
    // Its living children, found by their links to it.
    const auto enfants = [&] {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id) {
            ElemBase* e = base().GetElem(id);
            if (!e->Is(ElemBase::kMort) && (e->GetIDPere() == mur1 || e->GetIDMere() == mur1))
                ids.push_back(id);
        }
        base().Unlock();
        return ids;
    };
    const std::vector<uint32_t> debut = chaine();
    ASSERT_GE(debut.size(), 4u);
    ASSERT_EQ(std::vector<uint32_t>(debut.begin(), debut.begin() + 4),
              (std::vector<uint32_t>{edition, loin, pres, raccord}));
    ASSERT_EQ(debut, enfants());

    for (uint32_t i = 1; i <= base().GetNbElem(); ++i)
        base().GetElem(i)->FlagOFF(ElemBase::kSelection);
    base().GetElem(mur2)->FlagON(ElemBase::kSelection);
    base().Unlock();
    TMatrice4 m;
    m.InitTranslate(-350000, 0, 0);
    ASSERT_EQ(base().Transformer(m, 1), 0);
    base().ExecuteAllHistorique(1);
    base().Unlock();
    EXPECT_TRUE(E(loin)->Is(ElemBase::kMort));
    EXPECT_FALSE(E(pres)->Is(ElemBase::kMort));
    EXPECT_EQ(chaine(), enfants());
    // Taken out of the list, the dead leave the chain whole: it holds every living child.
    base().Compacter();
    EXPECT_EQ(chaine().size(), debut.size() - 1);
    EXPECT_EQ(chaine(), enfants());
}

TEST_F(Remodelage, SavedAndReopenedTheEditsGiveTheSameWalls) {
    const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
    Outil(1007);
    clic_outil::Cliquer(*doc, P(200000, 10000));
    Outil(1009);
    clic_outil::Cliquer(*doc, P(399990, -9990));
    clic_outil::Cliquer(*doc, P(430000, -30000));
    const std::vector<XPoint3> bas =
        Plan({{0, 20000}, {400000, 20000}, {430000, -30000}, {0, -10000}});
    ExpectCoins(mur, bas);
    const std::vector<std::string> avant = Records();
    TempFolder dossier;
    const auto chemin = dossier.Path() / "remodele.kor";
    doc->Vues().SetDessin(nullptr);
    h.save(32, chemin);
    h.post(doc_commands::kClose);
    doc = h.open(chemin);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Records(), avant);
    ASSERT_EQ(Vivants(Action::kType).size(), 2u);
    base().ExecuteAllHistorique(1);
    EXPECT_EQ(Records(), avant);
    ExpectCoins(mur, bas);
}

// ---- Stretching by a lasso

class Etirement : public Remodelage {
protected:
    // The lasso from a to b (press, drag, release), then the displacement from c to d.
    void Etirer(const XPoint3& a, const XPoint3& b, const XPoint3& c, const XPoint3& d) {
        Outil(1014);
        clic_outil::Glisser(*doc, a, b);
        clic_outil::Glisser(*doc, c, d);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    }
    // A text "stretch" at o, 1000 units high; its ID.
    uint32_t Texte(const XPoint3& o) {
        void* place = base().GetNouveau(sizeof(::Texte));
        EXPECT_NE(place, nullptr);
        auto* t = ::new (place)::Texte;
        t->ITexte(&base(), param(), o, XVecteur3(0, 1000, 0), XVecteur3(1000, 0, 0), 1, true,
                  "stretch");
        EXPECT_EQ(base().AjouterElement(t, 1, 0), 0);
        base().Unlock();
        return base().GetNbElem();
    }
    XPoint3 OrigineTexte(uint32_t id) {
        auto* t = dynamic_cast<::Texte*>(E(id));
        EXPECT_NE(t, nullptr);
        return t ? t->GetOrigineStockee() : XPoint3(0, 0, 0);
    }
    // A wall without history from (x0, y0) to (x1, y1) in plan (bottom kZ, height kH).
    uint32_t MurLibre(double x0, double y0, double x1, double y1) {
        const XPoint3 bas[4] = {XPoint3(x0, y1, kZ), XPoint3(x1, y1, kZ), XPoint3(x1, y0, kZ),
                                XPoint3(x0, y0, kZ)};
        XPoint3 haut[4];
        for (int i = 0; i < 4; ++i)
            haut[i] = bas[i] + XVecteur3(0, 0, kH);
        return Mur(bas, haut);
    }
};

// A wall without history from x = 0 to 400000 (y from -10000 to 10000), two openings, one near
// its end and one in its middle, a segment with one end near the wall's end, and a wall drawn
// with its history. The lasso takes x from 250000 to 450000, y from -50000 to 300000; the
// displacement is 50000 along x.
TEST_F(Etirement, TheWallEndInTheLassoMovesWithItsOpeningAndTheRestStays) {
    const uint32_t mur = MurLibre(0, -10000, 400000, 10000);
    const uint32_t pres = Ouverture(mur, 300000, 350000, 10000, -10000, 0, 100000);
    const uint32_t milieu = Ouverture(mur, 100000, 150000, 10000, -10000, 0, 100000);
    const uint32_t segment = Segment(P(100000, 30000), P(300000, 30000));
    const uint32_t garde = MurOutil(P(300000, 200000), P(420000, 200000));
    // A circle wholly inside, one across the lasso's edge.
    const uint32_t dedans = Cercle(P(300000, 100000), 20000);
    const uint32_t atravers = Cercle(P(245000, 100000), 20000);
    // A text inside, one starting just outside the lasso's edge.
    const uint32_t texteDedans = Texte(P(300000, -30000));
    const uint32_t texteAcheval = Texte(P(249999, -30000));
    {
        XPoint3 mn, mx;
        ASSERT_TRUE(E(texteAcheval)->GetEncombrement(&mn, &mx));
        ASSERT_LT(mn.x, 250000);
        ASSERT_GT(mx.x, 250000);
    }
    const uint32_t undo = NbUndo();
    Etirer(P(250000, -50000), P(450000, 300000), P(0, -300000), P(50000, -300000));
    ExpectCoins(mur, Plan({{0, 10000}, {450000, 10000}, {450000, -10000}, {0, -10000}}));
    ExpectOuv(pres, 350000, 400000, 10000, -10000);
    ExpectOuv(milieu, 100000, 150000, 10000, -10000);
    EXPECT_COIN(S(segment)->GetPt1(), P(100000, 30000));
    EXPECT_COIN(S(segment)->GetPt2(), P(350000, 30000));
    EXPECT_COIN(Centre(dedans), P(350000, 100000));
    EXPECT_COIN(OrigineTexte(texteDedans), P(350000, -30000));
    EXPECT_COIN(OrigineTexte(texteAcheval), P(249999, -30000));
    // Of the other, only the point (265000, 100000) is inside: it goes to (315000, 100000), and
    // the circle through it and (245000, 80000), (245000, 120000) has its centre at y = 100000,
    // x = c with (c - 245000)^2 + 20000^2 = (315000 - c)^2: c = 3.88e10 / 140000.
    EXPECT_NEAR(Centre(atravers).x, 3.88e10 / 140000, 1e-6);
    EXPECT_NEAR(Centre(atravers).y, 100000, 1e-6);
    // The wall with a history follows it, not the lasso.
    ExpectCoins(garde,
                Plan({{300000, 210000}, {420000, 210000}, {420000, 190000}, {300000, 190000}}));
    EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
    base().Undo(doc);
    ExpectCoins(mur, Plan({{0, 10000}, {400000, 10000}, {400000, -10000}, {0, -10000}}));
    ExpectOuv(pres, 300000, 350000, 10000, -10000);
    EXPECT_COIN(S(segment)->GetPt2(), P(300000, 30000));
}

// Drawn without histories, a construction point and a mesh move where their points lie inside;
// the same kinds drawn with their histories stay.
TEST_F(Etirement, PointsAndMeshesMoveWhereTheyAreInsideUnlessTheyKeepAHistory) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    Outil(1900);
    clic_outil::Cliquer(*doc, P(300000, 0));
    const uint32_t point = base().GetNbElem();
    Outil(1800);
    // Its corners A (100000, 0) outside, B (300000, 100000) inside; C, the apex, at
    // (200000, 50000) + (-100000, 200000) sqrt 3 / 2, outside.
    clic_outil::Cliquer(*doc, P(100000, 0));
    clic_outil::Cliquer(*doc, P(300000, 100000));
    const uint32_t maille = base().GetNbElem();
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    Outil(1900);
    clic_outil::Cliquer(*doc, P(320000, 0));
    const uint32_t garde = base().GetNbElem();
    ASSERT_EQ(FonctionHisto(garde), 1900u);
    Etirer(P(250000, -50000), P(450000, 300000), P(0, -300000), P(50000, -300000));
    EXPECT_COIN(Pt(point)->GetPnt(), P(350000, 0));
    EXPECT_COIN(Pt(garde)->GetPnt(), P(320000, 0));
    auto* m = dynamic_cast<MultiFace*>(E(maille));
    ASSERT_NE(m, nullptr);
    const double k = std::sqrt(3.0) / 2;
    EXPECT_COIN(m->GetPoint(0), P(100000, 0));
    EXPECT_COIN(m->GetPoint(1), P(350000, 100000));
    EXPECT_COIN(m->GetPoint(2), P(200000 - 100000 * k, 50000 + 200000 * k));
    EXPECT_COIN(m->GetPoint(4), P(350000, 100000, 300000));
}

TEST_F(Etirement, AWallThatWouldFoldOrTurnInsideOutKeepsItsShape) {
    const uint32_t mur = MurLibre(0, -10000, 100000, 10000);
    // Its end brought back onto its start: neighbouring corners would coincide.
    Etirer(P(50000, -50000), P(150000, 50000), P(100000, -300000), P(0, -300000));
    ExpectCoins(mur, Plan({{0, 10000}, {100000, 10000}, {100000, -10000}, {0, -10000}}));
    // Its end carried beyond its start: a block of faces looking inward.
    Etirer(P(50000, -50000), P(150000, 50000), P(100000, -300000), P(-100000, -300000));
    ExpectCoins(mur, Plan({{0, 10000}, {100000, 10000}, {100000, -10000}, {0, -10000}}));
}

TEST_F(Etirement, AnEmptyLassoChangesNothingButTakesItsUndoStep) {
    MurLibre(0, -10000, 100000, 10000);
    const std::vector<std::string> avant = Records();
    const uint32_t undo = NbUndo();
    const uint32_t redessins = doc->Vues().GetNbRedessins();
    Etirer(P(500000, 500000), P(600000, 600000), P(0, 0), P(50000, 0));
    EXPECT_EQ(Records(), avant);
    EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
    EXPECT_GT(doc->Vues().GetNbRedessins(), redessins);
}

// ---- The mesh tool

// The prism on A, B and the apex C of the equilateral triangle on the left of A -> B, 3 m high.
TEST_F(Remodelage, TheMeshIsThePrismOnTheTwoClickedPoints) {
    Outil(1800);
    clic_outil::Cliquer(*doc, P(0, 0));
    EXPECT_EQ(clic_outil::Cliquer(*doc, P(100000, 0)), 0);
    ASSERT_EQ(base().GetNbElem(), 1u);
    auto* m = dynamic_cast<MultiFace*>(E(1));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetNbPoint(), 6u);
    EXPECT_EQ(m->GetNbSegment(), 9u);
    EXPECT_EQ(m->GetNbFacette3(), 2u);
    EXPECT_EQ(m->GetNbFacette4(), 3u);
    // 50000 sqrt 3 = 86602.5403784...
    const XPoint3 attendus[6] = {
        P(0, 0),         P(100000, 0),         P(50000, 86602.5403784),
        P(0, 0, 300000), P(100000, 0, 300000), P(50000, 86602.5403784, 300000)};
    for (uint32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m->GetPoint(i).x, attendus[i].x, 1e-6);
        EXPECT_NEAR(m->GetPoint(i).y, attendus[i].y, 1e-6);
        EXPECT_NEAR(m->GetPoint(i).z, attendus[i].z, 1e-6);
    }
    // The side A B and the top.
    XPoint3 a, b, c, d;
    m->GetFacette4(0, a, b, c, d);
    EXPECT_COIN(a, attendus[0]);
    EXPECT_COIN(b, attendus[1]);
    EXPECT_COIN(c, attendus[4]);
    EXPECT_COIN(d, attendus[3]);
    m->GetFacette3(1, a, b, c);
    EXPECT_COIN(a, attendus[3]);
    EXPECT_COIN(b, attendus[4]);
    EXPECT_COIN(c, attendus[5]);
    EXPECT_EQ(FonctionHisto(1), 1800u);
    EXPECT_EQ(Param(1, 1), 300000);
    // One undo step takes it away.
    base().Undo(doc);
    EXPECT_TRUE(Vivants(MultiFace::kType).empty());
    // No prism on points that coincide in plan, nor without height.
    XPoint3 coins[6];
    EXPECT_FALSE(MultiFace::CoinsPrisme(P(0, 0), P(0.5, 0.5, 9000), 300000, coins));
    EXPECT_FALSE(MultiFace::CoinsPrisme(P(0, 0), P(100000, 0), 0, coins));
    EXPECT_TRUE(MultiFace::CoinsPrisme(P(0, 0), P(1, 0), 1, coins));
}

// A corner clicked on a wall names the wall's nearest face; when the wall is widened, the corner
// follows the face, and stays there through a full regeneration.
TEST_F(Remodelage, AMeshCornerOnAWallFaceFollowsTheFace) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kAutoHist] = 1;
    const uint32_t mur = MurOutil(P(0, 0), P(400000, 0));
    Outil(1800);
    clic_outil::Cliquer(*doc, P(200000, 10000));
    clic_outil::Cliquer(*doc, P(200000, 200000));
    const uint32_t maille = base().GetNbElem();
    PntC pc;
    ASSERT_EQ(Histo(maille)->GetPntC(&pc, 1), 0);
    EXPECT_EQ(pc.GetType(), eReference);
    EXPECT_EQ(pc.GetId1(), mur);
    EXPECT_EQ(pc.GetMod1(), 0);
    auto* m = dynamic_cast<MultiFace*>(E(maille));
    ASSERT_NE(m, nullptr);
    EXPECT_COIN(m->GetPoint(0), P(200000, 10000));
    Outil(1007);
    clic_outil::Cliquer(*doc, P(100000, 10000));
    m = dynamic_cast<MultiFace*>(E(maille));
    EXPECT_COIN(m->GetPoint(0), P(200000, 20000));
    EXPECT_COIN(m->GetPoint(3), P(200000, 20000, 300000));
    // The other corner, a free point, stays.
    EXPECT_COIN(m->GetPoint(1), P(200000, 200000));
    base().ExecuteAllHistorique(1);
    m = dynamic_cast<MultiFace*>(E(maille));
    EXPECT_COIN(m->GetPoint(0), P(200000, 20000));
}

// ---- Reached as a user reaches them

TEST(RemodelageALaSouris, EveryReshapingCommandIsInTheToolsMenuAndThePaletteWithItsPrompts) {
    struct Outil {
        CommandNumber commande;
        int etapes;
    };
    const Outil outils[] = {{1006, 2}, {1007, 1}, {1008, 1}, {1009, 2}, {1010, 2}, {1013, 1},
                            {1014, 4}, {1015, 1}, {1016, 1}, {1017, 1}, {1019, 1}, {1800, 2}};
    Harness h;
    TKorDoc& d = h.newDocument();
    TWindow* palette = PaletteFamille(d, 1018);
    ASSERT_NE(palette, nullptr);
    framework::SetupMenus();
    for (const Outil& o : outils) {
        SCOPED_TRACE(o.commande);
        const auto place = gMenuBar->FindCommand(o.commande);
        ASSERT_TRUE(place);
        EXPECT_EQ(gMenuBar->BarMenuOf(place->first), 4) << "the Tools menu";
        EXPECT_TRUE(gMenuBar->IsEnabled(o.commande));
        for (int etape = 0; etape < o.etapes; ++etape)
            EXPECT_NE(Fonction::GetTexte(uint32_t(o.commande), etape), "?") << "step " << etape;
        TPictButton* bouton = Bouton(palette, o.commande);
        ASSERT_NE(bouton, nullptr);
        EXPECT_TRUE(bouton->HasPicture());
        Presser(bouton);
        h.drain();
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(o.commande));
        EXPECT_EQ(d.GetMessageLigne(), "(" + std::to_string(o.commande) + ") " +
                                           Fonction::GetTexte(uint32_t(o.commande), 0));
    }
    // The numbers between them are nobody's.
    for (CommandNumber n : {1011, 1801})
        EXPECT_EQ(table_commandes::Trouve(n), nullptr) << n;
}

// With the mouse on the document window: a wall, widened, its end stretched by a lasso, and a
// mesh beside it.
TEST(RemodelageALaSouris, AWallIsWidenedAndStretchedAndAMeshDrawnWithTheMouse) {
    Harness h;
    TKorDoc& d = h.newDocument();
    PreferenceDoc* prefs = d.GetPreferences();
    prefs->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    BlocParam* bloc = prefs->GetBlocParam();
    bloc->fLargeur.Set(20000);
    bloc->fAlignement = BlocParam::kCentre;
    bloc->fRaccordDebut = BlocParam::kSansRaccord;
    bloc->fRaccordFin = BlocParam::kSansRaccord;
    prefs->GetElargirBlocParam()->fElargir.Set(10000);
    TDessin* dessin = d.Fenetres().GetKorView()->GetDessin();
    const double pixel = double(dessin->denominateur) / double(dessin->numerateur);
    BaseDD& base = *d.GetBase();

    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    ASSERT_EQ(base.GetNbElem(), 1u);
    auto coin = [&](int i) {
        const XPoint3 p = static_cast<Bloc*>(base.GetElem(1))->GetPtBas(i);
        base.Unlock();
        return p;
    };
    const double y0 = coin(0).y;
    const double y2 = coin(2).y;
    // Widened on the face the click is on.
    h.post(1007);
    EXPECT_EQ(d.GetMessageLigne(), "(1007) " + Fonction::GetTexte(1007, 0));
    h.click(P(200000, y0));
    EXPECT_NEAR(coin(0).y, y0 + 10000, 1e-6);
    EXPECT_NEAR(coin(2).y, y2, 1e-6);
    // The lasso around its end, the end dragged 50000 further.
    const double x1 = coin(1).x;
    h.post(1014);
    h.drag(P(350000, -100000), P(450000, 100000));
    h.drag(P(0, 200000), P(50000, 200000));
    EXPECT_NEAR(coin(1).x, x1 + 50000, 2 * pixel);
    EXPECT_NEAR(coin(0).x, 0, 2 * pixel);
    // A mesh by two clicks.
    h.post(1800);
    h.click(P(0, 300000));
    h.click(P(100000, 300000));
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_EQ(base.GetElem(2)->GetType(), MultiFace::kType);
    base.Unlock();
}

} // namespace
