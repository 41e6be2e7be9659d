#pragma once
// The working planes that the consistency repair (BaseDD::CleanUp) checks in two owned lists of
// the database: the saved drawings and the work environments. Their records install the readers
// and writers of their working plane; until they do, no record is checked.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

class ElemListe;

struct AccesPlanTravail {
    // The record's working plane (origin and normal); false when it has none to give.
    bool (*lire)(ElemListe& record, XPoint3& origine, XVecteur3& normale) = nullptr;
    // Gives the record that working plane.
    void (*ecrire)(ElemListe& record, const XPoint3& origine, const XVecteur3& normale) = nullptr;
};

// The records of the saved drawings ('DRAW') and of the work environments ('ENVI').
extern AccesPlanTravail gPlanDessin;
extern AccesPlanTravail gPlanEnvironnement;
// Tests: nothing installed.
void ResetCleanUpHooks();
