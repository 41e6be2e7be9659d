#pragma once
// The size pass of the explode command: the primitives an element sends are counted, with the
// stored size of the plain element each would become (a segment, a circle for a circle or an
// arc, a text; faces make nothing), so that the database can be grown once before the
// explosion pass creates them.

#include "drawing/ProcExplose.h"

#include <cstdint>

class ProcExploseTaille : public ProcExplose {
public:
    ProcExploseTaille() = default;

    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    int16_t ActionFac3(const XPoint3&, const XPoint3&, const XPoint3&) override { return 0; }
    int16_t ActionFac4(const XPoint3&, const XPoint3&, const XPoint3&, const XPoint3&) override {
        return 0;
    }
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    int32_t GetTaille() const { return fTaille; }
    int32_t GetNombre() const { return fNombre; }

private:
    void Compte(uint32_t taille);

    int32_t fTaille = 0; // total stored size of the elements an explosion would make
    int32_t fNombre = 0; // their number
};
