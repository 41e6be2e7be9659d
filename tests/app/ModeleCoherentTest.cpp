// The model stays whole through the edits of the program's commands: records that change size in
// place keep the element list's block in order, an explosion never reads an element the list has
// moved, the repair (Clean Up) finds nothing to mend after the operations, and every change of the
// records is an undo step. Each case is made through the commands and the mouse road.

#include "elements/drafting/Contour.h"
#include "support/TempFolder.h"
#include "support/app/BibliothequeCadre.h"
#include "support/app/ClicOutil.h"
#include "support/app/EtatModele.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Action.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemRelation.h"
#include "model/services/BlocServices.h"
#include "model/settings/BlocParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TDocument.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace etat_modele;

constexpr double kM = 100000; // one metre

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

void Histoires(TKorDoc& d, bool garder) {
    d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = garder ? 1 : 0;
}

// The plan about the origin at 1/5000, about 20 pixels a metre.
void Vue(Harness& h, TKorDoc& d) {
    TDessin* vue = d.Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(0, 0);
    vue->SetScale(&centre, 1, 5000, 0);
    h.drain();
}

void Clic(Harness& h, const XPoint3& p) {
    h.clock.Advance(120);
    h.click(p);
}

// The living segments whose two ends are one point.
std::vector<uint32_t> SegmentsPoints(BaseDD& base) {
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        auto* s = dynamic_cast<Segment3*>(base.GetElem(id));
        if (s && !s->Is(ElemBase::kMort) && s->GetPt1Stocke() == s->GetPt2Stocke())
            ids.push_back(id);
    }
    base.Unlock();
    return ids;
}

// A contour (1605) or a room (1607) through the corners, closed by a double click on the last.
void Contour(Harness& h, CommandNumber outil, const std::vector<XPoint3>& coins) {
    h.post(outil);
    for (size_t i = 0; i + 1 < coins.size(); ++i)
        h.click(coins[i]);
    h.doubleClick(coins.back());
}

// A contour or a room whose history was dropped keeps the history's bytes in its record until the
// list is compacted. A vertex inserted or removed in place changes the record's size: the list's
// next compaction (here, dropping histories again) must still find each record where it lies,
// the records read back must be those saved, and the repair must find nothing to mend.
TEST(ModeleCoherent, AVertexEditedInPlaceAfterTheHistoryWasDroppedKeepsTheListInOrder) {
    struct Cas {
        const char* quoi;
        CommandNumber outil;
        CommandNumber edition;
        std::vector<XPoint3> clics;
        uint32_t sommets;
    };
    const Cas cas[] = {
        {"contour, insert", 1605, cmd::kAjouterSommet, {P(0.5 * kM, 0), P(0.5 * kM, -kM)}, 5},
        {"contour, remove", 1605, cmd::kRetirerSommet, {P(2 * kM, 2 * kM)}, 3},
        {"room, insert", 1607, cmd::kAjouterSommet, {P(0.5 * kM, 0), P(0.5 * kM, -kM)}, 5},
        {"room, remove", 1607, cmd::kRetirerSommet, {P(2 * kM, 2 * kM)}, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Harness h;
        TKorDoc& d = h.newDocument();
        BaseDD& base = *d.GetBase();
        Histoires(d, true);
        // A segment first, so that the contour is not the first record of the list.
        h.post(cmd::kSegment);
        h.click(P(-3 * kM, -3 * kM));
        h.click(P(-2 * kM, -3 * kM));
        Contour(h, c.outil, {P(0, 0), P(2 * kM, 0), P(2 * kM, 2 * kM), P(0, 2 * kM)});
        if (c.outil == 1607) h.click(P(kM, kM)); // the room's label
        const uint32_t id = 2;
        ASSERT_NE(dynamic_cast<::Contour*>(base.GetElem(id)), nullptr);
        base.Unlock();
        h.post(cmd::kToutSelectionner);
        h.post(cmd::kEffacerHistoiresSelection);
        ASSERT_FALSE(base.GetElem(id)->HasHistorique());
        base.Unlock();

        h.post(c.edition);
        for (const XPoint3& p : c.clics)
            h.click(p);
        EXPECT_EQ(dynamic_cast<::Contour*>(base.GetElem(id))->GetNbPt(), c.sommets);
        base.Unlock();
        EXPECT_TRUE(ListeCoherente(base));
        // Dropping the histories compacts the list.
        h.post(cmd::kToutSelectionner);
        h.post(cmd::kEffacerHistoiresSelection);
        EXPECT_TRUE(ListeCompacte(base));
        EXPECT_EQ(dynamic_cast<::Contour*>(base.GetElem(id))->GetNbPt(), c.sommets);
        base.Unlock();
        EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});

        const std::string avant = ElementsCompares(base);
        TempFolder dossier;
        h.save(cmd::kEnregistrerSous, dossier.Path() / "sommets.kor");
        h.post(doc_commands::kClose);
        TKorDoc* relu = h.open(dossier.Path() / "sommets.kor");
        ASSERT_NE(relu, nullptr);
        const std::string lu = ElementsCompares(*relu->GetBase());
        EXPECT_TRUE(lu == avant) << Difference(avant, lu);
    }
}

