// The accessory dialogs in the running program: the 3D accessory's dialog (opened as a double
// click opens it) and the door frame's, opened by the door-frame edit tool on the frame's
// opening. OK is one undo step, Cancel changes nothing.
//
// The library holds two blocks (0, 0, 0)-(100000, 50000, 80000) and (100000, 0, 0)-(120000,
// 50000, 200000): its box is W = 120000 along x, D = 50000 along y, H = 200000 along z. A scale
// s along an axis makes the placed box s times the library's along it. Lengths are typed in
// centimetres (1 cm = 1000 model units).

#include "UiTestSupport.h"

#include "support/app/ClicOutil.h"

#include "ui/dialogues/DialoguesAccessoires.h"

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "files/BddListeKor.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "support/TempFolder.h"
#include "tools/accessoires/FoncEditHui.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using framework::FourChar;

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

class AccessoryDialogs : public UiTest {
protected:
    AccessoryDialogs() {
        Bibliotheque();
        doc = &Document();
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        // "Table" chosen as the 3D accessory and as the door frame (entry 1 of each list), as
        // the palettes' library pop-ups choose it: the placing tools need a library.
        BaseDD& base = *doc->GetBase();
        auto* acc3 = dynamic_cast<BddListeKor*>(base.GetAcc3Liste());
        auto* hui = dynamic_cast<BddListeKor*>(base.GetHuiListe());
        EXPECT_TRUE(acc3 && hui);
        if (acc3 && hui) {
            EXPECT_EQ(acc3->AjouterBibliotheque(folder.Path() / "Table", 2, ""), 1u);
            EXPECT_EQ(hui->AjouterBibliotheque(folder.Path() / "Table", 2, ""), 1u);
        }
        doc->GetPreferences()->GetAcc3Param()->fAccessoire.Set(1);
        doc->GetPreferences()->GetHuiParam()->fHuisserie.Set(1);
        gAccessoire3DEditLocation = {};
        gHuiEditLocation = {};
    }

    void Bibliotheque() {
        TKorDoc& d = h.newDocument();
        BaseDD& b = *d.GetBase();
        for (const auto& [min, max] :
             {std::pair{P(0, 0, 0), P(100000, 50000, 80000)},
              std::pair{P(100000, 0, 0), P(120000, 50000, 200000)}}) {
            auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(min, max);
            bloc->IBloc(&b, nullptr);
            ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
            b.Unlock();
        }
        h.save(32, folder.Path() / "Table");
        h.post(31);
    }

    BaseDD& Base() { return *doc->GetBase(); }

    std::vector<Accessoire3D*> Accessoires() {
        std::vector<Accessoire3D*> out;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id)
            if (auto* a = dynamic_cast<Accessoire3D*>(Base().GetElem(id));
                a && !a->Is(ElemBase::kMort))
                out.push_back(a);
        Base().Unlock();
        return out;
    }
    // The extent of the accessory's box along x, y and z.
    static XVecteur3 Etendue(Accessoire3D* a) {
        XPoint3 min;
        XPoint3 max;
        a->CalculEncombrement();
        a->GetEncombrement(&min, &max);
        return max - min;
    }
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            const ElemBase* e = Base().GetElem(id);
            records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
            Base().Unlock();
        }
        return records;
    }

    // The tool of the command, then the clicks.
    Accessoire3D* Pose(int16_t commande, const std::vector<XPoint3>& clics) {
        h.post(commande);
        for (const XPoint3& p : clics)
            clic_outil::Cliquer(*doc, p);
        const auto accs = Accessoires();
        return accs.empty() ? nullptr : accs.back();
    }

    static bool Visible(TWindow& w, const char (&id)[5]) {
        TView* v = w.FindSubView(FourChar(id));
        return v && v->IsShown();
    }
    static void Tape(TWindow& w, const char (&id)[5], const std::string& texte) {
        auto* c = dynamic_cast<TControl*>(w.FindSubView(FourChar(id)));
        ASSERT_NE(c, nullptr) << id;
        c->StoreScriptValue(texte);
    }

    TempFolder folder;
    TKorDoc* doc = nullptr;
};

