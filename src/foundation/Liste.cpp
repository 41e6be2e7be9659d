#include "foundation/Liste.h"

#include "foundation/AidePages.h"
#include "foundation/EValue.h"
#include "foundation/TKorFile.h"
#include "foundation/TMemo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The record at a byte offset of the block. The list's records are relocatable objects (see
// Liste.h): the bytes at a record's offset are that object.
ElemListe* RecordAt(unsigned char* base, uint32_t offset) {
    return reinterpret_cast<ElemListe*>(base + offset);
}

void DestroyRecord(ElemListe* rec, void*) {
    rec->~ElemListe();
}

void UpdateUses(ElemListe* rec, void* owner) {
    rec->MAJNbUsed(owner);
}

struct CloneRun {
    Liste* dest;
    OSErr err;
};

void CloneRecord(ElemListe* rec, void* p) {
    auto* run = static_cast<CloneRun*>(p);
    run->err = OSErr(run->err | rec->EClone(run->dest));
}

} // namespace

Liste::Liste() {
    fIndex.ITable(sizeof(uint32_t));
}

Liste::~Liste() {
    DetacherAide();
    Vider();
    if (fData) {
        fData->UnlockAll();
        delete fData;
    }
}

OSErr Liste::IListe(uint32_t type, void* owner, uint32_t initialSize) {
    fType = type;
    fOwner = owner;
    if (!fData) fData = new TMemo;
    if (!fData) return kMemoFull;
    if (fData->HasBlock()) return kMemoAllocated; // the records already there stay
    fUsedSize = 0;
    fSale = 0;
    fRemis = 0;
    return fData->Init(initialSize);
}

void Liste::Modified(uint8_t on) {
    fModified = on;
}

OSErr Liste::EnsureBlock(uint32_t size) {
    if (!fData) fData = new TMemo;
    if (!fData) return kMemoFull;
    // Memory an earlier block used is not cleared as the block is made or grows: GetNouveau
    // clears each record's room as it hands it out (fSale).
    uint32_t sale = 0;
    if (!fData->HasBlock()) {
        const OSErr err = fData->InitSansEffacer(size, &sale);
        fSale = sale;
        fRemis = 0;
        return err;
    }
    uint32_t current = 0;
    fData->GetSize(&current);
    if (current >= size) return 0;
    // The block may move as it grows: a helper touching it is stopped first, and goes on over
    // the block where it now lies.
    const bool relancer = fAide && fAide->EnMarche();
    if (fAide) fAide->Arreter();
    const OSErr err = fData->ResizeSansEffacer(size, &sale);
    fSale = std::max(fSale, sale);
    if (!fAide) return err;
    void* base = nullptr;
    if (fData->Lock(&base) == 0) {
        uint32_t taille = 0;
        fData->GetSize(&taille);
        fData->Unlock();
        fAide->Rebaser(fZoneAide, base, taille);
        if (relancer) fAide->Demarrer();
    }
    return err;
}

void Liste::OublierSaleAuDela() {
    uint32_t taille = 0;
    if (!fData || !fData->HasBlock() || fData->GetSize(&taille) != 0) taille = 0;
    fSale = std::min(fSale, taille);
}

void Liste::OublierRemis() {
    fSale = std::max(fSale, fRemis);
    fRemis = 0;
}

unsigned char* Liste::LockData() {
    unsigned char* base = nullptr;
    if (!fData || fData->Lock(&base)) return nullptr;
    ++fLockCount;
    return base;
}

void Liste::Annoncer(uint64_t fin) {
    if (fAide) fAide->Annoncer(fZoneAide, fin);
}

// ---- Access

ElemListe* Liste::GetElement(uint32_t id) {
    auto* offset = static_cast<const uint32_t*>(fIndex.GetElement(id)); // stays locked
    if (!offset) return nullptr;
    unsigned char* base = LockData();
    return base ? RecordAt(base, *offset) : nullptr;
}

ElemListe* Liste::GetElementFast(uint32_t id) {
    auto* offset = static_cast<const uint32_t*>(fIndex.GetElement(id));
    if (!offset) return nullptr;
    uint32_t at = *offset;
    fIndex.Unlock();
    unsigned char* base = LockData();
    return base ? RecordAt(base, at) : nullptr;
}

