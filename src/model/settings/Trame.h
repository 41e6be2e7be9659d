#pragma once
// The document's snapping grid: its settings are one record of the document preferences, stored
// in the documents and the preference files. The grid tools (snapping a point, drawing the nodes,
// the grid point file) build on this record.

#include "model/settings/ElemParam.h"

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/XPoint3.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

class PlanProj;
class ProcAction;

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

    // Snaps the model point in place onto the nearest node of the grid lying in the work plane
    // plan. Type none leaves it alone; with the snap switch off it is only carried onto the work
    // plane. Halfway cases go to the even multiple. A zero step leaves its coordinate unrounded.
    // For the point-file type the nearest table point (|dx| + |dy| in model coordinates, closer
    // than radius) replaces it, with z 0.
    void Caler(XPoint3* point, const PlanProj& plan, double radius) const;

    // Draws an arrow from a point along a vector (at the vector's length) through a visitor; the
    // drawing device supplies it, since the arrow's head faces the view.
    using TraceVecteur =
        std::function<void(ProcAction& visitor, const XPoint3& from, const XVecteur3& along)>;

    // When the application preferences show the work plane's normal and an arrow is given: the
    // pen in the work-plane colour and the arrow from the grid origin along the work plane's
    // normal, (step x + step y) / 2 long. Then the pen in the grid colour and the nodes as
    // points: each node turned by the grid angle, moved by the origin and converted from the work
    // plane plan into the model; the point-file type sends its table points as stored. A zero
    // polar angle step draws one ray. At most kNoeudsMax nodes (or rings) are drawn on each
    // side of the origin, whatever the count: a count typed with a few zeros too many would
    // otherwise hold the program for hours at every redraw.
    static constexpr uint32_t kNoeudsMax = 1000;
    void DoExplosion(ProcAction& visitor, const PlanProj& plan, const TraceVecteur& fleche = {});

    // Turns the snap switch over.
    void SwapTrame() { fCalage = fCalage != 0 ? 0 : 1; }

    // Reads the point file named fFichierPoints into the point table: one point per line, two or
    // three whole numbers in tenths of a millimetre (x and y, times 10 in model units; the third
    // is ignored, z is 0). Lines that do not begin with two whole numbers add nothing; the
    // lines that are not empty among them are counted in skipped. Answers 0, or the error of
    // the file (the table then keeps its points), or the memory error (the table then empty).
    OSErr LoadPointFile(uint32_t* skipped);
    // Parses one folded line of a point file; false when it does not begin with two whole
    // numbers.
    static bool LirePoint(std::string_view line, XPoint3* point);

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

    // Not stored: the chosen point file and its points.
    std::filesystem::path fFichierPoints;
    std::vector<XPoint3> fPoints;
};
