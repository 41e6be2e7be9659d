// The opening tools through the document's command road: the opening tool, the openings drawn on
// a face by two or four corners, the opening with its door frame, the delete, edit and take-over
// tools and the tools that resize and move an opening. Clicks reach the tools as the mouse road
// delivers them (the snapped point, the press, the click step); a move before a click runs the
// tool's rubber band, which decides whether the position is refused.
//
// The wall of most cases is drawn by the wall tool from S = (0, 0, 0) to E = (400000, 0, 0),
// 20000 wide about its line, from z = -100000 to 150000: bottom corners 0 (0, 10000), 1 (400000,
// 10000), 2 (400000, -10000), 3 (0, -10000). Its face 0 is y = 10000 (outward +y), face 2 y =
// -10000, face 3 x = 0, face 1 x = 400000, face 4 z = -100000, face 5 z = 150000. The work plane
// is z = 0.
//
// An opening of width W, height H and sill A placed at the click C = (cx, cy, 0) through face 0
// with the width centred on the click (alignment 2): its sill plane is z = -100000 + A, its width
// runs along n ^ up = (0, 1, 0) ^ (0, 0, 1) = (1, 0, 0) from cx - W / 2 to cx + W / 2, and its
// corners are carried along y onto the two faces: bottom 0 (cx + W / 2, 10000), 1 (cx - W / 2,
// 10000), 2 (cx - W / 2, -10000), 3 (cx + W / 2, -10000), each top corner H above. Through face 2
// the width runs along (0, -1, 0) ^ (0, 0, 1) = (-1, 0, 0) and the corners come out the same.
// Alignment 1 spans the width back from the click towards the wall's start (x from cx - W to cx),
// alignment 3 forward (cx to cx + W), through either face.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/VuesDocument.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Action.h"
#include "elements/building/Bloc.h"
#include "elements/building/DialoguesBatiment.h"
#include "elements/building/Ouv.h"
#include "files/BddListeKor.h"
#include "foundation/Messages.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/BddListe.h"
#include "model/services/BlocServices.h"
#include "model/services/Questions.h"
#include "model/settings/BlocParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "support/TempFolder.h"
#include "tools/ouvertures/FoncCrOuv.h"
#include "tools/ouvertures/FoncCrOuv2Pt.h"
#include "tools/ouvertures/FoncCrOuv4Pt.h"
#include "tools/ouvertures/FoncCrOuvHui.h"
#include "tools/ouvertures/FoncDeformerOuv.h"
#include "tools/ouvertures/FoncEditOuv.h"
#include "tools/ouvertures/FoncEffaceOuv.h"
#include "tools/ouvertures/FoncReprendOuv.h"
#include "ui/LaunchUI.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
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

// The eight corners of an opening in plan: four points (x, y) at the bottom height zb and the
// same at the top height zh.
struct Coins {
    std::array<XPoint3, 4> bas;
    std::array<XPoint3, 4> haut;
};
Coins Plan(const std::array<XPoint3, 4>& plan, double zb, double zh) {
    Coins c;
    for (size_t i = 0; i < 4; ++i) {
        c.bas[i] = P(plan[i].x, plan[i].y, zb);
        c.haut[i] = P(plan[i].x, plan[i].y, zh);
    }
    return c;
}
// The opening through the wall between x0 and x1 (bottom 0 and 3 at x1, 1 and 2 at x0).
Coins Travee(double x0, double x1, double zb, double zh) {
    return Plan({P(x1, 10000), P(x0, 10000), P(x0, -10000), P(x1, -10000)}, zb, zh);
}

class Ouvertures : public ::testing::Test {
protected:
    Ouvertures() {
        doc = &h.newDocument();
        dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
        doc->Vues().SetDessin(&dessin);
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(250000);
        bloc->fBase.Set(-100000);
        bloc->fAlignement = BlocParam::kCentre;
        bloc->fRaccordDebut = BlocParam::kSansRaccord;
        bloc->fRaccordFin = BlocParam::kSansRaccord;
        ouv = doc->GetPreferences()->GetOuvParam();
        ouv->fLargeur.Set(90000);
        ouv->fHauteur.Set(120000);
        ouv->fAllege.Set(90000);
        ouv->fStab = 0;
        ouv->fPtrv = 0;
        ouv->fDupl = 0;
        Snap().fSwitch[PrefSnap::kHist] = 1;
        Snap().fSwitch[PrefSnap::kAutoHist] = 0;
    }
    ~Ouvertures() override {
        if (doc) doc->Vues().SetDessin(nullptr);
    }

    PrefSnap& Snap() { return *doc->GetPreferences()->GetPrefSnap(); }
    BaseDD& Base() { return *doc->GetBase(); }
    Fonction* Outil() { return doc->Outils().FonctionActive(); }

    // The snapped point of the mouse at p, then the tool's feedback there.
    void Bouge(const PntC& pntC) {
        Fonction* tool = Outil();
        ASSERT_NE(tool, nullptr);
        XPoint3 p;
        pntC.GetPt(&p, &Base());
        tool->SetLastPntS(Ecran(p), pntC, &Base(), nullptr);
        tool->SetLastPt(p);
        tool->Reticule(p);
    }
    void Bouge(const XPoint3& p) { Bouge(Libre(p)); }
    // A press and its release at p as the mouse road gives them; answers the press's code.
    int16_t Clic(const PntC& pntC) {
        Fonction* tool = Outil();
        if (!tool) return -1;
        XPoint3 p;
        pntC.GetPt(&p, &Base());
        tool->SetLastPntS(Ecran(p), pntC, &Base(), nullptr);
        const FonctionViewPoint vue{int32_t(std::lround(Ecran(p).x / 100)),
                                    int32_t(std::lround(Ecran(p).y / 100))};
        const int16_t r = doc->Outils().ClicFonction(p, vue, false);
        doc->Outils().ClicFonction(p, vue, true);
        return r;
    }
    int16_t Clic(const XPoint3& p) { return Clic(Libre(p)); }
    // The move to p, then the click there.
    int16_t BougeClic(const XPoint3& p) {
        Bouge(p);
        return Clic(p);
    }
    // Where a point is seen: points above one another stand apart on the screen too.
    static XPoint2 Ecran(const XPoint3& p) { return XPoint2(p.x, p.y + 3 * p.z); }
    static PntC Libre(const XPoint3& p) {
        PntC c;
        XPoint3 at = p;
        c.Init(&at);
        return c;
    }

