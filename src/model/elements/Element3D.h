#pragma once
// The intermediate classes of the element hierarchy, which carry common attributes:
//   Element3D   (ElemBase)    a cached bounding box and a colour; the base of every kind except
//                             edit operations and construction points;
//   ElementPlat (Element3D)   a flat element (no fields of its own);
//   ElementTE   (ElementPlat) a line type and a pen thickness (segments);
//   ElementTEB  (ElementTE)   a fill brush (circles, contours);
//   ElementTx   (ElementPlat) no fields of its own (dimensions, texts).
// Their stored parts follow the common part of ElemBase.h: Element3D the reserved value (2) and
// the colour (4), 84 bytes in all; ElementTE the line type and thickness (2 each), 88;
// ElementTEB the brush (4), 92. The box is not stored: it is recomputed after reading.

#include "model/elements/ElemBase.h"

class PVec3;

class Element3D : public ElemBase {
public:
    static constexpr int32_t kDiskSize = 84;

    // The box at the origin, reserved value 0, the colour of palette entry 0.
    Element3D();

    uint32_t IElement3D(BaseDD* base, ElemParam* p) { return IElemBase(base, p); }

    // Stores the box and clears kBoitePerimee.
    void SetEncombrement(const XPoint3& min, const XPoint3& max);
    // The box as stored.
    const XPoint3& GetMin() const { return fMin; }
    const XPoint3& GetMax() const { return fMax; }
    int16_t GetReserve3D() const { return fReserve3D; }

    // The element dialog (through the services); 1 when confirmed.
    uint8_t Edit(TKorDoc* doc) override;
    // ElemBase's part, then the reserved value and the colour (converted from the palette in
    // files of old colour levels); the box and both display lists become stale.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 84

    // real: the own colour. Otherwise, in this order: a dependent face whose father is
    // selected takes the father's colour; a selected element the selection colour; the base's
    // uniform colour when the base draws in one; else the own colour.
    uint32_t GetCouleur(uint8_t real) const override;
    void SetCouleur(uint32_t colour) override { fCouleur = colour; }
    // The box drawn as the edges of a block, the line pattern restarted.
    void TraceEncombrement(TDessin* drawing) override;
    // When the box is stale it is recomputed first (CalculEncombrement): 0, min and max
    // untouched, when that finds none. Otherwise the stored box and 1.
    int16_t GetEncombrement(XPoint3* min, XPoint3* max) override;
    // The box minimum equals the maximum.
    bool EstVide() const override { return fMin == fMax; }
    // Kinds transform their geometry; here the box and display lists become stale: 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;
    // The lasso test: the whole box hidden by the list's first member mask (through the
    // perspective services; false until they are installed).
    bool IsIn(EqListe* masks) override;

private:
    XPoint3 fMin;
    XPoint3 fMax;
    int16_t fReserve3D = 0;
    uint32_t fCouleur;
};

class ElementPlat : public Element3D {
public:
    // Line-end symbols (the absolute value of the type counts; 0 is none).
    enum : int16_t {
        kExtAucune = 0,
        kExtFleche30 = 1,  // open arrow, half-angle 30 degrees, opening along A
        kExtFleche30I = 2, // the same opening along -A
        kExtFleche45 = 3,  // open arrow, half-angle 45 degrees, opening along A
        kExtFleche45I = 4, // the same opening along -A
        kExtTrait = 5,     // tick across the element
        kExtPoint = 6,     // dot: a circle of diameter |A| centred on P
        kExtBarreP45 = 7,  // slash at +45 degrees with the tick across
        kExtBarreM45 = 8,  // slash at -45 degrees with the tick across
    };

    ElementPlat() { SetTaille(sizeof(ElementPlat)); }

    // Sends the symbol of type k at the end point P to the visitor: A is the symbol vector (its
    // length the symbol's size, its direction the way the symbol extends from P), N the normal of
    // the element's plane (any non-zero length); Q = N x A, at unit N, is the direction across.
    // Segments go through ActionSeg, the dot through ActionCer by three points. Answers 0.
    static int16_t DoExtremite(const XPoint3& P, const XVecteur3& A, const XVecteur3& N, int16_t k,
                               ProcAction& visitor);
    // The same on a drawing, through a drawing visitor of mode 3 built on it.
    static void TraceExtremite(TDessin& drawing, const XPoint3& P, const XVecteur3& A,
                               const XVecteur3& N, int16_t k);

    // The section objects and the lone cut face of flat elements: drawn whole where the element
    // lies in a shown section plane, otherwise cut to each shown slab.
    void CreeObjCoupe(PrmPers& prm) const override;
    void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const override;

    // The element lies in the plane: the eight corners of its box, each first projected onto the
    // element's own plane (so that a tilted element, whose box is thick, still lies in a plane
    // that contains it), are all within the plane tolerance. An element without a plane of its
    // own tests its box corners as they are.
    bool IsOnPlan(const XPlan& plane) const;
    // The element is seen edge-on: its own plane holds the conical observer, or is parallel to
    // the parallel view's direction. False without an observer.
    bool VueDeProfil(const PVec3& observer) const;
};

class ElementTE : public ElementPlat {
public:
    static constexpr int32_t kDiskSize = 88;

    // Line type 0, thickness 0.
    ElementTE() { SetTaille(sizeof(ElementTE)); }

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 88

    int16_t GetEpaisseur() const override { return fEpaisseur; }
    int16_t GetTexture() const override { return fTexture; }
    // Store the value; a change makes the display list stale.
    void SetTexture(int16_t lineType) override;
    void SetEpaisseur(int16_t thickness) override;
    bool IsPlan() const override { return false; }

    // The pen of a flat element: its line type and thickness (restarting the line pattern), or
    // 0 and 0 in preview display; the selection colour when selected, else GetCouleur(false).
    void PrepareTrace(TDessin* drawing);
    // For a selected element: the selection pen, the box when the preferences show boxes of
    // selected elements, and a marker of kind 7 on each characteristic point.
    void TraceSelection(TDessin* drawing);

private:
    int16_t fTexture = 0;
    int16_t fEpaisseur = 0;
};

class ElementTEB : public ElementTE {
public:
    static constexpr int32_t kDiskSize = 92;

    // Brush 1.
    ElementTEB() { SetTaille(sizeof(ElementTEB)); }

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 92

    uint32_t GetBrosse() const override { return fBrosse; }
    // Stores the brush; a change makes the display list stale.
    void SetBrosse(uint32_t brush) override;

private:
    uint32_t fBrosse = 1;
};

class ElementTx : public ElementPlat {
public:
    ElementTx() { SetTaille(sizeof(ElementTx)); }

    // Texts and dimensions ignore the section: drawn whole, with their own attributes, whatever
    // the planes and slabs.
    void CreeObjCoupe(PrmPers& prm) const override;
};
