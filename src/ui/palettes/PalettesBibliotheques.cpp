// The library and style pop-ups of the palettes: item 1 adds an entry, item n >= 3 chooses the
// sorted entry n - 2; with Option an entry is asked about (libraries: open, remove, relink,
// reload) or edited (styles; with Shift as well, deleted when nothing uses it). The preview of a
// chosen library, and the text sample of the text palette.

#include "ui/controles/BPopMenu.h"
#include "ui/controles/DessinControle.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/palettes/ActionsPalettes.h"
#include "ui/palettes/PalKor.h"
#include "ui/palettes/TKorApercu.h"

#include "app/VuesDocument.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/TKorDoc.h"
#include "drawing/TraceBase.h"
#include "elements/drafting/CompteursStyles.h"
#include "files/BddListeKor.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/DListe.h"
#include "model/lists/LReglageCalque.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"
#include "model/services/Questions.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TexteParam.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"

#include <QFont>
#include <QWidget>

#include <filesystem>

using framework::FourChar;

// Most of these actions receive their pop-up as a void pointer, find the document, its preferences
// and the pop-up's list from it, then act on the item number. A plain library choice writes the
// entry's ID into a preference record; with Option the entry goes to the shared library question,
// or to the style's editing or deletion. Previews are drawn from the record and not from the
// pop-up, so the record has to be settled first. For 2D accessories the palette also binds its
// drawing and layer-setting pop-ups to the chosen library before it draws. The two callbacks below
// start null and are tested before they are called.
QuestionBibliotheque gQuestionBibliotheque = nullptr;
// Called with the layer-setting pop-up as its argument. While it is null, a choice in that pop-up
// still redraws the preview.
BCallback gActionSelectReglageCalque = nullptr;

