#pragma once
// Views: rectangles of a window that draw and handle events, nested in a tree that the view
// owns (subviews are deleted with their superview). Each view has a toolkit peer, a widget made
// when the view joins a tree that has one, placed absolutely at the view's frame inside its
// superview's peer. Frames are in the superview's coordinates, top/left/bottom/right with
// exclusive bottom and right.

#include "platform/framework/FrameworkError.h"
#include "platform/framework/TEventHandler.h"
#include "platform/framework/ViewTemplate.h"
#include "platform/graphics/LongRect.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class TWindow;

class TView : public TEventHandler {
public:
    using ViewId = framework::ViewId;

    TView();
    ~TView() override;

    ViewId GetIdentifier() const { return fIdentifier; }
    void SetIdentifier(ViewId id) { fIdentifier = id; }
    // The signature the view's class was registered or made with ('bevl'), else its standard one.
    int32_t GetClassSignature() const {
        return fClassSignature ? fClassSignature : GetStandardSignature();
    }
    void SetClassSignature(int32_t signature) { fClassSignature = signature; }
    virtual int32_t GetStandardSignature() const { return framework::FourChar("view"); }
    const std::string& GetClassName() const { return fClassName; }
    void SetClassName(std::string name) { fClassName = std::move(name); }

    LongRect GetFrame() const { return fFrame; }
    virtual void SetFrame(const LongRect& frame, bool invalidate);
    void Locate(int32_t v, int32_t h, bool invalidate);
    void Resize(int32_t height, int32_t width, bool invalidate);
    int32_t Height() const { return fFrame.bottom - fFrame.top; }
    int32_t Width() const { return fFrame.right - fFrame.left; }

    TView* GetSuperView() const { return fSuperView; }
    // The window the view is in (the view itself for a window); null outside a window.
    virtual TWindow* GetWindow() const;
    // Adds the view (owned from now on) at the end of the subviews; its next handler becomes
    // this view; its peer is made when this view has one.
    TView* AddSubView(std::unique_ptr<TView> view);
    // Takes a subview out of the tree and hands it back (null when it is not a subview).
    std::unique_ptr<TView> RemoveSubView(TView* view);
    const std::vector<std::unique_ptr<TView>>& GetSubViews() const { return fSubViews; }
    // The first view of that id in the tree below, depth first (a subview's own subviews before
    // its next sibling); null when there is none.
    TView* FindSubView(ViewId id) const;

    void Show(bool shown);
    bool IsShown() const { return fShown; }
    // Shown, and so are all its superviews.
    bool IsVisible() const;
    virtual void SetEnable(bool enabled);
    bool IsEnabled() const { return fEnabled; }
    int32_t GetUserValue() const { return fUserValue; }
    void SetUserValue(int32_t value) { fUserValue = value; }
    int32_t GetHelpNumber() const { return fHelpNumber; }
    void SetHelpNumber(int32_t number) { fHelpNumber = number; }

    // The template's attributes common to every view: shown, enabled, user, help, bg.
    virtual void ReadFields(const framework::TemplateView& fields);
    // After the whole tree is made, depth first (the view, then its subviews).
    virtual void DoPostCreate(TEventHandler* document);

    // The peer (null before the view joins a tree with a peer).
    QWidget* GetPeer() const { return fPeer; }
    // Makes the peer as a child of that widget, then the subviews' peers.
    void AttachPeer(QWidget* parent);
    // Redraws the peer.
    void Invalidate();

    // Global coordinates of a local point (the view's top-left is 0,0).
    LongRect LocalToGlobal(const LongRect& local) const;

protected:
    // The view's own widget (a plain one for a view); made as a child of parent.
    virtual QWidget* MakePeer(QWidget* parent);
    // Copies the view's state into its peer (after the peer is made).
    virtual void SyncPeer();
    // Places an existing peer at the frame and sets its visibility.
    void PlacePeer();
    void AdoptPeer(QWidget* peer); // for windows, whose peer is made by themselves

private:
    ViewId fIdentifier = 0;
    int32_t fClassSignature = 0;
    std::string fClassName;
    LongRect fFrame;
    TView* fSuperView = nullptr;
    std::vector<std::unique_ptr<TView>> fSubViews;
    QPointer<QWidget> fPeer;
    bool fShown = true;
    bool fEnabled = true;
    int32_t fUserValue = 0;
    int32_t fHelpNumber = 0;
    std::string fBackground;
};

// The first enabled and shown view of one of these signatures in the tree below, depth first;
// a disabled or hidden view of such a signature is skipped without searching inside it.
TView* FindFirstOfSignature(const TView* view, std::initializer_list<int32_t> signatures);
