/*
 * Presets a move of 100000 in x and y with a count of 2, and stores the five values in declaration
 * order.
 */
#include "model/settings/DepParam.h"

#include "foundation/TKorFile.h"

DepParam::DepParam() : fX(100000), fY(100000), fZ(0), fW(0), fNombre(2) {
    // Limits come after the initial 2, which lies inside them.
    fNombre.SetLimits(1, 100);
}

OSErr DepParam::Write(TKorFile* file) const {
    return OrErr(
        {fX.Write(file), fY.Write(file), fZ.Write(file), fW.Write(file), fNombre.Write(file)});
}

OSErr DepParam::Read(TKorFile* file) {
    return OrErr({fX.Read(file), fY.Read(file), fZ.Read(file), fW.Read(file), fNombre.Read(file)});
}

void DepParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
