#pragma once
// Settings records: the values with which a tool or dialog makes its next element or does its
// next operation. The palettes and dialogs bind their controls to the editable values inside the
// records; tools read them when they build elements.
//
// Every stored record writes its fields in a fixed disk order, with no tag, length or version of
// its own (the header of the file that holds a block of records carries the version): Write and
// Read answer the OR of the codes of every field transfer, every transfer being attempted, and
// DoNeedDiskSpace adds exactly what Write produces. Fields that are not stored keep their values
// on reading. Limits are not re-imposed on reading unless a record says so.

#include "foundation/DFlag.h"
#include "foundation/EValue.h"
#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

// The attributes every new element receives, at the head of the element records' settings.
class ElemParam : public TObject {
public:
    // Kind tags: which record class a settings record is (not stored).
    enum : uint16_t {
        kElemParam = 100,
        kBlocParam = 101,
        kOuvParam = 102,
        kSegParam = 103,
        kCercleParam = 104,
        kTexteParam = 105,
        kCotaParam = 106,
        kAcc3Param = 107,
        kHuiParam = 108,
        kAcc2Param = 109,
        kContourParam = 110,
        kPntBParam = 111,
        kMltFaceParam = 112,
        kRaccordParam = 113,
    };
    // Stored size of the common part.
    static constexpr int32_t kDiskSize = 48;

    ElemParam();
    virtual ~ElemParam() = default;

    // The common part: layer, reference, drawings, plane number, the two attribute bytes.
    virtual OSErr Write(TKorFile* file) const;
    virtual OSErr Read(TKorFile* file);
    virtual void DoNeedDiskSpace(int32_t& size) const;

    uint16_t GetKind() const { return fKind; }

    EUShort fCalque;    // layer of the new element ("lmnu"), default 1
    ELong fReference;   // reference number ("refe")
    DFlag fDessins;     // saved drawings showing the element ("DRAF"), drawing 1
    EULong fNoPlan;     // number of the working plane recorded in the element
    uint8_t fAttr1 = 0; // the element's two attribute bytes
    uint8_t fAttr2 = 0;

protected:
    explicit ElemParam(uint16_t kind);
    uint16_t fKind;
};

// Settings of new meshes: the common part alone.
class MltFaceParam : public ElemParam {
public:
    MltFaceParam() : ElemParam(kMltFaceParam) {}
};

// Base of the tool records that carry no element attributes.
class FoncParam : public TObject {};
