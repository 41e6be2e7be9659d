#include "model/services/BlocServices.h"

#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <vector>

HookTable<BlocServices, Hook::kBlocServices> gBlocServices;

BlocServices::~BlocServices() = default;

bool BlocServices::IntersectionBlocL(ElemBase&, ElemBase&, int16_t*, int16_t*) {
    return false;
}

bool BlocServices::IntersectionBlocT(ElemBase&, ElemBase&, int16_t, int16_t) {
    return false;
}

void BlocServices::VisibiliteOFF(ElemBase&, uint32_t) {}
void BlocServices::VisibiliteFaceOFF(ElemBase&, int16_t) {}
void BlocServices::VisibiliteFaceON(ElemBase&, int16_t) {}
void BlocServices::VisibiliteON(ElemBase&, uint32_t) {}

int32_t BlocServices::GetTypeMF(ElemBase&) {
    return -1;
}

bool BlocServices::GetPtBasHaut(ElemBase&, XPoint3*, XPoint3*) {
    return false;
}

bool BlocServices::GetCoinsStockes(ElemBase&, XPoint3*, XPoint3*) {
    return false;
}

bool BlocServices::SetCoinsStockes(ElemBase&, const XPoint3*, const XPoint3*) {
    return false;
}

void BlocServices::AjusteSurPlan(ElemBase&, XPlan&, int16_t, uint8_t) {}

int16_t BlocServices::GetEnfantRaccord(ElemBase&, int16_t, ElemBase**, uint8_t) {
    return 0;
}

bool BlocServices::EstCoplanaire(const XPoint3*) {
    return true;
}

bool BlocServices::OuvertureHorsBloc(ElemBase&, ElemBase&) {
    return false;
}

int32_t BlocServices::GetSegGreen(ElemBase&, TDessin*, XPoint3*, XPoint3*) {
    return 0;
}

int32_t BlocServices::GetTraceBloc(ElemBase&, TDessin*, XPoint3*, XPoint3*, int32_t& nCoupe,
                                   XPoint3*, uint8_t (*)[2]) {
    nCoupe = 0;
    return 0;
}

int32_t BlocServices::GetTouchantsTrace(ElemBase&, uint32_t*, int32_t) {
    return 0;
}

int TuerOuverturesHorsBloc(ElemBase& block) {
    BaseDD* base = block.GetBase();
    if (!base || block.Is(ElemBase::kMort)) return 0;
    VerrouBase garde(base);
    // Gathered first: a kill unlinks the opening from the block's chain of children.
    std::vector<uint32_t> dehors;
    // The test computes the boxes of the block and its openings, which clears their stale-box
    // flag. The flag is stored with each element: it is left as it was, so that the records of a
    // document do not depend on whether a join or an edit looked at its openings (a document
    // read back marks every box stale, and its regeneration would otherwise clear some).
    std::vector<ElemBase*> perimes;
    if (block.Is(ElemBase::kBoitePerimee)) perimes.push_back(&block);
    uint32_t steps = base->GetNbElem() + 1;
    for (ElemBase* o = block.GetFirstEnfant(ElemBase::kTypeOuverture); o && steps-- > 0;
         o = block.GetNextEnfant(o, ElemBase::kTypeOuverture)) {
        if (o->Is(ElemBase::kMort)) continue;
        if (o->Is(ElemBase::kBoitePerimee)) perimes.push_back(o);
        if (gBlocServices->OuvertureHorsBloc(*o, block)) dehors.push_back(o->GetID());
    }
    for (ElemBase* e : perimes)
        e->FlagON(ElemBase::kBoitePerimee);
    for (uint32_t id : dehors)
        if (ElemBase* o = base->GetElem(id)) o->TuerFamille(base->GetNOFonc());
    return int(dehors.size());
}
