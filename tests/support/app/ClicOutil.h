#pragma once
// A click given to the document's active tool as the mouse road gives it: the tool's snapped
// point set to a model point (as a free point, or the constrained point given), the press, and
// the release (which the tool takes as a click when it asks for releases). The view point is the
// projected point rounded, so that two clicks at one model point are one screen point.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "tools/commun/Fonction.h"

#include <cmath>

namespace clic_outil {

inline void Placer(TKorDoc& doc, const XPoint3& p, const PntC* pntC = nullptr) {
    Fonction* tool = doc.Outils().FonctionActive();
    TDessin* dessin = doc.GetDessin();
    if (!tool || !dessin) return;
    const XPoint2 p2 = dessin->Projette(p);
    if (pntC)
        tool->SetLastPntS(p2, *pntC, doc.GetBase(), dessin->GetProj());
    else
        tool->SetLastPntS(p2, p, doc.GetBase(), dessin->GetProj());
}

inline FonctionViewPoint PointVue(TKorDoc& doc, const XPoint3& p) {
    const XPoint2 q = doc.GetDessin()->Projette(p);
    return {int32_t(std::lround(q.x)), int32_t(std::lround(q.y))};
}

// A press at p; answers what the tool answered.
inline int16_t Presser(TKorDoc& doc, const XPoint3& p, const PntC* pntC = nullptr) {
    Placer(doc, p, pntC);
    return doc.Outils().ClicFonction(p, PointVue(doc, p), false);
}

// A release at p.
inline int16_t Relacher(TKorDoc& doc, const XPoint3& p, const PntC* pntC = nullptr) {
    Placer(doc, p, pntC);
    return doc.Outils().ClicFonction(p, PointVue(doc, p), true);
}

// A press and a release at p.
inline int16_t Cliquer(TKorDoc& doc, const XPoint3& p, const PntC* pntC = nullptr) {
    const int16_t r = Presser(doc, p, pntC);
    Relacher(doc, p, pntC);
    return r;
}

// A press at a dragged to b and released there.
inline void Glisser(TKorDoc& doc, const XPoint3& a, const XPoint3& b) {
    Presser(doc, a);
    Relacher(doc, b);
}

} // namespace clic_outil
