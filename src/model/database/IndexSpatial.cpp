/*
 * Finds the elements near a point or along a line by descending a tree of bounding cubes. A search
 * goes through Chercher, which first has MettreAJour compare the database's stamps with the
 * recorded ones and rebuild with Construire, recheck with Verifier or do neither. An element whose
 * cube changed since the build is flagged in fCubes, skipped in the leaves and tested from
 * fHorsArbre instead. IDs from both sources end in Trier, which sorts them.
 */
#include "model/database/IndexSpatial.h"

#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Elements per leaf of the tree.
constexpr uint32_t kParFeuille = 4;

void Etendre(IndexSpatial::Boite& b, const IndexSpatial::Boite& c) {
    b.min =
        XPoint3(std::min(b.min.x, c.min.x), std::min(b.min.y, c.min.y), std::min(b.min.z, c.min.z));
    b.max =
        XPoint3(std::max(b.max.x, c.max.x), std::max(b.max.y, c.max.y), std::max(b.max.z, c.max.z));
}

double Coordonnee(const XPoint3& p, int axe) {
    return axe == 0 ? p.x : axe == 1 ? p.y : p.z;
}

bool Meme(const IndexSpatial::Boite& a, const IndexSpatial::Boite& b) {
    return a.min == b.min && a.max == b.max;
}

} // namespace

bool IndexSpatial::fActif = true;

void IndexSpatial::Tous(std::vector<uint32_t>& ids) const {
    ids.resize(fBase.GetNbElem());
    for (uint32_t id = 1; id <= uint32_t(ids.size()); ++id)
        ids[id - 1] = id;
}

bool IndexSpatial::CubeDe(uint32_t id, Boite& boite) {
    ElemBase* e = fBase.GetElem(id);
    XPoint3 c;
    double r = 0;
    // A NaN radius fails r >= 0 and is refused here with the negative ones; isfinite then stops an
    // infinite radius, whose cube would stretch every branch above it.
    if (!e || e->GetCentreRayonEncombrement(&c, &r) == 0 || !(r >= 0) || !std::isfinite(r))
        return false;
    boite.min = XPoint3(c.x - r, c.y - r, c.z - r);
    boite.max = XPoint3(c.x + r, c.y + r, c.z + r);
    return true;
}

void IndexSpatial::MettreAJour() {
    const uint32_t structure = fBase.GetStructure();
    if (!fConstruit || structure != fStructure) {
        Construire();
        return;
    }
    if (fBase.ModifiedCount() == fModifications && fBase.GetNbRegenerations() == fRegenerations &&
        fBase.GetNbElem() == fNbElem)
        return;
    Verifier();
    // The floor of 128 spares small models: a tree of 800 elements gives 100, so 128 applies,
    // while one of 8000 gives 1000.
    if (fHorsArbre.size() > std::max<size_t>(128, fNbArbre / 8)) Construire();
}

void IndexSpatial::Verifier() {
    VerrouBase garde(&fBase);
    const uint32_t n = fBase.GetNbElem();
    // Keeps the cubes already indexed and gives new IDs a default one with valide false. A new
    // element with a box therefore counts as changed and goes to fHorsArbre; one without a box
    // goes to fSansBoite alone.
    fCubes.resize(size_t(n) + 1);
    fSansBoite.clear();
    for (uint32_t id = 1; id <= n; ++id) {
        Cube& cube = fCubes[id];
        Boite b;
        const bool valide = CubeDe(id, b);
        if (!valide) fSansBoite.push_back(id);
        if (valide == cube.valide && (!valide || Meme(b, cube.boite))) continue;
        cube.boite = b;
        cube.valide = valide;
        // The flag keeps an ID from entering the list twice. It holds until Construire, even if
        // the cube returns to its former place, because cube.boite no longer records what the tree
        // was built with.
        if (!cube.horsArbre) {
            cube.horsArbre = true;
            fHorsArbre.push_back(id);
        }
    }
    fStructure = fBase.GetStructure();
    fModifications = fBase.ModifiedCount();
    fRegenerations = fBase.GetNbRegenerations();
    fNbElem = n;
    ListerTypes();
}

