/*
 * Connects the controls of a window to the data they edit and shows that data again on request. A
 * binding call goes through Controle, which has TrouveVue locate the view and then checks its
 * signature and class, to the control's own initialising method. A failed lookup returns 1 before
 * a control is touched, so callers may try identifiers their template lacks. IPopPolice and
 * IListElemListe do more than forward arguments: one builds its items from the font table, the
 * other rebuilds rows and chooses the selection. UpdateValue walks the view tree itself and
 * refreshes through BValeurLiee, not the concrete classes.
 */
#include "ui/controles/LiaisonControles.h"

#include "ui/controles/BButton.h"
#include "ui/controles/BCheckBox.h"
#include "ui/controles/BColor.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BInsertPt.h"
#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopItem.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BRadio.h"
#include "ui/controles/TKorCalqueList.h"
#include "ui/controles/TKorDrawingFlagList.h"
#include "ui/controles/ValeursEdit.h"

#include "elements/drafting/Fontes.h"
#include "foundation/EValue.h"
#include "foundation/Liste.h"

#include "platform/framework/TView.h"

namespace {

using framework::FourChar;

// The view of the identifier, when it answers the signature, as the class C.
template <class C> C* Controle(TView* view, uint32_t id, int32_t signature) {
    TView* found = TrouveVue(view, id);
    // The signature must be equal, not merely compatible: a class derived from C that answers its
    // own signature is refused here, before the cast is tried.
    if (!found || found->GetStandardSignature() != signature) return nullptr;
    // A view can answer the right signature without being a C; the cast then gives null, and
    // callers treat that like a missing view.
    return dynamic_cast<C*>(found);
}

// The current value read once at binding, for the grid choosers.
int16_t Courant(EValue* value) {
    // Gives 0 for a null value or one that LireEntier cannot read. The result is cut to 16 bits,
    // so a 32-bit value keeps just its low half here; the choosers also receive the EValue itself.
    int32_t v = 0;
    return value && ui::LireEntier(value, v) ? int16_t(v) : 0;
}

} // namespace

TView* TrouveVue(TView* view, uint32_t id) {
    if (!view) return nullptr;
    // The view given is tested before its descendants, so a caller may pass the control itself.
    // Identifiers are compared as unsigned 32-bit numbers.
    if (uint32_t(view->GetIdentifier()) == id) return view;
    return view->FindSubView(TView::ViewId(id));
}

int IEdit(TView* view, uint32_t id, EValue* value, BCallback callback) {
    auto* c = Controle<BEditVal>(view, id, FourChar("bevl"));
    if (!c) return 1;
    c->Init(value, callback);
    return 0;
}

int ISlider(TView* view, uint32_t id, EValue* value, BCallback callback) {
    auto* c = Controle<BSlider>(view, id, FourChar("bsli"));
    if (!c) return 1;
    c->Init(value, callback);
    return 0;
}

int IBCheckBox(TView* view, uint32_t id, unsigned char* flag, BCallback callback) {
    auto* c = Controle<BCheckBox>(view, id, FourChar("bchk"));
    if (!c) return 1;
    c->Init(flag, callback);
    return 0;
}

int IBCheckBoxField(TView* view, uint32_t id, void* word, int16_t bit, int16_t width,
                    BCallback callback) {
    auto* c = Controle<BCheckBoxField>(view, id, FourChar("bckf"));
    if (!c) return 1;
    c->Init(word, bit, width, callback);
    return 0;
}

int IBRadio(TView* view, uint32_t id, int32_t* target, int32_t value, BCallback callback) {
    auto* c = Controle<BRadio>(view, id, FourChar("brad"));
    if (!c) return 1;
    c->Init(target, value, callback);
    return 0;
}

int IButton(TView* view, uint32_t id, BCallback callback) {
    auto* c = Controle<BButton>(view, id, FourChar("bbut"));
    if (!c) return 1;
    c->Init(callback);
    return 0;
}

int AddItemPopMenu(TView* view, uint32_t id, int16_t index, const char* text) {
    auto* c = Controle<BPopMenu>(view, id, FourChar("bpop"));
    if (!c) return 1;
    c->AddItemPopMenu(index, text);
    return 0;
}

int IPopMenu(TView* view, uint32_t id, EValue* value, Liste* list, unsigned char mode,
             const char* firstItem, BCallback callback, char* data) {
    // An attached pop-up answers 'bpoa' and not 'bpop', so it is not bound through this function;
    // IPopMenuAttach is its counterpart.
    auto* c = Controle<BPopMenu>(view, id, FourChar("bpop"));
    if (!c) return 1;
    c->InitBPopMenu(value, list, mode, firstItem, callback, data);
    return 0;
}

