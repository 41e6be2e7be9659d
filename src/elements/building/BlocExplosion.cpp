// A block exploding itself through a primitive visitor sends only what is really visible of a
// wall with holes: its edges and faces cut by its own masks, so that nothing is drawn across its
// openings and face outlines are not drawn again where the edges are, then its openings'
// reveals. Its cut by the drawing's working plane is holed where openings pass.

#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqListe.h"
#include "hidden/PFace4.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersSeg.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"
#include "model/elements/Section.h"

#include <array>
#include <cmath>
#include <new>

namespace {

constexpr const char* kClasseBloc = "Bloc (2)";

// The corners of edge j (0-3 bottom, 4-7 vertical, 8-11 top) in point numbering.
constexpr std::array<std::array<uint32_t, 2>, 12> kBlocSeg = {{
    {0, 1},
    {1, 2},
    {2, 3},
    {3, 0},
    {0, 4},
    {1, 5},
    {2, 6},
    {3, 7},
    {4, 5},
    {5, 6},
    {6, 7},
    {7, 4},
}};

// The outward unit normal of block face f.
XVecteur3 NormaleUnite(const BlocGeo& bloc, int32_t f) {
    XPlan plan;
    bloc.GetPlanConst(plan, f);
    XVecteur3 n = plan.GetNormal();
    n.Normer(1);
    return n;
}

// A list that hides nothing, standing in for a mask the block could not build (degenerate
// corners): what it filters goes through whole.
struct ListeNeutre {
    alignas(8) std::array<unsigned char, 256> octets{};
    EqListe* Cree() {
        auto* liste = new (octets.data()) EqListe();
        liste->Init(uint32_t(octets.size()), kVI);
        liste->AjouteFixe(kPA);
        return liste;
    }
};

// Opens a sub-list (decisive '__VI', constant '__PA') in `dans`, fills it and accepts it; null
// when it could not be opened or was dropped as empty.
template <class F> EqListe* SousListe(EqListe& dans, F remplir) {
    const int32_t avant = dans.GetNb();
    EqListe* sous = dans.GetSGroupe(kVI, kPA);
    if (!sous) return nullptr;
    remplir(*sous);
    dans.AjouteLeSuivant();
    return dans.GetNb() > avant ? sous : nullptr;
}

// Hands the pieces of a block's cut outline on to the visitor less the mouths where walls meet
// in a T (Bloc::OuvrirBouches): each piece lying on one of the block's side faces counts as a
// segment of that face.
class Bouches : public ProcAction {
public:
    Bouches(const Bloc& bloc, ProcAction& suite)
        : ProcAction(suite.mode), fBloc(bloc), fSuite(suite) {
        fNbTouchants = bloc.Touchants(fTouchants, Bloc::kMaxTouchants);
        for (int32_t f = 0; f < 4; ++f)
            bloc.GetPlanConst(fPlans[f], f);
    }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        if (fNbTouchants == 0) return fSuite.ActionSeg(a, b);
        int16_t face = -1;
        for (int16_t f = 0; f < 4 && face < 0; ++f)
            if (!fPlans[f].EstVide() && std::fabs(fPlans[f].DistanceAlgebrique(a)) <= 1.0 &&
                std::fabs(fPlans[f].DistanceAlgebrique(b)) <= 1.0)
                face = f;
        std::array<ElemSec, 1 + Bloc::kMaxTouchants> pieces;
        pieces[0].Init(a, b, fBloc.GetID(), face);
        const int32_t n =
            fBloc.OuvrirBouches(pieces.data(), 1, int32_t(pieces.size()), fTouchants, fNbTouchants);
        int16_t code = 0;
        for (int32_t k = 0; k < n; ++k)
            code = int16_t(code | fSuite.ActionSeg(pieces[size_t(k)].debut, pieces[size_t(k)].fin));
        return code;
    }

private:
    const Bloc& fBloc;
    ProcAction& fSuite;
    uint32_t fTouchants[Bloc::kMaxTouchants] = {};
    int32_t fNbTouchants = 0;
    XPlan fPlans[4];
};

} // namespace

void Bloc::DecomposeArete(const XPoint3& a, const XPoint3& b, PersSeg& seg, EqListe& masque,
                          ProcAction& visiteur) const {
    seg.SetContour(a, b);
    seg.PartVisible(masque);
    if (!seg.EstVide()) seg.Balayage(visiteur);
}

void Bloc::DecomposeAretes(EqListe& masque, ProcAction& visiteur) const {
    PersSeg seg;
    seg.Init();
    seg.SetAttribut(GetAttributPers(*this));
    XPoint3 coins[8];
    for (uint32_t j = 0; j < 8; ++j)
        GetPt8(&coins[j], j);
    XVecteur3 normales[6];
    for (int32_t f = 0; f < 6; ++f)
        normales[f] = NormaleUnite(*this, f);
    for (int16_t j = 0; j < kNbAretes; ++j) {
        if (!VisibiliteIs(1u << j)) continue;
        int16_t faces[2] = {};
        GetFaceLateralSeg(j, faces);
        XVecteur3 n = normales[faces[0]] + normales[faces[1]];
        n.Normer(1);
        visiteur.ActionNormal(n);
        DecomposeArete(coins[kBlocSeg[size_t(j)][0]], coins[kBlocSeg[size_t(j)][1]], seg, masque,
                       visiteur);
    }
}

