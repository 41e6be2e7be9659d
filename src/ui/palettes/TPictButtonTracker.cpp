/*
 * Runs one press of a picture button, from the palettes prepared at construction to the command
 * posted or the palette left open by DoIt. TrackMouse and HandleTrackContinue work on shared
 * state: the pending fCommande, where 0 means nothing to post, and fDetache, which tells whether
 * the option palette is torn off. While it is attached, Choisir sets the command from the pop-up;
 * once it is torn off, moves go to Feedback, which can hand back to Choisir.
 */
#include "ui/palettes/TPictButtonTracker.h"

#include "ui/controles/DocumentControle.h"
#include "ui/controles/TPictButtons.h"
#include "ui/palettes/PalKor.h"
#include "ui/palettes/TCmdOpenPalette.h"

#include "app/FenetresDocument.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TCommandKor.h"
#include "app/TKorDoc.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"

#include <QGuiApplication>

#include <cstdlib>
#include <functional>

using framework::FourChar;

namespace {

// The right and bottom edges are out, so two buttons side by side never both contain a point.
bool Contient(const LongRect& r, ViewPoint p) {
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

LongRect Agrandi(const LongRect& r, int32_t d) {
    return {r.top - d, r.left - d, r.bottom + d, r.right + d};
}

// The plain picture buttons of a view, depth first.
void Boutons(TView* view, std::vector<TPictButton*>& found) {
    for (const auto& sub : view->GetSubViews()) {
        // The cast alone would also accept classes derived from TPictButton; the signature has to
        // match as well.
        if (sub->GetClassSignature() == FourChar("pctb"))
            if (auto* b = dynamic_cast<TPictButton*>(sub.get())) found.push_back(b);
        Boutons(sub.get(), found);
    }
}

// A view's rectangle on the screen, from its window's frame and the frames of its superviews.
LongRect Ecran(const TView* view) {
    LongRect r{0, 0, view->Height(), view->Width()};
    // The loop leaves out the topmost view's own frame, and the window's frame is added once
    // below. A button at top 10, left 20 directly in a window at top 100, left 200 gives 110 and
    // 220.
    for (const TView* v = view; v && v->GetSuperView(); v = v->GetSuperView()) {
        const LongRect f = v->GetFrame();
        r.top += f.top;
        r.bottom += f.top;
        r.left += f.left;
        r.right += f.left;
    }
    if (const TWindow* window = view->GetWindow()) {
        const LongRect f = window->GetFrame();
        r.top += f.top;
        r.bottom += f.top;
        r.left += f.left;
        r.right += f.left;
    }
    return r;
}

ViewPoint Global(const TView* view, ViewPoint local) {
    const LongRect r = Ecran(view);
    return {r.top + local.v, r.left + local.h};
}

bool ControlDown() {
    return platform::events::IsKeyDown(platform::events::kKeyControl);
}

// Closes a palette window when the loop gets to it (the palette's own close box).
class TCmdFermerFenetre : public TCommand {
public:
    // The window travels as the command's context. The closing is posted because the tracker's
    // DoIt still reads fButton, which lives in that window, after HandleTrackEnd returns.
    explicit TCmdFermerFenetre(TWindow* window) : TCommand(31, window, false, false, nullptr) {}
    void DoIt() override {
        if (auto* window = dynamic_cast<TWindow*>(GetContext())) window->GoAwayByUser();
    }
};

} // namespace

// The command starts as the button's own, so a family button released before its pop-up opens
// posts that one.
TPictButtonTracker::TPictButtonTracker(TPictButton* button, ViewPoint press)
    : TTracker(400, button, false, false, nullptr, button, press), fButton(button),
      fCommande(button->GetCommand()), fOptionId(button->GetOptionPalette()),
      fEnfonceAuDebut(button->IsEnfonce()), fPress(press) {
    HandleTrackBegin();
}

TPictButtonTracker::~TPictButtonTracker() = default;

TKorDoc* TPictButtonTracker::Document() const {
    return ui::DocumentDe(fButton);
}

// Makes both palettes without opening them. The pop-up has its top-left corner on the button's;
// the option palette waits at 0, 0 until Feedback or DoIt locates it.
void TPictButtonTracker::HandleTrackBegin() {
    TKorDoc* doc = Document();
    if (fOptionId == 0 || !doc) return;
    const LongRect ecran = Ecran(fButton);
    fPopup = CreatePal(kCadrePopup, fOptionId, doc, {ecran.top, ecran.left});
    fOption = CreatePal(kCadrePalette, fOptionId, doc, {0, 0});
    if (fOption) fOption->InitPalKor(fOptionId);
    if (!fPopup || !fOption) {
        // Without its palettes the button is a plain one.
        fPopup.reset();
        fOption.reset();
        // From here on, 0 sends TrackMouse and HandleTrackContinue down the plain button's path.
        fOptionId = 0;
    }
}

// Both a move and a long hold lead here. fPopupOuvert is never cleared, so the pop-up opens at
// most once per press.
void TPictButtonTracker::OuvrirPopup() {
    if (fPopupOuvert || !fPopup) return;
    fPopupOuvert = true;
    fPopup->Open();
    fPopup->Show(true);
    fPopup->Update();
}

void TPictButtonTracker::TrackMouse(TrackPhase phase, ViewPoint, ViewPoint, ViewPoint next,
                                    bool moved) {
    const ViewPoint global = Global(fButton, next);
    if (fDetache) {
        // The release is left out: fDepot keeps the place of the last move, and DoIt drops the
        // palette there.
        if (phase != TrackPhase::kRelease && moved) Feedback(global);
        return;
    }
    const LongRect bouton{0, 0, fButton->Height(), fButton->Width()};
    const bool dessus = Contient(bouton, next);
    // The button's own tracking: arrows and diamonds take the picture of the side pressed.
    if (auto* multi = dynamic_cast<TPictMulti*>(fButton))
        multi->TrackPicture(phase, next, IsKorOptionKeyDown());
    if (fOptionId == 0) {
        const bool hilite = dessus && phase != TrackPhase::kRelease;
        fButton->Hilite(hilite);
        fButton->SetEnfonce(hilite);
        // Leaving the button clears the command and coming back restores it, so the last position
        // decides whether the release posts.
        fCommande = dessus ? fButton->GetCommand() : 0;
        return;
    }
    switch (phase) {
    case TrackPhase::kPress:
        fHiliteAvant = true;
        fButton->SetEnfonce(true);
        break;
    case TrackPhase::kMove:
        // The test is strict: 3 pixels from the press on either axis still waits, 4 opens the
        // pop-up, and the same move then makes a first choice.
        if (!fPopupOuvert && (std::abs(next.v - fPress.v) > kDistancePopup ||
                              std::abs(next.h - fPress.h) > kDistancePopup))
            OuvrirPopup();
        if (fPopupOuvert) Choisir(global);
        break;
    case TrackPhase::kRelease:
        // fHiliteAvant was set at the press, so the button stays pressed here; HandleTrackEnd puts
        // back the starting state when nothing was chosen.
        fButton->SetEnfonce(fHiliteAvant);
        break;
    }
}

void TPictButtonTracker::Choisir(ViewPoint global) {
    if (!fPopup) return;
    std::vector<TPictButton*> boutons;
    Boutons(fPopup.get(), boutons);
    TPictButton* choisi = nullptr;
    for (TPictButton* b : boutons) {
        // The first button found under the point wins; the others lose their highlight in the same
        // pass.
        const bool dessus = !choisi && Contient(Ecran(b), global);
        if (dessus) choisi = b;
        if (b->IsHilited() != dessus) b->Hilite(dessus);
    }
    fCommande = choisi ? choisi->GetCommand() : 0;
    const LongRect cadre = fPopup->GetFrame();
    const bool dedans = Contient(cadre, global);
    // For a pop-up frame from 100 to 200, the grown one runs from 90 to 210: at 205 nothing is
    // chosen and the pop-up stays, at 210 the palette is torn off.
    if (!dedans && Contient(Agrandi(cadre, kMarge), global)) {
        fCommande = 0;
        return;
    }
    if (dedans && choisi) return;
    // Out of the pop-up, or between its buttons: the option palette is torn off.
    fDetache = true;
    // Without this flag, a tear-off between two buttons would be undone at once by Feedback, the
    // mouse still being inside the pop-up.
    fJusteDetache = true;
    Feedback(global);
}

void TPictButtonTracker::Feedback(ViewPoint global) {
    if (!fOption || !fPopup) return;
    // The palette is centred on the mouse: 40 high and 60 wide with the mouse at 300, 500, it goes
    // to 280, 470.
    fDepot = {global.v - fOption->Height() / 2, global.h - fOption->Width() / 2};
    if (Contient(Agrandi(fPopup->GetFrame(), kMarge), global) && !fJusteDetache) {
        // Back near the pop-up: choosing again.
        fDetache = false;
        // fCommande is still 0 until the next move calls Choisir, so a release right now posts
        // nothing and keeps no palette.
        if (fOption->IsOpen()) fOption->Close();
        return;
    }
    if (fJusteDetache) {
        // The tear-off itself only records fDepot; the palette appears at the next move, provided
        // that move is outside the margin.
        fJusteDetache = false;
        return;
    }
    fOption->Locate(fDepot.v, fDepot.h, false);
    if (!fOption->IsOpen()) {
        if (TKorDoc* doc = Document()) fOption->SetOwner(doc->Fenetres().GetKorWin());
        fOption->Open();
    }
    fOption->Show(true);
}

// Each call counts for kContinueTicks, and moves do not restart the count. The repeat goes
// straight to the button and pauses while the mouse is off it, since fCommande is then 0; a
// release over the button still posts the command.
void TPictButtonTracker::HandleTrackContinue() {
    // A family button held still opens its pop-up.
    if (fOptionId != 0 && !fPopupOuvert && !fDetache &&
        ++fContinues * kContinueTicks >= kTicksPopup)
        OuvrirPopup();
    // The view buttons repeat while they are held.
    if (fOptionId == 0 && fCommande >= 3000 && fCommande <= 3022 && fButton->GetWindow())
        fButton->HandleMenuCommand(fCommande);
}

void TPictButtonTracker::HandleTrackEnd() {
    TKorDoc* doc = Document();
    TKorView* vue = doc ? doc->Fenetres().GetKorView() : nullptr;
    if (fPopup) fPopup->Close();
    if (fCommande != 0) {
        if (!doc || !vue) return;
        const CommandNumber n = fCommande;
        const bool page = n >= 32100 && n <= 32199;
        // These numbers and the preference pages leave the button's picture alone; another choice,
        // such as 32050, becomes its picture. 9999 is not posted either.
        if (n != 9999 && n != 9995 && n != 9994 && !page) fButton->SetPictureRsrcID(n, true);
        if (n != 9999) {
            ui::PosterCommande(doc, n);
            ui::CibleVueDessin(doc);
        }
        TWindow* window = fButton->GetWindow();
        if (window && window->GetClassSignature() != FourChar("bwin") && ControlDown() &&
            gDispatcher)
            gDispatcher->PostCommand(new TCmdFermerFenetre(window));
        vue->SendMouseMovedEvent();
        return;
    }
    if (fOption) fOption->Locate(fDepot.v, fDepot.h, false);
    // Nothing was chosen: the button goes back to its state before the press, also when a palette
    // was torn off.
    fButton->SetEnfonce(fEnfonceAuDebut);
    if (doc) {
        doc->Fenetres().MAJPictButton();
        if (vue) vue->SendMouseMovedEvent();
    }
}

void TPictButtonTracker::DoIt() {
    HandleTrackEnd();
    TKorDoc* doc = Document();
    if (fDetache && fOption && doc) {
        // The torn-off palette replaces an open palette of the same id.
        if (TWindow* ancienne = doc->Fenetres().GetPal(fOptionId)) {
            // The old palette goes before the new one is adopted, so that GetPal does not meet two
            // with the same id.
            ancienne->Close();
            doc->Fenetres().ForgetWindow(ancienne);
        }
        // The plain pointer is taken first, because fOption is empty once its palette is moved to
        // the document.
        PalKor* palette = fOption.get();
        palette->Locate(fDepot.v, fDepot.h, false);
        doc->Fenetres().AdoptWindow(std::move(fOption));
        palette->SetOwner(doc->Fenetres().GetKorWin());
        if (!palette->IsOpen()) palette->Open();
        palette->Show(true);
        palette->Update();
        doc->Fenetres().MAJPictButton();
    }
    // An adopted palette has already left fOption; otherwise the unused one is destroyed here.
    fOption.reset();
    fPopup.reset();
}
