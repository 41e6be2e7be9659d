#pragma once
// The pages of the document preference window 1 that set up the drawing: the display page
// (32100), the grid (32101), the snap switches (32102), the defaults of new elements (32103), the
// clip box (32110), printing (32111), OpenGL (32123), the perspective (32121) and the perspective
// environment and section (32120); and the pages of the application
// preference window (32115 import, 32116 libraries and saving, 32119 colours and interface, 32122
// DWG and DXF exchange). Each page's controls are bound to the settings records of its document
// (or to the application preferences); the callbacks copy the values where the drawing reads
// them and redraw at once.

#include <cstdint>

class BaseDD;
class ElemBase;
class TKorDoc;
class TWindow;

// Registers the pages' fill operations with the preference windows (the interface library's
// launch).
void EnregistrerPagesPreferences();

// A change the user made to a setting that the document's file keeps: the document is changed
// (so that quitting asks, and the automatic save writes it). A text field that still shows the
// text it was bound with changed nothing: the user only went through it.
void ReglageDocumentModifie(void* control);
// The same, then the page's own callback.
template <void (*Suite)(void*)> void ReglageModifiePuis(void* control) {
    ReglageDocumentModifie(control);
    Suite(control);
}

// The page fill operations.
void SelectPalPrefAffichage(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefGrid(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefSnap(TKorDoc* doc, TWindow* fenetre);
void SelectPalElemParam(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefSpecial(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrint(TKorDoc* doc, TWindow* fenetre);
void SelectPalOpenGL(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefCoul(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefLib(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefDWGDXF(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefImport(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefPerspective(TKorDoc* doc, TWindow* fenetre);
void SelectPalPrefPersSection(TKorDoc* doc, TWindow* fenetre);

// ---- Perspective
// The view of the box's identifier plus one ('segn' for 'segm') shown while the box is ticked.
void ActionPersPrefSeg(void* checkBox);
// The face options 'facf' shown while 'face' is ticked, with 'omb1' while there is a shadow
// mode and 'omb2' for the sun.
void ActionPersPrefFace(void* checkBox);
// Items 1 to 3 of the shadow pop-up: the shadow mode, the face options, the perspective redrawn.
void ActionModifOmbre(void* popup);
// The sun's date, time, latitude or north changed: the perspective redrawn when automatic.
void ActionHeliodon(void* view);
// The section palette (1019) shows the automatic-centring switch again.
void ActionAutoCenter2(void* checkBox);
// 'plan': its first item means no environment; 'sens' shows only with one. Then, while the
// perspective shows, it is computed again.
void ActionAutoRedraw(void* view);
// The section list's sort and add buttons: the list's operation, then its sort key kept in the
// document's sort settings.
void ActionTrierListeCoupe(void* button);
// 'dele': the selected definitions no longer used erased; when the current one goes, the current
// section becomes 0. 'in  ' (once the user agrees): the selected definition takes the document's
// section settings. 'out ' and 'aply': the document's section settings take the selected
// definition's, and every control bound to them shows them. The section palette's pop-up shows
// the list again.
void ActionListeCoupe(void* button);

// ---- Display
// The element kinds of the display page's rows 1 to 12 (the low byte of the element type).
inline constexpr uint32_t kGenresAffichage[12] = {1, 6, 2, 3, 10, 13, 11, 12, 5, 7, 4, 17};
// Every element of the kind (low byte of its type) takes the display state: mode 1 full (shown,
// not simplified), 2 simplified (shown and simplified), 3 hidden (neither); its display list is
// marked out of date. Answers 1 when the mode is not 1 to 3 or no element matched, else 0; the
// database is unlocked and marked modified.
int16_t UpdateFlagAffichageBDD(BaseDD* base, uint32_t kind, int32_t mode);
// Counts the element in its row (by its full type): counts[row][0] shown in full, [1] shown
// simplified, [2] hidden. Elements of no row are not counted.
void ActionCountElem(ElemBase* element, uint32_t (*counts)[3]);
// 'full', 'simp', 'hide': every kind in that state, the group modes set, redraw when automatic,
// then the counts; 'redr': redraw only; any other control: the counts shown again.
void ActionPrefAffichage2(void* button);
// A row's button (10 r + 0, 1, 2): that row's kind in full, simplified or hidden, then the counts.
void ActionButtonAffichage(void* button);
// The database takes the forced colour and its switch; redraws when automatic and it shows.
void ActionForceCouleur(void* control);

// ---- Grid, clip box, print
// The grid's display list is made again; the views redrawn when the grid is shown.
void ActionModifGrid(void* control);
// Radio 'gri4': the grid marked changed, then a text file chosen as the grid's point file, read,
// and its name shown in 'name'. A cancelled choice keeps the previous file.
void ActionSelectFile(void* radio);
void ActionBoiteVisible(void* checkBox);
void ActionBoiteVal(void* field);
// The scale pop-up: an item "a/b" sets the database's scale to b / a.
void ActionPrintScaleSelection(void* popup);
// The ready-made scale chosen last (item index, shared by every document; 1 at start).
int16_t IndexEchelleImpression();

// ---- Application
// The front document's database takes the background colour and is redrawn.
void ActionBGColor(void* control);
