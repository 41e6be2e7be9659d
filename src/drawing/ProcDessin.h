#pragma once
// The drawing visitor: the primitive visitor (ProcAction) bound to the drawing of a view
// (TDessin) that receives what the elements send. Every element's drawing through a visitor goes
// through one: its DoTrace asks it whether the working-plane section goes first (GreenFirst) and
// which drawing it draws on (the working plane, the device's colours).
//
// Each primitive goes to the device: the pen and brush, points as markers, segments cut by the
// view's clip and projected, paths stroked at their end, circles and arcs through three points,
// texts (not when the clip hides their origin). Faces are not filled by this visitor.

#include "foundation/XPoint3.h"
#include "model/elements/ProcAction.h"

#include <cstdint>

class TDessin;

class ProcDessin : public ProcAction {
public:
    // A visitor of that mode on the drawing (not owned; null for none); the section after the
    // primitives (greenFirst 0).
    ProcDessin(TDessin* d, int32_t m) : ProcAction(m), dessin(d) {}

    // 1: an element sends its working-plane section (DoExplosionGreen) before its ordinary
    // primitives; 0: after them. The OpenGL visitors set it.
    virtual uint8_t GreenFirst() const { return greenFirst; }
    TDessin* GetDessin() const { return dessin; }
    ProcDessin* GetProcDessin() override { return this; }

    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern) override;
    int16_t ActionPnt(const XPoint3& p) override;
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionPathStart() override;
    int16_t ActionPathMoveTo(const XPoint3& p) override;
    int16_t ActionPathLineTo(const XPoint3& p) override;
    int16_t ActionPathEnd() override;
    // A full circle through the three points; an arc from a to b through c.
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    // Nothing when a vector is null or the active clip hides the origin.
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    TDessin* dessin;
    uint8_t greenFirst = 0;
    uint32_t couleurPlume = 0;
    uint32_t brossePlume = 0;
    uint8_t debutChemin = 1;
};

// A drawing visitor that tests elements rather than draws them (the working-plane tests, the
// contour lines): it knows the drawing for its working plane, and every primitive takes the
// plain visitor's behaviour (paths as segments, nothing sent to the device).
class ProcDessinMesure : public ProcDessin {
public:
    using ProcDessin::ProcDessin;

    void ActionPlume(uint32_t, uint32_t, uint32_t colour, uint32_t pattern) override {
        couleurPlume = colour;
        brossePlume = pattern;
    }
    int16_t ActionPnt(const XPoint3& p) override { return ProcAction::ActionPnt(p); }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        return ProcAction::ActionSeg(a, b);
    }
    int16_t ActionPathStart() override { return ProcAction::ActionPathStart(); }
    int16_t ActionPathMoveTo(const XPoint3& p) override { return ProcAction::ActionPathMoveTo(p); }
    int16_t ActionPathLineTo(const XPoint3& p) override { return ProcAction::ActionPathLineTo(p); }
    int16_t ActionPathEnd() override { return ProcAction::ActionPathEnd(); }
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        return ProcAction::ActionCer(a, b, c);
    }
    int16_t ActionArc(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        return ProcAction::ActionArc(a, b, c);
    }
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override {
        return ProcAction::ActionTxt(origin, height, width, lineSpacing, second, text);
    }
};