    // The wall of the cases (element 1 when drawn first).
    uint32_t Mur() {
        EXPECT_EQ(doc->DoMenuChoice(1000), 0);
        Clic(P(0, 0));
        Clic(P(400000, 0));
        return Base().GetNbElem();
    }
    ElemBase* E(uint32_t id) {
        ElemBase* e = Base().GetElem(id);
        Base().Unlock();
        return e;
    }
    Ouv* O(uint32_t id) { return dynamic_cast<Ouv*>(E(id)); }
    void ExpectCoins(uint32_t id, const Coins& c) {
        SCOPED_TRACE(testing::Message() << "opening " << id);
        Ouv* o = O(id);
        ASSERT_NE(o, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_PROCHE(o->GetPtBas(i), c.bas[size_t(i)]) << "bottom " << i;
            EXPECT_PROCHE(o->GetPtHaut(i), c.haut[size_t(i)]) << "top " << i;
        }
    }
    // The parameters of an element's history.
    std::vector<double> Params(uint32_t id) {
        std::vector<double> out;
        Historique* h = nullptr;
        ElemBase* e = E(id);
        if (!e || e->GetHistorique(&h) != 0 || !h) return out;
        for (uint32_t i = 1; i <= h->GetNbParam(); ++i) {
            double x = 0;
            h->GetParam(&x, i);
            out.push_back(x);
        }
        return out;
    }
    uint32_t Fonction_(uint32_t id) {
        Historique* h = nullptr;
        ElemBase* e = E(id);
        return e && e->GetHistorique(&h) == 0 && h ? h->GetNumFonction() : 0;
    }
    // The records, each with its box computed (the box is a cache the searches fill).
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            ElemBase* e = Base().GetElem(id);
            e->CalculEncombrement();
            records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
        }
        Base().Unlock();
        return records;
    }
    bool Message(int16_t n) const { return doc->GetMessageLigne() == GetKorMessage(n); }

    // A block of the given corners (a box from a to b) added without history; its ID.
    uint32_t Boite(const XPoint3& a, const XPoint3& b) {
        void* place = Base().GetNouveau(sizeof(Bloc));
        EXPECT_NE(place, nullptr);
        auto* bloc = ::new (place) Bloc(a, b);
        bloc->IBloc(&Base(), nullptr);
        EXPECT_EQ(Base().AjouterElement(bloc, 1, 0), 0);
        Base().Unlock();
        return Base().GetNbElem();
    }
    // The door-frame library: one block of a frame 90000 wide (x), 20000 deep (y) and 210000
    // high (z), saved as a document of its own and made the settings' door frame (insertion
    // point 20, the centre of its bottom face; fitted on the three axes).
    void Bibliotheque() {
        TKorDoc& lib = h.newDocument();
        BaseDD& b = *lib.GetBase();
        void* place = b.GetNouveau(sizeof(Bloc));
        auto* bloc = ::new (place) Bloc(P(0, 0, 0), P(90000, 20000, 210000));
        bloc->IBloc(&b, nullptr);
        ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
        b.Unlock();
        h.save(32, dossier.Path() / "Cadre");
        h.post(31);
        auto* liste = dynamic_cast<BddListeKor*>(Base().GetHuiListe());
        ASSERT_NE(liste, nullptr);
        const uint32_t id = liste->AjouterBibliotheque(dossier.Path() / "Cadre", 2, "");
        ASSERT_NE(Base().GetHuiBase(id), nullptr);
        HuiParam* hui = doc->GetPreferences()->GetHuiParam();
        hui->fHuisserie.Set(id);
        hui->fPointInsertion.Set(20);
        hui->fAutoX = hui->fAutoY = hui->fAutoZ = 1;
        hui->fAngle.Set(0);
        hui->fEchelle.Set(1);
    }
    // The door frames of an opening.
    std::vector<Accessoire3D*> Cadres(uint32_t ouverture) {
        std::vector<Accessoire3D*> out;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            auto* a = dynamic_cast<Accessoire3D*>(Base().GetElem(id));
            if (a && !a->Is(ElemBase::kMort) && a->GetIDPere() == ouverture) out.push_back(a);
        }
        Base().Unlock();
        return out;
    }

    Harness h;
    TempFolder dossier;
    TDessin dessin;
    TKorDoc* doc = nullptr;
    OuvParam* ouv = nullptr;
};

// ---- The opening tool (1100, 1120)

TEST_F(Ouvertures, TheOpeningToolPlacesTheOpeningFromTheSettingsAndTheClick) {
    const uint32_t mur = Mur();
    struct Cas {
        XPoint3 clic;
        int swaps;    // presses of the swap key before the click
        bool travail; // the sill measured from the work plane
        double face, alignement, allege;
        Coins coins;
    };
    const Cas cas[] = {
        // Face 0 (the click is 5000 from y = 10000, 15000 from y = -10000), centred.
        {P(100000, 5000), 0, false, 0, 2, 90000, Travee(55000, 145000, -10000, 110000)},
        // Face 2, centred: the same corners.
        {P(250000, -5000), 0, false, 2, 2, 90000, Travee(205000, 295000, -10000, 110000)},
        // Alignment 3 (one swap from 2): forward from the click.
        {P(100000, 5000), 1, false, 0, 3, 90000, Travee(100000, 190000, -10000, 110000)},
        // Alignment 1 (one more) through face 2: back from the click too.
        {P(300000, -5000), 1, false, 2, 1, 90000, Travee(210000, 300000, -10000, 110000)},
        // The sill from the work plane: 90000 + the 100000 from the wall's bottom up to z = 0.
        {P(100000, 5000), 1, true, 0, 2, 190000, Travee(55000, 145000, 90000, 210000)},
        // A click near the wall's end still goes through a long face (the two are as near: the
        // lower number); half the opening lies beyond the wall.
        {P(2000, 0), 0, false, 0, 2, 90000, Travee(-43000, 47000, -10000, 110000)},
    };
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    auto* outil = dynamic_cast<FoncCrOuv*>(Outil());
    ASSERT_NE(outil, nullptr);
    uint32_t n = mur;
    int32_t undo = Base().GetNbUndo();
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.clic.x << ", " << c.clic.y);
        for (int k = 0; k < c.swaps; ++k)
            outil->SwapParam1();
        ouv->fPtrv = c.travail ? 1 : 0;
        EXPECT_EQ(BougeClic(c.clic), 0);
        ASSERT_EQ(Base().GetNbElem(), ++n);
        ExpectCoins(n, c.coins);
        EXPECT_EQ(Fonction_(n), 1100u);
        EXPECT_EQ(Params(n), (std::vector<double>{90000, 120000, c.allege, c.face, c.alignement}));
        EXPECT_EQ(O(n)->GetIDPere(), mur);
        // Each opening is an undo step of its own.
        EXPECT_EQ(Base().GetNbUndo(), std::min(++undo, 4));
        EXPECT_EQ(outil->GetBlocUtilise(), 0u);
    }
    // Three presses of the swap key come back to the first alignment.
    const int32_t avant = outil->GetAlignement();
    for (int k = 0; k < 3; ++k)
        outil->SwapParam1();
    EXPECT_EQ(outil->GetAlignement(), avant);
}

