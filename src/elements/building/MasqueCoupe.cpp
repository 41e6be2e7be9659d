/*
 * Sends an element's masks down one of three paths, settled by a single test of its volume.
 */
#include "elements/building/MasqueCoupe.h"

#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "model/elements/ElemBase.h"

void CreeMasqueParTranches(const ElemBase& element, PrmPers& prm) {
    // The section is dereferenced at once, so prm must already hold one.
    const PrmCoupe& coupe = *prm.GetCoupe();
    const int32_t code = coupe.IsOpaque(element.GetVolume());
    if (code == kVI) return;
    if (code == kCA) {
        element.CreeMasqueSansCoupe(prm);
        return;
    }
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        if (coupe.IsOpaque(i)) element.CreeMasqueInterCoupe(prm, i);
}
