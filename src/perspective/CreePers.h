#pragma once
// Creation strategies: what a family walker (ElemBase::DoFamillePK, ElemBase::DoFamilleP)
// creates over an element family. A strategy opens the sub-block in which a family head's
// objects, volume or masks are collected (NewPrm), calls the element's own creation hook
// (ActionObj), passes the step on to each child through the child's family-wide hook
// (ActionEnf), and closes the sub-block on the enclosing block (IncPrm).
//
// CreePersK strategies call hooks that leave the element unchanged; CreePersM strategies call
// hooks that may change it. Each lives on the stack of one family-wide hook call and holds no
// state that changes during the walk.
//
// A sub-block that cannot be opened records the strategy's anomaly; the walker then creates
// nothing for that family.

#include "hidden/ActionBase.h"

#include <cstdint>

class ElemBase;
class EqPers;
class PrmPers;

class CreePers : public ActionBase {
public:
    // Makes sub a sub-block of parent for the family head element; false when it cannot.
    virtual bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const = 0;
    // Closes the sub-block on the parent block.
    virtual void IncPrm(PrmPers& sub, PrmPers& parent) const = 0;
};

// Strategies whose hooks see the element as const (walker DoFamillePK).
class CreePersK : public CreePers {
public:
    virtual void ActionObj(PrmPers& prm, const ElemBase* element) const = 0;
    virtual void ActionEnf(PrmPers& prm, const ElemBase* child) const = 0;
};

// Strategies whose hooks may change the element (walker DoFamilleP).
class CreePersM : public CreePers {
public:
    virtual void ActionObj(PrmPers& prm, ElemBase* element) const = 0;
    virtual void ActionEnf(PrmPers& prm, ElemBase* child) const = 0;
};

// ---- The sub-block kinds shared by the strategies

// Objects: InitSousObjet / AjouteSousObjet.
class CreePersObjetK : public CreePersK {
public:
    void IncPrm(PrmPers& sub, PrmPers& parent) const override;

protected:
    bool OuvreObjet(PrmPers& sub, PrmPers& parent, int32_t code, int line,
                    const char* classe) const;
};

class CreePersObjetM : public CreePersM {
public:
    void IncPrm(PrmPers& sub, PrmPers& parent) const override;

protected:
    bool OuvreObjet(PrmPers& sub, PrmPers& parent, int32_t code, int line,
                    const char* classe) const;
};

// Masks: InitSousMasque with the run's interior code, then the family's global mask;
// AjouteSousMasque, then the observer-inside-material flag copied to the parent.
class CreePersMasqueK : public CreePersK {
public:
    void IncPrm(PrmPers& sub, PrmPers& parent) const override;

protected:
    bool OuvreMasque(PrmPers& sub, PrmPers& parent, const ElemBase* element, int32_t code, int line,
                     const char* classe) const;
};

class CreePersMasqueM : public CreePersM {
public:
    void IncPrm(PrmPers& sub, PrmPers& parent) const override;

protected:
    bool OuvreMasque(PrmPers& sub, PrmPers& parent, const ElemBase* element, int32_t code, int line,
                     const char* classe) const;
};

// Objects with masks: InitSousObjMasque with the run's interior code, then the family's global
// mask; AjouteSousObjMasque, then the observer-inside-material flag copied to the parent.
class CreePersObjMasqueM : public CreePersM {
public:
    void Init(EqPers* mask, uint8_t all) {
        fMasque = mask;
        fAll = all;
    }
    void IncPrm(PrmPers& sub, PrmPers& parent) const override;

protected:
    bool OuvreObjMasque(PrmPers& sub, PrmPers& parent, const ElemBase* element, int32_t code,
                        int line, const char* classe) const;
    // The child passes IsChildForPers against the strategy's mask and all flag.
    bool EnfantRetenu(ElemBase* child) const;

    EqPers* fMasque = nullptr; // not owned, may be null
    uint8_t fAll = 1;
};

// ---- The strategies

class CreePersObj : public CreePersObjetK {
public:
    void Init(uint8_t all) { fAll = all; }
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, const ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, const ElemBase* child) const override;

private:
    uint8_t fAll = 1;
};

class CreePersObjOrient : public CreePersObjetM {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;
};

class CreePersVolume : public CreePersK {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void IncPrm(PrmPers& sub, PrmPers& parent) const override;
    void ActionObj(PrmPers& prm, const ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, const ElemBase* child) const override;
};

class CreePersMasque : public CreePersMasqueK {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, const ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, const ElemBase* child) const override;
};

class CreePersObjInterCoupe : public CreePersObjetM {
public:
    void Init(int32_t domain) { fDomaine = domain; }
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;

private:
    int32_t fDomaine = 0;
};

class CreePersFaceCoupe : public CreePersObjetM {
public:
    void Init(int32_t plane) { fPlan = plane; }
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;

private:
    int32_t fPlan = 0;
};

class CreePersObjSansCoupe : public CreePersObjetM {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;
};

class CreePersObjCoupe : public CreePersObjetK {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, const ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, const ElemBase* child) const override;
};

class CreePersMasqueInterCoupe : public CreePersMasqueM {
public:
    void Init(int32_t domain) { fDomaine = domain; }
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;

private:
    int32_t fDomaine = 0;
};

class CreePersMasqueSansCoupe : public CreePersMasqueM {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;
};

class CreePersMasqueCoupe : public CreePersMasqueK {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, const ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, const ElemBase* child) const override;
};

class CreePersObjMasqueCoupe : public CreePersObjMasqueM {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;
};

class CreePersObjMasque : public CreePersObjMasqueM {
public:
    bool NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const override;
    void ActionObj(PrmPers& prm, ElemBase* element) const override;
    void ActionEnf(PrmPers& prm, ElemBase* child) const override;
};
