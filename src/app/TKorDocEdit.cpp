// The edit commands (paste, clear, select, group, hide, isolate, explode, undo and redo, erase
// histories, recentre, repair) and the manipulation commands of the document's command road.

#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/VuesDocument.h"
#include "elements/drafting/Explosion.h"
#include "model/database/EtapeAnnulable.h"

#include "app/KorMessages.h"
#include "app/KorView.h"
#include "foundation/FourCC.h"
#include "foundation/Messages.h"
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/services/Questions.h"
#include "model/settings/DepParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "platform/framework/TTracker.h"
#include "tools/selection/FoncManipulation.h"
#include "tools/selection/FoncRotationChaine.h"
#include "tools/selection/FoncSelect.h"

#include <memory>
#include <vector>

namespace {

// The answer of the question window 1054 that drops every history.
constexpr int32_t kQuestionRetirer = FourCC("remo");
// Number of the question put before all histories are erased.
constexpr int16_t kMessageEffaceHistoires = 183;
// Undo went back as far as the steps kept go.
constexpr int16_t kMessageUndoLimite = 1667;

// The selection tool of that number made active.
int16_t ActiveSelection(TKorDoc& doc, uint32_t number) {
    // The tool is handed over to the document's tools, and what they answer is returned as the
    // result of the command.
    return doc.Outils().Activer(std::make_unique<FoncSelect>(number));
}

} // namespace

// Commands that change the model open an EtapeAnnulable first, so that the change falls within its
// scope; it ends when the case returns. Where the operation reports that it did nothing, the step
// is abandoned. Redrawing comes after the change, so that the views show the new state.
int16_t TKorDoc::DoCmdEdit(int16_t command) {
    BaseDD* base = fBase.get();
    if (!base) return kCmdPasAMoi;
    switch (command) {
    case cmd::kCouper: {
        // Cut: the selected families into the clipboard, then out of the model.
        EtapeAnnulable etape(base, NomCommande(command));
        // The step must already be open here, for this call takes the families out of the model.
        base->Couper();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kCopier:
        // Copy: the selected families into the clipboard; the model is unchanged.
        base->Copier();
        // No step and no redraw, as the model does not change.
        return kCmdFait;
    case cmd::kColler: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Coller(this);
        Vues().Tracer(2L);
        // The return value is worked out before local objects are destroyed, so the selection tool
        // becomes active while the paste step is still open.
        return ActiveSelection(*this, FoncSelect::kSelect);
    }
    case cmd::kEffacer: {
        EtapeAnnulable etape(base, NomCommande(command));
        // The main tool is told before the elements go, and within the step, so that whatever it
        // does to the model belongs to the same operation.
        if (Outils().FonctionPrincipale()) Outils().FonctionPrincipale()->LastClickALaVole();
        base->Effacer(1);
        Vues().Tracer(2L);
        // The erased elements may have been under the pointer, so the view gets a mouse move after
        // the redraw, without waiting for the user to move. It is sent only when there is a main
        // tool.
        if (Outils().FonctionPrincipale()) SendMouseMoved();
        return kCmdFait;
    }
    case cmd::kToutSelectionner:
        base->SelectAll(this);
        return ActiveSelection(*this, FoncSelect::kSelect);
    case cmd::kOutilSelection:
    // Both numbers activate the same tool, with the same selection mode.
    case cmd::kOutilSelectionRepos:
        return ActiveSelection(*this, FoncSelect::kSelect);
    case cmd::kOutilSelectionTournant:
        return ActiveSelection(*this, FoncSelect::kSelectTournant);
    case cmd::kDeselectionner: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->DeselectAll(this, 1);
        return kCmdFait;
    }
    case kCmdSelectionCriteres:
        gPalettesDocument->OuvrirPalette(this, kCmdSelectionCriteres);
        return kCmdFait;
    case cmd::kEditerSelection: {
        EtapeAnnulable etape(base, NomCommande(command));
        // EditAll tells whether anything was changed; if not, there is nothing to redraw and the
        // step is dropped.
        if (base->EditAll(this))
            Vues().Tracer(2L);
        else
            etape.Abandonner();
        return kCmdFait;
    }
    case cmd::kGrouper: {
        EtapeAnnulable etape(base, NomCommande(command));
        // Without preferences Grouper receives a null parameter block. A result of 0 drops the
        // step, but the views are redrawn in both cases.
        if (base->Grouper(fPrefs ? fPrefs->GetElemParam() : nullptr, 1, 1, 1, 0) == 0)
            etape.Abandonner();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kDegrouper: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Degrouper();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kCacher: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Cacher();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kMontrerTout: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->AnnulerCacher();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kInverserCaches: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->InverserCacher();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kIsoler: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Isoler();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kSelectionnerJoints: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->SelectConjoint(this);
        return kCmdFait;
    }
    case cmd::kSelectionnerAntecedents: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->SelectAntecedant(this);
        return kCmdFait;
    }
    case cmd::kSelectionnerDependants: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->SelectDependant(this);
        return kCmdFait;
    }
    case cmd::kExploserCotationsAccessoires: {
        EtapeAnnulable etape(base, NomCommande(command));
        ExploseCotationsAccessoires(*base);
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kExploser: {
        EtapeAnnulable etape(base, NomCommande(command));
        // The step is kept only if something was exploded.
        if (ExploseSelection(*base))
            Vues().Tracer(2L);
        else
            etape.Abandonner();
        return kCmdFait;
    }
    case cmd::kAnnuler: {
        // Undo keeps the last steps only: going back past the oldest one kept is told, with
        // how many are kept, rather than doing nothing without a word.
        if (base->IsUndoable()) {
            // Opens no step of its own: Undo moves through the existing steps, and a new one would
            // add to them.
            base->Undo(this);
            Vues().Tracer(2L);
        }
        // Tested after the undo, so the message comes with the undo that uses up the last kept
        // step. With two steps kept and older ones dropped, the first undo says nothing, the
        // second undoes and shows the message, and a third only shows it. If no step was ever
        // dropped, running out stays silent.
        if (base->HasDroppedUndo() && !base->IsUndoable()) {
            AfficheMessage(KorFormat(GetKorMessage(kMessageUndoLimite),
                                     {KorFormatArg(int32_t(BaseDD::kNbUndo))}));
            // A separate answer tells the caller that a message was put up by the command.
            return kCmdFaitMessage;
        }
        return kCmdFait;
    }
    case cmd::kRefaire:
        base->Redo(this);
        Vues().Tracer(2L);
        return kCmdFait;
    case cmd::kPointAnnulation: {
        // Nothing happens between the opening and the end of this step: the command's whole effect
        // is the step itself.
        EtapeAnnulable etape(base, NomCommande(command));
        return kCmdFait;
    }
    case kCmdCouperSelection: {
        // Every selected wall cut by the work plane, as one operation.
        EtapeAnnulable etape(base, NomCommande(command));
        // CouperElement answers whether the model changed, not whether every cut worked. If 2 of 5
        // walls are cut the step stays; if the pass changes nothing it is dropped.
        if (!CouperElement()) etape.Abandonner();
        return kCmdFait;
    }
    case cmd::kEffacerToutesHistoires:
        // The question comes before the step is opened, so any answer but the removing one leaves
        // no step behind.
        if (Question2(kMessageEffaceHistoires, "") == kQuestionRetirer) {
            EtapeAnnulable etape(base, NomCommande(command));
            base->EffaceAllHist();
        }
        return kCmdFait;
    case cmd::kEffacerHistoiresSelection: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->EffaceHist();
        return kCmdFait;
    }
    case cmd::kRecentrerModele: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Recentre();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kNettoyerModele: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->CleanUp();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case cmd::kEffacerRaccordsSelection: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->EffaceLiaison();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    default:
        return kCmdPasAMoi;
    }
}

