#pragma once
// A named hatching style of a document: how the inside of a contour is filled, with parallel
// hatch lines at an angle and spacing (kind 1), a bitmap pattern (kind 2) or a vector pattern of
// up to ten segments repeated over a cell (kind 3), drawn with a line texture, thickness and
// colour. Contours name their style by its ID in the document's hatching list (SHachureListe).
//
// Stored form (inside the list chunk): erased mark (1), record version 2 (1), kind (1), name
// (32), spacing, angle, offset (8 each), texture, thickness (2 each), colour, brush (4 each),
// pattern text (32), pattern number (4), the six reals of the pattern cell (48), segment count n
// (4), then n segments, start and end each as three doubles x, y, 0: 159 + 48 n bytes. Version 1
// records lack the kind byte.

#include "foundation/ElemListe.h"
#include "foundation/XPoint2.h"

#include <cstdint>
#include <string>
#include <string_view>

class BaseDD;

class StyleHachure : public SElemListe {
public:
    static constexpr uint8_t kVersion = 2;
    static constexpr uint32_t kMaxSegments = 10;
    static constexpr int32_t kDiskSize = 159; // without the segments
    static constexpr int32_t kDiskSizeSegment = 48;
    static constexpr int kNameSize = 32;
    static constexpr int kPatternTextSize = 32;
    // Kinds.
    static constexpr uint8_t kHachures = 1;
    static constexpr uint8_t kMotif = 2;
    static constexpr uint8_t kMotifVectoriel = 3;
    // A segment count above kMaxSegments in a stored record.
    static constexpr OSErr kErrSegments = -1;

    // The style dialog, installed by the dialogs: edits the style and answers true on OK. Null
    // until installed: Edit then answers "cancel".
    using EditDialog = bool (*)(TKorDoc* doc, StyleHachure& style);
    static EditDialog gEditDialog;
    // The number of contours of a database (base) whose hatching style is id, installed by the
    // database; without it a style counts no use.
    using CompteurUsages = int32_t (*)(void* base, uint32_t id);
    static CompteurUsages gCompteurUsages;
    static void ResetHooks();

    StyleHachure();
    StyleHachure(const StyleHachure&) = default;
    // Everything, the list header (sizes, ID, use count) and all ten segments included.
    StyleHachure& operator=(const StyleHachure&) = default;

    // Kind 1 with these values; the name when not null. Answers 0.
    OSErr IHachure(const char* name, double angle, double spacing, double offset, int16_t texture,
                   int16_t thickness, uint32_t colour);
    // Kind 3 with the pattern text (cut to 31 characters), pattern number and cell reals (kept
    // when cell is null); the name when not null. Answers 0.
    OSErr ITexte(const char* name, const char* patternText, uint32_t patternNumber,
                 const double cell[6]);
    // Kind 3 with n segments (at most ten are kept), each two consecutive points of points; the
    // other segments become (0, 0). The name when not null. Answers 0.
    OSErr IPatternVectorielle(const char* name, uint32_t n, const XPoint2* points);
    // Copies the other's version, kind, name, values and segments; not the erased mark, the use
    // count or the list header.
    OSErr IStyleHachure(const StyleHachure& other);

    void GetName(std::string& name) const override;
    // The text cut to 31 characters.
    void SetName(std::string_view name) override;
    bool EstEffacable() const override { return fEfface != 0; }
    int16_t Effacer() override;
    bool IsNotUsed(void* base) override;
    void MAJNbUsed(void* base) override;
    uint8_t Edit(TKorDoc* doc) override;

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;

    // The style's colour, or the database's forced colour when own is 0, base is given and the
    // database forces one.
    uint32_t GetCouleur(BaseDD* base, uint8_t own) const;

    uint8_t GetVersion() const { return fVersion; }
    uint8_t GetKind() const { return fKind; }
    void SetKind(uint8_t kind) { fKind = kind; }
    double GetAngle() const { return fAngle; }
    double GetEspacement() const { return fEspacement; }
    double GetDecalage() const { return fDecalage; }
    int16_t GetTexture() const { return fTexture; }
    int16_t GetEpaisseur() const { return fEpaisseur; }
    uint32_t GetBrush() const { return fBrush; }
    void SetBrush(uint32_t brush) { fBrush = brush; }
    std::string_view GetPatternText() const;
    uint32_t GetPatternNumber() const { return fPatternNumber; }
    const double* GetCell() const { return fCell; }
    uint32_t GetNbSegments() const { return fNbSegments; }
    // Segment i (0 to 9): its start and end.
    const XPoint2* GetSegment(uint32_t i) const { return &fSegments[2 * i]; }

    // Whether the values that AddStyleHachure compares for reuse equal the given ones.
    bool MemesValeurs(uint8_t kind, double angle, double spacing, double offset, int16_t texture,
                      int16_t thickness, uint32_t colour, uint32_t brush,
                      std::string_view patternText, uint32_t patternNumber,
                      const double cell[6]) const;

private:
    int32_t CompterUsages(void* base) const;

    uint8_t fEfface = 0;
    uint8_t fVersion = kVersion;
    uint8_t fKind = kHachures;
    char fName[kNameSize] = {};
    double fAngle;
    double fEspacement = 20000;
    double fDecalage = 0;
    int16_t fTexture = 0;
    int16_t fEpaisseur = 0;
    uint32_t fCouleur;
    uint32_t fBrush = 0;
    char fPatternText[kPatternTextSize] = {};
    uint32_t fPatternNumber = 1;
    double fCell[6] = {50000, 50000, 0, 0, 50000, 50000};
    uint32_t fNbSegments = 0;
    XPoint2 fSegments[2 * kMaxSegments];
};
