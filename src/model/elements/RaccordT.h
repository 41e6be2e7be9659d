#pragma once
// The T join: its first block reshaped to butt against a face of the second (ElemRelation.h).

#include "model/elements/ElemRelation.h"

class RaccordT : public ElemRelation {
public:
    static constexpr uint32_t kType = kTypeRaccordT;

    RaccordT() { SetTaille(sizeof(RaccordT)); }

    void IRaccordT(BaseDD* base, ElemParam* p, uint32_t block1, uint32_t block2, int16_t face1,
                   int16_t face2) {
        IRelation(base, p, block1, block2, face1, face2);
    }

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "RaccordT"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // Both blocks must exist and the T meeting of the first against the second (BlocServices)
    // must succeed; otherwise -1. When the first block moved by no more than the rounding it
    // takes back its reference corners (ElemRelation::GarderCoins). Unless kVisibleRaccord is
    // set, the edges of the second block by the second face are hidden (AretesDeFace). The first
    // block is marked modified; 0.
    int16_t ExecuteHistos() override;
    // A T join is copied with its father whatever becomes of its mother.
    bool ClnAutorisationMere() const override { return true; }
};
