/*
 * Carries a base's document-wide parameters to and from a file through Parametres, a plain record
 * of them. The record is filled from the base, then either written out or overwritten by the
 * fields read, and goes back to the base only after the whole read succeeded. The readers by
 * version all end in LireAnnexParam, which takes as many fields as the version holds. Settings
 * records need a second step: LireAnnexParam only finds them and LireReglages reads them. Writing
 * looks at the base and not at the drawing, so SetAnnexparam has to run before a save.
 */
#include "files/AnnexParam.h"

#include "foundation/ELBDD.h"
#include "foundation/Liste.h"
#include "foundation/TKorFile.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "model/database/BaseDD.h"
#include "model/services/DessinServices.h"
#include "model/lists/PhotoBase.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/files/TFile.h"

namespace {

// The parameters as a payload holds them.
struct Parametres {
    uint32_t unite = 0;
    uint8_t forceCouleur = 0;
    uint32_t couleur = 0;
    uint32_t fond = 0;
    XPoint3 boiteMin;
    XPoint3 boiteMax;
    uint8_t boite = 0;
    double cadreX = 0;
    double cadreY = 0;
    double echelle = 0;
    int32_t indexPhoto = 0;
    PhotoBase photo;
    XPoint3 planPoint;
    // The normal is held as a point, so that it is stored by the same calls as planPoint.
    XPoint3 planNormale;
    int32_t outil = 0;

    // The parameters of a base.
    explicit Parametres(BaseDD& base)
        : unite(base.GetUniteLongeurIndex()), forceCouleur(base.GetUseCouleurUniforme() ? 1 : 0),
          couleur(base.GetCouleurUniforme()), fond(base.GetCouleurFond()),
          boite(base.GetClipBoite() ? 1 : 0), cadreX(base.GetCadreX().Get()),
          cadreY(base.GetCadreY().Get()), echelle(base.GetEchelle().Get()),
          indexPhoto(base.GetIndexPhoto()), photo(base.GetPhoto()),
          outil(base.GetValeurDocument()) {
        base.GetPointsReference(&boiteMin, &boiteMax);
        XVecteur3 n;
        base.GetPlanTravail(&planPoint, &n);
        planNormale = XPoint3(n.x, n.y, n.z);
    }

    // The fields of a version, in stored order.
    OSErr Lire(TKorFile* file, int version) {
        // A braced list is evaluated from left to right, which keeps the reads in stored order;
        // plain function arguments would not promise that. The whole group is read before its
        // result is tested.
        OSErr err = OrErr({file->Read(&unite), file->Read(&forceCouleur), file->ReadColor(&couleur),
                           file->ReadColor(&fond)});
        // Fields past this point keep the values the constructor took from the base.
        if (err || version < 3) return err;
        err = OrErr({file->Read(&boiteMin, 1), file->Read(&boiteMax, 1), file->Read(&boite)});
        if (err || version < 4) return err;
        err = OrErr({file->Read(&cadreX), file->Read(&cadreY), file->Read(&echelle)});
        if (err || version < 5) return err;
        err = OrErr({file->Read(&indexPhoto), photo.Read(file), file->Read(&planPoint, 1),
                     file->Read(&planNormale, 1)});
        if (err || version < 6) return err;
        return file->Read(&outil);
    }

    // Into the base: a print frame and scale as new editable values of the numbers read.
    void Donner(BaseDD& base, int version) const {
        base.SetUniteLongeurIndex(unite);
        base.SetCouleurUniforme(forceCouleur, couleur);
        base.SetCouleurFond(fond);
        // These cuts by version must match those of Lire, so that only fields really read are set.
        if (version < 3) return;
        base.SetPointsReference(boiteMin, boiteMax);
        base.SetClipBoite(boite);
        // Stopping here matters even though the numbers would be the same: the assignments below
        // would replace the base's editable values by new ones.
        if (version < 4) return;
        base.GetCadreX() = ELBDD(cadreX);
        base.GetCadreY() = ELBDD(cadreY);
        base.GetEchelle() = EReel(echelle);
        if (version < 5) return;
        base.SetIndexPhoto(indexPhoto);
        base.SetPhoto(photo);
        base.SetPlanTravail(planPoint, XVecteur3(planNormale.x, planNormale.y, planNormale.z));
        if (version < 6) return;
        base.SetValeurDocument(outil);
    }
};

int32_t TailleReglages(const PreferenceDoc* prefs) {
    int32_t taille = 0;
    if (prefs) prefs->DoNeedDiskSpaceParam(taille);
    return taille;
}

} // namespace

// Each size is the one before plus the fields added: 13 + 49 = 62, + 24 = 86, + 124 = 210, + 4 =
// 214. The default adds the 4 bytes of the settings size.
int32_t TailleAnnexParam(int version) {
    switch (version) {
    case 2:
        return 13;
    case 3:
        return 62;
    case 4:
        return 86;
    case 5:
        return 210;
    case 6:
        return 214;
    default:
        return kTailleAnnexParam;
    }
}

