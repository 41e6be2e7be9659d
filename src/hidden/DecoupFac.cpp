/*
 * Builds, merges, simplifies and walks a flat list of integers that cuts a square into ribbons of
 * coded cells. A merge goes through FusionBandes, which climbs both operands together, cuts the
 * band they share into per-thread buffers with GetSousRuban, splits it where lines cross, and has
 * FusionRuban append one ribbon per piece before SimplifierM and SimplifierR shrink the result.
 * The walking methods step item by item through GetNextSousFacette, and the flood and marking
 * methods change only codes, so the walk's structure stays put. While a list is being written fNb
 * is the write position; once written it is the length, and zero or less makes readers count again
 * up to the end marks.
 */
#include "hidden/DecoupFac.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr const char* kClasse = "DecoupFac";
constexpr int32_t kFin = DecoupFac::kFin;

// Toward zero, saturated at the 32-bit range; 0 for a value that is not a number.
int32_t Tronque(double x) {
    if (std::isnan(x)) return 0;
    // The range is tested before the cast because converting an out-of-range double to int32_t is
    // undefined behaviour.
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(x);
}

// u of the line from bas (fraction 0) to haut (fraction 1) at fraction x, truncated.
int32_t Interpole(int32_t bas, int32_t haut, double x) {
    // The difference is taken in double, so it cannot overflow, and falling lines work too: from
    // 10 down to 0 at fraction 0.25 gives 7.5, hence 7.
    return Tronque(double(bas) + (double(haut) - double(bas)) * x);
}

int32_t Oppose(int32_t code) {
    return code == kVI ? kCA : kVI;
}

// Item i (within n entries) closes its ribbon: (code, kFin, kFin, top).
bool Fermant(const int32_t* t, int32_t n, int32_t i) {
    // Asking for i + 3 < n guarantees that the ribbon top behind the two kFin can be read. Only
    // the line values are tested, so changing an item's code never changes where ribbons end.
    return i >= 0 && i + 3 < n && t[i + 1] == kFin && t[i + 2] == kFin;
}

// Index of the item closing the ribbon that item i belongs to; -1 when the count ends first.
int32_t FinDeRuban(const int32_t* t, int32_t n, int32_t i) {
    // The index i must be the start of an item, since the scan moves by threes. From the result k,
    // the ribbon's top is at k + 3 and the next ribbon starts at k + 4.
    if (i < 0) return -1;
    while (i + 2 < n) {
        if (Fermant(t, n, i)) return i;
        i += 3;
    }
    return -1;
}

// Index right after the first three kFin in a row within max entries; 0 for a negative entry
// (reported through negatif) or a list without its end marks.
int32_t Compter(const int32_t* t, int32_t max, bool& negatif) {
    negatif = false;
    for (int32_t i = 0; i < max; ++i) {
        if (t[i] < 0) {
            negatif = true;
            return 0;
        }
        // Three kFin in a row can only be a closing pair followed by a top of kFin, because a code
        // stands between any two items. The scan can therefore go entry by entry without knowing
        // where items start.
        if (i >= 2 && t[i] == kFin && t[i - 1] == kFin && t[i - 2] == kFin) return i + 1;
    }
    return 0;
}

// The walk over every sub-facet of a list, bottom ribbon first, left to right.
struct Parcours {
    const DecoupFac& d;
    int32_t i = -1;
    int32_t vBas = 0;
    int32_t vHaut = 0;

    explicit Parcours(const DecoupFac& df) : d(df) {
        int32_t n = d.GetNbCoupure();
        int32_t k = FinDeRuban(d.Tab(), n, 0);
        // A list with no complete first ribbon leaves i at -1, so the walk is finished before it
        // starts and Elem is not called.
        if (k >= 0) {
            i = 0;
            vHaut = d.Tab()[k + 3];
        }
    }
    bool Fini() const { return i < 0; }
    void Suivant() { i = d.GetNextSousFacette(vBas, vHaut, i); }
    CoupElem Elem() const {
        CoupElem e;
        d.GetLimSousFacette(e, i, vBas, vHaut);
        return e;
    }
};

// The walk of one operand's ribbons during a merge: the ribbon containing the current height.
struct Lecteur {
    const int32_t* t;
    int32_t n;
    int32_t debut = 0; // first item of the current ribbon
    int32_t bas = 0;   // its bottom
    int32_t haut = kFin;

    // Requests must come with heights that do not decrease: the reader only moves up, which lets a
    // merge pass over each operand once.
    explicit Lecteur(const DecoupFac& d) : t(d.Tab()), n(d.GetNbCoupure()) { haut = Haut(0); }

    int32_t Haut(int32_t i) const {
        int32_t k = FinDeRuban(t, n, i);
        return k < 0 ? kFin : t[k + 3];
    }
    // The top of the ribbon containing h: the first ribbon top above h, kFin when none.
    int32_t Contenant(int32_t h) {
        // A ribbon whose top equals h is left behind, since the band starting at h belongs to the
        // ribbon above. With tops 100 and 300, a request for 100 moves on and returns 300.
        while (haut <= h && haut < kFin) {
            int32_t k = FinDeRuban(t, n, debut);
            // When no ribbon follows, the current one is treated as running to the top of the
            // square, so the merge loop still reaches kFin.
            if (k < 0 || k + 4 >= n) {
                haut = kFin;
                break;
            }
            bas = haut;
            debut = k + 4;
            haut = Haut(debut);
        }
        return haut;
    }
};

