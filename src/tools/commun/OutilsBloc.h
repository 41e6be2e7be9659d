#pragma once
// What the block creation tools share: the document settings they read at each use, the
// work-plane normal they record, a block record built in place from the block settings with its
// construction history, and the look-up of the block nearest to a click.
//
// A block is built in the room the base hands out at its end (BaseDD::GetNouveau), which stays
// locked until the block is added or given up: NouveauBloc and RegenereBloc unlock the base when
// they give up, and a block they hand back is still locked in the base, not added.

#include "foundation/XPoint3.h"
#include "model/elements/PntC.h"

#include <cstdint>

// The palette of the block settings.
constexpr int16_t kPaletteBloc = 1003;

class BaseDD;
class Bloc;
class BlocParam;
class ElemBase;
class Fonction;
class Historique;
class PreferenceDoc;
class RaccordParam;
class TDessin;

// The settings records of the tool's document; every pointer may be null.
struct ReglagesBloc {
    PreferenceDoc* prefs = nullptr;
    BlocParam* bloc = nullptr;
    RaccordParam* raccord = nullptr;
    // New elements keep their construction history (the history switch).
    bool histoire = true;
    // The snap radius in model units for the tool's drawing.
    double rayon = 0;
};
ReglagesBloc LireReglagesBloc(Fonction& tool);

// The drawing's work-plane normal scaled to 1000 as a vector constrained point; the plane's
// origin through origin when given. Without a drawing: the world vertical, origin at 0.
PntC NormalePlanTravail(TDessin* dessin, XPoint3* origine = nullptr);
// A free constrained point at p.
PntC PointLibre(const XPoint3& p);

// The record size of a block with a history of n points and m parameters.
uint32_t TailleBloc(uint32_t n, uint32_t m);
// A new block record in the base set up from the block settings (IBloc, the settings' block
// long and colour) with a new history of that function and counts in *history. Null when the
// base has no room or the history cannot be made.
Bloc* NouveauBloc(BaseDD* base, BlocParam* param, uint32_t function, uint32_t n, uint32_t m,
                  Historique** history);
// Regenerates the block from its history; without the history switch the history is dropped
// after. False (the base unlocked, the room given up) when the regeneration fails.
bool RegenereBloc(Bloc* block, BaseDD* base, bool histoire);

// Fills the history of a wall drawn from p1 to p2 (3 points, 7 parameters): the two points, the
// work-plane normal, then width, base elevation, height, reference line, length, vertical
// switch and tilt angle (degrees times 100) from the settings.
void RemplirHistoireMur(Historique* h, const PntC& p1, const PntC& p2, const PntC& normale,
                        BlocParam* param);

// The block nearest to p within radius that carries every bit of flags (by default pickable,
// displayed and selectable); 0 when none.
uint32_t BlocProche(BaseDD* base, const XPoint3& p, double radius, uint32_t flags = 0x87E2);

// The area of a block's bottom outline seen from above (its footprint in plan), in square model
// units. Where several blocks lie under a click alike (a wall standing in a slab drawn on the
// same corners with the same height), the one of the smaller footprint is the one clicked: the
// wall rather than the slab or the larger block around it.
double AirePlanBloc(const Bloc& block);

// The reference-line swap of the block tools: the block settings' reference line steps
// 1 -> 2 -> 3 -> 1; any other value stays.
int32_t ReferenceSuivante(int32_t reference);
void SwapReferenceBloc(Fonction& tool);

// A slab block of the tool's function number: its first constrained points given, then the
// work-plane part. With between (the block spans from the work plane to the points) a free point
// at the work plane's origin, the normal, and the vertical switch as its one parameter;
// otherwise the normal, then base elevation, height and vertical switch. Built in a new record,
// regenerated, still locked and not added; null (the base unlocked) when it cannot be made.
Bloc* CalculDalle(Fonction& tool, const PntC* points, uint32_t count, bool between);

// The corner numbers of a wall end: corners 1, 2, 5 and 6 lie at end face 1.
bool CoinDeFace1(int16_t corner);
