/*
 * Turns two clicks into a slide of the drawing, a dialog or a fitted placement. Do1 settles the
 * target in fCible, Reticule chooses its feedback from it, and Do takes it and clears it. Do holds
 * the accessory by ID and looks it up again where the record may have moved.
 */
#include "tools/accessoires/FonctionMoveInClipAccessoire2D.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/lists/BddListe.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/accessoires/OutilsClipAccessoire2D.h"

using namespace outils_clip2d;

FonctionMoveInClipAccessoire2D::FonctionMoveInClipAccessoire2D() {
    fNumero = uint32_t(kCommande);
    fNbClickMax = 2;
    fPointIdem = 1;
    fWantsMouseUp = 0;
}

int16_t FonctionMoveInClipAccessoire2D::Do0() {
    return DoClicCourant();
}

int16_t FonctionMoveInClipAccessoire2D::Do1() {
    FonctionT::Do1();
    fCible = 0;
    if (!fBase) return 0;
    const uint32_t ref = fPntC[0].GetId1();
    if (ref != 0) {
        if (ElemBase* e = fBase->GetElem(ref)) {
            // The test accepts on a zero result, hence the negation. A snapped element that fails
            // it, or cannot be picked, leaves fCible at 0, so the search under the click still
            // runs.
            if (!BaseDD::Acc2DSeul(e) && e->Is(kFlagsPick)) fCible = ref;
        }
        fBase->Unlock();
    }
    if (fCible == 0) {
        XPoint3 p;
        GetPnt3(&p, 1);
        fCible = Chercher(*fBase, fDoc, GetDessin(), p);
    }
    return 0;
}

int16_t FonctionMoveInClipAccessoire2D::Do() {
    if (!fBase) {
        fNbClick = 0;
        return -1;
    }
    const bool doubleClic = fDoc && fDoc->IsDoubleClick();
    XPoint3 a, b;
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    // Going back to one click keeps the first point and the target, so the tool goes on waiting
    // for a second point.
    if (!doubleClic && a == b) {
        fNbClick = 1;
        return 0;
    }
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (fCible != 0) {
        const uint32_t id = fCible;
        // Cleared before the early returns, so that a failed move leaves no target for the next
        // gesture.
        fCible = 0;
        if (!outils_clip2d::Accessoire(*fBase, id)) return -1;
        fBase->Unlock();
        EtapeAnnulable etape(fBase, NomEtape());
        Effacer(*fBase, dessin, id);
        Accessoire2D* acc = outils_clip2d::Accessoire(*fBase, id);
        if (!acc) return -1;
        bool change = true;
        if (doubleClic) {
            change = acc->Edit(fDoc ? fDoc->GetDoc() : nullptr) != 0;
            // The dialog's undo snapshot may have moved the records: look the accessory up again.
            acc = outils_clip2d::Accessoire(*fBase, id);
            if (acc) acc->CalculEncombrement();
        } else {
            TMatrice4 m;
            // Clicks at (100, 50) and (130, 40) give a shift of (30, -10, 0); a difference in
            // height is ignored.
            m.InitTranslate(b.x - a.x, b.y - a.y, 0);
            // The drawing moves, the clip stays. The origin itself moves (not the points of a
            // construction history, whose clip would follow them at the next regeneration).
            acc->FlagON(Accessoire2D::kClipFixe);
            acc->ModifierElem(&m, 1);
            acc->FlagOFF(Accessoire2D::kClipFixe);
            acc->CalculEncombrement();
        }
        if (acc) fBase->Unlock();
        // A dialog that reports no change drops the undo step, but the accessory is still redrawn
        // below because it was erased above.
        if (change)
            fBase->Modified(1);
        else
            etape.Abandonner();
        outils_clip2d::Tracer(*fBase, dessin, id);
        if (fDoc) fDoc->RedessinerVue(3);
        return 0;
    }
    // Empty space: a fitted accessory in the frame of the two clicks, when the 2D settings name
    // a library file.
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    // Checked before handing over to the fitted placement, so that a missing library gives a
    // message and the frame is dropped.
    Acc2Param* r = prefs ? prefs->GetAcc2Param() : nullptr;
    BddListe* liste = fBase->GetAcc2Liste();
    const uint32_t bib = r ? uint32_t(r->fAccessoire) : 0;
    if (!liste || bib == 0 || liste->GetChemin(bib).empty()) {
        if (fDoc) fDoc->AfficheMessageSon(kMessageSansAccessoire2D, kSonEchec);
        return 0;
    }
    return FoncPoseDrawingFit::Do();
}

void FonctionMoveInClipAccessoire2D::Reticule(XPoint3& point) {
    if (fCible == 0 || fNbClick < 1) {
        FoncPoseDrawingFit::Reticule(point);
        return;
    }
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    XPoint3 a;
    GetPnt3(&a, 1);
    const XPoint3 trait[2] = {a, point};
    dessin->StartPath();
    dessin->DrawPLine(trait, 2, 0);
    dessin->EndPath();
}
