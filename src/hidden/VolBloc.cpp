/*
 * Holds a six-faced block, given by four bottom and four top corners, with its holes packed behind
 * it in the same buffer, and writes the planes that hide or clip into an EqListe. Init must run
 * first: it copies the corners and works out two reference points per face. Holes are then
 * appended one by one, and the mask methods read both. Masks that need no observer start from
 * Plans, which orients, adjusts and shifts the face planes; those that have one add planes through
 * the observer and the outline edges. Holes and section planes are taken out again in nested
 * sub-lists.
 */
#include "hidden/VolBloc.h"

#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/FonctionsPlan.h"
#include "hidden/PersFac.h"
#include "hidden/PersSur.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolTrou.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr const char* kClasse = "VolBloc";

// How the six face planes of a plane set are oriented, adjusted and shifted.
enum class Cote { kCach, kVisi };
enum class Ajuste { kAucun, kVIInt, kVIExt, kCAInt, kCAExt };

} // namespace

// The stored size and the granted room both start at the bare block. Holes need more room than
// that, granted through SetTaille, before NouveauTrou can place one.
VolBloc::VolBloc() {
    StockeTaille(EvalueTaille());
    SetTaille(EvalueTaille());
}

// Also the offset of the first hole: PourChaqueTrou starts reading right after this many bytes.
uint32_t VolBloc::EvalueTaille() {
    return Aligne(sizeof(VolBloc));
}

namespace {

// The reference points of the last block volume made on this thread, with the corners and the
// plane thickness they were made from. A block's volume is made several times in a row from the
// same corners (its volume, its masks, the masks that cut its own edges): the thickening, a
// function of those alone, is then copied instead of made again, to the same bits.
struct DernierVolume {
    // Stays false until a first thickening is stored, so that the starting content of the fields
    // is not taken for a match.
    bool valide = false;
    double ecart = 0;
    XPoint3 bas[4];
    XPoint3 haut[4];
    XPoint3 refInt[6];
    XPoint3 refExt[6];

    // Compares bits, not values, so 0.0 and -0.0 count as different and a copied result is the one
    // that would have been made. The thickness belongs to the key: changing XPlan::fEcart forces a
    // new thickening.
    bool Meme(const XPoint3* b, const XPoint3* h) const {
        return valide && std::memcmp(&ecart, &XPlan::fEcart, sizeof ecart) == 0 &&
               std::memcmp(bas, b, sizeof bas) == 0 && std::memcmp(haut, h, sizeof haut) == 0;
    }
};

// One copy per thread, so Init needs no lock. It remembers a single volume: two blocks made in
// turn from different corners recompute each time.
thread_local DernierVolume tDernierVolume;

} // namespace

// Face numbers used throughout: 0 is the face on fBas, 5 the face on fHaut, and 1 to 4 are the
// sides. Side k stands on corners k - 1 and k % 4, so side 1 joins corners 0 and 1 and side 4
// joins corners 3 and 0.
void VolBloc::Init(const XPoint3* bas, const XPoint3* haut) {
    for (int32_t i = 0; i < 4; ++i) {
        fBas[i] = bas[i];
        fHaut[i] = haut[i];
    }
    for (int32_t f = 0; f < 6; ++f)
        fFaceActive[f] = 1;
    DernierVolume& dernier = tDernierVolume;
    if (dernier.Meme(fBas, fHaut)) {
        for (int32_t f = 0; f < 6; ++f) {
            fRefInt[f] = dernier.refInt[f];
            fRefExt[f] = dernier.refExt[f];
        }
    } else {
        // Each start point is a corner of its own face: side 3 starts from fBas[2], side 4 from
        // fHaut[0]. A flat face keeps it, since Epaissir finds no corner to move to.
        const XPoint3 depart[6] = {fBas[0], fBas[0], fBas[1], fBas[2], fHaut[0], fHaut[0]};
        for (int32_t f = 0; f < 6; ++f) {
            fRefInt[f] = depart[f];
            fRefExt[f] = depart[f];
        }
        Epaissir(0, fBas, 4);
        // A side's plane is made from three corners. The fourth, fHaut[k % 4], lies off that plane
        // when the face is warped, and passing all four lets Epaissir take it into account.
        for (int32_t k = 1; k <= 4; ++k) {
            const XPoint3 coins[4] = {fBas[k - 1], fBas[k % 4], fHaut[k - 1], fHaut[k % 4]};
            Epaissir(k, coins, 4);
        }
        Epaissir(5, fHaut, 4);
        dernier.valide = true;
        dernier.ecart = XPlan::fEcart;
        for (int32_t i = 0; i < 4; ++i) {
            dernier.bas[i] = fBas[i];
            dernier.haut[i] = fHaut[i];
        }
        for (int32_t f = 0; f < 6; ++f) {
            dernier.refInt[f] = fRefInt[f];
            dernier.refExt[f] = fRefExt[f];
        }
    }
    // A count of zero drops the holes of an earlier Init. The cached size may still include them,
    // so it is forgotten in the same step.
    SetNb(0);
    OublieTaille();
}

void VolBloc::GetFace(XPlan& plan, int32_t face, XPoint3& opposite) const {
    // The one plane asked for, made as CalculFaceS makes it (the same three corners in the same
    // order, so the same plane to the bit): a block's thickening asks for each of its six faces.
    if (face == 0)
        plan.Init(fBas[0], fBas[1], fBas[2]);
    else if (face == 5)
        plan.Init(fHaut[0], fHaut[1], fHaut[2]);
    else
        plan.Init(fBas[face - 1], fBas[face % 4], fHaut[face - 1]);
    // A corner off the face, which tells the inner side from the outer. Side k takes fBas[(k + 1)
    // % 4]: side 1, on corners 0 and 1, takes corner 2, and side 4, on corners 3 and 0, takes
    // corner 1.
    if (face == 0)
        opposite = fHaut[0];
    else if (face == 5)
        opposite = fBas[0];
    else
        opposite = fBas[(face + 1) % 4];
}

// Finds how far the given points stray from the face's plane on either side. Two copies of the
// plane are turned opposite ways, one seeing outward and one seeing inward; a point that a copy
// sees becomes its new origin. The final origins become fRefExt and fRefInt.
void VolBloc::Epaissir(int32_t face, const XPoint3* points, int32_t n) {
    if (face < 0 || face > 5) return;
    XPlan plan;
    XPoint3 opposite;
    GetFace(plan, face, opposite);
    XPlan exterieur = plan;
    exterieur.MakeCach(opposite);
    XPlan interieur = plan;
    interieur.MakeVisi(opposite);
    // Starting from the stored reference points makes calls add up: a second call on the same face
    // extends the first one's result instead of replacing it.
    exterieur.AjusterCA(fRefExt[face]);
    interieur.AjusterCA(fRefInt[face]);
    // The thickness is added just when a point moved the plane. Otherwise the reference point must
    // stay as it was, or a flat face would grow for no reason.
    bool exterieurBouge = false;
    bool interieurBouge = false;
    for (int32_t i = 0; i < n; ++i) {
        const XPoint3& p = points[i];
        if (p.EstVide()) continue;
        // Tested against the plane as already moved, so a later point replaces the origin when it
        // lies further out still, and a nearer one changes nothing.
        if (exterieur.Voir(p) == kVI) {
            exterieur.SetOrigine(p);
            exterieurBouge = true;
        }
        if (interieur.Voir(p) == kVI) {
            interieur.SetOrigine(p);
            interieurBouge = true;
        }
    }
    if (interieurBouge) {
        interieur.EcarterP();
        fRefInt[face] = interieur.GetOrigine();
    }
    if (exterieurBouge) {
        exterieur.EcarterP();
        fRefExt[face] = exterieur.GetOrigine();
    }
}

