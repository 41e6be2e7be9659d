// The circle and arc commands.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/commandes/FabriquesOutils.h"
#include "tools/dessin/FoncCrCercle.h"
#include "tools/dessin/FoncCrCercle1Pt.h"
#include "tools/dessin/FoncCrCercle2Pt.h"
#include "tools/dessin/FoncCrCercleTang1.h"
#include "tools/dessin/FoncCrCercleTang2.h"

namespace {

// Offers the circle and arc commands and turns each into a drawing tool. This table gives the
// number, title and availability test of a command, and kOutilsCercle gives its tool; DoCmdCercle
// passes the second to the shared activation routine. The two are matched by number and not by
// position: kArcRayon is eighth here and second there. A new command needs a row in both, and
// today both hold the same fourteen numbers, served by five tool classes.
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

// The tool of each command.
constexpr FabriqueOutil kOutilsCercle[] = {
    {cmd::kCercleRayon, Fabrique<FoncCrCercle1Pt>},
    {cmd::kArcRayon, Fabrique<FoncCrCercle1Pt>},
    {cmd::kCercleDiametre, Fabrique<FoncCrCercle2Pt>},
    {cmd::kCercleCentrePoint, Fabrique<FoncCrCercle2Pt>},
    {cmd::kCerclesConcentriques, Fabrique<FoncCrCercle2Pt>},
    {cmd::kArcCentrePoint, Fabrique<FoncCrCercle2Pt>},
    {cmd::kCercle3Points, Fabrique<FoncCrCercle>},
    {cmd::kArc3Points, Fabrique<FoncCrCercle>},
    {cmd::kArcRayons, Fabrique<FoncCrCercle>},
    {cmd::kArcRayonsRayon, Fabrique<FoncCrCercle>},
    {cmd::kCercleTangent, Fabrique<FoncCrCercleTang1>},
    {cmd::kArcTangent, Fabrique<FoncCrCercleTang1>},
    {cmd::kCercleTangent2, Fabrique<FoncCrCercleTang2>},
    {cmd::kArcTangent2, Fabrique<FoncCrCercleTang2>},
};

} // namespace

// Nothing is decided here: the number goes with the tool table to ActiverOutilDeFamille, whose
// result is the command's result. A change of tool is therefore made in kOutilsCercle.
int16_t DoCmdCercle(TKorDoc& document, CommandNumber command) {
    return ActiverOutilDeFamille(document, command, kOutilsCercle);
}

// Joins the table of titles to the dispatcher; extern gives this const object a name that other
// source files can link to.
extern const FamilleCommandes kFamilleCercle = {
    FamilleCommande::kCercle, "Circles", DoCmdCercle, nullptr, true, kCercles};
