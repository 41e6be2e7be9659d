// The element-editing commands that go through a dialog after clicks: the heights of three
// vertical edges of a wall or slab.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "elements/building/DialoguesBatiment.h"
#include "foundation/Hooks.h"
#include "tools/remodelage/FoncEdit3Z.h"

#include <memory>

namespace {

// The block's dialog is there (the dialogs' library installed it).
bool DialogueBloc(TKorDoc* document) {
    return peut::Document(document) && IsHookInstalled(Hook::kDialoguesBatiment);
}

constexpr Commande kEditionElement[] = {
    {cmd::kEdit3Z, "Heights of Three Edges of a Block", DialogueBloc},
};

} // namespace

// The dispatcher of the element-editing commands: the tool of the number made the document's
// active tool.
int16_t DoCmdEditionElement(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    switch (command) {
    case cmd::kEdit3Z:
        tool = std::make_unique<FoncEdit3Z>(int16_t(command));
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamilleEditionElement = {
    FamilleCommande::kEditionElement, "Element editing", DoCmdEditionElement, nullptr, true,
    kEditionElement};
