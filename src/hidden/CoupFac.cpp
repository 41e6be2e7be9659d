/*
 * Keeps the visible part of a facet either as one whole state code or as a list of sub-facets, and
 * builds, reads and combines such cuts. A list too long for its record lives in an element of the
 * shared pool fSurplu, reached by index: reading goes through Lire and in-place changes through
 * Cible, which both follow that reference. InitCoup passes corner signs through InitGlo and GetBip
 * to obtain the list. AjouterPA and AjouterConcave settle whole operands by their codes and merge
 * partial ones in a CoupFacE4, which Init copies back. InitSurplu must run before cuts can
 * overflow into the pool.
 */
#include "hidden/CoupFac.h"

#include "foundation/BilanPers.h"
#include "foundation/LPlan.h"
#include "foundation/Point3.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "hidden/CoupSeg.h"
#include "hidden/TabFacM.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr const char* kClasse = "CoupFac";
constexpr int32_t kFin = CoupFac::kFin;
// References followed at most before a chain is taken as broken (a pool element refers to another
// one only when its own content outgrew it).
constexpr int32_t kMaxRenvois = 8;

} // namespace

TabFacM* CoupFac::fSurplu = nullptr;

void CoupFac::InitSurplu(void* area, uint32_t bytes) {
    fSurplu = nullptr;
    if (!area) return;
    void* debut = area;
    size_t reste = bytes;
    if (!std::align(8, TableM::kTailleEntete, debut, reste)) return;
    if (reste < TableM::kTailleEntete) return;
    char* p = static_cast<char*>(debut);
    const uint64_t total = reste;
    auto* m1 = new (p) CoupFacM1();
    m1->SetNbElement(m1->GetNbTab(uint32_t(total / 3)));
    m1->Init();
    // Published before the other tables are tried, so an early return below still leaves a usable
    // chain of one or two tables.
    fSurplu = m1;
    const uint64_t t1 = m1->EvalueTaille(m1->GetNbElement());
    if (t1 + TableM::kTailleEntete > total) return;
    // The budget comes from the size M1 really takes, not from the planned third: with total =
    // 9000 and t1 = 2800, M2 is offered (9000 - 2800) / 2 = 3100 bytes.
    TabFacM* m2 = m1->SetChainageSuivant2(p + t1, uint32_t((total - t1) / 2));
    const uint64_t t2 = m2->EvalueTaille(m2->GetNbElement());
    if (t1 + t2 + TableM::kTailleEntete > total) return;
    const uint64_t r3 = total - t1 - t2;
    m1->SetChainageSuivant3(p + t1 + t2, uint32_t(r3 > 32 ? r3 - 32 : 0));
}

// Records in state '__RF' are not told: they keep an index whose element can now be handed to
// another cut, so cuts still holding one must be finished with first.
void CoupFac::RAZSurplu() {
    if (fSurplu) fSurplu->UnSetAll();
}

uint32_t CoupFac::EvalueTaille(int32_t n) {
    return kTailleEntete + 4 * uint32_t(std::max(kMinCoupure, n));
}

// Inverse of EvalueTaille: 816 bytes give (816 - 208) / 4 + 48 = 200 entries. The subtraction is
// done in signed 64 bits because sizes below 208 make it negative; the clamp then brings the
// answer back to 48.
int32_t CoupFac::GetNbCoupure(uint32_t bytes) {
    int64_t n = (int64_t(bytes) - int64_t(EvalueTaille(kMinCoupure))) / 4 + kMinCoupure;
    return int32_t(std::clamp<int64_t>(n, kMinCoupure, INT32_MAX));
}

CoupFac::~CoupFac() {
    Liberer();
}

// ---- Pool references ----

void CoupFac::Liberer() {
    if (fEtat == kRF) {
        // The element is given back while the state still says '__RF'. Afterwards the state is
        // '__ND', so calling Liberer again cannot release the same index twice.
        if (fSurplu && fIndex >= 0) fSurplu->UnSet(fIndex);
        fIndex = 0;
    }
    fEtat = kND;
}

// Follows up to eight references. A missing pool, a missing element, a self-reference or a ninth
// step yields the static empty record, which outlives the call because callers keep the reference.
const CoupFac& CoupFac::Lire() const {
    const CoupFac* c = this;
    for (int32_t k = 0; c->fEtat == kRF; ++k) {
        const CoupFac* e = fSurplu && k < kMaxRenvois ? fSurplu->Get(c->fIndex) : nullptr;
        if (!e || e == c) {
            static const CoupFac vide;
            return vide;
        }
        c = e;
    }
    return *c;
}

