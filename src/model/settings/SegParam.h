#pragma once
// Settings of new segments and of the parallel and repeated segment constructions.

#include "model/settings/ElemParam.h"

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"

class SegParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 164;

    SegParam();

    // Stored in field order; the colour is read with the colour conversion of old files, and
    // the count gets its limits 0 and 100 back after reading.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EShort fTexture;       // line type ("txtr")
    EShort fEpaisseur;     // thickness ("epai")
    EULong fCouleur;       // "coul"
    EULBDD fPas;           // distance of parallel or repeated segments ("pas-"), limits 10 to 2e20
    EULong fNombre;        // number of segments ("nomb"), 1, limits 0 to 100
    EULBDD fLongueur;      // "long", limits 10 to 2e20
    EAngle fAngle;         // 45 degrees
    int32_t fTypeCreation; // 1 ("typg"), 2 ("typc"), 3 ("typd")
    int32_t fReserveLong;  // stored, 1
};