void SetAnnexparam(BaseDD& base, TDessin* dessin, int32_t commandeOutil) {
    base.SetValeurDocument(commandeOutil);
    if (!dessin) return;
    // Each service leaves what it is given when the drawing cannot answer.
    base.SetIndexPhoto(gDessinServices->GetIndexPhoto(dessin));
    // The present camera supplies the starting values, so whatever a service leaves alone is kept
    // when the camera is rebuilt below.
    PhotoBase photo = base.GetPhoto();
    XPoint3 cible = photo.GetCible();
    XVecteur3 normale;
    // Only the origin of the projection plane is used, as the camera's target; its normal is
    // dropped.
    gDessinServices->GetPlanProj(dessin, cible, normale);
    XPoint3 observateur = photo.GetObs();
    gDessinServices->GetObsClic(dessin, observateur);
    XPoint2 centre = photo.GetCentre();
    int32_t numerateur = photo.GetNumerateur();
    int32_t denominateur = photo.GetDenominateur();
    gDessinServices->GetScale(dessin, centre, numerateur, denominateur);
    base.SetPhoto(PhotoBase(cible, observateur, numerateur, denominateur, centre));
    XPoint3 origine;
    XVecteur3 plan;
    base.GetPlanTravail(&origine, &plan);
    gDessinServices->GetPlanTravail(dessin, origine, plan);
    base.SetPlanTravail(origine, plan);
}

void DoNeedDiskSpaceAnnexParam(const PreferenceDoc* prefs, int32_t& size) {
    // 86 bytes up to the print scale and 4 for the camera index. With the camera's 72, then 52 for
    // the work plane and tool and 4 for the settings size, the total is 218.
    size += 90;
    PhotoBase().DoNeedDiskSpace(size);
    size += 52 + 4 + TailleReglages(prefs);
}

OSErr WriteAnnexParam(BaseDD& base, const PreferenceDoc* prefs, TKorFile* file) {
    const Parametres p(base);
    OSErr err = file->Write(&p.unite);
    if (!err && base.GetUniteLongeur()) ELBDD::SetUnit(base.GetUniteLongeur());
    // A failure does not stop the writing. The codes are merged bit by bit, so a result other than
    // 0 tells that something failed but may be none of the codes met: -36 and -39 merge into -35.
    err = OSErr(err | OrErr({file->Write(&p.forceCouleur), file->Write(&p.couleur),
                             file->Write(&p.fond), file->Write(&p.boiteMin, 1),
                             file->Write(&p.boiteMax, 1), file->Write(&p.boite)}));
    err = OSErr(err |
                OrErr({file->Write(&p.cadreX), file->Write(&p.cadreY), file->Write(&p.echelle)}));
    err = OSErr(
        err | OrErr({file->Write(&p.indexPhoto), p.photo.Write(file), file->Write(&p.planPoint, 1),
                     file->Write(&p.planNormale, 1), file->Write(&p.outil)}));
    const int32_t taille = TailleReglages(prefs);
    // WriteParam must write exactly this many bytes, because readers step over the records by this
    // size.
    err = OSErr(err | file->Write(&taille));
    if (prefs && taille) err = OSErr(err | prefs->WriteParam(file));
    return err;
}

OSErr LireAnnexParam(BaseDD& base, TKorFile* file, int version, int32_t attendu,
                     int32_t* reglages) {
    if (reglages) *reglages = -1;
    Parametres p(base);
    if (OSErr err = p.Lire(file, version)) return err;
    if (version >= 7) {
        int32_t taille = 0;
        // Read just after the size word, so it is the place of the first settings record.
        int32_t position = 0;
        if (OSErr err = OrErr({file->Read(&taille), file->GetDataMark(position)})) return err;
        // A negative size would send the move below backwards in the file.
        if (taille < 0) return Liste::kErrChunk;
        if (OSErr err = file->SetDataMark(taille, platform::files::kFromMark)) return err;
        if (reglages && taille == attendu) *reglages = position;
    }
    // Comes after the move over the settings, so that a failed move also leaves the base
    // unchanged.
    p.Donner(base, version);
    return 0;
}

OSErr LireReglages(PreferenceDoc& prefs, TKorFile* file, int32_t position, int32_t taille) {
    namespace files = platform::files;
    if (OSErr err = file->SetDataMark(position, files::kFromStart)) return err;
    OSErr err = prefs.ReadParam(file);
    // Done even when the records could not be read, so that the stream ends after them either way;
    // the read's code is answered first.
    OSErr move = file->SetDataMark(position + taille, files::kFromStart);
    return err ? err : move;
}

OSErr ReadAnnexParam2(BaseDD& base, TKorFile* file) {
    return LireAnnexParam(base, file, 2, -1, nullptr);
}
OSErr ReadAnnexParam3(BaseDD& base, TKorFile* file) {
    return LireAnnexParam(base, file, 3, -1, nullptr);
}
OSErr ReadAnnexParam4(BaseDD& base, TKorFile* file) {
    return LireAnnexParam(base, file, 4, -1, nullptr);
}
OSErr ReadAnnexParam5(BaseDD& base, TKorFile* file) {
    return LireAnnexParam(base, file, 5, -1, nullptr);
}
OSErr ReadAnnexParam6(BaseDD& base, TKorFile* file) {
    return LireAnnexParam(base, file, 6, -1, nullptr);
}

OSErr ReadAnnexParam7(BaseDD& base, TKorFile* file, PreferenceDoc* prefs) {
    // A size of -1 can match no stored size, since negative ones are refused. Without prefs the
    // position therefore stays -1 and *prefs is not reached.
    const int32_t attendu = prefs ? TailleReglages(prefs) : -1;
    int32_t position = -1;
    if (OSErr err = LireAnnexParam(base, file, 7, attendu, &position)) return err;
    if (position < 0) return 0;
    // LireAnnexParam left the mark at the end of the records, so fin - position is their size.
    int32_t fin = 0;
    if (OSErr err = file->GetDataMark(fin)) return err;
    return LireReglages(*prefs, file, position, fin - position);
}
