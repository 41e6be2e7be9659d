#pragma once
// Binding a window's controls to the data they edit, one call per control: each function finds
// the first view of the identifier in the view given and then depth first inside it, checks that
// it is of the expected class by its signature, binds it and answers 0; an identifier missing
// from the window, or a view of another class, answers 1 and binds nothing (one template serves
// several cases: a control a case does not have is simply left unbound). The data and the
// callbacks stay the caller's and must outlive the window. Binding a field of a settings record:
//     IEdit(palette, 'larg', &blocParam->fLargeur, ActionLargeur);
//
// UpdateValue shows the data again in the bound controls of a view (all of them, or those of one
// identifier) after the data changed elsewhere: value fields, radios, clip radios, check boxes,
// pop-ups, colour, pen and line-type choosers and the 'blel' and 'drfl' lists. Sliders, bit boxes,
// brush, end and insertion-point choosers, the other lists, picture radios and attached pop-ups
// are refreshed by their owners.

#include "ui/controles/BValeurLiee.h"

#include <cstdint>

class BaseDD;
class DFlag;
class EShort;
class EULong;
class EUShort;
class EValue;
class Liste;
class TView;

int IEdit(TView* view, uint32_t id, EValue* value, BCallback callback);
int ISlider(TView* view, uint32_t id, EValue* value, BCallback callback);
int IBCheckBox(TView* view, uint32_t id, unsigned char* flag, BCallback callback);
// width 2: a 16-bit word, 4: a 32-bit word.
int IBCheckBoxField(TView* view, uint32_t id, void* word, int16_t bit, int16_t width,
                    BCallback callback);
int IBRadio(TView* view, uint32_t id, int32_t* target, int32_t value, BCallback callback);
int IButton(TView* view, uint32_t id, BCallback callback);
// The fixed leading item index (1-6) of a list pop-up.
int AddItemPopMenu(TView* view, uint32_t id, int16_t index, const char* text);
int IPopMenu(TView* view, uint32_t id, EValue* value, Liste* list, unsigned char mode,
             const char* firstItem, BCallback callback, char* data);
int IPopMenuAttach(TView* view, uint32_t id, EValue* value, Liste* list, unsigned char mode,
                   const char* firstItem, BCallback callback, char* data);
// The font pop-up: one item per font of the application's font table (made when there is none
// yet), by name, in the table's order; the value is the chosen font's index in the table. A
// value that names no font of the table shows the font that texts without a font are drawn with
// (the value is kept until a choice is made).
int IPopPolice(TView* view, uint32_t id, EShort* value, BCallback callback);
// A grid of 16 x 16 colours of 10 x 10 pixels.
int IColor(TView* view, uint32_t id, EULong* value, BCallback callback, unsigned char* automatic);
int ISelBr(TView* view, uint32_t id, EULong* value, BCallback callback, unsigned char* automatic);
int ISelEp(TView* view, uint32_t id, EShort* value, BCallback callback, unsigned char* automatic);
int ISelTx(TView* view, uint32_t id, EShort* value, BCallback callback, unsigned char* automatic);
// side -1: the start of a dimension line, 1 its end.
int IBExtCot(TView* view, uint32_t id, EShort* value, int16_t side, BCallback callback,
             unsigned char* automatic);
int IInsertPt(TView* view, uint32_t id, EShort* value, BCallback callback,
              unsigned char* automatic);
// A list of the entries of a list with the entry the value names selected (value and list null:
// the rows rebuilt from the list the view shows, its first selected row kept).
int IListElemListe(TView* view, uint32_t id, EValue* value, Liste* list, BCallback callback);
int ICalqueList(TView* view, uint32_t id, BaseDD* base, EUShort* layer, BCallback callback);
int IDrawingFlagList(TView* view, uint32_t id, DFlag* flags, Liste* list, BCallback callback);
int IDrawingFlagList0(TView* view, uint32_t id, DFlag* flags, Liste* list, BCallback callback);
int IDrawingFlagList2(TView* view, uint32_t id, DFlag* flags, DFlag* second, Liste* list,
                      BCallback callback);
int IDrawingFlagList3(TView* view, uint32_t id, DFlag* flags, DFlag* second, Liste* list,
                      BCallback callback);
// The picture buttons' binding belongs to the palettes; the picture radios' too.

void UpdateValue(TView* view, uint32_t id);

// The view of that identifier in the view and depth first inside it; null when missing.
TView* TrouveVue(TView* view, uint32_t id);
