#pragma once
// Opening palettes: the deferred command that opens (or shows) a palette of a document, and the
// making of a palette window from a frame template around a content template.

#include "app/TCommandKor.h"

#include "platform/framework/ViewPoint.h"
#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class PalKor;
class TKorDoc;

class TCmdOpenPalette : public TCommandKor {
public:
    // The command numbers: open a palette; resize the palette that was clicked.
    static constexpr CommandNumber kOuvrir = 32236;
    static constexpr CommandNumber kRetailler = 32237;
    // Size modes: expanded, collapsed, expanded only when Option is held, toggled.
    static constexpr int16_t kDeplie = 0;
    static constexpr int16_t kReplie = 1;
    static constexpr int16_t kDeplieOption = 2;
    static constexpr int16_t kBascule = 3;

    // A new palette opens at the screen position (vertical, horizontal) given.
    TCmdOpenPalette(CommandNumber command, TKorDoc* document, int32_t palette, ViewPoint position,
                    int16_t sizeMode);
    // The document's palette of that id is shown, redrawn and brought to the front; without one
    // a palette is made from the generic frame around the content of that id, wired and opened
    // (nothing for id 0 or a palette that cannot be made). Then the size mode applies.
    void DoIt() override;

    int32_t GetPalette() const { return fPalette; }
    ViewPoint GetPosition() const { return fPosition; }
    int16_t GetSizeMode() const { return fSizeMode; }
    // A new palette takes a free place near its position (on by default); off, it keeps the
    // position (a palette opened again where the document last had it).
    void SetPlaceLibre(bool libre) { fPlaceLibre = libre; }
    // Screen rectangles a new palette taking a free place leaves uncovered, as it leaves the
    // palettes shown (a document window's menu bar and message line).
    void SetEviter(std::vector<LongRect> zones) { fEviter = std::move(zones); }

private:
    int32_t fPalette;
    ViewPoint fPosition;
    int16_t fSizeMode;
    bool fPlaceLibre = true;
    std::vector<LongRect> fEviter;
};

class TWindow;
// Where a palette asked at the top-left corner wanted goes: there when it lies whole on the
// screen and covers no floating window shown (their title bars counted) nor any rectangle of
// eviter, else the nearest place beside or below one of them (or just below a rectangle of
// eviter) that does; the corner kept on the screen when there is none.
ViewPoint PlaceLibre(const TWindow& palette, ViewPoint wanted,
                     const std::vector<LongRect>& eviter = {});

// Templates of the palette frames: the generic floating frame and the borderless pop-up frame.
inline constexpr int32_t kCadrePalette = 1006;
inline constexpr int32_t kCadrePopup = 1007;

// A palette window made from the frame template around the views of the content template, for
// the document (null: none): untitled, its identifier the content template's number, sized
// collapsed with its top-left at the screen position, not open. The document's picture buttons
// then follow the Option key and its active tool. The caller owns it (a palette that stays is
// handed to its document). Null when it cannot be made.
std::unique_ptr<PalKor> CreatePal(int32_t windowTemplate, int32_t contentTemplate, TKorDoc* doc,
                                  ViewPoint position);

// Posts a TCmdOpenPalette for the document.
void PosterOuverturePalette(TKorDoc* doc, CommandNumber command, int32_t palette,
                            ViewPoint position, int16_t sizeMode, bool placeLibre = true,
                            const std::vector<LongRect>& eviter = {});
