// The state commands: the snap and history switches, the grid, the display box, the drawing
// filter, the automatic hidden-line display, palettes and windows, libraries, the preference
// pages, redraws and the database's upkeep; and the command road's own idle tool.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"

namespace {

// State test for the rows that act as switches: it asks the document for the current state of the
// switch with this number, so no copy of the state is kept here that could fall out of step.
bool Interrupteur(TKorDoc* document, CommandNumber command) {
    // The null test comes first and short-circuits: without a document a switch reads as off, and
    // the document is not dereferenced.
    return document && document->EtatInterrupteur(int16_t(command));
}

// Rows that name Interrupteur have a state to show; the others are plain actions or pages. That
// function is the fifth field and the fields are positional, so the shortcut field before it must
// be written out even on these rows. Most rows need only a document, but those that work on the
// drawing view, such as the grid definition, New Window and Redraw, ask for peut::Dessin, and the
// OpenGL palette for peut::OpenGL. Several numbers share a label: kPageCalques and kCalques are
// both "Layers", yet only kCalques carries Ctrl+Alt+W.
constexpr Commande kEtat[] = {
    {cmd::kInterrupteurHistoire, "Keep Construction Histories", peut::Document, "", Interrupteur},
    {cmd::kSnap, "Snap to Elements", peut::Document, "", Interrupteur},
    {cmd::kSnapIntersections, "Snap to Intersections", peut::Document, "", Interrupteur},
    {cmd::kSnapPlusProche, "Snap to the Nearest Point", peut::Document, "", Interrupteur},
    {cmd::kSnapExtremites, "Snap to Ends and Corners", peut::Document, "", Interrupteur},
    {cmd::kSnapLigneVisee, "Snap along the Line of Sight", peut::Document, "", Interrupteur},
    {cmd::kSnapPointsNumerotes, "Snap to Numbered Points", peut::Document, "", Interrupteur},
    {cmd::kSnapAretesPlan, "Snap to Edges across the Work Plane", peut::Document, "", Interrupteur},
    {cmd::kSnapFacesPlan, "Snap to Faces on the Work Plane", peut::Document, "", Interrupteur},
    {cmd::kSnapProjectionPlan, "Project Snapped Points onto the Work Plane", peut::Document, "", Interrupteur},
    {cmd::kRegenerationAuto, "Regenerate Histories Automatically", peut::Document, "", Interrupteur},
    {cmd::kSnapVerticale, "Project along the Vertical", peut::Document, "", Interrupteur},
    {cmd::kSnapGrille, "Snap to the Grid", peut::Document, "", Interrupteur},
    {cmd::kDefinirGrille, "Grid Definition", peut::Dessin},
    {cmd::kDefinirGrilleBis, "Grid Definition", peut::Dessin},
    {cmd::kGrilleAngleNul, "Grid Angle to Zero", peut::Dessin},
    {cmd::kGrilleAngleNulBis, "Grid Angle to Zero", peut::Dessin},
    {cmd::kBoiteAffichage, "Display Box", peut::Dessin},
    {cmd::kBoiteAffichageVide, "Clear the Display Box", peut::Document},
    {cmd::kBoiteAffichageModele, "Display Box around the Model", peut::Document},
    {cmd::kFiltreDessin, "Show the Current Drawing Only", peut::Document, "", Interrupteur},
    {cmd::kPageDessinsBis, "Drawings", peut::Document},
    {cmd::kPersAutoCoupe, "Automatic Hidden-Line Section", peut::Document, "", Interrupteur},
    {cmd::kPersAuto, "Automatic Hidden-Line Perspective", peut::Document, "", Interrupteur},
    {cmd::kPersAutoArret, "Automatic Hidden-Line Display Off", peut::Document, "", Interrupteur},
    {cmd::kPaletteOutils, "Tool Palette", peut::Document},
    {cmd::kPaletteCoordonnees, "Coordinates Palette", peut::Document},
    {cmd::kPalettePlanTravail, "Work-Plane Palette", peut::Document},
    {cmd::kPaletteOpenGL, "OpenGL Palette", peut::OpenGL},
    {cmd::kMontrerPalettes, "Hide or Show Palettes", peut::Document, "Ctrl+Alt+M"},
    {cmd::kFermerPalettes, "Close Palettes", peut::Document, "Ctrl+Alt+C"},
    {cmd::kNouvelleFenetre, "New Window", peut::Dessin, "Ctrl+Alt+N"},
    {cmd::kCibleVue, "Drawing View to the Front", peut::Document},
    {cmd::kMajBibliothequesAcc, "Check the 3D Accessory Libraries", peut::Document},
    {cmd::kMajBibliothequesHui, "Check the Door Frame Libraries", peut::Document},
    {cmd::kRecalculAcc2D, "Recompute the 2D Accessories", peut::Document},
    {cmd::kPrefsParDefaut, "Make These Settings the Defaults", peut::Document},
    {cmd::kRestaurerPrefs, "Restore the Default Settings...", peut::Document},
    {cmd::kEcranTampon, "Screen Buffer", peut::Document},
    {cmd::kInfoBase, "Database Information", peut::Document},
    {cmd::kRedessiner, "Redraw", peut::Dessin},
    {cmd::kRegenererTout, "Regenerate All", peut::Document},
    {cmd::kSansEffet, "No Action", peut::Document},
    {cmd::kSansEffetBis, "No Action", peut::Document},
    {cmd::kSansEffetTer, "No Action", peut::Document},
    {cmd::kPageAffichage, "Display Preferences", peut::Document},
    {cmd::kPageGrille, "Grid Preferences", peut::Document},
    {cmd::kPageSnap, "Snap Preferences", peut::Document},
    {cmd::kPageDefauts, "Element Defaults", peut::Document},
    {cmd::kPageBoite, "Display Box Preferences", peut::Document},
    {cmd::kPageBoiteBis, "Display Box Preferences", peut::Document},
    {cmd::kPageImpression, "Print Preferences", peut::Document},
    {cmd::kPageImpressionBis, "Print Preferences", peut::Document},
    {cmd::kPagePerspective, "Perspective Preferences", peut::Document},
    {cmd::kPagePerspectiveBis, "Perspective Preferences", peut::Document},
    {cmd::kPageOpenGL, "OpenGL Preferences", peut::Document},
    {cmd::kPageStylesCotation, "Dimension Styles", peut::Document},
    {cmd::kPageStylesCotationBis, "Dimension Styles", peut::Document},
    {cmd::kPageStylesHachure, "Hatch Styles", peut::Document},
    {cmd::kPageStylesTexte, "Text Styles", peut::Document},
    {cmd::kPageStylesTexteBis, "Text Styles", peut::Document},
    {cmd::kPageEnvironnements, "Work Environments", peut::Document},
    {cmd::kPageDessins, "Drawings", peut::Document},
    {cmd::kPageVide, "Empty Page", peut::Document},
    {cmd::kPageBibliothequesAcc, "3D Accessory Libraries", peut::Document},
    {cmd::kPageUnites, "Units", peut::Document},
    {cmd::kPageCalques, "Layers", peut::Document},
    {cmd::kCalques, "Layers", peut::Document, "Ctrl+Alt+W"},
    {cmd::kPageBibliothequesHui, "Door Frame Libraries", peut::Document},
    {cmd::kPageBibliothequesHuiBis, "Door Frame Libraries", peut::Document},
    {cmd::kPageCoupes, "Perspective and Section", peut::Document},
    {cmd::kPageCoupesBis, "Perspective and Section", peut::Document},
    {cmd::kDernierePagePrefs1, "Document Preferences", peut::Document},
    {cmd::kDernierePagePrefs2, "Document Lists", peut::Document},
    {cmd::kPipetteParametres, "Pick Parameters", peut::Document},
    {cmd::kPipetteAttributs, "Pick Layer, Reference and Drawings", peut::Document},
};

// This single row has a table and a family of its own because its number goes to a different
// method of the document, DoCmdOutil; placed in kEtat it would be sent to DoCmdEtat.
constexpr Commande kOutil[] = {
    {cmd::kOutilRepos, "Idle Tool", peut::Document},
};

// One entry point serves the whole state table, switches and pages alike; DoCmdEtat tells them
// apart by the number. That number is narrowed to int16_t on the way, as it is in Interrupteur, so
// both see the same value and the numbers of the table must fit in 16 bits.
int16_t Etat(TKorDoc& document, CommandNumber command) {
    return document.DoCmdEtat(int16_t(command));
}

// Passes the document's result code back as it is, so the caller learns from DoCmdOutil itself
// whether the number was handled.
int16_t Outil(TKorDoc& document, CommandNumber command) {
    return document.DoCmdOutil(int16_t(command));
}

} // namespace

// The family ties the table to its handler: the rows say what can be offered and when, and Etat
// carries a chosen one out. The true flag sends these commands through the command road rather
// than having them carried out as they come. The table has static storage, so it stays valid as
// long as the family that refers to it.
extern const FamilleCommandes kFamilleEtat = {FamilleCommande::kEtat, "State", Etat, nullptr, true,
                                              kEtat};
// Built like the state family, with the road flag set and no application handler, but with its own
// kind, so that the two are told apart although they are defined side by side.
extern const FamilleCommandes kFamilleOutil = {FamilleCommande::kOutil, "Tools of the road",
                                               Outil, nullptr, true, kOutil};
