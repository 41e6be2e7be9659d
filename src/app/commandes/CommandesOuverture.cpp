// The opening commands: openings placed in walls and slabs by a click, drawn on a face by two or
// four points, with their door frame; deleted, edited, taken over; resized and moved.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "elements/building/DialoguesBatiment.h"
#include "foundation/Hooks.h"
#include "model/database/BaseDD.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/ouvertures/FoncCrOuv.h"
#include "tools/ouvertures/FoncCrOuv2Pt.h"
#include "tools/ouvertures/FoncCrOuv4Pt.h"
#include "tools/ouvertures/FoncCrOuvHui.h"
#include "tools/ouvertures/FoncDeformerOuv.h"
#include "tools/ouvertures/FoncEditOuv.h"
#include "tools/ouvertures/FoncEffaceOuv.h"
#include "tools/ouvertures/FoncReprendOuv.h"

#include <memory>

namespace {

// No door frame of the settings can be had: the door-frame palette is where one is chosen.
constexpr int16_t kMessageSansHuisserie = 171;
constexpr int16_t kPaletteHuisserie = 1022;

// The opening's dialog is there (the dialogs' library installed it).
bool DialogueOuverture(TKorDoc* document) {
    return peut::Document(document) && IsHookInstalled(Hook::kDialoguesBatiment);
}

// The door frame chosen in the settings has its library document.
bool HuisserieChoisie(TKorDoc& document) {
    PreferenceDoc* prefs = document.GetPreferences();
    HuiParam* hui = prefs ? prefs->GetHuiParam() : nullptr;
    BaseDD* base = document.GetBase();
    return hui && base && base->GetHuiBase(uint32_t(hui->fHuisserie)) != nullptr;
}

constexpr Commande kOuverture[] = {
    {cmd::kCrOuverture, "Opening in a Wall", peut::Document},
    {cmd::kCrOuvertureVerticale, "Vertical Opening", peut::Document},
    {cmd::kCrOuverture2Points, "Opening by Two Corners on a Face", peut::Document},
    {cmd::kCrOuverture4Points, "Opening by Four Corners on a Face", peut::Document},
    {cmd::kCrOuvertureHuisserie, "Opening with Its Door Frame", peut::Hui},
    {cmd::kDeformerOuverture, "Move a Face of an Opening", peut::Document},
    {cmd::kDeformerOuvertureSym, "Move Two Faces of an Opening", peut::Document},
    {cmd::kDeplacerOuverture, "Move an Opening", peut::Document},
    {cmd::kReprendreOuverture, "Take Over an Opening's Settings", peut::Document},
    {cmd::kEditerOuverture, "Edit an Opening", DialogueOuverture},
    {cmd::kEffacerOuverture, "Delete an Opening", peut::Document},
};

} // namespace

// The dispatcher of the opening commands: the tool of the number made the document's active
// tool. The opening with its door frame needs a door frame whose library the document has:
// otherwise message 171, and the door-frame palette opens for the user to choose one. The
// opening's edit waits for its dialog.
int16_t DoCmdOuverture(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kCrOuverture:
    case cmd::kCrOuvertureVerticale:
        tool = std::make_unique<FoncCrOuv>(n);
        break;
    case cmd::kCrOuverture2Points:
        tool = std::make_unique<FoncCrOuv2Pt>(n);
        break;
    case cmd::kCrOuverture4Points:
        tool = std::make_unique<FoncCrOuv4Pt>(n);
        break;
    case cmd::kCrOuvertureHuisserie:
        if (!HuisserieChoisie(document)) {
            document.AfficheMessageSon(kMessageSansHuisserie, Fonction::kSonEchec);
            document.OuvrirPaletteParametres(kPaletteHuisserie);
            return TKorDoc::kCmdFaitMessage;
        }
        tool = std::make_unique<FoncCrOuvHui>(n);
        break;
    case cmd::kDeformerOuverture:
    case cmd::kDeformerOuvertureSym:
    case cmd::kDeplacerOuverture:
        tool = std::make_unique<FoncDeformerOuv>(n);
        break;
    case cmd::kReprendreOuverture:
        tool = std::make_unique<FoncReprendOuv>(n);
        break;
    case cmd::kEditerOuverture:
        if (!DialogueOuverture(&document)) return TKorDoc::kCmdPasAMoi;
        tool = std::make_unique<FoncEditOuv>(n);
        break;
    case cmd::kEffacerOuverture:
        tool = std::make_unique<FoncEffaceOuv>(n);
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool), uint32_t(command));
}

extern const FamilleCommandes kFamilleOuverture = {
    FamilleCommande::kOuverture, "Openings", DoCmdOuverture, nullptr, true, kOuverture};
