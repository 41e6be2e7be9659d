#pragma once
// Settings of the hidden-line views and their shading: what a result shows, its colours, the
// date, time and place that give the sun, the shadow percentages, the working environment and
// section definition of the result, and the drawings in which a result is placed. New saved
// drawings copy most of the stored values; the hidden-line set-up and the sun light read them.
//
// Stored form (184 bytes), not in the order of the fields: segments switch, the two drawing
// switches, monochrome switch, line colour, second colour, faces switch, shadow mode, selection
// switch, spare byte, day, month, year, hour, minute, latitude, shadow attenuation, light
// amplification, north, view angle, environment, section, hidden-line view mode, direction
// switch, dialog byte, the three option switches, result kind, drawings. The colours are read
// plainly (no colour conversion).

#include "foundation/BDate.h"
#include "foundation/DFlag.h"
#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class PersParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 184;
    static constexpr int kNbLongueurs = 12;

    PersParam();
    // Every field copied member by member, editable values with their flags and limits.
    PersParam(const PersParam&) = default;
    PersParam& operator=(const PersParam&) = default;
    ~PersParam() = default;

    OSErr Write(TKorFile* file) const;
    // The fields that are not stored keep their values; the shading menu value becomes a fresh
    // value holding the shadow mode + 1.
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    // The date and time of the sun: year, month, day, hour - 1, minute - 1, second 0 (the hour
    // and minute fields hold their menu items, one above the value).
    BDate GetDateHeliodon();

    ELBDD fLongueurs[kNbLongueurs]; // copied with the record, not stored
    int32_t fTypeResultat = 1;      // result kind, copied into new saved drawings
    uint8_t fDialogue = 0;          // read by the perspective tool's dialog
    double fHauteurObs = 168000;    // observer height above the working plane (not stored)
    double fHauteurCible = 168000;  // target height above the working plane (not stored)
    uint8_t fSegments = 1;          // the result shows segments ("segm")
    uint8_t fMono = 0;              // "mono"
    EULong fCouleur;                // line colour ("coul"), colour 0
    EULong fCouleur2;               // second colour, colour 4
    uint8_t fFaces = 0;             // the result shows faces ("face")
    uint8_t fOmbre = 0;             // 0 no shading, 1 sun, 2 light along the view direction
    EUShort fMenuOmbre;             // the shading menu's item, shadow mode + 1 ("ombr"); not stored
    uint8_t fDessin1 = 1;           // the two switches copied into new saved drawings
    uint8_t fDessin2 = 1;
    uint8_t fSelection = 0;     // "selc"
    uint8_t fAutoCentre = 0;    // "acen", read by the hidden-line run; not stored
    uint8_t fReserve = 0;       // spare byte, stored
    EShort fJour;               // sun date: day 1-31 ("mnuJ")
    EShort fMois;               // month 1-12 ("mnuM")
    EShort fAn;                 // year
    EShort fHeure;              // hour + 1, 1-24 ("mnuH")
    EShort fMinute;             // minute + 1, 1-60 ("mnuI")
    EAngle fLatitude;           // "lati"
    EUShort fAttenuation;       // percentage by which shaded faces are darkened ("onbr")
    EUShort fAmplification;     // percentage by which lit faces are brightened
    EAngle fNord;               // direction of north ("nord")
    EAngle fVisee;              // view angle ("visi")
    EUShort fEnvironnement;     // 1-based working environment of the result ("plan")
    EUShort fCoupe;             // 1-based section definition ("stig")
    uint8_t fSens = 0;          // "sens"
    uint8_t fModeVuePers = 0;   // which hidden-line view of the window is on (0 or 1)
    uint8_t fVuePersActive = 0; // a hidden-line view is on; not stored
    uint8_t fAuto = 0;          // recompute at once on shading changes ("auto"); not stored
    uint8_t fOptions[3] = {0, 0, 1};
    DFlag fDessins; // drawings kept with the settings: drawing 128 only
};
