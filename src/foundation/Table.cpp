/*
 * Keeps fixed-size records back to back in the block of a TMemo and addresses them by number.
 * ITable sets the record size from which the offsets and byte counts are worked out; appends go
 * through AjouterPossible and SetCapacity when room is short. Calls that answer an address leave a
 * lock for the caller to release, while those that copy or remove a record release their own.
 */
#include "foundation/Table.h"

#include "foundation/TMemo.h"

#include <cstring>
#include <utility>

namespace {

// Bytes of n records, or false when that does not fit in 32 bits.
bool BytesFor(uint64_t n, uint32_t recordSize, uint32_t& bytes) {
    // Multiplied in 64 bits, so 32-bit counts cannot wrap: 2^30 records of 4 bytes give 2^32, one
    // too many, and are refused.
    uint64_t total = n * recordSize;
    if (total > UINT32_MAX) return false;
    bytes = uint32_t(total);
    return true;
}

} // namespace

Table::~Table() {
    if (fMemo) {
        fMemo->UnlockAll();
        delete fMemo;
    }
}

OSErr Table::EnsureMemo() {
    if (!fMemo) fMemo = new TMemo;
    return fMemo ? 0 : kMemoFull;
}

OSErr Table::ITable(uint32_t recordSize) {
    if (OSErr err = EnsureMemo()) return err;
    uint32_t bytes = 0;
    if (!BytesFor(kGrowth, recordSize, bytes)) return kMemoFull;
    OSErr err = fMemo->HasBlock() ? fMemo->Resize(bytes) : fMemo->Init(bytes);
    if (err) return err;
    fCapacity = kGrowth;
    fRecordSize = recordSize;
    fCount = 0;
    fCursor = 0;
    return 0;
}

OSErr Table::SetCapacity(uint32_t n) {
    if (n < fCount) n = fCount;
    if (OSErr err = EnsureMemo()) return err;
    uint32_t bytes = 0;
    if (!BytesFor(n, fRecordSize, bytes)) return kMemoFull;
    OSErr err = fMemo->HasBlock() ? fMemo->Resize(bytes) : fMemo->Init(bytes);
    if (err) return err;
    fCapacity = n;
    return 0;
}

void* Table::GetElement(uint32_t n) {
    if (n == 0 || n > fCount || !fMemo) return nullptr;
    unsigned char* base = nullptr;
    if (fMemo->Lock(&base)) return nullptr;
    return base + size_t(n - 1) * fRecordSize;
}

void Table::SetElement(uint32_t n, const void* src) {
    void* slot = GetElement(n);
    if (!slot) return;
    if (fRecordSize) std::memcpy(slot, src, fRecordSize);
    fMemo->Unlock();
}

OSErr Table::AjouterPossible(uint32_t n) {
    if (uint64_t(fCount) + n <= fCapacity) return 0;
    // Full at 10, a request for 1 more gives a capacity of 20 and a request for 25 gives 35.
    uint64_t wanted = uint64_t(fCapacity) + (n > kGrowth ? n : kGrowth);
    if (wanted > UINT32_MAX) return kMemoFull;
    return SetCapacity(uint32_t(wanted));
}

void* Table::GetNouveau() {
    if (fCount >= fCapacity) {
        if (AjouterPossible(1)) return nullptr;
    }
    if (!fMemo) return nullptr;
    unsigned char* base = nullptr;
    if (fMemo->Lock(&base)) return nullptr;
    // Counted only once the lock is held, so a failed append leaves count and cursor as they were.
    ++fCount;
    fCursor = fCount;
    return base + size_t(fCount - 1) * fRecordSize;
}

uint32_t Table::AjouterAutre(const void* src) {
    void* slot = GetNouveau();
    if (!slot) return 0;
    // (A list's index entry with room at hand is appended inline by Ajouter.)
    if (fRecordSize) std::memcpy(slot, src, fRecordSize);
    fMemo->Unlock();
    return fCount;
}

int32_t Table::SupprimeElement(uint32_t n) {
    if (n == 0 || n > fCount || !fMemo) return -1;
    unsigned char* base = nullptr;
    if (fMemo->Lock(&base)) return -1;
    // With 5 records of 4 bytes, removing record 2 moves 12 bytes from offset 8 to offset 4; the
    // ranges overlap, hence memmove.
    size_t later = size_t(fCount - n) * fRecordSize;
    if (later)
        std::memmove(base + size_t(n - 1) * fRecordSize, base + size_t(n) * fRecordSize, later);
    fMemo->Unlock();
    // A walk whose cursor is on record 2 when it is removed goes on to the former record 4, since
    // the former 3 has taken place 2.
    --fCount;
    return 0;
}

void* Table::GetPremier() {
    fCursor = 0;
    return GetSuivant();
}

void* Table::GetSuivant() {
    if (fCursor >= fCount) return nullptr;
    ++fCursor;
    return GetElement(fCursor);
}

void Table::Vider() {
    fCount = 0;
    fCursor = 0;
    fCapacity = 0;
    if (fMemo && fMemo->HasBlock()) fMemo->Resize(0); // a locked block keeps its bytes, unused
}

OSErr Table::TClone(Table* dest) const {
    if (!dest || dest == this) return 0;
    if (OSErr err = dest->EnsureMemo()) return err;
    // A failure here returns with dest's fields untouched; after this step its old block is gone.
    if (OSErr err = dest->fMemo->Free()) return err;
    // With nothing to copy dest gets an empty block, so that it can grow.
    OSErr err =
        fMemo && fMemo->HasBlock() ? dest->fMemo->Init(fMemo) : dest->fMemo->Init(uint32_t(0));
    if (err) {
        // dest has lost its block: it is left empty.
        dest->fCapacity = 0;
        dest->fCount = 0;
        dest->fCursor = 0;
        return err;
    }
    dest->fCapacity = fCapacity;
    dest->fRecordSize = fRecordSize;
    dest->fCount = fCount;
    dest->fCursor = fCursor;
    return 0;
}

// Locks travel with the memo, so an address taken before the exchange is unlocked through the
// other table. The TObject handles stay, as each object still lives in its own block.
void Table::Echanger(Table& other) {
    std::swap(fMemo, other.fMemo);
    std::swap(fCapacity, other.fCapacity);
    std::swap(fRecordSize, other.fRecordSize);
    std::swap(fCount, other.fCount);
    std::swap(fCursor, other.fCursor);
}

int32_t Table::GetLockCount() const {
    return fMemo ? fMemo->GetLockCount() : 0;
}
