/*
 * Holds the values of one hatching style, fills them in groups, compares them for reuse and moves
 * them to and from a stored form whose length depends on the segment count. Each of the three
 * partial initialisers also sets the kind, so the last one called decides it unless SetKind
 * follows. The segments sit in a fixed array of twenty points, two for each segment, and unused
 * points are kept at (0, 0). Write, Read and DoNeedDiskSpace have to agree on the layout. Editing
 * and use counts depend on static hooks that may be null.
 */
#include "model/lists/StyleHachure.h"

#include "model/lists/ChampTexte.h"

#include "foundation/ClutColors.h"
#include "foundation/Liste.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"

#include <algorithm>
#include <cstring>
#include <numbers>

static_assert(ListeRecord<StyleHachure>);

StyleHachure::EditDialog StyleHachure::gEditDialog = nullptr;
StyleHachure::CompteurUsages StyleHachure::gCompteurUsages = nullptr;

void StyleHachure::ResetHooks() {
    gEditDialog = nullptr;
    gCompteurUsages = nullptr;
}

// The angle and colour have no default in the class, so they are set here; the other fields start
// from their declared defaults.
StyleHachure::StyleHachure() : fAngle(std::numbers::pi / 4), fCouleur(ColorFromClut(0)) {
    SetTaille(sizeof(StyleHachure));
    SetChampTexte(fName, sizeof fName, "New Hatching");
    SetChampTexte(fPatternText, sizeof fPatternText, "A");
}

OSErr StyleHachure::IHachure(const char* name, double angle, double spacing, double offset,
                             int16_t texture, int16_t thickness, uint32_t colour) {
    fKind = kHachures;
    fAngle = angle;
    fEspacement = spacing;
    fDecalage = offset;
    fTexture = texture;
    fEpaisseur = thickness;
    fCouleur = colour;
    // A null name keeps the present one, so the initialisers can be chained with the name passed
    // to just one of them, as AddStyleHachure does.
    if (name) SetName(name);
    return 0;
}

OSErr StyleHachure::ITexte(const char* name, const char* patternText, uint32_t patternNumber,
                           const double cell[6]) {
    fKind = kMotifVectoriel;
    SetChampTexte(fPatternText, sizeof fPatternText, patternText ? patternText : "");
    fPatternNumber = patternNumber;
    // A null cell keeps the six reals already there, which in a new style are the default cell.
    if (cell)
        for (int i = 0; i < 6; ++i)
            fCell[i] = cell[i];
    if (name) SetName(name);
    return 0;
}

OSErr StyleHachure::IPatternVectorielle(const char* name, uint32_t n, const XPoint2* points) {
    fKind = kMotifVectoriel;
    // Null points give no segments whatever n is, and n = 12 is held to 10. Otherwise points must
    // hold two entries for each segment kept.
    fNbSegments = points ? std::min(n, kMaxSegments) : 0;
    // Runs over all twenty points so that nothing remains of a longer earlier pattern. With three
    // segments, points[0] to points[5] are copied and entries 6 to 19 are cleared.
    for (uint32_t i = 0; i < 2 * kMaxSegments; ++i)
        fSegments[i] = i < 2 * fNbSegments ? points[i] : XPoint2();
    if (name) SetName(name);
    return 0;
}

// Copies field by field because the target record must keep its own list header, and thus its ID,
// as well as its erased mark and use count. A field added to the class has to be added here too,
// or copies made by AddElem will lack it.
OSErr StyleHachure::IStyleHachure(const StyleHachure& other) {
    fVersion = other.fVersion;
    fKind = other.fKind;
    std::memcpy(fName, other.fName, sizeof fName);
    fAngle = other.fAngle;
    fEspacement = other.fEspacement;
    fDecalage = other.fDecalage;
    fTexture = other.fTexture;
    fEpaisseur = other.fEpaisseur;
    fCouleur = other.fCouleur;
    fBrush = other.fBrush;
    std::memcpy(fPatternText, other.fPatternText, sizeof fPatternText);
    fPatternNumber = other.fPatternNumber;
    for (int i = 0; i < 6; ++i)
        fCell[i] = other.fCell[i];
    fNbSegments = other.fNbSegments;
    for (uint32_t i = 0; i < 2 * kMaxSegments; ++i)
        fSegments[i] = other.fSegments[i];
    return 0;
}

void StyleHachure::GetName(std::string& name) const {
    name = ChampTexte(fName, sizeof fName);
}

void StyleHachure::SetName(std::string_view name) {
    SetChampTexte(fName, sizeof fName, name);
}

int16_t StyleHachure::Effacer() {
    // Only marks the record: its values remain, and searches that do not test the mark still find
    // it.
    fEfface = 1;
    return 1;
}

int32_t StyleHachure::CompterUsages(void* base) const {
    // No hook or no base counts as 0 uses, so IsNotUsed then answers true.
    return gCompteurUsages && base ? gCompteurUsages(base, GetID()) : 0;
}

bool StyleHachure::IsNotUsed(void* base) {
    return CompterUsages(base) == 0;
}

void StyleHachure::MAJNbUsed(void* base) {
    fNbUsed = CompterUsages(base);
}

