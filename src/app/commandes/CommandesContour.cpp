// The contour commands: the polyline contour and the leader, rectangles, regular polygons and
// ellipses, the contour between two segments; the vertex edits, the split and the cut of contours.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/contours/FoncContourAddPt.h"
#include "tools/contours/FoncContourDelPt.h"
#include "tools/contours/FoncContourMovePt.h"
#include "tools/contours/FoncCoupeContour1.h"
#include "tools/contours/FoncCoupeContour2.h"
#include "tools/contours/FoncCrContour.h"
#include "tools/contours/FoncCrContour2Seg.h"
#include "tools/contours/FoncCrContourRect.h"
#include "tools/contours/FoncCrEllipse.h"
#include "tools/contours/FoncCrPolygone.h"

#include <memory>

namespace {

// Offers the contour commands and starts the tool of the one chosen. The table gives number, title
// and availability test, while DoCmdContour picks the tool in a switch, builds it with the
// command's number and hands it to the document's tools. The seventeen rows and the case labels
// must name the same commands: a row without a case would be offered, then answered with
// kCmdPasAMoi.
constexpr Commande kContours[] = {
    {cmd::kContour, "Filled Contour", peut::Document},
    {cmd::kContourVide, "Contour", peut::Document},
    {cmd::kLigneRappel, "Leader with Text", peut::Document},
    {cmd::kRectangle, "Filled Rectangle", peut::Document},
    {cmd::kRectangleVide, "Rectangle", peut::Document},
    {cmd::kRectangleArrondi, "Filled Rounded Rectangle", peut::Document},
    {cmd::kRectangleArrondiVide, "Rounded Rectangle", peut::Document},
    {cmd::kPolygone, "Filled Regular Polygon", peut::Document},
    {cmd::kPolygoneVide, "Regular Polygon", peut::Document},
    {cmd::kEllipse, "Filled Ellipse", peut::Document},
    {cmd::kEllipseVide, "Ellipse", peut::Document},
    {cmd::kContour2Segments, "Area between Two Segments", peut::Document},
    {cmd::kDeplacerSommet, "Move Contour Vertex", peut::Document},
    {cmd::kAjouterSommet, "Insert Contour Vertex", peut::Document},
    {cmd::kRetirerSommet, "Remove Contour Vertex", peut::Document},
    {cmd::kScinderContour, "Split Contour at a Vertex", peut::Document},
    {cmd::kCouperContour, "Cut Contour between Two Vertices", peut::Document},
};

} // namespace

int16_t DoCmdContour(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    // The tools take the number as int16_t, so the family's numbers must fit in it. The switch
    // still compares the full number, and a wider one cannot fall on a case by losing its high
    // bits.
    const auto n = int16_t(command);
    switch (command) {
    // The three commands share a class, and the number passed is all that tells the tool which was
    // asked for.
    case cmd::kContour:
    case cmd::kContourVide:
    case cmd::kLigneRappel:
        tool = std::make_unique<FoncCrContour>(n);
        break;
    // Four rectangles, filled or not, rounded or not, come from one class: kRectangle and
    // kRectangleVide build the same object but for n.
    case cmd::kRectangle:
    case cmd::kRectangleVide:
    case cmd::kRectangleArrondi:
    case cmd::kRectangleArrondiVide:
        tool = std::make_unique<FoncCrContourRect>(n);
        break;
    case cmd::kPolygone:
    case cmd::kPolygoneVide:
        tool = std::make_unique<FoncCrPolygone>(n);
        break;
    case cmd::kEllipse:
    case cmd::kEllipseVide:
        tool = std::make_unique<FoncCrEllipse>(n);
        break;
    case cmd::kContour2Segments:
        tool = std::make_unique<FoncCrContour2Seg>(n);
        break;
    // From here on each edit has a class of its own and still receives its number, as the drawing
    // tools do.
    case cmd::kDeplacerSommet:
        tool = std::make_unique<FoncContourMovePt>(n);
        break;
    case cmd::kAjouterSommet:
        tool = std::make_unique<FoncContourAddPt>(n);
        break;
    case cmd::kRetirerSommet:
        tool = std::make_unique<FoncContourDelPt>(n);
        break;
    case cmd::kScinderContour:
        tool = std::make_unique<FoncCoupeContour1>(n);
        break;
    case cmd::kCouperContour:
        tool = std::make_unique<FoncCoupeContour2>(n);
        break;
    default:
        // Leaves before the activation, so the tool passed on below is never null.
        return TKorDoc::kCmdPasAMoi;
    }
    // The tool is given away here and the local pointer is empty afterwards. What Activer answers
    // becomes the command's result.
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamilleContour = {
    FamilleCommande::kContour, "Contours", DoCmdContour, nullptr, true, kContours};
