/*
 * Finds the lowest ID among the erased styles, so that a new style can take its place.
 */
#include "model/lists/ListeStyles.h"

uint32_t ListeStyles::PremierEfface() {
    uint32_t efface = 0;
    for (uint32_t id = 1; id <= GetNbElem() && !efface; ++id) {
        ElemListe* rec = GetElement(id);
        if (rec && rec->EstEffacable()) efface = id;
    }
    Unlock();
    return efface;
}
