#pragma once
// The construction point: a marked position in space that other elements snap to and take as a
// constrained point, kept in the database as element type 2, named "Point". It has a position,
// a colour of its own and a force: the half-size of its mark, which is also its pick radius and
// the half-size of its bounding box. Like every element it may carry a construction history, by
// which its position follows the points or the element it was built on (ExecuteHisto).
//
// The position is stored as given (in the coordinates of its database) and handed out through
// the database's point transform (GetPnt), so that a point inside a library or accessory
// database stands at its placement.
//
// Record (after the type code, length and common element part of 78 bytes, little-endian):
//   offset 0   8  force, double
//   offset 8  24  position, three doubles
//   offset 32  4  colour, 32-bit (read through the file's colour mapping)
// 114 bytes with the common part; then the history when there is one.

#include "foundation/FourCC.h"
#include "model/elements/ElemBase.h"

#include <cstdint>

class PntB : public ElemBase {
public:
    static constexpr uint32_t kType = 2;
    static constexpr int32_t kDiskSize = ElemBase::kDiskSize + 36;

    // The construction functions the point tools record: a point at a click (1900); at a
    // distance from the first of two clicks towards the second (1901); at a percentage of the
    // way between them (1902); at a fraction 1/k of the way (1903); at a percentage along a
    // picked segment or circle (1908). The force is always parameter 1.
    static constexpr uint32_t kHistoPoint = 1900;
    static constexpr uint32_t kHistoDistance = 1901;
    static constexpr uint32_t kHistoPourcent = 1902;
    static constexpr uint32_t kHistoDiviseur = 1903;
    static constexpr uint32_t kHistoSurElement = 1908;

    // Position at the origin, force 0, colour the palette's colour 0; record size the point's
    // own.
    PntB();

    // The element set up from the settings (ElemBase::IElemBase), then the position and the
    // force; the colour stays.
    void IPntB(const XPoint3& point, BaseDD* base, ElemParam* param, double force);

    uint32_t GetType() const override { return kType; }
    // The point's dialog (the element dialog service).
    uint8_t Edit(TKorDoc* doc) override;
    void GetName(std::string& name) const override { name = "Point"; }

    // The position as stored, and as handed out (transformed by the base).
    void SetPnt(const XPoint3& point) { fPoint = point; }
    XPoint3 GetPnt() const;
    const XPoint3& GetPntStocke() const { return fPoint; }
    void SetForce(double force) { fForce = force; }
    double GetForce() const { return fForce; }

    // own non-zero: the point's own colour. Otherwise the displayed colour: the selection colour
    // when selected, else the base's uniform colour when the base has it on, else its own.
    uint32_t GetCouleur(uint8_t own) const override;
    void SetCouleur(uint32_t colour) override { fCouleur = colour; }

    // Into the point settings (a PntBParam): the force as its length value; then the common
    // attributes (for any settings record).
    void GetVElemParam(ElemParam* p) const override;

    // ---- Picking and box

    // Characteristic point 0 is the position (0); there is no other (-1, out untouched).
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    uint32_t CoinProche(XPoint3*) override { return 0; }
    // The distance from p to the position; 0 within the force.
    double DistPtElem(XPoint3* p) override;
    // Nothing to compute: the box follows the position. Answers 1.
    int16_t CalculEncombrement() override { return 1; }
    // The position less and plus the force on each axis. Answers 1.
    int16_t GetEncombrement(XPoint3* min, XPoint3* max) override;
    // Lasso test: the list's first member mask is asked for the exact side of the position;
    // inside unless the answer is '__VI'. False without a member mask.
    bool IsIn(EqListe* masks) override;
    // forced = 1, or no history: the stored position transformed; otherwise the history's
    // constrained points, and the position follows at the next regeneration. Marks the element
    // modified; answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t forced) override;

    // ---- Perspective: one perspective point at the position; a point hides nothing (no
    // volume, no mask) and counts for objects only.

    // A point always has its position: never empty, so that it takes part in a run.
    bool EstVide() const override { return false; }

