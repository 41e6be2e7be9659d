#pragma once
// The layers page of the document preferences (32114): the layer list, its buttons, the layer
// settings pop-up, the filter field and the layer-set text file; and the look-up the layer and
// drawing pages share.

class ECalque;
class ElemListe;

// The page's buttons (callbacks of its controls; each finds the page's 'LIST' in its window).
// 'ntri', 'tric', 'trid' sort (Option: by size), 'calc' refreshes the sizes, 'newi' adds, 'dele'
// erases (asked first), 'gro1' and 'gro2' filter by the text of 'golt' from the start or anywhere
// in the names, 'afft' shows every layer again (Option: swaps shown and not shown), 'hsel' takes
// the selected layers out of the list. The sort key is then kept in the sort settings.
void ActionTrierCalque(void* button);
// The filter field 'golt' confirmed: 'gro2'.
void ActionText(void* field);
// 'redr' redraws; 'read' reads layers from a text file or a document (asked first whether to add
// or replace); 'writ' writes them to a text file.
void ActionLayer(void* button);
// 'snon' no row selected, 'sall' all of them, 'soth' the others.
void ActionLayerSelect(void* button);
// 'pact', 'psho', 'phid': state 1, 2 or 3 for the selected layers, or every layer shown when the
// button is double-clicked or Option is held.
void ActionLayerOnAll(void* button);
// 'pinv': every layer shown swaps enabled and hidden.
void ActionLayerInverseVisibleCache(void* button);
// The layer settings pop-up 'rcal': item 1 a new setting of the present states, from item 3 on
// the settings (applied; with Option erased, renamed or updated after a question).
void ActionReglageCalque(void* menu);
// The look-up of 'gogo': the first row whose name begins with the text of 'golt', else the last
// one sorting before it, selected alone.
void ActionSearchInListe(void* button);

// Per-layer visitors: a layer not erased shown again in the list, or its shown mark inverted.
void ActionShowAllCalque(ElemListe* layer, void*);
void ActionInvertShowCalque(ElemListe* layer, void*);

void EnregistrerPageCalques();
