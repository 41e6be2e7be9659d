#include "app/AppWindows.h"

#include "app/KorMessages.h"
#include "app/KorScrollBar.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TApplicationKor.h"
#include "app/TableCommandes.h"

#include "platform/framework/Controls.h"
#include "platform/framework/ModalRunner.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"
#include "platform/resources/Resources.h"

#include <QGuiApplication>

#include <algorithm>
#include <map>
#include <memory>

using framework::FourChar;

int32_t gLastOpenWinMenu = kFirstWindowCommand;
std::vector<TWindow*> gOpenWin;
namespace {

// A document's title as its windows and the window menu show it: its file's name, "Untitled"
// (then "Untitled 2"...) for a document never saved.
std::string TitreDocument(TEventHandler* handler) {
    const auto* document = dynamic_cast<TDocument*>(handler);
    return document ? document->ShownTitle() : "Untitled";
}

} // namespace

std::string (*gDocumentTitleOf)(TEventHandler* document) = TitreDocument;

namespace {

// Window items go at the end of the menu, so that they stay in order however many there are.
constexpr int kAtTheEnd = 1 << 30;
constexpr size_t kNumberedWindows = kLastWindowCommand - kFirstWindowCommand + 1;

} // namespace

CommandNumber WindowMenuCommand(size_t index) {
    if (index < kNumberedWindows) return kFirstWindowCommand + static_cast<CommandNumber>(index);
    return kWindowMenuOverflow + static_cast<CommandNumber>(index - kNumberedWindows);
}

int32_t WindowMenuIndex(CommandNumber command) {
    int32_t index = -1;
    if (command >= kFirstWindowCommand && command <= kLastWindowCommand)
        index = command - kFirstWindowCommand;
    else if (command >= kWindowMenuOverflow)
        index = static_cast<int32_t>(kNumberedWindows) + (command - kWindowMenuOverflow);
    if (index < 0 || static_cast<size_t>(index) >= gOpenWin.size()) return -1;
    return index;
}

std::vector<std::string> WindowMenuTexts(const DocumentWindows& document) {
    std::vector<std::string> texts;
    if (document.windows.size() < 2) {
        if (!document.windows.empty()) texts.push_back(document.title);
        return texts;
    }
    for (size_t n = 1; n <= document.windows.size(); ++n)
        texts.push_back(document.title + ":" + std::to_string(n));
    return texts;
}

void RebuildWindowMenu(const std::vector<DocumentWindows>& documents) {
    // The same windows under the same texts leave the menu as it is: the set-up runs again as
    // the menu is about to show, and items taken out then are missing from the menu on the
    // screen, which is built from the items it had.
    std::vector<TWindow*> windows;
    std::vector<std::string> texts;
    for (const DocumentWindows& document : documents) {
        const std::vector<std::string> theirs = WindowMenuTexts(document);
        for (size_t k = 0; k < theirs.size(); ++k) {
            windows.push_back(document.windows[k]);
            texts.push_back(theirs[k]);
        }
    }
    if (gMenuBar && windows == gOpenWin) {
        const Menu* menu = gMenuBar->GetMenu(TMenuBar::kWindowMenu);
        std::vector<std::string> shown;
        if (menu)
            for (const MenuItem& item : menu->items)
                if (WindowMenuIndex(item.command) >= 0) shown.push_back(item.text);
        if (shown == texts) {
            for (size_t i = 0; i < windows.size(); ++i)
                windows[i]->SetTitle(texts[i]);
            return;
        }
    }
    if (gMenuBar)
        for (size_t i = 0; i < gOpenWin.size(); ++i)
            gMenuBar->DeleteCommand(WindowMenuCommand(i));
    gOpenWin.clear();
    gLastOpenWinMenu = kFirstWindowCommand;
    for (const DocumentWindows& document : documents) {
        const std::vector<std::string> texts = WindowMenuTexts(document);
        for (size_t k = 0; k < texts.size(); ++k) {
            const CommandNumber command = WindowMenuCommand(gOpenWin.size());
            if (gMenuBar) gMenuBar->InsertItem(TMenuBar::kWindowMenu, kAtTheEnd, texts[k], command);
            document.windows[k]->SetTitle(texts[k]);
            gOpenWin.push_back(document.windows[k]);
            if (command <= kLastWindowCommand) gLastOpenWinMenu = command + 1;
        }
    }
}

