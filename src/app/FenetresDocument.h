#pragma once
// The windows of a document: its document windows (template 1000, each with its drawing view),
// the one activated last, the floating palettes whose document it is, and their picture buttons.
// The document owns its windows: closing the document closes them; a window that closes on its
// own (one of several) is kept, closed, until the document goes, since it closes from inside its
// own event handling.

#include "platform/framework/ViewPoint.h"
#include "platform/graphics/LongRect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TKorDoc;
class TKorView;
class TKorWin;
class TWindow;

class FenetresDocument {
public:
    // The tool palette of drawing documents, the coordinates palette.
    static constexpr int32_t kPalOutils = 1001;
    static constexpr int32_t kPalCoord = 1002;
    // The palettes shown or hidden together, at most.
    static constexpr size_t kMaxPalettes = 48;
    // New document windows are staggered by this many pixels down and right for each document
    // window open, starting again after kStaggerCycle windows.
    static constexpr int32_t kStaggerOffset = 20;
    static constexpr int32_t kStaggerCycle = 8;

    explicit FenetresDocument(TKorDoc& document);
    ~FenetresDocument();
    FenetresDocument(const FenetresDocument&) = delete;
    FenetresDocument& operator=(const FenetresDocument&) = delete;

    // ---- Document windows
    // The document window activated last (the last made until activation exists); null
    // without one.
    TKorWin* GetKorWin() const { return fKorWin; }
    // A document window (template 1000, not shown yet) registered with the document, whose
    // drawing device becomes the document's; it becomes the current window. Throws
    // FrameworkError{-108} when it cannot be made.
    TWindow* MakeKorWin();
    // The open document windows.
    size_t GetNbKorWin() const;
    // A window that closed by itself: the document forgets it (it is freed with the document).
    void ForgetWindow(TWindow* window);
    // Every window of the document closed (the document closed), and freed.
    void FermerTout();
    void Liberer();
    // The drawing view of the current document window; null without one.
    TKorView* GetKorView() const;
    // The drawing views of the document's windows, in window order.
    std::vector<TKorView*> GetKorViews() const;
    // The drawing views paint the background colour of the document's database (again after the
    // database was replaced).
    void SuivreCouleurFond();
    // The first of the document's windows of that identifier; null without one.
    TWindow* GetWindowByIdentifier(int32_t id) const;
    // The message line's colour: the warning colour while warning (the history switch is on).
    void SetCouleurMessage(bool warning);

    // ---- Palettes: the floating windows whose document is this one.
    // The first open palette of that identifier; null without one.
    TWindow* GetPal(int32_t id) const;
    // A window made for the document (a palette) becomes one of its windows.
    TWindow* AdoptWindow(std::unique_ptr<TWindow> window);
    // The screen place (vertical, horizontal) of the palette button pressed last, where the
    // palettes opened from a button appear.
    ViewPoint GetPositionPalette() const { return fPositionPalette; }
    void SetPositionPalette(ViewPoint where) { fPositionPalette = where; }
    // Shows the document's hidden palettes (at most kMaxPalettes) and makes window the current
    // document window.
    void ActivateFloatWindow(TWindow* window);
    // Hides the document's shown palettes (at most kMaxPalettes).
    void DisactivateFloatWindow();
    // The palette of that template id: the one the document has, brought to the front; else a
    // new one from the template, at the saved frame when it is given with four non-zero
    // coordinates (only its top-left corner with keepSize) and moved onto the screen, opened
    // and shown above the document's current window. Throws FrameworkError{-108} when the
    // palette cannot be made.
    TWindow* CreatePalWin(int16_t id, const LongRect* savedFrame, bool keepSize);
    // The places of the tool, coordinates, work-plane and OpenGL palettes, the preference
    // windows and the numbered palettes (with their folded state) into the window settings,
    // then the document's preference file; and back, placing the windows that are open.
    void SetPalPrefsKor();
    void SaveGlobalsPrefsKor();
    void RestoreGlobalsPrefsKor();
    // With the preference 'palo', the palettes recorded in the window settings open again at
    // their places and sizes (posted).
    void RouvrirPalettes();

    // ---- Picture buttons
    // The state picture buttons ('ptbs') of that identifier show the switch pressed in or not.
    void UpdatePictButtonState(int32_t key, bool pressed);
    // The picture buttons ('pctb') of the document's windows and palettes follow the active
    // tool: its buttons are pressed in, every other one released; in the tool palette's group
    // 'base', the button of the palette that holds the tool's button takes the tool's picture
    // and command, pressed in.
    void MAJPictButton();
    // The picture buttons show their Option picture while Option is held; true when a picture
    // changed.
    bool DoSetupPictButton();

private:
    TKorDoc& fDoc;
    std::vector<std::unique_ptr<TWindow>> fWindows;
    std::vector<std::unique_ptr<TWindow>> fClosedWindows;
    TKorWin* fKorWin = nullptr;
    // The current window closed and another of the document's windows took its place: it shows
    // the model again when it comes to the front.
    bool fARetracer = false;
    ViewPoint fPositionPalette{0, 0};
};
