// The dialog of a selection of several elements (1040): the attributes of the first selected
// element, each with an apply box; only the ticked attributes are written, to the selected
// elements, to the openings of the selected blocks and to the door frames of those openings as
// chosen. Changing a value ticks its box by itself. The saved drawings are set with a list of
// three states per drawing: in, out, or left as each element has it.

#include "ui/dialogues/DialoguesDessin.h"

#include "ui/controles/BCheckBox.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorDrawingFlagList.h"
#include "ui/dialogues/CadreDialogue.h"
#include "ui/palettes/ActionsPalettes.h"

#include "app/KorGlobals.h"
#include "app/TKorDoc.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cotation.h"
#include "elements/drafting/Texte.h"
#include "foundation/DFlag.h"
#include "foundation/EValue.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/settings/CotaParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TexteParam.h"
#include "platform/framework/TWindow.h"

EmplacementFenetre gBaseDDEditLocation;

using framework::FourChar;

// What the dialog of a selection writes to one element: the ticked attributes and the drawing
// rows that are not left unchanged.
struct EditAllP {
    unsigned char fCouleurOui = 0;
    unsigned char fCalqueOui = 0;
    unsigned char fReferenceOui = 0;
    unsigned char fStyleTexteOui = 0;
    unsigned char fStyleCotationOui = 0;
    unsigned char fHachureOui = 0;
    unsigned char fTextureOui = 0;
    unsigned char fEpaisseurOui = 0;
    unsigned char fElements = 1;
    unsigned char fOuvertures = 1;
    unsigned char fHuisseries = 1;
    unsigned char fTransparenceOui = 0;
    unsigned char fSansHistoire = 0;
    EULong fCouleur;
    EULong fCalque;
    ELong fReference;
    int32_t fReferenceInitiale = 0;
    DFlag fDessins;
    DFlag fDessinsGardes;
    EULong fStyleTexte;
    EULong fStyleCotation;
    EULong fHachure;
    EShort fTexture;
    EShort fEpaisseur;
    unsigned char fTransparence = 0;

    BaseDD* fBase = nullptr;

    EditAllP(ElemBase& premier, BaseDD* base, PreferenceDoc* prefs);
    void SetElem(ElemBase* elem);
    // The ticked attributes written to every child regenerated after its parents, at any depth.
    void SetProthese(ElemBase* elem);
};

namespace {

using namespace cadre;

constexpr uint32_t kTypeBloc = 1;
constexpr uint32_t kTypeHuisserie = 5;

// The record of the dialog that is up, for the callbacks.
EditAllP* gEditAllP = nullptr;

// The apply box that a change of each value control ticks.
struct BoiteAuto {
    const char* valeur;
    const char* boite;
};
constexpr BoiteAuto kBoitesAuto[] = {{"coul", "bcou"}, {"lmnu", "bcal"}, {"refe", "bref"},
                                     {"tsty", "btxt"}, {"csty", "bcot"}, {"hsty", "bbrs"},
                                     {"txtr", "btxr"}, {"epai", "bepa"}, {"tran", "btra"}};

} // namespace

EditAllP::EditAllP(ElemBase& premier, BaseDD* base, PreferenceDoc* prefs) : fBase(base) {
    // Every row left as each element has it until the drawing list says otherwise.
    for (uint32_t rang = 1; rang <= DFlag::kCount; ++rang)
        fDessinsGardes.SetON(rang);
    fCouleur.Set(premier.GetCouleur(1));
    fCalque.Set(premier.GetCalque());
    fReference.Set(premier.GetReference());
    fReferenceInitiale = premier.GetReference();
    fStyleTexte.Set(prefs && prefs->GetTexteParam() ? uint32_t(prefs->GetTexteParam()->fStyle)
                                                    : 1u);
    fStyleCotation.Set(prefs && prefs->GetCotaParam() ? uint32_t(prefs->GetCotaParam()->fStyle)
                                                      : 1u);
    fHachure.Set(premier.GetBrosse());
    fTexture.Set(premier.GetTexture());
    fEpaisseur.Set(premier.GetEpaisseur());
    fTransparence = premier.Is(ElemBase::kTransparent) ? 1 : 0;
}

