#pragma once
// The parameters of one perspective or section computation: the size estimates of its arena,
// the observer, the production filter, the options that choose how the volume masks are shifted
// and which side of them hides, the section (PrmCoupe), and the three areas of the arena it
// works in: the object group, the mask list and the volume group.
//
// Nested work is done on short-lived copies: a copy whose object group, mask list or volume
// group is a sub-group opened in the free space after the parent's content, which the caller
// fills and then hands back to the parent, which accepts it unless it stayed empty. A parameter
// set owns nothing in the arena, only pointers into it; its only storage is the fixed room of
// the sight-pyramid list of a conic view.
//
// Operations that need a group or list the set does not have record their anomaly in the tally
// and do nothing else.

#include "foundation/PVec3.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PrmCoupe.h"

#include <cstdint>

class BaseDD;
class CoupeParam;
class EqListe;
class EqPers;
class PersGroupe;
class PersParam;
class VolGroupe;
class VolumesFaits;

// What a computation takes from the view it is made for: the observer (a point for a conical
// view, a direction for a parallel one), the target and the working plane. VueDe reads them from
// a projection, whose class the drawing devices define: the set-ups that take a projection are
// templates, so that the engine needs nothing of the devices but these three answers.
struct VuePers {
    PVec3 obs;
    XPoint3 cible;
    XPlan planTravail;
};

template <class Proj> VuePers VueDe(const Proj& projection) {
    VuePers vue;
    vue.obs = projection.GetObs();
    vue.cible = projection.GetCible();
    projection.GetPlanTravail(vue.planTravail);
    return vue;
}

// A value copy of the production filter of a parameter set, for the visitors that size and
// create the objects of elements.
struct PrmFiltre {
    uint8_t onlySelect = 0;
    uint8_t seg = 1;
    uint8_t fac = 0;
    uint8_t cer = 1;
    uint8_t pnt = 1;
    uint8_t couleurSegFixe = 0;
    uint32_t couleurSeg = 0;

    bool IsSeg() const { return seg == 1; }
    bool IsFac() const { return fac == 1; }
    bool IsCer() const { return cer == 1; }
    bool IsPnt() const { return pnt == 1; }
    bool IsRien() const { return !IsSeg() && !IsFac() && !IsCer() && !IsPnt(); }
};

class PrmPers {
public:
    // Bytes of the sight-pyramid list kept inside the set.
    static constexpr uint32_t kTailleClipConique = 1024;
    // Slack of the arena beyond the three estimates, and the floor of the object estimate.
    static constexpr uint32_t kTailleMarge = 100000;

    // The section is constructed as the default one: Init() without making it again.
    PrmPers() { InitHorsCoupe(); }
    PrmPers(const PrmPers&) = delete;
    PrmPers& operator=(const PrmPers&) = delete;

    // Sizes reset (RAZTailles), no observer, no groups, clip or pyramid list, segments, circles
    // and points on, facets off, no fixed colour, all elements, interior hidden, modes 0, no
    // section, greyscale override from the greyscale defaults, observer outside any material.
    void Init();
    // A copy of other's sizes, observer, material flag, override, clip, groups and lists, the
    // volumes made (GetVolumesFaits), filter, colour, volume cumulation, interior option, modes,
    // section and section-hides switch (so that the sub-computations of a sectioned run add the
    // cut-outs of its opaque slabs too). The pyramid list stays this set's own.
    void Init(const PrmPers& other);

    // Init(), then the production filter, the fixed segment colour, the greyscale colour and the
    // only-selection switch of the perspective settings (segments, faces, circles and points are
    // its "segm", "face" and the two switches after them; the fixed colour is "mono" with "coul";
    // the greyscale colour is the second colour).
    void Init(PersParam& reglages);
    // The greyscale override forces only the segment and facet colours.
    void SetGrisaille(uint32_t couleur);

