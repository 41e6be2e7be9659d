/*
 * Places a text label for a room: the first click picks the room, the second gives the label's
 * position. FoncCreaPiece supplies the normal and builds the text, both for the final label and
 * for the preview under the cursor. Between clicks only the room's ID is kept, so the room is
 * fetched from the base again at each use.
 */
#include "tools/contours/FoncContourSurface.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Texte.h"
#include "model/database/BaseDD.h"
#include "tools/commun/OutilsContour.h"
#include "tools/contours/FoncCreaPiece.h"

using namespace outils_contour;

FoncContourSurface::FoncContourSurface(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 1;
    fWantsMouseUp = 0;
}

void FoncContourSurface::Recommencer() {
    fNbClick = 0;
    fNbClickMax = 1;
    fPiece = 0;
}

int16_t FoncContourSurface::Do() {
    if (!fBase) return -1;
    const Reglages r = LireReglages(*this);
    if (fNbClickMax == 1) {
        fPiece = ElementProche(fBase, LastClickPt(), r.rayon, BaseDD::ContourPieceSeul);
        if (!fPiece) {
            Recommencer();
            return -1;
        }
        fNbClickMax = 2;
        return 0;
    }
    auto* room = dynamic_cast<ContourPiece*>(fBase->GetElem(fPiece));
    // The room may have been deleted between the two clicks, in which case the tool goes back to
    // its pick.
    if (!room || room->Is(ElemBase::kMort)) {
        fBase->Unlock();
        Recommencer();
        return -1;
    }
    // The normal is held by value, so it stays usable after the base is unlocked.
    const XVecteur3 normal = FoncCreaPiece::NormaleEtiquette(*room);
    fBase->Unlock();
    // This comes before Recommencer, which sets fPiece to 0.
    Texte* t = FoncCreaPiece::CalculNewTexte(fDoc, normal, GetLastClickPntC(), fPiece);
    Recommencer();
    if (!t) return -1;
    fBase->AjouterElement(t, 1, 0);
    // The text is drawn before the unlock, while its pointer still holds.
    if (TDessin* dessin = GetDessin()) t->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

void FoncContourSurface::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!fBase || !dessin) return;
    if (fNbClickMax == 1) {
        // The room a click here would pick, shown in preview.
        const uint32_t id =
            ElementProche(fBase, LastPt(), LireReglages(*this).rayon, BaseDD::ContourPieceSeul);
        if (ElemBase* e = id ? fBase->GetElem(id) : nullptr) {
            // This room lives in the base, so its preview flag is put back to what it was;
            // otherwise it would stay marked as a preview.
            const bool avant = e->Is(ElemBase::kApercu);
            e->FlagON(ElemBase::kApercu);
            e->Trace(dessin);
            e->SetFlag(ElemBase::kApercu, avant ? 1 : 0);
        }
        fBase->Unlock();
        return;
    }
    auto* room = dynamic_cast<ContourPiece*>(fBase->GetElem(fPiece));
    if (!room) {
        fBase->Unlock();
        return;
    }
    const XVecteur3 normal = FoncCreaPiece::NormaleEtiquette(*room);
    fBase->Unlock();
    // The text is built anew for each preview and never added; the unlock below gives up its room.
    if (Texte* t = FoncCreaPiece::CalculNewTexte(fDoc, normal, GetLastPntC(), fPiece))
        TracerApercu(t, dessin);
    fBase->Unlock();
}