uint8_t StyleHachure::Edit(TKorDoc* doc) {
    return gEditDialog && gEditDialog(doc, *this) ? 1 : 0;
}

uint32_t StyleHachure::GetCouleur(BaseDD* base, uint8_t own) const {
    // A database drawing a whole family or library item in one colour forces that colour.
    if (!own && base && base->GetUseCouleurUniforme()) return base->GetCouleurUniforme();
    return fCouleur;
}

std::string_view StyleHachure::GetPatternText() const {
    return ChampTexte(fPatternText, sizeof fPatternText);
}

// Reals are compared exactly, so an angle differing in its last bit counts as another style. Here
// cell must not be null, since all six reals are read; AddStyleHachure passes the cell of its
// model, which always exists.
bool StyleHachure::MemesValeurs(uint8_t kind, double angle, double spacing, double offset,
                                int16_t texture, int16_t thickness, uint32_t colour, uint32_t brush,
                                std::string_view patternText, uint32_t patternNumber,
                                const double cell[6]) const {
    for (int i = 0; i < 6; ++i)
        if (fCell[i] != cell[i]) return false;
    return fKind == kind && fAngle == angle && fEspacement == spacing && fDecalage == offset &&
           fTexture == texture && fEpaisseur == thickness && fCouleur == colour &&
           fBrush == brush && GetPatternText() == patternText && fPatternNumber == patternNumber;
}

void StyleHachure::DoNeedDiskSpace(int32_t& total) const {
    // Uses the same limit on the count as Write, so the announced size matches what is written.
    // Three segments take 159 + 3 * 48 = 303 bytes.
    total += kDiskSize + kDiskSizeSegment * int32_t(std::min(fNbSegments, kMaxSegments));
}

OSErr StyleHachure::Write(TKorFile* file) {
    // The current version is written whatever fVersion holds, because the layout below, with its
    // kind byte, is that of version 2.
    const uint8_t version = kVersion;
    int32_t nameSize = sizeof fName;
    int32_t textSize = sizeof fPatternText;
    uint32_t n = std::min(fNbSegments, kMaxSegments);
    OSErr err = OrErr({file->Write(&fEfface), file->Write(&version), file->Write(&fKind),
                       file->Write(fName, &nameSize), file->Write(&fEspacement),
                       file->Write(&fAngle), file->Write(&fDecalage), file->Write(&fTexture),
                       file->Write(&fEpaisseur), file->Write(&fCouleur), file->Write(&fBrush),
                       file->Write(fPatternText, &textSize), file->Write(&fPatternNumber)});
    // Error codes are merged bit by bit: the result is non-zero if any write failed, but it may
    // equal none of the single codes, so test it only against 0.
    for (double r : fCell)
        err = OSErr(err | file->Write(&r));
    err = OSErr(err | file->Write(&n));
    // Each point is stored with a third coordinate of 0, so it takes 24 bytes and a segment 48.
    const double zero = 0;
    for (uint32_t i = 0; i < 2 * n; ++i)
        err = OSErr(err | OrErr({file->Write(&fSegments[i]), file->Write(&zero)}));
    return err;
}

OSErr StyleHachure::Read(TKorFile* file) {
    OSErr err = OrErr({file->Read(&fEfface), file->Read(&fVersion)});
    // The version decides whether a kind byte follows, so reading cannot go on without it.
    if (err) return err;
    // Version 1 records have no kind byte: the kind stays what it was.
    if (fVersion == 1)
        fVersion = kVersion;
    else
        err = file->Read(&fKind);
    int32_t nameSize = sizeof fName;
    int32_t textSize = sizeof fPatternText;
    err =
        OSErr(err | OrErr({file->Read(fName, &nameSize), file->Read(&fEspacement),
                           file->Read(&fAngle), file->Read(&fDecalage), file->Read(&fTexture),
                           file->Read(&fEpaisseur), file->ReadColor(&fCouleur), file->Read(&fBrush),
                           file->Read(fPatternText, &textSize), file->Read(&fPatternNumber)}));
    // Stored texts may fill all 32 bytes; the forced final 0 keeps later reads inside the arrays.
    fName[sizeof fName - 1] = 0;
    fPatternText[sizeof fPatternText - 1] = 0;
    for (double& r : fCell)
        err = OSErr(err | file->Read(&r));
    // Read into a local first, so that a count above ten is refused before it reaches fNbSegments,
    // which serves as a bound for the segment array.
    uint32_t n = 0;
    err = OSErr(err | file->Read(&n));
    if (err) return err;
    // A pattern has at most ten segments: a larger count is a damaged record.
    if (n > kMaxSegments) return kErrSegments;
    fNbSegments = n;
    // Visits all twenty points but reads only the first 2 * n from the file; the others are reset,
    // so a reused object keeps no old segments. With n = 1, two points are read and eighteen
    // cleared.
    for (uint32_t i = 0; i < 2 * kMaxSegments; ++i) {
        fSegments[i] = XPoint2();
        if (i >= 2 * n) continue;
        double z = 0;
        // The third coordinate is read only to move past it and is then dropped.
        err = OSErr(err | OrErr({file->Read(&fSegments[i]), file->Read(&z)}));
        if (err) return err;
    }
    return err;
}
