// What an architect met modelling a two-storey house in the running program (slab, walls of two
// storeys, openings, views, sections), each fault as the user gave the input: through the
// commands, the document window's view and its dialogs.

#include "support/app/Harness.h"

#include "app/FichiersDocument.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/XVecteur3.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemRelation.h"
#include "model/settings/BlocParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/ModalRunner.h"
#include "tools/commun/Fonction.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

// The corners of the house: 10 m by 8 m (model units of 0.01 mm).
const std::array<XPoint3, 4> kCoins = {P(0, 0), P(1000000, 0), P(1000000, 800000), P(0, 800000)};

void ReglerBlocs(TKorDoc& d, double base, double hauteur) {
    BlocParam* param = d.GetPreferences()->GetBlocParam();
    param->fBase.Set(base);
    param->fHauteur.Set(hauteur);
    param->fLargeur.Set(30000);
    // The palette's "Joins" box: the joins are kept as elements, and follow the walls.
    param->fActiveRaccords = 1;
}

// The ground slab, 20 cm thick under z = 0, drawn by its four corners with the slab tool; the
// selection tool taken back.
void DalleAuRezDeChaussee(Harness& h, TKorDoc& d) {
    ReglerBlocs(d, -20000, 20000);
    h.post(cmd::kDalle4Points);
    for (const XPoint3& p : kCoins)
        h.click(p);
    h.post(cmd::kOutilSelectionRepos);
}

std::vector<uint32_t> Blocs(BaseDD& base) {
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (base.GetElem(id)->GetType() == Bloc::kType) ids.push_back(id);
    base.Unlock();
    return ids;
}

// The blocks each join (L or T) holds.
std::vector<std::array<uint32_t, 2>> Raccords(BaseDD& base) {
    std::vector<std::array<uint32_t, 2>> joints;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        const uint32_t t = e->GetType();
        if (t != ElemRelation::kTypeRaccordL && t != ElemRelation::kTypeRaccordT) continue;
        auto* r = static_cast<ElemRelation*>(e);
        joints.push_back({r->GetIDPere(), r->GetIDMere()});
    }
    base.Unlock();
    return joints;
}

std::array<XPoint3, 8> Coins(BaseDD& base, uint32_t id) {
    auto* b = static_cast<Bloc*>(base.GetElem(id));
    std::array<XPoint3, 8> c;
    for (int32_t i = 0; i < 4; ++i) {
        c[i] = b->GetPtBas(i);
        c[i + 4] = b->GetPtHaut(i);
    }
    base.Unlock();
    return c;
}

} // namespace

