#pragma once
// The per-element action of the creation pass of a computation: bound to the computation's
// parameters, it sizes and creates, for each element that takes part, its volume, its masks or
// section masks and its perspective objects, through the element's own perspective operations
// (which the perspective construction provides for each kind). Its switches say what is made:
// a hidden-line run makes volumes and masks, a section run volumes and section masks.

#include "hidden/PrmPers.h"
#include "hidden/SizeBufPers.h"
#include "hidden/VolumesFaits.h"

#include <cstdint>

class ElemBase;
class EqPers;

class ActionBDD {
public:
    ActionBDD() = default;

    // Binds the action to the parameters and copies their production filter; switches off.
    void Init(PrmPers* pers);
    PrmPers* GetPers() const { return fPers; }
    // Volumes and masks; volumes and section masks.
    void SetPers();
    void SetCoupe();
    bool IsVolume() const { return fVolume != 0; }
    bool IsMasque() const { return fMasque != 0; }
    bool IsMasqueCoupe() const { return fMasqueCoupe != 0; }

    // The observer counts as outside any material until an element's volume says otherwise.
    void InitGrisaille();
    EqPers* GetClip() const;
    bool GetOnlySelection() const { return fFiltre.onlySelect != 0; }
    // The bytes used so far in the object group, the volume group and the mask list.
    uint32_t GetTailleObjet() const;
    // The bytes one element and its family are expected to use (the sum of CalculeTailleObjet).
    uint64_t GetTailleObjet(const ElemBase* elem) const;
    // The estimate of one family, counter by counter: the element's own segments, facets,
    // circles and points for the kinds the filter lets through, two group headers, its volume
    // when volumes are made, its masks or (in a section run) its section masks, one more group
    // header for a family head; then every child's own estimate, whether it takes part or not.
    SizeBufPers FGetTailleObjet(const ElemBase* elem) const;
    // The family estimate times the number of section domains the element's box spans when the
    // section hides (1 otherwise), every counter; all zero when the filter lets no kind through.
    SizeBufPers CalculeTailleObjet(const ElemBase* elem) const;
    // Creates the element's volume and masks (unless it is transparent) and, when the filter
    // lets some kind through, its objects in a sub-group of the object group (anomaly 791 when
    // the sub-group cannot be opened). The volumes made are kept for the element's masks and
    // objects (VolumesFaits).
    void ActionObj(ElemBase& elem) const;
    // The clip mask applied to the objects created.
    void Cliper();
    // The greyscale step.
    void TermineGrisaille();

private:
    SizeBufPers TailleFamille(const ElemBase& elem, int32_t profondeur, uint32_t& pas) const;

    PrmPers* fPers = nullptr;
    PrmFiltre fFiltre;
    uint8_t fVolume = 0;
    uint8_t fMasque = 0;
    uint8_t fMasqueCoupe = 0;
    // The volumes of the element in hand, bound to the parameters for its turn.
    mutable VolumesFaits fFaits;
};
