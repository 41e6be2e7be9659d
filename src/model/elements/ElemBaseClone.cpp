// Cloning of elements: the process-wide clone table, the marking and its verification, the copy
// of one element with its history cleaned, and the relinking of the copies.

#include "model/elements/ElemBase.h"

#include "foundation/TMemo.h"
#include "foundation/Table.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/lists/LCalque.h"
#include "model/elements/PntC.h"

#include <new>

// Elements are duplicated in passes that share one table, read and written under the source
// element's ID. Marking selects a family, and the verification drops elements whose parents are
// not selected. Each copy then records its new ID, which later history cleaning and relinking use
// to translate old references. Entries must therefore exist before marking, and referenced
// elements must be copied before whatever names them in its history. Parent links are translated
// before sibling chains are rebuilt.
Table* ElemBase::gCloneTable = nullptr;

// The table stores raw records of this size and reads them back through a cast, so the struct and
// the constant must change together.
static_assert(sizeof(ElemBase::CloneEntree) == ElemBase::kTailleCloneEntree);

namespace {

bool EstMarque(uint32_t id) {
    ElemBase::CloneEntree e;
    return ElemBase::GetCloneEntree(id, &e) && e.marque == 1;
}

} // namespace

// ---- The table

OSErr ElemBase::InitCloneTable() {
    // A repeated call keeps the existing table and its entries: ITable runs only while the record
    // size does not yet match.
    if (!gCloneTable) gCloneTable = new Table;
    if (!gCloneTable) return kMemoFull;
    return gCloneTable->GetRecordSize() == kTailleCloneEntree
               ? OSErr(0)
               : gCloneTable->ITable(kTailleCloneEntree);
}

void ElemBase::EmptyCloneTable() {
    if (!gCloneTable) return;
    gCloneTable->UnlockAll();
    gCloneTable->SetNbElem(0);
}

// Appends an unmarked entry with no new ID. Returns 0 when there is no table.
uint32_t ElemBase::ClnAjouter() {
    if (!gCloneTable) return 0;
    gCloneTable->UnlockAll();
    const CloneEntree zero{0, 0, 0};
    return gCloneTable->Ajouter(&zero);
}

void ElemBase::UnlockCloneTable() {
    if (gCloneTable) gCloneTable->UnlockAll();
}

void ElemBase::DeleteCloneTable() {
    if (gCloneTable) gCloneTable->UnlockAll();
    delete gCloneTable;
    gCloneTable = nullptr;
}

OSErr ElemBase::AtLaunch() {
    return InitCloneTable();
}

OSErr ElemBase::AtExit() {
    EmptyCloneTable();
    DeleteCloneTable();
    return 0;
}

// Hands back a copy so that the caller keeps no pointer into the table once it is unlocked. On
// false, *out is untouched.
bool ElemBase::GetCloneEntree(uint32_t id, CloneEntree* out) {
    if (!gCloneTable) return false;
    auto* entry = static_cast<const CloneEntree*>(gCloneTable->GetElement(id));
    if (!entry) return false;
    *out = *entry;
    gCloneTable->Unlock();
    return true;
}

void ElemBase::SetCloneEntree(uint32_t id, const CloneEntree& entry) {
    if (gCloneTable) gCloneTable->SetElement(id, &entry);
}

// ---- Marking

void ElemBase::ClnMarquerFamille() {
    CloneEntree entry;
    // An element without an entry stops the descent, so its children are not reached through it.
    if (!GetCloneEntree(GetID(), &entry)) return;
    entry.marque = 1;
    SetCloneEntree(GetID(), entry);
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(fBase);
    // The step budget ends the walk even if the sibling chain loops; Descente bounds the recursion
    // depth in the same spirit.
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->ClnMarquerFamille();
}

bool ElemBase::IsClnMarquer() const {
    return EstMarque(GetID());
}

bool ElemBase::ClnAutorisationPere() const {
    return EstMarque(fPere);
}

bool ElemBase::ClnAutorisationMere() const {
    return EstMarque(fMere);
}

// Clears the mark of an element that has an unmarked parent; a parent ID of 0 imposes nothing.
// Verify parents before children: if 5 loses its mark, its child 8 loses its own only when checked
// afterwards.
void ElemBase::ClnVerifier(uint8_t sameBase) {
    CloneEntree entry;
    if (!GetCloneEntree(GetID(), &entry)) return;
    bool keep = true;
    if (sameBase) {
        if (fPere && !ClnAutorisationPere()) keep = false;
        if (fMere && !ClnAutorisationMere()) keep = false;
    } else {
        if (fPere && !EstMarque(fPere)) keep = false;
        if (fMere && !EstMarque(fMere)) keep = false;
    }
    if (!keep) {
        entry.marque = 0;
        SetCloneEntree(GetID(), entry);
    }
}

// ---- Copying

