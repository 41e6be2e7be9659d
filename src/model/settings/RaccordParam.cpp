/*
 * Sets the join defaults and transfers them after the common ElemParam part, in the same order
 * both ways.
 */
#include "model/settings/RaccordParam.h"

#include "foundation/TKorFile.h"

RaccordParam::RaccordParam() : ElemParam(kRaccordParam), fCoupe(10000) {
    // fCalque is inherited, so it can only be set once the base constructor has run.
    fCalque.Set(2);
}

OSErr RaccordParam::Write(TKorFile* file) const {
    return OrErr({ElemParam::Write(file), fCoupe.Write(file), file->Write(&fSwitch)});
}

OSErr RaccordParam::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), fCoupe.Read(file), file->Read(&fSwitch)});
}

void RaccordParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
