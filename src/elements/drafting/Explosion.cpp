#include "elements/drafting/Explosion.h"

#include "drawing/ProcExplose.h"
#include "drawing/ProcExploseTaille.h"
#include "elements/building/Accessoire3D.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <algorithm>
#include <vector>

namespace {

// Type codes the explode commands test (whole codes).
constexpr uint32_t kTypeSegment = 3;
constexpr uint32_t kTypeAcc3D = 5;
constexpr uint32_t kTypeOuverture = 6;
constexpr uint32_t kTypeGroupe = 7;
constexpr uint32_t kTypeCercle = 0xA;
constexpr uint32_t kTypeCotationL = 0x10C;

// An element the explosion takes: selected, not a plain element already, not an opening or a
// group, not regenerated late.
bool EstExplosable(ElemBase* e) {
    if (!e->Is(ElemBase::kSelection) || e->Is(ElemBase::kFaceDependante)) return false;
    const uint32_t type = e->GetType();
    return type != kTypeSegment && type != kTypeCercle && type != kTypeOuverture &&
           type != kTypeGroupe;
}

} // namespace

bool ExploseSelection(BaseDD& base) {
    // The explosion appends to the database while it walks it: both passes walk the elements
    // that were there before it began.
    const uint32_t n = base.GetNbElem();
    ProcExploseTaille taille;
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        if (!EstExplosable(e)) continue;
        taille.origine = id;
        e->DoExplosion(taille);
    }
    base.Unlock();
    if (base.ReserverPlace(uint32_t(taille.GetNombre()), uint32_t(std::max(0, taille.GetTaille()))))
        return false;
    ProcExplose explosion(&base);
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        if (!EstExplosable(e)) continue;
        // The element explodes from its place in the block, which must not move while it sends
        // its primitives: the room its pieces take is made now, measured as it stands (the
        // elements exploded before it may have changed what it sends, as a join killed with a
        // wall's family uncovers the edges of the wall it joined), and the base then stays
        // locked, so that a piece that would not fit is refused instead of moving the block.
        ProcExploseTaille morceaux;
        morceaux.origine = id;
        e->DoExplosion(morceaux);
        base.Unlock();
        if (base.ReserverPlace(uint32_t(morceaux.GetNombre()),
                               uint32_t(std::max(0, morceaux.GetTaille()))))
            continue;
        e = base.GetElem(id);
        explosion.origine = id;
        if (e->DoExplosion(explosion) == 0) {
            e = base.GetElem(id);
            e->TuerFamille(base.GetNOFonc());
        }
        base.Unlock();
    }
    base.Degrouper();
    base.Compacter();
    return true;
}

void ExploseCotationsAccessoires(BaseDD& base) {
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        if (base.GetElem(id)->Is(ElemBase::kOperable)) ids.push_back(id);
    }
    base.Unlock();
    for (uint32_t id : ids) {
        if (id > base.GetNbElem()) continue;
        ElemBase* e = base.GetElem(id);
        const uint32_t type = e->Is(ElemBase::kMort) ? 0 : e->GetType();
        base.Unlock();
        if (type == kTypeCotationL) {
            base.ExploseCotationL(id);
        } else if (type == kTypeAcc3D) {
            // A 3D accessory is replaced by copies of its library's elements.
            base.ExploseAcc3D(id);
            base.Unlock();
        }
    }
    base.Unlock();
    base.Compacter();
}
