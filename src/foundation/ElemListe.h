#pragma once
// The records kept in persistent lists. Every record begins with an ElemListe header (its size,
// the room it was given and its 1-based ID); records that others count references to derive from
// SElemListe, which adds the use count. How record classes live in a list block, and the rules
// they follow, are explained at the top of Liste.h.

#include "foundation/FourCC.h"

#include <cstdint>
#include <string>
#include <string_view>

class Liste;
class Table;
class TKorDoc;
class TKorFile;

class ElemListe {
public:
    // The name dialog of a list entry, installed by the dialogs: shows `name` for editing (at
    // most kNameDialogMax characters) and answers true on OK, with the new name in `name`, or
    // false on cancel. Null until installed: Edit then answers "cancel".
    using NameDialog = bool (*)(TKorDoc* doc, std::string& name);
    static constexpr int kNameDialogMax = 31;
    static NameDialog gNameDialog;
    static void ResetNameDialog() { gNameDialog = nullptr; }

    // Size and room are the header's own size, ID 0.
    ElemListe();
    virtual ~ElemListe();
    ElemListe(const ElemListe&) = default;
    ElemListe& operator=(const ElemListe&) = default;

    // Compaction: the index maps every old ID to the new one (0 for a removed record). The
    // default takes the record's own new ID; records that hold IDs of records of the same list
    // translate them too (NewID).
    virtual void CorrigeID(Table* index);
    // Called on the original of every record after its list was copied into dest, where the
    // copy has the same ID; a class that must do more than a byte copy does it here. Answers 0
    // or an error code.
    virtual OSErr EClone(Liste* dest);
    virtual uint32_t GetType() const;
    virtual void GetName(std::string& name) const; // the empty text
    // The text a sort compares for a key (Liste.h); the name whatever the key.
    virtual void GetNameForTri(std::string& text, int16_t key) const;
    virtual void SetName(std::string_view name); // nothing
    // Erased: the record keeps its place and ID until its list is compacted.
    virtual bool EstEffacable() const;   // false
    virtual bool EstAffichable() const;  // not erased
    virtual void Affichable(uint8_t on); // nothing
    virtual int16_t Effacer();           // nothing, answers 0
    virtual bool IsNotUsed(void* owner); // false
    virtual void MAJNbUsed(void* owner); // nothing
    // The name dialog (gNameDialog): answers 1 when the user gave the record a new name.
    virtual uint8_t Edit(TKorDoc* doc);
    // Edit(doc); the list is not used.
    virtual uint8_t EditPlus(TKorDoc* doc, Liste* liste);
    // The address just after the header, where a record's own data begins.
    virtual void* GetDataPtr();
    virtual OSErr Read(TKorFile* file);                 // nothing, answers 0
    virtual OSErr Write(TKorFile* file);                // nothing, answers 0
    virtual void DoNeedDiskSpace(int32_t& total) const; // adds nothing

    uint32_t GetTaille() const { return fTaille; }
    uint32_t GetTailleMax() const { return fTailleMax; }
    uint32_t GetID() const { return fID; }
    // Size and room both.
    void SetTaille(uint32_t size) {
        fTaille = size;
        fTailleMax = size;
    }
    // The room alone, for a record built in a larger room than its present size (a record that
    // grows in place up to its room).
    void SetTailleMax(uint32_t room) { fTailleMax = room; }
    void SetID(uint32_t id) { fID = id; }

    // For CorrigeID: the new ID of a record of the same list, 0 for a removed record, for 0 and
    // for an ID the list never had.
    static uint32_t NewID(Table* index, uint32_t oldId);

private:
    uint32_t fTaille;
    uint32_t fTailleMax;
    uint32_t fID = 0;
    uint32_t fReserved = 0; // fills the header to 24 bytes: derived data begins right after it
};

class SElemListe : public ElemListe {
public:
    SElemListe();

    // For the keys 4 and 5 the use count right-aligned in twelve characters (so that text
    // order is numeric order for counts that are not negative); the name for other keys.
    void GetNameForTri(std::string& text, int16_t key) const override;

    int32_t GetNbUsed() const { return fNbUsed; }
    void SetNbUsed(int32_t n) { fNbUsed = n; }

protected:
    int32_t fNbUsed = 0;
};
