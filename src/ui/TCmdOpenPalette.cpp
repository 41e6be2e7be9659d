/*
 * Shows a palette of a document, building it from templates when it is not open yet.
 * PosterOuverturePalette queues a TCmdOpenPalette; its DoIt looks the palette up, creates it
 * through CreatePal if needed, hands it to the document's windows, then applies the size mode and
 * keeps a new palette on the screen.
 */
#include "ui/TCmdOpenPalette.h"

#include "ui/PalKor.h"

#include "app/FenetresDocument.h"
#include "app/KorMessages.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"

#include "platform/framework/FrameworkError.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <algorithm>

TCmdOpenPalette::TCmdOpenPalette(CommandNumber command, TKorDoc* document, int32_t palette,
                                 ViewPoint position, int16_t sizeMode)
    : TCommandKor(command, document), fPalette(palette), fPosition(position),
      fSizeMode(sizeMode) {}

void TCmdOpenPalette::DoIt() {
    TKorDoc* doc = GetDocument();
    if (!doc) return;
    // A window of another class under this number counts as no palette, because the cast gives
    // null.
    auto* palette = dynamic_cast<PalKor*>(doc->Fenetres().GetPal(fPalette));
    const bool nouvelle = !palette;
    if (palette) {
        // An open palette stays where the user left it: fPosition is not used.
        palette->Show(true);
        palette->Update();
        palette->Select();
    } else {
        if (fPalette == 0) return;
        std::unique_ptr<PalKor> made = CreatePal(kCadrePalette, fPalette, doc, fPosition);
        if (!made) return;
        made->InitPalKor(int16_t(fPalette));
        // The plain pointer is taken before the move, which empties made; from then on the
        // document's windows own the palette.
        palette = made.get();
        doc->Fenetres().AdoptWindow(std::move(made));
        palette->SetOwner(doc->Fenetres().GetKorWin());
        palette->Open();
        palette->Show(true);
        doc->Fenetres().MAJPictButton();
    }
    // Sizing comes before the screen check, which needs the final width and height.
    switch (fSizeMode) {
    case kDeplie:
        palette->MaxSize();
        break;
    case kReplie:
        palette->MinSize();
        break;
    case kDeplieOption:
        if (IsKorOptionKeyDown()) palette->MaxSize();
        break;
    case kBascule:
        palette->SwapSize();
        break;
    default:
        break;
    }
    if (nouvelle) {
        // A palette opened below a button or under the mouse shows whole on the screen.
        const LongRect f = palette->GetFrame();
        const LongRect screen = framework::ScreenRectFor(f);
        // On a screen from 0 to 1000, a palette 200 wide at 900 moves to 800. If it is wider than
        // the screen, the inner max makes the upper bound equal the lower, as std::clamp requires,
        // and the left edge wins.
        const int32_t left = std::clamp(f.left, screen.left,
                                        std::max(screen.left, screen.right - palette->Width()));
        const int32_t top = std::clamp(f.top, screen.top,
                                       std::max(screen.top, screen.bottom - palette->Height()));
        if (left != f.left || top != f.top) palette->Locate(top, left, false);
    }
}

std::unique_ptr<PalKor> CreatePal(int32_t windowTemplate, int32_t contentTemplate, TKorDoc* doc,
                                  ViewPoint position) {
    std::unique_ptr<PalKor> palette;
    try {
        std::unique_ptr<TWindow> window =
            TViewServer::NewTemplateWindow(windowTemplate, doc, "PalKor");
        palette.reset(dynamic_cast<PalKor*>(window.get()));
        if (!palette) return nullptr;
        // Released only once the cast has succeeded: on failure window still owns the object and
        // frees it.
        window.release();
        palette->SetTitle("");
        // The frame's own views give way to the content.
        while (!palette->GetSubViews().empty())
            palette->RemoveSubView(palette->GetSubViews().back().get()).reset();
        TViewServer::NewTemplateViews(contentTemplate, palette.get(), 0, 0, doc);
    } catch (const FrameworkError&) {
        // Returning here also destroys a palette whose content was only partly built.
        return nullptr;
    }
    palette->SetIdentifier(contentTemplate);
    palette->IPalKor(true);
    // Position (v 100, h 40) with a size of 200 by 300 high gives {100, 40, 400, 240}.
    palette->SetFrame({position.v, position.h, position.v + palette->Height(),
                       position.h + palette->Width()},
                      false);
    if (doc) {
        doc->Fenetres().DoSetupPictButton();
        doc->Fenetres().MAJPictButton();
    }
    return palette;
}

void PosterOuverturePalette(TKorDoc* doc, CommandNumber command, int32_t palette,
                            ViewPoint position, int16_t sizeMode) {
    if (!doc || !gDispatcher) return;
    gDispatcher->PostCommand(new TCmdOpenPalette(command, doc, palette, position, sizeMode));
}
