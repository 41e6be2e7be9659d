/*
 * Gives code that works through function tables the means to size, build, copy and draw dimensions
 * without naming their classes. The installer fills entries in three global tables with the
 * functions below, and the reset empties the same entries. Building goes in two calls: one answers
 * the bytes needed, the other constructs the dimension by placement new in a place of at least
 * that size and answers null when it cannot. Before a projected copy, a separate test tells
 * whether the dimension can stay a dimension in that projection.
 */
#include "elements/drafting/CotationLancement.h"

#include "drawing/ProcExploseElem.h"
#include "drawing/Projection.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "foundation/Hooks.h"
#include "foundation/TMatrice4.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/services/CotationHooks.h"
#include "model/settings/ElemParam.h"
#include "model/lists/StyleCotation.h"

#include <new>

namespace {

uint32_t NbSousCotL(ElemBase& chaine) {
    auto* c = dynamic_cast<CotationL*>(&chaine);
    return c ? c->GetNbSousCotL() : 0;
}

uint32_t TailleCotationL(uint32_t n) {
    return CotationL::Taille(n);
}

// Makes step i of a chain a dimension of its own. The arguments are checked before anything is
// constructed, so a refusal here leaves the place untouched.
ElemBase* ConstruitCotationSimple(void* place, uint32_t taille, BaseDD& base, ElemBase& chaine,
                                  uint32_t i, ElemParam& param) {
    auto* source = dynamic_cast<CotationL*>(&chaine);
    if (!place || taille < CotationL::Taille(1) || !source || i < 1 || i > source->GetNbSousCotL())
        return nullptr;
    auto* c = ::new (place) CotationL;
    // The size must be known before the initialisation, which cuts the number of sub-dimensions to
    // what the record holds; without it the single step could be missing when it is filled below.
    c->SetTaille(taille);
    c->ICotationL(&base, &param, 1);
    // A step stores only the extension length of its end. That of its start belongs to the point
    // before: the chain's first one when i is 1, else step i - 1's.
    c->Init2(source->GetLRappel(i - 1));
    *c->GetSousCotL(1) = *source->GetSousCotL(i);
    // From point i - 1 along the chain's own direction: the step keeps its signed length, so
    // that a step of negative or null length stays where the chain has it.
    const XPoint3 debut = source->GetPtStocke(i - 1);
    c->SetCotation(debut, debut + (source->GetExtremiteStockee() - source->GetOrigineStockee()),
                   source->GetNormaleStockee(), source->GetStyleIndex());
    c->SetStyleIndex(source->GetStyleIndex());
    c->SetTexture(source->GetTexture());
    c->SetEpaisseur(source->GetEpaisseur());
    c->SetCouleur(source->GetCouleur(1));
    c->FlagON(ElemBase::kSelection);
    c->Modified();
    return c;
}

// Must agree with the size ConstruitCopie demands for the same dimension. The history is not
// counted, and whatever is not linear gets the angular size.
uint32_t TailleCopie(ElemBase& cotation) {
    if (auto* l = dynamic_cast<CotationL*>(&cotation)) return CotationL::Taille(l->GetNbSousCotL());
    return uint32_t(sizeof(CotationA));
}

ElemBase* ConstruitCopie(void* place, uint32_t taille, BaseDD& base, ElemBase& cotation,
                         Projection* projection) {
    if (!place || !projection) return nullptr;
    if (auto* l = dynamic_cast<CotationL*>(&cotation)) {
        if (taille < CotationL::Taille(l->GetNbSousCotL())) return nullptr;
        auto* c = ::new (place) CotationL;
        c->SetTaille(taille);
        // The copy is given up when the initialisation refuses it, so a linear dimension without
        // its steps is not handed back.
        if (c->ICotationL(&base, *l, *projection) != 0) return nullptr;
        return c;
    }
    if (auto* a = dynamic_cast<CotationA*>(&cotation)) {
        if (taille < sizeof(CotationA)) return nullptr;
        auto* c = ::new (place) CotationA;
        c->SetTaille(taille);
        c->ICotationA(&base, *a, *projection);
        return c;
    }
    return nullptr;
}

// The text style a dimension's texts take when it is exploded into plain elements: the one its
// dimension style names.
uint32_t StyleTexteDeCotation(const ElemBase& cotation) {
    auto* c = dynamic_cast<const Cotation*>(&cotation);
    if (!c) return 0;
    StyleCotation style;
    c->GetStyleCotation(style);
    return style.GetStyleTexteIndex();
}

// An angular dimension drawn on a dimension support: a copy without history moved by the
// support's transform; the source stays as it is.
void TracerCotationA(const ElemBase& source, TDessin* dessin, const TMatrice4& transform) {
    const auto* a = dynamic_cast<const CotationA*>(&source);
    if (!a) return;
    CotationA copie;
    copie = *a;
    // With the history flag off and the second argument 1, the transform acts on the copy's own
    // geometry instead of rebuilding it from its history. All this happens on a local object,
    // which disappears after the drawing.
    copie.FlagOFF(ElemBase::kHistorique);
    TMatrice4 m = transform;
    copie.ModifierElem(&m, 1);
    copie.Trace(dessin);
}

} // namespace

bool CopieCommeCotation(ElemBase& cotation, Projection* projection) {
    if (!projection || !projection->EstDeTypeAxo()) return false;
    if (!dynamic_cast<CotationL*>(&cotation) && !dynamic_cast<CotationA*>(&cotation)) return false;
    XPoint3 origine;
    XVecteur3 normale;
    projection->GetPlanProj(origine, normale);
    // A linear copy keeps its lengths unchanged, which holds only if the dimension lies parallel
    // to the projection plane. Seen at 60 degrees, a step of 1000 could be drawn 500 long while
    // the copy still said 1000.
    return cotation.GetNormal(0).EstPresqueParallele(normale);
}

// The marks are set after the pointers, one for each of the three tables filled here. An entry
// added here must also be cleared in ResetHooksCotation, or it would outlive the reset.
void InstallerHooksCotation() {
    gCotationHooks.nbSousCotL = &NbSousCotL;
    gCotationHooks.tailleCotationL = &TailleCotationL;
    gCotationHooks.construitCotationSimple = &ConstruitCotationSimple;
    gCotationHooks.copieCommeCotation = &CopieCommeCotation;
    gCotationHooks.tailleCopie = &TailleCopie;
    gCotationHooks.construitCopie = &ConstruitCopie;
    gStylesExplosion.styleCotation = &StyleTexteDeCotation;
    gGenresResultat.tracerCotationA = &TracerCotationA;
    MarkHook(Hook::kCotationHooks, true);
    MarkHook(Hook::kGenresCotation, true);
    MarkHook(Hook::kStylesExplosionCotation, true);
}

void ResetHooksCotation() {
    gCotationHooks.nbSousCotL = nullptr;
    gCotationHooks.tailleCotationL = nullptr;
    gCotationHooks.construitCotationSimple = nullptr;
    gCotationHooks.copieCommeCotation = nullptr;
    gCotationHooks.tailleCopie = nullptr;
    gCotationHooks.construitCopie = nullptr;
    gStylesExplosion.styleCotation = nullptr;
    gGenresResultat.tracerCotationA = nullptr;
    MarkHook(Hook::kCotationHooks, false);
    MarkHook(Hook::kGenresCotation, false);
    MarkHook(Hook::kStylesExplosionCotation, false);
}
