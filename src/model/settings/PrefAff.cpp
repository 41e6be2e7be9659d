/*
 * Keeps the display settings of the element kinds and moves them to and from a file; Write and
 * Read must keep the same order.
 */
#include "model/settings/PrefAff.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

PrefAff::PrefAff() : fCouleur(ColorFromClut(0)) {}

OSErr PrefAff::Write(TKorFile* file) const {
    OSErr err = 0;
    for (const int32_t& mode : fModes)
        err = OSErr(err | file->Write(&mode));
    return OSErr(err | OrErr({file->Write(&fRedessinAuto), file->Write(&fForceCouleur),
                              fCouleur.Write(file)}));
}

OSErr PrefAff::Read(TKorFile* file) {
    OSErr err = 0;
    for (int32_t& mode : fModes)
        err = OSErr(err | file->Read(&mode));
    return OSErr(
        err | OrErr({file->Read(&fRedessinAuto), file->Read(&fForceCouleur), fCouleur.Read(file)}));
}

void PrefAff::DoNeedDiskSpace(int32_t& size) const {
    // Twelve 4-byte modes, two switch bytes and a 12-byte colour: 48 + 2 + 12 = 62.
    size += kDiskSize;
}
