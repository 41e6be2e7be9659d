/*
 * Keeps a saved drawing as one list record: fills it from the document's current view, applies it
 * back to a device and the document, edits it through installed dialogs and moves it to and from
 * the file. IElemD and Reset are the two directions of one path: the first takes camera, view
 * type, environment, direction and section in, the second sends them out through gDessinServices
 * and gDocServices, which must be set before either runs. The read methods accept several stored
 * layouts while Write knows only the current one, so an old record changes layout the next time it
 * is saved.
 */
#include "model/lists/ElemD.h"

#include "foundation/ClutColors.h"
#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/services/DessinServices.h"
#include "model/services/DocServices.h"
#include "model/elements/ElemBase.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"

#include <cstring>

ElemD::EditDialog ElemD::gEditDialog = nullptr;
ElemD::EditDialog ElemD::gEditDialog2 = nullptr;

void ElemD::ResetHooks() {
    gEditDialog = nullptr;
    gEditDialog2 = nullptr;
    MarkHook(Hook::kElemDDialogue, false);
    MarkHook(Hook::kElemDDialogue2, false);
}

ElemD::ElemD()
    : fPhoto(XPoint3(0, 0, 0), XPoint3(0, 0, 1), 1, 1, XPoint2(0, 0)), fCouleur(ColorFromClut(0)),
      fCouleur2(ColorFromClut(4)), fPlanNormale(0, 0, 1) {
    // The size kept in the list header is that of the object in memory, not the 225 bytes of the
    // stored record.
    SetTaille(sizeof(ElemD));
}

OSErr ElemD::IElemD(TKorDoc* doc) {
    PreferenceDoc* prefs = gDocServices->GetPreferences(doc);
    if (TDessin* device = gDocServices->GetDessin(doc)) {
        gDessinServices->GetCurrentPhoto(device, fPhoto);
        fTypeVue = gDessinServices->GetIndexPhoto(device);
    } else {
        int32_t numerateur = prefs ? prefs->GetEchelleNumerateur() : 1;
        int32_t denominateur =
            prefs ? prefs->GetEchelleDenominateur() : PreferenceDoc::kDenominateurDessin;
        fPhoto = PhotoBase(XPoint3(0, 0, 0), XPoint3(0, 0, 1000), numerateur, denominateur,
                           XPoint2(0, 0));
        fTypeVue = 0;
    }
    fOccupation = 0;
    if (PersParam* pers = prefs ? prefs->GetPersParam() : nullptr) {
        fEnvironnement = uint16_t(pers->fEnvironnement);
        fSens = pers->fSens;
        // Sections are numbered from 1, so a 0 in the settings names none and the value already
        // held stays (1 in a fresh drawing).
        if (uint16_t coupe = uint16_t(pers->fCoupe)) fCoupe = coupe;
    }
    return 0;
}

void ElemD::SetElemD(const ElemD* other) {
    if (!other || other == this) return;
    // The list header and the occupancy stay this drawing's.
    const uint32_t taille = GetTaille();
    // The assignment below copies the list header too, so these values are saved first and put
    // back after it. Otherwise this drawing would take the other's ID, the bit number by which
    // elements say they belong to it. The name, the erased mark and the version do follow the
    // other drawing.
    const uint32_t tailleMax = GetTailleMax();
    const uint32_t id = GetID();
    const int32_t occupation = fOccupation;
    *this = *other;
    SetTaille(taille);
    SetTailleMax(tailleMax);
    SetID(id);
    fOccupation = occupation;
}

void ElemD::GetPersParam(PersParam& r) const {
    r.fEnvironnement.Set(fEnvironnement);
    r.fSens = fSens;
    r.fCoupe.Set(fCoupe);
    // The settings only tell section from no section here: kVue and kPerspective both give 0.
    r.fModeVuePers = fMode == kCoupe ? 1 : 0;
    r.fTypeResultat = fTypeResultat;
    r.fSegments = fSegments;
    r.fMono = fMono;
    r.fCouleur.Set(fCouleur);
    r.fCouleur2.Set(fCouleur2);
    r.fFaces = fFaces;
    r.fOmbre = fOmbre;
    r.fDessin1 = fDessin1;
    r.fDessin2 = fDessin2;
    r.fJour.Set(fJour);
    r.fMois.Set(fMois);
    r.fAn.Set(fAn);
    r.fHeure.Set(fHeure);
    r.fMinute.Set(fMinute);
    r.fLatitude.Set(fLatitude);
    r.fAttenuation.Set(uint16_t(fAttenuation));
    r.fAmplification.Set(uint16_t(fPourcentage));
    r.fNord.Set(fNord);
    r.fVisee.Set(fVisee);
    r.fOptions[1] = fDernier;
}

