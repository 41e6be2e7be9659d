#include "elements/building/BlocServicesBatiment.h"

#include "elements/building/Bloc.h"
#include "elements/building/IntersectionBloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqListe.h"
#include "hidden/PFace4.h"
#include "hidden/VolBloc.h"
#include "hidden/VolTrou.h"
#include "model/elements/Section.h"
#include "model/services/TraceServices.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// The eight corners of a block as stored.
void LireCoins(const BlocGeo& block, XPoint3* bas, XPoint3* haut) {
    for (int i = 0; i < 4; ++i) {
        bas[i] = block.GetPtBasStocke(i);
        haut[i] = block.GetPtHautStocke(i);
    }
}

// The corners of a reshaped copy given to its block, as stored.
void PrendCoins(Bloc& block, const Bloc& copy) {
    XPoint3 bas[4];
    XPoint3 haut[4];
    LireCoins(copy, bas, haut);
    block.SetPtBasHaut(bas, haut);
}

} // namespace

bool BlocServicesBatiment::IntersectionBlocL(ElemBase& first, ElemBase& second, int16_t* face1,
                                             int16_t* face2) {
    auto* a = dynamic_cast<Bloc*>(&first);
    auto* b = dynamic_cast<Bloc*>(&second);
    if (!a || !b) return false;
    // The meeting may move the first block and then fail on the second: it works on copies, and
    // the blocks take the new corners only when both moved.
    Bloc copieA(*a);
    Bloc copieB(*b);
    int16_t code1 = *face1;
    int16_t code2 = *face2;
    if (!::IntersectionBlocL(&copieA, &copieB, &code1, &code2)) return false;
    PrendCoins(*a, copieA);
    PrendCoins(*b, copieB);
    *face1 = code1;
    *face2 = code2;
    return true;
}

bool BlocServicesBatiment::IntersectionBlocT(ElemBase& first, ElemBase& second, int16_t face1,
                                             int16_t face2) {
    auto* a = dynamic_cast<Bloc*>(&first);
    auto* b = dynamic_cast<Bloc*>(&second);
    if (!a || !b) return false;
    return ::IntersectionBlocT(a, b, face1, face2);
}

void BlocServicesBatiment::VisibiliteOFF(ElemBase& block, uint32_t bits) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteOFF(bits);
}

void BlocServicesBatiment::VisibiliteON(ElemBase& block, uint32_t bits) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteON(bits);
}

void BlocServicesBatiment::VisibiliteFaceOFF(ElemBase& block, int16_t face) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteFaceOFF(face);
}

void BlocServicesBatiment::VisibiliteFaceON(ElemBase& block, int16_t face) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteFaceON(face);
}

bool BlocServicesBatiment::GetPtBasHaut(ElemBase& block, XPoint3* bas, XPoint3* haut) {
    auto* b = dynamic_cast<BlocGeo*>(&block);
    if (!b) return false;
    b->GetPtBasHaut(bas, haut);
    return true;
}

bool BlocServicesBatiment::GetCoinsStockes(ElemBase& block, XPoint3* bas, XPoint3* haut) {
    auto* b = dynamic_cast<BlocGeo*>(&block);
    if (!b) return false;
    LireCoins(*b, bas, haut);
    return true;
}

bool BlocServicesBatiment::SetCoinsStockes(ElemBase& block, const XPoint3* bas,
                                           const XPoint3* haut) {
    auto* b = dynamic_cast<BlocGeo*>(&block);
    if (!b) return false;
    b->SetPtBasHaut(bas, haut);
    return true;
}

void BlocServicesBatiment::AjusteSurPlan(ElemBase& block, XPlan& plane, int16_t face,
                                         uint8_t option) {
    if (auto* b = dynamic_cast<BlocGeo*>(&block)) b->AjusteSurPlan(&plane, face, option);
}

int16_t BlocServicesBatiment::GetEnfantRaccord(ElemBase& block, int16_t face, ElemBase** join,
                                               uint8_t option) {
    auto* b = dynamic_cast<Bloc*>(&block);
    if (!b) {
        *join = nullptr;
        return 0;
    }
    return b->GetEnfantRaccord(face, join, option);
}

int32_t BlocServicesBatiment::GetTypeMF(ElemBase& mesh) {
    if (auto* m = dynamic_cast<MultiFace*>(&mesh)) return m->GetTypeMF();
    return BlocServices::GetTypeMF(mesh);
}

bool BlocServicesBatiment::EstCoplanaire(const XPoint3* corners) {
    PFace4 face;
    face.Init(corners);
    return face.EstCoplanaire();
}

namespace {

// An area of at least n bytes, aligned for the engine's objects; null when memory is short.
std::unique_ptr<uint64_t[]> Zone(uint32_t n) {
    return std::unique_ptr<uint64_t[]>(new (std::nothrow) uint64_t[(n + 7) / 8]());
}

} // namespace

