// The dialogs of the dimensions: a linear dimension chain (1034) edits the one sub-dimension
// nearest the click that opened it; an angular dimension (1035) edits its angle. Both edit the
// attributes, the dimension style, the text, its position and the value; a dimension made from a
// construction history hides the value and the text position and offers to drop the history.

#include "ui/dialogues/DialoguesDessin.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/BValeurLiee.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"
#include "ui/palettes/ActionsPalettes.h"

#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "model/database/BaseDD.h"
#include "model/lists/SCotListe.h"
#include "model/lists/StyleCotation.h"
#include "model/services/Questions.h"
#include "platform/framework/TWindow.h"
#include "tools/commun/Fonction.h"

#include <string>

EmplacementFenetre gCotationLEditLocation;
EmplacementFenetre gCotationAEditLocation;

namespace {

using framework::FourChar;
using namespace cadre;

// Message: the dimension keeps its construction history.
constexpr int16_t kMessageHistoireGardee = 221;

// The linear dimension being edited: whether the value shown is cumulative (the distance from
// the chain's origin), the lengths of the sub-dimensions before the edited one, and the value.
bool gCumul = false;
double gCoteCumul = 0;
ELBDD* gValeurCotation = nullptr;

// The style of that identifier in the dimension-style list is cumulative.
bool StyleCumule(Liste* liste, uint32_t id) {
    auto* styles = dynamic_cast<SCotListe*>(liste);
    if (!styles || id == 0) return false;
    auto* style = dynamic_cast<StyleCotation*>(styles->GetElement(id));
    const bool cumul = style && style->Is(StyleCotation::kCumulee);
    styles->Unlock();
    return cumul;
}

} // namespace

// The 'nhst' box: the value and the text position are offered while the history is dropped.
void ActionCot_NoHist(void* control) {
    auto* box = static_cast<TView*>(control);
    TWindow* window = box ? box->GetWindow() : nullptr;
    auto* boite = dynamic_cast<TControl*>(box);
    if (!window || !boite) return;
    for (const char* id : {"valu", "ptxx", "ptxy", "ltxp"})
        if (TView* v = window->FindSubView(CodeVue(id))) {
            v->Show(boite->GetValue() != 0);
            v->Invalidate();
        }
}

// The style pop-up of the linear dimension dialog: its first items make a new style; a style
// chosen with Option opens its dialog. The value shown follows the chosen style's cumulative
// switch at once.
void ActionStyleCot(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    Liste* liste = popup ? popup->GetListe() : nullptr;
    if (!popup || !liste) return;
    TKorDoc* doc = ui::DocumentDe(popup);
    const int16_t item = popup->GetValue();
    auto* valeur = dynamic_cast<EULong*>(popup->GetValCur());
    if (item == 1 || item == 2) {
        if (const uint32_t id = liste->DialAdd(doc)) {
            if (valeur) valeur->Set(id);
            IPopMenu(popup, uint32_t(popup->GetIdentifier()), valeur, liste, 0,
                     gNewAsFirtsItem.c_str(), ActionStyleCot, nullptr);
        }
        liste->Unlock();
        return;
    }
    const uint32_t id = popup->GetVal();
    if (id == 0) return;
    if (IsKorOptionKeyDown()) {
        if (ElemListe* style = liste->GetElement(id); style && style->Edit(doc)) liste->Modified(1);
        liste->Unlock();
        popup->RestoreValue();
    }
    const bool cumul = StyleCumule(liste, id);
    if (cumul != gCumul && gValeurCotation) {
        TWindow* window = popup->GetWindow();
        // What is being typed counts.
        TView* champ = window ? window->FindSubView(FourChar("valu")) : nullptr;
        if (auto* lie = dynamic_cast<BValeurLiee*>(champ)) lie->StoreValue();
        const double v = gValeurCotation->Get();
        gValeurCotation->Set(cumul ? v + gCoteCumul : v - gCoteCumul);
        gCumul = cumul;
        if (window) UpdateValue(window, FourChar("valu"));
    }
    liste->Unlock();
}

