// The wall and block tools and the wall joins, driven through the document's command road with
// the clicks delivered as the mouse road delivers them (the snapped point, the press, the click
// step). Corners are worked out by hand from the clicks and the block settings: a wall drawn
// from S to E with the work plane's normal V = (0, 0, 1) lies along D = E - S, its across
// direction W = V ^ D / |D| points to the left of S -> E seen from above; with the reference line
// 1 the wall lies on the left of the clicked line (corners 0, 1 on the line, 2, 3 at W * width),
// 2 centred, 3 on its right. Corners 0 and 3 lie at S, 1 and 2 at E, the top ones straight above.

#include "support/app/EtatModele.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorFormat.h"
#include "app/KorMessages.h"
#include "app/KorQuestions.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/CoupeBloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/CoupeSegment.h"
#include "elements/drafting/Segment3.h"
#include "foundation/ELBDD.h"
#include "foundation/Messages.h"
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemRelation.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/services/BlocServices.h"
#include "model/services/TraceServices.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/RaccordParam.h"
#include "platform/events/KeyMap.h"
#include "platform/framework/TMenuBar.h"
#include "platform/graphics/Image.h"
#include "support/TempFolder.h"
#include "tools/murs/FoncBloc3Pt.h"
#include "tools/murs/FoncCouperBloc.h"
#include "tools/murs/FoncCrBloc.h"
#include "tools/murs/FoncRaccord.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <utility>
#include <vector>

namespace {

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

::testing::AssertionResult Proches(const char* ea, const char* eb, const XPoint3& a,
                                   const XPoint3& b) {
    if (std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 &&
        std::fabs(a.z - b.z) <= 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ea << " = (" << a.x << ", " << a.y << ", " << a.z << "), " << eb << " = (" << b.x
           << ", " << b.y << ", " << b.z << ")";
}
#define EXPECT_PROCHE(a, b) EXPECT_PRED_FORMAT2(Proches, a, b)

std::string Lire(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutilsBloc : public ::testing::Test {
protected:
    OutilsBloc() {
        doc = &h.newDocument();
        dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
        doc->Vues().SetDessin(&dessin);
        param = doc->GetPreferences()->GetBlocParam();
        param->fLargeur.Set(20000);
        param->fHauteur.Set(250000);
        param->fBase.Set(-100000);
        param->fAlignement = BlocParam::kCentre;
        param->fRaccordDebut = BlocParam::kSansRaccord;
        param->fRaccordFin = BlocParam::kSansRaccord;
        // New elements keep their construction history (off in a new document's settings).
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    }
    ~OutilsBloc() override {
        if (doc) doc->Vues().SetDessin(nullptr);
    }

    // One click at p as the mouse road gives it: the tool's snapped point, then the press (and
    // the release when the tool asks for it). Answers the click step's code.
    int16_t Clic(const XPoint3& p) {
        PntC libre;
        XPoint3 at = p;
        libre.Init(&at);
        return Clic(libre);
    }
    // The same for a point the snap found on an element.
    int16_t Clic(const PntC& pntC) {
        Fonction* tool = doc->Outils().FonctionActive();
        if (!tool) return -1;
        XPoint3 p;
        pntC.GetPt(&p, doc->GetBase());
        tool->SetLastPntS(XPoint2(p.x, p.y), pntC, doc->GetBase(), nullptr);
        const FonctionViewPoint vue{int32_t(std::lround(p.x / 100)),
                                    int32_t(std::lround(p.y / 100))};
        const int16_t r = doc->Outils().ClicFonction(p, vue, false);
        doc->Outils().ClicFonction(p, vue, true);
        return r;
    }

    BaseDD& Base() { return *doc->GetBase(); }
    Bloc& B(uint32_t id) {
        ElemBase* e = Base().GetElem(id);
        EXPECT_NE(e, nullptr);
        EXPECT_EQ(e->GetType(), Bloc::kType) << id;
        Base().Unlock();
        return *static_cast<Bloc*>(e);
    }
    uint32_t Type(uint32_t id) {
        const uint32_t t = Base().GetElem(id)->GetType();
        Base().Unlock();
        return t;
    }
    // The bottom corners, then the top ones: each top corner lies height above its bottom one.
    void ExpectCoins(uint32_t id, const std::vector<XPoint3>& bas, double hauteur = 250000) {
        SCOPED_TRACE(testing::Message() << "block " << id);
        Bloc& b = B(id);
        for (int i = 0; i < 4; ++i) {
            EXPECT_PROCHE(b.GetPtBas(i), bas[size_t(i)]) << "bottom " << i;
            const XPoint3 haut = bas[size_t(i)] + XVecteur3(0, 0, hauteur);
            EXPECT_PROCHE(b.GetPtHaut(i), haut) << "top " << i;
        }
    }
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            const ElemBase* e = Base().GetElem(id);
            records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
        }
        Base().Unlock();
        return records;
    }

    Harness h;
    TDessin dessin;
    TKorDoc* doc = nullptr;
    BlocParam* param = nullptr;
};

// ---- The dispatcher

// Every element's use count is the number of references to it in the constrained points of the
// live histories after it ("" when all agree).
std::string UtilisationsFausses(BaseDD& base) {
    std::vector<int32_t> comptes(size_t(base.GetNbElem()) + 1, 0);
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        Historique* histoire = nullptr;
        if (e->Is(ElemBase::kMort) || e->GetHistorique(&histoire) != 0 || !histoire) continue;
        for (uint32_t i = 1; i <= histoire->GetNbPntC(); ++i) {
            PntC point;
            histoire->GetPntC(&point, i);
            for (uint32_t ref : {point.GetId1(), point.GetId2()})
                if (ref != 0 && ref < id) ++comptes[ref];
        }
    }
    std::string faux;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        const int32_t n = base.GetElem(id)->GetNbUtilisation();
        if (n != comptes[id])
            faux += std::to_string(id) + ": " + std::to_string(n) + " for " +
                    std::to_string(comptes[id]) + "; ";
    }
    base.Unlock();
    return faux;
}

TEST_F(OutilsBloc, EachBlockCommandMakesItsToolActiveAndOthersAreNotBlockCommands) {
    for (int16_t n : {330, 331, 332, 1000, 1001, 1003, 1004, 1005, 1012, 1020, 1021, 1022, 1023,
                      1024, 23008, 23009}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(doc->DoCmdBloc(n), TKorDoc::kCmdFait);
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(n));
        EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    }
    // The taking over is a temporary tool.
    EXPECT_EQ(doc->DoCmdBloc(1002), TKorDoc::kCmdFait);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionTemporaire());
    for (int16_t n : {1011, 999, 1026, 333})
        EXPECT_EQ(doc->DoCmdBloc(n), TKorDoc::kCmdPasAMoi) << n;
}

TEST_F(OutilsBloc, TheWallToolIsReachedFromTheToolsMenu) {
    h.post(1000);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 1000u);
    EXPECT_NE(dynamic_cast<FoncCrBloc*>(doc->Outils().FonctionActive()), nullptr);
}

// ---- One wall: the settings into its corners

TEST_F(OutilsBloc, AWallTakesItsCornersFromTheClicksAndTheSettings) {
    struct Cas {
        XPoint3 s, e;
        int32_t reference;
        double largeur, base;
        std::vector<XPoint3> bas;
    };
    // D = (0.6, 0.8): W = (-0.8, 0.6); 20000 of W is (-16000, 12000).
    const Cas cas[] = {
        {P(0, 0),
         P(400000, 0),
         BlocParam::kCentre,
         20000,
         0,
         {P(0, 10000), P(400000, 10000), P(400000, -10000), P(0, -10000)}},
        {P(0, 0),
         P(400000, 0),
         BlocParam::kGauche,
         20000,
         0,
         {P(0, 20000), P(400000, 20000), P(400000, 0), P(0, 0)}},
        {P(0, 0),
         P(400000, 0),
         BlocParam::kDroite,
         30000,
         5000,
         {P(0, 0, 5000), P(400000, 0, 5000), P(400000, -30000, 5000), P(0, -30000, 5000)}},
        {P(0, 0),
         P(300000, 400000),
         BlocParam::kDroite,
         20000,
         -100000,
         {P(0, 0, -100000), P(300000, 400000, -100000), P(316000, 388000, -100000),
          P(16000, -12000, -100000)}},
        {P(100000, 0),
         P(100000, -200000),
         BlocParam::kCentre,
         20000,
         0,
         {P(110000, 0), P(110000, -200000), P(90000, -200000), P(90000, 0)}},
    };
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    uint32_t n = 0;
    for (const Cas& c : cas) {
        param->fAlignement = c.reference;
        param->fLargeur.Set(c.largeur);
        param->fBase.Set(c.base);
        EXPECT_EQ(Clic(c.s), 0);
        EXPECT_EQ(Clic(c.e), 0);
        ASSERT_EQ(Base().GetNbElem(), ++n);
        ExpectCoins(n, c.bas);
        EXPECT_TRUE(B(n).HasHistorique());
    }
    // Each wall was its own operation.
    EXPECT_EQ(Base().GetNbUndo(), 4);
}

// A wall just made by the tool takes part in a perspective: its box, never computed yet, is
// worked out before it is asked whether it is empty.
TEST_F(OutilsBloc, AWallMadeByTheToolTakesPartInThePerspective) {
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    EXPECT_EQ(Clic(P(0, 0)), 0);
    EXPECT_EQ(Clic(P(400000, 0)), 0);
    ASSERT_EQ(Base().GetNbElem(), 1u);
    Bloc& mur = B(1);
    EXPECT_TRUE(mur.IsGoodForPers());
    EXPECT_TRUE(mur.IsGoodForPers(nullptr, 1));
    XPoint3 min, max;
    ASSERT_NE(mur.GetEncombrement(&min, &max), 0);
    EXPECT_PROCHE(min, P(0, -10000, -100000));
    EXPECT_PROCHE(max, P(400000, 10000, 150000));
}

