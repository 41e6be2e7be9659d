#include "elements/building/Bloc.h"

#include "drawing/ProcDessin.h"
#include "elements/building/BatimentServices.h"
#include "elements/building/DialoguesBatiment.h"
#include "elements/building/Ouv.h"
#include "foundation/Envelope.h"
#include "foundation/TKorFile.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/EqPers.h"
#include "hidden/PFace4.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemRelation.h"
#include "model/elements/Section.h"
#include "model/services/BlocServices.h"
#include "model/services/TraceServices.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PreferenceApp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// The visible-edge order: bottom edges (bits 0-3), top edges (bits 8-11), then the verticals
// (bits 4-7), each as its two corners in point numbering.
struct AreteVisible {
    uint32_t bit;
    uint32_t debut;
    uint32_t fin;
};
constexpr AreteVisible kOrdreAretes[BlocGeo::kNbAretes] = {
    {0, 0, 1},  {1, 1, 2},  {2, 2, 3}, {3, 3, 0}, {8, 4, 5}, {9, 5, 6},
    {10, 6, 7}, {11, 7, 4}, {4, 0, 4}, {5, 1, 5}, {6, 2, 6}, {7, 3, 7}};

} // namespace

Bloc::Bloc() {
    SetTaille(sizeof(Bloc));
}

Bloc::Bloc(const XPoint3& a, const XPoint3& b) : Bloc() {
    ptBas[0] = XPoint3(a.x, a.y, a.z);
    ptBas[1] = XPoint3(a.x, b.y, a.z);
    ptBas[2] = XPoint3(b.x, b.y, a.z);
    ptBas[3] = XPoint3(b.x, a.y, a.z);
    for (int i = 0; i < 4; ++i)
        ptHaut[i] = XPoint3(ptBas[i].x, ptBas[i].y, b.z);
}

void Bloc::IBloc(BaseDD* base, BlocParam* p) {
    IElemBase(base, p);
    if (p) SetFlag(kSansFaces, p->fFlagBloc);
}

void Bloc::IBloc(const XPoint3* bas, const XPoint3* haut, BaseDD* base, ElemParam* p,
                 int32_t param) {
    IElement3D(base, p);
    SetPtBasHaut(bas, haut);
    paramBloc = param;
    visibilite = kVisibiliteInit;
}

void Bloc::IBloc(const Bloc& other) {
    BlocGeo::operator=(other);
    paramBloc = other.paramBloc;
    SetIndexGL(0);
    SetIndexGreenGL(0);
    visibilite = kVisibiliteInit;
}

// ---- Edge visibility

uint32_t Bloc::AretesFace(int16_t face) {
    if (face >= 0 && face < 4) {
        const uint32_t next = uint32_t((face + 1) & 3);
        return (1u << face) | (0x100u << face) | (0x10u << face) | (0x10u << next);
    }
    if (face == 4) return kAretesBas;
    if (face == 5) return kAretesHaut;
    return 0;
}

int32_t Bloc::GetSegIndiceVisibles(uint32_t* first, uint32_t* second) const {
    int32_t n = 0;
    for (const AreteVisible& a : kOrdreAretes) {
        if (!(visibilite & (1u << a.bit))) continue;
        first[n] = a.debut;
        second[n] = a.fin;
        ++n;
    }
    return n;
}

int32_t Bloc::GetSegIndice(uint32_t* first, uint32_t* second) {
    return GetSegIndiceVisibles(first, second);
}

// ---- The cut by the work plane

