#pragma once
// The overflow pools of facet cuts: a chain of three tables of growing element size, CoupFacM1
// (elements of 200 entries), CoupFacM2 (500) and CoupFacM3 (4000), built in one area of the engine
// zone. A free element carries the state '__DI'.
//
// Indices are global through the chain: below M1's element count they are M1's, the next M2's
// count of them are M2's, then M3's. A request for more entries than a table's elements hold asks
// the next tables first and falls back on a smaller element, into which the cut is truncated.
//
// While shared (between OuvrirPartage and FermerPartage) the threads of a parallel hidden-line
// pass take and free elements under a lock, each table keeping the elements freed in a list
// instead of finding them again by a scan of the elements (which other threads are writing); an
// element handed out is then reached without the lock, only its owner touching it. A request
// goes to the same table as it would unshared: the element a cut goes to does not change the cut.

#include "hidden/CoupFac.h"
#include "hidden/TableM.h"

#include <cstddef>
#include <cstdint>
#include <new>

class TabFacM : public TableM {
public:
    // Copies the cut into element i (global index) with CoupFac::Init; nothing for -1.
    virtual void Affecte(const CoupFac& cut, int32_t i);
    // Element i (global index); null when there is none (a negative index records anomaly 247).
    virtual CoupFac* Get(int32_t i) const;
    // Takes a free element (Cherche) and fills it; its index, -1 when the chain is full.
    virtual int32_t Set(const CoupFac& cut);
    // A free element for a cut of n entries (Cherche(n), shared or not), built; -1 when the chain
    // is full.
    int32_t Prendre(int32_t n);
    // Frees element i (global index), first releasing the element it refers to itself; an index
    // beyond the last table records anomaly code 0.
    virtual void UnSet(int32_t i);

    void InitElement(int32_t i) override;
    uint32_t EvalueTaille(int32_t n) const override;
    int32_t GetNbTab(uint32_t bytes) const override;
    // Element i of this table (a local index) is free.
    bool IsDisponible(int32_t i) const override;

    // The byte size of one element.
    uint32_t GetTailleOctetsElt() const { return CoupFac::EvalueTaille(GetTailleElt()); }
    // Builds a CoupFacM2 (or CoupFacM3) at place with the elements that bytes hold, initialises it
    // and links it after the last table of the chain.
    TabFacM* SetChainageSuivant2(void* place, uint32_t bytes);
    TabFacM* SetChainageSuivant3(void* place, uint32_t bytes);

    // The sharing between threads, begun and ended by the thread that starts and ends them, on
    // the chain's head (CoupFac::fSurplu).
    void OuvrirPartage();
    void FermerPartage();

protected:
    // Constructs one element of the table's kind at place.
    virtual CoupFac* ConstruitElement(void* place) const = 0;
    // The name recorded with the table's anomalies.
    virtual const char* GetNomClasse() const = 0;

private:
    CoupFac* ElementLocal(int32_t i) const;
    // The table holding global index i and the index within it; null when beyond the chain.
    const TabFacM* Trouve(int32_t& i) const;
    TabFacM* SuivanteFac() const { return static_cast<TabFacM*>(GetSuivant()); }
    TabFacM* Chaine(TabFacM* table, uint32_t bytes);
    // Shared: Cherche(n) and Cherche() of this table onwards, under the lock; rang is the table's
    // place in the chain.
    int32_t ChercheParTaillePartage(int32_t n, size_t rang);
    int32_t CherchePartage(size_t rang);
    // The table's place in the chain of CoupFac::fSurplu.
    size_t Rang() const;
};

// A facet pool table of elements E.
template <class E> class TabFacMElt : public TabFacM {
public:
    int32_t GetTailleElt() const override { return E::kNbCoupure; }

protected:
    CoupFac* ConstruitElement(void* place) const override { return new (place) E(); }
};

class CoupFacM1 final : public TabFacMElt<CoupFacE1> {
protected:
    const char* GetNomClasse() const override { return "CoupFacM1"; }
};

class CoupFacM2 final : public TabFacMElt<CoupFacE2> {
protected:
    const char* GetNomClasse() const override { return "CoupFacM2"; }
};

class CoupFacM3 final : public TabFacMElt<CoupFacE3> {
protected:
    const char* GetNomClasse() const override { return "CoupFacM3"; }
};

static_assert(sizeof(CoupFacM1) <= TableM::kTailleEntete);
static_assert(sizeof(CoupFacM3) <= TableM::kTailleEntete);
