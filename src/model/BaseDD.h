#pragma once
// The model of one document: a persistent list whose records are the elements (ElemBase.h),
// each a variable-size record built in place, named by its 1-based ID, together with the
// document's layers, the function counter that numbers the births and deaths of elements, and
// the uniform colour in which the base may draw its elements.
//
// An element is made in room the base hands out at the end of the list (GetNouveau), built
// there, given its history and regenerated, then registered with AjouterElement, which gives it
// its ID and birth number and counts the uses its history makes of other elements.
//
// Function counter. It starts at 1. The first element added by an operation takes the counter
// as its birth number and advances it; further elements of the same operation take the counter
// less 1, so that all elements built by one operation share one birth number.
//
// Reading. ReadElement reads one record of the element chunk (the layout is in ElemBase.h) into
// room sized from the kind's own size (the type-code table, ElemTypeTable.h) and from the
// history the record holds, its counts checked against the bytes the record has left; the size
// stored in the record never sizes memory.

#include "foundation/FourCC.h"
#include "foundation/Liste.h"

#include <cstdint>

class ElemBase;
class LCalque;
class TKorFile;

class BaseDD : public Liste {
public:
    static constexpr uint32_t kType = FourCC("BDD ");
    // A record whose framing cannot be read: a length that the chunk cannot hold, or no room.
    static constexpr OSErr kErrRecord = -1;

    // An empty base: no block, no layer list, function counter 1, no uniform colour.
    BaseDD();
    ~BaseDD() override;

    // Type 'BDD ', the owner, a block of 10 bytes, and the layer list with its two layers
    // named by messages 401 and 402 of the general messages. Answers the codes of the lists'
    // initialisations combined; the base is not modified at the end.
    OSErr IBaseDD(void* owner);

    // ---- Elements

    // The element with that ID, locked like any record (Liste.h); null for 0 or beyond.
    ElemBase* GetElem(uint32_t id);
    // Registers the element built in the room of GetNouveau: its ID (the new index number),
    // its room becomes its size, its birth number (first: the first element of an operation,
    // which advances the counter), and one use more for every element its history names. -1
    // when the index cannot grow. The base stays locked for the caller.
    OSErr AjouterElement(ElemBase* elem, uint8_t first, uint8_t hold);
    // The function counter.
    uint32_t GetNOFonc() const { return fNOFonc; }
    void SetNOFonc(uint32_t n) { fNOFonc = n; }

    // ---- Owned lists and drawing

    LCalque* GetListeCalque() const { return fCalques; }
    // While the switch is on, the elements of this base are drawn in the uniform colour.
    bool GetUseCouleurUniforme() const { return fUseCouleurUniforme != 0; }
    uint32_t GetCouleurUniforme() const { return fCouleurUniforme; }
    void SetCouleurUniforme(uint8_t on, uint32_t colour) {
        fUseCouleurUniforme = on;
        fCouleurUniforme = colour;
    }
    // The model's display list is to be rebuilt (set by every addition).
    bool GetReconstruireModele() const { return fReconstruireModele != 0; }
    void SetReconstruireModele(uint8_t on) { fReconstruireModele = on; }
    // The snapshot switch the first addition of an operation was given.
    uint8_t GetSnapshotSwitch() const { return fSnapshotSwitch; }

    // ---- Reading

    // Reads one element record (its type code first) of a chunk that ends at the file position
    // end, and adds it to the base. Answers 0 when the record took its place in the base,
    // read whole or kept dead; *elemCode (when given) receives the element's own reading code:
    // 0 when it read whole, -1 for a type code that no kind reads (a placeholder takes the
    // record's place), else the failed transfer's code. A record that fails keeps its place as
    // a dead element without history, the stream at the record's end, so that the IDs of the
    // records after it do not move. A non-zero answer (the record's header cannot be read, its
    // length does not fit the chunk, no room) means the chunk cannot be read further.
    OSErr ReadElement(TKorFile* file, int32_t end, OSErr* elemCode);

private:
    // Builds the element of a stored type code in place (room bytes available) and reads its
    // record from the layer on, without its history. For a code that no kind reads, a
    // placeholder is built and -1 answered without reading.
    ElemBase* InitElem(void* place, uint32_t room, uint32_t type, TKorFile* file, OSErr* code);

    uint32_t fNOFonc = 1;
    LCalque* fCalques = nullptr;
    uint8_t fUseCouleurUniforme = 0;
    uint32_t fCouleurUniforme = 0;
    uint8_t fReconstruireModele = 1;
    uint8_t fSnapshotSwitch = 0;
};

// Restores the lock state of a base: a base unlocked when the guard was made is unlocked again
// when it ends (every address obtained meanwhile becomes invalid), a locked one stays locked.
class VerrouBase {
public:
    explicit VerrouBase(Liste* base) : fBase(base), fVerrouillee(base && base->IsLocked()) {}
    ~VerrouBase() {
        if (fBase && !fVerrouillee) fBase->Unlock();
    }
    VerrouBase(const VerrouBase&) = delete;
    VerrouBase& operator=(const VerrouBase&) = delete;

private:
    Liste* fBase;
    bool fVerrouillee;
};
