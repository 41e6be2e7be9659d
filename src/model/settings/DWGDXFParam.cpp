/*
 * Starts both exchange factors at 1, which leaves a multiplied length unchanged, and transfers the
 * settings as one fixed record.
 */
#include "model/settings/DWGDXFParam.h"

#include "foundation/TKorFile.h"

DWGDXFParam::DWGDXFParam() : fFacteur(1), fFacteurImport(1) {}

OSErr DWGDXFParam::Write(TKorFile* file) const {
    return OrErr({fFacteur.Write(file), fFacteurImport.Write(file), file->Write(&fUnites),
                  file->Write(&fSwitch2), file->Write(&fSwitch)});
}

// Must follow the order of Write, since the bytes carry no tags.
OSErr DWGDXFParam::Read(TKorFile* file) {
    return OrErr({fFacteur.Read(file), fFacteurImport.Read(file), file->Read(&fUnites),
                  file->Read(&fSwitch2), file->Read(&fSwitch)});
}

void DWGDXFParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
