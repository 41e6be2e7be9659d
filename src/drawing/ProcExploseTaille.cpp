#include "drawing/ProcExploseTaille.h"

#include "hidden/GenresResultat.h"

#include <climits>

void ProcExploseTaille::Compte(uint32_t taille) {
    ++fNombre;
    // A sum that would pass the 32-bit range stays at its top: the database cannot give that
    // much, and the command then explodes nothing.
    if (int64_t(fTaille) + int64_t(taille) > INT32_MAX)
        fTaille = INT32_MAX;
    else
        fTaille += int32_t(taille);
}

int16_t ProcExploseTaille::ActionSeg(const XPoint3&, const XPoint3&) {
    Compte(gGenresResultat.tailleSegment3 ? gGenresResultat.tailleSegment3() : 0);
    return 0;
}

int16_t ProcExploseTaille::ActionCer(const XPoint3&, const XPoint3&, const XPoint3&) {
    Compte(gGenresResultat.tailleCercle ? gGenresResultat.tailleCercle() : 0);
    return 0;
}

int16_t ProcExploseTaille::ActionArc(const XPoint3& start, const XPoint3& end,
                                     const XPoint3& middle) {
    return ActionCer(start, end, middle);
}

int16_t ProcExploseTaille::ActionTxt(const XPoint3&, const XVecteur3&, const XVecteur3&, double,
                                     double, const char*) {
    Compte(gGenresResultat.tailleTexte ? gGenresResultat.tailleTexte() : 0);
    return 0;
}
