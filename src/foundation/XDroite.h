#pragma once
// Line whose parameter may be bounded at either end: one type for infinite lines, half-lines
// and segments. A parameter t is within the bounds unless an end is bounded and t lies beyond
// it; a value equal to a bound is within.

#include "foundation/XDroiteInfinie.h"

#include <cstdint>

class XDroite : public XDroiteInfinie {
public:
    XDroite() = default;

    // Every initialiser sets both bound values; the unbounded ones set them to 0.
    void Init();
    void Init(const XDroite& d) { *this = d; }
    void Init(const XPoint3& p, const XVecteur3& v);
    void Init(const XPoint3& p1, const XPoint3& p2);
    void Init(const XPlan& plan1, const XPlan& plan2);
    // Segment: base a, direction b - a, parameter from 0 to 1.
    void InitFini(const XPoint3& a, const XPoint3& b);
    // Half-line from a through b: parameter at least 0 (the upper value 1 is kept, unbounded).
    void InitFiniInfini(const XPoint3& a, const XPoint3& b);
    // Both ends unbounded; the bound values are kept.
    void SetInfini() { fInfiniSup = fInfiniInf = 1; }

    double GetBorneSup() const { return fBorneSup; }
    double GetBorneInf() const { return fBorneInf; }
    bool EstInfiniSup() const { return fInfiniSup != 0; }
    bool EstInfiniInf() const { return fInfiniInf != 0; }

    // Null direction, or both ends bounded with the lower bound above the upper one.
    bool EstVide() const;
    // The two directions are exactly parallel.
    bool EstParallele(const XDroite& d) const { return fDir.EstParallele(d.fDir); }
    using XDroiteInfinie::EstParallele;
    // The point at the lower (upper) bound; the base point when that end is unbounded.
    XPoint3 GetExtremG() const;
    XPoint3 GetExtremD() const;
    // A representative point: the middle of the bounds, the base point, or the stored value of
    // the unbounded end when exactly one end is bounded.
    XPoint3 GetCentre() const;

    // Crossing parameter with a plane: false when the directions are parallel within 1e-6
    // (t untouched); otherwise t is written and the answer is whether it is within the bounds.
    bool Intersecte(const XPlan& plan, double& t) const;
    bool Intersection(const XPlan& plan, XPoint3& p) const;
    // Parameter on this line of the point nearest to the other line (only this line's bounds
    // apply); false when the two are exactly parallel.
    bool Intersecte(const XDroite& d, double& t) const;
    bool Intersection(const XDroite& d, XPoint3& p) const;
    // p is exactly on the line, within the bounds.
    bool Contient(const XPoint3& p) const;
    // Nearest point of the bounded line.
    XPoint3 PlusProche(const XPoint3& p) const;
    double Distance(const XPoint3& p) const { return (p - PlusProche(p)).Norme(); }
    // The point of the line nearest to a plane: the crossing kept within the bounds, or the
    // centre when the line is exactly parallel.
    XPoint3 PlusProche(const XPlan& plan) const;
    // Clips the line to the visible side of a plane; a bound is only ever tightened.
    void Raccourci(const XPlan& plan);

private:
    bool DansBornes(double t) const;
    void SetBornes(double inf, double sup, uint8_t infiniInf, uint8_t infiniSup);

    double fBorneSup = 0;
    double fBorneInf = 0;
    uint8_t fInfiniSup = 1;
    uint8_t fInfiniInf = 1;
};