// A single hidden ribbon that stands for the outside of the square, below v = 0 and above v =
// kFin, when boundary segments are computed.
const int32_t kRubanCache[4] = {kCA, kFin, kFin, kFin};

} // namespace

// ---- CoupElem ----

void CoupElem::GetXX(int32_t v, int32_t& uGauche, int32_t& uDroite) const {
    double x = vHaut == vBas ? 0.0 : (double(v) - vBas) / (double(vHaut) - vBas);
    uGauche = Interpole(uGaucheBas, uGaucheHaut, x);
    uDroite = Interpole(uDroiteBas, uDroiteHaut, x);
}

bool CoupElem::IsAdjacent(const CoupElem& other) const {
    // The comparisons are strict, so cells that meet only at a point are not adjacent: a span 0 to
    // 100 below and 100 to 200 above fails because 100 < 100 is false.
    if (other.vHaut == vBas) // other directly below
        return other.uGaucheHaut < uDroiteBas && uGaucheBas < other.uDroiteHaut;
    if (other.vBas == vHaut) // other directly above
        return uGaucheHaut < other.uDroiteBas && other.uGaucheBas < uDroiteHaut;
    // Within one ribbon both ends of the line must match. Cells with the same left line or the
    // same right line also count, which makes a cell adjacent to itself.
    if (other.vBas == vBas && other.vHaut == vHaut) {
        bool gauches = uGaucheBas == other.uGaucheBas && uGaucheHaut == other.uGaucheHaut;
        bool autreADroite = other.uGaucheBas == uDroiteBas && other.uGaucheHaut == uDroiteHaut;
        bool autreAGauche = uGaucheBas == other.uDroiteBas && uGaucheHaut == other.uDroiteHaut;
        bool droites = uDroiteBas == other.uDroiteBas && uDroiteHaut == other.uDroiteHaut;
        return gauches || autreADroite || autreAGauche || droites;
    }
    return false;
}

bool CoupElem::MemesLimites(const CoupElem& o) const {
    return vBas == o.vBas && vHaut == o.vHaut && uGaucheBas == o.uGaucheBas &&
           uGaucheHaut == o.uGaucheHaut && uDroiteBas == o.uDroiteBas &&
           uDroiteHaut == o.uDroiteHaut;
}

// ---- Class-wide buffers ----

DecoupFac::SousRubans& DecoupFac::Tampons() {
    // 128 KB a thread, on the heap rather than in every thread's static storage.
    thread_local std::unique_ptr<SousRubans> tampons;
    // The buffers are shared by the merges run on the calling thread, so their content holds only
    // until the next band is cut out into them.
    if (!tampons) tampons = std::make_unique<SousRubans>();
    return *tampons;
}

void DecoupFac::RAZSousRubans() {
    SousRubans& t = Tampons();
    std::fill_n(t.srubc, kTailleSousRuban, 0);
    std::fill_n(t.srubcc, kTailleSousRuban, 0);
    std::fill_n(t.srubcConcave, kTailleSousRuban, 0);
    std::fill_n(t.srubccConcave, kTailleSousRuban, 0);
}

// ---- Reading ----

int32_t DecoupFac::GetEntree(int32_t i) const {
    return i >= 0 && i < fMax ? Tab()[i] : 0;
}

int32_t DecoupFac::GetNbCoupure() const {
    int32_t n = fNb;
    if (n <= 0) {
        bool negatif;
        n = Compter(Tab(), fMax, negatif);
        if (negatif) KOR_SET_BUG(753, kClasse);
    }
    // The cap keeps loops bounded by this value inside the record even when the stored count is
    // larger than the capacity.
    return std::min(n, fMax);
}

int32_t DecoupFac::CalculNbCoupure() {
    bool negatif;
    fNb = Compter(Tab(), fMax, negatif);
    if (negatif) KOR_SET_BUG(753, kClasse);
    return fNb;
}

int32_t DecoupFac::VisibleGlobal() const {
    int32_t n = GetNbCoupure();
    if (n <= 3) {
        KOR_SET_BUG(758, kClasse);
        return kCA;
    }
    const int32_t* t = Tab();
    // Four entries are one ribbon with one cell, so its code is the answer as it stands, even if
    // it is the kPA mark.
    if (n == 4) return t[0];
    bool vi = false, ca = false;
    // A closing item takes four entries because its ribbon's top follows it; stepping by three
    // there would read that top as a code.
    for (int32_t i = 0; i + 2 < n; i += Fermant(t, n, i) ? 4 : 3) {
        if (t[i] == kVI) vi = true;
        if (t[i] == kCA) ca = true;
        if (vi && ca) return kPA;
    }
    if (ca) return kCA;
    if (vi) return kVI;
    return kPA;
}

int32_t DecoupFac::GetNbCode(int32_t code) const {
    int32_t n = GetNbCoupure();
    const int32_t* t = Tab();
    int32_t nb = 0;
    for (int32_t i = 0; i + 2 < n; i += Fermant(t, n, i) ? 4 : 3)
        if (t[i] == code) ++nb;
    return nb;
}

// ---- Copies and writers ----

