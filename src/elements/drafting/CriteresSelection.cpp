/*
 * Tests elements against the ticked selection criteria and updates their selection flags according
 * to the dialog's button. RepondCriteres rejects an element at the first criterion that fails and
 * changes nothing; SelectionnerParCriteres walks the base by id, calls it for each element and
 * applies the result. On an OpenGL drawing it also flags the elements whose selection really
 * changed.
 */
#include "elements/drafting/CriteresSelection.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Cotation.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "foundation/FourCC.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/DListe.h"
#include "model/settings/SelectParam.h"

namespace {

// Kinds: the low byte of the type code.
constexpr uint32_t kGenreContour = 11;
constexpr uint32_t kGenreCotation = 12;
// The element flags a selection takes, and those of a selected element.
constexpr uint32_t kSelectionnable = 0x83E2;
constexpr uint32_t kSelectionne = 0x83E3;

bool Coche(const SelectParam& p, int n) {
    return p.fCritere[n] != 0;
}

} // namespace

// The base must not be null, as its drawing list is read whatever is ticked. The drawing may be
// null, but then a ticked working-plane criterion rejects every element.
bool RepondCriteres(ElemBase* e, SelectParam& p, BaseDD* base, TDessin* dessin) {
    if (Coche(p, SelectParam::kCritDessin) && !(dessin && e->CoupeGreen(dessin) != 0))
        return false;
    if (Coche(p, SelectParam::kCritCouleur) && e->GetCouleur(1) != uint32_t(p.fCritCouleur))
        return false;
    if (Coche(p, SelectParam::kCritCalque) && e->GetCalque() != uint32_t(p.fCritCalque))
        return false;
    if (Coche(p, SelectParam::kCritReference) &&
        e->GetReference() != int32_t(p.fCritReference))
        return false;
    // This filter has no tick box of its own: a drawing is ignored only when its bit in
    // fCritDessins[1] is on. Otherwise the element's bit must equal the one in fCritDessins[0], so
    // with bit 3 off in [1] and on in [0], the element must belong to drawing 3.
    if (DListe* dessins = base->GetDrawingListe()) {
        const uint32_t n = dessins->GetNbElem();
        const DFlag propres = e->GetDrawingFlag();
        for (uint32_t i = 1; i <= n && i < DFlag::kCount; ++i) {
            if (p.fCritDessins[1].IsOn(i)) continue;
            if (propres.IsOn(i) != p.fCritDessins[0].IsOn(i)) return false;
        }
    }
    const uint32_t type = e->GetType();
    // The low byte groups the variants of a kind: 0x10C and 0x1000020C both give 12, the
    // dimensions.
    const uint32_t genre = type & 0xFF;
    if (Coche(p, SelectParam::kCritHachure)) {
        if (genre != kGenreContour) return false;
        // The brush is compared on filled contours only; an unfilled one passes this criterion.
        if (e->Is(Contour::kRempli) && e->GetBrosse() != uint32_t(p.fCritHachure)) return false;
    }
    const bool trait = Coche(p, SelectParam::kCritTrait);
    const bool epaisseur = Coche(p, SelectParam::kCritEpaisseur);
    if (trait || epaisseur) {
        const bool teste = type == Segment3::kType || type == Cercle::kType ||
                           (genre == kGenreContour && e->Is(Contour::kTraceContour));
        // Three outcomes: segments, circles and outlined contours are compared, contours without
        // an outline pass untested, and any other kind is rejected.
        if (teste) {
            if (trait && e->GetTexture() != int16_t(p.fCritTrait)) return false;
            if (epaisseur && e->GetEpaisseur() != int16_t(p.fCritEpaisseur)) return false;
        } else if (genre != kGenreContour) {
            return false;
        }
    }
    if (Coche(p, SelectParam::kCritTexte)) {
        // The cast yields null for anything that is not a text, which rejects it whatever its type
        // code.
        auto* t = dynamic_cast<Texte*>(e);
        if (!t || t->GetStyleIndex() != uint32_t(p.fCritStyleTexte)) return false;
    }
    if (Coche(p, SelectParam::kCritCotation)) {
        auto* c = genre == kGenreCotation ? dynamic_cast<Cotation*>(e) : nullptr;
        if (!c || uint32_t(c->GetStyleIndex()) != uint32_t(p.fCritStyleCota)) return false;
    }
    return true;
}

void SelectionnerParCriteres(BaseDD& base, SelectParam& p, TDessin* dessin, uint32_t bouton) {
    const bool gl = dessin && dessin->UseOpenGL();
    base.Unlock();
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        // Read before 'only' clears the flag, so an element deselected and then selected again
        // counts as unchanged.
        const bool avant = e->Is(ElemBase::kSelection);
        if (bouton == FourCC("only")) e->FlagOFF(ElemBase::kSelection);
        if (RepondCriteres(e, p, &base, dessin)) {
            e = base.GetElem(id);
            // Only 'subs' removes here; 'only' shares the adding branch with 'adds', its clearing
            // being already done above. Elements that are not selectable are left as they are.
            if (bouton == FourCC("subs")) {
                if (e->Is(kSelectionne)) e->FlagOFF(ElemBase::kSelection);
            } else if (e->Is(kSelectionnable)) {
                e->FlagON(ElemBase::kSelection);
            }
        }
        e = base.GetElem(id);
        if (gl && e->Is(ElemBase::kSelection) != avant) e->FlagON(0x60000);
    }
    base.Unlock();
}