namespace {

// The largest item number of these pop-ups that names an entry.
constexpr int16_t kDernierItem = 32767;
// Messages: a library in use; the layer-setting pop-up's first item; a style in use; delete it?
constexpr int16_t kMessageBibliothequeUtilisee = 201;
constexpr int16_t kMessageReglageCalque = 204;
constexpr int16_t kMessageStyleUtilise = 234;
constexpr int16_t kMessageEffacerStyle = 233;

bool Shift() {
    return platform::events::IsKeyDown(platform::events::kKeyShift);
}

// The sorted entry n - 2 of the pop-up's list (item n >= 3); null for another item.
ElemListe* Entree(BPopMenu* popup, int16_t item) {
    // Items 1 and 2 come before the entries, hence the shift by two: item 3 is rank 1. With five
    // sorted entries, item 7 gives rank 5, and item 8 gives rank 6, which is past the end and
    // returns null.
    Liste* liste = popup->GetListe();
    if (!liste || item < 3) return nullptr;
    const uint32_t rang = uint32_t(item - 2);
    if (rang > liste->GetNbElemTrier()) return nullptr;
    return liste->GetElementTrier(rang);
}

// Opens a library file as a document, when the loop gets to it.
class TCmdOuvrirFichier : public TCommand {
public:
    // The path is taken by value and moved in, so the command holds its own copy: DoIt runs after
    // the function that posted it has returned and its local path is gone.
    explicit TCmdOuvrirFichier(std::filesystem::path path)
        : TCommand(20, nullptr, false, false, nullptr), fPath(std::move(path)) {}
    void DoIt() override {
        if (gApplication) gApplication->OpenFile(20, fPath);
    }

private:
    std::filesystem::path fPath;
};

// The preview of a library's model in a preview view (cleared without one).
void Apercu(TView* vue, BaseDD* base) {
    // A view of another type is left as it is, and a null view ends here too, since the cast of a
    // null pointer is null.
    auto* apercu = dynamic_cast<TKorApercu*>(vue);
    if (!apercu) return;
    // A view with no height or width has no room for an image, so it is cleared like a view
    // without a library.
    if (!base || apercu->Height() <= 0 || apercu->Width() <= 0) {
        apercu->Effacer();
        return;
    }
    ui::DessinControle dessin(apercu->Width(), apercu->Height(), 0xFFFFFF);
    // The extent is worked out before SetAutoScale receives the base, and the scale is set before
    // Debut. TraceBDD then draws between Debut and Fin, and the image is taken after Fin.
    base->CalculEncombrement(1);
    dessin.Dessin().SetAutoScale(base);
    dessin.Debut();
    dessin.Dessin().SetDrawingMode(1);
    TraceBDD(*base, &dessin.Dessin());
    dessin.Fin();
    apercu->SetImage(dessin.Image());
}

// What is left after a library entry was asked about with Option: the answers of the library
// entry's question.
void Question(BPopMenu* popup, ElemBddListe* entree, uint32_t id, TKorDoc* doc, EULong* champ,
              uint32_t (BaseDD::*usages)(uint32_t), int32_t paletteRafraichie) {
    // Without a library list, a document base or an installed question, Option on an entry does
    // nothing. An answer other than the five tested below changes nothing either.
    auto* liste = dynamic_cast<BddListeKor*>(popup->GetListe());
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    if (!liste || !base || !gQuestionBibliotheque) return;
    const uint32_t reponse = gQuestionBibliotheque(*entree, doc);
    if (reponse == FourCC("open")) {
        // An entry without a path opens nothing. The opening is posted and not done here, so the
        // pop-up's action can finish with its list before another document is opened.
        const std::filesystem::path chemin = entree->GetChemin();
        if (!chemin.empty() && gDispatcher)
            gDispatcher->PostCommand(new TCmdOuvrirFichier(chemin));
    } else if (reponse == FourCC("remo")) {
        if (champ) champ->Set(uint32_t(0));
        // The caller passes the counting method as a member pointer, so one function serves the
        // three kinds of library. The count is kept in the entry and then tested: with 3 uses the
        // message is shown and the entry stays in the list.
        entree->SetCompteur(int32_t((base->*usages)(id)));
        if (entree->GetCompteur() > 0) {
            Question1(kMessageBibliothequeUtilisee, "");
            return;
        }
        if (champ) champ->Set(uint32_t(0));
        // The pop-up is put on item 2, which names no entry, before its entry is erased. The list
        // is then sorted again, because item numbers are turned into sorted ranks, and
        // RestoreValue comes after that so that it meets the new order.
        popup->SetValue(2, true);
        liste->EffacerEntree(id);
        liste->Trier(3);
        popup->RestoreValue();
        UpdatePalKor(doc, int16_t(paletteRafraichie), 0);
        liste->Modified(1);
    } else if (reponse == FourCC("okok")) {
        liste->Modified(1);
    } else if (reponse == FourCC("repl")) {
        // The list is marked modified and the extent worked out again just when Edit reports a
        // change; the redraw below happens in both cases.
        if (entree->Edit(doc)) {
            liste->Modified(1);
            base->CalculEncombrement(1);
        }
        doc->Vues().Tracer(2L);
    } else if (reponse == FourCC("upda")) {
        liste->Recharger(id);
        doc->Vues().Tracer(2L);
    }
}

} // namespace

// Serves two pop-ups and tells them apart by identifier: "popa" works on the accessory field,
// another identifier on the fHuisserie field. Item 2 changes nothing, but the preview is refreshed
// all the same.
void ActionAddDocAcc(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    TKorDoc* doc = ui::DocumentDe(popup);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    Liste* liste = popup ? popup->GetListe() : nullptr;
    if (!popup || !prefs || !liste) return;
    const bool accessoires = popup->GetIdentifier() == FourChar("popa");
    // The field is null when its parameter record is missing. A plain choice is then not stored,
    // while the Option question still works because it tests the field before clearing it.
    EULong* champ = accessoires ? (prefs->GetAcc3Param() ? &prefs->GetAcc3Param()->fAccessoire
                                                         : nullptr)
                                : (prefs->GetHuiParam() ? &prefs->GetHuiParam()->fHuisserie
                                                        : nullptr);
    const int16_t item = popup->GetValue();
    if (item == 1) {
        popup->Add();
        popup->Invalidate();
    } else if (item >= 3 && item <= kDernierItem) {
        ElemListe* e = Entree(popup, item);
        // When the item names no entry, control falls to the second branch, where the cast of null
        // gives null and nothing is done.
        if (e && !IsKorOptionKeyDown()) {
            if (champ) champ->Set(e->GetID());
        } else if (auto* entree = dynamic_cast<ElemBddListe*>(e)) {
            Question(popup, entree, entree->GetID(), doc, champ,
                     accessoires ? &BaseDD::GetNbUseAcc : &BaseDD::GetNbUseHui, 1021);
        }
    }
    // The entry used above belongs to this list, so the unlocking waits until the question is
    // over. The preview call then reads the list again and does its own unlocking.
    liste->Unlock();
    ApercuBibliothequeChoisie(popup);
}