// Read by CalculEqCS, which leaves the face out, and by MasqueFiltreRaccord, which keeps just such
// faces. The other masks ignore this flag.
void VolBloc::UnSetFace(int32_t face) {
    if (face >= 0 && face < 6) fFaceActive[face] = 0;
}

// Writes the corners in order around the face, so that neighbours in out share an edge. BorOuv
// relies on this when it joins coins[i] to coins[(i + 1) % 4]. Side 2 gives fBas[1], fBas[2],
// fHaut[2], fHaut[1].
void VolBloc::GetFace(XPoint3* out, int32_t face) const {
    if (face == 0 || face == 5) {
        const XPoint3* coins = face == 0 ? fBas : fHaut;
        for (int32_t i = 0; i < 4; ++i)
            out[i] = coins[i];
        return;
    }
    // A number outside the faces is brought to the nearest side rather than refused: -3 reads side
    // 1 and 9 reads side 4.
    const int32_t k = face < 1 ? 1 : (face > 4 ? 4 : face);
    out[0] = fBas[k - 1];
    out[1] = fBas[k % 4];
    out[2] = fHaut[k % 4];
    out[3] = fHaut[k - 1];
}

// Extends the numbering to section planes: face 6 is coupes[0] and face 7 is coupes[1]. For these,
// out receives a four-cornered face enclosing the cut through the block, not the exact cut, which
// may have more corners. When the answer is false, out must not be used.
bool VolBloc::GetFace(XPoint3* out, int32_t face, const XPlan* coupes, int32_t nbCoupes) const {
    if (face >= 0 && face < 6) {
        GetFace(out, face);
        return true;
    }
    if (face < 0 || face >= nbCoupes + 6) {
        KOR_SET_BUG(916, kClasse);
        return false;
    }
    if (face > 7) {
        KOR_SET_BUG(917, kClasse);
        return false;
    }
    const XPlan& plan = coupes[face - 6];
    // One slot for each of the block's twelve edges. The index advances on a hit alone, so a miss
    // leaves its slot to be reused by the next edge.
    XPoint3 points[12];
    int32_t n = 0;
    for (int32_t e = 0; e < 4; ++e) {
        const int32_t f = (e + 1) % 4;
        const XPoint3* aretes[3][2] = {
            {&fBas[e], &fBas[f]}, {&fBas[e], &fHaut[e]}, {&fHaut[e], &fHaut[f]}};
        for (const auto& a : aretes)
            if (plan.IntersecS(*a[0], *a[1], points[n])) ++n;
    }
    // Two points or fewer enclose no area, so there is no face to build.
    if (n <= 2) {
        KOR_SET_BUG(918, kClasse);
        return false;
    }
    // A plane touching the block along an edge or at a corner cuts no face, which is no fault.
    if (PositionsAuPlusDeux(points, n)) return false;
    if (!GetFaceEnglobante(plan, out, points, n)) {
        KOR_SET_BUG(919, kClasse);
        return false;
    }
    return true;
}

// Trims a surface by the block's own equation, holes included, as CalculAutoCache writes it; what
// PartVisible keeps is the part lying in the material.
void VolBloc::CoupeFace(PersSur& surface) const {
    constexpr uint32_t kOctets = 8192;
    // The list lives in this local buffer and takes its size from Init, so it is gone when the
    // method returns and surface must be done with it by then.
    alignas(8) std::array<unsigned char, kOctets> zone{};
    auto* liste = new (zone.data()) EqListe();
    liste->Init(kOctets, kCA);
    liste->AjouteFixe(kPA);
    CalculAutoCache(*liste);
    surface.PartVisible(*liste);
}

void VolBloc::CalculFaceS(XPlan* plans) const {
    CalculFaceS(fBas, fHaut, plans);
}

// The planes face whichever way their corner order gives. Orient them with MakeCachCentre or
// MakeVisiCentre before reading Voir as inside or outside.
void VolBloc::CalculFaceS(const XPoint3* bas, const XPoint3* haut, XPlan* plans) {
    plans[0].Init(bas[0], bas[1], bas[2]);
    for (int32_t k = 1; k <= 4; ++k)
        plans[k].Init(bas[k - 1], bas[k % 4], haut[k - 1]);
    plans[5].Init(haut[0], haut[1], haut[2]);
}

namespace {

// The corner on the far side of each face, for orienting the six planes together.
template <class F> void Opposes(const XPoint3* bas, const XPoint3* haut, F f) {
    // Must name the same corners as the GetFace overload that yields a plane; otherwise the
    // thickening and the masks would disagree on which side is inside.
    const XPoint3 opposes[6] = {haut[0], bas[2], bas[3], bas[0], bas[1], bas[0]};
    for (int32_t i = 0; i < 6; ++i)
        f(i, opposes[i]);
}

} // namespace

// Answers true when the block is thick enough and no corner sticks out of a face. With a thickness
// of 0.1, each far corner must be more than 0.2 from its face, and no corner may lie more than
// 0.025 outside one.
bool VolBloc::AretesEntieres(const XPoint3* bas, const XPoint3* haut) {
    const double ecart = XPlan::fEcart;
    if (!(ecart > 0)) return false;
    XPlan faces[6];
    CalculFaceS(bas, haut, faces);
    bool entieres = true;
    Opposes(bas, haut, [&](int32_t f, const XPoint3& oppose) {
        const XPlan& plan = faces[f];
        const double norme = plan.GetNormal().Norme();
        // Written as a negated comparison so that a NaN length is refused along with zero, before
        // anything is divided by it.
        if (!entieres || !(norme > 0)) {
            entieres = false;
            return;
        }
        const double dedans = (plan * oppose) / norme;
        if (!(std::fabs(dedans) > 2 * ecart)) {
            entieres = false;
            return;
        }
        // Turns the signed distance so that outward is positive. If the far corner lies at -3,
        // dehors is 1, and a corner at 0.02 counts as 0.02 outside.
        const double dehors = dedans < 0 ? 1 : -1;
        for (const XPoint3* coins : {bas, haut})
            for (int32_t i = 0; i < 4; ++i)
                if (!(dehors * (plan * coins[i]) / norme <= ecart / 4)) entieres = false;
    });
    return entieres;
}

// Puts the inside on the hidden side of each plane: a point seen by one of them is then outside
// the block, the reading IsIn and Silhouette depend on.
void VolBloc::MakeCachCentre(XPlan* plans) const {
    Opposes(fBas, fHaut, [&](int32_t i, const XPoint3& p) { plans[i].MakeCach(p); });
}

// The reverse orientation: the inside is on the visible side, as the lists filled through
// AjouteClip expect here.
void VolBloc::MakeVisiCentre(XPlan* plans) const {
    Opposes(fBas, fHaut, [&](int32_t i, const XPoint3& p) { plans[i].MakeVisi(p); });
}