// A click where the opening's outline would miss every wall changes nothing and says so; where a
// part of it lies in the wall the opening is made (its corners beyond the wall's end included).
TEST_F(Ouvertures, APositionWhereTheOutlineMissesTheWallIsRefusedWithMessage149) {
    Mur();
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    auto* outil = dynamic_cast<FoncCrOuv*>(Outil());
    ASSERT_NE(outil, nullptr);
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    auto refuse = [&](const char* quand) {
        SCOPED_TRACE(quand);
        EXPECT_TRUE(Message(FoncCrOuv::kMessageRefus)) << doc->GetMessageLigne();
        EXPECT_EQ(Records(), avant);
        EXPECT_EQ(Base().GetNbUndo(), undo);
        doc->AfficheMessage("");
    };
    // A typed point before any move: the refusal holds until a move finds a valid position.
    EXPECT_TRUE(outil->GetRefus());
    EXPECT_EQ(Clic(P(100000, 5000)), 0);
    refuse("before any move");
    // Off every wall, no wall found before.
    EXPECT_EQ(BougeClic(P(100000, 200000)), 0);
    refuse("off every wall");
    // Over the wall the position is valid; beyond its end the wall found last is used again,
    // but the opening from x = 555000 to 645000 lies wholly outside it.
    Bouge(P(100000, 5000));
    EXPECT_FALSE(outil->GetRefus());
    EXPECT_EQ(outil->GetBlocUtilise(), 1u);
    EXPECT_EQ(BougeClic(P(600000, 5000)), 0);
    refuse("beyond the wall's end");
    // Half of it in the wall: made.
    EXPECT_EQ(BougeClic(P(390000, 5000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 2u);
    ExpectCoins(2, Travee(345000, 435000, -10000, 110000));
    EXPECT_FALSE(Message(FoncCrOuv::kMessageRefus));
}

// Undo takes the opening away and gives the wall back as it was; redo, and a save and reopen,
// give the same records.
TEST_F(Ouvertures, UndoRedoSaveAndReopenGiveTheSameRecords) {
    Mur();
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    const std::vector<std::string> mur = Records();
    BougeClic(P(100000, 5000));
    BougeClic(P(250000, -5000));
    const std::vector<std::string> apres = Records();
    ASSERT_EQ(apres.size(), 3u);
    auto* bloc = dynamic_cast<Bloc*>(E(1));
    ASSERT_NE(bloc, nullptr);
    EXPECT_EQ(bloc->GetNbOuverture(), 2u);
    Base().Undo(doc);
    Base().Undo(doc);
    EXPECT_EQ(Records(), mur);
    Base().Redo(doc);
    Base().Redo(doc);
    EXPECT_EQ(Records(), apres);

    doc->Vues().SetDessin(nullptr);
    const auto premier = dossier.Path() / "ouvertures.kor";
    h.save(32, premier);
    h.post(31);
    doc = h.open(premier);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Base().GetNbElem(), 3u);
    ExpectCoins(2, Travee(55000, 145000, -10000, 110000));
    ExpectCoins(3, Travee(205000, 295000, -10000, 110000));
    // A full regeneration rebuilds the same openings from their histories.
    Base().ExecuteAllHistorique(1);
    Base().Unlock();
    ExpectCoins(2, Travee(55000, 145000, -10000, 110000));
    // The reopened document saves to the bytes it was read from.
    const auto second = dossier.Path() / "ouvertures2.kor";
    const auto troisieme = dossier.Path() / "ouvertures3.kor";
    h.save(32, second);
    h.save(32, troisieme);
    EXPECT_TRUE(Lire(second) == Lire(troisieme));
    EXPECT_EQ(Lire(premier).size(), Lire(second).size());
}

// With the history switch off the openings of every creation tool keep no history, and an edit
// of an opening leaves no edit operation: the opening keeps its new shape alone.
TEST_F(Ouvertures, WithoutTheHistorySwitchNoConstructionHistoryRemains) {
    Mur();
    Snap().fSwitch[PrefSnap::kHist] = 0;
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(100000, 5000));
    ASSERT_EQ(doc->DoMenuChoice(1119), 0);
    BougeClic(P(250000, 10000, -10000));
    BougeClic(P(300000, 10000, 50000));
    ASSERT_EQ(Base().GetNbElem(), 3u);
    for (uint32_t id : {2u, 3u}) {
        EXPECT_FALSE(O(id)->HasHistorique()) << id;
        EXPECT_EQ(O(id)->GetTaille(), uint32_t(sizeof(Ouv))) << id;
    }
    ExpectCoins(2, Travee(55000, 145000, -10000, 110000));
    ExpectCoins(3, Travee(250000, 300000, -10000, 50000));
    // The sill of opening 2 moved up by 20000 (the work plane through the wall's middle).
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 1, 0));
    ASSERT_EQ(doc->DoMenuChoice(1101), 0);
    BougeClic(P(100000, 0, -5000));
    BougeClic(P(100000, 0, 10000));
    ASSERT_EQ(Base().GetNbElem(), 3u);
    ExpectCoins(2, Coins{{P(145000, 10000, 10000), P(55000, 10000, 10000), P(55000, -10000, 10000),
                          P(145000, -10000, 10000)},
                         {P(145000, 10000, 110000), P(55000, 10000, 110000),
                          P(55000, -10000, 110000), P(145000, -10000, 110000)}});
    for (uint32_t id = 1; id <= Base().GetNbElem(); ++id)
        EXPECT_NE(E(id)->GetType(), Action::kType) << id;
}

// A vertical opening through a slab: the vertical through the click (below the slab) enters it
// through its bottom face, which becomes the second face; the first is the face the work plane
// finds, 0 when it does not cut the slab. The slab (0, 0, -20000) - (400000, 300000, 0): face 0
// is x = 0 (outward -x), its opposite face 2 x = 400000, face 4 z = -20000. Built from the
// bottom face up with sill 0, across face 0 the width runs along (-1, 0, 0) ^ (0, 0, 1) =
// (0, 1, 0) about the click, and the corners are carried along x onto faces 0 and 2.
TEST_F(Ouvertures, AVerticalOpeningTakesItsFacesFromTheVerticalThroughTheClick) {
    const uint32_t dalle = Boite(P(0, 0, -20000), P(400000, 300000, 0));
    dessin.SetPlanTravail(P(0, 0, -50000), XVecteur3(0, 0, 1));
    ouv->fAllege.Set(0);
    ASSERT_EQ(doc->DoMenuChoice(1120), 0);
    // The click lies below the slab: the tool keeps the slab it found over it.
    Bouge(P(100000, 150000, -10000));
    EXPECT_EQ(BougeClic(P(100000, 150000, -50000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 2u);
    EXPECT_EQ(O(2)->GetIDPere(), dalle);
    EXPECT_EQ(Fonction_(2), 1120u);
    EXPECT_EQ(Params(2), (std::vector<double>{90000, 120000, 0, 0, 4, 2}));
    ExpectCoins(2, Plan({P(0, 195000), P(0, 105000), P(400000, 105000), P(400000, 195000)}, -20000,
                        100000));
}

// ---- Openings drawn on a face (1119, 1118)

// The first click chooses the face whose plane is nearest; of two within one unit of each other
// the one parallel to the work plane (the slab's top rather than its edge); then the edge of that
// face whose line is nearest. The slab (0, 100000, -20000) - (400000, 300000, 0): face 0 x = 0,
// face 5 z = 0 (its edge 8 from top 0 (0, 100000) to top 1 (0, 300000)); the wall's face 0 y =
// 10000 with its edges 0 (bottom, z = -100000), 4 (x = 0), 5 (x = 400000) and 8 (top).
TEST_F(Ouvertures, TheFirstClickChoosesTheNearestFacePreferringTheOneAlongTheWorkPlane) {
    const uint32_t mur = Mur();
    const uint32_t dalle = Boite(P(0, 100000, -20000), P(400000, 300000, 0));
    ASSERT_EQ(doc->DoMenuChoice(1119), 0);
    auto* outil = dynamic_cast<FoncCrOuvOnFace*>(Outil());
    ASSERT_NE(outil, nullptr);
    struct Cas {
        XPoint3 clic;
        uint32_t bloc;
        int16_t face, arete;
    };
    const Cas cas[] = {
        {P(0.5, 200000, -0.5), dalle, 5, 8},   // 0.5 from faces 0 and 5: the top
        {P(0.3, 200000, -0.8), dalle, 5, 8},   // face 0 nearer, but within one unit
        {P(2, 200000, -10000), dalle, 0, 0},   // face 0 alone; its bottom edge 0 (z = -20000)
        {P(100000, 10000, -10000), mur, 0, 0}, // the wall's face 0, its bottom edge
        {P(100000, 10000, 140000), mur, 0, 8}, // nearer its top edge
        {P(100000, 500000, 0), 0, -1, -1},     // no block
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.clic.x << ", " << c.clic.y << ", " << c.clic.z);
        EXPECT_EQ(outil->SelectionnerFaceSeg(Libre(c.clic)), c.bloc ? 1 : 0);
        EXPECT_EQ(outil->GetBlocUtilise(), c.bloc);
        EXPECT_EQ(outil->GetFace(), c.face);
        EXPECT_EQ(outil->GetArete(), c.arete);
    }
}

// Two opposite corners give the rectangle whose sides run along the reference edge and across
// it; four corners give the quadrilateral; either goes through the wall from the face to its
// opposite along the face's normal. Through face 2 the reference edge is the bottom edge 2.
TEST_F(Ouvertures, AnOpeningDrawnOnAFaceByItsCornersGoesThroughTheWall) {
    const uint32_t mur = Mur();
    struct Cas {
        int16_t commande;
        std::vector<XPoint3> clics;
        std::vector<double> params;
        Coins coins;
    };
    const Cas cas[] = {
        {1119,
         {P(100000, 10000, -10000), P(190000, 10000, 110000)},
         {0, 0, 0},
         Travee(100000, 190000, -10000, 110000)},
        {1118,
         {P(100000, 10000, -10000), P(100000, 10000, 110000), P(190000, 10000, 110000),
          P(190000, 10000, -10000)},
         {0, 0},
         Travee(100000, 190000, -10000, 110000)},
        // On face 2: point 1 gives bottom 1 and 2, the corner across the edge top 1 and 2.
        {1119,
         {P(300000, -10000, -20000), P(250000, -10000, 100000)},
         {2, 2, 0},
         Plan({P(250000, -10000), P(300000, -10000), P(300000, 10000), P(250000, 10000)}, -20000,
              100000)},
        // A quadrilateral with a sloping head.
        {1118,
         {P(300000, 10000, 0), P(300000, 10000, 60000), P(360000, 10000, 90000),
          P(360000, 10000, 0)},
         {0, 0},
         Coins{
             {P(360000, 10000, 0), P(300000, 10000, 0), P(300000, -10000, 0), P(360000, -10000, 0)},
             {P(360000, 10000, 90000), P(300000, 10000, 60000), P(300000, -10000, 60000),
              P(360000, -10000, 90000)}}},
    };
    uint32_t n = mur;
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.commande << " from " << c.clics[0].x);
        ASSERT_EQ(doc->DoMenuChoice(c.commande), 0);
        for (const XPoint3& p : c.clics)
            EXPECT_EQ(BougeClic(p), 0);
        ASSERT_EQ(Base().GetNbElem(), ++n);
        EXPECT_EQ(Fonction_(n), uint32_t(c.commande));
        EXPECT_EQ(Params(n), c.params);
        ExpectCoins(n, c.coins);
        EXPECT_EQ(Outil()->GetNbClick(), 0);
    }
}

