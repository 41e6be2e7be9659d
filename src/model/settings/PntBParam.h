#pragma once
// Settings of new construction points and of the point-at-distance and dividing tools.

#include "model/settings/ElemParam.h"

#include "foundation/ELBDD.h"

class PntBParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 144;

    PntBParam();

    // Stored in field order; the colour is read as it stands (no colour conversion).
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    ELBDD fForce;      // the point's force value ("forc")
    EULong fCouleur;   // pen colour
    ELBDD fPosition;   // distance of the point-at-distance tool ("posi"), limits of any real
    EReel fProportion; // "prop", 50
    EULong fNombre;    // points of the dividing tool ("nomb"), 4, limits 2 to 100
};
