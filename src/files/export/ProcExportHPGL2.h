#pragma once
// The HP-GL/2 plot file of a database: the drawing as a view's projection shows it, scaled to
// paper at the base's print scale (plotter units of 0.025 mm, 40 per millimetre). Pen changes,
// segments, circles, arcs and texts become plotter commands, one a line; faces and points are
// not plotted. Numbers are written with a point as the decimal separator.

#include "model/elements/ProcAction.h"

#include "foundation/TKorFile.h"
#include "foundation/XPoint2.h"

#include <cstdint>
#include <string>

class BaseDD;
struct PlanDeCoupe;
class PrintingParam;
class Projection;

class ProcExportHPGL2 : public ProcAction {
public:
    // Plotter units per millimetre.
    static constexpr double kUnitesParMm = 40;

    // A visitor writing to the open file: the projection of the view, the projected point that
    // lands at plotter (0, 0) and the projected far corner, the print scale (1 : echelle) and the
    // print settings whose pen widths "PW" takes (null: 0.25 mm). The prologue is written: begin
    // plot, initialise, the input window over the drawing in plotter units, pen up at (0, 0),
    // the palette size and the 256 pens of the system colour table in 8-bit channels.
    ProcExportHPGL2(TKorFile* file, const Projection& projection, XPoint2 origine,
                    XPoint2 coinOppose, double echelle, const PrintingParam* impression);
    // Lifts the pen when it is down and writes the closing ";".
    ~ProcExportHPGL2() override;
    ProcExportHPGL2(const ProcExportHPGL2&) = delete;
    ProcExportHPGL2& operator=(const ProcExportHPGL2&) = delete;

    // Selects the pen nearest to the colour, the width of the print pen of that index (the
    // widest for an index beyond the five) and the dash of the line type, each only when it
    // changes.
    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern) override;
    int16_t ActionPnt(const XPoint3& p) override;
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    // The plotter point of a model point, each coordinate rounded to the nearest whole number
    // (halves to even).
    XPoint2 GetCoordPapier(const XPoint3& p) const;
    // The plotter point of a projected point, rounded the same way.
    XPoint2 VersPapier(const XPoint2& q) const;
    // Writes one command line; the first failure is kept.
    void WL(const std::string& line);
    OSErr GetErreur() const { return erreur; }

    TKorFile* fichier;
    const Projection& projection;
    const PrintingParam* impression;
    double echelle; // plotter units per model unit
    XPoint2 origine;
    XPoint2 coinOppose;
    XPoint2 debutSegment;
    XPoint2 positionPlume;
    int32_t epaisseurCourante = -1;
    int32_t plumeCourante = -1;
    int32_t typeTraitCourant = -1;
    // 1 while the plotter's pen is not known to stand at positionPlume (before the first
    // segment, after a label): the next segment starts with a pen-up move.
    uint8_t premier = 1;
    // Whether the last move drew, so that the plot ends with the pen lifted.
    bool plumeBaissee = false;

private:
    OSErr erreur = 0;
};

// The plot file of the base as the projection shows it, written to the file through a temporary
// file that replaces the target only when every write succeeded. Only the elements the drawing
// shows are plotted, each family once through its head (ElementExporte.h); with `toutes`, every
// head is plotted, shown or not (the base is a drawing made for the plot, a hidden-line result
// written into a base of its own, whose elements no view marked as shown). 0, or the first
// error of the writes and the save. With a working plane (coupe), the blocks' pieces of cut that
// only the cut draws are plotted with them (CoupeExport.h), as on paper.
int16_t WriteHPGL2File(BaseDD& base, TKorFile& file, const Projection& projection,
                       const PrintingParam* impression, bool toutes = false,
                       const PlanDeCoupe* coupe = nullptr);
