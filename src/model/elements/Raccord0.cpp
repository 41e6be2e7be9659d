/*
 * Regeneration runs CacherAretesMere and marks the father modified only on success.
 */
#include "model/elements/Raccord0.h"

#include "model/database/BaseDD.h"

int16_t Raccord0::ExecuteHistos() {
    VerrouBase garde(GetBase());
    if (!CacherAretesMere()) return -1;
    GetPere()->Modified();
    return 0;
}
