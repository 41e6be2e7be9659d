// The dialog of a text element (1041): its wording in a text editor of several lines, colour,
// style, attach point and frame, layer, reference and drawings and, for a text without a
// construction history, its orientation, paragraph width and an optional height of its own.
// The colour and style controls are those of the text palette and act on the document's text
// settings while the dialog is up: the settings are put back afterwards, so that editing a text
// leaves the defaults of new texts as they were.

#include "ui/dialogues/DialoguesDessin.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"
#include "ui/palettes/ActionsPalettes.h"

#include "app/KorGlobals.h"
#include "app/TKorDoc.h"
#include "elements/drafting/Texte.h"
#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TAngle.h"
#include "model/database/BaseDD.h"
#include "model/lists/STxtListe.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TexteParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <string>

EmplacementFenetre gTexteEditLocation;

using framework::FourChar;

namespace {

// A wording cut to the length a text holds.
constexpr int16_t kMessageTexteCoupe = 1670;

} // namespace

// The 'hauf' box: the height is offered while the text keeps a height of its own.
void ActionHauteur(void* control) {
    auto* box = dynamic_cast<TControl*>(static_cast<TView*>(control));
    if (!box || box->GetIdentifier() != FourChar("hauf")) return;
    TWindow* window = box->GetWindow();
    if (TView* haut = window ? window->FindSubView(FourChar("haut")) : nullptr) {
        haut->Show(box->GetValue() != 0);
        haut->Invalidate();
    }
}

namespace {

using namespace cadre;

// The text settings' colour and style, put back whatever the dialog's end.
class ReglagesTexteGardes {
public:
    explicit ReglagesTexteGardes(TexteParam* t) : fReglages(t) {
        if (!t) return;
        fCouleur = uint32_t(t->fCouleur);
        fStyle = uint32_t(t->fStyle);
    }
    ~ReglagesTexteGardes() {
        if (!fReglages) return;
        fReglages->fCouleur.Set(fCouleur);
        fReglages->fStyle.Set(fStyle);
    }
    ReglagesTexteGardes(const ReglagesTexteGardes&) = delete;
    ReglagesTexteGardes& operator=(const ReglagesTexteGardes&) = delete;

private:
    TexteParam* fReglages;
    uint32_t fCouleur = 0;
    uint32_t fStyle = 0;
};

// The placeholders of the template give way to a text editor holding the wording, in the frame
// of 'BOR4' inset by 5.
TMLTEView* EditeurTexte(TWindow& window, const std::u16string& wording) {
    TView* base = window.FindSubView(FourChar("base"));
    TView* bord = window.FindSubView(FourChar("BOR4"));
    if (!base || !bord) return nullptr;
    LongRect cadre = bord->GetFrame();
    cadre.top += 5;
    cadre.left += 5;
    cadre.bottom -= 5;
    cadre.right -= 5;
    for (const char* id : {"ttxt", "SCL4", "vCL4"})
        Cache(window, CodeVue(id));
    if (TView* fra = bord->FindSubView(FourChar("FRA4"))) bord->RemoveSubView(fra);
    if (bord->GetSuperView() == base) base->RemoveSubView(bord);
    auto editeur = std::make_unique<TMLTEView>();
    editeur->SetIdentifier(FourChar("MLTE"));
    editeur->SetFrame(cadre, false);
    auto* ajoute = static_cast<TMLTEView*>(base->AddSubView(std::move(editeur)));
    ajoute->SetTextUtf8(QString::fromStdU16String(wording).toStdString(), false);
    return ajoute;
}

} // namespace

