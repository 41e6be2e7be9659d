// Operations on the selected or displayed elements of a database as a whole: selecting,
// deselecting, the one-level selections of partners, antecedents and dependants, hiding and
// showing, one drawing under one layer setting, moving the selection to a layer, grouping and
// ungrouping.

#include "model/database/BaseDD.h"

#include "model/services/DocHooks.h"
#include "model/elements/ElemBase.h"
#include "model/elements/Groupe.h"
#include "model/elements/Historique.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/elements/PntC.h"
#include "model/services/TraceServices.h"

#include <new>

namespace {

// Bits an element needs before it can be selected. The selection bit is taken out of kOperable
// because a test on the full mask would find only elements that are selected already.
constexpr uint32_t kSelectionnables = ElemBase::kOperable & ~ElemBase::kSelection;  // 0x83E2
// Selecting sets both bits together, so the display list is marked out of date whenever the
// selection bit goes on.
constexpr uint32_t kSelectionne = ElemBase::kSelection | ElemBase::kListeGLPerimee; // 0x20001
constexpr uint32_t kAffiche = ElemBase::kExplosion;                                 // 0x3E0
constexpr uint32_t kAfficheSelectionne = kAffiche | ElemBase::kSelection;           // 0x3E1
constexpr uint32_t kTypePntB = 2;

// The screen of a document while elements change: a drawing pass on the drawing of its main
// view (opened only when asked), each changed element erased with its family before the change
// (not on an OpenGL device, which redraws from its display lists) and drawn after it.
class Ecran {
public:
    // ouvrir governs the drawing pass alone: when it is false, Effacer and Tracer still work as
    // long as the document has a drawing. fDessin has to stay declared before fOuvert, whose
    // initialiser reads it.
    Ecran(TKorDoc* doc, BaseDD* base, bool ouvrir = true)
        : fDessin(GetDocDessin(doc)), fBase(base), fOuvert(ouvrir && fDessin) {
        fOpenGL = fDessin && gTraceServices->UseOpenGL(fDessin);
        if (fOuvert) gTraceServices->BeginDrawing(fDessin);
    }
    // Callers declare their VerrouBase before the Ecran, and locals are destroyed in reverse
    // order, so the pass ends while that guard still exists.
    ~Ecran() {
        if (fOuvert) gTraceServices->EndDrawing(fDessin, fBase);
    }
    // A copy would call EndDrawing a second time for the same pass.
    Ecran(const Ecran&) = delete;
    Ecran& operator=(const Ecran&) = delete;

    void Effacer(ElemBase* e) {
        if (fDessin && !fOpenGL) e->EffaceFamille(fDessin);
    }
    void Tracer(ElemBase* e) {
        if (fDessin) e->TraceFamille(fDessin);
    }

private:
    TDessin* fDessin;
    BaseDD* fBase;
    bool fOuvert;
    bool fOpenGL = false;
};

// Every element named by the constrained points of e's history passed to fn.
template <class Fn> void PourChaqueReference(ElemBase* e, Fn fn) {
    // A nonzero result or a null history means there is nothing to visit. Points are numbered from
    // 1 and an id of 0 names no element. Repeats are passed on: points (4, 0) and (4, 7) give 4,
    // 4, 7, so fn must accept the same id twice.
    Historique* history = nullptr;
    if (e->GetHistorique(&history) != 0 || !history) return;
    for (uint32_t i = 1; i <= history->GetNbPntC(); ++i) {
        PntC point;
        history->GetPntC(&point, i);
        if (point.GetId1()) fn(point.GetId1());
        if (point.GetId2()) fn(point.GetId2());
    }
}

} // namespace

// ---- Selecting

void BaseDD::SelectAll(TKorDoc* doc) {
    VerrouBase garde(this);
    Ecran ecran(doc, this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        // Elements already selected pass this test too, and are simply selected and drawn again.
        if (!e->Is(kSelectionnables)) continue;
        ecran.Effacer(e);
        e->FlagON(kSelectionne);
        ecran.Tracer(e);
    }
}

void BaseDD::DeselectAll(TKorDoc* doc, uint8_t redraw) {
    VerrouBase garde(this);
    Ecran ecran(doc, this, redraw != 0);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        // kOperable holds the display bits as well as the selection bit, so a selected element
        // that lacks one of its display bits keeps its selection here.
        if (!e->Is(ElemBase::kOperable)) continue;
        ecran.Effacer(e);
        e->FlagOFF(ElemBase::kSelection);
        e->FlagON(ElemBase::kListeGLPerimee);
        ecran.Tracer(e);
    }
}

