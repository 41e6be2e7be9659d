/*
 * Gives the picture buttons their shared behaviour through one stateless object that the framework
 * calls back. A press either starts a tracker or, as a double-click, posts commands or palette
 * openings to the button's document. What a double-click does depends on the window holding the
 * button: drawing window, preference window or palette. The installer only registers the object.
 */
#include "ui/palettes/ComportementBoutons.h"

#include "ui/controles/DocumentControle.h"
#include "ui/controles/TPictButtons.h"
#include "ui/palettes/TCmdOpenPalette.h"
#include "ui/palettes/TPictButtonTracker.h"

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "model/settings/PreferenceApp.h"
#include "tools/commun/Fonction.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"

#include <memory>
#include <string>

using framework::FourChar;

namespace {

bool IsPrefWindow(int32_t id) {
    return id == FourChar("PRF1") || id == FourChar("PRF2") || id == FourChar("PRFA");
}

// What the palettes add to every picture button.
class Comportement : public framework::PictButtonBehaviour {
public:
    void PostCreate(TPictButton& button) override {
        button.SetOptionPicture(OptionPicture(button.GetPictureRsrcID()));
    }

    // Both paths answer true: the press is dealt with here.
    bool MouseDown(TPictButton& button, ViewPoint point,
                   const framework::MouseDown& down) override {
        TWindow* window = button.GetWindow();
        TKorDoc* doc = ui::DocumentDe(&button);
        // The place where the palettes opened from this button appear: below the window.
        ViewPoint ancre{0, 0};
        if (window) {
            const LongRect frame = window->GetFrame();
            // The vertical coordinate comes first. With a window top at 100, a height of 60 and a
            // button of 20, the palettes appear at 180, one unit right of the window's left edge.
            ancre = {frame.top + window->Height() + button.Height(), frame.left + 1};
            if (doc) doc->Fenetres().SetPositionPalette(ancre);
        }
        // Exactly two: a third quick click is tracked as an ordinary press.
        if (down.clickCount == 2) {
            DoubleClick(button, window, doc, ancre);
            return true;
        }
        TTracker::Start(std::make_unique<TPictButtonTracker>(&button, point));
        return true;
    }

    std::string HelpTag(const TPictButton& button) const override {
        const int32_t n = button.GetHelpNumber();
        // An empty place of a palette stands for no command: it has no tag.
        if (n == 0) return {};
        // The command's name first, then its first prompt (what to click when it is chosen);
        // a button that is no command (a list page's) has its prompt alone.
        std::string prompt = Fonction::GetTexte(uint32_t(n), 0);
        if (prompt == "?") prompt.clear();
        const std::string name = platform::text::Utf8ToMacRoman(table_commandes::Nom(n));
        if (name.empty()) return prompt.empty() ? "?" : prompt;
        return prompt.empty() ? name : name + "\n" + prompt;
    }

    bool InvertPressed() const override { return !gPref || gPref->fBoutonsCouleur != 0; }

private:
    static void DoubleClick(TPictButton& button, TWindow* window, TKorDoc* doc, ViewPoint ancre) {
        if (!window || !doc) return;
        const int32_t id = window->GetIdentifier();
        const int32_t command = button.GetCommand();
        if (window->GetClassSignature() == FourChar("bwin")) {
            // The button's command is posted first and its companion after it: 31025 posts 31025,
            // then 32102. Other buttons of the drawing window do nothing on a double-click.
            int32_t then = 0;
            if (command == 31025 || command == 31026) then = 32102;
            if (command == 31027) then = 32101;
            if (command == 31039) then = 31040;
            if (then == 0) return;
            ui::PosterCommande(doc, command);
            ui::PosterCommande(doc, then);
            return;
        }
        if (IsPrefWindow(id)) return;
        // The preference matters only for palette 1015, and counts as on without preferences. When
        // it is off, 1015 is resized like the remaining palettes instead of opening the button's
        // own.
        const bool dbcp = !gPref || gPref->fPaletteBouton != 0;
        if (id == 1001 || id == 1017 || (id == 1015 && dbcp)) {
            PosterOuverturePalette(doc, TCmdOpenPalette::kOuvrir, button.GetOptionPalette(), ancre,
                                   TCmdOpenPalette::kDeplie);
            return;
        }
        PosterOuverturePalette(doc, TCmdOpenPalette::kRetailler, id, ancre,
                               TCmdOpenPalette::kBascule);
    }
};

// Registered by address, so it must live as long as the buttons do; hence a static object.
Comportement gComportement;

} // namespace

void InstallerComportementBoutons() {
    framework::SetPictButtonBehaviour(&gComportement);
}