int IPopMenuAttach(TView* view, uint32_t id, EValue* value, Liste* list, unsigned char mode,
                   const char* firstItem, BCallback callback, char* data) {
    auto* c = Controle<BPopMenuAttach>(view, id, FourChar("bpoa"));
    if (!c) return 1;
    c->InitBPopMenu(value, list, mode, firstItem, callback, data);
    return 0;
}

int IPopPolice(TView* view, uint32_t id, EShort* value, BCallback callback) {
    auto* c = Controle<BPopMenu>(view, id, FourChar("bpop"));
    if (!c) return 1;
    // The font table is shared by the application and made on first need. If it is still null
    // afterwards, the pop-up gets no font items and 0 as its item for no choice.
    if (!gFontes) CreerFontes();
    std::vector<std::string> noms;
    const int16_t n = gFontes ? gFontes->GetNameCount() : 0;
    // Font indexes start at 1 while the vector starts at 0: font 1 goes to noms[0], font 2 to
    // noms[1]. A name is pushed for each index, with no filtering, because the bound value is the
    // index itself; skipping a font would shift the ones after it.
    for (int16_t i = 1; i <= n; ++i) {
        std::string nom;
        gFontes->IndToName(i, nom);
        noms.push_back(nom);
    }
    c->SetItems(std::move(noms));
    c->SetItemSansChoix(gFontes ? gFontes->IndexSysteme() : 0);
    // No Liste is passed, since the items were set by name just above.
    c->InitBPopMenu(value, nullptr, 0, kNoFirtsItem, callback, nullptr);
    return 0;
}

int IColor(TView* view, uint32_t id, EULong* value, BCallback callback, unsigned char* automatic) {
    auto* c = Controle<BColor>(view, id, FourChar("bcol"));
    if (!c) return 1;
    // The value is passed twice: as the number read now, for the initial choice, and as the EValue
    // that the control stays bound to. The other choosers below follow the same pattern.
    c->InitBColor(Courant(static_cast<EValue*>(value)), 16, 16, 10, 10, callback,
                  static_cast<EValue*>(value), automatic);
    return 0;
}

int ISelBr(TView* view, uint32_t id, EULong* value, BCallback callback, unsigned char* automatic) {
    auto* c = Controle<BSelBr>(view, id, FourChar("bbro"));
    if (!c) return 1;
    c->InitBPopItem(Courant(static_cast<EValue*>(value)), 16, 16, 16, 16, callback,
                    static_cast<EValue*>(value), automatic);
    return 0;
}

int ISelEp(TView* view, uint32_t id, EShort* value, BCallback callback, unsigned char* automatic) {
    auto* c = Controle<BSelEp>(view, id, FourChar("bepa"));
    if (!c) return 1;
    c->InitBPopItem(Courant(static_cast<EValue*>(value)), 1, 5, 16, 128, callback,
                    static_cast<EValue*>(value), automatic);
    return 0;
}

int ISelTx(TView* view, uint32_t id, EShort* value, BCallback callback, unsigned char* automatic) {
    auto* c = Controle<BSelTx>(view, id, FourChar("btex"));
    if (!c) return 1;
    c->InitBPopItem(Courant(static_cast<EValue*>(value)), 1, 16, 16, 128, callback,
                    static_cast<EValue*>(value), automatic);
    return 0;
}

int IBExtCot(TView* view, uint32_t id, EShort* value, int16_t side, BCallback callback,
             unsigned char* automatic) {
    auto* c = Controle<BExtCot>(view, id, FourChar("bect"));
    if (!c) return 1;
    c->InitBExtCot(Courant(static_cast<EValue*>(value)), side, 1, 9, 17, 64, callback,
                   static_cast<EValue*>(value), automatic);
    return 0;
}

int IInsertPt(TView* view, uint32_t id, EShort* value, BCallback callback, unsigned char*) {
    auto* c = Controle<BInsertPt>(view, id, FourChar("bipt"));
    if (!c) return 1;
    c->InitInsertPt(Courant(static_cast<EValue*>(value)), callback, static_cast<EValue*>(value));
    return 0;
}

