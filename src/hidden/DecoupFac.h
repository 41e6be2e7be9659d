#pragma once
// The entry list of a facet cut and the ribbon algorithms that work on it: the union of two cuts
// by a code and their exclusive or, band by band; the simplification of the result; its safe
// truncation when it does not fit; the walk over its sub-facets and the flood of a connected
// region.
//
// The facet is described in its parameter square, positions from 0 to kFin (kCoeffMax) along u
// (corner 0 to corner 1) and v (corner 0 to corner 2). The square is split at increasing heights v
// into horizontal ribbons, each split from left to right by straight lines into sub-facets. The
// entries list the ribbons from bottom to top, each as a sequence of items:
//   (code, ub, ut)             a sub-facet whose right boundary runs from (ub, ribbon bottom) to
//                              (ut, ribbon top); the next sub-facet starts at that line;
//   (code, kFin, kFin, vtop)   the ribbon's last sub-facet, bounded by the side u = kFin, followed
//                              by the ribbon's top (the next ribbon's bottom).
// The first sub-facet of a ribbon starts at u = 0, the first ribbon at v = 0, and the last ribbon's
// top is kFin, so that a list ends with three kFin values in a row. Codes ('__VI', '__CA', and
// '__PA' as a transient flood mark) are larger than every position, so the two never mix.
//
// Record, in order: capacity (entries the record holds), count (entries in use, 0 or less meaning
// "recount"), then the entries, which run on after this header into the owner's room. A
// DecoupFac is the view on the last three fields of a facet cut (CoupFac); it never exists alone.

#include "foundation/Helpers.h"

#include <cstdint>

// The limits of one sub-facet: its code, its ribbon's bottom and top, and the u of its left and
// right lines at the bottom and at the top. The first sub-facet of a ribbon has its left line at
// u = 0.
struct CoupElem {
    int32_t code = 0;
    int32_t vBas = 0;
    int32_t vHaut = 0;
    int32_t uGaucheBas = 0;
    int32_t uGaucheHaut = 0;
    int32_t uDroiteBas = 0;
    int32_t uDroiteHaut = 0;

    // u of the left and right lines at height v (truncated; the bottom values for a ribbon
    // without height).
    void GetXX(int32_t v, int32_t& uGauche, int32_t& uDroite) const;
    // The two sub-facets touch along a stretch of boundary: one directly above the other with
    // overlapping spans at the shared height, or side by side in one ribbon sharing a line.
    bool IsAdjacent(const CoupElem& other) const;
    // The same six limits (the code is not compared).
    bool MemesLimites(const CoupElem& other) const;
};

class DecoupFac {
public:
    static constexpr int32_t kFin = kCoeffMax;
    // Entries of one sub-ribbon buffer.
    static constexpr int32_t kTailleSousRuban = 8000;
    // Crossing heights kept for one band.
    static constexpr int32_t kMaxHauteurs = 100;

    // The sub-ribbon buffers of the merges: a band of each operand is cut out into them, as
    // triples (code, u at the band's bottom, u at its top) ending with (code, kFin, kFin). One pair
    // serves Fusion, the other FusionConcave. Each thread has its own (a parallel hidden-line pass
    // merges facet cuts on several threads), made at its first merge.
    struct SousRubans {
        int32_t srubc[kTailleSousRuban];
        int32_t srubcc[kTailleSousRuban];
        int32_t srubcConcave[kTailleSousRuban];
        int32_t srubccConcave[kTailleSousRuban];
    };
    static SousRubans& Tampons();
    // Clears the calling thread's four buffers (for tests).
    static void RAZSousRubans();

    explicit DecoupFac(int32_t capacite) : fMax(capacite) {}
    DecoupFac(const DecoupFac&) = delete;
    DecoupFac& operator=(const DecoupFac&) = delete;