void DecoupFac::Init(const DecoupFac& other) {
    if (&other == this) return;
    InitTable(other.Tab(), other.GetNbCoupure());
}

void DecoupFac::InitForce(const DecoupFac& other) {
    if (&other == this) return;
    InitForce(other.Tab(), other.GetNbCoupure());
}

void DecoupFac::InitTable(const int32_t* entries, int32_t n) {
    if (n > fMax) {
        // InitForce then does the copy and, as n exceeds fMax, records its own anomaly 929 as
        // well.
        fNb = 0;
        KOR_SET_BUG(761, kClasse);
        InitForce(entries, n);
        return;
    }
    if (n <= 0) {
        // A list that cannot be measured reads as hidden: so does its copy.
        SetPA(kCA);
        return;
    }
    // memmove rather than memcpy, so entries may overlap this list's own table.
    std::memmove(Tab(), entries, size_t(n) * sizeof(int32_t));
    fNb = n;
}

void DecoupFac::InitForce(const int32_t* entries, int32_t n) {
    if (n <= 0) {
        SetPA(kCA);
        return;
    }
    int32_t m = std::min(n, fMax);
    if (m < n) KOR_SET_BUG(929, kClasse);
    int32_t* t = Tab();
    std::memmove(t, entries, size_t(m) * sizeof(int32_t));
    // The last whole code four entries or more before the end closes the square.
    int32_t k = 0;
    // Starting at m - 4 leaves three entries after the code for the end marks. Codes are larger
    // than positions, so an entry equal to kVI or kCA is a code. With 10 entries kept from (kVI,
    // kFin, kFin, 500, kCA, 10, 20, kVI, kFin, kFin), the scan stops at index 4: kCA then fills
    // the square above 500 and the count is 8.
    for (int32_t j = m - 4; j >= 0; --j) {
        if (t[j] == kVI || t[j] == kCA) {
            k = j;
            break;
        }
    }
    for (int32_t j = k + 1; j < std::max(m, k + 4); ++j)
        t[j] = kFin;
    fNb = k + 4;
}

void DecoupFac::SetPA(int32_t code) {
    int32_t* t = Tab();
    t[0] = code;
    t[1] = kFin;
    t[2] = kFin;
    t[3] = kFin;
    fNb = 4;
}

void DecoupFac::Ecrire(const int32_t* valeurs, int32_t n) {
    // The table needs n free entries from fNb on; the longest list built this way is 15 entries,
    // in SetRuban and InitCoupElt.
    std::copy_n(valeurs, n, Tab() + fNb);
    fNb += n;
}

void DecoupFac::SetRuban(const int16_t* signes, const int32_t* points) {
    int32_t ua = points[0], va = points[1], ub = points[2], vb = points[3];
    // The trace is ordered upward because ribbons are written from bottom to top. A horizontal
    // trace then gives va equal to vb and no middle ribbon.
    if (vb < va) {
        std::swap(ua, ub);
        std::swap(va, vb);
    }
    int32_t code0 = signes[0] == 1 ? kVI : kCA;
    int32_t code2 = signes[2] == 1 ? kVI : kCA;
    fNb = 0;
    if (va > 0) {
        const int32_t bas[] = {code0, kFin, kFin, va};
        Ecrire(bas, 4);
    }
    if (va < vb) {
        // When the trace starts right of u = 0, the left cell holds corner 0 at the bottom or
        // borders the ribbon that does, so it takes code0. When it starts on the left side, the
        // right cell takes corner 1's code and the left cell its opposite. With signes[0] at 1 and
        // a trace from (300, 0) to (500, kFin), the list is (kVI, 300, 500, kCA, kFin, kFin,
        // kFin).
        int32_t gauche = ua > 0 ? code0 : (signes[1] == 1 ? kCA : kVI);
        // A line lying on the side u = kFin would be written as the pair kFin, kFin, which readers
        // take for the ribbon's end, so the ribbon gets a single closing cell instead.
        if (ua == kFin && ub == kFin) {
            const int32_t milieu[] = {gauche, kFin, kFin, vb};
            Ecrire(milieu, 4);
        } else {
            const int32_t milieu[] = {gauche, ua, ub, Oppose(gauche), kFin, kFin, vb};
            Ecrire(milieu, 7);
        }
    }
    if (vb < kFin) {
        const int32_t haut[] = {code2, kFin, kFin, kFin};
        Ecrire(haut, 4);
    }
}

void DecoupFac::InitCoin(int32_t u, int32_t v) {
    fNb = 0;
    // With u at kFin the lower edge runs up the right side, so the whole bottom ribbon is visible
    // and no line is written: its pair would read as a closing item.
    if (u == kFin) {
        const int32_t bas[] = {kVI, kFin, kFin, v};
        Ecrire(bas, 4);
    } else {
        const int32_t bas[] = {kVI, kFin, u, kCA, kFin, kFin, v};
        Ecrire(bas, 7);
    }
    if (v < kFin) {
        const int32_t haut[] = {kVI, u, 0, kCA, kFin, kFin, kFin};
        Ecrire(haut, 7);
    }
}