// A closed chain of walls clicked on the corners of what lies below it: the slab of the ground
// floor (20 cm under the floor), or the walls of the ground floor for those of the upper storey
// (the work plane stepped up 2.90 m). The automatic joins took the block below as the wall to join:
// the chain ended at its second click, the new wall joined in L with the slab (or the lower wall).
// Now the chain goes round, each corner joined with its own neighbour, and what lies below is left
// as it was.
TEST(EssaiEtages, AChainOfWallsOnTheCornersOfWhatLiesBelowGoesRoundOnItsOwn) {
    struct Cas {
        const char* nom;
        CommandNumber dessous;
        double baseDessous, hauteurDessous;
        uint32_t blocsDessous;
        // The work plane of the new walls: stepped up along its normal by this much.
        double etage;
    };
    const Cas cas[] = {
        {"walls on the slab", cmd::kDalle4Points, -20000, 20000, 1, 0},
        {"upper storey on the ground floor's walls", cmd::kChaineMurs, 0, 270000, 4, 290000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Harness h;
        TKorDoc& d = h.newDocument();
        BaseDD& base = *d.GetBase();
        ReglerBlocs(d, c.baseDessous, c.hauteurDessous);
        h.post(c.dessous);
        for (const XPoint3& p : kCoins)
            h.click(p);
        if (c.dessous == cmd::kChaineMurs) h.click(kCoins[0]);
        h.post(cmd::kOutilSelectionRepos);
        const std::vector<uint32_t> dessous = Blocs(base);
        ASSERT_EQ(dessous.size(), c.blocsDessous);
        const size_t raccordsDessous = Raccords(base).size();
        std::vector<std::array<XPoint3, 8>> avant;
        for (uint32_t id : dessous)
            avant.push_back(Coins(base, id));

        if (c.etage != 0) {
            // The Work Plane palette's step, then Step along the Normal.
            d.GetPreferences()->GetGreenParam()->fPas.Set(c.etage);
            h.post(cmd::kPlanAvancer);
        }
        ReglerBlocs(d, 0, 270000);
        h.post(cmd::kChaineMurs);
        for (size_t i = 0; i < kCoins.size(); ++i) {
            h.click(kCoins[i]);
            if (i > 0) {
                EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 1)
                    << "the chain goes on after corner " << i;
            }
        }
        h.click(kCoins[0]);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 0)
            << "the first corner clicked again closes the chain";
        EXPECT_EQ(Blocs(base).size(), dessous.size() + 4);

        // Four new corners, each between two new walls; nothing below touched.
        const std::vector<std::array<uint32_t, 2>> raccords = Raccords(base);
        EXPECT_EQ(raccords.size(), raccordsDessous + 4);
        for (size_t k = raccordsDessous; k < raccords.size(); ++k)
            for (uint32_t id : dessous) {
                EXPECT_NE(raccords[k][0], id) << "join " << k;
                EXPECT_NE(raccords[k][1], id) << "join " << k;
            }
        for (size_t k = 0; k < dessous.size(); ++k) {
            const std::array<XPoint3, 8> apres = Coins(base, dessous[k]);
            for (size_t i = 0; i < 8; ++i) {
                EXPECT_NEAR(apres[i].x, avant[k][i].x, 1) << "block " << dessous[k] << " " << i;
                EXPECT_NEAR(apres[i].y, avant[k][i].y, 1) << "block " << dessous[k] << " " << i;
                EXPECT_NEAR(apres[i].z, avant[k][i].z, 1) << "block " << dessous[k] << " " << i;
            }
        }
    }
}

// Snap > Keep Construction Histories, chosen so that the walls follow their joins: the message
// line turned pink with nothing written in it. Each state now says what it means for the
// elements made next.
TEST(EssaiEtages, KeepConstructionHistoriesSaysWhatItSwitched) {
    Harness h;
    TKorDoc& d = h.newDocument();
    PrefSnap* snap = d.GetPreferences()->GetPrefSnap();
    for (int fois = 0; fois < 2; ++fois) {
        h.post(cmd::kInterrupteurHistoire);
        const bool garde = snap->fSwitch[PrefSnap::kHist] != 0;
        SCOPED_TRACE(garde ? "kept" : "not kept");
        const std::string ligne = d.GetMessageLigne();
        EXPECT_NE(ligne.find(garde ? "histories are kept" : "histories are no longer kept"),
                  std::string::npos)
            << ligne;
    }
}

// The upper storey's work plane: Work Plane: Horizontal through a Point, with the point typed in
// the point entry (Control-click) at the storey's height over a corner of the house. The plane
// went through the ground slab's corner under it (the typed height lost); it now goes through
// the point typed.
TEST(EssaiEtages, AHorizontalWorkPlaneThroughATypedPointTakesItsHeight) {
    Harness h;
    TKorDoc& d = h.newDocument();
    DalleAuRezDeChaussee(h, d);

    h.post(cmd::kPlanHorizontalPoint);
    auto& etape = h.modal.Expect(1028, framework::FourChar("okok"));
    etape.fields = {{framework::FourChar("rb3d"), "1"},
                    {framework::FourChar("abso"), "1"},
                    {framework::FourChar("xxxx"), "0"},
                    {framework::FourChar("yyyy"), "0"},
                    {framework::FourChar("zzzz"), "290"}};
    h.click(P(-200000, -200000), Modifiers{false, false, true, false});
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    XPoint3 origine;
    XVecteur3 normale;
    ASSERT_TRUE(d.GetDessin()->GetPlanTravail(origine, normale));
    EXPECT_NEAR(origine.z, 290000, 1);
    EXPECT_NEAR(normale.x, 0, 1e-9);
    EXPECT_NEAR(normale.y, 0, 1e-9);
}

