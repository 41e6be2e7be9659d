/*
 * Supplies the default behaviour of the services that elements call for drawing, picking and
 * building their perspective objects. Calls go through gElemServices, which points at a built-in
 * object until SetElemServices installs another. Most defaults draw nothing, create nothing and
 * answer zero, false or null, so the model can run without a display. The exceptions are
 * IntersectionElement, which forwards to a separately installed procedure, and VisibleGlobal,
 * which hands the question back to the element.
 */
#include "model/ElemServices.h"

#include "model/ElemBase.h"

namespace {

ElemServices gDefaultServices;
IntersectionElementProc gIntersectionElement = nullptr;

} // namespace

// The address of a static object is a constant, so this pointer is already set when constructors
// of other globals run at start-up.
ElemServices* gElemServices = &gDefaultServices;

// Null selects the default, so the pointer can be used without a test. The object installed is not
// owned: it must outlive its use here, and its owner should reset the services before destroying
// it.
void SetElemServices(ElemServices* services) {
    gElemServices = services ? services : &gDefaultServices;
}

// Leaves the procedure given to SetIntersectionElement installed; passing null there removes it.
void ResetElemServices() {
    gElemServices = &gDefaultServices;
}

void SetIntersectionElement(IntersectionElementProc proc) {
    gIntersectionElement = proc;
}

ElemServices::~ElemServices() = default;

void ElemServices::LibereListesGL(uint32_t, uint32_t) {}

int32_t ElemServices::DoTrace(ElemBase&, ProcDessin&) {
    return 0;
}

void ElemServices::SelectPen(TDessin*, int16_t, int16_t, uint32_t) {}

void ElemServices::SelectBrush(TDessin*, uint32_t, uint32_t) {}

void ElemServices::RestartPattern(TDessin*) {}

void ElemServices::DrawBoite(TDessin*, const XPoint3&, const XPoint3&) {}

void ElemServices::DrawMarker(TDessin*, const XPoint3&, int, uint32_t) {}

// The origin and normal are left untouched, so a caller must test the answer before using them.
bool ElemServices::GetPlanTravail(TDessin*, XPoint3&, XVecteur3&) {
    return false;
}

bool ElemServices::UseOpenGL(TDessin*) {
    return false;
}

bool ElemServices::IsProjVerticale(TDessin*) {
    return false;
}

int16_t ElemServices::DrawBloc(TDessin*, ElemBase&) {
    return 0;
}

int16_t ElemServices::SetModeFaces(TDessin*, int16_t) {
    return 0;
}

// Null here means no drawing procedure is available, so the result has to be tested before use.
ProcDessin* ElemServices::GetProcDessin(TDessin*) {
    return nullptr;
}

// Answers 1 whatever mode is asked for, unlike SetModeFaces, which answers 0; nothing is
// remembered between calls.
int16_t ElemServices::SetWrMode(TDessin*, int16_t) {
    return 1;
}

void ElemServices::BeginDrawing(TDessin*) {}

void ElemServices::EndDrawing(TDessin*, BaseDD*) {}

void ElemServices::ActionPlume(ProcDessin&, int16_t, int16_t, uint32_t, uint32_t) {}

ProcAction* ElemServices::EnAction(ProcDessin&) {
    return nullptr;
}

bool ElemServices::IsDessinDirect(ProcDessin&) {
    return false;
}

// The function passed in is not called, so a caller cannot count on any result it was to produce.
void ElemServices::AvecProcDessin(TDessin*, int32_t, const std::function<void(ProcAction&)>&) {}

// Answers 0 with no list made, and the matching begin, end and release calls do nothing, so the
// whole sequence can run on the defaults.
uint32_t ElemServices::NouvelleListeGL() {
    return 0;
}

void ElemServices::DebutListeGL(uint32_t) {}

void ElemServices::FinListeGL() {}

uint32_t ElemServices::GetBibID(ElemBase&) {
    return 0;
}

void ElemServices::RecalculPers(ElemBase&) {}

uint8_t ElemServices::Edit(ElemBase&, TKorDoc*) {
    return 0;
}

// Answers -1 and leaves the point unwritten when no procedure is installed or an argument is null;
// otherwise the procedure's own code is passed on.
int16_t ElemServices::IntersectionElement(ElemBase* first, ElemBase* second, XPoint3* out) {
    if (!gIntersectionElement || !first || !second || !out) return -1;
    return gIntersectionElement(first, second, out);
}

int32_t ElemServices::VisibleGlobal(ElemBase& elem, EqListe& masks) {
    return elem.ExactVisibleGlobal(masks);
}

bool ElemServices::IsIn(Element3D&, EqListe*) {
    return false;
}

// The count is 0 and the array of doubles is not written, so none of its values may be read.
int32_t ElemServices::InterDroite2(ElemBase&, XDroite&, double*, int32_t) {
    return 0;
}

bool ElemServices::IsInSight(ElemBase&, Viseur&) {
    return false;
}

// This is a default-constructed point, not the result of a search; IsInSight answers false for the
// same element.
XPoint3 ElemServices::GetPointProche(ElemBase&, Viseur&) {
    return XPoint3();
}

// Answers kLoin instead of 0, which would read as an element lying right at the eye.
double ElemServices::DistanceOeil(ElemBase&, Viseur&) {
    return kLoin;
}

double ElemServices::DistanceLat(ElemBase&, Viseur&) {
    return kLoin;
}

// The one yes-or-no default that answers true. The points are not looked at, so null is accepted.
bool ElemServices::EstCoplanaire(const XPoint3*) {
    return true;
}

