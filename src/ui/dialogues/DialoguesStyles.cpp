// The dialogs of the three kinds of named styles of a document: a hatch style (1062), a text
// style (1045, with a live sample) and a dimension style (1044). They are reached from the style
// pop-ups (with Option), from the style pages of the preferences and when a style is added. They
// write into the style itself and take no undo snapshot; the hatch and text dialogs have the
// elements that use the style drawn again.

#include "ui/dialogues/DialoguesDessin.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"

#include "app/FenetresDocument.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Fontes.h"
#include "elements/drafting/Texte.h"
#include "foundation/Commandes.h"
#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/Hooks.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleHachure.h"
#include "model/lists/StyleTexte.h"
#include "model/lists/UniteListe.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TexteParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"

#include "platform/text/MacRoman.h"

#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

// Each dialog passes its own variable to both OuvreDialogue and PoseDialogue, so the three windows
// keep separate places.
EmplacementFenetre gStyleHachuEditLocation;
EmplacementFenetre gStyleTexteEditLocation;
EmplacementFenetre gStyleCotationEditLocation;

// The face bits and the font row of the text style being edited, read by the sample.
int16_t gPoliceFace = 0;
// Globals, because DrawTextSample2 receives only a control. EditStyleTexte loads both from the
// style before it binds the face boxes and the font pop-up straight to them, so a cancelled dialog
// leaves them changed but not the style.
EShort gPoliceIndex;

using framework::FourChar;

namespace {

using namespace cadre;

// The controls of each hatch kind.
const char* const kControlesHachures[] = {"staa", "angl", "stap", "pas_", "stad", "deca"};

// An identifier absent from the window is skipped, so callers can pass a whole list of controls
// without testing for each one.
void Montre(TWindow& window, const char* id, bool shown) {
    if (TView* v = window.FindSubView(CodeVue(id))) {
        v->Show(shown);
        v->Invalidate();
    }
}

// Each element of the base, in order.
template <class F> void PourChaqueElement(BaseDD& base, F f) {
    // The count is read once, so elements that f might add are not visited. Ids start at 1, and
    // each GetElem is matched by one Unlock, even when it gives null; f should not keep the
    // reference after it returns.
    const uint32_t n = base.GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        if (ElemBase* e = base.GetElem(id)) f(*e);
        base.Unlock();
    }
}

} // namespace

// The hatch-kind radios: the controls the chosen kind uses are shown, the others hidden.
void ActionSelType(void* control) {
    // Only the identifier and the window of the view are used, so EditStyleHachure can also call
    // this directly, with a radio or with the hidden 'patv' view, to set the first state. Any
    // other identifier leaves the controls as they are.
    auto* radio = static_cast<TView*>(control);
    TWindow* window = radio ? radio->GetWindow() : nullptr;
    if (!window) return;
    const uint32_t id = uint32_t(radio->GetIdentifier());
    if (id == FourChar("hach")) {
        for (const char* c : kControlesHachures)
            Montre(*window, c, true);
        Montre(*window, "bros", false);
    } else if (id == FourChar("ptrn")) {
        for (const char* c : kControlesHachures)
            Montre(*window, c, false);
        Montre(*window, "bros", true);
    } else if (id == FourChar("patv")) {
        // This kind uses neither the six line controls nor the brush, so both groups are hidden.
        for (const char* c : kControlesHachures)
            Montre(*window, c, false);
        Montre(*window, "bros", false);
    }
}

// A contour filled with that hatch style has its display lists made again.
void UpdateHacStyle(ElemBase* elem, void* styleId) {
    // styleId is the style's number carried in a pointer, not an address: it is cast back to an
    // integer and must not be dereferenced. The lists are only flagged as stale here; the caller
    // invalidates the views afterwards.
    if (!elem || elem->GetType() != Contour::kType) return;
    if (elem->GetBrosse() == uint32_t(reinterpret_cast<uintptr_t>(styleId)))
        elem->FlagON(ElemBase::kListeGLPerimee | ElemBase::kListeSectionPerimee);
}

