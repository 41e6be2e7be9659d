#pragma once
// The drawings page of the document preferences (32108): the document's saved drawings in the
// drawing list, with buttons to sort, refresh, add, erase and show every drawing, the look-up
// field shared with the layers page, and one option.

// The buttons: 'ntri', 'tric', 'trid' sort in list order or by name, 'calc' refreshes the sizes,
// 'newi' adds a drawing of the present view, 'dele' erases the selected drawings out of use
// (asked first), 'shal' shows every drawing (the current drawing is kept for a later return,
// as a negative number). After every button but 'shal' the sort key is kept in the sort
// settings and the drawing pop-up of the selection palette is refreshed.
void ActionTrierDrawing(void* button);

void EnregistrerPageDessins();