// Cutting a wall that another wall's history names frees that reference, and the freed
// reference no longer counts as a use: the dead wall is left with no use, so the compaction can
// take it away, and every use count agrees with the histories.
TEST_F(OutilsBloc, CuttingAWallThatAnotherHistoryNamesLeavesNoUseBehind) {
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    ASSERT_EQ(Clic(P(0, 0)), 0);
    ASSERT_EQ(Clic(P(400000, 0)), 0);
    // The second wall starts on the first one's end corner, a point of its history.
    PntC coin;
    XPoint3 clic = P(400000, -10000);
    const XVecteur3 verticale(0, 0, 1000);
    coin.Init(eExtremite, &clic, 1, 2, 0, 0, &verticale, 1, 1);
    ASSERT_EQ(Clic(coin), 0);
    ASSERT_EQ(Clic(P(400000, 300000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 2u);
    ASSERT_TRUE(B(1).IsUsedInHistoric());
    ASSERT_EQ(UtilisationsFausses(Base()), "");

    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
    ASSERT_EQ(doc->DoMenuChoice(23002), 0);
    h.modal.Expect(kQuestionDeuxBoutons, framework::FourChar("okok"));
    EXPECT_EQ(Clic(P(200000, 0)), 0);
    EXPECT_TRUE(h.modal.failures.empty());
    ASSERT_TRUE(Base().GetElem(1)->Is(ElemBase::kMort));
    EXPECT_EQ(Base().GetElem(1)->GetNbUtilisation(), 0);
    Base().Unlock();
    EXPECT_EQ(UtilisationsFausses(Base()), "");
}

TEST_F(OutilsBloc, WithoutTheHistorySwitchTheWallKeepsNoHistory) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    Clic(P(0, 0));
    Clic(P(400000, 0));
    ASSERT_EQ(Base().GetNbElem(), 1u);
    EXPECT_FALSE(B(1).HasHistorique());
    EXPECT_EQ(B(1).GetTaille(), uint32_t(sizeof(Bloc)));
    ExpectCoins(1, {P(0, 10000, -100000), P(400000, 10000, -100000), P(400000, -10000, -100000),
                    P(0, -10000, -100000)});
}

TEST_F(OutilsBloc, TheSwapKeyCyclesTheReferenceLine) {
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    const int32_t suite[] = {3, 1, 2, 3};
    param->fAlignement = 2;
    for (int32_t attendu : suite) {
        doc->Outils().FonctionActive()->SwapParam1();
        EXPECT_EQ(param->fAlignement, attendu);
    }
    param->fAlignement = 7;
    doc->Outils().FonctionActive()->SwapParam1();
    EXPECT_EQ(param->fAlignement, 7);
}

// The swap key ('A') steps the wall tool's and the two-point block tool's reference line, which
// the block palette shows: the document has the palette refreshed. The insertion-point tool's
// insertion point is not in the palette: nothing is refreshed.
TEST_F(OutilsBloc, TheSwapKeyHasTheBlockPaletteRefreshedWhenItShowsTheSetting) {
    class Palettes : public PalettesDocument {
    public:
        void UpdatePalKor(TKorDoc*, int16_t palette, uint32_t control) override {
            mises.push_back({palette, control});
        }
        std::vector<std::pair<int16_t, int16_t>> mises;
    } palettes;
    gPalettesDocument.Install(&palettes);
    struct Cas {
        int16_t outil;
        bool rafraichie;
    };
    for (const Cas c : {Cas{1000, true}, Cas{1004, true}, Cas{1005, false}}) {
        SCOPED_TRACE(c.outil);
        ASSERT_EQ(doc->DoMenuChoice(c.outil), 0);
        palettes.mises.clear();
        param->fAlignement = BlocParam::kCentre;
        h.key(Qt::Key_A, "A");
        if (c.rafraichie) {
            EXPECT_EQ(param->fAlignement, 3);
            EXPECT_EQ(palettes.mises, (std::vector<std::pair<int16_t, int16_t>>{{1003, 0}}));
        } else {
            EXPECT_TRUE(palettes.mises.empty());
        }
    }
    gPalettesDocument.Reset();
}

// ---- A chain of walls with L joins

class ChaineDeMurs : public OutilsBloc {
protected:
    // A (0, 0), B (400000, 0), C (400000, 300000), D (0, 300000), then a double click at D:
    // three walls 20000 thick, centred, each pair mitred at its corner.
    void Dessiner() {
        ASSERT_EQ(doc->DoMenuChoice(1001), 0);
        // The click codes are not checked: a kept join also asks for the rebuilt face meshes of
        // its walls, and their code is the chain's.
        for (const XPoint3& p : {P(0, 0), P(400000, 0), P(400000, 300000), P(0, 300000)})
            Clic(p);
        Fonction* tool = doc->Outils().FonctionActive();
        EXPECT_EQ(tool->GetNbClick(), 1);
        EXPECT_EQ(Clic(P(0, 300000)), 0);
        EXPECT_EQ(tool->GetNbClick(), 0);
    }
    // Walls 1, 2 and 6, joins 3 and 7; each join is followed by the face meshes of its two walls
    // (4, 5 and 8, 9).
    void ExpectChaine() {
        const double z = -100000;
        // Wall 1 along +x: its left face y = 10000 meets wall 2's left face x = 390000 at the
        // inner corner, the right faces y = -10000 and x = 410000 at the outer corner.
        ExpectCoins(1,
                    {P(0, 10000, z), P(390000, 10000, z), P(410000, -10000, z), P(0, -10000, z)});
        // Wall 2 along +y: W = (-1, 0); at its end its left face x = 390000 meets wall 3's
        // y = 290000, its right face x = 410000 meets y = 310000.
        ExpectCoins(2, {P(390000, 10000, z), P(390000, 290000, z), P(410000, 310000, z),
                        P(410000, -10000, z)});
        // Wall 3 along -x: W = (0, -1).
        ExpectCoins(6,
                    {P(390000, 290000, z), P(0, 290000, z), P(0, 310000, z), P(410000, 310000, z)});
        ASSERT_EQ(Type(3), ElemRelation::kTypeRaccordL);
        ASSERT_EQ(Type(7), ElemRelation::kTypeRaccordL);
        for (uint32_t maille : {4u, 5u, 8u, 9u})
            EXPECT_EQ(Type(maille), MultiFace::kType) << maille;
        auto& r1 = static_cast<ElemRelation&>(*Base().GetElem(3));
        EXPECT_EQ(r1.GetIDPere(), 1u);
        EXPECT_EQ(r1.GetIDMere(), 2u);
        auto& r2 = static_cast<ElemRelation&>(*Base().GetElem(7));
        EXPECT_EQ(r2.GetIDPere(), 2u);
        EXPECT_EQ(r2.GetIDMere(), 6u);
        Base().Unlock();
        // The joined ends are hidden: wall 1's end face 1, wall 2's start face 3.
        EXPECT_EQ(B(1).GetVisibilite() & Bloc::AretesFace(1), 0u);
        EXPECT_EQ(B(2).GetVisibilite() & Bloc::AretesFace(3), 0u);
        EXPECT_EQ(B(2).GetVisibilite() & Bloc::AretesFace(1), 0u);
        EXPECT_EQ(B(6).GetVisibilite() & Bloc::AretesFace(3), 0u);
    }
};

// One wall of the chain copied alone (copy and paste within the document, into another one, or
// moved with a copy) is a plain wall: its face mesh stood for the face its join cut, and the join
// is not copied, so neither is the mesh; the copy shows all its edges, and the clean-up finds
// nothing to repair.
TEST_F(ChaineDeMurs, AWallCopiedWithoutItsJoinIsAPlainWall) {
    Dessiner();
    ASSERT_EQ(Base().GetNbElem(), 9u);
    // The copies of the wall (and of anything copied with it) after the chain's nine elements.
    auto copies = [&](BaseDD& base, uint32_t premier) {
        std::vector<uint32_t> types;
        for (uint32_t id = premier; id <= base.GetNbElem(); ++id)
            if (!base.GetElem(id)->Is(ElemBase::kMort))
                types.push_back(base.GetElem(id)->GetType());
        base.Unlock();
        return types;
    };
    auto propre = [&](BaseDD& base) {
        base.CleanUp();
        base.Unlock();
        const std::string rapport = Lire(h.preferences() / "CleanUp.txt");
        EXPECT_FALSE(rapport.empty());
        EXPECT_EQ(rapport.find("MultiFace"), std::string::npos) << rapport;
    };
    auto selectionne = [&](BaseDD& base, uint32_t id) {
        for (uint32_t i = 1; i <= base.GetNbElem(); ++i)
            base.GetElem(i)->FlagOFF(ElemBase::kSelection);
        base.GetElem(id)->FlagON(ElemBase::kSelection);
        base.Unlock();
    };
    auto toutesAretes = [&](BaseDD& base, uint32_t id) {
        auto* b = dynamic_cast<Bloc*>(base.GetElem(id));
        base.Unlock();
        ASSERT_NE(b, nullptr);
        for (int16_t face = 0; face < 6; ++face)
            EXPECT_EQ(b->GetVisibilite() & Bloc::AretesFace(face), Bloc::AretesFace(face)) << face;
    };

    // Within the document.
    selectionne(Base(), 1);
    h.post(104);
    h.post(105);
    EXPECT_EQ(copies(Base(), 10), (std::vector<uint32_t>{Bloc::kType}));
    toutesAretes(Base(), 10);
    propre(Base());

    // Into another document.
    TKorDoc* premier = doc;
    TKorDoc& autre = h.newDocument();
    autre.Vues().SetDessin(&dessin);
    h.post(105);
    EXPECT_EQ(copies(*autre.GetBase(), 1), (std::vector<uint32_t>{Bloc::kType}));
    toutesAretes(*autre.GetBase(), 1);
    propre(*autre.GetBase());
    autre.Vues().SetDessin(nullptr);

    // Moved with a copy.
    BaseDD& base = *premier->GetBase();
    const uint32_t avant = base.GetNbElem();
    selectionne(base, 2);
    TMatrice4 m;
    m.InitTranslate(0, 1000000, 0);
    ASSERT_EQ(base.Transformer(m, 2), 0);
    base.Unlock();
    EXPECT_EQ(copies(base, avant + 1), (std::vector<uint32_t>{Bloc::kType}));
    propre(base);
}

TEST_F(ChaineDeMurs, ThreeWallsMeetInMitredCorners) {
    Dessiner();
    ASSERT_EQ(Base().GetNbElem(), 9u);
    ExpectChaine();
    // A full regeneration rebuilds the same corners.
    Base().ExecuteAllHistorique(1);
    Base().Unlock();
    ExpectChaine();
}

// With the history switch on, each kept join gives both its walls the mesh of the face it cuts
// and the clicks report no failure (message 5). The mitred end of wall 1 (its face 1) lies
// against wall 2, so its mesh keeps no face, only the two lines where the mitre meets both
// walls' sides: the vertical edges at the inner corner (390000, 10000) and the outer corner
// (410000, -10000), from z = -100000 to 150000. Wall 2's start (face 3) has the same lines.
TEST_F(ChaineDeMurs, EachKeptJoinGivesBothWallsTheMeshOfTheirMitreAndReportsNoFailure) {
    ASSERT_EQ(doc->DoMenuChoice(1001), 0);
    for (const XPoint3& p : {P(0, 0), P(400000, 0), P(400000, 300000), P(0, 300000)}) {
        EXPECT_EQ(Clic(p), 0);
        EXPECT_NE(doc->GetMessageLigne(), GetKorMessage(Fonction::kMessageEchec));
    }
    EXPECT_EQ(Clic(P(0, 300000)), 0);
    const XPoint3 interieur[2] = {P(390000, 10000, -100000), P(390000, 10000, 150000)};
    const XPoint3 exterieur[2] = {P(410000, -10000, -100000), P(410000, -10000, 150000)};
    for (const auto& [mur, face] : {std::pair<uint32_t, int16_t>{1, 1}, {2, 3}}) {
        SCOPED_TRACE(testing::Message() << "wall " << mur << " face " << face);
        auto* m = dynamic_cast<MultiFace*>(B(mur).GetEnfantMultiFace(face));
        Base().Unlock();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetIDPere(), mur);
        EXPECT_TRUE(m->Is(ElemBase::kFaceDependante));
        EXPECT_EQ(m->GetNbFacette3() + m->GetNbFacette4(), 0u);
        ASSERT_EQ(m->GetNbSegment(), 2u);
        int trouves = 0;
        for (uint32_t i = 0; i < 2; ++i) {
            XPoint3 a, b;
            m->GetSegment(i, a, b);
            if (a.z > b.z) std::swap(a, b);
            for (const XPoint3* arete : {interieur, exterieur})
                if (a.EstProcheDe(arete[0]) && b.EstProcheDe(arete[1])) ++trouves;
        }
        EXPECT_EQ(trouves, 2);
    }
    // Wall 2's end and wall 3's start carry their meshes too.
    EXPECT_NE(B(2).GetEnfantMultiFace(1), nullptr);
    Base().Unlock();
}

TEST_F(ChaineDeMurs, UndoTakesTheLastWallAndItsJoinAwayAndRedoBringsThemBackAlike) {
    Dessiner();
    const std::vector<std::string> avant = Records();
    ASSERT_EQ(avant.size(), 9u);
    Base().Undo(doc);
    ASSERT_EQ(Base().GetNbElem(), 5u);
    // Wall 2 has its start mitred and its end square again.
    const double z = -100000;
    ExpectCoins(
        2, {P(390000, 10000, z), P(390000, 300000, z), P(410000, 300000, z), P(410000, -10000, z)});
    Base().Redo(doc);
    EXPECT_EQ(Records(), avant);
}

