/*
 * Turns one or two clicks into a cut through blocks or segments. Do reads the settings and the
 * work plane, then branches on fNumero: the two-click command passes its points straight to
 * CoupePlanLigne, while the others pick an element and derive a plane from it. Those branches keep
 * only the element's ID and the plane, unlock the base, and then open the undo step and cut. A
 * step in which nothing changed is abandoned.
 */
#include "tools/murs/FoncCouperBloc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/CoupeBloc.h"
#include "elements/drafting/CoupeSegment.h"
#include "elements/drafting/Segment3.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/RaccordParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/OutilsBloc.h"

FoncCouperBloc::FoncCouperBloc(int16_t command) {
    fNumero = uint32_t(uint16_t(command));
    fNbClickMax = command == cmd::kCouperLigne ? 2 : 1;
}

void FoncCouperBloc::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || fNbClick < 1 || fNbClickMax < 2) return;
    XPoint3 premier = point;
    GetPnt3(&premier, 1);
    dessin->DrawSeg(premier, point, 1);
}

int16_t FoncCouperBloc::Do() {
    fNbClick = 0;
    if (!fBase || !fDoc) return -1;
    TDessin* dessin = GetDessin();
    const ReglagesBloc r = LireReglagesBloc(*this);
    // Without a drawing, the work plane is the horizontal one through the origin.
    XPoint3 origine(0, 0, 0);
    XVecteur3 normale(0, 0, 1);
    if (dessin) dessin->GetPlanTravail(origine, normale);
    XPoint3 clic1 = origine;
    GetPnt3(&clic1, 1);

    if (fNumero == cmd::kCouperLigne) {
        XPoint3 clic2 = clic1;
        GetPnt3(&clic2, 2);
        EtapeAnnulable etape(fBase, NomEtape());
        bool change = false;
        const int16_t code = CoupePlanLigne(*fDoc, clic1, clic2, normale, &change);
        // The change flag decides whether the step stays; the code is handed back to the caller
        // either way.
        if (!change) etape.Abandonner();
        return code;
    }

    if (fNumero == cmd::kCouperClic) {
        // The search takes its point by address, so it gets a copy: the cutting plane must pass
        // through the click itself.
        XPoint3 p = clic1;
        ElemBase* e = ChercherUn(*fBase, &p, r.rayon, 0x87E2, BaseDD::SegmentBlocCercle);
        if (!e) {
            fBase->Unlock();
            return -1;
        }
        const uint32_t id = e->GetID();
        const uint32_t type = e->GetType();
        XPlan plan;
        if (type == Bloc::kType) {
            auto* b = static_cast<Bloc*>(e);
            XPoint3 q = clic1;
            const int32_t f = b->FaceProche(&q, dessin, 0);
            XPlan face;
            // A negative answer from FaceProche means no face was found, and face 0 is used.
            b->GetPlan(face, uint32_t(f < 0 ? 0 : f));
            XVecteur3 n = face.GetNormal();
            n.Normer(1000);
            XVecteur3 w = normale;
            w.Normer(1000);
            // The cross product is perpendicular to both normals, which stands the cut square to
            // the face and to the work plane. For a face looking along x over a horizontal work
            // plane it lies along y, so the wall is cut at the click's y.
            plan.Init(clic1, n ^ w);
        } else if (type == Segment3::kType) {
            auto* s = static_cast<Segment3*>(e);
            plan.Init(clic1, s->GetPt2() - s->GetPt1());
        }
        fBase->Unlock();
        EtapeAnnulable etape(fBase, NomEtape());
        // A circle is left whole; a cut that was not made leaves no undo step.
        bool change = false;
        // CoupeBloc reports a cut through the flag, CoupeSeg by returning 0. A circle matches
        // neither type, so its unset plane is never used.
        if (type == Bloc::kType)
            CoupeBloc(*fDoc, id, plan, 1, 1, &change);
        else if (type == Segment3::kType)
            change = CoupeSeg(*fDoc, id, plan, 1) == 0;
        if (!change) etape.Abandonner();
        return 0;
    }

    // 23001 and 23002: the nearest block.
    const uint32_t id = BlocProche(fBase, clic1, r.rayon);
    if (id == 0) return -1;
    auto* b = static_cast<Bloc*>(fBase->GetElem(id));
    XPoint3 q = clic1;
    const int32_t f = b->FaceProche(&q, dessin, 0);
    XPlan plan;
    b->GetPlan(plan, uint32_t(f < 0 ? 0 : f));
    fBase->Unlock();
    if (fNumero == cmd::kCouperTranche) {
        const double coupe = r.raccord ? r.raccord->fCoupe.Get() : 10000.0;
        // Sens gives the click's side of the face, which signs the distance: with a cut of 200 the
        // plane moves 200 towards the click, whichever way the face's normal points.
        plan.Ecarter(plan.Sens(clic1) * coupe);
    } else {
        // The face plane found above is replaced here; this command needs the picked block only
        // for its ID.
        plan.Init(origine, normale);
    }
    EtapeAnnulable etape(fBase, NomEtape());
    bool change = false;
    CoupeBloc(*fDoc, id, plan, 1, 1, &change);
    if (!change) etape.Abandonner();
    return 0;
}