void EditAllP::SetElem(ElemBase* elem) {
    if (!elem) return;
    if (fSansHistoire && fBase) elem->EffaceHist(fBase->GetNOFonc());
    if (fCouleurOui) elem->SetCouleur(fCouleur);
    if (fCalqueOui) elem->SetCalque(fCalque);
    if (fReferenceOui) elem->SetReference(int32_t(fReference));
    if (fTransparenceOui && elem->GetType() == kTypeBloc)
        elem->SetFlag(ElemBase::kTransparent, fTransparence);
    if (DListe* dessins = fBase ? fBase->GetDrawingListe() : nullptr) {
        const bool verrouillee = dessins->IsLocked();
        const uint32_t n = std::min<uint32_t>(dessins->GetNbElemTrier(), DFlag::kCount);
        for (uint32_t rang = 1; rang <= n; ++rang) {
            if (fDessinsGardes.IsOn(rang)) continue;
            ElemListe* d = dessins->GetElementTrier(rang);
            if (!d) continue;
            elem->SetDrawingFlag(uint16_t(d->GetID()), fDessins.IsOn(rang) ? 1 : 0);
        }
        if (!verrouillee) dessins->Unlock();
    }
    if (fHachureOui) elem->SetBrosse(fHachure);
    if (fTextureOui) elem->SetTexture(int16_t(fTexture));
    if (fEpaisseurOui) elem->SetEpaisseur(int16_t(fEpaisseur));
    if (fStyleTexteOui && elem->GetType() == Texte::kType) {
        static_cast<Texte*>(elem)->SetStyleIndex(uint32_t(fStyleTexte));
        elem->Modified();
    }
    if (fStyleCotationOui && (elem->GetType() & 0xFF) == 12)
        if (auto* c = dynamic_cast<Cotation*>(elem)) {
            c->SetStyleIndex(int16_t(uint32_t(fStyleCotation)));
            elem->Modified();
        }
}

void EditAllP::SetProthese(ElemBase* elem) {
    for (ElemBase* e = elem->GetFirstEnfant(); e; e = elem->GetNextEnfant(e)) {
        SetProthese(e);
        if (e->Is(ElemBase::kFaceDependante)) SetElem(e);
    }
}

// A value changed: its apply box is ticked.
void ActionAutoCheckSelection(void* control) {
    auto* vue = static_cast<TView*>(control);
    TWindow* window = vue ? vue->GetWindow() : nullptr;
    if (!window) return;
    // A text field calls back whenever it gives up the keyboard: only a changed reference
    // counts as a change.
    if (uint32_t(vue->GetIdentifier()) == FourChar("refe") && gEditAllP &&
        int32_t(gEditAllP->fReference) == gEditAllP->fReferenceInitiale)
        return;
    for (const BoiteAuto& b : kBoitesAuto) {
        if (uint32_t(vue->GetIdentifier()) != CodeVue(b.valeur)) continue;
        if (auto* boite = dynamic_cast<BCheckBox*>(window->FindSubView(CodeVue(b.boite)));
            boite && boite->GetValue() == 0) {
            boite->SetValue(1, true);
            boite->StoreValue();
        }
    }
}

void ActionAddStyleTexte2(void* popup) {
    ActionAutoCheckSelection(popup);
    ActionAddStyleTexte(popup);
}

void ActionAddStyleCotation2(void* popup) {
    ActionAutoCheckSelection(popup);
    ActionAddStyleCotation(popup);
}

void ActionAddHachure2(void* popup) {
    ActionAutoCheckSelection(popup);
    ActionAddHachure(popup);
}

// The classes of elements chosen changed: the drawing rows are counted again over them.
void ActionCheck(void* control) {
    auto* vue = static_cast<TView*>(control);
    TWindow* window = vue ? vue->GetWindow() : nullptr;
    auto* liste = window
                      ? dynamic_cast<TKorDrawingFlagList2*>(window->FindSubView(FourChar("DRAF")))
                      : nullptr;
    if (!liste || !gEditAllP) return;
    liste->ResetDrawing(&gEditAllP->fElements, &gEditAllP->fOuvertures, &gEditAllP->fHuisseries);
    liste->Invalidate();
}

