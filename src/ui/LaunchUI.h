#pragma once
// The start-up of the interface library (the palettes, dialogs and preference windows, above the
// application) and of the controls below it, called once by the program before its first window:
// the control classes registered with the template server.

// The controls and lists of the dialogs, palettes and preference pages, each under its class
// name and its signature (TBeveledTargetBorderView, BEditVal, BUpDownControl, BChangeStaticText,
// BButton, BRadio, BRadio1, BSlider, BCheckBox, BCheckBoxField, BColor, BSelBr, BSelEp, BSelTx,
// BInsertPt, BExtCot, BPopMenu, BPopMenuAttach, BCmdPopMenu, BListElemListe, TKorListPrefView,
// TKorCalqueList, TKorDrawingFlagList, TKorDrawingFlagList0, TKorDrawingFlagList2,
// TKorDrawingFlagList3, TKorDisclosureTriangle, TPdfView). Once: a second call does nothing.
void InitUBItem();
extern bool gBItemInitialized;
// The repeating small icons, under their class name only.
void InitUIconKor();

// The library's launch: what the controls ask of a document (ui/controles/DocumentControle.h),
// the palette window class and the picture buttons (with what the palettes add to every picture
// button), InitUBItem, InitUIconKor, the preview view; then the palettes answer the document
// (app/PalettesDocument.h); then the element dialogs (LaunchDialogues).
void LaunchUI();
