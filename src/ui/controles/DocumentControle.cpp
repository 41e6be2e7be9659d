#include "ui/controles/DocumentControle.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TCommandKor.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"

#include "foundation/FourCC.h"

#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"

#include <QWidget>

namespace ui {

TKorDoc* DocumentDe(const TView* view) {
    TWindow* window = view ? view->GetWindow() : nullptr;
    return window ? dynamic_cast<TKorDoc*>(window->GetDocument()) : nullptr;
}

bool RendreCibleVueDessin(TKorDoc* doc) {
    TKorView* korView = doc ? doc->Fenetres().GetKorView() : nullptr;
    if (!korView) return false;
    if (gDispatcher) gDispatcher->SetTarget(korView);
    if (QWidget* peer = korView->GetPeer()) {
        if (QWidget* top = peer->window()) top->activateWindow();
        peer->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void RedessinerVue(TKorDoc* doc, int16_t niveau) {
    if (doc) doc->Vues().Tracer(long(niveau));
}

void CibleVueDessin(TKorDoc* doc) {
    TKorView* korView = doc ? doc->Fenetres().GetKorView() : nullptr;
    if (korView && gDispatcher) gDispatcher->SetTarget(korView);
}

BaseDD* BaseDe(TKorDoc* doc) {
    return doc ? doc->GetBase() : nullptr;
}

PreferenceDoc* PreferencesDe(TKorDoc* doc) {
    return doc ? doc->GetPreferences() : nullptr;
}

TDessin* DessinDe(TKorDoc* doc) {
    return doc ? doc->GetDessin() : nullptr;
}

void PosterCommande(TKorDoc* doc, int32_t command) {
    if (gDispatcher) gDispatcher->PostCommand(new TCommandKor(command, doc));
}

void CommandeDocument(TKorDoc* doc, int32_t command) {
    if (doc) doc->DoMenuCommand(command);
}

void BoutonsDessin(TKorDoc* doc, bool pressed) {
    if (doc) doc->Fenetres().UpdatePictButtonState(int32_t(FourCC("DRWG")), pressed);
}

} // namespace ui
