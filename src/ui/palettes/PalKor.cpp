/*
 * Sizes a floating palette to one of two extents, places it on the screen and passes the keyboard
 * between its value fields and the drawing view. IPalKor has to run once the content view holds
 * its controls: it measures them and stores the two sizes, fCollapsed and fExpanded, that the
 * toggle, the resize limits and IsCollapsed read later. Each change of size made here is followed
 * by DesableHide, which matches the enabled state of the controls to the new extent. AdaptToScreen
 * clears fAdapt, and from then on MaxSize may move an open palette to show it whole.
 */
#include "ui/palettes/PalKor.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorDisclosureTriangle.h"

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"
#include "model/settings/PreferenceApp.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"

#include <QWidget>

#include <algorithm>

using framework::FourChar;

namespace {

// The comparisons are strict, so rectangles that merely touch do not meet: a view whose top is 36
// lies outside an extent 36 high, while one from 30 to 50 still meets it.
bool Meets(const LongRect& a, const LongRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The box (top, left, bottom, right) of the views directly inside the content view that the
// test takes; margin: a view of another kind than the picture buttons counts 4 pixels further
// below and right, but for the first one taken. Empty (all 0) when none is taken.
template <class Test, class Margin>
LongRect Box(const TView* content, const Test& takes, const Margin& margin) {
    LongRect box{};
    bool first = true;
    for (const auto& sub : content->GetSubViews()) {
        if (!takes(*sub)) continue;
        LongRect f = sub->GetFrame();
        if (!first && margin(*sub)) {
            f.bottom += 4;
            f.right += 4;
        }
        // The first frame taken replaces the zeros instead of being merged with them; otherwise
        // top and left could not rise above 0, and IPalKor would lose the margin it reads from
        // them.
        if (first) {
            box = f;
            first = false;
        } else {
            box.top = std::min(box.top, f.top);
            box.left = std::min(box.left, f.left);
            box.bottom = std::max(box.bottom, f.bottom);
            box.right = std::max(box.right, f.right);
        }
    }
    return box;
}

bool IsPictButton(const TView& v) {
    return v.GetClassSignature() == FourChar("pctb");
}

bool IsPictOrSwitch(const TView& v) {
    return IsPictButton(v) || v.GetClassSignature() == FourChar("ptbs");
}

bool IsPrefWindow(int32_t id) {
    return id == FourChar("PRF1") || id == FourChar("PRF2") || id == FourChar("PRFA");
}

} // namespace

PalKor::PalKor() = default;

TView* PalKor::GetContent() const {
    return GetSubViews().empty() ? nullptr : GetSubViews().front().get();
}

TKorDoc* PalKor::GetKorDoc() const {
    return dynamic_cast<TKorDoc*>(GetDocument());
}

void PalKor::IPalKor(bool collapsed) {
    // Kept before anything changes, as the fallback for a palette without content or without shown
    // views.
    const int32_t oldHeight = Height(), oldWidth = Width();
    TView* content = GetContent();
    fCollapsed = {0, 0};
    fExpanded = {0, 0};
    if (content) {
        const LongRect c = Box(content, IsPictButton, [](const TView&) { return false; });
        // Adding top to bottom repeats the upper margin below, and likewise left to right: buttons
        // from top 6 to bottom 30 and left 4 to right 60 give a size 36 high and 64 wide.
        fCollapsed = {c.bottom + c.top, c.right + c.left};
        const LongRect e = Box(
            content, [](const TView& v) { return v.IsShown(); },
            [](const TView& v) { return !IsPictOrSwitch(v); });
        fExpanded = {e.bottom + e.top, e.right + e.left};
    }
    // The expanded size is settled first because the next line may copy it. A palette without
    // picture buttons then has two equal sizes: at that size IsCollapsed is true, and MinSize and
    // MaxSize both return at once.
    if (fExpanded.v <= 0 || fExpanded.h <= 0) fExpanded = {oldHeight, oldWidth};
    if (fCollapsed.v == 0 || fCollapsed.h == 0) fCollapsed = fExpanded;
    SetResizeLimits(fCollapsed, fExpanded);
    const ViewPoint size = collapsed ? fCollapsed : fExpanded;
    const LongRect frame = GetFrame();
    SetFrame({frame.top, frame.left, frame.top + size.v, frame.left + size.h}, true);
    DesableHide();
}

bool PalKor::IsCollapsed() const {
    // Both dimensions must match exactly, so a size set by hand in between counts as not collapsed
    // and SwapSize collapses it.
    return Height() == fCollapsed.v && Width() == fCollapsed.h;
}

void PalKor::SetResizeLimits(ViewPoint, ViewPoint) {
    TFloatWindow::SetResizeLimits(fCollapsed, fExpanded);
}

void PalKor::DesableHide() {
    TView* content = GetContent();
    if (!content) return;
    // The extent starts at 0, 0 because the children's frames are compared with it directly, not
    // in screen coordinates. SetEnable is called on every child, so a state set elsewhere is
    // overwritten.
    const LongRect extent{0, 0, Height(), Width()};
    for (const auto& sub : content->GetSubViews())
        sub->SetEnable(Meets(sub->GetFrame(), extent));
}

void PalKor::Update() {
    DesableHide();
    if (QWidget* top = TopLevel()) top->update();
}

void PalKor::CloseTriangles() {
    TView* base = FindSubView(FourChar("base"));
    if (!base) return;
    // The open triangles are gathered before one is closed, so that no view list is being walked
    // while SetDisclosed and ChangeSize run. An outer triangle comes before those nested in it.
    std::vector<TKorDisclosureTriangle*> open;
    std::function<void(TView*)> walk = [&](TView* v) {
        for (const auto& sub : v->GetSubViews()) {
            if (auto* t = dynamic_cast<TKorDisclosureTriangle*>(sub.get());
                t && t->IsDisclosed())
                open.push_back(t);
            walk(sub.get());
        }
    };
    walk(base);
    for (TKorDisclosureTriangle* t : open) {
        t->SetDisclosed(false, true);
        t->ChangeSize(false);
    }
}

void PalKor::MinSize() {
    if (IsCollapsed()) return;
    // The triangles close before the resize, so the stored collapsed size is applied last and
    // holds whatever ChangeSize did.
    CloseTriangles();
    Resize(fCollapsed.v, fCollapsed.h, IsShown());
    DesableHide();
}

void PalKor::MaxSize() {
    // Already expanded, the palette is neither moved nor given the keyboard.
    if (Height() == fExpanded.v && Width() == fExpanded.h) return;
    CloseTriangles();
    Resize(fExpanded.v, fExpanded.h, IsShown());
    // Expanded on the screen near its right or bottom edge, the palette moves to show whole (a
    // palette not yet placed for the screen is placed when it opens).
    if (IsOpen() && !fAdapt) {
        const LongRect f = GetFrame();
        const LongRect screen = framework::ScreenRectFor(f);
        // With a screen from 0 to 1024 and a palette 200 wide at left 900, the highest left is 824
        // and the palette moves there. For a palette wider than the screen, the inner max keeps
        // the upper bound from falling below the lower one, as std::clamp requires.
        const int32_t left =
            std::clamp(f.left, screen.left, std::max(screen.left, screen.right - Width()));
        const int32_t top =
            std::clamp(f.top, screen.top, std::max(screen.top, screen.bottom - Height()));
        if (left != f.left || top != f.top) Locate(top, left, false);
    }
    DesableHide();
    // Looked for after DesableHide, when the controls uncovered by the expansion are enabled
    // again.
    if (gPref && gPref->fPaletteFocus)
        if (TEditText* field = GetFirstBEditVal(this)) field->StartEdit();
}

void PalKor::SwapSize() {
    if (IsCollapsed())
        MaxSize();
    else
        MinSize();
}

void PalKor::Zoom(int16_t part) {
    // Both zoom parts toggle alike: the present size decides the direction, not the part.
    if (part != kInZoomIn && part != kInZoomOut) return;
    SwapSize();
    TEditText* field = GetFirstBEditVal(this);
    // MaxSize may just have started editing this field; targeting the drawing now would take the
    // keyboard away from it.
    if (field && field->IsEditing()) return;
    if (TKorDoc* doc = GetKorDoc()) {
        ui::CibleVueDessin(doc);
        return;
    }
    // A palette of no document: the drawing view of the front window, when it is a document
    // window.
    if (TWindow* front = TWindow::FrontWindow();
        front && front->GetClassSignature() == FourChar("bwin"))
        if (TView* view = front->FindSubView(FourChar("VKOR")); view && gDispatcher)
            gDispatcher->SetTarget(view);
}

LongRect PalKor::GetDynamicMoveBounds() const {
    const LongRect desktop = framework::DesktopRect();
    const LongRect structure = GetStructureFrame();
    const int32_t width = structure.right - structure.left;
    const int32_t height = structure.bottom - structure.top;
    // A side left at 0 means no limit was set for it, so 0 itself cannot be asked for as a limit.
    // With a palette 200 wide and a desktop starting at 0, the left bound becomes -180, which
    // leaves 20 pixels in view.
    LongRect bounds = fMoveBounds;
    if (bounds.top == 0) bounds.top = desktop.top;
    if (bounds.left == 0) bounds.left = desktop.left - 9 * width / 10;
    if (bounds.bottom == 0) bounds.bottom = desktop.bottom + 9 * height / 10;
    if (bounds.right == 0) bounds.right = desktop.right + 9 * width / 10;
    return bounds;
}

void PalKor::SetTitle(const std::string& title) {
    if (title == GetTitle()) return;
    TWindow::SetTitle(title);
}

void PalKor::AdaptToScreen() {
    // The flag is cleared but not tested here: a second call would shift the palette again, up to
    // the screen's right edge.
    fAdapt = false;
    const LongRect frame = GetFrame();
    const LongRect screen = framework::ScreenRectFor(frame);
    const int32_t width = screen.right - screen.left, height = screen.bottom - screen.top;
    const bool holds = frame.bottom <= screen.bottom && frame.right <= screen.right &&
                       frame.top >= screen.top && frame.left >= screen.left;
    if (width == 512 && height == 342 && holds) return;
    // The templates place the palettes on a screen 512 wide: moved with the right edge, and kept
    // whole on the screen (a wide palette placed for a narrow screen would hang off it).
    const int32_t left = std::clamp(frame.left + (width - 512), screen.left,
                                    std::max(screen.left, screen.right - Width()));
    const int32_t top =
        std::clamp(frame.top, screen.top, std::max(screen.top, screen.bottom - Height()));
    Locate(top, left, false);
}

void PalKor::Activate(bool) {
    if (QWidget* top = TopLevel()) top->update();
}

void PalKor::GoAwayByUser() {
    if (!IsClosable()) return;
    Close();
    // The preference windows are kept by their own owners.
    if (IsPrefWindow(GetIdentifier())) return;
    // Stays last, as no member should be used once the document has let the palette go.
    if (TKorDoc* doc = GetKorDoc()) doc->Fenetres().ForgetWindow(this);
}

TEditText* GetFirstBEditVal(TView* view) {
    if (!view) return nullptr;
    for (const auto& sub : view->GetSubViews()) {
        // A hidden view is skipped with everything inside it.
        if (!sub->IsShown()) continue;
        const int32_t s = sub->GetClassSignature();
        // The signature alone does not settle it: when the cast fails, the search goes on inside
        // that view.
        if (s == FourChar("bevl") || s == FourChar("edit"))
            if (auto* field = dynamic_cast<TEditText*>(sub.get())) return field;
        if (TEditText* found = GetFirstBEditVal(sub.get())) return found;
    }
    return nullptr;
}

void UpdatePalKor(TKorDoc* doc, int16_t id, uint32_t key) {
    // Without a document, or when it gives no palette of that id, nothing happens.
    if (TWindow* palette = doc ? doc->Fenetres().GetPal(id) : nullptr) UpdateValue(palette, key);
}

void InitUPalKor() {
    static bool done = false;
    if (done) return;
    TClassRegistry::RegisterClass("PalKor", FourChar("pkor"),
                                  [] { return std::unique_ptr<TView>(std::make_unique<PalKor>()); });
    done = true;
}