namespace {

// How far from a face's plane a segment may lie and still count as lying on it: the T-joined end
// lies on the other block's face, and the mouth on the end.
constexpr double kDansBloc = 1.0;

// The part [t0, t1] of the segment a -> b (t from 0 to 1) that lies within the block, or false
// when none does (or the block is flat). A face whose plane the segment lies on bounds nothing;
// the other faces cut it where it crosses their planes.
bool PartDansBloc(const BlocGeo& bloc, const XPoint3& a, const XPoint3& b, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    for (int32_t f = 0; f < 6; ++f) {
        XPlan plan;
        bloc.GetPlanConst(plan, f);
        if (plan.EstVide()) return false;
        // Outward normals: within the block, every face's value is at most 0.
        const double da = plan.DistanceAlgebrique(a);
        const double db = plan.DistanceAlgebrique(b);
        if (std::fabs(da) <= kDansBloc && std::fabs(db) <= kDansBloc) continue;
        if (da > 0 && db > 0) return false;
        if (da <= 0 && db <= 0) continue;
        const double t = da / (da - db);
        if (da > 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

// The lowest and highest corners of a block, coordinate by coordinate.
void Boite(const BlocGeo& bloc, XPoint3& min, XPoint3& max) {
    XPoint3 bas[4];
    XPoint3 haut[4];
    bloc.GetPtBasHaut(bas, haut);
    min = max = bas[0];
    for (const XPoint3* coins : {bas, haut})
        for (int32_t i = 0; i < 4; ++i) {
            const XPoint3& c = coins[i];
            min = XPoint3(std::min(min.x, c.x), std::min(min.y, c.y), std::min(min.z, c.z));
            max = XPoint3(std::max(max.x, c.x), std::max(max.y, c.y), std::max(max.z, c.z));
        }
}

// Takes out of the cut segments on the side faces (0 to 3) of a block whose centre is given the
// part that lies on a side face of the other block, within it, the block standing on the outer
// side of that face: the mouth where one wall stops on the other. A segment that lies there
// whole with its ends on the other block's two sides next to that face (a mitre, or walls of
// one section end to end) is kept: it is a joint between the two, not a mouth. The pieces that
// a segment leaves after the mouth go to the end.
int32_t Evider(ElemSec* segs, int32_t n, int32_t capacity, const XPoint3& centre,
               const BlocGeo& autre) {
    XPlan plans[4];
    for (int32_t f = 0; f < 4; ++f) {
        autre.GetPlanConst(plans[f], f);
        if (plans[f].EstVide()) return n;
    }
    auto sur = [](const XPlan& plan, const XPoint3& p) {
        return std::fabs(plan.DistanceAlgebrique(p)) <= kDansBloc;
    };
    for (int32_t g = 0; g < 4; ++g) {
        const XPlan& plan = plans[g];
        if (plan.DistanceAlgebrique(centre) <= kDansBloc) continue;
        const XPlan& cote1 = plans[(g + 1) % 4];
        const XPlan& cote3 = plans[(g + 3) % 4];
        // The segments before limite are those to look at (not the pieces added).
        int32_t limite = n;
        for (int32_t k = 0; k < limite;) {
            ElemSec& s = segs[k];
            double t0 = 0, t1 = 0;
            if (s.face < 0 || s.face > 3 || !sur(plan, s.debut) || !sur(plan, s.fin) ||
                !PartDansBloc(autre, s.debut, s.fin, t0, t1)) {
                ++k;
                continue;
            }
            const XVecteur3 ab = s.fin - s.debut;
            const double longueur = ab.Norme();
            // The pieces left either side, each when longer than the tolerance.
            const bool avantReste = t0 * longueur > kDansBloc;
            const bool apresReste = (1 - t1) * longueur > kDansBloc;
            if (!avantReste && !apresReste) {
                const bool joint = (sur(cote1, s.debut) || sur(cote3, s.debut)) &&
                                   (sur(cote1, s.fin) || sur(cote3, s.fin));
                if (joint) {
                    ++k;
                    continue;
                }
                // The end of a wall that stops on the other's face: the segment goes.
                std::copy(segs + k + 1, segs + n, segs + k);
                --n;
                --limite;
                continue;
            }
            const XPoint3 entree = s.debut + ab * t0;
            const XPoint3 sortie = s.debut + ab * t1;
            if (avantReste && apresReste) {
                if (n < capacity) {
                    segs[n].Init(sortie, s.fin, s.element, s.face);
                    ++n;
                    s.fin = entree;
                }
            } else if (avantReste) {
                s.fin = entree;
            } else {
                s.debut = sortie;
            }
            ++k;
        }
    }
    return n;
}

} // namespace

namespace {

// The boxes of the blocks of one base on a grid of square cells in x and y, so that the blocks
// touching one block are found among its neighbours instead of the whole base (a plan asks it for
// every block it draws, at every redraw). Each block's neighbours by their boxes are looked for
// once and kept until the grid is made again; whether they are drawn (their flags, which a layer
// shown or the view's clip changes without modifying the base) is read at each question. Made
// again when the base has been modified, regenerated or had its element list replaced since, when
// another base asks, or when a base was destroyed (another may have taken its address).
class GrilleBlocs {
public:
    struct Entree {
        XPoint3 min, max;
        uint32_t id;
    };

    void Preparer(BaseDD* base) {
        const int32_t compte = base->ModifiedCount();
        const uint32_t nb = base->GetNbElem();
        const uint32_t detruites = BaseDD::NbDetruites();
        const uint32_t structure = base->GetStructure();
        const uint32_t regenerations = base->GetNbRegenerations();
        if (base == fBase && compte == fCompte && nb == fNbElem && detruites == fDetruites &&
            structure == fStructure && regenerations == fRegenerations)
            return;
        fBase = base;
        fCompte = compte;
        fNbElem = nb;
        fDetruites = detruites;
        fStructure = structure;
        fRegenerations = regenerations;
        fEntrees.clear();
        fCellules.clear();
        fGrands.clear();
        fIndices.assign(size_t(nb) + 1, kAucune);
        fVoisins.clear();
        // Every block, drawn or not: whether it is drawn is read at each question.
        double etendue = 0;
        for (uint32_t id = 1; id <= nb; ++id) {
            ElemBase* e = base->GetElem(id);
            if (!e || e->GetType() != Bloc::kType) continue;
            const auto* bloc = dynamic_cast<const Bloc*>(e);
            if (!bloc) continue;
            Entree entree{};
            entree.id = id;
            Boite(*bloc, entree.min, entree.max);
            etendue += std::max(entree.max.x - entree.min.x, entree.max.y - entree.min.y);
            fIndices[id] = uint32_t(fEntrees.size());
            fEntrees.push_back(entree);
        }
        fVoisinsDebut.assign(fEntrees.size(), kAucune);
        fVoisinsFin.assign(fEntrees.size(), kAucune);
        fVus.assign(fEntrees.size(), 0u);
        fPassage = 0;
        if (fEntrees.empty()) return;
        // Cells about twice a block's mean extent: a block spans few cells, a cell holds few.
        fCote = std::max(2 * etendue / double(fEntrees.size()), 1000.0);
        for (uint32_t i = 0; i < fEntrees.size(); ++i) {
            const Entree& e = fEntrees[i];
            const int64_t x0 = Cellule(e.min.x - kDansBloc), x1 = Cellule(e.max.x + kDansBloc);
            const int64_t y0 = Cellule(e.min.y - kDansBloc), y1 = Cellule(e.max.y + kDansBloc);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellules) {
                fGrands.push_back(i);
                continue;
            }
            for (int64_t x = x0; x <= x1; ++x)
                for (int64_t y = y0; y <= y1; ++y)
                    fCellules[Cle(x, y)].push_back(i);
        }
    }

    // The entries whose box comes within kDansBloc of [min, max], each once, but the one of id
    // (0 for none).
    template <class Fn> void Voisins(const XPoint3& min, const XPoint3& max, uint32_t id, Fn fn) {
        if (++fPassage == 0) {
            std::fill(fVus.begin(), fVus.end(), 0u);
            fPassage = 1;
        }
        auto essayer = [&](uint32_t i) {
            const Entree& e = fEntrees[i];
            if (e.id == id || fVus[i] == fPassage) return;
            fVus[i] = fPassage;
            if (e.min.x > max.x + kDansBloc || e.max.x < min.x - kDansBloc ||
                e.min.y > max.y + kDansBloc || e.max.y < min.y - kDansBloc ||
                e.min.z > max.z + kDansBloc || e.max.z < min.z - kDansBloc)
                return;
            fn(e);
        };
        for (uint32_t i : fGrands)
            essayer(i);
        if (fEntrees.empty()) return;
        const int64_t x0 = Cellule(min.x - kDansBloc), x1 = Cellule(max.x + kDansBloc);
        const int64_t y0 = Cellule(min.y - kDansBloc), y1 = Cellule(max.y + kDansBloc);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellules) {
            for (uint32_t i = 0; i < fEntrees.size(); ++i)
                essayer(i);
            return;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                const auto it = fCellules.find(Cle(x, y));
                if (it == fCellules.end()) continue;
                for (uint32_t i : it->second)
                    essayer(i);
            }
    }

    // The blocks (IDs, ascending) whose box comes within kDansBloc of the box of block id as the
    // grid holds it, found once per grid; false when the grid does not hold that block (not
    // in the base when the grid was made).
    bool VoisinsDe(uint32_t id, const uint32_t*& debut, const uint32_t*& fin) {
        if (id >= fIndices.size() || fIndices[id] == kAucune) return false;
        const uint32_t i = fIndices[id];
        if (fVoisinsDebut[i] == kAucune) {
            const Entree& e = fEntrees[i];
            const auto premier = fVoisins.size();
            Voisins(e.min, e.max, id, [&](const Entree& v) { fVoisins.push_back(v.id); });
            std::sort(fVoisins.begin() + std::ptrdiff_t(premier), fVoisins.end());
            fVoisinsDebut[i] = uint32_t(premier);
            fVoisinsFin[i] = uint32_t(fVoisins.size());
        }
        debut = fVoisins.data() + fVoisinsDebut[i];
        fin = fVoisins.data() + fVoisinsFin[i];
        return true;
    }

private:
    static constexpr int64_t kMaxCellules = 64;
    static constexpr uint32_t kAucune = UINT32_MAX;

    int64_t Cellule(double v) const { return int64_t(std::floor(v / fCote)); }
    static uint64_t Cle(int64_t x, int64_t y) {
        return (uint64_t(uint32_t(int32_t(x))) << 32) | uint64_t(uint32_t(int32_t(y)));
    }

    BaseDD* fBase = nullptr;
    int32_t fCompte = 0;
    uint32_t fNbElem = 0;
    uint32_t fDetruites = 0;
    uint32_t fStructure = 0;
    uint32_t fRegenerations = 0;
    double fCote = 1;
    std::vector<uint32_t> fIndices;      // by ID: the block's entry, kAucune for none
    std::vector<uint32_t> fVoisinsDebut; // by entry: its neighbours in fVoisins, once looked for
    std::vector<uint32_t> fVoisinsFin;
    std::vector<uint32_t> fVoisins;
    std::vector<Entree> fEntrees;
    std::unordered_map<uint64_t, std::vector<uint32_t>> fCellules;
    std::vector<uint32_t> fGrands; // entries spanning too many cells, tried by every query
    std::vector<uint32_t> fVus;    // the query that last tried each entry
    uint32_t fPassage = 0;
};

GrilleBlocs& Grille() {
    static GrilleBlocs grille;
    return grille;
}

} // namespace

int32_t Bloc::Touchants(uint32_t* ids, int32_t max) const {
    BaseDD* base = GetBase();
    if (!base) return 0;
    VerrouBase garde(base);
    GrilleBlocs& grille = Grille();
    grille.Preparer(base);
    // The grid was made at the base's last change (boxes included); the flags are read again,
    // as a layer shown or hidden, or the view's clip, does not modify the base.
    int32_t n = 0;
    auto garder = [&](uint32_t id) {
        if (n >= max) return;
        ElemBase* e = base->GetElem(id);
        if (!e || e == this || e->GetType() != kType || e->Is(kMort) || !e->Is(kTrace)) return;
        ids[n++] = id;
    };
    // The base's own block: its neighbours as the grid keeps them (in the order of the base, as
    // the blocks are drawn).
    const uint32_t id = GetID();
    const uint32_t *debut = nullptr, *fin = nullptr;
    if (id != 0 && base->GetElem(id) == this && grille.VoisinsDe(id, debut, fin)) {
        for (const uint32_t* v = debut; v != fin && n < max; ++v)
            garder(*v);
        return n;
    }
    // Any other (a copy, a block not in the base yet): looked for by its box now.
    XPoint3 min, max3;
    Boite(*this, min, max3);
    grille.Voisins(min, max3, 0, [&](const GrilleBlocs::Entree& entree) { garder(entree.id); });
    std::sort(ids, ids + n);
    return n;
}

int32_t Bloc::OuvrirBouches(ElemSec* segs, int32_t n, int32_t capacity, const uint32_t* touchants,
                            int32_t nbTouchants) const {
    BaseDD* base = GetBase();
    if (!base || n <= 0) return n;
    XPoint3 centre;
    GetPtConst(&centre, 26);
    VerrouBase garde(base);
    for (int32_t j = 0; j < nbTouchants; ++j)
        if (const auto* autre = dynamic_cast<const Bloc*>(base->GetElem(touchants[j])))
            n = Evider(segs, n, capacity, centre, *autre);
    return n;
}

int32_t Bloc::OuvrirBouches(ElemSec* segs, int32_t n, int32_t capacity) const {
    if (n <= 0) return n;
    uint32_t touchants[kMaxTouchants];
    const int32_t nb = Touchants(touchants, kMaxTouchants);
    return OuvrirBouches(segs, n, capacity, touchants, nb);
}

int32_t Bloc::CoupeFacesMaillees(const XPoint3& point, const XVecteur3& normal, ElemSec* segs,
                                 int32_t capacity) const {
    if (!segs || capacity <= 0) return 0;
    XPoint3 coins[8];
    GetPtBasHaut(coins, coins + 4);
    ElemSec coupe[Section::kNbFacesBloc];
    const int32_t n = Section::DuPlan(point, normal)
                          .Coupe(coins, coins + 4, GetID(), coupe, Section::kNbFacesBloc);
    int32_t m = 0;
    {
        VerrouBase garde(GetBase());
        for (int32_t k = 0; k < n && m < capacity; ++k)
            if (coupe[k].face >= 0 && coupe[k].face < 4 && GetEnfantMultiFace(coupe[k].face))
                segs[m++] = coupe[k];
    }
    return OuvrirBouches(segs, m, capacity);
}

// ---- Children

Ouv* Bloc::GetFirstOuverture() const {
    return dynamic_cast<Ouv*>(GetFirstEnfant(kTypeOuverture));
}

Ouv* Bloc::GetNextOuverture(const Ouv* opening) const {
    return dynamic_cast<Ouv*>(GetNextEnfant(opening, kTypeOuverture));
}

uint32_t Bloc::GetNbOuverture() const {
    VerrouBase garde(GetBase());
    uint32_t n = 0;
    uint32_t steps = GetPasMax();
    for (Ouv* e = GetFirstOuverture(); e && steps > 0; e = GetNextOuverture(e), --steps)
        ++n;
    return n;
}

ElemBase* Bloc::GetEnfantMultiFace(int32_t type) const {
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(kTypeMultiFace); e && steps > 0;
         e = GetNextEnfant(e, kTypeMultiFace), --steps) {
        if (gBlocServices->GetTypeMF(*e) == type) return e;
    }
    return nullptr;
}

