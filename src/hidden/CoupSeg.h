#pragma once
// The cut of a segment or of a circle's turn: which parts are visible, as fixed-point positions
// from 0 (the segment's first point, or the circle's angle 0) to kFin (its second point, or a whole
// turn). Cutting, merging and inverting are exact integer operations.
//
// Record, in order: state (a visibility code), capacity (positions the record holds, at least 4),
// count (positions in use for '__PA', 0 or less meaning "recount"; the pool element's index for
// '__RF'), then capacity positions. A plain CoupSeg holds 4 positions (28 bytes); a record at the
// end of an arena object runs on into the object's capacity (SetMaxCoupure), its positions being
// reached by offset from the record's start. A cut that outgrows its record moves its content to
// an element of the overflow pool (CoupSegM) and keeps only '__RF' and the element's index.
//
// Partial encoding: ascending bounds, then kFin as terminator. Visibility is hidden at 0 and
// toggles at each bound, so the bounds pair up as the visible intervals [b0, b1], [b2, b3], ...;
// with an odd number of bounds the last interval runs to kFin. Merges give two normal forms: no
// bound is '__CA', the single interval [0, kFin] is '__VI'.
//
// Cuts are not copyable as C++ values (they may own a pool element): copy them with Init.

#include "foundation/Helpers.h"
#include "foundation/Visibilite.h"

#include <cstdint>

class CoupSegM;
class LPlan;
class PCercle;
class XPlan;
struct Point3;
struct XPoint3;

class CoupSeg {
public:
    static constexpr int32_t kFin = kCoeffMax;
    static constexpr int32_t kMinCoupure = 4;
    static constexpr uint32_t kTailleEntete = 12; // state, capacity, count

    // The overflow pool of segment cuts, in the engine zone; null before InitSurplu.
    static CoupSegM* fSurplu;
    // Builds the pool in an area of bytes bytes (the start is aligned up to 8 first); an area too
    // small for the pool's header leaves no pool, and cuts that outgrow their record then keep a
    // truncated content.
    static void InitSurplu(void* area, uint32_t bytes);
    // Frees every element of the pool.
    static void RAZSurplu();
    // Forgets the pool (for tests; the area belongs to the caller).
    static void ResetSurplu() { fSurplu = nullptr; }

    // Byte size of a record of max(4, n) positions.
    static uint32_t EvalueTaille(int32_t n) {
        return kTailleEntete + 4 * uint32_t(n > kMinCoupure ? n : kMinCoupure);
    }
    // Positions held by a record of that many bytes: (bytes - 28) / 4 + 4, at least 4.
    static int32_t GetNbCoupure(uint32_t bytes);

    CoupSeg() = default;
    ~CoupSeg() { Liberer(); }
    CoupSeg(const CoupSeg&) = delete;
    CoupSeg& operator=(const CoupSeg&) = delete;

    // ---- Construction and state ----

    // Releases the pool element; '__ND'.
    void Vider();
    // '__ND' without looking at the old state (for records just placed in the arena).
    void Init();
    // Releases the pool element; the whole state code.
    void Init(int32_t code) {
        Liberer();
        fEtat = code;
        fNb = 0;
    }
    // a = b: '__CA'; otherwise '__PA' with the positions a, b, end (visible [a, b]).
    void Init(int32_t a, int32_t b, int32_t end);
    // '__PA' with the positions a, b, c, d; only c, d when a = b.
    void Init(int32_t a, int32_t b, int32_t c, int32_t d);
    // Code '__VI': visible [a, b]. Otherwise hidden between a and b and visible elsewhere.
    void InitCentre(int32_t code, int32_t a, int32_t b);
    // The cut of the segment p0 p1 by one plane: visible on the plane's visible side.
    void InitCoup(const XPoint3& p0, const XPoint3& p1, const XPlan& plan);
    void InitCoup(const XPoint3* points, const XPlan& plan);
    // The same with exact integer points and plane.
    void InitCoup(const Point3& p0, const Point3& p1, const LPlan& plan);
    // The circle's turn cut by a plane.
    void InitCoup(const PCercle& cercle, const XPlan& plan);
    // A copy of other (its reference followed); a content longer than this record goes to the
    // pool, or is truncated into the record when the pool has no free element.
    void Init(const CoupSeg& other);
    // '__PA' from n positions ending with kFin, truncated to the capacity so that the visibility
    // at the end of the range is kept (the first bounds, the last bound, then kFin).
    void InitTable(const int32_t* positions, int32_t n);
    // Capacity := max(4, n). The caller guarantees that the record's room holds that many.
    void SetMaxCoupure(int32_t n);
    // Capacity := max(4, the count of this record); a '__RF' record keeps 4.
    void SetVraieTaille();
    // 12 + 4 max(4, n), n being the count for '__PA' and 4 otherwise.
    uint32_t GetTaille() const;
    int32_t GetMaxCoupure() const { return fMax; }

    // ---- Reading (a '__RF' reference is followed first) ----

