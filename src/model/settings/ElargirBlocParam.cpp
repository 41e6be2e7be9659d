/*
 * Holds a distance and an angle for widening, stored as a fixed pair.
 */
#include "model/settings/ElargirBlocParam.h"

#include "foundation/TKorFile.h"

ElargirBlocParam::ElargirBlocParam() : fElargir(10000) {
    // Given in degrees here; the limits keep the angle's own defaults.
    fAngle.SetAngleDegres(15);
}

OSErr ElargirBlocParam::Write(TKorFile* file) const {
    return OrErr({fElargir.Write(file), fAngle.Write(file)});
}

OSErr ElargirBlocParam::Read(TKorFile* file) {
    return OrErr({fElargir.Read(file), fAngle.Read(file)});
}

void ElargirBlocParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
