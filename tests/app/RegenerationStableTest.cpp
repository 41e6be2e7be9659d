// A regeneration reproduces what it rebuilds: Regenerate All run again, a redraw, and a document
// saved and opened leave every element as it was. Edits by an amount (a wall widened, a face
// turned, an opening moved) recorded on an element that keeps no history, or whose rebuild fails,
// are not applied once more; chains of segments, circles by three points and texts along two
// points come back to the same bytes. Each case is made with the program's tools on the mouse
// road.

#include "support/TempFolder.h"
#include "support/app/BibliothequeCadre.h"
#include "support/app/EtatModele.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/ElargirBlocParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace etat_modele;

constexpr double kM = 100000; // one metre

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

class Regeneration : public ::testing::Test {
protected:
    Regeneration() : d(&h.newDocument()) {
        // The plan about the origin at 1/5000, about 20 pixels a metre.
        TDessin* vue = d->Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(0, 0);
        vue->SetScale(&centre, 1, 5000, 0);
        h.drain();
        Histoires(true);
    }

    BaseDD& Base() { return *d->GetBase(); }
    void Histoires(bool garder) {
        d->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = garder ? 1 : 0;
    }
    void Outil(CommandNumber n) { h.post(n); }
    void Clic(const XPoint3& p) {
        h.clock.Advance(120);
        h.click(p);
    }
    // A wall from a to b made with the wall tool; its ID.
    uint32_t Mur(const XPoint3& a, const XPoint3& b) {
        Outil(cmd::kMur);
        Clic(a);
        Clic(b);
        return Base().GetNbElem();
    }
    // The bottom corners of a block or an opening.
    std::vector<XPoint3> Coins(uint32_t id) {
        auto* b = dynamic_cast<BlocGeo*>(Base().GetElem(id));
        std::vector<XPoint3> coins;
        for (int i = 0; b && i < 4; ++i)
            coins.push_back(b->GetPtBasStocke(i));
        Base().Unlock();
        return coins;
    }
    // The records after Regenerate All, then after it once more: they must be the same.
    void RegenererDeuxFois() {
        h.post(cmd::kRegenererTout);
        const std::string une = ElementsCompares(Base());
        h.post(cmd::kRegenererTout);
        const std::string deux = ElementsCompares(Base());
        EXPECT_TRUE(deux == une) << "a second Regenerate All changed the records: "
                                 << Difference(une, deux);
    }
    // Saved, closed and opened again: the records read are those saved.
    void EnregistrerRouvrir(const std::string& nom) {
        const std::string avant = ElementsCompares(Base());
        h.save(cmd::kEnregistrerSous, dossier.Path() / nom);
        h.post(doc_commands::kClose);
        d = h.open(dossier.Path() / nom);
        ASSERT_NE(d, nullptr);
        const std::string lu = ElementsCompares(Base());
        EXPECT_TRUE(lu == avant) << "the records read back differ from those saved: "
                                 << Difference(avant, lu);
    }

    Harness h;
    TKorDoc* d;
    TempFolder dossier;
};

// A wall made without history, then widened by 18000 (1007), turned by its angle (1015) or
// narrowed (1013) with the history switch on: the edit is kept as an edit operation of the wall,
// but the wall, which no history rebuilds, holds it already. The edit is applied once, the
// regenerations and a save and open change nothing.
TEST_F(Regeneration, AnEditByAnAmountOfAWallWithoutHistoryIsAppliedOnce) {
    for (const CommandNumber edition :
         {cmd::kElargirBloc, cmd::kRetrecirBloc, cmd::kTournerFaceAngle}) {
        SCOPED_TRACE(edition);
        h.post(cmd::kToutSelectionner);
        h.post(cmd::kEffacer);
        d->GetPreferences()->GetElargirBlocParam()->fElargir.Set(18000);
        d->GetPreferences()->GetBlocParam()->fLargeur.Set(40000);
        Histoires(false);
        const uint32_t mur = Mur(P(0, 0), P(3 * kM, 0));
        Histoires(true);
        ASSERT_FALSE(Base().GetElem(mur)->HasHistorique());
        Base().Unlock();
        const std::vector<XPoint3> avant = Coins(mur);
        // The click on the face at the larger y.
        double y = -1e300;
        for (const XPoint3& c : avant)
            y = std::max(y, c.y);
        Outil(edition);
        Clic(P(1.5 * kM, y));
        const std::vector<XPoint3> edite = Coins(mur);
        ASSERT_NE(edite, avant) << "the tool changed the wall";
        if (edition != cmd::kTournerFaceAngle) {
            double y2 = -1e300;
            for (const XPoint3& c : edite)
                y2 = std::max(y2, c.y);
            EXPECT_NEAR(y2 - y, edition == cmd::kElargirBloc ? 18000 : -18000, 1e-6);
        }
        RegenererDeuxFois();
        EXPECT_EQ(Coins(mur), edite);
        EnregistrerRouvrir("mur.kor");
        h.post(cmd::kRegenererTout);
        EXPECT_EQ(Coins(mur), edite);
    }
}

