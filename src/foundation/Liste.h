#pragma once
// Persistent lists: variable-size records laid back to back in one relocatable block, found
// through an index of offsets and named by 1-based IDs. The document database, layers, styles,
// units, saved drawings and the other collections of a document are lists.
//
// ---- How records live in the block
//
// A record is an object of a class derived from ElemListe, with virtual functions, built in place
// at the end of the block (Nouveau<R>, or GetNouveau, placement new and AjouterNouveau) and
// destroyed in place (Vider, the list's destructor). Between the two the list moves it as bytes:
// the block grows by realloc, Compacter and AgrandirElement slide records with memmove, and
// LClone, GetCopyElement and the undo snapshots copy the block.
//
// That is sound for classes whose bytes are their whole state wherever they lie: trivially
// relocatable classes. The one piece of such an object that is not its own data, the virtual
// table pointer, is the address of the class's table and the same for every object of the class
// wherever it lies; on this platform (the Itanium C++ ABI on Linux, without pointer
// authentication) moving an object's bytes is exactly what relocating it does, the operation
// C++26 standardises as trivial relocation and that relocatable containers (Qt, folly) rely on.
// The rules a record class keeps for it:
//   1. It derives from ElemListe or SElemListe by single, non-virtual inheritance, with no
//      virtual base anywhere, and its alignment is at most 8 (checked by ListeRecord below).
//   2. It holds no pointer or reference into itself or into the block, and owns nothing: no
//      std::string, container, smart pointer, TMemo or file. Other records are named by their
//      ID; texts are fixed char arrays or EVStr. Numbers, fixed arrays, plain structs and the
//      editable values (EValue kinds, themselves relocatable plain data) are the members.
//   3. Its destructor releases nothing: it runs in place and the storage belongs to the block.
//   4. A copy is a byte copy; a class that needs more for a copy does it in EClone.
//   5. Its constructor sets its size: SetTaille(sizeof(ItsClass)), plus any tail the class keeps
//      after its object part (an element's history).
// No address into the block outlives a move: every address is handed out with the block locked,
// a locked block never moves, and all addresses end with the list's Unlock.
//
// The alternatives were weighed: a table of functions per record kind would make the element
// hierarchy (dozens of kinds, dozens of operations each) hand-written dispatch, and the records
// embed editable values, which have virtual tables of their own anyway; rebuilding each record
// with placement new after a move lets the compiler treat the moved bytes as dead (GCC's
// lifetime DSE) unless it copies from a second copy, which doubles every move and needs a copy
// hook that a class can forget.
//
// A new record class:
//     class ECalque : public SElemListe {
//     public:
//         ECalque() { SetTaille(sizeof(ECalque)); }
//         void GetName(std::string& name) const override;
//         OSErr Read(TKorFile* file) override; ... Write, DoNeedDiskSpace
//     private:
//         char fName[32];
//         int16_t fState;
//     };
//     ECalque* layer = list.Nouveau<ECalque>(); ...fill it...; list.AjouterNouveau();
//     OSErr LCalque::ReadListe(TKorFile* file) { return ReadChunkOf<ECalque>(file, 34); }
// (34: the fewest bytes a layer is stored in, which bounds the count a chunk may claim.)
//
// ---- Layout and locking
//
// Records start at multiples of 8 bytes (kAlignement): each record takes its size rounded up to
// 8 in the block, and its size field keeps the size it says. The used size counts those slots.
// The bytes beyond them are not kept zero (memory a released block used is taken again without
// clearing, a removed record leaves its bytes): GetNouveau clears the room it hands out.
//
// Every access that hands out a record address locks the block once (and the index with it);
// Unlock releases all of them at once, invalidating every address obtained before. The block
// cannot grow while it is locked (kMemoLocked, 517): code that holds addresses unlocks before it
// asks for room. Compacter, Trier, WriteListe, AgrandirElement, GetNbElemTrier and GetCopyElement
// end with Unlock; DoToAll and GetNamedElementIndex unlock only when the list was not locked on
// entry.
//
// ---- List chunk (file format, little-endian)
//
//   offset 0   4  tag: the chunk's four-character code given to WriteListe
//   offset 4   4  length: the bytes after this field, 4 plus the records' stored sizes
//   offset 8   4  record count, erased records included
//   offset 12     the records in ID order, each as its Write puts it (DoNeedDiskSpace bytes)
//
// A reader is called after the tag (the document reader consumed it). It reads the whole chunk
// into a scratch list and takes it only when every record read and the records filled the chunk
// exactly; otherwise the list keeps what it held and the stream is left at the chunk's end.

