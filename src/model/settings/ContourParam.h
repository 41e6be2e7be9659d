#pragma once
// Settings of new contours, rooms, polygons and ellipses.

#include "model/settings/ElemParam.h"

#include "foundation/ELBDD.h"

class ContourParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 2224;
    // The general message that gives new rooms their default name.
    static constexpr int16_t kMessNomSalle = 305;

    // The name is taken from the general messages at construction.
    ContourParam();

    // Stored in the order: common part, line type, thickness, hatch, colour, the four switches
    // (closed, the two others, outline), spare value, radius, height, sides, name, inside
    // colour. The sides come before the name, not in field order. Both colours are read with
    // the colour conversion of old files.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EShort fTexture;      // line type ("txtr")
    EShort fEpaisseur;    // thickness ("epai")
    EULong fHachure;      // hatch style of the inside ("hach"), 1-based, 1
    EULong fCouleur;      // outline colour ("coul")
    uint8_t fFerme = 1;   // closed ("clos")
    uint8_t fSwitch2 = 1; // stored
    uint8_t fSwitch3 = 1; // stored
    uint8_t fContour = 1; // outline ("cont")
    EULong fReserve;      // stored, 0
    ELBDD fRayon;         // "rayo", 40000
    ELBDD fHauteur;       // height of rooms ("haut"), 250000
    EVStr fNom;           // default name of new rooms ("text")
    EULong fCotes;        // sides of polygons ("plgn"), 6
    EULong fCouleurInt;   // inside colour ("cint")

    // Not stored.
    uint8_t fUnique = 0; // " uni": read by every contour creation tool
};