void Bloc::DecomposeFaces(EqListe& masqueFace, EqListe& masqueArete, ProcAction& visiteur) const {
    Attribut attribut = GetAttributPers(*this);
    PersFac fac;
    auto envoie = [&](const XVecteur3& normale) {
        fac.PartVisible(masqueFace);
        visiteur.ActionNormal(normale);
        fac.BalayageSousFac(visiteur);
        if (visiteur.mode != ProcAction::kModeFaces) fac.BalayageContour(visiteur, masqueArete);
    };
    for (int32_t v = 0; v < 6; ++v) {
        const int16_t type = TypeFaceVolume(v);
        if (GetEnfantMultiFace(type)) continue;
        attribut.SetSousId(type);
        PFace4 face;
        Contour1Face(face, v);
        const XVecteur3 normale = NormaleUnite(*this, type);
        if (face.EstCoplanaire()) {
            fac.Init(face, attribut);
            envoie(normale);
            continue;
        }
        KOR_SET_BUG(1030, kClasseBloc);
        for (int32_t k = 0; k < 4; ++k) {
            const XPoint3 triangle[3] = {face.GetPoint(k), face.GetPoint(k + 1),
                                         face.GetPoint(k + 2)};
            fac.Init3(triangle);
            fac.SetAttribut(attribut);
            envoie(normale);
        }
    }
}

int16_t Bloc::DoSegFac34(ProcAction& visiteur) const {
    EqListe* auxil = EqPers::fAuxil;
    if (!auxil) return 0;
    const int32_t avant = auxil->GetNb();
    EqListe* exterieure = auxil->GetSGroupe(kVI, kPA);
    if (!exterieure) return 0;
    EqListe* aretes = SousListe(*exterieure, [&](EqListe& l) { CreeMasqueArete(l); });
    EqListe* faces = SousListe(*exterieure, [&](EqListe& l) { CreeMasqueFace(l); });
    EqListe* exterieur = SousListe(*exterieure, [&](EqListe& l) { CreeMasqueExt(l); });
    auxil->AjouteLeSuivant();
    ListeNeutre neutreA, neutreF, neutreX;
    EqListe& e = aretes ? *aretes : *neutreA.Cree();
    EqListe& f = faces ? *faces : *neutreF.Cree();
    EqListe& x = exterieur ? *exterieur : *neutreX.Cree();
    if (visiteur.mode != ProcAction::kModeFaces) DecomposeAretes(x, visiteur);
    if (!Is(kSansFaces)) DecomposeFaces(x, e, visiteur);
    // The children in family order: the openings add their reveals, the face meshes (which
    // stand in for the faces they replace) their own facets and edges.
    int16_t code = 0;
    {
        VerrouBase garde(GetBase());
        uint32_t steps = GetPasMax();
        for (ElemBase* c = GetFirstEnfant(); c && steps > 0; c = GetNextEnfant(c), --steps) {
            if (c->Is(kMort)) continue;
            if (auto* o = dynamic_cast<Ouv*>(c)) {
                o->Decompose(x, f, visiteur);
            } else if (auto* m = dynamic_cast<MultiFace*>(c)) {
                const int16_t r = m->DoSegFac34(visiteur);
                if (r != 0) code = r;
            }
        }
    }
    if (auxil->GetNb() > avant) auxil->EnleveLeDernier();
    return code;
}

int16_t Bloc::DoGreenSegFac34(ProcAction& visiteur, const XPlan& plan) const {
    PersFace face;
    if (plan.EstVide() || !GrandeFaceCoupe(face, plan)) return 0;
    EqListe* auxil = EqPers::fAuxil;
    const int32_t avant = auxil ? auxil->GetNb() : 0;
    EqListe* exterieure = auxil ? auxil->GetSGroupe(kVI, kPA) : nullptr;
    EqListe* interieure =
        exterieure ? SousListe(*exterieure, [&](EqListe& l) { CreeMasqueExt(l); }) : nullptr;
    if (exterieure) auxil->AjouteLeSuivant();
    // The face holed where the openings pass.
    if (interieure) face.PartVisible(*interieure);
    face.BalayageSousFac(visiteur);
    // Its outline open at the mouths where walls meet it or it meets walls in a T.
    Bouches bouches(*this, visiteur);
    face.BalayageContour(bouches);
    if (auxil && auxil->GetNb() > avant) auxil->EnleveLeDernier();
    return 0;
}

// ---- Ouv

void Ouv::Decompose(EqListe& cache, EqListe& clip, ProcAction& visiteur) const {
    BipO edges[4];
    GetTableau(edges);
    // Reveal face i faces opening face 4, 1, 5, 3 (sill, jamb, head, jamb); its normal is that
    // face's turned into the hole.
    constexpr std::array<int32_t, 4> kFaceOuv = {4, 1, 5, 3};
    PersFac fac;
    for (int32_t i = 0; i < 4; ++i) {
        const BipO& a = edges[i];
        const BipO& b = edges[(i + 1) % 4];
        const XPoint3 quad[4] = {a.GetDeb(), b.GetDeb(), b.GetFin(), a.GetFin()};
        fac.Init(quad);
        fac.PartVisible(cache);
        XVecteur3 normale = NormaleUnite(*this, kFaceOuv[size_t(i)]);
        normale = -normale;
        visiteur.ActionNormal(normale);
        fac.BalayageSousFac(visiteur);
        if (visiteur.mode != ProcAction::kModeFaces) fac.BalayageContour(visiteur, clip);
    }
}