// A new chain started on the mitred corner of walls 1 and 2 joins wall 2's start, which takes the
// place of the corner's older join: the join left erased goes within the new wall's undo step,
// the chain goes on from the wall as renumbered, and the double click that ends the chain changes
// no record.
TEST_F(ChaineDeMurs, AChainWhoseJoinReplacesAnOlderOneGoesOnAndEndsWithinItsUndoSteps) {
    Dessiner();
    const std::string dessinee = etat_modele::ElementsCompares(Base());
    param->fRaccordDebut = BlocParam::kRaccordL;
    auto joinsL = [&] {
        std::vector<std::pair<uint32_t, uint32_t>> joins;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            ElemBase* e = Base().GetElem(id);
            EXPECT_FALSE(e->EstEffacable()) << id;
            if (e->GetType() == ElemRelation::kTypeRaccordL)
                joins.emplace_back(static_cast<ElemRelation*>(e)->GetIDPere(),
                                   static_cast<ElemRelation*>(e)->GetIDMere());
        }
        Base().Unlock();
        return joins;
    };
    auto murs = [&] {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id)
            if (Base().GetElem(id)->GetType() == Bloc::kType) ids.push_back(id);
        Base().Unlock();
        return ids;
    };
    using Paire = std::pair<uint32_t, uint32_t>;

    ASSERT_EQ(doc->DoMenuChoice(1001), 0);
    Clic(P(400000, 0));
    Clic(P(700000, -300000));
    const std::string premier = etat_modele::ElementsCompares(Base());
    // Wall 2's start is joined to the new wall (the last one) and no longer to wall 1; the join
    // of walls 2 and 3 stays; nothing erased is left.
    std::vector<uint32_t> ids = murs();
    ASSERT_EQ(ids.size(), 4u);
    std::vector<Paire> joins = joinsL();
    EXPECT_EQ(joins.size(), 2u);
    EXPECT_EQ(std::count(joins.begin(), joins.end(), Paire{ids[1], ids[2]}), 1);
    EXPECT_EQ(std::count(joins.begin(), joins.end(), Paire{ids[1], ids[3]}) +
                  std::count(joins.begin(), joins.end(), Paire{ids[3], ids[1]}),
              1);

    Clic(P(1000000, -300000));
    const std::string second = etat_modele::ElementsCompares(Base());
    // The chain's second wall is joined in L onto the first, as renumbered.
    ids = murs();
    ASSERT_EQ(ids.size(), 5u);
    joins = joinsL();
    EXPECT_EQ(std::count(joins.begin(), joins.end(), Paire{ids[3], ids[4]}), 1);

    // The double click ends the chain and changes nothing.
    Fonction* tool = doc->Outils().FonctionActive();
    EXPECT_EQ(Clic(P(1000000, -300000)), 0);
    EXPECT_EQ(tool->GetNbClick(), 0);
    EXPECT_EQ(etat_modele::Difference(etat_modele::ElementsCompares(Base()), second),
              etat_modele::Difference(second, second));

    // Each wall is its own undo step.
    Base().Undo(doc);
    EXPECT_EQ(etat_modele::Difference(etat_modele::ElementsCompares(Base()), premier),
              etat_modele::Difference(premier, premier));
    Base().Undo(doc);
    EXPECT_EQ(etat_modele::Difference(etat_modele::ElementsCompares(Base()), dessinee),
              etat_modele::Difference(dessinee, dessinee));
}

TEST_F(ChaineDeMurs, SavedAndReopenedTheWallsAndJoinsAreTheSameAndSaveToTheSameBytes) {
    Dessiner();
    const std::vector<std::string> avant = Records();
    TempFolder dossier;
    const auto premier = dossier.Path() / "murs.kor";
    const auto second = dossier.Path() / "murs2.kor";
    doc->Vues().SetDessin(nullptr);
    h.save(32, premier);
    ASSERT_TRUE(std::filesystem::exists(premier));
    h.post(doc_commands::kClose);
    doc = nullptr;
    ASSERT_EQ(h.documentCount(), 0u);
    TKorDoc* relu = h.open(premier);
    ASSERT_NE(relu, nullptr);
    doc = relu;
    ASSERT_EQ(Base().GetNbElem(), 9u);
    ExpectChaine();
    // Reading marks the boxes stale and the display bits of the joins: the reopened document
    // saves to the same bytes every time.
    const auto troisieme = dossier.Path() / "murs3.kor";
    h.save(32, second);
    h.save(32, troisieme);
    EXPECT_TRUE(Lire(second) == Lire(troisieme));
    EXPECT_EQ(Lire(premier).size(), Lire(second).size());
}

// A document saved right after a regeneration, opened, regenerated and saved again gives the
// same bytes: nothing creeps from one regeneration to the next, and reading adds nothing.
TEST_F(ChaineDeMurs, OpenedRegeneratedAndSavedTheFileKeepsItsBytes) {
    Dessiner();
    h.post(32229);
    TempFolder dossier;
    const auto premier = dossier.Path() / "murs.kor";
    const auto second = dossier.Path() / "murs2.kor";
    doc->Vues().SetDessin(nullptr);
    h.save(32, premier);
    h.post(doc_commands::kClose);
    doc = nullptr;
    ASSERT_EQ(h.documentCount(), 0u);
    doc = h.open(premier);
    ASSERT_NE(doc, nullptr);
    h.post(32229);
    ExpectChaine();
    doc->Vues().SetDessin(nullptr);
    h.save(32, second);
    EXPECT_TRUE(Lire(premier) == Lire(second));
}

// ---- Contour lines

// The wall (0, 0)-(400000, 0), 20000 thick and centred, standing from z = -100000 to 150000, cut
// by the work plane z = 0: its four sides give the rectangle x 0 to 400000, y -10000 to 10000,
// each side a segment of two points of its own.
TEST_F(OutilsBloc, ContourLinesStoreTheSelectionCutByTheWorkPlaneAsOneMesh) {
    param->fCouleur.Set(0x00AA33);
    // Nothing selected: a mesh without point is still added.
    ASSERT_EQ(doc->DoMenuChoice(1025), 0);
    ASSERT_EQ(Base().GetNbElem(), 1u);
    auto maille = [&](uint32_t id) {
        auto* m = dynamic_cast<MultiFace*>(Base().GetElem(id));
        Base().Unlock();
        return m;
    };
    ASSERT_NE(maille(1), nullptr);
    EXPECT_EQ(maille(1)->GetNbPoint(), 0u);

    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    Clic(P(0, 0));
    Clic(P(400000, 0));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    B(2).FlagON(ElemBase::kSelection);
    h.post(1025);
    ASSERT_EQ(Base().GetNbElem(), 3u);
    MultiFace* m = maille(3);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Is(ElemBase::kPickable));
    EXPECT_EQ(m->GetCouleur(1), 0x00AA33u);
    EXPECT_EQ(m->GetNbFacette3() + m->GetNbFacette4(), 0u);
    ASSERT_EQ(m->GetNbSegment(), 4u);
    EXPECT_EQ(m->GetNbPoint(), 8u);
    const XPoint3 coins[4] = {P(0, -10000), P(400000, -10000), P(400000, 10000), P(0, 10000)};
    int cotes = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t ia = 0, ib = 0;
        m->GetSegment(i, ia, ib);
        EXPECT_EQ(ia, 2 * i);
        EXPECT_EQ(ib, 2 * i + 1);
        XPoint3 a, b;
        m->GetSegment(i, a, b);
        for (int k = 0; k < 4; ++k) {
            const XPoint3& c = coins[k];
            const XPoint3& d = coins[(k + 1) % 4];
            if ((a.EstProcheDe(c) && b.EstProcheDe(d)) || (a.EstProcheDe(d) && b.EstProcheDe(c)))
                ++cotes;
        }
    }
    EXPECT_EQ(cotes, 4);
    // One undo step takes the mesh away.
    Base().Undo(doc);
    EXPECT_EQ(Base().GetNbElem(), 2u);
}

// ---- T joins

TEST_F(OutilsBloc, AnEndTJoinStopsTheWallOnTheFaceThatLooksAtIt) {
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    Clic(P(0, 0));
    Clic(P(400000, 0)); // wall 1: y from -10000 to 10000
    param->fRaccordFin = BlocParam::kRaccordT;
    const double z = -100000;
    struct Cas {
        XPoint3 s, e;
        std::vector<XPoint3> bas; // corners of the new wall after its join
    };
    const Cas cas[] = {
        // From above: W = (1, 0); its end stops on face 0 (y = 10000).
        {P(200000, 200000),
         P(200000, 0),
         {P(210000, 200000, z), P(210000, 10000, z), P(190000, 10000, z), P(190000, 200000, z)}},
        // From below: W = (-1, 0); its end stops on face 2 (y = -10000), the face that looks
        // at it, although face 0 is as near to the click.
        {P(100000, -200000),
         P(100000, 0),
         {P(90000, -200000, z), P(90000, -10000, z), P(110000, -10000, z), P(110000, -200000, z)}},
    };
    for (const Cas& c : cas) {
        const uint32_t avant = Base().GetNbElem();
        EXPECT_EQ(Clic(c.s), 0);
        EXPECT_EQ(Clic(c.e), 0);
        // The wall, its join and the face meshes of both walls.
        ASSERT_EQ(Base().GetNbElem(), avant + 4);
        ExpectCoins(avant + 1, c.bas);
        ASSERT_EQ(Type(avant + 2), ElemRelation::kTypeRaccordT);
        auto& r = static_cast<ElemRelation&>(*Base().GetElem(avant + 2));
        EXPECT_EQ(r.GetIDPere(), avant + 1);
        EXPECT_EQ(r.GetIDMere(), 1u);
        EXPECT_EQ(r.GetFace1(), 1);
        Base().Unlock();
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    }
    // The existing wall is unchanged.
    ExpectCoins(1, {P(0, 10000, z), P(400000, 10000, z), P(400000, -10000, z), P(0, -10000, z)});
}

// A wall without history along x, from (0, 0) to (400000, 0), 20000 wide about its axis; a wall
// with its history starts on its corner 2, (400000, -10000), snapped there, and runs up, its
// faces x = 390000 and x = 410000, joined in an L at its start. The mitre pairs y = 10000 with
// x = 390000 and y = -10000 with x = 410000: the first wall's corner 2 goes out to (410000,
// -10000), the very corner the new wall starts on. Following it, the new wall would start 10000
// further along x at each regeneration and push the corner out again; the join frees the start
// where it was clicked, and regenerating changes nothing from then on.
TEST_F(OutilsBloc, AWallStartingOnACornerThatItsJoinMovesOnAPlainWallStaysPut) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    Clic(P(0, 0));
    Clic(P(400000, 0));
    ASSERT_FALSE(B(1).HasHistorique());
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    param->fRaccordDebut = BlocParam::kRaccordL;
    // The corner's bottom point brought vertically into the work plane.
    PntC coin;
    XPoint3 clic = P(400000, -10000);
    const XVecteur3 verticale(0, 0, 1000);
    coin.Init(eExtremite, &clic, 1, 2, 0, 0, &verticale, 1, 1);
    ASSERT_EQ(Clic(coin), 0);
    ASSERT_EQ(Clic(P(400000, 300000)), 0);
    ASSERT_EQ(Type(3), ElemRelation::kTypeRaccordL);

    Historique* histoire = nullptr;
    PntC debut;
    ASSERT_EQ(B(2).GetHistorique(&histoire), 0);
    ASSERT_EQ(histoire->GetPntC(&debut, 1), 0);
    EXPECT_EQ(debut.GetType(), eLibre);
    EXPECT_PROCHE(debut.GetPtStocke(), clic);
    const double z = -100000;
    const std::vector<XPoint3> premier = {P(0, 10000, z), P(390000, 10000, z),
                                          P(410000, -10000, z), P(0, -10000, z)};
    const std::vector<XPoint3> second = {P(390000, 10000, z), P(390000, 300000, z),
                                         P(410000, 300000, z), P(410000, -10000, z)};
    ExpectCoins(1, premier);
    ExpectCoins(2, second);
    for (int fois = 0; fois < 2; ++fois) {
        Base().ExecuteAllHistorique(1);
        ExpectCoins(1, premier);
        ExpectCoins(2, second);
    }
    const std::vector<std::string> avant = Records();
    Base().ExecuteAllHistorique(1);
    EXPECT_TRUE(Records() == avant);
}

