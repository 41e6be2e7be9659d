/*
 * Stores an observer as a kind plus coordinates, and answers view vectors and distances according
 * to that kind.
 */
#include "foundation/PVec3.h"

void PVec3::Init(const XPoint3& p) {
    fType = kPoint;
    Set(p.x, p.y, p.z);
}

void PVec3::Init(const XVecteur3& v) {
    fType = kVecteur;
    Set(v.x, v.y, v.z);
}

void PVec3::Init() {
    fType = kNul;
    fEntier.Init();
    fCoord.Init();
}

void PVec3::Set(double x, double y, double z) {
    fCoord.Init(x, y, z);
    // Taken from fCoord, so it must come second to keep both copies in step.
    fEntier.Init(fCoord);
}

XVecteur3 PVec3::GetVecteur(const XPoint3& p) const {
    switch (fType) {
    case kPoint:
        return fCoord - p;
    case kVecteur:
        return GetXVecteur();
    default:
        return XVecteur3();
    }
}

double PVec3::Distance(const XPoint3& p) const {
    return fType == kPoint ? ::Distance(fCoord, p) : 0;
}
