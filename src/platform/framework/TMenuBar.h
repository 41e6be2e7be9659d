#pragma once
// The menu model: menus by number, items by 1-based position (separators count), the command of
// each item, its command keys and modifiers, and its enabled and checked state. Read from the
// resources' "menus.txt":
//
//   menu <number> "<title>"
//     [<position>] ["<text>"] cmd=<n> [key=<Ctrl+Shift+S>] [check]
//     [<position>] -
//     [<position>] sub=<number>
//
// An item "sub=<n>" shows menu n as a submenu under that menu's title; a menu used as a submenu
// is not in the bar, belongs to one item only and cannot hold itself. Choosing an item of a
// submenu posts that submenu's number with the item's position, as for any menu.
// (key names the mapped modifiers: Ctrl = Command, Alt = Option, Meta = Control, Shift; then
// one character, or Enter or Space; several keys are separated by commas, the first is shown).
// An item given by its command alone takes its text, keys and check box from the item source
// (the application's command table); without a source, or for a command the source does not
// know, the text does not parse. Only items that show a switch ("check", or a source that says
// so) have a check box. Menus 1000 to 2015 are pop-up menus, not in the bar.
//
// Each document window's menu bar shows menus built from the model; an item's text carries its
// key after a tab, so the toolkit registers no shortcut: command keys go through the
// application (TApplication::DoCommandKeyEvent). Choosing an item posts (queued)
// TApplication::MenuEvent(menu, item).

#include "platform/framework/KeyEvent.h"
#include "platform/framework/TEventHandler.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;

class QObject;

struct MenuItem {
    std::string text; // UTF-8; "-" for a separator
    CommandNumber command = 0;
    uint8_t keyChar = 0; // lower case; 3 = Enter, 32 = Space; 0 = none
    Modifiers keyMods;
    // Further keys of the same item (not shown).
    std::vector<std::pair<uint8_t, Modifiers>> moreKeys;
    bool checkable = false;
    bool enabled = false;
    bool checked = false;
    int16_t submenu = 0; // the menu this item opens; 0 for a command or a separator
    QAction* action = nullptr;
};

// What the item source answers for a command: its text, its keys ("Ctrl+S" or several separated
// by commas) and whether it shows a check box.
struct MenuItemSource {
    std::string text;
    std::string keys;
    bool checkable = false;
};
using MenuItemSourceFunction = std::function<bool(CommandNumber, MenuItemSource&)>;

struct Menu {
    int16_t number = 0;
    std::string title;
    std::vector<MenuItem> items; // item n at index n - 1
    int16_t parent = 0;          // the menu showing this one as a submenu; 0 in the bar
};

using MenuChoice = std::pair<int16_t, int16_t>; // (menu, item)

class TMenuBar {
public:
    static constexpr int16_t kWindowMenu = 5;

    TMenuBar();
    ~TMenuBar();
    TMenuBar(const TMenuBar&) = delete;
    TMenuBar& operator=(const TMenuBar&) = delete;

    // The source of the items given by their command alone (kept for every menu bar made after).
    static void SetItemSource(MenuItemSourceFunction source);

    // Parses the text form; false with a message ("line n: ...") on an error.
    bool Parse(std::string_view text, std::string& error);
    // The resources' menus.txt.
    bool Load(std::string& error);

    const std::vector<Menu>& Menus() const { return fMenus; }
    const Menu* GetMenu(int16_t number) const;
    const MenuItem* GetItem(int16_t menu, int16_t item) const;
    std::optional<MenuChoice> FindCommand(CommandNumber command) const;
    // The menu of the bar that shows that menu (itself, or the menu holding its submenu).
    int16_t BarMenuOf(int16_t number) const;
    // The item whose command key is that character with exactly those modifiers (Command set).
    std::optional<MenuChoice> MenuKey(uint8_t keyChar, const Modifiers& mods) const;

    void DisableAll();
    void Enable(CommandNumber command, bool enabled);
    bool IsEnabled(CommandNumber command) const;
    void Check(CommandNumber command, bool checked);

    // Inserts an item after that position (or at the end of a shorter menu); answers its
    // position.
    int16_t InsertItem(int16_t menu, int afterItem, const std::string& text, CommandNumber command);
    // Removes the items of that command from every menu.
    void DeleteCommand(CommandNumber command);

    // Shows the model in a window's menu bar (kept in step until the bar goes).
    void Attach(QMenuBar* bar);
    // Copies enabled and checked states into the actions (building the menus again first when
    // items were inserted or deleted).
    void ApplyState();

private:
    void MakeAction(int16_t menu, MenuItem& item);
    void Rebuild();
    void BuildBar(QMenuBar* bar);
    void AddItems(QMenu* qmenu, const Menu& menu, int depth);

    std::vector<Menu> fMenus;
    std::vector<QPointer<QMenuBar>> fBars;
    QObject* fActionOwner = nullptr;
    bool fDirty = false;
};

extern TMenuBar* gMenuBar;

// Enables or disables a command in the menu bar (nothing without one).
void EnableCommand(CommandNumber command, bool enabled);

namespace framework {
// Menu set-up: every item disabled, then DoSetupMenus along the chain from the current target
// (view, window, document, application), then the state applied to the menus.
void SetupMenus();
// Parses "Ctrl+Shift+S" into the character and modifiers; false when malformed.
bool ParseKey(std::string_view text, uint8_t& keyChar, Modifiers& mods);
// Watches key presses with Command in the application's windows and hands them to
// TApplication::DoCommandKeyEvent (installed once).
void InstallCommandKeyFilter();
// A key press as the framework sees it (Command = Ctrl, Option = Alt, Control = Meta).
KeyEvent KeyEventFromQt(int qtKey, unsigned qtModifiers, const std::string& utf8Text,
                        bool autoRepeat);
} // namespace framework
