/*
 * Turns a line-based menu description into a model of menus and items, mirrors it in one or more
 * QMenuBars, and carries choices and command keys to the application. Parse checks a whole text
 * before it replaces the model and makes a QAction for each item that can be chosen; the attached
 * bars share these actions. Edits to the model reach the screen when ApplyState runs, which
 * rebuilds the bars first if items came or went. SetupMenus drives that before a bar menu opens:
 * disable all, let the handler chain enable, then apply. Keys bypass Qt's shortcuts and enter
 * through an application-wide event filter.
 */
#include "platform/framework/TMenuBar.h"

#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cctype>
#include <charconv>

using platform::text::MacRomanToUtf8;
using platform::text::Utf8ToMacRoman;

// The constructor does not set this; the destructor clears it when it points to the bar being
// destroyed. EnableCommand and SetupMenus do nothing while it is null.
TMenuBar* gMenuBar = nullptr;

namespace {

// Menus in this range, both ends included, stay out of the bars and out of MenuKey, and Parse
// refuses them as submenus. FindCommand, Enable and Check still reach their items.
bool IsPopupMenu(int16_t number) {
    return number >= 1000 && number <= 2015;
}

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return std::string(s.substr(a, b - a));
}

// Reads a quoted string at the front of s; the rest follows.
bool TakeQuoted(std::string& s, std::string& out) {
    // A backslash makes the next character literal, so "A\"B" cmd=5 gives A"B and leaves cmd=5 in
    // s. Without a closing quote the answer is false and s is unchanged, but out may already hold
    // part of the text.
    if (s.empty() || s[0] != '"') return false;
    out.clear();
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    if (i >= s.size()) return false;
    s = Trim(std::string_view(s).substr(i + 1));
    return true;
}

// Takes the leading number and leaves what follows: "12 cmd=5" gives 12 and "cmd=5", "12x" gives
// 12 and "x". A caller that wants nothing but a number must therefore check that s is empty
// afterwards. A lone minus sign or a value beyond 32 bits fails and leaves s and value as they
// were.
bool TakeNumber(std::string& s, int32_t& value) {
    size_t end = 0;
    while (end < s.size() &&
           (std::isdigit(static_cast<unsigned char>(s[end])) || (end == 0 && s[end] == '-')))
        ++end;
    auto [p, ec] = std::from_chars(s.data(), s.data() + end, value);
    if (ec != std::errc() || p != s.data() + end || end == 0) return false;
    s = Trim(std::string_view(s).substr(end));
    return true;
}

// Only the first key of an item is shown; moreKeys work without being displayed. The command
// modifier reads Ctrl and the control modifier reads Meta, the same pairing as in ParseKey and
// KeyEventFromQt.
std::string KeyLabel(const MenuItem& item) {
    if (!item.keyChar) return {};
    std::string label;
    if (item.keyMods.control) label += "Meta+";
    if (item.keyMods.command) label += "Ctrl+";
    if (item.keyMods.option) label += "Alt+";
    if (item.keyMods.shift) label += "Shift+";
    if (item.keyChar == 3) return label + "Enter";
    if (item.keyChar == 32) return label + "Space";
    return label + static_cast<char>(std::toupper(item.keyChar));
}

// One source shared by all menu bars. As a static inside the function it is constructed at first
// use, so it can be set at any moment of program start.
MenuItemSourceFunction& ItemSource() {
    static MenuItemSourceFunction source;
    return source;
}

// "Ctrl+S" or "Ctrl+Shift+Z,Ctrl+Alt+Z": the first key is the item's, the others follow it.
bool ParseKeys(std::string_view keys, MenuItem& item) {
    // An empty list succeeds and gives the item no key. The comma separates keys and so cannot be
    // a key itself. When one key is bad the item may already hold the earlier ones; Parse then
    // drops the item with the whole text.
    bool first = true;
    while (!keys.empty()) {
        const size_t comma = keys.find(',');
        const std::string_view one = keys.substr(0, comma);
        keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
        uint8_t c = 0;
        Modifiers mods;
        if (!framework::ParseKey(one, c, mods)) return false;
        if (first)
            item.keyChar = c, item.keyMods = mods;
        else
            item.moreKeys.emplace_back(c, mods);
        first = false;
    }
    return true;
}

} // namespace