// A four-point opening whose first click found no block builds nothing: its last click is
// refused (message 298); the refused corner alone is dropped.
TEST_F(Ouvertures, AFourPointOpeningWithoutABlockAtItsFirstClickBuildsNothing) {
    Mur();
    ASSERT_EQ(doc->DoMenuChoice(1118), 0);
    const std::vector<std::string> avant = Records();
    for (const XPoint3& p :
         {P(100000, 300000), P(100000, 310000), P(150000, 310000), P(150000, 300000)})
        EXPECT_EQ(BougeClic(p), 0);
    EXPECT_TRUE(Message(FoncCrOuvOnFace::kMessageRefusFace)) << doc->GetMessageLigne();
    EXPECT_EQ(Outil()->GetNbClick(), 3);
    EXPECT_EQ(Records(), avant);
}

// ---- The opening with its door frame (1121)

// The press makes the opening sized by the door frame (90000 x 210000, the sill of the settings
// 0: from the wall's bottom z = -100000 up to 110000), the release its door frame, bound to the
// opening at the centre of its bottom face (100000, 0, -100000) where the release snapped. Fitted
// on its three axes the frame fills the opening: its axes run along the opening's bottom 1 -
// bottom 0 (-x), bottom 3 - bottom 0 (-y) and top 0 - bottom 0 (+z) at scale 1, its insertion
// point (the centre of its bottom face, (45000, 10000, 0) in the library) on the release.
TEST_F(Ouvertures, APressAndReleaseMakeTheOpeningAndItsFittedDoorFrameInOneUndoStep) {
    Bibliotheque();
    const uint32_t mur = Mur();
    ouv->fAllege.Set(0);
    ASSERT_EQ(doc->DoMenuChoice(1121), 0);
    auto* outil = dynamic_cast<FoncCrOuvHui*>(Outil());
    ASSERT_NE(outil, nullptr);
    Bouge(P(100000, 5000));
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    const XPoint3 presse = P(100000, 5000);
    const FonctionViewPoint vue{1000, 50};
    outil->SetLastPntS(Ecran(presse), Libre(presse), &Base(), nullptr);
    ASSERT_EQ(doc->Outils().ClicFonction(presse, vue, false), 0);
    const uint32_t ouverture = mur + 1;
    ASSERT_EQ(Base().GetNbElem(), ouverture);
    EXPECT_EQ(outil->GetDerniereOuv(), ouverture);
    // The drag snaps to the opening's points.
    uint32_t masque = 0;
    EXPECT_TRUE(outil->AvecSnapSpecial(&masque));
    EXPECT_EQ(masque, 258u);
    PntC centre;
    XPoint3 p = P(100000, 0, -100000);
    centre.Init(eExtremite, &p, ouverture, 20, 0, 0, nullptr, 0, 0);
    Bouge(centre);
    outil->SetLastPntS(Ecran(p), centre, &Base(), nullptr);
    ASSERT_EQ(doc->Outils().ClicFonction(p, vue, true), 0);
    EXPECT_EQ(outil->GetDerniereOuv(), 0u);
    EXPECT_EQ(outil->GetNbClickMax(), 1);

    ASSERT_EQ(Base().GetNbElem(), ouverture + 1);
    ExpectCoins(ouverture, Travee(55000, 145000, -100000, 110000));
    EXPECT_EQ(Fonction_(ouverture), 1121u);
    EXPECT_EQ(Params(ouverture), (std::vector<double>{0, 1, 0, 2}));
    const std::vector<Accessoire3D*> cadres = Cadres(ouverture);
    ASSERT_EQ(cadres.size(), 1u);
    Accessoire3D* cadre = cadres[0];
    EXPECT_TRUE(cadre->IsHuisserie());
    EXPECT_EQ(cadre->GetBibID(), 1u);
    EXPECT_EQ(Fonction_(ouverture + 1), 1750u);
    EXPECT_EQ(Params(ouverture + 1), (std::vector<double>{0, 20, 1000}));
    XPoint3 min, max;
    ASSERT_EQ(cadre->CalculEncombrement(), 1);
    cadre->GetEncombrement(&min, &max);
    Base().Unlock();
    EXPECT_PROCHE(min, P(55000, -10000, -100000));
    EXPECT_PROCHE(max, P(145000, 10000, 110000));
    // The opening is its wall's child, the frame the opening's.
    EXPECT_EQ(O(ouverture)->GetIDPere(), mur);
    EXPECT_EQ(O(ouverture)->GetFirstEnfant(Accessoire3D::kType), cadre);
    Base().Unlock();

    // One undo step takes both away; redo brings both back alike.
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
    const std::vector<std::string> apres = Records();
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);
    Base().Redo(doc);
    EXPECT_EQ(Records(), apres);
}

