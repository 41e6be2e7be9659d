#pragma once
// The application's list of display units of length: the twenty-six built-in units and those
// the user adds. It belongs to the application preferences, which keep the number of the current
// unit; documents copy the unit they use, and dimension styles name units by their number.
//
// Stored inside the list chunk of type 'UNIT' of the application preference file: each entry as
// its erased mark (1 byte) and its unit record (10341 bytes).

#include "foundation/ListeTrier.h"
#include "foundation/Unite.h"

#include <cstdint>
#include <string>

class TKorDoc;
class TKorFile;

class ElemUnite : public ElemListe {
public:
    static constexpr int32_t kDiskSize = 1 + Unite::kDiskSize; // 10342

    // The unit dialog, installed by the dialogs: edits the unit given (a scratch copy of the
    // entry's unit, installed as the shared length unit while it is open) and answers true on
    // OK. Null until installed: Edit then answers "cancel".
    using UniteDialog = bool (*)(TKorDoc* doc, Unite& unit);
    static UniteDialog gUniteDialog;
    static void ResetUniteDialog() { gUniteDialog = nullptr; }

    // The centimetre unit, not erased.
    ElemUnite();

    Unite* GetUnitePtr() { return &fUnite; }
    const Unite* GetUnitePtr() const { return &fUnite; }

    // The unit's pattern ("X,X cm").
    void GetName(std::string& name) const override;
    bool EstEffacable() const override { return fEfface != 0; }
    // Marks the entry erased; answers 0.
    int16_t Effacer() override;
    // False exactly for the current unit of the application preferences: it cannot be erased.
    bool IsNotUsed(void* owner) override;
    // The unit dialog on a scratch copy of the unit (the texts keep four characters, as IUnite
    // copies them); on OK the entry takes the edited unit and 1 is answered.
    uint8_t Edit(TKorDoc* doc) override;
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += kDiskSize; }

private:
    uint8_t fEfface = 0;
    Unite fUnite;
};

class UniteListe : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("UNIT");
    static constexpr uint32_t kInitialSize = 10;
    static constexpr int kNbBuiltIn = 26;

    // What the dialog addition needs of the documents, installed with them: the length unit of a
    // document, and the document of the application's front window (null when there is none).
    // Null until installed: the dialog then starts from the centimetre unit.
    using DocUniteHook = const Unite* (*)(TKorDoc* doc);
    using FrontDocHook = TKorDoc* (*)();
    static DocUniteHook gDocUnite;
    static FrontDocHook gFrontDoc;
    static void ResetHooks() {
        gDocUnite = nullptr;
        gFrontDoc = nullptr;
    }

    UniteListe() = default;

    // A new entry holding an exact copy of unit (texts whole); answers its ID, 0 when there is
    // no room.
    uint32_t StoreUnite(const Unite* unit);
    // The built-in units in their fixed order; answers 0, or 1 when a store failed (the units
    // stored before it stay).
    int16_t AddSomeUnit();
    // A new unit through the unit dialog, starting from the document's length unit: answers the
    // new entry's ID, the ID of an entry of the same name the user chose to keep, or 0.
    uint32_t DialAdd(TKorDoc* doc) override;
    OSErr ReadListe(TKorFile* file) override;
};
