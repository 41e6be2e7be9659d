// Where the document's palettes and preference windows are, kept in its window settings: recorded
// before the document is written and with its preferences, applied again when the preferences
// are restored, and the recorded palettes opened again with the document's views.

#include "app/FenetresDocument.h"

#include "app/PalettesDocument.h"
#include "app/TApplicationKor.h"
#include "app/TKorDoc.h"

#include "foundation/FourCC.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/WindowParam.h"

#include "platform/framework/TWindow.h"

namespace {

// One zero coordinate is enough to count as not recorded: a frame with top 0, left 100, bottom
// 300, right 400 is skipped by both the restore and the reopening.
bool Vide(const LongRect& r) {
    return r.top == 0 || r.left == 0 || r.bottom == 0 || r.right == 0;
}

// The fixed windows of the window settings: palettes by their id, preference windows by theirs.
struct Fixe {
    // A value above 0xFFFF is a four-character window identifier, a smaller one a palette id;
    // SetPalPrefsKor picks its lookup by this.
    int32_t id;
    // Index into WindowParam::fCadres.
    int cadre;
};
// Read only when recording: RestoreGlobalsPrefsKor names the windows it places one by one, so a
// line added here does not by itself bring a window back to its place.
const Fixe kFixes[] = {
    {1015, WindowParam::kCadreGreen},        {1002, WindowParam::kCadreCoordonnees},
    {1068, WindowParam::kCadreOpenGL},       {int32_t(FourCC("PRF1")), WindowParam::kCadrePrefDoc1},
    {int32_t(FourCC("PRF2")), WindowParam::kCadrePrefDoc2}, {1065, WindowParam::kCadrePal1065},
    {1073, WindowParam::kCadreRaccourcis},
};

// The snap buttons and their switches.
struct BoutonSnap {
    uint32_t bouton;
    // Index into PrefSnap::fSwitch; any non-zero switch shows its button pressed in.
    int switchNumero;
};
const BoutonSnap kBoutonsSnap[] = {
    {FourCC("HIST"), PrefSnap::kHist},          {FourCC("SNAP"), PrefSnap::kSnap},
    {FourCC("SNPK"), PrefSnap::kSnapExtremite}, {FourCC("SNPI"), PrefSnap::kSnapGreen1},
    {FourCC("SNPY"), PrefSnap::kSnapGreen2},    {FourCC("SNPX"), PrefSnap::kSnapX},
    {FourCC("SNPO"), PrefSnap::kSnapO},         {FourCC("SNPP"), PrefSnap::kSnapP},
    {FourCC("SNPL"), PrefSnap::kSnapL},         {FourCC("SNPZ"), PrefSnap::kSnapZ},
    {FourCC("SNPV"), PrefSnap::kSnapV},
};

} // namespace

// FichiersDocument::DoWrite calls this just before writing the native data, so the frames recorded
// are those of the moment of saving.
void FenetresDocument::SetPalPrefsKor() {
    PreferenceDoc* prefs = fDoc.GetPreferences();
    WindowParam* windows = prefs ? prefs->GetWindowParam() : nullptr;
    if (!windows) return;
    // Only windows found below are recorded, so without this a palette closed since the last
    // recording would keep its old frame and RouvrirPalettes would open it again.
    windows->Reset();
    // A layout's tool palette has its own id, 1017, but shares the slot of palette 1001; the
    // restore makes the same choice.
    if (TWindow* tools = GetPal(fDoc.IsLayout() ? 1017 : kPalOutils))
        windows->fCadres[WindowParam::kCadrePal1001] = tools->GetFrame();
    // 'PRF1' is 0x50524631, above 0xFFFF, and is looked up among the document's windows; 1015 is
    // looked up among the palettes.
    for (const Fixe& f : kFixes)
        if (TWindow* w = f.id > 0xFFFF ? GetWindowByIdentifier(f.id) : GetPal(f.id);
            w && w->IsOpen())
            windows->fCadres[f.cadre] = w->GetFrame();
    const TApplicationKor* app = dynamic_cast<TApplicationKor*>(gApplication);
    // This preference window is found through the application, not the document, so its frame also
    // goes into the application's preferences.
    if (TWindow* prefa = app ? app->GetWindowByIdentifier(int32_t(FourCC("PRFA"))) : nullptr;
        prefa && prefa->IsOpen()) {
        windows->fCadres[WindowParam::kCadrePrefApp] = prefa->GetFrame();
        if (gPref) gPref->fCadreFenetre = prefa->GetFrame();
    }
    // kPalID, fCadresPal and fEtatsPal share the index i, which RouvrirPalettes uses again to
    // match a frame to its palette.
    for (int i = 0; i < WindowParam::kNbPal; ++i)
        if (TWindow* palette = GetPal(WindowParam::kPalID[i])) {
            windows->fCadresPal[i] = palette->GetFrame();
            windows->fEtatsPal[i] = gPalettesDocument->PaletteRepliee(palette) ? 1 : 0;
        }
}

