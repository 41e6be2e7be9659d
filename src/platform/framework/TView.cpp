/*
 * Keeps a tree of views and a parallel tree of toolkit widgets in step. The view's own fields hold
 * the state; a peer is made late, when a view joins a superview that has one, and is then given
 * that state. Geometry and flag changes are stored first and passed to the peer if it exists, so a
 * tree can be built and read from a template without widgets. Locate and Resize go through the
 * virtual SetFrame, which lets a window place its top-level widget as well.
 */
#include "platform/framework/TView.h"

#include "platform/framework/TTracker.h"

#include <QPalette>
#include <QWidget>

TView::TView() = default;

TView::~TView() {
    // A press still followed in the view ends with it: its tracker would reach a freed view.
    TTracker::Abandon(this);
    // Subviews first, each deleting its own peer, then this view's peer (peers own no views).
    while (!fSubViews.empty())
        fSubViews.pop_back();
    // fPeer is a QPointer, so it is null here if the toolkit already deleted the widget with its
    // parent.
    if (fPeer) delete fPeer.data();
}

void TView::SetFrame(const LongRect& frame, bool invalidate) {
    fFrame = frame;
    PlacePeer();
    if (invalidate) Invalidate();
}

void TView::Locate(int32_t v, int32_t h, bool invalidate) {
    SetFrame({v, h, v + Height(), h + Width()}, invalidate);
}

void TView::Resize(int32_t height, int32_t width, bool invalidate) {
    SetFrame({fFrame.top, fFrame.left, fFrame.top + height, fFrame.left + width}, invalidate);
}

TWindow* TView::GetWindow() const {
    return fSuperView ? fSuperView->GetWindow() : nullptr;
}

TView* TView::AddSubView(std::unique_ptr<TView> view) {
    if (!view) return nullptr;
    TView* added = view.get();
    added->fSuperView = this;
    added->SetNextHandler(this);
    fSubViews.push_back(std::move(view));
    // The superview is set above because PlacePeer does nothing without one.
    if (fPeer) added->AttachPeer(fPeer);
    return added;
}

std::unique_ptr<TView> TView::RemoveSubView(TView* view) {
    for (auto it = fSubViews.begin(); it != fSubViews.end(); ++it) {
        if (it->get() != view) continue;
        // Ownership moves out before the erase, which would otherwise destroy the view.
        std::unique_ptr<TView> taken = std::move(*it);
        fSubViews.erase(it);
        taken->fSuperView = nullptr;
        taken->SetNextHandler(nullptr);
        // Without a parent, the peer is no longer deleted with the old superview's widget.
        if (taken->fPeer) taken->fPeer->setParent(nullptr);
        return taken;
    }
    return nullptr;
}

TView* TView::FindSubView(ViewId id) const {
    for (const auto& sub : fSubViews) {
        if (sub->GetIdentifier() == id) return sub.get();
        if (TView* found = sub->FindSubView(id)) return found;
    }
    return nullptr;
}

void TView::Show(bool shown) {
    fShown = shown;
    // A window has no superview, so only the flag changes; Open and Close show or hide its widget.
    if (fPeer && fSuperView) fPeer->setVisible(shown);
}

bool TView::IsVisible() const {
    for (const TView* v = this; v; v = v->fSuperView)
        if (!v->fShown) return false;
    return true;
}

void TView::SetEnable(bool enabled) {
    fEnabled = enabled;
    if (fPeer) fPeer->setEnabled(enabled);
}

void TView::ReadFields(const framework::TemplateView& fields) {
    fIdentifier = fields.id;
    fFrame = fields.frame;
    fShown = fields.Number("shown", 1) != 0;
    fEnabled = fields.Number("enabled", 1) != 0;
    fUserValue = fields.Number("user", 0);
    fHelpNumber = fields.Number("help", 0);
    fBackground = fields.Text("bg");
}

void TView::DoPostCreate(TEventHandler* document) {
    for (const auto& sub : fSubViews)
        sub->DoPostCreate(document);
}

void TView::AttachPeer(QWidget* parent) {
    if (!fPeer) fPeer = MakePeer(parent);
    SyncPeer();
    PlacePeer();
    for (const auto& sub : fSubViews)
        sub->AttachPeer(fPeer);
}

void TView::AdoptPeer(QWidget* peer) {
    fPeer = peer;
}

QWidget* TView::MakePeer(QWidget* parent) {
    return new QWidget(parent);
}

void TView::SyncPeer() {
    if (!fPeer) return;
    fPeer->setEnabled(fEnabled);
    // Text that does not start with # leaves the palette as it is.
    if (!fBackground.empty() && fBackground[0] == '#') {
        QPalette palette = fPeer->palette();
        palette.setColor(QPalette::Window, QColor(QString::fromStdString(fBackground)));
        fPeer->setPalette(palette);
        fPeer->setAutoFillBackground(true);
    }
}

void TView::PlacePeer() {
    if (!fPeer || !fSuperView) return;
    fPeer->setGeometry(fFrame.left, fFrame.top, Width(), Height());
    fPeer->setVisible(fShown);
}

void TView::Invalidate() {
    if (fPeer) fPeer->update();
}

LongRect TView::LocalToGlobal(const LongRect& local) const {
    LongRect r = local;
    // With the peer's origin at x 100, y 50, local {0, 0, 20, 30} becomes {50, 100, 70, 130};
    // without a peer the rectangle comes back unchanged.
    if (fPeer) {
        const QPoint origin = fPeer->mapToGlobal(QPoint(0, 0));
        r.top += origin.y();
        r.bottom += origin.y();
        r.left += origin.x();
        r.right += origin.x();
    }
    return r;
}

// The view passed in is not tested itself. A disabled or hidden view of another signature is still
// searched inside.
TView* FindFirstOfSignature(const TView* view, std::initializer_list<int32_t> signatures) {
    for (const auto& sub : view->GetSubViews()) {
        bool matches = false;
        for (int32_t s : signatures)
            matches = matches || sub->GetClassSignature() == s;
        if (matches) {
            if (sub->IsEnabled() && sub->IsShown()) return sub.get();
            continue;
        }
        if (TView* found = FindFirstOfSignature(sub.get(), signatures)) return found;
    }
    return nullptr;
}
