// What the document asks of its palettes, answered by the palettes: the palettes made, wired,
// opened, shown, hidden, closed and refreshed, the switch and perspective buttons, the work
// environment chosen by key.

#include "ui/palettes/PalettesDocumentUI.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/palettes/ActionsPalettes.h"
#include "ui/palettes/PalKor.h"
#include "ui/palettes/TCmdOpenPalette.h"
#include "ui/preferences/FenetresPreferences.h"
#include "ui/raccourcis/FeuilleRaccourcis.h"

#include "app/EtatsDocument.h"
#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"
#include "app/KorWindow.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/WindowParam.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TViewServer.h"

#include <algorithm>
#include <vector>

using framework::FourChar;

namespace {

// The palettes 31004 and 31005 leave alone: the tool palettes, the coordinates and the work
// plane.
bool Permanente(int32_t id) {
    // PalettesDe leaves these identifiers out, so showing, hiding and closing the palettes
    // together does not touch them.
    return id == 1001 || id == 1017 || id == 1002 || id == 1015;
}

// The coordinates palette placed by its template stands at the screen's top, over the document
// window's message line: it goes below that line (title bar included), or to the nearest free
// place that covers neither the line nor a palette shown.
void LaisseLaLigneDeMessage(PalKor& palette) {
    constexpr int32_t kTitre = 24, kEcart = 4;
    TKorDoc* doc = palette.GetKorDoc();
    TWindow* fenetre = doc ? doc->Fenetres().GetKorWin() : nullptr;
    TView* message = fenetre ? fenetre->FindSubView(FourChar("mess")) : nullptr;
    // Without a document window or its "mess" view there is no line to keep clear, and the palette
    // stays where its template put it.
    if (!message) return;
    // The window's title and menu bars and its message line.
    LongRect bandeau = message->LocalToGlobal({0, 0, message->Height(), message->Width()});
    bandeau.top = std::min(bandeau.top, fenetre->GetStructureFrame().top);
    const LongRect f = palette.GetFrame();
    // The frame does not include the title bar, so its 24 units are added above. With the band's
    // bottom at 80, a palette whose frame starts at 100 covers it, because its title starts at 76;
    // one at 104 just touches the band and is left alone.
    const bool couvre = f.top - kTitre < bandeau.bottom && f.bottom > bandeau.top &&
                        f.left < bandeau.right && f.right > bandeau.left;
    if (!couvre) return;
    // The wanted top leaves room for the title and a small gap: a band ending at 80 gives 80 + 24
    // + 4 = 108. The left side is kept, and PlaceLibre has the last word on both.
    const ViewPoint voulu{bandeau.bottom + kTitre + kEcart, f.left};
    const ViewPoint ou = PlaceLibre(palette, voulu, {bandeau});
    palette.Locate(ou.v, ou.h, false);
}

// The document's open palettes ('pkor'), and its application preference window.
std::vector<TWindow*> PalettesDe(TKorDoc* doc) {
    // The windows are gathered in a separate vector, so FermerPalettes does not close windows
    // while the list of all windows is being walked. The "PRFA" window is taken whatever its
    // document, as long as it is open.
    std::vector<TWindow*> found;
    for (TWindow* window : TWindow::AllWindows()) {
        if (!window->IsOpen()) continue;
        const bool prefApp = window->GetIdentifier() == FourChar("PRFA");
        const bool palette =
            window->GetDocument() == doc && window->GetClassSignature() == FourChar("pkor");
        if (prefApp || (palette && !Permanente(window->GetIdentifier()))) found.push_back(window);
    }
    return found;
}

// A saved palette place: every side given.
bool Placee(const LongRect* f) {
    // A single side at 0 is enough to count as not placed: top 100, left 0, bottom 300, right 200
    // is treated like no saved place at all.
    return f && f->top != 0 && f->left != 0 && f->bottom != 0 && f->right != 0;
}

// A palette at its first place leaves the document window's menu bar and message line and the
// palettes shown in view: it moves to the nearest place that covers none of them.
void PlaceLibreSousMessage(TKorDoc* doc, TWindow& palette) {
    // Without a visible message line the list stays empty, and PlaceLibre is still asked, for the
    // sake of the other palettes.
    std::vector<LongRect> eviter;
    TKorWin* fenetre = doc->Fenetres().GetKorWin();
    if (TView* message = fenetre ? fenetre->FindSubView(FourChar("mess")) : nullptr;
        message && message->IsShown()) {
        LongRect bandeau = message->LocalToGlobal({0, 0, message->Height(), message->Width()});
        bandeau.top = std::min(bandeau.top, fenetre->GetStructureFrame().top);
        eviter.push_back(bandeau);
    }
    const LongRect f = palette.GetFrame();
    // The search starts from the present position, and the palette is moved just when the answer
    // differs from it.
    const ViewPoint p = PlaceLibre(palette, {f.top, f.left}, eviter);
    if (p.v != f.top || p.h != f.left) palette.Locate(p.v, p.h, false);
}

class PalettesDocumentUI : public PalettesDocument {
public:
    // The caller owns the window returned. A template that does not yield a PalKor is handed back
    // without the set-up below. For a PalKor the identifier is set first, then IPalKor runs, then
    // InitPalKor with the same number.
    std::unique_ptr<TWindow> NouvellePalette(TKorDoc* doc, int16_t id) override {
        std::unique_ptr<TWindow> window = TViewServer::NewTemplateWindow(id, doc, "PalKor");
        auto* palette = dynamic_cast<PalKor*>(window.get());
        if (!palette) return window;
        palette->SetIdentifier(id);
        palette->IPalKor(true);
        palette->InitPalKor(id);
        return window;
    }

