/*
 * Sorts two clicked points into a low and a high corner, coordinate by coordinate, so the clicks
 * may come in either order. Reticule2 draws the resulting block while fNbClick is 1; Do then
 * writes the six limits to the document's BaseParam, marks the base modified, and refreshes the
 * view and the preference palette.
 */
#include "app/FoncDefBoite.h"

#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "model/BaseDD.h"
#include "model/BaseParam.h"
#include "model/PreferenceDoc.h"

#include <algorithm>

namespace {

XPoint3 Min(const XPoint3& a, const XPoint3& b) {
    return XPoint3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

XPoint3 Max(const XPoint3& a, const XPoint3& b) {
    return XPoint3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

} // namespace

void FoncDefBoite::Reticule2(XPoint3& point) {
    TDessin* dessin = GetDessin();
    XPoint3 p1;
    if (!dessin || fNbClick != 1 || !GetPnt3(&p1, 1)) return;
    const XPoint3 lo = Min(p1, point), hi = Max(p1, point);
    // Corners i and i + 4 differ only in x; each group of four goes round its face in the same y,
    // z order.
    const XPoint3 coins[8] = {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z},
                              {lo.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z},
                              {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}};
    dessin->DrawOptBlocTrav(coins);
}

int16_t FoncDefBoite::Do() {
    XPoint3 p1, p2;
    const bool deux = GetPnt3(&p1, 1) && GetPnt3(&p2, 2);
    // Cleared before the test, so a refused pair also leaves the count at zero.
    fNbClick = 0;
    if (!deux || p1 == p2) return -1;
    const XPoint3 lo = Min(p1, p2), hi = Max(p1, p2);
    auto* doc = dynamic_cast<TKorDoc*>(fDoc);
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    if (BaseParam* box = prefs ? prefs->GetBaseParam() : nullptr) {
        box->fXMin.Set(lo.x);
        box->fYMin.Set(lo.y);
        box->fZMin.Set(lo.z);
        box->fXMax.Set(hi.x);
        box->fYMax.Set(hi.y);
        box->fZMax.Set(hi.z);
    }
    if (BaseDD* base = GetBase()) base->Modified(1);
    if (doc) {
        doc->RedessinerVue(2);
        gPalettesDocument->UpdatePalPref(doc, 0);
    }
    return 0;
}