namespace {

// The six face planes of a block oriented, adjusted to the reference points, then shifted by the
// tolerance (-1 backward, 0 not, n forward n times).
void Plans(const VolBloc& bloc, XPlan* plans, Cote cote, Ajuste ajuste, int decalage) {
    // The order matters: adjusting and shifting are relative to the side a plane faces, so
    // orientation comes first. In the callers below, planes with the inside hidden go to AjouteFac
    // and planes with the inside visible go to AjouteClip.
    bloc.CalculFaceS(plans);
    if (cote == Cote::kCach)
        bloc.MakeCachCentre(plans);
    else
        bloc.MakeVisiCentre(plans);
    for (int32_t i = 0; i < 6; ++i) {
        switch (ajuste) {
        case Ajuste::kAucun:
            break;
        case Ajuste::kVIInt:
            plans[i].AjusterVI(bloc.GetRefInt(i));
            break;
        case Ajuste::kVIExt:
            plans[i].AjusterVI(bloc.GetRefExt(i));
            break;
        case Ajuste::kCAInt:
            plans[i].AjusterCA(bloc.GetRefInt(i));
            break;
        case Ajuste::kCAExt:
            plans[i].AjusterCA(bloc.GetRefExt(i));
            break;
        }
    }
    for (int32_t i = 0; i < 6; ++i) {
        // A count of 2 shifts forward twice and 0 leaves the plane alone. A negative count gives a
        // single backward step, whatever its value.
        for (int k = 0; k < decalage; ++k)
            plans[i].EcarterP();
        if (decalage < 0) plans[i].EcarterM();
    }
}

} // namespace

void VolBloc::CalculFace(XPlan* plans) const {
    Plans(*this, plans, Cote::kCach, Ajuste::kVIInt, 0);
}

void VolBloc::CalculAntiFace(XPlan* plans) const {
    Plans(*this, plans, Cote::kVisi, Ajuste::kVIExt, 0);
}

// The planes IsTableau expects: inside hidden, adjusted to the inner reference points, then one
// step back.
void VolBloc::FaceTestTableaux(XPlan* plans) const {
    Plans(*this, plans, Cote::kCach, Ajuste::kVIInt, -1);
}

// Rejects the quad when a single face has all four of its points outside or nearly on it. This is
// a separation test, so true means "not ruled out": a quad passing diagonally off a corner, with
// no one face separating it, is accepted.
bool VolBloc::IsTableau(const XPlan* plans, const XPoint3* quad) {
    for (int32_t i = 0; i < 6; ++i) {
        bool dehors = true;
        for (int32_t k = 0; k < 4 && dehors; ++k)
            dehors = plans[i].ContientPresque(quad[k]) || plans[i].Voir(quad[k]) == kVI;
        if (dehors) return false;
    }
    return true;
}

// One plane that sees the point is enough to put it outside, so kVI is answered at once. Otherwise
// the answer is kPA on a face and kCA strictly inside. Holes are ignored here; IsInStone handles
// them.
int32_t VolBloc::IsIn(const XPoint3& p) const {
    XPlan plans[6];
    CalculFaceS(plans);
    MakeCachCentre(plans);
    bool surFace = false;
    for (const XPlan& plan : plans) {
        const int32_t code = plan.Voir(p);
        if (code == kVI) return kVI;
        if (code == kPA) surFace = true;
    }
    return surFace ? kPA : kCA;
}

// Refines IsIn with the holes: a point strictly inside a hole is outside the material and gives
// kVI, like a point outside the block. A point on a hole's surface gives kPA, unless another hole
// contains it.
int32_t VolBloc::IsInStone(const XPoint3& p) const {
    int32_t reponse = IsIn(p);
    if (reponse == kVI) return kVI;
    if (GetNb() == 0) {
        KOR_SET_BUG(418, kClasse);
        return reponse;
    }
    bool dansTrou = false;
    PourChaqueTrou([&](const VolTrou& trou) {
        if (dansTrou) return;
        const int32_t code = trou.IsIn(p);
        if (code == kCA) {
            dansTrou = true;
        } else if (code == kPA) {
            KOR_SET_BUG(419, kClasse);
            reponse = kPA;
        }
    });
    if (dansTrou) return kVI;
    KOR_SET_BUG(420, kClasse);
    return reponse;
}

// Walks the holes in the order they were added. They vary in size, so the next address comes from
// the hole itself; a hole with a wrong size would lead the walk astray for all that follow.
template <class F> void VolBloc::PourChaqueTrou(F f) const {
    const char* trou = GetSuite(EvalueTaille());
    for (int32_t i = 0; i < GetNb(); ++i) {
        const auto* t = std::launder(reinterpret_cast<const VolTrou*>(trou));
        f(*t);
        trou = t->GetSuivant();
    }
}

// Counts along the walk, so the cost grows with i. An index outside the holes present gives a null
// pointer.
const VolTrou* VolBloc::GetTrou(int32_t i) const {
    const VolTrou* trouve = nullptr;
    int32_t n = 0;
    PourChaqueTrou([&](const VolTrou& t) {
        if (n++ == i) trouve = &t;
    });
    return trouve;
}

// Builds a hole just past the last one, without counting it. It stays out of reach of
// PourChaqueTrou until AjouteLeSuivant. The callers pass their own codes, so a refusal shows which
// form of Ajoute it came from.
VolTrou* VolBloc::NouveauTrou(int32_t n, int32_t codeVide, int32_t codePlace) {
    if (EstVide()) {
        KOR_SET_BUG(codeVide, kClasse);
        return nullptr;
    }
    if (IsNotTailleDispo(VolTrou::EvalueTaille(n))) {
        KOR_SET_BUG(codePlace, kClasse);
        return nullptr;
    }
    auto* trou = new (GetSuivant()) VolTrou();
    // The hole is offered all the remaining room while it is being filled; AjouteLeSuivant then
    // checks the size it really took.
    trou->SetTaille(GetTailleDispo());
    return trou;
}

// The edges go in before the planes, and the hole is counted last, once complete. When the block
// is degenerate or the room is short, nothing is added.
void VolBloc::Ajoute(const XPlan* plans, const BipO* aretes, int32_t n) {
    VolTrou* trou = NouveauTrou(n, 381, 382);
    if (!trou) return;
    trou->Init(aretes, n);
    trou->SetTableaux(plans);
    AjouteLeSuivant();
}

void VolBloc::Ajoute(const XPlan* plans, int32_t areteInutile, const BipO* aretes, int32_t n) {
    VolTrou* trou = NouveauTrou(n, 385, 386);
    if (!trou) return;
    trou->Init(areteInutile, aretes, n);
    trou->SetTableaux(plans);
    AjouteLeSuivant();
}

void VolBloc::Ajoute(const XPlan* plans, const BipO* aretes, int32_t n, const PrmCoupe& coupe) {
    VolTrou* trou = NouveauTrou(n, 383, 384);
    if (!trou) return;
    trou->Init(aretes, n);
    trou->SetTableaux(plans, coupe);
    AjouteLeSuivant();
}

// GetSuivant must be read before the count changes, since it points to the hole just built. A hole
// larger than the room left is not counted, so the next one added is built over it.
void VolBloc::AjouteLeSuivant() {
    const auto* trou = std::launder(reinterpret_cast<const VolTrou*>(GetSuivant()));
    const uint32_t n = trou->GetTaille();
    if (n > GetTailleDispo()) {
        KOR_SET_BUG(387, kClasse);
        return;
    }
    // The cached size does not cover the new hole. Forgetting it makes the next hole start after
    // this one instead of on top of it.
    SetNb(GetNb() + 1);
    OublieTaille();
}

