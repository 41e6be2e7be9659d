// The construction point commands.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/FoncCrDPntB.h"
#include "tools/FoncCrNCerPntB.h"
#include "tools/FoncCrNPntB.h"
#include "tools/FoncCrPntB.h"

#include <memory>

namespace {

constexpr Commande kPoints[] = {
    {cmd::kPointConstruction, "Construction Point", peut::Document},
    {cmd::kPointDistance, "Point at a Distance", peut::Document},
    {cmd::kPointProportion, "Point at a Proportion", peut::Document},
    {cmd::kPointFraction, "Point at a Fraction", peut::Document},
    {cmd::kPointsDivision, "Points Dividing a Line", peut::Document},
    {cmd::kPointsEspacement, "Points at a Spacing", peut::Document},
    {cmd::kPointsSurElement, "Points Dividing an Element", peut::Document},
    {cmd::kPointsSurElementEspacement, "Points along an Element at a Spacing", peut::Document},
};

} // namespace

int16_t DoCmdPntB(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kPointConstruction:
    case cmd::kPointDistance:
    case cmd::kPointProportion:
    case cmd::kPointFraction:
        tool = std::make_unique<FoncCrPntB>(n);
        break;
    case cmd::kPointsDivision:
        tool = std::make_unique<FoncCrNPntB>(n);
        break;
    case cmd::kPointsEspacement:
        tool = std::make_unique<FoncCrDPntB>(n);
        break;
    case cmd::kPointsSurElement:
    case cmd::kPointsSurElementEspacement:
        tool = std::make_unique<FoncCrNCerPntB>(n);
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamillePoint = {
    FamilleCommande::kPoint, "Construction points", DoCmdPntB, nullptr, true, kPoints};
