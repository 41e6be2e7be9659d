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
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/settings/DepParam.h"
#include "model/elements/ElemBase.h"
#include "model/settings/PreferenceDoc.h"
#include "model/services/Questions.h"
#include "model/settings/SelectParam.h"
#include "platform/framework/TTracker.h"
#include "tools/FoncManipulation.h"
#include "tools/FoncRotationChaine.h"
#include "tools/FoncSelect.h"

#include <memory>
#include <vector>

namespace {

// The answer of the question window 1054 that drops every history.
constexpr int32_t kQuestionRetirer = FourCC("remo");
constexpr int16_t kMessageEffaceHistoires = 183;

// The selection tool of that number made active.
int16_t ActiveSelection(TKorDoc& doc, uint32_t number) {
    return doc.Outils().Activer(std::make_unique<FoncSelect>(number));
}

} // namespace

int16_t TKorDoc::DoCmdEdit(int16_t command) {
    BaseDD* base = fBase.get();
    if (!base) return kCmdPasAMoi;
    switch (command) {
    case 103: {
        // Cut: the selected families into the clipboard, then out of the model.
        EtapeAnnulable etape(base, NomCommande(command));
        base->Couper();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 104:
        // Copy: the selected families into the clipboard; the model is unchanged.
        base->Copier();
        return kCmdFait;
    case 105: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Coller(this);
        Vues().Tracer(2L);
        return ActiveSelection(*this, FoncSelect::kSelect);
    }
    case 106: {
        EtapeAnnulable etape(base, NomCommande(command));
        if (Outils().FonctionPrincipale()) Outils().FonctionPrincipale()->LastClickALaVole();
        base->Effacer(1);
        Vues().Tracer(2L);
        if (Outils().FonctionPrincipale()) SendMouseMoved();
        return kCmdFait;
    }
    case 110:
        base->SelectAll(this);
        return ActiveSelection(*this, FoncSelect::kSelect);
    case 316:
    case 9997:
        return ActiveSelection(*this, FoncSelect::kSelect);
    case 9996:
        return ActiveSelection(*this, FoncSelect::kSelectTournant);
    case 318: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->DeselectAll(this, 1);
        return kCmdFait;
    }
    case kCmdSelectionCriteres:
        gPalettesDocument->OuvrirPalette(this, kCmdSelectionCriteres);
        return kCmdFait;
    case 319: {
        EtapeAnnulable etape(base, NomCommande(command));
        if (base->EditAll(this))
            Vues().Tracer(2L);
        else
            etape.Abandonner();
        return kCmdFait;
    }
    case 333: {
        EtapeAnnulable etape(base, NomCommande(command));
        if (base->Grouper(fPrefs ? fPrefs->GetElemParam() : nullptr, 1, 1, 1, 0) == 0)
            etape.Abandonner();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 334: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Degrouper();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 335: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Cacher();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 336: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->AnnulerCacher();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 337: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->InverserCacher();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 338: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Isoler();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 9991: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->SelectConjoint(this);
        return kCmdFait;
    }
    case 9992: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->SelectAntecedant(this);
        return kCmdFait;
    }
    case 9993: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->SelectDependant(this);
        return kCmdFait;
    }
    case 9994: {
        EtapeAnnulable etape(base, NomCommande(command));
        ExploseCotationsAccessoires(*base);
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 9995: {
        EtapeAnnulable etape(base, NomCommande(command));
        if (ExploseSelection(*base))
            Vues().Tracer(2L);
        else
            etape.Abandonner();
        return kCmdFait;
    }
    case 10101:
        base->Undo(this);
        Vues().Tracer(2L);
        return kCmdFait;
    case 10102:
        base->Redo(this);
        Vues().Tracer(2L);
        return kCmdFait;
    case 20007: {
        EtapeAnnulable etape(base, NomCommande(command));
        return kCmdFait;
    }
    case kCmdCouperSelection: {
        // Every selected wall cut by the work plane, as one operation.
        EtapeAnnulable etape(base, NomCommande(command));
        if (!CouperElement()) etape.Abandonner();
        return kCmdFait;
    }
    case 23004:
        if (Question2(kMessageEffaceHistoires, "") == kQuestionRetirer) {
            EtapeAnnulable etape(base, NomCommande(command));
            base->EffaceAllHist();
        }
        return kCmdFait;
    case 23005: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->EffaceHist();
        return kCmdFait;
    }
    case 23006: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->Recentre();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 23007: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->CleanUp();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    case 23011: {
        EtapeAnnulable etape(base, NomCommande(command));
        base->EffaceLiaison();
        Vues().Tracer(2L);
        return kCmdFait;
    }
    default:
        return kCmdPasAMoi;
    }
}

int16_t TKorDoc::DoCmdManip(int16_t command) {
    std::unique_ptr<Fonction> outil;
    switch (command) {
    case 11000:
    case 11003:
    case 11005:
    case 11010:
    case 11016:
    case 11017:
    case 11019:
    case 11020:
        outil = std::make_unique<FoncManipulation>(uint32_t(command));
        break;
    case 11001:
    case 11004:
    case 11012:
    case 11013:
        outil = std::make_unique<FoncManipulation3>(uint32_t(command));
        break;
    case 11002:
    case 11007:
    case 11008:
    case 11015:
        outil = std::make_unique<FoncManipulation1>(uint32_t(command));
        break;
    case 11014:
    case 11018:
        outil = std::make_unique<FoncRotationChaine>(uint32_t(command));
        break;
    case 11021:
    case 11022:
    case 11023: {
        BaseDD* base = fBase.get();
        DepParam* dep = fPrefs ? fPrefs->GetDepParam() : nullptr;
        SelectParam* select = fPrefs ? fPrefs->GetSelectParam() : nullptr;
        if (!base || !dep) return kCmdFait;
        const double signe = command == 11023 ? -1.0 : 1.0;
        TMatrice4 m;
        m.InitTranslate(signe * dep->fX.Get(), signe * dep->fY.Get(), signe * dep->fZ.Get());
        const uint32_t n = command == 11022 && select ? uint32_t(select->fRepetition) : 1;
        EtapeAnnulable etape(base, NomCommande(command));
        base->Transformer(m, n);
        Vues().Tracer(3L);
        return kCmdFait;
    }
    default:
        return kCmdPasAMoi;
    }
    return Outils().Activer(std::move(outil));
}

void TKorDoc::SendMouseMoved() {
    if (TKorView* view = Fenetres().GetKorView()) view->SendMouseMovedEvent();
}

bool TKorDoc::IsDoubleClick() {
    return framework::Clicks().DoubleClick();
}

void TKorDoc::Son(uint32_t kind) {
    MessageSonore(kind);
}
