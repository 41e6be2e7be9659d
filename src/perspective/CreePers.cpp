/*
 * Supplies the steps for building perspective data from elements, one class for each kind of
 * result. NewPrm opens a sub-block on a parent block, ActionObj has an element add its own part to
 * a block, ActionEnf does the same for a child through the element's FCree... methods, and IncPrm
 * has the parent accept the sub-block. Opening and accepting are shared by kind (objects, masks,
 * objects with masks), while volumes do both themselves. A sub-block that cannot be opened is
 * recorded in gBilanPers and answered with false.
 */
#include "perspective/CreePers.h"

#include "foundation/BilanPers.h"
#include "hidden/PrmPers.h"
#include "model/elements/ElemBase.h"

namespace {

void Anomalie(int32_t code, int line, const char* classe) {
    // __FILE__ names this source whoever calls, so the line has to come from the caller to match
    // the class that failed.
    gBilanPers.SetBug(code, line, KorSourceName(__FILE__), classe);
}

} // namespace

// ---- Sub-block kinds

bool CreePersObjetK::OuvreObjet(PrmPers& sub, PrmPers& parent, int32_t code, int line,
                                const char* classe) const {
    // False means no sub-block was opened, so there is nothing to fill or to accept into the
    // parent.
    if (sub.InitSousObjet(parent)) return true;
    Anomalie(code, line, classe);
    return false;
}

void CreePersObjetK::IncPrm(PrmPers&, PrmPers& parent) const {
    // The call does not name the sub-block, and sub itself is not needed; the mask versions do use
    // it, for a flag.
    parent.AjouteSousObjet();
}

bool CreePersObjetM::OuvreObjet(PrmPers& sub, PrmPers& parent, int32_t code, int line,
                                const char* classe) const {
    // Same steps as CreePersObjetK::OuvreObjet; a change to one probably belongs in the other.
    if (sub.InitSousObjet(parent)) return true;
    Anomalie(code, line, classe);
    return false;
}

void CreePersObjetM::IncPrm(PrmPers&, PrmPers& parent) const {
    parent.AjouteSousObjet();
}

namespace {

// A sub-block of masks for the element, opened with the element's box as its first mask; the
// anomaly, and false, when it cannot be opened.
bool OuvreSousMasque(PrmPers& sub, PrmPers& parent, const ElemBase* element, int32_t code, int line,
                     const char* classe) {
    // The parent's GetCacheInt value is handed down, so the sub-block starts with the same setting
    // as its parent.
    if (!sub.InitSousMasque(parent, parent.GetCacheInt())) {
        Anomalie(code, line, classe);
        return false;
    }
    // Done only after a successful opening, and without a transparency test: the box is requested
    // even for an element whose own masks ActionObj leaves out.
    element->FCreeMasqueGlobal(sub);
    return true;
}

// The sub-block of masks accepted into its parent, with the observer-inside flag climbing.
void AccepteSousMasque(PrmPers& sub, PrmPers& parent) {
    parent.AjouteSousMasque();
    parent.SetObsInStone(sub);
}

} // namespace

bool CreePersMasqueK::OuvreMasque(PrmPers& sub, PrmPers& parent, const ElemBase* element,
                                  int32_t code, int line, const char* classe) const {
    // Both mask kinds go through the same helper, so their sub-blocks open alike and report
    // failures alike.
    return OuvreSousMasque(sub, parent, element, code, line, classe);
}

void CreePersMasqueK::IncPrm(PrmPers& sub, PrmPers& parent) const {
    AccepteSousMasque(sub, parent);
}

bool CreePersMasqueM::OuvreMasque(PrmPers& sub, PrmPers& parent, const ElemBase* element,
                                  int32_t code, int line, const char* classe) const {
    return OuvreSousMasque(sub, parent, element, code, line, classe);
}

void CreePersMasqueM::IncPrm(PrmPers& sub, PrmPers& parent) const {
    AccepteSousMasque(sub, parent);
}

bool CreePersObjMasqueM::OuvreObjMasque(PrmPers& sub, PrmPers& parent, const ElemBase* element,
                                        int32_t code, int line, const char* classe) const {
    // Follows the steps of OuvreSousMasque, but with the sub-block kind that holds objects and
    // masks together; AjouteSousObjMasque is its matching acceptance.
    if (!sub.InitSousObjMasque(parent, parent.GetCacheInt())) {
        Anomalie(code, line, classe);
        return false;
    }
    element->FCreeMasqueGlobal(sub);
    return true;
}