Liste::Parcours::Parcours(Liste& liste) : fListe(liste) {
    if (liste.GetNbElem() == 0) return;
    unsigned char* base = liste.LockData();
    auto* offsets = static_cast<const uint32_t*>(liste.fIndex.GetElement(1)); // stays locked
    if (!base || !offsets) return; // each record is then asked for on its own
    fBase = base;
    fOffsets = offsets;
}

ElemListe* Liste::GetPremier() {
    auto* offset = static_cast<const uint32_t*>(fIndex.GetPremier());
    if (!offset) return nullptr;
    unsigned char* base = LockData();
    return base ? RecordAt(base, *offset) : nullptr;
}

ElemListe* Liste::GetSuivant() {
    auto* offset = static_cast<const uint32_t*>(fIndex.GetSuivant());
    if (!offset) return nullptr;
    unsigned char* base = LockData();
    return base ? RecordAt(base, *offset) : nullptr;
}

// ---- Adding and removing

uint32_t Liste::Ajouter(const ElemListe* rec) {
    if (!rec) return 0;
    uint32_t size = rec->GetTaille();
    if (size < sizeof(ElemListe) || size > UINT32_MAX - kAlignement) return 0;
    uint32_t slot = Slot(size);
    if (fIndex.GetNbElem() >= fIndex.GetCapacity() && fIndex.AjouterPossible(Table::kGrowth))
        return 0;
    if (uint64_t(fUsedSize) + slot > UINT32_MAX) return 0;
    if (EnsureBlock(fUsedSize + slot)) return 0;
    uint32_t offset = fUsedSize;
    uint32_t id = fIndex.Ajouter(&offset);
    if (!id) return 0;
    Annoncer(uint64_t(offset) + slot);
    unsigned char* base = LockData();
    if (!base) {
        fIndex.SetNbElem(id - 1);
        return 0;
    }
    std::memcpy(base + offset, static_cast<const void*>(rec), size);
    std::memset(base + offset + size, 0, slot - size);
    RecordAt(base, offset)->SetID(id);
    fData->Unlock();
    --fLockCount;
    OublierRemis();
    fUsedSize += slot;
    Modified(1);
    return id;
}

bool Liste::Agrandir(uint32_t n) {
    if (n > UINT32_MAX - kAlignement) return false;
    uint32_t slot = Slot(n);
    if (fIndex.GetNbElem() >= fIndex.GetCapacity()) {
        OSErr err = fIndex.AjouterPossible(Table::kGrowth);
        if (err == kMemoLocked) {
            Unlock();
            err = fIndex.AjouterPossible(Table::kGrowth);
        }
        if (err) return false;
    }
    uint64_t needed = uint64_t(fUsedSize) + slot;
    uint32_t current = 0;
    if (fData && fData->HasBlock()) fData->GetSize(&current);
    if (current < needed) {
        uint64_t grown = needed + kSlack;
        if (grown > UINT32_MAX) return false;
        if (EnsureBlock(uint32_t(grown))) return false;
    }
    Annoncer(needed);
    return true;
}

bool Liste::Reserver(uint32_t n) {
    fPending = false;
    return Agrandir(n);
}

void* Liste::GetNouveau(uint32_t n) {
    fPending = false;
    if (!Agrandir(n)) return nullptr;
    unsigned char* base = LockData();
    if (!base) return nullptr;
    // A record is built on zeros: what an earlier use of the block left in its room is cleared
    // now, while the room is about to be written anyway. Room handed out before and not taken yet
    // is left as it is: a reader asks again for more room around a record it has begun.
    const uint64_t fin = std::min<uint64_t>(uint64_t(fUsedSize) + Slot(n), fSale);
    const uint32_t debut = std::max(fUsedSize, fRemis);
    if (fin > debut) std::memset(base + debut, 0, size_t(fin - debut));
    fRemis = uint32_t(std::max<uint64_t>(debut, uint64_t(fUsedSize) + Slot(n)));
    fPending = true;
    return base + fUsedSize;
}

