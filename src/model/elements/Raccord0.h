#pragma once
// The plain join: no reshaping, only the second block's edges hidden (ElemRelation.h). In memory
// its type code is the T join's (16), so that whatever looks for joins of type 16 finds it; it is
// written under a code of its own, kind 16 in version 1, and read back as a plain join.

#include "model/elements/ElemRelation.h"

class Raccord0 : public ElemRelation {
public:
    static constexpr uint32_t kType = kTypeRaccordT;
    static constexpr uint32_t kTypeFichier = 0x10000010;

    Raccord0() { SetTaille(sizeof(Raccord0)); }

    void IRaccord0(BaseDD* base, ElemParam* p, uint32_t block1, uint32_t block2, int16_t face1,
                   int16_t face2) {
        IRelation(base, p, block1, block2, face1, face2);
    }

    uint32_t GetType() const override { return kType; }
    uint32_t GetTypeFichier() const override { return kTypeFichier; }
    void GetName(std::string& name) const override { name = "Raccord0"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // Both blocks must exist (else -1); unless kVisibleRaccord is set, the edges of the second
    // block by the second face are hidden; the first block is marked modified; 0.
    int16_t ExecuteHistos() override;
    // Copied with its father whatever becomes of its mother.
    bool ClnAutorisationMere() const override { return true; }
};
