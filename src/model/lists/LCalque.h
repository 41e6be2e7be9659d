#pragma once
// The document's layers. Every element lies on a layer, named by its 1-based ID in the layer
// list; a layer's state decides whether its elements are shown and whether they can be picked.
// An erased layer keeps its ID until the end of the list is compacted, since elements name
// layers by ID.
//
// Stored layer (34 bytes, inside the list chunk of the document's layers): the name (32 bytes,
// the last one 0), then a 16-bit code: 4 for an erased layer, else the state plus 8 when the
// layer is not displayable in the list pages, else the state.

#include "foundation/ListeTrier.h"

#include <cstdint>
#include <string>
#include <string_view>

class TKorDoc;
class TKorFile;

class ECalque : public ElemListe {
public:
    static constexpr int32_t kDiskSize = 34;
    static constexpr size_t kNameSize = 32;
    // States, and the stored codes.
    enum : int16_t {
        kActif = 1,         // shown and selectable
        kVisible = 2,       // shown, not selectable
        kCache = 3,         // hidden
        kEfface = 4,        // stored code of an erased layer
        kNonAffichable = 8, // added to the stored state of a layer not displayable
    };

    // The layer name dialog, installed by the dialogs: shows the name for editing and answers
    // true on OK with the new name. Null until installed: Edit then answers "cancel".
    using CalqueDialog = bool (*)(TKorDoc* doc, std::string& name);
    static CalqueDialog gCalqueDialog;
    static void ResetCalqueDialog() { gCalqueDialog = nullptr; }

    // Empty name, enabled, displayable, not erased, occupancy 0.
    ECalque();

    // The name up to its terminator (at most 32 characters).
    void GetName(std::string& name) const override;
    // Copies at most 32 characters and fills the rest of the field with zeros.
    void SetName(std::string_view name) override;
    int16_t GetState() const { return fState; }
    void SetState(int16_t state) { fState = state; }

    bool EstEffacable() const override { return fEfface != 0; }
    // False when erased, else the displayable mark.
    bool EstAffichable() const override;
    void Affichable(uint8_t on) override { fAffichable = on; }
    uint8_t GetAffichable() const { return fAffichable; }
    // Refuses (answers 0) while elements lie on the layer; otherwise marks it erased and
    // answers 1.
    int16_t Effacer() override;
    // Clears the erased mark (a layer found in use after it was erased).
    void Restaurer() { fEfface = 0; }
    // For the keys 4 and 5 the occupancy right-aligned in twelve characters; else the name.
    void GetNameForTri(std::string& text, int16_t key) const override;
    // The name dialog: a name given (not empty) renames the layer and answers 1.
    uint8_t Edit(TKorDoc* doc) override;

    OSErr Read(TKorFile* file) override;
    // Forces the last byte of the name to 0 first.
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += kDiskSize; }

    // The total record size of the elements on the layer, kept by the database; not stored.
    int32_t GetOccupation() const { return fOccupation; }
    void SetOccupation(int32_t size) { fOccupation = size; }

private:
    uint8_t fEfface = 0;
    char fName[kNameSize] = {};
    int16_t fState = kActif;
    uint8_t fAffichable = 1;
    int32_t fOccupation = 0;
};

class LCalque : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("CALQ");

    LCalque() = default;

    // Appends a layer named so, enabled; answers its ID, 0 when there is no room.
    uint32_t AddECalque(std::string_view name);
    // For a layer of another database: the ID of the first layer of the same name that is not
    // erased, or a new layer with from's name and state; 0 for null or when there is no room.
    uint32_t AddElem(const ECalque* from);
    // A new layer through its dialog, named "Layer i" (message 232) at first, i the ID it will
    // take: that of the first erased layer, which it reuses, or the next one. Answers its ID, or
    // 0 when the dialog is cancelled or the name is taken (after the question of message 222).
    uint32_t DialAdd(TKorDoc* doc) override;
    // The layer chunk (after its tag).
    OSErr ReadListe(TKorFile* file) override;
};