bool Liste::PreparerPlace(AidePages* aide) {
    uint32_t size = 0;
    if (!fData || !fData->HasBlock() || fData->GetSize(&size) != 0) return false;
    // The helper starts first, so that it touches pages while the reader makes them present; for
    // a few fresh pages (a kept mapping, mostly present), or where a first touch of a page made
    // present costs nothing worth sparing (AidePages::Utile), it is not worth its start.
    constexpr uint64_t kPagesNeuvesMin = 256;
    if (aide && (!fAide || fAide == aide) &&
        (AidePages::LeMode() == AidePages::Mode::Toujours ||
         fData->PagesAbsentes(size) >= kPagesNeuvesMin) &&
        AidePages::Utile()) {
        if (!fAide) {
            void* base = nullptr;
            if (fData->Lock(&base) == 0) {
                fData->Unlock();
                fZoneAide = aide->Ajouter(base, size);
                if (fZoneAide >= 0) {
                    fAide = aide;
                    // What the records hold already is theirs.
                    Annoncer(fUsedSize);
                }
            }
        }
        if (fAide) aide->Demarrer();
    }
    fData->Preparer(size);
    return fAide && fAide->EnMarche();
}

void Liste::DetacherAide() {
    if (!fAide) return;
    fAide->Arreter();
    fAide = nullptr;
    fZoneAide = -1;
}

uint32_t Liste::AjouterNouveau() {
    if (!fPending) return 0;
    fPending = false;
    // The lock GetNouveau took is held still, unless the list was unlocked since.
    const bool tenu = fLockCount > 0 && fData && fData->GetLockCount() > 0;
    unsigned char* base = tenu ? static_cast<unsigned char*>(fData->Adresse()) : LockData();
    if (!base) return 0;
    auto release = [this] { // the lock of GetNouveau, or of this call
        if (fLockCount <= 0) return;
        fData->Unlock();
        --fLockCount;
    };
    uint32_t blockSize = 0;
    fData->GetSize(&blockSize);
    ElemListe* rec = RecordAt(base, fUsedSize);
    uint32_t size = rec->GetTaille();
    if (size < sizeof(ElemListe) || size > UINT32_MAX - kAlignement ||
        uint64_t(fUsedSize) + Slot(size) > blockSize) {
        release();
        return 0;
    }
    uint32_t slot = Slot(size);
    uint32_t offset = fUsedSize;
    uint32_t id = fIndex.Ajouter(&offset);
    if (!id) {
        release();
        return 0;
    }
    // The few bytes up to the next record's place (fewer than kAlignement).
    for (uint32_t i = size; i < slot; ++i)
        base[offset + i] = 0;
    OublierRemis();
    fUsedSize += slot;
    rec->SetID(id);
    release();
    Modified(1);
    return id;
}

OSErr Liste::AgrandirTable(uint32_t n) {
    uint64_t wanted = uint64_t(fIndex.GetNbElem()) + n;
    if (wanted <= fIndex.GetCapacity()) return 0;
    if (wanted > UINT32_MAX) return kMemoFull;
    return fIndex.SetCapacity(uint32_t(wanted));
}

OSErr Liste::AjouterPossible(uint32_t n) {
    return fIndex.AjouterPossible(n);
}

int32_t Liste::AgrandirElement(uint32_t id, int32_t d, uint32_t tail) {
    uint32_t count = GetNbElem();
    if (id == 0 || id > count) return -1;
    auto* entry = static_cast<const uint32_t*>(fIndex.GetElement(id));
    uint32_t offset = *entry;
    fIndex.Unlock();
    unsigned char* base = LockData();
    if (!base) return -1;
    uint32_t size = RecordAt(base, offset)->GetTaille();
    fData->Unlock(); // the block must be free to grow
    --fLockCount;
    int64_t newSize = int64_t(size) + d;
    if (newSize < int64_t(sizeof(ElemListe)) || newSize > int64_t(UINT32_MAX - kAlignement) ||
        tail > size || tail > newSize) {
        Unlock();
        return -1;
    }
    uint32_t oldSlot = Slot(size);
    uint32_t newSlot = Slot(uint32_t(newSize));
    int64_t delta = int64_t(newSlot) - int64_t(oldSlot);
    if (delta > 0) {
        if (!GetNouveau(uint32_t(delta))) {
            Unlock();
            return -1;
        }
        fPending = false;
    }
    base = LockData();
    if (!base) {
        Unlock();
        return -1;
    }
    unsigned char* rec = base + offset;
    uint32_t end = offset + oldSlot; // where the later records begin
    uint32_t later = fUsedSize - end;
    // Grow: make room behind the record first, then move its tail up. Shrink: the tail first.
    if (d > 0 && delta > 0 && later) std::memmove(base + end + delta, base + end, later);
    if (tail) std::memmove(rec + newSize - tail, rec + size - tail, tail);
    if (d < 0 && delta < 0 && later) std::memmove(base + end + delta, base + end, later);
    std::memset(rec + newSize, 0, size_t(newSlot - newSize));
    RecordAt(base, offset)->SetTaille(uint32_t(newSize));
    OublierRemis();
    fSale = std::max(fSale, fUsedSize); // what a shrink leaves behind the records
    fUsedSize = uint32_t(int64_t(fUsedSize) + delta);
    if (delta != 0) {
        for (uint32_t i = id + 1; i <= count; ++i) {
            auto* o = static_cast<uint32_t*>(fIndex.GetElement(i));
            *o = uint32_t(int64_t(*o) + delta);
            fIndex.Unlock();
        }
    }
    Unlock();
    return 0;
}

