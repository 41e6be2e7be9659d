/*
 * Reshapes two blocks so that they meet at a corner, then hides the two joining faces unless told
 * to keep them visible.
 */
#include "model/elements/RaccordL.h"

#include "model/database/BaseDD.h"
#include "model/services/BlocServices.h"

int16_t RaccordL::ExecuteHistos() {
    VerrouBase garde(GetBase());
    ElemBase* first = GetPere();
    ElemBase* second = GetMere();
    if (!first || !second) return -1;
    int16_t face1 = GetFace1();
    int16_t face2 = GetFace2();
    // Both sets of corners are read before the intersection changes the blocks; GarderCoins and
    // NoterSiRetourne need them afterwards.
    const CoinsBloc avant1 = CoinsDeReference(*first);
    const CoinsBloc avant2 = CoinsDeReference(*second);
    if (!gBlocServices->IntersectionBlocL(*first, *second, &face1, &face2)) return -1;
    GarderCoins(*first, avant1);
    GarderCoins(*second, avant2);
    NoterSiRetourne(*first, avant1);
    NoterSiRetourne(*second, avant2);
    SetFace1(face1);
    SetFace2(face2);
    if (!Is(kVisibleRaccord)) {
        // Only the low byte picks the face: 0x0103 hides face 3.
        gBlocServices->VisibiliteFaceOFF(*first, int16_t(face1 & 0xFF));
        gBlocServices->VisibiliteFaceOFF(*second, int16_t(face2 & 0xFF));
    }
    first->Modified();
    second->Modified();
    TuerOuverturesHorsBloc(*first);
    TuerOuverturesHorsBloc(*second);
    return 0;
}
