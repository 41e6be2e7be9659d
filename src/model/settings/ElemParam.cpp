/*
 * Stores the attributes shared by element settings; derived records call Write and Read here
 * first, then transfer their own fields.
 */
#include "model/settings/ElemParam.h"

#include "foundation/TKorFile.h"

ElemParam::ElemParam() : ElemParam(kElemParam) {}

// The tag is set only at construction: Read leaves fKind alone, so the caller must already have
// the right class.
ElemParam::ElemParam(uint16_t kind) : fCalque(1), fReference(0), fNoPlan(0), fKind(kind) {}

OSErr ElemParam::Write(TKorFile* file) const {
    return OrErr({fCalque.Write(file), fReference.Write(file), fDessins.Write(file),
                  fNoPlan.Write(file), file->Write(&fAttr1), file->Write(&fAttr2)});
}

OSErr ElemParam::Read(TKorFile* file) {
    return OrErr({fCalque.Read(file), fReference.Read(file), fDessins.Read(file),
                  fNoPlan.Read(file), file->Read(&fAttr1), file->Read(&fAttr2)});
}

void ElemParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
