#pragma once
// The primitive visitor: every element describes its geometry through it, one call per pen
// change, point, segment, path, circle, arc, face, text style, text and face normal. What
// happens to the primitives is the visitor's business: drawing, measuring, exploding into plain
// elements, exporting. The elements' explosion operations produce the calls; the conventions
// they keep: the pen first and again at each change, a normal before the faces it applies to, a
// text style before its texts, a path as one start, one move, any number of lines and an end,
// circles and arcs as three points on the circle in the element's own order.
//
// The visitor that draws on a device (ProcDessin) is the drawing subsystem's; a database walk in
// mode 3 hands it to the elements' tracing through GetProcDessin.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class ElemBase;
class ProcDessin;
class StyleTexte;

class ProcAction {
public:
    // What the caller wants from the elements.
    enum : int32_t {
        kModeNormal = 1, // edges, contours and faces
        kModeFaces = 2,  // faces and section outlines only
        kModeTrace = 3,  // drawing through the elements' tracing, over a whole database
    };

    ProcAction() = default;
    explicit ProcAction(int32_t m) : mode(m) {}
    virtual ~ProcAction() = default;

    // Element filter of a database walk: non-zero takes the element.
    virtual int32_t ActionOnElem(ElemBase* elem);
    // Pen of the primitives that follow: line type (0 continuous, 1-16 dashes), width index,
    // colour 0x00RRGGBB and fill pattern.
    virtual void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern);
    virtual int16_t ActionPnt(const XPoint3& p);
    virtual int16_t ActionSeg(const XPoint3& a, const XPoint3& b);
    virtual int16_t ActionPathStart();
    // Stores the point as the path's current point.
    virtual int16_t ActionPathMoveTo(const XPoint3& p);
    // A segment from the current point, which then moves to p.
    virtual int16_t ActionPathLineTo(const XPoint3& p);
    virtual int16_t ActionPathEnd();
    // A full circle through three points.
    virtual int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c);
    // An arc from start to end through the intermediate point.
    virtual int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle);
    virtual int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c);
    virtual int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                               const XPoint3& d);
    // A face the OpenGL visitor handles on its own; any other visitor takes it as ActionFac4.
    virtual int16_t ActionFac4T(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                                const XPoint3& d);
    virtual int16_t ActionStyleTxt(StyleTexte& style);
    // One text: origin, up vector (its length the character height), baseline vector (its length
    // the text width), line spacing, a number passed on to the device, and the Mac Roman text
    // whose lines are separated by carriage returns.
    virtual int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height,
                              const XVecteur3& width, double lineSpacing, double second,
                              const char* text);
    // The normal of the faces that follow.
    virtual int16_t ActionNormal(const XVecteur3& n);

    // The drawing visitor this visitor is, for the tracing of a mode-3 walk; null when it is not
    // one.
    virtual ProcDessin* GetProcDessin() { return nullptr; }

    int32_t mode = kModeNormal;
    XVecteur3 normale;
    // 0: the elements send their displayed colour (selection, family, override); 1: their own.
    uint8_t couleurReelle = 0;
    // 1: a walk of the database (BaseDD::Do) stops when the user stops the long work it is part
    // of (an export); the others always walk every element.
    uint8_t interrompable = 0;
    XPoint3 pointCourant;
};
