/*
 * Forwards primitives to the drawing's device, and does nothing visible without one. ActionPlume
 * keeps the colour that ActionPnt later uses; the path calls share the current point and a start
 * flag, so they must come as start, move, lines, end.
 */
#include "drawing/ProcDessin.h"

#include "drawing/TDessin.h"

#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "platform/text/MacRoman.h"

#include <cstring>

void ProcDessin::ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern) {
    couleurPlume = colour;
    brossePlume = pattern;
    if (!dessin) return;
    dessin->SelectPen(int32_t(lineType), int32_t(width), colour);
    dessin->SelectBrush(pattern, colour);
}

int16_t ProcDessin::ActionPnt(const XPoint3& p) {
    if (!dessin) return 0;
    dessin->StartPath();
    dessin->DrawMarker(&p, 1, couleurPlume);
    dessin->EndPath();
    return 0;
}

int16_t ProcDessin::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (!dessin) return 0;
    dessin->StartPath();
    dessin->DrawSeg(a, b, 1);
    dessin->EndPath();
    return 0;
}

int16_t ProcDessin::ActionPathStart() {
    if (dessin) dessin->StartPath();
    return 0;
}

int16_t ProcDessin::ActionPathMoveTo(const XPoint3& p) {
    pointCourant = p;
    // Marks the next segment as the first of its run: a move to A, then lines to B and C, send (A,
    // B, 1) and (B, C, 0).
    debutChemin = 1;
    return 0;
}

int16_t ProcDessin::ActionPathLineTo(const XPoint3& p) {
    if (dessin) dessin->DrawSeg(pointCourant, p, debutChemin);
    // Updated even without a drawing, so the path state stays consistent.
    pointCourant = p;
    debutChemin = 0;
    return 0;
}

int16_t ProcDessin::ActionPathEnd() {
    if (dessin) dessin->EndPath();
    return 0;
}

int16_t ProcDessin::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    if (dessin) dessin->DrawCercle(a, b, c, true);
    return 0;
}

int16_t ProcDessin::ActionArc(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    if (dessin) dessin->DrawCercle(a, b, c, false);
    return 0;
}

int16_t ProcDessin::ActionTxt(const XPoint3& origin, const XVecteur3& height,
                              const XVecteur3& width, double lineSpacing, double second,
                              const char* text) {
    if (!dessin || !text || height.Norme() == 0 || width.Norme() == 0) return 0;
    // The origin alone is tested here: a text that starts in view goes to the device whole,
    // however far it runs.
    if (dessin->clipActif && dessin->clipActif->ExactVoirP(origin) == kCA) return 0;
    const std::u16string texte = platform::text::MacRomanToUtf16(std::string_view(text));
    dessin->DrawText(origin, height, width, lineSpacing, second, texte);
    return 0;
}
