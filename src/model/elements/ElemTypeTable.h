#pragma once
// The type-code table: which element class a stored type code builds and which reader reads its
// record. A type code's low byte is the element kind, bits 8 to 15 a sub-kind and the top four
// bits the version of the record layout; a kind is read today under its current code and, with
// its dated readers, under the codes of its older layouts.
//
// The element kinds fill the table: each subsystem that defines kinds registers one entry per
// kind from its launch function, called by the application's launch (never from static
// initialisers, whose order across libraries is not defined); tests register their kinds
// themselves and Reset the table after. A code that no
// entry knows is not an element the database can read: the database builds a placeholder in the
// record's room and answers -1 (BaseDD::InitElem).
//
// An entry gives:
//   code        the code written today, read with the class's virtual Read;
//   type        the type code the kind's elements answer (GetType): the code, but for a kind
//               written under a code of its own (a plain join);
//   taille      the size of the kind's object in memory (its record size without history);
//   construire  builds the kind in place in room of at least taille bytes;
//   queue       for a kind that keeps variable data after its object part, the most room that
//               data needs for a record of that many stored bytes (after the length field); the
//               kind's readers check what they keep against the record's room (GetTailleMax)
//               and leave the element consistent with its room when they fail. Null for a kind
//               of fixed size;
//   anciens     the codes of older layouts with their dated readers, each reading the rest of
//               the record from the layer on in place of Read.

#include "foundation/FourCC.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

class ElemBase;
class TKorFile;

class ElemTypeTable {
public:
    using Construire = ElemBase* (*)(void* place);
    using Lecteur = OSErr (*)(ElemBase* elem, TKorFile* file);
    using Queue = uint32_t (*)(uint32_t stored);

    struct LecteurDate {
        uint32_t code;
        Lecteur lire;
    };

    struct Genre {
        uint32_t code = 0;
        uint32_t type = 0;
        uint32_t taille = 0;
        Construire construire = nullptr;
        Queue queue = nullptr;
        std::vector<LecteurDate> anciens;
    };

    // What a code reads as: the kind, and the dated reader of an older code (null for the
    // current code, read with the class's Read).
    struct Lecture {
        const Genre* genre = nullptr;
        Lecteur lire = nullptr;
    };

    // Adds a kind, or replaces the kind registered under the same current code. -1, nothing
    // changed, for an entry without constructor or size, or whose codes another kind already
    // reads.
    static int16_t Enregistrer(const Genre& genre);
    // The kind a stored code reads as; false for a code no kind reads.
    static bool Trouver(uint32_t code, Lecture* out);
    // The number of kinds registered, and the kinds.
    static size_t GetNbGenres();
    static const std::vector<Genre>& GetGenres() { return gGenres; }
    // Tests: no kind registered.
    static void Reset();

    // An entry for class K with its current code, its size and its default constructor.
    template <class K> static Genre GenreDe(uint32_t code) {
        Genre g;
        g.code = code;
        if constexpr (requires { K::kType; })
            g.type = K::kType;
        else
            g.type = code;
        g.taille = uint32_t(sizeof(K));
        g.construire = [](void* place) -> ElemBase* { return ::new (place) K; };
        return g;
    }

private:
    static std::vector<Genre> gGenres;
};