// Writable counterpart of Lire. It answers null on a broken chain instead of the shared empty
// record, which must not be modified, so callers test the result.
CoupFac* CoupFac::Cible() {
    CoupFac* c = this;
    for (int32_t k = 0; c->fEtat == kRF; ++k) {
        CoupFac* e = fSurplu && k < kMaxRenvois ? fSurplu->Get(c->fIndex) : nullptr;
        if (!e || e == c) return nullptr;
        c = e;
    }
    return c;
}

// Compares addresses along the reference chain, not contents. It tells callers that releasing this
// record's element would also release the data they are about to read.
bool CoupFac::EstMonSurplu(const CoupFac& other) const {
    const CoupFac* c = this;
    for (int32_t k = 0; c->fEtat == kRF && fSurplu && k < kMaxRenvois; ++k) {
        const CoupFac* e = fSurplu->Get(c->fIndex);
        if (!e || e == c) return false;
        if (e == &other) return true;
        c = e;
    }
    return false;
}

// ---- Construction and state ----

void CoupFac::Vider() {
    Liberer();
}

void CoupFac::Init(int32_t code) {
    Liberer();
    fEtat = code;
}

void CoupFac::Init(const CoupFac& other) {
    if (&other == this) return;
    const CoupFac& source = other.Lire();
    // Also catches another record that merely refers to this one, where releasing first would
    // destroy the source.
    if (&source == this) return;
    const int32_t n = source.fEtat == kPA ? source.fDecoup.GetNbCoupure() : 0;
    if (EstMonSurplu(source)) {
        // Copying this record's own pool element: take the content back when it fits.
        if (source.fEtat != kPA || n > GetMaxCoupure()) return;
        // The entries are copied before the element is released, since they are read from it. The
        // index is saved first because fIndex is reset; fSurplu cannot be null here, as
        // EstMonSurplu has just answered true.
        int32_t index = fIndex;
        fDecoup.InitTable(source.fDecoup.Tab(), n);
        fEtat = kPA;
        fIndex = 0;
        fSurplu->UnSet(index);
        return;
    }
    Liberer();
    if (source.fEtat != kPA) {
        // A free pool element has no content: its copy stays undetermined.
        if (source.fEtat == kDI)
            KOR_SET_BUG(766, kClasse);
        else
            fEtat = source.fEtat;
        return;
    }
    InitTable(source.fDecoup.Tab(), n);
}

// Tries this record, then a pool element, then a forced copy into this record. The release comes
// first, so entries must not lie in this record's own pool element; Init handles that case before
// calling. For example, 120 entries in a 48-entry record go to the pool, and the record keeps only
// '__RF' and the index.
void CoupFac::InitTable(const int32_t* entries, int32_t n) {
    Liberer();
    if (n <= GetMaxCoupure()) {
        fDecoup.InitTable(entries, n);
        fEtat = kPA;
        return;
    }
    int32_t index = fSurplu ? fSurplu->Prendre(n) : -1;
    CoupFac* e = index >= 0 ? fSurplu->Get(index) : nullptr;
    if (e) {
        // The element is handed out free: its old content is simply overwritten.
        e->fEtat = kPA;
        e->fIndex = 0;
        e->fDecoup.InitTable(entries, n);
        fEtat = kRF;
        fIndex = index;
        return;
    }
    KOR_SET_BUG(765, kClasse);
    fEtat = kPA;
    fDecoup.InitForce(entries, n);
}

void CoupFac::SetMaxCoupure(int32_t n) {
    fDecoup.SetMaxCoupure(std::max(kMinCoupure, n));
}

void CoupFac::SetVraieTaille() {
    // The count of this record itself: a reference keeps only the minimum record.
    int32_t n = fEtat == kPA ? fDecoup.GetNbCoupure() : 0;
    fDecoup.SetMaxCoupure(std::max(kMinCoupure, n));
}

uint32_t CoupFac::GetTaille() const {
    return EvalueTaille(fEtat == kPA ? fDecoup.GetNbCoupure() : kMinCoupure);
}

// ---- Building ----

int32_t CoupFac::InitGlo(const int16_t* signes) {
    Liberer();
    bool moins = false, plus = false;
    for (int32_t k = 0; k < 4; ++k) {
        if (signes[k] == -1) moins = true;
        if (signes[k] == 1) plus = true;
    }
    fEtat = !moins ? kVI : (!plus ? kCA : kPA);
    return fEtat;
}