void VolBloc::CalculAntiEqSLarge(EqListe& liste) const {
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kVIExt, -1);
    liste.AjouteClip(6, plans);
}

// The block and its holes go into one sub-list, which is linked into the caller's list as the last
// step. The early returns leave that link out.
void VolBloc::CalculAntiEqLarge(EqListe& liste) const {
    if (EstVide()) {
        KOR_SET_BUG(396, kClasse);
        return;
    }
    EqListe* sous = liste.GetSGroupe(kCA, kPA);
    if (!sous) {
        KOR_SET_BUG(397, kClasse);
        return;
    }
    CalculAntiEqSLarge(*sous);
    PourChaqueTrou([&](const VolTrou& trou) { trou.CalculAntiEqLarge(*sous); });
    liste.AjouteLeSuivant();
}

// A block without holes needs no grouping and writes its six planes straight into the list. With
// holes, the planes and each hole's equation have to be weighed together, hence the sub-list.
void VolBloc::CalculAutoCache(EqListe& liste) const {
    if (EstVide()) {
        KOR_SET_BUG(561, kClasse);
        return;
    }
    XPlan plans[6];
    Plans(*this, plans, Cote::kCach, Ajuste::kCAExt, 0);
    if (GetNb() == 0) {
        liste.AjouteFac(6, plans);
        return;
    }
    EqListe* sous = liste.GetSGroupe(kVI, kPA);
    if (!sous) {
        KOR_SET_BUG(562, kClasse);
        return;
    }
    sous->AjouteFac(6, plans);
    PourChaqueTrou([&](const VolTrou& trou) { trou.GetEqTrou2(*sous); });
    liste.AjouteLeSuivant();
}

// Adds up the block and its holes and stores the total, which holds until OublieTaille is called.
uint32_t VolBloc::CalculTaille() const {
    uint32_t n = EvalueTaille();
    PourChaqueTrou([&](const VolTrou& trou) { n += trou.GetTaille(); });
    return StockeTaille(n);
}

uint32_t VolBloc::GetTailleMini() const {
    return EvalueTaille();
}

Envelope VolBloc::GetVolume() const {
    Envelope e;
    e.Init();
    MAJ(e);
    return e;
}

// The outer reference points are added to the corners because thickening can push a face past
// them; an envelope of corners alone could then be too small.
void VolBloc::MAJ(Envelope& boite) const {
    boite.Ajoute(4, fBas);
    boite.Ajoute(4, fHaut);
    boite.Ajoute(6, fRefExt);
}

// Compares each corner with its neighbour on the same level and with the one above or below it. A
// single edge of zero length makes the block empty, even if the rest encloses a volume.
bool VolBloc::EstVide() const {
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        if (fBas[i] == fHaut[i] || fHaut[i] == fHaut[j] || fBas[i] == fBas[j]) return true;
    }
    return false;
}

// Counts one share for the block and three for each hole: two holes add 6 times parTrou.
uint32_t VolBloc::GetTailleMasque() const {
    const uint32_t parTrou =
        EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(4);
    return EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(11) +
           uint32_t(GetNb()) * 3 * parTrou;
}

// ---- Stone clips

void VolBloc::CalculEqCS(EqListe& liste) const {
    // Faces switched off by UnSetFace are left out, so the clip is open on those sides and may
    // hold fewer than six planes.
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kAucun, 0);
    XPlan actifs[6];
    int32_t n = 0;
    for (int32_t i = 0; i < 6; ++i)
        if (fFaceActive[i]) actifs[n++] = plans[i];
    liste.AjouteClip(n, actifs);
}

void VolBloc::CalculEqC(EqListe& liste) const {
    // The holes write into the same list as the block, not into a sub-list, so the order is the
    // block first and then the holes as stored.
    CalculEqCS(liste);
    PourChaqueTrou([&](const VolTrou& trou) { trou.CalculEqCS(liste); });
}

void VolBloc::CalculEqCFiltre(EqListe& liste) const {
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kAucun, -1);
    liste.AjouteClip(6, plans);
}

// ---- Masks of the block's own drawing and filters

namespace {

// The planes of the faces given, in that order.
template <size_t N>
void Choix(const XPlan* plans, const std::array<int32_t, N>& faces, XPlan* out) {
    for (size_t i = 0; i < N; ++i)
        out[i] = plans[faces[i]];
}

} // namespace

void VolBloc::CalculCacheExt(EqListe& liste) const {
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kVIExt, -1);
    liste.AjouteClip(6, plans);
}

void VolBloc::CalculCacheFaces(EqListe& liste) const {
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kCAInt, 1);
    liste.AjouteClip(6, plans);
}

// Writes three clips, each made of four faces that leave one opposite pair open, so together they
// reach along the block's three directions.
void VolBloc::CalculCacheAretes(EqListe& liste) const {
    EqListe* sous = liste.GetSGroupe(kVI, kPA);
    if (!sous) {
        KOR_SET_BUG(650, kClasse);
        return;
    }
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kCAInt, 1);
    // {0, 5, 1, 3} is closed by fBas, fHaut and sides 1 and 3 and open through sides 2 and 4; {1,
    // 2, 3, 4} is open through faces 0 and 5.
    constexpr std::array<std::array<int32_t, 4>, 3> kTubes = {
        {{0, 5, 1, 3}, {0, 5, 2, 4}, {1, 2, 3, 4}}};
    for (const auto& tube : kTubes) {
        XPlan quatre[4];
        Choix(plans, tube, quatre);
        sous->AjouteClip(4, quatre);
    }
    liste.AjouteLeSuivant();
}

void VolBloc::CalculAirBag(EqListe& liste) const {
    XPlan plans[6];
    Plans(*this, plans, Cote::kCach, Ajuste::kVIExt, 1);
    liste.AjouteFac(6, plans);
}

// Same planes as CalculAirBag with one more step forward, so the two volumes stay a thickness
// apart.
void VolBloc::CalculBigAirBag(EqListe& liste) const {
    XPlan plans[6];
    Plans(*this, plans, Cote::kCach, Ajuste::kVIExt, 2);
    liste.AjouteFac(6, plans);
}

void VolBloc::CalculMasqueFiltre(EqListe* liste) const {
    if (!liste) return;
    if (EstVide()) {
        KOR_SET_BUG(405, kClasse);
        return;
    }
    XPlan plans[6];
    Plans(*this, plans, Cote::kCach, Ajuste::kVIInt, -1);
    // The planes are flipped after they were adjusted and shifted with the inside hidden. Asking
    // Plans for the visible side directly would make the adjustment and the shift act the other
    // way.
    MakeVisiCentre(plans);
    liste->AjouteClip(6, plans);
}

// Works on the faces switched off by UnSetFace and no others. When all six are on, the list is
// left untouched.
void VolBloc::MasqueFiltreRaccord(EqListe* liste) const {
    if (!liste) return;
    if (EstVide()) {
        KOR_SET_BUG(404, kClasse);
        return;
    }
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kVIInt, 1);
    XPlan absentes[6];
    int32_t n = 0;
    for (int32_t i = 0; i < 6; ++i)
        if (!fFaceActive[i]) absentes[n++] = plans[i];
    if (n > 0) liste->AjouteClip(n, absentes);
}