int IListElemListe(TView* view, uint32_t id, EValue* value, Liste* list, BCallback callback) {
    auto* c = Controle<BListElemListe>(view, id, FourChar("blel"));
    if (!c) return 1;
    // Row 1 is the choice when no value decides otherwise, so a list given without a value opens
    // on its first entry.
    int32_t row = 1;
    // With both value and list null this is a refresh: the existing binding is kept, and the
    // selected row is read now because the rows are deleted just below.
    if (value || list)
        c->IBListElemListe(value, list, callback);
    else
        row = c->FirstSelectedCell();
    c->DelAllRows();
    // The count comes from the list the control holds, not from the parameter, which is null on a
    // refresh.
    if (Liste* shown = c->GetListe()) c->InsRowLast(int32_t(shown->GetNbElemTrier()), 16);
    // The value is taken as a row number, read as unsigned. A short stored as -25536 gives row
    // 40000; a long above 0x7FFFFFFF gives 0, which selects nothing. A value of another kind
    // leaves row 1.
    if (value) {
        int32_t v = 0;
        if (ui::Genre(value) == EValue::kTagShort && ui::LireEntier(value, v))
            row = uint16_t(v);
        else if (ui::Genre(value) == EValue::kTagLong && ui::LireEntier(value, v))
            row = int32_t(uint32_t(v) > 0x7FFFFFFFu ? 0 : uint32_t(v));
    }
    // A row outside the list, or an empty list, leaves nothing selected; the binding still
    // succeeds and answers 0.
    if (row >= 1 && row <= c->GetNumberOfRows()) c->SelectCell(row, false, true, true);
    return 0;
}

int ICalqueList(TView* view, uint32_t id, BaseDD* base, EUShort* layer, BCallback callback) {
    auto* c = Controle<TKorCalqueList>(view, id, FourChar("layl"));
    if (!c) return 1;
    c->InitCalqueList(base, layer, callback);
    return 0;
}

int IDrawingFlagList(TView* view, uint32_t id, DFlag* flags, Liste* list, BCallback callback) {
    auto* c = Controle<TKorDrawingFlagList>(view, id, FourChar("drfl"));
    if (!c) return 1;
    c->Init(flags, list, callback);
    return 0;
}

int IDrawingFlagList0(TView* view, uint32_t id, DFlag* flags, Liste* list, BCallback callback) {
    auto* c = Controle<TKorDrawingFlagList0>(view, id, FourChar("drf0"));
    if (!c) return 1;
    // The qualified name calls the base class's Init, whatever Init the derived class may have.
    c->TKorDrawingFlagList::Init(flags, list, callback);
    return 0;
}

int IDrawingFlagList2(TView* view, uint32_t id, DFlag* flags, DFlag* second, Liste* list,
                      BCallback callback) {
    auto* c = Controle<TKorDrawingFlagList2>(view, id, FourChar("drf2"));
    if (!c) return 1;
    c->Init(flags, second, list, callback);
    return 0;
}

int IDrawingFlagList3(TView* view, uint32_t id, DFlag* flags, DFlag* second, Liste* list,
                      BCallback callback) {
    auto* c = Controle<TKorDrawingFlagList3>(view, id, FourChar("drf3"));
    if (!c) return 1;
    c->Init(flags, second, list, callback);
    return 0;
}

void UpdateValue(TView* view, uint32_t id) {
    if (!view) return;
    // Unlike TrouveVue, this starts with the subviews: the view passed in is not refreshed itself.
    // It also goes on after a match, so several views with the same identifier are all reached.
    for (const auto& sub : view->GetSubViews()) {
        // An id of 0 matches every view. With another id, a view that does not match is still
        // searched, since the wanted control may lie inside it.
        if (id != 0 && uint32_t(sub->GetIdentifier()) != id) {
            UpdateValue(sub.get(), id);
            continue;
        }
        // The signatures listed are the kinds refreshed here; a new bound control class has to be
        // added to them to be reached. The subviews of a listed control are not visited.
        switch (sub->GetStandardSignature()) {
        case FourChar("bevl"):
        case FourChar("brad"):
        case FourChar("bra1"):
        case FourChar("bchk"):
        case FourChar("bpop"):
        case FourChar("bcol"):
        case FourChar("bepa"):
        case FourChar("btex"):
        case FourChar("blel"):
        case FourChar("drfl"):
            if (auto* bound = dynamic_cast<BValeurLiee*>(sub.get())) bound->RestoreValue();
            break;
        default:
            // A matching view of another kind is treated as a container. The same id still applies
            // inside it, so with id 0 its whole content is refreshed, otherwise just the views
            // bearing that id.
            UpdateValue(sub.get(), id);
            break;
        }
    }
}
