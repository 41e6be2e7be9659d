#pragma once
// Layer settings: named snapshots of the states of all the layers of a document, stored and
// applied in one step. A setting keeps one 16-bit value per layer, layer i (1-based) at position
// i: the layer's state, plus 8 when the layer was not displayable in the list pages.
//
// The values follow the setting's fixed part inside its list record: the record's size is that
// of the fixed part plus 2 bytes per layer, and its room (maximum size) says how many values it
// may hold.
//
// Stored setting (36 + 2 n bytes, inside the list chunk of the document's layer settings): the
// name (32 bytes), the count n (32-bit), the n values (16-bit each). A setting holds at most
// 32000 values; a stored count outside 0 to 32000 is a damaged record.

#include "foundation/ListeTrier.h"

#include <cstdint>
#include <string>
#include <string_view>

class LCalque;
class TKorDoc;
class TKorFile;

class EReglageCalque : public ElemListe {
public:
    static constexpr int32_t kMaxCalques = 32000;
    static constexpr int32_t kDiskFixed = 36;
    static constexpr size_t kNameSize = 32;
    static constexpr int16_t kNonAffichable = 8;

    // The record size of a setting of n values.
    static constexpr uint32_t TailleFor(int32_t n) {
        return uint32_t(sizeof(EReglageCalque)) + 2 * uint32_t(n);
    }

    // The setting's dialog (its name), installed by the dialogs: answers true on OK with the new
    // name. Null until installed: Edit then answers "cancel".
    using ReglageDialog = bool (*)(TKorDoc* doc, std::string& name);
    static ReglageDialog gReglageDialog;
    static void ResetReglageDialog() { gReglageDialog = nullptr; }

    // No value, empty name; the room is the fixed part alone until the builder sets it
    // (SetTailleMax).
    EReglageCalque();

    // Fills the setting from the layers: -1 when its room is smaller than a setting of n values
    // (n the number of layers); otherwise the name, n, each layer's value, and size and room
    // those of n values; answers 0.
    int16_t IEReglageCalque(std::string_view name, LCalque* layers);
    // Stores the current values of layers 1 to n (the n the setting holds).
    void SetState(LCalque* layers);
    // Applies the setting: layers 1 to n take their stored state and displayable mark, every
    // layer beyond n becomes hidden and displayable.
    void GetState(LCalque* layers);
    // The stored value of layer n; null for 0 and beyond the values held.
    int16_t* GetCalquePos(int32_t n);
    int32_t GetNbCalques() const { return fNb; }
    // Holds n values from now on (the values added are 0); -1, and nothing changed, when n is
    // negative or the room is too small.
    int16_t SetNbCalques(int32_t n);

    // The name, or "UnNamed Layer Setting" when it is empty.
    void GetName(std::string& name) const override;
    // Copies at most 32 characters and fills the rest of the field with zeros.
    void SetName(std::string_view name) override;
    bool EstEffacable() const override { return fEfface != 0; }
    // Marks the setting erased; answers 0.
    int16_t Effacer() override;
    // The setting's dialog: on OK the setting takes the name and 1 is answered.
    uint8_t Edit(TKorDoc* doc) override;

    // The count must lie in 0 to 32000 and the values fit the room; the size becomes that of the
    // values read.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += kDiskFixed + 2 * fNb; }

private:
    int16_t* Valeurs();
    int32_t Capacite() const;

    uint8_t fEfface = 0;
    char fName[kNameSize] = {};
    int32_t fNb = 0;
};

class LReglageCalque : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("RCAL");

    // The layers of a document, installed with the documents. Null until installed: a setting
    // can then be made only with the layers given.
    using DocCalquesHook = LCalque* (*)(TKorDoc* doc);
    static DocCalquesHook gDocCalques;
    static void ResetHooks() { gDocCalques = nullptr; }

    LReglageCalque() = default;

    // A new setting of the document's current layer states, named through its dialog and added
    // when the dialog is confirmed. Answers 0 when there is no room (or no layer list), else 1.
    int16_t AddNewLCalque(TKorDoc* doc);
    int16_t AddNewLCalque(TKorDoc* doc, LCalque* layers);
    // The settings chunk (after its tag); the erased settings at the end are then dropped.
    OSErr ReadListe(TKorFile* file) override;
};