// An opening without history moved (1122) as a copy, with the duplicate switch: the copy is a
// plain opening too, and the move kept on it is not made again by the regenerations.
TEST_F(Regeneration, AnOpeningMovedAsACopyIsMovedOnce) {
    const uint32_t mur = Mur(P(0, 0), P(4 * kM, 0));
    Histoires(false);
    Outil(cmd::kCrOuverture);
    Clic(P(kM, 0));
    Histoires(true);
    const uint32_t ouverture = mur + 1;
    ASSERT_NE(dynamic_cast<Ouv*>(Base().GetElem(ouverture)), nullptr);
    Base().Unlock();
    d->GetPreferences()->GetOuvParam()->fDupl = 1;
    Outil(cmd::kDeplacerOuverture);
    Clic(P(kM, 0));
    Clic(P(2.5 * kM, 0));
    uint32_t copie = 0;
    for (uint32_t id = ouverture + 1; id <= Base().GetNbElem(); ++id)
        if (dynamic_cast<Ouv*>(Base().GetElem(id))) copie = id;
    Base().Unlock();
    ASSERT_NE(copie, 0u);
    const std::vector<XPoint3> deplacee = Coins(copie);
    EXPECT_NEAR(deplacee[0].x - Coins(ouverture)[0].x, 1.5 * kM, 1e-6);
    RegenererDeuxFois();
    EXPECT_EQ(Coins(copie), deplacee);
    EnregistrerRouvrir("copie.kor");
    h.post(cmd::kRegenererTout);
    EXPECT_EQ(Coins(copie), deplacee);
}

// An opening with its door frame (1121) moved along its wall (1122) is rebuilt from its history,
// which needs the door frame's library. Opened where the library is gone, its rebuild fails: it
// keeps its place, and the move is not made again.
TEST_F(Regeneration, AnOpeningWhoseRebuildFailsKeepsItsPlace) {
    BibliothequeCadre(h, *d, dossier.Path() / "Cadre");
    d->GetPreferences()->GetOuvParam()->fAllege.Set(0);

    const uint32_t mur = Mur(P(0, 0), P(4 * kM, 0));
    Outil(cmd::kCrOuvertureHuisserie);
    Clic(P(kM, 0));
    const uint32_t ouverture = mur + 1;
    ASSERT_NE(dynamic_cast<Ouv*>(Base().GetElem(ouverture)), nullptr);
    Base().Unlock();
    d->GetPreferences()->GetOuvParam()->fDupl = 0;
    Outil(cmd::kDeplacerOuverture);
    Clic(P(kM, 0));
    Clic(P(1.3 * kM, 0));
    const std::vector<XPoint3> deplacee = Coins(ouverture);

    h.save(cmd::kEnregistrerSous, dossier.Path() / "porte.kor");
    h.post(doc_commands::kClose);
    std::filesystem::remove(dossier.Path() / "Cadre");
    d = h.open(dossier.Path() / "porte.kor");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Coins(ouverture), deplacee);
    RegenererDeuxFois();
    EXPECT_EQ(Coins(ouverture), deplacee);
}

