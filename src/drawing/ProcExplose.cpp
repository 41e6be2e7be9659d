/*
 * Rebuilds the segments, circles, arcs and texts an element sends as separate elements of a target
 * database. ActionPlume and ActionStyleTxt merely store state that later primitives pick up, so
 * they have to arrive before the geometry they apply to. Each building method takes the common
 * settings through Parametres, asks the target for room, has the installed function construct the
 * element in that place, then passes it to Termine.
 */
#include "drawing/ProcExplose.h"

#include "foundation/ClutColors.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/STxtListe.h"
#include "model/settings/ElemParam.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kPropreHauteur = 0x80000000; // a text's own height; a full circle

} // namespace

ProcExplose::ProcExplose(BaseDD* target)
    : ProcAction(kModeNormal), base(target), couleur(ColorFromClut(0)) {
    couleurReelle = 1;
}

void ProcExplose::ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour,
                              uint32_t pattern) {
    typeTrait = lineType;
    epaisseur = width;
    couleur = colour;
    brosse = pattern;
}

// Looked up again for each new element, so origine may change between two exploded elements. When
// the ID finds nothing, param keeps its default construction. Callers have already tested base.
void ProcExplose::Parametres(ElemParam& param) {
    if (ElemBase* e = base->GetElem(origine)) e->GetElemParam(&param);
}

// The pen goes on before the element is registered. Line type and width are narrowed to 16 bits.
// The target stays locked on return, because the element being exploded is still sending from its
// block.
void ProcExplose::Termine(ElemBase* e) {
    e->FlagON(ElemBase::kSelection);
    e->SetTexture(int16_t(typeTrait));
    e->SetEpaisseur(int16_t(epaisseur));
    e->SetCouleur(couleur);
    e->SetBrosse(brosse);
    base->AjouterElement(e, 0, 0);
}

int16_t ProcExplose::ActionSeg(const XPoint3& a, const XPoint3& b) {
    const GenresResultat& g = gGenresResultat;
    if (!base || !g.tailleSegment3 || !g.construitSegment3) return -1;
    // A piece reduced to a point makes no segment, nor one whose ends differ only by the
    // rounding of the computation that made them (a unit in the last place): a move of such a
    // segment would round them to one point.
    double echelle = 1;
    // The tolerance follows the largest coordinate of a, with a floor of 1: at 2,000,000 it is
    // 0.002, so ends 0.001 apart on each axis make no segment, while near the origin it is 1e-9.
    for (double v : {a.x, a.y, a.z})
        echelle = std::max(echelle, std::fabs(v));
    if (std::fabs(a.x - b.x) <= 1e-9 * echelle && std::fabs(a.y - b.y) <= 1e-9 * echelle &&
        std::fabs(a.z - b.z) <= 1e-9 * echelle)
        return 0;
    ElemParam param;
    Parametres(param);
    const uint32_t taille = g.tailleSegment3();
    void* place = base->GetNouveau(taille);
    if (!place) return -1;
    ElemBase* e = g.construitSegment3(place, taille, base, &param, a, b);
    if (!e) return -1;
    Termine(e);
    return 0;
}

int16_t ProcExplose::Cercle(const XPoint3& debut, const XPoint3& fin, const XPoint3& intermediaire,
                            bool full) {
    const GenresResultat& g = gGenresResultat;
    if (!base || !g.tailleCercle || !g.construitCercle) return -1;
    ElemParam param;
    Parametres(param);
    const uint32_t taille = g.tailleCercle();
    void* place = base->GetNouveau(taille);
    if (!place) return -1;
    ElemBase* e = g.construitCercle(place, taille, debut, fin, intermediaire, base, &param);
    if (!e) return -1;
    e->SetFlag(kPropreHauteur, full ? 1 : 0);
    Termine(e);
    return 0;
}

// Cercle takes both ends first and the intermediate point last, hence b and c change places.
int16_t ProcExplose::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    return Cercle(a, c, b, true);
}

int16_t ProcExplose::ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) {
    return Cercle(start, end, middle, false);
}

int16_t ProcExplose::ActionFac3(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}

int16_t ProcExplose::ActionFac4(const XPoint3&, const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}

// Without a style list the index falls back to 0; it holds for each text until the next style
// arrives.
int16_t ProcExplose::ActionStyleTxt(StyleTexte& style) {
    if (!base) return -1;
    STxtListe* styles = base->GetListeStyleTxt();
    styleTexte = styles ? styles->AddElem(&style) : 0;
    return 0;
}

int16_t ProcExplose::ActionTxt(const XPoint3& origin, const XVecteur3& height,
                               const XVecteur3& width, double, double, const char* text) {
    const GenresResultat& g = gGenresResultat;
    if (!base || !g.tailleTexte || !g.construitTexte) return -1;
    ElemParam param;
    Parametres(param);
    const uint32_t taille = g.tailleTexte();
    void* place = base->GetNouveau(taille);
    if (!place) return -1;
    ElemBase* e = g.construitTexte(place, taille, base, &param, origin, height, width, styleTexte,
                                   text ? text : "");
    if (!e) return -1;
    e->FlagON(kPropreHauteur);
    Termine(e);
    return 0;
}