// A release that snapped to no point of the opening (a plain click in plan: the release is the
// press's point on the wall's middle line, at the work plane's height) puts the fitted frame in
// the opening whatever its insertion point: the frame's box is the opening's, from (55000,
// -10000, -100000) to (145000, 10000, 110000) (the settings' sill 0: a door standing on the wall's
// bottom face).
TEST_F(Ouvertures, APlainClickPutsTheFrameInTheOpeningWhateverItsInsertionPoint) {
    Bibliotheque();
    Mur();
    ouv->fAllege.Set(0);
    HuiParam* hui = doc->GetPreferences()->GetHuiParam();
    ASSERT_EQ(doc->DoMenuChoice(1121), 0);
    uint32_t ouverture = 0;
    // Bottom corners (both sides of the wall), a bottom edge's middle, a jamb's middle, the
    // head's and the sill's middles, a side face's centre, the centre.
    for (int16_t insertion : {0, 3, 5, 8, 10, 13, 17, 20, 22, 23, 26}) {
        SCOPED_TRACE(testing::Message() << "insertion point " << insertion);
        // The gesture before is undone: the opening and its frame go together.
        if (ouverture) Base().Undo(doc);
        ASSERT_EQ(Base().GetNbElem(), 1u);
        hui->fPointInsertion.Set(insertion);
        EXPECT_EQ(BougeClic(P(100000, 0)), 0);
        ASSERT_EQ(Base().GetNbElem(), 3u);
        ouverture = 2;
        ExpectCoins(ouverture, Travee(55000, 145000, -100000, 110000));
        const std::vector<Accessoire3D*> cadres = Cadres(ouverture);
        ASSERT_EQ(cadres.size(), 1u);
        XPoint3 min, max;
        ASSERT_EQ(cadres[0]->CalculEncombrement(), 1);
        cadres[0]->GetEncombrement(&min, &max);
        Base().Unlock();
        EXPECT_PROCHE(min, P(55000, -10000, -100000));
        EXPECT_PROCHE(max, P(145000, 10000, 110000));
    }
}

// The door frame goes only into the opening the same gesture made: a release after a press that
// made nothing (here the door frame's library entry is gone at the press) adds nothing, not even
// to the opening of the gesture before.
TEST_F(Ouvertures, AReleaseAfterAPressThatMadeNothingAddsNothing) {
    Bibliotheque();
    Mur();
    ouv->fAllege.Set(0);
    ASSERT_EQ(doc->DoMenuChoice(1121), 0);
    auto* outil = dynamic_cast<FoncCrOuvHui*>(Outil());
    ASSERT_NE(outil, nullptr);
    EXPECT_EQ(BougeClic(P(100000, 5000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 3u);
    ASSERT_EQ(Cadres(2).size(), 1u);
    // A valid position, then a press made with a door-frame entry that has no library.
    Bouge(P(300000, 5000));
    EXPECT_FALSE(outil->GetRefus());
    HuiParam* hui = doc->GetPreferences()->GetHuiParam();
    hui->fHuisserie.Set(7);
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    EXPECT_EQ(Clic(P(300000, 5000)), 0);
    EXPECT_EQ(Records(), avant);
    EXPECT_EQ(Base().GetNbUndo(), undo);
    EXPECT_EQ(Cadres(2).size(), 1u);
    EXPECT_EQ(outil->GetNbClickMax(), 1);
    EXPECT_EQ(outil->GetDerniereOuv(), 0u);
    // A refused position: the press says so and its release does nothing.
    hui->fHuisserie.Set(1);
    Bouge(P(700000, 5000));
    EXPECT_TRUE(outil->GetRefus());
    EXPECT_EQ(Clic(P(700000, 5000)), 0);
    EXPECT_TRUE(Message(FoncCrOuvHui::kMessageRefusHui));
    EXPECT_EQ(Records(), avant);
}

// Without the history switch the opening of the gesture keeps no history; its door frame keeps
// its own, which binds it to the opening it fits.
TEST_F(Ouvertures, WithoutTheHistorySwitchTheDoorFramesOpeningKeepsNoHistory) {
    Bibliotheque();
    Mur();
    Snap().fSwitch[PrefSnap::kHist] = 0;
    ouv->fAllege.Set(0);
    ASSERT_EQ(doc->DoMenuChoice(1121), 0);
    EXPECT_EQ(BougeClic(P(100000, 5000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 3u);
    EXPECT_FALSE(O(2)->HasHistorique());
    ExpectCoins(2, Travee(55000, 145000, -100000, 110000));
    EXPECT_EQ(Fonction_(3), 1750u);
    ASSERT_EQ(Cadres(2).size(), 1u);
}

// ---- Deleting, editing and taking over an opening (1117, 1107, 1106)

// The delete takes the opening and its door frame in one undo step and renumbers the elements
// after them; a click on no opening says so (message 159) and changes nothing.
TEST_F(Ouvertures, DeletingAnOpeningTakesItsDoorFramesAndRenumbers) {
    Bibliotheque();
    Mur();
    ouv->fAllege.Set(0);
    ASSERT_EQ(doc->DoMenuChoice(1121), 0);
    BougeClic(P(100000, 5000)); // opening 2, its frame 3
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(250000, -5000)); // opening 4
    ASSERT_EQ(Base().GetNbElem(), 4u);
    ASSERT_EQ(Cadres(2).size(), 1u);
    const std::vector<std::string> avant = Records();

    ASSERT_EQ(doc->DoMenuChoice(1117), 0);
    ASSERT_NE(dynamic_cast<FoncEffaceOuv*>(Outil()), nullptr);
    EXPECT_EQ(BougeClic(P(350000, 0)), 0);
    EXPECT_TRUE(Message(FoncEffaceOuv::kMessageSansOuverture));
    EXPECT_EQ(Records(), avant);
    // A point in the first opening's box.
    EXPECT_EQ(BougeClic(P(100000, 0)), 0);
    ASSERT_EQ(Base().GetNbElem(), 2u);
    auto* bloc = dynamic_cast<Bloc*>(E(1));
    ASSERT_NE(bloc, nullptr);
    ASSERT_EQ(bloc->GetNbOuverture(), 1u);
    EXPECT_EQ(bloc->GetFirstOuverture(), O(2));
    Base().Unlock();
    ExpectCoins(2, Travee(205000, 295000, -100000, 20000));
    EXPECT_TRUE(Cadres(2).empty());
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);
}

// A delete is one undo step named after its command: undo gives the records back byte for byte,
// redo takes the opening out again.
TEST_F(Ouvertures, DeletingAnOpeningIsOneUndoStepNamedAfterTheCommand) {
    Mur();
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(100000, 5000));
    BougeClic(P(250000, -5000));
    const std::vector<std::string> avant = Records();
    ASSERT_EQ(avant.size(), 3u);
    const int32_t undo = Base().GetNbUndo();
    ASSERT_EQ(doc->DoMenuChoice(1117), 0);
    EXPECT_EQ(BougeClic(P(100000, 0)), 0);
    const std::vector<std::string> apres = Records();
    ASSERT_EQ(apres.size(), 2u);
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
    ASSERT_FALSE(table_commandes::Nom(1117).empty());
    EXPECT_EQ(Base().GetNomUndo(), table_commandes::Nom(1117));
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);
    Base().Redo(doc);
    EXPECT_EQ(Records(), apres);
}

// The edit opens the opening's dialog through the dialog hook (answered here by a script); until
// the dialogs install it the command is not available.
TEST_F(Ouvertures, TheEditOpensTheOpeningsDialog) {
    Mur();
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(100000, 5000));
    EXPECT_EQ(doc->DoMenuChoice(1107), TKorDoc::kCmdPasAMoi);
    class Dialogue : public DialoguesBatiment {
    public:
        uint8_t EditOuv(Ouv& opening, TKorDoc*) override {
            ouvertures.push_back(opening.GetID());
            opening.SetOuvSansTab(1);
            return 1;
        }
        std::vector<uint32_t> ouvertures;
    } dialogue;
    gDialoguesBatiment.Install(&dialogue);
    ASSERT_EQ(doc->DoMenuChoice(1107), 0);
    ASSERT_NE(dynamic_cast<FoncEditOuv*>(Outil()), nullptr);
    EXPECT_EQ(BougeClic(P(300000, 0)), 0);
    EXPECT_TRUE(Message(FoncEffaceOuv::kMessageSansOuverture));
    EXPECT_TRUE(dialogue.ouvertures.empty());
    EXPECT_EQ(BougeClic(P(100000, 0)), 0);
    EXPECT_EQ(dialogue.ouvertures, std::vector<uint32_t>{2});
    EXPECT_TRUE(O(2)->IsOuvSansTab());
    gDialoguesBatiment.Reset();
}

