/*
 * Keeps a pop-up's items, its chosen item and a bound number in step by turning an entry's
 * identifier into an item position and back. RestoreValue goes from the value to the menu and
 * StoreValue from the chosen item to the value; with a list, both take sorted entry i to be item
 * fFirstListPosition + i. A user's choice arrives through DoEvent, which stores it before the
 * callback runs. The command pop-up at the end binds no value and posts the command that stands at
 * the chosen item's place.
 */
#include "ui/controles/BPopMenu.h"

#include "ui/controles/DocumentControle.h"
#include "ui/controles/ValeursEdit.h"

#include "foundation/EValue.h"
#include "foundation/ElemListe.h"
#include "foundation/Liste.h"

#include <cstdlib>

// ---- BPopMenu

void BPopMenu::InitBPopMenu(EValue* value, Liste* list, unsigned char sort, const char* firstItem,
                            BCallback callback, char* userRef) {
    fValue = value;
    fListe = list;
    fSort = sort;
    if (callback) fCallback = callback;
    if (userRef) fUserRef = userRef;
    if (firstItem) {
        fFixed[0] = std::string(firstItem).substr(0, kFixedItemMax);
        // Item 1 is the fixed text and item 2 the separator, so sorted entry 1 lands at item 3.
        fFirstListPosition = 2;
    } else {
        fFirstListPosition = 0;
    }
    RestoreValue();
}

// Call with rising indexes: the last call sets where the list starts, so adding item 3 and then
// item 2 drops item 3 from the menu. The text appears at the next RestoreValue.
void BPopMenu::AddItemPopMenu(int16_t index, const char* text) {
    if (index < 1 || index > kFixedItems) return;
    fFixed[size_t(index - 1)] = std::string(text ? text : "").substr(0, kFixedItemMax);
    fFirstListPosition = int16_t(index + 1);
}

uint32_t BPopMenu::GetVal() const {
    return ui::LireNonSigne(fValue);
}

void BPopMenu::SetVal(uint32_t v) {
    ui::EcrireNonSigne(fValue, v);
}

void BPopMenu::RestoreValue() {
    const uint32_t cur = GetVal();
    if (!fListe) {
        const bool aucun = cur == 0 || cur > GetItems().size();
        if (aucun && fItemSansChoix > 0)
            SetValue(fItemSansChoix, true);
        else
            SetValue(int16_t(cur == 0 ? 1 : cur > 32767 ? 32767 : cur), true);
        return;
    }
    std::vector<std::string> items;
    for (int i = 1; fFirstListPosition > 0 && i < fFirstListPosition; ++i)
        items.push_back(fFixed[size_t(i - 1)]);
    if (fFirstListPosition > 0) items.push_back("-");
    // Sorting comes first because the positions used below, and later by StoreValue, index the
    // sorted view.
    if (fSort) fListe->Trier(1);
    int16_t selected = 0;
    const uint32_t n = fListe->GetNbElemTrier();
    for (uint32_t i = 1; i <= n; ++i) {
        ElemListe* e = fListe->GetElementTrier(i);
        std::string name;
        if (e) e->GetName(name);
        if (name.empty()) name = "unnamed";
        items.push_back((" " + name).substr(0, kItemMax));
        // The first entry with the identifier wins; 0 is not looked up, as it stands for no
        // choice.
        if (e && e->GetID() == cur && cur != 0 && selected == 0)
            selected = int16_t(fFirstListPosition + int32_t(i));
    }
    fListe->Unlock();
    SetItems(std::move(items));
    // Without a match item 1 is shown, but the bound value keeps its number until something is
    // stored.
    SetValue(selected != 0 ? selected : 1, true);
}

uint8_t BPopMenu::StoreValue() {
    // With one fixed item (position 2), item 5 gives entry 3, the separator 0 and the fixed item
    // -1; with a list, the last two fail the range test and store 0.
    const int32_t i = GetValue() - fFirstListPosition;
    uint32_t v = 0;
    if (fListe) {
        if (i >= 1 && uint32_t(i) <= fListe->GetNbElemTrier())
            if (ElemListe* e = fListe->GetElementTrier(uint32_t(i))) v = e->GetID();
        fListe->Unlock();
    } else {
        v = uint32_t(i);
    }
    if (!fValue) return 0;
    SetVal(v);
    return 1;
}

void BPopMenu::CheckSelectItem() {
    if (!fValue) return;
    const int16_t count = int16_t(GetItems().size());
    std::vector<uint8_t> states = GetItemStates();
    if (states.size() != size_t(count)) {
        states.assign(size_t(count), kItemEnabled);
    }
    for (int16_t item = std::max<int16_t>(1, fFirstListPosition); item <= count; ++item)
        states[size_t(item - 1)] = kItemEnabled;
    int32_t checked = 0;
    if (fListe) {
        const uint32_t cur = GetVal();
        uint32_t position = 0;
        const uint32_t n = fListe->GetNbElemTrier();
        for (uint32_t i = 1; i <= n && position == 0; ++i)
            if (ElemListe* e = fListe->GetElementTrier(i); e && e->GetID() == cur) position = i;
        fListe->Unlock();
        checked = fFirstListPosition + int32_t(position);
    } else {
        checked = int32_t(GetVal()) + fFirstListPosition;
    }
    if (checked >= 1 && checked <= count) states[size_t(checked - 1)] = kItemEnabled | kItemChecked;
    SetItemStates(std::move(states));
}

void BPopMenu::Add() {
    if (!fListe) return;
    const uint32_t id = fListe->DialAdd(ui::DocumentDe(this));
    if (id == 0) return;
    SetVal(id);
    RestoreValue();
}

bool BPopMenu::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this) {
        // Read before StoreValue overwrites it, so that the callback can still put the old value
        // back.
        fValAvantChoix = GetVal();
        StoreValue();
        if (fCallback && eventNumber == framework::kPopupHit) fCallback(this);
    }
    return TPopup::DoEvent(eventNumber, source, event);
}

// The order matters: CheckSelectItem computes positions in the items that RestoreValue has just
// sorted and rebuilt.
void BPopMenu::AboutToShowMenu() {
    RestoreValue();
    CheckSelectItem();
}

std::string BPopMenu::ButtonText(int16_t item) const {
    std::string text = TPopup::ButtonText(item);
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return text;
    return " " + text.substr(colon + 1);
}

// ---- BCmdPopMenu

void BCmdPopMenu::ReadFields(const framework::TemplateView& fields) {
    TPopup::ReadFields(fields);
    fCommands.clear();
    const std::string text = fields.Text("commands");
    size_t at = 0;
    // An empty piece reads as 0, which keeps later commands level with their items: "100||300"
    // gives 100, 0, 300. The <= lets a trailing bar add a last 0.
    while (!text.empty() && at <= text.size()) {
        const size_t bar = text.find('|', at);
        const std::string number = text.substr(at, bar == std::string::npos ? bar : bar - at);
        fCommands.push_back(int32_t(std::strtol(number.c_str(), nullptr, 10)));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
}

int32_t BCmdPopMenu::GetCurrentCommand() const {
    const int16_t item = GetValue();
    if (item < 1 || size_t(item) > fCommands.size()) return 0;
    return fCommands[size_t(item - 1)];
}

bool BCmdPopMenu::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this)
        if (const int32_t command = GetCurrentCommand())
            ui::PosterCommande(ui::DocumentDe(this), command);
    return TPopup::DoEvent(eventNumber, source, event);
}
