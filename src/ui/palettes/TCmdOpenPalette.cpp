#include "ui/palettes/TCmdOpenPalette.h"

#include "ui/palettes/PalKor.h"

#include "app/FenetresDocument.h"
#include "app/KorMessages.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"

#include "platform/framework/FrameworkError.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A palette's title bar shows above the top of its frame; palettes are kept this far apart.
constexpr int32_t kTitre = 24;
constexpr int32_t kEcart = 4;
// The gap below another window the place asked for may keep.
constexpr int32_t kEcartDemande = 20;

// Whether two frames meet, each with its title bar of that height above it.
bool SeCouvrent(const LongRect& a, const LongRect& b, int32_t titre) {
    return a.left < b.right && b.left < a.right && a.top - titre < b.bottom &&
           b.top - titre < a.bottom;
}

// The top-left corner moved so that a frame of that size lies whole on the screen.
ViewPoint SurEcran(ViewPoint p, int32_t height, int32_t width, const LongRect& screen) {
    const int32_t top =
        std::clamp(p.v, screen.top + kTitre, std::max(screen.top + kTitre, screen.bottom - height));
    const int32_t left = std::clamp(p.h, screen.left, std::max(screen.left, screen.right - width));
    return {top, left};
}

} // namespace

ViewPoint PlaceLibre(const TWindow& palette, ViewPoint wanted,
                     const std::vector<LongRect>& eviter) {
    const int32_t height = palette.Height(), width = palette.Width();
    const LongRect screen =
        framework::ScreenRectFor({wanted.v, wanted.h, wanted.v + height, wanted.h + width});
    // The floating windows shown: the document's palettes and the preference windows.
    std::vector<LongRect> shown;
    for (TWindow* w : TWindow::AllWindows())
        if (w != &palette && w->GetKind() == WindowKind::kFloating && w->IsOpen() && w->IsShown())
            shown.push_back(w->GetFrame());
    const auto libre = [&](ViewPoint p, int32_t titre) {
        const LongRect f{p.v, p.h, p.v + height, p.h + width};
        // The palette's title bar, above its frame, stays off the rectangles to leave.
        const LongRect avecTitre{p.v - kTitre, p.h, p.v + height, p.h + width};
        return std::none_of(shown.begin(), shown.end(),
                            [&](const LongRect& o) { return SeCouvrent(f, o, titre); }) &&
               std::none_of(eviter.begin(), eviter.end(),
                            [&](const LongRect& o) { return SeCouvrent(avecTitre, o, 0); });
    };
    // The place asked for is kept when it leaves the windows shown in view: a palette asked 20
    // pixels below another (below the tool palette) shows its title in that gap.
    const ViewPoint first = SurEcran(wanted, height, width, screen);
    if (libre(first, kEcartDemande)) return first;
    // Beside or below one of the shown windows, wherever the palette lies whole on the screen and
    // covers none: the place nearest to the one asked for.
    std::vector<ViewPoint> places;
    for (const LongRect& o : shown) {
        places.push_back({o.bottom + kTitre + kEcart, o.left});
        places.push_back({o.bottom + kTitre + kEcart, o.right - width});
        places.push_back({o.top, o.left - kEcart - width});
        places.push_back({o.bottom - height, o.left - kEcart - width});
        places.push_back({o.top, o.right + kEcart});
        places.push_back({o.top - kTitre - kEcart - height, o.left});
    }
    // Just below a rectangle to leave, under the place asked for: the smallest move off it.
    for (const LongRect& o : eviter)
        places.push_back({o.bottom + kTitre + kEcart, first.h});
    bool found = false;
    ViewPoint best = first;
    int64_t bestDistance = 0;
    for (ViewPoint p : places) {
        if (SurEcran(p, height, width, screen) != p || !libre(p, kTitre)) continue;
        const int64_t d = int64_t(std::abs(p.v - first.v)) + std::abs(p.h - first.h);
        if (!found || d < bestDistance) {
            found = true;
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

TCmdOpenPalette::TCmdOpenPalette(CommandNumber command, TKorDoc* document, int32_t palette,
                                 ViewPoint position, int16_t sizeMode)
    : TCommandKor(command, document), fPalette(palette), fPosition(position), fSizeMode(sizeMode) {}

void TCmdOpenPalette::DoIt() {
    TKorDoc* doc = GetDocument();
    if (!doc) return;
    auto* palette = dynamic_cast<PalKor*>(doc->Fenetres().GetPal(fPalette));
    const bool nouvelle = !palette;
    if (palette) {
        palette->Show(true);
        palette->Update();
        palette->Select();
    } else {
        if (fPalette == 0) return;
        std::unique_ptr<PalKor> made = CreatePal(kCadrePalette, fPalette, doc, fPosition);
        if (!made) return;
        made->InitPalKor(int16_t(fPalette));
        palette = made.get();
        doc->Fenetres().AdoptWindow(std::move(made));
        palette->SetOwner(doc->Fenetres().GetKorWin());
        palette->Open();
        palette->Show(true);
        doc->Fenetres().MAJPictButton();
    }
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
        // A palette opened below a button or under the mouse shows whole on the screen, and,
        // unless it goes back to a place of its own, covers none of the palettes shown.
        const LongRect f = palette->GetFrame();
        ViewPoint p{f.top, f.left};
        if (fPlaceLibre) {
            p = PlaceLibre(*palette, p, fEviter);
        } else {
            const LongRect screen = framework::ScreenRectFor(f);
            p.h = std::clamp(f.left, screen.left,
                             std::max(screen.left, screen.right - palette->Width()));
            p.v = std::clamp(f.top, screen.top,
                             std::max(screen.top, screen.bottom - palette->Height()));
        }
        if (p.h != f.left || p.v != f.top) palette->Locate(p.v, p.h, false);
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
        window.release();
        palette->SetTitle("");
        // The frame's own views give way to the content.
        while (!palette->GetSubViews().empty())
            palette->RemoveSubView(palette->GetSubViews().back().get()).reset();
        TViewServer::NewTemplateViews(contentTemplate, palette.get(), 0, 0, doc);
    } catch (const FrameworkError&) {
        return nullptr;
    }
    palette->SetIdentifier(contentTemplate);
    palette->IPalKor(true);
    // The position may be a stored one, any two numbers: it is kept within a range where adding
    // the palette's size cannot overflow (the opening then places the palette on the screen).
    const auto borne = [](int32_t x) { return std::clamp(x, -(1 << 30), 1 << 30); };
    const int32_t v = borne(position.v), h = borne(position.h);
    palette->SetFrame({v, h, v + palette->Height(), h + palette->Width()}, false);
    if (doc) {
        doc->Fenetres().DoSetupPictButton();
        doc->Fenetres().MAJPictButton();
    }
    return palette;
}

void PosterOuverturePalette(TKorDoc* doc, CommandNumber command, int32_t palette,
                            ViewPoint position, int16_t sizeMode, bool placeLibre,
                            const std::vector<LongRect>& eviter) {
    if (!doc || !gDispatcher) return;
    auto* open = new TCmdOpenPalette(command, doc, palette, position, sizeMode);
    open->SetPlaceLibre(placeLibre);
    open->SetEviter(eviter);
    gDispatcher->PostCommand(open);
}
