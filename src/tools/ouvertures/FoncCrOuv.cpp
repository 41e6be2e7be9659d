#include "tools/ouvertures/FoncCrOuv.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/OuvParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsOuv.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far above the block the vertical through the click is taken, in model units.
constexpr double kAuDessus = 10000;

// The sill height of the settings, measured from the block's bottom face; with the switch that
// measures it from the work plane, the height of the work plane above the bottom face (under the
// click) is added, so that the sill lies at the settings' height above the work plane. A work
// plane standing across the block's vertical adds its plain distance.
double Allege(double allege, bool depuisPlan, const Bloc& bloc, const XPoint3& p, TDessin* dessin) {
    if (!depuisPlan || !dessin) return allege;
    XPlan bas;
    bloc.GetPlanConst(bas, 4);
    XPlan travail;
    if (bas.EstVide() || !dessin->GetPlanTravail(travail) || travail.EstVide()) return allege;
    const XPoint3 q = bas.Projette(p);
    const double d = travail.DistanceAlgebrique(q);
    // The bottom face's outward normal points down: up is its reverse.
    const double sens = travail.GetNormal() * (-bas.GetNormal());
    if (sens > 0) return allege - d;
    if (sens < 0) return allege + d;
    return allege + std::fabs(d);
}

double Allege(const OuvParam* param, const Bloc& bloc, const XPoint3& p, TDessin* dessin) {
    if (!param) return 0;
    return Allege(param->fAllege.Get(), param->fPtrv != 0, bloc, p, dessin);
}

// How much of the opening's height, from its sill up, lies within the block's height (both
// measured from the block's bottom face).
double Recouvrement(double allege, double hauteur, const Bloc& bloc) {
    const double bas = std::max(allege, 0.0);
    const double haut = std::min(allege + hauteur, bloc.GetHauteur());
    return std::max(haut - bas, 0.0);
}

} // namespace

FoncCrOuv::FoncCrOuv(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fWantsMouseUp = 0;
    fNbPntCHisto = 1;
    fNbParamHisto = fNumero == Ouv::kHistoOuvVert ? 6 : 5;
}

uint32_t FoncCrOuv::BlocSousPoint(const XPoint3& point, double rayon, const PlageOuv* plage) {
    if (!plage) return BlocProche(fBase, point, rayon);
    // In plan a wall standing on a slab (or a slab over a wall) lies under the same point: of the
    // blocks within reach, the one the opening's sill-to-head range meets the most is taken (the
    // wall, not the slab under it); among equals the nearest, and of two as near the one of the
    // smaller footprint (the wall, not a slab as high drawn round it), else the later.
    XPoint3 q = point;
    static std::vector<ElemProche> proches; // kept from one mouse move to the next
    ChercherTous(*fBase, &q, rayon, 0x87E2, proches, BaseDD::BlocSeul);
    if (proches.empty()) return 0;
    uint32_t id = 0;
    double meilleur = -1;
    double distance = 0;
    double aire = 0;
    for (const ElemProche& e : proches) {
        auto* b = dynamic_cast<Bloc*>(e.elem);
        if (!b) continue;
        const double allege = Allege(plage->allege, plage->depuisPlan, *b, point, GetDessin());
        const double r = Recouvrement(allege, plage->hauteur, *b);
        const double a = AirePlanBloc(*b);
        const bool egal = r == meilleur;
        if (r > meilleur || (egal && e.distance < distance) ||
            (egal && e.distance == distance && a <= aire)) {
            meilleur = r;
            distance = e.distance;
            aire = a;
            id = b->GetID();
        }
    }
    fBase->Unlock();
    return id;
}

uint32_t FoncCrOuv::ChoisirBloc(const XPoint3& point, uint32_t mask, int32_t* face,
                                const PlageOuv* plage) {
    *face = 0;
    const ReglagesOuv r = LireReglagesOuv(*this);
    uint32_t id = BlocSousPoint(point, r.rayon, plage);
    if (id == 0) id = fBloc;
    Bloc* b = BlocVivant(*fBase, id);
    if (!b) {
        fBase->Unlock();
        return 0;
    }
    fBloc = id;
    XPoint3 p = point;
    *face = std::max(b->FaceProche(&p, GetDessin(), mask), 0);
    fBase->Unlock();
    return id;
}

