// Deletion, duplication, the clipboard and transformations of the selected element families of
// a database.

#include "model/database/BaseDD.h"

#include "foundation/Table.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ElemRelation.h"
#include "model/lists/LCalque.h"
#include "model/services/AccessoireServices.h"
#include "model/services/BlocServices.h"
#include "model/services/DialogueServices.h"
#include "model/services/DocHooks.h"

#include <vector>

uint32_t BaseDD::Place(uint32_t size, uint32_t n) {
    uint64_t room = uint64_t(size) + uint64_t(Liste::kAlignement) * n;
    return room > UINT32_MAX / 2 ? UINT32_MAX / 2 : uint32_t(room);
}

// ---- Deleting

void BaseDD::Effacer(uint8_t newOperation) {
    const uint32_t death = fNOFonc;
    std::vector<uint32_t> autres;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (!e->Is(ElemBase::kOperable)) continue;
        // The other parent of each child, whose chain must no longer list a dead child.
        autres.clear();
        uint32_t steps = GetNbElem() + 1;
        for (ElemBase* child = e->GetFirstEnfant(); child && steps > 0;
             child = e->GetNextEnfant(child), --steps) {
            uint32_t other = child->GetIDPere() == id ? child->GetIDMere() : child->GetIDPere();
            if (other && other != id) autres.push_back(other);
        }
        e->TuerFamille(death);
        for (uint32_t other : autres) {
            if (ElemBase* parent = GetElem(other)) parent->MiseAJourFamille(0);
        }
    }
    Unlock();
    if (newOperation) IncNOFonc();
    Compacter();
    if (IsRegenerationAuto(static_cast<TKorDoc*>(GetProprietaire()))) ExecuteAllHistorique(1);
}

uint32_t BaseDD::EffaceLiaison() {
    const uint32_t death = fNOFonc;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (!e->Is(ElemBase::kOperable)) continue;
        uint32_t steps = GetNbElem() + 1;
        ElemBase* child = e->GetFirstEnfant();
        while (child && steps-- > 0) {
            ElemBase* next = e->GetNextEnfant(child);
            if (ElemRelation::EstRaccord(child)) child->TuerFamille(death);
            child = next;
        }
    }
    IncNOFonc();
    Unlock();
    return Compacter();
}

// ---- Duplicating

namespace {

// Whether the block has, at that face, a join that is to be copied.
bool RaccordCopieSurFace(ElemBase& bloc, int32_t face) {
    const uint32_t moi = bloc.GetID();
    uint32_t steps = bloc.GetBase() ? bloc.GetBase()->GetNbElem() + 1 : 0;
    for (ElemBase* c = bloc.GetFirstEnfant(); c && steps > 0; c = bloc.GetNextEnfant(c), --steps) {
        const auto* r = dynamic_cast<const ElemRelation*>(c);
        if (!r || !ElemRelation::EstRaccord(c) || !c->IsClnMarquer()) continue;
        if ((r->GetIDPere() == moi && (r->GetFace1() & 0xFF) == face) ||
            (r->GetIDMere() == moi && (r->GetFace2() & 0xFF) == face))
            return true;
    }
    return false;
}

// Whether the block has a join that is not to be copied.
bool RaccordLaisse(ElemBase& bloc) {
    uint32_t steps = bloc.GetBase() ? bloc.GetBase()->GetNbElem() + 1 : 0;
    for (ElemBase* c = bloc.GetFirstEnfant(); c && steps > 0; c = bloc.GetNextEnfant(c), --steps)
        if (ElemRelation::EstRaccord(c) && !c->Is(ElemBase::kMort) && !c->IsClnMarquer())
            return true;
    return false;
}

bool RaccordCopie(ElemBase& bloc) {
    uint32_t steps = bloc.GetBase() ? bloc.GetBase()->GetNbElem() + 1 : 0;
    for (ElemBase* c = bloc.GetFirstEnfant(); c && steps > 0; c = bloc.GetNextEnfant(c), --steps)
        if (ElemRelation::EstRaccord(c) && c->IsClnMarquer()) return true;
    return false;
}

} // namespace