// Keeps four faces and drops the opposite pair the mode runs through: modes 1 and 3 drop sides 2
// and 4, modes 0 and 2 drop sides 1 and 3, modes 4 and 5 drop faces 0 and 5. Any other mode adds
// nothing.
void VolBloc::CalculEqTS(EqListe& liste, int16_t mode) const {
    std::array<int32_t, 4> faces{};
    if (mode == 1 || mode == 3)
        faces = {0, 5, 1, 3};
    else if (mode == 0 || mode == 2)
        faces = {0, 5, 2, 4};
    else if (mode == 4 || mode == 5)
        faces = {1, 2, 3, 4};
    else
        return;
    XPlan plans[6];
    Plans(*this, plans, Cote::kCach, Ajuste::kCAExt, 1);
    XPlan quatre[4];
    Choix(plans, faces, quatre);
    liste.AjouteFac(4, quatre);
}

void VolBloc::CalculEqT(EqListe& liste, int16_t mode) const {
    if (EstVide()) {
        KOR_SET_BUG(392, kClasse);
        return;
    }
    EqListe* sous = liste.GetSGroupe(kVI, kPA);
    if (!sous) {
        KOR_SET_BUG(393, kClasse);
        return;
    }
    CalculEqTS(*sous, mode);
    liste.AjouteLeSuivant();
}

// ---- Sight masks

namespace {

// Whatever is not kVI gives kVI, kPA included, so PlansVue sets kPA aside before calling it.
int32_t Contraire(int32_t code) {
    return code == kVI ? kCA : kVI;
}

// The side face before side face k (1 to 4): face 4 before face 1.
int32_t FaceAvant(int32_t k) {
    return k == 1 ? 4 : k - 1;
}

// Writes plan at out[n] while the bound allows; answers false past it.
bool Range(XPlan* out, int32_t& n, const XPlan& plan) {
    if (n >= VolBloc::kMaxPlansVue) return false;
    out[n++] = plan;
    return true;
}

} // namespace

// Builds the region seen from obs past the block: the face planes that do not have obs on their
// inner side, then a plane through obs for each outline edge. Returns the number written, or -1
// when kMaxPlansVue would be passed. The anti form uses the reverse orientation and the outer
// reference points.
int32_t VolBloc::PlansVue(XPlan* out, const PVec3& obs, bool anti) const {
    XPlan plans[6];
    if (anti)
        Plans(*this, plans, Cote::kVisi, Ajuste::kVIExt, 0);
    else
        Plans(*this, plans, Cote::kCach, Ajuste::kVIInt, 0);
    int32_t c[6];
    for (int32_t i = 0; i < 6; ++i)
        c[i] = plans[i].Voir(obs);
    const int32_t exclu = anti ? kVI : kCA;
    const int32_t code = anti ? kVI : kCA;
    int32_t n = 0;
    // An observer lying exactly in a face's plane gives kPA, which differs from exclu, so that
    // plane is kept.
    for (int32_t i = 0; i < 6; ++i)
        if (c[i] != exclu && !Range(out, n, plans[i])) return -1;
    for (int32_t d = 0; d < 4; ++d) {
        const int32_t k = d + 1;
        const int32_t e = c[k];
        // A side seen edge-on has no opposite code, so no outline plane is sought from it; the
        // edges it shares yield none either.
        if (e == kPA) continue;
        const int32_t o = Contraire(e);
        XPlan plan;
        // An edge belongs to the outline when its two faces have opposite codes. Each side looks
        // at its edge with face 0, with the side before it and with face 5, so the twelve edges
        // are each met once. The two far corners passed along set which way the new plane faces.
        if (c[0] == o) {
            plan.Init(fBas[d], fBas[(d + 1) % 4], obs, fHaut[(d + 2) % 4], fHaut[(d + 3) % 4],
                      code);
            if (!Range(out, n, plan)) return -1;
        }
        if (c[FaceAvant(k)] == o) {
            plan.Init(fBas[d], fHaut[d], obs, fBas[(d + 2) % 4], fHaut[(d + 2) % 4], code);
            if (!Range(out, n, plan)) return -1;
        }
        if (c[5] == o) {
            plan.Init(fHaut[d], fHaut[(d + 1) % 4], obs, fBas[(d + 2) % 4], fBas[(d + 3) % 4],
                      code);
            if (!Range(out, n, plan)) return -1;
        }
    }
    return n;
}

void VolBloc::CalculVEq(EqListe& liste, const PVec3& obs) const {
    XPlan plans[kMaxPlansVue];
    const int32_t n = PlansVue(plans, obs, false);
    if (n < 0) {
        KOR_SET_BUG(390, kClasse);
        return;
    }
    liste.AjouteFac(n, plans);
}

void VolBloc::CalculAntiEqS(EqListe& liste, const PVec3& obs) const {
    XPlan plans[kMaxPlansVue];
    const int32_t n = PlansVue(plans, obs, true);
    if (n < 0) {
        KOR_SET_BUG(390, kClasse);
        return;
    }
    liste.AjouteClip(n, plans);
}

void VolBloc::CalculEqV(EqListe& liste, const PVec3& obs) const {
    if (EstVide()) {
        KOR_SET_BUG(388, kClasse);
        return;
    }
    if (GetNb() == 0) {
        CalculVEq(liste, obs);
        return;
    }
    // With holes: what the sight volume hides, unless seen through a hole's prism.
    EqListe* sous = liste.GetSGroupe(kVI, kPA);
    if (!sous) {
        KOR_SET_BUG(389, kClasse);
        return;
    }
    // The sight volume goes in before the holes, which are written next to it in the same
    // sub-list, and the caller's list is linked last.
    CalculVEq(*sous, obs);
    PourChaqueTrou([&](const VolTrou& trou) { trou.CalculEqLarge(*sous, obs, *this); });
    liste.AjouteLeSuivant();
}

void VolBloc::CalculAntiEq(EqListe& liste, const PVec3& obs) const {
    if (EstVide()) {
        KOR_SET_BUG(394, kClasse);
        return;
    }
    EqListe* sous = liste.GetSGroupe(kCA, kPA);
    if (!sous) {
        KOR_SET_BUG(395, kClasse);
        return;
    }
    CalculAntiEqS(*sous, obs);
    PourChaqueTrou([&](const VolTrou& trou) { trou.CalculAntiEqu(*sous, obs, *this); });
    liste.AjouteLeSuivant();
}

// ---- The masks of a computation

void VolBloc::BorLat(XPlan& plan, const PrmPers& pers, const XPoint3& a, const XPoint3& b,
                     const XPoint3& r1, const XPoint3& r2) {
    // The plane is oriented and shifted while the block is on its hidden side, then flipped if the
    // outside is to be hidden. Flipping first would turn the inner and outer shifts round.
    plan.Init(a, b, pers.GetObs());
    plan.Orienter(r1, kCA);
    plan.Orienter(r2, kCA);
    if (pers.IsBordInt()) plan.EcarterM();
    if (pers.IsBordExt()) plan.EcarterP();
    if (pers.IsCacheExt()) plan.Inverser();
}

