#pragma once
// The work environments of a document ('ENVI'): named snapshots of a view's scale, camera,
// projection and working plane.
//
// The database keeps the list; the environment records, their chunk and their use by the drawing
// devices come with the work environments themselves.

#include "foundation/FourCC.h"
#include "foundation/ListeTrier.h"

#include <cstdint>

class EnvListe : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("ENVI");

    EnvListe() = default;
};
