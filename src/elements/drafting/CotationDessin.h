#pragma once
// Where a dimension text is drawn. A dimension places each text by an anchor and an attach
// point of the text's frame (7 bottom left for texts across the line, 8 bottom centre
// otherwise); the layout of a temporary text element (Texte) turns that into the origin the text
// is drawn from.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <string>

class BaseDD;

// One dimension text to be placed.
struct TexteCotationPose {
    BaseDD* base = nullptr;  // the dimension's base (its text styles)
    XPoint3 ancre;           // the anchor point
    XVecteur3 hauteur;       // height vector (its length the text height)
    XVecteur3 largeur;       // reading direction, as long as the height vector
    int16_t attache = 8;     // attach point of the frame at the anchor
    uint32_t styleTexte = 1; // the text style's number in the base
    std::string texte;       // the expanded text
};

// The origin the text is drawn from: a text element of the base at the anchor, with the vectors,
// the attach point, frame type 2, the text style and its own height, laid out with the base's
// matrix switched off (restored after).
XPoint3 OrigineTexteCotation(const TexteCotationPose& pose);