namespace {

// The second pass of the one-level selections: every marked element that has all of `required`
// is selected and redrawn; every mark is cleared.
void SelectionnerMarques(BaseDD* base, TKorDoc* doc, uint32_t required) {
    Ecran ecran(doc, base);
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id) {
        ElemBase* e = base->GetElem(id);
        if (!e->Is(BaseDD::kMarque)) continue;
        if (e->Is(required)) {
            ecran.Effacer(e);
            e->FlagON(kSelectionne);
        }
        // The mark is cleared even when the required bits are missing, so no mark outlives the
        // call.
        e->FlagOFF(BaseDD::kMarque);
        if (e->Is(required)) ecran.Tracer(e);
    }
}

// Run before each marking pass, so that a mark left on an element earlier is not taken for a
// result.
void EffacerMarques(BaseDD* base) {
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id)
        base->GetElem(id)->FlagOFF(BaseDD::kMarque);
}

} // namespace

// Partners are marked first and selected in a second pass. Selecting them at once would spread the
// selection: if 2 is selected and its partner 5 were selected during the loop, the partners of 5
// would follow when the loop reached it.
void BaseDD::SelectConjoint(TKorDoc* doc) {
    VerrouBase garde(this);
    EffacerMarques(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (!e->Is(kAfficheSelectionne)) continue;
        // Bounds the walk, so a chain of children that loops back on itself still ends.
        uint32_t steps = GetNbElem() + 1;
        for (ElemBase* child = e->GetFirstEnfant(); child && steps > 0;
             child = e->GetNextEnfant(child), --steps) {
            // The partner is the child's other parent. For a child with father 3 and mother 7,
            // element 3 yields 7 and element 7 yields 3; a missing parent is 0 and marks nothing.
            uint32_t other = child->GetIDPere() == id ? child->GetIDMere() : child->GetIDPere();
            if (ElemBase* partner = other ? GetElem(other) : nullptr) partner->FlagON(kMarque);
        }
    }
    // An empty mask is satisfied by any element, so partners are selected whether or not they are
    // displayed.
    SelectionnerMarques(this, doc, 0);
}

void BaseDD::SelectAntecedant(TKorDoc* doc) {
    VerrouBase garde(this);
    EffacerMarques(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (!e->Is(kAfficheSelectionne | ElemBase::kHistorique)) continue;
        PourChaqueReference(e, [this](uint32_t ref) {
            if (ElemBase* named = GetElem(ref)) named->FlagON(kMarque);
        });
    }
    // A history can name elements that cannot be picked or selected; those just lose their mark.
    SelectionnerMarques(this, doc, ElemBase::kPickable | ElemBase::kSelectionnable);
}

void BaseDD::SelectDependant(TKorDoc* doc) {
    VerrouBase garde(this);
    EffacerMarques(this);
    // An element j is a dependant when it names some earlier element k that is selected and
    // displayed: the same as looking, for each such k, at every later element.
    constexpr uint32_t kDependant = kSelectionnables | ElemBase::kHistorique; // 0xC3E2
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (!e->Is(kDependant)) continue;
        bool found = false;
        PourChaqueReference(e, [&](uint32_t ref) {
            // A reference counts only when it names an earlier element: for element 9 naming 4 and
            // 12, 4 is examined and 12 is ignored.
            if (ref >= id) return;
            if (ElemBase* named = GetElem(ref); named && named->Is(kAfficheSelectionne))
                found = true;
        });
        // Marked, not selected, because later elements are still tested against the selection: if
        // 6 were selected here, an element 9 naming 6 would be taken as well.
        if (found) e->FlagON(kMarque);
    }
    SelectionnerMarques(this, doc, 0);
}

// ---- Hiding and showing

void BaseDD::Cacher() {
    // Changes flags only: nothing is erased or drawn, and the hidden elements keep their selection
    // bit.
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (e->Is(ElemBase::kOperable)) e->FlagOFF(ElemBase::kAffUtilisateur);
    }
}

void BaseDD::AnnulerCacher() {
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        GetElem(id)->FlagON(ElemBase::kAffUtilisateur);
}

