/*
 * Supplies defaults that accept every element and ignore most primitives, so a visitor overrides
 * just what it needs. Paths are broken into segments and special four-corner faces are passed on
 * as ordinary ones, both through virtual calls that reach the overrides.
 */
#include "model/elements/ProcAction.h"

int32_t ProcAction::ActionOnElem(ElemBase*) {
    return 1;
}
void ProcAction::ActionPlume(uint32_t, uint32_t, uint32_t, uint32_t) {}
int16_t ProcAction::ActionPnt(const XPoint3&) {
    return 0;
}
int16_t ProcAction::ActionSeg(const XPoint3&, const XPoint3&) {
    return 0;
}
int16_t ProcAction::ActionPathStart() {
    return 0;
}

int16_t ProcAction::ActionPathMoveTo(const XPoint3& p) {
    pointCourant = p;
    return 0;
}

int16_t ProcAction::ActionPathLineTo(const XPoint3& p) {
    // A move to A, then lines to B and C, give segments AB and BC. The code of ActionSeg is
    // dropped, so a segment cannot stop the path.
    ActionSeg(pointCourant, p);
    pointCourant = p;
    return 0;
}

int16_t ProcAction::ActionPathEnd() {
    return 0;
}
int16_t ProcAction::ActionCer(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}
int16_t ProcAction::ActionArc(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}
int16_t ProcAction::ActionFac3(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}

int16_t ProcAction::ActionFac4(const XPoint3&, const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}

int16_t ProcAction::ActionFac4T(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                                const XPoint3& d) {
    return ActionFac4(a, b, c, d);
}

int16_t ProcAction::ActionStyleTxt(StyleTexte&) {
    return 0;
}

int16_t ProcAction::ActionTxt(const XPoint3&, const XVecteur3&, const XVecteur3&, double, double,
                              const char*) {
    return 0;
}

int16_t ProcAction::ActionNormal(const XVecteur3& n) {
    // An override that does not call this one leaves normale unchanged.
    normale = n;
    return 0;
}
