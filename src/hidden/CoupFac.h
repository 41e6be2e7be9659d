#pragma once
// The cut of a facet: which parts of it are visible, as a partition of its parameter square into
// horizontal ribbons cut by straight lines into sub-facets, each with a visibility code (the
// encoding is described with DecoupFac). The facet's corners sit at (u, v) = (0, 0) for corner 0,
// (kFin, 0) for corner 1, (0, kFin) for corner 2 and (kFin, kFin) for corner 3; triangles are half
// squares (InitDemi).
//
// Record, in order: state (a visibility code: '__VI', '__CA', '__PA', '__ND', '__RF'; a free pool
// element carries '__DI'), pool element index (for '__RF', a global index of the facet pool
// chain), then the DecoupFac view: capacity (at least 48 entries), count and entries. A plain
// CoupFac holds 48 entries (208 bytes); a record at the end of an arena object runs on into the
// object's room (SetMaxCoupure), the entries being reached by offset from the record's start. A
// cut that outgrows its record moves its content to an element of the overflow pool chain
// (TabFacM) and keeps only '__RF' and the element's index.
//
// Merges of partial cuts go through one 8000-entry stack temporary (CoupFacE4) and the calling
// thread's sub-ribbon buffers of DecoupFac; wholly visible or hidden operands never touch the
// entries.
//
// Cuts are not copyable as C++ values (they may own a pool element): copy them with Init.

#include "foundation/Helpers.h"
#include "foundation/Visibilite.h"
#include "hidden/DecoupFac.h"

#include <cstdint>

class CoupSeg;
class TabFacM;
class XPlan;
struct XPoint3;

class CoupFac {
public:
    static constexpr int32_t kFin = kCoeffMax;
    static constexpr int32_t kMinCoupure = 48;
    static constexpr uint32_t kTailleEntete = 16; // state, index, capacity, count

    // The head of the facet pool chain (M1, then M2 and M3), in the engine zone; null before
    // InitSurplu.
    static TabFacM* fSurplu;
    // Builds the chain in one area (its start aligned up to 8 first): M1 over a third of it, M2
    // over half of the rest, M3 over what remains less 32 bytes. A table whose header does not fit
    // is left out of the chain; an area too small for M1's header leaves no pool, and cuts that
    // outgrow their record then keep a truncated content.
    static void InitSurplu(void* area, uint32_t bytes);
    // Every element of the chain becomes available again.
    static void RAZSurplu();
    // Forgets the pool (for tests; the area belongs to the caller).
    static void ResetSurplu() { fSurplu = nullptr; }

    // 16 + 4 max(48, n) bytes.
    static uint32_t EvalueTaille(int32_t n);
    // Entries held by a record of that many bytes: (bytes - 208) / 4 + 48, at least 48.
    static int32_t GetNbCoupure(uint32_t bytes);

    CoupFac() : CoupFac(kMinCoupure) {}
    ~CoupFac();
    CoupFac(const CoupFac&) = delete;
    CoupFac& operator=(const CoupFac&) = delete;

    // ---- Construction and state ----

    // Releases the pool element; '__ND'.
    void Vider();
    // Releases the pool element; the whole state code.
    void Init(int32_t code);
    // A copy of other (its references followed). A content longer than this record goes to a pool
    // element able to hold it when possible (truncated into a smaller one otherwise, anomaly 761);
    // with no pool element at all it is truncated into this record (anomaly 765).
    void Init(const CoupFac& other);
    // '__PA' from n entries of a complete list, under the same rules as a copy.
    void InitTable(const int32_t* entries, int32_t n);
    // Capacity := max(48, n). The caller guarantees that the record's room holds that many.
    void SetMaxCoupure(int32_t n);
    // Capacity := max(48, the count of this record); a '__RF' record keeps 48.
    void SetVraieTaille();
    // 16 + 4 max(48, n), n being the count for '__PA' and 48 otherwise.
    uint32_t GetTaille() const;
    int32_t GetMaxCoupure() const { return fDecoup.GetMaxCoupure(); }

    // ---- Building ----

    // The cut of the facet of four corners (in the order of the parameter square) by one plane:
    // visible on the plane's visible side.
    void InitCoup(const XPoint3* coins, const XPlan& plan);
    // The whole state from the corner signs: no -1 '__VI'; -1 and no +1 '__CA'; both '__PA'.
    int32_t InitGlo(const int16_t* signes);
    // The trace of a plane on the square's border from the corners' plane values and signs: the
    // first two of the corners on the plane and the sides whose ends have opposite signs, as
    // (u0, v0, u1, v1); answers how many were found (at most 2).
    static int32_t GetBip(const double* valeurs, const int16_t* signes, int32_t* points);
    // Visible the region bounded by (0, 0), (kFin, 0), (u, v), (0, kFin).
    void InitCoin(int32_t u, int32_t v);
    // Hidden below vb and above vt; between them hidden left of the line (ub, vb)-(ut, vt) and
    // visible right of it.
    void InitCoupElt(int32_t ub, int32_t vb, int32_t ut, int32_t vt);
    // A half square (see DecoupFac::InitDemi).
    void InitDemi(int32_t type);
    // A '__VI' or '__CA' cut writes its one-ribbon entries (state unchanged).
    void SetPA();

    // ---- Reading (a '__RF' reference is followed first) ----

