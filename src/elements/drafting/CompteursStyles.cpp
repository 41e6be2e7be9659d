/*
 * Answers how often a style id is used by walking the elements of the base on every call and
 * testing each one; nothing is cached. The typed counting functions hold the rules, and thin
 * adapters taking a void pointer give them the signature of the function pointers kept by the
 * style classes. Installing sets the three pointers together with their hook marks, and resetting
 * clears both.
 */
#include "elements/drafting/CompteursStyles.h"

#include "elements/drafting/Contour.h"
#include "elements/drafting/Cotation.h"
#include "elements/drafting/Texte.h"
#include "foundation/Hooks.h"
#include "model/database/BaseDD.h"
#include "model/lists/SCotListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleHachure.h"
#include "model/lists/StyleTexte.h"

namespace {

// Counts the elements of the base for which the predicate holds.
template <class F> int32_t Compter(BaseDD& base, F&& compte) {
    // The callback is a captureless lambda, so the predicate and the running count travel through
    // the void pointer. A local is enough, as the count is read once the walk has returned.
    struct Contexte {
        F* compte;
        int32_t n;
    } contexte{&compte, 0};
    base.DoToAll(
        [](ElemListe* rec, void* p) {
            auto* c = static_cast<Contexte*>(p);
            if ((*c->compte)(static_cast<ElemBase&>(*rec))) ++c->n;
        },
        &contexte);
    return contexte.n;
}

// The low byte rules out other kinds before the costlier dynamic_cast, which can still give null:
// callers must test the result.
const Cotation* EnCotation(const ElemBase& e) {
    return (e.GetType() & 0xFF) == 12 ? dynamic_cast<const Cotation*>(&e) : nullptr;
}

// The text style of a dimension: the one its dimension style names.
uint32_t StyleTexteDeCotation(const Cotation& cotation) {
    StyleCotation style;
    cotation.GetStyleCotation(style);
    return style.GetStyleTexteIndex();
}

int32_t CompteurTexte(void* base, uint32_t id) {
    // A null base counts as no use.
    return base ? CompterStyleTexte(*static_cast<BaseDD*>(base), id) : 0;
}

int32_t CompteurCotation(void* base, uint32_t id) {
    return base ? CompterStyleCotation(*static_cast<BaseDD*>(base), id) : 0;
}

int32_t CompteurHachure(void* base, uint32_t id) {
    return base ? CompterStyleHachure(*static_cast<BaseDD*>(base), id) : 0;
}

} // namespace

int32_t CompterStyleTexte(BaseDD& base, uint32_t id) {
    int32_t n = Compter(base, [id](const ElemBase& e) {
        if (e.GetType() == Texte::kType) return static_cast<const Texte&>(e).GetStyleIndex() == id;
        const Cotation* c = EnCotation(e);
        return c && StyleTexteDeCotation(*c) == id;
    });
    // The list is counted on top of the elements: three dimensions sharing one listed style that
    // names text style 5 give 3 + 1 = 4 uses.
    if (SCotListe* styles = base.GetListeStyleCot()) {
        struct Contexte {
            uint32_t id;
            int32_t n;
        } contexte{id, 0};
        styles->DoToAll(
            [](ElemListe* rec, void* p) {
                auto* c = static_cast<Contexte*>(p);
                if (static_cast<StyleCotation*>(rec)->GetStyleTexteIndex() == c->id) ++c->n;
            },
            &contexte);
        n += contexte.n;
    }
    return n;
}

int32_t CompterStyleCotation(BaseDD& base, uint32_t id) {
    return Compter(base, [id](const ElemBase& e) {
        const Cotation* c = EnCotation(e);
        // The sign is tested before the conversion: an index of -1 would otherwise become
        // 4294967295 and could match an id.
        return c && c->GetStyleIndex() >= 0 && uint32_t(c->GetStyleIndex()) == id;
    });
}

int32_t CompterStyleHachure(BaseDD& base, uint32_t id) {
    return Compter(base, [id](const ElemBase& e) {
        return e.GetType() == Contour::kType && static_cast<const Contour&>(e).GetBrosse() == id;
    });
}

void InstallerCompteursStyles() {
    StyleTexte::gCompteurUsages = &CompteurTexte;
    StyleCotation::gCompteurUsages = &CompteurCotation;
    StyleHachure::gCompteurUsages = &CompteurHachure;
    MarkHook(Hook::kStyleTexteUsages, true);
    MarkHook(Hook::kStyleCotationUsages, true);
    MarkHook(Hook::kStyleHachureUsages, true);
}

void ResetCompteursStyles() {
    StyleTexte::gCompteurUsages = nullptr;
    StyleCotation::gCompteurUsages = nullptr;
    StyleHachure::gCompteurUsages = nullptr;
    MarkHook(Hook::kStyleTexteUsages, false);
    MarkHook(Hook::kStyleCotationUsages, false);
    MarkHook(Hook::kStyleHachureUsages, false);
}