uint8_t EditCotationL(CotationL& cotation, TKorDoc* doc) {
    const uint32_t n = cotation.GetNbSousCotL();
    if (n == 0) return 0;
    // The sub-dimension nearest the click that opened the dialog.
    uint32_t i = 1;
    if (doc)
        if (Fonction* f = doc->Outils().FonctionActive())
            i = cotation.ChercherSousCotLIndex(f->LastClickPt(), 1);
    if (i < 1 || i > n) i = 1;
    SousCotL sous = *cotation.GetSousCotL(i);
    BaseDD* base = BaseDe(doc);
    auto window = OuvreDialogue(kDialogueCotationL, doc, gCotationLEditLocation);
    if (!window) return 0;

    Attributs a(cotation);
    const int16_t style = cotation.GetStyleIndex();
    EULong styleId(style > 0 ? uint32_t(style) : 0);
    Liste* styles = base ? base->GetListeStyleCot() : nullptr;
    gCumul = StyleCumule(styles, uint32_t(styleId));
    gCoteCumul = 0;
    for (uint32_t k = 1; k < i; ++k)
        gCoteCumul += cotation.GetSousCotL(k)->fLongueur;
    ELBDD valeur;
    valeur.SetLimits(-2e20, 2e20);
    valeur.Set(sous.fLongueur + (gCumul ? gCoteCumul : 0));
    ELBDD decalageX;
    ELBDD decalageY;
    decalageX.SetLimits(-2e20, 2e20);
    decalageY.SetLimits(-2e20, 2e20);
    decalageX.Set(sous.fDecalage.x);
    decalageY.Set(sous.fDecalage.y);
    EVStr texte;
    texte.SetLimits(0, Cotation::kTailleTexte - 1);
    texte.SetStr(TexteCotation(sous.fTexte));
    unsigned char sansHistoire = 0;
    gValeurCotation = &valeur;

    IEdit(window.get(), FourChar("refe"), &a.reference, nullptr);
    IEdit(window.get(), FourChar("ptxx"), &decalageX, nullptr);
    IEdit(window.get(), FourChar("ptxy"), &decalageY, nullptr);
    IEdit(window.get(), FourChar("valu"), &valeur, nullptr);
    IEdit(window.get(), FourChar("text"), &texte, nullptr);
    a.Lier(*window, base, true); // the colour chooser too: a dimension has a colour of its own
    IPopMenu(window.get(), FourChar("styl"), &styleId, styles, 0, gNewAsFirtsItem.c_str(),
             ActionStyleCot, nullptr);
    if (cotation.HasHistorique()) {
        for (const char* id : {"valu", "ptxx", "ptxy", "ltxp"})
            Cache(*window, CodeVue(id));
        IBCheckBox(window.get(), FourChar("nhst"), &sansHistoire, ActionCot_NoHist);
    } else {
        Cache(*window, FourChar("nhst"));
    }
    const bool ok = PoseDialogue(*window, gCotationLEditLocation);
    gValeurCotation = nullptr;
    if (!ok) return 0;

    Reserve(doc);
    if (sansHistoire && base) cotation.EffaceHist(base->GetNOFonc());
    cotation.SetCouleur(a.couleur);
    cotation.SetCalque(a.calque);
    cotation.SetReference(int32_t(uint32_t(a.reference)));
    cotation.SetDrawingFlags(a.dessins);
    if (uint32_t(styleId) != 0) cotation.SetStyleIndex(int16_t(uint32_t(styleId)));
    const double longueur = valeur.Get() - (gCumul ? gCoteCumul : 0);
    const XVecteur2 decalage{decalageX.Get(), decalageY.Get()};
    const std::string t(texte.Text());
    cotation.Init3(i, longueur, sous.fLRappel, &decalage, t.c_str());
    cotation.Modified();
    cotation.CalculEncombrement();
    if (cotation.HasHistorique()) Question1(kMessageHistoireGardee, {});
    return 1;
}

uint8_t EditCotationA(CotationA& cotation, TKorDoc* doc) {
    BaseDD* base = BaseDe(doc);
    auto window = OuvreDialogue(kDialogueCotationA, doc, gCotationAEditLocation);
    if (!window) return 0;
    Attributs a(cotation);
    const int16_t style = cotation.GetStyleIndex();
    EULong styleId(style > 0 ? uint32_t(style) : 0);
    EAngle angle;
    angle.SetAngle(&cotation.GetAngle());
    ELBDD positionX;
    ELBDD positionY;
    positionX.SetLimits(-2e20, 2e20);
    positionY.SetLimits(-2e20, 2e20);
    positionX.Set(cotation.GetTextePos().x);
    positionY.Set(cotation.GetTextePos().y);
    EReel angleTexte(cotation.GetAngleTexte());
    EVStr texte;
    texte.SetLimits(0, Cotation::kTailleTexte - 1);
    texte.SetStr(cotation.GetTexte());
    unsigned char sansHistoire = 0;

    IEdit(window.get(), FourChar("refe"), &a.reference, nullptr);
    IEdit(window.get(), FourChar("ptxx"), &positionX, nullptr);
    IEdit(window.get(), FourChar("ptxy"), &positionY, nullptr);
    IEdit(window.get(), FourChar("valu"), &angle, nullptr);
    IEdit(window.get(), FourChar("text"), &texte, nullptr);
    IEdit(window.get(), FourChar("tang"), &angleTexte, nullptr);
    a.Lier(*window, base, true); // the colour chooser too: a dimension has a colour of its own
    IPopMenu(window.get(), FourChar("styl"), &styleId, base ? base->GetListeStyleCot() : nullptr, 0,
             gNewAsFirtsItem.c_str(), ActionAddStyleCotation, nullptr);
    if (cotation.HasHistorique()) {
        for (const char* id : {"valu", "ptxx", "ptxy", "ltxp"})
            Cache(*window, CodeVue(id));
        IBCheckBox(window.get(), FourChar("nhst"), &sansHistoire, ActionCot_NoHist);
    } else {
        Cache(*window, FourChar("nhst"));
    }
    if (!PoseDialogue(*window, gCotationAEditLocation)) return 0;

    Reserve(doc);
    if (sansHistoire && base) cotation.EffaceHist(base->GetNOFonc());
    cotation.SetCouleur(a.couleur);
    cotation.SetCalque(a.calque);
    cotation.SetReference(int32_t(uint32_t(a.reference)));
    cotation.SetDrawingFlags(a.dessins);
    if (uint32_t(styleId) != 0) cotation.SetStyleIndex(int16_t(uint32_t(styleId)));
    cotation.SetLRappels(cotation.GetLRappel1(), cotation.GetLRappel2());
    cotation.SetAngleTexte(angleTexte.Get());
    TAngle nouvel = cotation.GetAngle();
    nouvel.SetAngleDegres(angle.GetAngleDegres());
    cotation.SetAngle(nouvel);
    cotation.SeTextePos(XVecteur2{positionX.Get(), positionY.Get()});
    cotation.SetTexte(std::string(texte.Text()).c_str());
    cotation.Modified();
    cotation.CalculEncombrement();
    return 1;
}