    // The standard set-up of a view: Init(reglages), the view's observer, the sight pyramid of a
    // conical view (the settings' view angle; an empty pyramid otherwise), interior hidden, face
    // and sub-face planes moved back, edge and sub-edge planes forward, the default three section
    // planes around the working plane (18000 below, 50000 above; mode 2) that do not hide, volume
    // estimates not cumulated. InitStandardCoupe the same with a section that hides.
    void InitStandard(const VuePers& vue, PersParam& reglages);
    void InitStandardCoupe(const VuePers& vue, PersParam& reglages);
    template <class Proj> void InitStandard(const Proj& projection, PersParam& reglages) {
        InitStandard(VueDe(projection), reglages);
    }
    template <class Proj> void InitStandardCoupe(const Proj& projection, PersParam& reglages) {
        InitStandardCoupe(VueDe(projection), reglages);
    }
    // The set-up of a document computation. With the settings' section switch on and section
    // settings given: the settings of the chosen section definition when the database has it,
    // the standard section set-up, the base plane of the chosen working environment (its normal
    // reversed with the direction switch; the view's working plane when there is none), the
    // planes at the settings' offsets from it, their overrides and those of the slabs. Otherwise
    // the standard set-up. Then volume estimates cumulated, the clip mask, the only-selection
    // switch and the greyscale colour.
    void Init(BaseDD* base, const VuePers& vue, EqPers* clip, PersParam* reglages,
              CoupeParam* coupe);
    template <class Proj>
    void Init(BaseDD* base, Proj* projection, EqPers* clip, PersParam* reglages,
              CoupeParam* coupe) {
        Init(base, VueDe(*projection), clip, reglages, coupe);
    }

    // Special set-ups of sub-computations: a copy of other (1 to 5) whose mask list is the given
    // one with decisive code '__CA', without observer, with interior and face modes fixed:
    // 1 (a constant '__PA' entry added to the list) and 2 and 5: interior shown, faces exterior,
    // sub-faces interior; 3: interior shown, faces and sub-faces exterior; 4: interior hidden,
    // faces and sub-faces exterior.
    void InitSp1(const PrmPers& other, EqListe* masque);
    void InitSp2(const PrmPers& other, EqListe* masque);
    void InitSp3(const PrmPers& other, EqListe* masque);
    void InitSp4(const PrmPers& other, EqListe* masque);
    void InitSp5(const PrmPers& other, EqListe* masque);
    // Init(), the given volume group and mask list, no clip, no observer, interior shown, faces
    // exterior, sub-faces interior, a section that does not hide: cutting a face by the volumes
    // of its element.
    void InitSp6(VolGroupe* volumes, EqListe* masque);
    // A set for the shadow masks of a light: Init(), then the given volume group, the given mask
    // list (its decisive code made '__CA'), the light as observer, no clip, interior hidden, face
    // planes moved back and edge planes moved forward (sub-faces and sub-edges likewise), and a
    // section that does not hide.
    void InitSp7(VolGroupe* volumes, EqListe* masque, const PVec3& lumiere);

    // ---- Accessors

    PersGroupe* GetObjet() const { return fObjet; }
    void SetObjet(PersGroupe* objet) { fObjet = objet; }
    bool IsObjet() const { return fObjet != nullptr; }
    EqListe* GetMasque() const { return fMasque; }
    void SetMasque(EqListe* masque) { fMasque = masque; }
    VolGroupe* GetVolume() const { return fVolume; }
    void SetVolume(VolGroupe* volume) { fVolume = volume; }
    bool IsVolume() const { return fVolume != nullptr; }
    EqPers* GetClip() const { return fClip; }
    void SetClip(EqPers* clip) { fClip = clip; }
    EqListe* GetClipConique() const { return fClipConique; }
    PrmCoupe* GetCoupe() { return &fCoupe; }
    const PrmCoupe* GetCoupe() const { return &fCoupe; }
    PVec3 GetObs() const { return fObs; }
    void SetObs(const PVec3& obs) { fObs = obs; }
    const ModifAttribut& GetGrisaille() const { return fGrisaille; }
    // The volumes the elements of the creation pass's current turn made in the volume group,
    // from which their masks are derived again instead of made once more (VolumesFaits); none
    // unless the run's action binds them. Copies carry them.
    VolumesFaits* GetVolumesFaits() const { return fVolumesFaits; }
    void SetVolumesFaits(VolumesFaits* faits) { fVolumesFaits = faits; }

    // The production filter: each kind is produced when its byte is 1.
    void SetFiltre(uint8_t seg, uint8_t fac, uint8_t cer, uint8_t pnt);
    bool IsSeg() const { return fSeg == 1; }
    bool IsFac() const { return fFac == 1; }
    bool IsCer() const { return fCer == 1; }
    bool IsPnt() const { return fPnt == 1; }
    void UnSetFac() { fFac = 0; }
    PrmFiltre GetFiltreBDD() const;
    // None of the four kinds is asked for: both passes do nothing.
    bool IsRien() const { return !IsSeg() && !IsFac() && !IsCer() && !IsPnt(); }
    bool IsOnlySelect() const { return fOnlySelect != 0; }
    void SetOnlySelect(uint8_t only) { fOnlySelect = only; }
    bool IsCouleurSegFixe() const { return fCouleurSegFixe != 0; }
    uint32_t GetCouleurSegFixe() const { return fCouleurSeg; }
    void SetCouleurSegFixe(uint8_t fixe, uint32_t couleur);
    // 1: the volume estimates add up; 0: the largest one counts.
    void SetCumulVolumes(uint8_t cumul) { fCumulVolumes = cumul; }
    bool IsCumulVolumes() const { return fCumulVolumes != 0; }

