/*
 * Keeps window and palette frames as one record, with frame 7 exchanged with the application
 * preferences through gPrefAppWindowFrame.
 */
#include "model/settings/WindowParam.h"

#include "foundation/TKorFile.h"

LongRect* gPrefAppWindowFrame = nullptr;

WindowParam::WindowParam() {
    Reset();
}

void WindowParam::Reset() {
    for (LongRect& r : fCadres)
        r = LongRect();
    for (int i = 0; i < kNbPal; ++i) {
        fCadresPal[i] = LongRect();
        fEtatsPal[i] = 0;
    }
}

OSErr WindowParam::Write(TKorFile* file) {
    // Has to precede the loop, which writes fCadres; this update is also why Write is not const.
    if (gPrefAppWindowFrame) fCadres[kCadrePrefApp] = *gPrefAppWindowFrame;
    // Errors are combined by OR and the loops go on, so a non-zero result tells of a failure but
    // may mix several codes.
    OSErr err = 0;
    for (const LongRect& r : fCadres)
        err = OSErr(err | file->Write(&r));
    for (int i = 0; i < kNbPal; ++i)
        err = OSErr(err | OrErr({file->Write(&fCadresPal[i]), file->Write(&fEtatsPal[i])}));
    return err;
}

OSErr WindowParam::Read(TKorFile* file) {
    OSErr err = 0;
    for (LongRect& r : fCadres)
        err = OSErr(err | file->Read(&r));
    for (int i = 0; i < kNbPal; ++i)
        err = OSErr(err | OrErr({file->Read(&fCadresPal[i]), file->Read(&fEtatsPal[i])}));
    // A failed read leaves the application preferences as they were: the caller may discard
    // the whole block.
    if (!err && gPrefAppWindowFrame) *gPrefAppWindowFrame = fCadres[kCadrePrefApp];
    return err;
}

void WindowParam::DoNeedDiskSpace(int32_t& size) const {
    // 29 frames of 16 bytes and 19 states of 2 bytes make 502.
    size += kDiskSize;
}
