#include "ui/dialogues/DialoguesNoms.h"

#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"

#include "foundation/EValue.h"
#include "foundation/ElemListe.h"
#include "foundation/Hooks.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "platform/framework/TWindow.h"

EmplacementFenetre gElemListeEditLocation;
EmplacementFenetre gECalqueEditLocation;
EmplacementFenetre gEReglageCalqueEditLocation;

bool DialogueNom(TKorDoc* doc, std::string& name, int32_t longueurMax,
                 EmplacementFenetre& location) {
    auto window = cadre::OuvreDialogue(kDialogueNom, doc, location);
    if (!window) return false;
    EVStr texte;
    texte.SetLimits(0, longueurMax);
    texte.SetStr(name.substr(0, size_t(longueurMax)));
    IEdit(window.get(), framework::FourChar("name"), &texte, nullptr);
    if (!cadre::PoseDialogue(*window, location)) return false;
    name = std::string(texte.Text());
    return true;
}

namespace {

// A list entry's name: the entry takes it even when empty. The window has no document.
bool NomElemListe(TKorDoc*, std::string& name) {
    return DialogueNom(nullptr, name, ElemListe::kNameDialogMax, gElemListeEditLocation);
}

// A layer's name, as long as its record holds (its field ends with a zero byte); an empty name
// leaves the layer's.
bool NomCalque(TKorDoc* doc, std::string& name) {
    return DialogueNom(doc, name, int32_t(ECalque::kNameSize) - 1, gECalqueEditLocation);
}

// A layer setting's name, as long as its record holds. The window has no document.
bool NomReglageCalque(TKorDoc*, std::string& name) {
    return DialogueNom(nullptr, name, int32_t(EReglageCalque::kNameSize),
                       gEReglageCalqueEditLocation);
}

} // namespace

void LaunchDialoguesNoms() {
    ElemListe::gNameDialog = NomElemListe;
    MarkHook(Hook::kElemListeDialogue, true);
    ECalque::gCalqueDialog = NomCalque;
    MarkHook(Hook::kCalqueDialogue, true);
    EReglageCalque::gReglageDialog = NomReglageCalque;
    MarkHook(Hook::kReglageCalqueDialogue, true);
}
