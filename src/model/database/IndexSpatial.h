#pragma once
// The spatial index of a database: a tree of boxes over its elements, through which the searches
// run at every mouse move (the snap search) and the model's redraw find the few elements near a
// point, along a line of sight or inside the view without walking the whole model.
//
// Each element is indexed by the cube that bounds the sphere of its box (GetCentreRayonEncombrement:
// the box's middle and the sum of its half sides), which holds the box: a search that keeps the
// elements whose box or bounding sphere meets what it looks for finds all of them among the
// candidates of the cube. Elements without a box are listed apart. Candidates come in ID order, the
// order of the walks they replace, and each search still makes its own tests on them, so that it
// finds what the walk of every element finds.
//
// Kept up to date by the database's changes: before each search the index compares the database's
// stamps (the count of its modifications, of its regenerations, of the changes of its element list
// as a whole, and its element count) with those it was built or checked at. When the element list
// was replaced (undo, redo, a file read, a compaction, an emptying) the tree is built again; when
// elements were added, changed or regenerated, every element's cube is compared with the indexed
// one and those that changed (and the new ones) are kept in a short list looked at directly, the
// tree being built again once that list grows past an eighth of the model. Between changes (every
// mouse move over an unchanged model) a search costs the tree's descent only.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <vector>

class BaseDD;

class IndexSpatial {
public:
    // An axis-aligned box.
    struct Boite {
        XPoint3 min;
        XPoint3 max;
    };

    explicit IndexSpatial(BaseDD& base) : fBase(base) {}

    // The switch of the index (on); off, every search answers every element, as the walks of
    // the whole model did (tests and benchmarks compare both).
    static bool fActif;

    // The elements (IDs, ascending) whose cube widened by marge holds p.
    void Point(const XPoint3& p, double marge, std::vector<uint32_t>& ids);
    // The elements whose cube widened by marge meets the infinite line through a along d.
    void Droite(const XPoint3& a, const XVecteur3& d, double marge, std::vector<uint32_t>& ids);
    // The elements whose cube the test accepts, where the test (bool test(const Boite&)) accepts
    // every box that holds a box it accepts: a branch it refuses is passed over whole.
    // With parFeuille, the test is made on the branches only: every element of a leaf it
    // accepts comes (fewer tests where each costs much; more candidates).
    template <class Test>
    void Chercher(Test test, std::vector<uint32_t>& ids, bool parFeuille = false) {
        if (!fActif) {
            Tous(ids);
            return;
        }
        MettreAJour();
        ids.clear();
        if (!fNoeuds.empty()) Descendre(0, test, ids, parFeuille);
        for (const uint32_t id : fHorsArbre)
            if (fCubes[id].valide && test(fCubes[id].boite)) ids.push_back(id);
        Trier(ids);
    }
    // The elements without a box (IDs, ascending).
    const std::vector<uint32_t>& SansBoite() {
        MettreAJour();
        return fSansBoite;
    }
    // Every element of a type (whole code, IDs ascending), for the searches whose test of that
    // type cannot be bounded by its box.
    const std::vector<uint32_t>& DuType(uint32_t type);

    // Tests: the tree built again at the next search.
    void Invalider() { fConstruit = false; }
    // Tests: the tree's element count (0 before the first search) and the elements looked at
    // directly since the tree was built.
    uint32_t GetNbArbre() const { return fNbArbre; }
    uint32_t GetNbHorsArbre() const { return uint32_t(fHorsArbre.size()); }

private:
    struct Cube {
        Boite boite;
        bool valide = false; // the element has a box
        bool horsArbre = false;
    };
    struct Noeud {
        Boite boite;
        uint32_t premier = 0; // a leaf: its first entry in fFeuilles; a branch: its first child
        uint32_t nb = 0;      // a leaf: its entry count; 0 for a branch (the children follow)
    };

    // Brings the index in line with the database (see the top of this file).
    void MettreAJour();
    // Every element, as the index off answers.
    void Tous(std::vector<uint32_t>& ids) const;
    void Construire();
    void Verifier();
    // The cube of element id now (false without a box).
    bool CubeDe(uint32_t id, Boite& boite);
    void ConstruireNoeud(uint32_t slot, uint32_t debut, uint32_t fin);
    static void Trier(std::vector<uint32_t>& ids);

    template <class Test>
    void Descendre(uint32_t n, Test& test, std::vector<uint32_t>& ids, bool parFeuille) const {
        const Noeud& noeud = fNoeuds[n];
        if (!test(noeud.boite)) return;
        if (noeud.nb > 0) {
            for (uint32_t k = noeud.premier; k < noeud.premier + noeud.nb; ++k) {
                const uint32_t id = fFeuilles[k];
                if (!fCubes[id].horsArbre && (parFeuille || test(fCubes[id].boite)))
                    ids.push_back(id);
            }
            return;
        }
        Descendre(noeud.premier, test, ids, parFeuille);
        Descendre(noeud.premier + 1, test, ids, parFeuille);
    }

    BaseDD& fBase;
    bool fConstruit = false;
    // The database's stamps at the last build or check.
    uint32_t fStructure = 0;
    int32_t fModifications = 0;
    uint32_t fRegenerations = 0;
    uint32_t fNbElem = 0;

    // Indexed by ID (entry 0 unused): each element's cube as indexed.
    std::vector<Cube> fCubes;
    std::vector<Noeud> fNoeuds;
    // The leaves' elements, grouped by leaf.
    std::vector<uint32_t> fFeuilles;
    uint32_t fNbArbre = 0;
    // Elements changed or added since the tree was built, looked at directly.
    std::vector<uint32_t> fHorsArbre;
    std::vector<uint32_t> fSansBoite;
    // The lists of the types asked for (DuType), made again at each build or check.
    struct ParType {
        uint32_t type = 0;
        std::vector<uint32_t> ids;
    };
    std::vector<ParType> fParType;
    void ListerTypes();
};
