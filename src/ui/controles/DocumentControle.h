#pragma once
// What the controls need of the document of their window, in one place: the document itself,
// its drawing view (which takes the keyboard back after a palette field commits), its redraws,
// its database and settings, its commands, and the names of the commands.
//
// The controls know no document class: they hold the document as an opaque pointer and ask
// these services of it. The palettes and dialogs library, built on the application, installs the
// real answer from its launch (LaunchUI); until it does, every window is a window of no document
// (the placeholders below) and a command has no name.

#include "foundation/Hooks.h"

#include <cstdint>
#include <string>

class BaseDD;
class PreferenceDoc;
class TDessin;
class TKorDoc;
class TView;

class ServicesControles {
public:
    ServicesControles() = default;
    virtual ~ServicesControles() = default;
    ServicesControles(const ServicesControles&) = delete;
    ServicesControles& operator=(const ServicesControles&) = delete;

    // The document of the view's window; null for a window of no document (or no view).
    virtual TKorDoc* Document(const TView*) { return nullptr; }
    // The document's drawing view takes the keyboard (target and active window); false when
    // there is no drawing view.
    virtual bool RendreCibleVueDessin(TKorDoc*) { return false; }
    // The document's drawing view becomes the target of keystrokes (no window is activated).
    virtual void CibleVueDessin(TKorDoc*) {}
    // The document's Tracer at that level.
    virtual void RedessinerVue(TKorDoc*, int16_t /*niveau*/) {}
    virtual BaseDD* Base(TKorDoc*) { return nullptr; }
    virtual PreferenceDoc* Preferences(TKorDoc*) { return nullptr; }
    // The drawing of the document's main view.
    virtual TDessin* Dessin(TKorDoc*) { return nullptr; }
    // The command posted to the document as a deferred command (also without a document: the
    // command then has no context).
    virtual void PosterCommande(TKorDoc*, int32_t /*command*/) {}
    // The document's menu-command handling at once (DoMenuCommand), and the command as the
    // event handlers take it (HandleMenuCommand: the document, then the application).
    virtual void CommandeDocument(TKorDoc*, int32_t /*command*/) {}
    virtual void HandleMenuCommand(TKorDoc*, int32_t /*command*/) {}
    // The 'DRWG' state buttons of the document's windows pressed or not.
    virtual void BoutonsDessin(TKorDoc*, bool /*pressed*/) {}
    // The name of a command as the menus show it (UTF-8); empty for none.
    virtual std::string NomCommande(int32_t /*command*/) { return {}; }
};

extern HookTable<ServicesControles, Hook::kServicesControles> gServicesControles;

namespace ui {

// The services above, for the controls and the windows that hold them; each takes a null
// document for no document.
TKorDoc* DocumentDe(const TView* view);
bool RendreCibleVueDessin(TKorDoc* doc);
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
