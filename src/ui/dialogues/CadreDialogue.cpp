#include "ui/dialogues/CadreDialogue.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "model/database/BaseDD.h"
#include "model/elements/Element3D.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <algorithm>

namespace cadre {

using framework::FourChar;

namespace {

void StockeChamps(TView& view) {
    if (auto* field = dynamic_cast<BEditVal*>(&view)) field->StoreValue();
    for (const auto& sub : view.GetSubViews())
        StockeChamps(*sub);
}

} // namespace

// The window of a dialog's template, placed where the dialog was last left (the first time,
// centred across the front window, a third of the way down); null when the template could not
// be made (nothing is changed then).
std::unique_ptr<TWindow> OuvreDialogue(int32_t templateId, TKorDoc* doc,
                                       const EmplacementFenetre& location) {
    std::unique_ptr<TWindow> window;
    try {
        window = TViewServer::NewTemplateWindow(templateId, doc);
    } catch (const FrameworkError&) {
        return nullptr;
    }
    if (!window) return nullptr;
    if (location.v != 0 || location.h != 0)
        window->Locate(location.v, location.h, false);
    else
        // Not left anywhere yet: over the document's window, as the program's other dialogs
        // open, not at the template's place in the screen's corner over the menu bar.
        window->Center(true, true, true);
    return window;
}

// Runs the window modally, keeps where it was left and closes it; true when 'okok' dismissed it.
// On 'okok' the text fields store what they show first (a field still being typed in).
// A text a field refuses (its message said why) keeps the dialog open, so that the user can type
// another or cancel.
bool PoseDialogue(TWindow& window, EmplacementFenetre& location) {
    TView::ViewId answer = FourChar("cncl");
    // The refusals counted when OK is pressed: a text refused as OK stores the fields (the
    // field being typed in) keeps the dialog up, its message having said why; one refused
    // before, as the user left its field, was answered then.
    uint32_t refusAuOK = BEditVal::gRefus;
    window.SetDismissObserver([&refusAuOK](TView::ViewId) { refusAuOK = BEditVal::gRefus; });
    for (;;) {
        refusAuOK = BEditVal::gRefus;
        try {
            answer = window.PoseModally();
        } catch (const FrameworkError&) {
            answer = FourChar("cncl");
        }
        if (answer != FourChar("okok")) break;
        StockeChamps(window);
        if (BEditVal::gRefus == refusAuOK) break;
    }
    window.SetDismissObserver(nullptr);
    location = {window.GetFrame().top, window.GetFrame().left};
    window.Close();
    return answer == FourChar("okok");
}

void Cache(TWindow& window, TView::ViewId id) {
    if (TView* view = window.FindSubView(id)) view->Show(false);
}

// "( a / b )" with both lengths in the document's length unit.
std::string UneLongueur(double a) {
    std::string ta;
    ELBDD::GetUnit()->NumToPouce(a, ta);
    return "( " + ta + " )";
}

std::string DeuxLongueurs(double a, double b) {
    std::string ta;
    std::string tb;
    ELBDD::GetUnit()->NumToPouce(a, ta);
    ELBDD::GetUnit()->NumToPouce(b, tb);
    return "( " + ta + " / " + tb + " )";
}

std::string AvecUnite(const std::string& mesures) {
    const std::string nom = OutilsDocument::NomUnite(ELBDD::GetUnit());
    const bool lettres = !nom.empty() && std::all_of(nom.begin(), nom.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return lettres ? mesures + " " + nom : mesures;
}

void AfficheInfo(TWindow& window, const std::string& text) {
    if (auto* info = dynamic_cast<TStaticText*>(window.FindSubView(FourChar("info"))))
        info->SetText(text, false);
}

// The attribute block shared by the element dialogs: copies of the element's values, bound to
// the controls of the window by identifier (a control the template lacks is left unbound).
Attributs::Attributs(ElemBase& elem) {
    // The element's own colour: the colour it is drawn in is the selection's while selected.
    couleur.Set(elem.GetCouleur(1));
    calque.Set(elem.GetCalque());
    reference.Set(uint32_t(elem.GetReference()));
    dessins = elem.GetDrawingFlag();
}

void Attributs::Lier(TWindow& window, BaseDD* base, bool couleurAussi) {
    // Without the colour, 'coul' is the caller's to bind (a text binds the text settings'
    // colour); it stays shown.
    if (couleurAussi) IColor(&window, FourChar("coul"), &couleur, nullptr, nullptr);
    IEdit(&window, FourChar("refe"), &reference, nullptr);
    IDrawingFlagList(&window, FourChar("DRAF"), &dessins,
                     base ? reinterpret_cast<Liste*>(base->GetDrawingListe()) : nullptr, nullptr);
    IPopMenu(&window, FourChar("lmnu"), &calque,
             base ? reinterpret_cast<Liste*>(base->GetListeCalque()) : nullptr, 0, kNoFirtsItem,
             nullptr, nullptr);
}

BaseDD* BaseDe(TKorDoc* doc) {
    return doc ? doc->GetBase() : nullptr;
}

void Reserve(TKorDoc* doc) {
    if (BaseDD* base = BaseDe(doc)) base->ReserveData();
}

} // namespace cadre