// Most manipulations become a tool that receives the command number, which tells moves, copies and
// mirrors of one class apart. The preset moves take their distances from the settings and act at
// once, without a tool.
int16_t TKorDoc::DoCmdManip(int16_t command) {
    std::unique_ptr<Fonction> outil;
    switch (command) {
    case cmd::kDeplacer:
    case cmd::kMiroir:
    case cmd::kEchelle:
    case cmd::kDeplacerCopies:
    case cmd::kMiroirCopie:
    case cmd::kEchelleCopies:
    case cmd::kEchelleInverse:
    case cmd::kEchelleInverseCopies:
        outil = std::make_unique<FoncManipulation>(uint32_t(command));
        break;
    case cmd::kTourner:
    case cmd::kTransporterArc:
    case cmd::kTournerCopies:
    case cmd::kCopiesArc:
        outil = std::make_unique<FoncManipulation3>(uint32_t(command));
        break;
    case cmd::kDemiTour:
    case cmd::kTournerAngle:
    case cmd::kTournerCopiesAngle:
    case cmd::kDemiTourCopie:
        outil = std::make_unique<FoncManipulation1>(uint32_t(command));
        break;
    case cmd::kRotationChaine:
    case cmd::kRotationChaineRaccords:
        outil = std::make_unique<FoncRotationChaine>(uint32_t(command));
        break;
    case cmd::kDeplacerPreset:
    case cmd::kCopiesPreset:
    case cmd::kReculerPreset: {
        BaseDD* base = fBase.get();
        DepParam* dep = fPrefs ? fPrefs->GetDepParam() : nullptr;
        SelectParam* select = fPrefs ? fPrefs->GetSelectParam() : nullptr;
        // The selection settings are not required here, as they only supply the number of copies.
        if (!base || !dep) return kCmdFait;
        // Going back uses the same preset with all three components reversed: (100, 0, 50) becomes
        // (-100, 0, -50).
        const double signe = command == cmd::kReculerPreset ? -1.0 : 1.0;
        TMatrice4 m;
        m.InitTranslate(signe * dep->fX.Get(), signe * dep->fY.Get(), signe * dep->fZ.Get());
        // Only the copying command reads the repetition; with fRepetition at 4 it passes 4, while
        // the two plain moves pass 1. Copying without selection settings also falls back to 1.
        const uint32_t n =
            command == cmd::kCopiesPreset && select ? uint32_t(select->fRepetition) : 1;
        EtapeAnnulable etape(base, NomCommande(command));
        // The step is opened after the settings have been checked, so a command that cannot run
        // leaves none.
        base->Transformer(m, n);
        Vues().Tracer(3L);
        return kCmdFait;
    }
    default:
        return kCmdPasAMoi;
    }
    // Reached only by the cases that made a tool, since the preset moves and unknown commands have
    // already returned.
    return Outils().Activer(std::move(outil));
}

// Does nothing when the document has no view to send to.
void TKorDoc::SendMouseMoved() {
    if (TKorView* view = Fenetres().GetKorView()) view->SendMouseMovedEvent();
}

// Asks the framework's shared click state, which does not belong to this document.
bool TKorDoc::IsDoubleClick() {
    return framework::Clicks().DoubleClick();
}

void TKorDoc::Son(uint32_t kind) {
    MessageSonore(kind);
}
