/*
 * Turns two clicked points into an axis-aligned box and stores it twice, as reference points in
 * the database and as limits in the document's settings. Do and Reticule both build the box
 * through Coins, so the rubber band matches the result. The database is marked modified and the
 * view redrawn only after both copies are written.
 */
#include "tools/vues/FoncDefBoite.h"

#include "drawing/TDessin.h"
#include "drawing/TraceGL.h"
#include "model/database/BaseDD.h"
#include "model/settings/BaseParam.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/FabriqueFonction.h"

#include <algorithm>

FoncDefBoite::FoncDefBoite(uint32_t number) {
    fNumero = number;
    fNbClickMax = 2;
}

// Sorts each coordinate separately, so the clicks may come in any order: (5,0,2) and (1,3,2) give
// lo (1,0,2) and hi (5,3,2).
void FoncDefBoite::Coins(const XPoint3& a, const XPoint3& b, XPoint3 coins[8]) {
    const XPoint3 lo(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    const XPoint3 hi(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    CoinsBoite(lo, hi, coins);
}

int16_t FoncDefBoite::Do() {
    XPoint3 p1, p2;
    GetPnt3(&p1, 1);
    GetPnt3(&p2, 2);
    fNbClick = 0;
    // Only equal points are refused; a box that is flat along one or two axes is accepted.
    if (p1 == p2) return -1;
    XPoint3 c[8];
    Coins(p1, p2, c);
    // Corner 0 holds the smaller coordinates, corner 6 the larger ones.
    if (fBase) fBase->SetPointsReference(c[0], c[6]);
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    if (BaseParam* boite = prefs ? prefs->GetBaseParam() : nullptr) {
        boite->fXMin = ELBDD(c[0].x);
        boite->fYMin = ELBDD(c[0].y);
        boite->fZMin = ELBDD(c[0].z);
        boite->fXMax = ELBDD(c[6].x);
        boite->fYMax = ELBDD(c[6].y);
        boite->fZMax = ELBDD(c[6].z);
    }
    if (fBase) fBase->Modified(1);
    if (fDoc) fDoc->RedessinerVue(0);
    return 0;
}

void FoncDefBoite::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || fNbClick != 1) return;
    XPoint3 p1;
    GetPnt3(&p1, 1);
    XPoint3 c[8];
    Coins(p1, point, c);
    dessin->DrawOptBlocTrav(c);
}

void EnregistrerOutilBoite() {
    EnregistreFonction(FoncDefBoite::kCommande,
                       [](int16_t c) { return std::make_unique<FoncDefBoite>(uint32_t(c)); });
}
