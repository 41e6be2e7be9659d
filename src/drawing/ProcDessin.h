#pragma once
// The drawing visitor: the primitive visitor (ProcAction) bound to the drawing of a view
// (TDessin) that receives what the elements send. Every element's drawing through a visitor goes
// through one: its DoTrace asks it whether the working-plane section goes first (GreenFirst) and
// which drawing it draws on (the working plane, the device's colours).
//
// What is here is what the elements' drawing asks of the visitor. Handing each primitive to the
// drawing device (pens, segments, paths, markers, circles, texts) comes with the drawing devices;
// until then the primitives take ProcAction's operations.

#include "model/ProcAction.h"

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

    TDessin* dessin;
    uint8_t greenFirst = 0;
};