// An opening that lies outside its wall is killed by the repair with its family: its door frame
// and the edit of one of its faces die with it, and the model left holds no living element whose
// father is dead.
TEST(ModeleCoherent, TheRepairKillsAnOpeningOutsideItsWallWithItsFamily) {
    Harness h;
    TKorDoc& d = h.newDocument();
    Vue(h, d);
    Histoires(d, true);
    TempFolder dossier;
    BibliothequeCadre(h, d, dossier.Path() / "Cadre");
    BaseDD& base = *d.GetBase();
    d.GetPreferences()->GetOuvParam()->fAllege.Set(0);
    h.post(cmd::kMur);
    Clic(h, P(0, 0));
    Clic(h, P(4 * kM, 0));
    h.post(cmd::kCrOuvertureHuisserie);
    Clic(h, P(kM, 0));
    h.post(cmd::kDeformerOuverture);
    Clic(h, P(1.45 * kM, 0));
    Clic(h, P(1.7 * kM, 0));
    std::vector<uint32_t> famille;
    uint32_t ouverture = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        if (dynamic_cast<Ouv*>(e)) ouverture = id;
        if (dynamic_cast<Accessoire3D*>(e) || dynamic_cast<Action*>(e)) famille.push_back(id);
    }
    base.Unlock();
    ASSERT_NE(ouverture, 0u);
    ASSERT_EQ(famille.size(), 2u) << "the door frame and the edit";
    // The opening carried 10 metres away from its wall, its history dropped so that nothing
    // brings it back.
    auto* o = dynamic_cast<Ouv*>(base.GetElem(ouverture));
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = o->GetPtBasStocke(i) + XVecteur3(0, 10 * kM, 0);
        haut[i] = o->GetPtHautStocke(i) + XVecteur3(0, 10 * kM, 0);
    }
    o->SetPtBasHaut(bas, haut);
    o->FlagOFF(ElemBase::kHistorique);
    base.Unlock();

    h.post(cmd::kNettoyerModele);
    const std::vector<std::string> rapport = ReadLines(h.preferences() / "CleanUp.txt");
    EXPECT_NE(std::find(rapport.begin(), rapport.end(),
                        "Opening out of bloc (" + std::to_string(ouverture) + ")"),
              rapport.end());
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        EXPECT_FALSE(dynamic_cast<Ouv*>(e) || dynamic_cast<Accessoire3D*>(e) ||
                     dynamic_cast<Action*>(e))
            << "element " << id << " of the opening's family is left";
        EXPECT_EQ(e->GetIDPere(), e->Is(ElemBase::kMort) ? e->GetIDPere() : 0u) << id;
    }
    base.Unlock();
    EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
}

