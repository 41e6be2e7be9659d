#pragma once
// The application's window side: the menu bar and its command keys, the window menu, the about
// box, and the registration of the document window's classes with the template server.

#include "foundation/Commandes.h"
#include "platform/framework/KeyEvent.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"

#include <optional>
#include <string>
#include <vector>

// The about box command.
constexpr CommandNumber kAboutCommand = 1;
// The window menu's first command, and the last of the 32 the system numbers in a row; windows
// beyond the 32nd get the commands from kWindowMenuOverflow on.
constexpr CommandNumber kFirstWindowCommand = cmd::kPremiereFenetre;
constexpr CommandNumber kLastWindowCommand = cmd::kDerniereFenetre;
constexpr CommandNumber kWindowMenuOverflow = 0x10000;

// The first window command not used by the window menu (kFirstWindowCommand when it is empty;
// it stops at kLastWindowCommand + 1 while more windows take overflow commands).
extern int32_t gLastOpenWinMenu;
// The window of each window-menu item, in menu order.
extern std::vector<TWindow*> gOpenWin;

// The command of the window-menu item of that index (from 0), and back (-1: not a window item).
CommandNumber WindowMenuCommand(size_t index);
int32_t WindowMenuIndex(CommandNumber command);

// One document's drawing windows for the window menu, in the document's order.
struct DocumentWindows {
    std::string title;
    std::vector<TWindow*> windows;
};
// The window menu's item texts: the title alone for a document with one drawing window, else
// "title:n" numbered from 1.
std::vector<std::string> WindowMenuTexts(const DocumentWindows& document);
// Rebuilds the window menu from the documents (in order): items deleted and inserted again,
// each window retitled with its item's text.
void RebuildWindowMenu(const std::vector<DocumentWindows>& documents);

// Where the window menu finds a document's title (the document layer installs it; without it
// every document is "Untitled").
extern std::string (*gDocumentTitleOf)(TEventHandler* document);
// The drawing windows ('WIND') of the open windows grouped by document, in creation order.
std::vector<DocumentWindows> CollectDocumentWindows();

// The menu bar from the resources, the command-key watch and the classes of the templates;
// once, by the application object.
void InitApplicationWindows();
