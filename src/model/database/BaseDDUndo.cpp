// Undo and redo of a database: snapshots of the element list, taken before an operation changes
// the model and exchanged with the live records, in four slots that turn.

#include "model/database/BaseDD.h"

#include "foundation/TMemo.h"
#include "model/elements/ElemBase.h"
#include "model/services/Questions.h"

#include <new>
#include <string>
#include <utility>

namespace {

// Message of a snapshot that could not be taken.
constexpr int16_t kMessageSnapshot = 3;

} // namespace

OSErr BaseDD::ReserveData() {
    EtatUndo etat;
    const OSErr err = ReserveData(etat, {});
    ValiderData(etat);
    return err;
}

OSErr BaseDD::ReserveData(EtatUndo& etat, std::string nom) {
    etat = EtatUndo();
    if (fSnapshotSwitch == 1) return 0;
    if (!fKeepUndo) return etat.code = -1;
    etat.pris = true;
    etat.nbUndo = fNbUndo;
    etat.nbRedo = fNbRedo;
    etat.lache = fUndoLache;
    etat.modifie = Liste::IsModified();
    // Every slot holds a step to undo: the oldest is let go.
    if (fNbUndo >= kNbUndo) fUndoLache = true;
    // Slot 3 holds the oldest snapshot, or after an undo the records undone: once it is gone
    // there is nothing to redo, whatever becomes of the new snapshot. It is set aside until the
    // step is kept.
    etat.sorti = fUndo[kNbUndo - 1];
    etat.nomSorti = std::move(fNomUndo[kNbUndo - 1]);
    for (int i = kNbUndo - 1; i > 0; --i) {
        fUndo[i] = fUndo[i - 1];
        fNomUndo[i] = std::move(fNomUndo[i - 1]);
    }
    fUndo[0] = nullptr;
    fNomUndo[0] = std::move(nom);
    fNbRedo = 0;

    auto* snapshot = new (std::nothrow) Liste;
    if (!snapshot) return etat.code = -1;
    if (snapshot->IListe(kTypeUndo, nullptr, 10) != 0) {
        delete snapshot;
        return etat.code = -1;
    }
    fUndo[0] = snapshot;
    // The records only: a plain list has none of the base's owned lists to receive.
    OSErr err = Liste::LClone(snapshot);
    Modified(1);
    if (err) {
        delete snapshot;
        fUndo[0] = nullptr;
        Question1(kMessageSnapshot, "");
    } else {
        etat.cliche = snapshot;
        if (fNbUndo < kNbUndo) ++fNbUndo;
    }
    return etat.code = err;
}

void BaseDD::ValiderData(EtatUndo& etat) {
    delete etat.sorti;
    etat = EtatUndo();
}

void BaseDD::AbandonnerData(EtatUndo& etat) {
    if (!etat.pris) return;
    if (fUndo[0] != etat.cliche) {
        ValiderData(etat);
        return;
    }
    delete fUndo[0];
    for (int i = 0; i < kNbUndo - 1; ++i) {
        fUndo[i] = fUndo[i + 1];
        fNomUndo[i] = std::move(fNomUndo[i + 1]);
    }
    fUndo[kNbUndo - 1] = etat.sorti;
    fNomUndo[kNbUndo - 1] = std::move(etat.nomSorti);
    fNbUndo = etat.nbUndo;
    fNbRedo = etat.nbRedo;
    fUndoLache = etat.lache;
    // Only the base's own flag: the owned lists keep theirs.
    if (!etat.modifie) Liste::Modified(0);
    etat = EtatUndo();
}

const std::string& BaseDD::GetNomUndo() const {
    static const std::string kAucun;
    return IsUndoable() ? fNomUndo[0] : kAucun;
}

const std::string& BaseDD::GetNomRedo() const {
    static const std::string kAucun;
    return IsRedoable() ? fNomUndo[kNbUndo - 1] : kAucun;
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
    std::string nom = std::move(fNomUndo[0]);
    for (int i = 0; i < kNbUndo - 1; ++i) {
        fUndo[i] = fUndo[i + 1];
        fNomUndo[i] = std::move(fNomUndo[i + 1]);
    }
    fUndo[kNbUndo - 1] = undone;
    fNomUndo[kNbUndo - 1] = std::move(nom);
    --fNbUndo;
    ++fNbRedo;
}

void BaseDD::Redo(TKorDoc*) {
    if (!IsRedoable()) return;
    Liste* redone = fUndo[kNbUndo - 1];
    std::string nom = std::move(fNomUndo[kNbUndo - 1]);
    for (int i = kNbUndo - 1; i > 0; --i) {
        fUndo[i] = fUndo[i - 1];
        fNomUndo[i] = std::move(fNomUndo[i - 1]);
    }
    fUndo[0] = redone;
    fNomUndo[0] = std::move(nom);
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