// File > Export VRML 2.0 Scene and Export Quantity Take-off of a house not yet saved proposed
// ".WRL" and ".TXT": a name with no title, hidden in the folder. Every export kind now proposes
// "Untitled" with its suffix, as Save As proposes "Untitled.kor".
TEST(EssaiEtages, TheExportsOfADocumentNeverSavedProposeUntitled) {
    Harness h;
    h.newDocument();
    const std::pair<int32_t, const char*> kinds[] = {
        {11, "Untitled.WRL"}, {7, "Untitled.TXT"}, {5, "Untitled.jpg"}, {8, "Untitled.HPGL2"}};
    for (const auto& [kind, propose] : kinds) {
        SCOPED_TRACE(propose);
        const size_t asked = h.files.requests.size();
        h.files.Cancel();
        h.post(FichiersDocument::kCommandExport + kind);
        ASSERT_EQ(h.files.requests.size(), asked + 1);
        EXPECT_EQ(h.files.requests.back().proposedName, propose);
    }
}

// Tools > Door Frames > Fit Door Frame with no door-frame library (none ships with the program)
// answered "choose one in the door-frame palette (or fit one with Fit Door Frame)": the command
// just chosen, and a palette with nothing to choose. The message now says where a library is
// added ("New..." in the palette's Library pop-up); the opening with its door frame says the
// same.
TEST(EssaiEtages, ADoorFrameWithoutALibrarySaysWhereOneIsAdded) {
    for (CommandNumber commande :
         {CommandNumber(cmd::kPoserHuisserie), CommandNumber(cmd::kCrOuvertureHuisserie)}) {
        SCOPED_TRACE(commande);
        Harness h;
        TKorDoc& d = h.newDocument();
        h.post(commande);
        const std::string ligne = d.GetMessageLigne();
        EXPECT_NE(ligne.find("pick a library"), std::string::npos) << ligne;
        EXPECT_NE(ligne.find("\"New...\""), std::string::npos) << ligne;
        EXPECT_EQ(ligne.find("Fit Door Frame"), std::string::npos) << ligne;
    }
}

// View > Database Information and View > Show the Current Drawing Only left the message line
// empty. Database Information now gives the counts (and where the list went); the drawing filter
// says which elements are shown each way.
TEST(EssaiEtages, TheViewMenusStateCommandsWriteTheirMessage) {
    Harness h;
    TKorDoc& d = h.newDocument();
    DalleAuRezDeChaussee(h, d);

    h.post(cmd::kInfoBase);
    std::string ligne = d.GetMessageLigne();
    EXPECT_EQ(ligne.rfind("The database holds 1 elements (", 0), 0u) << ligne;
    EXPECT_NE(ligne.find("InfoBDD.txt"), std::string::npos) << ligne;
    EXPECT_EQ(ligne.find('%'), std::string::npos) << ligne;

    d.GetBase()->SetValeurListeDessins(-1);
    h.post(cmd::kFiltreDessin);
    ligne = d.GetMessageLigne();
    EXPECT_NE(ligne.find("Only the elements of the current drawing"), std::string::npos) << ligne;
    h.post(cmd::kFiltreDessin);
    ligne = d.GetMessageLigne();
    EXPECT_NE(ligne.find("Every drawing is shown"), std::string::npos) << ligne;
}
