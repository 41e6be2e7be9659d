#pragma once
// The mesh tool (1800): two clicks make a mesh, an upright triangular prism 3 m high on the
// triangle whose first side runs from the first click to the second (MultiFace::Prisme). A
// click on a wall names the wall's face nearest to it, and the prism's corner then stays on
// that face when the wall changes; elsewhere the click is a free point. The mesh keeps its
// construction history (1800) and is one undo step.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncCrMultiFace : public FonctionT {
public:
    // The prism's height in model units (3 m).
    static constexpr double kHauteur = 300000;

    FoncCrMultiFace();

    // After the second click: the mesh. 0, or -1 when no record could be had or the prism
    // could not be built (message 5); nothing is added then.
    int16_t Do() override;
};