int16_t Bloc::GetEnfantRaccord(int16_t face, ElemBase** join, uint8_t alsoMother) const {
    *join = nullptr;
    const uint32_t me = GetID();
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps) {
        *join = e;
        const uint32_t type = e->GetType();
        if (type != kTypeRaccordL && type != kTypeRaccordT && type != kTypeRaccordX) continue;
        const auto* r = dynamic_cast<const ElemRelation*>(e);
        if (!r) continue;
        const bool asFather = r->GetIDPere() == me && (r->GetFace1() & 0xFF) == face;
        const bool asMother = r->GetIDMere() == me && (r->GetFace2() & 0xFF) == face;
        if (asFather || (asMother && (type == kTypeRaccordL || alsoMother))) return int16_t(type);
    }
    return 0;
}

bool Bloc::ExisteEnfantRaccord0(int16_t face, const Bloc* other, int16_t otherFace) const {
    if (!other) return false;
    VerrouBase garde(GetBase());
    const uint32_t me = GetID();
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(kTypeRaccordX); e && steps > 0;
         e = GetNextEnfant(e, kTypeRaccordX), --steps) {
        const auto* r = dynamic_cast<const ElemRelation*>(e);
        if (r && r->GetIDPere() == me && r->GetFace1() == face &&
            r->GetIDMere() == other->GetID() && r->GetFace2() == otherFace)
            return true;
    }
    return false;
}