std::vector<uint32_t> BaseDD::LaisserMaillagesSansRaccord(uint32_t count) {
    // A face mesh of a block stands for the part of the face its join leaves: copied without
    // that join it would be a stray mesh (the clean-up's "Useless MultiFace"), and the copied
    // block would miss the face. Such meshes are not copied.
    for (uint32_t id = 1; id <= count; ++id) {
        ElemBase* m = GetElem(id);
        if (!m->IsClnMarquer() || m->GetType() != kTypeMultiFace || m->GetIDPere() == 0) continue;
        ElemBase* bloc = GetElem(m->GetIDPere());
        if (!bloc || bloc->GetType() != kTypeBloc || !bloc->IsClnMarquer()) continue;
        const int32_t face = gBlocServices->GetTypeMF(*m);
        if (face < 0 || face >= 6 || RaccordCopieSurFace(*bloc, face)) continue;
        ElemBase::CloneEntree entree;
        if (ElemBase::GetCloneEntree(id, &entree)) {
            entree.marque = 0;
            ElemBase::SetCloneEntree(id, entree);
        }
    }
    // The blocks copied without any of the joins they have.
    std::vector<uint32_t> blocs;
    for (uint32_t id = 1; id <= count; ++id) {
        ElemBase* b = GetElem(id);
        if (b->IsClnMarquer() && b->GetType() == kTypeBloc && RaccordLaisse(*b) &&
            !RaccordCopie(*b))
            blocs.push_back(id);
    }
    return blocs;
}

OSErr BaseDD::ReserverPlace(uint32_t entrees, uint32_t octets) {
    if (AgrandirTable(entrees) != 0) return -1;
    if (octets == 0) return 0;
    const bool place = Reserver(octets);
    Unlock();
    return place ? 0 : -1;
}

void BaseDD::ExploseAcc3D(uint32_t id) {
    gAccessoireServices->ExploseAcc3D(*this, id);
}

OSErr BaseDD::Dupliquer(BaseDD* dest) {
    if (!dest || !ElemBase::gCloneTable) return -1;
    const bool same = dest == this;
    const uint32_t count = GetNbElem();
    const uint32_t members = GetNbSelectionFamille();
    const uint32_t size = GetTailleSelection();

    // Room first, so that a failure leaves both bases as they were.
    Unlock();
    dest->Unlock();
    if (dest->AjouterPossible(members) != 0) return -1;
    if (!dest->Reserver(Place(size, members))) {
        dest->Unlock();
        return -1;
    }
    dest->Unlock();
    ElemBase::EmptyCloneTable();
    if (ElemBase::gCloneTable->AjouterPossible(count) != 0) return -1;
    for (uint32_t id = 1; id <= count; ++id) {
        if (ElemBase::ClnAjouter() != id) {
            ElemBase::EmptyCloneTable();
            return -1;
        }
    }

    for (uint32_t id = 1; id <= count; ++id) {
        ElemBase* e = GetElem(id);
        if (e->Is(ElemBase::kOperable) && !e->Is(ElemBase::kMort)) e->ClnMarquerFamille();
    }
    for (uint32_t id = 1; id <= count; ++id)
        GetElem(id)->ClnVerifier(same ? 1 : 0);
    const std::vector<uint32_t> sansRaccord = LaisserMaillagesSansRaccord(count);
    const uint32_t first = dest->GetNbElem() + 1;
    for (uint32_t id = 1; id <= count; ++id) {
        ElemBase* e = GetElem(id);
        if (e->IsClnMarquer()) e->Cln(dest, 0);
    }
    for (uint32_t id = first; id <= dest->GetNbElem(); ++id)
        dest->GetElem(id)->ClnMajParent(same ? 1 : 0);
    for (uint32_t id = first; id <= dest->GetNbElem(); ++id)
        dest->GetElem(id)->ClnMajFrere();

    // A block copied without any of its joins is a plain block: every edge shows.
    for (uint32_t id : sansRaccord) {
        ElemBase::CloneEntree entree;
        if (ElemBase::GetCloneEntree(id, &entree) && entree.nouvelID != 0)
            if (ElemBase* copie = dest->GetElem(entree.nouvelID))
                gBlocServices->VisibiliteON(*copie, kToutesAretesBloc);
    }

    if (same) {
        // The copies carry the selection: the originals give it up.
        for (uint32_t id = 1; id <= count; ++id) {
            ElemBase* e = GetElem(id);
            if (!e->Is(ElemBase::kOperable)) continue;
            e->FlagOFF(ElemBase::kSelection);
            e->FlagON(ElemBase::kListeGLPerimee | ElemBase::kListeSectionPerimee);
        }
    } else {
        dest->fNbRenvoisPerdus = 0;
        for (uint32_t id = first; id <= dest->GetNbElem(); ++id)
            dest->GetElem(id)->MajListeAnnexe(this);
        dest->Unlock();
    }
    Unlock();
    ElemBase::UnlockCloneTable();
    return 0;
}

