/*
 * Asks how a library entry should record its path and returns the button pressed, so that the
 * caller can act on it. The radio buttons work on a local copy of the path kind, which reaches the
 * entry just for the answers that keep or use it; 'cncl' and 'remo' leave the entry untouched.
 * LaunchDialogueBibliotheque stores the function in gQuestionBibliotheque, through which it can
 * then be called.
 */
#include "ui/dialogues/DialogueBibliotheque.h"

#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"
#include "ui/palettes/ActionsPalettes.h"

#include "files/BddListeKor.h"
#include "foundation/Messages.h"
#include "platform/framework/TWindow.h"

EmplacementFenetre gElemBddListeEditLocation;

namespace {

using framework::FourChar;

void Texte(TWindow& window, const char (&id)[5], const std::string& text) {
    if (auto* t = dynamic_cast<TStaticText*>(window.FindSubView(FourChar(id))))
        t->SetText(text, false);
}

} // namespace

uint32_t QuestionElemBddListe(ElemBddListe& entry, TKorDoc* doc) {
    auto window = cadre::OuvreDialogue(kDialogueBibliotheque, doc, gElemBddListeEditLocation);
    if (!window) return FourChar("cncl");
    Texte(*window, "name", entry.GetShortName());
    Texte(*window, "lnam", entry.GetPathName());
    Texte(*window, "stat", GetKorMessage(kMessageCheminBibliotheque));
    // The radio buttons share this variable, each with its own value: 'appl' 0, 'file' 1, 'abso'
    // 2.
    int32_t mode = entry.GetTypeChemin();
    IBRadio(window.get(), FourChar("appl"), &mode, 0, nullptr);
    IBRadio(window.get(), FourChar("abso"), &mode, 2, nullptr);
    // Relative to the document only when the document has a file.
    if (entry.ConnaitDocument()) {
        IBRadio(window.get(), FourChar("file"), &mode, 1, nullptr);
        cadre::Cache(*window, FourChar("nofl"));
    } else {
        cadre::Cache(*window, FourChar("file"));
    }
    // PoseModally is called directly because cadre::PoseDialogue would reduce the answer to 'okok'
    // or not; an exception counts as 'cncl'.
    TView::ViewId answer = FourChar("cncl");
    try {
        answer = window->PoseModally();
    } catch (const FrameworkError&) {
        answer = FourChar("cncl");
    }
    gElemBddListeEditLocation = {window->GetFrame().top, window->GetFrame().left};
    window->Close();
    if (answer == FourChar("okok") || answer == FourChar("open") || answer == FourChar("repl") ||
        answer == FourChar("upda"))
        entry.SetTypeChemin(int16_t(mode));
    return uint32_t(answer);
}

void LaunchDialogueBibliotheque() {
    gQuestionBibliotheque = QuestionElemBddListe;
}
