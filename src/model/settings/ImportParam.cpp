/*
 * Builds import settings from the metric choice and the font look-ups, then stores them with one
 * byte per entity kind. The hooks are shared by the whole program and consulted only in the
 * constructor, so records built before SetFontIndexHooks keep font 1.
 */
#include "model/settings/ImportParam.h"

#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"
#include "model/settings/Metric.h"

namespace {

FontNameToIndHook gFontNameToInd = nullptr;
FontRefToIndHook gFontRefToInd = nullptr;

} // namespace

void SetFontIndexHooks(FontNameToIndHook byName, FontRefToIndHook byReference) {
    gFontNameToInd = byName;
    gFontRefToInd = byReference;
    // Marked as installed only when both look-ups are given.
    MarkHook(Hook::kFontIndex, byName && byReference);
}

ImportParam::ImportParam()
    : fRapport(gMetric ? 1 : 0.635), fLongueur(gMetric ? 1000 : 0), fPolice1(1), fPolice2(1) {
    if (gFontNameToInd) fPolice1 = EShort(gFontNameToInd("Times"));
    if (gFontRefToInd) fPolice2 = EShort(gFontRefToInd(0));
}

OSErr ImportParam::Write(TKorFile* file) const {
    OSErr err = OrErr(
        {fRapport.Write(file), fLongueur.Write(file), fPolice1.Write(file), fPolice2.Write(file)});
    // The position in the array is the kind, so reordering the enum changes the meaning of stored
    // switches.
    for (const uint8_t& t : fTypes)
        err = OSErr(err | file->Write(&t));
    return err;
}

OSErr ImportParam::Read(TKorFile* file) {
    OSErr err = OrErr(
        {fRapport.Read(file), fLongueur.Read(file), fPolice1.Read(file), fPolice2.Read(file)});
    for (uint8_t& t : fTypes)
        err = OSErr(err | file->Read(&t));
    return err;
}

void ImportParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
