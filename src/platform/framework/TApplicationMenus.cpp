// The application's menu side: menu choices and command keys.

#include "platform/framework/KeyEvent.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"

bool TApplication::MenuEvent(int16_t menu, int16_t item) {
    if (!gMenuBar) return false;
    // The set-up comes before the lookup, so that the enabled test below sees the item's state as
    // of this choice.
    framework::SetupMenus();
    const MenuItem* entry = gMenuBar->GetItem(menu, item);
    // A disabled command is not dispatched.
    if (!entry || entry->command == 0 || !entry->enabled) return false;
    TEventHandler* target = gDispatcher ? gDispatcher->GetTarget() : nullptr;
    // With no target the chain starts at the application itself, so quit, new and open still get
    // through.
    if (!target) target = this;
    return target->HandleMenuCommand(entry->command);
}

bool TApplication::DoCommandKeyEvent(const KeyEvent& key) {
    if (!gMenuBar) return false;
    framework::SetupMenus();
    const auto choice = gMenuBar->MenuKey(key.macChar, key.mods);
    if (!choice) return false;
    // The result is dropped: a key that matches an item counts as handled even when MenuEvent
    // refuses it as disabled.
    MenuEvent(choice->first, choice->second);
    return true;
}
