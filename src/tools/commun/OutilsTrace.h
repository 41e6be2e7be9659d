#pragma once
// What the drafting tools (segments, circles, construction points) share: the document settings
// they read at each use, a new element record built in place from those settings with its
// construction history, its regeneration, the pick of the element under a click, and the
// preview drawing of the rubber bands.
//
// An element is built in the room the base hands out at its end (BaseDD::GetNouveau), which stays
// locked until the element is added or given up: the builders unlock the base when they give up,
// and an element they hand back is still locked in the base, not added. Giving up an element that
// was handed back is an Unlock: the room is taken again by the next GetNouveau.

#include "foundation/XPoint3.h"
#include "model/elements/PntC.h"
#include "tools/commun/Chercher.h"

#include <cstdint>
#include <initializer_list>

// The palettes of the drafting settings.
constexpr int16_t kPaletteSegments = 1012;
constexpr int16_t kPaletteCercles = 1013;
constexpr int16_t kPalettePoints = 1047;

// Messages of the general list.
// A segment edit tool's first click found no segment.
constexpr int16_t kMessagePasDeSegment = 158;
// Three points on one line: no circle passes through them.
constexpr int16_t kMessagePointsAlignes = 1385;

class BaseDD;
class Cercle;
class CercleParam;
class ElemBase;
class Fonction;
class Historique;
class PntB;
class PntBParam;
class PreferenceDoc;
class RaccordParam;
class SegParam;
class Segment3;
class TDessin;

// The settings records of the tool's document; every pointer may be null.
struct ReglagesTrace {
    PreferenceDoc* prefs = nullptr;
    SegParam* segment = nullptr;
    CercleParam* cercle = nullptr;
    PntBParam* point = nullptr;
    RaccordParam* raccord = nullptr;
    // New elements keep their construction history (the history switch).
    bool histoire = true;
    // Every history is regenerated after an edit (the automatic regeneration switch).
    bool histoireAuto = false;
    // The snap radius in model units for the tool's drawing.
    double rayon = 0;
};
ReglagesTrace LireReglagesTrace(Fonction& tool);

// New records in the base, set up from the settings (the element settings; for segments and
// circles also their line type, thickness and colour, for points their colour), each with a new
// history of that function and counts in *history. Null (the base unlocked) when the base has no
// room or the history cannot be made. Without settings the element takes the defaults.
Segment3* NouveauSegment(BaseDD* base, SegParam* param, uint32_t function, uint32_t n, uint32_t m,
                         Historique** history);
Cercle* NouveauCercle(BaseDD* base, CercleParam* param, uint32_t function, uint32_t n, uint32_t m,
                      Historique** history);
PntB* NouveauPntB(BaseDD* base, PntBParam* param, uint32_t function, uint32_t n, uint32_t m,
                  Historique** history);

// Regenerates the element from its history; without the history switch the record shrinks to
// the bare element (bareSize bytes) after. False (the base unlocked, the room given up) when the
// regeneration fails.
bool RegenereElement(ElemBase* element, uint32_t bareSize, BaseDD* base, bool histoire);

// The element nearest to p within radius carrying every bit of flags and not excluded by the
// filter; 0 when none. The base is unlocked.
uint32_t ElementProche(BaseDD* base, const XPoint3& p, double radius, uint32_t flags,
                       FiltrePick filtre);
// The constrained point of an element picked at p: its first reference names the element.
PntC PointSurElement(uint32_t id, const XPoint3& p);

// Adds the element as the first of an operation whose undo snapshot the caller took already
// (BaseDD::ReserveData): the function counter moves on as for a first addition, and no second
// snapshot is taken. The base stays locked.
int16_t AjouterApresSnapshot(BaseDD* base, ElemBase* element);

// The preview of a rubber band: the element drawn with the preview flag, line type and thickness
// 0 for the elements that have them, never added.
void TracerApercu(ElemBase* element, TDessin* dessin);

// The families of the elements erased (or drawn) within one drawing pass; an OpenGL device
// redraws from its display lists, so nothing is erased there. The base is unlocked.
void TracerFamilles(BaseDD* base, TDessin* dessin, std::initializer_list<uint32_t> ids,
                    bool effacer);