    void PalettePlacee(TWindow* window, bool placed) override {
        auto* palette = dynamic_cast<PalKor*>(window);
        if (!palette) return;
        // A palette with a given place keeps it and is no longer adapted to the screen. Otherwise
        // the adaptation comes first, and the coordinates palette is checked against the message
        // line afterwards, from the position it then has.
        if (placed) {
            palette->DesableHide();
            palette->SetAdaptToScreen(false);
        } else if (palette->GetAdaptToScreen()) {
            palette->AdaptToScreen();
        }
        if (!placed && palette->GetIdentifier() == FenetresDocument::kPalCoord)
            LaisseLaLigneDeMessage(*palette);
        palette->SwapSize();
        palette->SwapSize();
    }

    // Posts the opening form of the command. The leading :: is needed because this method has the
    // same name as the free function and would hide it.
    void PosterOuverturePalette(TKorDoc* doc, int32_t id, ViewPoint where, int16_t mode,
                                bool placeLibre, const std::vector<LongRect>& eviter) override {
        ::PosterOuverturePalette(doc, TCmdOpenPalette::kOuvrir, id, where, mode, placeLibre,
                                 eviter);
    }

    // A palette whose collapsed and expanded sizes are equal does not count as collapsed, even
    // when its state says so, since nothing of it is folded away.
    bool PaletteRepliee(const TWindow* window) override {
        const auto* palette = dynamic_cast<const PalKor*>(window);
        return palette && palette->IsCollapsed() &&
               !(palette->GetCollapsedSize() == palette->GetExpandedSize());
    }

    void UpdateFenetres(TKorDoc* doc) override {
        for (TWindow* window : TWindow::AllWindows())
            if (window->IsOpen() && window->GetDocument() == doc) UpdateValue(window, 0);
    }

    void RelierBase(TKorDoc* doc) override {
        if (!doc) return;
        // Open or not: a closed window may be shown again as it stands.
        for (TWindow* window : TWindow::AllWindows()) {
            if (window->GetDocument() != doc) continue;
            const int32_t id = window->GetIdentifier();
            // Preference windows are refilled by the function registered for the page they show,
            // or left alone if none is registered. Palettes are initialised again under their own
            // identifier. Other windows are skipped, including the value update that follows for
            // open ones.
            if (id == FourChar("PRF1") || id == FourChar("PRF2")) {
                // The page shown fills its controls again from the document.
                if (pref::RemplirPage remplir =
                        pref::PageEnregistree(pref::NumeroPageAffichee(window)))
                    remplir(doc, window);
            } else if (auto* palette = dynamic_cast<PalKor*>(window)) {
                palette->InitPalKor(int16_t(id));
            } else {
                continue;
            }
            if (window->IsOpen()) UpdateValue(window, 0);
        }
    }

    void OuvrirPalette(TKorDoc* doc, int16_t command) override {
        if (!doc) return;
        WindowParam* frames =
            doc->GetPreferences() ? doc->GetPreferences()->GetWindowParam() : nullptr;
        if (command == 31000) {
            doc->Etats().OuvrirPaletteOutils();
        } else if (command == 32235) {
            doc->Etats().OuvrirPaletteCoord();
        } else if (command == 32230) {
            const LongRect* saved = frames ? &frames->fCadres[WindowParam::kCadreGreen] : nullptr;
            // This must be read before CreatePalWin, since afterwards the palette exists in both
            // cases. A free place is looked for just when the palette is new and has no complete
            // saved place; one that already existed stays where the user has it.
            const bool nouvelle = doc->Fenetres().GetPal(1015) == nullptr;
            TWindow* palette = doc->Fenetres().CreatePalWin(1015, saved, false);
            if (nouvelle && palette && !Placee(saved)) PlaceLibreSousMessage(doc, *palette);
        } else if (command == 32126) {
            TWindow* window = doc->Fenetres().CreatePalWin(
                1068, frames ? &frames->fCadres[WindowParam::kCadreOpenGL] : nullptr, false);
            // Asked for on each opening, whether or not a saved frame was passed.
            if (auto* palette = dynamic_cast<PalKor*>(window)) palette->MaxSize();
        } else if (command == 320) {
            doc->Fenetres().CreatePalWin(1065, frames ? &frames->fCadres[WindowParam::kCadrePal1065] : nullptr,
                              false);
        }
    }