void CreePersObjMasqueM::IncPrm(PrmPers& sub, PrmPers& parent) const {
    parent.AjouteSousObjMasque();
    // Passes the observer-inside flag up from sub, as for plain masks; without it the parent would
    // not learn what was found at this level.
    parent.SetObsInStone(sub);
}

bool CreePersObjMasqueM::EnfantRetenu(ElemBase* child) const {
    // The test uses the same fMasque and fAll that ActionEnf then passes on to the child, so the
    // choice of a child and the work below it follow one setting.
    return child->IsChildForPers(fMasque, fAll);
}

// ---- Objects

bool CreePersObj::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase*) const {
    // The code and class name tell which class failed, since the opening itself is shared.
    // __LINE__ is taken here because inside OuvreObjet it would give the same line for every
    // class. The element is unused: object sub-blocks start without a box mask.
    return OuvreObjet(sub, parent, 830, __LINE__, "CreePersObj");
}

void CreePersObj::ActionObj(PrmPers& prm, const ElemBase* element) const {
    element->CreeObj(prm);
}

void CreePersObj::ActionEnf(PrmPers& prm, const ElemBase* child) const {
    // fAll goes to the child only; the element's own CreeObj takes no such choice.
    child->FCreeObj(prm, fAll);
}

bool CreePersObjOrient::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase*) const {
    return OuvreObjet(sub, parent, 829, __LINE__, "CreePersObjOrient");
}

void CreePersObjOrient::ActionObj(PrmPers& prm, ElemBase* element) const {
    element->CreeObjOrient(prm);
}

void CreePersObjOrient::ActionEnf(PrmPers& prm, ElemBase* child) const {
    child->FCreeObjOrient(prm);
}

bool CreePersObjInterCoupe::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase*) const {
    return OuvreObjet(sub, parent, 826, __LINE__, "CreePersObjInterCoupe");
}

void CreePersObjInterCoupe::ActionObj(PrmPers& prm, ElemBase* element) const {
    // The element and its children receive the same fDomaine, so one pass works on a single domain
    // throughout.
    element->CreeObjInterCoupe(prm, fDomaine);
}

void CreePersObjInterCoupe::ActionEnf(PrmPers& prm, ElemBase* child) const {
    child->FCreeObjInterCoupe(prm, fDomaine);
}

bool CreePersFaceCoupe::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase*) const {
    return OuvreObjet(sub, parent, 825, __LINE__, "CreePersFaceCoupe");
}

void CreePersFaceCoupe::ActionObj(PrmPers& prm, ElemBase* element) const {
    // Likewise fPlan is shared by the element and its children, which keeps the faces of one pass
    // on one cutting plane.
    element->CreeFaceCoupe(prm, fPlan);
}

void CreePersFaceCoupe::ActionEnf(PrmPers& prm, ElemBase* child) const {
    child->FCreeFaceCoupe(prm, fPlan);
}

bool CreePersObjSansCoupe::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase*) const {
    return OuvreObjet(sub, parent, 824, __LINE__, "CreePersObjSansCoupe");
}

void CreePersObjSansCoupe::ActionObj(PrmPers& prm, ElemBase* element) const {
    element->CreeObjSansCoupe(prm);
}

void CreePersObjSansCoupe::ActionEnf(PrmPers& prm, ElemBase* child) const {
    child->FCreeObjSansCoupe(prm);
}

bool CreePersObjCoupe::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase*) const {
    return OuvreObjet(sub, parent, 823, __LINE__, "CreePersObjCoupe");
}

void CreePersObjCoupe::ActionObj(PrmPers& prm, const ElemBase* element) const {
    element->CreeObjCoupe(prm);
}

void CreePersObjCoupe::ActionEnf(PrmPers& prm, const ElemBase* child) const {
    child->FCreeObjCoupe(prm);
}

// ---- Volumes

bool CreePersVolume::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase*) const {
    // Volumes have no shared opening helper, so the anomaly is recorded here directly;
    // AjouteSousVolume in IncPrm is the matching acceptance.
    if (sub.InitSousVolume(parent)) return true;
    Anomalie(828, __LINE__, "CreePersVolume");
    return false;
}

void CreePersVolume::IncPrm(PrmPers&, PrmPers& parent) const {
    parent.AjouteSousVolume();
}

void CreePersVolume::ActionObj(PrmPers& prm, const ElemBase* element) const {
    // A transparent element adds no volume. The object classes above make no such test and call
    // the element in either case.
    if (!element->IsTransparent()) element->CreeVolume(prm);
}

