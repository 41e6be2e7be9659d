#include "tools/ouvertures/FoncCrOuvOnFace.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/XDroiteInfinie.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/settings/OuvParam.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsOuv.h"

#include <cmath>

FoncCrOuvOnFace::FoncCrOuvOnFace(int16_t number) : FoncCrOuv(number) {
    fWantsMouseUp = 0;
    fPointIdem = 0;
    fAlignement = 2;
    fRefus = 1;
}

int16_t FoncCrOuvOnFace::SelectionnerFaceSeg(const PntC& point) {
    fBloc = 0;
    fFace = -1;
    fArete = -1;
    if (!fBase) return 0;
    const ReglagesOuv r = LireReglagesOuv(*this);
    XPoint3 p;
    point.GetPt(&p, fBase);
    // In plan a wall standing on a slab lies under the same point as the slab: as for the opening
    // tool, the block that the settings' sill-to-head range meets the most is taken (the wall,
    // not the slab), the nearest among equals.
    PlageOuv plage;
    if (r.ouv) {
        plage.allege = r.ouv->fAllege.Get();
        plage.hauteur = double(r.ouv->fHauteur);
        plage.depuisPlan = r.ouv->fPtrv != 0;
    }
    const uint32_t id = BlocSousPoint(p, r.rayon, r.ouv ? &plage : nullptr);
    Bloc* b = BlocVivant(*fBase, id);
    if (!b) {
        fBase->Unlock();
        return 0;
    }
    XPoint3 origine(0, 0, 0);
    XVecteur3 n(0, 0, 1);
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(origine, n);
    n.Normer(1);

    // The face: the nearest plane; of two at nearly the same distance the one lying parallel to
    // the work plane (the top of a slab rather than its edge).
    double best = 2e20;
    int16_t face = -1;
    for (int16_t i = 0; i < Bloc::kNbFaces; ++i) {
        XPlan plan;
        b->GetPlan(plan, uint32_t(i));
        const double d = plan.Distance(p);
        bool prise = false;
        if (std::fabs(d - best) < 1) {
            XVecteur3 normale = plan.GetNormal();
            normale.Normer(1);
            prise = (normale ^ n).Norme() < 0.0001;
        } else {
            prise = d < best;
        }
        if (prise) {
            best = d;
            face = i;
        }
    }
    // The reference edge: the edge of the face whose line is nearest.
    int16_t aretes[4];
    const int16_t nb = Bloc::GetSegLateralFace(face, aretes);
    double plusPres = 2e20;
    int16_t arete = -1;
    for (int16_t k = 0; k < nb; ++k) {
        XPoint3 a, c;
        b->GetSegment(uint32_t(aretes[k]), a, c);
        XDroiteInfinie ligne;
        ligne.Init(a, c);
        const double d = ligne.Distance(p);
        if (d < plusPres) {
            plusPres = d;
            arete = aretes[k];
        }
    }
    fBloc = id;
    fFace = face;
    fArete = arete;
    fBase->Unlock();
    return 1;
}

int16_t FoncCrOuvOnFace::Do1() {
    const int16_t code = FonctionT::Do1();
    SelectionnerFaceSeg(GetLastClickPntC());
    return code;
}

int16_t FoncCrOuvOnFace::Do() {
    if (fRefus) {
        // The refused corner is dropped (the earlier ones stay), so that the rubber band runs
        // again at the next move.
        fNbClick = fNbClickMax - 1;
        if (fDoc) fDoc->AfficheMessageSon(kMessageRefusFace, kSonEchec);
        return 0;
    }
    Bloc* bloc = nullptr;
    if (Ouv* ouv = CalculOuv(fPntC[fNbClickMax - 1], &bloc)) Ajouter(ouv);
    fNbClick = 0;
    fBloc = 0;
    return 0;
}