// The sample of the text-style dialog in the font, face and sample size chosen, in the colour of
// the text settings.
void DrawTextSample2(void* control) {
    // Any view of the window will do as the control, since the sample field is looked up by
    // identifier. The face boxes and the font pop-up call this on a change, and EditStyleTexte
    // calls it once before the window comes up.
    auto* vue = static_cast<TView*>(control);
    TWindow* window = vue ? vue->GetWindow() : nullptr;
    TView* champ = window ? window->FindSubView(FourChar("text")) : nullptr;
    if (!champ) return;
    // The field gives up the keyboard, so that its text is stored.
    if (auto* edit = dynamic_cast<TEditText*>(champ); edit && edit->IsEditing())
        if (QWidget* peer = edit->GetPeer()) peer->clearFocus();
    // The family is set only when the font row gives a name (IndToName returns 0 on success);
    // otherwise the sample stays in Qt's default font. Font names are held in Mac Roman and must
    // become UTF-8 before they reach Qt.
    QFont police;
    std::string nom;
    if (gFontes && gFontes->IndToName(int16_t(gPoliceIndex), nom) == 0 && !nom.empty())
        police.setFamily(QString::fromStdString(platform::text::MacRomanToUtf8(nom)));
    // Only the values 1, 2 and 4 of the converted face are passed on to the QFont; other bits make
    // no difference to the sample, though the style still stores them.
    const int16_t face = ToStyleTexteSysteme(gPoliceFace);
    police.setBold(face & 1);
    police.setItalic(face & 2);
    police.setUnderline(face & 4);
    // Qt accepts only a point size above zero, so a zero or negative sample size leaves the
    // default one.
    if (gSampleTexteSize > 0) police.setPointSize(gSampleTexteSize);
    if (QWidget* peer = champ->GetPeer()) {
        // The palette is a copy, changed only when the document has text settings, and has to be
        // set back on the widget to take effect.
        QPalette palette = peer->palette();
        if (PreferenceDoc* prefs = ui::PreferencesDe(ui::DocumentDe(vue)))
            if (TexteParam* t = prefs->GetTexteParam()) {
                // The colour is packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0.
                const uint32_t c = uint32_t(t->fCouleur);
                palette.setColor(QPalette::Text,
                                 QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
            }
        peer->setPalette(palette);
        peer->setFont(police);
        peer->update();
    }
    champ->Invalidate();
}

// Texts and dimensions are laid out again.
void ActionSurTexte(ElemBase* elem) {
    // Dimensions are recognised by the low byte of their type alone, so 0x10C counts as one (0x10C
    // & 0xFF = 12). The element's style is not tested: texts and dimensions of other styles are
    // marked too.
    if (!elem) return;
    if (elem->GetType() == Texte::kType || (elem->GetType() & 0xFF) == 12) elem->Modified();
}

// The unit pop-up of the dimension-style dialog: its first items are the current unit; a unit
// chosen with Option opens that unit's dialog.
void ActionUniteStyle(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    if (!popup || popup->GetClassSignature() != FourChar("bpop")) return;
    const int16_t item = popup->GetValue();
    // The value 0 stands for the current unit, the same value EditStyleCotation gives the pop-up
    // for a style without a unit of its own. It is set only if another unit was chosen before.
    if (item == 1 || item == 2) {
        if (popup->GetValCur()) popup->SetVal(0);
    } else if (IsKorOptionKeyDown()) {
        if (Liste* liste = popup->GetListe()) {
            // The unit belongs to the list, so the list is unlocked only after the unit's dialog
            // has closed.
            if (ElemListe* unite = liste->GetElement(popup->GetVal()))
                unite->Edit(ui::DocumentDe(popup));
            liste->Unlock();
        }
    }
    popup->RestoreValue();
}

// The text-style pop-up of the dimension-style dialog: its first items make a new text style,
// which becomes the document's default text style; a style chosen with Option opens its dialog.
void ActionTextStyle(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    if (!popup || popup->GetClassSignature() != FourChar("bpop")) return;
    Liste* liste = popup->GetListe();
    TKorDoc* doc = ui::DocumentDe(popup);
    const int16_t item = popup->GetValue();
    if (item == 1 || item == 2) {
        // The new style and the new default are written at once, outside the dimension style, so
        // cancelling the dimension dialog afterwards does not take them back. Without a list the
        // id is 0, and the pop-up keeps its value.
        const uint32_t id = liste ? liste->DialAdd(doc) : 0;
        PreferenceDoc* prefs = ui::PreferencesDe(doc);
        if (TexteParam* t = prefs ? prefs->GetTexteParam() : nullptr) t->fStyle.Set(id ? id : 1);
        if (id) popup->SetVal(id);
    } else if (IsKorOptionKeyDown() && liste) {
        // The list is marked as changed only when the style's dialog reports a change. The unlock
        // follows in either case, because GetElement has already been called.
        if (ElemListe* style = liste->GetElement(popup->GetVal()); style && style->Edit(doc))
            liste->Modified(1);
        liste->Unlock();
    }
    popup->RestoreValue();
}

namespace {

// The controls are bound to the addresses of local copies, which must live until PoseDialogue
// returns. The style is written only after OK, so a cancel returns false with the style untouched.
bool EditStyleHachure(TKorDoc* doc, StyleHachure& style) {
    auto window = OuvreDialogue(kDialogueStyleHachure, doc, gStyleHachuEditLocation);
    if (!window) return false;
    std::string nom;
    style.GetName(nom);
    EVStr name;
    name.SetLimits(0, StyleHachure::kNameSize - 1);
    name.SetStr(nom);
    EAngle angle(style.GetAngle());
    ELBDD pas;
    // The spacing cannot be negative, while the offset below may go either way. Limits are set
    // before the value in both cases.
    pas.SetLimits(0, 2e20);
    pas.Set(style.GetEspacement());
    ELBDD decalage;
    decalage.SetLimits(-2e20, 2e20);
    decalage.Set(style.GetDecalage());
    EShort texture(style.GetTexture());
    EShort epaisseur(style.GetEpaisseur());
    EULong couleur(style.GetCouleur(nullptr, 1));
    EULong brosse(style.GetBrush());
    int32_t genre = style.GetKind();

    TWindow* w = window.get();
    IEdit(w, FourChar("name"), &name, nullptr);
    IEdit(w, FourChar("angl"), &angle, nullptr);
    IEdit(w, FourChar("pas_"), &pas, nullptr);
    IEdit(w, FourChar("deca"), &decalage, nullptr);
    IColor(w, FourChar("coul"), &couleur, nullptr, nullptr);
    ISelTx(w, FourChar("txtr"), &texture, nullptr, nullptr);
    ISelEp(w, FourChar("epai"), &epaisseur, nullptr, nullptr);
    ISelBr(w, FourChar("bros"), &brosse, nullptr, nullptr);
    IBRadio(w, FourChar("hach"), &genre, StyleHachure::kHachures, ActionSelType);
    IBRadio(w, FourChar("ptrn"), &genre, StyleHachure::kMotif, ActionSelType);
    TView* vectoriel = w->FindSubView(FourChar("patv"));
    if (vectoriel) vectoriel->Show(false);
    // A kind that is neither kHachures nor kMotif falls to 'patv'. ActionSelType is called by hand
    // so that the visible controls match the style's kind before the window comes up.
    const char* radio = genre == StyleHachure::kHachures ? "hach"
                        : genre == StyleHachure::kMotif  ? "ptrn"
                                                         : "patv";
    if (TView* r = w->FindSubView(CodeVue(radio))) {
        ActionSelType(r);
    } else if (vectoriel) {
        ActionSelType(vectoriel);
    } else {
        // With neither the radio nor 'patv' in the template there is no view to pass to
        // ActionSelType, so its 'patv' result is produced directly.
        for (const char* c : kControlesHachures)
            Montre(*w, c, false);
        Montre(*w, "bros", false);
    }
    if (!PoseDialogue(*window, gStyleHachuEditLocation)) return false;

    // Read before IHachure resets the style's values, so that the fallback below is the kind the
    // style had on entry. The brush, kind and name are not passed to IHachure and are set after
    // it.
    const uint8_t genreAvant = style.GetKind();
    style.IHachure(nullptr, angle.Get(), pas.Get(), decalage.Get(), int16_t(texture),
                   int16_t(epaisseur), uint32_t(couleur));
    style.SetBrush(uint32_t(brosse));
    // Only kinds 1 to 3 are stored: 2 is written as 2, while 0 or 4 puts back the previous kind.
    style.SetKind(genre >= 1 && genre <= 3 ? uint8_t(genre) : genreAvant);
    style.SetName(std::string(name.Text()));
    if (BaseDD* base = BaseDe(doc)) {
        // The id travels in the pointer argument of UpdateHacStyle, which turns it back into a
        // number.
        void* id = reinterpret_cast<void*>(uintptr_t(style.GetID()));
        PourChaqueElement(*base, [&](ElemBase& e) { UpdateHacStyle(&e, id); });
        base->Modified(1);
    }
    // This comes after the contours are flagged, so the redraw finds their lists marked stale.
    // Without a document the style is still changed, and only the redraw is skipped.
    if (doc)
        for (TKorView* vue : doc->Fenetres().GetKorViews())
            vue->InvalidateAll(true, true);
    return true;
}

bool EditStyleTexte(TKorDoc* doc, StyleTexte& style) {
    auto window = OuvreDialogue(kDialogueStyleTexte, doc, gStyleTexteEditLocation);
    if (!window) return false;
    // The font table must exist before the style's font name can be turned into a row, so it is
    // created here on first need.
    if (!gFontes) CreerFontes();
    gPoliceFace = style.GetFace();
    if (gFontes) gFontes->NameToInd(style.GetPoliceName(), &gPoliceIndex);
    std::string nom;
    style.GetName(nom);
    EVStr name;
    name.SetLimits(0, StyleTexte::kNameSize - 1);
    name.SetStr(nom);
    ELBDD hauteur;
    hauteur.SetLimits(0, 2e20);
    hauteur.Set(style.GetHauteurTexte());
    ELBDD interligne;
    interligne.SetLimits(0, 2e20);
    interligne.Set(style.GetInterligne());
    EReel rapport(style.GetLargeurSurHauteur());
    EShort encadrement(style.GetTypeEncadrement());
    EShort attache(style.GetAttachPt());

    TWindow* w = window.get();
    IEdit(w, FourChar("name"), &name, nullptr);
    IEdit(w, FourChar("haut"), &hauteur, nullptr);
    IEdit(w, FourChar("inte"), &interligne, nullptr);
    IEdit(w, FourChar("honl"), &rapport, nullptr);
    const char* faces[] = {"bold", "ital", "undr", "outl", "shad", "cond", "extd"};
    // The position in the array is the bit bound to the box, from 0 for 'bold' to 6 for 'extd'.
    // Reordering the names would tie the boxes to other face bits.
    for (int16_t bit = 0; bit < 7; ++bit)
        IBCheckBoxField(w, CodeVue(faces[bit]), &gPoliceFace, bit, 2, DrawTextSample2);
    IPopPolice(w, FourChar("pol1"), &gPoliceIndex, DrawTextSample2);
    // Frame and attach point are not offered here: their two variables are bound to no control, so
    // OK writes back the values read from the style.
    Cache(*w, FourChar("bord"));
    Cache(*w, FourChar("atch"));
    IEdit(w, FourChar("text"), &gSampleTexte, nullptr);
    // The first drawing needs gPoliceFace and gPoliceIndex already loaded from the style.
    if (TView* texte = w->FindSubView(FourChar("text"))) DrawTextSample2(texte);
    if (!PoseDialogue(*window, gStyleTexteEditLocation)) return false;

    style.SetHauteurTexte(hauteur.Get());
    style.SetInterligne(interligne.Get());
    style.SetLargeurSurHauteur(rapport.Get());
    style.SetFace(gPoliceFace);
    std::string police;
    // The style stores the font by name, not by row. If the row gives no name, the style keeps the
    // font it had.
    if (gFontes && gFontes->IndToName(int16_t(gPoliceIndex), police) == 0 && !police.empty())
        style.SetPoliceName(police);
    style.SetTypeEncadrement(int16_t(encadrement));
    style.SetAttachPt(int16_t(attache));
    style.SetName(std::string(name.Text()));
    if (BaseDD* base = BaseDe(doc)) {
        // Texts and dimensions are marked before the views are invalidated, so the redraw uses the
        // new style. A document with no element or no view needs no redraw.
        PourChaqueElement(*base, [](ElemBase& e) { ActionSurTexte(&e); });
        if (base->GetNbElem() > 0 && doc->Fenetres().GetKorView()) {
            for (TKorView* vue : doc->Fenetres().GetKorViews())
                vue->InvalidateAll(true, true);
            doc->PosterCommande(int16_t(cmd::kRedessiner));
        }
    }
    return true;
}

// Only the style is written: no element is marked and no view is invalidated here, so a caller
// that needs a redraw must act on the true result.
bool EditStyleCotation(TKorDoc* doc, StyleCotation& style) {
    auto window = OuvreDialogue(kDialogueStyleCotation, doc, gStyleCotationEditLocation);
    if (!window) return false;
    BaseDD* base = BaseDe(doc);
    std::string nom;
    style.GetName(nom);
    EVStr name;
    name.SetLimits(0, StyleCotation::kNameSize - 1);
    name.SetStr(nom);
    EShort ext1(style.GetExt1Type());
    EShort ext2(style.GetExt2Type());
    ELBDD extension;
    extension.SetLimits(-2e20, 2e20);
    extension.Set(style.GetExtVal());
    // A negative unit becomes 0, the current unit: -1 gives 0 and 3 stays 3. Converted directly,
    // -1 would become 4294967295, which matches no item.
    EULong unite(uint32_t(style.GetUnite() > 0 ? style.GetUnite() : 0));
    EULong styleTexte(style.GetStyleTexteIndex());
    struct Bascule {
        const char* id;
        uint16_t bit;
        unsigned char valeur;
    };
    Bascule bascules[] = {{"extl", StyleCotation::kLignesAttache, 0},
                          {"pert", StyleCotation::kTextePerpendiculaire, 0},
                          {"hort", StyleCotation::kHort, 0},
                          {"cumu", StyleCotation::kCumulee, 0},
                          {"exli", StyleCotation::kExli, 0},
                          {"nord", StyleCotation::kNord, 0},
                          {"ttop", StyleCotation::kTtop, 0}};

    TWindow* w = window.get();
    IEdit(w, FourChar("name"), &name, nullptr);
    IBExtCot(w, FourChar("ext1"), &ext1, -1, nullptr, nullptr);
    IBExtCot(w, FourChar("ext2"), &ext2, 1, nullptr, nullptr);
    IEdit(w, FourChar("extv"), &extension, nullptr);
    // The pop-up is given a bare pointer to this text, so the string is static to outlive the
    // call. It is refilled at each opening, before c_str() is taken.
    static std::string courante;
    courante = GetKorMessage(422);
    IPopMenu(w, FourChar("unit"), &unite, gPref ? gPref->GetUniteListe() : nullptr, 1,
             courante.c_str(), ActionUniteStyle, nullptr);
    IPopMenu(w, FourChar("styl"), &styleTexte, base ? base->GetListeStyleTxt() : nullptr, 1,
             gNewAsFirtsItem.c_str(), ActionTextStyle, nullptr);
    // The loop must go by reference: each box is bound to the address of valeur in the array, and
    // a copy would be gone before the dialog runs.
    for (Bascule& b : bascules) {
        b.valeur = style.Is(b.bit) ? 1 : 0;
        IBCheckBox(w, CodeVue(b.id), &b.valeur, nullptr);
    }
    if (!PoseDialogue(*window, gStyleCotationEditLocation)) return false;

    style.SetUnite(int16_t(uint32_t(unite)));
    style.SetStyleTexteIndex(uint32_t(styleTexte));
    style.SetExt1Type(int16_t(ext1));
    style.SetExt2Type(int16_t(ext2));
    style.SetExtVal(extension.Get());
    // Flags are written whether ticked or not, so clearing a box clears its flag in the style.
    for (const Bascule& b : bascules)
        style.SetFlag(b.bit, b.valeur);
    style.SetName(std::string(name.Text()));
    return true;
}

} // namespace

// The three edit functions are local to this file and are reached only through these pointers, so
// this must run before a style is edited.
void LaunchDialoguesStyles() {
    StyleHachure::gEditDialog = EditStyleHachure;
    StyleTexte::gEditDialog = EditStyleTexte;
    StyleCotation::gEditDialog = EditStyleCotation;
    MarkHook(Hook::kStyleHachureDialogue, true);
    MarkHook(Hook::kStyleTexteDialogue, true);
    MarkHook(Hook::kStyleCotationDialogue, true);
}
