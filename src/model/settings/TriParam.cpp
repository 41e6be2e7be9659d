/*
 * Saves, reloads and sizes three list sort modes; Write and Read must keep the same order, which
 * differs from the declarations.
 */
#include "model/settings/TriParam.h"

#include "foundation/TKorFile.h"

OSErr TriParam::Write(TKorFile* file) const {
    return OrErr({file->Write(&fTriDessins), file->Write(&fTriCalques), file->Write(&fTriCoupes)});
}

OSErr TriParam::Read(TKorFile* file) {
    return OrErr({file->Read(&fTriDessins), file->Read(&fTriCalques), file->Read(&fTriCoupes)});
}

void TriParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