int32_t CoupFac::GetBip(const double* valeurs, const int16_t* signes, int32_t* points) {
    int32_t n = 0;
    // Further crossings are dropped once two are held, so points never needs more than four
    // values.
    auto ajoute = [&](int32_t u, int32_t v) {
        if (n == 2) return;
        points[2 * n] = u;
        points[2 * n + 1] = v;
        ++n;
    };
    // The corners lying on the plane, then the sides whose ends lie on opposite sides.
    if (signes[0] == 0) ajoute(0, 0);
    if (signes[1] == 0) ajoute(kFin, 0);
    if (signes[2] == 0) ajoute(0, kFin);
    if (signes[3] == 0) ajoute(kFin, kFin);
    // The product is -1 only for strictly opposite signs, so a corner on the plane is not found
    // again through its sides, and the divisor is never zero. With values 1 and -3 the crossing
    // lies at 1 / (1 + 3), a quarter of the way from corner 0 to corner 2.
    if (signes[0] * signes[2] == -1) ajoute(0, Coeff(valeurs[0], valeurs[0] - valeurs[2]));
    if (signes[1] * signes[3] == -1) ajoute(kFin, Coeff(valeurs[1], valeurs[1] - valeurs[3]));
    if (signes[0] * signes[1] == -1) ajoute(Coeff(valeurs[0], valeurs[0] - valeurs[1]), 0);
    if (signes[2] * signes[3] == -1) ajoute(Coeff(valeurs[2], valeurs[2] - valeurs[3]), kFin);
    return n;
}

void CoupFac::InitCoup(const XPoint3* coins, const XPlan& plan) {
    double valeurs[4];
    int16_t signes[4];
    for (int32_t k = 0; k < 4; ++k) {
        valeurs[k] = plan * coins[k];
        signes[k] = Signe(valeurs[k]);
    }
    // InitGlo has already released any pool element and set the state, so only a '__PA' result
    // still needs its entries written.
    if (InitGlo(signes) != kPA) return;
    int32_t points[4];
    if (GetBip(valeurs, signes, points) < 2) {
        // Not reached: corners on both sides always leave two crossings on the border.
        fEtat = kVI;
        return;
    }
    fDecoup.SetRuban(signes, points);
}

// As in the two builders below, releasing first makes this record's own entries the content;
// otherwise the state would still lead readers to the pool element.
void CoupFac::InitCoin(int32_t u, int32_t v) {
    Liberer();
    fDecoup.InitCoin(u, v);
    fEtat = kPA;
}

void CoupFac::InitCoupElt(int32_t ub, int32_t vb, int32_t ut, int32_t vt) {
    Liberer();
    fDecoup.InitCoupElt(ub, vb, ut, vt);
    fEtat = kPA;
}

void CoupFac::InitDemi(int32_t type) {
    Liberer();
    fDecoup.InitDemi(type);
    fEtat = kPA;
}

// Gives whole cuts a list so that the ribbon walks can treat them like partial ones. An '__ND' cut
// gets none.
void CoupFac::SetPA() {
    CoupFac* c = Cible();
    if (c && (c->fEtat == kVI || c->fEtat == kCA)) c->fDecoup.SetPA(c->fEtat);
}

// ---- Reading ----

int32_t CoupFac::VisibleGlobal() const {
    const CoupFac& c = Lire();
    if (c.fEtat == kND) return kCA;
    if (c.fEtat == kPA) return c.fDecoup.VisibleGlobal();
    return c.fEtat;
}

int32_t CoupFac::GetNbCoupure() const {
    const CoupFac& c = Lire();
    return c.fEtat == kPA ? c.fDecoup.GetNbCoupure() : 0;
}

int32_t CoupFac::GetEntree(int32_t i) const {
    const CoupFac& c = Lire();
    if (c.fEtat != kPA || i < 0 || i >= c.fDecoup.GetNbCoupure()) return 0;
    return c.fDecoup.GetEntree(i);
}

const DecoupFac& CoupFac::GetDecoup() const {
    return Lire().fDecoup;
}

int32_t CoupFac::GetNbSousFacetteVI() const {
    const CoupFac& c = Lire();
    if (c.fEtat == kVI) return 1;
    if (c.fEtat == kPA) return c.fDecoup.GetNbCode(kVI);
    return 0;
}

// Must precede GetNextSousFacetteVI: only this call writes the ribbon of a whole cut, which the
// next steps then read.
int32_t CoupFac::GetFirstSousFacetteVI(int32_t& vBas, int32_t& vHaut) {
    SetPA();
    CoupFac* c = Cible();
    if (!c || (c->fEtat != kPA && c->fEtat != kVI && c->fEtat != kCA)) return -1;
    return c->fDecoup.GetFirstSousFacetteVI(vBas, vHaut);
}

