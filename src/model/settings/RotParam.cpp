/*
 * Sets the rotation defaults and transfers them in one field order.
 */
#include "model/settings/RotParam.h"

#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"

RotParam::RotParam() : fNombre(2) {
    fAngle.SetAngleDegres(15);
    // This bound is in radians, a half turn below zero, while the default above is given in
    // degrees.
    fAngle.SetAngleIntervalleMini(-kPi);
    fNombre.SetLimits(1, 100);
}

OSErr RotParam::Write(TKorFile* file) const {
    return OrErr(
        {fAngle.Write(file), fNiveauBas.Write(file), fNiveauHaut.Write(file), fNombre.Write(file)});
}

OSErr RotParam::Read(TKorFile* file) {
    // Braced elements are evaluated left to right, which keeps the reads in stored order.
    return OrErr(
        {fAngle.Read(file), fNiveauBas.Read(file), fNiveauHaut.Read(file), fNombre.Read(file)});
}

void RotParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
