// The dimension commands: the linear, chained, radial and angular dimensions drawn from clicked
// points, the automatic dimensions across what a line crosses, and the edits of dimension texts
// and points.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/FoncCentreTextCot.h"
#include "tools/FoncCrCotAngle.h"
#include "tools/FoncCrCotAuto.h"
#include "tools/FoncCrCotChaine.h"
#include "tools/FoncCrCotRadial.h"
#include "tools/FoncCrCotation.h"
#include "tools/FoncDepTextCot.h"
#include "tools/FoncSupSousCot.h"

#include <memory>

namespace {

constexpr Commande kCotations[] = {
    {cmd::kCotation, "Linear Dimension", peut::Document},
    {cmd::kCotationsChainees, "Chained Dimensions", peut::Document},
    {cmd::kCotationsChaineesTotale, "Chained Dimensions with Overall Dimension", peut::Document},
    {cmd::kCotationsCumulees, "Cumulative Dimensions", peut::Document},
    {cmd::kCotationRayonInterieur, "Radius Dimension, Inside", peut::Document},
    {cmd::kCotationRayonExterieur, "Radius Dimension, Outside", peut::Document},
    {cmd::kCotationDiametreInterieur, "Diameter Dimension, Inside", peut::Document},
    {cmd::kCotationDiametreExterieur, "Diameter Dimension, Outside", peut::Document},
    {cmd::kCotationAngle, "Angular Dimension", peut::Document},
    {cmd::kCotationAuto, "Automatic Dimension", peut::Document},
    {cmd::kCotationAutoSansBouts, "Automatic Dimension without the Line's Ends", peut::Document},
    {cmd::kTroisCotationsAuto, "Three Automatic Dimensions", peut::Document},
    {cmd::kCotationAutoVisible, "Automatic Dimension of Visible Elements", peut::Document},
    {cmd::kCotationAutoVisibleSansBouts,
     "Automatic Dimension of Visible Elements without the Line's Ends", peut::Document},
    {cmd::kTroisCotationsAutoVisibles, "Three Automatic Dimensions of Visible Elements",
     peut::Document},
    {cmd::kDeplacerTexteCotation, "Move Dimension Text", peut::Document},
    {cmd::kReplacerTextesCotation, "Reset Dimension Texts", peut::Document},
    {cmd::kSupprimerPointCotation, "Remove Dimension Point", peut::Document},
};

} // namespace

int16_t DoCmdCota(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kCotation:
        tool = std::make_unique<FoncCrCotation>(n);
        break;
    case cmd::kCotationAuto:
    case cmd::kCotationAutoSansBouts:
    case cmd::kCotationAutoVisible:
    case cmd::kCotationAutoVisibleSansBouts:
        tool = std::make_unique<FoncCrCotAuto>(n);
        break;
    case cmd::kCotationsChainees:
    case cmd::kCotationsCumulees:
    case cmd::kCotationsChaineesTotale:
        tool = std::make_unique<FoncCrCotChaine>(n);
        break;
    case cmd::kCotationRayonInterieur:
    case cmd::kCotationRayonExterieur:
    case cmd::kCotationDiametreInterieur:
    case cmd::kCotationDiametreExterieur:
        tool = std::make_unique<FoncCrCotRadial>(n);
        break;
    case cmd::kCotationAngle:
        tool = std::make_unique<FoncCrCotAngle>(n);
        break;
    case cmd::kDeplacerTexteCotation:
        tool = std::make_unique<FoncDepTextCot>(n);
        break;
    case cmd::kReplacerTextesCotation:
        tool = std::make_unique<FoncCentreTextCot>(n);
        break;
    case cmd::kTroisCotationsAuto:
    case cmd::kTroisCotationsAutoVisibles:
        tool = std::make_unique<FoncCrCotAuto3>(n);
        break;
    case cmd::kSupprimerPointCotation:
        tool = std::make_unique<FoncSupSousCot>(n);
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamilleCotation = {
    FamilleCommande::kCotation, "Dimensions", DoCmdCota, nullptr, true, kCotations};
