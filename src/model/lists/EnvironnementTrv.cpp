/*
 * Takes a snapshot of a device's scale, working plane, camera and projection, applies it to a
 * device again, and reads and writes it as a fixed-size record. IEnvironnementTrv fills the fields
 * and Reset sends back the parts the caller asks for, with SlotPhoto choosing the camera slot. The
 * stored record has no erased byte: Effacer, Read and Write carry that state through a reserved
 * name.
 */
#include "model/lists/EnvironnementTrv.h"

#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/services/DessinServices.h"
#include "model/lists/PhotoBase.h"

#include <cstring>

EnvironnementTrv::EnvironnementTrv() {
    SetTaille(sizeof(EnvironnementTrv));
}

OSErr EnvironnementTrv::IEnvironnementTrv(TDessin* device, const char* name) {
    fEfface = 0;
    SetTaille(sizeof(EnvironnementTrv));
    if (device) {
        DessinServices& d = *gDessinServices;
        d.GetScale(device, fDecalage, fNumerateur, fDenominateur);
        d.GetPlanTravail(device, fPlanPoint, fPlanNormale);
        d.GetObsClic(device, fObs);
        // GetPlanProj answers a point and a normal; only the point is kept, as the camera target.
        XVecteur3 normale;
        d.GetPlanProj(device, fCible, normale);
        fTypeProj = d.GetTypeProj(device);
        fTypeClip = d.GetTypeClip(device);
    }
    if (name)
        SetName(name);
    else
        SetName(GetKorMessage(kMessageNom));
    return 0;
}

uint32_t EnvironnementTrv::SlotPhoto(int32_t typeProj, int16_t typeClip) {
    switch (typeProj) {
    case 3:
    case 5:
        return 2;
    case 6:
        // The clip kind matters for projection kind 6 only: 6 with clip kind 3 gives slot 4, while
        // 5 gives slot 2 with any clip kind.
        return typeClip == 2 ? 3 : typeClip == 3 ? 4 : 1;
    case 8:
        return 5;
    case 9:
        return 6;
    default:
        return 0;
    }
}

void EnvironnementTrv::Reset(TDessin* device, uint8_t camera, uint8_t workPlane,
                             uint8_t scale) const {
    if (!device) return;
    DessinServices& d = *gDessinServices;
    const uint32_t slot = SlotPhoto(fTypeProj, fTypeClip);
    // Local copies, because with scale off they are overwritten by the device's own values. The
    // camera selected below then keeps the scale the device already has.
    XPoint2 decalage = fDecalage;
    int32_t numerateur = fNumerateur;
    int32_t denominateur = fDenominateur;
    if (scale)
        d.SetScale(device, decalage, numerateur, denominateur, 1);
    else
        d.GetScale(device, decalage, numerateur, denominateur);
    if (camera)
        d.SelectPhoto(device, slot, PhotoBase(fCible, fObs, numerateur, denominateur, decalage));
    if (workPlane) d.SetPlanTravail(device, fPlanPoint, fPlanNormale);
    d.MiseAJourClipVol(device);
}

void EnvironnementTrv::GetName(std::string& name) const {
    name.assign(fName, strnlen(fName, sizeof fName));
}

void EnvironnementTrv::SetName(std::string_view name) {
    std::memset(fName, 0, sizeof fName);
    std::memcpy(fName, name.data(), name.size() < sizeof fName ? name.size() : sizeof fName);
}

int16_t EnvironnementTrv::Effacer() {
    // The name is what makes the erasure last in the file; fEfface alone would be lost on saving.
    SetName(kNomEfface);
    fEfface = 1;
    return 1;
}

OSErr EnvironnementTrv::Write(TKorFile* file) {
    // This changes the object as well: a name of 64 characters loses its last one on the first
    // save.
    fName[kNameSize - 1] = 0;
    int32_t n = kNameSize;
    return OrErr({file->Write(&fDecalage), file->Write(&fNumerateur), file->Write(&fDenominateur),
                  file->Write(&fPlanPoint, 1), file->Write(&fPlanNormale.x),
                  file->Write(&fPlanNormale.y), file->Write(&fPlanNormale.z),
                  file->Write(&fCible, 1), file->Write(&fObs, 1), file->Write(&fTypeClip),
                  file->Write(&fTypeProj), file->Write(&fReel), file->Write(fName, &n)});
}

OSErr EnvironnementTrv::Read(TKorFile* file) {
    int32_t n = kNameSize;
    OSErr err = OrErr({file->Read(&fDecalage), file->Read(&fNumerateur), file->Read(&fDenominateur),
                       file->Read(&fPlanPoint, 1), file->Read(&fPlanNormale.x),
                       file->Read(&fPlanNormale.y), file->Read(&fPlanNormale.z),
                       file->Read(&fCible, 1), file->Read(&fObs, 1), file->Read(&fTypeClip),
                       file->Read(&fTypeProj), file->Read(&fReel), file->Read(fName, &n)});
    if (!err && n != kNameSize) err = kErrEndOfFile;
    // The terminator is forced before strcmp, which would otherwise run past a field filled to its
    // end.
    fName[kNameSize - 1] = 0;
    fEfface = std::strcmp(fName, kNomEfface) == 0 ? 1 : 0;
    return err;
}