// The take-over copies the opening's measures into the settings (rounded as the settings take
// them) with its without-reveal switch, layer and reference, has the opening palette refreshed
// and hands back to the main tool.
TEST_F(Ouvertures, TakingOverAnOpeningCopiesItsMeasuresAndHandsBack) {
    struct Arrondi {
        double x, attendu;
    };
    for (const Arrondi a : {Arrondi{10, 20}, Arrondi{15, 20}, Arrondi{20, 20}, Arrondi{24, 30},
                            Arrondi{90000, 90000}, Arrondi{90004, 90010}})
        EXPECT_EQ(FoncReprendOuv::Arrondi(a.x), a.attendu) << a.x;

    class Palettes : public PalettesDocument {
    public:
        void UpdatePalKor(TKorDoc*, int16_t palette, uint32_t control) override {
            mises.push_back({palette, int16_t(control)});
        }
        std::vector<std::pair<int16_t, int16_t>> mises;
    } palettes;
    gPalettesDocument.Install(&palettes);
    Mur();
    ouv->fStab = 1;
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(100000, 5000));
    // An opening shows the layer of its wall.
    E(1)->SetCalque(3);
    ouv->fLargeur.Set(1000);
    ouv->fHauteur.Set(1000);
    ouv->fAllege.Set(0);
    ouv->fLinteau.Set(0);
    ouv->fStab = 0;
    ASSERT_EQ(doc->DoMenuChoice(1106), 0);
    EXPECT_EQ(Outil(), doc->Outils().FonctionTemporaire());
    EXPECT_EQ(BougeClic(P(100000, 0)), 0);
    EXPECT_EQ(double(ouv->fLargeur), 90000);
    EXPECT_EQ(double(ouv->fHauteur), 120000);
    EXPECT_EQ(double(ouv->fAllege), 90000);
    EXPECT_EQ(double(ouv->fLinteau), 210000);
    EXPECT_EQ(ouv->fStab, 1);
    EXPECT_EQ(uint16_t(ouv->fCalque), 3);
    EXPECT_EQ(palettes.mises, (std::vector<std::pair<int16_t, int16_t>>{{1004, 0}}));
    EXPECT_EQ(Outil(), doc->Outils().FonctionPrincipale());
    gPalettesDocument.Reset();
}

// ---- Resizing and moving an opening (1101, 1102, 1122)

// The opening from x = 55000 to 145000 and z = -10000 to 110000 is changed in the vertical work
// plane y = 0 through the wall's middle, which cuts its faces 1 (x = 55000), 3 (x = 145000), 4
// (the sill) and 5 (the head). Each change is an edit operation kept after the opening, one undo
// step.
TEST_F(Ouvertures, AFaceOfAnOpeningMovesThroughTheSecondClick) {
    Mur();
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(100000, 5000));
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 1, 0));
    struct Cas {
        int16_t commande;
        XPoint3 premier, second;
        std::vector<double> params;
        Coins coins;
    };
    const Cas cas[] = {
        // The sill alone.
        {1101,
         P(100000, 0, -5000),
         P(100000, 0, 20000),
         {4, 0},
         Travee(55000, 145000, 20000, 110000)},
        // A jamb alone.
        {1101,
         P(140000, 0, 50000),
         P(170000, 0, 50000),
         {3, 0},
         Travee(55000, 170000, -10000, 110000)},
        // The head and the sill together: the opening carried up.
        {1102,
         P(100000, 0, 105000),
         P(100000, 0, 125000),
         {5},
         Travee(55000, 145000, 5000, 125000)},
        // Both jambs: carried along the wall.
        {1102, P(60000, 0, 50000), P(40000, 0, 50000), {1}, Travee(40000, 130000, -10000, 110000)},
        // The whole opening by the displacement (30000, 0, 10000).
        {1122, P(100000, 0, 50000), P(130000, 0, 60000), {}, Travee(85000, 175000, 0, 120000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        ASSERT_EQ(doc->DoMenuChoice(c.commande), 0);
        Base().ExecuteAllHistorique(1);
        Base().Unlock();
        const std::vector<std::string> avant = Records();
        EXPECT_EQ(BougeClic(c.premier), 0);
        auto* outil = dynamic_cast<FoncDeformerOuv*>(Outil());
        ASSERT_NE(outil, nullptr);
        EXPECT_EQ(outil->GetNbClickMax(), 2);
        EXPECT_EQ(BougeClic(c.second), 0);
        EXPECT_EQ(outil->GetNbClickMax(), 1);
        ASSERT_EQ(Base().GetNbElem(), avant.size() + 1);
        const uint32_t action = Base().GetNbElem();
        ASSERT_EQ(E(action)->GetType(), Action::kType);
        EXPECT_EQ(E(action)->GetIDPere(), 2u);
        EXPECT_EQ(Fonction_(action), uint32_t(c.commande));
        EXPECT_EQ(Params(action), c.params);
        ExpectCoins(2, c.coins);
        // Regenerated, the opening is rebuilt from its history and changed again by its edit.
        Base().ExecuteAllHistorique(1);
        Base().Unlock();
        ExpectCoins(2, c.coins);
        Base().Undo(doc);
        EXPECT_EQ(Base().GetNbElem(), avant.size());
        Base().ExecuteAllHistorique(1);
        Base().Unlock();
        ExpectCoins(2, Travee(55000, 145000, -10000, 110000));
    }
}

// With the duplicate switch, 1102 and 1122 change a copy made in the same wall and leave the
// picked opening as it was; an opening that keeps its history is not copied (message 157). A
// first click on no opening says so (message 158).
TEST_F(Ouvertures, TheDuplicateSwitchChangesACopyOfAnOpeningWithoutHistory) {
    Mur();
    Snap().fSwitch[PrefSnap::kHist] = 0;
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(100000, 5000)); // opening 2, without history
    Snap().fSwitch[PrefSnap::kHist] = 1;
    BougeClic(P(300000, 5000)); // opening 3, with its history
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 1, 0));
    ouv->fDupl = 1;
    ASSERT_EQ(doc->DoMenuChoice(1122), 0);
    EXPECT_EQ(BougeClic(P(200000, 0, 50000)), 0);
    EXPECT_TRUE(Message(FoncDeformerOuv::kMessageRien));
    EXPECT_EQ(Outil()->GetNbClickMax(), 1);

    const std::vector<std::string> avant = Records();
    BougeClic(P(300000, 0, 50000));
    EXPECT_EQ(BougeClic(P(310000, 0, 50000)), -1);
    EXPECT_TRUE(h.alertShows(FoncDeformerOuv::kMessageHistoire));
    EXPECT_EQ(Records(), avant);

    BougeClic(P(100000, 0, 50000));
    EXPECT_EQ(BougeClic(P(100000, 0, 70000)), 0);
    ASSERT_EQ(Base().GetNbElem(), 5u);
    ExpectCoins(2, Travee(55000, 145000, -10000, 110000));
    ExpectCoins(4, Travee(55000, 145000, 10000, 130000));
    EXPECT_EQ(O(4)->GetIDPere(), 1u);
    EXPECT_FALSE(O(4)->HasHistorique());
    EXPECT_EQ(E(5)->GetType(), Action::kType);
    EXPECT_EQ(E(5)->GetIDPere(), 4u);
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);
}