void Liste::SupprimeLastElement(uint32_t id) {
    uint32_t count = GetNbElem();
    if (id == 0 || id != count) return;
    ElemListe* rec = GetElement(id); // stays locked for the caller's Unlock
    if (!rec) return;
    ++fStructure;
    OublierRemis();
    fSale = std::max(fSale, fUsedSize); // the record's bytes stay behind the others
    fUsedSize -= Slot(rec->GetTaille());
    fIndex.SetNbElem(count - 1);
}

void Liste::Vider() {
    DetacherAide();
    Unlock();
    if (GetNbElem() == 0) return;
    ++fStructure;
    DoToAll(&DestroyRecord, nullptr);
    Unlock();
    fIndex.Vider();
    OublierRemis();
    fSale = std::max(fSale, fUsedSize);
    fUsedSize = 0;
    fPending = false;
    if (fData && fData->HasBlock()) fData->Resize(0);
    OublierSaleAuDela();
}

uint32_t Liste::Compacter() {
    ++fStructure;
    uint32_t count = GetNbElem();
    if (count == 0) {
        Unlock();
        return 0;
    }
    unsigned char* base = LockData();
    auto* index = static_cast<uint32_t*>(fIndex.GetElement(1));
    if (!base || !index) {
        Unlock();
        return 0;
    }
    // Each kept record is moved down by its present size: a record that gave up the end of its
    // room in place (an element whose history was dropped) leaves those bytes behind with the
    // erased records, and nothing after the packed records is taken for a record.
    uint32_t write = 0;
    uint32_t kept = 0;
    for (uint32_t id = 1; id <= count; ++id) {
        uint32_t offset = index[id - 1];
        ElemListe* rec = RecordAt(base, offset);
        uint32_t slot = Slot(rec->GetTaille());
        if (rec->EstEffacable()) {
            index[id - 1] = 0;
            continue;
        }
        ++kept;
        if (write != offset) std::memmove(base + write, base + offset, slot);
        index[id - 1] = kept;
        write += slot;
    }
    const uint32_t freed = fUsedSize - write;
    OublierRemis();
    fSale = std::max(fSale, fUsedSize); // the packed records leave their old places behind them
    fUsedSize = write;
    // The index now maps every old ID to the new one: each record corrects its own ID and the
    // IDs it holds of its neighbours.
    for (uint32_t offset = 0; offset < fUsedSize;) {
        ElemListe* rec = RecordAt(base, offset);
        uint32_t slot = Slot(rec->GetTaille());
        if (slot == 0 || slot > fUsedSize - offset) break;
        rec->CorrigeID(&fIndex);
        offset += slot;
    }
    fIndex.SetNbElem(kept);
    uint32_t offset = 0;
    for (uint32_t i = 0; i < kept; ++i) {
        index[i] = offset;
        offset += Slot(RecordAt(base, offset)->GetTaille());
    }
    Unlock();
    fIndex.SetCapacity(kept);
    if (fData) fData->Resize(fUsedSize);
    OublierSaleAuDela();
    return freed;
}

