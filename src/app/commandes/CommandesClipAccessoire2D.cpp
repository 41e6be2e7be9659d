// The clip commands of 2D accessories (page layouts): a clip given to an accessory, moved whole,
// by a side or by a corner, the drawing fitted to it or moved under it.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/accessoires/FonctionAddClipAccessoire2D.h"
#include "tools/accessoires/FonctionFitToClipAccessoire2D.h"
#include "tools/accessoires/FonctionMoveClipAccessoire2D.h"
#include "tools/accessoires/FonctionMoveCoinClipAcc2.h"
#include "tools/accessoires/FonctionMoveCoteClipAcc2.h"
#include "tools/accessoires/FonctionMoveInClipAccessoire2D.h"

#include <memory>

namespace {

constexpr Commande kClipsAccessoire2D[] = {
    {cmd::kAjouterClipAcc2D, "Clip a 2D Accessory", peut::Acc2},
    {cmd::kDeplacerClipAcc2D, "Move a 2D Accessory's Clip", peut::Acc2},
    {cmd::kDeplacerCoteClipAcc2D, "Move a Side of a 2D Accessory's Clip", peut::Acc2},
    {cmd::kDeplacerCoinClipAcc2D, "Move a Corner of a 2D Accessory's Clip", peut::Acc2},
    {cmd::kAjusterAcc2DAuClip, "Fit a 2D Accessory to Its Clip", peut::Acc2},
    {cmd::kDeplacerDansClipAcc2D, "Move a 2D Accessory within Its Clip", peut::Acc2},
};

} // namespace

// The tool of the number made the document's active tool. None of them needs a library: they
// work on the accessories already placed.
int16_t DoCmdClipAcc2D(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    switch (command) {
    case cmd::kAjouterClipAcc2D:
        tool = std::make_unique<FonctionAddClipAccessoire2D>();
        break;
    case cmd::kDeplacerClipAcc2D:
        tool = std::make_unique<FonctionMoveClipAccessoire2D>();
        break;
    case cmd::kAjusterAcc2DAuClip:
        tool = std::make_unique<FonctionFitToClipAccessoire2D>();
        break;
    case cmd::kDeplacerDansClipAcc2D:
        tool = std::make_unique<FonctionMoveInClipAccessoire2D>();
        break;
    case cmd::kDeplacerCoteClipAcc2D:
        tool = std::make_unique<FonctionMoveCoteClipAcc2>();
        break;
    case cmd::kDeplacerCoinClipAcc2D:
        tool = std::make_unique<FonctionMoveCoinClipAcc2>();
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamilleClipAccessoire2D = {FamilleCommande::kClipAccessoire2D,
                                                          "2D accessory clips",
                                                          DoCmdClipAcc2D,
                                                          nullptr,
                                                          true,
                                                          kClipsAccessoire2D};