// Fills out with the faces turned to the observer and a plane for each outline edge. Facing side 1
// alone gives 5 planes: that face and its four edges. Returns 0 for an empty block or an eye in
// the material, -1 for an eye in an opening, -2 when kMaxPlansVue is passed. With enveloppe set,
// holes are ignored and -1 does not occur.
int32_t VolBloc::Silhouette(PrmPers& pers, XPlan* out, bool enveloppe) const {
    if (EstVide()) {
        KOR_SET_BUG(402, kClasse);
        return 0;
    }
    const PVec3 obs = pers.GetObs();
    XPlan plans[6];
    CalculFaceS(plans);
    MakeCachCentre(plans);
    // Taken on the bare face planes, before any shift, so that moving a plane by the thickness
    // cannot change which faces count as seen.
    int32_t c[6];
    for (int32_t i = 0; i < 6; ++i)
        c[i] = plans[i].Voir(obs);
    for (int32_t i = 0; i < 6; ++i) {
        if (pers.IsFaceInt()) {
            plans[i].AjusterVI(fRefInt[i]);
            plans[i].EcarterM();
        } else if (pers.IsFaceExt()) {
            plans[i].AjusterVI(fRefExt[i]);
            plans[i].EcarterP();
        }
    }
    if (pers.IsCacheExt()) MakeVisiCentre(plans);
    int32_t n = 0;
    for (int32_t i = 0; i < 6; ++i)
        if (c[i] == kVI) out[n++] = plans[i];
    // No face sees the observer, so a point observer is inside the block or on its surface.
    // IsInStone then separates an opening from the material, and the latter is noted in pers.
    if (n == 0) {
        if (obs.IsPoint()) {
            if (!enveloppe) {
                if (IsInStone(obs.GetPoint()) == kVI) return -1;
                pers.SetObsInStone();
                return 0;
            }
            if (IsIn(obs.GetPoint()) != kVI) return 0;
        } else if (obs.IsNul()) {
            // A null observer has no outline to project, so the whole volume is given as its six
            // planes.
            for (int32_t i = 0; i < 6; ++i)
                out[i] = plans[i];
            return 6;
        }
        KOR_SET_BUG(403, kClasse);
    }
    // A face seen edge-on counts as not seen, so its edge with a seen face still gives an outline
    // plane and the silhouette stays closed.
    auto vu = [&](int32_t f) { return c[f] == kVI; };
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t d = k - 1;
        XPlan plan;
        if (vu(0) != vu(k)) {
            BorLat(plan, pers, fBas[d], fBas[k % 4], fHaut[(k + 1) % 4], fHaut[(k + 1) % 4]);
            if (!Range(out, n, plan)) return -2;
        }
        if (vu(k) != vu(FaceAvant(k))) {
            BorLat(plan, pers, fBas[d], fHaut[d], fBas[(k + 1) % 4], fHaut[(k + 1) % 4]);
            if (!Range(out, n, plan)) return -2;
        }
        if (vu(5) != vu(k)) {
            BorLat(plan, pers, fHaut[d], fHaut[k % 4], fBas[(k + 1) % 4], fBas[(k + 2) % 4]);
            if (!Range(out, n, plan)) return -2;
        }
    }
    return n;
}

// Passes -1 on, since callers treat an eye in an opening separately, and turns an overflow into 0
// so that a partial silhouette is never used.
int32_t VolBloc::MasqueBlocSeul(PrmPers& pers, XPlan* plans) const {
    const int32_t n = Silhouette(pers, plans, false);
    if (n == -2) {
        KOR_SET_BUG(391, kClasse);
        return 0;
    }
    return n;
}

int32_t VolBloc::MasqueBlocSeulEnv(PrmPers& pers, XPlan* plans) const {
    const int32_t n = Silhouette(pers, plans, true);
    if (n == -2) {
        KOR_SET_BUG(391, kClasse);
        return 0;
    }
    return n;
}

// Three outcomes follow from the silhouette: nothing to draw, an eye standing in an opening, or a
// block seen from outside, which needs MasqueOuvert when it has holes or a section applies.
void VolBloc::CalculMasque(PrmPers& pers) const {
    XPlan plans[kMaxPlansVue];
    const int32_t e = MasqueBlocSeul(pers, plans);
    if (e == 0) {
        KOR_SET_BUG(398, kClasse);
        return;
    }
    if (e < 0) {
        // The eye stands in an opening: the block's cut face on the section plane, seen from
        // the side that is cut away, hides what lies behind it.
        if (pers.IsCacheCoupe()) {
            XPlan plan;
            pers.GetCoupe()->GetPlanPrincipal(plan);
            plan.Inverser();
            MasqueBlocPlan(pers, plan);
        }
        CalculMasqueInOuv(pers);
        return;
    }
    EqListe* masque = pers.GetMasque();
    if (!masque) {
        KOR_SET_BUG(399, kClasse);
        return;
    }
    // With neither a hole nor a section, nothing can be seen through the block, so one element
    // replaces the nested groups.
    if (pers.IsCacheSansCoupe() && GetNb() == 0) {
        masque->AjouteFaclip(plans, e, pers.GetCacheInt());
        return;
    }
    MasqueOuvert(pers, *masque, plans, e, -1);
}

void VolBloc::MasqueOuvert(PrmPers& pers, EqListe& masque, const XPlan* plans, int32_t e,
                           int32_t tranche) const {
    // Two nested groups: the outer one holds the block's silhouette, the inner one what can be
    // seen through it, that is section gaps and holes. A negative tranche stands for the whole
    // block, any other value for that slab.
    EqListe* g = masque.GetSGroupe(pers.GetCacheInt());
    if (!g) {
        KOR_SET_BUG(tranche < 0 ? 400 : 416, kClasse);
        return;
    }
    // Works on a copy of the parameters, so that redirecting the mask to the sub-lists leaves the
    // caller's pers as it was.
    PrmPers sous;
    sous.Init(pers);
    sous.SetMasque(g);
    g->AjouteFaclip(plans, e, sous.GetCacheInt());
    EqListe* g2 = g->GetSGroupe(sous.GetCacheExt());
    if (!g2) {
        KOR_SET_BUG(tranche < 0 ? 401 : 417, kClasse);
        return;
    }
    sous.SetMasque(g2);
    // The first copy is the sub-list's quick pre-test, the second one of its members.
    g2->AjouteFaclip(plans, e, sous.GetCacheInt());
    g2->AjouteFaclip(plans, e, sous.GetCacheInt());
    if (tranche < 0) {
        if (sous.IsCacheCoupe()) CalculMasqueC(sous);
        PourChaqueTrou([&](const VolTrou& trou) { CalculMasqueB(sous, trou); });
    } else {
        XPlan coupes[2];
        // Clamped because coupes has room for two planes and nb is used as a bound further on.
        const int32_t nb = std::clamp(pers.GetCoupe()->GetInterPlan(coupes, tranche), 0, 2);
        CalculMasqueIPC(sous, tranche);
        PourChaqueTrou([&](const VolTrou& trou) { CalculMasqueB(sous, trou, coupes, nb); });
    }
    // Linked from the inside out: g2 must be complete and attached to g before g itself is
    // attached to the caller's mask.
    g->AjouteLeSuivant();
    masque.AjouteLeSuivant();
}

