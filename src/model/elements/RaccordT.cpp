/*
 * Reshapes the first block against the second, which is never marked modified here.
 */
#include "model/elements/RaccordT.h"

#include "model/database/BaseDD.h"
#include "model/services/BlocServices.h"

int16_t RaccordT::ExecuteHistos() {
    VerrouBase garde(GetBase());
    ElemBase* first = GetPere();
    ElemBase* second = GetMere();
    if (!first || !second) return -1;
    // Read before the intersection changes the block, for GarderCoins and NoterSiRetourne.
    const CoinsBloc avant = CoinsDeReference(*first);
    if (!gBlocServices->IntersectionBlocT(*first, *second, GetFace1(), GetFace2())) return -1;
    GarderCoins(*first, avant);
    NoterSiRetourne(*first, avant);
    CacherAretesMere();
    first->Modified();
    TuerOuverturesHorsBloc(*first);
    return 0;
}