// Parse asks the source while it reads, so it has to be set before a text whose items leave out
// their names. Setting it later does not change items already parsed.
void TMenuBar::SetItemSource(MenuItemSourceFunction source) {
    ItemSource() = std::move(source);
}

// The parent of every QAction made here. It also serves as context for their connections and
// queued calls, so deleting it ends both.
TMenuBar::TMenuBar() : fActionOwner(new QObject) {}

TMenuBar::~TMenuBar() {
    // The bars let go of the shared actions before the owner deletes them.
    for (auto& bar : fBars)
        if (bar) bar->clear();
    delete fActionOwner;
    if (gMenuBar == this) gMenuBar = nullptr;
}

// Works on a local list, so a failure at any line leaves the present menus and their actions
// untouched and describes the problem in error. On success error is not written.
bool TMenuBar::Parse(std::string_view text, std::string& error) {
    std::vector<Menu> menus;
    int lineNumber = 0;
    size_t at = 0;
    // The bound is inclusive and the last line sets at to size + 1, so a last line without a
    // newline is still read and the loop then ends. A text that ends in a newline yields one more
    // empty line, which is skipped.
    while (at <= text.size()) {
        const size_t end = text.find('\n', at);
        std::string line =
            Trim(text.substr(at, end == std::string_view::npos ? text.npos : end - at));
        at = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        // Trim removes spaces and tabs but not the carriage return of a CRLF line end. Without
        // this it would stick to the last attribute and make it unknown.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(lineNumber) + ": " + message;
            return false;
        };
        if (line.rfind("menu ", 0) == 0) {
            line = Trim(std::string_view(line).substr(5));
            Menu menu;
            int32_t number = 0;
            // The number must fit int16_t, and 0 stays free because a parent or submenu of 0 means
            // none.
            if (!TakeNumber(line, number) || number <= 0 || number > 32767)
                return fail("bad menu number");
            menu.number = static_cast<int16_t>(number);
            if (!TakeQuoted(line, menu.title)) return fail("missing menu title");
            for (const Menu& m : menus)
                if (m.number == menu.number) return fail("menu given twice");
            menus.push_back(std::move(menu));
            continue;
        }
        if (menus.empty()) return fail("an item before any menu");
        Menu& menu = menus.back();
        // The position is optional; when given it must be the next one.
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            // Positions count from 1, and separators and submenus take one too: after two items
            // the only position accepted is 3. Since a leading digit is read as a position, a name
            // that starts with a digit has to be quoted.
            int32_t position = 0;
            if (!TakeNumber(line, position)) return fail("bad item position");
            if (position != static_cast<int32_t>(menu.items.size()) + 1)
                return fail("item " + std::to_string(position) + " out of order");
        }
        MenuItem item;
        // Only the number is kept for now, since the menu it names may come later in the text; its
        // title becomes the item's text once all lines are read.
        if (line.rfind("sub=", 0) == 0) {
            std::string n = line.substr(4);
            int32_t number = 0;
            if (!TakeNumber(n, number) || !n.empty() || number <= 0 || number > 32767)
                return fail("bad submenu");
            item.submenu = static_cast<int16_t>(number);
            menu.items.push_back(std::move(item));
            continue;
        }
        if (line == "-") {
            item.text = "-";
            menu.items.push_back(std::move(item));
            continue;
        }
        bool hasText = false;
        if (!line.empty() && line[0] == '"') {
            if (!TakeQuoted(line, item.text)) return fail("missing item text");
            hasText = true;
        }
        std::string keys;
        while (!line.empty()) {
            // Attributes are split at spaces, so a list of keys must be written without any.
            const size_t space = line.find(' ');
            const std::string word = line.substr(0, space);
            line = space == std::string::npos ? std::string()
                                              : Trim(std::string_view(line).substr(space));
            if (word.rfind("cmd=", 0) == 0) {
                std::string n = word.substr(4);
                if (!TakeNumber(n, item.command) || !n.empty()) return fail("bad command");
            } else if (word.rfind("key=", 0) == 0) {
                keys = word.substr(4);
            } else if (word == "check") {
                item.checkable = true;
            } else {
                return fail("unknown attribute '" + word + "'");
            }
        }
        // An item without a quoted name takes it from the source by its command number. Keys
        // written on the line win over the source's, while either side can make the item
        // checkable. An item with a quoted name does not consult the source at all, so its keys
        // and check mark must be on its line.
        if (!hasText) {
            MenuItemSource source;
            if (!ItemSource() || item.command == 0 || !ItemSource()(item.command, source))
                return fail("command " + std::to_string(item.command) + " has no name");
            item.text = source.text;
            if (keys.empty()) keys = source.keys;
            item.checkable = item.checkable || source.checkable;
        }
        // The text "-" marks a separator throughout the model, so a real item may not bear it,
        // even quoted.
        if (item.text.empty() || item.text == "-") return fail("an item without a name");
        if (!ParseKeys(keys, item)) return fail("bad key '" + keys + "'");
        menu.items.push_back(std::move(item));
    }
    // Submenus: each names a menu given in the text, used once, never inside itself.
    for (Menu& menu : menus)
        for (MenuItem& item : menu.items) {
            if (!item.submenu) continue;
            auto sub = std::find_if(menus.begin(), menus.end(),
                                    [&](const Menu& m) { return m.number == item.submenu; });
            const std::string which = "submenu " + std::to_string(item.submenu);
            if (sub == menus.end()) {
                error = which + " is not given";
                return false;
            }
            // A parent already set means another item shows this menu. One parent for each menu is
            // what lets BarMenuOf climb to a single answer.
            if (sub->parent || IsPopupMenu(sub->number) || sub->number == kWindowMenu) {
                error = which + " cannot be shown there";
                return false;
            }
            sub->parent = menu.number;
            item.text = sub->title;
        }
    for (const Menu& menu : menus) {
        int16_t up = menu.parent;
        // Climbs from each menu through its parents. If 5 holds 6 and 6 holds 5, the climb from 5
        // goes to 6 and comes back to 5, which is refused. A menu hanging below such a ring would
        // never meet itself, so the step count ends that climb.
        for (size_t steps = 0; up; ++steps) {
            if (up == menu.number || steps > menus.size()) {
                error = "menu " + std::to_string(menu.number) + " holds itself";
                return false;
            }
            auto m = std::find_if(menus.begin(), menus.end(),
                                  [&](const Menu& x) { return x.number == up; });
            up = m == menus.end() ? 0 : m->parent;
        }
    }
    // The model is replaced only by a text that parsed whole.
    fMenus = std::move(menus);
    // Made after the move, so a refused text creates no actions.
    for (Menu& menu : fMenus)
        for (MenuItem& item : menu.items)
            MakeAction(menu.number, item);
    Rebuild();
    return true;
}

