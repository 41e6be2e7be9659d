// The dimension commands: the linear, chained, radial and angular dimensions drawn from clicked
// points, the automatic dimensions across what a line crosses, and the edits of dimension texts
// and points.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/commandes/FabriquesOutils.h"
#include "tools/cotation/FoncCentreTextCot.h"
#include "tools/cotation/FoncCrCotAngle.h"
#include "tools/cotation/FoncCrCotAuto.h"
#include "tools/cotation/FoncCrCotChaine.h"
#include "tools/cotation/FoncCrCotRadial.h"
#include "tools/cotation/FoncCrCotation.h"
#include "tools/cotation/FoncDepTextCot.h"
#include "tools/cotation/FoncSupSousCot.h"

namespace {

// Offers the dimension commands and gives each its tool. The rows here hold number, title and
// availability test; kOutilsCotation holds number and tool factory, and DoCmdCota passes it on
// with the command. Rows are matched by number, as the orders differ: kTroisCotationsAuto is
// twelfth here and sixteenth there. Both tables hold the same eighteen numbers, and a new command
// must be added to both. Nine tool classes serve them, so variants share one: the four radius and
// diameter commands all lead to FoncCrCotRadial, and the four single automatic ones to
// FoncCrCotAuto, while the two triple ones have FoncCrCotAuto3.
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

// The tool of each command.
constexpr FabriqueOutil kOutilsCotation[] = {
    {cmd::kCotation, Fabrique<FoncCrCotation>},
    {cmd::kCotationAuto, Fabrique<FoncCrCotAuto>},
    {cmd::kCotationAutoSansBouts, Fabrique<FoncCrCotAuto>},
    {cmd::kCotationAutoVisible, Fabrique<FoncCrCotAuto>},
    {cmd::kCotationAutoVisibleSansBouts, Fabrique<FoncCrCotAuto>},
    {cmd::kCotationsChainees, Fabrique<FoncCrCotChaine>},
    {cmd::kCotationsCumulees, Fabrique<FoncCrCotChaine>},
    {cmd::kCotationsChaineesTotale, Fabrique<FoncCrCotChaine>},
    {cmd::kCotationRayonInterieur, Fabrique<FoncCrCotRadial>},
    {cmd::kCotationRayonExterieur, Fabrique<FoncCrCotRadial>},
    {cmd::kCotationDiametreInterieur, Fabrique<FoncCrCotRadial>},
    {cmd::kCotationDiametreExterieur, Fabrique<FoncCrCotRadial>},
    {cmd::kCotationAngle, Fabrique<FoncCrCotAngle>},
    {cmd::kDeplacerTexteCotation, Fabrique<FoncDepTextCot>},
    {cmd::kReplacerTextesCotation, Fabrique<FoncCentreTextCot>},
    {cmd::kTroisCotationsAuto, Fabrique<FoncCrCotAuto3>},
    {cmd::kTroisCotationsAutoVisibles, Fabrique<FoncCrCotAuto3>},
    {cmd::kSupprimerPointCotation, Fabrique<FoncSupSousCot>},
};

} // namespace

// The whole choice lies in kOutilsCotation: the document, the number and that table go to the
// activation routine that the circle commands use too, and its answer is returned unchanged. To
// give a command another tool, change its row there and leave this function alone.
int16_t DoCmdCota(TKorDoc& document, CommandNumber command) {
    return ActiverOutilDeFamille(document, command, kOutilsCotation);
}

// Carries the dispatcher and the table of titles, but not kOutilsCotation, which stays private and
// is reached through DoCmdCota. Without extern this const object would be private too, and a
// reference to it from another source file would fail to link.
extern const FamilleCommandes kFamilleCotation = {
    FamilleCommande::kCotation, "Dimensions", DoCmdCota, nullptr, true, kCotations};