// A wall cut short past one of its openings no longer holds it: the opening goes with its edit, in
// the undo step of the change, and undo brings it back. The change is an L join that puts the
// wall's first end where another wall crosses it (by the join tool, or by the wall tool ending a
// wall on it with the L join), or the wall's first end face moved in past the opening; with the
// histories kept (the join is stored and runs again at each regeneration) or not (it runs once).
TEST(ModeleCoherent, AWallCutShortPastAnOpeningTakesTheOpeningAway) {
    struct Cas {
        const char* quoi;
        std::function<void(Harness&, TKorDoc&)> raccourcir;
    };
    const Cas cas[] = {
        {"L join tool",
         [](Harness& h, TKorDoc& d) {
             // A wall across the first one, not joined to it.
             BlocParam* bloc = d.GetPreferences()->GetBlocParam();
             bloc->fRaccordDebut = bloc->fRaccordFin = BlocParam::kSansRaccord;
             h.post(cmd::kMur);
             Clic(h, P(2.5 * kM, -kM));
             Clic(h, P(2.5 * kM, 2 * kM));
             h.post(cmd::kRaccordL);
             Clic(h, P(0.1 * kM, 0));
             Clic(h, P(2.5 * kM, -0.9 * kM));
         }},
        {"wall tool ending on the wall with an L join",
         [](Harness& h, TKorDoc& d) {
             d.GetPreferences()->GetBlocParam()->fRaccordFin = BlocParam::kRaccordL;
             h.post(cmd::kMur);
             Clic(h, P(1.5 * kM, 2 * kM));
             Clic(h, P(1.5 * kM, 0));
         }},
        {"end face moved in",
         [](Harness& h, TKorDoc&) {
             h.post(cmd::kDeplacerFaceBloc);
             Clic(h, P(0, 0));
             Clic(h, P(1.5 * kM, 0));
         }},
    };
    for (const Cas& c : cas) {
        for (const bool histoires : {true, false}) {
            SCOPED_TRACE(c.quoi);
            SCOPED_TRACE(histoires ? "histories kept" : "no histories");
            Harness h;
            TKorDoc& d = h.newDocument();
            Vue(h, d);
            Histoires(d, histoires);
            BaseDD& base = *d.GetBase();
            h.post(cmd::kMur);
            Clic(h, P(0, 0));
            Clic(h, P(4 * kM, 0));
            // An opening near the first end, its sill moved: the edit is a child of the opening.
            h.post(cmd::kCrOuverture);
            Clic(h, P(0.5 * kM, 0));
            h.post(cmd::kDeformerOuverture);
            Clic(h, P(0.5 * kM, 0));
            Clic(h, P(0.6 * kM, 0));
            uint32_t ouverture = 0;
            for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
                if (dynamic_cast<Ouv*>(base.GetElem(id))) ouverture = id;
            base.Unlock();
            ASSERT_NE(ouverture, 0u);
            const std::string avant = ElementsCompares(base);

            c.raccourcir(h, d);
            ASSERT_TRUE(ElementsCompares(base) != avant) << "the wall was changed";
            for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
                ElemBase* e = base.GetElem(id);
                const bool famille = id == ouverture || e->GetIDPere() == ouverture;
                EXPECT_TRUE(!famille || e->Is(ElemBase::kMort)) << "element " << id << " lives";
            }
            base.Unlock();
            EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
            h.post(cmd::kRegenererTout);
            EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
            // Undo takes back the regeneration's step, if it took one, then the change.
            while (base.GetNbUndo() > 0 && ElementsCompares(base) != avant)
                h.post(cmd::kAnnuler);
            EXPECT_TRUE(ElementsCompares(base) == avant) << "undo gave the opening back";
        }
    }
}

// A wall joined in L at its first end to another wall's end, moved alone: the join runs again and
// holds that end at the corner, so the wall is rebuilt between the corner and the moved end
// instead of being carried with its opening, which it no longer holds; the opening goes, in the
// move's undo step.
TEST(ModeleCoherent, AJoinedWallMovedAwayFromItsOpeningTakesTheOpeningAway) {
    Harness h;
    TKorDoc& d = h.newDocument();
    Vue(h, d);
    Histoires(d, true);
    BaseDD& base = *d.GetBase();
    h.post(cmd::kMur);
    Clic(h, P(0, 0));
    Clic(h, P(4 * kM, 0));
    h.post(cmd::kMur);
    Clic(h, P(4 * kM, 0));
    Clic(h, P(4 * kM, 4 * kM));
    h.post(cmd::kCrOuverture);
    Clic(h, P(4 * kM, 3 * kM));
    uint32_t ouverture = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (dynamic_cast<Ouv*>(base.GetElem(id))) ouverture = id;
    base.Unlock();
    ASSERT_NE(ouverture, 0u);
    const std::string avant = ElementsCompares(base);
    h.post(cmd::kOutilSelection);
    Clic(h, P(4 * kM, 2 * kM));
    h.post(cmd::kDeplacer);
    Clic(h, P(4 * kM, 2 * kM));
    Clic(h, P(4 * kM, -4 * kM));
    EXPECT_TRUE(base.GetElem(ouverture)->Is(ElemBase::kMort));
    base.Unlock();
    EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
    h.post(cmd::kAnnuler);
    EXPECT_TRUE(ElementsCompares(base) == avant) << Difference(avant, ElementsCompares(base));
}

