// The commands of the view: hidden-line perspectives and sections, the cameras and views, the work
// plane, the zoom and the OpenGL display modes.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"

namespace {

// The display mode the drawing view renders in.
bool ModeOpenGL(TKorDoc* document, CommandNumber command) {
    // A missing document gives a null view, so one test on the next line covers both the absence
    // of a document and that of a drawing view.
    TDessin* dessin = document ? document->GetDessin() : nullptr;
    // The mode is the distance of the command number from kCommandOpenGL: a number two above it
    // stands for mode 2. OpenGL() below uses the same subtraction to set the mode, so the two must
    // change together, or the checked row would no longer be the one chosen.
    return dessin && dessin->modeRendu == int32_t(command - VuesDocument::kCommandOpenGL);
}

// All the rows share the test peut::Plan, including the one that sends its result into a new
// document.
constexpr Commande kPerspective[] = {
    {cmd::kCameraPerspective, "Place the Perspective Camera", peut::Plan},
    {cmd::kPerspectiveTelleQuelle, "Hidden-Line Perspective as It Stands", peut::Plan},
    {cmd::kPerspectiveCachee, "Hidden-Line Perspective", peut::Plan},
    {cmd::kCoupeCachee, "Hidden-Line Section", peut::Plan},
    {cmd::kResultatNouveauDocument, "Hidden-Line Result into a New Document", peut::Plan},
    {cmd::kCameraPerspectiveHauteur, "Place the Perspective Camera with a Height", peut::Plan},
    {cmd::kCameraAxonometrique, "Place the Axonometric Camera", peut::Plan},
    {cmd::kNouveauDessinVue, "New Drawing of This View...", peut::Plan},
};

// Many actions appear twice under one label with different numbers, for example kBoutonLever and
// kLever, both "Tilt Up", or kElevationPlusX and kElevationPlusXBis. A change of label or test for
// such an action has to be made on each of its rows. None of the rows has a shortcut or a state to
// show.
constexpr Commande kVue[] = {
    {cmd::kBoutonVueCentre, "View Buttons", peut::Plan},
    {cmd::kBoutonLever, "Tilt Up", peut::Plan},
    {cmd::kBoutonTournerDroite, "Turn Right", peut::Plan},
    {cmd::kBoutonBaisser, "Tilt Down", peut::Plan},
    {cmd::kBoutonTournerGauche, "Turn Left", peut::Plan},
    {cmd::kBoutonDeplacerCentre, "Move Buttons", peut::Plan},
    {cmd::kBoutonDeplacerHaut, "Move Up", peut::Plan},
    {cmd::kBoutonDeplacerDroite, "Move Right", peut::Plan},
    {cmd::kBoutonDeplacerBas, "Move Down", peut::Plan},
    {cmd::kBoutonDeplacerGauche, "Move Left", peut::Plan},
    {cmd::kBoutonAvancerCentre, "Step Buttons", peut::Plan},
    {cmd::kBoutonReculer, "Backwards", peut::Plan},
    {cmd::kBoutonAvancer, "Forwards", peut::Plan},
    {cmd::kVuePlan, "Plan", peut::Plan},
    {cmd::kVueAxonometrique, "Axonometric View", peut::Plan},
    {cmd::kVuePerspective, "Perspective", peut::Plan},
    {cmd::kVuePerspectiveBis, "Perspective", peut::Plan},
    {cmd::kVueCoupe, "Section", peut::Plan},
    {cmd::kElevationMoinsX, "Elevation from -x", peut::Plan},
    {cmd::kElevationMoinsY, "Elevation from -y", peut::Plan},
    {cmd::kVueCoupePlan, "Section Cut", peut::Plan},
    {cmd::kTournerGauche, "Turn Left", peut::Plan},
    {cmd::kTournerDroite, "Turn Right", peut::Plan},
    {cmd::kLever, "Tilt Up", peut::Plan},
    {cmd::kBaisser, "Tilt Down", peut::Plan},
    {cmd::kAvancer, "Forwards", peut::Plan},
    {cmd::kReculer, "Backwards", peut::Plan},
    {cmd::kRecentrerCamera, "Recentre the Camera", peut::Plan},
    {cmd::kOutilMarche, "Walk Tool", peut::Plan},
    {cmd::kDeplacerGauche, "Move Left", peut::Plan},
    {cmd::kDeplacerDroite, "Move Right", peut::Plan},
    {cmd::kDeplacerHaut, "Move Up", peut::Plan},
    {cmd::kDeplacerBas, "Move Down", peut::Plan},
    {cmd::kControlesBoite, "Clip Box Controls", peut::Plan},
    {cmd::kCentrerDernierPoint, "Centre on the Last Point", peut::Plan},
    {cmd::kElevationPlusX, "Elevation from +x", peut::Plan},
    {cmd::kElevationPlusY, "Elevation from +y", peut::Plan},
    {cmd::kElevationPlusYBis, "Elevation from +y", peut::Plan},
    {cmd::kAxoMoinsXPlusY, "Axonometric from -x +y", peut::Plan},
    {cmd::kElevationMoinsXBis, "Elevation from -x", peut::Plan},
    {cmd::kAxoMoinsXMoinsY, "Axonometric from -x -y", peut::Plan},
    {cmd::kElevationMoinsYBis, "Elevation from -y", peut::Plan},
    {cmd::kAxoPlusXMoinsY, "Axonometric from +x -y", peut::Plan},
    {cmd::kElevationPlusXBis, "Elevation from +x", peut::Plan},
    {cmd::kAxoPlusXPlusY, "Axonometric from +x +y", peut::Plan},
    {cmd::kVuePlanBis, "Plan", peut::Plan},
    {cmd::kPaletteVues, "View Palette", peut::Plan},
};

// Turns and steps come in opposite pairs with a number for each direction, such as kPlanTournerX
// and kPlanTournerMoinsX, so the direction is carried by the number and not by a parameter.
constexpr Commande kPlanTravail[] = {
    {cmd::kPlanPrecedent, "Previous Work Plane", peut::Plan},
    {cmd::kPlanFaceElement, "Work Plane: Face of an Element", peut::Plan},
    {cmd::kPlanMilieuBloc, "Work Plane: Middle of a Block", peut::Plan},
    {cmd::kPlanPerpendiculaire, "Work Plane: Perpendicular through Two Points", peut::Plan},
    {cmd::kPlanDeFace, "Work Plane Face On", peut::Plan},
    {cmd::kPlan3Points, "Work Plane: Three Points", peut::Plan},
    {cmd::kPlanInverser, "Reverse the Work Plane", peut::Plan},
    {cmd::kPlanFaceSousPoint, "Work Plane: Face under the Point", peut::Plan},
    {cmd::kPlanDeLaVue, "Work Plane from the View", peut::Plan},
    {cmd::kPlanOrienterNormale, "Orient the Normal", peut::Plan},
    {cmd::kPlanMilieuBlocSousPoint, "Work Plane: Middle of the Block under the Point", peut::Plan},
    {cmd::kPlanHorizontalOrigine, "Horizontal Work Plane at the Origin", peut::Plan},
    {cmd::kPlanTournerY, "Turn about y", peut::Plan},
    {cmd::kPlanTournerX, "Turn about x", peut::Plan},
    {cmd::kPlanAvancer, "Step along the Normal", peut::Plan},
    {cmd::kPlanReculer, "Step against the Normal", peut::Plan},
    {cmd::kPlanHorizontalPoint, "Work Plane: Horizontal through a Point", peut::Plan},
    {cmd::kPlanTournerMoinsY, "Turn about -y", peut::Plan},
    {cmd::kPlanTournerMoinsX, "Turn about -x", peut::Plan},
    {cmd::kPlanParallelePoint, "Work Plane: Parallel through a Point", peut::Plan},
};

// These rows ask for a drawing view, peut::Dessin, and not for peut::Plan as the tables above do.
// In the shortcut string of kZoomAvantCurseur the comma separates three alternatives and the final
// plus of "Ctrl++" is the key itself. Ctrl+- belongs to kZoomArriere2, not to kZoomArriereCurseur.
constexpr Commande kZoom[] = {
    {cmd::kEchellePrecedente, "Previous Scale", peut::Dessin},
    {cmd::kRecentrerCurseur, "Recentre on the Cursor", peut::Dessin},
    {cmd::kZoomAvantCurseur, "Zoom In about the Cursor", peut::Dessin,
     "Ctrl++,Ctrl+Shift++,Ctrl+="},
    {cmd::kZoomArriereCurseur, "Zoom Out about the Cursor", peut::Dessin},
    {cmd::kEchellePreferee, "Preferred Scale", peut::Dessin},
    {cmd::kZoomRectangle, "Zoom on a Rectangle", peut::Dessin},
    {cmd::kRedessinerEchelle, "Redraw at this Scale", peut::Dessin},
    {cmd::kEchelleUnClic, "Scale 1/1 at a Click", peut::Dessin},
    {cmd::kZoomAvant5Clic, "Zoom In 5 Times at a Click", peut::Dessin},
    {cmd::kZoomAvant2Clic, "Zoom In 2 Times at a Click", peut::Dessin},
    {cmd::kRecentrerClic, "Recentre on a Click", peut::Dessin},
    {cmd::kZoomArriere2, "Zoom Out 2 Times", peut::Dessin, "Ctrl+-"},
    {cmd::kZoomArriere5, "Zoom Out 5 Times", peut::Dessin},
    {cmd::kEspaceModele, "Whole Model Space", peut::Dessin},
    {cmd::kZoomAjuster, "Zoom to Fit", peut::Dessin},
    {cmd::kZoomDynamique, "Dynamic Zoom", peut::Dessin},
};

// Each row passes ModeOpenGL as its state test, so the row of the mode in use can be shown as
// checked. The numbers must keep their distance from kCommandOpenGL, because that distance is the
// mode.
constexpr Commande kOpenGL[] = {
    {cmd::kOpenGLSans, "OpenGL Off", peut::OpenGL, "", ModeOpenGL},
    {cmd::kOpenGLSegments, "OpenGL Segments", peut::OpenGL, "", ModeOpenGL},
    {cmd::kOpenGLFaces, "OpenGL Faces", peut::OpenGL, "", ModeOpenGL},
};

// Like the three bridges after it, narrows the number to int16_t for the document's method and
// returns that method's result code.
int16_t Perspective(TKorDoc& document, CommandNumber command) {
    return document.DoCmdPers(int16_t(command));
}

// The views and cameras go to DoCmdPlan, whose name could suggest the work plane instead.
int16_t Vue(TKorDoc& document, CommandNumber command) {
    return document.DoCmdPlan(int16_t(command));
}

// The work-plane commands go to DoCmdGreen; sending them to DoCmdPlan would put them in the
// dispatcher of the views.
int16_t PlanTravail(TKorDoc& document, CommandNumber command) {
    return document.DoCmdGreen(int16_t(command));
}

int16_t Zoom(TKorDoc& document, CommandNumber command) {
    return document.DoCmdZoom(int16_t(command));
}

int16_t OpenGL(TKorDoc& document, CommandNumber command) {
    // Passes the mode itself, not the command number: the number equal to kCommandOpenGL gives 0,
    // the next one gives 1.
    document.Vues().ActiveOpenGL(int32_t(command - VuesDocument::kCommandOpenGL));
    // Reported as done whatever the mode, since there is no result code to pass on from this call.
    return TKorDoc::kCmdFait;
}

} // namespace

// This family and the next three set the road flag, so their commands, many of which wait for
// clicks, go through the command road.
extern const FamilleCommandes kFamillePerspective = {
    FamilleCommande::kPerspective, "Hidden lines", Perspective, nullptr, true, kPerspective};
extern const FamilleCommandes kFamilleVue = {FamilleCommande::kVue, "Views and cameras", Vue,
                                             nullptr, true, kVue};
extern const FamilleCommandes kFamillePlanTravail = {
    FamilleCommande::kPlanTravail, "Work plane", PlanTravail, nullptr, true, kPlanTravail};
extern const FamilleCommandes kFamilleZoom = {FamilleCommande::kZoom, "Zoom", Zoom, nullptr, true,
                                              kZoom};
// The flag is false here: a change of display mode is carried out as it comes, without going
// through the command road.
extern const FamilleCommandes kFamilleOpenGL = {FamilleCommande::kOpenGL, "OpenGL display",
                                                OpenGL, nullptr, false, kOpenGL};
