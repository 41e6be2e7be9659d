#include "app/SaisieTexte.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "model/services/Questions.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"

#include <memory>

using framework::FourChar;

namespace {

// The window's top left corner a little below and to the right of the model point's pixel in
// the document's drawing view.
void PlacerAuClic(TWindow& window, TKorDoc& document, const XPoint3& point) {
    TKorView* view = document.Fenetres().GetKorView();
    TDessin* dessin = view ? view->GetDessin() : nullptr;
    if (!dessin || !dessin->GetProj()) return;
    const XPoint2 q = dessin->GetProj()->Projette(point);
    double h = 0, v = 0;
    dessin->UserToDeviceCoord(q.x, q.y, &h, &v);
    const LongRect local{int32_t(v) + 8, int32_t(h) + 8, int32_t(v) + 9, int32_t(h) + 9};
    const LongRect global = view->LocalToGlobal(local);
    window.Locate(global.top, global.left, false);
}

} // namespace

bool SaisieTexte(TKorDoc& document, const XPoint3& point, std::string& texte) {
    std::unique_ptr<TWindow> window = TViewServer::NewTemplateWindow(kGabaritSaisieTexte, nullptr);
    if (!window) return false;
    auto* champ = dynamic_cast<TMLTEView*>(window->FindSubView(FourChar("text")));
    auto* message = dynamic_cast<TStaticText*>(window->FindSubView(FourChar("mess")));
    if (!champ) {
        window->Close();
        return false;
    }
    champ->SetText(texte, false);
    PlacerAuClic(*window, document, point);
    bool pris = false;
    try {
        for (;;) {
            if (window->PoseModally() != FourChar("okok")) break;
            const std::string tape = champ->GetTextUtf8();
            const std::string perdus = CaracteresPerdus(tape);
            if (perdus.empty()) {
                texte = platform::text::Utf8ToMacRoman(tape);
                pris = true;
                break;
            }
            // Nothing typed is changed behind the user's back: the window says what cannot be
            // kept and asks again, the text as typed.
            if (message) message->SetText(FormatQuestion(kMessageCaracteresPerdus, perdus), true);
        }
    } catch (...) {
        window->Close();
        throw;
    }
    window->Close();
    return pris;
}