// Two walls meeting at a sharp angle, joined in L: the first wall's mitre runs far past its end,
// and an opening is made there, only its near end within the mitre. The join then dies with the
// second wall (a slice cut off that wall along its length, which leaves the join to neither piece,
// or the wall deleted) and the first wall is rebuilt from its history with a square end short of
// the opening, by the next regeneration or by the automatic one that follows a deletion: the
// opening goes with its family, in the undo step of that regeneration, and a second regeneration
// changes nothing.
TEST(ModeleCoherent, AWallRebuiltWithoutItsJoinTakesAwayTheOpeningItNoLongerHolds) {
    struct Cas {
        const char* quoi;
        bool regenerationAuto;
        std::function<void(Harness&)> defaire;
    };
    const auto supprimer = [](Harness& h) {
        h.post(cmd::kOutilSelection);
        Clic(h, P(2 * kM, 0.5 * kM));
        h.post(cmd::kEffacer);
    };
    const Cas cas[] = {
        {"a slice cut off the second wall along its length", true,
         [](Harness& h) {
             // Inside the second wall, 8 cm from its upper face: the cut takes 10 cm off it.
             h.post(cmd::kCouperTranche);
             Clic(h, P(2 * kM, 0.5 * kM) + XVecteur3(0.029 * kM, 0.116 * kM, 0));
         }},
        {"the second wall deleted, with the automatic regeneration", true, supprimer},
        {"the second wall deleted, without the automatic regeneration", false, supprimer},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Harness h;
        TKorDoc& d = h.newDocument();
        Vue(h, d);
        Histoires(d, true);
        d.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kAutoHist] = c.regenerationAuto;
        BaseDD& base = *d.GetBase();
        // Walls 40 cm wide: the second one goes back at 14 degrees, its first end joined in L
        // to the first wall's end. The mitre's outer corner lies 1.6 m past the first wall's end.
        h.post(cmd::kMur);
        Clic(h, P(0, 0));
        Clic(h, P(4 * kM, 0));
        h.post(cmd::kMur);
        Clic(h, P(4 * kM, 0));
        Clic(h, P(0, kM));
        // A window 1.4 m wide about 4.8 m along the first wall: from 4.1 to 5.5 m, past the
        // wall's square end, within the mitre at its near end.
        h.post(cmd::kCrOuverture);
        Clic(h, P(4.8 * kM, -0.15 * kM));
        // The living opening (the IDs change when a deletion compacts the list), whether it lies
        // outside its wall, and how many L joins live.
        uint32_t ouverture = 0, raccords = 0;
        bool dehors = false;
        const auto lire = [&] {
            ouverture = raccords = 0;
            dehors = false;
            for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
                ElemBase* e = base.GetElem(id);
                if (e->Is(ElemBase::kMort)) continue;
                if (dynamic_cast<Ouv*>(e)) {
                    ouverture = id;
                    dehors = gBlocServices->OuvertureHorsBloc(*e, *e->GetPere());
                }
                if (e->GetType() == ElemRelation::kTypeRaccordL) ++raccords;
            }
            base.Unlock();
        };
        lire();
        ASSERT_NE(ouverture, 0u);
        ASSERT_EQ(raccords, 1u) << "the walls are joined in L";
        ASSERT_FALSE(dehors);

        c.defaire(h);
        lire();
        ASSERT_EQ(raccords, 0u) << "the join died";
        EXPECT_FALSE(dehors) << "an opening is left outside its wall";
        const std::string avant = ElementsCompares(base);

        h.post(cmd::kRegenererTout);
        lire();
        EXPECT_EQ(ouverture, 0u) << "the opening is left to its wall";
        const std::string une = ElementsCompares(base);
        EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
        h.post(cmd::kRegenererTout);
        EXPECT_TRUE(ElementsCompares(base) == une) << Difference(une, ElementsCompares(base));
        // Undo takes back the second regeneration's step, if it took one, then the first.
        for (int k = 0; k < 2 && ElementsCompares(base) != avant; ++k)
            h.post(cmd::kAnnuler);
        EXPECT_TRUE(ElementsCompares(base) == avant) << Difference(avant, ElementsCompares(base));
    }
}

