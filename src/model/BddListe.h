#pragma once
// The list of library documents of one kind a document uses: 3D accessories ('ACC3'), door frames
// ('HUI3') or 2D accessories ('ACC2'). Each entry names a library document, loaded into a
// database of its own on first use; accessories name their library by its position in the list.
//
// The entries, their loading and their chunks belong to the building elements, which install a
// factory (gFabrique) that makes their own list class. Until then a database gets this plain
// list: no entry, no library base, and choosing a library is cancelled.

#include "foundation/FourCC.h"
#include "foundation/ListeTrier.h"

#include <cstdint>

class BaseDD;
class TKorDoc;

class BddListe : public ListeTrier {
public:
    static constexpr uint32_t kTypeAcc3 = FourCC("ACC3");
    static constexpr uint32_t kTypeHui = FourCC("HUI3");
    static constexpr uint32_t kTypeAcc2 = FourCC("ACC2");

    // Makes the list object a database owns for a kind (the type is given to IListe after).
    using Fabrique = BddListe* (*)();
    static Fabrique gFabrique;
    static void ResetFabrique() { gFabrique = nullptr; }
    // Through the installed factory, else a plain list; null when memory is short.
    static BddListe* Creer();

    BddListe() = default;

    // The database of library entry id (1-based), loaded on first use; null for 0, beyond the
    // list, or when it cannot be loaded.
    virtual BaseDD* GetAccBase(uint32_t id);
    // Lets the user choose a library document and adds it; answers its code (-1: cancelled).
    virtual OSErr SetAccBase(TKorDoc* doc);
};