void FenetresDocument::SaveGlobalsPrefsKor() {
    // Must come before the write, or the file would hold the places recorded earlier.
    SetPalPrefsKor();
    if (PreferenceDoc* prefs = fDoc.GetPreferences()) prefs->SaveDocumentPrefs(fDoc.PreferenceFile());
}

void FenetresDocument::RestoreGlobalsPrefsKor() {
    PreferenceDoc* prefs = fDoc.GetPreferences();
    if (!prefs) return;
    // Nothing is opened here: a window that is not found stays null and is passed over by place.
    TWindow* tools = GetPal(fDoc.IsLayout() ? 1017 : kPalOutils);
    TWindow* coordonnees = GetPal(kPalCoord);
    TWindow* plan = GetPal(1015);
    TWindow* openGL = GetPal(1068);
    TWindow* pref1 = GetWindowByIdentifier(int32_t(FourCC("PRF1")));
    TWindow* pref2 = GetWindowByIdentifier(int32_t(FourCC("PRF2")));
    const TApplicationKor* app = dynamic_cast<TApplicationKor*>(gApplication);
    TWindow* prefa = app ? app->GetWindowByIdentifier(int32_t(FourCC("PRFA"))) : nullptr;
    prefs->RestoreDocumentPrefs(fDoc.PreferenceFile());
    // Asked for after the read, so the frames applied below are the restored ones.
    WindowParam* windows = prefs->GetWindowParam();
    if (windows) {
        // A stored frame may hold any four numbers: its size is taken in 64 bits and kept only
        // when it is one a window can have, and the window ends wholly on a screen.
        const auto place = [&](TWindow* w, int cadre, bool taille) {
            const LongRect& f = windows->fCadres[cadre];
            if (!w || Vide(f)) return;
            // A top of -2000000000 with a bottom of 2000000000 gives a height of 4000000000, too
            // large for 32 bits; here it is simply above INT16_MAX and refused.
            int64_t hauteur = int64_t(f.bottom) - f.top, largeur = int64_t(f.right) - f.left;
            if (!taille || hauteur <= 0 || largeur <= 0 || hauteur > INT16_MAX ||
                largeur > INT16_MAX) {
                // One bad dimension replaces both, so the window keeps its present size whole and
                // only its corner comes from the settings.
                hauteur = w->Height();
                largeur = w->Width();
            }
            const LongRect r =
                framework::PlaceOnScreen(f.top, f.left, int32_t(hauteur), int32_t(largeur));
            if (taille)
                w->SetFrame(r, true);
            else
                w->Locate(r.top, r.left, true);
        };
        place(tools, WindowParam::kCadrePal1001, true);
        place(coordonnees, WindowParam::kCadreCoordonnees, true);
        place(pref1, WindowParam::kCadrePrefDoc1, true);
        place(pref2, WindowParam::kCadrePrefDoc2, true);
        place(prefa, WindowParam::kCadrePrefApp, true);
        // These two palettes are only moved: their recorded size is ignored.
        place(plan, WindowParam::kCadreGreen, false);
        place(openGL, WindowParam::kCadreOpenGL, false);
    }
    if (prefa) gPalettesDocument->UpdatePalPref(&fDoc, 0);
    gPalettesDocument->UpdateFenetres(&fDoc);
    // Done even without window settings, since the switches come from the restored snap
    // preferences.
    if (PrefSnap* snap = prefs->GetPrefSnap())
        for (const BoutonSnap& b : kBoutonsSnap)
            UpdatePictButtonState(int32_t(b.bouton), snap->fSwitch[b.switchNumero] != 0);
}

void FenetresDocument::RouvrirPalettes() {
    PreferenceDoc* prefs = fDoc.GetPreferences();
    WindowParam* windows = prefs ? prefs->GetWindowParam() : nullptr;
    if (!windows || !gPref || !gPref->fPalettes) return;
    for (int i = 0; i < WindowParam::kNbPal; ++i) {
        const LongRect& f = windows->fCadresPal[i];
        if (Vide(f)) continue;
        // Only the top-left corner and the folded state are handed over here, not the recorded
        // size.
        gPalettesDocument->PosterOuverturePalette(&fDoc, WindowParam::kPalID[i], {f.top, f.left},
                                                  windows->fEtatsPal[i], false);
    }
}
