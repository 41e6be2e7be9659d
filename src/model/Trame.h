#pragma once
// The document's snapping grid: its settings are one record of the document preferences, stored
// in the documents and the preference files. The grid tools (snapping a point, drawing the nodes,
// the grid point file) build on this record.

#include "model/ElemParam.h"

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"

class Trame : public FoncParam {
public:
    static constexpr int32_t kDiskSize = 252;
    // Grid types.
    enum : int32_t {
        kSansTrame = 0,
        kRectangulaire = 1,
        kTriangulaire = 2,
        kPolaire = 3,
        kFichierPoints = 4,
    };

    Trame();

    // Stored in field order; the colour is read with the colour conversion of old files.
    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    ELBDD fOrigineX;      // grid origin in work-plane coordinates ("orix")
    ELBDD fOrigineY;      // "oriy"
    EULong fCouleur;      // colour of the drawn nodes ("coul"), colour number 5
    uint8_t fAffiche = 0; // 1: the nodes are drawn ("agrd")
    EULong fNombre;       // nodes on each side of the origin, or rings ("rayo"), 10
    EAngle fAngle;        // rotation of the grid's axes in the work plane ("angl")
    uint8_t fCalage = 0;  // 1: points snap to the grid (the grid switch)
    int32_t fType;        // kSansTrame .. kFichierPoints ("gri1" to "gri4"), kRectangulaire
    EULBDD fPasX;         // rectangular spacing along x ("grdx"), 100000
    EULBDD fPasY;         // rectangular spacing along y ("grdy"), 100000
    EULBDD fPasReserve;   // stored only, 100000
    EULBDD fPasTriangle;  // side of the triangles ("grdd"), 100000
    EAngle fPasAngle;     // angle between the polar rays ("grda"), 5 degrees
    EULBDD fPasRayon;     // distance between the polar rings ("grdr"), 100000
    EShort fReserve;      // stored only, 5
};
