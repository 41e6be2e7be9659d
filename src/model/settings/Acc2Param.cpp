/*
 * Sets the defaults of new 2D accessories and stores them as a fixed sequence of fields with no
 * tags, so Write and Read must keep the same order.
 */
#include "model/settings/Acc2Param.h"

#include "foundation/TKorFile.h"

Acc2Param::Acc2Param()
    : ElemParam(kAcc2Param), fEchelle(1), fAngle(0), fAccessoire(1), fDessin(1), fValeur1(0),
      fCalqueSet(0) {
    fDessinsAcc.SetOFF(1);
}

OSErr Acc2Param::Write(TKorFile* file) const {
    // A braced list is evaluated left to right, which fixes the order in the file; every call is
    // made before OrErr runs, even after one has failed.
    return OrErr({ElemParam::Write(file), fEchelle.Write(file), fAngle.Write(file),
                  fAccessoire.Write(file), fDessin.Write(file)});
}

OSErr Acc2Param::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), fEchelle.Read(file), fAngle.Read(file),
                  fAccessoire.Read(file), fDessin.Read(file)});
}

void Acc2Param::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
