#pragma once
// The explosion visitor: turns what an element sends into plain elements of a target database:
// segments, arcs and full circles, and texts, each with the pen the element last sent, selected
// (flag 1), and with the common settings of the element being exploded. The explode command sets
// `origine` to each selected element's ID and runs that element's DoExplosion through it; the
// command takes the undo snapshot and the operation's number, the new elements share them.
//
// The element kinds are built through the installed result kinds (hidden/GenresResultat.h): a
// kind not installed makes nothing, as when the database gives no room. A primitive that makes
// nothing answers -1: without a target, without room, or for a text that cannot be set. Faces
// make nothing and answer 0, and so does a segment whose two ends are one point.
//
// The visitor never unlocks the target: the element being exploded sends its primitives from its
// place in the target's block, so the block must not move under it. The caller makes the room
// first and unlocks after the element; a piece the room does not hold is refused (a locked block
// cannot grow).

#include "model/elements/ProcAction.h"

#include <cstdint>

class BaseDD;
class ElemBase;
class ElemParam;

class ProcExplose : public ProcAction {
public:
    // Mode 1, the elements' own colours; pen: continuous, width 0, the colour of colour number 0,
    // pattern 0; style 0.
    explicit ProcExplose(BaseDD* target);
    ProcExplose() : ProcExplose(nullptr) {}

    // Keeps the pen for the elements that follow.
    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern) override;
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    // A full circle: start a, intermediate b, end c.
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;
    // The style joins the target's text styles (an equal one of the same name is reused); its
    // index goes to the texts that follow. -1 without a target.
    int16_t ActionStyleTxt(StyleTexte& style) override;
    // A text of its own height (flag 0x80000000), attach point 0; the spacing and the second
    // number are not kept.
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    BaseDD* base;
    uint32_t origine = 0; // ID in the target of the element being exploded
    uint32_t typeTrait = 0;
    uint32_t epaisseur = 0;
    uint32_t couleur;
    uint32_t brosse = 0;
    uint32_t styleTexte = 0; // index in the target's text styles

private:
    // The common settings of element `origine` of the target, the defaults when there is none.
    void Parametres(ElemParam& param);
    // The last steps of a new element: selected, the pen, registered.
    void Termine(ElemBase* e);
    // A circle or an arc; full sets the full-circle flag.
    int16_t Cercle(const XPoint3& debut, const XPoint3& fin, const XPoint3& intermediaire,
                   bool full);
};
