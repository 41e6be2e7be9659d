#pragma once
// The saved drawings of a document ('DRAW'): named views, whose IDs are the drawing numbers an
// element belongs to through its drawing flags, so a document holds at most 128 of them.
//
// The database keeps the list and its upkeep; the drawing records, their chunks and dialogs come
// with the saved drawings themselves.

#include "foundation/FourCC.h"
#include "foundation/ListeTrier.h"

#include <cstdint>

class DListe : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("DRAW");
    static constexpr uint32_t kMaxDessins = 128;

    DListe() = default;
};