void ElemD::Reset(TDessin* device, TKorDoc* doc) {
    // The environment is looked up again each time and its plane overwrites the one held in the
    // drawing, so a change made to the environment since the last call is picked up. Both values
    // are copied before Unlock, because env points into the list.
    if (fEnvironnement != 0) {
        BaseDD* base = gDocServices->GetBase(doc);
        EnvListe* envs = base ? base->GetListeEnvTrv() : nullptr;
        EnvironnementTrv* env = envs ? envs->GetEnvironnement(fEnvironnement) : nullptr;
        if (env) {
            fPlanOrigine = env->GetPlanPoint();
            fPlanNormale = env->GetPlanNormale();
        } else {
            // Only the normal is cleared; the origin keeps its last value.
            fPlanNormale = XVecteur3(0, 0, 0);
        }
        // GetEnvironnement locks the list even when it answers null, so the unlock depends on envs
        // and not on env.
        if (envs) envs->Unlock();
    }
    DessinServices& d = *gDessinServices;
    // Without a device the view steps are skipped, but the settings and the document's current
    // drawing still change below.
    if (device) {
        d.SetPlanTravail(device, fPlanOrigine, fPlanNormale);
        d.SetScale(device, fPhoto.GetCentre(), fPhoto.GetNumerateur(), fPhoto.GetDenominateur(), 1);
        d.InitProjectionPhoto(device, uint32_t(fTypeVue), fPhoto);
    }
    PreferenceDoc* prefs = gDocServices->GetPreferences(doc);
    if (PersParam* pers = prefs ? prefs->GetPersParam() : nullptr) {
        pers->fEnvironnement = EUShort(fEnvironnement);
        pers->fCoupe = EUShort(fCoupe);
        pers->fSens = fSens;
    }
    if (device) d.MiseAJourClipVol(device);
    gDocServices->SetDessinCourant(doc, int32_t(GetID()));
}

void ElemD::GetName(std::string& name) const {
    // A name of exactly 32 characters fills the field and leaves no terminator, hence the bounded
    // length.
    name.assign(fName, strnlen(fName, sizeof fName));
}

void ElemD::SetName(std::string_view name) {
    std::memset(fName, 0, sizeof fName);
    // Longer text is cut: of 40 characters the first 32 are kept. The field was zeroed first, so
    // no tail of a longer old name remains after a short one.
    std::memcpy(fName, name.data(), name.size() < sizeof fName ? name.size() : sizeof fName);
}

int16_t ElemD::Effacer() {
    // Only the mark changes; the name and the view stay in the record.
    fEfface = 1;
    return 1;
}

bool ElemD::IsNotUsed(void* owner) {
    auto* base = static_cast<BaseDD*>(owner);
    // ID 0 has no drawing bit that an element could carry, so such a drawing counts as unused
    // without a search.
    if (!base || GetID() == 0) return true;
    // The guard lives to the end of the method, so it also covers the early return in the loop.
    // Element numbers run from 1 to GetNbElem() inclusive.
    VerrouBase garde(base);
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id) {
        if (base->GetElem(id)->GetDrawingFlag().IsOn(GetID())) return false;
    }
    return true;
}

uint8_t ElemD::Edit(TKorDoc* doc) {
    if (!gEditDialog) return 0;
    // The dialog changes a copy, so a cancel leaves this drawing exactly as it was.
    ElemD copie = *this;
    if (!gEditDialog(doc, copie)) return 0;
    *this = copie;
    return 1;
}

uint8_t ElemD::Edit2(TKorDoc* doc) {
    if (!gEditDialog2) return 0;
    ElemD copie = *this;
    if (!gEditDialog2(doc, copie)) return 0;
    *this = copie;
    return 1;
}

// ---- Records

namespace {

OSErr WriteVecteur(TKorFile* file, const XVecteur3& v) {
    return OrErr({file->Write(&v.x), file->Write(&v.y), file->Write(&v.z)});
}

OSErr ReadVecteur(TKorFile* file, XVecteur3& v) {
    return OrErr({file->Read(&v.x), file->Read(&v.y), file->Read(&v.z)});
}

OSErr ReadBytes(TKorFile* file, void* dst, int32_t n) {
    // The count goes in as the size wanted and comes back as the size read. A short read without
    // an error is turned into an end-of-file error, so a cut record does not pass as complete.
    int32_t lu = n;
    OSErr err = file->Read(dst, &lu);
    return err ? err : lu == n ? OSErr(0) : kErrEndOfFile;
}

} // namespace