bool TMenuBar::Load(std::string& error) {
    const auto text = platform::resources::File("menus.txt");
    if (!text) {
        error = "no menus.txt";
        return false;
    }
    return Parse(*text, error);
}

// The pointer leads into the model and must not be kept across a Parse. Pointers from GetItem also
// end when InsertItem or DeleteCommand changes that menu.
const Menu* TMenuBar::GetMenu(int16_t number) const {
    for (const Menu& menu : fMenus)
        if (menu.number == number) return &menu;
    return nullptr;
}

// Items count from 1, as in MenuChoice: item 1 is items[0]. Position 0, a negative one, one past
// the end or an unknown menu gives null.
const MenuItem* TMenuBar::GetItem(int16_t menu, int16_t item) const {
    const Menu* m = GetMenu(menu);
    if (!m || item < 1 || static_cast<size_t>(item) > m->items.size()) return nullptr;
    return &m->items[static_cast<size_t>(item - 1)];
}

std::optional<MenuChoice> TMenuBar::FindCommand(CommandNumber command) const {
    for (const Menu& menu : fMenus)
        for (size_t i = 0; i < menu.items.size(); ++i)
            if (menu.items[i].command == command && menu.items[i].text != "-")
                return MenuChoice{menu.number, static_cast<int16_t>(i + 1)};
    return std::nullopt;
}

