/*
 * Adds section definitions to a document's list, directly or through a dialog, and reads them from
 * their chunk. A new record follows one path: Nouveau gives the room, the caller fills it, and
 * AjouterNouveau makes it an entry and gives its ID, 0 on failure.
 */
#include "model/lists/CoupeListe.h"

#include "model/settings/CoupeParam.h"
#include "model/lists/ElemCoupe.h"
#include "model/settings/PersParam.h"
#include "model/services/Questions.h"
#include "model/settings/ReglagesDoc.h"

#include <string>

int16_t CoupeListe::AddCoupeListe(const char* name, const CoupeParam* param) {
    Unlock();
    auto* coupe = Nouveau<ElemCoupe>();
    if (!coupe) {
        Unlock();
        return -1;
    }
    coupe->IElemCoupe(name, param);
    uint32_t id = AjouterNouveau();
    Unlock();
    return id ? 0 : -1;
}

int16_t CoupeListe::AjouterCoupeDefaut() {
    CoupeParam param;
    return AddCoupeListe("Standard", &param);
}

uint32_t CoupeListe::DialAdd(TKorDoc* doc) {
    ReglagesDoc reglages = GetReglagesDoc(doc);
    CoupeParam scratch;
    // The last source found wins: the defaults, then the document's section parameters, then its
    // current definition.
    if (reglages.fCoupe) scratch = *reglages.fCoupe;
    if (reglages.fPers) {
        if (auto* current = GetElement<ElemCoupe>(uint16_t(reglages.fPers->fCoupe)))
            scratch = current->GetParam();
    }
    Unlock();

    // The new definition is named with the base name dialog of a list entry, not the
    // definition's own dialog; it is added only when the name is confirmed and free.
    ElemCoupe coupe;
    coupe.IElemCoupe("New cut", &scratch);
    if (!coupe.ElemListe::Edit(doc)) return 0;

    std::string name;
    coupe.GetName(name);
    uint32_t id = GetNamedElementIndex(name, 1);
    if (id) {
        Unlock();
        if (Question2(kQuestionNomPris, name) != kQuestionOK) return 0;
        auto* existing = GetElement<ElemCoupe>(id);
        if (existing) {
            // Only the parameters are replaced, so the definition keeps its ID and its name.
            existing->GetParam() = scratch;
            Modified(1);
        } else {
            id = 0;
        }
        Unlock();
        return id;
    }
    Unlock();
    if (auto* rec = Nouveau<ElemCoupe>()) {
        *rec = coupe;
        id = AjouterNouveau();
    }
    Unlock();
    return id;
}

OSErr CoupeListe::ReadListe(TKorFile* file) {
    // The size given is that of one record: its head, then its parameters.
    return ReadChunkOf<ElemCoupe>(file, ElemCoupe::kDiskSizeTete + CoupeParam::kDiskSize);
}