std::vector<DocumentWindows> CollectDocumentWindows() {
    std::vector<DocumentWindows> documents;
    std::vector<TEventHandler*> order;
    for (TWindow* window : TWindow::AllWindows()) {
        if (!window->IsOpen() || window->GetIdentifier() != FourChar("WIND")) continue;
        TEventHandler* document = window->GetDocument();
        size_t at = 0;
        // A window without a document is a document of its own.
        while (at < order.size() && (document == nullptr || order[at] != document))
            ++at;
        if (at == order.size()) {
            order.push_back(document);
            documents.push_back({gDocumentTitleOf ? gDocumentTitleOf(document) : "Untitled", {}});
        }
        documents[at].windows.push_back(window);
    }
    return documents;
}

void InitApplicationWindows() {
    TClassRegistry::RegisterFrameworkClasses();
    InitUWinKor();
    InitUViewKor();
    InitUKorScroll();
    TClassRegistry::RegisterClass("TPictButtonSwitch", FourChar("ptbs"), [] {
        return std::unique_ptr<TView>(std::make_unique<TPictButton>());
    });
    framework::InstallCommandKeyFilter();
}

// ---- The application object's window side

void TApplicationKor::MakeMenuBar() {
    fMenuBar = std::make_unique<TMenuBar>();
    table_commandes::InstallerDansMenus();
    std::string error;
    if (!fMenuBar->Load(error)) KorPrintf("Menus: %s", error.c_str());
    gMenuBar = fMenuBar.get();
}

bool TApplicationKor::MenuEvent(int16_t menu, int16_t item) {
    // The pop-up menus of palettes and dialogs are not the framework's.
    if (menu >= 1000 && menu <= 2015) return false;
    return TApplication::MenuEvent(menu, item);
}

bool TApplicationKor::DoCommandKeyEvent(const KeyEvent& key) {
    // While a dialog or a question is up, the menus' keys stay with it: Ctrl+W or Ctrl+Q acted on
    // the document under the dialog, closing the window the dialog was working for.
    if (gModalDialogOpen) return false;
    framework::SetupMenus();
    // The key equivalents are those of the menu items (the command table gives them).
    std::optional<MenuChoice> choice;
    if (gMenuBar) choice = gMenuBar->MenuKey(key.macChar, key.mods);
    if (!choice) return false;
    MenuEvent(choice->first, choice->second);
    return true;
}

void TApplicationKor::SetupWindowMenus() {
    RebuildWindowMenu(CollectDocumentWindows());
    for (size_t i = 0; i < gOpenWin.size(); ++i)
        EnableCommand(WindowMenuCommand(i), true);
}

bool TApplicationKor::DoWindowMenuCommand(CommandNumber command) {
    const int32_t index = WindowMenuIndex(command);
    if (index < 0) return false;
    TWindow* window = gOpenWin[static_cast<size_t>(index)];
    // The window may have gone since the menu was built.
    const auto& all = TWindow::AllWindows();
    if (std::find(all.begin(), all.end(), window) == all.end()) return true;
    window->Select();
    if (!IsKorOptionKeyDown()) return true;
    // Option: the document's windows go back to their standard places; the others close.
    TEventHandler* document = window->GetDocument();
    const std::vector<TWindow*> mine = all;
    for (TWindow* w : mine) {
        if (!w->IsOpen() || (document && w->GetDocument() != document) ||
            (!document && w != window))
            continue;
        const int32_t id = w->GetIdentifier();
        if (id == FourChar("WIND"))
            w->SetFrame({43, 72, 473, 633}, true);
        else if (id == 1001)
            w->Locate(35, 5, true);
        else if (id == 1015)
            w->Locate(73, 473, true);
        else if (id == 1068)
            w->Locate(420, 473, true);
        else
            w->Close();
    }
    return true;
}

TWindow* TApplicationKor::GetWindowByIdentifier(int32_t identifier) const {
    for (TWindow* window : TWindow::AllWindows())
        if (window->GetIdentifier() == identifier) return window;
    return nullptr;
}

TWindow* TApplicationKor::AdoptWindow(std::unique_ptr<TWindow> window) {
    if (!window) return nullptr;
    fFenetres.push_back(std::move(window));
    return fFenetres.back().get();
}

void TApplicationKor::DoAboutBox() {
    std::unique_ptr<TWindow> about = TViewServer::NewTemplateWindow(1059, nullptr);
    if (auto* picture = dynamic_cast<TPicture*>(about->FindSubView(FourChar("pict")))) {
        const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        if (shift && platform::resources::File("KORP/1000.png"))
            picture->SetPictureResource("KORP/1000.png", true);
        else if (!shift && platform::resources::File("pictures/7.png"))
            picture->SetPictureResource("pictures/7.png", true);
    }
    if (auto* info = dynamic_cast<TStaticText*>(about->FindSubView(FourChar("info"))))
        info->SetText(AboutInformation(), true);
    about->Center(true, true, true);
    about->PoseModally();
    about->Close();
}

std::string TApplicationKor::AboutInformation() {
    return "Version 0.1";
}