    // The state; '__ND' reads as '__CA'.
    int32_t VisibleGlobal() const {
        const int32_t etat = Lire().fEtat;
        return etat == kND ? kCA : etat;
    }
    // The state of the record itself, reference not followed.
    int32_t GetEtat() const { return fEtat; }
    // The pool element's index of a '__RF' record, -1 otherwise.
    int32_t GetIndexSurplu() const { return fEtat == kRF ? fNb : -1; }
    // '__ND' (no reference followed).
    bool EstVide() const { return fEtat == kND; }
    // 0 unless '__PA'; the count, recounted when not positive.
    int32_t GetNbCoupure() const;
    // Recounts: index of the first kFin + 1 within the capacity. A negative position (anomaly
    // 223) or a record without terminator leaves the count at 0.
    int32_t CalculNbCoupure();
    // '__VI': 1; '__PA': count / 2; otherwise 0.
    int32_t GetNbSousSegment() const;
    // Bounds of visible interval i: positions 2i and 2i + 1 for '__PA'; 0 and kFin for '__VI'.
    int32_t GetDebutSousSegment(int32_t i) const;
    int32_t GetFinSousSegment(int32_t i) const;
    // Position i of the content (for '__PA'); 0 out of range.
    int32_t GetCoupure(int32_t i) const;

    // ---- Combining ----

    // This record := the boolean merge of A and B: with flag 1 the parts visible in A or in B,
    // with flag 0 the parts visible in both. A result longer than the record is truncated with
    // anomaly 225.
    void Ajouter(const CoupSeg& a, const CoupSeg& b, int32_t flag);
    // The same merge stopping, with anomaly 225, as soon as only one free position remains.
    void AjouterP(const CoupSeg& a, const CoupSeg& b, int32_t flag);
    // Gives the code to every part that has it in this cut or in other.
    void AjouterPA(const CoupSeg& other, int32_t code);
    // This cut := the parts that have the code in A or in B.
    void AjouterPA(const CoupSeg& a, const CoupSeg& b, int32_t code);
    // Visible and hidden exchange. A partial cut needing a free position its record lacks moves
    // to the pool; without a free pool element (or in a full pool element) it records anomaly
    // 224 and stays unchanged.
    void Inverser();
    // This cut := the parts visible in exactly one of A and B.
    void FusionConcave(const CoupSeg& a, const CoupSeg& b);
    // Exclusive or with other, in place.
    void AjouterConcave(const CoupSeg& other);
    // Hides every visible interval whose length (end - start) is at most n.
    void KillPetitSeg(int32_t n);
    void KillPetitSeg() { KillPetitSeg(10); }

protected:
    explicit CoupSeg(int32_t capacite) : fMax(capacite) {}

private:
    friend class CoupSegM;

    int32_t* Tab() {
        return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(this) + kTailleEntete);
    }
    const int32_t* Tab() const {
        return reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(this) +
                                                kTailleEntete);
    }
    // The record holding the content: this one, or its pool element (an empty '__ND' record when
    // the reference cannot be followed, with anomaly 230).
    const CoupSeg& Lire() const { return fEtat != kRF ? *this : LirePool(); }
    const CoupSeg& LirePool() const;
    CoupSeg* Cible();
    // Positions in use, never more than the capacity.
    int32_t NbLu() const {
        if (fEtat != kPA) return 0;
        return fNb > 0 ? (fNb < fMax ? fNb : fMax) : Recompter();
    }
    // NbLu of a '__PA' record whose count says "recount".
    int32_t Recompter() const;
    // Releases the pool element of a '__RF' record (the state becomes '__ND').
    void Liberer() {
        if (fEtat == kRF) LibererPool();
        fEtat = kND;
    }
    void LibererPool();
    // Stores a merge result held in a temporary: in this record when it fits, else in its pool
    // element, else in a new one, else truncated into this record.
    void Ranger(const CoupSeg& resultat);
    // The bounds the merge walk reads: a partial cut's positions before its terminator, the
    // single bound 0 of a wholly visible cut, none for a hidden one. Answers their number.
    static int32_t Bornes(const CoupSeg& cut, const int32_t*& bornes);
    // The merge walk into this record; borne selects AjouterP's stopping rule.
    void Fusion(const CoupSeg& a, const CoupSeg& b, int32_t flag, bool borne);
    // State and count from a content of n positions: the normal forms or '__PA'.
    void Normaliser(int32_t n);
    // This record and other hold the same content (the same record or the same pool element).
    bool Partage(const CoupSeg& other) const;

    int32_t fEtat = kND;
    int32_t fMax = kMinCoupure;
    int32_t fNb = 0;
    int32_t fReserve[kMinCoupure] = {}; // the first positions; further ones follow in the owner
};

static_assert(sizeof(CoupSeg) == CoupSeg::kTailleEntete + 4 * CoupSeg::kMinCoupure);

// The working cut of merges and the element of the overflow pool: room for 100 positions. The
// positions after the first four are not cleared on construction: every writer of a partial cut
// sets its count, and only positions within the count are read (the pool clears its elements).
class CoupSegE : public CoupSeg {
public:
    static constexpr int32_t kNbCoupure = 100;

    CoupSegE() : CoupSeg(kNbCoupure) {}

private:
    int32_t fSuite[kNbCoupure - kMinCoupure];
};

static_assert(sizeof(CoupSegE) == 412);