#include "foundation/ElemListe.h"
#include "foundation/FourCC.h"
#include "foundation/Table.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class AidePages;
class EULong;
class EUShort;
class TKorDoc;
class TKorFile;
class TMemo;

class Liste;

// What a class needs to be a record (the rest of the rules, above, are the class's word).
template <class R>
concept ListeRecord = std::is_base_of_v<ElemListe, R> &&(alignof(R) <= 8) &&
                      requires(ElemListe* e) {
    static_cast<R*>(e);
}; // no virtual base

class Liste {
public:
    static constexpr uint32_t kAlignement = 8;
    static constexpr uint32_t kSlack = 10000; // bytes of slack when records are built in place
    static constexpr uint32_t kChunkHeader = 12;
    // The code of a list chunk whose framing is inconsistent (a count the bytes cannot hold, a
    // record that read more or less than the chunk holds).
    static constexpr OSErr kErrChunk = -1;

    // Reads one record of a chunk into `into`: builds it at the end (GetNouveau or Nouveau),
    // reads it and registers it (AjouterNouveau). On an error it destroys what it built and
    // answers the code.
    using RecordReader = OSErr (*)(Liste& into, TKorFile* file, void* context);

    // An empty list: an index with room for 10 entries, no data block yet.
    Liste();
    virtual ~Liste();
    Liste(const Liste&) = delete;
    Liste& operator=(const Liste&) = delete;

    // Type, owner and a data block of initialSize bytes; answers the allocation's code
    // (kMemoAllocated, the records kept, when the list has its block already).
    OSErr IListe(uint32_t type, void* owner, uint32_t initialSize);

    // ---- Access

    // The record with that ID, the block locked once; null for 0 or beyond the count.
    ElemListe* GetElement(uint32_t id);
    template <class R> R* GetElement(uint32_t id) { return static_cast<R*>(GetElement(id)); }
    // The same without the bounds test (the caller knows id is 1..count) and without locking
    // the index.
    ElemListe* GetElementFast(uint32_t id);
    // A walk in ID order over records that nothing adds, removes or grows meanwhile: the block
    // and the index are locked once (until Unlock), not at every record as GetElement does.
    class Parcours {
    public:
        explicit Parcours(Liste& liste);
        // The record with that ID, 1..count.
        ElemListe* Record(uint32_t id) const {
            if (!fOffsets) return fListe.GetElement(id);
            return reinterpret_cast<ElemListe*>(fBase + fOffsets[id - 1]);
        }

    private:
        Liste& fListe;
        unsigned char* fBase = nullptr;
        const uint32_t* fOffsets = nullptr; // entry n - 1 for ID n
    };
    // Iteration in ID order; each record is handed out locked; null after the last.
    ElemListe* GetPremier();
    ElemListe* GetSuivant();
    // Releases every lock of the list: all record addresses become invalid.
    void Unlock() {
        if (fData && fLockCount > 0) fData->Unlock(fLockCount);
        fLockCount = 0;
        fIndex.UnlockAll();
    }
    bool IsLocked() const { return fLockCount > 0; }
    int32_t GetLockCount() const { return fLockCount; }

    uint32_t GetNbElem() const { return fIndex.GetNbElem(); }
    uint32_t GetTailleData() const { return fUsedSize; }
    uint32_t GetType() const { return fType; }
    void* GetProprietaire() const { return fOwner; }
    bool IsModified() const { return fModified != 0; }
    int32_t ModifiedCount() const { return fModifiedCount; }
    // Advanced whenever the records are replaced or renumbered as a whole (Echanger, Vider,
    // Compacter, SupprimeLastElement, LClone's destination): what was known by ID is to be
    // learned again.
    uint32_t GetStructure() const { return fStructure; }
    virtual void Modified(uint8_t on);

    // ---- Adding and removing

