#pragma once
// What the contour, room and text tools share: the document settings they read at each use, a
// contour or room record built in place with the room for its outline and its construction
// history, the contour settings given to it, its regeneration, the pick of the contour under a
// click, and the drawing of previews and of changed families.
//
// An element is built in the room the base hands out at its end (BaseDD::GetNouveau), which stays
// locked until the element is added or given up: the builders unlock the base when they give up,
// and an element they hand back is still locked in the base, not added. Giving up an element that
// was handed back is an Unlock: the room is taken again by the next GetNouveau.

#include "foundation/XPoint3.h"
#include "tools/commun/Chercher.h"

#include <cstdint>
#include <initializer_list>

class BaseDD;
class Contour;
class ContourParam;
class ElemBase;
class ElemParam;
class Fonction;
class Historique;
class PreferenceDoc;
class TDessin;
class TexteParam;
class Texte;

namespace outils_contour {

// The palettes that show the settings of the texts and of the contours.
constexpr int16_t kPaletteTextes = 1023;
constexpr int16_t kPaletteContours = 1048;

// Messages of the general list.
// The text to place is empty: the text tools are not started.
constexpr int16_t kMessageTexteVide = 163;
// A vertex lies off the plane of the contour's first vertices: keep it?
constexpr int16_t kMessageHorsPlan = 224;
// The element keeps its construction history: it cannot be changed in place.
constexpr int16_t kMessageHistorique = 157;

// The settings records of the tool's document; every pointer may be null.
struct Reglages {
    PreferenceDoc* prefs = nullptr;
    ContourParam* contour = nullptr;
    TexteParam* texte = nullptr;
    // New elements keep their construction history (the history switch).
    bool histoire = true;
    // The snap radius in model units for the tool's drawing.
    double rayon = 0;
};
Reglages LireReglages(Fonction& tool);

// A new contour record (a room with piece) in the base: the room of an outline of n points and
// of a history of that function with np constrained points and nr parameters; the common
// attributes of the settings record (null: the defaults), an outline of n points at the origin
// until the history is run, and the history in *history, its counts set. Null (the base
// unlocked) when the base has no room or the history cannot be made.
Contour* NouveauContour(BaseDD* base, bool piece, ElemParam* param, uint32_t n, uint32_t function,
                        uint32_t np, uint32_t nr, Historique** history);

// The contour settings given to a new contour: line type, thickness, colour, interior colour and
// hatch style; closed, the fourth flag and the outline from their switches; filled as asked, with
// the plain fill of its switch when filled. No end symbol. Without settings, the defaults.
void AppliquerReglages(Contour* contour, ContourParam* param, bool rempli);

// Regenerates the contour from its history: a null normal becomes the drawing's work-plane normal;
// without the history switch the history is dropped (the record cut to the bare contour). False
// (the base unlocked, the room given up) when the regeneration fails.
bool Regenere(Contour* contour, BaseDD* base, TDessin* dessin, bool histoire);

// The element nearest to p within radius carrying every display bit and not excluded by the
// filter; 0 when none. The base is unlocked.
uint32_t ElementProche(BaseDD* base, const XPoint3& p, double radius, FiltrePick filtre);

// The contour or room nearest to p within the tool's snap radius (0 when none), for the tools
// that edit contours. When it keeps a construction history and sansHistoire is set, the answer
// is 0 and *historique is set (the user is to be told with message 157).
uint32_t ContourAEditer(Fonction& tool, const XPoint3& p, bool sansHistoire, bool* historique);

// The path from a through p to b drawn as a rubber band.
void TracerCoude(TDessin* dessin, const XPoint3& a, const XPoint3& p, const XPoint3& b);

// The preview of a rubber band: the element drawn with the preview flag, line type and thickness
// 0 and, for a contour, without its fill; never added.
void TracerApercu(ElemBase* element, TDessin* dessin);

// The families of the elements erased (or drawn) within one drawing pass; an OpenGL device
// redraws from its display lists, so nothing is erased there. The base is unlocked.
void TracerFamilles(BaseDD* base, TDessin* dessin, std::initializer_list<uint32_t> ids,
                    bool effacer);

} // namespace outils_contour