// Relies on fNbElem, so Verifier and Construire set that before calling.
void IndexSpatial::ListerTypes() {
    if (fParType.empty()) return;
    VerrouBase garde(&fBase);
    for (ParType& t : fParType)
        t.ids.clear();
    for (uint32_t id = 1; id <= fNbElem; ++id) {
        const ElemBase* e = fBase.GetElem(id);
        if (!e) continue;
        const uint32_t type = e->GetType();
        for (ParType& t : fParType)
            if (t.type == type) t.ids.push_back(id);
    }
}

// The reference holds until the next request for a new type, which may move the entries of
// fParType; its content holds until the next build or check, which refills the list.
const std::vector<uint32_t>& IndexSpatial::DuType(uint32_t type) {
    MettreAJour();
    for (const ParType& t : fParType)
        if (t.type == type) return t.ids;
    fParType.push_back(ParType{type, {}});
    ListerTypes();
    return fParType.back().ids;
}

void IndexSpatial::Construire() {
    VerrouBase garde(&fBase);
    const uint32_t n = fBase.GetNbElem();
    fCubes.assign(size_t(n) + 1, Cube{});
    fSansBoite.clear();
    fHorsArbre.clear();
    fFeuilles.clear();
    fNoeuds.clear();
    for (uint32_t id = 1; id <= n; ++id) {
        Cube& cube = fCubes[id];
        cube.valide = CubeDe(id, cube.boite);
        if (cube.valide)
            fFeuilles.push_back(id);
        else
            fSansBoite.push_back(id);
    }
    fNbArbre = uint32_t(fFeuilles.size());
    if (fNbArbre > 0) {
        // A first estimate, not a bound: 100 elements reserve 52 nodes, but halving them down to
        // leaves of 3 or 4 makes 63. The vector may then grow, which is why nodes are reached by
        // index.
        fNoeuds.reserve(2 * (size_t(fNbArbre) / kParFeuille + 1));
        fNoeuds.emplace_back();
        ConstruireNoeud(0, 0, fNbArbre);
    }
    fConstruit = true;
    fStructure = fBase.GetStructure();
    fModifications = fBase.ModifiedCount();
    fRegenerations = fBase.GetNbRegenerations();
    fNbElem = n;
    ListerTypes();
}

void IndexSpatial::ConstruireNoeud(uint32_t slot, uint32_t debut, uint32_t fin) {
    Boite boite = fCubes[fFeuilles[debut]].boite;
    for (uint32_t k = debut + 1; k < fin; ++k)
        Etendre(boite, fCubes[fFeuilles[k]].boite);
    if (fin - debut <= kParFeuille) {
        // The leaf's elements in ID order, so that a leaf's candidates come sorted.
        std::sort(fFeuilles.begin() + debut, fFeuilles.begin() + fin);
        fNoeuds[slot] = Noeud{boite, debut, fin - debut};
        return;
    }
    // Split at the median of the cubes' centres along the axis where they spread most.
    Boite centres{};
    centres.min = centres.max = fCubes[fFeuilles[debut]].boite.min;
    for (uint32_t k = debut; k < fin; ++k) {
        const Boite& c = fCubes[fFeuilles[k]].boite;
        const XPoint3 m((c.min.x + c.max.x) / 2, (c.min.y + c.max.y) / 2, (c.min.z + c.max.z) / 2);
        Etendre(centres, Boite{m, m});
    }
    const double dx = centres.max.x - centres.min.x, dy = centres.max.y - centres.min.y,
                 dz = centres.max.z - centres.min.z;
    const int axe = dx >= dy && dx >= dz ? 0 : dy >= dz ? 1 : 2;
    const uint32_t milieu = debut + (fin - debut) / 2;
    // A full sort is not needed, as both halves are ordered again below. The split goes by
    // position, so cubes sharing one centre are still halved and the recursion ends. Min plus max,
    // twice the centre, orders as the centre does.
    std::nth_element(fFeuilles.begin() + debut, fFeuilles.begin() + milieu, fFeuilles.begin() + fin,
                     [&](uint32_t a, uint32_t b) {
                         const Boite& ca = fCubes[a].boite;
                         const Boite& cb = fCubes[b].boite;
                         return Coordonnee(ca.min, axe) + Coordonnee(ca.max, axe) <
                                Coordonnee(cb.min, axe) + Coordonnee(cb.max, axe);
                     });
    // Both children are appended before either is built, because the recursion appends nodes of
    // its own and Descendre expects the second child right after the first.
    const auto enfants = uint32_t(fNoeuds.size());
    fNoeuds.emplace_back();
    fNoeuds.emplace_back();
    fNoeuds[slot] = Noeud{boite, enfants, 0};
    ConstruireNoeud(enfants, debut, milieu);
    ConstruireNoeud(enfants + 1, milieu, fin);
}

