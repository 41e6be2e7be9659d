#pragma once
// Pop-up menus whose items are the entries of one of the document's lists and whose choice is
// stored as the chosen entry's identifier in an unsigned integer value ('bpop'); the same for a
// value holding the identifier minus one ('bpoa'); and a pop-up whose items are menu commands
// posted to the document ('bcpo').
//
// A list pop-up may begin with up to six fixed items (a first item "None", "New...", "Current"),
// followed by a separator and then one item per displayable entry of the list's sorted view, the
// entry's name after a blank (" unnamed" for an empty name). The items are rebuilt from the list
// before every opening, so the menu always offers the list as it is.

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/Controls.h"

#include <array>
#include <string>
#include <vector>

class EValue;
class Liste;

// The first item of a list pop-up: none.
inline constexpr const char* kNoFirtsItem = nullptr;

class BPopMenu : public TPopup, public BValeurLiee {
public:
    static constexpr int kFixedItems = 6;
    static constexpr size_t kFixedItemMax = 31;
    static constexpr size_t kItemMax = 255;

    int32_t GetStandardSignature() const override { return framework::FourChar("bpop"); }

    // Binds the value, the list (null: the template's items) and the sort flag; the callback
    // and the user reference when given (a null one keeps the previous); firstItem (null: none)
    // becomes fixed item 1. Then RestoreValue.
    void InitBPopMenu(EValue* value, Liste* list, unsigned char sort, const char* firstItem,
                      BCallback callback, char* userRef);
    // Fixed item index (1-6) gets the text; the list follows it after a separator.
    void AddItemPopMenu(int16_t index, const char* text);
    // A pop-up without a list shows this item while its value names none of its items (0 or
    // past the last), until a choice is made; the value itself is left as it is. 0 (at first):
    // the first item for 0, the last one past the last.
    void SetItemSansChoix(int16_t item) { fItemSansChoix = item; }
    EValue* GetValCur() const { return fValue; }
    Liste* GetListe() const { return fListe; }
    char* GetUserRef() const { return fUserRef; }
    int16_t GetFirstListPosition() const { return fFirstListPosition; }

    // The bound value as an unsigned number: 0 unbound, 1 for a value of another kind.
    virtual uint32_t GetVal() const;
    // Replaces the bound value by v, unsigned, of the value's width.
    virtual void SetVal(uint32_t v);

    // The menu rebuilt from the list and showing the bound value.
    void RestoreValue() override;
    // The chosen entry's identifier (0 for a fixed item or the separator); true when bound.
    uint8_t StoreValue() override;
    // The bound value as it was before the choice the callback is told of (a fixed item that
    // stands for an action, not a value, puts it back).
    uint32_t GetValAvantChoix() const { return fValAvantChoix; }
    // The check mark on the current choice.
    void CheckSelectItem();
    // The list's add dialog; a new entry becomes the choice.
    void Add();

    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;
    void AboutToShowMenu() override;
    // A path (with ':') shows its last component after a blank.
    std::string ButtonText(int16_t item) const override;

private:
    Liste* fListe = nullptr;
    BCallback fCallback = nullptr;
    std::array<std::string, kFixedItems> fFixed;
    int16_t fFirstListPosition = 0;
    EValue* fValue = nullptr;
    unsigned char fSort = 0;
    char* fUserRef = nullptr;
    int16_t fItemSansChoix = 0;
    uint32_t fValAvantChoix = 0;
};

class BPopMenuAttach : public BPopMenu {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bpoa"); }
    uint32_t GetVal() const override { return BPopMenu::GetVal() + 1; }
    void SetVal(uint32_t v) override { BPopMenu::SetVal(v - 1); }
};

class BCmdPopMenu : public TPopup {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bcpo"); }
    void ReadFields(const framework::TemplateView& fields) override;
    // The command of the current item (0 without one).
    int32_t GetCurrentCommand() const;
    // Posts the current item's command to the document.
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

private:
    std::vector<int32_t> fCommands;
};
