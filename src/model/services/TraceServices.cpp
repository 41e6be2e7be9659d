/*
 * Supplies the neutral behaviour of each drawing service, so model code can ask for drawing when
 * no device is present. The bodies are empty or return a fixed answer rather than being pure
 * virtual, so a derived device may override only part of the set and inherit the rest. None of
 * them touches its arguments or keeps any state.
 */
#include "model/services/TraceServices.h"

HookTable<TraceServices, Hook::kTraceServices> gTraceServices;

TraceServices::~TraceServices() = default;

void TraceServices::SelectPen(TDessin*, int16_t, int16_t, uint32_t) {}

void TraceServices::SelectBrush(TDessin*, uint32_t, uint32_t) {}

void TraceServices::RestartPattern(TDessin*) {}

void TraceServices::DrawBoite(TDessin*, const XPoint3&, const XPoint3&) {}

void TraceServices::DrawMarker(TDessin*, const XPoint3&, int, uint32_t) {}

// On false, origin and normal are left as the caller had them, so they may be read only after a
// true answer.
bool TraceServices::GetPlanTravail(TDessin*, XPoint3&, XVecteur3&) {
    return false;
}

bool TraceServices::UseOpenGL(TDessin*) {
    return false;
}

bool TraceServices::IsProjVerticale(TDessin*) {
    return false;
}

int16_t TraceServices::DrawBloc(TDessin*, ElemBase&) {
    return 0;
}

int16_t TraceServices::SetModeFaces(TDessin*, int16_t) {
    return 0;
}

int16_t TraceServices::GetModeFaces(TDessin*) {
    return 0;
}

void TraceServices::DrawFace(TDessin*, const XPoint3*, int, uint32_t) {}

void TraceServices::DrawSeg(TDessin*, const XPoint3&, const XPoint3&) {}

ProcDessin* TraceServices::GetProcDessin(TDessin*) {
    return nullptr;
}

// Answers 1, the draw mode, and not 0 as the face mode does: a caller that saves the previous mode
// and later restores it then passes a valid write mode.
int16_t TraceServices::SetWrMode(TDessin*, int16_t) {
    return 1;
}

void TraceServices::BeginDrawing(TDessin*) {}

void TraceServices::EndDrawing(TDessin*, BaseDD*) {}

bool TraceServices::IsDessinDirect(ProcDessin&) {
    return false;
}

// The function passed in is not called at all here, so a caller cannot count on its side effects.
void TraceServices::AvecProcDessin(TDessin*, int32_t, const std::function<void(ProcAction&)>&) {}

void TraceServices::DrawTexte(TDessin*, const StyleTexte&, const XPoint3&, const XVecteur3&,
                              const XVecteur3&, double, double, std::u16string_view) {}

void TraceServices::DrawSegment3(TDessin*, const XPoint3&, const XPoint3&) {}

void TraceServices::DrawPLine(TDessin*, const XPoint3*, int, bool) {}

void TraceServices::SetStyleTexte(TDessin*, StyleTexte&) {}

void TraceServices::DrawContourRemplissage(TDessin*, ElemBase&, uint32_t, uint32_t) {}

void TraceServices::DrawPntB(TDessin*, const XPoint3&, double) {}

// Neither output point is written when the answer is false.
bool TraceServices::ProjetteDevice(TDessin*, const XPoint3&, XPoint2&, XPoint2&) {
    return false;
}

void TraceServices::DrawSegsDevice(TDessin*, const XPoint2*, const XPoint2*, int) {}

void TraceServices::DrawSegSansClip(TDessin*, const XPoint3&, const XPoint3&) {}
void TraceServices::DrawFaceSansClip(TDessin*, const XPoint3*, int, uint32_t) {}

void TraceServices::DrawArc(TDessin*, const XPoint3&, const XPoint3&, const XPoint3&, bool) {}