// ---- Clipboard

OSErr BaseDD::Copier() {
    return Copier(gPressePapier);
}

OSErr BaseDD::Copier(BaseDD* clip) {
    if (!clip || clip == this) return -1;
    clip->Unlock();
    if (LCalque* layers = clip->GetListeCalque()) layers->Vider();
    clip->Vider();
    // What the elements it held kept for themselves goes with them.
    clip->OublierBasesElements();
    const uint32_t room = Place(GetTailleSelection(), GetNbSelectionFamille());
    if (!clip->Reserver(room)) {
        clip->Unlock();
        return -1;
    }
    clip->Unlock();
    Unlock();
    OSErr err = Dupliquer(clip);
    clip->ExecuteAllHistorique(1);
    return err;
}

void BaseDD::Couper() {
    Couper(gPressePapier);
}

void BaseDD::Couper(BaseDD* tampon) {
    if (Copier(tampon) == 0) Effacer(0);
}

void BaseDD::Coller(TKorDoc* doc) {
    Coller(doc, gPressePapier);
}

void BaseDD::Coller(TKorDoc* doc, BaseDD* clip) {
    if (!clip || clip == this || clip->GetNbElem() == 0) return;
    Unlock();
    if (!Reserver(clip->GetTailleData())) {
        Unlock();
        return;
    }
    Unlock();
    DeselectAll(doc, 1);
    clip->Dupliquer(this);
    ExecuteAllHistorique(1);
}

// ---- Transforming

bool BaseDD::EditAll(TKorDoc* doc) {
    return gDialogueServices->EditAll(*this, doc) != 0;
}

OSErr BaseDD::Transformer(TMatrice4& m, uint32_t copies) {
    const uint32_t passes = copies < 2 ? 1 : copies - 1;
    for (uint32_t pass = 0; pass < passes; ++pass) {
        if (copies > 1 && Dupliquer(this) != 0) return -1;
        for (uint32_t id = 1; id <= GetNbElem(); ++id) {
            ElemBase* e = GetElem(id);
            if (e->Is(ElemBase::kOperable)) e->ModifierFamille(&m, 0);
        }
        Unlock();
    }
    if (auto* doc = static_cast<TKorDoc*>(GetProprietaire()); doc && IsRegenerationAuto(doc))
        ExecuteAllHistorique(1);
    // A wall whose history holds it to elements left in place is rebuilt between them rather than
    // carried with its openings: an opening it no longer holds goes, with its family.
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (e->GetType() == kTypeBloc && !e->Is(ElemBase::kMort)) TuerOuverturesHorsBloc(*e);
    }
    Unlock();
    return 0;
}