void BaseDD::InverserCacher() {
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        // Elements with a father or a mother are left as they are.
        if (e->GetIDPere() == 0 && e->GetIDMere() == 0) e->FlagONOFF(ElemBase::kAffUtilisateur);
    }
}

void BaseDD::CacherParCalque() {
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        GetElem(id)->UpdateCalque();
}

void BaseDD::Isoler() {
    VerrouBase garde(this);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        // Hides displayed, parentless elements that fail any bit of kOperable, so one that is
        // selected but not otherwise operable is hidden too. Elements with a parent are not
        // touched.
        if (e->Is(kAffiche) && !e->Is(ElemBase::kOperable) && e->GetIDPere() == 0 &&
            e->GetIDMere() == 0)
            e->FlagOFF(ElemBase::kAffUtilisateur);
    }
}

void BaseDD::ShowOnlyDrawingAndLayer(int32_t drawing, int16_t layerSetting) {
    // Stays null when layerSetting is 0 or less or there is no settings list; every layer is then
    // made active and every element gets kAffCalque.
    EReglageCalque* setting = nullptr;
    if (fReglages && layerSetting > 0)
        setting = fReglages->GetElement<EReglageCalque>(uint32_t(layerSetting));
    if (fCalques) {
        if (setting) {
            setting->GetState(fCalques);
            fCalques->Unlock();
        } else {
            for (uint32_t n = 1; n <= fCalques->GetNbElem(); ++n)
                fCalques->GetElement<ECalque>(n)->SetState(ECalque::kActif);
            fCalques->Unlock();
        }
    }
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        e->FlagON(ElemBase::kTrace);
        e->FlagOFF(ElemBase::kAffDessin | ElemBase::kAffCalque);
        // The sign is tested before the cast, since -1 would become drawing 4294967295. With 0 or
        // less, no element keeps kAffDessin.
        if (drawing > 0 && e->GetDrawingFlag().IsOn(uint32_t(drawing)))
            e->FlagON(ElemBase::kAffDessin);
        bool shown = true;
        if (setting) {
            // The stored value is the layer's state, plus kNonAffichable for a layer kept out of
            // the list pages (which does not change what the layer shows).
            const int16_t* value = setting->GetCalquePos(int32_t(e->GetCalque()));
            int16_t state = value ? int16_t(*value & ~EReglageCalque::kNonAffichable) : 0;
            shown = state == ECalque::kActif || state == ECalque::kVisible;
        }
        if (shown) e->FlagON(ElemBase::kAffCalque);
        e->FlagOFF(ElemBase::kSelection);
        if (e->GetType() == kTypePntB) e->FlagOFF(ElemBase::kAffGenre);
    }
    Unlock();
    // Unlocked last because setting points into this list and is read throughout the loop.
    if (fReglages) fReglages->Unlock();
}

void BaseDD::ShowAllDrawing(ElemListe* e, void*) {
    static_cast<ElemBase*>(e)->FlagON(ElemBase::kAffDessin);
}

void BaseDD::ShowOnlyDrawing(ElemListe* rec, void* drawing) {
    auto* e = static_cast<ElemBase*>(rec);
    e->FlagOFF(ElemBase::kAffDessin);
    // The caller must pass the address of an int32_t; 0 or less leaves the element shown in no
    // drawing.
    int32_t n = *static_cast<const int32_t*>(drawing);
    if (n > 0 && e->GetDrawingFlag().IsOn(uint32_t(n))) e->FlagON(ElemBase::kAffDessin);
}

// ---- Layers

uint32_t BaseDD::Selection2Calque(TKorDoc* doc, uint16_t layer, uint8_t wholeFamily) {
    // Used as it stands when the target layer cannot be found. The state is copied out, so the
    // layer pointer is not needed after the unlock.
    int16_t state = ECalque::kActif;
    if (fCalques) {
        if (const ECalque* target = fCalques->GetElement<ECalque>(layer))
            state = target->GetState();
        fCalques->Unlock();
    }
    VerrouBase garde(this);
    Ecran ecran(doc, this);
    uint32_t moved = 0;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (!e->Is(ElemBase::kOperable)) continue;
        // Erasing has to come before the move, and is needed only when the target layer is hidden;
        // otherwise the element is drawn again below.
        if (e->Is(ElemBase::kAffCalque) && state == ECalque::kCache) ecran.Effacer(e);
        if (wholeFamily)
            e->SetCalqueFamille(layer);
        else
            e->SetCalque(layer);
        if (e->Is(ElemBase::kAffCalque) && (state == ECalque::kActif || state == ECalque::kVisible))
            ecran.Tracer(e);
        // Counts the selected elements visited, not the relatives that SetCalqueFamille takes
        // along.
        ++moved;
    }
    return moved;
}