    // The overall code; '__ND' reads as '__CA'; a partial cut is scanned.
    int32_t VisibleGlobal() const;
    // The state of the record itself, references not followed.
    int32_t GetEtat() const { return fEtat; }
    // The pool element's index of a '__RF' record, -1 otherwise.
    int32_t GetIndexSurplu() const { return fEtat == kRF ? fIndex : -1; }
    // '__ND' or '__CA' (no reference followed).
    bool EstVide() const { return fEtat == kND || fEtat == kCA; }
    // 0 unless '__PA'; the count, recounted when not positive.
    int32_t GetNbCoupure() const;
    // Entry i of the content; 0 outside the list.
    int32_t GetEntree(int32_t i) const;
    // '__VI': 1; '__PA': the number of '__VI' sub-facets; otherwise 0.
    int32_t GetNbSousFacetteVI() const;
    // The visible sub-facets in walking order: the item's index, -1 at the end, with the bottom
    // and top of its ribbon. A whole cut is first written as one ribbon.
    int32_t GetFirstSousFacetteVI(int32_t& vBas, int32_t& vHaut);
    int32_t GetNextSousFacetteVI(int32_t& vBas, int32_t& vHaut, int32_t i);
    // The four u limits of sub-facet i: left and right lines at the bottom, right and left lines
    // at the top.
    void GetLimSousFacette(int32_t* limites, int32_t i) const;
    // The ribbon boundaries from v = 0 to v = kFin: for each, up to n (from, to) u intervals where
    // the codes on both sides differ (outside the square counting as hidden); their number. The
    // walk is over once v is kFin.
    int32_t GetFirstSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n);
    int32_t GetNextSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n);
    // The visible part of a segment of the parameter square given as (ua, va, ub, vb): the parts
    // lying in visible sub-facets.
    void GetSeg(CoupSeg& out, const int32_t* bip) const;
    // The view of the content: this record's, or its pool element's.
    const DecoupFac& GetDecoup() const;

    // ---- Combining ----

    // Gives the code to every part that has it in this cut or in other.
    void AjouterPA(const CoupFac& other, int32_t code);
    void AjouterCA(const CoupFac& other) { AjouterPA(other, kCA); }
    // Exclusive or with other, in place.
    void AjouterConcave(const CoupFac& other);
    // This cut := the union of a and b by code, merged in a temporary then copied.
    void GereFusion(const CoupFac& a, const CoupFac& b, int32_t code);
    // This cut := the ribbon union of a and b by code ('__PA').
    void Fusion(const CoupFac& a, const CoupFac& b, int32_t code);
    // This cut := the ribbon exclusive or of a and b ('__PA').
    void FusionConcave(const CoupFac& a, const CoupFac& b);
    // Visible and hidden exchange.
    void Inverser();
    // Cells and ribbons merged, twice.
    void Simplifier();
    // Visible only the connected region of same-code sub-facets around (u, v).
    void EnleveAutourDe(int32_t u, int32_t v);

protected:
    explicit CoupFac(int32_t capacite) : fDecoup(capacite) {}

private:
    friend class TabFacM;

    // The record holding the content, references followed (an empty '__ND' record when a
    // reference cannot be followed).
    const CoupFac& Lire() const;
    CoupFac* Cible();
    // Releases the pool element of a '__RF' record (the state becomes '__ND').
    void Liberer();
    // other's content lives in this record's pool element (or one it refers to).
    bool EstMonSurplu(const CoupFac& other) const;
    // The view of an operand for the ribbon merges: its content, or local written as one ribbon
    // when the operand is whole.
    static const DecoupFac& Operande(const CoupFac& cut, CoupFac& local);
    void FusionGenerale(const CoupFac& a, const CoupFac& b, int32_t code, bool concave);

    int32_t fEtat = kND;
    int32_t fIndex = 0;
    DecoupFac fDecoup;
    int32_t fReserve[kMinCoupure] = {}; // the first entries; further ones follow in the owner
};

static_assert(sizeof(CoupFac) == 208);

// Facet cuts with room for more entries: the elements of the three pools and the merge temporary.
template <int32_t N> class CoupFacTaille : public CoupFac {
public:
    static constexpr int32_t kNbCoupure = N;

    CoupFacTaille() : CoupFac(N) {}

private:
    int32_t fSuite[N - kMinCoupure] = {};
};

class CoupFacE1 : public CoupFacTaille<200> {};  // element of the first pool
class CoupFacE2 : public CoupFacTaille<500> {};  // element of the second pool
class CoupFacE3 : public CoupFacTaille<4000> {}; // element of the third pool

// The stack temporary of merges. Its entries beyond the first ones are not cleared: a merge writes
// its list from the start, reads back only entries it wrote and ends with a positive count, and
// the copy out of it takes that many. Clearing its 32 KB at every merge cost more than the merge.
class CoupFacE4 : public CoupFac {
public:
    static constexpr int32_t kNbCoupure = 8000;

    CoupFacE4() : CoupFac(kNbCoupure) {}

private:
    int32_t fSuite[kNbCoupure - kMinCoupure];
};

static_assert(sizeof(CoupFacE1) == 816 && sizeof(CoupFacE2) == 2016);
static_assert(sizeof(CoupFacE3) == 16016 && sizeof(CoupFacE4) == 32016);
