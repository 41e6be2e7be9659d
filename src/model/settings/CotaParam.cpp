/*
 * Sets the defaults of new dimensions and stores them in a fixed order that Write and Read share.
 */
#include "model/settings/CotaParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

CotaParam::CotaParam() : ElemParam(kCotaParam), fCouleur(ColorFromClut(0)), fStyle(1) {}

OSErr CotaParam::Write(TKorFile* file) const {
    // The three lengths are written one by one, index 0 first, and the angle follows them; they
    // hold their places in the record, so dropping one would misplace the history switch for Read.
    return OrErr({ElemParam::Write(file), fCouleur.Write(file), fStyle.Write(file),
                  fLongueurs[0].Write(file), fLongueurs[1].Write(file), fLongueurs[2].Write(file),
                  fAngle.Write(file), file->Write(&fHistorique)});
}

OSErr CotaParam::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), file->ReadEColor(&fCouleur), fStyle.Read(file),
                  fLongueurs[0].Read(file), fLongueurs[1].Read(file), fLongueurs[2].Read(file),
                  fAngle.Read(file), file->Read(&fHistorique)});
}

void CotaParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