TEST_F(OutilsBloc, WithoutKeepingJoinsAWallWithoutHistoryIsReshapedButNoJoinIsStored) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    param->fActiveRaccords = 0;
    ASSERT_EQ(doc->DoMenuChoice(1001), 0);
    Clic(P(0, 0));
    Clic(P(400000, 0));
    Clic(P(400000, 300000));
    Clic(P(400000, 300000));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    const double z = -100000;
    ExpectCoins(1, {P(0, 10000, z), P(390000, 10000, z), P(410000, -10000, z), P(0, -10000, z)});
    // A join run once hides no face.
    EXPECT_EQ(B(1).GetVisibilite() & Bloc::AretesFace(1), Bloc::AretesFace(1));
}

// ---- The other block tools: points in, corners out

TEST_F(OutilsBloc, BlocksByTwoPointsTakeTheSettingsLength) {
    param->fLongueur.Set(200000);
    param->fBase.Set(0);
    struct Cas {
        int16_t command;
        XPoint3 a, b;
        std::vector<XPoint3> bas;
    };
    const Cas cas[] = {
        // Centred on the middle (300000, 0) of the clicks.
        {1004,
         P(100000, 0),
         P(500000, 0),
         {P(200000, 10000), P(400000, 10000), P(400000, -10000), P(200000, -10000)}},
        // From the first click towards the second.
        {1012,
         P(100000, 0),
         P(500000, 0),
         {P(100000, 10000), P(300000, 10000), P(300000, -10000), P(100000, -10000)}},
        {1012,
         P(0, 0),
         P(0, 50000),
         {P(-10000, 0), P(-10000, 200000), P(10000, 200000), P(10000, 0)}},
    };
    uint32_t n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(doc->DoMenuChoice(c.command), 0);
        Clic(c.a);
        EXPECT_EQ(Clic(c.b), 0);
        ASSERT_EQ(Base().GetNbElem(), ++n);
        ExpectCoins(n, c.bas);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    }
    // A length of 0 builds nothing, and message 5 says so.
    param->fLongueur.Set(0);
    if (double(param->fLongueur) == 0) {
        Clic(P(0, 0));
        EXPECT_EQ(Clic(P(100000, 0)), -1);
        EXPECT_EQ(Base().GetNbElem(), n);
        EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(Fonction::kMessageEchec));
    }
}

TEST_F(OutilsBloc, ABlockByInsertionPointPutsTheChosenBottomPointAtTheClick) {
    param->fLongueur.Set(200000);
    param->fBase.Set(0);
    param->fAngle.SetAngleDegres(0);
    ASSERT_EQ(doc->DoMenuChoice(1005), 0);
    // Length 200000 along x, width 20000: the block spans x from a to a + 200000 and y from
    // b - 10000 to b + 10000 once placed; which of its points lands on the click.
    struct Cas {
        int16_t insertion;
        XPoint3 clic;
        double x0, y0; // the corner bottom 3 of the block (low x, low y)
    };
    const Cas cas[] = {
        {20, P(0, 0), -100000, -10000},    // the centre of the bottom
        {11, P(0, 0), 0, -10000},          // the middle of the start side
        {9, P(500000, 0), 300000, -10000}, // the middle of the far side
        {10, P(0, 0), -100000, -20000},    // the middle of one long side
        {8, P(0, 0), -100000, 0},          // the middle of the other long side
    };
    uint32_t n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.insertion);
        param->fModeCentre.Set(c.insertion);
        EXPECT_EQ(Clic(c.clic), 0);
        ASSERT_EQ(Base().GetNbElem(), ++n);
        XPoint3 mn(1e30, 1e30, 1e30), mx(-1e30, -1e30, -1e30);
        for (int i = 0; i < 4; ++i) {
            const XPoint3 p = B(n).GetPtBas(i);
            mn = XPoint3(std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z));
            mx = XPoint3(std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z));
        }
        EXPECT_PROCHE(mn, P(c.x0, c.y0, 0));
        EXPECT_PROCHE(mx, P(c.x0 + 200000, c.y0 + 20000, 0));
    }
    // Both swap keys walk the nine bottom points; another value stays.
    const int16_t suite[] = {11, 0, 10, 20, 8, 2, 9, 1, 3};
    param->fModeCentre.Set(3);
    for (size_t i = 0; i < 9; ++i) {
        if (i % 2)
            doc->Outils().FonctionActive()->SwapParam2();
        else
            doc->Outils().FonctionActive()->SwapParam1();
        EXPECT_EQ(int16_t(param->fModeCentre), suite[i]);
    }
    param->fModeCentre.Set(5);
    doc->Outils().FonctionActive()->SwapParam1();
    EXPECT_EQ(int16_t(param->fModeCentre), 5);
}

