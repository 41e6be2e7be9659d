#pragma once
// The work environments of a document (list type 'ENVI', chunk 'ENV1'): named snapshots of a
// view's scale, camera, projection and working plane (EnvironnementTrv.h). The perspective
// settings name one by its ID.

#include "foundation/FourCC.h"
#include "foundation/ListeTrier.h"

#include <cstdint>

class EnvironnementTrv;

class EnvListe : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("ENVI");
    static constexpr uint32_t kTag = FourCC("ENV1");
    // Question asked when a new environment's name is already taken (OK replaces its contents).
    static constexpr int16_t kQuestionNomPris = 220;

    EnvListe() = default;

    // The environment of that ID that is not erased; null otherwise (the list is locked once).
    EnvironnementTrv* GetEnvironnement(uint32_t id);

    // Adds an environment made from the document's current view (the drawing of its main view),
    // named through the name dialog (message 404 proposed); a cancelled dialog adds nothing.
    // When an environment that is not erased has that name, question 220 is asked: OK gives
    // that environment the new contents; either way the answer is its ID. Otherwise the first
    // erased environment takes the new contents and keeps its ID, or a new one is appended.
    // The list is marked modified. Answers the ID, 0 when nothing was added or no room could be
    // had.
    uint32_t DialAdd(TKorDoc* doc) override;
    // Steps after the dialog: the contents put into the first erased environment (keeping its
    // ID) or appended. Answers the ID, 0 when no room could be had.
    uint32_t Placer(const EnvironnementTrv& env);

    // The list chunk: the environments read replace those held only when the whole chunk reads.
    OSErr ReadListe(TKorFile* file) override;

    int32_t GetValeur() const { return fValeur; }
    void SetValeur(int32_t v) { fValeur = v; }

private:
    int32_t fValeur = 0; // kept with the list, 0 when made
};
