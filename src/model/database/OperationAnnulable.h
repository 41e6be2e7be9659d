#pragma once
// One undo snapshot for one operation: taken at the start, and the snapshot switch held while
// the operation runs, so that the elements the operation adds do not take snapshots of their
// own (each would leave one more undo step that changes nothing, or a step that undoes half of
// the operation). The switch is put back on every way out.

#include "model/database/BaseDD.h"

#include <cstdint>

class OperationAnnulable {
public:
    explicit OperationAnnulable(BaseDD* base) : fBase(base), fAvant(base->GetSnapshotSwitch()) {
        fBase->ReserveData();
        fBase->SetSnapshotSwitch(1);
    }
    ~OperationAnnulable() { fBase->SetSnapshotSwitch(fAvant); }
    OperationAnnulable(const OperationAnnulable&) = delete;
    OperationAnnulable& operator=(const OperationAnnulable&) = delete;

private:
    BaseDD* fBase;
    uint8_t fAvant;
};