TEST_F(OutilsBloc, ASlabByFourPointsLiftsTheOutlineAndThreeCollinearPointsGiveNone) {
    param->fBase.Set(10000);
    param->fHauteur.Set(30000);
    ASSERT_EQ(doc->DoMenuChoice(1003), 0);
    for (const XPoint3& p : {P(0, 0), P(500000, 0), P(500000, 400000)})
        EXPECT_EQ(Clic(p), 0);
    // The fourth point is brought onto the plane of the first three (z = 0).
    EXPECT_EQ(Clic(P(0, 400000, 7000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 1u);
    ExpectCoins(
        1, {P(0, 0, 10000), P(500000, 0, 10000), P(500000, 400000, 10000), P(0, 400000, 10000)},
        30000);
    for (const XPoint3& p : {P(0, 0), P(100000, 0), P(200000, 0)})
        Clic(p);
    EXPECT_EQ(Clic(P(0, 100000)), -1);
    EXPECT_EQ(Base().GetNbElem(), 1u);
}

TEST_F(OutilsBloc, ABlockUnderFourPointsStandsOnTheWorkPlane) {
    ASSERT_EQ(doc->DoMenuChoice(1024), 0);
    // The top outline slopes: z = 10000 + x / 10 over the plane z = 0.
    for (const XPoint3& p :
         {P(0, 0, 10000), P(100000, 0, 20000), P(100000, 100000, 20000), P(0, 100000, 10000)})
        EXPECT_EQ(Clic(p), 0);
    ASSERT_EQ(Base().GetNbElem(), 1u);
    Bloc& b = B(1);
    const XPoint3 bas[4] = {P(0, 0), P(100000, 0), P(100000, 100000), P(0, 100000)};
    const double haut[4] = {10000, 20000, 20000, 10000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_PROCHE(b.GetPtBas(i), bas[i]);
        EXPECT_PROCHE(b.GetPtHaut(i), P(bas[i].x, bas[i].y, haut[i]));
    }
}

TEST_F(OutilsBloc, ATriangleIsCoveredByThreeBlocksMeetingAtItsCentroidUnderOneUndo) {
    param->fBase.Set(0);
    param->fHauteur.Set(20000);
    ASSERT_EQ(doc->DoMenuChoice(1020), 0);
    const int32_t undo = Base().GetNbUndo();
    for (const XPoint3& p : {P(0, 0), P(300000, 0), P(0, 600000)})
        EXPECT_EQ(Clic(p), 0);
    ASSERT_EQ(Base().GetNbElem(), 3u);
    EXPECT_EQ(Base().GetNbUndo(), undo + 1);
    // Vertex, middle of the next side, centroid (100000, 200000), middle of the other side.
    const std::vector<XPoint3> attendus[3] = {
        {P(0, 0), P(150000, 0), P(100000, 200000), P(0, 300000)},
        {P(300000, 0), P(150000, 300000), P(100000, 200000), P(150000, 0)},
        {P(0, 600000), P(0, 300000), P(100000, 200000), P(150000, 300000)},
    };
    for (uint32_t i = 0; i < 3; ++i)
        ExpectCoins(i + 1, attendus[i], 20000);

    // 1021: from the work plane (z = 0) up to the plane of the clicks (z = 30000 here).
    ASSERT_EQ(doc->DoMenuChoice(1021), 0);
    for (const XPoint3& p : {P(0, 0, 30000), P(300000, 0, 30000), P(0, 600000, 30000)})
        EXPECT_EQ(Clic(p), 0);
    ASSERT_EQ(Base().GetNbElem(), 6u);
    for (uint32_t i = 0; i < 3; ++i)
        ExpectCoins(i + 4, attendus[i], 30000);
}

TEST_F(OutilsBloc, ATriangleStripChainsOnTheLastTwoPointsAndAFanAfterTheSwap) {
    param->fBase.Set(0);
    param->fHauteur.Set(20000);
    ASSERT_EQ(doc->DoMenuChoice(1022), 0);
    auto* tool = dynamic_cast<FoncBloc3Pt*>(doc->Outils().FonctionActive());
    ASSERT_NE(tool, nullptr);
    for (const XPoint3& p : {P(0, 0), P(300000, 0), P(300000, 300000)})
        Clic(p);
    ASSERT_EQ(Base().GetNbElem(), 3u);
    EXPECT_EQ(tool->GetNbClick(), 2);
    // Strip: the next triangle is (B, C, D); its first block is at B.
    Clic(P(0, 300000));
    ASSERT_EQ(Base().GetNbElem(), 6u);
    EXPECT_PROCHE(B(4).GetPtBas(0), P(300000, 0));
    // The swap: the next triangle takes the saved first point (B) and C... of the last one.
    tool->SwapParam1();
    EXPECT_FALSE(tool->EstBande());
    Clic(P(-300000, 300000));
    ASSERT_EQ(Base().GetNbElem(), 9u);
    EXPECT_PROCHE(B(7).GetPtBas(0), P(300000, 0));
    EXPECT_PROCHE(B(9).GetPtBas(0), P(-300000, 300000));
    // A click on the last point ends the chain without a block.
    Clic(P(-300000, 300000));
    EXPECT_EQ(Base().GetNbElem(), 9u);
    EXPECT_EQ(tool->GetNbClick(), 0);
}

TEST_F(OutilsBloc, TakingOverABlockCopiesItsSizesAndAttributesAndHandsBack) {
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    Clic(P(0, 0));
    Clic(P(400000, 0));
    Fonction* mur = doc->Outils().FonctionActive();
    {
        Bloc& b = B(1);
        b.SetCouleur(0x123456);
        b.SetParamBloc(77);
        b.SetReference(9);
    }
    param->fLargeur.Set(99000);
    param->fHauteur.Set(99000);
    ASSERT_EQ(doc->DoMenuChoice(1002), 0);
    // Far from every block: nothing changes and the tool still ends.
    EXPECT_EQ(Clic(P(900000, 900000)), 0);
    EXPECT_EQ(double(param->fLargeur), 99000);
    EXPECT_EQ(doc->Outils().FonctionActive(), mur);
    ASSERT_EQ(doc->DoMenuChoice(1002), 0);
    EXPECT_EQ(Clic(P(200000, 0)), 0);
    EXPECT_EQ(double(param->fLargeur), 20000);
    EXPECT_EQ(double(param->fHauteur), 250000);
    EXPECT_EQ(param->fBlocLong, 77);
    EXPECT_EQ(uint32_t(param->fCouleur), 0x123456u);
    EXPECT_EQ(int32_t(param->fReference), 9);
    EXPECT_EQ(doc->Outils().FonctionActive(), mur);
}

} // namespace

namespace {

// ---- The join tools

// Wall 1 from (0, 0) to (400000, 0), wall 2 from (400000, 0) to (400000, 300000), wall 3 from
// (200000, 200000) to (200000, 50000), all 20000 thick and centred, without joins.
class OutilsRaccord : public OutilsBloc {
protected:
    OutilsRaccord() {
        EXPECT_EQ(doc->DoMenuChoice(1000), 0);
        for (const XPoint3& p : {P(0, 0), P(400000, 0), P(400000, 0), P(400000, 300000),
                                 P(200000, 200000), P(200000, 50000)})
            Clic(p);
        EXPECT_EQ(Base().GetNbElem(), 3u);
    }
    // The active tool bound to the spy, which passes everything on to the document and notes
    // the messages the tool shows.
    void Espionner() { doc->Outils().FonctionActive()->IFonction(&espion, 0); }
    bool Affiche(int16_t message) const {
        for (int16_t m : espion.messages)
            if (m == message) return true;
        return false;
    }

    class Espion : public FonctionHote {
    public:
        explicit Espion(TKorDoc*& d) : doc(d) {}
        BaseDD* GetBase() override { return doc->GetBase(); }
        TDessin* GetDessin() override { return doc->GetDessin(); }
        PreferenceDoc* GetPreferences() override { return doc->GetPreferences(); }
        void AfficheMessageSon(int16_t message, uint32_t sound) override {
            messages.push_back(message);
            doc->AfficheMessageSon(message, sound);
        }
        TKorDoc*& doc;
        std::vector<int16_t> messages;
    };
    Espion espion{doc};
};

TEST_F(OutilsRaccord, TheLJoinToolMitresTheTwoEndsClickedAndReplacesAnOlderJoin) {
    ASSERT_EQ(doc->DoMenuChoice(330), 0);
    auto* tool = dynamic_cast<FoncRaccordL*>(doc->Outils().FonctionActive());
    ASSERT_NE(tool, nullptr);
    Espionner();
    // Near corner 2 of wall 1 (its end face 1): code 1; near corner 3 of wall 2: code 3.
    Clic(P(395000, -5000));
    EXPECT_EQ(tool->GetBloc1(), 1u);
    EXPECT_EQ(tool->GetFace1(), 0x001);
    Clic(P(405000, 15000));
    EXPECT_EQ(tool->GetBloc1(), 0u); // the pair is forgotten after the join
    // The join, then the face meshes of wall 2's start and wall 1's end.
    ASSERT_EQ(Base().GetNbElem(), 6u);
    ASSERT_EQ(Type(4), ElemRelation::kTypeRaccordL);
    EXPECT_EQ(Type(5), MultiFace::kType);
    EXPECT_EQ(Type(6), MultiFace::kType);
    const double z = -100000;
    ExpectCoins(1, {P(0, 10000, z), P(390000, 10000, z), P(410000, -10000, z), P(0, -10000, z)});
    ExpectCoins(2, {P(390000, 10000, z), P(400000, 300000, z) + XVecteur3(-10000, 0, 0),
                    P(410000, 300000, z), P(410000, -10000, z)});
    EXPECT_FALSE(Affiche(FoncRaccord::kMessageRemplace));
    // The same ends again: the older join dies (message 156) and the base is compacted.
    Clic(P(395000, -5000));
    Clic(P(405000, 15000));
    EXPECT_TRUE(Affiche(FoncRaccord::kMessageRemplace));
    ASSERT_EQ(Base().GetNbElem(), 6u);
    EXPECT_EQ(Type(4), ElemRelation::kTypeRaccordL);
    ExpectCoins(1, {P(0, 10000, z), P(390000, 10000, z), P(410000, -10000, z), P(0, -10000, z)});
}

TEST_F(OutilsRaccord, TheLJoinToolRefusesTheSameWallTwiceAndAClickFarFromEveryWall) {
    ASSERT_EQ(doc->DoMenuChoice(330), 0);
    // A click far from every wall says which click is wanted, and the tool waits for it.
    EXPECT_EQ(Clic(P(900000, 900000)), 0);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(FoncRaccord::kMessageAucunMur));
    Clic(P(395000, -5000));
    EXPECT_EQ(Clic(P(5000, 0)), -1);
    EXPECT_EQ(Base().GetNbElem(), 3u);
    // The first wall chosen stays chosen across a click that misses the second.
    Clic(P(395000, -5000));
    EXPECT_EQ(Clic(P(900000, 900000)), 0);
    EXPECT_EQ(Clic(P(405000, 15000)), 0);
    EXPECT_EQ(Type(4), ElemRelation::kTypeRaccordL);
}

TEST_F(OutilsRaccord, TheTJoinToolTakesTheFaceThatLooksAtTheWallAnd23009TheFaceClicked) {
    const double z = -100000;
    struct Cas {
        int16_t command;
        XPoint3 clic1; // on wall 3: 331 takes the end of the nearest corner, 23009 the nearest
                       // face (its end face 1, at y = 10000 after the first join)
        XPoint3 clic2; // on wall 1
        double y;      // where wall 3's end lands
    };
    const Cas cas[] = {
        {331, P(200000, 55000), P(200000, 5000), 10000},
        // Clicked near face 2: 331 turns to face 0, which looks at wall 3.
        {331, P(200000, 55000), P(200000, -5000), 10000},
        // 23009 keeps the face clicked: face 2, y = -10000.
        {23009, P(200000, 15000), P(200000, -5000), -10000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(doc->DoMenuChoice(c.command), 0);
        Espionner();
        EXPECT_EQ(Clic(c.clic1), 0);
        Clic(c.clic2);
        // The join, followed by the face meshes of both walls.
        ASSERT_EQ(Type(Base().GetNbElem() - 2), ElemRelation::kTypeRaccordT);
        ExpectCoins(
            3, {P(210000, 200000, z), P(210000, c.y, z), P(190000, c.y, z), P(190000, 200000, z)});
    }
    // The older T join of wall 3 at its end was replaced each time.
    EXPECT_TRUE(Affiche(FoncRaccord::kMessageRemplace));
}

TEST_F(OutilsRaccord, ThePlainJoinChangesNoCornerAndHidesNoEdge) {
    ASSERT_EQ(doc->DoMenuChoice(332), 0);
    Espionner();
    Clic(P(200000, 55000));
    Clic(P(200000, 5000));
    // The join, then the face meshes of wall 1's face 0 and wall 3's end.
    ASSERT_EQ(Base().GetNbElem(), 6u);
    auto& r = static_cast<ElemRelation&>(*Base().GetElem(4));
    EXPECT_EQ(r.GetTypeFichier(), 0x10000010u);
    EXPECT_TRUE(r.Is(ElemRelation::kVisibleRaccord));
    Base().Unlock();
    const double z = -100000;
    ExpectCoins(
        3, {P(210000, 200000, z), P(210000, 50000, z), P(190000, 50000, z), P(190000, 200000, z)});
    EXPECT_EQ(B(1).GetVisibilite() & Bloc::AretesFace(0), Bloc::AretesFace(0));
    // The same faces again: no second plain join, message 326.
    Clic(P(200000, 55000));
    EXPECT_EQ(Clic(P(200000, 5000)), -1);
    EXPECT_EQ(Base().GetNbElem(), 6u);
    EXPECT_TRUE(Affiche(FoncRaccord0::kMessageDejaJoints));
}

TEST_F(OutilsRaccord, WithShiftHeldTheReceivingWallStaysChosenForTheNextClicks) {
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    Clic(P(300000, 200000));
    Clic(P(300000, 50000)); // wall 4, beside wall 3
    ASSERT_EQ(doc->DoMenuChoice(331), 0);
    auto* tool = dynamic_cast<FoncRaccordT*>(doc->Outils().FonctionActive());
    ASSERT_NE(tool, nullptr);
    platform::events::SetKeyDown(platform::events::kKeyShift, true);
    Clic(P(200000, 55000));
    Clic(P(200000, 5000));
    EXPECT_EQ(tool->GetBloc2(), 1u);
    // One click on wall 4 joins it to wall 1 at once.
    Clic(P(300000, 55000));
    platform::events::ReleaseAllKeys();
    const double z = -100000;
    ExpectCoins(
        3, {P(210000, 200000, z), P(210000, 10000, z), P(190000, 10000, z), P(190000, 200000, z)});
    ExpectCoins(
        4, {P(310000, 200000, z), P(310000, 10000, z), P(290000, 10000, z), P(290000, 200000, z)});
}

TEST_F(OutilsRaccord, TheLJoinOnTheFacesClickedTakesTheNearestFaceAndItsNearestSide) {
    ASSERT_EQ(doc->DoMenuChoice(23008), 0);
    auto* tool = dynamic_cast<FoncRaccordL*>(doc->Outils().FonctionActive());
    ASSERT_NE(tool, nullptr);
    // 3000 from wall 2's start face 3 and 8000 from its side face 2.
    Clic(P(402000, 3000));
    EXPECT_EQ(tool->GetBloc1(), 2u);
    EXPECT_EQ(tool->GetFace1(), 0x203);
}

TEST_F(OutilsRaccord, AJoinOnTheBottomOfAWallIsToldInTheQuestionWindow) {
    ASSERT_EQ(doc->DoMenuChoice(331), 0);
    Clic(P(200000, 55000)); // wall 3 near its end
    // In a vertical work plane through wall 1 the click lies next to its bottom face.
    dessin.SetPlanTravail(P(0, -5000, 0), XVecteur3(0, 1, 0));
    h.modal.Expect(1056);
    Clic(P(200000, -5000, -95000));
    EXPECT_TRUE(h.modal.failures.empty());
    ASSERT_EQ(h.modal.questions.size(), 1u);
    EXPECT_EQ(h.modal.questions[0], GetKorMessage(FoncRaccord::kMessageFaceHorizontale));
    EXPECT_EQ(dynamic_cast<FoncRaccord*>(doc->Outils().FonctionActive())->GetFace2(), 4);
}

// ---- Both ends of one wall

TEST_F(OutilsRaccord, AWallWhoseEndsLandOnTwoWallsJoinsBothAndEnds) {
    param->fRaccordDebut = BlocParam::kRaccordT;
    param->fRaccordFin = BlocParam::kRaccordL;
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    // From wall 3's side face 2 (x = 190000) across to wall 2's start end.
    Clic(P(190000, 100000));
    Clic(P(400000, 100000));
    // Wall 4, its T join 5 and L join 8, each followed by the face meshes of both walls.
    ASSERT_EQ(Base().GetNbElem(), 10u);
    EXPECT_EQ(Type(5), ElemRelation::kTypeRaccordT);
    EXPECT_EQ(Type(8), ElemRelation::kTypeRaccordL);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
}

TEST_F(OutilsRaccord, InAChainAnEndOnAWallWithoutEndJoinGoesOn) {
    ASSERT_EQ(doc->DoMenuChoice(1001), 0);
    Clic(P(100000, 250000));
    Clic(P(200000, 100000)); // on wall 3, end join mode none
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 1);
    EXPECT_EQ(Base().GetNbElem(), 4u);
}

} // namespace

