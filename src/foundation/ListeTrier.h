#pragma once
// A persistent list with a display order: the named collections of a document (layers, styles,
// saved drawings, units...) shown sorted in the list pages of the preference windows.
//
// Sort keys: 0 ID order; 1 ascending by name; 2 descending by name; 4 ascending by use count for
// SElemListe records (by name for others); 5 descending likewise; 3 sorts again with the stored
// key. Erased records (and any that EstAffichable refuses) are left out of the order.
//
// Other data refers to these records by ID, so compaction only drops erased records at the end.

#include "foundation/Liste.h"

class ListeTrier : public Liste {
public:
    ListeTrier() = default;
    ~ListeTrier() override;

    // Drops the erased records at the end of the list only; answers 0. Ends with Unlock.
    uint32_t Compacter() override;
    // Rebuilds the display order for the key: an exchange sort of the records' GetNameForTri
    // texts, compared byte by byte after lower-case ASCII letters are raised. Ends with Unlock;
    // when the order cannot be built the list is left without one.
    void Trier(int16_t key) override;
    // The record at position n of the display order (sorted once with key 3 when there is no
    // order yet); GetElement(n) when there is still none or n is beyond it.
    ElemListe* GetElementTrier(uint32_t n) override;
    int16_t GetOrdre() override { return fOrdre; }
    // The ID at position n of the display order; n itself when there is no such position.
    uint32_t GetIDRef(uint32_t n);
    bool HasDisplayOrder() const { return fTri != nullptr; }

protected:
    // The display order of the records that were replaced is dropped.
    void OnContentReplaced() override;

private:
    void DropOrder();

    Table* fTri = nullptr; // 4-byte IDs in display order
    int16_t fOrdre = 0;
};