void DecoupFac::InitCoupElt(int32_t ub, int32_t vb, int32_t ut, int32_t vt) {
    fNb = 0;
    if (vb > 0) {
        const int32_t bas[] = {kCA, kFin, kFin, vb};
        Ecrire(bas, 4);
    }
    // A line on the right side leaves nothing visible to its right, so the middle ribbon is hidden
    // throughout and needs only its closing cell.
    if (ub == kFin && ut == kFin) {
        const int32_t milieu[] = {kCA, kFin, kFin, vt};
        Ecrire(milieu, 4);
    } else {
        const int32_t milieu[] = {kCA, ub, ut, kVI, kFin, kFin, vt};
        Ecrire(milieu, 7);
    }
    if (vt < kFin) {
        const int32_t haut[] = {kCA, kFin, kFin, kFin};
        Ecrire(haut, 4);
    }
}

void DecoupFac::InitDemi(int32_t type) {
    int32_t gauche, ub, ut;
    switch (type) {
    case 0: // visible left of (0, 0)-(kFin, kFin): corners 0, 2, 3
        gauche = kVI, ub = 0, ut = kFin;
        break;
    case 2: // visible left of (kFin, 0)-(0, kFin): corners 0, 1, 2
        gauche = kVI, ub = kFin, ut = 0;
        break;
    case 3: // visible right of (0, 0)-(kFin, kFin): corners 0, 1, 3
        gauche = kCA, ub = 0, ut = kFin;
        break;
    default: // visible right of (kFin, 0)-(0, kFin): corners 1, 2, 3
        gauche = kCA, ub = kFin, ut = 0;
        break;
    }
    fNb = 0;
    // One ribbon covers the square: the diagonal is the right line of the first cell, and the
    // closing cell takes the opposite code.
    const int32_t ruban[] = {gauche, ub, ut, Oppose(gauche), kFin, kFin, kFin};
    Ecrire(ruban, 7);
}

void DecoupFac::Inverser() {
    int32_t n = GetNbCoupure();
    int32_t* t = Tab();
    // A kPA mark becomes kCA here, whereas Oppose would turn it into kVI.
    for (int32_t i = 0; i + 2 < n; i += Fermant(t, n, i) ? 4 : 3)
        t[i] = t[i] == kCA ? kVI : kCA;
    fNb = n;
}

// The fallback for a list that cannot be closed properly: readers then find a well-formed, wholly
// visible square.
void DecoupFac::Reinitialiser() {
    SetPA(kVI);
}

// ---- Merges ----

bool DecoupFac::EstFerme() const {
    const int32_t* t = Tab();
    // Reads fNb directly, because during a merge a count of 0 means that nothing is written yet;
    // GetNbCoupure would recount the old entries instead.
    return fNb >= 3 && t[fNb - 1] == kFin && t[fNb - 2] == kFin && t[fNb - 3] == kFin;
}

int32_t DecoupFac::HautCourant() const {
    return fNb > 0 ? Tab()[fNb - 1] : 0;
}

void DecoupFac::Fusion(const DecoupFac& a, const DecoupFac& b, int32_t code) {
    FusionBandes(a, b, code, false);
}

void DecoupFac::FusionConcave(const DecoupFac& a, const DecoupFac& b) {
    FusionBandes(a, b, 0, true);
}

// Both operands must be lists other than this one, since the result is written into this table
// while they are still being read. They may be the same list, as each has its own buffer.
void DecoupFac::FusionBandes(const DecoupFac& a, const DecoupFac& b, int32_t code, bool concave) {
    SousRubans& tampons = Tampons();
    int32_t* sa = concave ? tampons.srubcConcave : tampons.srubc;
    int32_t* sb = concave ? tampons.srubccConcave : tampons.srubcc;
    Lecteur la(a), lb(b);
    fNb = 0;
    int32_t h = 0;
    while (h < kFin) {
        // Up to the lower of the two tops neither operand changes ribbon, so one band needs a
        // single cut from each.
        int32_t w = std::min(la.Contenant(h), lb.Contenant(h));
        if (w == h + 1) {
            // A band one unit high joins the ribbon below.
            if (fNb > 0) Tab()[fNb - 1] = w;
        } else {
            a.GetSousRuban(sa, h, w, la.debut, la.bas);
            b.GetSousRuban(sb, h, w, lb.debut, lb.bas);
            double hauteurs[kMaxHauteurs];
            int32_t nh = GetListeSousRuban(sa, sb, h, w, hauteurs);
            if (nh <= 2) {
                FusionRuban(sa, sb, double(w) - h, w, code, concave);
            } else {
                // Lines cross inside the band: cut it at the crossings.
                for (int32_t k = 0; k + 1 < nh && !EstFerme(); ++k) {
                    // Cuts are made at the exact crossing heights but tops are stored as integers,
                    // so a piece whose top truncates to one already written would have no height.
                    int32_t top = Tronque(hauteurs[k + 1]);
                    if (top <= HautCourant()) continue; // no height left: nothing to keep
                    a.GetSousRuban(sa, hauteurs[k], hauteurs[k + 1], la.debut, la.bas);
                    b.GetSousRuban(sb, hauteurs[k], hauteurs[k + 1], lb.debut, lb.bas);
                    FusionRuban(sa, sb, hauteurs[k + 1] - hauteurs[k], top, code, concave);
                }
            }
        }
        // The list closes when a top reaches kFin, or early when FusionRuban runs out of room;
        // nothing may be appended after that.
        if (EstFerme()) break;
        h = w;
    }
    if (!EstFerme()) {
        // The last ribbon runs to the top of the square.
        if (fNb >= 4)
            Tab()[fNb - 1] = kFin;
        else
            Reinitialiser();
    }
    // Cells are merged first because SimplifierR compares only ribbons with the same number of
    // entries.
    SimplifierM();
    SimplifierR();
}