namespace {

// ---- Rubber bands: the block a click would make, drawn as a preview and never added

// Counts the blocks the drawing services are asked to draw, and whether they were previews.
class Compteur : public TraceServices {
public:
    int16_t DrawBloc(TDessin*, ElemBase& block) override {
        ++blocs;
        if (block.Is(ElemBase::kApercu)) ++apercus;
        return 0;
    }
    int blocs = 0;
    int apercus = 0;
};

class Elastiques : public OutilsBloc {
protected:
    Elastiques() {
        avant = &*gTraceServices;
        gTraceServices.Install(&compteur);
    }
    ~Elastiques() override { gTraceServices.Install(avant); }
    // The mouse at p: the tool's snapped point, then its feedback.
    void Bouge(const XPoint3& p) {
        Fonction* tool = doc->Outils().FonctionActive();
        tool->SetLastPntS(XPoint2(p.x, p.y), p, doc->GetBase(), nullptr);
        XPoint3 q = p;
        tool->Reticule(q);
    }
    Compteur compteur;
    TraceServices* avant = nullptr;
};

TEST_F(Elastiques, TheWallToolPreviewsTheWallFromItsFirstClickAndAddsNothing) {
    ASSERT_EQ(doc->DoMenuChoice(1000), 0);
    Bouge(P(100000, 0));
    EXPECT_EQ(compteur.blocs, 0);
    Clic(P(0, 0));
    Bouge(P(100000, 0));
    Bouge(P(200000, 50000));
    EXPECT_EQ(compteur.apercus, 2);
    EXPECT_EQ(Base().GetNbElem(), 0u);
    EXPECT_FALSE(Base().IsLocked());
    // The click after the moves builds the wall the preview showed.
    Clic(P(200000, 50000));
    EXPECT_EQ(Base().GetNbElem(), 1u);
}

TEST_F(Elastiques, TheInsertionPointToolPreviewsBeforeAnyClickAndALengthOf0ShowsNothing) {
    param->fLongueur.Set(100000);
    ASSERT_EQ(doc->DoMenuChoice(1005), 0);
    Bouge(P(0, 0));
    EXPECT_EQ(compteur.apercus, 1);
    param->fLongueur.Set(0);
    if (double(param->fLongueur) == 0) {
        Bouge(P(10000, 0));
        EXPECT_EQ(compteur.apercus, 1);
    }
    EXPECT_EQ(Base().GetNbElem(), 0u);
    EXPECT_FALSE(Base().IsLocked());
}

TEST_F(Elastiques, TheFourPointToolShowsTheBlockOnceThreeClicksAreStored) {
    ASSERT_EQ(doc->DoMenuChoice(1003), 0);
    Clic(P(0, 0));
    Clic(P(100000, 0));
    Bouge(P(100000, 100000));
    EXPECT_EQ(compteur.blocs, 0);
    Clic(P(100000, 100000));
    Bouge(P(0, 100000));
    EXPECT_EQ(compteur.apercus, 1);
    EXPECT_EQ(Base().GetNbElem(), 0u);
}

} // namespace

namespace {

// ---- The whole road: the wall tool chosen from its command, real clicks in the window

TEST(MursALaSouris, AChainOfThreeWallsDrawnWithTheMouseIsMitredAtItsCorners) {
    Harness h;
    TKorDoc& d = h.newDocument();
    BlocParam* param = d.GetPreferences()->GetBlocParam();
    param->fLargeur.Set(20000);
    param->fHauteur.Set(250000);
    param->fBase.Set(-100000);
    param->fAlignement = BlocParam::kCentre;
    d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    h.post(1001);
    ASSERT_NE(dynamic_cast<FoncCrBloc*>(d.Outils().FonctionActive()), nullptr);
    for (const XPoint3& p : {P(0, 0), P(400000, 0), P(400000, 300000), P(0, 300000)})
        h.click(p);
    h.click(P(0, 300000)); // the same place again: the chain ends
    EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 0);

    BaseDD& base = *d.GetBase();
    // Walls 1, 2 and 6, joins 3 and 7, each join followed by the face meshes of its walls.
    ASSERT_EQ(base.GetNbElem(), 9u);
    // The clicks land on the pixels of the points: the corners are the hand values within the
    // snapped points' distance from them.
    TDessin* dessin = d.Fenetres().GetKorView()->GetDessin();
    const double pixel = double(dessin->denominateur) / double(dessin->numerateur);
    const double z = -100000;
    const std::vector<XPoint3> coins[3] = {
        {P(0, 10000, z), P(390000, 10000, z), P(410000, -10000, z), P(0, -10000, z)},
        {P(390000, 10000, z), P(390000, 290000, z), P(410000, 310000, z), P(410000, -10000, z)},
        {P(390000, 290000, z), P(0, 290000, z), P(0, 310000, z), P(410000, 310000, z)},
    };
    const uint32_t murs[3] = {1, 2, 6};
    for (int m = 0; m < 3; ++m) {
        auto* b = static_cast<Bloc*>(base.GetElem(murs[m]));
        ASSERT_EQ(b->GetType(), Bloc::kType);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "wall " << m + 1 << " corner " << i);
            EXPECT_NEAR(b->GetPtBas(i).x, coins[m][size_t(i)].x, 2 * pixel);
            EXPECT_NEAR(b->GetPtBas(i).y, coins[m][size_t(i)].y, 2 * pixel);
            EXPECT_NEAR(b->GetPtBas(i).z, z, 1e-6);
        }
    }
    EXPECT_EQ(base.GetElem(3)->GetType(), ElemRelation::kTypeRaccordL);
    EXPECT_EQ(base.GetElem(7)->GetType(), ElemRelation::kTypeRaccordL);
    base.Unlock();
    // The drawing after the clicks, kept with the test results.
    h.drain();
    const platform::graphics::Image* image = dessin->GetHorsEcran();
    ASSERT_NE(image, nullptr);
#ifdef KOR_ARTEFACTS
    std::filesystem::create_directories(KOR_ARTEFACTS);
    EXPECT_TRUE(image->SavePng(std::filesystem::path(KOR_ARTEFACTS) / "wall-chain.png"));
#endif
}

} // namespace

namespace {

// ---- Joined walls in the plan
//
// The plan of the document's window at 1 / 2000 about (200000, 50000): a pixel is 2000 model
// units. Wall 1 runs along x from (0, 0) to (400000, 0), 20000 thick about its axis: its faces
// are the lines y = 10000 and y = -10000. Wall 2 comes down from (200000, 200000) and lands on
// wall 1 along its side, away from its ends: the automatic join stops it on wall 1's face
// y = 10000 in a T. Its faces are the lines x = 190000 and x = 210000, from y = 10000 up.
// Both stand across the work plane z = 0, so the plan shows their cuts by it, in the work-plane
// colour (green). One outline: wall 1's face y = 10000 is open between x = 190000 and 210000,
// where wall 2 comes in, and wall 2 has no line across its end there.
class MursEnPlan : public ::testing::Test {
protected:
    MursEnPlan() {
        doc = &h.newDocument();
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(250000);
        bloc->fBase.Set(-100000);
        bloc->fAlignement = BlocParam::kCentre;
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        const XPoint2 centre(200000, 50000);
        EXPECT_EQ(doc->Fenetres().GetKorView()->GetDessin()->SetScale(&centre, 1, 2000, 0), 0);
    }
    QImage Plan() {
        doc->Fenetres().GetKorView()->KillOverlayWindow();
        doc->Vues().Retracer();
        h.drain();
        return doc->Fenetres().GetKorView()->GetPeer()->grab().toImage();
    }
    // The pixel of a model point or one next to it is green (the work-plane colour): the clicks
    // land on their pixels, so the walls lie within a pixel of the points clicked.
    bool Vert(const QImage& image, const XPoint3& p) {
        const auto [ph, pv] = Harness::pixelOf(*doc, p);
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv) {
                const QRgb c = image.pixel(int(ph) + dh, int(pv) + dv);
                if (qGreen(c) > qRed(c) + 60) return true;
            }
        return false;
    }
    // Something other than the white background is drawn at the pixel of a model point or next
    // to it.
    bool Encre(const QImage& image, const XPoint3& p) {
        const auto [ph, pv] = Harness::pixelOf(*doc, p);
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv)
                if ((image.pixel(int(ph) + dh, int(pv) + dv) & 0xFFFFFF) != 0xFFFFFF) return true;
        return false;
    }
    // The plan of the walls in a T, as the comment above says.
    void ExpectUnSeulContour(const QImage& plan) {
        // Wall 1's face towards wall 2, either side of the mouth, and its other face all along.
        for (double x : {20000.0, 150000.0, 184000.0, 216000.0, 250000.0, 380000.0})
            EXPECT_TRUE(Vert(plan, P(x, 10000))) << x;
        for (double x : {20000.0, 190000.0, 200000.0, 210000.0, 380000.0})
            EXPECT_TRUE(Vert(plan, P(x, -10000))) << x;
        // Wall 2's two faces, down to the mouth.
        for (double y : {18000.0, 50000.0, 100000.0})
            for (double x : {190000.0, 210000.0})
                EXPECT_TRUE(Vert(plan, P(x, y))) << x << ", " << y;
        // Across the mouth: nothing, in no colour.
        for (double x : {196000.0, 200000.0, 204000.0})
            EXPECT_FALSE(Encre(plan, P(x, 10000))) << x;
    }
    Harness h;
    TKorDoc* doc = nullptr;
};

// Wall 1, then wall 2 landing on it in a T; answers whether a T join was kept.
bool MursEnT(Harness& h, TKorDoc& doc) {
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.post(1000);
    h.click(P(200000, 200000));
    h.click(P(200000, 0));
    BaseDD& base = *doc.GetBase();
    bool t = false;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        t = t || base.GetElem(id)->GetType() == ElemRelation::kTypeRaccordT;
    base.Unlock();
    return t;
}

TEST_F(MursEnPlan, AWallJoinedInATReadsAsOneOutline) {
    ASSERT_TRUE(MursEnT(h, *doc));
    const QImage plan = Plan();
#ifdef KOR_ARTEFACTS
    std::filesystem::create_directories(KOR_ARTEFACTS);
    plan.save(
        QString::fromStdString((std::filesystem::path(KOR_ARTEFACTS) / "wall-t.png").string()));
#endif
    ExpectUnSeulContour(plan);
}

// A new document's settings keep neither the walls' histories nor their joins: the T join
// reshapes wall 2 and is not kept. The plan reads as one outline all the same.
TEST_F(MursEnPlan, WithoutAKeptJoinAWallMeetingAnotherInATReadsAsOneOutline) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    doc->GetPreferences()->GetBlocParam()->fActiveRaccords = 0;
    EXPECT_FALSE(MursEnT(h, *doc));
    EXPECT_EQ(doc->GetBase()->GetNbElem(), 2u);
    {
        QImage im = Plan();
        for (double y : {8000.0, 10000.0, 12000.0, 14000.0, -10000.0, -8000.0}) {
            const auto [ph, pv] = Harness::pixelOf(*doc, P(50000, y));
            std::cerr << y << ": " << std::hex << im.pixel(int(ph), int(pv)) << std::dec << " at "
                      << ph << "," << pv << "\n";
        }
    }
    ExpectUnSeulContour(Plan());
}