// Takes the library from the preference field, so it also suits a choice that has just been
// cleared: the field holds 0, no library is fetched and the preview is emptied.
void ApercuBibliothequeChoisie(BPopMenu* popup) {
    TKorDoc* doc = popup ? ui::DocumentDe(popup) : nullptr;
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    auto* liste = popup ? dynamic_cast<BddListe*>(popup->GetListe()) : nullptr;
    if (!prefs || !liste) return;
    const bool accessoires = popup->GetIdentifier() == FourChar("popa");
    EULong* champ = accessoires
                        ? (prefs->GetAcc3Param() ? &prefs->GetAcc3Param()->fAccessoire : nullptr)
                        : (prefs->GetHuiParam() ? &prefs->GetHuiParam()->fHuisserie : nullptr);
    BaseDD* bibliotheque = nullptr;
    if (champ && uint32_t(*champ) > 0) bibliotheque = liste->GetAccBase(uint32_t(*champ));
    TView* super = popup->GetSuperView();
    // The preview is searched for under the pop-up's own super view, so the two must stay within
    // the same parent for the preview to follow the choice.
    if (TView* vue = super ? super->FindSubView(FourChar("PICT")) : nullptr)
        Apercu(vue, bibliotheque);
    // The library came from this list and has been drawn by now; unlocking before the drawing
    // would give up the list while its library is still being read.
    liste->Unlock();
}

namespace {

// The drawing pop-up of the 2D accessory palette: the preview follows the drawing chosen.
void ActionDessinAcc2D(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    // The cast also covers a pop-up placed in a window that is not a PalKor: there is then no
    // preview to refresh.
    if (auto* palette = popup ? dynamic_cast<PalKor*>(popup->GetWindow()) : nullptr)
        palette->ApercuAcc2D();
}

// Its layer-setting pop-up: the 2D accessory dialogs' callback, then the preview.
void ActionReglageAcc2D(void* control) {
    // The callback goes first because the preview reads the layer setting from the preference
    // record, and so shows what the callback has left there.
    if (gActionSelectReglageCalque) gActionSelectReglageCalque(control);
    auto* popup = static_cast<BPopMenu*>(control);
    if (auto* palette = popup ? dynamic_cast<PalKor*>(popup->GetWindow()) : nullptr)
        palette->ApercuAcc2D();
}

} // namespace

// Follows the same path as the other library action but refreshes the whole palette at the end,
// because another library brings its own drawings and layer settings.
void ActionAddDocAcc2D(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    TKorDoc* doc = ui::DocumentDe(popup);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    Liste* liste = popup ? popup->GetListe() : nullptr;
    Acc2Param* a = prefs ? prefs->GetAcc2Param() : nullptr;
    if (!popup || !a || !liste) return;
    const int16_t item = popup->GetValue();
    if (item == 1) {
        popup->Add();
        popup->Invalidate();
    } else if (item >= 3 && item <= kDernierItem) {
        ElemListe* e = Entree(popup, item);
        if (e && !IsKorOptionKeyDown()) {
            a->fAccessoire.Set(e->GetID());
        } else if (auto* entree = dynamic_cast<ElemBddListe*>(e)) {
            Question(popup, entree, entree->GetID(), doc, &a->fAccessoire, &BaseDD::GetNbUseAcc2D,
                     1022);
        }
    }
    if (auto* palette = dynamic_cast<PalKor*>(popup->GetWindow())) palette->UpdatePalAcc2D();
}

