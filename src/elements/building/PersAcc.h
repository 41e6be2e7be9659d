#pragma once
// The accessory visitors: what a 3D accessory's hidden-line hook does with each library element
// that takes part, at each copy of the accessory (Accessoire3D::DoLoop and DoLoopK place the
// library for the copy and hand the visitor its elements). A visitor opens, from the enclosing
// block, one sub-block for the whole accessory (Init), calls one hook of every element it is
// given with that sub-block (ActionSousObjet), and closes the sub-block on the enclosing block
// (Termine): every object, volume or mask of the accessory lands in one member group.
//
// Init answers false when its sub-block cannot be opened, with the visitor's anomaly (class text
// the visitor's name); the segment, facet and circle visitors also answer false, without
// anomaly, for a run that does not make their kind. The hook then makes nothing. The mask
// visitors build the accessory's box mask first in their sub-block and carry the
// observer-inside-material flag back to the enclosing block; the object and section-object
// visitors put every object of the accessory on the accessory's layer (SetLayer).

#include "hidden/ActionBase.h"
#include "hidden/PrmPers.h"

#include <cstdint>

class Accessoire3D;
class ElemBase;

class PersAcc : public ActionBase {
public:
    virtual void ActionSousObjet(ElemBase& element) = 0;
};

// ---- The sub-block kinds

// Objects: InitSousObjet, AjouteSousObjet.
class PersAccObjets : public PersAcc {
public:
    void Termine();

protected:
    bool Ouvre(PrmPers& prm, int32_t code, int line, const char* classe);
    // The layer step, then the sub-block closed: every object takes the fixed layer.
    void TermineCalque();

    PrmPers* fPers = nullptr; // not owned
    PrmPers fSous;
    uint32_t fValeur = 0; // the layer, the plane or the slab, by visitor
};

// Volumes: InitSousVolume, AjouteSousVolume.
class PersAccVolumes : public PersAcc {
public:
    void Termine();

protected:
    bool Ouvre(PrmPers& prm, int32_t code, int line, const char* classe);

    PrmPers* fPers = nullptr;
    PrmPers fSous;
};

// Masks: InitSousMasque with the block's interior code, then the accessory's box mask;
// AjouteSousMasque, then the observer-inside-material flag carried back.
class PersAccMasques : public PersAcc {
public:
    void Termine();

protected:
    bool Ouvre(PrmPers& prm, const Accessoire3D& accessoire, int32_t code, int line,
               const char* classe);

    PrmPers* fPers = nullptr;
    PrmPers fSous;
    uint32_t fValeur = 0; // the slab, for the slab visitor
};

// Objects with masks: InitSousObjMasque with the interior code, then the box mask;
// AjouteSousObjMasque, then the flag carried back.
class PersAccObjMasques : public PersAcc {
public:
    void Termine();

protected:
    bool Ouvre(PrmPers& prm, const Accessoire3D& accessoire, int32_t code, int line,
               const char* classe);

    PrmPers* fPers = nullptr;
    PrmPers fSous;
};

// ---- The visitors (each calls the element's hook named after it)

class PersAccCreeSeg : public PersAccObjets {
public:
    bool Init(PrmPers& prm);
    void ActionSousObjet(ElemBase& element) override; // CreeSeg
};

class PersAccCreeFac : public PersAccObjets {
public:
    bool Init(PrmPers& prm);
    void ActionSousObjet(ElemBase& element) override; // CreeFac
};

class PersAccCreeCer : public PersAccObjets {
public:
    bool Init(PrmPers& prm);
    void ActionSousObjet(ElemBase& element) override; // CreeCer
};

class PersAccCreeObj : public PersAccObjets {
public:
    bool Init(PrmPers& prm);
    void SetLayer(uint32_t layer) { fValeur = layer; }
    void ActionSousObjet(ElemBase& element) override; // FCreeObj, all 1
    void Termine() { TermineCalque(); }
};

class PersAccCreeObjOrient : public PersAccObjets {
public:
    bool Init(PrmPers& prm);
    void ActionSousObjet(ElemBase& element) override; // FCreeObjOrient
};

class PersAccCreeVolume : public PersAccVolumes {
public:
    bool Init(PrmPers& prm);
    void ActionSousObjet(ElemBase& element) override; // FCreeVolume
};

class PersAccCreeMasque : public PersAccMasques {
public:
    bool Init(PrmPers& prm, const Accessoire3D& accessoire);
    void ActionSousObjet(ElemBase& element) override; // FCreeMasque
};

class PersAccCreeObjMasque : public PersAccObjMasques {
public:
    bool Init(PrmPers& prm, const Accessoire3D& accessoire);
    void ActionSousObjet(ElemBase& element) override; // FCreeObjMasque, no mask, all 1
};

class PersAccCreeMasqueCoupe : public PersAccMasques {
public:
    bool Init(PrmPers& prm, const Accessoire3D& accessoire);
    void ActionSousObjet(ElemBase& element) override; // FCreeMasqueCoupe
};

class PersAccCMasqueSansCoupe : public PersAccMasques {
public:
    bool Init(PrmPers& prm, const Accessoire3D& accessoire);
    void ActionSousObjet(ElemBase& element) override; // FCreeMasqueSansCoupe
};

class PersAccCMasqueInterCoupe : public PersAccMasques {
public:
    bool Init(PrmPers& prm, const Accessoire3D& accessoire, int32_t slab);
    void ActionSousObjet(ElemBase& element) override; // FCreeMasqueInterCoupe
};

class PersAccCObjCoupe : public PersAccObjets {
public:
    bool Init(PrmPers& prm);
    void SetLayer(uint32_t layer) { fValeur = layer; }
    void ActionSousObjet(ElemBase& element) override; // FCreeObjCoupe
    void Termine() { TermineCalque(); }
};

class PersAccCObjSansCoupe : public PersAccObjets {
public:
    bool Init(PrmPers& prm);
    void ActionSousObjet(ElemBase& element) override; // FCreeObjSansCoupe
};

class PersAccCFaceCoupe : public PersAccObjets {
public:
    bool Init(PrmPers& prm, int32_t plane);
    void ActionSousObjet(ElemBase& element) override; // FCreeFaceCoupe
};

class PersAccCFaceCoupeSeule : public PersAccObjets {
public:
    bool Init(PrmPers& prm, int32_t plane);
    void ActionSousObjet(ElemBase& element) override; // CreeFaceCoupeSeule
};

class PersAccCObjInterCoupe : public PersAccObjets {
public:
    bool Init(PrmPers& prm, int32_t slab);
    void ActionSousObjet(ElemBase& element) override; // FCreeObjInterCoupe
};

// The section-mask estimate: the mask header once, then every element's family estimate at
// every copy.
class PersAccTMasqueCoupe : public PersAcc {
public:
    bool Init(PrmPers& prm);
    void ActionSousObjet(ElemBase& element) override; // FGetTailleMasqueCoupe
    uint32_t GetTaille() const;

private:
    PrmPers* fPers = nullptr;
    uint64_t fTotal = 0;
};