OSErr ElemBase::Cln(BaseDD* dest, uint8_t first) {
    if (!dest) return -1;
    const uint32_t me = GetID();
    BaseDD* source = fBase;
    const uint32_t size = GetTaille();
    void* room = dest->GetNouveau(size);
    if (!room) return -1;
    // Within one database the block may have moved to make the room: the source is fetched
    // again (this element's own address is not used after this point).
    ElemBase* self = dest == source ? source->GetElem(me) : this;
    if (!self) return -1;
    self->MakeCln(static_cast<ElemBase*>(room));
    auto* copy = static_cast<ElemBase*>(room);
    copy->fBase = dest;
    copy->fNbUtilisation = 0;
    Historique* history = nullptr;
    if (copy->GetHistorique(&history) == 0 && history) {
        // A history that cannot be cleaned does not fail the clone: the copy goes on without it,
        // cut back to where the history began if that offset is available.
        if (copy->CleanUpHistorique(history, source) != 0) {
            uint32_t offset = 0;
            copy->FlagOFF(kHistorique);
            if (copy->GetHistoriqueOffset(&offset)) copy->SetTaille(offset);
        }
    }
    const uint32_t before = dest->GetNbElem();
    OSErr code = dest->AjouterElement(copy, first, 0);
    // The new ID is the count after insertion: 40 elements before and 41 after give nouvelID 41.
    // If the count did not grow by one, the entry is left as it was.
    if (dest->GetNbElem() == before + 1) {
        CloneEntree entry;
        if (GetCloneEntree(me, &entry)) {
            entry.nouvelID = dest->GetNbElem();
            SetCloneEntree(me, entry);
        }
    }
    return code;
}

OSErr ElemBase::CleanUpHistorique(Historique* h, BaseDD* source) {
    OSErr code = 0;
    VerrouBase garde(source);
    for (uint32_t i = 1; i <= h->GetNbPntC(); ++i) {
        PntC point;
        // Errors accumulate without stopping the loop; any nonzero result makes the caller drop
        // the whole history.
        code = OSErr(code | h->GetPntC(&point, i));
        if (point.IsVecteur()) {
            // A vector names no element; numbers it still carries are not carried over.
            if (point.GetId1() != 0 || point.GetId2() != 0) {
                point.SetId1(0);
                point.SetId2(0);
                h->SetPntC(point, i);
            }
            continue;
        }
        XPoint3 at;
        // The position is read while the IDs still refer to the source; after translation they
        // could no longer be resolved there.
        code = OSErr(code | point.GetPt(&at, source));
        for (int k = 0; k < 2; ++k) {
            uint32_t ref = k == 0 ? point.GetId1() : point.GetId2();
            if (!ref) continue;
            CloneEntree entry;
            // A marked reference 12 already copied as 41 becomes 41. One that is unmarked, or not
            // copied yet, becomes 0.
            uint32_t translated =
                GetCloneEntree(ref, &entry) && entry.marque == 1 ? entry.nouvelID : 0;
            if (k == 0)
                point.SetId1(translated);
            else
                point.SetId2(translated);
        }
        // A point left undefined by the translation is fixed at the position it had in the source.
        if (!point.IsDefined()) point.Init(&at);
        h->SetPntC(point, i);
    }
    return code;
}

// ---- Relinking the copies

void ElemBase::ClnMajParent(uint8_t sameBase) {
    for (uint32_t* parent : {&fPere, &fMere}) {
        if (!*parent) continue;
        CloneEntree entry;
        if (!GetCloneEntree(*parent, &entry))
            *parent = 0;
        else if (entry.nouvelID)
            *parent = entry.nouvelID;
        else if (!sameBase)
            *parent = 0; // the source's ID would name an unrelated element of this database
    }
    // These links still describe the source's family. Clear them before any ClnMajFrere call that
    // links through this element, or the rebuilt chain would be lost.
    fFils = 0;
    fFrereP = 0;
    fFrereM = 0;
}

void ElemBase::ClnMajFrere() {
    if (fPere) ClnMajGrandFrere(fPere);
    if (fMere) ClnMajGrandFrere(fMere);
}

// Appends this element to the end of the parent's child chain. Nothing happens if it is already
// last, so an immediate second call is harmless.
void ElemBase::ClnMajGrandFrere(uint32_t parentId) {
    VerrouBase garde(fBase);
    ElemBase* parent = GetElemDeBase(parentId);
    if (!parent) return;
    const uint32_t me = GetID();
    const uint32_t last = parent->GetLastEnfantID();
    if (last == me) return;
    if (last) {
        ElemBase* l = GetElemDeBase(last);
        // The chain continues through the link matching the parent's role for the last child: if
        // parent 41 is the mother of 43, then 43's fFrereM receives the new ID.
        if (l->fPere == parentId)
            l->fFrereP = me;
        else if (l->fMere == parentId)
            l->fFrereM = me;
    } else {
        parent->fFils = me;
    }
}

void ElemBase::MajListeAnnexe(BaseDD* source) {
    if (!source || !fBase) return;
    LCalque* from = source->GetListeCalque();
    LCalque* to = fBase->GetListeCalque();
    if (!from || !to) return;
    // The copy's own layer: a child's GetCalque would answer its father's, which may already
    // name a layer of this database, not of source. What a child shows is its father's anyway.
    bool wasLocked = from->IsLocked();
    const ECalque* layer = from->GetElement<ECalque>(GetCalquePropre());
    ECalque copy;
    if (layer) copy = *layer; // the source list's block is released below
    // The lock is released only if it was not already held on entry. Afterwards the layer pointer
    // serves only as a null test.
    if (!wasLocked) from->Unlock();
    uint32_t id = layer ? to->AddElem(&copy) : 0;
    if (layer && id == 0) fBase->CompterRenvoiPerdu();
    // Layer 1 is the fallback, both when the source layer is not found and when it cannot be
    // added; only the second case is counted as a lost reference.
    SetCalque(id ? id : 1);
}