void Bloc::SetCouleur(uint32_t colour) {
    BlocGeo::SetCouleur(colour);
    VerrouBase garde(GetBase());
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(kTypeMultiFace); e && steps > 0;
         e = GetNextEnfant(e, kTypeMultiFace), --steps)
        e->SetCouleur(colour);
}

void Bloc::Ressuciter() {
    BlocGeo::Ressuciter();
    VerrouBase garde(GetBase());
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->Ressuciter();
}

// ---- Settings, picking

void Bloc::GetVElemParam(ElemParam* p) const {
    if (!p) return;
    if (p->GetKind() == ElemParam::kBlocParam) {
        auto* settings = static_cast<BlocParam*>(p);
        settings->fBlocLong = paramBloc;
        settings->fHauteur.Set(GetHauteur());
        settings->fLongueur.Set(GetLongeur());
        settings->fLargeur.Set(GetLargeur());
        settings->fCouleur.Set(GetCouleur(1));
    }
    GetElemParam(p);
}

int16_t Bloc::CoinProche8(XPoint3* p) const {
    double best = kLoin;
    int16_t found = 0;
    for (uint32_t i = 0; i < 8; ++i) {
        XPoint3 c;
        GetPt8(&c, i);
        const double d = Distance(c, *p);
        if (d < best) {
            best = d;
            found = int16_t(i);
        }
    }
    return found;
}