void PalKor::UpdatePalAcc2D() {
    TKorDoc* doc = GetKorDoc();
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    Acc2Param* a = prefs ? prefs->GetAcc2Param() : nullptr;
    if (!a) return;
    auto* popd = dynamic_cast<BPopMenu*>(FindSubView(FourChar("popd")));
    auto* popr = dynamic_cast<BPopMenu*>(FindSubView(FourChar("popr")));
    auto* lset = dynamic_cast<BPopMenu*>(FindSubView(FourChar("lset")));
    // The library pop-up's current value is copied into the record first, since the rest of the
    // method reads the library from the record.
    if (popd && popd->GetValCur()) a->fAccessoire.Set(popd->GetVal());
    if (popr) {
        // Both dependent pop-ups are emptied and disabled before the library is known. They are
        // filled and enabled again further down if one is found, so without a library they stay
        // disabled.
        popr->InitBPopMenu(&a->fDessin, nullptr, 0, kNoFirtsItem, nullptr, nullptr);
        popr->SetItems({});
        popr->SetEnable(false);
    }
    if (lset) {
        lset->InitBPopMenu(&a->fCalqueSet, nullptr, 0, kNoFirtsItem, nullptr, nullptr);
        lset->SetItems({});
        lset->SetEnable(false);
    }
    // Another library than the one the palette showed starts at its first drawing and layer
    // setting; the same library (the palette opened again) keeps the choices made in it.
    const uint32_t choisie = uint32_t(a->fAccessoire);
    // The comparison must come before the stored value is replaced. Going from library 3 to 5
    // gives true and resets both choices; 5 to 5 gives false. A stored 0 also gives false, so the
    // first refresh keeps what the record holds.
    const bool autre = fBibliothequeAcc2D != 0 && fBibliothequeAcc2D != choisie;
    fBibliothequeAcc2D = choisie;
    BaseDD* bibliotheque = nullptr;
    BddListe* liste = doc->GetBase() ? doc->GetBase()->GetAcc2Liste() : nullptr;
    if (liste && choisie > 0) bibliotheque = liste->GetAccBase(choisie);
    if (bibliotheque) {
        if (popr) {
            DListe* dessins = bibliotheque->GetDrawingListe();
            // Drawings are numbered from 1. In a library with four drawings a stored 4 is kept,
            // while 0 or 5 falls back to 1; a missing drawing list also gives 1.
            const int16_t dessin = int16_t(a->fDessin);
            const bool existe = dessins && dessin >= 1 && uint32_t(dessin) <= dessins->GetNbElem();
            if (autre || !existe) a->fDessin.Set(int16_t(1));
            popr->InitBPopMenu(&a->fDessin, dessins, 0, kNoFirtsItem, ActionDessinAcc2D, nullptr);
            popr->SetEnable(true);
        }
        if (lset) {
            LReglageCalque* reglages = bibliotheque->GetReglageCalque();
            // Here 0 is a valid choice, unlike for drawings. With three settings, 0 to 3 are kept
            // and 4 becomes 1.
            const uint32_t reglage = uint32_t(a->fCalqueSet);
            // 0 is the pop-up's first item.
            const bool existe = reglages && reglage <= reglages->GetNbElem();
            if (autre || !existe) a->fCalqueSet.Set(uint32_t(1));
            // The pop-up receives a bare character pointer. The static string keeps that text
            // alive after this method returns, whether or not the pop-up holds on to the pointer.
            static std::string premier;
            premier = GetKorMessage(kMessageReglageCalque);
            lset->InitBPopMenu(&a->fCalqueSet, reglages, 0, premier.c_str(), ActionReglageAcc2D,
                               nullptr);
            lset->SetEnable(true);
        }
    }
    // The list is given up before the preview is drawn, since ApercuAcc2D fetches the library from
    // it again and unlocks it itself.
    if (liste) liste->Unlock();
    ApercuAcc2D();
    for (BPopMenu* p : {popd, popr, lset})
        if (p) p->Invalidate();
}