    int32_t GetMaxCoupure() const { return fMax; }
    void SetMaxCoupure(int32_t n) { fMax = n; }
    // The count field as it stands (0 or less: to be recounted).
    int32_t GetNb() const { return fNb; }
    void SetNb(int32_t n) { fNb = n; }
    // Entry i within the capacity; 0 outside.
    int32_t GetEntree(int32_t i) const;
    int32_t* Tab() { return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(this) + 8); }
    const int32_t* Tab() const {
        return reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(this) + 8);
    }

    // The count, recounted (without storing it) when not positive; never more than the capacity.
    int32_t GetNbCoupure() const;
    // Count := the position right after the first three kFin in a row; a negative entry records
    // anomaly 753 and stops the scan (count 0), as does a list without its end marks.
    int32_t CalculNbCoupure();
    // The overall code: '__PA' when both '__VI' and '__CA' sub-facets exist, else the one present;
    // a list of 3 entries or less records anomaly 758 and reads '__CA'.
    int32_t VisibleGlobal() const;
    // Items of the list whose code is code.
    int32_t GetNbCode(int32_t code) const;

    // ---- Copies and writers ----

    // A copy of other's entries; when they exceed the capacity, anomaly 761 and InitForce.
    void Init(const DecoupFac& other);
    // The entries that fit (anomaly 929 when some do not), closed by the last whole code found
    // four entries or more before the end: that cell runs to the square's top right.
    void InitForce(const DecoupFac& other);
    // The same two rules from a plain array of n entries.
    void InitTable(const int32_t* entries, int32_t n);
    void InitForce(const int32_t* entries, int32_t n);
    // One ribbon wholly of code: (code, kFin, kFin, kFin).
    void SetPA(int32_t code);
    // The plane cut's entries from the corner signs and the trace's two points (u0, v0, u1, v1).
    void SetRuban(const int16_t* signes, const int32_t* points);
    // Visible the region bounded by (0, 0), (kFin, 0), (u, v), (0, kFin).
    void InitCoin(int32_t u, int32_t v);
    // Hidden below vb and above vt; between them hidden left of the line (ub, vb)-(ut, vt).
    void InitCoupElt(int32_t ub, int32_t vb, int32_t ut, int32_t vt);
    // A half square: the triangle of corners 0 2 3 (type 0), 0 1 2 (type 2), 0 1 3 (type 3), or
    // 1 2 3 (any other type) visible.
    void InitDemi(int32_t type);
    // Every sub-facet's code becomes '__VI' when it was '__CA' and '__CA' otherwise.
    void Inverser();

    // ---- Merges ----

    // This list := the union of a and b by code: a sub-facet has code where a or b has it.
    void Fusion(const DecoupFac& a, const DecoupFac& b, int32_t code);
    // This list := the exclusive or of a and b: visible where exactly one of them is visible.
    void FusionConcave(const DecoupFac& a, const DecoupFac& b);
    // In every ribbon, cells of equal code side by side merge.
    void SimplifierM();
    // Consecutive ribbons whose lines continue straight (within 2 units) across their boundary
    // with the same codes merge.
    void SimplifierR();
    // Closes a list that ran out of room at write position i.
    void TermineRuban(int32_t i);

    // ---- Walking ----

    // The values of the ribbon starting at item i up to and including the kFin, kFin of its
    // closing item (its top excluded); 0 when none is met within max(count, 8000) values (and
    // within the capacity).
    int32_t GetTailleRuban(int32_t i) const;

    // The item after item i, updating the current ribbon's bottom and top; -1 after the last.
    int32_t GetNextSousFacette(int32_t& vBas, int32_t& vHaut, int32_t i) const;
    // The first '__VI' sub-facet (vBas := 0, vHaut := the first ribbon's top); -1 when none.
    int32_t GetFirstSousFacetteVI(int32_t& vBas, int32_t& vHaut) const;
    // The next '__VI' sub-facet after item i; -1 when none.
    int32_t GetNextSousFacetteVI(int32_t& vBas, int32_t& vHaut, int32_t i) const;
    // The limits of item i, in the ribbon [vBas, vHaut].
    void GetLimSousFacette(CoupElem& elem, int32_t i, int32_t vBas, int32_t vHaut) const;
    // The sub-facet containing (u, v), limits included: its item index, -1 (anomaly code 0) when
    // none.
    int32_t GetSousFacette(CoupElem& elem, int32_t u, int32_t v) const;
    // Gives code to the sub-facet whose six limits are elem's; false (anomaly code 0) when none.
    bool Marquer(const CoupElem& elem, int32_t code);
    // Floods the '__PA' mark from the marked sub-facets into every adjacent sub-facet of code.
    void PropagePA(int32_t code);
    // Visible only the connected region of same-code sub-facets around (u, v); hidden the rest.
    void EnleveAutourDe(int32_t u, int32_t v);

    // The intervals of the boundary between a lower and an upper ribbon (each given by its first
    // item) where the codes on both sides differ, as (from, to) pairs: at most n; their number.
    static int32_t GetSegH(const int32_t* bas, const int32_t* haut, int32_t* paires, int32_t n);
    // The boundary at v = 0 (outside the square counting as hidden): debut := 0, v := 0.
    int32_t GetFirstSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n) const;
    // The boundary above the ribbon starting at debut: v := its top and debut := the next
    // ribbon's first item, or, above the last ribbon, v := kFin and debut := 0.
    int32_t GetNextSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n) const;

private:
    // The list ends with its three end marks.
    bool EstFerme() const;
    // The top of the result's last ribbon (0 when the list is empty).
    int32_t HautCourant() const;
    // Writes n entries at the count.
    void Ecrire(const int32_t* valeurs, int32_t n);

    void FusionBandes(const DecoupFac& a, const DecoupFac& b, int32_t code, bool concave);
    // Band [b, d] of this list into out (at most kTailleSousRuban entries); the search for the
    // ribbon starts at item debut, whose ribbon bottom is bas.
    void GetSousRuban(int32_t* out, double b, double d, int32_t debut, int32_t bas) const;
    // The heights in [b, d] where a line of sub-ribbon a crosses a line of sub-ribbon b, with b and
    // d themselves, sorted; their number.
    static int32_t GetListeSousRuban(const int32_t* a, const int32_t* b, double bas, double haut,
                                     double* hauteurs);
    // Appends the merge of two sub-ribbons as one ribbon of the given top.
    void FusionRuban(const int32_t* a, const int32_t* b, double hauteur, int32_t top, int32_t code,
                     bool concave);
    // Ribbons equal in codes and lines that run on straight across their shared boundary.
    bool RubanFusionable(int32_t bas, int32_t vBas, int32_t haut, int32_t longueur) const;
    // Resets the list to the single wholly visible ribbon.
    void Reinitialiser();

    int32_t fMax;
    int32_t fNb = 0;
};

static_assert(sizeof(DecoupFac) == 8);