// A menu without a parent, or one that is not in the model, is its own answer. The step bound ends
// the climb even if the parents formed a ring.
int16_t TMenuBar::BarMenuOf(int16_t number) const {
    for (size_t steps = 0; steps <= fMenus.size(); ++steps) {
        const Menu* menu = GetMenu(number);
        if (!menu || !menu->parent) return number;
        number = menu->parent;
    }
    return number;
}

// Keys are stored in lower case, so Shift+Ctrl+Z is sought as 'z' with both modifiers, which must
// match exactly. The first match in menu order wins. Disabled items match as well, so the caller
// has to look at the enabled state.
std::optional<MenuChoice> TMenuBar::MenuKey(uint8_t keyChar, const Modifiers& mods) const {
    const uint8_t c = static_cast<uint8_t>(std::tolower(keyChar));
    for (const Menu& menu : fMenus) {
        if (IsPopupMenu(menu.number)) continue;
        for (size_t i = 0; i < menu.items.size(); ++i) {
            const MenuItem& item = menu.items[i];
            bool match = item.keyChar && item.keyChar == c && item.keyMods == mods;
            for (const auto& [k, m] : item.moreKeys)
                match = match || (k == c && m == mods);
            if (match) return MenuChoice{menu.number, static_cast<int16_t>(i + 1)};
        }
    }
    return std::nullopt;
}

// Changes the model alone; the actions follow at ApplyState. Check marks are kept, so a handler
// whose command is no longer checked has to clear the mark itself.
void TMenuBar::DisableAll() {
    for (Menu& menu : fMenus)
        for (MenuItem& item : menu.items)
            item.enabled = false;
}

void TMenuBar::Enable(CommandNumber command, bool enabled) {
    for (Menu& menu : fMenus)
        for (MenuItem& item : menu.items)
            if (item.command == command && item.text != "-") item.enabled = enabled;
}

bool TMenuBar::IsEnabled(CommandNumber command) const {
    for (const Menu& menu : fMenus)
        for (const MenuItem& item : menu.items)
            if (item.command == command && item.text != "-" && item.enabled) return true;
    return false;
}

void TMenuBar::Check(CommandNumber command, bool checked) {
    for (Menu& menu : fMenus)
        for (MenuItem& item : menu.items)
            if (item.command == command) item.checked = checked;
}