Ouv* FoncCrOuv::CalculOuv(const PntC& point, Bloc** block) {
    *block = nullptr;
    if (!fBase) return nullptr;
    const ReglagesOuv r = LireReglagesOuv(*this);
    TDessin* dessin = GetDessin();
    XPoint3 p;
    point.GetPt(&p, fBase);

    // The block under the point, else the one used last.
    const bool vertical = fNumero == Ouv::kHistoOuvVert;
    int32_t face = 0;
    // A door or a window goes into the block its height meets; a vertical opening into the block
    // under the point.
    PlageOuv plage;
    if (r.ouv) {
        plage.allege = r.ouv->fAllege.Get();
        plage.hauteur = double(r.ouv->fHauteur);
        plage.depuisPlan = r.ouv->fPtrv != 0;
    }
    const uint32_t id =
        ChoisirBloc(p, vertical ? 0 : kFacesLongues, &face, vertical || !r.ouv ? nullptr : &plage);
    Bloc* b = BlocVivant(*fBase, id);
    if (!b) {
        fBase->Unlock();
        return nullptr;
    }
    if (vertical) {
        // The faces where the vertical through the point enters the block: the first is the
        // face found above, the second the one nearest to the lower crossing.
        XPoint3 min, max;
        b->CalculEncombrement();
        if (b->GetEncombrement(&min, &max)) {
            XPoint3 a = p;
            XPoint3 dessus(p.x, p.y, max.z + kAuDessus);
            double d[2] = {0, 0};
            if (b->InterDroite(a, dessus, d, 2) == 2) {
                const double t = std::min(d[0], d[1]);
                XPoint3 croisement(p.x, p.y, p.z + t);
                const int32_t second = b->FaceProche(&croisement, nullptr, 1u << face);
                if (second >= 0) {
                    fFace1 = int16_t(face);
                    fFace2 = int16_t(second);
                }
            }
        }
    }
    const double allege = Allege(r.ouv, *b, p, dessin);
    fBase->Unlock();

    Historique* h = nullptr;
    Ouv* ouv = NouvelleOuv(fBase, id, r.ouv, fNumero, 1, uint32_t(fNbParamHisto), &h);
    if (!ouv) return nullptr;
    const double largeur = r.ouv ? double(r.ouv->fLargeur) : 0;
    const double hauteur = r.ouv ? double(r.ouv->fHauteur) : 0;
    h->SetPntC(point, 1);
    h->SetParam(largeur, 1);
    h->SetParam(hauteur, 2);
    h->SetParam(allege, 3);
    if (vertical) {
        h->SetParam(fFace1, 4);
        h->SetParam(fFace2, 5);
        h->SetParam(fAlignement, 6);
    } else {
        h->SetParam(face, 4);
        h->SetParam(fAlignement, 5);
    }
    if (!RegenereOuv(ouv, fBase, r.histoire)) return nullptr;
    *block = BlocVivant(*fBase, id);
    return ouv;
}

void FoncCrOuv::ApercuOuv(const PntC& point) {
    if (!fBase) return;
    Bloc* bloc = nullptr;
    Ouv* ouv = CalculOuv(point, &bloc);
    // Nothing to make here is refused like an opening outside its wall.
    fRefus = ouv && bloc && ContourDansBloc(*bloc, *ouv, GetDessin()) ? 0 : 1;
    fBase->Unlock();
}

void FoncCrOuv::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick == fNbClickMax - 1) ApercuOuv(GetLastPntC());
}

uint32_t FoncCrOuv::Ajouter(Ouv* ouv) {
    return AjouterOuverture(*fBase, ouv, fBloc, GetDessin());
}

int16_t FoncCrOuv::Do() {
    if (fRefus) {
        // The refused click is dropped, so that the rubber band runs again at the next move.
        fNbClick = fNbClickMax - 1;
        if (fDoc) fDoc->AfficheMessageSon(kMessageRefus, kSonEchec);
        return 0;
    }
    Bloc* bloc = nullptr;
    if (Ouv* ouv = CalculOuv(fPntC[0], &bloc)) Ajouter(ouv);
    fNbClick = 0;
    fBloc = 0;
    return 0;
}

void FoncCrOuv::SwapParam1() {
    if (fAlignement >= 1 && fAlignement <= 3) fAlignement = fAlignement % 3 + 1;
}