void DecoupFac::GetSousRuban(int32_t* out, double b, double d, int32_t debut, int32_t bas) const {
    const int32_t* t = Tab();
    int32_t n = GetNbCoupure();
    int32_t cible = Tronque(d);
    // The ribbon whose top is at or above d.
    int32_t i = debut, f = bas, fin = -1, e = 0;
    while (i < n) {
        int32_t k = FinDeRuban(t, n, i);
        if (k < 0) break;
        if (t[k + 3] >= cible || t[k + 3] >= kFin) {
            fin = k;
            e = t[k + 3];
            break;
        }
        f = t[k + 3];
        i = k + 4;
    }
    int32_t o = 0;
    if (fin >= 0) {
        double xb = e == f ? 0.0 : (b - f) / (double(e) - f);
        double xd = e == f ? 0.0 : (d - f) / (double(e) - f);
        // The bound keeps three entries free after the item being copied, so the closing triple
        // below fits when the buffer fills up.
        for (int32_t j = i; j <= fin && o + 6 <= kTailleSousRuban; j += 3) {
            int32_t ub = t[j + 1], ut = t[j + 2];
            out[o] = t[j];
            // Vertical lines skip interpolation; this also passes the closing kFin pair through
            // unchanged, which the merge relies on to stop.
            if (ub == ut) {
                out[o + 1] = ub;
                out[o + 2] = ut;
            } else {
                // The band's ends are placed as fractions of the ribbon's height. For a line from
                // 100 to 200 in a ribbon from 0 to 1000, the band 250 to 500 gets 125 and 150.
                out[o + 1] = b == f ? ub : Interpole(ub, ut, xb);
                out[o + 2] = d == e ? ut : Interpole(ub, ut, xd);
            }
            o += 3;
            if (ub == kFin && ut == kFin) return;
        }
    }
    KOR_SET_BUG(238, kClasse);
    // Reached when no ribbon covers the band or the buffer is full: the rest of the band becomes
    // one visible cell, so that readers still find an end.
    out[o] = kVI;
    out[o + 1] = kFin;
    out[o + 2] = kFin;
}

int32_t DecoupFac::GetListeSousRuban(const int32_t* a, const int32_t* b, double bas, double haut,
                                     double* hauteurs) {
    int32_t n = 2;
    hauteurs[0] = bas;
    hauteurs[1] = haut;
    // The lines of b lying wholly left of a line of a lie left of every next line of a too.
    int32_t kDebut = 0;
    for (int32_t j = 0;; j += 3) {
        int64_t ab = a[j + 1], ah = a[j + 2];
        for (int32_t k = kDebut;; k += 3) {
            bool finB = b[k + 1] == kFin && b[k + 2] == kFin;
            int64_t d1 = b[k + 1] - ab, d2 = b[k + 2] - ah;
            // Two closing lines give zero for both differences and land here, where finB ends the
            // scan instead of reading past b's last triple.
            if (d1 <= 0 && d2 <= 0) {
                if (finB) break;
                if (k == kDebut) kDebut = k + 3;
                continue;
            }
            // A line of b wholly to the right means that the later ones are too, since lines run
            // from left to right.
            if (d1 >= 0 && d2 >= 0) break;
            if (n >= kMaxHauteurs) {
                KOR_SET_BUG(239, kClasse);
                break;
            }
            // The differences have opposite signs here, so the divisor is not zero. For a line of
            // a from 100 to 200 and one of b from 160 to 180, d1 is 60 and d2 is -20; in a band
            // from 0 to 80 they meet at 60 * 80 / 80 = 60, where both stand at 175.
            hauteurs[n++] = bas + double(d1) * (haut - bas) / double(d1 - d2);
        }
        if (a[j + 1] == kFin && a[j + 2] == kFin) break;
    }
    if (n > 2) {
        n = TriSansProche(n, hauteurs);
        // The band keeps its own top when a crossing next to it was merged with it.
        if (n < 2) n = 2;
        // The end heights are restored after sorting so that consecutive bands still meet exactly.
        hauteurs[0] = bas;
        hauteurs[n - 1] = haut;
    }
    return n;
}

