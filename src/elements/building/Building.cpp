/*
 * Connects the building elements to the rest of the program by filling shared tables: a service
 * hook, two room detector callbacks and the type table. Reset undoes the hooks and callbacks but
 * leaves the registered kinds alone.
 */
#include "elements/building/Building.h"

#include "elements/building/Accessoire3D.h"
#include "elements/building/Action.h"
#include "elements/building/BatimentServices.h"
#include "elements/building/Bloc.h"
#include "elements/building/BlocServicesBatiment.h"
#include "elements/building/DialoguesBatiment.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "hidden/GenresResultat.h"
#include "model/elements/ElemTypeTable.h"

namespace {

// Lives at namespace scope because the hook table receives its address.
BlocServicesBatiment gBlocServicesBatiment;

} // namespace

OSErr LaunchBuilding() {
    gBlocServices.Install(&gBlocServicesBatiment);
    // Every block bounds the automatic rooms; its interior is cut out of the room's surface.
    gGenresResultat.isGoodForRoomDetector = [](const ElemBase&) {
        return Bloc::IsGoodForRoomDetector();
    };
    gGenresResultat.filtrerRoomDetector = [](const ElemBase& bloc, PersFace& surface) {
        // An element that is not a Bloc gives a null cast and leaves the surface untouched.
        if (auto* b = dynamic_cast<const Bloc*>(&bloc)) b->FiltrerRoomDetector(surface);
    };
    MarkHook(Hook::kGenresRoomDetector, true);
    // Each result is held until the end, so one refused kind does not keep the later ones from
    // registering.
    const OSErr bloc = ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Bloc>(Bloc::kType));
    const OSErr ouverture = ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Ouv>(Ouv::kType));
    const OSErr maillage = EnregistrerMultiFace();
    const OSErr action = ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Action>(Action::kType));
    const OSErr accessoires = EnregistrerAccessoires();
    return OrErr({bloc, ouverture, maillage, action, accessoires});
}

void ResetBuildingServices() {
    gBlocServices.Reset();
    gBatimentServices.Reset();
    gDialoguesBatiment.Reset();
    gGenresResultat.isGoodForRoomDetector = nullptr;
    gGenresResultat.filtrerRoomDetector = nullptr;
    // Keeps the mark in step with the callbacks just cleared.
    MarkHook(Hook::kGenresRoomDetector, false);
    ResetMultiFace();
    ResetActionSegment();
    ResetAccessoires();
}
