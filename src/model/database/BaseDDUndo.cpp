// Undo and redo of a database: snapshots of the element list, taken before an operation changes
// the model and exchanged with the live records, in four slots that turn.

#include "model/database/BaseDD.h"

#include "foundation/TMemo.h"
#include "model/elements/ElemBase.h"
#include "model/services/Questions.h"

#include <new>

namespace {

// Message of a snapshot that could not be taken.
constexpr int16_t kMessageSnapshot = 3;

} // namespace

OSErr BaseDD::ReserveData() {
    if (fSnapshotSwitch == 1) return 0;
    if (!fKeepUndo) return -1;
    // Slot 3 holds the oldest snapshot, or after an undo the records undone: once it is gone
    // there is nothing to redo, whatever becomes of the new snapshot.
    delete fUndo[3];
    for (int i = kNbUndo - 1; i > 0; --i)
        fUndo[i] = fUndo[i - 1];
    fUndo[0] = nullptr;
    fNbRedo = 0;

    auto* snapshot = new (std::nothrow) Liste;
    if (!snapshot) return -1;
    if (snapshot->IListe(kTypeUndo, nullptr, 10) != 0) {
        delete snapshot;
        return -1;
    }
    fUndo[0] = snapshot;
    // The records only: a plain list has none of the base's owned lists to receive.
    OSErr err = Liste::LClone(snapshot);
    Modified(1);
    if (err) {
        delete snapshot;
        fUndo[0] = nullptr;
        Question1(kMessageSnapshot, "");
    } else if (fNbUndo < kNbUndo) {
        ++fNbUndo;
    }
    return err;
}

void BaseDD::PermuteData() {
    Liste* snapshot = fUndo[0];
    if (!snapshot) return;
    Unlock();
    Echanger(*snapshot);
    Unlock();
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        GetElem(id)->SetBase(this);
    Unlock();
    fReconstruireModele = 1;
    Modified(1);
}

void BaseDD::Undo(TKorDoc*) {
    if (!IsUndoable()) return;
    PermuteData();
    Liste* undone = fUndo[0];
    for (int i = 0; i < kNbUndo - 1; ++i)
        fUndo[i] = fUndo[i + 1];
    fUndo[kNbUndo - 1] = undone;
    --fNbUndo;
    ++fNbRedo;
}

void BaseDD::Redo(TKorDoc*) {
    if (!IsRedoable()) return;
    Liste* redone = fUndo[kNbUndo - 1];
    for (int i = kNbUndo - 1; i > 0; --i)
        fUndo[i] = fUndo[i - 1];
    fUndo[0] = redone;
    ++fNbUndo;
    --fNbRedo;
    PermuteData();
}

bool BaseDD::IsUndoable() const {
    return fKeepUndo && fUndo[0] && fNbUndo != 0;
}

bool BaseDD::IsRedoable() const {
    return fKeepUndo && fNbRedo != 0;
}
