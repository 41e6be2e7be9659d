// The database's dimension and text operations: a chained linear dimension exploded into single
// dimensions, and texts and dimensions of another base turned into elements of this one under a
// projection. The dimension and text kinds do their share through CotationHooks.h.

#include "model/database/BaseDD.h"

#include "foundation/Hooks.h"
#include "model/services/CotationHooks.h"
#include "model/elements/ElemBase.h"
#include "model/settings/ElemParam.h"

#include <algorithm>
#include <cstdint>

CotationHooks gCotationHooks;

void ResetCotationHooks() {
    gCotationHooks = CotationHooks{};
    MarkHook(Hook::kCotationHooks, false);
    MarkHook(Hook::kCotationHooksExploser, false);
}

void BaseDD::ExploseCotationL(uint32_t id) {
    const CotationHooks& h = gCotationHooks;
    if (!h.nbSousCotL || !h.tailleCotationL || !h.construitCotationSimple) return;
    ElemBase* chaine = GetElem(id);
    const uint32_t n = chaine ? h.nbSousCotL(*chaine) : 0;
    Unlock();
    if (n < 2) return;

    // Room for the n dimensions first, so that a failure changes nothing.
    const uint32_t taille = h.tailleCotationL(1);
    if (AjouterPossible(n) != 0) return;
    const uint64_t total = std::min<uint64_t>(uint64_t(taille) * n, UINT32_MAX / 2);
    if (!Reserver(Place(uint32_t(total), n))) {
        Unlock();
        return;
    }
    Unlock();

    ElemParam param;
    GetElem(id)->GetElemParam(&param);
    Unlock();
    for (uint32_t i = 1; i <= n; ++i) {
        void* place = GetNouveau(taille);
        if (!place) break; // the room was checked: only a failure of the allocator gets here
        // The chain's record may have moved when the room was made: it is taken again.
        ElemBase* source = GetElem(id);
        ElemBase* simple = h.construitCotationSimple(place, taille, *this, *source, i, param);
        if (!simple) {
            Unlock();
            break;
        }
        AjouterElement(simple, 0, 0);
        Unlock();
    }
    GetElem(id)->Tuer(fNOFonc);
    Unlock();
}

OSErr BaseDD::CreerTexte(ElemBase* texte, Projection* projection) {
    if (texte && gCotationHooks.exploser) gCotationHooks.exploser(*texte, *this, projection);
    return 0;
}

namespace {

// A dimension of another base under a projection: its copy as a dimension when the kind says
// it can be copied, else its explosion.
OSErr CreerCotation(BaseDD& base, ElemBase* cotation, Projection* projection) {
    const CotationHooks& h = gCotationHooks;
    if (!cotation) return 0;
    if (h.copieCommeCotation && h.tailleCopie && h.construitCopie &&
        h.copieCommeCotation(*cotation, projection)) {
        const uint32_t taille = h.tailleCopie(*cotation);
        void* place = base.GetNouveau(taille);
        if (!place) {
            base.Unlock();
            return -1;
        }
        ElemBase* copie = h.construitCopie(place, taille, base, *cotation, projection);
        if (!copie) {
            base.Unlock();
            return -1;
        }
        base.AjouterElement(copie, 0, 0);
        base.Unlock();
        return 0;
    }
    if (h.exploser) h.exploser(*cotation, base, projection);
    return 0;
}

} // namespace

OSErr BaseDD::CreerCotaA(ElemBase* cotation, Projection* projection) {
    return CreerCotation(*this, cotation, projection);
}

OSErr BaseDD::CreerCotaL(ElemBase* cotation, Projection* projection) {
    return CreerCotation(*this, cotation, projection);
}
