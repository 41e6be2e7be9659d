#pragma once
// The mask list of a lasso volume, kept in a scratch area of its own: after the fixed global
// entry '__PA', its first member hides what lies inside the volume, so that a point inside
// answers '__CA' to the exact point test and one outside '__VI'. Used by the tools that catch
// elements (or points) in a lasso.

#include "foundation/XPoint3.h"

#include <cstdint>
#include <vector>

class EqListe;

class MasqueLasso {
public:
    // The volume of the eight corners (four lower, four upper).
    MasqueLasso(const XPoint3* bas, const XPoint3* haut);
    ~MasqueLasso();
    MasqueLasso(const MasqueLasso&) = delete;
    MasqueLasso& operator=(const MasqueLasso&) = delete;

    EqListe* Liste() { return fListe; }
    // Whether the volume gave no member (a flat or empty lasso).
    bool EstVide() const;
    // Whether the point lies inside the volume (its face included).
    bool Contient(const XPoint3& p) const;

private:
    uint32_t fTaille;
    std::vector<double> fPlace;
    EqListe* fListe = nullptr;
};
