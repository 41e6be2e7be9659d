/*
 * Makes the interface's view classes creatable by name and starts the modules that depend on them.
 * Enregistre pairs a class name and a four-character signature with a factory in TClassRegistry,
 * and the Init functions feed it their lists. LaunchUI runs the whole sequence: services for the
 * controls first, then palettes, buttons and controls, then the document's palettes, preference
 * pages and dialogs.
 */
#include "ui/LaunchUI.h"

#include "ui/ServicesControlesUI.h"
#include "ui/controles/BButton.h"
#include "ui/controles/BCheckBox.h"
#include "ui/controles/BColor.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BInsertPt.h"
#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopItem.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BRadio.h"
#include "ui/controles/BSmallIcon.h"
#include "ui/controles/TKorCalqueList.h"
#include "ui/controles/TKorDisclosureTriangle.h"
#include "ui/controles/TKorDrawingFlagList.h"
#include "ui/controles/TPictButtons.h"
#include "ui/dialogues/DialoguesElements.h"
#include "ui/dialogues/DialoguesNoms.h"
#include "ui/palettes/ComportementBoutons.h"
#include "ui/palettes/PalKor.h"
#include "ui/palettes/PalettesDocumentUI.h"
#include "ui/palettes/TKorApercu.h"
#include "ui/preferences/PageCalques.h"
#include "ui/preferences/PageDessins.h"
#include "ui/preferences/PagesListes.h"
#include "ui/preferences/PagesPreferences.h"
#include "ui/preferences/TKorListPrefView.h"
#include "ui/raccourcis/TPdfView.h"

#include "foundation/ElemListe.h"
#include "foundation/Hooks.h"

#include "platform/framework/TViewServer.h"

// Set once the control list has been registered, and read by InitUBItem to make later calls
// harmless.
bool gBItemInitialized = false;

namespace {

// T needs a default constructor and must derive from TView, since the factory hands it back as a
// TView pointer. The name and signature are plain arguments that the compiler does not check
// against T, so each call must keep the three in step.
template <class T> void Enregistre(const char* name, int32_t signature) {
    TClassRegistry::RegisterClass(name, signature,
                                  [] { return std::unique_ptr<TView>(std::make_unique<T>()); });
}

} // namespace

void InitUBItem() {
    // The flag is raised only after the last registration, so an exception halfway leaves it false
    // and a later call starts the list again.
    if (gBItemInitialized) return;
    using framework::FourChar;
    Enregistre<TBeveledTargetBorderView>("TBeveledTargetBorderView", FourChar("btbv"));
    Enregistre<BEditVal>("BEditVal", FourChar("bevl"));
    Enregistre<BUpDownControl>("BUpDownControl", FourChar("budc"));
    Enregistre<BChangeStaticText>("BChangeStaticText", FourChar("bcst"));
    // BButton, BSlider, BUpDownControl and BChangeStaticText also return their code from
    // GetStandardSignature; a code changed here has to change there as well. The codes in this
    // list are all different.
    Enregistre<BButton>("BButton", FourChar("bbut"));
    Enregistre<BRadio>("BRadio", FourChar("brad"));
    Enregistre<BRadio1>("BRadio1", FourChar("bra1"));
    Enregistre<BSlider>("BSlider", FourChar("bsli"));
    Enregistre<BCheckBox>("BCheckBox", FourChar("bchk"));
    Enregistre<BCheckBoxField>("BCheckBoxField", FourChar("bckf"));
    Enregistre<BColor>("BColor", FourChar("bcol"));
    Enregistre<BSelBr>("BSelBr", FourChar("bbro"));
    Enregistre<BSelEp>("BSelEp", FourChar("bepa"));
    Enregistre<BSelTx>("BSelTx", FourChar("btex"));
    Enregistre<BInsertPt>("BInsertPt", FourChar("bipt"));
    Enregistre<BExtCot>("BExtCot", FourChar("bect"));
    Enregistre<BPopMenu>("BPopMenu", FourChar("bpop"));
    Enregistre<BPopMenuAttach>("BPopMenuAttach", FourChar("bpoa"));
    Enregistre<BCmdPopMenu>("BCmdPopMenu", FourChar("bcpo"));
    Enregistre<BListElemListe>("BListElemListe", FourChar("blel"));
    Enregistre<TKorListPrefView>("TKorListPrefView", FourChar("lprf"));
    Enregistre<TKorCalqueList>("TKorCalqueList", FourChar("layl"));
    Enregistre<TKorDrawingFlagList>("TKorDrawingFlagList", FourChar("drfl"));
    Enregistre<TKorDrawingFlagList0>("TKorDrawingFlagList0", FourChar("drf0"));
    Enregistre<TKorDrawingFlagList2>("TKorDrawingFlagList2", FourChar("drf2"));
    Enregistre<TKorDrawingFlagList3>("TKorDrawingFlagList3", FourChar("drf3"));
    Enregistre<TKorDisclosureTriangle>("TKorDisclosureTriangle", FourChar("bdit"));
    Enregistre<TPdfView>("TPdfView", FourChar("vpdf"));
    gBItemInitialized = true;
}

// Unlike InitUBItem this has no guard, so each call registers the class again. The signature 0
// stands for a class known by its name alone.
void InitUIconKor() {
    Enregistre<BSmallIcon>("BSmallIcon", 0);
}

void LaunchUI() {
    // What the controls ask of the document of their window.
    InstallerServicesControles();
    // The services are installed before any control class is registered, so they are in place by
    // the time a control can be created.
    InitUPalKor();
    InitUPictButton();
    InstallerComportementBoutons();
    InitUBItem();
    InitUIconKor();
    // Also registered without a signature, and directly here rather than in InitUBItem, so the
    // flag does not cover it.
    Enregistre<TKorApercu>("TKorApercu", 0);
    InstallerPalettesDocument();
    // The pages of the preference windows.
    EnregistrerPagesListes();
    EnregistrerPageCalques();
    EnregistrerPageDessins();
    // The element edit dialogs.
    LaunchDialogues();
    // The names of list entries, layers and layer settings.
    LaunchDialoguesNoms();
    // The drawing, printing and application preference pages.
    EnregistrerPagesPreferences();
}