uint8_t EditSelection(BaseDD& base, TKorDoc* doc) {
    // The first selected element, in the order of the base.
    ElemBase* premier = nullptr;
    const uint32_t n = base.GetNbElem();
    for (uint32_t id = 1; id <= n && !premier; ++id) {
        ElemBase* e = base.GetElem(id);
        if (e && e->Is(ElemBase::kOperable)) premier = e;
        if (!premier) base.Unlock();
    }
    if (!premier) return 0;
    EditAllP p(*premier, &base, doc ? doc->GetPreferences() : nullptr);
    base.Unlock();
    auto window = OuvreDialogue(kDialogueSelection, doc, gBaseDDEditLocation);
    if (!window) return 0;
    gEditAllP = &p;

    TWindow* w = window.get();
    IBCheckBox(w, FourChar("bcou"), &p.fCouleurOui, nullptr);
    IColor(w, FourChar("coul"), &p.fCouleur, ActionAutoCheckSelection, nullptr);
    IBCheckBox(w, FourChar("bcal"), &p.fCalqueOui, nullptr);
    IPopMenu(w, FourChar("lmnu"), &p.fCalque, reinterpret_cast<Liste*>(base.GetListeCalque()), 0,
             kNoFirtsItem, ActionAutoCheckSelection, nullptr);
    IBCheckBox(w, FourChar("bref"), &p.fReferenceOui, nullptr);
    IEdit(w, FourChar("refe"), &p.fReference, ActionAutoCheckSelection);
    IDrawingFlagList2(w, FourChar("DRAF"), &p.fDessins, &p.fDessinsGardes, base.GetDrawingListe(),
                      nullptr);
    IBCheckBox(w, FourChar("btxt"), &p.fStyleTexteOui, nullptr);
    IPopMenu(w, FourChar("tsty"), &p.fStyleTexte, base.GetListeStyleTxt(), 1,
             gNewAsFirtsItem.c_str(), ActionAddStyleTexte2, nullptr);
    IBCheckBox(w, FourChar("bcot"), &p.fStyleCotationOui, nullptr);
    IPopMenu(w, FourChar("csty"), &p.fStyleCotation, base.GetListeStyleCot(), 0,
             gNewAsFirtsItem.c_str(), ActionAddStyleCotation2, nullptr);
    IBCheckBox(w, FourChar("bbrs"), &p.fHachureOui, nullptr);
    IPopMenu(w, FourChar("hsty"), &p.fHachure, base.GetListeHachure(), 0, gNewAsFirtsItem.c_str(),
             ActionAddHachure2, nullptr);
    IBCheckBox(w, FourChar("btxr"), &p.fTextureOui, nullptr);
    ISelTx(w, FourChar("txtr"), &p.fTexture, ActionAutoCheckSelection, nullptr);
    IBCheckBox(w, FourChar("bepa"), &p.fEpaisseurOui, nullptr);
    ISelEp(w, FourChar("epai"), &p.fEpaisseur, ActionAutoCheckSelection, nullptr);
    IBCheckBox(w, FourChar("hist"), &p.fSansHistoire, nullptr);
    IBCheckBox(w, FourChar("celm"), &p.fElements, ActionCheck);
    IBCheckBox(w, FourChar("couv"), &p.fOuvertures, ActionCheck);
    IBCheckBox(w, FourChar("chui"), &p.fHuisseries, ActionCheck);
    IBCheckBox(w, FourChar("btra"), &p.fTransparenceOui, nullptr);
    IBCheckBox(w, FourChar("tran"), &p.fTransparence, ActionAutoCheckSelection);

    const bool ok = PoseDialogue(*window, gBaseDDEditLocation);
    gEditAllP = nullptr;
    if (!ok) return 0;

    Reserve(doc);
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        if (!e || !e->Is(ElemBase::kOperable)) {
            base.Unlock();
            continue;
        }
        if (e->GetType() == kTypeBloc && (p.fOuvertures || p.fHuisseries))
            if (auto* bloc = dynamic_cast<Bloc*>(e))
                for (Ouv* o = bloc->GetFirstOuverture(); o; o = bloc->GetNextOuverture(o)) {
                    if (p.fOuvertures) p.SetElem(o);
                    if (p.fHuisseries)
                        for (ElemBase* c = o->GetFirstEnfant(); c; c = o->GetNextEnfant(c))
                            if (c->GetType() == kTypeHuisserie) p.SetElem(c);
                }
        if (p.fElements) {
            p.SetElem(e);
            p.SetProthese(e);
        }
        base.Unlock();
    }
    return 1;
}