    // Appends a byte copy of rec (its size); answers the new ID (set in the copy), 0 on failure.
    uint32_t Ajouter(const ElemListe* rec);
    // Room for a record of n bytes at the end of the block, locked and zero; the caller builds
    // the record there and calls AjouterNouveau. Null on failure.
    void* GetNouveau(uint32_t n);
    // The block made large enough for a record of n bytes at its end (and the index for one more
    // entry), so that what follows does not grow it; nothing is handed out and the room is not
    // cleared (GetNouveau does that). False when memory is short.
    bool Reserver(uint32_t n);
    // Registers the record built at the end; answers its ID, 0 when there is none or it does not
    // fit the room.
    uint32_t AjouterNouveau();
    // GetNouveau(sizeof(R) + tail) and R built there (its size set when its constructor left it
    // smaller than the class); null on failure. AjouterNouveau registers it.
    template <ListeRecord R, class... Args> R* Nouveau(Args&&... args) {
        return NouveauAvecQueue<R>(0, std::forward<Args>(args)...);
    }
    template <ListeRecord R, class... Args> R* NouveauAvecQueue(uint32_t tail, Args&&... args) {
        if (tail > UINT32_MAX - sizeof(R) - kAlignement) return nullptr;
        void* place = GetNouveau(uint32_t(sizeof(R)) + tail);
        if (!place) return nullptr;
        R* rec = ::new (place) R(std::forward<Args>(args)...);
        if (rec->GetTaille() < sizeof(R)) rec->SetTaille(uint32_t(sizeof(R)));
        return rec;
    }

    // Room for n more index entries: exactly n, or at least max(n, 10).
    OSErr AgrandirTable(uint32_t n);
    OSErr AjouterPossible(uint32_t n);
    // Grows record id by d bytes in place (shrinks it for d < 0), keeping its last `tail` bytes
    // at its end; the bytes opened hold no defined content. Answers 0, or -1 when room cannot be
    // made or the sizes do not make sense. Ends with Unlock.
    int32_t AgrandirElement(uint32_t id, int32_t d, uint32_t tail);
    // When id is the last ID, drops it without running its destructor (the list stays locked
    // for the caller's Unlock); otherwise nothing.
    void SupprimeLastElement(uint32_t id);
    // Destroys every record in place and empties the index and the block.
    void Vider();
    // Removes the erased records and renumbers the others (every CorrigeID runs); answers the
    // bytes freed: those of the erased records, and those a kept record gave up at the end of its
    // room by lowering its size in place. Ends with Unlock.
    virtual uint32_t Compacter();
    // The ID each record will have once the list is compacted, by present ID (entry 0 unused);
    // 0 for an erased record. Unlocks at the end only when the list was not locked on entry.
    std::vector<uint32_t> NumerosApresCompactage();

    // ---- Whole list

    // fn on every record in ID order; answers the number visited. Unlocks at the end only when
    // the list was not locked on entry.
    uint32_t DoToAll(void (*fn)(ElemListe*, void*), void* p);
    // Every record's MAJNbUsed with the owner; answers the count.
    virtual uint32_t MAJNbUsed();
    // The ID of the first record not erased whose name equals rec's (exactly); 0 when none. The
    // list stays locked.
    virtual uint32_t ExisteElem(const ElemListe* rec);
    // The ID of the first record at or after startId, not erased, named `name`; 0 when none.
    uint32_t GetNamedElementIndex(std::string_view name, uint32_t startId);
    // A new TMemo with a byte copy of the record, the caller's; null when there is no such record
    // or memory is short. Ends with Unlock.
    TMemo* GetCopyElement(uint32_t id);
    // Makes dest an exact copy of this list's records (type, owner, flags and counters of dest
    // stay), then runs every record's EClone(dest). Answers 0 or the codes combined; on a
    // failure dest is left empty.
    virtual OSErr LClone(Liste* dest);
    // Asks the user for a new record (the kinds of list); the base adds nothing and answers the
    // count.
    virtual uint32_t DialAdd(TKorDoc* doc);
    // Keep an editable record number valid: above the count it becomes 1, for an empty list 0.
    void ForceInListe(EULong* number);
    void ForceInListe(EUShort* number);

    // ---- Display order

    // The records whose EstAffichable answers true. Unlocks.
    uint32_t GetNbElemTrier();
    // The n-th record of the display order; the base answers GetElement(n).
    virtual ElemListe* GetElementTrier(uint32_t n);
    // The sort key (0 for the base).
    virtual int16_t GetOrdre();
    // Rebuilds the display order for a key; the base does nothing.
    virtual void Trier(int16_t key);

    // ---- Files

    // Reads a list chunk (after its tag); the base reads nothing and answers 0.
    virtual OSErr ReadListe(TKorFile* file);
    // Writes the list chunk under `tag`. Answers the codes of the count and record writes, or
    // kErrChunk when the records did not write what their DoNeedDiskSpace said. Ends with Unlock.
    virtual OSErr WriteListe(TKorFile* file, uint32_t tag);
    // Adds 12 and every record's stored size.
    virtual void DoNeedDiskSpace(int32_t& total);