// Moving an opening along its wall past the wall's end would leave a hole in nothing: the move is
// refused and the opening keeps its place, with the edit kept or not.
TEST(ModeleCoherent, AnOpeningIsNotMovedWhollyOutOfItsWall) {
    for (const bool histoires : {true, false}) {
        SCOPED_TRACE(histoires ? "histories kept" : "no histories");
        Harness h;
        TKorDoc& d = h.newDocument();
        Vue(h, d);
        Histoires(d, histoires);
        BaseDD& base = *d.GetBase();
        h.post(cmd::kMur);
        Clic(h, P(0, 0));
        Clic(h, P(4 * kM, 0));
        h.post(cmd::kCrOuverture);
        Clic(h, P(2 * kM, 0));
        const std::string avant = ElementsCompares(base);
        h.post(cmd::kDeplacerOuverture);
        Clic(h, P(2 * kM, 0));
        Clic(h, P(7 * kM, 0));
        EXPECT_TRUE(ElementsCompares(base) == avant) << Difference(avant, ElementsCompares(base));
        EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
        // Within the wall the move is made.
        Clic(h, P(2 * kM, 0));
        Clic(h, P(2.5 * kM, 0));
        EXPECT_TRUE(ElementsCompares(base) != avant) << "the opening moved half a metre";
        EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
    }
}

// Explode and the trim between two jambs (1215) leave no segment whose two ends are one point: the
// closing side of a contour ended on its first corner, and the piece of a segment cut at its very
// end.
TEST(ModeleCoherent, ExplodeAndTrimMakeNoSegmentOfOnePoint) {
    Harness h;
    TKorDoc& d = h.newDocument();
    Vue(h, d);
    Histoires(d, true);
    BaseDD& base = *d.GetBase();
    // A contour closed on its first corner clicked again: its closing side is a point.
    Contour(h, 1605, {P(4 * kM, 0), P(6 * kM, 0), P(5 * kM, 2 * kM), P(4 * kM, 0)});
    ASSERT_EQ(base.GetNbElem(), 1u);
    h.post(cmd::kToutSelectionner);
    h.post(cmd::kExploser);
    EXPECT_EQ(SegmentsPoints(base), std::vector<uint32_t>{});
    EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});

    // Two jambs standing on the line to cut, the first one at the line's start: the clicks on
    // their ends at the line, as the numbered-point snap gives them.
    h.post(cmd::kToutSelectionner);
    h.post(cmd::kEffacer);
    for (const auto& [a, b] : {std::pair{P(0, 0), P(4 * kM, 0)}, std::pair{P(0, 0), P(0, kM)},
                               std::pair{P(2 * kM, 0), P(2 * kM, kM)}}) {
        h.post(cmd::kSegment);
        Clic(h, a);
        Clic(h, b);
    }
    const uint32_t avant = base.GetNbElem();
    h.post(cmd::kCouperEntreSegments);
    for (const auto& [p, jambage] :
         {std::pair{P(0, 0), avant - 1}, std::pair{P(2 * kM, 0), avant}}) {
        PntC bout;
        bout.Init(eExtremite, &p, jambage, 0, 0, 0, nullptr, 0, 0);
        clic_outil::Cliquer(d, p, &bout);
    }
    EXPECT_GT(base.GetNbElem(), avant) << "the line was cut";
    EXPECT_EQ(SegmentsPoints(base), std::vector<uint32_t>{});
    EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
}