// The corners of a slab by four points typed in the Point window (Control held at each press)
// instead of clicked: after each corner the rubber band shows the open outline of the corners
// given so far to the mouse, as it does for clicks, and the slab made is the one typed, lifted
// to the settings' base elevation (-100000). The mouse stays at m for every press.
TEST_F(MursEnPlan, ASlabsTypedCornersShowTheirOutlineAndMakeTheSlabTyped) {
    h.post(1003);
    const XPoint3 m = P(170000, 90000);
    const XPoint3 coins[4] = {P(100000, 0), P(300000, 0), P(300000, 150000), P(100000, 150000)};
    const auto longueur = [](double v) {
        std::string s;
        ELBDD(v).Get(s);
        return s;
    };
    // The rubber band lights a pixel of the overlay at p or next to it.
    auto allume = [&](const XPoint3& p) {
        const KorOverlay* overlay = doc->Fenetres().GetKorView()->GetOverlay();
        if (!overlay) return false;
        const auto [hc, vc] = Harness::pixelOf(*doc, p);
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv)
                if (overlay->Image().Pixel(int(hc) + dh, int(vc) + dv) != 0) return true;
        return false;
    };
    auto milieu = [](const XPoint3& a, const XPoint3& b) {
        return P((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    Modifiers control;
    control.control = true;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        auto& step = h.modal.Expect(1028, framework::FourChar("okok"));
        step.fields = {{framework::FourChar("rb3d"), "1"},
                       {framework::FourChar("abso"), "1"},
                       {framework::FourChar("xxxx"), longueur(coins[k].x)},
                       {framework::FourChar("yyyy"), longueur(coins[k].y)},
                       {framework::FourChar("zzzz"), longueur(0)}};
        h.click(m, control);
        if (k == 3) break;
        // The sides between the corners given, and the last corner to the mouse.
        for (int i = 0; i < k; ++i)
            EXPECT_TRUE(allume(milieu(coins[i], coins[i + 1]))) << "side " << i + 1;
        EXPECT_TRUE(allume(milieu(coins[k], m))) << "to the mouse";
        EXPECT_EQ(doc->GetBase()->GetNbElem(), 0u);
    }
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    BaseDD& base = *doc->GetBase();
    ASSERT_EQ(base.GetNbElem(), 1u);
    auto* dalle = dynamic_cast<Bloc*>(base.GetElem(1));
    base.Unlock();
    ASSERT_NE(dalle, nullptr);
    for (int i = 0; i < 4; ++i) {
        const XPoint3 bas = coins[i] + XVecteur3(0, 0, -100000);
        EXPECT_PROCHE(dalle->GetPtBas(i), bas) << i;
        EXPECT_PROCHE(dalle->GetPtHaut(i), bas + XVecteur3(0, 0, 250000)) << i;
    }
}

// Three corners in a line outline no slab, whatever the fourth: the rubber band still shows the
// corners given and the line on to the mouse.
TEST_F(MursEnPlan, ThreeCornersInALineStillShowTheirOutline) {
    h.post(1003);
    const XPoint3 coins[3] = {P(100000, 0), P(200000, 0), P(300000, 0)};
    for (const XPoint3& c : coins)
        h.click(c);
    const XPoint3 m = P(170000, 90000);
    h.moveTo(m);
    const KorOverlay* overlay = doc->Fenetres().GetKorView()->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    auto allume = [&](const XPoint3& p) {
        const auto [hc, vc] = Harness::pixelOf(*doc, p);
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv)
                if (overlay->Image().Pixel(int(hc) + dh, int(vc) + dv) != 0) return true;
        return false;
    };
    EXPECT_TRUE(allume(P(150000, 0)));
    EXPECT_TRUE(allume(P(250000, 0)));
    EXPECT_TRUE(allume(P(235000, 45000))); // from the third corner to the mouse
    EXPECT_EQ(doc->GetBase()->GetNbElem(), 0u);
}

// The three-point blocks and slabs show the line from their first corner on to the mouse before
// the second corner is given.
TEST_F(MursEnPlan, AThreePointSlabShowsItsFirstSideOnToTheMouse) {
    for (CommandNumber outil : {CommandNumber(cmd::kDalleTriangulaire),
                                CommandNumber(cmd::kBlocTriangulaire)}) {
        SCOPED_TRACE(outil);
        h.post(outil);
        h.click(P(100000, 0));
        h.moveTo(P(300000, 100000));
        const KorOverlay* overlay = doc->Fenetres().GetKorView()->GetOverlay();
        ASSERT_NE(overlay, nullptr);
        const auto [hc, vc] = Harness::pixelOf(*doc, P(200000, 50000));
        bool allume = false;
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv)
                allume = allume || overlay->Image().Pixel(int(hc) + dh, int(vc) + dv) != 0;
        EXPECT_TRUE(allume) << "the line from the first corner to the mouse";
        h.post(cmd::kOutilSelectionRepos);
    }
}

} // namespace

namespace {

// ---- Cuts of walls and segments
//
// On the walls of OutilsRaccord, wall 1 mitred with wall 2 by an L join (element 4): wall 1 runs
// along +x with bottom corners (0, 10000), (390000, 10000), (410000, -10000), (0, -10000) at
// z = -100000 and is 250000 high; its end face 1 (corners 1, 2) is joined to wall 2's start
// face 3. A plane across a wall leaves the end faces wholly on either side: the first such face
// f in face order is the piece 2 end, and piece 1 keeps the face opposite to f.
// Where two lists of records differ: "record i: n bytes" for a different size, "record i at k"
// for the first differing byte; empty when they are the same.
std::string Ecarts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    if (a.size() != b.size())
        out += "counts " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + "; ";
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].size() != b[i].size()) {
            out += "record " + std::to_string(i + 1) + ": " + std::to_string(a[i].size()) +
                   " and " + std::to_string(b[i].size()) + " bytes; ";
            continue;
        }
        for (size_t k = 0; k < a[i].size(); ++k) {
            if (a[i][k] != b[i][k]) {
                out += "record " + std::to_string(i + 1) + " at " + std::to_string(k) + "; ";
                break;
            }
        }
    }
    return out;
}

class Coupes : public OutilsRaccord {
protected:
    Coupes() {
        EXPECT_EQ(doc->DoMenuChoice(330), 0);
        Clic(P(395000, -5000));
        Clic(P(405000, 15000));
        EXPECT_EQ(Type(4), ElemRelation::kTypeRaccordL);
    }
    // An opening through wall `mur` from x0 to x1, from z = -50000 to 100000, reaching from
    // y = -10000 to y1 (the wall's far face, or far beyond it).
    uint32_t Ouverture(uint32_t mur, double x0, double x1, double y1 = 10000) {
        const XPoint3 bas[4] = {P(x0, y1, -50000), P(x1, y1, -50000), P(x1, -10000, -50000),
                                P(x0, -10000, -50000)};
        const XPoint3 haut[4] = {P(x0, y1, 100000), P(x1, y1, 100000), P(x1, -10000, 100000),
                                 P(x0, -10000, 100000)};
        void* place = Base().GetNouveau(sizeof(Ouv));
        auto* o = ::new (place) Ouv;
        o->IOuv(bas, haut, &Base(), nullptr, 0, mur);
        EXPECT_EQ(Base().AjouterElement(o, 1, 0), 0);
        Base().Unlock();
        const uint32_t id = Base().GetNbElem();
        Base().GetElem(mur)->MiseAJourFamille(1);
        Base().Unlock();
        return id;
    }
    uint32_t Segment(const XPoint3& a, const XPoint3& b, uint32_t couleur) {
        void* place = Base().GetNouveau(sizeof(Segment3));
        auto* s = ::new (place) Segment3;
        s->SetTaille(sizeof(Segment3));
        s->ISegment3(&a, &b, &Base(), doc->GetPreferences()->GetElemParam());
        s->SetCouleur(couleur);
        EXPECT_EQ(Base().AjouterElement(s, 1, 0), 0);
        Base().Unlock();
        return Base().GetNbElem();
    }
    bool Vivant(uint32_t id) {
        const bool v = !Base().GetElem(id)->Is(ElemBase::kMort);
        Base().Unlock();
        return v;
    }
    // The living elements of a type, in ID order.
    std::vector<uint32_t> Vivants(uint32_t type) {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            ElemBase* e = Base().GetElem(id);
            if (e->GetType() == type && !e->Is(ElemBase::kMort)) ids.push_back(id);
        }
        Base().Unlock();
        return ids;
    }
    void ExpectEtendue(uint32_t id, double lo, double hi, bool y = false) {
        const auto [a, b] = Etendue(id, y);
        EXPECT_NEAR(a, lo, 1e-6) << id;
        EXPECT_NEAR(b, hi, 1e-6) << id;
    }
    // The smallest and largest x (or y) of a block's or an opening's bottom corners.
    std::pair<double, double> Etendue(uint32_t id, bool y = false) {
        auto* b = static_cast<BlocGeo*>(Base().GetElem(id));
        double lo = 1e30, hi = -1e30;
        for (int i = 0; i < 4; ++i) {
            const XPoint3 p = b->GetPtBas(i);
            lo = std::min(lo, y ? p.y : p.x);
            hi = std::max(hi, y ? p.y : p.x);
        }
        Base().Unlock();
        return {lo, hi};
    }
};

TEST_F(Coupes, EachCutCommandIsAnEnabledMenuItemAndMakesTheCutToolActive) {
    framework::SetupMenus();
    for (int16_t n : {23000, 23001, 23002, 23003, 23010}) {
        ASSERT_NE(gMenuBar, nullptr);
        EXPECT_TRUE(gMenuBar->FindCommand(n).has_value()) << n;
        // The cut of the selected walls waits for a selection.
        EXPECT_EQ(gMenuBar->IsEnabled(n), n != 23003) << n;
    }
    for (int16_t n : {23000, 23001, 23002, 23010}) {
        SCOPED_TRACE(n);
        h.post(n);
        ASSERT_NE(dynamic_cast<FoncCouperBloc*>(doc->Outils().FonctionActive()), nullptr);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(n));
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClickMax(), n == 23010 ? 2 : 1);
    }
}

TEST_F(Coupes, AVerticalWorkPlaneCutsAWallInTwoAndThePiecesTakeItsOpeningsAndJoin) {
    const uint32_t loin = Ouverture(1, 250000, 300000);
    const uint32_t acheval = Ouverture(1, 95000, 105000);
    ASSERT_EQ(loin, 7u);
    ASSERT_EQ(acheval, 8u);
    dessin.SetPlanTravail(P(100000, 0, 0), XVecteur3(1, 0, 0));
    ASSERT_EQ(doc->DoMenuChoice(23002), 0);
    // A click far from every wall picks nothing and brings the boxes up to date.
    EXPECT_EQ(Clic(P(900000, 900000)), -1);
    const std::vector<std::string> avant = Records();
    EXPECT_EQ(Clic(P(200000, 0)), 0);
    // The join at wall 1's end was rebuilt on piece 2 in place of the old one (message 156),
    // and the base compacted: wall 2, wall 3, piece 1, piece 2, the join, wall 2's face mesh and
    // piece 2's, then the openings' copies in the order of the old openings.
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(FoncRaccord::kMessageRemplace));
    ASSERT_EQ(Base().GetNbElem(), 9u);
    const double z = -100000;
    ExpectCoins(3, {P(0, 10000, z), P(100000, 10000, z), P(100000, -10000, z), P(0, -10000, z)});
    ExpectCoins(4, {P(100000, 10000, z), P(390000, 10000, z), P(410000, -10000, z),
                    P(100000, -10000, z)});
    ExpectCoins(1, {P(390000, 10000, z), P(400000, 300000, z) + XVecteur3(-10000, 0, 0),
                    P(410000, 300000, z), P(410000, -10000, z)});
    EXPECT_FALSE(B(3).HasHistorique());
    EXPECT_FALSE(B(4).HasHistorique());
    ASSERT_EQ(Type(5), ElemRelation::kTypeRaccordL);
    auto& join = static_cast<ElemRelation&>(*Base().GetElem(5));
    EXPECT_EQ(join.GetIDPere(), 4u);
    EXPECT_EQ(join.GetIDMere(), 1u);
    Base().Unlock();
    EXPECT_EQ(B(4).GetVisibilite() & Bloc::AretesFace(1), 0u);
    // Piece 2 holds the opening beyond the plane; the straddling one goes whole to piece 1.
    EXPECT_EQ(Type(6), MultiFace::kType);
    EXPECT_EQ(Type(7), MultiFace::kType);
    ASSERT_EQ(Type(8), Ouv::kType);
    ASSERT_EQ(Type(9), Ouv::kType);
    EXPECT_EQ(Base().GetElem(6)->GetIDPere(), 1u);
    EXPECT_EQ(Base().GetElem(7)->GetIDPere(), 4u);
    EXPECT_EQ(Base().GetElem(8)->GetIDPere(), 4u);
    EXPECT_EQ(Base().GetElem(9)->GetIDPere(), 3u);
    Base().Unlock();
    ExpectEtendue(8, 250000, 300000);
    ExpectEtendue(9, 95000, 105000);
    EXPECT_EQ(B(3).GetNbOuverture(), 1u);
    EXPECT_EQ(B(4).GetNbOuverture(), 1u);
    // One undo gives the records of before the cut back, byte for byte; redo the cut again.
    const std::vector<std::string> apres = Records();
    Base().Undo(doc);
    EXPECT_EQ(Ecarts(Records(), avant), "");
    Base().Redo(doc);
    EXPECT_EQ(Ecarts(Records(), apres), "");
}

