/*
 * Connects the controls to the application's document without their having to know its windows,
 * views or commands. Controls call the ServicesControles interface; ServicesUI finds the document
 * behind a view and forwards each request to it or to the dispatcher. Apart from Document, the
 * methods taking a document use it unchecked, except PosterCommande, which only passes it on.
 */
#include "ui/ServicesControlesUI.h"

#include "ui/controles/DocumentControle.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TCommandKor.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/VuesDocument.h"

#include "foundation/FourCC.h"

#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"

#include <QWidget>

namespace {

class ServicesUI : public ServicesControles {
public:
    // Gives null when the view is in no window, or when the window's document is absent or not a
    // TKorDoc.
    TKorDoc* Document(const TView* view) override {
        TWindow* window = view->GetWindow();
        return window ? dynamic_cast<TKorDoc*>(window->GetDocument()) : nullptr;
    }

    // Moves the command target, then activates the window and gives it the keyboard focus. True
    // means only that the view exists: a missing dispatcher or peer is skipped silently.
    bool RendreCibleVueDessin(TKorDoc* doc) override {
        TKorView* korView = doc->Fenetres().GetKorView();
        if (!korView) return false;
        if (gDispatcher) gDispatcher->SetTarget(korView);
        if (QWidget* peer = korView->GetPeer()) {
            if (QWidget* top = peer->window()) top->activateWindow();
            peer->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }

    void CibleVueDessin(TKorDoc* doc) override {
        TKorView* korView = doc->Fenetres().GetKorView();
        if (korView && gDispatcher) gDispatcher->SetTarget(korView);
    }

    void RedessinerVue(TKorDoc* doc, int16_t niveau) override { doc->Vues().Tracer(long(niveau)); }
    BaseDD* Base(TKorDoc* doc) override { return doc->GetBase(); }
    PreferenceDoc* Preferences(TKorDoc* doc) override { return doc->GetPreferences(); }
    TDessin* Dessin(TKorDoc* doc) override { return doc->GetDessin(); }

    // Queues the command, whereas CommandeDocument runs it at once; without a dispatcher the
    // request is dropped.
    void PosterCommande(TKorDoc* doc, int32_t command) override {
        if (gDispatcher) gDispatcher->PostCommand(new TCommandKor(command, doc));
    }

    void CommandeDocument(TKorDoc* doc, int32_t command) override { doc->DoMenuCommand(command); }
    void HandleMenuCommand(TKorDoc* doc, int32_t command) override {
        doc->HandleMenuCommand(command);
    }

    void BoutonsDessin(TKorDoc* doc, bool pressed) override {
        doc->Fenetres().UpdatePictButtonState(int32_t(FourCC("DRWG")), pressed);
    }

    std::string NomCommande(int32_t command) override { return table_commandes::Nom(command); }
};

// Static lifetime keeps the address given to Install valid until the program ends.
ServicesUI gServicesUI;

} // namespace

void InstallerServicesControles() {
    gServicesControles.Install(&gServicesUI);
}
