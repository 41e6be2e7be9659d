/*
 * Opens an undo step on a base and closes it, carrying the step's saved state from one end to the
 * other.
 */
#include "model/database/EtapeAnnulable.h"

#include <utility>

EtapeAnnulable::EtapeAnnulable(BaseDD* base, std::string nom) : fBase(base) {
    if (!fBase) return;
    fAvant = fBase->GetSnapshotSwitch();
    // Must come before the switch is raised, which would make ReserveData return without a
    // snapshot.
    fBase->ReserveData(fEtat, std::move(nom));
    fBase->SetSnapshotSwitch(1);
    ++fBase->fEtapesOuvertes;
}

EtapeAnnulable::~EtapeAnnulable() {
    if (!fBase) return;
    --fBase->fEtapesOuvertes;
    fBase->SetSnapshotSwitch(fAvant);
    fBase->ValiderData(fEtat);
}

void EtapeAnnulable::Abandonner() {
    if (fBase) fBase->AbandonnerData(fEtat);
}