// An opening made or widened over another one of its wall can leave that one wholly in its hole,
// a hole in nothing that the consistency repair would take away: it goes with its family (here
// its edit) within the step that swallowed it, and undo brings it back. Opening 2 (55000 to
// 145000 through the wall's thickness, 0 to 110000 once its sill is raised by edit 3) and shaft 4
// down through the wall from its top (a diamond 180000 to 380000 along the wall, 160000 across);
// either a shaft drawn over opening 2 or shaft 4 moved over it takes opening 2 in.
TEST_F(Ouvertures, AnOpeningThatSwallowsAnotherTakesItAwayWithinItsStep) {
    struct Cas {
        const char* nom;
        int16_t commande;
        std::vector<XPoint3> clics;
    };
    // A shaft down from the wall's top, a diamond in plan about x = centre, wider than the wall.
    auto puits = [](double centre, double demi, double large) {
        return std::vector<XPoint3>{P(centre - demi, 0, 150000), P(centre, large, 150000),
                                    P(centre + demi, 0, 150000), P(centre, -large, 150000)};
    };
    const Cas cas[] = {
        {"a shaft drawn over it", 1118, puits(100000, 80000, 60000)},
        {"a shaft moved over it", 1122, {P(280000, 0, 0), P(100000, 0, 0)}},
    };
    // The IDs whose records differ (one past the shorter list when the counts differ).
    auto ecarts = [](const std::vector<std::string>& x, const std::vector<std::string>& y) {
        std::vector<uint32_t> out;
        for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
            if (x[i] != y[i]) out.push_back(uint32_t(i + 1));
        if (x.size() != y.size()) out.push_back(uint32_t(std::min(x.size(), y.size()) + 1));
        return out;
    };
    const uint32_t mur = Mur();
    ASSERT_EQ(doc->DoMenuChoice(1100), 0);
    BougeClic(P(100000, 5000));
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 1, 0));
    ASSERT_EQ(doc->DoMenuChoice(1101), 0);
    BougeClic(P(100000, 0, -5000));
    BougeClic(P(100000, 0, 0));
    dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
    ASSERT_EQ(doc->DoMenuChoice(1118), 0);
    for (const XPoint3& p : puits(280000, 100000, 80000))
        BougeClic(p);
    ASSERT_EQ(Base().GetNbElem(), 4u);
    ASSERT_EQ(E(3)->GetIDPere(), 2u);
    const std::vector<std::string> avant = Records();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const int32_t undo = Base().GetNbUndo();
        ASSERT_EQ(doc->DoMenuChoice(c.commande), 0);
        for (const XPoint3& p : c.clics)
            EXPECT_EQ(BougeClic(p), 0);
        ASSERT_EQ(Base().GetNbElem(), 5u);
        EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
        EXPECT_TRUE(E(2)->Is(ElemBase::kMort));
        EXPECT_TRUE(E(3)->Is(ElemBase::kMort));
        EXPECT_FALSE(E(4)->Is(ElemBase::kMort));
        EXPECT_FALSE(E(5)->Is(ElemBase::kMort));
        auto* bloc = dynamic_cast<Bloc*>(E(mur));
        ASSERT_NE(bloc, nullptr);
        EXPECT_EQ(bloc->GetNbOuverture(), c.commande == 1118 ? 2u : 1u);
        for (uint32_t id = 2; id <= 5; ++id)
            if (auto* o = O(id); o && !o->Is(ElemBase::kMort))
                EXPECT_FALSE(gBlocServices->OuvertureHorsBloc(*o, *bloc)) << id;
        // A full regeneration settles nothing more, and undo gives the records back.
        const std::vector<std::string> apres = Records();
        Base().ExecuteAllHistorique(1);
        Base().Unlock();
        EXPECT_EQ(ecarts(Records(), apres), std::vector<uint32_t>{});
        Base().Undo(doc);
        EXPECT_EQ(ecarts(Records(), avant), std::vector<uint32_t>{});
        Base().Redo(doc);
        EXPECT_EQ(ecarts(Records(), apres), std::vector<uint32_t>{});
        Base().Undo(doc);
    }
}

} // namespace

namespace {

// ---- The whole road: commands from the menu and the palette, clicks in the window

// The picture button of a command in a palette, depth first; null when none.
TPictButton* Bouton(TView* view, CommandNumber command) {
    if (auto* b = dynamic_cast<TPictButton*>(view); b && b->GetCommand() == command) return b;
    for (const auto& sub : view->GetSubViews())
        if (TPictButton* b = Bouton(sub.get(), command)) return b;
    return nullptr;
}

// The visible pieces of the result segments the element gave.
void Pieces(const PersObj& o, uint32_t id, std::vector<std::pair<XPoint3, XPoint3>>& out) {
    if (o.GetType() == PersObj::kTypeSeg && o.GetAttribut().GetId() == id) {
        const auto& s = static_cast<const PersSeg&>(o);
        for (int32_t i = 0; i < s.GetNbSousElement(); ++i)
            out.emplace_back(s.GetDebutSousElement(i), s.GetFinSousElement(i));
    }
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Pieces(*m, id, out);
}

class OuverturesALaSouris : public ::testing::Test {
protected:
    OuverturesALaSouris() {
        doc = &h.newDocument();
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(250000);
        bloc->fBase.Set(-100000);
        bloc->fAlignement = BlocParam::kCentre;
        bloc->fRaccordDebut = BlocParam::kSansRaccord;
        bloc->fRaccordFin = BlocParam::kSansRaccord;
        OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
        ouv->fLargeur.Set(90000);
        ouv->fHauteur.Set(120000);
        ouv->fAllege.Set(90000);
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    }
    // The program's libraries, the controls and palettes included: the openings' palette.
    Harness h{AvecUI()};
    TKorDoc* doc = nullptr;
};

// Every opening command is an item of the Tools menu and a button of the openings' palette, which
// the tool palette's openings button holds; the button makes its tool active and the message line
// says what to click. The edit waits for the
// opening's dialog; the opening with its door frame without a door frame says so (message 171).
TEST_F(OuverturesALaSouris, EachOpeningCommandIsInTheToolsMenuAndThePalette) {
    const CommandNumber commandes[] = {1100, 1120, 1119, 1118, 1121, 1101,
                                       1102, 1122, 1106, 1107, 1117};
    framework::SetupMenus();
    TWindow* outils = doc->Fenetres().GetPal(FenetresDocument::kPalOutils);
    ASSERT_NE(outils, nullptr);
    ASSERT_NE(Bouton(outils, 1100), nullptr);
    EXPECT_EQ(Bouton(outils, 1100)->GetOptionPalette(), 1004);
    TWindow* palette = doc->Fenetres().CreatePalWin(1004, nullptr, false);
    ASSERT_NE(palette, nullptr);
    for (CommandNumber n : commandes) {
        SCOPED_TRACE(n);
        const auto place = gMenuBar->FindCommand(n);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(gMenuBar->BarMenuOf(place->first), 4); // Tools
        EXPECT_TRUE(gMenuBar->IsEnabled(n));
        const FamilleCommandes* famille = nullptr;
        ASSERT_NE(table_commandes::Trouve(n, &famille), nullptr);
        EXPECT_EQ(famille->famille, FamilleCommande::kOuverture);
        TPictButton* bouton = Bouton(palette, n);
        ASSERT_NE(bouton, nullptr);
        EXPECT_TRUE(bouton->HasPicture());
    }
    // The family answers only its own numbers.
    const FamilleCommandes* famille = nullptr;
    table_commandes::Trouve(1100, &famille);
    for (CommandNumber n : {1099, 1103, 1116, 1123, 1000})
        EXPECT_EQ(famille->document(*doc, n), TKorDoc::kCmdPasAMoi) << n;

    // The palette's button: the tool, and its prompt.
    h.post(1100);
    ASSERT_NE(dynamic_cast<FoncCrOuv*>(doc->Outils().FonctionActive()), nullptr);
    EXPECT_NE(doc->GetMessageLigne().find(Fonction::GetTexte(1100, 0)), std::string::npos);
    EXPECT_EQ(Fonction::GetTexte(1100, 0), " Click on a wall where the opening goes.");
    for (CommandNumber n : commandes)
        EXPECT_TRUE(n == 1107 || Fonction::GetTexte(uint32_t(n), 0) != "?") << n;
    // No door frame chosen: message 171, the tool stays.
    h.post(1121);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(171));
    EXPECT_NE(dynamic_cast<FoncCrOuv*>(doc->Outils().FonctionActive()), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 1100u);
}