// Reads the library, drawing and layer setting from the preference record, so a caller must store
// its change there first. With no library chosen the preview is cleared.
void PalKor::ApercuAcc2D() {
    TView* vue = FindSubView(FourChar("DIS2"));
    TKorDoc* doc = GetKorDoc();
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    Acc2Param* a = prefs ? prefs->GetAcc2Param() : nullptr;
    if (!vue || !a) return;
    BddListe* liste = doc->GetBase() ? doc->GetBase()->GetAcc2Liste() : nullptr;
    BaseDD* bibliotheque = liste && uint32_t(a->fAccessoire) > 0
                               ? liste->GetAccBase(uint32_t(a->fAccessoire))
                               : nullptr;
    if (bibliotheque) {
        // Only what the chosen drawing shows, with the chosen layer setting, as a placed
        // accessory shows it; a library has no view of its own: its shown elements are inside
        // every view.
        bibliotheque->ShowOnlyDrawingAndLayer(int16_t(a->fDessin),
                                              int16_t(uint32_t(a->fCalqueSet)));
        // Element IDs run from 1 up to and including the count, and an ID may have no element,
        // hence the null test. The flag is set after the drawing and layer have been selected and
        // before Apercu draws.
        for (uint32_t id = 1; id <= bibliotheque->GetNbElem(); ++id)
            if (ElemBase* e = bibliotheque->GetElem(id)) e->FlagON(ElemBase::kAffClip);
        bibliotheque->Unlock();
    }
    Apercu(vue, bibliotheque);
    if (liste) liste->Unlock();
}

// ---- Styles

namespace {

// Deletes the style after the check of its uses: message 234 when it is used, else the question
// of message 233; the record then takes the first style left.
void EffacerStyle(Liste* liste, ElemListe* style, int32_t usages, EULong* champ) {
    // The name is copied before anything is deleted; both messages use it.
    std::string nom;
    style->GetName(nom);
    if (usages > 0) {
        Question1(kMessageStyleUtilise, nom);
        return;
    }
    // Any answer but OK leaves the style, the list and the record unchanged.
    if (Question2(kMessageEffacerStyle, nom) != kQuestionOK) return;
    // The list is sorted again after the deletion so that rank 1, read just below, is a style that
    // remains. The record takes that style whichever one was deleted.
    style->Effacer();
    liste->Modified(1);
    liste->Trier(3);
    if (champ)
        if (ElemListe* premier = liste->GetNbElemTrier() > 0 ? liste->GetElementTrier(1) : nullptr)
            champ->Set(premier->GetID());
}

} // namespace

void ActionAddStyleTexte(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    TKorDoc* doc = ui::DocumentDe(popup);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    TexteParam* t = prefs ? prefs->GetTexteParam() : nullptr;
    Liste* liste = popup ? popup->GetListe() : nullptr;
    if (!popup || !t || !liste || popup->GetClassSignature() != FourChar("bpop")) return;
    const int16_t item = popup->GetValue();
    if (item == 1 || item == 2) {
        // DialAdd returns 0 when it gives no new style; the record and the pop-up then keep their
        // values.
        if (const uint32_t id = liste->DialAdd(doc)) {
            t->fStyle.Set(id);
            popup->RestoreValue();
        }
    } else if (IsKorOptionKeyDown()) {
        if (ElemListe* style = Entree(popup, item)) {
            BaseDD* base = doc ? doc->GetBase() : nullptr;
            if (Shift() && base) {
                // Each kind of style has its own counting function, so the count is made here and
                // EffacerStyle receives just the number.
                const int32_t usages = CompterStyleTexte(*base, style->GetID());
                EffacerStyle(liste, style, usages, &t->fStyle);
            } else if (style->Edit(doc)) {
                liste->Modified(1);
            }
        }
        liste->Unlock();
        // With Option the item points at a style to edit or delete and is not a choice, so the
        // pop-up is brought back afterwards.
        popup->RestoreValue();
    }
    DrawTextSample(popup);
}

