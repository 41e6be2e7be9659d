#pragma once
// The list pages of the document preferences (units, work environments, hatch, text and
// dimension styles, accessory and door-frame libraries): each shows one owned list in 'LIST' with
// a row of buttons that all run ActionListe.

// The buttons of a list page, by their identifier: 'ntri' list order, 'tric' names ascending
// (Option: use counts ascending), 'trid' names descending (Option: use counts descending), 'newi'
// add, 'dele' erase the entries out of use (never the last), 'edit' edit the last selected entry,
// 'calc' refresh the use counts. Then the selection is scrolled into view and the list redrawn.
void ActionListe(void* button);
// The units list after a click: a press on the check-mark column (11 pixels from the left) made
// the unit current; the front document takes it as its unit of length and its windows show their
// values again in it.
void ActionUnitSelect(void* list);

// The fill operations of the list pages, registered with the preference windows.
void EnregistrerPagesListes();
