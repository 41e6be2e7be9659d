/*
 * Computes which stretches of a segment or circle turn remain visible, storing them as sorted
 * toggle positions. Cuts come from signed plane values or explicit bounds, are combined by one
 * boolean merge walk, and are then stored in the record, in an element of the shared overflow
 * pool, or truncated. Readers follow a pool reference through Lire, while in-place changes go
 * through Cible. InitSurplu has to run before a cut can overflow into the pool. As the count field
 * doubles as the pool index, a reference must be released before that field is overwritten.
 */
#include "hidden/CoupSeg.h"

#include "foundation/BilanPers.h"
#include "foundation/LPlan.h"
#include "foundation/Point3.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "hidden/CoupSegM.h"
#include "hidden/PCercle.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Anomalies are recorded under these names; an unusable reference (230) is charged to the pool,
// the others to the cut.
constexpr const char* kClasse = "CoupSeg";
constexpr const char* kClassePool = "CoupSegM";

// A code other than '__VI' or '__CA' gives '__ND', which VisibleGlobal never returns, so the
// shortcuts comparing against the opposite then match nothing.
int32_t Oppose(int32_t code) {
    if (code == kVI) return kCA;
    if (code == kCA) return kVI;
    return kND;
}

} // namespace

CoupSegM* CoupSeg::fSurplu = nullptr;

void CoupSeg::InitSurplu(void* area, uint32_t bytes) {
    fSurplu = nullptr;
    if (!area) return;
    void* debut = area;
    size_t reste = bytes;
    // std::align moves debut up and takes the skipped bytes off reste, so the element count below
    // is computed from what is really left.
    if (!std::align(alignof(CoupSegM), sizeof(CoupSegM), debut, reste)) return;
    if (reste < TableM::kTailleEntete) return;
    // The table must be constructed first, since GetNbTab is virtual; fSurplu is set last, once
    // the elements have been set up.
    CoupSegM* table = new (debut) CoupSegM();
    table->SetNbElement(table->GetNbTab(uint32_t(reste)));
    table->Init();
    fSurplu = table;
}

// Only the pool is visited: a '__RF' record still in use keeps its state and its index.
void CoupSeg::RAZSurplu() {
    if (fSurplu) fSurplu->UnSetAll();
}

int32_t CoupSeg::GetNbCoupure(uint32_t bytes) {
    // The 64-bit signed type lets a size under 28 bytes go negative and be clamped to 4 instead of
    // wrapping. For 40 bytes: (40 - 28) / 4 + 4 = 7 positions.
    int64_t n = (int64_t(bytes) - int64_t(EvalueTaille(kMinCoupure))) / 4 + kMinCoupure;
    return int32_t(std::clamp<int64_t>(n, kMinCoupure, INT32_MAX));
}

// ---- Pool references ----

void CoupSeg::LibererPool() {
    if (fSurplu && fNb >= 0) fSurplu->UnSet(fNb);
    // The index is forgotten here, and Liberer then leaves the '__RF' state, so the same element
    // is not given back twice.
    fNb = 0;
}

const CoupSeg& CoupSeg::LirePool() const {
    const CoupSegE* e = fSurplu ? fSurplu->Get(fNb) : nullptr;
    if (e) return *e;
    KOR_SET_BUG(230, kClassePool);
    // The shared empty record is '__ND', so a lost reference reads as wholly hidden.
    static const CoupSeg vide;
    return vide;
}

// The record to modify: this one or its pool element. Callers must test for null, which means the
// reference leads nowhere.
CoupSeg* CoupSeg::Cible() {
    if (fEtat != kRF) return this;
    CoupSegE* e = fSurplu ? fSurplu->Get(fNb) : nullptr;
    if (!e) KOR_SET_BUG(230, kClassePool);
    return e;
}

bool CoupSeg::Partage(const CoupSeg& other) const {
    const CoupSeg* a = &Lire();
    const CoupSeg* b = &other.Lire();
    // The last two tests cover a record compared directly with the pool element it refers to, in
    // either direction.
    return this == &other || a == b || a == &other || this == b;
}

// ---- Construction and state ----

void CoupSeg::Vider() {
    Liberer();
}

void CoupSeg::Init() {
    fEtat = kND;
    fNb = 0;
}

void CoupSeg::Init(int32_t a, int32_t b, int32_t end) {
    // Releasing comes first because fNb may still hold a pool index. The positions are stored as
    // given, so the caller supplies them in ascending order.
    Liberer();
    if (a == b) {
        fEtat = kCA;
        fNb = 0;
        return;
    }
    int32_t* t = Tab();
    t[0] = a;
    t[1] = b;
    t[2] = end;
    fEtat = kPA;
    fNb = 3;
}

