/*
 * Stores the box's visible switch as one byte; Read leaves the bounds as they were.
 */
#include "model/settings/BaseParam.h"

#include "foundation/TKorFile.h"

OSErr BaseParam::Write(TKorFile* file) const {
    return file->Write(&fVisible);
}

OSErr BaseParam::Read(TKorFile* file) {
    return file->Read(&fVisible);
}

void BaseParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