void VolBloc::CalculMasqueB(PrmPers& pers, const VolTrou& trou) const {
    if (EstVide()) {
        KOR_SET_BUG(408, kClasse);
        return;
    }
    // An empty hole opens nothing, so it is skipped without a tally, unlike a hole that yields no
    // planes.
    if (trou.EstVide()) return;
    XPlan plans[VolTrou::kMaxAretes];
    const int32_t n = trou.GetTableaux(plans, *this);
    if (n == 0) {
        KOR_SET_BUG(409, kClasse);
        return;
    }
    CalculMasqueT(pers, n, plans);
}

void VolBloc::CalculMasqueB(PrmPers& pers, const VolTrou& trou, const XPlan* coupes,
                            int32_t nbCoupes) const {
    if (EstVide()) {
        KOR_SET_BUG(921, kClasse);
        return;
    }
    if (trou.EstVide()) return;
    XPlan plans[VolTrou::kMaxAretes];
    const int32_t n = trou.GetTableaux(plans, *this);
    if (n == 0) {
        KOR_SET_BUG(923, kClasse);
        return;
    }
    CalculMasqueT(pers, n, plans, coupes, nbCoupes);
}

// Applies when the block's envelope is partly in opaque slabs and this slab is opaque. Each
// bounding plane is reversed and used as a one-plane region, so the block is seen through on the
// far side of it.
void VolBloc::CalculMasqueIPC(PrmPers& pers, int32_t tranche) const {
    const PrmCoupe& coupe = *pers.GetCoupe();
    if (coupe.IsOpaque(GetVolume()) != kPA || !coupe.IsOpaque(tranche)) return;
    XPlan plans[2];
    const int32_t n = coupe.GetPlanOpaque(plans, tranche);
    for (int32_t i = 0; i < n && i < 2; ++i) {
        XPlan plan = plans[i];
        plan.Inverser();
        CalculMasqueT(pers, 1, &plan);
    }
}

void VolBloc::CalculMasqueC(PrmPers& pers) const {
    if (EstVide()) {
        KOR_SET_BUG(406, kClasse);
        return;
    }
    if (!pers.IsCacheCoupe()) {
        KOR_SET_BUG(407, kClasse);
        return;
    }
    const PrmCoupe& coupe = *pers.GetCoupe();
    if (coupe.IsOpaque(GetVolume()) != kPA) return;
    // The block hides only where it lies in an opaque slab: it is seen through each run of
    // consecutive slabs that are not opaque, the region between the run's two outer planes
    // (inside on their hidden side).
    const int32_t nbTranches = coupe.GetNbInterPlan();
    // Plane i separates slab i from slab i + 1. With five slabs and slab 2 alone opaque, the runs
    // are 0 to 1, bounded by plane 1, and 3 to 4, bounded by plane 2 reversed. The outer ends have
    // no plane, so a run covering all the slabs has n == 0 and adds nothing.
    for (int32_t debut = 0; debut < nbTranches;) {
        if (coupe.IsOpaque(debut)) {
            ++debut;
            continue;
        }
        int32_t fin = debut;
        while (fin + 1 < nbTranches && !coupe.IsOpaque(fin + 1))
            ++fin;
        XPlan plans[2];
        int32_t n = 0;
        if (debut > 0) {
            coupe.GetPlan(plans[n], debut - 1);
            plans[n++].Inverser();
        }
        if (fin < nbTranches - 1) coupe.GetPlan(plans[n++], fin);
        if (n > 0) CalculMasqueT(pers, n, plans);
        debut = fin + 1;
    }
}

// Builds the block's cut face on the plane and turns it into a mask. Nothing is added unless the
// observer is on the plane's visible side, so callers may pass both planes of a slab and let this
// test choose.
void VolBloc::MasqueBlocPlan(PrmPers& pers, const XPlan& plan) const {
    if (EstVide()) return;
    const PVec3 obs = pers.GetObs();
    if (plan.Voir(obs) != kVI) return;
    EqListe* masque = pers.GetMasque();
    if (!masque) {
        KOR_SET_BUG(563, kClasse);
        return;
    }
    constexpr uint32_t kOctets = 8192;
    alignas(8) std::array<unsigned char, kOctets> zone{};
    auto* face = new (zone.data()) PersFac();
    // The cut may own an element of the overflow pool: the facet is destroyed on every way out.
    struct Destruction {
        PersFac* face;
        ~Destruction() { face->~PersFac(); }
    } destruction{face};
    // The facet is built in the local buffer and must be told how much room it has before
    // GrandeFaceCoupe fills it.
    face->SetTaille(kOctets);
    if (GetVolume().GrandeFaceCoupe(*face, plan) == 0) return;
    // Only the part of the plane inside the block's material stays: that is the cut face.
    CoupeFace(*face);
    face->Inverser();
    face->CreeMasque(*masque, obs);
}

// The same three outcomes as CalculMasque, limited to one slab: the section planes come from
// GetInterPlan and tranche is handed down to the methods that follow.
void VolBloc::CalculMasqueInterCoupe(PrmPers& pers, int32_t tranche) const {
    XPlan plans[kMaxPlansVue];
    const int32_t e = MasqueBlocSeul(pers, plans);
    if (e == 0) {
        KOR_SET_BUG(414, kClasse);
        return;
    }
    if (e < 0) {
        if (pers.IsCacheCoupe()) {
            XPlan plans[2];
            const int32_t n = std::clamp(pers.GetCoupe()->GetInterPlan(plans, tranche), 0, 2);
            // This inner plans hides the silhouette array, which holds nothing useful when the eye
            // is in an opening.
            for (int32_t i = 0; i < n; ++i)
                MasqueBlocPlan(pers, plans[i]);
        }
        CalculMasqueInOuv(pers, tranche);
        return;
    }
    EqListe* masque = pers.GetMasque();
    if (!masque) {
        KOR_SET_BUG(415, kClasse);
        return;
    }
    MasqueOuvert(pers, *masque, plans, e, tranche);
}

