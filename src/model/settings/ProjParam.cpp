#include "model/settings/ProjParam.h"

#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"

ProjParam::ProjParam() : fPas(50000) {
    fPas.SetLimits(0, 1000000);
    fAngle.SetAngleDegres(15);
    fAngle.SetAngleIntervalleMini(-kPi);
    // An angle's limits are its window: the limits, set last, are what the dialog controls and
    // the stored form see.
    fAngle.SetLimits(1.0 / 180 * kPi, 30.0 / 180 * kPi);
}

OSErr ProjParam::Write(TKorFile* file) const {
    return OrErr({fPas.Write(file), fAngle.Write(file), file->Write(&fSwitch[0]),
                  file->Write(&fSwitch[1]), file->Write(&fSwitch[2]), file->Write(&fSwitch[3])});
}

OSErr ProjParam::Read(TKorFile* file) {
    return OrErr({fPas.Read(file), fAngle.Read(file), file->Read(&fSwitch[0]),
                  file->Read(&fSwitch[1]), file->Read(&fSwitch[2]), file->Read(&fSwitch[3])});
}

void ProjParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