std::vector<uint32_t> Liste::NumerosApresCompactage() {
    const bool wasLocked = IsLocked();
    const uint32_t count = GetNbElem();
    std::vector<uint32_t> numeros(count + 1, 0);
    uint32_t kept = 0;
    for (uint32_t id = 1; id <= count; ++id) {
        const ElemListe* rec = GetElement(id);
        if (rec && !rec->EstEffacable()) numeros[id] = ++kept;
    }
    if (!wasLocked) Unlock();
    return numeros;
}

// ---- Whole list

uint32_t Liste::DoToAll(void (*fn)(ElemListe*, void*), void* p) {
    bool wasLocked = IsLocked();
    uint32_t n = 0;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemListe* rec = GetElement(id);
        if (!rec) break;
        fn(rec, p);
        ++n;
    }
    if (!wasLocked) Unlock();
    return n;
}

uint32_t Liste::MAJNbUsed() {
    return DoToAll(&UpdateUses, fOwner);
}

uint32_t Liste::ExisteElem(const ElemListe* rec) {
    if (!rec) return 0;
    std::string wanted;
    rec->GetName(wanted);
    std::string name;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemListe* e = GetElement(id);
        if (!e || e->EstEffacable()) continue;
        e->GetName(name);
        if (name == wanted) return id;
    }
    return 0;
}

uint32_t Liste::GetNamedElementIndex(std::string_view wanted, uint32_t startId) {
    bool wasLocked = IsLocked();
    std::string name;
    uint32_t found = 0;
    for (uint32_t id = startId ? startId : 1; id <= GetNbElem(); ++id) {
        ElemListe* e = GetElement(id);
        if (!e || e->EstEffacable()) continue;
        e->GetName(name);
        if (name == wanted) {
            found = id;
            break;
        }
    }
    if (!wasLocked) Unlock();
    return found;
}

TMemo* Liste::GetCopyElement(uint32_t id) {
    ElemListe* rec = GetElement(id);
    TMemo* copy = nullptr;
    if (rec) {
        copy = new TMemo;
        unsigned char* bytes = nullptr;
        if (copy && copy->Init(rec->GetTaille()) == 0 && copy->Lock(&bytes) == 0) {
            std::memcpy(bytes, static_cast<const void*>(rec), rec->GetTaille());
            copy->Unlock();
        } else {
            delete copy;
            copy = nullptr;
        }
    }
    Unlock();
    return copy;
}

OSErr Liste::LClone(Liste* dest) {
    if (!dest || dest == this) return 0;
    dest->Vider();
    ++dest->fStructure;
    Unlock();
    OSErr err = fIndex.TClone(&dest->fIndex);
    if (!err) {
        if (!dest->fData) dest->fData = new TMemo;
        if (!dest->fData) err = kMemoFull;
    }
    if (!err) err = dest->fData->Free();
    if (!err) {
        err =
            fData && fData->HasBlock() ? dest->fData->Init(fData) : dest->fData->Init(uint32_t(0));
    }
    if (err) {
        // dest is left empty, with an empty block to grow from.
        dest->fIndex.SetNbElem(0);
        dest->fUsedSize = 0;
        dest->fSale = 0;
        dest->fRemis = 0;
        if (dest->fData && dest->fData->HasBlock())
            err = OSErr(err | dest->fData->Resize(0));
        else if (dest->fData)
            err = OSErr(err | dest->fData->Init(0u));
        return err;
    }
    dest->fUsedSize = fUsedSize;
    // The copy holds the same bytes behind the records.
    dest->fSale = std::max(fSale, fRemis);
    dest->fRemis = 0;
    CloneRun run{dest, 0};
    DoToAll(&CloneRecord, &run);
    return run.err;
}

uint32_t Liste::DialAdd(TKorDoc*) {
    return GetNbElem();
}

void Liste::ForceInListe(EULong* number) {
    uint32_t count = GetNbElem();
    uint32_t value = *number;
    if (count == 0)
        *number = EULong(0);
    else if (value > count)
        *number = EULong(1);
}

void Liste::ForceInListe(EUShort* number) {
    uint32_t count = GetNbElem();
    uint16_t value = *number;
    if (count == 0)
        *number = EUShort(0);
    else if (value > count)
        *number = EUShort(1);
}

// ---- Display order

uint32_t Liste::GetNbElemTrier() {
    uint32_t n = 0;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemListe* rec = GetElement(id);
        if (rec && rec->EstAffichable()) ++n;
    }
    Unlock();
    return n;
}

