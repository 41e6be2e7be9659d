/*
 * Hides edges, then marks the father modified only on success.
 */
#include "model/Raccord0.h"

#include "model/BaseDD.h"

int16_t Raccord0::ExecuteHistos() {
    VerrouBase garde(GetBase());
    if (!CacherAretesMere()) return -1;
    GetPere()->Modified();
    return 0;
}
