#pragma once
// The small visitors that measure a contour while its outline goes by (Contour::
// DoExplosionContourBase): each takes the sides as segments (the base visitor turns each path
// line into ActionSeg from the previous point; arcs are ignored) and keeps one answer.

#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "model/elements/ProcAction.h"

#include <cstdint>

// The winding count of a point: for each side (a, b) with a != b, the angle at the point between
// the legs to a and to b (degrees, 0 to 180) is added when (a - P) ^ (b - P) points the way of the
// reference normal (or is null), subtracted otherwise. The point is inside when the sum in whole
// turns, rounded half away from zero, is odd.
class ProcActionPtIn : public ProcAction {
public:
    ProcActionPtIn(const XVecteur3& normal, const XPoint3& point)
        : fNormale(normal), fPoint(point) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    bool EstDedans() const;

    double fSomme = 0;
    XVecteur3 fNormale;
    XPoint3 fPoint;
};

// The sum of the side lengths, added to the caller's length (which the caller sets to 0).
class PACalculePerimere : public ProcAction {
public:
    explicit PACalculePerimere(double* longueur) : fLongueur(longueur) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;

    double* fLongueur;
};

// The number (from 1) of the side nearest to a point: each side counts; a distance to the bounded
// side strictly below the best so far writes the count to the caller's result (which the caller
// sets to 0).
class ProcActionCoteProche : public ProcAction {
public:
    ProcActionCoteProche(const XPoint3& point, int16_t* resultat)
        : fPoint(point), fResultat(resultat) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;

    XPoint3 fPoint;
    int16_t* fResultat;
    int16_t fCompteur = 0;
    double fMeilleure = 1e20;
};

// Whether every side's end lies in a plane ('__PA' of XPlan::Voir): the first that does not
// clears the answer and stops the walk (answers 1).
class ProcActionIsPlan : public ProcAction {
public:
    explicit ProcActionIsPlan(const XPlan& plan) : fPlan(plan) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionPathLineTo(const XPoint3& p) override;

    XPlan fPlan;
    uint8_t fReponse = 1;
};

// The point of the sides nearest to a point (the first of equally near ones); arcs are not
// measured. Nothing is found while no side went by.
class ProcActionPointProche : public ProcAction {
public:
    explicit ProcActionPointProche(const XPoint3& point) : fPoint(point) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    // The nearest point found; the reference point itself, with anomaly 812, when no side went
    // by.
    XPoint3 GetPointProche() const;

    XPoint3 fPoint;
    XPoint3 fProche;
    double fMeilleure = 1e300;
    bool fTrouve = false;
};