void CoupSeg::Init(int32_t a, int32_t b, int32_t c, int32_t d) {
    Liberer();
    int32_t* t = Tab();
    fEtat = kPA;
    if (a == b) {
        t[0] = c;
        t[1] = d;
        fNb = 2;
        return;
    }
    t[0] = a;
    t[1] = b;
    t[2] = c;
    t[3] = d;
    fNb = 4;
}

void CoupSeg::InitCentre(int32_t code, int32_t a, int32_t b) {
    if (code == kVI) {
        Init(a, b, kFin);
        return;
    }
    Liberer();
    int32_t* t = Tab();
    fEtat = kPA;
    // A hidden part starting at 0 needs no leading interval: only [b, kFin] is visible. Otherwise
    // the pairs are [0, a] and [b, kFin].
    if (a == 0) {
        t[0] = b;
        t[1] = kFin;
        fNb = 2;
        return;
    }
    t[0] = 0;
    t[1] = a;
    t[2] = b;
    t[3] = kFin;
    fNb = 4;
}

namespace {

// The cut of a segment whose ends have the plane values a and b (no dead band).
void CoupParValeurs(CoupSeg& cut, double a, double b) {
    // A segment lying in the plane (both values 0) is visible because this test comes first; one
    // that only touches it takes the side of its other end. Past both tests the signs differ
    // strictly, so a - b is not zero. With a = 3 and b = -1 the ratio passed is 3 / 4.
    if (a >= 0 && b >= 0) {
        cut.Init(kVI);
    } else if (a <= 0 && b <= 0) {
        cut.Init(kCA);
    } else {
        int32_t t = Coeff(a, a - b);
        if (a > 0)
            cut.Init(0, t, CoupSeg::kFin);
        else
            cut.Init(0, 0, t, CoupSeg::kFin); // positions t, kFin: visible [t, kFin]
    }
}

} // namespace

void CoupSeg::InitCoup(const XPoint3& p0, const XPoint3& p1, const XPlan& plan) {
    CoupParValeurs(*this, plan * p0, plan * p1);
}

void CoupSeg::InitCoup(const XPoint3* points, const XPlan& plan) {
    InitCoup(points[0], points[1], plan);
}

void CoupSeg::InitCoup(const Point3& p0, const Point3& p1, const LPlan& plan) {
    CoupParValeurs(*this, plan * p0, plan * p1);
}

void CoupSeg::InitCoup(const PCercle& cercle, const XPlan& plan) {
    cercle.Coupe(plan, *this);
}

void CoupSeg::Init(const CoupSeg& other) {
    if (&other == this) return;
    const CoupSeg& source = other.Lire();
    // Here this record is the very pool element that other refers to, so it already has the
    // content.
    if (&source == this) return;
    int32_t n = source.fEtat == kPA ? source.NbLu() : 0;
    if (fEtat == kRF && fSurplu && &source == fSurplu->Get(fNb)) {
        // Copying this record's own pool element: take the content back when it fits.
        if (n > fMax) return;
        // The index is saved because fNb is about to become the count; the element is freed only
        // after its positions have been copied.
        int32_t index = fNb;
        std::copy_n(source.Tab(), n, Tab());
        fEtat = kPA;
        fNb = n;
        fSurplu->UnSet(index);
        return;
    }
    Liberer();
    if (source.fEtat != kPA) {
        fEtat = source.fEtat;
        fNb = 0;
        return;
    }
    if (n > fMax) {
        // Set returns -1 when no element is free; the copy then falls through to InitTable, which
        // truncates.
        int32_t index = fSurplu ? fSurplu->Set(source) : -1;
        if (index != -1) {
            fEtat = kRF;
            fNb = index;
            return;
        }
    }
    InitTable(source.Tab(), n);
}

void CoupSeg::InitTable(const int32_t* positions, int32_t n) {
    Liberer();
    int32_t* t = Tab();
    fEtat = kPA;
    if (n < 1) {
        // Nothing to copy: no bound, nothing visible.
        t[0] = kFin;
        fNb = 1;
        return;
    }
    if (n <= fMax) {
        std::copy_n(positions, n, t);
        fNb = n;
        return;
    }
    // m is the number of bounds kept, chosen so that the count keeps its parity and the end of the
    // range its visibility. With capacity 4, n = 6 gives m = 3: two first bounds, the last bound,
    // kFin. With n = 7, m = 2: one first bound, the last bound, kFin.
    int32_t m = (n % 2 == fMax % 2) ? fMax - 1 : fMax - 2;
    std::copy_n(positions, m - 1, t);
    t[m - 1] = positions[n - 2];
    t[m] = kFin;
    fNb = m + 1;
}

