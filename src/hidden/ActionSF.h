#pragma once
// Face visitors of the conversion of a perspective surface into elements of a result database:
// each visible part of the surface arrives as a face of four corners (two equal corners make a
// triangle) through ActionFace4, which refuses a face it cannot take.
//
// ActionSFMultiFace gathers the faces into one mesh with the surface's attribute and adds the
// mesh to the database when the walk is over (Termine); ActionSFHachure turns each face into a
// closed contour of 3 or 4 points hatched with a hatch style.

#include "foundation/XPoint3.h"
#include "hidden/Attribut.h"

#include <cstdint>

class BaseDD;
class ElemBase;
class Projection;

// The point flattened by the projection onto its plane at height 0 (the point itself without a
// projection).
XPoint3 ProjeteZ0(const Projection* projection, const XPoint3& p);

class ActionSF {
public:
    ActionSF() = default;
    virtual ~ActionSF();
    ActionSF(const ActionSF&) = delete;
    ActionSF& operator=(const ActionSF&) = delete;

    // False refuses the face (the walk stops).
    virtual bool ActionFace4(const XPoint3* coins) = 0;
};

class ActionSFMultiFace : public ActionSF {
public:
    // An unregistered mesh kept until Termine releases the database's list.
    ~ActionSFMultiFace() override;
    // A mesh for n quadrilaterals (4n points) with the attribute as facet attribute, in a record
    // of the base; false (anomaly 815, 817 with a projection) when it cannot be made. With a
    // projection every corner is flattened onto its plane at height 0 and the mesh carries the
    // flag 0x80000000 (a flattened mesh).
    bool Init(BaseDD* base, const Attribut& attribut, int32_t n);
    bool Init(BaseDD* base, Projection* projection, const Attribut& attribut, int32_t n);
    bool ActionFace4(const XPoint3* coins) override;
    // The mesh's room cut down to its size and the mesh added to the base; anomaly 816 (818
    // with a projection) without a mesh.
    void Termine();

private:
    void Abandonne();

    BaseDD* fBase = nullptr;
    Projection* fProjection = nullptr;
    ElemBase* fMesh = nullptr;
};

class ActionSFHachure : public ActionSF {
public:
    // Contours in that style, flattened by the projection when one is given. A face that gives
    // no contour (fewer than three distinct corners, no room) records anomaly 813 (814 with a
    // projection) and is refused.
    void Init(BaseDD* base, const Attribut& attribut, uint32_t style,
              Projection* projection = nullptr) {
        fBase = base;
        fAttribut.Init(attribut);
        fStyle = style;
        fProjection = projection;
    }
    bool ActionFace4(const XPoint3* coins) override;

private:
    BaseDD* fBase = nullptr;
    Projection* fProjection = nullptr;
    Attribut fAttribut;
    uint32_t fStyle = 0;
};
