// The circle and arc commands.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/FoncCrCercle.h"
#include "tools/FoncCrCercle1Pt.h"
#include "tools/FoncCrCercle2Pt.h"
#include "tools/FoncCrCercleTang1.h"
#include "tools/FoncCrCercleTang2.h"

#include <memory>

namespace {

constexpr Commande kCercles[] = {
    {cmd::kCercleRayon, "Circle of Given Radius", peut::Document},
    {cmd::kCercleDiametre, "Circle on a Diameter", peut::Document},
    {cmd::kCercle3Points, "Circle through Three Points", peut::Document},
    {cmd::kCercleCentrePoint, "Circle by Centre and Point", peut::Document},
    {cmd::kCerclesConcentriques, "Concentric Circles", peut::Document},
    {cmd::kCercleTangent, "Circle Tangent to an Element", peut::Document},
    {cmd::kCercleTangent2, "Circle Tangent to Two Elements", peut::Document},
    {cmd::kArcRayon, "Arc of Given Radius", peut::Document},
    {cmd::kArcCentrePoint, "Arc by Centre and Point", peut::Document},
    {cmd::kArc3Points, "Arc through Three Points", peut::Document},
    {cmd::kArcRayons, "Arc by Centre and Two Radii", peut::Document},
    {cmd::kArcRayonsRayon, "Arc by Centre and Two Radii (Given Radius)", peut::Document},
    {cmd::kArcTangent, "Arc Tangent to an Element", peut::Document},
    {cmd::kArcTangent2, "Arc Tangent to Two Elements", peut::Document},
};

} // namespace

int16_t DoCmdCercle(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kCercleRayon:
    case cmd::kArcRayon:
        tool = std::make_unique<FoncCrCercle1Pt>(n);
        break;
    case cmd::kCercleDiametre:
    case cmd::kCercleCentrePoint:
    case cmd::kCerclesConcentriques:
    case cmd::kArcCentrePoint:
        tool = std::make_unique<FoncCrCercle2Pt>(n);
        break;
    case cmd::kCercle3Points:
    case cmd::kArc3Points:
    case cmd::kArcRayons:
    case cmd::kArcRayonsRayon:
        tool = std::make_unique<FoncCrCercle>(n);
        break;
    case cmd::kCercleTangent:
    case cmd::kArcTangent:
        tool = std::make_unique<FoncCrCercleTang1>(n);
        break;
    case cmd::kCercleTangent2:
    case cmd::kArcTangent2:
        tool = std::make_unique<FoncCrCercleTang2>(n);
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamilleCercle = {
    FamilleCommande::kCercle, "Circles", DoCmdCercle, nullptr, true, kCercles};