void CoupSeg::SetMaxCoupure(int32_t n) {
    fMax = std::max(kMinCoupure, n);
}

void CoupSeg::SetVraieTaille() {
    // The count of this record itself: a reference keeps only the minimum record, whatever the
    // length of the content in the pool.
    fMax = std::max(kMinCoupure, NbLu());
}

uint32_t CoupSeg::GetTaille() const {
    // A '__RF' record answers 28 bytes, its positions being in the pool. A partial cut of 7
    // positions answers 40.
    return EvalueTaille(fEtat == kPA ? GetNbCoupure() : kMinCoupure);
}

// ---- Reading ----

namespace {

// Index of the first kFin + 1 within the capacity; 0 for a negative position (reported through
// negatif) or a record without terminator.
int32_t Compter(const int32_t* t, int32_t max, bool& negatif) {
    negatif = false;
    for (int32_t i = 0; i < max; ++i) {
        if (t[i] < 0) {
            negatif = true;
            return 0;
        }
        if (t[i] == CoupSeg::kFin) return i + 1;
    }
    return 0;
}

} // namespace

int32_t CoupSeg::Recompter() const {
    bool negatif;
    // The result is not stored, this method being const, so each read recounts until
    // CalculNbCoupure or a writer sets the count.
    const int32_t n = Compter(Tab(), fMax, negatif);
    if (negatif) KOR_SET_BUG(223, kClasse);
    return std::min(n, fMax);
}

int32_t CoupSeg::GetNbCoupure() const {
    return Lire().NbLu();
}

int32_t CoupSeg::CalculNbCoupure() {
    // The count is written where the content is, in the pool element for a reference, so the index
    // in this record is left intact.
    CoupSeg* c = Cible();
    if (!c) return 0;
    if (c->fEtat != kPA) {
        c->fNb = 0;
        return 0;
    }
    bool negatif;
    c->fNb = Compter(c->Tab(), c->fMax, negatif);
    if (negatif) KOR_SET_BUG(223, kClasse);
    return c->fNb;
}

int32_t CoupSeg::GetNbSousSegment() const {
    const CoupSeg& c = Lire();
    if (c.fEtat == kVI) return 1;
    // Halving drops the lone terminator: 10, 50, kFin is one interval, and so is 30, kFin.
    if (c.fEtat == kPA) return c.NbLu() / 2;
    return 0;
}

int32_t CoupSeg::GetCoupure(int32_t i) const {
    const CoupSeg& c = Lire();
    if (i < 0 || i >= c.NbLu()) return 0;
    return c.Tab()[i];
}

int32_t CoupSeg::GetDebutSousSegment(int32_t i) const {
    if (Lire().fEtat != kPA || i < 0) return 0;
    return GetCoupure(2 * i);
}

int32_t CoupSeg::GetFinSousSegment(int32_t i) const {
    const CoupSeg& c = Lire();
    if (c.fEtat == kVI) return kFin;
    if (c.fEtat != kPA || i < 0) return 0;
    // Valid for i below GetNbSousSegment; beyond that the position may be out of range and read as
    // 0.
    return GetCoupure(2 * i + 1);
}

// ---- Combining ----

int32_t CoupSeg::Bornes(const CoupSeg& cut, const int32_t*& bornes) {
    static const int32_t kZero[1] = {0};
    const CoupSeg& c = cut.Lire();
    bornes = c.Tab();
    if (c.fEtat == kVI) {
        bornes = kZero;
        return 1;
    }
    if (c.fEtat != kPA) return 0;
    // The terminator is left out. The pointer handed back leads into the cut's own storage, so
    // that cut must not change while the bounds are being read.
    return std::max(c.NbLu() - 1, 0);
}