// The wall and the opening drawn with the mouse in the window: the rubber band shows the
// opening's outline while the mouse moves; after the click the wall's cut by the work plane is
// open between the opening's jambs, and a hidden-line perspective shows the opening's outline
// and reveals. The view is at 1 / 2000 about (200000, 0): a pixel is 2000 model units, and the
// corners are the hand values within the clicks' pixel.
TEST_F(OuverturesALaSouris, AnOpeningDrawnWithTheMouseShowsInPlanAndInPerspective) {
    TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(200000, 0);
    ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    ASSERT_EQ(doc->GetBase()->GetNbElem(), 1u);
    auto vert = [](QRgb c) { return qGreen(c) > qRed(c) + 60; };
    auto plan = [&] {
        doc->Fenetres().GetKorView()->KillOverlayWindow();
        doc->Vues().Retracer();
        h.drain();
        return doc->Fenetres().GetKorView()->GetPeer()->grab().toImage();
    };
    auto pixel = [&](const QImage& image, const XPoint3& p) {
        const auto [ph, pv] = Harness::pixelOf(*doc, p);
        return image.pixel(int(ph), int(pv));
    };
    // Between the wall's two faces nothing is drawn yet.
    QImage avant = plan();
    EXPECT_TRUE(vert(pixel(avant, P(30000, 10000))));
    EXPECT_FALSE(vert(pixel(avant, P(55000, 0))));
    EXPECT_FALSE(vert(pixel(avant, P(145000, 0))));

    h.post(1100);
    h.moveTo(P(100000, 5000));
    const KorOverlay* overlay = doc->Fenetres().GetKorView()->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    const auto [hc, vc] = Harness::pixelOf(*doc, P(55000, 10000));
    int allumes = 0;
    for (int dh = -1; dh <= 1; ++dh)
        for (int dv = -1; dv <= 1; ++dv)
            allumes += overlay->Image().Pixel(int(hc) + dh, int(vc) + dv) != 0;
    EXPECT_GT(allumes, 0);
    h.click(P(100000, 5000));
    ASSERT_EQ(doc->GetBase()->GetNbElem(), 2u);
    auto* o = dynamic_cast<Ouv*>(doc->GetBase()->GetElem(2));
    doc->GetBase()->Unlock();
    ASSERT_NE(o, nullptr);
    const double tol = 2000;
    const Coins attendu = Travee(55000, 145000, -10000, 110000);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(o->GetPtBas(i).x, attendu.bas[size_t(i)].x, tol) << i;
        EXPECT_NEAR(o->GetPtBas(i).y, attendu.bas[size_t(i)].y, tol) << i;
        EXPECT_NEAR(o->GetPtBas(i).z, attendu.bas[size_t(i)].z, 1e-6) << i;
        EXPECT_NEAR(o->GetPtHaut(i).z, attendu.haut[size_t(i)].z, 1e-6) << i;
    }
    const double x0 = o->GetPtBas(1).x, x1 = o->GetPtBas(0).x;
    const double y0 = o->GetPtBas(2).y, y1 = o->GetPtBas(1).y;
    // The jambs are drawn across the wall's cut.
    QImage apres = plan();
    EXPECT_TRUE(vert(pixel(apres, P(55000, 0))));
    EXPECT_TRUE(vert(pixel(apres, P(145000, 0))));
    EXPECT_TRUE(vert(pixel(apres, P(30000, 10000))));

    // A conical view from (100000, -300000, 50000) towards the opening.
    Photo camera;
    vue->GetPhoto(2, &camera);
    camera.SetCible(P(100000, 0, 50000));
    camera.SetObs(P(100000, -300000, 50000));
    vue->SetPhoto(2, camera);
    vue->SelectPhoto(2);
    h.post(27002);
    ASSERT_EQ(doc->Perspective().GetCodePers(), 0);
    PrmPers* prm = vue->GetPrmPers();
    ASSERT_TRUE(prm && prm->GetObjet());
    std::vector<std::pair<XPoint3, XPoint3>> pieces;
    Pieces(*prm->GetObjet(), 1, pieces);
    auto dessine = [&](const XPoint3& p) {
        for (const auto& [a, b] : pieces) {
            const XVecteur3 ab = b - a;
            const double k = std::clamp(((p - a) * ab) / (ab * ab), 0.0, 1.0);
            if ((p - (a + ab * k)).Norme() < 2) return true;
        }
        return false;
    };
    const double ym = (y0 + y1) / 2;
    EXPECT_TRUE(dessine(P(x0, y0, 50000)));       // a jamb on the front face
    EXPECT_TRUE(dessine(P(100000, y0, -10000)));  // the sill on the front face
    EXPECT_TRUE(dessine(P(100000, y1, 110000)));  // the back head, seen through it
    EXPECT_TRUE(dessine(P(x0, ym, -10000)));      // the reveal of a jamb and the sill
    EXPECT_TRUE(dessine(P(x1, ym, 110000)));      // and of the other jamb and the head
    EXPECT_FALSE(dessine(P(100000, y0, 130000))); // no line across the wall above it
}

// In plan a window lies above the work plane: the face move and the delete find it along the line
// of sight under the cursor. The jamb nearest to the first click (x = 55000, 5000 from it; the
// sill is 90000 above the click) moves through the second click.
TEST_F(OuverturesALaSouris, InPlanAWindowAboveTheWorkPlaneIsPickedUnderTheCursor) {
    TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(200000, 0);
    ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
    ouv->fAllege.Set(190000);
    ouv->fHauteur.Set(50000);
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.post(1100);
    h.moveTo(P(100000, 5000));
    h.click(P(100000, 5000));
    BaseDD& base = *doc->GetBase();
    ASSERT_EQ(base.GetNbElem(), 2u);
    auto ouverture = [&] {
        auto* o = dynamic_cast<Ouv*>(base.GetElem(2));
        base.Unlock();
        return o;
    };
    ASSERT_NE(ouverture(), nullptr);
    EXPECT_NEAR(ouverture()->GetPtBas(1).z, 90000, 1e-6);

    h.post(1101);
    h.moveTo(P(60000, 0));
    h.click(P(60000, 0));
    h.moveTo(P(30000, 0));
    h.click(P(30000, 0));
    ASSERT_EQ(base.GetNbElem(), 3u);
    EXPECT_NEAR(ouverture()->GetPtBas(1).x, 30000, 1000);
    EXPECT_NEAR(ouverture()->GetPtBas(2).x, 30000, 1000);
    EXPECT_NEAR(ouverture()->GetPtBas(0).x, 145000, 1000);
    EXPECT_NEAR(ouverture()->GetPtBas(1).z, 90000, 1e-6);

    h.post(1117);
    h.moveTo(P(100000, 0));
    h.click(P(100000, 0));
    EXPECT_EQ(base.GetNbElem(), 1u);
    auto* mur = dynamic_cast<Bloc*>(base.GetElem(1));
    base.Unlock();
    ASSERT_NE(mur, nullptr);
    EXPECT_EQ(mur->GetNbOuverture(), 0u);
}

} // namespace
