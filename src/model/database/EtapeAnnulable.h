#pragma once
// One undo step for one operation. On construction the step's snapshot is taken
// (BaseDD::ReserveData) and the snapshot switch is held on while the operation runs, so that the
// elements the operation adds take no snapshots of their own (each would leave one more undo
// step that changes nothing, or a step that undoes half of the operation): while a step is open,
// no first addition (AjouterElement) lets the switch go. On destruction, on every way out, the
// switch is put back as it was and the step is closed.
//
// An operation that finds it changed nothing abandons its step: no empty step is left, and the
// undo slots, the undo and redo counts and the base's modified flag are as before.
//
// A step opened while another is open (the switch already held) takes no snapshot: the enclosing
// step covers it, and abandoning the inner one changes nothing.
//
// The step may carry a name (the command's menu name), which the base keeps with its snapshot for
// an "Undo <name>" menu text (BaseDD::GetNomUndo, GetNomRedo).

#include "model/database/BaseDD.h"

#include <cstdint>
#include <string>

class EtapeAnnulable {
public:
    // A null base: a step that does nothing.
    explicit EtapeAnnulable(BaseDD* base, std::string nom = {});
    ~EtapeAnnulable();
    EtapeAnnulable(const EtapeAnnulable&) = delete;
    EtapeAnnulable& operator=(const EtapeAnnulable&) = delete;

    // The operation changed nothing: the step's snapshot is taken back now.
    void Abandonner();
    // Whether the step took a snapshot of its own (false inside an enclosing step or for a base
    // that keeps no snapshots), and the snapshot's code (0, or the copy's error).
    bool EstPris() const { return fEtat.pris; }
    OSErr GetCode() const { return fEtat.code; }

private:
    BaseDD* fBase;
    uint8_t fAvant = 0;
    BaseDD::EtatUndo fEtat;
};
