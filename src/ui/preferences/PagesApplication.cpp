// The pages of the application preference window: colours and interface, library references
// and saving, DWG and DXF exchange, imports. They edit the application preferences, which are
// written to the preference file when the application quits.

#include "ui/preferences/PagesPreferences.h"

#include "ui/controles/LiaisonControles.h"
#include "ui/preferences/FenetresPreferences.h"

#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "model/database/BaseDD.h"
#include "model/settings/DWGDXFParam.h"
#include "model/settings/ImportParam.h"
#include "model/settings/PreferenceApp.h"

#include "platform/framework/TWindow.h"

using framework::FourChar;

namespace {

// Binds the controls of the application's preference pages directly to the fields of gPref and of
// its exchange and import settings. Each fill operation first checks that the settings and the
// window exist, takes the page view through Page, then ties controls to fields by identifier. The
// document argument goes unused, as these settings belong to the application. The background
// colour alone has an action, ActionBGColor, which carries the new value into the front document.
constexpr uint32_t Id(const char (&s)[5]) {
    return uint32_t(FourChar(s));
}

// Searching from the page view keeps the look-up within the page's own controls. When no page view
// is found the window itself is searched, so the caller never gets null for a valid window.
TView* Page(TWindow* fenetre) {
    TView* page = pref::PageAffichee(fenetre);
    return page ? page : fenetre;
}

// The export version chosen last (item index, for the whole run; 1 at start).
EShort& VersionExport() {
    // A static, so its address stays valid for the pop-up bound to it each time the page is shown,
    // and the choice lasts until the application quits.
    static EShort version(1);
    return version;
}

} // namespace

// Does nothing when the front window belongs to no TKorDoc. The colour is copied into the
// document's base, which is why the base is marked as modified; other open documents keep theirs.
void ActionBGColor(void*) {
    TWindow* front = TWindow::FrontWindow();
    auto* doc = front ? dynamic_cast<TKorDoc*>(front->GetDocument()) : nullptr;
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    if (!base || !gPref) return;
    base->SetCouleurFond(uint32_t(gPref->fCouleurFond));
    base->Modified(1);
    doc->Vues().Redessiner(2);
}

void SelectPalPrefCoul(TKorDoc*, TWindow* fenetre) {
    if (!gPref || !fenetre) return;
    TView* page = Page(fenetre);
    // Hidden when the page has such a view; its absence is no error.
    if (TView* navi = TrouveVue(page, Id("navi"))) navi->Show(false);
    IBCheckBox(page, Id("ispb"), &gPref->fBoutonsCouleur, nullptr);
    IBCheckBox(page, Id("orgr"), &gPref->fRedessinPlan, nullptr);
    IBCheckBox(page, Id("dbcp"), &gPref->fPaletteBouton, nullptr);
    IBCheckBox(page, Id("pafo"), &gPref->fPaletteFocus, nullptr);
    IBCheckBox(page, Id("iopt"), &gPref->fOption, nullptr);
    IBCheckBox(page, Id("beep"), &gPref->fSonSelection, nullptr);
    IBCheckBox(page, Id("nobp"), &gPref->fSilence, nullptr);
    IBCheckBox(page, Id("palo"), &gPref->fPalettes, nullptr);
    IEdit(page, Id("flus"), &gPref->fDelaiRafraichissement, nullptr);
    IEdit(page, Id("kbar"), &gPref->fDelaiKbArret, nullptr);
    IColor(page, Id("coul"), &gPref->fCouleurFond, ActionBGColor, nullptr);
    IColor(page, Id("wpcl"), &gPref->fCouleurPlan, nullptr, nullptr);
    IColor(page, Id("slcl"), &gPref->fCouleurSelection, nullptr, nullptr);
    IColor(page, Id("cbox"), &gPref->fCouleurBoite, nullptr, nullptr);
    IColor(page, Id("cret"), &gPref->fCouleurCurseur, nullptr, nullptr);
}

void SelectPalPrefLib(TKorDoc*, TWindow* fenetre) {
    if (!gPref || !fenetre) return;
    TView* page = Page(fenetre);
    // Three buttons share one field, each with its own value: choosing 'abso' stores 2 in
    // fModeBiblio. The 2D group works the same way on a separate field, so the two choices are
    // independent.
    IBRadio(page, Id("appl"), &gPref->fModeBiblio, 0, nullptr);
    IBRadio(page, Id("file"), &gPref->fModeBiblio, 1, nullptr);
    IBRadio(page, Id("abso"), &gPref->fModeBiblio, 2, nullptr);
    IBRadio(page, Id("app2"), &gPref->fModeBiblio2D, 0, nullptr);
    IBRadio(page, Id("fil2"), &gPref->fModeBiblio2D, 1, nullptr);
    IBRadio(page, Id("abs2"), &gPref->fModeBiblio2D, 2, nullptr);
    IBCheckBox(page, Id("csav"), &gPref->fSauveCompacte, nullptr);
    IBCheckBox(page, Id("asav"), &gPref->fSauveAuto, nullptr);
}

void SelectPalPrefDWGDXF(TKorDoc*, TWindow* fenetre) {
    DWGDXFParam* d = gPref ? gPref->GetDWGDXFParam() : nullptr;
    if (!d || !fenetre) return;
    TView* page = Page(fenetre);
    IEdit(page, Id("iprm"), &d->fFacteurImport, nullptr);
    IBRadio(page, Id("metr"), &d->fUnites, 1, nullptr);
    IBRadio(page, Id("engl"), &d->fUnites, 2, nullptr);
    IBRadio(page, Id("auto"), &d->fUnites, 3, nullptr);
    // Bound to the value kept for the run, not to a field of d like the controls above.
    IPopMenu(page, Id("exvr"), &VersionExport(), nullptr, 0, nullptr, nullptr, nullptr);
}

void SelectPalPrefImport(TKorDoc*, TWindow* fenetre) {
    ImportParam* im = gPref ? gPref->GetImportParam() : nullptr;
    if (!im || !fenetre) return;
    TView* page = Page(fenetre);
    // The order is that of im->fTypes: 'line' is tied to element 0 and 'open' to element 8.
    // Inserting an identifier in the middle would shift the meaning of the settings after it.
    static constexpr uint32_t kTypes[] = {Id("line"), Id("circ"), Id("text"),
                                          Id("cota"), Id("acce"), Id("huis"),
                                          Id("area"), Id("bloc"), Id("open")};
    // Stops at the shorter of the two arrays, so a difference in length leaves a box unbound
    // rather than reaching past the end of fTypes.
    for (size_t i = 0; i < std::size(kTypes) && i < std::size(im->fTypes); ++i)
        IBCheckBox(page, kTypes[i], &im->fTypes[i], nullptr);
    IEdit(page, Id("rapp"), &im->fRapport, nullptr);
    // The fonts given to the texts and to the dimensions that an import makes.
    IPopPolice(page, Id("pol1"), &im->fPolice1, nullptr);
    IPopPolice(page, Id("pol2"), &im->fPolice2, nullptr);
}
