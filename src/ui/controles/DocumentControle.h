#pragma once
// What the controls need of the document of their window, in one place: the document itself,
// its drawing view (which takes the keyboard back after a palette field commits), its redraws,
// its database and settings, and the deferred commands.

#include <cstdint>

class BaseDD;
class PreferenceDoc;
class TDessin;
class TKorDoc;
class TView;

namespace ui {

// The document of the view's window; null for a window of no document.
TKorDoc* DocumentDe(const TView* view);
// The document's drawing view takes the keyboard: it becomes the target and its window the
// toolkit's active window. False when the document has no drawing view.
bool RendreCibleVueDessin(TKorDoc* doc);
// The document's drawing view becomes the target of keystrokes (no window is activated).
void CibleVueDessin(TKorDoc* doc);
// Redraws the active drawing view (the level of the document's Tracer: 2 the elements, 3 all).
void RedessinerVue(TKorDoc* doc, int16_t niveau);
BaseDD* BaseDe(TKorDoc* doc);
PreferenceDoc* PreferencesDe(TKorDoc* doc);
// The drawing of the document's main view; null without one.
TDessin* DessinDe(TKorDoc* doc);
// Posts the command to the document as a deferred command.
void PosterCommande(TKorDoc* doc, int32_t command);
// The document's menu-command handling, at once.
void CommandeDocument(TKorDoc* doc, int32_t command);
// The 'DRWG' state buttons of the document's windows pressed or not.
void BoutonsDessin(TKorDoc* doc, bool pressed);

} // namespace ui
