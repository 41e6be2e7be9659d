#pragma once
// Settings of selection, copying and scaling: the two levels of the level selection, the snap
// radius in pixels, the copy count, the scale factors, the manipulation tool's angles and the
// criteria of the criteria selection (the criteria are not stored).
//
// Stored form (187 bytes), not in the order of the fields: repeat count, scale x, y, z, first
// level, second level, snap radius, "mvwp" switch, rotation step, second angle. Reading sets the
// repeat count's limits 1 and 1000 again.

#include "foundation/DFlag.h"
#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TDessin;
class TKorFile;

// The drawing devices answer the view scale of a drawing, numerator and denominator, through
// this hook; they install it when they start. Without it (or for a null drawing) the snap radius
// is taken at the scale 1 : 1.
using DessinScaleHook = void (*)(TDessin* dessin, int32_t& numerator, int32_t& denominator);
void SetDessinScaleHook(DessinScaleHook hook); // null restores the start state

class SelectParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 187;
    static constexpr int kNbCriteres = 9;
    // The criteria switches.
    enum : int {
        kCritDessin = 0,    // "bcwp"
        kCritCouleur = 1,   // "bcou"
        kCritCalque = 2,    // "bcal"
        kCritReference = 3, // "bref"
        kCritTexte = 4,     // "btxt"
        kCritCotation = 5,  // "bcot"
        kCritHachure = 6,   // "bbrs"
        kCritTrait = 7,     // "btxr"
        kCritEpaisseur = 8  // "bepa"
    };

    SelectParam();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    // The snap radius in model units: the radius in pixels times the view scale's denominator
    // divided by its numerator. 0 when the numerator is 0.
    double GetRayonCalage(TDessin* dessin);
    // The same at a given scale pair.
    double GetRayonCalage(int32_t numerator, int32_t denominator);

    ELBDD fNiveau1;      // first level ("slsh"), 400000
    ELBDD fNiveau2;      // second level ("slsb"), -100000
    EShort fRayonCalage; // capture radius in pixels ("snpp"), 20, limits 1 to 100
    EULong fRepetition;  // number of copies ("rept"), 2, limits 1 to 1000
    EReel fEchelle[3];   // scale factors x, y, z ("homx", "homy", "homz"), 2
    uint8_t fMvwp = 1;   // read by the selection and manipulation tools ("mvwp")
    EAngle fPasRotation; // the manipulation tool's rotation angle ("pang"), 5 degrees
    EAngle fAngle2;      // "rang", 30 degrees
    // Criteria of the criteria selection, not stored.
    uint8_t fCritere[kNbCriteres] = {};
    EULong fCritCouleur;    // "coul", colour 0
    EULong fCritCalque;     // "lmnu", 1
    EULong fCritReference;  // "refe", 0
    DFlag fCritDessins[2];  // the pair edited by the drawing list ("DRAF"): drawing 1; all
    EULong fCritStyleTexte; // "tsty", 1
    EULong fCritStyleCota;  // "csty", 1
    EULong fCritHachure;    // "hsty", 1
    EShort fCritTrait;      // "txtr", 0
    EShort fCritEpaisseur;  // "epai", 0
};
