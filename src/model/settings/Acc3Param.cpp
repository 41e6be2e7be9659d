/*
 * Sets the defaults of new 3D accessories and carries them to and from the file in one fixed order
 * that Write and Read share.
 */
#include "model/settings/Acc3Param.h"

#include "foundation/TKorFile.h"

Acc3Param::Acc3Param()
    : ElemParam(kAcc3Param), fEchelleX(1), fEchelleY(1), fEchelleZ(1), fPasX(100000), fPasY(100000),
      fAngle(0), fPointInsertion(0), fAccessoire(0) {}

OSErr Acc3Param::Write(TKorFile* file) const {
    // The switch and the three bytes go through the file object directly because they are plain
    // bytes, while the other fields write themselves. They come last, so moving one would shift
    // what Read finds after it.
    return OrErr({ElemParam::Write(file), fEchelleX.Write(file), fEchelleY.Write(file),
                  fEchelleZ.Write(file), fAccessoire.Write(file), fPasX.Write(file),
                  fPasY.Write(file), fAngle.Write(file), fPointInsertion.Write(file),
                  file->Write(&fVertical), file->Write(&fOctets[0]), file->Write(&fOctets[1]),
                  file->Write(&fOctets[2])});
}

OSErr Acc3Param::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), fEchelleX.Read(file), fEchelleY.Read(file),
                  fEchelleZ.Read(file), fAccessoire.Read(file), fPasX.Read(file), fPasY.Read(file),
                  fAngle.Read(file), fPointInsertion.Read(file), file->Read(&fVertical),
                  file->Read(&fOctets[0]), file->Read(&fOctets[1]), file->Read(&fOctets[2])});
}

void Acc3Param::DoNeedDiskSpace(int32_t& size) const {
    // Adds to the caller's running total without calling ElemParam's version; the figure is a
    // constant and does not follow changes made to Write.
    size += kDiskSize;
}
