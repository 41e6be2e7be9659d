#pragma once
// A constrained point: a point that a tool obtained by snapping, kept with the way it was
// obtained (a free position, a vector, the intersection of two elements, a numbered
// characteristic point of an element, the nearest point on an element, the cut of an element's
// segment or face by a plane). Construction histories keep the clicks of their tool as
// constrained points; resolving one against the database (GetPt) gives its position as the
// elements it names now stand, so that an element follows the elements it was built on.
//
// Stored form (68 bytes, little-endian):
//   offset  0  2  type
//   offset  2  2  flags
//   offset  4 24  point (x, y, z doubles)
//   offset 28 24  vector (x, y, z doubles)
//   offset 52  4  first reference
//   offset 56  4  first modifier
//   offset 60  4  second reference
//   offset 64  4  second modifier
// Inside a history the points lie in this very layout (see Historique.h).

#include "foundation/FourCC.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <span>

class BaseDD;
class TKorFile;
class TMatrice4;

// Kinds of constraint.
enum PntCType : int16_t {
    eIndefini = -1,     // not made yet
    eLibre = 0,         // free point: the stored point
    eReference = 1,     // "R": a picked element (first reference) and the click position
    eVecteur = 2,       // "V": only the vector counts
    eIntersection = 3,  // "X": intersection of the two referenced elements
    eExtremite = 4,     // "E": characteristic point number (first modifier) of the first element
    eProche = 5,        // "P1": nearest point on the first element
    eProche2 = 6,       // "P2": the stored point
    eCoupeSegment = 7,  // "D1": segment (first modifier) cut by the plane (point, vector)
    eCoupeFace = 8,     // "D2": face plane (first modifier) meeting the plane (point, vector)
    ePourcent = 9,      // "%": the stored point
    eMilieu = 10,       // "/": the stored point
    ePerpendic = 11,    // "p": the stored point
    eExtremiteAuto = 12 // "EA": characteristic point of the first element nearest the stored point
};

class PntC {
public:
    static constexpr int32_t kDiskSize = 68;
    // Flags.
    static constexpr int16_t kProjeter = 1; // project the result onto the plane (point, vector)
    static constexpr int16_t kVertical = 2; // with kProjeter: along (0, 0, 1), not perpendicularly

    // Undefined (-1), point and vector null, references and modifiers 0, flags 0.
    PntC() = default;

    // A free point at p; references and modifiers 0; the flags stay.
    void Init(const XPoint3* p);
    // Type, point, references and modifiers; the vector only when v is given; flags kProjeter
    // when project, plus kVertical when vertical.
    void Init(PntCType type, const XPoint3* p, uint32_t ref1, int32_t mod1, uint32_t ref2,
              int32_t mod2, const XVecteur3* v, uint8_t project, uint8_t vertical);
    // A vector point; the stored point stays.
    void Init(const XVecteur3* v);

    bool IsVecteur() const { return fType == eVecteur; }
    // Whether the point still means what its type says: always for types 0 and 2; with its
    // first reference for 1, 4, 5, 7 and 8; with both for 3; never for the others (6, 9 to 12
    // and the undefined type).
    bool IsDefined() const;

    // Copies the vector; answers 0.
    int16_t GetVec(XVecteur3* v) const;
    // Unless the point is free already: type 0, references and modifiers 0; the stored point
    // and the flags stay.
    void ForceALaVole();
    // The references follow a renumbering of the base (numeros[id] the new ID of id, 0 for an
    // element gone): a point that loses an element it names becomes a free point where it was.
    void Renumeroter(std::span<const uint32_t> numeros);

    PntCType GetType() const { return fType; }
    int16_t GetFlags() const { return fFlags; }
    uint32_t GetId1() const { return fId1; }
    uint32_t GetId2() const { return fId2; }
    int32_t GetMod1() const { return fMod1; }
    int32_t GetMod2() const { return fMod2; }
    void SetId1(uint32_t id) { fId1 = id; }
    void SetId2(uint32_t id) { fId2 = id; }
    // The stored point (the fall-back of every resolution).
    const XPoint3& GetPtStocke() const { return fPoint; }
    // Stores the point. Not for a vector or an undefined point, which have no position of
    // their own: for those the call is a mistake of the caller and changes nothing.
    void SetPt(const XPoint3* p);

    // The transform applied to the stored point; for types 2, 7 and 8 also to the vector, as a
    // direction (the image of its tip less the image of the origin).
    void Modifier(const TMatrice4* m);

    // Resolution against a database: out becomes the position the point has now; a missing
    // element never fails, its stored point stands in. Answers 0 when the position comes from
    // the stored data or from a resolution that succeeded, else the element's own code.
    int16_t GetPt(XPoint3* out, BaseDD* base) const;

    // The 68 bytes; the codes of the transfers or-ed. A read that fails leaves the point as it
    // was.
    OSErr Read(TKorFile* file);
    OSErr Write(TKorFile* file) const;

    // The 68 bytes of the stored layout, in memory: histories keep their points so.
    void VersOctets(unsigned char* out) const;
    void DeOctets(const unsigned char* in);

    // The label the tools show next to the cursor for a type ("" for a free point and for
    // types out of the table).
    static const char* GetLabel(PntCType type);

    bool operator==(const PntC&) const = default;

private:
    void Projeter(XPoint3* out) const;

    PntCType fType = eIndefini;
    int16_t fFlags = 0;
    XPoint3 fPoint;
    XVecteur3 fVecteur;
    uint32_t fId1 = 0;
    uint32_t fId2 = 0;
    int32_t fMod1 = 0;
    int32_t fMod2 = 0;
};
