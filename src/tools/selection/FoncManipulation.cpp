/*
 * Turns clicks into the arguments of Transformer, the command number deciding what is done with
 * them. Do0 refreshes the selection volume, and Do1 reads that volume to learn whether anything is
 * selected, picking an element for one operation if not. Reticule previews the result before the
 * last click. Each Do resolves its points, opens an undoable step, transforms, and ends in
 * Termine, which drops a temporary selection and sets the count back to 0.
 */
#include "tools/selection/FoncManipulation.h"

#include "drawing/TDessin.h"
#include "foundation/GeoFonctions.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/ElemBase.h"

bool PtIsEntre2Plan(const XPoint3& p, const XPlan& a, const XPlan& b) {
    // For two opposite faces whose normals point outwards, being behind both means lying between
    // them.
    return a.Sens(p) == -1 && b.Sens(p) == -1;
}

// ---- FoncManipulation

FoncManipulation::FoncManipulation(uint32_t number) {
    fNumero = number;
    fNbClickMax = 2;
    fWantsMouseUp = 0;
    // Scaling needs no displacement: two equal clicks scale about that point.
    fPointIdem = (number == cmd::kEchelle || number == cmd::kEchelleCopies ||
                  number == cmd::kEchelleInverse || number == cmd::kEchelleInverseCopies)
                     ? 1
                     : 0;
}

int16_t FoncManipulation::Do0() {
    if (fNumero != cmd::kTournerAngle && fNumero != cmd::kTournerCopiesAngle && fDoc &&
        fDoc->IsOptionDown()) {
        // Option-click empties the selection and starts again.
        if (fBase) fBase->DeselectAll(fDoc->GetDoc(), 1);
        fIdCible = 0;
        CalculerSelectVolume();
        fNbClick = 0;
        return 0;
    }
    CalculerSelectVolume();
    return FonctionT::Do0();
}

int16_t FoncManipulation::Do1() {
    // Equal volume corners stand for an empty selection, so the volume must be up to date here;
    // Do0 recalculates it on both of its paths.
    if (fBase && fVolMin == fVolMax) {
        // Nothing selected: the element under the click, for this operation only.
        fSelectionTemporaire = 1;
        FoncSelect::Do1();
        // The ID is checked against both ends of the valid range, since 0 names no element and the
        // count is the highest ID.
        if (fIdCible != 0 && fIdCible <= fBase->GetNbElem()) {
            TDessin* dessin = GetDessin();
            if (dessin) dessin->BeginDrawing(0);
            ElemBase* e = fBase->GetElem(fIdCible);
            // The element is erased in its old state before the selection flag changes, and drawn
            // again after it.
            if (dessin) e->EffaceFamille(dessin);
            e->FlagONOFF(ElemBase::kSelection);
            SonSelection();
            if (dessin) {
                e->TraceUneFamille(dessin);
                dessin->EndDrawing(fBase);
            }
            fBase->Unlock();
        }
    }
    return FonctionT::Do1();
}

void FoncManipulation::Reticule(XPoint3& point) {
    Fonction::Reticule(point);
    // The preview waits until only the last click is missing: one stored click for the two-click
    // tools, two for the three-click ones.
    if (fNbClick + 1 != fNbClickMax || !fBase) return;
    XPoint3 p1 = point;
    GetPnt3(&p1, 1);
    if (point == p1 && !fPointIdem) return;
    fDeplacement = 1;
    XPoint3 p2 = p1;
    GetPnt3(&p2, 2);
    switch (fNumero) {
    case cmd::kDeplacer:
    case cmd::kDeplacerCopies:
    case cmd::kEchelleInverse:
    case cmd::kEchelleInverseCopies:
    case cmd::kEchelle:
    case cmd::kEchelleCopies:
        InitTransformation(&p1, &point, nullptr);
        break;
    case cmd::kTourner:
    case cmd::kTournerCopies:
        // The centre is click 1 but goes last, in the same argument order as FoncManipulation3::Do
        // uses, so the preview matches the result.
        InitTransformation(&p2, &point, &p1);
        break;
    case cmd::kTransporterArc:
    case cmd::kCopiesArc: {
        // The angle is measured at the centre p1, from p2 to the cursor, and the arrival point is
        // p2 carried along the arc. The preview is then a plain move from p2 to that point, hence
        // the command number replaced for this block.
        const XPoint3 arrivee = PointArc(p2, point, p1, Angle3PtRadian(p2, p1, point));
        NumeroProvisoire translation(fNumero, cmd::kDeplacer);
        InitTransformation(&p2, &arrivee, nullptr);
        break;
    }
    default:
        break;
    }
    if (fIdsGardes.empty()) CalculerSelectVolume();
    DrawSelection();
    fBase->Unlock();
}

XPoint3 FoncManipulation::PointClic(int n) {
    XPoint3 p(0, 0, 0);
    GetPntC(int16_t(n)).GetPt(&p, fBase);
    return p;
}

int16_t FoncManipulation::Termine() {
    // Only a selection made by Do1 is dropped. One that the user made beforehand stays for the
    // next operation.
    if (fSelectionTemporaire) {
        if (fBase) fBase->DeselectAll(fDoc ? fDoc->GetDoc() : nullptr, 1);
        fSelectionTemporaire = 0;
    }
    CalculerSelectVolume();
    fNbClick = 0;
    if (fDoc) {
        fDoc->RedessinerVue(2);
        fDoc->SendMouseMoved();
    }
    return 0;
}

int16_t FoncManipulation::Do() {
    if (!fBase) return -1;
    const XPoint3 a = PointClic(1);
    const XPoint3 b = PointClic(2);
    // The step is a local object that lives until the return, so Transformer and Termine both run
    // inside it.
    EtapeAnnulable etape(fBase, NomEtape());
    Transformer(1, &a, &b, nullptr);
    return Termine();
}

// ---- FoncManipulation1

FoncManipulation1::FoncManipulation1(uint32_t number) : FoncManipulation(number) {
    fNbClickMax = 1;
    fWantsMouseUp = 1;
}

int16_t FoncManipulation1::Do() {
    if (!fBase) return -1;
    const XPoint3 a = PointClic(1);
    EtapeAnnulable etape(fBase, NomEtape());
    Transformer(1, &a, nullptr, nullptr);
    return Termine();
}

// ---- FoncManipulation3

FoncManipulation3::FoncManipulation3(uint32_t number) : FoncManipulation(number) {
    fNbClickMax = 3;
    fWantsMouseUp = 0;
}

int16_t FoncManipulation3::Do() {
    if (!fBase) return -1;
    const XPoint3 a = PointClic(1);
    const XPoint3 b = PointClic(2);
    const XPoint3 c = PointClic(3);
    EtapeAnnulable etape(fBase, NomEtape());
    // For a rotation, clicks at (0,0,0), (1,0,0) and (0,1,0) mean a quarter turn about the first
    // point, from the second to the third.
    Transformer(1, &b, &c, &a);
    return Termine();
}

bool FoncManipulation3::UseAutreGreen(XPoint3& point, XVecteur3& normal) {
    if (!ProjectionActive() || (fNumero != cmd::kTourner && fNumero != cmd::kTournerCopies))
        return false;
    if (fNbClick + 1 != fNbClickMax) return false;
    XPoint3 origine;
    PlanTravail(&origine, &normal);
    // Only the normal of the work plane is kept. Its origin is replaced by the centre, so the last
    // click falls on the parallel plane through click 1.
    point = PointClic(1);
    return true;
}