int32_t CoupFac::GetNextSousFacetteVI(int32_t& vBas, int32_t& vHaut, int32_t i) {
    CoupFac* c = Cible();
    if (!c || (c->fEtat != kPA && c->fEtat != kVI && c->fEtat != kCA)) return -1;
    return c->fDecoup.GetNextSousFacetteVI(vBas, vHaut, i);
}

void CoupFac::GetLimSousFacette(int32_t* limites, int32_t i) const {
    CoupElem e;
    Lire().fDecoup.GetLimSousFacette(e, i, 0, 0);
    limites[0] = e.uGaucheBas;
    limites[1] = e.uDroiteBas;
    limites[2] = e.uDroiteHaut;
    limites[3] = e.uGaucheHaut;
}

int32_t CoupFac::GetFirstSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n) {
    SetPA();
    CoupFac* c = Cible();
    if (!c || (c->fEtat != kPA && c->fEtat != kVI && c->fEtat != kCA)) {
        // Without content to walk, v = kFin with no interval ends the caller's loop at once.
        debut = 0;
        v = kFin;
        return 0;
    }
    return c->fDecoup.GetFirstSegH(debut, v, paires, n);
}

int32_t CoupFac::GetNextSegH(int32_t& debut, int32_t& v, int32_t* paires, int32_t n) {
    CoupFac* c = Cible();
    if (!c || (c->fEtat != kPA && c->fEtat != kVI && c->fEtat != kCA)) {
        debut = 0;
        v = kFin;
        return 0;
    }
    return c->fDecoup.GetNextSegH(debut, v, paires, n);
}

// Each visible sub-facet is taken as the intersection of four half planes, and the parts of the
// segment inside them are gathered into out. Starting from hidden, out gains visible parts only.
void CoupFac::GetSeg(CoupSeg& out, const int32_t* bip) const {
    if (VisibleGlobal() == kVI) {
        out.Init(kVI);
        return;
    }
    out.Init(kCA);
    const CoupFac& c = Lire();
    if (c.fEtat != kPA) return;
    const DecoupFac& d = c.fDecoup;
    const Point3 p0(bip[0], bip[1], 0), p1(bip[2], bip[3], 0);
    // The square lies at z = 0 and every edge plane contains this direction, so a plane acts as a
    // line in (u, v).
    const Vecteur3 vertical(0, 0, 1);
    int32_t vBas = 0, vHaut = 0;
    for (int32_t i = d.GetFirstSousFacetteVI(vBas, vHaut); i >= 0;
         i = d.GetNextSousFacetteVI(vBas, vHaut, i)) {
        if (vBas == vHaut) {
            KOR_SET_BUG(234, kClasse);
            continue;
        }
        CoupElem e;
        d.GetLimSousFacette(e, i, vBas, vHaut);
        if (e.uGaucheBas == e.uDroiteBas && e.uGaucheHaut == e.uDroiteHaut) {
            KOR_SET_BUG(235, kClasse);
            continue;
        }
        const Point3 coins[4] = {Point3(e.uGaucheBas, vBas, 0), Point3(e.uDroiteBas, vBas, 0),
                                 Point3(e.uDroiteHaut, vHaut, 0), Point3(e.uGaucheHaut, vHaut, 0)};
        // The sub-facet as the intersection of the inner sides of its edges.
        CoupSegE dedans;
        dedans.Init(kVI);
        for (int32_t j = 0; j < 4; ++j) {
            const Point3& a = coins[j];
            const Point3& b = coins[(j + 1) % 4];
            if (a == b) {
                // A corner where the sub-facet narrows to a point: no edge there.
                KOR_SET_BUG(236, kClasse);
                continue;
            }
            LPlan plan;
            plan.Init(a, b, vertical);
            int16_t s = plan.Sens(coins[(j + 2) % 4]);
            // Turns the plane so that the opposite corners are on its visible side. The second
            // test serves triangles: if corners 0 and 1 coincide, the edge from 3 to 0 has corner
            // 1 on it, the sign is 0 and corner 2 decides.
            if (s == -1 || (s == 0 && plan.Sens(coins[(j + 3) % 4]) == -1)) plan.Inverser();
            plan.AjusterVI(a);
            plan.AjusterVI(b);
            CoupSeg coupe;
            coupe.InitCoup(p0, p1, plan);
            // Adding by '__CA' lets hidden win, so dedans keeps only what all edges so far leave
            // visible; the '__VI' addition into out below is the union.
            dedans.AjouterPA(coupe, kCA);
        }
        out.AjouterPA(dedans, kVI);
    }
}