    // The hide-interior option: '__CA' inside the volume masks when it is on, '__VI' when off.
    void SetCacheInt(uint8_t cache) { fCacheInt = cache; }
    bool IsCacheInt() const { return fCacheInt != 0; }
    bool IsCacheExt() const { return fCacheInt == 0; }
    int32_t GetCacheInt() const;
    int32_t GetCacheExt() const;

    // The shift modes of the mask planes (1 interior, 2 exterior, 0 none): face and edge planes
    // of the clip window and block volumes, sub-face and sub-edge planes of the facets.
    void SetModes(int32_t face, int32_t bord, int32_t sFace, int32_t sBord);
    bool IsFaceInt() const { return fModeFace == 1; }
    bool IsFaceExt() const { return fModeFace == 2; }
    bool IsBordInt() const { return fModeBord == 1; }
    bool IsBordExt() const { return fModeBord == 2; }
    bool IsSFaceInt() const { return fModeSFace == 1; }
    bool IsSFaceExt() const { return fModeSFace == 2; }
    bool IsSBordInt() const { return fModeSBord == 1; }
    bool IsSBordExt() const { return fModeSBord == 2; }

    // Section: a plane exists (mode not 0); the section hides (sectioned hidden-line run).
    bool ExistePlanCoupe() const { return fCoupe.GetMode() != 0; }
    void SetCacheCoupe(uint8_t cache) { fCacheCoupe = cache; }
    uint8_t GetCacheCoupe() const { return fCacheCoupe; }
    bool IsCacheCoupe() const { return fCoupe.GetMode() != 0 && fCacheCoupe == 1; }
    bool IsCacheSansCoupe() const { return !IsCacheCoupe(); }
    void UnSetCoupe() { fCoupe.SetMode(0); }

    // The observer stands inside material (set by volumes that enclose it).
    bool IsObsInStone() const { return fObsInStone != 0; }
    void SetObsInStone() { fObsInStone = 1; }
    void UnSetObsInStone() { fObsInStone = 0; }
    void SetObsInStone(const PrmPers& other) { fObsInStone = other.fObsInStone; }

    // ---- Arena sizes
    //
    // The estimates add up in 64 bits (saturating, never wrapping): an arena beyond what a memory
    // block can hold (32-bit sizes) is refused rather than laid out at sizes that wrapped.

    // The largest arena a memory block can hold.
    static constexpr uint64_t kTaillePlaceMax = UINT32_MAX;

    // Objects: two object-group headers; volumes: a volume-group header; masks: a mask-list
    // header and a constant mask.
    void RAZTailles();
    // One element's needs: masks and objects add up; volumes add up when cumulated, else the
    // largest counts. Answers the object bytes.
    uint64_t MAJTailles(uint64_t volumes, uint64_t masques, uint64_t objets);
    uint64_t MAJTaiObj(uint64_t objets);
    // Objects raised by a fifth and to at least 100000 bytes; answers them.
    uint64_t AjusteTailles();
    // Objects + volumes + masks + 100000: the arena the estimates ask for.
    uint64_t GetTaillePlace() const;
    // The arena to allocate: GetTaillePlace() when a memory block can hold it, otherwise 0 with
    // anomaly 99 (the run cannot be made).
    uint32_t GetTaillePlaceBloc() const;
    uint64_t GetTailleObjets() const { return fTailleObjets; }
    uint64_t GetTailleVolumes() const { return fTailleVolumes; }
    uint64_t GetTailleMasques() const { return fTailleMasques; }
    // The bytes in use now in the object group, the volume group and the mask list.
    uint32_t GetTailleActuelle() const;

    // ---- Arena placement

    // The three areas laid out in the arena from the estimates; estimates beyond what a memory
    // block can hold (anomaly 99) or beyond the length (100) give each area a third of it, so
    // that no area ever reaches past the arena.
    void SetPlace(void* place, uint32_t longueur);
    // Objects, then masks, then volumes, each length rounded down to a multiple of 8.
    void SetPlace(void* place, uint32_t objets, uint32_t volumes, uint32_t masques);
    // The root object group, mask list ('__CA' decisive, a constant '__PA' first entry) and
    // volume group built at place with the length as capacity.
    void SetObjet(void* place, uint32_t longueur);
    void SetMasque(void* place, uint32_t longueur);
    void SetMasqueCA(void* place, uint32_t longueur);
    void SetVolume(void* place, uint32_t longueur);

