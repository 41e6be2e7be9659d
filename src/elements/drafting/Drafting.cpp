#include "elements/drafting/Drafting.h"

#include "drawing/TDessin.h"
#include "elements/building/Action.h"
#include "elements/drafting/ActionSeg.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/CompteursStyles.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/CotationLancement.h"
#include "elements/drafting/ElementsProjetes.h"
#include "elements/drafting/Fontes.h"
#include "elements/drafting/IntersectionElement.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "foundation/Hooks.h"
#include "hidden/GenresResultat.h"
#include "model/elements/ElemTypeTable.h"
#include "model/settings/ImportParam.h"
#include "model/services/IntersectionServices.h"

#include <new>

namespace {

// Builds kind K in the record at place, with the record's size and room.
template <class K> K* Construit(void* place, uint32_t taille) {
    if (!place || taille < sizeof(K)) return nullptr;
    K* e = ::new (place) K;
    e->SetTaille(taille);
    e->SetTailleMax(taille);
    return e;
}

uint32_t TailleSegment3() {
    return uint32_t(sizeof(Segment3));
}

ElemBase* ConstruitSegment3(void* place, uint32_t taille, BaseDD* base, ElemParam* param,
                            const XPoint3& p, const XPoint3& q) {
    Segment3* e = Construit<Segment3>(place, taille);
    if (e) e->ISegment3(&p, &q, base, param);
    return e;
}

uint32_t TailleCercle() {
    return uint32_t(sizeof(Cercle));
}

ElemBase* ConstruitCercle(void* place, uint32_t taille, const XPoint3& debut, const XPoint3& fin,
                          const XPoint3& inter, BaseDD* base, ElemParam* param) {
    Cercle* e = Construit<Cercle>(place, taille);
    if (e) e->ICercle(debut, fin, inter, base, param);
    return e;
}

// The crossings of two drafting elements for the constrained points.
class IntersectionDessin : public IntersectionServices {
public:
    int16_t IntersectionElement(ElemBase* first, ElemBase* second, XPoint3* out) override {
        if (!first || !second || !out) return -1;
        return ::IntersectionElement(first, second, out);
    }
};

IntersectionDessin gIntersectionDessin;

// The mark of a construction point on the 3D drawing device.
int16_t DessinerPntB(TDessin* drawing, const PntB& point) {
    if (drawing) drawing->DrawPntB(point.GetPnt(), point.GetForce());
    return 0;
}

} // namespace

OSErr LaunchDrafting() {
    gGenresResultat.tailleSegment3 = TailleSegment3;
    gGenresResultat.construitSegment3 = ConstruitSegment3;
    gGenresResultat.tailleCercle = TailleCercle;
    gGenresResultat.construitCercle = ConstruitCercle;
    MarkHook(Hook::kGenresSegmentCercle, true);
    SetActionSegment(ActionSurSegment);
    gIntersectionServices.Install(&gIntersectionDessin);
    // The uses of the styles that texts, dimensions and contours name; the font table's look-ups.
    InstallerCompteursStyles();
    InstallerIndexFontes();

    OSErr err = 0;
    if (ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Segment3>(Segment3::kType))) err = -1;
    if (ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Cercle>(Cercle::kType))) err = -1;
    if (EnregistrerPntB()) err = -1;
    gDrawPntB = DessinerPntB;
    MarkHook(Hook::kDrawPntB, true);
    // Texts (current and older type codes) and their result kind.
    if (EnregistrerTexte()) err = -1;
    // Projected texts and dimensions turned into elements of a base.
    InstallerElementsProjetes();
    // Dimensions: linear and angular.
    if (EnregistrerCotationL()) err = -1;
    if (EnregistrerCotationA()) err = -1;
    InstallerHooksCotation();
    // Contours and rooms (current and older type codes) and the contour of the results.
    if (EnregistrerContour()) err = -1;
    return err;
}

void ResetDrafting() {
    gGenresResultat.tailleSegment3 = nullptr;
    gGenresResultat.construitSegment3 = nullptr;
    gGenresResultat.tailleCercle = nullptr;
    gGenresResultat.construitCercle = nullptr;
    gGenresResultat.taillePntB = nullptr;
    gGenresResultat.construitPntB = nullptr;
    MarkHook(Hook::kGenresSegmentCercle, false);
    MarkHook(Hook::kGenresPntB, false);
    ResetPntB();
    MarkHook(Hook::kDrawPntB, false);
    ResetActionSegment();
    ResetActionSurSeg();
    gIntersectionServices.Reset();
    ResetCompteursStyles();
    SetFontIndexHooks(nullptr, nullptr);
    // Texts.
    ResetTexte();
    // Projected texts and dimensions.
    ResetElementsProjetes();
    // Dimensions.
    ResetHooksCotation();
    // Contours.
    ResetContour();
}
