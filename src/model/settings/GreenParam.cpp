#include "model/settings/GreenParam.h"

#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"

GreenParam::GreenParam() : fPas(10000), fReserve2(0) {
    fPasAngle.SetAngleDegres(15);
    fPasAngle.SetAngleIntervalleMini(-kPi);
    // An angle's limits are its window: the step's limits, set last, are what the dialog
    // controls and the stored form see.
    fPasAngle.SetLimits(0.01 / 180 * kPi, 90.0 / 180 * kPi);
}

OSErr GreenParam::Write(TKorFile* file) const {
    return OrErr({fPas.Write(file), fPasAngle.Write(file), file->Write(&fReserve),
                  file->Write(&fSwitch[0]), file->Write(&fSwitch[1]), file->Write(&fSwitch[2])});
}

OSErr GreenParam::Read(TKorFile* file) {
    return OrErr({fPas.Read(file), fPasAngle.Read(file), file->Read(&fReserve),
                  file->Read(&fSwitch[0]), file->Read(&fSwitch[1]), file->Read(&fSwitch[2])});
}

void GreenParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
