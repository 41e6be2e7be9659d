#include "app/KorView.h"
#include "app/TKorDoc.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"

// The view position in the drawing's 2D coordinates, brought onto the work plane; the active
// tool records it as its current snapped point. (No snapping to the model's points yet.)
XPoint3 TKorDoc::Saisie(TKorView* view, const FonctionViewPoint& position, bool) {
    Fonction* tool = FonctionActive();
    if (tool) tool->SetViewPoint(position);
    TDessin* dessin = view ? view->GetDessin() : fDessin;
    if (!dessin || !dessin->GetProj()) return XPoint3(0, 0, 0);
    XPoint2 p2;
    dessin->DeviceToUserCoord(position.h, position.v, &p2.x, &p2.y);
    const XPoint3 p3 = dessin->GetProj()->Saisie(p2);
    if (tool) {
        tool->SetLastPntS(p2, p3, GetBase(), dessin->GetProj());
        tool->SetLastPt(p3);
    }
    return p3;
}
