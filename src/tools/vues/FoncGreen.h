#pragma once
// The tools that set the work plane from the model by clicks, and the section tool built on one
// of them. All are temporary: when their click count is back at 0 the document's main tool takes
// over again.
//
//   FoncChoixGreen      the plane of an element (of a block: a face, or its middle plane)
//   FoncChoixSensGreen  which side of the work plane the normal points to
//   FoncGreen3Pt        the plane through three points
//   FoncChoixGreenPer   a plane perpendicular to the work plane through two points
//   FoncCoup            the same plane, shown as a section-cut or section view
//   FoncChoixGreenH     a horizontal (or parallel) plane through a point
//   FoncDefineGrid      the origin and angle of the snapping grid
//
// Several of them end with an orientation click: the drag from the last click decides whether the
// normal points towards the viewer (FonctionT::CalculNewVecNormal).

#include "tools/commun/Fonction.h"

class FoncChoixGreen : public FonctionEtat {
public:
    // Message of the general list shown when three points give no plane.
    static constexpr int16_t kMessagePlanDegenere = 1380;
    // The snap of the element-under-the-point variants: the general switch and the point on an
    // object along the line of sight.
    static constexpr uint32_t kMasqueSnap = 34;

    explicit FoncChoixGreen(uint32_t number = cmd::kPlanFaceElement);
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The cross-hair; after the first click, the arrow of the normal the release would give.
    void Reticule(XPoint3& point) override;
    int16_t Do() override;

    // The element filter (true = skip): only the elements that carry a plane.
    static unsigned char ElementAvecPlan(ElemBase* element);

protected:
    // The orientation click: the normal turned by the drag from the first click; count 0.
    void Orienter(uint32_t depuis, uint32_t vers);
    // The arrow at the cursor of the normal that a drag from click n to the cursor gives.
    void FlecheNormale(const XPoint3& point, const XPoint2& curseur, uint32_t n);
};

class FoncChoixSensGreen : public FoncChoixGreen {
public:
    FoncChoixSensGreen();
    int16_t Do() override;
};

class FoncGreen3Pt : public FoncChoixGreen {
public:
    FoncGreen3Pt();
    // The cross-hair and a marker on the point the click would take; after the third click the
    // arrow of the orientation.
    void Reticule(XPoint3& point) override;
    int16_t Do() override;
};

class FoncChoixGreenPer : public FonctionEtat {
public:
    explicit FoncChoixGreenPer(uint32_t number = cmd::kPlanPerpendiculaire);
    // The cross-hair; after A a rubber line to the cursor; after B the orientation arrow.
    void Reticule(XPoint3& point) override;
    int16_t Do2() override;
    int16_t Do3() override;
    int16_t Do() override;
};

class FoncCoup : public FoncChoixGreenPer {
public:
    // What the message line says once the section (the section cut) is shown.
    static constexpr int16_t kMessageCoupe = 1410;
    static constexpr int16_t kMessageCoupePlan = 1411;

    explicit FoncCoup(uint32_t number = cmd::kVueCoupePlan);
    int16_t Do() override;
};

class FoncChoixGreenH : public FonctionEtat {
public:
    explicit FoncChoixGreenH(uint32_t number = cmd::kPlanHorizontalPoint);
    int16_t Do() override;
};

class FoncDefineGrid : public FonctionEtat {
public:
    explicit FoncDefineGrid(uint32_t number = cmd::kDefinirGrille);
    // The cross-hair; after the first click a rubber line to the cursor.
    void Reticule(XPoint3& point) override;
    int16_t Do() override;
};
