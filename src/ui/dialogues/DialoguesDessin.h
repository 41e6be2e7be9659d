#pragma once
// The edit dialogs of the drafting elements and of the styles they use, each family in a file of
// its own: contours and rooms (DialoguesContour.cpp), dimensions (DialoguesCotation.cpp), texts
// (DialoguesTexte.cpp), the common dialog of a selection of several elements
// (DialoguesSelection.cpp) and the hatch, text and dimension styles (DialoguesStyles.cpp).
// DialoguesElements sends each element kind to its dialog.

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>

class BaseDD;
class Contour;
class ContourPiece;
class CotationA;
class CotationL;
class TKorDoc;
class Texte;

// The identifier of a view named by a text of four characters held in a table.
inline uint32_t CodeVue(const char* c) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3]));
}

// Where each dialog was last left (0, 0: never placed, the template's position).
extern EmplacementFenetre gContourEditLocation;
extern EmplacementFenetre gContourPieceEditLocation;
extern EmplacementFenetre gCotationLEditLocation;
extern EmplacementFenetre gCotationAEditLocation;
extern EmplacementFenetre gTexteEditLocation;
extern EmplacementFenetre gBaseDDEditLocation;
extern EmplacementFenetre gStyleHachuEditLocation;
extern EmplacementFenetre gStyleTexteEditLocation;
extern EmplacementFenetre gStyleCotationEditLocation;

// The templates.
inline constexpr int32_t kDialogueCotationL = 1034;
inline constexpr int32_t kDialogueCotationA = 1035;
inline constexpr int32_t kDialogueSelection = 1040;
inline constexpr int32_t kDialogueTexte = 1041;
inline constexpr int32_t kDialogueContour = 1043;
inline constexpr int32_t kDialogueStyleCotation = 1044;
inline constexpr int32_t kDialogueStyleTexte = 1045;
inline constexpr int32_t kDialogueStyleHachure = 1062;
inline constexpr int32_t kDialoguePiece = 1070;

// Each answers 1 when the dialog was confirmed; the element then changed in one undo step.
uint8_t EditContour(Contour& contour, TKorDoc* doc);
uint8_t EditContourPiece(ContourPiece& piece, TKorDoc* doc);
uint8_t EditCotationL(CotationL& cotation, TKorDoc* doc);
uint8_t EditCotationA(CotationA& cotation, TKorDoc* doc);
uint8_t EditTexte(Texte& texte, TKorDoc* doc);
// The common dialog of the selected elements: 0, showing nothing, when none is selected.
uint8_t EditSelection(BaseDD& base, TKorDoc* doc);

// The callbacks of their controls (each receives the control that called it).
void ActionCot_NoHist(void* box);       // 'nhst': the value and text position shown while on
void ActionStyleCot(void* popup);       // the style pop-up of the linear dimension dialog
void ActionHauteur(void* box);          // 'hauf': the text's own height shown while on
void ActionAutoCheckSelection(void* c); // a value changed: its apply box is ticked
void ActionAddStyleTexte2(void* popup); // the style pop-ups of the selection dialog
void ActionAddStyleCotation2(void* popup);
void ActionAddHachure2(void* popup);
void ActionCheck(void* box);         // the drawing rows counted again over the chosen elements
void ActionSelType(void* radio);     // the hatch kind: its controls shown
void DrawTextSample2(void* control); // the sample of the text-style dialog drawn again
void ActionUniteStyle(void* popup);  // the unit pop-up of the dimension-style dialog
void ActionTextStyle(void* popup);   // the text-style pop-up of the dimension-style dialog
class ElemBase;
// Visitors: a contour filled with the hatch style (its identifier as the pointer) has its
// display lists made again; texts and dimensions are laid out again.
void UpdateHacStyle(ElemBase* elem, void* styleId);
void ActionSurTexte(ElemBase* elem);

// Installs the dialogs of the three kinds of styles.
void LaunchDialoguesStyles();
