/*
 * Saves and loads a camera field by field; Read must keep Write's order, and a failed transfer
 * does not stop the later ones.
 */
#include "model/lists/PhotoBase.h"

#include "foundation/TKorFile.h"

OSErr PhotoBase::Write(TKorFile* file) const {
    return OrErr({file->Write(&fCible, 1), file->Write(&fObs, 1), file->Write(&fNumerateur),
                  file->Write(&fDenominateur), file->Write(&fCentre)});
}

OSErr PhotoBase::Read(TKorFile* file) {
    return OrErr({file->Read(&fCible, 1), file->Read(&fObs, 1), file->Read(&fNumerateur),
                  file->Read(&fDenominateur), file->Read(&fCentre)});
}
