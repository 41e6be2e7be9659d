#pragma once
// What the opening tools share: the document settings they read at each use, an opening built in
// place in a new record of the base with its construction history and regenerated, the test that
// tells whether the outline of an opening lies in its block (the rubber band draws what it keeps),
// and the addition of a new opening with the redraw of its block.
//
// Locks follow the block tools (OutilsBloc.h): an opening handed back by NouvelleOuv or
// RegenereOuv lies in the room at the end of the base, still locked, not added; when they give up
// they unlock the base and the room is given up.

#include "foundation/XPoint3.h"

#include <cstdint>

// The palette of the opening settings.
constexpr int16_t kPaletteOuv = 1004;

class BaseDD;
class Bloc;
class ElemBase;
class Fonction;
class Historique;
class HuiParam;
class Ouv;
class OuvParam;
class PreferenceDoc;
class TDessin;

// The settings records of the tool's document; every pointer may be null.
struct ReglagesOuv {
    PreferenceDoc* prefs = nullptr;
    OuvParam* ouv = nullptr;
    HuiParam* hui = nullptr;
    // New elements keep their construction history (the history switch).
    bool histoire = true;
    // Every history is regenerated after an edit (the automatic history switch).
    bool autoHistoire = false;
    // The snap radius in model units for the tool's drawing.
    double rayon = 0;
};
ReglagesOuv LireReglagesOuv(Fonction& tool);

// The living block (opening) of that ID, or null; the base stays locked when one is answered.
Bloc* BlocVivant(BaseDD& base, uint32_t id);
Ouv* OuvVivante(BaseDD& base, uint32_t id);

// The record size of an opening with a history of n points and m parameters.
uint32_t TailleOuv(uint32_t n, uint32_t m);
// A new opening record in block `bloc` (its ID): built in place, the block's common attributes,
// the block as its father, the without-reveal switch of the settings, and a new history of that
// function and counts in *history. Null (the base unlocked) when the block is gone, the base has
// no room or the history cannot be made.
Ouv* NouvelleOuv(BaseDD* base, uint32_t bloc, OuvParam* param, uint32_t function, uint32_t n,
                 uint32_t m, Historique** history);
// Regenerates the opening from its history; without the history switch the history is dropped
// after. False (the base unlocked) when the regeneration fails.
bool RegenereOuv(Ouv* ouv, BaseDD* base, bool histoire);

// Whether some of the opening's outline (its front and back outlines and the four edges across
// the wall) lies in the stone of the block: the outline is cut by the block's volume, its holes
// counted, and what lies inside is kept. With a drawing the part kept is drawn as one path (the
// opening's rubber band). Works in buffers on the stack: nothing is allocated.
bool ContourDansBloc(const Bloc& bloc, const Ouv& ouv, TDessin* dessin);

// Adds the new opening (the first element of its operation, with an undo snapshot) to block
// `bloc`: the block's family erased, the opening added, the block's children chained again and
// the family drawn, then the meshes hanging on the block rebuilt. Answers the opening's ID, 0
// when it could not be added. The base is unlocked.
uint32_t AjouterOuverture(BaseDD& base, Ouv* ouv, uint32_t bloc, TDessin* dessin);

// Draws the family of element id in one drawing pass (erases it with efface); nothing when it
// is gone.
void TracerFamille(BaseDD& base, TDessin* dessin, uint32_t id, bool efface = false);