TEST_F(Coupes, ACutAtTheClickIsSquareToTheNearestFaceAndToTheWorkPlane) {
    ASSERT_EQ(doc->DoMenuChoice(23000), 0);
    // 5000 from wall 1's side face y = 10000: the plane x = 100000 through the click.
    EXPECT_EQ(Clic(P(100000, 5000)), 0);
    // Wall 2, wall 3, the two pieces, the join rebuilt on piece 2 and the face meshes of wall 2
    // and piece 2 (the base compacted).
    ASSERT_EQ(Base().GetNbElem(), 7u);
    const double z = -100000;
    ExpectCoins(3, {P(0, 10000, z), P(100000, 10000, z), P(100000, -10000, z), P(0, -10000, z)});
    ExpectCoins(4, {P(100000, 10000, z), P(390000, 10000, z), P(410000, -10000, z),
                    P(100000, -10000, z)});
    EXPECT_EQ(Type(5), ElemRelation::kTypeRaccordL);
}

TEST_F(Coupes, AHorizontalWorkPlaneGivesAnUpperPiece1AndDropsTheJoin) {
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
    ASSERT_EQ(doc->DoMenuChoice(23002), 0);
    EXPECT_EQ(Clic(P(200000, 0)), 0);
    // The bottom face lies below the plane: f = 4. No join rebuilt, nothing compacted: the
    // wall, its join and the join's face meshes die.
    ASSERT_EQ(Base().GetNbElem(), 8u);
    for (uint32_t id : {1u, 4u, 5u, 6u})
        EXPECT_FALSE(Vivant(id)) << id;
    const std::vector<XPoint3> plan = {P(0, 10000), P(390000, 10000), P(410000, -10000),
                                       P(0, -10000)};
    ExpectCoins(7, plan, 150000);
    std::vector<XPoint3> bas;
    for (const XPoint3& p : plan)
        bas.push_back(p + XVecteur3(0, 0, -100000));
    ExpectCoins(8, bas, 100000);
    EXPECT_EQ(Vivants(ElemRelation::kTypeRaccordL), std::vector<uint32_t>{});
}

TEST_F(Coupes, ASliceTheCutDistanceThickComesOffTheFaceNearTheClick) {
    doc->GetPreferences()->GetRaccordParam()->fCoupe.Set(30000);
    ASSERT_EQ(doc->DoMenuChoice(23001), 0);
    // Inside wall 3 (x 190000 to 210000, y 50000 to 200000) next to its end at y = 50000.
    EXPECT_EQ(Clic(P(200000, 52000)), 0);
    const std::vector<uint32_t> blocs = Vivants(Bloc::kType);
    ASSERT_EQ(blocs.size(), 4u);
    EXPECT_FALSE(Vivant(3));
    // Face 1 (y = 50000) lies wholly below the plane y = 80000: piece 1 keeps the far end.
    ExpectEtendue(blocs[2], 80000, 200000, true);
    ExpectEtendue(blocs[3], 50000, 80000, true);
}

TEST_F(Coupes, APlaneThatMissesTheWallChangesNothingAndSaysSo) {
    dessin.SetPlanTravail(P(900000, 0, 0), XVecteur3(1, 0, 0));
    ASSERT_EQ(doc->DoMenuChoice(23002), 0);
    // Far from every wall: nothing picked (message 5). The pick brings the elements' boxes up
    // to date (a flag of their records); the records are taken after it.
    EXPECT_EQ(Clic(P(900000, 900000)), -1);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(Fonction::kMessageEchec));
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    EXPECT_EQ(Clic(P(200000, 0)), 0);
    EXPECT_TRUE(h.alertShows(kMessageCoupeImpossible));
    EXPECT_EQ(Ecarts(Records(), avant), "");
    // No empty undo step is left behind.
    EXPECT_EQ(Base().GetNbUndo(), undo);
}

TEST_F(Coupes, AWallOtherHistoriesUseIsCutOnlyWhenTheUserSaysSo) {
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
    B(3).SetNbUtilisation(1);
    ASSERT_EQ(doc->DoMenuChoice(23002), 0);
    h.modal.Expect(kQuestionDeuxBoutons, framework::FourChar("cncl"));
    EXPECT_EQ(Clic(P(200000, 100000)), 0);
    EXPECT_TRUE(Vivant(3));
    EXPECT_EQ(Base().GetNbElem(), 6u);
    h.modal.Expect(kQuestionDeuxBoutons, framework::FourChar("okok"));
    EXPECT_EQ(Clic(P(200000, 120000)), 0);
    EXPECT_TRUE(h.modal.failures.empty());
    ASSERT_EQ(h.modal.questions.size(), 2u);
    EXPECT_EQ(h.modal.questions[1], GetKorMessage(kMessageCoupeHistoires));
    EXPECT_FALSE(Vivant(3));
    EXPECT_EQ(Vivants(Bloc::kType).size(), 4u);
}

TEST_F(Coupes, ASegmentIsCutWhereTheClickIsAndUndoGivesItBack) {
    const uint32_t s = Segment(P(0, 500000), P(100000, 500000), 0x123456);
    ASSERT_EQ(s, 7u);
    const uint32_t couleur = Base().GetElem(s)->GetCouleur(1);
    Base().Unlock();
    ASSERT_EQ(doc->DoMenuChoice(23000), 0);
    // A click far from everything picks nothing and brings the boxes up to date.
    EXPECT_EQ(Clic(P(900000, 900000)), -1);
    const std::vector<std::string> avant = Records();
    EXPECT_EQ(Clic(P(30000, 500000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 9u);
    EXPECT_FALSE(Vivant(7));
    const std::pair<XPoint3, XPoint3> bouts[] = {{P(0, 500000), P(30000, 500000)},
                                                 {P(30000, 500000), P(100000, 500000)}};
    for (uint32_t id : {8u, 9u}) {
        SCOPED_TRACE(id);
        auto* seg = dynamic_cast<Segment3*>(Base().GetElem(id));
        ASSERT_NE(seg, nullptr);
        EXPECT_PROCHE(seg->GetPt1(), bouts[id - 8].first);
        EXPECT_PROCHE(seg->GetPt2(), bouts[id - 8].second);
        EXPECT_EQ(seg->GetCouleur(1), couleur);
        EXPECT_FALSE(seg->HasHistorique());
        Base().Unlock();
    }
    Base().Undo(doc);
    EXPECT_EQ(Ecarts(Records(), avant), "");
}

TEST_F(Coupes, ALineCutsEveryWallItCrossesAndTheSegmentItMeetsAndLeavesACircleWhole) {
    Segment(P(300000, 50000), P(300000, 150000), 0);
    // An arc centred on the line at x = 150000.
    void* place = Base().GetNouveau(sizeof(Cercle));
    auto* rond = ::new (place) Cercle;
    rond->SetTaille(sizeof(Cercle));
    rond->ICercle(P(155000, 100000), P(145000, 100000), P(150000, 105000), &Base(), nullptr);
    ASSERT_EQ(Base().AjouterElement(rond, 1, 0), 0);
    Base().Unlock();
    ASSERT_EQ(doc->DoMenuChoice(23010), 0);
    // Along y = 100000: across the arc, wall 3 (x = 190000 to 210000), the segment and wall 2.
    Clic(P(100000, 100000));
    EXPECT_EQ(Base().GetNbElem(), 8u);
    EXPECT_EQ(Clic(P(500000, 100000)), 0);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    // Wall 1, two pieces of wall 3 and two of wall 2; the join followed wall 2's lower piece,
    // rebuilt with the piece as its first block.
    EXPECT_EQ(Vivants(Bloc::kType).size(), 5u);
    EXPECT_EQ(Vivants(Segment3::kType).size(), 2u);
    EXPECT_EQ(Vivants(Cercle::kType).size(), 1u);
    EXPECT_FALSE(h.alertShows(kMessageRienCoupe));
    const std::vector<uint32_t> joins = Vivants(ElemRelation::kTypeRaccordL);
    ASSERT_EQ(joins.size(), 1u);
    auto& join = static_cast<ElemRelation&>(*Base().GetElem(joins[0]));
    const uint32_t pere = join.GetIDPere();
    EXPECT_EQ(join.GetIDMere(), 1u);
    Base().Unlock();
    ExpectEtendue(pere, -10000, 100000, true);
    const double z = -100000;
    ExpectCoins(1, {P(0, 10000, z), P(390000, 10000, z), P(410000, -10000, z), P(0, -10000, z)});
}

// An opening drawn 200000 deep from wall 1's face y = -10000 reaches far beyond the wall; the
// line y = x - 150000 crosses the wall at x = 150000 and the opening's volume only out at
// y = 100000 to 150000. Its hole lies wholly in the piece beyond x = 150000, which takes it.
TEST_F(Coupes, AnOpeningThatReachesBeyondItsWallGoesToThePieceThatHoldsItsHole) {
    Ouverture(1, 250000, 300000, 200000);
    ASSERT_EQ(doc->DoMenuChoice(23010), 0);
    Clic(P(130000, -20000));
    EXPECT_EQ(Clic(P(170000, 20000)), 0);
    const std::vector<uint32_t> ouvertures = Vivants(Ouv::kType);
    ASSERT_EQ(ouvertures.size(), 1u);
    ElemBase* o = Base().GetElem(ouvertures[0]);
    ElemBase* mur = o->GetPere();
    ASSERT_NE(mur, nullptr);
    EXPECT_FALSE(gBlocServices->OuvertureHorsBloc(*o, *mur));
    const uint32_t piece = mur->GetID();
    Base().Unlock();
    // The piece from the cut (x = 140000 to 160000 across the wall) to the wall's mitred end.
    ExpectEtendue(piece, 140000, 410000);
    EXPECT_EQ(B(piece).GetNbOuverture(), 1u);
}

TEST_F(Coupes, ALineThatOnlyGrazesTheEndOfASegmentCutsNothingAndSaysSo) {
    // The segment ends 20 units short of the line: near enough to be met, but the plane
    // crosses its line beyond its end, which leaves nothing to cut.
    Segment(P(300000, 50000), P(300000, 99980), 0);
    ASSERT_EQ(doc->DoMenuChoice(23010), 0);
    Clic(P(250000, 100000));
    const std::vector<std::string> avant = Records();
    EXPECT_EQ(Clic(P(350000, 100000)), -1);
    EXPECT_TRUE(h.alertShows(kMessageRienCoupe));
    EXPECT_EQ(Ecarts(Records(), avant), "");
}

TEST_F(Coupes, CuttingTheSelectedWallsReportsTheCountsAndCutsEachOnce) {
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
    h.post(23003);
    EXPECT_EQ(doc->GetMessageLigne(),
              KorFormat(GetKorMessage(TKorDoc::kMessageCoupesPartielles),
                        {KorFormatArg(0), KorFormatArg(0)}));
    B(1).FlagON(ElemBase::kSelection);
    B(3).FlagON(ElemBase::kSelection);
    const std::vector<std::string> avant = Records();
    h.post(23003);
    EXPECT_EQ(doc->GetMessageLigne(),
              KorFormat(GetKorMessage(TKorDoc::kMessageCoupesFaites), {KorFormatArg(2)}));
    // Wall 2 and two pieces of each selected wall: the pieces, selected too, are not cut again.
    EXPECT_EQ(Vivants(Bloc::kType).size(), 5u);
    Base().Undo(doc);
    EXPECT_EQ(Ecarts(Records(), avant), "");
}

} // namespace