void VolBloc::CalculMasqueT(PrmPers& pers, int32_t n, const XPlan* plans, const XPlan* coupes,
                            int32_t nbCoupes) const {
    // The section form tallies its own codes.
    const bool section = coupes != nullptr;
    // Without section planes the count is forced to 0, so coupes is not read; with them it is held
    // to the two spare slots of faces.
    nbCoupes = section ? std::clamp(nbCoupes, 0, 2) : 0;
    EqListe* masque = pers.GetMasque();
    if (!masque) {
        KOR_SET_BUG(section ? 924 : 410, kClasse);
        return;
    }
    // Bounds the region by the size of the local arrays here and in BorOuv.
    if (n < 0 || n > VolTrou::kMaxAretes) return;
    EqListe* g = masque->GetSGroupe(pers.GetCacheInt());
    if (!g) {
        KOR_SET_BUG(section ? 925 : 411, kClasse);
        return;
    }
    g->AjouteFixe(kPA);
    // The six face planes, then the section planes as faces 6 and 7.
    XPlan faces[8];
    CalculFaceS(faces);
    MakeCachCentre(faces);
    // Section planes keep the orientation they came with; MakeCachCentre has turned the six block
    // faces alone.
    for (int32_t k = 0; k < nbCoupes; ++k)
        faces[6 + k] = coupes[k];
    const int32_t nbFaces = 6 + nbCoupes;
    const PVec3 obs = pers.GetObs();
    int32_t c[8];
    for (int32_t i = 0; i < nbFaces; ++i)
        c[i] = faces[i].Voir(obs);
    // To be seen through, a point must fall within the region's outline on a near face and also
    // within its outline on a far face or in the region itself, hence two sub-lists. A null
    // observer has no outlines and uses the region alone.
    if (!obs.IsNul()) {
        // Seen through the region's outline on the faces turned to the observer.
        EqListe* g1 = g->GetSGroupe(pers.GetCacheExt());
        if (!g1) {
            KOR_SET_BUG(section ? 926 : 412, kClasse);
            return;
        }
        g1->AjouteFixe(kPA);
        for (int32_t f = 0; f < nbFaces; ++f)
            if (c[f] == kVI) BorOuv(pers, *g1, f, faces[f], n, plans, coupes, nbCoupes);
        // Nothing but the fixed entry means the region reaches no face turned to the observer.
        // Returning before the links are made leaves the mask as it was.
        if (g1->GetNb() <= 1) return;
        g->AjouteLeSuivant();
    }
    // Then through its outline on the far faces, or inside the region.
    EqListe* g2 = g->GetSGroupe(pers.GetCacheExt());
    if (!g2) {
        KOR_SET_BUG(section ? 927 : 413, kClasse);
        return;
    }
    g2->AjouteFixe(kPA);
    if (!obs.IsNul())
        for (int32_t f = 0; f < nbFaces; ++f)
            if (c[f] == kCA) BorOuv(pers, *g2, f, faces[f], n, plans, coupes, nbCoupes);
    // Shifts come before the reversal, as in BorLat, because they are relative to the side the
    // plane faces.
    XPlan region[VolTrou::kMaxAretes];
    for (int32_t i = 0; i < n; ++i) {
        region[i] = plans[i];
        if (pers.IsSBordInt()) region[i].EcarterM();
        if (pers.IsSBordExt()) region[i].EcarterP();
        if (pers.IsCacheInt()) region[i].Inverser();
    }
    g2->AjouteFaclip(region, n, pers.GetCacheExt());
    g->AjouteLeSuivant();
    masque->AjouteLeSuivant();
}

void VolBloc::BorOuv(PrmPers& pers, EqListe& liste, int32_t face, const XPlan& planFace, int32_t n,
                     const XPlan* plans, const XPlan* coupes, int32_t nbCoupes) const {
    // Writes the region's outline on one face as planes through the observer. Each region plane is
    // cut with the face, the pieces outside the region are dropped, and the face's own edges are
    // added so that the outline does not run past the face.
    if (face < 0 || face > 7 || n < 0 || n > VolTrou::kMaxAretes) return;
    const PVec3 obs = pers.GetObs();
    XPoint3 coins[4];
    if (face < 6)
        GetFace(coins, face);
    else if (!coupes || !GetFace(coins, face, coupes, nbCoupes))
        return;
    const XVecteur3 v = planFace.GetNormal();
    XPlan sortie[VolTrou::kMaxAretes + 4];
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) {
        XPoint3 ab[2];
        if (!GetBipointContour(plans[i], ab, coins, 4)) continue;
        const XPoint3& a = ab[0];
        const XPoint3& b = ab[1];
        bool dehors = false;
        // A segment is dropped when another region plane sees both its ends. One that is only
        // partly outside is kept whole, since the other planes' segments trim it.
        for (int32_t j = 0; j < n && !dehors; ++j)
            dehors = j != i && plans[j].Voir(a) == kVI && plans[j].Voir(b) == kVI;
        if (dehors) continue;
        XPlan vue;
        vue.Init(a, b, obs);
        if (vue.EstVide()) continue;
        XPlan q;
        // q stands on the segment at right angles to the face and takes its side from the region
        // plane. Orienting the sight plane by q carries that side over even when the region plane
        // is slanted.
        q.Init(a, b, v);
        q.Orienter(plans[i].GetNormal(), kVI);
        vue.Orienter(q.GetNormal(), kVI);
        vue.AjusterVI(a);
        vue.AjusterVI(b);
        sortie[m++] = vue;
    }
    if (m == 0) {
        // No outline on the face: either the face lies outside the region, or wholly inside.
        for (int32_t j = 0; j < 4; ++j)
            for (int32_t i = 0; i < n; ++i)
                if (plans[i].Voir(coins[j]) == kVI) return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        XPlan bord;
        bord.Init(coins[i], coins[(i + 1) % 4], obs);
        // An edge in line with the observer defines no plane and is left out; sortie has four
        // spare slots for the edges that remain.
        if (bord.EstVide()) continue;
        bord.Orienter(coins[(i + 2) % 4], kCA);
        bord.Orienter(coins[(i + 3) % 4], kCA);
        bord.EcarterP();
        sortie[m++] = bord;
    }
    for (int32_t i = 0; i < m; ++i) {
        if (pers.IsSBordInt()) sortie[i].EcarterM();
        if (pers.IsSBordExt()) sortie[i].EcarterP();
    }
    if (pers.IsCacheInt()) {
        for (int32_t i = 0; i < m; ++i)
            sortie[i].Inverser();
        liste.AjouteClip(m, sortie);
    } else {
        liste.AjouteFac(m, sortie);
    }
}

// Handles an eye standing inside a hole. GetPoint needs an observer that is a point, which holds
// for the calls made here: Silhouette answers -1 for a point alone.
void VolBloc::CalculMasqueInOuv(PrmPers& pers, int32_t tranche) const {
    if (GetNb() == 0) return;
    EqListe* masque = pers.GetMasque();
    if (!masque) {
        KOR_SET_BUG(tranche < 0 ? 565 : 567, kClasse);
        return;
    }
    EqListe* g = masque->GetSGroupe(pers.GetCacheInt());
    if (!g) {
        KOR_SET_BUG(tranche < 0 ? 566 : 568, kClasse);
        return;
    }
    g->AjouteFixe(kPA);
    const XPoint3 obs = pers.GetObs().GetPoint();
    bool fait = false;
    PourChaqueTrou([&](const VolTrou& trou) {
        // The first hole that strictly contains the eye does the work and the rest are passed
        // over, so where holes overlap the storage order decides.
        if (fait || trou.IsIn(obs) != kCA) return;
        trou.CalculMasqueInOuv(pers, *g, obs, tranche);
        fait = true;
    });
    // If no hole contained the eye, the group is not linked and the mask stays unchanged.
    if (fait) masque->AjouteLeSuivant();
}

// Gives kPA as soon as points lie on both sides of the plane. Points in the plane do not count:
// seven hidden and one in the plane give kCA. When all lie in the plane, or n is 0, the answer is
// kVI.
int32_t VolBloc::VoirPoints(const XPlan& plan, const XPoint3* points, int32_t n) {
    bool vu = false;
    bool cache = false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t code = plan.Voir(points[i]);
        if (code == kVI) vu = true;
        if (code == kCA) cache = true;
        if (vu && cache) return kPA;
    }
    return cache ? kCA : kVI;
}

// Tests the eight corners alone, so neither the holes nor the thickening of the faces affects the
// answer.
int32_t VolBloc::Voir(const XPlan& plan) const {
    XPoint3 points[8];
    for (int32_t i = 0; i < 4; ++i) {
        points[2 * i] = fBas[i];
        points[2 * i + 1] = fHaut[i];
    }
    return VoirPoints(plan, points, 8);
}