void CreePersVolume::ActionEnf(PrmPers& prm, const ElemBase* child) const {
    // The child is judged by its own transparency, not its parent's, so an opaque child of a
    // transparent element still adds its volume.
    if (!child->IsTransparent()) child->FCreeVolume(prm);
}

// ---- Masks

bool CreePersMasque::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const {
    // Unlike the object classes, the element is passed on, because opening a mask sub-block also
    // asks it for its box.
    return OuvreMasque(sub, parent, element, 827, __LINE__, "CreePersMasque");
}

void CreePersMasque::ActionObj(PrmPers& prm, const ElemBase* element) const {
    // Each mask class in this group repeats this test for the element and for the child, so
    // transparent ones hide nothing through their own masks.
    if (!element->IsTransparent()) element->CreeMasque(prm);
}

void CreePersMasque::ActionEnf(PrmPers& prm, const ElemBase* child) const {
    if (!child->IsTransparent()) child->FCreeMasque(prm);
}

bool CreePersMasqueInterCoupe::NewPrm(PrmPers& sub, PrmPers& parent,
                                      const ElemBase* element) const {
    return OuvreMasque(sub, parent, element, 822, __LINE__, "CreePersMasqueInterCoupe");
}

void CreePersMasqueInterCoupe::ActionObj(PrmPers& prm, ElemBase* element) const {
    // Transparency is tested first, so fDomaine matters only for elements that can mask.
    if (!element->IsTransparent()) element->CreeMasqueInterCoupe(prm, fDomaine);
}

void CreePersMasqueInterCoupe::ActionEnf(PrmPers& prm, ElemBase* child) const {
    if (!child->IsTransparent()) child->FCreeMasqueInterCoupe(prm, fDomaine);
}

bool CreePersMasqueSansCoupe::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const {
    return OuvreMasque(sub, parent, element, 821, __LINE__, "CreePersMasqueSansCoupe");
}

void CreePersMasqueSansCoupe::ActionObj(PrmPers& prm, ElemBase* element) const {
    if (!element->IsTransparent()) element->CreeMasqueSansCoupe(prm);
}

void CreePersMasqueSansCoupe::ActionEnf(PrmPers& prm, ElemBase* child) const {
    if (!child->IsTransparent()) child->FCreeMasqueSansCoupe(prm);
}

bool CreePersMasqueCoupe::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const {
    return OuvreMasque(sub, parent, element, 820, __LINE__, "CreePersMasqueCoupe");
}

void CreePersMasqueCoupe::ActionObj(PrmPers& prm, const ElemBase* element) const {
    if (!element->IsTransparent()) element->CreeMasqueCoupe(prm);
}

void CreePersMasqueCoupe::ActionEnf(PrmPers& prm, const ElemBase* child) const {
    if (!child->IsTransparent()) child->FCreeMasqueCoupe(prm);
}

// ---- Objects with masks

bool CreePersObjMasqueCoupe::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const {
    return OuvreObjMasque(sub, parent, element, 819, __LINE__, "CreePersObjMasqueCoupe");
}

void CreePersObjMasqueCoupe::ActionObj(PrmPers& prm, ElemBase* element) const {
    // No transparency test is made here, so the decision for a transparent element is left to
    // CreeObjMasqueCoupe.
    element->CreeObjMasqueCoupe(prm);
}

void CreePersObjMasqueCoupe::ActionEnf(PrmPers& prm, ElemBase* child) const {
    // Children are filtered by EnfantRetenu instead of by transparency; a refused child is skipped
    // together with whatever its FCreeObjMasqueCoupe would add.
    if (EnfantRetenu(child)) child->FCreeObjMasqueCoupe(prm, fMasque, fAll);
}

bool CreePersObjMasque::NewPrm(PrmPers& sub, PrmPers& parent, const ElemBase* element) const {
    return OuvreObjMasque(sub, parent, element, 676, __LINE__, "CreePersObjMasque");
}

void CreePersObjMasque::ActionObj(PrmPers& prm, ElemBase* element) const {
    element->CreeObjMasque(prm);
}

void CreePersObjMasque::ActionEnf(PrmPers& prm, ElemBase* child) const {
    // Same filter as in CreePersObjMasqueCoupe, so both classes keep the same children for equal
    // fMasque and fAll.
    if (EnfantRetenu(child)) child->FCreeObjMasque(prm, fMasque, fAll);
}
