#include "elements/building/Building.h"

#include "elements/building/Action.h"
#include "elements/building/BatimentServices.h"
#include "elements/building/Bloc.h"
#include "elements/building/BlocServicesBatiment.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "model/ElemTypeTable.h"

namespace {

BlocServicesBatiment gBlocServicesBatiment;

} // namespace

OSErr LaunchBuilding() {
    SetBlocServices(&gBlocServicesBatiment);
    const OSErr bloc = ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Bloc>(Bloc::kType));
    const OSErr ouverture = ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Ouv>(Ouv::kType));
    const OSErr maillage = EnregistrerMultiFace();
    const OSErr action = ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Action>(Action::kType));
    return OrErr({bloc, ouverture, maillage, action});
}

void ResetBuildingServices() {
    ResetBlocServices();
    ResetBatimentServices();
    ResetMultiFace();
    ResetActionSegment();
}