// Here item 1 alone adds, through the pop-up's own Add, where the text and dimension actions take
// items 1 and 2 to DialAdd. A plain choice of another item needs nothing from this action.
void ActionAddHachure(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    TKorDoc* doc = ui::DocumentDe(popup);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    ContourParam* c = prefs ? prefs->GetContourParam() : nullptr;
    Liste* liste = popup ? popup->GetListe() : nullptr;
    if (!popup || !c || !liste) return;
    const int16_t item = popup->GetValue();
    if (item == 1) {
        popup->Add();
        popup->Invalidate();
    } else if (IsKorOptionKeyDown()) {
        if (ElemListe* style = Entree(popup, item)) {
            BaseDD* base = doc ? doc->GetBase() : nullptr;
            if (Shift() && base) {
                EffacerStyle(liste, style, CompterStyleHachure(*base, style->GetID()),
                             &c->fHachure);
            } else if (style->Edit(doc)) {
                liste->Modified(1);
            }
        }
        liste->Unlock();
        popup->RestoreValue();
    }
}

void ActionAddStyleCotation(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    TKorDoc* doc = ui::DocumentDe(popup);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    CotaParam* c = prefs ? prefs->GetCotaParam() : nullptr;
    Liste* liste = popup ? popup->GetListe() : nullptr;
    if (!popup || !c || !liste) return;
    const int16_t item = popup->GetValue();
    if (item == 1 || item == 2) {
        if (const uint32_t id = liste->DialAdd(doc)) {
            c->fStyle.Set(id);
            // The pop-up is set up again on the same list and field, with this function as its
            // action once more, so that it takes in the style just added.
            IPopMenu(popup, uint32_t(popup->GetIdentifier()), &c->fStyle, liste, 0,
                     gNewAsFirtsItem.c_str(), ActionAddStyleCotation, nullptr);
        }
        return;
    }
    if (!IsKorOptionKeyDown()) return;
    if (ElemListe* style = Entree(popup, item)) {
        BaseDD* base = doc ? doc->GetBase() : nullptr;
        if (Shift() && base) {
            EffacerStyle(liste, style, CompterStyleCotation(*base, style->GetID()), &c->fStyle);
        } else if (style->Edit(doc)) {
            liste->Modified(1);
        }
    }
    liste->Unlock();
    popup->RestoreValue();
}

// Accepts any view of the palette and not just the pop-up, because it looks for the "text" field
// through the view's window.
void DrawTextSample(void* control) {
    auto* vue = static_cast<TView*>(control);
    TWindow* window = vue ? vue->GetWindow() : nullptr;
    TKorDoc* doc = ui::DocumentDe(vue);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    TView* champ = window ? window->FindSubView(FourChar("text")) : nullptr;
    if (!champ || !prefs) return;
    // The field gives up the keyboard, so that its text is stored.
    if (auto* edit = dynamic_cast<TEditText*>(champ); edit && edit->IsEditing())
        if (QWidget* peer = edit->GetPeer()) peer->clearFocus();
    // This default font stays in use when there is no text record, no style list or no style under
    // the stored ID, so the field still gets a font.
    QFont police;
    TexteParam* t = prefs->GetTexteParam();
    STxtListe* styles = doc->GetBase() ? doc->GetBase()->GetListeStyleTxt() : nullptr;
    if (t && styles) {
        if (auto* style = dynamic_cast<StyleTexte*>(styles->GetElement(uint32_t(t->fStyle)))) {
            police.setFamily(QString::fromStdString(std::string(style->GetPoliceName())));
            // The converted face is read as bits: 1 is bold, 2 italic, 4 underline. A value of 3
            // gives bold and italic without underline, and 0 clears all three.
            const int16_t face = ToStyleTexteSysteme(style->GetFace());
            police.setBold(face & 1);
            police.setItalic(face & 2);
            police.setUnderline(face & 4);
        }
        styles->Unlock();
    }
    // Qt requires a point size above zero, so with a sample size of 0 or less the font keeps its
    // default size.
    if (gSampleTexteSize > 0) police.setPointSize(gSampleTexteSize);
    if (QWidget* peer = champ->GetPeer()) {
        peer->setFont(police);
        peer->update();
    }
}
