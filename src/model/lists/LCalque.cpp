/*
 * Stores, edits and adds layers. Saving folds a layer's state, erased mark and displayable mark
 * into one 16-bit code, which reading takes apart again. The list gains a layer from a name, from
 * a copied layer or through a dialog; the copying route first looks for a layer of the same name,
 * and the dialog route takes the place of the first erased layer before it extends the list.
 */
#include "model/lists/LCalque.h"

#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/services/Questions.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

ECalque::CalqueDialog ECalque::gCalqueDialog = nullptr;

ECalque::ECalque() {
    SetTaille(sizeof(ECalque));
}

void ECalque::GetName(std::string& name) const {
    name.assign(fName, strnlen(fName, kNameSize));
}

void ECalque::SetName(std::string_view name) {
    std::memset(fName, 0, kNameSize);
    std::memcpy(fName, name.data(), name.size() < kNameSize ? name.size() : kNameSize);
}

bool ECalque::EstAffichable() const {
    return !fEfface && fAffichable;
}

int16_t ECalque::Effacer() {
    if (fOccupation != 0) return 0;
    fEfface = 1;
    return 1;
}

void ECalque::GetNameForTri(std::string& text, int16_t key) const {
    // Right alignment makes plain text order follow numeric order for sizes that are not negative:
    // 950 gets one more leading space than 1200 and so sorts before it.
    if (key == 4 || key == 5) {
        char buffer[16];
        int n = std::snprintf(buffer, sizeof buffer, "%12" PRId32, fOccupation);
        text.assign(buffer, n > 0 ? size_t(n) : 0);
        return;
    }
    GetName(text);
}

uint8_t ECalque::Edit(TKorDoc* doc) {
    if (!gCalqueDialog) return 0;
    std::string name;
    GetName(name);
    if (!gCalqueDialog(doc, name) || name.empty()) return 0;
    SetName(name);
    return 1;
}

OSErr ECalque::Read(TKorFile* file) {
    int32_t n = int32_t(kNameSize);
    OSErr err = file->Read(fName, &n);
    if (!err && n != int32_t(kNameSize)) err = kErrEndOfFile;
    int16_t code = 0;
    // The second read runs even if the first failed. The codes are OR-ed, so non-zero means
    // failure but need not equal either code.
    err = OSErr(err | file->Read(&code));
    if (err) return err;
    // A hidden layer that is not displayable is stored as 3 + 8 = 11; the test finds the 8, and 11
    // - 8 gives back state 3.
    if (code & kNonAffichable) {
        fState = int16_t(code - kNonAffichable);
        fAffichable = 0;
    } else {
        fState = code;
        fAffichable = 1;
    }
    fEfface = fState == kEfface ? 1 : 0;
    return 0;
}

OSErr ECalque::Write(TKorFile* file) {
    fName[kNameSize - 1] = 0;
    int32_t n = int32_t(kNameSize);
    // An erased layer is written as 4 alone, so its previous state and displayable mark do not
    // survive saving.
    int16_t code =
        fEfface ? int16_t(kEfface) : (fAffichable ? fState : int16_t(fState + kNonAffichable));
    return OrErr({file->Write(fName, &n), file->Write(&code)});
}

uint32_t LCalque::AddECalque(std::string_view name) {
    ECalque* layer = Nouveau<ECalque>();
    if (!layer) return 0;
    layer->SetName(name);
    return AjouterNouveau();
}

uint32_t LCalque::AddElem(const ECalque* from) {
    if (!from) return 0;
    std::string name;
    from->GetName(name);
    if (uint32_t id = GetNamedElementIndex(name, 1)) return id;
    ECalque* layer = Nouveau<ECalque>();
    if (!layer) return 0;
    layer->SetName(name);
    layer->SetState(from->GetState());
    return AjouterNouveau();
}

uint32_t LCalque::DialAdd(TKorDoc* doc) {
    uint32_t id = 0;
    for (uint32_t i = 1; i <= GetNbElem(); ++i) {
        ElemListe* layer = GetElement(i);
        if (layer && layer->EstEffacable()) {
            id = i;
            break;
        }
    }
    Unlock();
    bool reuse = id != 0;
    // With five layers and the third erased, id is 3; with none erased it is 6.
    if (!reuse) id = GetNbElem() + 1;

    ECalque layer;
    layer.SetName(FormatKorMessage(232, int32_t(id)));
    if (!layer.Edit(doc)) return 0;
    if (ExisteElem(&layer)) {
        Unlock();
        std::string name;
        layer.GetName(name);
        Question1(222, name);
        return 0;
    }
    Unlock();
    if (reuse) {
        auto* slot = static_cast<ECalque*>(GetElement(id));
        if (!slot) {
            Unlock();
            return 0;
        }
        *slot = layer;
        // The assignment overwrites the whole slot with the temporary layer, so the ID is set
        // after it, to match the position.
        slot->SetID(id);
        Modified(1);
    } else {
        id = Ajouter(&layer);
    }
    Unlock();
    return id;
}

OSErr LCalque::ReadListe(TKorFile* file) {
    return ReadChunkOf<ECalque>(file, uint32_t(ECalque::kDiskSize));
}
