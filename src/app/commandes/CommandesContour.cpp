// The contour commands: the polyline contour and the leader, rectangles, regular polygons and
// ellipses, the contour between two segments.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/FoncCrContour.h"
#include "tools/FoncCrContour2Seg.h"
#include "tools/FoncCrContourRect.h"
#include "tools/FoncCrEllipse.h"
#include "tools/FoncCrPolygone.h"

#include <memory>

namespace {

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
};

} // namespace

int16_t DoCmdContour(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kContour:
    case cmd::kContourVide:
    case cmd::kLigneRappel:
        tool = std::make_unique<FoncCrContour>(n);
        break;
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
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamilleContour = {
    FamilleCommande::kContour, "Contours", DoCmdContour, nullptr, true, kContours};
