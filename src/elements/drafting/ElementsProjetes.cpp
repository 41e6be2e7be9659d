#include "elements/drafting/ElementsProjetes.h"

#include "drawing/ProcExploseElem.h"
#include "elements/drafting/Texte.h"
#include "foundation/Hooks.h"
#include "model/services/CotationHooks.h"
#include "model/elements/ElemBase.h"

namespace {

uint32_t StyleDuTexte(const ElemBase& texte) {
    return static_cast<const Texte&>(texte).GetStyleIndex();
}

// The source seen through the projection, its segments, arcs and texts made plain elements of
// the base; nothing is hidden.
void Exploser(ElemBase& source, BaseDD& base, Projection* projection) {
    if (!projection) return;
    ProcExploseElem visiteur(&source, &base, projection, nullptr);
    source.DoExplosion(visiteur);
}

} // namespace

void InstallerElementsProjetes() {
    gStylesExplosion.styleTexte = StyleDuTexte;
    gCotationHooks.exploser = Exploser;
    MarkHook(Hook::kStylesExplosionTexte, true);
    MarkHook(Hook::kCotationHooksExploser, true);
}

void ResetElementsProjetes() {
    ResetStylesExplosion();
    ResetCotationHooks();
}
