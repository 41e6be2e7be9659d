/*
 * Adds the door-frame values to the common element attributes, whose transfer comes first in both
 * directions.
 */
#include "model/settings/HuiParam.h"

#include "foundation/TKorFile.h"

HuiParam::HuiParam()
    : ElemParam(kHuiParam), fEchelle(1), fAngle(0), fPointInsertion(8), fHuisserie(0) {}

OSErr HuiParam::Write(TKorFile* file) const {
    // Elements of a braced list are evaluated left to right, which fixes the disk order.
    return OrErr({ElemParam::Write(file), fEchelle.Write(file), fHuisserie.Write(file),
                  fAngle.Write(file), fPointInsertion.Write(file), file->Write(&fAutoX),
                  file->Write(&fAutoY), file->Write(&fAutoZ), file->Write(&fBcol)});
}

OSErr HuiParam::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), fEchelle.Read(file), fHuisserie.Read(file),
                  fAngle.Read(file), fPointInsertion.Read(file), file->Read(&fAutoX),
                  file->Read(&fAutoY), file->Read(&fAutoZ), file->Read(&fBcol)});
}

void HuiParam::DoNeedDiskSpace(int32_t& size) const {
    // The 118 bytes already include the 48 common ones, so the base method is not called.
    size += kDiskSize;
}
