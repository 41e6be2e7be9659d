/*
 * Keeps a table of record IDs beside the list, so sorting moves IDs and leaves the records in
 * place. Trier fills the table in ID order, then exchanges entries; GetElementTrier and GetIDRef
 * translate a display position through it. Replaced content drops the table, and GetElementTrier
 * builds it again on demand.
 */
#include "foundation/ListeTrier.h"

#include <cstring>
#include <string>

namespace {

// Lower-case ASCII letters raised, as the standard classification does in the "C" locale,
// whatever locale the program runs in.
void Raise(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
}

} // namespace

ListeTrier::~ListeTrier() {
    DropOrder();
}

void ListeTrier::DropOrder() {
    if (fTri) {
        fTri->UnlockAll();
        delete fTri;
    }
    fTri = nullptr;
}

void ListeTrier::OnContentReplaced() {
    DropOrder();
}

uint32_t ListeTrier::Compacter() {
    // Stops at the first record from the end that must stay, since removing an earlier one would
    // shift the IDs after it.
    for (uint32_t id = GetNbElem(); id > 0; --id) {
        ElemListe* rec = GetElement(id);
        if (!rec || !rec->EstEffacable()) break;
        SupprimeLastElement(id);
    }
    Unlock();
    return 0;
}

void ListeTrier::Trier(int16_t key) {
    // Key 3 leaves fOrdre alone, so the previous key applies again.
    if (key != 3) fOrdre = key;
    if (!fTri) {
        fTri = new Table;
        if (!fTri || fTri->ITable(sizeof(uint32_t))) {
            Unlock();
            DropOrder();
            return;
        }
    } else {
        fTri->UnlockAll();
        fTri->Vider();
    }
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemListe* rec = GetElement(id);
        if (!rec || !rec->EstAffichable()) continue;
        if (!fTri->Ajouter(&id)) {
            Unlock();
            DropOrder();
            return;
        }
    }
    Unlock();
    fTri->UnlockAll();
    bool ascending = fOrdre == 1 || fOrdre == 4;
    bool descending = fOrdre == 2 || fOrdre == 5;
    if (!ascending && !descending) return; // key 0 (and any other): ID order
    uint32_t n = fTri->GetNbElem();
    std::string a;
    std::string b;
    for (uint32_t i = 1; i < n; ++i) {
        for (uint32_t j = i + 1; j <= n; ++j) {
            // fTri is set here, so GetElementTrier reads the partly sorted table and does not call
            // Trier again.
            ElemListe* first = GetElementTrier(i);
            ElemListe* second = GetElementTrier(j);
            if (!first || !second) continue;
            first->GetNameForTri(a, fOrdre);
            second->GetNameForTri(b, fOrdre);
            // The texts are already copied into a and b, so the records can be unlocked before the
            // comparison.
            Unlock();
            Raise(a);
            Raise(b);
            int order = std::strcmp(a.c_str(), b.c_str());
            // Ascending, IDs 1, 2, 3 named c, a, b become 2, 1, 3, then 2, 3, 1. Equal texts are
            // not exchanged.
            if ((order > 0 && ascending) || (order < 0 && descending)) {
                auto* p = static_cast<uint32_t*>(fTri->GetElement(i));
                auto* q = static_cast<uint32_t*>(fTri->GetElement(j));
                uint32_t swap = *p;
                *p = *q;
                *q = swap;
                fTri->UnlockAll();
            }
        }
    }
    Unlock();
    fTri->UnlockAll();
}

ElemListe* ListeTrier::GetElementTrier(uint32_t n) {
    if (!fTri) {
        Trier(3);
        if (!fTri) return GetElement(n);
    }
    auto* entry = static_cast<const uint32_t*>(fTri->GetElement(n));
    if (!entry) return GetElement(n);
    // The ID is copied out before Unlock because entry points into the table.
    uint32_t id = *entry;
    fTri->Unlock();
    return GetElement(id);
}

uint32_t ListeTrier::GetIDRef(uint32_t n) {
    if (!fTri) return n;
    auto* entry = static_cast<const uint32_t*>(fTri->GetElement(n));
    if (!entry) return n;
    uint32_t id = *entry;
    fTri->Unlock();
    return id;
}
