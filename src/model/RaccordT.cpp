/*
 * Intersects the father and mother blocks on their chosen faces, then hides edges; failure leaves
 * the father unmarked.
 */
#include "model/RaccordT.h"

#include "model/BaseDD.h"
#include "model/BlocServices.h"

int16_t RaccordT::ExecuteHistos() {
    VerrouBase garde(GetBase());
    ElemBase* first = GetPere();
    ElemBase* second = GetMere();
    if (!first || !second) return -1;
    if (!gBlocServices->IntersectionBlocT(*first, *second, GetFace1(), GetFace2())) return -1;
    CacherAretesMere();
    first->Modified();
    return 0;
}
