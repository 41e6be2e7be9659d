#pragma once
// The flattening visitor: turns one element into 2D elements of another database, through a
// projection and, for its segments, a list of hiding masks. Texts and dimensions of a computed
// perspective are copied into the result document this way: a text or dimension runs its
// DoExplosion through `ProcExploseElem v(source, target, projection, masks)`.
//
// Every new element takes the source's common settings (GetElemParam), line type, width and
// displayed colour. Segments keep their visible pieces, each projected onto the projection plane
// (BDDToProj2Z0); arcs, circles and texts are projected whole, without masks. What cannot be made
// (no room, a kind not installed, a text that cannot be set) is skipped silently: every primitive
// answers 0.
//
// The text style of the new texts is the source's: a dimension's (type code's low byte 12) is the
// text style of its dimension style, a text's (type 0x1000000D) its own; any other element's is
// 0. Those kinds belong to the drafting library, which installs how each gives its style
// (gStylesExplosion).

#include "model/elements/ProcAction.h"

#include <cstdint>

class BaseDD;
class ElemBase;
class EqListe;
class Projection;

// How the drafting kinds give the text style of the texts they send; null: style 0.
struct StylesExplosion {
    // A text's own style index.
    uint32_t (*styleTexte)(const ElemBase& texte) = nullptr;
    // The text style index of a dimension's dimension style.
    uint32_t (*styleCotation)(const ElemBase& cotation) = nullptr;
};
extern StylesExplosion gStylesExplosion;
// Tests: nothing installed.
void ResetStylesExplosion();

class ProcExploseElem : public ProcAction {
public:
    // Mode 1; the text style taken from the source as above. The source and the projection are
    // required; masks may be null (nothing hidden).
    ProcExploseElem(ElemBase* source, BaseDD* target, Projection* proj, EqListe* masks);

    // Each piece the masks leave visible, projected, until the target gives no more room.
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    // A full circle: start a, intermediate b, end c, each projected.
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    // Nothing for a height or width vector of length 0; otherwise the projected origin, height and
    // width vectors, own height (flag 0x80000000).
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    ElemBase* source;
    BaseDD* base;
    Projection* projection;
    EqListe* masques;
    uint32_t styleTexte = 0;

private:
    // The source's pen on a new element, which is then registered and the target unlocked.
    struct Plume {
        int16_t typeTrait;
        int16_t epaisseur;
        uint32_t couleur;
    };
    Plume GetPlume() const;
    void Termine(ElemBase* e, const Plume& plume);
    void Cercle(const XPoint3& debut, const XPoint3& fin, const XPoint3& intermediaire, bool full);
};
