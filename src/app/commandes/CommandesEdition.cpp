// The edit commands (clipboard, selection, groups, hiding, explosion, histories, undo) and the
// manipulation of the selection (moves, turns, mirrors, scales, with or without copies).

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"

namespace {

// Each row gives a command number, its label, the test that says when it is available and,
// optionally, its shortcuts. Alternative shortcuts share one string, separated by commas: Redo
// answers to three, Ctrl+Shift+Z, Ctrl+Alt+Z and Ctrl+Y. Undo, Redo and Paste have tests of their
// own; the other rows need either a selection or just a document. Labels may repeat, as the two
// "Selection Tool" rows show, so only the number identifies a command.
constexpr Commande kEdition[] = {
    {cmd::kAnnuler, "Undo", peut::Annuler, "Ctrl+Z"},
    {cmd::kRefaire, "Redo", peut::Refaire, "Ctrl+Shift+Z,Ctrl+Alt+Z,Ctrl+Y"},
    {cmd::kCouper, "Cut", peut::Selection, "Ctrl+X"},
    {cmd::kCopier, "Copy", peut::Selection, "Ctrl+C"},
    {cmd::kColler, "Paste", peut::Coller, "Ctrl+V"},
    {cmd::kEffacer, "Clear", peut::Selection},
    {cmd::kToutSelectionner, "Select All", peut::Document, "Ctrl+A"},
    {cmd::kOutilSelection, "Selection Tool", peut::Document},
    {cmd::kOutilSelectionRepos, "Selection Tool", peut::Document},
    {cmd::kOutilSelectionTournant, "Turning Selection Tool", peut::Document},
    {cmd::kDeselectionner, "Deselect All", peut::Selection},
    {cmd::kEditerSelection, "Edit Selected Elements...", peut::Selection},
    {cmd::kSelectionCriteres, "Select by Criteria...", peut::Document},
    {cmd::kGrouper, "Group", peut::Selection},
    {cmd::kDegrouper, "Ungroup", peut::Selection},
    {cmd::kCacher, "Hide", peut::Selection},
    {cmd::kMontrerTout, "Show All", peut::Document},
    {cmd::kInverserCaches, "Invert Hidden", peut::Document},
    {cmd::kIsoler, "Isolate", peut::Selection},
    {cmd::kSelectionnerJoints, "Select Joined Elements", peut::Selection},
    {cmd::kSelectionnerAntecedents, "Select Antecedents", peut::Selection},
    {cmd::kSelectionnerDependants, "Select Dependants", peut::Selection},
    {cmd::kExploserCotationsAccessoires, "Explode Dimensions and Accessories", peut::Selection},
    {cmd::kExploser, "Explode", peut::Selection},
    {cmd::kPointAnnulation, "Undo Checkpoint", peut::Document},
    {cmd::kCouperSelectionPlan, "Cut Selected Walls by the Work Plane", peut::Selection},
    {cmd::kEffacerToutesHistoires, "Erase All Histories...", peut::Document},
    {cmd::kEffacerHistoiresSelection, "Erase Histories of Selection", peut::Selection},
    {cmd::kRecentrerModele, "Recentre Model", peut::Document},
    {cmd::kNettoyerModele, "Clean Up Model", peut::Document},
    {cmd::kEffacerRaccordsSelection, "Delete Joins of Selection", peut::Selection},
};

// Every row needs a selection except the two wall chain rotations, which ask only for a document.
// A plain command and its copying form are separate numbers, so a new variant needs its own row
// here as well as its handling in DoCmdManip.
constexpr Commande kManipulation[] = {
    {cmd::kDeplacer, "Move", peut::Selection},
    {cmd::kTourner, "Rotate", peut::Selection},
    {cmd::kDemiTour, "Half Turn", peut::Selection},
    {cmd::kMiroir, "Mirror", peut::Selection},
    {cmd::kTransporterArc, "Carry Along Arc", peut::Selection},
    {cmd::kEchelle, "Scale", peut::Selection},
    {cmd::kTournerAngle, "Rotate by Preset Angle", peut::Selection},
    {cmd::kTournerCopiesAngle, "Rotate Copies by Preset Angle", peut::Selection},
    {cmd::kDeplacerCopies, "Move Copies", peut::Selection},
    {cmd::kTournerCopies, "Rotate Copies", peut::Selection},
    {cmd::kCopiesArc, "Copies Along Arc", peut::Selection},
    {cmd::kRotationChaine, "Wall Chain Rotation", peut::Document},
    {cmd::kDemiTourCopie, "Half Turn Copy", peut::Selection},
    {cmd::kMiroirCopie, "Mirror Copy", peut::Selection},
    {cmd::kEchelleCopies, "Scale Copies", peut::Selection},
    {cmd::kRotationChaineRaccords, "Wall Chain Rotation with Joins", peut::Document},
    {cmd::kEchelleInverse, "Scale by Inverse Factors", peut::Selection},
    {cmd::kEchelleInverseCopies, "Scale Copies by Inverse Factors", peut::Selection},
    {cmd::kDeplacerPreset, "Move by Preset Distance", peut::Selection},
    {cmd::kCopiesPreset, "Copies by Preset Distance", peut::Selection},
    {cmd::kReculerPreset, "Move Back by Preset Distance", peut::Selection},
};

// Gives the edit commands the signature that the family record expects and hands the document's
// result back unchanged. The number is narrowed to int16_t, so the numbers listed in kEdition must
// fit that range.
int16_t Edition(TKorDoc& document, CommandNumber command) {
    return document.DoCmdEdit(int16_t(command));
}

// The same bridge for the transform commands, ending in DoCmdManip instead of DoCmdEdit; a row put
// in the wrong table would therefore reach the wrong dispatcher.
int16_t Manipulation(TKorDoc& document, CommandNumber command) {
    return document.DoCmdManip(int16_t(command));
}

} // namespace

// The extern is needed because a const object at namespace scope otherwise has internal linkage
// and could not be named from another source file. The null pointer stands in the place of the
// application-level handler, since these commands act on a document.
extern const FamilleCommandes kFamilleEdition = {FamilleCommande::kEdition, "Edit", Edition,
                                                 nullptr, true, kEdition};
extern const FamilleCommandes kFamilleManipulation = {
    FamilleCommande::kManipulation, "Transform", Manipulation, nullptr, true, kManipulation};