void IndexSpatial::Trier(std::vector<uint32_t>& ids) {
    if (ids.size() < 64) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return;
    }
    // Many IDs (a view showing most of the model): one bit per ID up to the largest, read in
    // order, costs a pass over them instead of a sort.
    const uint32_t plusGrand = *std::max_element(ids.begin(), ids.end());
    // Sparse IDs would leave the bit array mostly empty: 100 IDs reaching 5000 exceed the limit of
    // 1600 and are sorted, while 100 reaching 1000 use 16 words.
    if (size_t(plusGrand) > 16 * ids.size()) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return;
    }
    std::vector<uint64_t> bits(size_t(plusGrand) / 64 + 1, 0);
    for (const uint32_t id : ids)
        bits[id / 64] |= uint64_t(1) << (id % 64);
    ids.clear();
    // Duplicates have already merged into one bit. Clearing the lowest set bit with b &= b - 1
    // yields ascending IDs: a first word of 40 gives 3, then 5.
    for (size_t mot = 0; mot < bits.size(); ++mot)
        for (uint64_t b = bits[mot]; b != 0; b &= b - 1)
            ids.push_back(uint32_t(mot * 64 + size_t(std::countr_zero(b))));
}

void IndexSpatial::Point(const XPoint3& p, double marge, std::vector<uint32_t>& ids) {
    Chercher(
        [&](const Boite& b) {
            return p.x >= b.min.x - marge && p.x <= b.max.x + marge && p.y >= b.min.y - marge &&
                   p.y <= b.max.y + marge && p.z >= b.min.z - marge && p.z <= b.max.z + marge;
        },
        ids);
}

void IndexSpatial::Droite(const XPoint3& a, const XVecteur3& d, double marge,
                          std::vector<uint32_t>& ids) {
    // The slabs of the widened box along the line: it meets the box when the parameter ranges
    // of the three slabs overlap. A slab the line runs along holds it or not as a whole. The
    // ranges are widened by a hair so that rounding never drops a box the line grazes.
    const double o[3] = {a.x, a.y, a.z};
    const double v[3] = {d.x, d.y, d.z};
    Chercher(
        [&](const Boite& b) {
            const double lo[3] = {b.min.x - marge, b.min.y - marge, b.min.z - marge};
            const double hi[3] = {b.max.x + marge, b.max.y + marge, b.max.z + marge};
            double t0 = -std::numeric_limits<double>::infinity();
            double t1 = std::numeric_limits<double>::infinity();
            for (int k = 0; k < 3; ++k) {
                const double tol = 1e-9 * (std::fabs(lo[k]) + std::fabs(hi[k]) + 1);
                // A zero component would mean dividing by zero, so the start point alone decides
                // for this axis. With d entirely zero the test becomes whether a lies in the
                // widened box.
                if (v[k] == 0) {
                    if (o[k] < lo[k] - tol || o[k] > hi[k] + tol) return false;
                    continue;
                }
                double ta = (lo[k] - tol - o[k]) / v[k];
                double tb = (hi[k] + tol - o[k]) / v[k];
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                if (t0 > t1) return false;
            }
            return true;
        },
        ids);
}
