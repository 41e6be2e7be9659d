#pragma once
// The floating palettes of a document ('pkor'): tool palettes, option palettes and settings
// palettes. A palette's identifier is its palette id (1001-1077), which is also the number of the
// template holding its content; its content view is the window's first view.
//
// A palette has two sizes: collapsed, just large enough for its picture buttons, and expanded,
// large enough for every shown control. Both are computed from the views directly inside the
// content view: the box around them with the same margin below and right as above and left. The
// user moves between them with the zoom toggle (or a double click on a button of an option
// palette), and may size the palette by hand in between. The controls a collapsed palette does
// not show are disabled, so that they cannot take the keyboard.

#include "platform/framework/TFloatWindow.h"

#include <cstdint>

class TKorDoc;
class TEditText;

class PalKor : public TFloatWindow {
public:
    PalKor();
    int32_t GetStandardSignature() const override { return framework::FourChar("pkor"); }

    // Computes the two sizes and gives the palette the collapsed one (collapsed true) or the
    // expanded one, keeping its top-left corner.
    void IPalKor(bool collapsed);
    // Binds the controls of the palette of that id to its document's settings and titles it
    // (ids without wiring are left as they are).
    void InitPalKor(int16_t id);

    ViewPoint GetCollapsedSize() const { return fCollapsed; }
    ViewPoint GetExpandedSize() const { return fExpanded; }
    bool IsCollapsed() const;
    // Collapse, expand (then, with the preference 'pafo', the first value field takes the
    // keyboard), toggle: expanded when collapsed, else collapsed.
    void MinSize();
    void MaxSize();
    void SwapSize();
    // The open disclosure triangles of the view 'base' close.
    void CloseTriangles();
    // Each view directly inside the content view is enabled when it lies within the palette's
    // extent, disabled when it lies entirely outside.
    void DesableHide();
    // DesableHide, then the whole palette redrawn.
    void Update();
    // The 2D accessory palette follows the library chosen in 'popd'; the drawing chosen stays
    // while the library has it (the first one otherwise).
    void UpdatePalAcc2D();
    // The 2D accessory palette's preview: the drawing chosen in 'popr' of the library chosen in
    // 'popd', with the layer setting chosen; cleared without one.
    void ApercuAcc2D();

    // The document the palette belongs to; null without one.
    TKorDoc* GetKorDoc() const;

    // The title is changed only when it differs.
    void SetTitle(const std::string& title);
    // Moves right by the screen's width beyond 512 pixels, unless the screen is 512 x 342 and
    // holds the palette.
    void AdaptToScreen();
    void SetAdaptToScreen(bool adapt) { fAdapt = adapt; }
    bool GetAdaptToScreen() const { return fAdapt; }

    // The zoom box: the size toggled, and the keyboard back to the drawing view unless a value
    // field of the palette is being edited.
    void Zoom(int16_t part) override;
    // The desktop, letting the palette go nine tenths out of it on the left, right and bottom
    // (its top never above the desktop's).
    LongRect GetDynamicMoveBounds() const override;
    void SetMoveBounds(const LongRect& bounds) { fMoveBounds = bounds; }
    // Whatever is asked, the limits are the collapsed and expanded sizes.
    void SetResizeLimits(ViewPoint minimum, ViewPoint maximum) override;
    // Redrawn whole.
    void Activate(bool active) override;
    // The close box: the palette closes and its document lets it go.
    void GoAwayByUser() override;

    // The content view (the window's first view); null without one.
    TView* GetContent() const;

private:
    ViewPoint fCollapsed{0, 0};
    ViewPoint fExpanded{0, 0};
    LongRect fMoveBounds{};
    bool fAdapt = true;
    // The 2D library the 2D accessory palette showed last (0 before its first showing).
    uint32_t fBibliothequeAcc2D = 0;
};

// The first shown value field ('bevl' or the framework's edit text) under the view, depth first;
// null when none.
TEditText* GetFirstBEditVal(TView* view);

// Registers PalKor ('pkor') once.
void InitUPalKor();

// The document's open palette of that id shows its bound values again (those of the control
// identifier; 0: all).
void UpdatePalKor(TKorDoc* doc, int16_t id, uint32_t key);