OSErr ElemD::Write(TKorFile* file) {
    const uint8_t version = kVersion;
    int32_t n = kNameSize;
    // The order of this list is the file layout and must match the version 3 branch of
    // ReadVersion. A braced list is evaluated left to right and in full before OrErr runs, so a
    // failed write does not stop the ones after it.
    return OrErr({file->Write(&fEfface),
                  file->Write(&version),
                  file->Write(fName, &n),
                  fPhoto.Write(file),
                  file->Write(&fPlanOrigine, 1),
                  WriteVecteur(file, fPlanNormale),
                  file->Write(&fTypeVue),
                  file->Write(&fEnvironnement),
                  file->Write(&fSens),
                  file->Write(&fCoupe),
                  file->Write(&fMode),
                  file->Write(&fTypeResultat),
                  file->Write(&fSegments),
                  file->Write(&fMono),
                  file->Write(&fCouleur),
                  file->Write(&fCouleur2),
                  file->Write(&fFaces),
                  file->Write(&fOmbre),
                  file->Write(&fDessin1),
                  file->Write(&fDessin2),
                  file->Write(&fJour),
                  file->Write(&fMois),
                  file->Write(&fAn),
                  file->Write(&fHeure),
                  file->Write(&fMinute),
                  file->Write(&fLatitude),
                  file->Write(&fAttenuation),
                  file->Write(&fPourcentage),
                  file->Write(&fNord),
                  file->Write(&fVisee),
                  file->Write(&fResultatAffiche),
                  file->Write(&fDernier)});
}

// With the two bytes read by the caller this part ends at byte 163: 2 + 32 + 72 + 24 + 24 + 4 + 2
// + 1 + 2. That is a whole version 1 record; version 2 adds the 4-byte mode, which makes 167.
OSErr ElemD::ReadDebutAncien(TKorFile* file) {
    XPoint3 origine;
    XVecteur3 normale;
    OSErr err = OrErr({ReadBytes(file, fName, kNameSize), fPhoto.Read(file),
                       file->Read(&origine, 1), ReadVecteur(file, normale), file->Read(&fTypeVue),
                       file->Read(&fEnvironnement), file->Read(&fSens), file->Read(&fCoupe)});
    // The older layouts kept a plane of any normal: it is rebuilt with a normal of length 1000.
    XPlan plan(origine, normale);
    fPlanOrigine = plan.GetOrigine();
    fPlanNormale = plan.GetNormal();
    return err;
}

OSErr ElemD::Read220405(TKorFile* file) {
    return ReadVersion(file, false);
}

OSErr ElemD::Read(TKorFile* file) {
    return ReadVersion(file, true);
}

// Fields that an older version does not store keep the values they had before the call, which are
// the declared defaults in a new object. On an error part of the record may already have been
// replaced, so the caller has to look at the answer before using the drawing.
OSErr ElemD::ReadVersion(TKorFile* file, bool courante) {
    uint8_t version = 0;
    OSErr err = OrErr({file->Read(&fEfface), file->Read(&version)});
    if (err) return err;
    if (version == 1) {
        err = ReadDebutAncien(file);
        // Version 1 stores no mode, so each of its drawings becomes a section drawing.
        fMode = kCoupe;
    } else if (version == 2) {
        err = OrErr({ReadDebutAncien(file), file->Read(&fMode)});
    } else if (version == kVersion && courante) {
        err = OrErr({ReadBytes(file, fName, kNameSize),
                     fPhoto.Read(file),
                     file->Read(&fPlanOrigine, 1),
                     ReadVecteur(file, fPlanNormale),
                     file->Read(&fTypeVue),
                     file->Read(&fEnvironnement),
                     file->Read(&fSens),
                     file->Read(&fCoupe),
                     file->Read(&fMode),
                     file->Read(&fTypeResultat),
                     file->Read(&fSegments),
                     file->Read(&fMono),
                     file->ReadColor(&fCouleur),
                     file->ReadColor(&fCouleur2),
                     file->Read(&fFaces),
                     file->Read(&fOmbre),
                     file->Read(&fDessin1),
                     file->Read(&fDessin2),
                     file->Read(&fJour),
                     file->Read(&fMois),
                     file->Read(&fAn),
                     file->Read(&fHeure),
                     file->Read(&fMinute),
                     file->Read(&fLatitude),
                     file->Read(&fAttenuation),
                     file->Read(&fPourcentage),
                     file->Read(&fNord),
                     file->Read(&fVisee),
                     file->Read(&fResultatAffiche),
                     file->Read(&fDernier)});
    } else {
        // A layout this reader does not know: where the record ends cannot be told, so the
        // chunk cannot be read further.
        return kErrVersion;
    }
    // Set after any known layout, since the fields now follow the current one whatever version
    // byte was read.
    fVersion = kVersion;
    return err;
}

OSErr ElemD::Read260300(TKorFile* file) {
    uint8_t version = 0;
    // 264 - 2 - 32 = 230 bytes, read and dropped so that the file stands at the start of the next
    // record.
    unsigned char reste[kDiskSize260300 - 2 - kNameSize];
    OSErr err =
        OrErr({file->Read(&fEfface), file->Read(&version), ReadBytes(file, fName, kNameSize),
               ReadBytes(file, reste, int32_t(sizeof reste))});
    fVersion = kVersion;
    fMode = kVue;
    return err;
}
