/*
 * Finds 2D accessories and reads, reshapes, draws and stores their four-corner clip. A tool picks
 * an identifier with Chercher, copies the corners with LireClip, finds a corner or side, computes
 * a moved copy and passes it to Enregistrer. The geometry works on copies alone, so the accessory
 * changes only in Enregistrer. Accessoire is the one function that returns with the base locked.
 */
#include "tools/accessoires/OutilsClipAccessoire2D.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "foundation/GeoFonctions.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/Fonction.h"

#include <limits>

namespace outils_clip2d {

uint32_t Chercher(BaseDD& base, FonctionHote* document, TDessin* dessin, const XPoint3& p) {
    PreferenceDoc* prefs = document ? document->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    const double rayon = select ? select->GetRayonCalage(dessin) : 0;
    XPoint3 q = p;
    ElemBase* e = ChercherUn(base, &q, rayon, kFlagsPick, BaseDD::Acc2DSeul);
    const uint32_t id = e ? e->GetID() : 0;
    if (e) base.Unlock();
    return id;
}

// A non-null result obliges the caller to unlock the base; after null there is nothing to release.
Accessoire2D* Accessoire(BaseDD& base, uint32_t id) {
    if (id == 0) return nullptr;
    auto* a = dynamic_cast<Accessoire2D*>(base.GetElem(id));
    if (!a) base.Unlock();
    return a;
}

bool LireClip(BaseDD& base, uint32_t id, Coins& coins) {
    Accessoire2D* a = Accessoire(base, id);
    if (!a) return false;
    const bool clip = a->HasClip();
    if (clip)
        for (int32_t i = 0; i < 4; ++i)
            coins[size_t(i)] = a->GetClipPt(i);
    base.Unlock();
    return clip;
}

// The result is between 0 and 3. The strict comparison is what gives ties to the lower index.
int32_t CoinProche(const Coins& coins, const XPoint3& p) {
    int32_t meilleur = 0;
    double d = std::numeric_limits<double>::max();
    for (int32_t i = 0; i < 4; ++i) {
        const double di = (coins[size_t(i)] - p).Norme();
        if (di < d) {
            d = di;
            meilleur = i;
        }
    }
    return meilleur;
}

namespace {

double DistanceSegment(const XPoint3& a, const XPoint3& b, const XPoint3& p) {
    const XVecteur3 ab = b - a;
    const double l2 = ab * ab;
    // Coinciding ends would cause a division by zero, so the segment is treated as a point.
    if (!(l2 > 0)) return (p - a).Norme();
    double t = ((p - a) * ab) / l2;
    // Clamping keeps the foot of the perpendicular on the segment. For a = (0,0,0), b = (10,0,0)
    // and p = (13,4,0), t = 1.3 becomes 1 and the distance is 5, not 4.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (p - (a + ab * t)).Norme();
}

} // namespace

int32_t CoteProche(const Coins& coins, const XPoint3& p) {
    int32_t meilleur = 0;
    double d = std::numeric_limits<double>::max();
    for (int32_t i = 0; i < 4; ++i) {
        // The modulo closes the polygon: side 3 runs from corner 3 to corner 0.
        const double di = DistanceSegment(coins[size_t(i)], coins[size_t((i + 1) % 4)], p);
        if (di < d) {
            d = di;
            meilleur = i;
        }
    }
    return meilleur;
}

bool DeplacerCoin(const Coins& coins, int32_t i, const XPoint3& p, Coins& out) {
    out = coins;
    // Brings any index into 0 to 3: -1 gives 3 and 5 gives 1. The result is written to out even
    // when the answer is false, so callers must test it before using out.
    out[size_t(((i % 4) + 4) % 4)] = p;
    return IsCoherent(out.data());
}

bool DeplacerCote(const Coins& coins, int32_t i, const XPoint3& p, Coins& out) {
    out = coins;
    const auto a = size_t(((i % 4) + 4) % 4);
    const auto b = (a + 1) % 4;
    const XVecteur3 dir = coins[b] - coins[a];
    // A side whose corners coincide has no direction: it cannot be moved parallel to itself.
    if (!((dir * dir) > 0)) return false;
    // For a side from (0,0,0) to (10,0,0) and p = (3,5,0), the corners become (0,5,0) and
    // (10,5,0): the length is kept and the other two corners stay.
    out[a] = coins[a].PlusProcheD(p, dir);
    out[b] = coins[b].PlusProcheD(p, dir);
    return IsCoherent(out.data());
}

// The corners go round the outline: (0,0) to (4,3) gives (0,0), (0,3), (4,3), (4,0). No coherence
// test is made here.
Coins Rectangle(const XPoint3& a, const XPoint3& b) {
    return {XPoint3(a.x, a.y, a.z), XPoint3(a.x, b.y, a.z), XPoint3(b.x, b.y, b.z),
            XPoint3(b.x, a.y, a.z)};
}

void Tracer(TDessin* dessin, const Coins& coins, bool selection) {
    if (!dessin) return;
    if (selection) dessin->SelectPen(0, 0, ElemBase::CouleurSelection());
    dessin->StartPath();
    dessin->DrawPLine(coins.data(), 4, 1);
    dessin->EndPath();
}

void Effacer(BaseDD& base, TDessin* dessin, uint32_t id) {
    if (!dessin) return;
    if (ElemBase* e = base.GetElem(id)) {
        dessin->BeginDrawing(0);
        e->EffaceFamille(dessin);
        dessin->EndDrawing(&base);
    }
    base.Unlock();
}

void Tracer(BaseDD& base, TDessin* dessin, uint32_t id) {
    if (!dessin) return;
    if (ElemBase* e = base.GetElem(id)) e->TraceUneFamille(dessin);
    base.Unlock();
}

// Stores the corners as given, without calling IsCoherent, so callers check them first. The first
// lookup makes a missing accessory fail before anything is erased.
bool Enregistrer(BaseDD& base, TDessin* dessin, uint32_t id, const Coins& coins) {
    Accessoire2D* a = Accessoire(base, id);
    if (!a) return false;
    Effacer(base, dessin, id);
    // Effacer ends by unlocking the base, so the accessory must be fetched and locked again. The
    // erase precedes SetClipPt because it needs the old clip.
    a = Accessoire(base, id);
    if (!a) return false;
    for (int32_t i = 0; i < 4; ++i)
        a->SetClipPt(coins[size_t(i)], i);
    a->FlagON(Accessoire2D::kClip);
    a->Modified();
    // The box is computed once the corners and the flag are both in place, so it reflects the new
    // clip.
    a->CalculEncombrement();
    base.Modified(1);
    if (dessin) a->TraceUneFamille(dessin);
    base.Unlock();
    return true;
}

} // namespace outils_clip2d