// Sweeps both sub-ribbons from left to right: each pass writes the cell ending at the nearer of
// the two current lines, then moves past that line. Both inputs must end with a kFin, kFin triple.
void DecoupFac::FusionRuban(const int32_t* a, const int32_t* b, double hauteur, int32_t top,
                            int32_t code, bool concave) {
    int32_t* t = Tab();
    const int32_t debut = fNb;
    int32_t i = fNb;
    int32_t ia = 0, ib = 0;
    for (;;) {
        // A pass writes at most four entries, an item and perhaps the ribbon's top, so this test
        // keeps the writes within the capacity.
        if (fMax - i < 8) {
            KOR_SET_BUG(concave ? 0 : 240, kClasse);
            TermineRuban(i);
            return;
        }
        int32_t ca = a[ia], cb = b[ib];
        int32_t c;
        if (concave)
            c = cb != kVI ? ca : (ca == kVI ? kCA : kVI);
        else
            c = ca == code ? code : cb;
        int32_t aBas = a[ia + 1], aHaut = a[ia + 2], bBas = b[ib + 1], bHaut = b[ib + 2];
        int64_t d1 = int64_t(aBas) - bBas, d2 = int64_t(aHaut) - bHaut;
        int32_t lBas, lHaut;
        bool avanceA = false, avanceB = false;
        if (d1 == 0 && d2 == 0) {
            lBas = aBas, lHaut = aHaut;
            avanceA = avanceB = true;
        } else if (d1 <= 0 && d2 <= 0) {
            lBas = aBas, lHaut = aHaut;
            avanceA = true;
        } else if (d1 >= 0 && d2 >= 0) {
            lBas = bBas, lHaut = bHaut;
            avanceB = true;
        } else {
            // Lines still crossing inside the band (by rounding): the leftmost at each end.
            lBas = std::min(aBas, bBas);
            lHaut = std::min(aHaut, bHaut);
            int64_t e1 = d1 < 0 ? -d1 : d1, e2 = d2 < 0 ? -d2 : d2;
            // The quotient is the distance from the crossing to the nearer end of the band. Gaps
            // of 10 and 30 in a band 100 high put it 25 units away, which is recorded; gaps under
            // 3 units or crossings within 2 units of an end pass as rounding.
            if (e1 >= 3 && e2 >= 3 && hauteur * double(std::min(e1, e2)) / double(e1 + e2) > 2)
                KOR_SET_BUG(concave ? 0 : 759, kClasse);
            // The sign of the summed gaps tells which line lies further left on average, and that
            // one is passed first. With d1 = -1 and d2 = 3 the sum is 2, so b advances. Opposite
            // gaps of one unit count as the same line.
            int64_t somme = d1 + d2;
            if (somme < 0) {
                avanceA = true;
            } else if (somme > 0) {
                avanceB = true;
            } else if (e1 == 1) {
                avanceA = avanceB = true;
            } else {
                KOR_SET_BUG(concave ? 0 : 245, kClasse);
                avanceA = true;
            }
        }
        // A cell of the same code as the one before it takes its place.
        if (i > debut && t[i - 3] == c) i -= 3;
        t[i] = c;
        t[i + 1] = lBas;
        t[i + 2] = lHaut;
        i += 3;
        // This exit comes before the advances, so neither index moves beyond its closing triple.
        // The count is raised only here, once the ribbon is complete.
        if (lBas == kFin && lHaut == kFin) {
            t[i] = top;
            fNb = i + 1;
            return;
        }
        if (avanceA) ia += 3;
        if (avanceB) ib += 3;
    }
}

void DecoupFac::TermineRuban(int32_t i) {
    int32_t* t = Tab();
    i = std::clamp(i, 0, fMax);
    // No room for the closing mark: the last item written is dropped.
    if (i + 1 > fMax) i -= 3;
    // An item's code sits at i - 3; finding kFin there means that the last entries are a closing
    // item and its top, so only the lower ribbon can be extended.
    if (i < 3 || t[i - 3] == kFin) {
        // Nothing written in the current ribbon: the ribbon below runs to the top.
        KOR_SET_BUG(246, kClasse);
        if (i >= 4) {
            t[i - 1] = kFin;
            fNb = i;
        } else {
            Reinitialiser();
        }
        return;
    }
    // The last item written becomes the closing cell: everything above takes its code.
    t[i - 2] = kFin;
    t[i - 1] = kFin;
    t[i] = kFin;
    fNb = i + 1;
}

// ---- Simplification ----

void DecoupFac::SimplifierM() {
    int32_t n = GetNbCoupure();
    if (n < 4) return;
    int32_t* t = Tab();
    // The list is compacted in place: the write index w never passes the read index r, so no entry
    // is overwritten before it is read.
    int32_t r = 0, w = 0;
    bool ferme = false;
    while (r + 2 < n) {
        if (Fermant(t, n, r)) {
            for (int32_t j = 0; j < 4; ++j)
                t[w + j] = t[r + j];
            r += 4;
            w += 4;
            if (t[w - 1] >= kFin) {
                ferme = true;
                break;
            }
            continue;
        }
        // Dropping the earlier item is enough, because the next cell then starts at the line
        // before it: (kVI, 10, 10, kVI, kFin, kFin, kFin) becomes (kVI, kFin, kFin, kFin).
        if (r + 3 < n && t[r + 3] == t[r]) {
            r += 3; // same code as the next cell of the ribbon: the line between them goes
            continue;
        }
        for (int32_t j = 0; j < 3; ++j)
            t[w + j] = t[r + j];
        r += 3;
        w += 3;
    }
    if (!ferme) {
        KOR_SET_BUG(0, kClasse);
        Reinitialiser();
        return;
    }
    fNb = w;
}

