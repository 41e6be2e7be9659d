#pragma once
// The L join: its two blocks reshaped to meet at a corner (ElemRelation.h).

#include "model/elements/ElemRelation.h"

class RaccordL : public ElemRelation {
public:
    static constexpr uint32_t kType = kTypeRaccordL;

    RaccordL() { SetTaille(sizeof(RaccordL)); }

    void IRaccordL(BaseDD* base, ElemParam* p, uint32_t block1, uint32_t block2, int16_t face1,
                   int16_t face2) {
        IRelation(base, p, block1, block2, face1, face2);
    }

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "RaccordL"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // Both blocks must exist (else -1). Their L meeting is computed on copies (BlocServices),
    // which may update the two face indexes; when it fails the blocks are unchanged and the
    // answer is -1. A block that the meeting moved by no more than its rounding takes back its
    // reference corners (ElemRelation::GarderCoins). Unless kVisibleRaccord is set, the face of
    // the first block given by the low byte of the first face index, and that of the second block
    // by the second, are hidden. Both blocks are marked modified; 0.
    int16_t ExecuteHistos() override;
};
