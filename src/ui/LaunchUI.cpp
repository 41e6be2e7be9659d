#include "ui/LaunchUI.h"

#include "ui/BButton.h"
#include "ui/BCheckBox.h"
#include "ui/BColor.h"
#include "ui/BEditVal.h"
#include "ui/BInsertPt.h"
#include "ui/BListElemListe.h"
#include "ui/BPopItem.h"
#include "ui/BPopMenu.h"
#include "ui/BRadio.h"
#include "ui/BSmallIcon.h"
#include "ui/DialoguesElements.h"
#include "ui/DialoguesNoms.h"
#include "ui/TKorCalqueList.h"
#include "ui/TKorDisclosureTriangle.h"
#include "ui/TKorDrawingFlagList.h"
#include "ui/TPdfView.h"
#include "ui/PalKor.h"
#include "ui/PageCalques.h"
#include "ui/PageDessins.h"
#include "ui/PagesListes.h"
#include "ui/PagesPreferences.h"
#include "ui/PalettesDocumentUI.h"
#include "ui/TKorApercu.h"
#include "ui/TPictButtons.h"

#include "foundation/ElemListe.h"
#include "foundation/Hooks.h"

#include "platform/framework/TViewServer.h"

bool gBItemInitialized = false;

namespace {

template <class T> void Enregistre(const char* name, int32_t signature) {
    TClassRegistry::RegisterClass(name, signature,
                                  [] { return std::unique_ptr<TView>(std::make_unique<T>()); });
}

} // namespace

void InitUBItem() {
    if (gBItemInitialized) return;
    using framework::FourChar;
    Enregistre<TBeveledTargetBorderView>("TBeveledTargetBorderView", FourChar("btbv"));
    Enregistre<BEditVal>("BEditVal", FourChar("bevl"));
    Enregistre<BUpDownControl>("BUpDownControl", FourChar("budc"));
    Enregistre<BChangeStaticText>("BChangeStaticText", FourChar("bcst"));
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

void InitUIconKor() {
    Enregistre<BSmallIcon>("BSmallIcon", 0);
}

void LaunchUI() {
    InitUPalKor();
    InitUPictButton();
    InitUBItem();
    InitUIconKor();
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