    // The reader of a chunk (after its tag) whose records are read one by one by `read`; at
    // least minStoredSize bytes (1 when 0 is given) are stored per record, which bounds the
    // count. On success the list holds the records read and nothing else; on failure it keeps
    // what it held and the stream is at the chunk's end (or the file's end, when the chunk
    // claims more than the file holds).
    OSErr ReadChunk(TKorFile* file, RecordReader read, void* context, uint32_t minStoredSize);
    // The same for a chunk whose records are all of class R, each built with R's default
    // constructor and read with its Read.
    template <ListeRecord R> OSErr ReadChunkOf(TKorFile* file, uint32_t minStoredSize) {
        return ReadChunk(file, &ReadOneOf<R>, nullptr, minStoredSize);
    }
    // The length of a chunk whose tag was read, checked against the bytes the file has left;
    // *end receives the file position at which the chunk ends. kErrChunk for a negative length
    // or one that runs past the end of the file.
    static OSErr ReadChunkLength(TKorFile* file, int32_t* length, int32_t* end);
    template <ListeRecord R> static OSErr ReadOneOf(Liste& into, TKorFile* file, void*) {
        R* rec = into.Nouveau<R>();
        if (!rec) return -1;
        OSErr err = rec->Read(file);
        if (err) {
            rec->~R();
            return err;
        }
        return into.AjouterNouveau() ? 0 : OSErr(-1);
    }

protected:
    // After ReadChunk replaced the records.
    virtual void OnContentReplaced() {}
    // Exchanges the records (index, block, locks, used size) with another list; type, owner,
    // flags and counters stay with each list. A reader that replaces the records only when the
    // whole chunk reads keeps the old ones aside this way.
    void Echanger(Liste& other);
    // The pages of the block's room (what the records use and what GetNouveau made beyond)
    // made present in one call, for a reader about to fill that room: a large document's first
    // reading in a process otherwise pays a page fault for every 4 KB its records write.
    // When some of them were fresh memory and a helper is given and worth it (AidePages::Utile),
    // it is attached to the block and started (see AidePages): it touches the room's pages ahead of
    // the records built, which spares the reader the first touch of each. While a helper is
    // attached, every room GetNouveau and Ajouter make is announced to it before it is handed out,
    // and the block grows or moves only with the helper stopped. Answers whether the helper runs.
    bool PreparerPlace(AidePages* aide = nullptr);
    // Stops the attached helper, if any, and lets it go; the reader calls it before it returns.
    void DetacherAide();
    // The memory of the block past its room given back (a reading made in memory made ready
    // for more than its records took); the records unchanged.
    void RendreSurplus() {
        if (fData) fData->RendreSurplus();
    }

    int32_t fModifiedCount = 0; // advanced only by the document database's Modified
    uint32_t fStructure = 0;

private:
    static uint32_t Slot(uint32_t size) { return (size + kAlignement - 1) & ~(kAlignement - 1); }
    // The block holds at least `size` bytes (made when there is none).
    OSErr EnsureBlock(uint32_t size);
    // Room for a record of n bytes at the end (block and index), announced to the helper.
    bool Agrandir(uint32_t n);
    // After the block shrank: the bytes beyond it are no longer the list's to clear.
    void OublierSaleAuDela();
    // Before the records' end moves: the room GetNouveau handed out is no longer known to hold
    // only zeros and a record being built, so it is cleared again when it is handed out next.
    void OublierRemis();
    unsigned char* LockData();
    // The bytes of the block below `fin` are about to be written: the helper keeps off them.
    void Annoncer(uint64_t fin);

    Table fIndex; // 4-byte offsets into the block, entry n for ID n
    TMemo* fData = nullptr;
    int32_t fLockCount = 0;
    uint32_t fUsedSize = 0;
    // The block's bytes from fUsedSize up to fSale may hold what earlier records or an earlier
    // block left there (memory taken again without clearing, records removed or moved down):
    // GetNouveau clears them as it hands them out. Beyond fSale the block is zero.
    uint32_t fSale = 0;
    // The end of the room GetNouveau handed out since the records' end last moved (0: none):
    // it holds the record being built, and is not cleared when more room is asked around it.
    uint32_t fRemis = 0;
    uint32_t fType = 0;
    void* fOwner = nullptr;
    uint8_t fModified = 0;
    bool fPending = false;      // GetNouveau made room that AjouterNouveau has not taken yet
    AidePages* fAide = nullptr; // touching the block ahead of a reader (PreparerPlace)
    int fZoneAide = -1;
};
