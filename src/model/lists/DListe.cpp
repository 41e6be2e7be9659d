/*
 * Adds saved drawings to a document's list and reads them from three chunk layouts. Both dialog
 * entry points meet in Ajouter, which edits a local drawing and touches the list only once the
 * dialog is confirmed and the name is free. Each reading method hands ReadChunk a callback that
 * fills one record, so the layouts differ just in the callback, its argument and the record size.
 */
#include "model/lists/DListe.h"

#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/ElemD.h"
#include "model/services/Questions.h"

#include <string>

int16_t DListe::AddDListe(const char* name, TKorDoc* doc) {
    Unlock();
    // Erased drawings count towards the limit, and this path appends without reusing their slots.
    if (GetNbElem() >= kMaxDessins) return -1;
    auto* dessin = Nouveau<ElemD>();
    if (!dessin) {
        Unlock();
        return -1;
    }
    dessin->SetName(name ? name : "");
    dessin->IElemD(doc);
    uint32_t id = AjouterNouveau();
    Unlock();
    return id ? 0 : -1;
}

uint32_t DListe::DialAdd(TKorDoc* doc) {
    return Ajouter(doc, nullptr, false);
}

uint32_t DListe::DialAdd2(TKorDoc* doc, const ElemD* model) {
    return Ajouter(doc, model, true);
}

uint32_t DListe::Ajouter(TKorDoc* doc, const ElemD* model, bool court) {
    Unlock();
    const uint32_t count = GetNbElem();
    if (count >= kMaxDessins) return 0;
    uint32_t libre = 0;
    for (uint32_t id = 1; id <= count && !libre; ++id) {
        if (ElemListe* e = GetElement(id); e && e->EstEffacable()) libre = id;
    }
    Unlock();
    // With 5 drawings of which number 3 is erased, the new ID is 3; with none erased it is 6.
    const uint32_t id = libre ? libre : count + 1;

    ElemD dessin;
    if (model) dessin.SetElemD(model);
    // The copied model may carry an erased mark, which the new drawing must not inherit.
    dessin.SetEfface(0);
    dessin.SetName(FormatKorMessage(kMessageNom, int32_t(id)));
    if (!(court ? dessin.Edit2(doc) : dessin.Edit(doc))) return 0;

    if (ExisteElem(&dessin)) {
        Unlock();
        std::string name;
        dessin.GetName(name);
        Question1(kQuestionNomPris, name);
        return 0;
    }
    Unlock();
    uint32_t answer = 0;
    if (libre) {
        if (auto* slot = GetElement<ElemD>(libre)) {
            slot->SetElemD(&dessin);
            answer = libre;
        }
    } else if (auto* rec = Nouveau<ElemD>()) {
        rec->SetElemD(&dessin);
        answer = AjouterNouveau();
    }
    // A failed insertion leaves the answer 0 and the list unmarked.
    if (answer) Modified(1);
    Unlock();
    return answer;
}

TKorDoc* DListe::GetDocument() const {
    // Neither cast is checked: the list's owner must be a BaseDD, and that database's owner a
    // TKorDoc.
    auto* base = static_cast<BaseDD*>(GetProprietaire());
    return base ? static_cast<TKorDoc*>(base->GetProprietaire()) : nullptr;
}

namespace {

OSErr LireDessin(Liste& into, TKorFile* file, void*) {
    auto* dessin = into.Nouveau<ElemD>();
    if (!dessin) return -1;
    if (OSErr err = dessin->Read(file)) {
        // The record becomes an entry only through AjouterNouveau, so a failed read has to destroy
        // it here.
        dessin->~ElemD();
        return err;
    }
    return into.AjouterNouveau() ? 0 : OSErr(-1);
}

OSErr LireDessin220405(Liste& into, TKorFile* file, void*) {
    auto* dessin = into.Nouveau<ElemD>();
    if (!dessin) return -1;
    if (OSErr err = dessin->Read220405(file)) {
        dessin->~ElemD();
        return err;
    }
    return into.AjouterNouveau() ? 0 : OSErr(-1);
}

OSErr LireDessin260300(Liste& into, TKorFile* file, void* doc) {
    auto* dessin = into.Nouveau<ElemD>();
    if (!dessin) return -1;
    dessin->IElemD(static_cast<TKorDoc*>(doc));
    if (OSErr err = dessin->Read260300(file)) {
        dessin->~ElemD();
        return err;
    }
    return into.AjouterNouveau() ? 0 : OSErr(-1);
}

} // namespace

OSErr DListe::ReadListe(TKorFile* file) {
    return ReadChunk(file, &LireDessin, nullptr, ElemD::kDiskSizeV1);
}

OSErr DListe::ReadListe220405(TKorFile* file) {
    return ReadChunk(file, &LireDessin220405, nullptr, ElemD::kDiskSizeV1);
}

OSErr DListe::ReadListe260300(TKorFile* file) {
    // The document travels as the untyped argument that LireDessin260300 casts back; it is null
    // when the list has no owner.
    return ReadChunk(file, &LireDessin260300, GetDocument(), ElemD::kDiskSize260300);
}
