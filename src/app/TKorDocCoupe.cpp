// Command 23003: every selected wall cut by the work plane, as one pass of cuts
// (elements/building/CoupeBloc.h), the counts told in the message line.

#include "app/KorFormat.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/CoupeBloc.h"
#include "foundation/Messages.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"

#include <vector>

bool TKorDoc::CouperElement() {
    BaseDD* base = GetBase();
    if (!base) return false;
    XPlan plane;
    plane.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(plane);
    // The blocks listed before the first cut: the pieces come after them and are not cut again.
    std::vector<uint32_t> blocs;
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id) {
        ElemBase* e = base->GetElem(id);
        if (e->Is(ElemBase::kOperable) && e->GetType() == Bloc::kType) blocs.push_back(id);
    }
    base->Unlock();
    int32_t faits = 0, essais = 0;
    bool change = false;
    {
        PasseCoupes passe(*this);
        uint8_t first = 1;
        for (uint32_t id : blocs) {
            ++essais;
            if (passe.Bloc(id, plane, first, 0) == 0) ++faits;
            first = 0;
        }
        change = passe.AChange();
    }
    base->Unlock();
    if (faits != 0 && faits == essais)
        AfficheMessage(KorFormat(GetKorMessage(kMessageCoupesFaites), {KorFormatArg(faits)}));
    else
        AfficheMessage(KorFormat(GetKorMessage(kMessageCoupesPartielles),
                                 {KorFormatArg(faits), KorFormatArg(essais)}));
    return change;
}