bool BlocServicesBatiment::OuvertureHorsBloc(ElemBase& opening, ElemBase& father) {
    auto* ouv = dynamic_cast<Ouv*>(&opening);
    auto* bloc = dynamic_cast<Bloc*>(&father);
    if (!ouv || !bloc) return false;
    // Room for the block's volume with a hole for each of its openings, and for its wide
    // anti-masks: a list, a sub-list and a six-plane clip for the block, two sub-lists and an
    // eight-plane hiding volume for each hole.
    const uint32_t trous = bloc->GetNbOuverture() + 1;
    const uint32_t tailleVolume = VolBloc::EvalueTaille() + trous * VolTrou::EvalueTaille(4);
    const uint32_t tailleMasques = 2048 + trous * 1024;
    auto zoneVolume = Zone(tailleVolume);
    auto zoneMasques = Zone(tailleMasques);
    if (!zoneVolume || !zoneMasques) return false;

    auto* volume = new (zoneVolume.get()) VolBloc();
    volume->SetTaille(tailleVolume);
    bloc->CreeVolOuvBis(*volume, nullptr, 1);
    if (volume->EstVide()) return false;
    auto* masques = new (zoneMasques.get()) EqListe();
    masques->Init(tailleMasques, kVI);
    masques->AjouteFixe(kPA);
    volume->CalculAntiEqLarge(*masques);

    XPoint3 segments[12][2];
    const int32_t n = ouv->GetReticule(segments);
    for (int32_t i = 0; i < n; ++i) {
        CoupSegE coupe;
        masques->Couper(segments[i], coupe);
        if (coupe.GetEtat() != kCA) return false;
    }
    return true;
}

int32_t BlocServicesBatiment::GetSegGreen(ElemBase& block, TDessin* drawing, XPoint3* a,
                                          XPoint3* b) {
    auto* bloc = dynamic_cast<BlocGeo*>(&block);
    return bloc ? bloc->GetSegGreen(drawing, a, b) : 0;
}

namespace {

// The side face whose bottom or top edge runs between corners c0 and c1 (point numbering: bottom
// 0 to 3, top 4 to 7); -1 for a vertical edge.
int16_t FaceDeArete(uint32_t c0, uint32_t c1) {
    if ((c0 < 4) != (c1 < 4)) return -1;
    const uint32_t a = c0 % 4, b = c1 % 4;
    if ((a + 1) % 4 == b) return int16_t(a);
    if ((b + 1) % 4 == a) return int16_t(b);
    return -1;
}

} // namespace

int32_t BlocServicesBatiment::GetTraceBloc(ElemBase& block, TDessin* drawing, XPoint3* a,
                                           XPoint3* b, int32_t& nCoupe, XPoint3* coins,
                                           uint8_t (*aretes)[2]) {
    nCoupe = 0;
    auto* bloc = dynamic_cast<BlocGeo*>(&block);
    if (!bloc) return 0;
    // The blocks that may meet this one in a T, for a block drawn as itself (not a preview).
    const auto* mur = block.Is(ElemBase::kApercu) ? nullptr : dynamic_cast<const Bloc*>(bloc);
    uint32_t touchants[Bloc::kMaxTouchants];
    const int32_t nbTouchants = GetTouchantsTrace(block, touchants, Bloc::kMaxTouchants);
    // The eight corners once (bottom then top), for the cut and for the edges.
    bloc->GetPtBasHaut(coins, coins + 4);
    XPoint3 origine;
    XVecteur3 normale;
    if (drawing && gTraceServices->GetPlanTravail(drawing, origine, normale)) {
        ElemSec segs[kMaxCoupeTrace];
        int32_t n = Section::DuPlan(origine, normale)
                        .Coupe(coins, coins + 4, block.GetID(), segs, Section::kNbFacesBloc);
        if (nbTouchants > 0)
            n = mur->OuvrirBouches(segs, n, kMaxCoupeTrace, touchants, nbTouchants);
        for (int32_t k = 0; k < n; ++k) {
            a[k] = segs[k].debut;
            b[k] = segs[k].fin;
        }
        nCoupe = n;
    }
    uint32_t first[BlocGeo::kNbAretes];
    uint32_t second[BlocGeo::kNbAretes];
    const int32_t n = block.Is(ElemBase::kApercu) ? bloc->BlocGeo::GetSegIndice(first, second)
                                                  : bloc->GetSegIndice(first, second);
    int32_t k = 0;
    int32_t nCoins = 8;
    for (int32_t i = 0; i < n && i < BlocGeo::kNbAretes; ++i) {
        if (first[i] > 7 || second[i] > 7) continue;
        // A bottom or top edge of a side face loses the mouths on that face as its cut does: in
        // the plan it lies along the cut. Its pieces go after the corners; without room for
        // them it stays whole.
        const int16_t face = FaceDeArete(first[i], second[i]);
        if (nbTouchants > 0 && face >= 0) {
            ElemSec pieces[1 + kMaxAretesTrace];
            pieces[0].Init(coins[first[i]], coins[second[i]], block.GetID(), face);
            const int32_t m =
                mur->OuvrirBouches(pieces, 1, 1 + kMaxAretesTrace, touchants, nbTouchants);
            const bool entiere =
                m == 1 && pieces[0].debut == coins[first[i]] && pieces[0].fin == coins[second[i]];
            if (!entiere && nCoins + 2 * m <= kMaxCoinsTrace && k + m <= kMaxAretesTrace) {
                for (int32_t j = 0; j < m; ++j) {
                    coins[nCoins] = pieces[j].debut;
                    coins[nCoins + 1] = pieces[j].fin;
                    aretes[k][0] = uint8_t(nCoins);
                    aretes[k][1] = uint8_t(nCoins + 1);
                    nCoins += 2;
                    ++k;
                }
                continue;
            }
        }
        if (k >= kMaxAretesTrace) break;
        aretes[k][0] = uint8_t(first[i]);
        aretes[k][1] = uint8_t(second[i]);
        ++k;
    }
    return k;
}

int32_t BlocServicesBatiment::GetTouchantsTrace(ElemBase& block, uint32_t* ids, int32_t max) {
    // Asked for each block at each redraw: the block told by its type, as elsewhere, without a
    // cast that searches the class hierarchy.
    if (block.Is(ElemBase::kApercu) || block.GetType() != Bloc::kType) return 0;
    const auto& mur = static_cast<const Bloc&>(block);
    return mur.Touchants(ids, std::min(max, Bloc::kMaxTouchants));
}
