/*
 * Prepares the settings of hidden-line views, transfers their stored part and turns the sun's menu
 * items into a date. The shading mode lives twice, as fOmbre and as the menu item fMenuOmbre, one
 * higher; only fOmbre is stored, so Read rebuilds the other. Hour and minute stay in menu form in
 * memory and on disk, and GetDateHeliodon alone shifts them.
 */
#include "model/settings/PersParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

PersParam::PersParam()
    : fCouleur(ColorFromClut(0)), fCouleur2(ColorFromClut(4)), fMenuOmbre(1), fJour(14), fMois(7),
      fAn(2000), fHeure(15), fMinute(1), fAttenuation(75), fAmplification(0), fEnvironnement(0),
      fCoupe(0) {
    // The day limit ignores the month, so 31 is accepted for any of them.
    fJour.SetLimits(1, 31);
    fMois.SetLimits(1, 12);
    fHeure.SetLimits(1, 24);
    fMinute.SetLimits(1, 60);
    fLatitude.SetAngleDegres(45);
    fVisee.SetAngleDegres(90);
    // Drawing 1 is switched off first because a new DFlag starts with it on; only 128 then
    // remains.
    fDessins.SetOFF(1);
    fDessins.SetON(128);
}

OSErr PersParam::Write(TKorFile* file) const {
    return OrErr(
        {file->Write(&fSegments),   file->Write(&fDessin1),      file->Write(&fDessin2),
         file->Write(&fMono),       fCouleur.Write(file),        fCouleur2.Write(file),
         file->Write(&fFaces),      file->Write(&fOmbre),        file->Write(&fSelection),
         file->Write(&fReserve),    fJour.Write(file),           fMois.Write(file),
         fAn.Write(file),           fHeure.Write(file),          fMinute.Write(file),
         fLatitude.Write(file),     fAttenuation.Write(file),    fAmplification.Write(file),
         fNord.Write(file),         fVisee.Write(file),          fEnvironnement.Write(file),
         fCoupe.Write(file),        file->Write(&fModeVuePers),  file->Write(&fSens),
         file->Write(&fDialogue),   file->Write(&fOptions[0]),   file->Write(&fOptions[1]),
         file->Write(&fOptions[2]), file->Write(&fTypeResultat), fDessins.Write(file)});
}

OSErr PersParam::Read(TKorFile* file) {
    OSErr err =
        OrErr({file->Read(&fSegments),   file->Read(&fDessin1),      file->Read(&fDessin2),
               file->Read(&fMono),       fCouleur.Read(file),        fCouleur2.Read(file),
               file->Read(&fFaces),      file->Read(&fOmbre),        file->Read(&fSelection),
               file->Read(&fReserve),    fJour.Read(file),           fMois.Read(file),
               fAn.Read(file),           fHeure.Read(file),          fMinute.Read(file),
               fLatitude.Read(file),     fAttenuation.Read(file),    fAmplification.Read(file),
               fNord.Read(file),         fVisee.Read(file),          fEnvironnement.Read(file),
               fCoupe.Read(file),        file->Read(&fModeVuePers),  file->Read(&fSens),
               file->Read(&fDialogue),   file->Read(&fOptions[0]),   file->Read(&fOptions[1]),
               file->Read(&fOptions[2]), file->Read(&fTypeResultat), fDessins.Read(file)});
    // Mode 2 gives item 3. This runs even after a failed transfer, from whatever fOmbre then
    // holds, so the two stay in step.
    fMenuOmbre = EUShort(uint16_t(fOmbre + 1));
    return err;
}

void PersParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}

BDate PersParam::GetDateHeliodon() {
    // The default items 15 and 1 mean 14:00, and the top items 24 and 60 give 23:59. The
    // subtraction is done in int, hence the outer casts back to int16_t.
    return BDate(int16_t(fAn), int16_t(fMois), int16_t(fJour), int16_t(int16_t(fHeure) - 1),
                 int16_t(int16_t(fMinute) - 1), 0);
}
