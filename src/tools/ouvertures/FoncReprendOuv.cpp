/*
 * Measures the picked opening and writes the results into the document's opening settings. Do cuts
 * the planes of the sill, the lintel and the wall's base with one vertical line through the sill's
 * centre, and takes the height and the sill height between the crossings.
 */
#include "tools/ouvertures/FoncReprendOuv.h"

#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/settings/OuvParam.h"
#include "tools/commun/OutilsOuv.h"

#include <cmath>

namespace {

// Where the line through p along d crosses the plane; p itself when it runs along it.
XPoint3 Croisement(const XPlan& plan, const XPoint3& p, const XVecteur3& d) {
    XPoint3 x = p;
    // x keeps p when the plane or the direction is empty. Two crossings that both fall back this
    // way lie at the same point, and the length between them is 0.
    if (!plan.EstVide() && !d.EstVide()) plan.Intersec(p, p + d, x);
    return x;
}

} // namespace

FoncReprendOuv::FoncReprendOuv(int16_t number) : FoncEffaceOuv(number) {}

double FoncReprendOuv::Arrondi(double x) {
    return std::rint((x + 5) / 10) * 10;
}

int16_t FoncReprendOuv::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    fOuverture = 0;
    if (ouverture == 0) return 0;
    const ReglagesOuv r = LireReglagesOuv(*this);
    Ouv* ouv = OuvVivante(*fBase, ouverture);
    Bloc* bloc = ouv ? BlocVivant(*fBase, ouv->GetIDPere()) : nullptr;
    // Without a live opening, a live wall and a settings record nothing is written, though the
    // palette is still refreshed below.
    if (ouv && bloc && r.ouv) {
        OuvParam* p = r.ouv;
        // The line through the centre of the sill along the wall's vertical.
        XPoint3 centre;
        ouv->GetPt(&centre, 20);
        const XVecteur3 verticale = bloc->GetVerticaleLocale();
        XPlan seuil, linteau, cote, base;
        ouv->GetPlan(seuil, 4);
        ouv->GetPlan(linteau, 5);
        ouv->GetPlan(cote, 3);
        bloc->GetPlan(base, 4);
        XPoint3 jambage;
        ouv->GetPt(&jambage, 22);
        const XPoint3 bas = Croisement(seuil, centre, verticale);
        const XPoint3 haut = Croisement(linteau, centre, verticale);
        const XPoint3 pied = Croisement(base, centre, verticale);
        // The width is measured from a point of the opening to the plane of its face 3, not along
        // the vertical line used for the heights.
        const double largeur = Arrondi(cote.Distance(jambage));
        const double hauteur = Arrondi(Distance(bas, haut));
        const double allege = Arrondi(Distance(pied, bas));
        p->fLargeur.Set(largeur);
        p->fHauteur.Set(hauteur);
        p->fAllege.Set(allege);
        // The lintel height is the sum of the two rounded lengths and not a third measure, so the
        // settings agree: a sill of 90000 and a height of 215000 give 305000.
        p->fLinteau.Set(allege + hauteur);
        p->fStab = ouv->IsOuvSansTab() ? 1 : 0;
        p->fCalque.Set(uint16_t(ouv->GetCalque()));
        p->fDessins = ouv->GetDrawingFlag();
        p->fReference.Set(ouv->GetReference());
    }
    fBase->Unlock();
    if (fDoc) fDoc->UpdatePalKor(kPaletteOuv);
    return 0;
}
