#pragma once
// The document window and the view that fills its content. The window is made from template
// 1000 for a document; its content view lays its subviews out again when the window is
// resized (the drawing view and the message line grow with the window, the scroll bars, the
// coordinates strip and the bottom-bar buttons follow its bottom and right edges). Closing the
// last window of a document closes the document, with its save question.

#include "platform/framework/TWindow.h"

#include <string>

class TKorDoc;
class TKorView;

class TKorWin : public TWindow {
public:
    // Message line colours (16-bit RGB as 0xRRGGBB of their high bytes).
    static constexpr uint32_t kMessageNormal = 0xFFFFAA;
    static constexpr uint32_t kMessageWarning = 0xFFBBBB;

    TKorWin();
    ~TKorWin() override;

    int32_t GetStandardSignature() const override { return framework::FourChar("bwin"); }
    void DoPostCreate(TEventHandler* document) override;
    void SetFrame(const LongRect& frame, bool invalidate) override;
    void GoAwayByUser() override;
    // Activated: the document's palettes show and this becomes its current window. Deactivated
    // for a window of another document: the document's palettes hide.
    void Activate(bool active) override;

    // The window's document when it is a drawing document; null otherwise.
    TKorDoc* GetKorDoc() const;
    // The drawing view 'VKOR'; null when the template has none.
    TKorView* GetKorView() const;

    // The text (Mac Roman) in the message line 'mess', drawn at once.
    void AfficheMessage(const std::string& text);
    // The message line's background: the warning colour or the normal one.
    void SetCouleurMessage(bool warning);

    // The template is drawn for a 512 x 342 screen: the window grows by the difference of the
    // screen's size, within the room the screen leaves below and right of it (never smaller
    // than it is). Nothing when the screen is that size and holds the window.
    void AdaptToScreen();

    // The content's size changed under the window (the user resized it): the frame follows.
    void ContentResized(int32_t height, int32_t width);

    // The zoomed frame: the room of the window's screen, with its left edge moved right by the
    // width of the document's tool palette (1001, 1017 for a layout) and twice the window's
    // left border, so that the zoomed window leaves the palette uncovered.
    LongRect GetStandardStateFrame() const;
    // The window's own drag limits in global coordinates; a side at 0 is not set.
    void SetMoveBounds(const LongRect& bounds) { fMoveBounds = bounds; }
    // The rectangle the window (its border included) stays in when dragged: its own limits,
    // each side at 0 taken from the desktop: the desktop's top; nine tenths of the window's
    // width beyond the desktop's left and right, nine tenths of its height below its bottom.
    // So a tenth of the window always stays on the desktop, and its top never goes above it.
    LongRect GetDynamicMoveBounds() const;
    // Moves the window by count times the offset, then shrinks it when needed so that it fits
    // the main screen (resized with invalidation). New document windows are staggered so.
    void SimpleStagger(int32_t offsetV, int32_t offsetH, int32_t count);
    // The system moved the window (the user dragged it): the frame follows.
    void WindowMoved();
    // Back within the move bounds when the window was left beyond them (once its place has
    // settled: framework::kMoveSettleMs).
    void KeepWithinMoveBounds();
    // The system zoomed the window (maximised it): it takes the standard state frame instead.
    void WindowZoomed();

private:
    QObject* fResizeWatch = nullptr;
    QObject* fTopWatch = nullptr;
    LongRect fMoveBounds{0, 0, 0, 0};
};

class TKorWinView : public TView {
public:
    // Lays the subviews out for the change of size (see the class comment).
    void SetFrame(const LongRect& frame, bool invalidate) override;
};

// Registers TKorWin and TKorWinView with the class registry, and the message-line writer.
void InitUWinKor();
// The libraries' notices (MessageLine.h) go to the front document's message line (the journal
// without one); and back to the journal alone.
void InstallMessageLineWriter();
void ResetMessageLineWriterHook();
