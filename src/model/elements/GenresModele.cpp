/*
 * Fills the type-code table with groups and joins, trying each entry even after a refusal and
 * merging the refusals into one answer.
 */
#include "model/elements/GenresModele.h"

#include "model/elements/ElemTypeTable.h"
#include "model/elements/Groupe.h"
#include "model/elements/Raccord0.h"
#include "model/elements/RaccordL.h"
#include "model/elements/RaccordT.h"

OSErr EnregistrerGenresModele() {
    int16_t err = 0;
    err = int16_t(err | ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Groupe>(Groupe::kType)));
    err = int16_t(err |
                  ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<RaccordL>(RaccordL::kType)));
    err = int16_t(err |
                  ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<RaccordT>(RaccordT::kType)));
    // Registered under kTypeFichier, the code of its records, which may differ from the type its
    // elements answer.
    err = int16_t(
        err | ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Raccord0>(Raccord0::kTypeFichier)));
    return err ? OSErr(-1) : OSErr(0);
}
