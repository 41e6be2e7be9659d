#pragma once
// The saved drawings of a document (list type 'DRAW', chunk 'DLS5'): named views (ElemD.h),
// whose IDs are the drawing numbers an element belongs to through its drawing flags, so a
// document holds at most 128 of them, erased ones included (an erased drawing's ID stays
// reserved and is reused by the next new drawing).

#include "foundation/FourCC.h"
#include "foundation/ListeTrier.h"

#include <cstdint>

class ElemD;

class DListe : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("DRAW");
    static constexpr uint32_t kTag = FourCC("DLS5");
    static constexpr uint32_t kTag220405 = FourCC("DLS4");
    static constexpr uint32_t kTag260300 = FourCC("DLS3");
    static constexpr uint32_t kMaxDessins = 128;
    // Name of a new drawing, formatted with its ID.
    static constexpr int16_t kMessageNom = 236;
    // Told when a new drawing's name is already taken.
    static constexpr int16_t kQuestionNomPris = 222;

    DListe() = default;

    // A drawing with that name appended, initialised by IElemD with the document. Answers 0, or
    // -1 when there is no room (memory, or 128 drawings already).
    int16_t AddDListe(const char* name, TKorDoc* doc);
    // A new drawing through the full dialog, from the defaults (DialAdd), or through the short
    // dialog from a copy of a model drawing (DialAdd2):
    // 1. with 128 drawings or more (erased ones included) nothing is asked and 0 answered;
    // 2. the first erased drawing's ID is reused, else the count + 1 is the new ID;
    // 3. the drawing is named by message 236 with that ID and shown in the dialog; a cancelled
    //    dialog answers 0;
    // 4. a name already taken is told (message 222) and 0 answered;
    // 5. otherwise the drawing is appended or written into the erased slot, the list is marked
    //    modified, and its ID is answered (0 when no room could be had).
    uint32_t DialAdd(TKorDoc* doc) override;
    uint32_t DialAdd2(TKorDoc* doc, const ElemD* model);

    // The chunks: 'DLS5' (versions 1 to 3), 'DLS4' (versions 1 and 2) and 'DLS3' (the earlier
    // 264-byte layout; each drawing takes the current view of the document that owns the
    // database first). The drawings read replace those held only when the whole chunk reads.
    OSErr ReadListe(TKorFile* file) override;
    OSErr ReadListe220405(TKorFile* file);
    OSErr ReadListe260300(TKorFile* file);

private:
    uint32_t Ajouter(TKorDoc* doc, const ElemD* model, bool court);
    // The document of the database that owns the list; null without one.
    TKorDoc* GetDocument() const;
};