// ---- Combining ----

void CoupFac::AjouterPA(const CoupFac& other, int32_t code) {
    int32_t d = other.VisibleGlobal();
    int32_t e = VisibleGlobal();
    if (d == code || e == code) {
        Init(code);
        return;
    }
    if (d != kPA) return; // other is wholly the opposite
    if (e != kPA) {
        Init(other);
        return;
    }
    GereFusion(*this, other, code);
}

// The separate result lets a or b be this very cut, and Init then moves a long list to the pool.
// The temporary takes about 32 KB of stack.
void CoupFac::GereFusion(const CoupFac& a, const CoupFac& b, int32_t code) {
    CoupFacE4 resultat;
    resultat.Fusion(a, b, code);
    Init(resultat);
}

// The answer may point into local, so local must live as long as the view is used. An '__ND'
// operand is written as hidden.
const DecoupFac& CoupFac::Operande(const CoupFac& cut, CoupFac& local) {
    const CoupFac& source = cut.Lire();
    if (source.fEtat == kPA) return source.fDecoup;
    local.fDecoup.SetPA(source.fEtat == kVI ? kVI : kCA);
    return local.fDecoup;
}

void CoupFac::FusionGenerale(const CoupFac& a, const CoupFac& b, int32_t code, bool concave) {
    CoupFac localA, localB;
    const DecoupFac& da = Operande(a, localA);
    const DecoupFac& db = Operande(b, localB);
    // The address tests catch operands held in this record, the other two those held in its pool
    // element, which Liberer would release. The recursion stops after one level because the fresh
    // temporary holds neither operand.
    if (&da == &fDecoup || &db == &fDecoup || EstMonSurplu(a.Lire()) || EstMonSurplu(b.Lire())) {
        // This cut is one of the operands: merge into a temporary, then copy.
        CoupFacE4 resultat;
        resultat.FusionGenerale(a, b, code, concave);
        Init(resultat);
        return;
    }
    // This path writes straight into this record's entries and does not turn to the pool, so the
    // target needs room for the merged list.
    Liberer();
    fEtat = kPA;
    if (concave)
        fDecoup.FusionConcave(da, db);
    else
        fDecoup.Fusion(da, db, code);
}

void CoupFac::Fusion(const CoupFac& a, const CoupFac& b, int32_t code) {
    FusionGenerale(a, b, code, false);
}

void CoupFac::FusionConcave(const CoupFac& a, const CoupFac& b) {
    // The code is not used when concave is true, hence the 0.
    FusionGenerale(a, b, 0, true);
}

void CoupFac::AjouterConcave(const CoupFac& other) {
    int32_t d = other.VisibleGlobal();
    if (d == kCA) return;
    if (d == kVI) {
        Inverser();
        return;
    }
    if (d != kPA) return;
    int32_t e = VisibleGlobal();
    if (e == kCA) {
        Init(other);
    } else if (e == kVI) {
        Init(other);
        // Exclusive or with a wholly visible cut is the complement of other. Init has made a
        // separate copy, so other itself is not inverted.
        Inverser();
    } else {
        CoupFacE4 resultat;
        resultat.FusionConcave(*this, other);
        Init(resultat);
    }
}

// A whole cut changes only its state; a ribbon written earlier by SetPA keeps the old code until
// SetPA runs again. An '__ND' cut stays as it is.
void CoupFac::Inverser() {
    CoupFac* c = Cible();
    if (!c) return;
    if (c->fEtat == kVI)
        c->fEtat = kCA;
    else if (c->fEtat == kCA)
        c->fEtat = kVI;
    else if (c->fEtat == kPA)
        c->fDecoup.Inverser();
}

void CoupFac::Simplifier() {
    CoupFac* c = Cible();
    if (!c || c->fEtat != kPA) return;
    // The second round works on the list the first one left, where merged ribbons may allow
    // further merging.
    for (int32_t k = 0; k < 2; ++k) {
        c->fDecoup.SimplifierM();
        c->fDecoup.SimplifierR();
    }
}

void CoupFac::EnleveAutourDe(int32_t u, int32_t v) {
    CoupFac* c = Cible();
    if (!c) return;
    if (c->fEtat == kND) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    // Whole cuts are left as they are, being a single region already.
    if (c->fEtat == kPA) c->fDecoup.EnleveAutourDe(u, v);
}