    void MontrerPalettes(TKorDoc* doc, bool shown) override {
        for (TWindow* window : PalettesDe(doc))
            window->Show(shown);
    }

    void FermerPalettes(TKorDoc* doc) override {
        for (TWindow* window : PalettesDe(doc)) {
            window->Close();
            // The "PRFA" window can belong to no document or to another one, so the document is
            // asked to forget just the windows that are its own.
            if (window->GetDocument() == doc && doc) doc->Fenetres().ForgetWindow(window);
        }
    }

    void SelectPage(TKorDoc* doc, int fenetre, int16_t page) override {
        pref::OuvrirPagePreference(doc, fenetre, page);
    }

    bool FenetrePrefOuverte(TKorDoc* doc, int fenetre) override {
        // Window number 1 means "PRF1"; every other number means "PRF2". The closing method below
        // uses the same rule.
        TWindow* window = pref::FenetrePreference(doc, FourChar(fenetre == 1 ? "PRF1" : "PRF2"));
        return window && window->IsOpen();
    }

    void FermerFenetrePref(TKorDoc* doc, int fenetre) override {
        TWindow* window = pref::FenetrePreference(doc, FourChar(fenetre == 1 ? "PRF1" : "PRF2"));
        // An open window leaves through GoAwayByUser, the way of a user's own closing, and not
        // through Close as the palettes do.
        if (window && window->IsOpen()) window->GoAwayByUser();
    }

    void SelectPageApp(int16_t page) override { pref::OuvrirPagePreference(nullptr, 0, page); }

    // Reaches both preference windows of the document, if open, and passes the ID on as the key to
    // update; the general refreshes above pass 0 instead.
    void UpdatePalPref(TKorDoc* doc, uint32_t id) override {
        for (TWindow* window : TWindow::AllWindows()) {
            const int32_t w = window->GetIdentifier();
            if (window->IsOpen() && window->GetDocument() == doc &&
                (w == FourChar("PRF1") || w == FourChar("PRF2")))
                UpdateValue(window, id);
        }
    }

    void UpdatePalKor(TKorDoc* doc, int16_t id, uint32_t key) override {
        // GetPal gives null for a palette the document does not have, and the refresh is then
        // dropped: nothing is created here.
        if (TWindow* palette = doc ? doc->Fenetres().GetPal(id) : nullptr) UpdateValue(palette, key);
    }

    void UpdatePictButtonState(TKorDoc* doc, uint32_t key, bool pressed) override {
        if (doc) doc->Fenetres().UpdatePictButtonState(int32_t(key), pressed);
    }

    void SetBoutonPers(TKorDoc* doc, int16_t command) override {
        TKorWin* window = doc ? doc->Fenetres().GetKorWin() : nullptr;
        if (auto* bouton =
                window ? dynamic_cast<TPictButton*>(window->FindSubView(FourChar("PERS"))) : nullptr)
            bouton->SetPictureRsrcID(command, true);
    }

    void SetCouleurMessage(TKorDoc* doc, bool warning) override {
        if (doc) doc->Fenetres().SetCouleurMessage(warning);
    }

    // Works through the "popg" pop-up of palette 1015, so the choice takes the same path as one
    // made there. Without that palette the key has no effect, as nothing here opens it.
    void SelectEnvironnement(TKorDoc* doc, int16_t item) override {
        TWindow* palette = doc ? doc->Fenetres().GetPal(1015) : nullptr;
        if (auto* popup = palette ? dynamic_cast<BPopMenu*>(palette->FindSubView(FourChar("popg")))
                                  : nullptr) {
            popup->RestoreValue();
            popup->SetValue(item, true);
        }
    }

    void OuvrirRaccourcis() override { DialShortCut(); }
};

// Has static storage, so the pointer handed over at installation stays valid after the installing
// function returns. It holds no data of its own: each method works from the document or window it
// is given.
PalettesDocumentUI gPalettesUI;

} // namespace

void InstallerPalettesDocument() {
    // Until this has run, calls made through gPalettesDocument do not reach the methods above, so
    // it belongs in the start-up, ahead of the first palette.
    gPalettesDocument.Install(&gPalettesUI);
}