uint8_t EditTexte(Texte& texte, TKorDoc* doc) {
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    TexteParam* reglages = prefs ? prefs->GetTexteParam() : nullptr;
    BaseDD* base = BaseDe(doc);
    auto window = OuvreDialogue(kDialogueTexte, doc, gTexteEditLocation);
    if (!window) return 0;
    const ReglagesTexteGardes garde(reglages);
    if (reglages) {
        reglages->fCouleur.Set(texte.GetCouleur(1));
        reglages->fStyle.Set(texte.GetStyleIndex());
    }
    Attributs a(texte);
    EShort attache(texte.GetAttachPt());
    EShort encadrement(texte.GetEncadrement());
    EAngle orientation;
    {
        TAngle o;
        texte.GetOrientation(o);
        orientation.SetAngle(&o);
    }
    ELBDD largeur;
    largeur.SetLimits(0, 2e20);
    largeur.Set(texte.GetLargeurParagraphe());
    unsigned char hauteurPropre = texte.Is(Texte::kHauteurPropre) ? 1 : 0;
    ELBDD hauteur;
    hauteur.SetLimits(0, 2e20);
    hauteur.Set(texte.GetVecHauteur().Norme());

    const bool histoire = texte.HasHistorique();
    if (histoire) {
        for (const char* id : {"orie", "lart", "hauf", "haut", "sta3", "sta4"})
            Cache(*window, CodeVue(id));
    } else {
        IEdit(window.get(), FourChar("orie"), &orientation, nullptr);
        IEdit(window.get(), FourChar("lart"), &largeur, nullptr);
        IBCheckBox(window.get(), FourChar("hauf"), &hauteurPropre, ActionHauteur);
        IEdit(window.get(), FourChar("haut"), &hauteur, nullptr);
        if (!hauteurPropre) Cache(*window, FourChar("haut"));
    }
    TMLTEView* editeur = EditeurTexte(*window, texte.GetTexte());
    // A wording typed or pasted beyond what a text holds is cut, and the dialog says so.
    if (editeur) {
        TWindow* w = window.get();
        editeur->TexteCoupe = [w] {
            if (auto* mess = dynamic_cast<TStaticText*>(w->FindSubView(FourChar("mess"))))
                mess->SetText(
                    FormatQuestion(kMessageTexteCoupe, std::to_string(TMLTEView::kMaxUnits)), true);
        };
    }
    a.Lier(*window, base, false);
    if (reglages) {
        IColor(window.get(), FourChar("coul"), &reglages->fCouleur, DrawTextSample, nullptr);
        IPopMenu(window.get(), FourChar("styl"), &reglages->fStyle,
                 base ? base->GetListeStyleTxt() : nullptr, 1, gNewAsFirtsItem.c_str(),
                 ActionAddStyleTexte, nullptr);
    }
    IPopMenuAttach(window.get(), FourChar("atch"), &attache, nullptr, 0, kNoFirtsItem, nullptr,
                   nullptr);
    IPopMenu(window.get(), FourChar("enca"), &encadrement, nullptr, 0, kNoFirtsItem, nullptr,
             nullptr);
    if (!PoseDialogue(*window, gTexteEditLocation)) return 0;

    Reserve(doc);
    if (editeur) {
        std::u16string mots = QString::fromStdString(editeur->GetTextUtf8()).toStdU16String();
        mots.resize(TMLTEView::LongueurCoupee(mots, size_t(Texte::kTailleTexte - 1)));
        texte.SetTexte(mots);
    }
    if (reglages) texte.SetCouleur(uint32_t(reglages->fCouleur));
    texte.SetCalque(a.calque);
    texte.SetReference(int32_t(uint32_t(a.reference)));
    texte.SetDrawingFlags(a.dessins);
    texte.SetAttachPt(int16_t(attache));
    texte.SetEncadrement(int16_t(encadrement));
    if (reglages && uint32_t(reglages->fStyle) != 0)
        texte.SetStyleIndex(uint32_t(reglages->fStyle));
    if (!histoire) {
        TAngle o;
        orientation.GetAngle(&o);
        texte.SetOrientation(o);
        texte.SetLargeurParagraphe(largeur.Get());
    }
    if (hauteurPropre) {
        texte.FlagON(Texte::kHauteurPropre);
        if (hauteur.Get() != 0 && texte.GetVecHauteur().Norme() > 0) {
            XVecteur3 v = texte.GetVecHauteur();
            v.Normer(hauteur.Get());
            texte.SetVecHauteur(&v);
        }
    } else {
        texte.FlagOFF(Texte::kHauteurPropre);
    }
    texte.Modified();
    texte.CalculEncombrement();
    return 1;
}
