#pragma once
// A growable array of fixed-size records in one relocatable block, numbered from 1. The lists
// keep their offset index and their sorted view in one; other code uses it for tables of IDs and
// scratch arrays.
//
// Every access that hands out an address locks the block once; Unlock releases one lock,
// UnlockAll every lock. A locked block cannot grow: an append that needs room then fails with
// kMemoLocked (517).

#include "foundation/FourCC.h"
#include "foundation/TMemo.h"
#include "foundation/TObject.h"

#include <cstdint>
#include <cstring>


class Table : public TObject {
public:
    static constexpr uint32_t kGrowth = 10; // records added to the capacity when it is full

    Table() = default;
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Capacity 10, a block of ten records of recordSize bytes; answers the block's error code
    // (the table is unchanged on error).
    OSErr ITable(uint32_t recordSize);

    uint32_t GetNbElem() const { return fCount; }
    // Sets the count and puts the cursor on it; no memory changes.
    void SetNbElem(uint32_t n) {
        fCount = n;
        fCursor = n;
    }
    uint32_t GetCapacity() const { return fCapacity; }
    uint32_t GetRecordSize() const { return fRecordSize; }

    // Record n (1-based) with the block locked once; null for 0 or beyond the count.
    void* GetElement(uint32_t n);
    // Copies one record's bytes into slot n; nothing for n outside 1..count.
    void SetElement(uint32_t n, const void* src);
    // Appends a slot and answers its address, locked; null when the block cannot grow or be
    // locked.
    void* GetNouveau();
    // Appends a copy of a record; answers its number and leaves the cursor on it; 0 on failure.
    // Inline for a list's index (4-byte records) with the room at hand: a list appends at every
    // record it reads.
    uint32_t Ajouter(const void* src) {
        unsigned char* base = nullptr;
        if (fCount >= fCapacity || fRecordSize != sizeof(uint32_t) || !fMemo || fMemo->Lock(&base))
            return AjouterAutre(src);
        std::memcpy(base + size_t(fCount) * sizeof(uint32_t), src, sizeof(uint32_t));
        fMemo->Unlock();
        fCursor = ++fCount;
        return fCount;
    }
    // Room for n more records: the capacity grows by the larger of n and 10 when short. Answers
    // 0 or the block's code, the capacity unchanged on error.
    OSErr AjouterPossible(uint32_t n);
    // Removes record n, the later ones move down one place; -1 for n outside 1..count. The
    // cursor stays.
    int32_t SupprimeElement(uint32_t n);

    // Iteration by the cursor: the next record locked, null at the end.
    void* GetPremier();
    void* GetSuivant();

    // Count, cursor and capacity 0, the block shrunk to nothing.
    void Vider();
    // Gives dest a copy of this block and of the fields; on error (answered) dest keeps its own.
    OSErr TClone(Table* dest) const;
    // Exchanges the contents (block, capacity, record size, count, cursor) of two tables.
    void Echanger(Table& other);

    // (Inline: the lists unlock their index at every record they hand out.)
    void Unlock() {
        if (fMemo && fMemo->GetLockCount() > 0) fMemo->Unlock();
    }
    void UnlockAll() {
        if (fMemo && fMemo->HasBlock()) fMemo->UnlockAll();
    }
    int32_t GetLockCount() const;

    // Capacity exactly n records (n not below the count); answers the block's code.
    OSErr SetCapacity(uint32_t n);

private:
    OSErr EnsureMemo();
    uint32_t AjouterAutre(const void* src);

    TMemo* fMemo = nullptr;
    uint32_t fCapacity = 0;
    uint32_t fRecordSize = 0;
    uint32_t fCount = 0;
    uint32_t fCursor = 0;
};
