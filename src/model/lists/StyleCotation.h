#pragma once
// A named dimension style of a document: the symbols at the two ends of the dimension line, the
// length of the extension lines, the text style of the dimension text (an ID of the text-style
// list), the unit of the text (a number of the unit list) and option bits. Dimensions name their
// style by its ID in the document's dimension-style list (SCotListe).
//
// Stored form (inside the list chunk), 48 bytes: name (32), first-end symbol, second-end symbol
// (2 each), extension value (8), text style number (2), option bits (2). The erased mark and the
// unit number are not stored: a style read has unit number 0.

#include "foundation/ElemListe.h"
#include "foundation/XVecteur2.h"

#include <cstdint>
#include <string>
#include <string_view>

class StyleCotation : public SElemListe {
public:
    static constexpr int32_t kDiskSize = 48;
    static constexpr int kNameSize = 32;
    // Option bits, with the check box of the style dialog that edits each.
    static constexpr uint16_t kLignesAttache = 1;        // 'extl': extension lines are drawn
    static constexpr uint16_t kTextePerpendiculaire = 2; // 'pert': text across the line
    static constexpr uint16_t kHort = 4;                 // 'hort': read by the dimension code
    static constexpr uint16_t kCumulee = 256;            // 'cumu': cumulative dimensions
    static constexpr uint16_t kExli = 512;               // 'exli': read by the dimension code
    static constexpr uint16_t kNord = 1024;              // 'nord': read by the dimension code
    static constexpr uint16_t kTtop = 4096;              // 'ttop': read by the dimension code

    // The style dialog, installed by the dialogs: edits the style and answers true on OK. Null
    // until installed: Edit then answers "cancel".
    using EditDialog = bool (*)(TKorDoc* doc, StyleCotation& style);
    static EditDialog gEditDialog;
    // The number of dimensions of a database (base) whose dimension style is id, installed by the
    // database; without it a style counts no use.
    using CompteurUsages = int32_t (*)(void* base, uint32_t id);
    static CompteurUsages gCompteurUsages;
    static void ResetHooks();

    StyleCotation();
    StyleCotation(const StyleCotation&) = default;
    // Every field, the list header included.
    StyleCotation& operator=(const StyleCotation&) = default;

    // True when every given bit is set.
    bool Is(uint16_t bits) const { return (fOptions & bits) == bits; }
    // Sets the bits when on is not 0, clears them otherwise.
    void SetFlag(uint16_t bits, uint8_t on);
    void SetExt1Type(int16_t symbol) { fExt1 = symbol; }
    void SetExt2Type(int16_t symbol) { fExt2 = symbol; }
    void SetExtVal(double value) { fExtVal = value; }
    // Kept in 16 bits.
    void SetStyleTexteIndex(uint32_t id) { fStyleTexte = uint16_t(id); }
    void SetUnite(int16_t unit) { fUnite = unit; }
    int16_t GetExt1Type() const { return fExt1; }
    int16_t GetExt2Type() const { return fExt2; }
    double GetExtVal() const { return fExtVal; }
    uint32_t GetStyleTexteIndex() const { return fStyleTexte; }
    int16_t GetUnite() const { return fUnite; }
    uint16_t GetOptions() const { return fOptions; }

    // The direction of the dimension text: with k the extension value (1 when it is 0), (k, 0),
    // or (0, -k) when the text runs across the line (bit 2).
    XVecteur2 GetDirTexte() const;
    // The attachment point of the dimension text, numbered as in text styles: 7 when the text
    // runs across the line (bit 2), else 8.
    int16_t GetAttachPt() const;

    void GetName(std::string& name) const override;
    // An automatic name for an empty text or one beginning with '['; otherwise the text cut to
    // 31 characters.
    void SetName(std::string_view name) override;
    // The automatic name of the style's values.
    std::string NomAutomatique() const;
    bool EstEffacable() const override { return fEfface != 0; }
    int16_t Effacer() override;
    bool IsNotUsed(void* base) override;
    void MAJNbUsed(void* base) override;
    uint8_t Edit(TKorDoc* doc) override;

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += kDiskSize; }

private:
    int32_t CompterUsages(void* base) const;

    uint8_t fEfface = 0;
    char fName[kNameSize] = {};
    int16_t fExt1 = 1;
    int16_t fExt2 = 1;
    double fExtVal = 15000;
    int16_t fUnite = 0;
    uint16_t fOptions = 0;
    uint16_t fStyleTexte = 1;
};

// The counting callback over a dimension-style list for a text style: adds one to the count for
// each dimension style whose text style number is the ID (p is a CompteStyle).
struct CompteStyle {
    uint32_t fID = 0;
    int32_t fNombre = 0;
};
void CompterStyleTexteCotation(ElemListe* rec, void* p);
