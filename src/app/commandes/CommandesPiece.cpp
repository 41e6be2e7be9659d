// The room commands: rooms by their corners or found between the walls, filled or not, and the
// label of an existing room.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/contours/FoncContourSurface.h"
#include "tools/contours/FoncCreaPiece.h"

#include <memory>

namespace {

// These rows and the switch in DoCmdPiece must list the same numbers: a row without a case would
// be offered, then refused as not belonging here.
constexpr Commande kPieces[] = {
    {cmd::kPiece, "Room", peut::Document},
    {cmd::kPieceRemplie, "Filled Room", peut::Document},
    {cmd::kPieceAuto, "Room between Walls", peut::Document},
    {cmd::kPieceAutoRemplie, "Filled Room between Walls", peut::Document},
    {cmd::kEtiquettePiece, "Room Label", peut::Document},
};

} // namespace

int16_t DoCmdPiece(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    // The tool receives the command number, which is how one FoncCreaPiece class can serve four
    // commands.
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kPiece:
    case cmd::kPieceRemplie:
    case cmd::kPieceAuto:
    case cmd::kPieceAutoRemplie:
        tool = std::make_unique<FoncCreaPiece>(n);
        break;
    case cmd::kEtiquettePiece:
        tool = std::make_unique<FoncContourSurface>(n);
        break;
    default:
        // Leaves before Activer, so an unknown number never hands it an empty tool.
        return TKorDoc::kCmdPasAMoi;
    }
    // Ownership of the tool moves to the callee here; the local pointer is empty afterwards.
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamillePiece = {
    FamilleCommande::kPiece, "Rooms", DoCmdPiece, nullptr, true, kPieces};
