// The tools of a document: the active, main and temporary tools, the calls into them and the
// mouse road's tracked phases.

#include "app/OutilsDocument.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/TEventHandler.h"
#include "tools/commun/FabriqueFonction.h"

#include <utility>

OutilsDocument::OutilsDocument(TKorDoc& document) : fDoc(document) {}

OutilsDocument::~OutilsDocument() {
    Fermer();
}

void OutilsDocument::Fermer() {
    fFonctionActive = nullptr;
    if (fFonctionPrincipale) fFonctionPrincipale->DoBeforeDelete(0);
    if (fFonctionTemporaire) fFonctionTemporaire->DoBeforeDelete(0);
    fFonctionPrincipale.reset();
    fFonctionTemporaire.reset();
    fFonctionsRetirees.clear();
}

void OutilsDocument::SetNewActiveFonction(std::unique_ptr<Fonction> tool) {
    if (!tool) return;
    Fonction* const nouveau = tool.get();
    const int16_t numero = int16_t(uint16_t(nouveau->GetNumero()));
    std::unique_ptr<Fonction>& place =
        nouveau->EstRepetitive() ? fFonctionPrincipale : fFonctionTemporaire;
    if (place) {
        place->DoBeforeDelete(numero);
        Retire(std::move(place));
    }
    place = std::move(tool);
    fFonctionActive = nouveau;
    // The palettes' buttons show the new tool pressed in.
    fDoc.Fenetres().MAJPictButton();
}

int16_t OutilsDocument::Activer(std::unique_ptr<Fonction> tool, uint32_t number) {
    if (!tool) return TKorDoc::kCmdPasAMoi;
    const int16_t err = tool->IFonction(&fDoc, number);
    if (err != 0) return err;
    SetNewActiveFonction(std::move(tool));
    return TKorDoc::kCmdFait;
}

int16_t OutilsDocument::ActiverFabrique(int16_t command, uint32_t number) {
    return Activer(CreeFonction(command), number);
}

bool OutilsDocument::FinTemporaire() {
    if (!fFonctionActive || fFonctionActive->EstRepetitive()) return false;
    fFonctionActive = fFonctionPrincipale.get();
    Retire(std::move(fFonctionTemporaire));
    fDoc.Fenetres().MAJPictButton();
    return true;
}

void OutilsDocument::Retire(std::unique_ptr<Fonction> tool) {
    if (!tool) return;
    if (fFonctionActive == tool.get()) fFonctionActive = nullptr;
    if (fAppelsFonction > 0)
        fFonctionsRetirees.push_back(std::move(tool));
    else
        tool.reset();
}

OutilsDocument::AppelFonction::AppelFonction(OutilsDocument& outils) : fOutils(outils) {
    ++fOutils.fAppelsFonction;
}

OutilsDocument::AppelFonction::~AppelFonction() {
    if (--fOutils.fAppelsFonction == 0) fOutils.fFonctionsRetirees.clear();
}

int16_t OutilsDocument::ClicFonction(const XPoint3& point, const FonctionViewPoint& viewPoint,
                                     bool release, bool saisi) {
    int16_t r = -1;
    {
        AppelFonction appel(*this);
        Fonction* tool = fFonctionActive;
        if (!tool) return -1;
        const int32_t etape = tool->GetNbClick();
        const uint32_t messages = fDoc.GetNombreMessages();
        tool->SetViewPoint(viewPoint);
        if (!release) {
            tool->NoteClic(point);
            if (saisi) tool->NoteClicSaisi();
            r = tool->DoMouseDown();
        } else {
            if (tool->UseMouseUp()) {
                tool->NoteRelache(point);
                r = tool->DoMouseUp();
            }
            // A finished temporary tool hands back to the main tool (it stays in its slot).
            Fonction* const temporaire = fFonctionTemporaire.get();
            if (temporaire && fFonctionActive == temporaire && temporaire->EstFini())
                fFonctionActive = fFonctionPrincipale.get();
        }
        // The click moved the tool on to another step (or handed the mouse to another tool) and
        // the tool wrote nothing of its own in the message line: the prompt of the step it is
        // now at replaces the one of the step it left.
        const bool autreEtape = fFonctionActive != tool || (fFonctionActive &&
                                                           fFonctionActive->GetNbClick() != etape);
        // A tool without a prompt there (the resting tool a temporary tool hands back to)
        // leaves the line as it is.
        if (autreEtape && fFonctionActive && fDoc.GetNombreMessages() == messages &&
            Fonction::GetTexte(fFonctionActive->GetNumero(), fFonctionActive->GetNbClick()) != "?")
            fDoc.AfficheInvite();
    }
    return r;
}

// ---- Mouse tracking

void OutilsDocument::DoTrackMouse(const XPoint3& point, TrackPhase phase) {
    if (phase == TrackPhase::kPress)
        DoTrackMouseBegin(point);
    else if (phase == TrackPhase::kRelease)
        DoTrackMouseEnd(point);
    // The cross-hair and the rubber band follow the tool's new state.
    if (TKorView* view = fDoc.Fenetres().GetKorView()) view->SendMouseMovedEvent();
}

void OutilsDocument::DoTrackMouseBegin(const XPoint3& point) {
    Fonction* tool = fFonctionActive;
    if (!tool) return;
    XPoint3 clic = point;
    // With Control held the typed point entry opens on the point: it may replace the point by
    // typed coordinates, and its "ignore" drops the press.
    const bool saisi = platform::events::IsKeyDown(platform::events::kKeyControl);
    if (saisi) {
        XPoint3 dernier = tool->LastClickPt();
        if (EditClickPt(clic, dernier) == uint32_t(framework::FourChar("ignr"))) return;
        tool = fFonctionActive;
        if (!tool) return;
    }
    ClicFonction(clic, tool->GetViewPoint(), false, saisi);
}

void OutilsDocument::DoTrackMouseEnd(const XPoint3& point) {
    Fonction* tool = fFonctionActive;
    if (!tool) return;
    ClicFonction(point, tool->GetViewPoint(), true);
    // A finished temporary tool handed the mouse back: the buttons show the main tool.
    if (fFonctionActive != tool) fDoc.Fenetres().MAJPictButton();
}

void OutilsDocument::ChangerBase(BaseDD* base) {
    if (fFonctionPrincipale) fFonctionPrincipale->ChangerBase(base);
    if (fFonctionTemporaire) fFonctionTemporaire->ChangerBase(base);
    for (const auto& retiree : fFonctionsRetirees)
        if (retiree) retiree->ChangerBase(base);
}