// Inserts after the 1-based position afterItem and answers the new item's position: after item 2
// gives 3. Zero or less puts it first, a value past the end puts it last, and an unknown menu
// answers 0. The item shows at the next rebuild, and its enabled state lasts until the next
// SetupMenus pass, which disables it unless a handler enables its command.
int16_t TMenuBar::InsertItem(int16_t menuNumber, int afterItem, const std::string& text,
                             CommandNumber command) {
    for (Menu& menu : fMenus) {
        if (menu.number != menuNumber) continue;
        const size_t at = std::min(menu.items.size(), static_cast<size_t>(std::max(0, afterItem)));
        MenuItem item;
        item.text = text;
        item.command = command;
        item.enabled = true;
        MakeAction(menuNumber, item);
        menu.items.insert(menu.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        fDirty = true;
        return static_cast<int16_t>(at + 1);
    }
    return 0;
}

void TMenuBar::DeleteCommand(CommandNumber command) {
    bool changed = false;
    // Goes backwards so that erasing an item does not shift those still to be visited. Later items
    // of the menu move up one position.
    for (Menu& menu : fMenus)
        for (size_t i = menu.items.size(); i-- > 0;)
            if (menu.items[i].command == command && menu.items[i].text != "-") {
                delete menu.items[i].action;
                menu.items.erase(menu.items.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
    if (changed) fDirty = true;
}

// The label is fixed here, so the item's text and keys must be set before the call. Separators and
// submenus keep a null action, which is how AddItems and ApplyState tell them apart.
void TMenuBar::MakeAction(int16_t menuNumber, MenuItem& item) {
    if (item.text == "-" || item.submenu) return;
    std::string label = item.text;
    const std::string key = KeyLabel(item);
    // Qt shows the text after the tab in the shortcut column. No shortcut is set on the action, so
    // the key itself arrives through CommandKeyFilter.
    if (!key.empty()) label += "\t" + key;
    auto* action = new QAction(QString::fromStdString(label), fActionOwner);
    action->setCheckable(item.checkable);
    action->setEnabled(item.enabled);
    QObject::connect(action, &QAction::triggered, fActionOwner, [this, action, menuNumber] {
        // The item's position now (window items come and go).
        const Menu* menu = GetMenu(menuNumber);
        if (!menu) return;
        for (size_t i = 0; i < menu->items.size(); ++i) {
            if (menu->items[i].action != action) continue;
            const auto item = static_cast<int16_t>(i + 1);
            // Queued so that MenuEvent runs after the action's signal has returned. A command that
            // deletes items, and with them their actions, then does not destroy the action that is
            // still emitting.
            QMetaObject::invokeMethod(
                fActionOwner,
                [menuNumber, item] {
                    if (gApplication) gApplication->MenuEvent(menuNumber, item);
                },
                Qt::QueuedConnection);
            return;
        }
    });
    item.action = action;
}

void TMenuBar::Attach(QMenuBar* bar) {
    if (!bar) return;
    fBars.erase(std::remove_if(fBars.begin(), fBars.end(), [](const auto& b) { return !b; }),
                fBars.end());
    fBars.emplace_back(bar);
    // A pending change concerns every bar, so all are rebuilt. Otherwise filling the new bar is
    // enough: the shared actions already carry their state.
    if (fDirty)
        Rebuild();
    else
        BuildBar(bar);
}

void TMenuBar::Rebuild() {
    // Cleared before ApplyState is called, since ApplyState calls back here while the flag is set
    // and the two would recurse without end.
    fDirty = false;
    for (auto& bar : fBars)
        if (bar) BuildBar(bar);
    ApplyState();
}

void TMenuBar::BuildBar(QMenuBar* bar) {
    bar->clear();
    for (const Menu& menu : fMenus) {
        if (IsPopupMenu(menu.number) || menu.parent) continue;
        QMenu* qmenu = bar->addMenu(QString::fromStdString(menu.title));
        // Commands are enabled afresh each time a bar menu is about to open. Submenus need no
        // connection of their own, because the pass covers the whole model.
        QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [] { framework::SetupMenus(); });
        AddItems(qmenu, menu, 0);
    }
}

void TMenuBar::AddItems(QMenu* qmenu, const Menu& menu, int depth) {
    for (const MenuItem& item : menu.items) {
        if (item.submenu) {
            const Menu* sub = GetMenu(item.submenu);
            // Parse refuses loops; the depth only guards a model changed since.
            if (!sub || depth > 8) continue;
            AddItems(qmenu->addMenu(QString::fromStdString(sub->title)), *sub, depth + 1);
        } else if (item.action) {
            qmenu->addAction(item.action);
        } else {
            qmenu->addSeparator();
        }
    }
}

void TMenuBar::ApplyState() {
    // Items inserted or deleted since the menus were last built: built again once.
    if (fDirty) {
        Rebuild();
        return;
    }
    for (Menu& menu : fMenus)
        for (MenuItem& item : menu.items)
            if (item.action) {
                // Neither call emits triggered, so refreshing the state does not run a command. A
                // click flips a checkable action by itself; this puts the model's value back.
                item.action->setEnabled(item.enabled);
                item.action->setChecked(item.checkable && item.checked);
            }
}

void EnableCommand(CommandNumber command, bool enabled) {
    if (gMenuBar) gMenuBar->Enable(command, enabled);
}

namespace framework {

// Everything starts disabled, so a command stays available only if some handler on the way from
// the target enables it. For the same command a later handler's call overrides an earlier one's.
// The actions are updated once, after the whole chain has spoken.
void SetupMenus() {
    if (!gMenuBar) return;
    gMenuBar->DisableAll();
    TEventHandler* handler = gDispatcher ? gDispatcher->GetTarget() : gApplication;
    if (!handler) handler = gApplication;
    // Each handler of the chain once (a chain never loops, but a faulty one must not hang).
    for (int guard = 0; handler && guard < 1000; ++guard) {
        handler->DoSetupMenus();
        handler = handler->GetNextHandler();
    }
    gMenuBar->ApplyState();
}

// Modifiers may come in any order but Ctrl is required. The outputs are written only on success,
// so a failed call leaves them as they were.
bool ParseKey(std::string_view text, uint8_t& keyChar, Modifiers& mods) {
    Modifiers m;
    std::string_view rest = text;
    while (true) {
        // The search skips the first character so that plus can be the key: "Ctrl++" gives the
        // word Ctrl and then "+", where no further separator is found.
        const size_t plus = rest.find('+', rest.size() > 1 ? 1 : rest.size());
        if (plus == std::string_view::npos) break;
        const std::string_view word = rest.substr(0, plus);
        if (word == "Ctrl")
            m.command = true;
        else if (word == "Shift")
            m.shift = true;
        else if (word == "Alt")
            m.option = true;
        else if (word == "Meta")
            m.control = true;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    if (!m.command) return false;
    // A single character must be printable ASCII, 33 to 126, and is stored in lower case for
    // MenuKey. Enter is 3 and Space is 32, the values KeyEventFromQt gives for those keys.
    if (rest == "Enter")
        keyChar = 3;
    else if (rest == "Space")
        keyChar = 32;
    else if (rest.size() == 1 && rest[0] > 32 && rest[0] < 127)
        keyChar = static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(rest[0])));
    else
        return false;
    mods = m;
    return true;
}

KeyEvent KeyEventFromQt(int qtKey, unsigned qtModifiers, const std::string& utf8Text,
                        bool autoRepeat) {
    KeyEvent key;
    key.qtKey = qtKey;
    key.autoRepeat = autoRepeat;
    const auto mods = Qt::KeyboardModifiers::fromInt(static_cast<int>(qtModifiers));
    key.mods.shift = mods.testFlag(Qt::ShiftModifier);
    key.mods.option = mods.testFlag(Qt::AltModifier);
    key.mods.command = mods.testFlag(Qt::ControlModifier);
    key.mods.control = mods.testFlag(Qt::MetaModifier);
    // Letters and digits come from the key code, because with Ctrl held the text can be a control
    // character. Letters are lower case even with Shift, which stays in mods. A digit with Shift
    // falls through to its text, such as "!" on a layout that has it there.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        key.macChar = static_cast<uint8_t>('a' + (qtKey - Qt::Key_A));
    else if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 && !key.mods.shift)
        key.macChar = static_cast<uint8_t>('0' + (qtKey - Qt::Key_0));
    else if (qtKey == Qt::Key_Enter)
        key.macChar = 3;
    else if (qtKey == Qt::Key_Space)
        key.macChar = 32;
    else {
        // Text that is not exactly one MacRoman character of 32 or more leaves macChar unset, and
        // CommandKeyFilter then lets the key pass.
        const std::string mac = Utf8ToMacRoman(utf8Text);
        if (mac.size() == 1 && static_cast<uint8_t>(mac[0]) >= 32)
            key.macChar = static_cast<uint8_t>(mac[0]);
    }
    return key;
}

namespace {

class CommandKeyFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Installed on the application, the filter sees the events of all its objects. Those sent
        // to non-widgets, such as a QWindow, are passed over, as the key press then goes on to a
        // widget.
        if (event->type() != QEvent::KeyPress || !gApplication || !watched->isWidgetType())
            return false;
        auto* press = static_cast<QKeyEvent*>(event);
        if (!press->modifiers().testFlag(Qt::ControlModifier)) return false;
        const KeyEvent key = KeyEventFromQt(press->key(), press->modifiers().toInt(),
                                            press->text().toStdString(), press->isAutoRepeat());
        if (!key.macChar) return false;
        // True keeps the key press from the widget; false lets it be handled there as usual.
        return gApplication->DoCommandKeyEvent(key);
    }
};

} // namespace

void InstallCommandKeyFilter() {
    static QObject* filter = nullptr;
    // Installing twice would handle each key twice. A call made before the QApplication exists
    // does nothing and can be repeated later.
    if (filter || !qApp) return;
    filter = new CommandKeyFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace framework
