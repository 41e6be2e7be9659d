/*
 * Sets the default print settings and moves them to and from a file in one fixed field order that
 * Write and Read must share. The error codes are combined, so a failure does not stop the transfer
 * of later fields.
 */
#include "model/settings/PrintingParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

PrintingParam::PrintingParam(bool layout)
    : fPagesH(1), fPagesV(1), fCadre(layout ? 1 : 0),
      fCouleur(ColorFromClut(3)), fLargeurPlume{EReel(0.13), EReel(0.19), EReel(0.25), EReel(0.35),
                                                EReel(0.5)} {
    // Pen i takes colour 250 + i, so the five pens run from 250 to 254.
    for (int i = 0; i < kNbPlumes; ++i)
        fCouleurPlume[i] = EULong(ColorFromClut(int16_t(250 + i)));
}

OSErr PrintingParam::Write(TKorFile* file) const {
    OSErr err = OrErr({fPagesH.Write(file), fPagesV.Write(file), file->Write(&fCadre),
                       fCouleur.Write(file), file->Write(&fSCouleur), file->Write(&fSepa)});
    for (int i = 0; i < kNbPlumes; ++i)
        err = OSErr(err | OrErr({fLargeurPlume[i].Write(file), fCouleurPlume[i].Write(file)}));
    return err;
}

OSErr PrintingParam::Read(TKorFile* file) {
    OSErr err = OrErr({fPagesH.Read(file), fPagesV.Read(file), file->Read(&fCadre),
                       file->ReadEColor(&fCouleur), file->Read(&fSCouleur), file->Read(&fSepa)});
    // The OR keeps an earlier failure in the code; pens that read well afterwards cannot clear it.
    for (int i = 0; i < kNbPlumes; ++i)
        err =
            OSErr(err | OrErr({fLargeurPlume[i].Read(file), file->ReadEColor(&fCouleurPlume[i])}));
    return err;
}

void PrintingParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