// Which repetition controls each kind of accessory offers: none for one placed with one click,
// the first spacing for a row, both spacings for an array; without history the counts too, and
// only for the directions that repeat (a single accessory has no spacing at all).
TEST_F(AccessoryDialogs, TheRepetitionControlsFollowTheAccessorysConstruction) {
    Acc3Param* r = doc->GetPreferences()->GetAcc3Param();
    r->fPasX.Set(300000);
    r->fPasY.Set(200000);
    struct Cas {
        int16_t commande;
        bool historique;
        std::vector<XPoint3> clics;
        std::vector<const char*> montres;
    };
    const std::vector<const char*> tous = {"repx", "repy", "pasx", "pasy",
                                           "stax", "stay", "stas", "stac"};
    const Cas cas[] = {
        {1700, true, {P(0, 0)}, {}},
        {1701, true, {P(0, 0), P(1000000, 0)}, {"pasx", "stax", "stas"}},
        {1702, true, {P(0, 0), P(1000000, 0), P(1000000, 500000)},
         {"pasx", "pasy", "stax", "stay", "stas"}},
        {1700, false, {P(0, 0)}, {}},
        {1702, false, {P(0, 0), P(1000000, 0), P(1000000, 500000)}, tous},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.commande) + (c.historique ? " with history" : ""));
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = c.historique ? 1 : 0;
        Accessoire3D* a = Pose(c.commande, c.clics);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->HasHistorique(), c.historique);
        std::vector<const char*> vus;
        h.modal.Expect(kDialogueAccessoire3D, FourChar("cncl")).during = [&](TWindow& w) {
            for (const char* id : tous)
                if (TView* v = w.FindSubView(Id(id)); v && v->IsShown()) vus.push_back(id);
        };
        EXPECT_EQ(a->Edit(doc), 0);
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_EQ(std::vector<std::string>(vus.begin(), vus.end()),
                  std::vector<std::string>(c.montres.begin(), c.montres.end()));
    }
}

// A row keeps its history: a new spacing changes the number of copies once the history runs
// again, a new angle survives a later regeneration, and one undo gives the records back.
TEST_F(AccessoryDialogs, ARowsSpacingAndAngleGoThroughItsHistory) {
    Acc3Param* r = doc->GetPreferences()->GetAcc3Param();
    r->fPasX.Set(300000);
    // (1000000 - W) / 300000 = 2.93: three copies.
    Accessoire3D* a = Pose(1701, {P(0, 0), P(1000000, 0)});
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetNbRepX(), 3u);
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    std::string pas;
    const auto edite = [&] {
        auto& etape = h.modal.Expect(kDialogueAccessoire3D);
        etape.during = [&](TWindow& w) {
            pas = dynamic_cast<TControl*>(w.FindSubView(FourChar("pasx")))->GetText();
            Tape(w, "pasx", "150");
            Tape(w, "angl", "90");
        };
        ASSERT_EQ(Accessoires().back()->Edit(doc), 1);
    };
    edite();
    EXPECT_EQ(pas, "300,0");
    // 880000 / 150000 = 5.87: six copies.
    a = Accessoires().back();
    EXPECT_EQ(a->GetNbRepX(), 6u);
    EXPECT_DOUBLE_EQ(a->GetOrientation(), 90);
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);
    // Edited again and regenerated: the history holds the edit.
    edite();
    h.post(32229);
    a = Accessoires().back();
    EXPECT_EQ(a->GetNbRepX(), 6u);
    EXPECT_DOUBLE_EQ(a->GetOrientation(), 90);
}

