#pragma once
// A pool table of the engine zone: equal-size elements placed one after the other right after the
// table's header, handed out by index to cuts that outgrow their own record. Tables may be
// chained (the facet-cut pools): an index beyond a table's elements belongs to the next table,
// global indices running through the chain from each table's base index.
//
// A table is built in place at the start of its area, gets its element count, then Init. Between
// two resets (UnSetAll) elements are handed out fresh by the high-water mark, then by a scan of
// the freed ones from the scan start. No allocation: element i lies at the table's start +
// kTailleEntete + i times the element size.
//
// Elements are built on demand: Init only marks them all free, and an element is constructed
// (free) the first time its address is asked for, together with every element below it that was
// not built yet. A table of a few hundred megabytes thus costs nothing until its elements are
// used, and the memory of the elements never reached is never touched.

#include <cstdint>
#include <vector>

class TableM {
public:
    // The header's footprint, before the first element.
    static constexpr uint32_t kTailleEntete = 48;

    TableM() = default;
    virtual ~TableM();
    TableM(const TableM&) = delete;
    TableM& operator=(const TableM&) = delete;

    // Constructs element i in place (at Adresse) as free; the table calls it when the element is
    // first reached.
    virtual void InitElement(int32_t i) = 0;
    // Footprint of a table of n elements (at least one element).
    virtual uint32_t EvalueTaille(int32_t n) const = 0;
    // Elements that fit in an area of that many bytes; 0 when not even one does.
    virtual int32_t GetNbTab(uint32_t bytes) const = 0;
    // The element's capacity in values.
    virtual int32_t GetTailleElt() const = 0;
    // Element i is free.
    virtual bool IsDisponible(int32_t i) const = 0;

    // The element count, set before Init.
    void SetNbElement(int32_t n) { fNbElement = n < 0 ? 0 : n; }
    // No next table, base index 0, marks and counters 0, every element free (each is built free
    // when first reached).
    void Init();
    // Index of a free element (this table's, or the chain's beyond it plus this table's count);
    // -1 when none (anomaly 229 at the end of the chain, code 0 passed back by a chained table).
    int32_t Cherche();
    // A free element able to hold n values when possible: a table of smaller elements asks the
    // next table first, then falls back on its own elements.
    int32_t Cherche(int32_t n);
    // Every element of this table and the following ones becomes available again (the marks are
    // reset; the elements' contents are not rewritten).
    void UnSetAll();
    // Links table after the last table of the chain, its base index following on.
    void SetChainageSuivant(TableM* table);
    // Removes table from the chain by clearing the link that points to it (the tables after it
    // leave the chain too).
    void SuprimeChainageSuivant(const TableM* table);

    int32_t GetNbElement() const { return fNbElement; }
    // Elements constructed since Init: those below it; the others are free and not built yet.
    int32_t GetNbConstruit() const { return fNbConstruit; }
    int32_t GetMaxUtilise() const { return fMaxUtilise; }
    int32_t GetDebutRecherche() const { return fDebutRecherche; }
    int32_t GetIndexBase() const { return fIndexBase; }
    TableM* GetSuivant() const { return fSuivant; }

protected:
    // Element i for elements of taille bytes, built free first (with every element below it)
    // when it was not built yet. i lies within the table.
    char* Element(int32_t i, uint32_t taille) const;
    // The address of element i without building anything (for InitElement).
    char* Adresse(int32_t i, uint32_t taille) const;
    // Bookkeeping after element i got its free mark: the scan start moves down to it, and when
    // it was the highest element in use the high-water mark moves down past every free element.
    void Libere(int32_t i);
    // For a table shared by threads, which keeps its own list of the freed elements (under the
    // sharer's lock): the elements free when the sharing begins, from the highest down; an
    // element to hand out, the one freed last first (its lines are likely still at hand), then
    // one by the high-water mark (-1 when every one was handed out); and at the end the scan start
    // moved down to each element freed, the list emptied. While shared the high-water mark does
    // not come down as elements are freed: taking fresh ones first would walk through the whole
    // table's memory.
    void ListerLibres(std::vector<int32_t>& libres) const;
    int32_t PrendrePartage(std::vector<int32_t>& libres);
    void RendreLibres(std::vector<int32_t>& libres);
    // No element left for a shared table: counted and recorded as by Cherche (anomaly 229).
    void Epuise();

private:
    int32_t fNbElement = 0;
    int32_t fMaxUtilise = 0;     // elements handed out at least once since the last reset
    int32_t fDebutRecherche = 0; // lowest index that may be free below the high-water mark
    int32_t fIndexBase = 0;      // global index of this table's first element in a chain
    TableM* fSuivant = nullptr;
    // Counters kept for diagnosis; nothing reads them.
    int32_t fNbDemandes = 0;
    int32_t fNbEchecs = 0;
    // Elements constructed since Init; building one on first access does not change what the
    // table holds (it was free), so a const access may do it.
    mutable int32_t fNbConstruit = 0;
};