ElemListe* Liste::GetElementTrier(uint32_t n) {
    return GetElement(n);
}

int16_t Liste::GetOrdre() {
    return 0;
}

void Liste::Trier(int16_t) {}

// ---- Files

OSErr Liste::ReadListe(TKorFile*) {
    return 0;
}

void Liste::DoNeedDiskSpace(int32_t& total) {
    bool wasLocked = IsLocked();
    total += int32_t(kChunkHeader);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        if (ElemListe* rec = GetElement(id)) rec->DoNeedDiskSpace(total);
    }
    if (!wasLocked) Unlock();
}

OSErr Liste::WriteListe(TKorFile* file, uint32_t tag) {
    file->Write(&tag);
    int32_t total = 0;
    DoNeedDiskSpace(total);
    int32_t length = total - 8;
    file->Write(&length);
    int32_t start = 0;
    bool marked = file->GetDataMark(start) == 0;
    uint32_t count = GetNbElem();
    OSErr err = file->Write(&count);
    for (uint32_t id = 1; id <= count; ++id) {
        if (ElemListe* rec = GetElement(id)) err = OSErr(err | rec->Write(file));
    }
    Unlock();
    // A record that wrote other than what it declared would leave a chunk no reader can take.
    int32_t end = 0;
    if (!err && marked && file->GetDataMark(end) == 0 && end - start != length) err = kErrChunk;
    return err;
}

void Liste::Echanger(Liste& other) {
    DetacherAide();
    other.DetacherAide();
    ++fStructure;
    ++other.fStructure;
    fIndex.Echanger(other.fIndex);
    std::swap(fData, other.fData);
    std::swap(fLockCount, other.fLockCount);
    std::swap(fUsedSize, other.fUsedSize);
    std::swap(fSale, other.fSale);
    std::swap(fRemis, other.fRemis);
    std::swap(fPending, other.fPending);
}

OSErr Liste::ReadChunkLength(TKorFile* file, int32_t* length, int32_t* end) {
    int32_t start = 0;
    int32_t remaining = 0;
    if (OSErr err =
            OrErr({file->Read(length), file->GetDataMark(start), file->GetRemaining(remaining)}))
        return err;
    if (*length < 0 || *length > remaining) return kErrChunk;
    *end = start + *length;
    return 0;
}

OSErr Liste::ReadChunk(TKorFile* file, RecordReader read, void* context, uint32_t minStoredSize) {
    namespace files = platform::files;
    Unlock();
    uint32_t length = 0;
    if (OSErr err = file->Read(&length)) return err;
    int32_t start = 0;
    int32_t remaining = 0;
    if (OSErr err = file->GetDataMark(start)) return err;
    if (OSErr err = file->GetRemaining(remaining)) return err;
    if (length > uint32_t(remaining)) {
        // The chunk claims more than the file holds: nothing after it can be trusted either.
        file->SetDataMark(0, files::kFromEnd);
        return kErrEndOfFile;
    }
    int32_t end = start + int32_t(length);
    auto fail = [&](OSErr err) {
        file->SetDataMark(end, files::kFromStart);
        return err;
    };
    if (length < 4) return fail(kErrChunk);
    uint32_t count = 0;
    if (OSErr err = file->Read(&count)) return fail(err);
    uint32_t perRecord = minStoredSize ? minStoredSize : 1;
    if (count > (length - 4) / perRecord) return fail(kErrChunk);

    Liste scratch;
    scratch.fType = fType;
    scratch.fOwner = fOwner;
    if (OSErr err = scratch.AgrandirTable(count)) return fail(err);
    for (uint32_t i = 1; i <= count; ++i) {
        if (OSErr err = read(scratch, file, context)) return fail(err);
        int32_t mark = 0;
        if (OSErr err = file->GetDataMark(mark)) return fail(err);
        if (mark > end || scratch.GetNbElem() != i) return fail(kErrChunk);
    }
    int32_t mark = 0;
    if (OSErr err = file->GetDataMark(mark)) return fail(err);
    if (mark != end) return fail(kErrChunk);

    scratch.Unlock();
    Echanger(scratch); // the scratch list takes the old records and destroys them
    OnContentReplaced();
    if (count) Modified(1);
    return 0;
}