// Drafting made of computed corners and circles, on slanted lines: a chain of segments cornered
// by its joins (with and without histories), a cumulative dimension on its corners, a circle by
// three points and a text along two points. Regenerate All, again, and a redraw, give the same
// bytes.
TEST_F(Regeneration, SlantedDraftingComesBackToTheSameBytes) {
    for (const bool histoire : {true, false}) {
        SCOPED_TRACE(histoire ? "with histories" : "without histories");
        h.post(cmd::kToutSelectionner);
        h.post(cmd::kEffacer);
        Histoires(histoire);
        const std::vector<XPoint3> chaine = {P(-3.1 * kM, -1.3 * kM), P(-1.7 * kM, 0.9 * kM),
                                             P(0.3 * kM, 1.1 * kM), P(1.9 * kM, -0.7 * kM)};
        Outil(cmd::kChaineSegments);
        for (const XPoint3& p : chaine)
            Clic(p);
        h.clock.Advance(120);
        h.doubleClick(chaine.back());
        Outil(cmd::kCotationsCumulees);
        for (const XPoint3& p : chaine)
            Clic(p);
        h.clock.Advance(120);
        h.doubleClick(chaine.back());
        Clic(P(0, -2.3 * kM));
        Outil(cmd::kCercle3Points);
        for (const XPoint3& p :
             {P(2.1 * kM, 1.3 * kM), P(3.3 * kM, 2.2 * kM), P(3.9 * kM, 0.1 * kM)})
            Clic(p);
        // Texts along baselines at several slants.
        for (int k = 0; k < 8; ++k) {
            h.modal.Expect(1080).fields = {{framework::FourChar("text"), "Wall"}};
            Outil(cmd::kTexte2Points);
            Clic(P(-3.3 * kM + k * 0.4 * kM, 2.1 * kM));
            Clic(P(-1.1 * kM + k * 0.4 * kM, 2.3 * kM + k * 0.37 * kM));
        }
        ASSERT_GE(Base().GetNbElem(), 6u);

        // The records as the tools left them, then redrawn.
        const std::string faits = ElementsCompares(Base());
        h.post(cmd::kRedessiner);
        const std::string dessines = ElementsCompares(Base());
        EXPECT_TRUE(dessines == faits)
            << "a redraw changed the records: " << Difference(faits, dessines);
        RegenererDeuxFois();
        const std::string regeneres = ElementsCompares(Base());
        h.post(cmd::kRedessiner);
        const std::string redessines = ElementsCompares(Base());
        EXPECT_TRUE(redessines == regeneres)
            << "a redraw changed the records: " << Difference(regeneres, redessines);
    }
}

// A slanted wall kept by its history, an opening through it made without one, and an edge of the
// wall moved (1009): each regeneration rebuilds the wall, runs the edge move again and lays the
// opening's faces on the wall's faces, where they lie already. The opening keeps its corners to
// the last bit through the regenerations.
TEST_F(Regeneration, AnOpeningLaidAgainOnItsEditedWallKeepsItsCorners) {
    const XPoint3 a = P(-2.3 * kM, -1.1 * kM);
    const XPoint3 b = P(1.9 * kM, 0.7 * kM);
    const uint32_t mur = Mur(a, b);
    const std::vector<XPoint3> avant = Coins(mur);
    Outil(cmd::kDeplacerAreteBloc);
    Clic(avant[1]);
    Clic(P(avant[1].x + 0.37 * kM, avant[1].y + 0.53 * kM));
    ASSERT_NE(Coins(mur), avant) << "the edge moved";
    Histoires(false);
    Outil(cmd::kCrOuverture);
    Clic(P((a.x + b.x) / 2, (a.y + b.y) / 2));
    Histoires(true);
    const uint32_t ouverture = Base().GetNbElem();
    ASSERT_NE(dynamic_cast<Ouv*>(Base().GetElem(ouverture)), nullptr);
    Base().Unlock();
    RegenererDeuxFois();
    EnregistrerRouvrir("arete.kor");
    RegenererDeuxFois();
}

} // namespace
