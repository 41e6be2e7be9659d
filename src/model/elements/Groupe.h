#pragma once
// A group: the father of the elements grouped under it (BaseDD::Grouper makes it, Degrouper
// dissolves it). It has no geometry of its own: its box is the union of its members' boxes, it is
// drawn only as that box when selected or previewed, picking it measures its nearest member, and
// a transformation of its family moves the members, which transform themselves. Its members
// build their own perspective objects; the group adds none.
//
// Record: the Element3D record (84 bytes), then the history when it has one.

#include "model/elements/Element3D.h"

class Groupe : public Element3D {
public:
    static constexpr uint32_t kType = 7;

    Groupe() { SetTaille(sizeof(Groupe)); }

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Groupe"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // Nothing unless every bit of kTrace is set. Selected: the selection pen (line type 2, width
    // 0, the selection colour) and the box; in preview display the box in the current pen;
    // otherwise nothing (the members draw themselves through the family walk).
    void Trace(TDessin* drawing) override;
    // The union of the boxes of the children that have one, in chain order, stored (box fresh)
    // and 1. Without any: the origin twice stored, the box left stale, and 0.
    int16_t CalculEncombrement() override;
    // The smallest distance of a child; kLoin without children.
    double DistPtElem(XPoint3* p) override;
    // At least two children.
    bool IsChefDeFamille() const override;

    // The perspective passes: the group makes nothing of its own and hides nothing; its members
    // take part through the family walkers (gathered in one member group when it heads a family).
    // Its own sizes are one object-group header for each kind; its objects' estimate 0.
    uint32_t GetTailleSeg() const override;
    uint32_t GetTailleFac() const override;
    uint32_t GetTailleCer() const override;
    uint32_t GetTailleObj(PrmPers& prm) override;
    uint32_t GetTailleVolume() const override { return 0; }
    uint32_t GetTailleMasque() const override { return 0; }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return 0; }
    // Never decided as a whole by the exact test: '__PA' as soon as a member answers other than
    // '__ND'; '__VI' (anomaly 528) when none does.
    int32_t ExactVisibleGlobal(EqListe& masks) override;
    void CreeObj(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override;
    void CreeVolume(PrmPers& prm) const override;
    void CreeMasque(PrmPers& prm) const override;
    void CreeObjMasque(PrmPers& prm) override;
    void CreeObjMasqueCoupe(PrmPers& prm) override;
    void CreeMasqueCoupe(PrmPers& prm) const override;
    void CreeMasqueSansCoupe(PrmPers& prm) const override;
    void CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const override;
    void CreeObjCoupe(PrmPers& prm) const override;
    void CreeObjSansCoupe(PrmPers& prm) const override;
    void CreeFaceCoupe(PrmPers& prm, int32_t plane) const override;
    void CreeObjInterCoupe(PrmPers& prm, int32_t slab) const override;
};
