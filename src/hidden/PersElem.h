#pragma once
// The base of every object packed in the arena of a hidden-line computation (perspective objects,
// hiding volumes, masks). Objects of different classes and lengths lie end to end: the next one
// starts at this object's address plus its byte size, so containers keep their members in place
// right after their own header and walk them without any table of pointers.
//
// Objects are built in place with TObject's placement allocation (the bytes are cleared and no
// memory block is owned); destroying one frees nothing. Variable tails (cut positions, planes,
// members) are reached through computed offsets from the object's start.
//
// Alignment: every byte size a concrete class computes is rounded up to kAlignement (through
// StockeTaille), and container headers are multiples of it, so that the object following another
// is always suitably aligned for its virtual table pointer and its doubles.

#include "foundation/TObject.h"

#include <cstdint>

class PersElem : public TObject {
public:
    static constexpr uint32_t kAlignement = 8;

    // n rounded up to a multiple of kAlignement.
    static constexpr uint32_t Aligne(uint32_t n) {
        return (n + (kAlignement - 1)) & ~(kAlignement - 1);
    }

    PersElem() = default;
    virtual ~PersElem();
    PersElem(const PersElem&) = delete;
    PersElem& operator=(const PersElem&) = delete;

    // Bytes to copy when the object is duplicated: GetTaille().
    virtual uint32_t GetTailleCopie() const;
    // Computes the byte size (everything after the fixed fields included) and stores it.
    virtual uint32_t CalculTaille() const = 0;
    // Capacity := n; a capacity below the known size forgets the size (recomputed on request).
    virtual void SetTaille(uint32_t n);
    // The capacity shrinks to the real size, giving the free space back.
    virtual void SetVraieTaille();
    // The smallest capacity the object needs.
    virtual uint32_t GetTailleMini() const = 0;

    // The size, computed first when it is not known (0).
    uint32_t GetTaille() const {
        if (fTaille == 0) CalculTaille();
        return fTaille;
    }
    uint32_t GetTailleMax() const { return fCapacite; }
    // Capacity minus size; 0 when the size exceeds the capacity (never a wrapped-around value).
    uint32_t GetTailleDispo() const {
        const uint32_t taille = GetTaille();
        return fCapacite > taille ? fCapacite - taille : 0;
    }
    bool IsNotTailleDispo(uint32_t n) const { return GetTailleDispo() < n; }
    void SetTailleMini() { SetTaille(GetTailleMini()); }
    // The address n bytes after this object's start (with a container's header size: its first
    // member).
    // (The arena is writable memory; the const only says that asking does not change the
    // object. The address is reached through its number: what follows an object in the arena
    // lies beyond the C++ object itself, which the compiler's bounds checks would take for an
    // overflow.)
    char* GetSuite(uint32_t n) const { return reinterpret_cast<char*>(uintptr_t(this) + n); }
    // The address right after this object: its start plus GetTaille().
    char* GetSuivant() const { return GetSuite(GetTaille()); }

protected:
    // Stores n rounded up to kAlignement as the size and answers it (for CalculTaille).
    uint32_t StockeTaille(uint32_t n) const {
        fTaille = Aligne(n);
        return fTaille;
    }
    // Forgets the size: it is recomputed on the next request.
    void OublieTaille() const { fTaille = 0; }
    uint32_t GetTailleConnue() const { return fTaille; }

private:
    mutable uint32_t fTaille = 0; // 0: not computed yet
    uint32_t fCapacite = 0;
};