bool DecoupFac::RubanFusionable(int32_t bas, int32_t vBas, int32_t haut, int32_t longueur) const {
    const int32_t* t = Tab();
    int32_t vMilieu = t[bas + longueur - 1];
    int32_t vHaut = t[haut + longueur - 1];
    double x = vHaut == vBas ? 0.0 : (double(vMilieu) - vBas) / (double(vHaut) - vBas);
    for (int32_t o = 0; o + 3 < longueur; o += 3) {
        if (t[bas + o] != t[haut + o]) return false;
        int32_t basBas = t[bas + o + 1], basHaut = t[bas + o + 2];
        int32_t hautBas = t[haut + o + 1], hautHaut = t[haut + o + 2];
        // The lines must meet exactly at the shared height; the 2-unit tolerance applies only to
        // the bend. A line from 0 to 50 over heights 0 to 100, then 50 to 103 up to 200,
        // interpolates to 51 at the middle, so the ribbons can merge.
        if (basHaut != hautBas) return false;
        int32_t u = Interpole(basBas, hautHaut, x);
        if (int64_t(u) - basHaut > 2 || int64_t(basHaut) - u > 2) return false;
    }
    return true;
}

void DecoupFac::SimplifierR() {
    int32_t n = GetNbCoupure();
    if (n < 4) return;
    int32_t* t = Tab();
    int32_t k = FinDeRuban(t, n, 0);
    if (k < 0) {
        KOR_SET_BUG(0, kClasse);
        Reinitialiser();
        return;
    }
    // The ribbon kept last starts at w, has lw entries and its bottom at vBas. After a merge it
    // stays in place and is compared with the next ribbon, so a run of several ribbons can
    // collapse into one.
    int32_t w = 0, lw = k + 4, vBas = 0;
    int32_t r = lw;
    while (t[w + lw - 1] < kFin) {
        k = FinDeRuban(t, n, r);
        if (k < 0) {
            KOR_SET_BUG(0, kClasse);
            Reinitialiser();
            return;
        }
        int32_t lr = k + 4 - r;
        if (lr == lw && RubanFusionable(w, vBas, r, lw)) {
            // The pair keeps the lower ribbon's bottom u and takes the upper's top u and top.
            for (int32_t o = 0; o + 3 < lw; o += 3)
                t[w + o + 2] = t[r + o + 2];
            t[w + lw - 1] = t[r + lr - 1];
        } else {
            vBas = t[w + lw - 1];
            w += lw;
            for (int32_t j = 0; j < lr; ++j)
                t[w + j] = t[r + j];
            lw = lr;
        }
        r += lr;
    }
    fNb = w + lw;
}

// ---- Walking ----

int32_t DecoupFac::GetTailleRuban(int32_t i) const {
    const int32_t* t = Tab();
    int32_t limite = std::min(std::max(GetNbCoupure(), kTailleSousRuban), fMax);
    // The result counts from i and leaves out the top: for (code, 10, 20, code, kFin, kFin, top)
    // it is 6, and the next ribbon starts one entry further.
    for (int32_t j = std::max(i, 0); j + 2 < limite; j += 3)
        if (t[j + 1] == kFin && t[j + 2] == kFin) return j + 3 - i;
    return 0;
}

int32_t DecoupFac::GetNextSousFacette(int32_t& vBas, int32_t& vHaut, int32_t i) const {
    int32_t n = GetNbCoupure();
    const int32_t* t = Tab();
    if (i < 0 || i + 2 >= n) return -1;
    if (!Fermant(t, n, i)) {
        int32_t s = i + 3;
        if (s + 2 >= n) {
            KOR_SET_BUG(755, kClasse);
            return -1;
        }
        return s;
    }
    if (t[i + 3] >= kFin) return -1; // after the last ribbon
    int32_t s = i + 4;
    int32_t k = FinDeRuban(t, n, s);
    if (k < 0) {
        KOR_SET_BUG(756, kClasse);
        return -1;
    }
    // The two heights change only when the walk enters another ribbon, so the caller must pass the
    // same pair from call to call; they keep their values when -1 is returned.
    vBas = t[i + 3];
    vHaut = t[k + 3];
    return s;
}

int32_t DecoupFac::GetFirstSousFacetteVI(int32_t& vBas, int32_t& vHaut) const {
    int32_t n = GetNbCoupure();
    const int32_t* t = Tab();
    int32_t k = FinDeRuban(t, n, 0);
    if (k < 0) return -1;
    vBas = 0;
    vHaut = t[k + 3];
    if (t[0] == kVI) return 0;
    return GetNextSousFacetteVI(vBas, vHaut, 0);
}

int32_t DecoupFac::GetNextSousFacetteVI(int32_t& vBas, int32_t& vHaut, int32_t i) const {
    const int32_t* t = Tab();
    for (i = GetNextSousFacette(vBas, vHaut, i); i >= 0; i = GetNextSousFacette(vBas, vHaut, i))
        if (t[i] == kVI) return i;
    return -1;
}

void DecoupFac::GetLimSousFacette(CoupElem& elem, int32_t i, int32_t vBas, int32_t vHaut) const {
    elem = CoupElem();
    if (i < 0 || i + 2 >= fMax) return;
    const int32_t* t = Tab();
    elem.code = t[i];
    elem.vBas = vBas;
    elem.vHaut = vHaut;
    elem.uDroiteBas = t[i + 1];
    elem.uDroiteHaut = t[i + 2];
    // Just after a closing item, the entry three places back is its first kFin; within a ribbon it
    // is the previous code. This finds the start of a ribbon without scanning, and there the left
    // line stays at u = 0.
    if (i >= 3 && t[i - 3] != kFin) {
        // Not the first of its ribbon: the left line is the previous item's.
        elem.uGaucheBas = t[i - 2];
        elem.uGaucheHaut = t[i - 1];
    }
}

