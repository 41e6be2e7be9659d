#pragma once
// What the element root asks of the drawing visitor (ProcDessin, the primitive visitor bound to a
// drawing), which the drawing library builds after the model: the visitor as the primitive
// visitor it is, its pen, and an element's drawing through it. The drawing library derives from
// VisiteurServices and installs the result at launch (LaunchDrawing).
//
// Until something is installed a drawing visitor is no primitive visitor (null), takes no pen,
// and an element sends it nothing.

#include "foundation/Hooks.h"

#include <cstdint>

class ElemBase;
class ProcAction;
class ProcDessin;

class VisiteurServices {
public:
    VisiteurServices() = default;
    virtual ~VisiteurServices();
    VisiteurServices(const VisiteurServices&) = delete;
    VisiteurServices& operator=(const VisiteurServices&) = delete;

    // The drawing visitor as the primitive visitor it is (null by default).
    virtual ProcAction* EnAction(ProcDessin& visitor);
    // The visitor's pen: line type, width, 0x00RRGGBB colour and brush.
    virtual void ActionPlume(ProcDessin& visitor, int16_t lineType, int16_t width, uint32_t colour,
                             uint32_t brush);
    // An element traced by a drawing visitor (ElemBase::DoTrace): the element sends what it
    // explodes into (ElemBase::DoExplosion). Answers 0 by default.
    virtual int32_t DoTrace(ElemBase& elem, ProcDessin& visitor);
};

extern HookTable<VisiteurServices, Hook::kVisiteurServices> gVisiteurServices;
