#include "elements/building/Building.h"

#include "elements/building/BatimentServices.h"
#include "elements/building/Bloc.h"
#include "elements/building/BlocServicesBatiment.h"
#include "model/ElemTypeTable.h"

namespace {

BlocServicesBatiment gBlocServicesBatiment;

} // namespace

OSErr LaunchBuilding() {
    SetBlocServices(&gBlocServicesBatiment);
    return ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Bloc>(Bloc::kType));
}

void ResetBuildingServices() {
    ResetBlocServices();
    ResetBatimentServices();
}
