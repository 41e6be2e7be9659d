/*
 * Copies one source element into a target database as flat elements, passing each point through
 * the projection. The constructor fixes the text style from the source, while settings and pen are
 * read from the source again at each primitive. Segments are first cut by the masks and give one
 * element per visible piece; circles, arcs and texts give at most one. Once GetNouveau has given a
 * place, the path ends in a single Unlock, in Termine or in the branch where construction failed.
 */
#include "drawing/ProcExploseElem.h"

#include "drawing/Projection.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Hooks.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqListe.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/ElemParam.h"

StylesExplosion gStylesExplosion;

// The pointers and their hook marks are cleared together, so that the marks don't report a
// function that is gone.
void ResetStylesExplosion() {
    gStylesExplosion = StylesExplosion();
    MarkHook(Hook::kStylesExplosionTexte, false);
    MarkHook(Hook::kStylesExplosionCotation, false);
}

namespace {

constexpr uint32_t kPlein = 0x80000000; // a full circle; a text's own height

// Dimensions are recognised by the low byte alone, so variants differing in the higher bits match
// too; a text has to match the whole type code. The constructor calls this, so the style functions
// have to be installed before the visitor is made.
uint32_t StyleDeSource(const ElemBase& source) {
    const uint32_t type = source.GetType();
    if ((type & 0xFF) == BaseDD::kTypeCotation)
        return gStylesExplosion.styleCotation ? gStylesExplosion.styleCotation(source) : 0;
    if (type == BaseDD::kTypeTexte)
        return gStylesExplosion.styleTexte ? gStylesExplosion.styleTexte(source) : 0;
    return 0;
}

} // namespace

ProcExploseElem::ProcExploseElem(ElemBase* src, BaseDD* target, Projection* proj, EqListe* masks)
    : ProcAction(kModeNormal), source(src), base(target), projection(proj), masques(masks),
      styleTexte(StyleDeSource(*src)) {}

// The pen comes from the source itself, so pen changes the element sends while it is exploded have
// no effect on the copies.
ProcExploseElem::Plume ProcExploseElem::GetPlume() const {
    return {source->GetTexture(), source->GetEpaisseur(), source->GetCouleur(0)};
}

// Unlock comes last because e lies in the target's block, which may move once unlocked; callers
// must not use e afterwards.
void ProcExploseElem::Termine(ElemBase* e, const Plume& plume) {
    e->SetTexture(plume.typeTrait);
    e->SetEpaisseur(plume.epaisseur);
    e->SetCouleur(plume.couleur);
    base->AjouterElement(e, 0, 0);
    base->Unlock();
}

int16_t ProcExploseElem::ActionSeg(const XPoint3& a, const XPoint3& b) {
    const GenresResultat& g = gGenresResultat;
    if (!base || !g.tailleSegment3 || !g.construitSegment3) return 0;

    // The pieces the masks leave visible.
    const XPoint3 points[2] = {a, b};
    // The cut is made on the unprojected ends, where the masks apply; projecting first would lose
    // the depth. Without masks the whole segment is marked visible and goes through the same loop
    // as a single piece.
    CoupSegE coupe;
    // A list without a mask after its global entry hides nothing.
    if (masques && !masques->EstVide())
        masques->Couper(points, coupe);
    else
        coupe.Init(kVI);

    ElemParam param;
    source->GetElemParam(&param);
    const Plume plume = GetPlume();
    const uint32_t taille = g.tailleSegment3();
    for (int32_t i = 0; i < coupe.GetNbSousSegment(); ++i) {
        const XPoint3 p = projection->BDDToProj2Z0(Coupe(a, b, coupe.GetDebutSousSegment(i)));
        const XPoint3 q = projection->BDDToProj2Z0(Coupe(a, b, coupe.GetFinSousSegment(i)));
        // Stopping here keeps the pieces already registered. No Unlock is due, since no place was
        // obtained.
        void* place = base->GetNouveau(taille);
        if (!place) break;
        ElemBase* e = g.construitSegment3(place, taille, base, &param, p, q);
        if (!e) {
            base->Unlock();
            break;
        }
        Termine(e, plume);
    }
    return 0;
}

// Just the three defining points are projected; the new circle or arc is built from their images,
// not from a projection of the curve itself.
void ProcExploseElem::Cercle(const XPoint3& debut, const XPoint3& fin, const XPoint3& intermediaire,
                             bool full) {
    const GenresResultat& g = gGenresResultat;
    if (!base || !g.tailleCercle || !g.construitCercle) return;
    ElemParam param;
    source->GetElemParam(&param);
    const Plume plume = GetPlume();
    const uint32_t taille = g.tailleCercle();
    void* place = base->GetNouveau(taille);
    if (!place) return;
    ElemBase* e = g.construitCercle(place, taille, projection->BDDToProj2Z0(debut),
                                    projection->BDDToProj2Z0(fin),
                                    projection->BDDToProj2Z0(intermediaire), base, &param);
    if (!e) {
        base->Unlock();
        return;
    }
    e->SetFlag(kPlein, full ? 1 : 0);
    Termine(e, plume);
}

int16_t ProcExploseElem::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    Cercle(a, c, b, true);
    return 0;
}

int16_t ProcExploseElem::ActionArc(const XPoint3& start, const XPoint3& end,
                                   const XPoint3& middle) {
    Cercle(start, end, middle, false);
    return 0;
}

int16_t ProcExploseElem::ActionTxt(const XPoint3& origin, const XVecteur3& height,
                                   const XVecteur3& width, double, double, const char* text) {
    const GenresResultat& g = gGenresResultat;
    if (height.Norme() == 0 || width.Norme() == 0) return 0;
    if (!base || !g.tailleTexte || !g.construitTexte) return 0;
    const XPoint3 o = projection->BDDToProj2Z0(origin);
    // The projection maps points, not directions, so each vector is the difference of two
    // projected points. If the origin lands on (10, 5, 0) and origin + height on (10, 8, 0), h is
    // (0, 3, 0).
    const XVecteur3 h = projection->BDDToProj2Z0(origin + height) - o;
    const XVecteur3 w = projection->BDDToProj2Z0(origin + width) - o;
    ElemParam param;
    source->GetElemParam(&param);
    const Plume plume = GetPlume();
    const uint32_t taille = g.tailleTexte();
    void* place = base->GetNouveau(taille);
    if (!place) return 0;
    ElemBase* e =
        g.construitTexte(place, taille, base, &param, o, h, w, styleTexte, text ? text : "");
    if (!e) {
        base->Unlock();
        return 0;
    }
    e->FlagON(kPlein);
    Termine(e, plume);
    return 0;
}