uint32_t Bloc::CoinProche(XPoint3* p) {
    double best = kLoin;
    uint32_t found = 0;
    for (uint32_t n = 0; n < uint32_t(kNbPoints); ++n) {
        XPoint3 c;
        GetPtConst(&c, n);
        const double d = Distance(c, *p);
        if (d < best) {
            best = d;
            found = n;
        }
    }
    return found;
}

bool Bloc::IsIn(EqListe* masks) {
    EqPers* mask = masks ? masks->GetFirst() : nullptr;
    if (!mask) return false;
    XPoint3 b[4];
    XPoint3 h[4];
    GetPtBasHaut(b, h);
    int visibles = 0;
    for (int i = 0; i < 4; ++i) {
        if (mask->ExactVoirP(b[i]) == kVI) ++visibles;
        if (mask->ExactVoirP(h[i]) == kVI) ++visibles;
    }
    return visibles <= 4;
}

// ---- Drawing

void Bloc::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    if (Is(kSelection)) {
        gTraceServices->SelectPen(drawing, 0, 0, CouleurSelection());
        if (gTraceServices->IsProjVerticale(drawing) && gPref && gPref->fBoiteSelection)
            TraceEncombrement(drawing);
    }
    gTraceServices->DrawBloc(drawing, *this);
}

