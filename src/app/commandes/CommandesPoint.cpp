// The construction point commands.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/commandes/FabriquesOutils.h"
#include "tools/dessin/FoncCrDPntB.h"
#include "tools/dessin/FoncCrNCerPntB.h"
#include "tools/dessin/FoncCrNPntB.h"
#include "tools/dessin/FoncCrPntB.h"

namespace {

// The rows describe the commands for display and availability; kOutilsPoint below says which tool
// each one makes. Both tables must hold the same eight numbers, so a new point command needs a row
// in each.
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

// The tool of each command.
constexpr FabriqueOutil kOutilsPoint[] = {
    {cmd::kPointConstruction, Fabrique<FoncCrPntB>},
    {cmd::kPointDistance, Fabrique<FoncCrPntB>},
    {cmd::kPointProportion, Fabrique<FoncCrPntB>},
    {cmd::kPointFraction, Fabrique<FoncCrPntB>},
    {cmd::kPointsDivision, Fabrique<FoncCrNPntB>},
    {cmd::kPointsEspacement, Fabrique<FoncCrDPntB>},
    {cmd::kPointsSurElement, Fabrique<FoncCrNCerPntB>},
    {cmd::kPointsSurElementEspacement, Fabrique<FoncCrNCerPntB>},
};

} // namespace

// Needs no switch, because the tool is chosen from the table: kPointsEspacement leads to
// FoncCrDPntB, for instance, while kPointsSurElementEspacement leads to FoncCrNCerPntB.
int16_t DoCmdPntB(TKorDoc& document, CommandNumber command) {
    return ActiverOutilDeFamille(document, command, kOutilsPoint);
}

// Only kPoints is given to the family; the table of tools is reached through DoCmdPntB alone.
extern const FamilleCommandes kFamillePoint = {
    FamilleCommande::kPoint, "Construction points", DoCmdPntB, nullptr, true, kPoints};
