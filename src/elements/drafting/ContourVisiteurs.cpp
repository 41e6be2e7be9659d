/*
 * Each ActionSeg folds one side into the visitor's fields or the caller's variable, so a visitor
 * starts fresh for each walk and its answer is read once the walk is over.
 */
#include "elements/drafting/ContourVisiteurs.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"
#include "foundation/TAngle.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"

int16_t ProcActionPtIn::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (a == b) return 0;
    const double angle = Angle3Pt(a, fPoint, b).GetAngleDegres();
    if (((a - fPoint) ^ (b - fPoint)).EstDeMemeSens(fNormale))
        fSomme += angle;
    else
        fSomme -= angle;
    return 0;
}

bool ProcActionPtIn::EstDedans() const {
    // From the middle of a square each side adds 90, so 360 / 360 = 1, which is odd; an outline
    // turning the other way gives -1, whose remainder -1 also differs from 0.
    return arrondit(fSomme / 360) % 2 != 0;
}

int16_t PACalculePerimere::ActionSeg(const XPoint3& a, const XPoint3& b) {
    *fLongueur += Distance(a, b);
    return 0;
}

int16_t ProcActionCoteProche::ActionSeg(const XPoint3& a, const XPoint3& b) {
    // Counted before any test, so a zero-length or farther side still takes its number.
    ++fCompteur;
    XDroite cote;
    cote.InitFini(a, b);
    const double d = cote.Distance(fPoint);
    if (d < fMeilleure) {
        fMeilleure = d;
        *fResultat = fCompteur;
    }
    return 0;
}

int16_t ProcActionIsPlan::ActionSeg(const XPoint3&, const XPoint3& b) {
    if (fPlan.Voir(b) != kPA) {
        fReponse = 0;
        return 1;
    }
    return 0;
}

int16_t ProcActionIsPlan::ActionPathLineTo(const XPoint3& p) {
    const int16_t r = ActionSeg(pointCourant, p);
    pointCourant = p;
    return r;
}

int16_t ProcActionPointProche::ActionSeg(const XPoint3& a, const XPoint3& b) {
    // A side without length gives no direction for a line: its one point stands as the nearest.
    XPoint3 q = a;
    if (a != b) {
        XDroite cote;
        cote.InitFini(a, b);
        q = cote.PlusProche(fPoint);
    }
    const double d = Distance(q, fPoint);
    if (!fTrouve || d < fMeilleure) {
        fMeilleure = d;
        fProche = q;
        fTrouve = true;
    }
    return 0;
}

XPoint3 ProcActionPointProche::GetPointProche() const {
    if (fTrouve) return fProche;
    KOR_SET_BUG(812, "ProcActionPointProche");
    return fPoint;
}
