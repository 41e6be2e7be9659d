#pragma once
// The block geometry the joins and the consistency repair ask for (model/BlocServices.h),
// supplied by the building kinds: corners and face moves for every block-shaped element
// (BlocGeo: blocks and openings), edge visibility and the join attached at a face for blocks.
// Elements of other kinds get the defaults. The L and T meetings of two blocks are the join
// geometry of IntersectionBloc.h.

#include "model/services/BlocServices.h"

class BlocServicesBatiment : public BlocServices {
public:
    // The L meeting of two blocks (IntersectionBlocL) on copies of both: each block takes its
    // copy's corners, and the codes their new values, only when both ends moved. False for
    // elements that are not blocks.
    bool IntersectionBlocL(ElemBase& first, ElemBase& second, int16_t* face1,
                           int16_t* face2) override;
    // The T meeting (IntersectionBlocT) on the first block itself: committed only when the
    // moved block is coherent. False for elements that are not blocks.
    bool IntersectionBlocT(ElemBase& first, ElemBase& second, int16_t face1,
                           int16_t face2) override;

    void VisibiliteOFF(ElemBase& block, uint32_t bits) override;
    void VisibiliteON(ElemBase& block, uint32_t bits) override;
    void VisibiliteFaceOFF(ElemBase& block, int16_t face) override;
    void VisibiliteFaceON(ElemBase& block, int16_t face) override;
    // The transformed corners of a block-shaped element.
    bool GetPtBasHaut(ElemBase& block, XPoint3* bas, XPoint3* haut) override;
    // The stored corners of a block-shaped element, read and written.
    bool GetCoinsStockes(ElemBase& block, XPoint3* bas, XPoint3* haut) override;
    bool SetCoinsStockes(ElemBase& block, const XPoint3* bas, const XPoint3* haut) override;
    // BlocGeo::AjusteSurPlan with the option as its coherence check.
    void AjusteSurPlan(ElemBase& block, XPlan& plane, int16_t face, uint8_t option) override;
    // The mesh type of a mesh (MultiFace::GetTypeMF); the default for other elements.
    int32_t GetTypeMF(ElemBase& mesh) override;
    // Bloc::GetEnfantRaccord with the option as its alsoMother.
    int16_t GetEnfantRaccord(ElemBase& block, int16_t face, ElemBase** join,
                             uint8_t option) override;
    // The engine's face test (PFace4::EstCoplanaire): every corner on the support plane within
    // the side test's dead band.
    bool EstCoplanaire(const XPoint3* corners) override;
    // The father's hiding volume with the holes of its openings, its wide anti-masks in a clip
    // list (decisive '__VI', constant '__PA'), and the opening's wire box cut by that list:
    // outside when every one of its twelve segments is wholly hidden. False for an opening
    // whose father is not a block, whose father's volume is degenerate, or when memory is short:
    // then nothing says the opening is outside.
    bool OuvertureHorsBloc(ElemBase& opening, ElemBase& father) override;
    // The block's working-plane cut, and with it its corners and its edges: all twelve for a
    // preview (kApercu), else the kind's own GetSegIndice (the edges its joins leave visible).
    int32_t GetSegGreen(ElemBase& block, TDessin* drawing, XPoint3* a, XPoint3* b) override;
    int32_t GetTraceBloc(ElemBase& block, TDessin* drawing, XPoint3* a, XPoint3* b, int32_t& nCoupe,
                         XPoint3* coins, uint8_t (*aretes)[2]) override;
    // Bloc::Touchants of a wall drawn as itself.
    int32_t GetTouchantsTrace(ElemBase& block, uint32_t* ids, int32_t max) override;
};
