#pragma once
// The per-element action of the creation pass of a computation: bound to the computation's
// parameters, it sizes and creates, for each element that takes part, its volume, its masks or
// section masks and its perspective objects, through the element's own perspective operations
// (which the perspective construction provides for each kind). Its switches say what is made:
// a hidden-line run makes volumes and masks, a section run volumes and section masks.

#include "hidden/PrmPers.h"

#include <cstdint>

class ElemBase;
class EqPers;

class ActionBDD {
public:
    ActionBDD() = default;

    // Binds the action to the parameters and copies their production filter; switches off.
    void Init(PrmPers* pers);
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
    // The bytes of the object group used so far.
    uint32_t GetTailleObjet() const;
    // The bytes one element and its family are expected to use: the primitive kinds of the
    // filter, one group header per element, the volume and masks the switches ask for; times
    // the number of section domains its box spans (0 when it spans none). Added in 64 bits.
    uint64_t GetTailleObjet(ElemBase& elem) const;
    // Creates the element's volume and masks (unless it is transparent) and its objects in a
    // sub-group of the object group (anomaly 791 when the sub-group cannot be opened).
    void ActionObj(ElemBase& elem) const;
    // The clip mask applied to the objects created.
    void Cliper();
    // The greyscale step.
    void TermineGrisaille();

private:
    uint64_t TailleFamille(ElemBase& elem, int32_t profondeur, uint32_t& pas) const;

    PrmPers* fPers = nullptr;
    PrmFiltre fFiltre;
    uint8_t fVolume = 0;
    uint8_t fMasque = 0;
    uint8_t fMasqueCoupe = 0;
};
