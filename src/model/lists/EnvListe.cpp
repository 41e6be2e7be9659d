/*
 * Adds work environments to a document's list, finds them by ID and reads their chunk. DialAdd
 * builds one from the current view and lets the user name it, then either overwrites the one that
 * has this name or hands over to Placer, which reuses an erased place before it appends.
 */
#include "model/lists/EnvListe.h"

#include "model/services/DocServices.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/services/Questions.h"

#include <string>

EnvironnementTrv* EnvListe::GetEnvironnement(uint32_t id) {
    auto* env = GetElement<EnvironnementTrv>(id);
    return env && !env->EstEffacable() ? env : nullptr;
}

uint32_t EnvListe::DialAdd(TKorDoc* doc) {
    EnvironnementTrv env;
    env.IEnvironnementTrv(gDocServices->GetDessin(doc), nullptr);
    if (!env.Edit(doc)) return 0;

    uint32_t id = ExisteElem(&env);
    if (id) {
        Unlock();
        std::string name;
        env.GetName(name);
        if (Question2(kQuestionNomPris, name) == kQuestionOK) {
            if (auto* existing = GetElement<EnvironnementTrv>(id)) {
                *existing = env;
                // The assignment also copied the header of the temporary, so the ID is put back;
                // settings and drawings refer to the environment by it.
                existing->SetID(id);
            }
        }
    } else {
        id = Placer(env);
    }
    Modified(1);
    Unlock();
    return id;
}

uint32_t EnvListe::Placer(const EnvironnementTrv& env) {
    Unlock();
    // With IDs 2 and 4 erased, the new contents go into 2 and the list does not grow.
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        auto* slot = GetElement<EnvironnementTrv>(id);
        if (slot && slot->EstEffacable()) {
            *slot = env;
            slot->SetID(id);
            Unlock();
            return id;
        }
    }
    Unlock();
    uint32_t id = 0;
    if (auto* rec = Nouveau<EnvironnementTrv>()) {
        *rec = env;
        rec->SetTaille(sizeof(EnvironnementTrv));
        id = AjouterNouveau();
    }
    Unlock();
    return id;
}

OSErr EnvListe::ReadListe(TKorFile* file) {
    return ReadChunkOf<EnvironnementTrv>(file, EnvironnementTrv::kDiskSize);
}
