#pragma once
// Settings of new circles and arcs.

#include "model/settings/ElemParam.h"

#include "foundation/ELBDD.h"

class CercleParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 144;

    CercleParam();

    // Stored in field order; the colour is read with the colour conversion of old files.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EShort fTexture;   // line type ("txtr")
    EShort fEpaisseur; // thickness ("epai")
    EULong fCouleur;   // "coul"
    EReel fAngleDebut; // start angle in degrees ("angd"), -90
    EReel fAngleFin;   // end angle in degrees ("angf"), 90
    EULBDD fRayon;     // "rayo", 100000
};