void CoupSeg::Fusion(const CoupSeg& a, const CoupSeg& b, int32_t flag, bool borne) {
    if (Partage(a) || Partage(b)) {
        // This record is one of the sources: merge into a temporary, then store.
        CoupSegE tmp;
        // Two partial cuts give at most the sum of their bounds plus one terminator, hence the -
        // 1. Above 100 the stricter stopping rule is used.
        tmp.Fusion(a, b, flag,
                   borne || a.GetNbCoupure() + b.GetNbCoupure() - 1 > CoupSegE::kNbCoupure);
        Ranger(tmp);
        return;
    }
    const int32_t* pa;
    const int32_t* pb;
    int32_t na = Bornes(a, pa);
    int32_t nb = Bornes(b, pb);
    // The bounds just fetched stay valid, since Partage has excluded sources that share this
    // record's storage or pool element.
    Liberer();
    int32_t* out = Tab();
    int32_t n = 0;
    int32_t ia = 0, ib = 0, avant = 0;
    int32_t x = 0;
    for (;;) {
        // Passing every bound up to x, equal ones included, makes empty intervals cancel out.
        while (ia < na && pa[ia] <= x)
            ++ia;
        while (ib < nb && pb[ib] <= x)
            ++ib;
        // An odd number of passed bounds means visible. With flag 1 one visible source is enough,
        // with flag 0 both are needed. For [10, 50] and [30, 70], flag 1 gives 10, 70, kFin and
        // flag 0 gives 30, 50, kFin.
        int32_t etat = (flag + (ia & 1) + (ib & 1)) / 2;
        if (etat != avant) {
            // One place is kept back for the terminator written after the loop.
            if (!borne && n >= fMax - 1) {
                KOR_SET_BUG(225, kClasse);
                break;
            }
            out[n++] = x;
            avant = etat;
            if (borne && n >= fMax - 1) {
                KOR_SET_BUG(225, kClasse);
                break;
            }
        }
        int32_t suivant = kFin;
        if (ia < na) suivant = std::min(suivant, pa[ia]);
        if (ib < nb) suivant = std::min(suivant, pb[ib]);
        if (suivant >= kFin) break;
        x = suivant;
    }
    out[n++] = kFin;
    Normaliser(n);
}

void CoupSeg::Normaliser(int32_t n) {
    const int32_t* t = Tab();
    if (n <= 1) {
        fEtat = kCA;
        fNb = 0;
    } else if (n == 2 && t[0] == 0) {
        // The state carries the whole meaning in a normal form, so the count goes to 0 and the
        // positions are no longer read.
        fEtat = kVI;
        fNb = 0;
    } else {
        fEtat = kPA;
        fNb = n;
    }
}

void CoupSeg::Ajouter(const CoupSeg& a, const CoupSeg& b, int32_t flag) {
    Fusion(a, b, flag, false);
}

void CoupSeg::AjouterP(const CoupSeg& a, const CoupSeg& b, int32_t flag) {
    Fusion(a, b, flag, true);
}

void CoupSeg::Ranger(const CoupSeg& resultat) {
    if (resultat.fEtat != kPA) {
        Init(resultat.fEtat);
        return;
    }
    int32_t n = resultat.NbLu();
    if (n <= fMax) {
        InitTable(resultat.Tab(), n);
        return;
    }
    // An element already owned is rewritten in place, without needing another free one.
    if (fEtat == kRF) {
        if (CoupSeg* e = Cible()) {
            e->InitTable(resultat.Tab(), n);
            return;
        }
    }
    Liberer();
    int32_t index = fSurplu ? fSurplu->Set(resultat) : -1;
    if (index != -1) {
        fEtat = kRF;
        fNb = index;
        return;
    }
    InitTable(resultat.Tab(), n);
}

void CoupSeg::AjouterPA(const CoupSeg& other, int32_t code) {
    int32_t oppose = Oppose(code);
    int32_t etatAutre = other.VisibleGlobal();
    int32_t etat = VisibleGlobal();
    // Nothing to add: other has the code nowhere, or this cut has it everywhere.
    if (etatAutre == oppose || etat == code) return;
    if (etatAutre == code) {
        Init(code);
        return;
    }
    if (etat == oppose) {
        Init(other);
        return;
    }
    // Gathering visible parts is a union (flag 1); gathering hidden parts keeps only what is
    // visible in both (flag 0).
    int32_t flag = code == kVI ? 1 : 0;
    CoupSegE tmp;
    if (GetNbCoupure() + other.GetNbCoupure() - 1 > CoupSegE::kNbCoupure)
        tmp.AjouterP(*this, other, flag);
    else
        tmp.Ajouter(*this, other, flag);
    Ranger(tmp);
}