// A scale of 2 doubles the accessory along its axis and leaves the other two; with a history it
// survives the regeneration. Cancel changes nothing and takes no undo step.
TEST_F(AccessoryDialogs, AScaleDoublesItsAxisOnlyAndCancelKeepsEverything) {
    for (const bool historique : {true, false}) {
        SCOPED_TRACE(historique ? "with history" : "without history");
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = historique ? 1 : 0;
        Accessoire3D* a = Pose(1700, {P(0, 0)});
        ASSERT_NE(a, nullptr);
        const std::vector<std::string> avant = Records();
        const int32_t undo = Base().GetNbUndo();
        h.modal.Expect(kDialogueAccessoire3D, FourChar("cncl")).fields = {
            {FourChar("proy"), "2"}, {FourChar("refe"), "12"}};
        EXPECT_EQ(a->Edit(doc), 0);
        EXPECT_EQ(Records(), avant);
        EXPECT_EQ(Base().GetNbUndo(), undo);
        h.modal.Expect(kDialogueAccessoire3D).fields = {{FourChar("proy"), "2"},
                                                         {FourChar("refe"), "12"}};
        EXPECT_EQ(a->Edit(doc), 1);
        h.post(32229);
        a = Accessoires().back();
        const XVecteur3 e = Etendue(a);
        EXPECT_NEAR(e.x, 120000, 1);
        EXPECT_NEAR(e.y, 100000, 1);
        EXPECT_NEAR(e.z, 200000, 1);
        EXPECT_EQ(a->GetReference(), 12);
    }
}

// Without history, the counts and spacings are written into the repetitions; a count beyond
// the limits is refused and changes nothing.
TEST_F(AccessoryDialogs, WithoutHistoryTheCountsAndSpacingsAreTheAccessorysOwn) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    Acc3Param* r = doc->GetPreferences()->GetAcc3Param();
    r->fPasX.Set(300000);
    r->fPasY.Set(200000);
    Accessoire3D* a = Pose(1702, {P(0, 0), P(1000000, 0), P(1000000, 500000)});
    ASSERT_NE(a, nullptr);
    ASSERT_FALSE(a->HasHistorique());
    const XVecteur3 dirX = XVecteur3(a->GetRepX()).Normer(1);
    const uint32_t nbX = a->GetNbRepX();
    auto& refus = h.modal.Expect(kDialogueAccessoire3D, FourChar("cncl"));
    refus.fields = {{FourChar("repx"), "2"}, {FourChar("pasx"), "500"}, {FourChar("repy"), "0"}};
    std::string montre;
    refus.during = [&](TWindow& w) {
        montre = dynamic_cast<TControl*>(w.FindSubView(FourChar("repy")))->GetText();
    };
    h.modal.Expect(1056);
    EXPECT_EQ(a->Edit(doc), 0);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_NE(montre, "0") << "the count refused is not shown";
    EXPECT_EQ(Accessoires().back()->GetNbRepX(), nbX);
    h.modal.Expect(kDialogueAccessoire3D).fields = {{FourChar("repx"), "2"},
                                                     {FourChar("pasx"), "500"},
                                                     {FourChar("repy"), "1"}};
    ASSERT_EQ(a->Edit(doc), 1);
    a = Accessoires().back();
    EXPECT_EQ(a->GetNbRepX(), 2u);
    EXPECT_EQ(a->GetNbRepY(), 1u);
    EXPECT_NEAR(a->GetRepX().Norme(), 500000, 1e-6);
    EXPECT_NEAR(XVecteur3(a->GetRepX()).Normer(1) * dirX, 1, 1e-12);
    // The second spacing, untouched, keeps its vector.
    EXPECT_NEAR(a->GetRepY().Norme(), 200000, 1e-6);
}

// ---- Door frames

class DoorFrameDialog : public AccessoryDialogs {
protected:
    DoorFrameDialog() {
        BaseDD& b = Base();
        // A wall and an opening 90000 wide (x), 20000 thick (y) and 210000 high in it.
        auto* mur = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0, 0), P(100000, 20000, 300000));
        mur->IBloc(&b, nullptr);
        EXPECT_EQ(b.AjouterElement(mur, 1, 0), 0);
        b.Unlock();
        const XPoint3 bas[4] = {P(10000, 0, 0), P(100000, 0, 0), P(100000, 20000, 0),
                                P(10000, 20000, 0)};
        const XPoint3 haut[4] = {P(10000, 0, 210000), P(100000, 0, 210000),
                                 P(100000, 20000, 210000), P(10000, 20000, 210000)};
        auto* ouv = ::new (b.GetNouveau(sizeof(Ouv))) Ouv;
        ouv->IOuv(bas, haut, &b, nullptr, 0, 1);
        EXPECT_EQ(b.AjouterElement(ouv, 1, 0), 0);
        b.Unlock();
    }

    // The click of a door-frame tool on the opening, as snapped to its point.
    void ClicOuverture(const XPoint3& p) {
        PntC c;
        XPoint3 q = p;
        c.Init(eReference, &q, 2, 0, 0, 0, nullptr, 0, 0);
        clic_outil::Cliquer(*doc, p, &c);
    }

    const XPoint3 dans{55000, 10000, 100000};
};