int32_t DecoupFac::GetSousFacette(CoupElem& elem, int32_t u, int32_t v) const {
    for (Parcours p(*this); !p.Fini(); p.Suivant()) {
        if (v < p.vBas || v > p.vHaut) continue;
        CoupElem e = p.Elem();
        int32_t uGauche, uDroite;
        e.GetXX(v, uGauche, uDroite);
        // The limits are inclusive, so a point on a shared line or height goes to the first cell
        // in walking order: the lower ribbon, then the left cell.
        if (u >= uGauche && u <= uDroite) {
            elem = e;
            return p.i;
        }
    }
    KOR_SET_BUG(0, kClasse);
    return -1;
}

bool DecoupFac::Marquer(const CoupElem& elem, int32_t code) {
    for (Parcours p(*this); !p.Fini(); p.Suivant()) {
        if (p.Elem().MemesLimites(elem)) {
            Tab()[p.i] = code;
            return true;
        }
    }
    KOR_SET_BUG(0, kClasse);
    return false;
}

void DecoupFac::PropagePA(int32_t code) {
    // With kPA as the code, a marked cell would match itself as its own neighbour and set marque
    // again on each pass, so the loop would not end.
    if (code == kPA) return; // the mark itself: nothing to flood into
    int32_t* t = Tab();
    bool marque = true;
    // Passes repeat until one marks nothing, as a cell marked late may touch cells that the walk
    // has already gone by. Each further pass requires a cell to have lost code, so the loop ends.
    while (marque) {
        marque = false;
        for (Parcours p(*this); !p.Fini(); p.Suivant()) {
            if (t[p.i] != kPA) continue;
            CoupElem e = p.Elem();
            for (Parcours q(*this); !q.Fini(); q.Suivant()) {
                if (t[q.i] != code) continue;
                if (e.IsAdjacent(q.Elem())) {
                    t[q.i] = kPA;
                    marque = true;
                }
            }
        }
    }
}

void DecoupFac::EnleveAutourDe(int32_t u, int32_t v) {
    CoupElem e;
    int32_t i = GetSousFacette(e, u, v);
    int32_t* t = Tab();
    if (i >= 0) {
        int32_t code = t[i];
        t[i] = kPA;
        PropagePA(code);
    }
    // The mark is turned back into a final code here. If no cell contains the point, none is
    // marked by this call, and unmarked cells become hidden.
    for (Parcours p(*this); !p.Fini(); p.Suivant())
        t[p.i] = t[p.i] == kPA ? kVI : kCA;
}

int32_t DecoupFac::GetSegH(const int32_t* bas, const int32_t* haut, int32_t* paires, int32_t n) {
    auto fermant = [](const int32_t* r, int32_t i) { return r[i + 1] == kFin && r[i + 2] == kFin; };
    int32_t u = 0, ib = 0, ih = 0, k = 0;
    while (u < kFin && k < n) {
        // The lower ribbon is read along its top, the upper one along its bottom, since those are
        // the ends on the shared boundary. With a change from kVI to kCA at 100 below and at 60
        // above, the one pair written is (60, 100).
        int32_t x = std::min(bas[ib + 2], haut[ih + 1]);
        if (x > u && bas[ib] != haut[ih]) {
            paires[2 * k] = u;
            paires[2 * k + 1] = x;
            ++k;
        }
        // The walks move past every line ending there.
        bool avance = false;
        while (!fermant(bas, ib) && bas[ib + 2] <= x) {
            ib += 3;
            avance = true;
        }
        while (!fermant(haut, ih) && haut[ih + 1] <= x) {
            ih += 3;
            avance = true;
        }
        // When the position does not move, at least one walk must have passed a line; otherwise
        // the loop stops rather than repeat the same step.
        if (x > u)
            u = x;
        else if (!avance)
            break;
    }
    return k;
}

// Starts the sequence that GetNextSegH continues from debut. Against a hidden lower side, the
// pairs are the stretches of v = 0 under cells that are not hidden.
int32_t DecoupFac::GetFirstSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n) const {
    debut = 0;
    v = 0;
    if (FinDeRuban(Tab(), GetNbCoupure(), 0) < 0) return 0;
    return GetSegH(kRubanCache, Tab(), paires, n);
}

int32_t DecoupFac::GetNextSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n) const {
    const int32_t* t = Tab();
    int32_t nb = GetNbCoupure();
    int32_t k = FinDeRuban(t, nb, debut);
    if (k < 0) {
        v = kFin;
        debut = 0;
        return 0;
    }
    int32_t s = k + 4;
    if (t[k + 3] < kFin && FinDeRuban(t, nb, s) >= 0) {
        v = t[k + 3];
        int32_t r = GetSegH(t + debut, t + s, paires, n);
        debut = s;
        return r;
    }
    v = kFin;
    int32_t r = GetSegH(t + debut, kRubanCache, paires, n);
    // As debut goes back to 0 after the last boundary, callers must stop when v is kFin; another
    // call would start again above the first ribbon.
    debut = 0;
    return r;
}