// The tools whose later click adds to the undo step of an earlier one (the second automatic
// dimension of a row, 1518; a room's label, 1607): when another step was taken or undone between
// the two clicks (here Undo, or Hide on everything, which leave the tool where it was), the later
// addition takes an undo step of its own, and undo takes it back alone.
TEST(ModeleCoherent, ALaterAdditionAfterAnotherStepTakesItsOwnUndoStep) {
    struct Cas {
        const char* quoi;
        CommandNumber outil;
        std::vector<XPoint3> clics; // the clicks that make the first addition
        XPoint3 apres;              // the click that adds to it
    };
    const Cas cas[] = {
        {"three automatic dimensions",
         cmd::kTroisCotationsAutoVisibles,
         {P(-kM, 0), P(5 * kM, 0), P(2 * kM, -kM)},
         P(2 * kM, -1.5 * kM)},
        {"room and label",
         1607,
         {P(0, 0), P(2 * kM, 0), P(2 * kM, 2 * kM), P(0, 2 * kM)},
         P(kM, kM)},
    };
    for (const Cas& c : cas) {
        for (const bool annuler : {true, false}) {
            SCOPED_TRACE(c.quoi);
            SCOPED_TRACE(annuler ? "undo between" : "the model hidden between");
            Harness h;
            TKorDoc& d = h.newDocument();
            Vue(h, d);
            Histoires(d, true);
            BaseDD& base = *d.GetBase();
            // Walls for the dimensions to cross.
            for (const double x : {0.0, 3 * kM}) {
                h.post(cmd::kMur);
                Clic(h, P(x, -kM));
                Clic(h, P(x, kM));
            }
            h.post(c.outil);
            for (size_t i = 0; i < c.clics.size(); ++i) {
                if (c.outil == 1607 && i + 1 == c.clics.size()) {
                    h.clock.Advance(120);
                    h.doubleClick(c.clics[i]);
                } else {
                    Clic(h, c.clics[i]);
                }
            }
            const std::string premier = ElementsCompares(base);
            if (annuler) {
                h.post(cmd::kAnnuler);
            } else {
                for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
                    base.GetElem(id)->FlagON(ElemBase::kSelection);
                base.Unlock();
                h.post(cmd::kCacher);
            }
            const std::string entre = ElementsCompares(base);
            ASSERT_TRUE(entre != premier);
            Clic(h, c.apres);
            // Nothing added: the room was undone, or the hidden walls give the row no crossing.
            if (ElementsCompares(base) == entre) continue;
            h.post(cmd::kAnnuler);
            EXPECT_TRUE(ElementsCompares(base) == entre)
                << "undo took back the later addition alone";
        }
    }
}

// Explode replaces each selected element by the plain elements it draws, element after element:
// rooms closed by walls joined at their corners (the kept joins rebuild the joined faces as face
// meshes) and crossed by walls joined in T, with openings. The pieces of an element are added
// while it sends them from its place in the element list, which must not move under it; the
// explosion of the walls exploded first kills their joins, which changes what the walls after
// them send. The sanitizers see every read of a moved element; the model left is whole.
TEST(ModeleCoherent, ExplodingJoinedWallsKeepsTheModelWhole) {
    Harness h;
    TKorDoc& d = h.newDocument();
    Vue(h, d);
    Histoires(d, true);
    BaseDD& base = *d.GetBase();
    for (int k = 0; k < 6; ++k) {
        const double x = -4.5 * kM + k * 1.5 * kM;
        h.post(cmd::kChaineMurs);
        for (const XPoint3& p :
             {P(x, -2 * kM), P(x + 1.3 * kM, -2 * kM), P(x + 1.3 * kM, 2 * kM), P(x, 2 * kM)})
            Clic(h, p);
        Clic(h, P(x, -2 * kM));
        h.key(Qt::Key_Escape, "\x1b");
        // A wall across the room, joined in T to both sides, and an opening in it.
        h.post(cmd::kMur);
        Clic(h, P(x, 0));
        Clic(h, P(x + 1.3 * kM, 0));
        h.post(cmd::kCrOuverture);
        Clic(h, P(x + 0.65 * kM, 0));
    }
    const uint32_t avant = base.GetNbElem();
    ASSERT_GT(avant, 30u);
    h.post(cmd::kToutSelectionner);
    h.post(cmd::kExploser);
    EXPECT_TRUE(ListeCompacte(base));
    uint32_t segments = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        EXPECT_FALSE(e->Is(ElemBase::kMort)) << id;
        if (dynamic_cast<Segment3*>(e)) ++segments;
    }
    base.Unlock();
    EXPECT_GT(segments, avant);
    EXPECT_EQ(SegmentsPoints(base), std::vector<uint32_t>{});
    EXPECT_EQ(Reparations(h, d), std::vector<std::string>{});
}

} // namespace
