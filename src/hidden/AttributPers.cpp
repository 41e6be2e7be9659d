/*
 * Reads an element's style and identity into a fresh attribute, then lets the run's imposed
 * colour, if there is one, replace both colours.
 */
#include "hidden/AttributPers.h"

#include "hidden/PrmPers.h"
#include "model/elements/ElemBase.h"

Attribut GetAttributPers(const ElemBase& elem) {
    Attribut a;
    a.Init();
    a.SetCouleurSeg(elem.GetCouleur(0));
    a.SetCouleurFac(elem.GetCouleur(0));
    // The Seg and Fac setters of texture, thickness and brush write one shared field, so the
    // second call of each pair overwrites the first.
    a.SetTextureSeg(elem.GetTexture());
    a.SetTextureFac(elem.GetTexture());
    a.SetEpaisSeg(elem.GetEpaisseur());
    a.SetEpaisFac(elem.GetEpaisseur());
    a.SetBrosseSeg(elem.GetBrosse());
    a.SetBrosseFac(elem.GetBrosse());
    a.SetLayer(elem.GetCalque());
    a.SetId(elem.GetID());
    a.SetBase(elem.GetBase());
    return a;
}

Attribut GetAttributPers(const ElemBase& elem, const PrmPers& prm) {
    Attribut a = GetAttributPers(elem);
    if (prm.IsCouleurSegFixe()) a.SetCouleur(prm.GetCouleurSegFixe());
    return a;
}
