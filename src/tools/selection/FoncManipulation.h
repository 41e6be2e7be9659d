#pragma once
// The manipulation tools: move, turn, mirror, scale and copy the selection by one, two or three
// clicks. They are selection tools (FoncSelect) whose number chooses the transformation and the
// copies; they only decide which click is which argument:
//   FoncManipulation   two clicks (from, to; or two points of the mirror line; or the base point
//                      and its new place)
//   FoncManipulation1  one click (the centre of a half turn or of the preset rotation)
//   FoncManipulation3  three clicks (the centre first, then from and to)
// With nothing selected, the first click selects the element under it for the one operation.
// Option-click (but for the preset rotations 11007 and 11008) empties the selection and starts
// the tool again. The tools stay active: after each operation the click count is 0.

#include "tools/selection/FoncSelect.h"

class XPlan;

class FoncManipulation : public FoncSelect {
public:
    explicit FoncManipulation(uint32_t number);

    int16_t Do0() override;
    int16_t Do1() override;
    void Reticule(XPoint3& point) override;
    int16_t Do() override;

    bool GetSelectionTemporaire() const { return fSelectionTemporaire != 0; }

protected:
    // The click's model point, its constrained point resolved against the database now.
    XPoint3 PointClic(int n);
    // After the transformation: a temporary selection dropped, the view redrawn, the tool ready.
    int16_t Termine();

    uint8_t fSelectionTemporaire = 0;
};

class FoncManipulation1 : public FoncManipulation {
public:
    explicit FoncManipulation1(uint32_t number);
    // Only the default reticule.
    void Reticule(XPoint3& point) override { Fonction::Reticule(point); }
    int16_t Do() override;
};

class FoncManipulation3 : public FoncManipulation {
public:
    explicit FoncManipulation3(uint32_t number);
    int16_t Do() override;
    // The rotations take their last click on the plane through the centre (click 1) with the
    // work-plane normal, when the projection byte is on.
    bool UseAutreGreen(XPoint3& point, XVecteur3& normal) override;
};

// p lies strictly behind both planes.
bool PtIsEntre2Plan(const XPoint3& p, const XPlan& a, const XPlan& b);
