#pragma once
// Settings of new blocks (walls and slabs): the block palette binds its controls to these values
// and the block tools read them when they build a block.

#include "model/settings/ElemParam.h"

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/TAngle.h"

class BlocParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 229;
    // Side of the clicked line the block lies on.
    enum : int32_t { kGauche = 1, kCentre = 2, kDroite = 3 };
    // Join made at an end of the block. New documents join automatically: in L on the other
    // wall's end, in T along its side (the wall tool decides at each end), so that walls drawn end
    // to end meet at their corners and an inner wall meets the wall it lands on.
    enum : int32_t { kRaccordAuto = 0, kRaccordL = 1, kSansRaccord = 2, kRaccordT = 3 };

    BlocParam();

    // Stored: the common part, then every field down to the second angle. The colour is read
    // with the colour conversion of old files.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    // The switch of the block-by-centre tool: steps the centre mode through the cycle
    // 3, 11, 0, 10, 20, 8, 2, 9, 1 and back to 3; a value outside the cycle is left unchanged.
    void SwapCentreMode();

    EULong fCouleur;             // pen colour ("coul")
    int32_t fBlocLong = 0;       // copied into each new block's parameter long
    ELBDD fBase;                 // level of the bottom ("basB")
    EULBDD fHauteur;             // height ("haut"), limits 1 to 2e20
    EULBDD fLongueur;            // length ("long"), limits 1 to 2e20
    EULBDD fLargeur;             // width, the wall thickness ("larg"), limits 1 to 2e20
    EAngle fAngle;               // direction ("angl"), window from -180 degrees
    int32_t fReserveLong = 0;    // stored, not used
    int16_t fReserveShort = 0;   // stored, not used
    int32_t fAlignement;         // kGauche ("gauc"), kCentre ("cent"), kDroite ("droi")
    int32_t fRaccordDebut;       // join at the first end ("debA", "debL", "deb-", "debT")
    int32_t fRaccordFin;         // join at the last end ("finA", "finL", "fin-", "finT")
    uint8_t fVertical = 0;       // "vert"
    uint8_t fFlagBloc = 0;       // "tran": new blocks get the element flag 0x800000
    uint8_t fActiveRaccords = 0; // "acta": passed to the creation of the joins
    EAngle fAngle2;              // "angt", window from -180 degrees

    // Not stored.
    TAngle fAngleMin;   // -180 degrees
    TAngle fAngleMax;   // 179.99 degrees
    EShort fModeCentre; // mode of the block-by-centre tool, 20
};