    // Its objects' bytes added to the run's object estimate only.
    void MAJTailles(PrmPers& prm) override;
    void MAJTaillesC(PrmPers& prm) override;
    uint32_t GetTaillePnt() const override;
    // GetTaillePnt when the run produces points, else 0.
    uint32_t GetTailleObj(PrmPers& prm) override;
    void CreePnt(PrmPers& prm) const override;
    void CreeObj(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override { CreeObj(prm); }
    void CreeObjMasque(PrmPers& prm) override { CreeObj(prm); }
    void CreeObjMasqueCoupe(PrmPers& prm) override { CreeObjCoupe(prm); }
    void CreeMasque(PrmPers&) const override {}
    void CreeMasqueGlobal(PrmPers&) const override {}
    void CreeMasqueCoupe(PrmPers&) const override {}
    void CreeMasqueSansCoupe(PrmPers&) const override {}
    void CreeMasqueInterCoupe(PrmPers&, int32_t) const override {}
    bool IsMasqueCoupe(PrmPers&) override { return false; }
    // The section concerns the point unless it shows it plainly ('__VI').
    bool IsObjCoupe(PrmPers& prm) const override;
    // Drawn with its own attributes where the section shows it (in a shown slab or on a shown
    // plane), else not at all.
    void CreeObjCoupe(PrmPers& prm) const override;
    void CreeObjSansCoupe(PrmPers& prm) const override { CreeObj(prm); }
    // On plane i (within the plane tolerance): the point with the plane's override.
    void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const override;
    // Inside shown slab i: the point with the slab's override.
    void CreeObjInterCoupe(PrmPers& prm, int32_t slab) const override;
    // The mask list's answer for the position.
    int32_t ExactVisibleGlobal(EqListe& masks) override;

    // ---- Output

    // Nothing unless every display bit 0x7E0 is set. Then the pen (0, 0, the colour for the
    // visitor's colour mode, the pattern) and a three-dimensional cross through the position:
    // one segment along each of x, y and z from the position less the force to the position
    // plus the force. Answers 0.
    int32_t DoExplosion(ProcAction& visitor) override;
    // Nothing unless every display bit 0x7E0 is set. A selected point takes the selection pen
    // and, with the preferences' switch for boxes of selected elements, draws its box; any other
    // point takes the pen of palette colour 0. Then the device draws the mark (gDrawPntB).
    void Trace(TDessin* drawing) override;
    // The box (GetEncombrement) drawn as the edges of a block, the line pattern restarted.
    void TraceEncombrement(TDessin* drawing) override;

    // ---- Record and history

    // The common part, then force, position and colour; the OR of the codes. A read that fails
    // leaves the point's own fields as they were.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 114
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // The position rebuilt from the history by its function number, the force from parameter
    // 1. Answers the OR of the codes of the points and parameters read; -1 for another function
    // number, for a referenced element that cannot be used (1908) or a divisor 0 (1903), the
    // position then unchanged.
    int16_t ExecuteHisto(Historique* history) override;

private:
    // 1908: the position at percentage p along the element that constrained point 1 names.
    int16_t SurElement(const Historique& history, double p, XPoint3& out) const;

    XPoint3 fPoint;
    uint32_t fCouleur;
    double fForce = 0;
};

// The drawing device's mark of a construction point (the device's DrawPntB): one path, a move
// to the projected position then, when the force is larger than one pixel, the square of
// half-size force around it, else a dot. Installed by the drawing device; while it is null
// nothing is drawn.
using DessinPntB = int16_t (*)(TDessin* drawing, const PntB& point);
extern DessinPntB gDrawPntB;

// The launch of construction points: the kind registered in the type-code table under type 2,
// and the hidden-line engine's result points made as construction points (GenresResultat:
// taillePntB, construitPntB). 0, or -1 when the table refuses the kind (the engine's hook is
// installed all the same).
OSErr EnregistrerPntB();
// Tests: the device hook back to null (the kind leaves the table with ElemTypeTable::Reset, the
// engine's hook with ResetGenresResultat).
void ResetPntB();
