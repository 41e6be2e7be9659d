#pragma once
// What the clip tools of 2D accessories share: the pick of the 2D accessory under the cursor, the
// clip's four corners, the corner or side nearest to a point, the clip with one corner or one
// side moved (and whether that polygon is still a clip: IsCoherent), the clip drawn as a closed
// frame, and a new clip stored in the accessory with its family erased and drawn again.

#include "foundation/XPoint3.h"

#include <array>
#include <cstdint>

class Accessoire2D;
class BaseDD;
class FonctionHote;
class TDessin;

namespace outils_clip2d {

using Coins = std::array<XPoint3, 4>;

// The flags a picked accessory carries: pickable, displayed and selectable.
constexpr uint32_t kFlagsPick = 0x87E2;

// The 2D accessory nearest to p within the snap radius of the document's selection settings for
// the drawing; 0 when none. The base is left unlocked.
uint32_t Chercher(BaseDD& base, FonctionHote* document, TDessin* dessin, const XPoint3& p);

// The accessory of that identifier, the base locked; null (the base unlocked) when it is gone or
// not a 2D accessory.
Accessoire2D* Accessoire(BaseDD& base, uint32_t id);

// Whether the accessory has a clip, and its four corners (false and the corners untouched
// without a clip, or when the accessory is gone). The base is left unlocked.
bool LireClip(BaseDD& base, uint32_t id, Coins& coins);

// The corner nearest to p (3D distance), and the side (corner i to corner i + 1 modulo 4)
// nearest to p (distance to the segment); the first wins on ties.
int32_t CoinProche(const Coins& coins, const XPoint3& p);
int32_t CoteProche(const Coins& coins, const XPoint3& p);

// The clip with corner i at p; with side i moved parallel to itself through p (its two corners to
// their nearest points on the line through p parallel to the side). Each answers whether the
// moved polygon is a clip (IsCoherent: not self-crossing, not concave, at most one pair of
// neighbouring corners together, nearly planar).
bool DeplacerCoin(const Coins& coins, int32_t i, const XPoint3& p, Coins& out);
bool DeplacerCote(const Coins& coins, int32_t i, const XPoint3& p, Coins& out);

// The rectangle parallel to the model's X and Y axes from a to b: a, (a.x, b.y, a.z), b,
// (b.x, a.y, a.z).
Coins Rectangle(const XPoint3& a, const XPoint3& b);

// The clip as a closed frame on the drawing; with the pen of the selection colour when asked.
void Tracer(TDessin* dessin, const Coins& coins, bool selection = false);

// The family of the element erased from the drawing, and drawn; the base left unlocked.
void Effacer(BaseDD& base, TDessin* dessin, uint32_t id);
void Tracer(BaseDD& base, TDessin* dessin, uint32_t id);

// The accessory's family erased, the clip (flag set, four corners) stored, the accessory marked
// modified and its box computed, its family drawn again. False when the accessory is gone.
bool Enregistrer(BaseDD& base, TDessin* dessin, uint32_t id, const Coins& coins);

} // namespace outils_clip2d
