/*
 * Folds and unfolds a panel together with its window when a disclosure triangle is hit. The panel
 * is the view beside the triangle whose identifier is one higher. DoPostCreate measures the
 * unfolded panel and folds it if the triangle starts closed; DoEvent then passes later hits to
 * ChangeSize. ChangeSize resizes the window, hides or restores the controls, resizes the panel and
 * shifts what lies below it, relying on the size measured at the start.
 */
#include "ui/controles/TKorDisclosureTriangle.h"

#include "platform/framework/TWindow.h"

#include <QWidget>

#include <algorithm>

namespace {

// Resizes the window by delta pixels in height, with the views that fill its height.
void ResizeWindow(TWindow* window, int32_t delta) {
    if (!window || delta == 0) return;
    const LongRect frame = window->GetFrame();
    const int32_t oldHeight = frame.bottom - frame.top;
    // Must run before the window's frame changes, because views are recognised by having the old
    // height. With a height of 300 and a delta of -120, a view from top 0 of height 300 becomes
    // 180 high.
    for (const auto& sub : window->GetSubViews())
        if (sub->GetFrame().top == 0 && sub->Height() == oldHeight)
            sub->Resize(sub->Height() + delta, sub->Width(), true);
    window->SetFrame({frame.top, frame.left, frame.bottom + delta, frame.right}, true);
}

} // namespace

TView* TKorDisclosureTriangle::GetPanel() const {
    TView* super = GetSuperView();
    if (!super) return nullptr;
    const ViewId panelId = static_cast<ViewId>(static_cast<uint32_t>(GetIdentifier()) + 1u);
    return super->FindSubView(panelId);
}

void TKorDisclosureTriangle::DoPostCreate(TEventHandler* document) {
    TDisclosureTriangle::DoPostCreate(document);
    // The triangle's own size serves as a fallback while no panel is found; a panel's size
    // replaces it below.
    if (!fSizeKnown) {
        fUnfolded = {Height(), Width()};
        fSizeKnown = true;
    }
    if (TView* panel = GetPanel()) {
        // Measured before the fold, after which the height would read 0 and there would be nothing
        // to unfold to.
        fUnfolded = {panel->Height(), panel->Width()};
        if (!IsDisclosed()) ChangeSize(false);
    }
}

bool TKorDisclosureTriangle::DoEvent(int32_t eventNumber, TEventHandler* source,
                                     const void* event) {
    if (source == this && eventNumber == framework::kTriangleHit) ChangeSize(IsDisclosed());
    return TDisclosureTriangle::DoEvent(eventNumber, source, event);
}

void TKorDisclosureTriangle::ChangeSize(bool disclosed) {
    TView* panel = GetPanel();
    if (!panel || !panel->GetSuperView()) return;
    // Already in the state asked (a second fold would move the views twice).
    if ((panel->Height() == 0) == !disclosed && fUnfolded.v != 0) return;
    ViewPoint size = fUnfolded;
    int32_t delta = fUnfolded.v;
    if (!disclosed) {
        size.v = 0;
        delta = -fUnfolded.v;
    }
    TWindow* window = GetWindow();
    ResizeWindow(window, delta);
    const auto& inside = panel->GetSubViews();
    if (!inside.empty() && !inside.front()->GetSubViews().empty()) {
        TView* inner = inside.front()->GetSubViews().front().get();
        // The controls the panel's dialog had hidden stay hidden when it unfolds.
        if (!disclosed) {
            // Recorded before the loop below hides everything, when hidden controls can still be
            // told apart. The pointers are just compared, not followed.
            fCaches.clear();
            for (const auto& control : inner->GetSubViews())
                if (!control->IsShown()) fCaches.push_back(control.get());
        }
        for (const auto& control : inner->GetSubViews()) {
            const LongRect f = control->GetFrame();
            // Folding also pushes the controls 1000 pixels to the right, and unfolding brings them
            // back by the same amount, so the two must alternate.
            const int32_t dh = disclosed ? -1000 : 1000;
            const bool cache =
                std::find(fCaches.begin(), fCaches.end(), control.get()) != fCaches.end();
            control->Show(disclosed && !cache);
            control->SetFrame({f.top, f.left + dh, f.bottom, f.right + dh}, false);
        }
        inner->SetEnable(disclosed);
        inner->Show(disclosed);
    }
    const int32_t panelTop = panel->GetFrame().top;
    panel->Resize(size.v, size.h, true);
    for (const auto& sibling : panel->GetSuperView()->GetSubViews()) {
        const LongRect f = sibling->GetFrame();
        // Views starting at or above the panel's top stay put; those lower down move by the same
        // delta as the window, closing or reopening the gap.
        if (sibling.get() == panel || f.top <= panelTop) continue;
        sibling->SetFrame({f.top + delta, f.left, f.bottom + delta, f.right}, false);
    }
    if (window && window->GetPeer()) window->GetPeer()->update();
}