void Bloc::TraceFamille(TDessin* drawing) {
    if (!Is(kTrace)) return;
    if (gTraceServices->UseOpenGL(drawing)) {
        ProcDessin* visitor = gTraceServices->GetProcDessin(drawing);
        TraceGL(visitor);
        TraceGreenGL(visitor);
        return;
    }
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(GetBase());
    const uint32_t colour = GetCouleur(0);
    gTraceServices->SelectPen(drawing, 0, 0, colour);
    Trace(drawing);
    // A block without children (most walls) has no faces or openings to draw after it.
    if (GetIDFils() == 0) return;
    const int16_t previous = gTraceServices->SetModeFaces(drawing, 1);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(kTypeMultiFace); e && steps > 0;
         e = GetNextEnfant(e, kTypeMultiFace), --steps)
        e->Trace(drawing);
    gTraceServices->SetModeFaces(drawing, previous);
    steps = GetPasMax();
    for (Ouv* e = GetFirstOuverture(); e && steps > 0; e = GetNextOuverture(e), --steps) {
        gTraceServices->SelectPen(drawing, 0, 0, colour);
        e->TraceFamille(drawing);
    }
}

int32_t Bloc::DoTrace(ProcDessin& visitor) {
    if (Is(kSelection)) return BlocGeo::DoTrace(visitor);
    const bool sectionFirst = visitor.GreenFirst() != 0;
    if (sectionFirst) DoExplosionGreen(visitor);
    visitor.ActionPlume(0, 0, GetCouleur(visitor.couleurReelle), GetPattern());
    uint32_t first[kNbAretes];
    uint32_t second[kNbAretes];
    const int32_t n = GetSegIndiceVisibles(first, second);
    for (int32_t k = 0; k < n; ++k) {
        XPoint3 a, b;
        GetPt8(&a, first[k]);
        GetPt8(&b, second[k]);
        visitor.ActionSeg(a, b);
    }
    if (!sectionFirst) DoExplosionGreen(visitor);
    return 0;
}