void BaseDD::ActionSetCalque(ElemListe* rec, void* layer) {
    auto* e = static_cast<ElemBase*>(rec);
    // Tests the selection bit alone, so unlike Selection2Calque it also moves selected elements
    // that are not displayed. layer must point to a uint16_t.
    if (e->Is(ElemBase::kSelection)) e->SetCalque(*static_cast<const uint16_t*>(layer));
}

void BaseDD::ActionSetDFlag(ElemListe* rec, void* flags) {
    auto* e = static_cast<ElemBase*>(rec);
    if (e->Is(ElemBase::kSelection)) e->SetDrawingFlags(*static_cast<const DFlag*>(flags));
}

// ---- Groups

uint32_t BaseDD::Grouper(ElemParam* param, uint8_t select, uint32_t fromId, uint8_t first,
                         uint8_t pickable) {
    // With pickable set, the members are the pickable elements instead of the selected ones, and
    // the minimum of two is not checked.
    if (!pickable && GetNbSelection(fromId) < 2) return 0;
    Unlock(); // the block may grow
    void* place = GetNouveau(uint32_t(sizeof(Groupe)));
    if (!place) {
        Unlock();
        return 0;
    }
    auto* group = ::new (place) Groupe;
    group->IElement3D(this, param);
    // The id expected if the insertion succeeds: with 12 elements it is 13, and a count still at
    // 12 afterwards means failure.
    const uint32_t groupId = GetNbElem() + 1;
    AjouterElement(group, first, 0);
    if (GetNbElem() != groupId) { // the index could not grow: nothing is grouped
        Unlock();
        return 0;
    }
    // Fetched again by id, since the insertion may have moved the block and left the old pointer
    // stale.
    group = static_cast<Groupe*>(GetElem(groupId));
    const uint32_t member = pickable ? ElemBase::kPickable : ElemBase::kOperable;
    ElemBase* previous = nullptr;
    // Stops before groupId so the group cannot become its own member. Members 3, 5 and 8 of group
    // 13 are chained as son 3, then 3 to 5 and 5 to 8, each with father 13.
    for (uint32_t id = fromId ? fromId : 1; id < groupId; ++id) {
        ElemBase* e = GetElem(id);
        if (!e->Is(member)) continue;
        // Members stop being selectable on their own; the group takes over that role below.
        e->FlagOFF(ElemBase::kSelectionnable | ElemBase::kPickable | ElemBase::kSelection);
        e->SetIDPere(groupId);
        if (previous)
            previous->SetIDFrereP(id);
        else
            group->SetIDFils(id);
        previous = e;
    }
    group->FlagON(kSelectionnables | ElemBase::kTrace);
    if (select) group->FlagON(ElemBase::kSelection);
    Unlock();
    return groupId;
}

uint32_t BaseDD::Degrouper() {
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* group = GetElem(id);
        // Opens one level per call. Members have lower ids than their group, so a group 9 inside
        // group 13 has already been passed over when 13 releases it.
        if (group->GetType() != Groupe::kType || !group->Is(ElemBase::kOperable)) continue;
        group->FlagOFF(kSelectionnables | ElemBase::kTrace);
        uint32_t steps = GetNbElem() + 1;
        ElemBase* child = group->GetFirstEnfant();
        while (child && steps-- > 0) {
            // Read before the child's links are reset, because the walk depends on them.
            ElemBase* next = group->GetNextEnfant(child);
            // kOperable includes the selection bit, so released members end up selected.
            child->FlagON(ElemBase::kOperable | ElemBase::kTrace);
            child->SetIDPere(0);
            child->SetIDFrereP(0);
            child = next;
        }
        // The group is detached from its former members before it is killed.
        group->SetIDFils(0);
        group->Tuer(fNOFonc);
    }
    Unlock();
    // Done after the loop, which relies on ids staying put while the groups and their children are
    // walked.
    return Compacter();
}
