/*
 * Keeps the registry of hooks as two arrays indexed by the Hook value: a constant table describing
 * each hook, and a set of flags telling whether its real answer is in place. GetHooks and
 * GetHookInfo read the table, MarkHook writes a flag and IsHookInstalled reads it. Nothing here
 * installs or calls a hook: the flags are only as true as the installers' reports, such as those
 * HookTable::Install and SetKbArretDelayProvider make after changing their own pointer.
 */
#include "foundation/Hooks.h"

#include <array>
#include <cstddef>

namespace {

using namespace hook_owner;

// A row's position is its key, so a new hook needs an enumerator before kCount and a row at the
// same place here. Hook::kElemListeDialogue has the value 2, for example, and its description must
// be the third row. The array's size comes from kCount: a surplus row does not compile, and a
// forgotten one leaves a zero-filled row at the end, which DansLOrdre rejects. The texts are views
// of string literals and constants, so they stay valid for the whole run.
constexpr std::array<HookInfo, size_t(Hook::kCount)> kHooks{{
    {Hook::kProjetteAxo, "SetProjetteAxo", kDrawing, "the axonometric projection of 3D angles"},
    {Hook::kKbArretDelai, "SetKbArretDelayProvider", kModel,
     "the interrupt polling interval of the application preferences"},
    {Hook::kElemListeDialogue, "ElemListe::gNameDialog", kDialogs, "the name dialog of a record"},
    {Hook::kQuestionWindow1, "gQuestionWindow1", kDialogs, "the one-button question window"},
    {Hook::kQuestionWindow2, "gQuestionWindow2", kDialogs, "the two-button question window"},
    {Hook::kQuestionWindowChoix, "gQuestionWindowChoix", kDialogs,
     "the question window of several answers"},
    {Hook::kAlerteDifferee, "gAlerteDifferee", kDialogs,
     "the deferred alert shown by the event loop"},
    {Hook::kMessageLigne, "gMessageLineWriter", kApplication, "the window's message line"},
    {Hook::kDocDessin, "gDocDessin", kApplication, "the drawing of a document's main view"},
    {Hook::kDocRegenerationAuto, "gDocRegenerationAuto", kApplication,
     "a document's automatic-regeneration switch"},
    {Hook::kDocServices, "DocServices", kApplication,
     "a document's database, kind, preferences and drawing"},
    {Hook::kDessinServices, "DessinServices", kDevices,
     "the working plane, cameras, scale and projection of a drawing"},
    {Hook::kDessinScale, "SetDessinScaleHook", kDevices, "the view scale of a drawing"},
    {Hook::kTraceServices, "TraceServices", kDevices,
     "pens, brushes, markers, boxes, texts and fills drawn by the elements"},
    {Hook::kListesGLServices, "ListesGLServices", kOpenGL, "the elements' display lists"},
    {Hook::kVisiteurServices, "VisiteurServices", kDrawing,
     "the drawing visitor as the primitive visitor it is"},
    {Hook::kDialogueServices, "DialogueServices", kDialogs, "the element dialogs"},
    {Hook::kAccessoireServices, "AccessoireServices", kBuilding,
     "the library number and projected drawing of accessories"},
    {Hook::kIntersectionServices, "IntersectionServices", kDrafting,
     "the intersection point of two elements"},
    {Hook::kPersServices, "PersServices", kPerspective,
     "the element root's answers to masks, the pick sight and the perspective protocol"},
    {Hook::kBlocServices, "BlocServices", kBuilding,
     "the block geometry of the joins and the consistency repair"},
    {Hook::kCotationHooks, "gCotationHooks", kDrafting,
     "chained dimensions exploded and dimensions copied through a projection"},
    {Hook::kCotationHooksExploser, "gCotationHooks.exploser", kDrafting,
     "texts and dimensions exploded through a projection"},
    {Hook::kFontIndex, "SetFontIndexHooks", kDrafting, "the font table's look-ups"},
    {Hook::kStyleTexteDialogue, "StyleTexte::gEditDialog", kDialogs, "the text style dialog"},
    {Hook::kStyleTexteUsages, "StyleTexte::gCompteurUsages", kDrafting,
     "the uses of a text style in a database"},
    {Hook::kStyleCotationDialogue, "StyleCotation::gEditDialog", kDialogs,
     "the dimension style dialog"},
    {Hook::kStyleCotationUsages, "StyleCotation::gCompteurUsages", kDrafting,
     "the uses of a dimension style in a database"},
    {Hook::kStyleHachureDialogue, "StyleHachure::gEditDialog", kDialogs,
     "the hatching style dialog"},
    {Hook::kStyleHachureUsages, "StyleHachure::gCompteurUsages", kDrafting,
     "the uses of a hatching style in a database"},
    {Hook::kReglageCalqueDialogue, "EReglageCalque::gReglageDialog", kDialogs,
     "the layer setting dialog"},
    {Hook::kDocCalques, "LReglageCalque::gDocCalques", kApplication, "the layers of a document"},
    {Hook::kCalqueDialogue, "ECalque::gCalqueDialog", kDialogs, "the layer dialog"},
    {Hook::kBddListeFabrique, "BddListe::gFabrique", kApplication,
     "the lists of accessory and door-frame libraries, which read library documents"},
    {Hook::kFichierServices, "FichierServices", kApplication,
     "a database's lists written and read inside an element's record"},
    {Hook::kAnnonceOuverture, "platform::files::InstallOpenHint", kApplication,
     "the memory made ready for a document the user is about to open"},
    {Hook::kUniteDialogue, "ElemUnite::gUniteDialog", kDialogs, "the unit dialog"},
    {Hook::kDocUnite, "UniteListe::gDocUnite", kApplication, "the length unit of a document"},
    {Hook::kFrontDoc, "UniteListe::gFrontDoc", kApplication, "the document of the front window"},
    {Hook::kElemCoupeDialogue, "ElemCoupe::gEditDialog", kDialogs, "the section definition dialog"},
    {Hook::kElemDDialogue, "ElemD::gEditDialog", kDialogs, "the saved drawing dialog"},
    {Hook::kElemDDialogue2, "ElemD::gEditDialog2", kDialogs, "the short saved drawing dialog"},
    {Hook::kDialoguePers, "FoncPers::gDialogue", kDialogs, "the perspective observer dialog"},
    {Hook::kGenresSegmentCercle, "gGenresResultat (segments, circles)", kDrafting,
     "segments and circles made from a hidden-line result"},
    {Hook::kGenresPntB, "gGenresResultat (construction points)", kDrafting,
     "construction points made from a hidden-line result"},
    {Hook::kGenresTexte, "gGenresResultat (texts)", kDrafting,
     "texts made from a hidden-line result"},
    {Hook::kGenresContour, "gGenresResultat (contours)", kDrafting,
     "contours made from a hidden-line result"},
    {Hook::kGenresMultiFace, "gGenresResultat (meshes)", kBuilding,
     "meshes made from a hidden-line result"},
    {Hook::kGenresRoomDetector, "gGenresResultat (room detection)", kBuilding,
     "the blocks that bound the automatic rooms"},
    {Hook::kGenresCotation, "gGenresResultat (dimensions)", kDrafting,
     "the dimensions drawn on the dimension supports of a hidden-line result"},
    {Hook::kGenresProjection, "gGenresResultat (projection)", kDrawing,
     "the projection that leaves the points of a result unchanged"},
    {Hook::kChargeMatriceGL, "SetChargeMatriceGL", kOpenGL, "a camera's matrix loaded into OpenGL"},
    {Hook::kStylesExplosionTexte, "gStylesExplosion.styleTexte", kDrafting,
     "the text style of an exploded text"},
    {Hook::kStylesExplosionCotation, "gStylesExplosion.styleCotation", kDrafting,
     "the text style of an exploded dimension"},
    {Hook::kBatimentServices, "BatimentServices", kPerspective,
     "a block's explosion into its visible edges, faces and reveals"},
    {Hook::kDialoguesBatiment, "DialoguesBatiment", kDialogs,
     "the dialogs of blocks, openings and meshes"},
    {Hook::kActionSegment, "SetActionSegment", kDrafting,
     "the segment edits of the edit operations"},
    {Hook::kDrawPntB, "gDrawPntB", kDrafting, "the mark of a construction point"},
    {Hook::kPalettesDocument, "gPalettesDocument", kPalettes,
     "the palettes, preference pages and picture buttons of a document"},
    {Hook::kServicesControles, "gServicesControles", kPalettes,
     "the document of a control's window, its drawing view, redraws and commands"},
}};

// Compares the hook stored in each row with the row's index. If the first two rows were exchanged,
// index 0 would hold the value 1 and the answer would be false. A missing row is found too, since
// the zero-filled row at the end carries the value 0 instead of its own index.
constexpr bool DansLOrdre() {
    for (size_t i = 0; i < kHooks.size(); ++i)
        if (size_t(kHooks[i].hook) != i) return false;
    return true;
}
// The check runs while compiling and costs nothing at launch. Without it, a misplaced row would
// make GetHookInfo describe another hook with no sign of the mistake.
static_assert(DansLOrdre(), "the table lists the hooks in the order of the enumeration");

// Every flag starts false, meaning the placeholder answers. The array is constant-initialised,
// before any constructor of a global object runs, so a mark made that early is not wiped later.
// The flags are plain bools without a lock: marking a hook while another thread reads or marks the
// same one needs synchronisation by the callers.
std::array<bool, size_t(Hook::kCount)> gInstalles{};

} // namespace

// The span views the static table without copying it, so callers may keep it for the whole run.
// Its length equals kCount, and an index into it converts directly to a Hook.
std::span<const HookInfo> GetHooks() {
    return kHooks;
}

const HookInfo& GetHookInfo(Hook hook) {
    // The index is not checked here, unlike in the two functions below: the caller must pass a
    // real hook, below kCount. The reference points into the static table and never expires.
    return kHooks[size_t(hook)];
}

// Stores the latest report and keeps no count: after two installs, a single reset leaves the hook
// marked as not installed. Installers therefore have to call this on each change, in both
// directions.
void MarkHook(Hook hook, bool installed) {
    // One comparison is enough, since the enumeration's underlying type is unsigned. kCount or
    // anything above it is ignored instead of writing past the array.
    if (hook < Hook::kCount) gInstalles[size_t(hook)] = installed;
}

bool IsHookInstalled(Hook hook) {
    // The range test comes first, so the array is not read for a value outside it; such a value
    // answers false, as a hook that was never marked does.
    return hook < Hook::kCount && gInstalles[size_t(hook)];
}
