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

#include "support/app/Harness.h"

#include "app/PalettesDocument.h"
#include "files/BddListeKor.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Action.h"
#include "elements/building/Bloc.h"
#include "elements/building/DialoguesBatiment.h"
#include "elements/building/Ouv.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/BddListe.h"
#include "model/services/Questions.h"
#include "model/settings/BlocParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "support/TempFolder.h"
#include "tools/FoncCrOuv.h"
#include "tools/FoncCrOuv2Pt.h"
#include "tools/FoncCrOuv4Pt.h"
#include "tools/FoncCrOuvHui.h"
#include "tools/FoncDeformerOuv.h"
#include "tools/FoncEditOuv.h"
#include "tools/FoncEffaceOuv.h"
#include "tools/FoncReprendOuv.h"

#include <gtest/gtest.h>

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
        doc->SetDessin(&dessin);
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
        if (doc) doc->SetDessin(nullptr);
    }

    PrefSnap& Snap() { return *doc->GetPreferences()->GetPrefSnap(); }
    BaseDD& Base() { return *doc->GetBase(); }
    Fonction* Outil() { return doc->FonctionActive(); }

    // The snapped point of the mouse at p, then the tool's feedback there.
    void Bouge(const PntC& pntC) {
        Fonction* tool = Outil();
        ASSERT_NE(tool, nullptr);
        XPoint3 p;
        pntC.GetPt(&p, &Base());
        tool->SetLastPntS(XPoint2(p.x, p.y), pntC, &Base(), nullptr);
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
        tool->SetLastPntS(XPoint2(p.x, p.y), pntC, &Base(), nullptr);
        const FonctionViewPoint vue{int32_t(std::lround(p.x / 100)),
                                    int32_t(std::lround(p.y / 100))};
        const int16_t r = doc->ClicFonction(p, vue, false);
        doc->ClicFonction(p, vue, true);
        return r;
    }
    int16_t Clic(const XPoint3& p) { return Clic(Libre(p)); }
    // The move to p, then the click there.
    int16_t BougeClic(const XPoint3& p) {
        Bouge(p);
        return Clic(p);
    }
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
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            const ElemBase* e = Base().GetElem(id);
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
        int swaps;      // presses of the swap key before the click
        bool travail;   // the sill measured from the work plane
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
    // The wall's box as the searches leave it.
    E(1)->CalculEncombrement();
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
    // The wall as the tool leaves it (its box computed by the rubber band's search).
    Bouge(P(100000, 5000));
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

    doc->SetDessin(nullptr);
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

} // namespace