    // ---- Sub-copies (open on a fresh set, fill, then close on the parent)

    // This set becomes a copy of parent whose object group (mask list, volume group) is a new
    // sub-group opened after the parent's; false with an anomaly otherwise (114/115; 101/102;
    // 103/104 for the tagged form, whose tag nothing reads; 110/111).
    bool InitSousObjet(PrmPers& parent);
    bool InitSousMasque(PrmPers& parent, int32_t code);
    bool InitSousMasque(PrmPers& parent, int32_t code, uint32_t tag);
    bool InitSousVolume(PrmPers& parent);
    // Accepts the sub-group built after this set's content unless it is empty (116, 105, 112
    // without group).
    void AjouteSousObjet();
    void AjouteSousMasque();
    void AjouteSousVolume();
    // A copy of parent whose object group and mask list (with the code) are both new sub-groups
    // (anomalies 106/107 without group or member of objects, 108/109 of masks); closed by
    // AjouteSousObjMasque, which accepts each unless it stayed empty.
    bool InitSousObjMasque(PrmPers& parent, int32_t code);
    void AjouteSousObjMasque();

    // ---- Passes

    // The volume group adds its masks for this set (whole, or restricted to slab k).
    void CalculMasque();
    void CalculMasqueInterCoupe(int32_t k);
    // Unless the mask list is empty, the object group is cut by it; then the tiny visible pieces
    // are dropped (anomaly 122 without group).
    void CalculVisible();
    // The object group cut by the whole mask list (or by its members from `from` on), its
    // visible parts appended to target (anomaly 118 without object group, 119 without target).
    void CalculVisibleOnce(PersGroupe* target);
    void CalculVisibleOnce(EqPers* from, PersGroupe* target);
    // The group cut by the sight pyramid of a conic view, when both exist.
    void AppliqueClippingConique();
    // The group cut by the clip mask, when one is given (anomaly 0 without group).
    void AppliqueClipping();
    // The greyscale override applied to the group when the observer stands inside material
    // (anomaly 113 without group).
    void AppliqueGrisaille();
    // The override applied to the segments and arcs of the group (anomaly 790 without group).
    void ModifierSeg(const ModifAttribut& modif);
    // The override applied to the group, without its colours when the run imposes a segment
    // colour (anomaly 117 without group).
    void ModifierObjet(const ModifAttribut& modif);
    // Forgets the overflow tables of the facet cuts placed after the object group's content,
    // before the arena is reused (anomaly 0 without group).
    void LibereTableFac();

    // ---- Sight pyramid of a conic view

    // An empty pyramid list (a constant '__PA' entry) in the set's own room: clips nothing.
    void InitClipConique();
    // The square window around the target, of half-side |target - observer| tan(angle / 2), as
    // a clip window seen from the observer, appended to the pyramid list.
    void InitClipConique(const XPoint3& obs, const XPoint3& cible, double angle);

private:
    // Init() but the section.
    void InitHorsCoupe();

    uint64_t fTailleObjets = 0;
    uint64_t fTailleVolumes = 0;
    uint64_t fTailleMasques = 0;
    PVec3 fObs;
    uint8_t fObsInStone = 0;
    ModifAttribut fGrisaille;
    EqPers* fClip = nullptr;
    EqListe* fClipConique = nullptr;
    alignas(8) char fZoneClipConique[kTailleClipConique] = {};
    PersGroupe* fObjet = nullptr;
    uint8_t fOnlySelect = 0;
    uint8_t fSeg = 1;
    uint8_t fFac = 0;
    uint8_t fCer = 1;
    uint8_t fPnt = 1;
    uint8_t fCouleurSegFixe = 0;
    uint32_t fCouleurSeg = 0;
    VolGroupe* fVolume = nullptr;
    VolumesFaits* fVolumesFaits = nullptr;
    uint8_t fCumulVolumes = 0;
    EqListe* fMasque = nullptr;
    uint8_t fCacheInt = 1;
    int32_t fModeFace = 0;
    int32_t fModeBord = 0;
    int32_t fModeSFace = 0;
    int32_t fModeSBord = 0;
    uint8_t fCacheCoupe = 0;
    PrmCoupe fCoupe;
};
