/*
 * Gives a block opening its place in the database: setup under its father, editing, explosion,
 * drawing, transformation and its record. The corners are inherited from BlocGeo, whose read,
 * write and size methods run first, with the two longs following in the same order each time. A
 * change of place goes either to the corners or to the construction history, never to both.
 */
#include "elements/building/Ouv.h"

#include "elements/building/Bloc.h"
#include "elements/building/DialoguesBatiment.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/services/TraceServices.h"

Ouv::Ouv() {
    SetTaille(sizeof(Ouv));
}

void Ouv::IOuv(BaseDD* base, ElemParam* p, uint32_t, uint32_t pere) {
    IElemBase(base, p);
    SetIDPere(pere);
    FlagOFF(kPickable);
}

void Ouv::IOuv(const XPoint3* bas, const XPoint3* haut, BaseDD* base, ElemParam* p, uint32_t unused,
               uint32_t pere) {
    IOuv(base, p, unused, pere);
    SetPtBasHaut(bas, haut);
}

uint8_t Ouv::Edit(TKorDoc* doc) {
    return gDialoguesBatiment->EditOuv(*this, doc);
}

int32_t Ouv::DoExplosion(ProcAction& visitor) {
    Descente descente;
    // Frames explode through the same virtual call, so the depth guard ends a descent that nests
    // too far.
    if (descente.TropProfond()) return 0;
    VerrouBase garde(GetBase());
    // Bounds the walk, so a looping chain of children still ends. Children without the frame flag
    // use up steps too.
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(kTypeHuisserie); e && steps > 0;
         e = GetNextEnfant(e, kTypeHuisserie), --steps) {
        if (e->GetFlags() & kFlagHuisserie) e->DoExplosion(visitor);
    }
    return 0;
}

void Ouv::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    Bloc bloc;
    // Assigning through the base reference copies the BlocGeo part alone; the rest of the
    // temporary block stays as constructed.
    static_cast<BlocGeo&>(bloc) = *this;
    bloc.SetVisibilite(Bloc::kVisibiliteCreation);
    gTraceServices->DrawBloc(drawing, bloc);
}

int16_t Ouv::ModifierElem(TMatrice4* m, uint8_t force) {
    // Comes before the null test, so even a call without a matrix marks the opening.
    Modified();
    if (!m) return 1;
    Historique* history = nullptr;
    if (force == 1 || GetHistorique(&history) != 0) {
        for (int i = 0; i < 4; ++i) {
            XPoint3 b = GetPtBas(i);
            XPoint3 h = GetPtHaut(i);
            m->Transforme(&b, 1);
            m->Transforme(&h, 1);
            ptBas[i] = b;
            ptHaut[i] = h;
        }
    } else if (history) {
        history->Modifier(m);
    }
    return 1;
}

uint32_t Ouv::CoinProche(XPoint3* p) {
    double best = kLoin;
    uint32_t found = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const double d = Distance(GetPtBas(i), *p);
        if (d < best) {
            best = d;
            found = uint32_t(i);
        }
    }
    return found;
}

// ---- Record

OSErr Ouv::Read(TKorFile* file) {
    const OSErr err = BlocGeo::Read(file);
    int32_t info1 = 0;
    int32_t info2 = 0;
    // If the base part fails, its code is carried over and neither long is read.
    const OSErr own = err ? err : OrErr({file->Read(&info1), file->Read(&info2)});
    if (own == 0) {
        infoOuv1 = info1;
        infoOuv2 = info2;
    }
    return OrErr({err, own});
}

OSErr Ouv::Write(TKorFile* file) {
    return OrErr({BlocGeo::Write(file), file->Write(&infoOuv1), file->Write(&infoOuv2)});
}

void Ouv::DoNeedDiskSpace(int32_t& total) const {
    BlocGeo::DoNeedDiskSpace(total);
    // BlocGeo has already added its own part, so just the difference, 8 bytes, is added.
    total += kDiskSize - BlocGeo::kDiskSize;
}
