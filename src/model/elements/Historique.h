#pragma once
// A construction history: the recipe that built an element. The number of the function (the
// tool command) that created it, the constrained points it was built on and its numeric
// parameters. It lies in the element's record right after the kind's object part (flag
// ElemBase::kHistorique says it is there); regeneration (ElemBase::ExecuteHistos) hands a copy
// to the kind, which resolves the points against the database and rebuilds its geometry.
//
// Layout, the same in memory and on disk (12 + 68 n + 8 m bytes, little-endian on disk):
//   offset 0   4  constrained-point count n
//   offset 4   4  function number
//   offset 8   4  parameter count m
//   offset 12     n constrained points, 68 bytes each (PntC.h)
//   then          m parameters, doubles
// Points and parameters are numbered from 1. In a record the points start 12 bytes after an
// 8-byte boundary, so they are reached by copying (GetPntC, SetPntC), never by pointer.
//
// A Historique is never made on its own: it is the first bytes of a history in a record or in a
// buffer that holds the whole history (a plain, trivially copyable header that the bytes copied
// there make).

#include "foundation/FourCC.h"

#include <cstdint>

class BaseDD;
class PntC;
class TKorFile;
class TMatrice4;
struct XPoint3;
struct XVecteur3;

class Historique {
public:
    static constexpr uint32_t kEntete = 12;
    static constexpr uint32_t kTaillePntC = 68;
    static constexpr uint32_t kTailleParam = 8;
    // A history larger than the room it is to be read into, or than the bytes left to read.
    static constexpr OSErr kErrTaille = -1;

    // 12 + 68 n + 8 m, exact for any counts.
    static uint64_t Taille(uint32_t n, uint32_t m) {
        return kEntete + uint64_t(kTaillePntC) * n + uint64_t(kTailleParam) * m;
    }

    // Stores the three counts; the points and parameters are the caller's to fill.
    void Init(uint32_t function, uint32_t n, uint32_t m);

    uint32_t GetTaille() const { return uint32_t(Taille(fNbPntC, fNbParam)); }
    uint32_t GetNumFonction() const { return fNumFonction; }
    void SetNumFonction(uint32_t function) { fNumFonction = function; }
    uint32_t GetNbPntC() const { return fNbPntC; }
    uint32_t GetNbParam() const { return fNbParam; }

    // Copies constrained point i out of (into) the history; -1 for 0 or above n.
    int16_t GetPntC(PntC* out, uint32_t i) const;
    int16_t SetPntC(const PntC& point, uint32_t i);
    // Parameter i; -1 for 0 or above m.
    int16_t GetParam(double* out, uint32_t i) const;
    int16_t SetParam(double x, uint32_t i);
    // Constrained point i resolved against the database (PntC::GetPt): its code; -1 for 0 or
    // above n.
    int16_t GetPt(XPoint3* out, uint32_t i, BaseDD* base) const;
    // The vector of constrained point i; -1 for 0 or above n.
    int16_t GetVec(XVecteur3* out, uint32_t i, BaseDD* base) const;
    // The transform applied to every constrained point; 1 when there is one, else 0.
    int16_t Modifier(const TMatrice4* m);

    // The counts, the points, the parameters; the codes of the transfers or-ed. room is the
    // number of bytes available at this history's address: a history that would not fit, or
    // whose points and parameters the file does not hold, is not read (kErrTaille; the counts
    // are read, nothing is written).
    OSErr Read(TKorFile* file, uint32_t room);
    OSErr Write(TKorFile* file) const;
    // Reads the three counts of the history that follows in the file and moves the stream back
    // to it.
    static OSErr LireComptes(TKorFile* file, uint32_t* n, uint32_t* function, uint32_t* m);

private:
    unsigned char* Octets() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* Octets() const { return reinterpret_cast<const unsigned char*>(this); }
    uint32_t OffsetPntC(uint32_t i) const { return kEntete + kTaillePntC * (i - 1); }
    uint32_t OffsetParam(uint32_t i) const {
        return kEntete + kTaillePntC * fNbPntC + kTailleParam * (i - 1);
    }

    uint32_t fNbPntC;
    uint32_t fNumFonction;
    uint32_t fNbParam;
};

static_assert(sizeof(Historique) == Historique::kEntete);
