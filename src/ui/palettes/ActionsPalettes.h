#pragma once
// The callbacks of the palettes' controls (the texts the text palette edits are with the text
// settings, model/settings/TexteParam.h).
// Each callback receives the control that called it; its document is the control's document.

#include "foundation/EValue.h"

#include <cstdint>

class ElemParam;
class TKorDoc;
class TView;

// The element-parameter dialog the layer pop-ups open from their first item (the dialogs install
// it; null until then): answers 1 when the record changed.
using EditionDestination = uint8_t (*)(ElemParam& record, TKorDoc* doc);
extern EditionDestination gEditionDestination;

// ---- Settings palettes
// The layer pop-up: its first item opens the element-parameter dialog on the record held as the
// pop-up's data, then shows the layer again; any other item only chose the layer.
void ActionEditDestination(void* popup);
// The active view redrawn while the document draws through OpenGL.
void ActionRedraw(void* control);
// The drawing takes the OpenGL display mode of the settings (released for 'nogl'), every display
// list is made again and the active view redrawn; nothing where OpenGL is not offered.
void ActiveOpenGL(void* control);
// The drawing device's OpenGL context made again (for the acceleration switch), then the mode
// applied again.
void ActiveHardWare(void* control);
// The preference windows show the automatic-centring switch again.
void ActionAutoCenter(void* control);
// The view of the check box's identifier plus one is shown while the box is on.
void ActionCheckBoxValue(void* checkBox);
// The interior colour 'cint' while the plain-fill box is on, the hatch pop-up 'hach' while off.
void ActionCheckBoxContour(void* checkBox);
// After a change of the height, sill or lintel of the openings: the computed one follows.
void ActionAlegeLinteau(void* field);
// The picture radio chose which of sill ('cala'), height ('calh') and lintel ('call') is
// computed: that field is disabled and its radio shows picture 700, the others 701.
void ActionCalculAHL(void* radio);

// ---- Library and style pop-ups
// The question asked about a library entry chosen with Option (the library entry dialog installs
// it; null until then, which asks nothing): answers 'open', 'remo', 'okok', 'repl', 'upda' or
// another code for cancel.
class BPopMenu;
class ElemBddListe;
using QuestionBibliotheque = uint32_t (*)(ElemBddListe& entry, TKorDoc* doc);
extern QuestionBibliotheque gQuestionBibliotheque;
// The callback of the 2D palette's layer-setting pop-up (the 2D accessory dialogs install it).
extern void (*gActionSelectReglageCalque)(void*);
void ActionAddDocAcc(void* popup);
// The preview of the library the 3D accessory or door-frame pop-up holds, beside it (cleared
// without one): shown as the palette opens and at each choice.
void ApercuBibliothequeChoisie(BPopMenu* popup);
void ActionAddDocAcc2D(void* popup);
void ActionAddStyleTexte(void* popup);
void ActionAddHachure(void* popup);
void ActionAddStyleCotation(void* popup);
// The text field 'text' of the control's window shows its text in the text settings' style.
void DrawTextSample(void* control);

// ---- Selection by criteria, work environments
// A value of a criterion changed: its box is ticked.
void ActionAutoCheck(void* control);
void ActionSelectCriteria(void* button);
void ActionGreenSelection(void* popup);

// The pictures of the computed and the other dimension of the opening palette.
inline constexpr int32_t kPictureCalcule = 700;
inline constexpr int32_t kPictureSaisi = 701;