bool ElemServices::OuvertureHorsBloc(ElemBase&, ElemBase&) {
    return false;
}

void ElemServices::MAJTailles(ElemBase&, PrmPers&) {}
void ElemServices::MAJTaillesC(ElemBase&, PrmPers&) {}

// A size of 0 agrees with the creation defaults below, which write nothing: an implementation that
// replaces one side has to replace the other, or the room reserved will not match what is built.
uint32_t ElemServices::GetTailleObj(ElemBase&, PrmPers&) {
    return 0;
}

uint32_t ElemServices::GetTailleObjCoupe(ElemBase&, PrmPers&) {
    return 0;
}

void ElemServices::CreeObj(const ElemBase&, PrmPers&) {}
void ElemServices::CreeObjOrient(ElemBase&, PrmPers&) {}
void ElemServices::CreeMasque(const ElemBase&, PrmPers&) {}
void ElemServices::CreeMasqueGlobal(const ElemBase&, PrmPers&) {}
void ElemServices::CreeObjMasque(ElemBase&, PrmPers&) {}
void ElemServices::CreeObjMasqueCoupe(ElemBase&, PrmPers&) {}

// With false here and in IsObjCoupe, a caller that branches on the answer takes the path without a
// section.
bool ElemServices::IsMasqueCoupe(ElemBase&, PrmPers&) {
    return false;
}

void ElemServices::CreeMasqueCoupe(const ElemBase&, PrmPers&) {}
void ElemServices::CreeMasqueSansCoupe(const ElemBase&, PrmPers&) {}
void ElemServices::CreeMasqueInterCoupe(const ElemBase&, PrmPers&, int32_t) {}

bool ElemServices::IsObjCoupe(const ElemBase&, PrmPers&) {
    return false;
}

void ElemServices::CreeObjCoupe(const ElemBase&, PrmPers&) {}
void ElemServices::CreeObjSansCoupe(const ElemBase&, PrmPers&) {}
void ElemServices::CreeFaceCoupe(const ElemBase&, PrmPers&, int32_t) {}
void ElemServices::CreeFaceCoupeSeule(const ElemBase&, PrmPers&, int32_t) {}
void ElemServices::CoupeFace(const ElemBase&, PersFac&) {}
void ElemServices::CreeObjInterCoupe(const ElemBase&, PrmPers&, int32_t) {}
void ElemServices::FCreeObj(const ElemBase&, PrmPers&, uint8_t) {}
void ElemServices::FCreeObjMasque(ElemBase&, PrmPers&, EqPers*, uint8_t) {}
void ElemServices::FCreeObjMasqueCoupe(ElemBase&, PrmPers&, EqPers*, uint8_t) {}
void ElemServices::FCreeObjCoupe(const ElemBase&, PrmPers&) {}
void ElemServices::CreeObjCoupePlat(const ElementPlat&, PrmPers&) {}
void ElemServices::CreeFaceCoupeSeulePlat(const ElementPlat&, PrmPers&, int32_t) {}

// ---- Texts

void ElemServices::DrawTexte(TDessin*, ElemBase&) {}

void ElemServices::DrawPLine(TDessin*, const XPoint3*, int, bool) {}

// ---- Dimensions

void ElemServices::SetStyleTexte(TDessin*, StyleTexte&) {}

// ---- Contours

void ElemServices::DrawContourRemplissage(TDessin*, ElemBase&) {}

// ---- Perspective protocol of the element root
bool ElemServices::ClipCacheBoite(EqPers&, const XPoint3&, const XPoint3&) {
    return false;
}
// The F-named sizes follow the same rule as the ones above: 0 bytes asked for, and nothing built
// by the matching F-named creation calls.
uint32_t ElemServices::FGetTailleObj(ElemBase&, PrmPers&) {
    return 0;
}
uint32_t ElemServices::FGetTailleObjCoupe(ElemBase&, PrmPers&) {
    return 0;
}
uint32_t ElemServices::FGetTailleVolume(ElemBase&) {
    return 0;
}
uint32_t ElemServices::FGetTailleMasque(ElemBase&) {
    return 0;
}
uint32_t ElemServices::FGetTailleMasqueCoupe(ElemBase&, PrmPers&) {
    return 0;
}
void ElemServices::FMAJTaillesC(ElemBase&, PrmPers&) {}
// The creation object passed in is not used, so no member of the family is visited.
void ElemServices::DoFamillePK(const ElemBase&, PrmPers&, CreePersK&) {}
void ElemServices::DoFamilleP(ElemBase&, PrmPers&, CreePersM&) {}
void ElemServices::FCreeVolume(const ElemBase&, PrmPers&) {}
void ElemServices::FCreeMasque(const ElemBase&, PrmPers&) {}
void ElemServices::FCreeMasqueCoupe(const ElemBase&, PrmPers&) {}
void ElemServices::FCreeObjOrient(ElemBase&, PrmPers&) {}
void ElemServices::FCreeObjSansCoupe(ElemBase&, PrmPers&) {}
void ElemServices::FCreeMasqueSansCoupe(ElemBase&, PrmPers&) {}
void ElemServices::FCreeObjInterCoupe(ElemBase&, PrmPers&, int32_t) {}
void ElemServices::FCreeFaceCoupe(ElemBase&, PrmPers&, int32_t) {}
void ElemServices::FCreeMasqueInterCoupe(ElemBase&, PrmPers&, int32_t) {}
void ElemServices::FCreeMasqueGlobal(const ElemBase&, PrmPers&) {}
void ElemServices::CreeMasqueGlobalSimple(const ElemBase&, PrmPers&) {}