int32_t Bloc::DoExplosion(ProcAction& visitor) {
    visitor.ActionPlume(uint32_t(int32_t(GetTexture())), uint32_t(int32_t(GetEpaisseur())),
                        GetCouleur(visitor.couleurReelle), GetPattern());
    int32_t code = gBatimentServices->DoSegFac34(*this, visitor);
    Descente descente;
    if (descente.TropProfond()) return code;
    VerrouBase garde(GetBase());
    uint32_t steps = GetPasMax();
    for (Ouv* e = GetFirstOuverture(); e && steps > 0; e = GetNextOuverture(e), --steps)
        code |= e->DoExplosion(visitor);
    return code;
}

int32_t Bloc::DoExplosionGreen(ProcDessin& visitor) {
    TDessin* drawing = visitor.GetDessin();
    if (!drawing) return 0;
    visitor.ActionPlume(0, 2, CouleurPlanTravail(), GetPattern());
    XPoint3 origin;
    XVecteur3 normal;
    XPlan plane;
    if (gTraceServices->GetPlanTravail(drawing, origin, normal)) plane.Init(origin, normal);
    gBatimentServices->DoGreenSegFac34(*this, visitor, plane);
    return 0;
}

// ---- Dialogs

bool Bloc::Edit3Z(TKorDoc* doc, int16_t corner1, int16_t corner2, int16_t corner3) {
    return gDialoguesBatiment->Edit3Z(*this, doc, corner1, corner2, corner3);
}

// ---- Record

OSErr Bloc::Read(TKorFile* file) {
    const OSErr err = BlocGeo::Read(file);
    int32_t param = 0;
    uint32_t bits = 0;
    const OSErr own = err ? err : file->LireChamps(param, bits);
    if (own == 0) {
        paramBloc = param;
        visibilite = bits;
    }
    return OrErr({err, own});
}

OSErr Bloc::Write(TKorFile* file) {
    const OSErr err = BlocGeo::Write(file);
    return OSErr(err | file->EcrireChamps(paramBloc, visibilite));
}

void Bloc::DoNeedDiskSpace(int32_t& total) const {
    BlocGeo::DoNeedDiskSpace(total);
    total += kDiskSize - BlocGeo::kDiskSize;
}

// ---- Picking

void Bloc::GetFacesVisee(PFace4* faces) const {
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    faces[0].Init(bas);
    for (int32_t v = 1; v <= 4; ++v)
        faces[v].Init(bas[v - 1], bas[v % 4], haut[v % 4], haut[v - 1]);
    faces[5].Init(haut);
}

bool Bloc::IsInSight(Viseur& sight) {
    PFace4 faces[6];
    GetFacesVisee(faces);
    return sight.IsInSightBloc(GetVolume(), faces);
}

XPoint3 Bloc::GetPointProche(Viseur& sight) {
    PFace4 faces[6];
    GetFacesVisee(faces);
    return sight.GetPointProcheBloc(faces);
}

double Bloc::DistanceOeil(Viseur& sight) {
    PFace4 faces[6];
    GetFacesVisee(faces);
    return sight.DistanceOeilBloc(faces);
}

double Bloc::DistanceLat(Viseur& sight) {
    PFace4 faces[6];
    GetFacesVisee(faces);
    return sight.DistanceLatBloc(faces);
}
