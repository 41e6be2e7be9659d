#pragma once
// Settings of new dimensions.

#include "model/settings/ElemParam.h"

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"

class CotaParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 169;

    CotaParam();

    // Stored in field order; the colour is read with the colour conversion of old files.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EULong fCouleur;         // pen colour
    EULong fStyle;           // dimension style ("styl"), 1-based, 1
    EULBDD fLongueurs[3];    // stored, 0
    EAngle fAngle;           // stored, 0
    uint8_t fHistorique = 1; // new dimensions keep their construction history ("hist")
};