// The edit tool opens the frame's dialog: the fitted axes offer no scale field, clearing a fit
// box shows its field at once; OK writes the scale of the axis no longer fitted and keeps the
// others on the opening, in one undo step; clearing 'keep' leaves the frame its history.
TEST_F(DoorFrameDialog, TheEditToolOpensTheFramesDialog) {
    h.post(1750);
    ClicOuverture(dans);
    ASSERT_EQ(Accessoires().size(), 1u);
    {
        const XVecteur3 e = Etendue(Accessoires()[0]);
        ASSERT_NEAR(e.x, 90000, 1);
        ASSERT_NEAR(e.y, 20000, 1);
        ASSERT_NEAR(e.z, 210000, 1);
    }
    h.post(FoncEditHui::kCommande);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(FoncEditHui::kCommande));
    EXPECT_NE(doc->GetMessageLigne().find("Click the opening whose door frame you want to edit."),
              std::string::npos)
        << doc->GetMessageLigne();
    // Cancelled: nothing changes.
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    h.modal.Expect(kDialogueHuisserie, FourChar("cncl")).fields = {{FourChar("yaut"), "0"},
                                                                   {FourChar("dily"), "2"}};
    ClicOuverture(dans);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(Records(), avant);
    EXPECT_EQ(Base().GetNbUndo(), undo);

    bool echellesCachees = false;
    bool dilyMontre = false;
    bool autresCaches = false;
    auto& etape = h.modal.Expect(kDialogueHuisserie);
    etape.during = [&](TWindow& w) {
        echellesCachees = !Visible(w, "dilx") && !Visible(w, "dily") && !Visible(w, "dilz");
        Tape(w, "yaut", "0");
        dilyMontre = Visible(w, "dily");
        autresCaches = !Visible(w, "dilx") && !Visible(w, "dilz");
        Tape(w, "dily", "2");
        Tape(w, "keep", "0");
        Tape(w, "refe", "31");
    };
    ClicOuverture(dans);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(echellesCachees);
    EXPECT_TRUE(dilyMontre);
    EXPECT_TRUE(autresCaches);
    Accessoire3D* f = Accessoires()[0];
    EXPECT_FALSE(f->Is(Accessoire3D::kAjusteY));
    EXPECT_EQ(f->GetReference(), 31);
    EXPECT_TRUE(f->HasHistorique());
    // Twice the library's depth across the wall; still the opening's width and height.
    const XVecteur3 e = Etendue(f);
    EXPECT_NEAR(e.x, 90000, 1);
    EXPECT_NEAR(e.y, 100000, 1);
    EXPECT_NEAR(e.z, 210000, 1);
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
    Base().Undo(doc);
    EXPECT_EQ(Records(), avant);
}

// Without an opening under the click, or on an opening without a door frame, the tool says so
// and opens nothing.
TEST_F(DoorFrameDialog, TheEditToolNeedsAnOpeningWithAFrame) {
    h.post(FoncEditHui::kCommande);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    clic_outil::Cliquer(*doc, P(900000, 900000));
    EXPECT_NE(doc->GetMessageLigne().find("No opening"), std::string::npos);
    ClicOuverture(dans);
    EXPECT_NE(doc->GetMessageLigne().find("no door frame"), std::string::npos);
    EXPECT_TRUE(h.modal.posed.empty());
}

} // namespace
