#pragma once
// Every hook of the program, listed once. A hook is a call that a library makes into a library
// built after it (a dialog, a redraw, an element kind, the perspective construction): the earlier
// library declares it with a placeholder answer, and the library that owns the real answer
// installs it from its launch function. Each hook records here whether its real answer is
// installed: its installer marks it (MarkHook), its reset unmarks it. After the application's
// launch every hook is installed, except those whose owner is not built yet; a test runs the
// whole launch and checks it.
//
// Not hooks, and so not listed: seams whose default already is the full answer (the source of
// the system fonts, the memory release observer of the tests, the settings records of a document
// read through its preferences), the element kinds registered in the type-code table, and the
// work areas of the hidden-line engine.

#include <cstdint>
#include <span>
#include <string_view>

enum class Hook : uint16_t {
    // foundation
    kProjetteAxo,       // SetProjetteAxo
    kKbArretDelai,      // SetKbArretDelayProvider
    kElemListeDialogue, // ElemListe::gNameDialog
    // model
    kQuestionWindow1,
    kQuestionWindow2,
    kQuestionWindowChoix,
    kAlerteDifferee, // gAlerteDifferee
    kMessageLigne,   // gMessageLineWriter
    kDocDessin,      // gDocDessin
    kDocRegenerationAuto,
    kDocServices,
    kDessinServices,
    kDessinScale, // SetDessinScaleHook
    kTraceServices,
    kListesGLServices,
    kVisiteurServices,
    kDialogueServices,
    kAccessoireServices,
    kIntersectionServices,
    kPersServices,
    kBlocServices,
    kCotationHooks,         // the dimensions' share of gCotationHooks
    kCotationHooksExploser, // gCotationHooks.exploser
    kFontIndex,             // SetFontIndexHooks
    kStyleTexteDialogue,
    kStyleTexteUsages,
    kStyleCotationDialogue,
    kStyleCotationUsages,
    kStyleHachureDialogue,
    kStyleHachureUsages,
    kReglageCalqueDialogue, // EReglageCalque::gReglageDialog
    kDocCalques,            // LReglageCalque::gDocCalques
    kCalqueDialogue,        // ECalque::gCalqueDialog
    kBddListeFabrique,      // BddListe::gFabrique
    kFichierServices,       // FichierServices
    kAnnonceOuverture,      // platform::files::InstallOpenHint
    kUniteDialogue,         // ElemUnite::gUniteDialog
    kDocUnite,              // UniteListe::gDocUnite
    kFrontDoc,              // UniteListe::gFrontDoc
    kElemCoupeDialogue,
    kElemDDialogue,
    kElemDDialogue2,
    kDialoguePers, // FoncPers::gDialogue
    // hidden-line engine
    kGenresSegmentCercle, // gGenresResultat: segments and circles
    kGenresPntB,
    kGenresTexte,
    kGenresContour,
    kGenresMultiFace,
    kGenresRoomDetector,
    kGenresCotation,   // gGenresResultat: dimension supports
    kGenresProjection, // gGenresResultat: the projection that changes nothing
    // drawing
    kChargeMatriceGL,
    kStylesExplosionTexte,
    kStylesExplosionCotation,
    // building elements
    kBatimentServices,
    kDialoguesBatiment,
    kActionSegment,
    // drafting elements
    kDrawPntB,
    // palettes, preference windows and controls
    kPalettesDocument,  // gPalettesDocument
    kServicesControles, // gServicesControles
    kCount
};

// Owners: the library that installs a hook. The first ones exist; the last ones are not built yet.
namespace hook_owner {
constexpr std::string_view kModel = "model";
constexpr std::string_view kDrawing = "drawing";
constexpr std::string_view kBuilding = "building";
constexpr std::string_view kDrafting = "drafting";
constexpr std::string_view kPerspective = "perspective";
constexpr std::string_view kDevices = "drawing devices";
constexpr std::string_view kOpenGL = "OpenGL drawing path";
constexpr std::string_view kDialogs = "dialogs";
constexpr std::string_view kPalettes = "palettes";
constexpr std::string_view kApplication = "application";
} // namespace hook_owner

struct HookInfo {
    Hook hook;
    std::string_view name;  // the hook as the code names it
    std::string_view owner; // a hook_owner value
    std::string_view what;  // what the owner installs
};

// Every hook, in the order of the enumeration.
std::span<const HookInfo> GetHooks();
const HookInfo& GetHookInfo(Hook hook);

// The hook's real answer is installed (true) or its placeholder answers again (false).
void MarkHook(Hook hook, bool installed);
bool IsHookInstalled(Hook hook);

// A table of services (a class of virtual operations whose own bodies are the placeholders) with
// the one instance its owner installs. Callers reach the installed instance through ->; until
// something is installed, and after Reset, that is the table's own placeholder instance.
template <class Services, Hook H> class HookTable {
public:
    Services* operator->() const { return fInstalled; }
    Services& operator*() const { return *fInstalled; }
    // Installs services (null: back to the placeholders). The caller keeps ownership.
    void Install(Services* services) {
        fInstalled = services ? services : &fPlaceholder;
        MarkHook(H, services != nullptr);
    }
    // Tests: back to the placeholders.
    void Reset() { Install(nullptr); }

private:
    Services fPlaceholder;
    Services* fInstalled = &fPlaceholder;
};
