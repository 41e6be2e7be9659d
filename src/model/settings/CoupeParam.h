#pragma once
// How a section shows its cut planes and the slabs between them: up to four cut planes and the
// five slabs below, between and above them, each with its own pen switches and values. The
// document preferences hold one; each section definition of the document carries its own.
//
// Stored form (421 bytes): the plane count, then for each slab its colour switch, colour,
// thickness switch, thickness, line-type switch, line type and mode (31 bytes a slab), then for
// each plane its colour switch, colour, thickness switch, thickness, line-type switch, line type,
// offset, hatch switch, hatch and plane switch (65 bytes a plane). Colours are read with the
// colour conversion of old files.

#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class CoupeParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 421;
    static constexpr int kNbTranches = 5; // slabs
    static constexpr int kNbPlans = 4;    // cut planes

    CoupeParam();
    // Every field copied member by member, editable values with their flags and limits.
    CoupeParam(const CoupeParam&) = default;
    CoupeParam& operator=(const CoupeParam&) = default;
    ~CoupeParam() = default;

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    // The plane count kept within 0 to kNbPlans: a stored count is read as it stands, and the
    // code that walks the planes takes the count from here so that it stays inside the arrays.
    int GetNbPlans();

    // Per slab.
    uint8_t fSCouleurTr[kNbTranches] = {0, 1, 0, 0, 0}; // use the slab colour
    EULong fCouleurTr[kNbTranches];                     // colours 0, 7, 3, 4, 5
    uint8_t fSEpaisTr[kNbTranches] = {};                // use the slab thickness
    EShort fEpaisTr[kNbTranches];                       // pen thickness
    uint8_t fSTraitTr[kNbTranches] = {};                // use the slab line type
    EShort fTraitTr[kNbTranches];                       // pen line type
    int32_t fModeTr[kNbTranches] = {3, 1, 1, 1, 1};     // a three-way choice, 1 to 3
    // Per plane.
    uint8_t fSCouleurPl[kNbPlans] = {1, 0, 0, 0}; // use the plane colour
    EULong fCouleurPl[kNbPlans];                  // colours 0, 51, 52, 53
    uint8_t fSEpaisPl[kNbPlans] = {1, 1, 1, 1};   // use the plane thickness
    EShort fEpaisPl[kNbPlans];                    // pen thickness, 1
    uint8_t fSTraitPl[kNbPlans] = {};             // use the plane line type
    EShort fTraitPl[kNbPlans];                    // pen line type
    ELBDD fDecalPl[kNbPlans];                     // height of each plane: 0, 50000, 100000, 150000
    uint8_t fSHachPl[kNbPlans] = {1, 0, 0, 0};    // fill the cut
    EULong fHachPl[kNbPlans];                     // hatch style of the cut (0 no fill): 1, 0, 0, 0
    uint8_t fActifPl[kNbPlans] = {1, 1, 1, 1};    // a further switch per plane
    EShort fNbPlans;                              // number of cut planes ("nbpl"), 1
};