void CoupSeg::AjouterPA(const CoupSeg& a, const CoupSeg& b, int32_t code) {
    int32_t oppose = Oppose(code);
    int32_t etatA = a.VisibleGlobal();
    int32_t etatB = b.VisibleGlobal();
    if (etatA == code || etatB == code) {
        Init(code);
        return;
    }
    if (etatA == oppose) {
        Init(b);
        return;
    }
    if (etatB == oppose) {
        Init(a);
        return;
    }
    int32_t flag = code == kVI ? 1 : 0;
    int32_t total = a.GetNbCoupure() + b.GetNbCoupure() - 1;
    // A result that might not fit is built in a temporary so that Ranger can send it to the pool;
    // a direct merge would truncate it.
    if (total > fMax || Partage(a) || Partage(b)) {
        CoupSegE tmp;
        if (total > CoupSegE::kNbCoupure)
            tmp.AjouterP(a, b, flag);
        else
            tmp.Ajouter(a, b, flag);
        Ranger(tmp);
        return;
    }
    Ajouter(a, b, flag);
}

void CoupSeg::Inverser() {
    CoupSeg* c = Cible();
    if (!c) return;
    if (c->fEtat == kVI) {
        c->fEtat = kCA;
        return;
    }
    if (c->fEtat == kCA) {
        c->fEtat = kVI;
        return;
    }
    if (c->fEtat != kPA) return;
    int32_t n = c->NbLu();
    int32_t* t = c->Tab();
    // Inverting adds or removes the bound at 0 and leaves the others alone: 0, 40, kFin becomes
    // 40, kFin, and the reverse.
    if (n > 0 && t[0] == 0) {
        std::copy(t + 1, t + n, t);
        c->fNb = n - 1;
        return;
    }
    if (n >= c->fMax) {
        // A full record of its own moves its inverted content to the pool.
        if (c == this && fSurplu && n < CoupSegE::kNbCoupure) {
            CoupSegE inverse;
            inverse.Tab()[0] = 0;
            std::copy_n(t, n, inverse.Tab() + 1);
            inverse.fEtat = kPA;
            inverse.fNb = n + 1;
            // This record changes only once the pool has accepted the copy, so a failure leaves
            // the cut as it was.
            int32_t index = fSurplu->Set(inverse);
            if (index != -1) {
                fEtat = kRF;
                fNb = index;
                return;
            }
        }
        KOR_SET_BUG(224, kClasse);
        return;
    }
    // Copying from the end keeps the overlapping positions from being overwritten before they are
    // moved.
    std::copy_backward(t, t + n, t + n + 1);
    t[0] = 0;
    c->fNb = n + 1;
}

void CoupSeg::FusionConcave(const CoupSeg& a, const CoupSeg& b) {
    // Both halves are finished in temporaries before this record is written, so a or b may be this
    // record. For [10, 50] and [30, 70], x is [10, 30] and y is [50, 70].
    CoupSegE x, nonB, y;
    x.Init(a);
    nonB.Init(b);
    nonB.Inverser();
    x.AjouterPA(nonB, kCA); // visible in A and not in B
    y.Init(a);
    y.Inverser();
    y.AjouterPA(b, kCA); // visible in B and not in A
    AjouterPA(x, y, kVI);
}

void CoupSeg::AjouterConcave(const CoupSeg& other) {
    int32_t etatAutre = other.VisibleGlobal();
    if (etatAutre == kCA) return;
    if (etatAutre == kVI) {
        Inverser();
        return;
    }
    int32_t etat = VisibleGlobal();
    if (etat == kCA) {
        Init(other);
    } else if (etat == kVI) {
        Init(other);
        Inverser();
    } else {
        CoupSegE copie;
        copie.Init(*this);
        FusionConcave(copie, other);
    }
}

void CoupSeg::KillPetitSeg(int32_t n) {
    if (VisibleGlobal() != kPA) return;
    CoupSeg* c = Cible();
    if (!c) return;
    // Keeps the intervals longer than n, in place: the result never needs more room.
    int32_t nb = c->NbLu();
    int32_t* t = c->Tab();
    int32_t k = 0;
    for (int32_t i = 0; i + 1 < nb; i += 2) {
        int32_t debut = t[i], fin = t[i + 1];
        // A length equal to n is dropped too. With n = 10, the content 5, 12, 20, 40, kFin becomes
        // 20, 40, kFin.
        if (fin - debut <= n) continue;
        t[k++] = debut;
        t[k++] = fin;
    }
    // With an odd count the last kept interval ends on the terminator, which stays as its end.
    if (k == 0 || t[k - 1] != kFin) t[k++] = kFin;
    if (c == this) {
        Normaliser(k);
        return;
    }
    // Normaliser is not used on a pool element: the normal form belongs in this record, whose Init
    // releases the element.
    c->fNb = k;
    if (k == 1 || (k == 2 && t[0] == 0)) {
        // A normal form: this record takes it and gives the pool element back.
        Init(k == 1 ? kCA : kVI);
    }
}
