/*
 * Appends the segments, circles and arcs of an exploded element to an object group, or counts them
 * to give the bytes they will need. The counting visitors never touch the group, so they can run
 * before one is set, and their counts run on from element to element until RAZ.
 */
#include "hidden/ProcActionPers.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "hidden/PersCer.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"

int16_t ProcActionSegPers::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (!fGroupe) {
        KOR_SET_BUG(792, "ProcActionSegPers");
        return 0;
    }
    fGroupe->AjouteSeg(a, b, fAttribut);
    return 0;
}

int16_t ProcActionNbSegPers::ActionSeg(const XPoint3&, const XPoint3&) {
    ++fNbSeg;
    return 0;
}

uint64_t ProcActionNbSegPers::GetTailleNecessaire() const {
    // Widened before the product: 50 million segments at, say, 100 bytes each would wrap in 32
    // bits.
    return uint64_t(PersSeg::EvalueTaille()) * fNbSeg;
}

int16_t ProcActionCerPers::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (!fGroupe) {
        KOR_SET_BUG(793, "ProcActionCerPers");
        return 0;
    }
    fGroupe->AjouteSeg(a, b, fAttribut);
    return 0;
}

int16_t ProcActionCerPers::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    if (!fGroupe) {
        KOR_SET_BUG(794, "ProcActionCerPers");
        return 0;
    }
    PersCer cer;
    // The third point goes in the middle place, as in ActionArc, whose points arrive as start,
    // end, middle.
    cer.Init(a, c, b);
    cer.SetCoupe(kVI);
    cer.SetAttribut(fAttribut);
    fGroupe->AjouteCer(cer);
    return 0;
}

int16_t ProcActionCerPers::ActionArc(const XPoint3& start, const XPoint3& end,
                                     const XPoint3& middle) {
    if (!fGroupe) {
        KOR_SET_BUG(795, "ProcActionCerPers");
        return 0;
    }
    PersCer cer;
    cer.Init(start, middle, end);
    // Same point order as Init; with middle and end swapped the cut would bound another arc.
    cer.SetCoupe(start, middle, end);
    cer.SetAttribut(fAttribut);
    fGroupe->AjouteCer(cer);
    return 0;
}

int16_t ProcActionNbCerPers::ActionSeg(const XPoint3&, const XPoint3&) {
    ++fNbSeg;
    return 0;
}

int16_t ProcActionNbCerPers::ActionCer(const XPoint3&, const XPoint3&, const XPoint3&) {
    ++fNbCer;
    return 0;
}

int16_t ProcActionNbCerPers::ActionArc(const XPoint3&, const XPoint3&, const XPoint3&) {
    // Counted with the circles, since the collector adds one PersCer for either.
    ++fNbCer;
    return 0;
}

uint64_t ProcActionNbCerPers::GetTailleNecessaire() const {
    return uint64_t(PersSeg::EvalueTaille()) * fNbSeg + uint64_t(PersCer::EvalueTaille()) * fNbCer;
}
