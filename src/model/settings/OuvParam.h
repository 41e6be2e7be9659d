#pragma once
// Settings of new openings (windows and doors in blocks): the opening palette binds its controls
// to these values and the opening tools read them.

#include "model/settings/ElemParam.h"

#include "foundation/ELBDD.h"

class OuvParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 178;
    // Which dimension follows from the other two when one of them is edited.
    enum : int32_t { kCalculAllege = 0, kCalculHauteur = 1, kCalculLinteau = 2 };

    OuvParam();

    // Stored: the common part, the five lengths, the computed dimension, the four bytes and the
    // first two opening switches.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    // After the height, the sill or the lintel was edited: the dimension chosen by fCalcul is
    // made from the other two (sill = lintel - height, height = lintel - sill, lintel = sill +
    // height), kept within its limits. Any other fCalcul changes nothing.
    void RecomputeDimension();

    EULBDD fLargeur;    // width ("larg"), limits 1 to 2e20
    EULBDD fHauteur;    // height ("haut"), limits 1 to 2e20
    ELBDD fAllege;      // height of the sill ("aleg")
    ELBDD fLinteau;     // height of the lintel ("lint")
    EULBDD fLongueur5;  // copied by the opening re-take tool, limits 0 to 2e20
    int32_t fCalcul;    // kCalculAllege ("cala"), kCalculHauteur ("calh"), kCalculLinteau ("call")
    uint8_t fOctets[4]; // stored, not used: 0, 0, 0, 1
    uint8_t fStab = 0;  // first opening switch ("stab"), read by every opening creation tool
    uint8_t fDupl = 0;  // second opening switch ("dupl"), read by the opening deformation tool

    // Not stored.
    uint8_t fPtrv = 0;     // third opening switch ("ptrv"), read by the general opening tool
    uint8_t fVertical = 0; // "vert", read by the two- and four-point opening tools
};
