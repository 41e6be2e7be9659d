#pragma once
// The visibility operations shared by the perspective objects whose visible part is one segment
// cut (segments and circles). `couper` fills a working cut with what the mask leaves visible of
// the object's geometry; `ajouter` appends to a group a copy of the object carrying a cut. The
// room checks and their anomalies stay with each object.

#include "foundation/Visibilite.h"
#include "hidden/CoupSeg.h"

namespace coupe_objet {

// The object's own cut loses what the mask hides; false when nothing changed. The working cut is
// a CoupSegE unless the caller knows that a smaller one holds what the mask gives.
template <class Travail = CoupSegE, class Couper> bool PartVisible(CoupSeg& propre, Couper couper) {
    if (propre.VisibleGlobal() == kCA) return false;
    Travail travail;
    couper(travail);
    if (travail.VisibleGlobal() == kVI) return false;
    propre.AjouterPA(travail, kCA);
    return true;
}

// A copy with what stays visible after the mask, unless nothing does.
template <class Couper, class Ajouter>
void PartieVisible(const CoupSeg& propre, Couper couper, Ajouter ajouter) {
    CoupSegE travail;
    couper(travail);
    travail.AjouterPA(propre, kCA);
    if (travail.VisibleGlobal() != kCA) ajouter(travail);
}

// A copy with everything that is not visible after the mask (what it hides and what was hidden
// already), unless everything is visible.
template <class Couper, class Ajouter>
void PartieCache(const CoupSeg& propre, Couper couper, Ajouter ajouter) {
    CoupSegE travail;
    couper(travail);
    travail.AjouterPA(propre, kCA);
    if (travail.VisibleGlobal() == kVI) return;
    travail.Inverser();
    ajouter(travail);
}

// A visible copy as PartieVisible, and a hidden copy with only what the mask hides of what was
// visible.
template <class Couper, class AjouterVisible, class AjouterCache>
void PartieVisibleCache(const CoupSeg& propre, Couper couper, AjouterVisible visible,
                        AjouterCache cache) {
    CoupSegE montre;
    couper(montre);
    CoupSegE masquee;
    masquee.Init(montre);
    montre.AjouterPA(propre, kCA);
    if (montre.VisibleGlobal() != kCA) visible(montre);
    masquee.Inverser();
    masquee.AjouterPA(propre, kCA);
    if (masquee.VisibleGlobal() != kCA) cache(masquee);
}

} // namespace coupe_objet
