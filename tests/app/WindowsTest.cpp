// The window side of the application: view templates, the menu bar and its command keys, the
// window menu, dialog placing, modal poses and the about box.

#include "support/app/Harness.h"

#include "app/AppWindows.h"
#include "ui/LaunchUI.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using framework::FourChar;

namespace {

const std::filesystem::path kTemplates =
    std::filesystem::path(KOR_FIXTURES) / ".." / ".." / "resources" / "templates";

// Records the commands that reach it and enables every command, as a target at the head of the
// chain.
class Recorder : public TEventHandler {
public:
    bool DoMenuCommand(CommandNumber command) override {
        commands.push_back(command);
        return true;
    }
    void DoSetupMenus() override {
        for (const Menu& menu : gMenuBar->Menus())
            for (const MenuItem& item : menu.items)
                if (item.command != 0) EnableCommand(item.command, true);
    }
    std::vector<CommandNumber> commands;
};

std::unique_ptr<TWindow> DocumentWindow(TEventHandler* document,
                                        LongRect frame = {40, 6, 360, 506}) {
    auto window = std::make_unique<TWindow>(WindowKind::kDocument);
    window->SetIdentifier(FourChar("WIND"));
    window->SetDocument(document);
    window->SetFrame(frame, false);
    window->Open();
    return window;
}

TEventHandler gPlanA, gPlanB;

std::string TitleOf(TEventHandler* document) {
    return document == &gPlanA ? "Plan A" : "Plan B";
}

} // namespace

// Every template file builds, each subview inside its superview, with the classes the program
// registers (its own and those of the libraries it launches); the ids and classes the
// application looks for are there.
TEST(ViewTemplates, EveryTemplateInstantiatesWithItsIds) {
    Harness::Options options;
    options.libraries = {LaunchUI};
    Harness h(options);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kTemplates)) {
        if (entry.path().extension() != ".vt") continue;
        const int32_t id = std::stoi(entry.path().stem().string());
        SCOPED_TRACE(id);
        const framework::TemplateParse& parse = framework::LoadViewTemplate(id);
        ASSERT_TRUE(parse.result) << parse.error;
        std::unique_ptr<TWindow> window;
        if (parse.result->isWindow) {
            ASSERT_NO_THROW(window = TViewServer::NewTemplateWindow(id, nullptr));
        } else {
            window = std::make_unique<TWindow>(WindowKind::kFloating);
            ASSERT_NO_THROW(TViewServer::NewTemplateViews(id, window.get(), 0, 0, nullptr));
        }
        std::function<void(const TView&)> inside = [&](const TView& view) {
            for (const auto& sub : view.GetSubViews()) {
                const LongRect f = sub->GetFrame();
                if (&view != window.get()) {
                    EXPECT_GE(f.top, 0) << framework::ViewIdText(sub->GetIdentifier());
                    EXPECT_GE(f.left, 0) << framework::ViewIdText(sub->GetIdentifier());
                    EXPECT_LE(f.bottom, view.Height())
                        << framework::ViewIdText(sub->GetIdentifier());
                    EXPECT_LE(f.right, view.Width()) << framework::ViewIdText(sub->GetIdentifier());
                }
                inside(*sub);
            }
        };
        inside(*window);
        ++count;
    }
    EXPECT_GE(count, 2);

    struct Expected {
        int32_t templateId;
        const char* id;
        const char* signatureOrClass; // four characters: a signature; longer: a class name
        CommandNumber command;        // picture buttons: their command
    };
    const Expected expected[] = {
        {1000, "VKOR", "TKorView", 0},      {1000, "mess", "TStaticText", 0},
        {1000, "hsrl", "TKorScrollBar", 0}, {1000, "vsrl", "TKorScrollBar", 0},
        {1000, "coor", "TView", 0},         {1000, "HIST", "ptbs", 31025},
        {1000, "SNAP", "ptbs", 31026},      {1000, "GRID", "ptbs", 31027},
        {1000, "DRWG", "ptbs", 31039},      {1000, "PERS", "pctb", 31041},
        {1000, "GRDO", "pctb", 31029},      {1000, "LAYR", "pctb", 31028},
        {1000, "PIPE", "pctb", 31054},      {1059, "pict", "TPicture", 0},
        {1059, "info", "TStaticText", 0},   {1059, "okok", "TButton", 0},
    };
    std::map<int32_t, std::unique_ptr<TWindow>> windows;
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::to_string(e.templateId) + " " + e.id);
        auto& window = windows[e.templateId];
        if (!window) window = TViewServer::NewTemplateWindow(e.templateId, nullptr);
        char code[5] = {e.id[0], e.id[1], e.id[2], e.id[3], 0};
        TView* view = window->FindSubView(FourChar(reinterpret_cast<const char(&)[5]>(code)));
        ASSERT_NE(view, nullptr);
        const std::string what = e.signatureOrClass;
        if (what.size() == 4)
            EXPECT_EQ(framework::ViewIdText(view->GetClassSignature()), what);
        else
            EXPECT_EQ(view->GetClassName(), what);
        if (e.command) {
            auto* button = dynamic_cast<TPictButton*>(view);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetCommand(), e.command);
        }
    }
    TWindow& document = *windows[1000];
    EXPECT_EQ(document.GetIdentifier(), FourChar("WIND"));
    EXPECT_EQ(document.GetClassSignature(), FourChar("bwin"));
    EXPECT_EQ(document.GetKind(), WindowKind::kDocument);
    EXPECT_NE(qobject_cast<QMainWindow*>(document.TopLevel()), nullptr);
    EXPECT_EQ(windows[1059]->GetKind(), WindowKind::kModal);
    EXPECT_TRUE(windows[1059]->HasDialogBehavior());
}

// A bottom-bar button sends its command along the chain from the window to its document.
TEST(ViewTemplates, BottomBarButtonSendsItsCommand) {
    Harness h;
    Recorder document;
    document.SetNextHandler(&h.app());
    auto window = TViewServer::NewTemplateWindow(1000, &document);
    for (auto [id, command] :
         {std::pair{FourChar("GRDO"), 31029}, {FourChar("LAYR"), 31028}, {FourChar("PIPE"), 31054}})
        dynamic_cast<TPictButton*>(window->FindSubView(id))->Press();
    EXPECT_EQ(document.commands, (std::vector<CommandNumber>{31029, 31028, 31054}));
}

TEST(ViewTemplates, MalformedTextsGiveTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1: empty template"},
        {"window 5 kind=odd\n  TView - 0,0,1,1\n", "line 1: unknown window kind 'odd'"},
        {"views 5\n  TView - 0,0,1,1\n  TView - 0,0,1,1\n", "line 3: a second root view"},
        {"views 5\n  TView - 0,0,10,10\n      TButton 'okok' 0,0,1,1\n",
         "line 3: indented more than one level below its superview"},
        {"views 5\n  TView - 0,0,10\n", "line 2: bad frame '0,0,10'"},
        {"views 5\n  TView - 10,0,0,10\n", "line 2: bad frame '10,0,0,10'"},
        {"views 5\n  TView 'abc' 0,0,1,1\n", "line 2: bad view id"},
        {"views 5\n   TView - 0,0,1,1\n", "line 2: indentation is not a multiple of two spaces"},
        {"window 5 kind=modal title=\"open\n  TView - 0,0,1,1\n", "line 1: unclosed string"},
        {"window 5 kind=modal a=1 a=2\n  TView - 0,0,1,1\n", "line 1: attribute 'a' given twice"},
        {"window 5 kind=modal\n", "line 2: no root view"},
    };
    for (const auto& [text, error] : cases) {
        const framework::TemplateParse parse = framework::ParseViewTemplate(text);
        EXPECT_FALSE(parse.result) << text;
        EXPECT_EQ(parse.error, error) << text;
    }
    const auto good = framework::ParseViewTemplate(
        "window 7 kind=modal title=\"A \\\"b\\\"\" size=20,30 # comment\n"
        "  TView 'dlog' 0,0,20,30\n"
        "    'brad' 'uni ' 1,2,3,4 group=g value=1\n"
        "    TButton 12 5,6,7,8 dismiss\n");
    ASSERT_TRUE(good.result) << good.error;
    EXPECT_EQ(good.result->Text("title"), "A \"b\"");
    const auto& subs = good.result->root.subviews;
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].signature, FourChar("brad"));
    EXPECT_EQ(subs[0].id, FourChar("uni "));
    EXPECT_EQ(subs[0].frame, (LongRect{1, 2, 3, 4}));
    EXPECT_EQ(subs[1].id, 12);
    EXPECT_EQ(subs[1].Number("dismiss"), 1);
}

// A key press with Command in a window goes through the application's key watch: Command-
// Shift-S is Save As whatever the menus' own keys, Command-S is Save, a disabled command is not
// sent.
TEST(CommandKeys, KeyPressesInAWindowReachTheTarget) {
    Harness h;
    Recorder target;
    target.SetNextHandler(&h.app());
    gDispatcher->SetTarget(&target);
    auto window = DocumentWindow(nullptr);
    auto press = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(window->TopLevel(), &event);
    };
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    press(Qt::Key_E, Qt::ControlModifier | Qt::MetaModifier); // (3, 24): no command yet
    EXPECT_EQ(target.commands, (std::vector<CommandNumber>{32, 30, 32260}));
    gDispatcher->SetTarget(&h.app());
}

// The window menu: a document with one drawing window gives its bare title, one with two
// "title:1" and "title:2", and numbers go on past 9; any number of windows get items.
TEST(WindowMenu, ListsEveryDrawingWindowNumbered) {
    Harness h;
    gDocumentTitleOf = TitleOf;
    std::vector<std::unique_ptr<TWindow>> windows;
    windows.push_back(DocumentWindow(&gPlanA));
    windows.push_back(DocumentWindow(&gPlanB));
    windows.push_back(DocumentWindow(&gPlanB));
    const auto rebuild = [] { framework::SetupMenus(); };
    rebuild();
    auto items = [] {
        std::vector<std::string> texts;
        for (const MenuItem& item : gMenuBar->GetMenu(TMenuBar::kWindowMenu)->items)
            if (WindowMenuIndex(item.command) >= 0) texts.push_back(item.text);
        return texts;
    };
    EXPECT_EQ(items(), (std::vector<std::string>{"Plan A", "Plan B:1", "Plan B:2"}));
    EXPECT_EQ(windows[2]->GetTitle(), "Plan B:2");
    EXPECT_EQ(gLastOpenWinMenu, kFirstWindowCommand + 3);
    // The items come after the menu's own items.
    const Menu* menu = gMenuBar->GetMenu(TMenuBar::kWindowMenu);
    EXPECT_EQ(menu->items[menu->items.size() - 3].text, "Plan A");

    for (int i = 0; i < 38; ++i)
        windows.push_back(DocumentWindow(&gPlanB));
    rebuild();
    const auto texts = items();
    ASSERT_EQ(texts.size(), 41u);
    EXPECT_EQ(texts[9], "Plan B:9");
    EXPECT_EQ(texts[10], "Plan B:10");
    EXPECT_EQ(texts[40], "Plan B:40");
    EXPECT_EQ(gLastOpenWinMenu, kLastWindowCommand + 1);
    for (size_t i = 0; i < gOpenWin.size(); ++i)
        EXPECT_EQ(WindowMenuIndex(WindowMenuCommand(i)), static_cast<int32_t>(i));

    // Choosing the 40th window's item brings it to the front.
    const CommandNumber fortieth = WindowMenuCommand(39);
    EXPECT_GT(fortieth, kLastWindowCommand);
    EXPECT_TRUE(h.app().HandleMenuCommand(fortieth));
    EXPECT_EQ(TWindow::FrontWindow(), gOpenWin[39]);

    // Closing windows takes their items away at the next set-up.
    windows.resize(2);
    framework::SetupMenus();
    EXPECT_EQ(items(), (std::vector<std::string>{"Plan A", "Plan B"}));
    gDocumentTitleOf = nullptr;
}

// The window menu on the screen lists the open windows. The menus are set up again as a menu is
// about to show: the window items taken out and put back then were missing from the menu that
// showed, which never listed a window.
TEST(WindowMenu, TheMenuOnTheScreenListsTheWindows) {
    Harness h;
    gDocumentTitleOf = TitleOf;
    auto first = DocumentWindow(&gPlanA);
    auto second = DocumentWindow(&gPlanA);
    auto other = DocumentWindow(&gPlanB);
    framework::SetupMenus();
    auto* main = qobject_cast<QMainWindow*>(first->TopLevel());
    ASSERT_NE(main, nullptr);
    const QString title = QString::fromStdString(gMenuBar->GetMenu(TMenuBar::kWindowMenu)->title);
    QMenu* windowMenu = nullptr;
    for (QAction* action : main->menuBar()->actions())
        if (action->menu() && action->text() == title) windowMenu = action->menu();
    ASSERT_NE(windowMenu, nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        emit windowMenu->aboutToShow();
        QStringList texts;
        for (QAction* action : windowMenu->actions())
            texts << action->text();
        EXPECT_TRUE(texts.contains("Plan A:1")) << texts.join(", ").toStdString();
        EXPECT_TRUE(texts.contains("Plan A:2"));
        EXPECT_TRUE(texts.contains("Plan B"));
    }
    gDocumentTitleOf = nullptr;
}

// A dialog opens over the front window, centred across and a third of the way down; another
// window is centred on its screen.
TEST(WindowPlacing, DialogsCentreAThirdDownTheFrontWindow) {
    Harness h;
    auto front = DocumentWindow(nullptr, {100, 50, 442, 562}); // 342 x 512
    auto dialog = std::make_unique<TWindow>(WindowKind::kModal);
    dialog->SetFrame({0, 0, 200, 300}, false);
    dialog->Center(true, true, true);
    // left 50 + (512 - 300) / 2 = 156; top 100 + (342 - 200) / 3 = 147
    EXPECT_EQ(dialog->GetFrame(), (LongRect{147, 156, 347, 456}));

    // A front window half off the screen still holds the dialog.
    front->SetFrame({-300, -400, 42, 112}, false);
    dialog->Center(true, true, true);
    // left -400 + 106 = -294; top -300 + 47 = -253
    EXPECT_EQ(dialog->GetFrame(), (LongRect{-253, -294, -53, 6}));

    framework::OverrideScreenRect(LongRect{0, 0, 768, 1024});
    auto palette = std::make_unique<TWindow>(WindowKind::kFloating);
    palette->SetFrame({0, 0, 200, 300}, false);
    palette->Center(true, true, false);
    // left (1024 - 300) / 2 = 362; top (768 - 200) / 2 = 284
    EXPECT_EQ(palette->GetFrame(), (LongRect{284, 362, 484, 662}));
    front.reset();
    dialog->Center(true, true, true); // no front window: the screen, a third of the way down
    EXPECT_EQ(dialog->GetFrame(), (LongRect{189, 362, 389, 662}));
    framework::OverrideScreenRect(std::nullopt);
}

// The about box opens from its command as a modal pose; while it is up Quit is disabled, and
// afterwards enabled again.
TEST(ModalPose, AboutBoxFromItsCommandDisablesQuit) {
    Harness h;
    bool quitEnabled = true, modal = false, picture = false;
    std::string info;
    h.modal.Expect(1059, FourChar("okok")).during = [&](TWindow& window) {
        framework::SetupMenus();
        quitEnabled = gMenuBar->IsEnabled(TApplication::kQuitCommand);
        modal = gModalDialogOpen;
        info = dynamic_cast<TStaticText*>(window.FindSubView(FourChar("info")))->GetText();
        // The application's picture is there to be shown.
        picture = dynamic_cast<TPicture*>(window.FindSubView(FourChar("pict")))->HasPicture();
    };
    EXPECT_TRUE(h.app().MenuEvent(1, 1));
    EXPECT_EQ(h.modal.posed, (std::vector<int32_t>{1059}));
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_TRUE(modal);
    EXPECT_FALSE(quitEnabled);
    EXPECT_EQ(info, TApplicationKor::AboutInformation());
    EXPECT_TRUE(picture);
    EXPECT_FALSE(gModalDialogOpen);
    framework::SetupMenus();
    EXPECT_TRUE(gMenuBar->IsEnabled(TApplication::kQuitCommand));
    // Quit chosen while modal does nothing (disabled commands are not sent).
    h.modal.Expect(1059).during = [&](TWindow&) { EXPECT_FALSE(h.app().MenuEvent(2, 14)); };
    h.post(kAboutCommand);
    EXPECT_FALSE(h.app().IsQuitting());
    EXPECT_EQ(h.modal.posed.size(), 2u);
    // A close request of the system is not lost: it waits for the dialog, then quits.
    h.modal.Expect(1059).during = [&](TWindow&) {
        h.app().DoAEClose();
        EXPECT_FALSE(h.app().IsQuitting());
    };
    h.post(kAboutCommand);
    EXPECT_TRUE(h.drain());
    EXPECT_TRUE(h.app().IsQuitting());
}

// A window without dialog behaviour cannot be posed; an exception inside a pose closes the
// window and restores the modal flag; nested poses restore the value they found.
TEST(ModalPose, FailuresCloseTheWindowAndRestoreTheFlag) {
    Harness h;
    TWindow plain(WindowKind::kDocument);
    plain.Open();
    try {
        plain.PoseModally();
        ADD_FAILURE() << "no exception";
    } catch (const FrameworkError& e) {
        EXPECT_EQ(e.code, -20008);
        EXPECT_EQ(e.param, "TDialogBehavior");
    }
    EXPECT_FALSE(plain.IsOpen());

    auto about = TViewServer::NewTemplateWindow(1059, nullptr);
    h.modal.Expect(1059).during = [](TWindow&) { throw FrameworkError{-128, "cancel"}; };
    EXPECT_THROW(about->PoseModally(), FrameworkError);
    EXPECT_FALSE(gModalDialogOpen);
    EXPECT_FALSE(about->IsOpen());

    auto inner = TViewServer::NewTemplateWindow(1059, nullptr);
    bool innerFlag = false, outerFlagAfter = false;
    h.modal.Expect(1059).during = [&](TWindow&) {
        h.modal.Expect(1059).during = [&](TWindow&) { innerFlag = gModalDialogOpen; };
        inner->PoseModally();
        outerFlagAfter = gModalDialogOpen;
    };
    EXPECT_EQ(about->PoseModally(), FourChar("okok"));
    EXPECT_TRUE(innerFlag);
    EXPECT_TRUE(outerFlagAfter);
    EXPECT_FALSE(gModalDialogOpen);
    // An unexpected dialog is a failure and is cancelled.
    EXPECT_EQ(about->PoseModally(), FourChar("cncl"));
    ASSERT_EQ(h.modal.failures.size(), 1u);
    h.modal.failures.clear();
}

// Base controls: radios exclusive within their group, the first shown and enabled edit field
// takes the keyboard in a pose, check boxes notify the chain.
TEST(Controls, RadiosGroupsEditFocusAndNotifications) {
    Harness h;
    TWindow window(WindowKind::kModal);
    window.SetFrame({0, 0, 100, 200}, false);
    auto* root = window.AddSubView(std::make_unique<TView>());
    root->SetFrame({0, 0, 100, 200}, false);
    auto radio = [&](TView* parent, const char* group) {
        framework::TemplateView fields;
        fields.attributes["group"] = group;
        auto r = std::make_unique<TRadio>();
        r->ReadFields(fields);
        return static_cast<TRadio*>(parent->AddSubView(std::move(r)));
    };
    auto* box = root->AddSubView(std::make_unique<TView>());
    TRadio* a1 = radio(root, "a");
    TRadio* a2 = radio(box, "a"); // same group in another view
    TRadio* b1 = radio(root, "b");
    a1->SetValue(1, false);
    b1->SetValue(1, false);
    a2->SetValue(1, false);
    EXPECT_EQ(a1->GetValue(), 0);
    EXPECT_EQ(a2->GetValue(), 1);
    EXPECT_EQ(b1->GetValue(), 1);

    auto* hidden = static_cast<TEditText*>(root->AddSubView(std::make_unique<TEditText>()));
    hidden->Show(false);
    auto* field = static_cast<TEditText*>(root->AddSubView(std::make_unique<TEditText>()));
    auto* ok = static_cast<TButton*>(root->AddSubView(std::make_unique<TButton>()));
    framework::TemplateView okSpec;
    okSpec.id = FourChar("okok");
    okSpec.attributes["dismiss"] = "1";
    ok->ReadFields(okSpec);
    h.modal.Expect(0);
    EXPECT_EQ(window.PoseModally(), FourChar("okok"));
    EXPECT_FALSE(hidden->IsEditing());
    EXPECT_TRUE(field->IsEditing());

    // A multi-line text view comes before value fields: it is the target during the pose, and
    // the target from before comes back afterwards.
    auto* mlte = root->AddSubView(std::make_unique<TView>());
    mlte->SetClassSignature(FourChar("mlte"));
    TEventHandler* during = nullptr;
    h.modal.Expect(0).during = [&](TWindow&) { during = gDispatcher->GetTarget(); };
    window.PoseModally();
    EXPECT_EQ(during, mlte);
    EXPECT_EQ(gDispatcher->GetTarget(), &h.app());

    struct Listener : TEventHandler {
        bool DoEvent(int32_t n, TEventHandler*, const void*) override {
            events.push_back(n);
            return true;
        }
        std::vector<int32_t> events;
    } listener;
    window.SetNextHandler(&listener);
    auto* check = static_cast<TCheckBox*>(root->AddSubView(std::make_unique<TCheckBox>()));
    static_cast<QAbstractButton*>(check->GetPeer())->click();
    EXPECT_EQ(check->GetValue(), 1);
    static_cast<QAbstractButton*>(a1->GetPeer())->click();
    EXPECT_EQ(a1->GetValue(), 1);
    EXPECT_EQ(a2->GetValue(), 0);
    EXPECT_EQ(listener.events,
              (std::vector<int32_t>{framework::kCheckBoxHit, framework::kRadioHit}));
}

// The toolkit's runner: the dialog's own loop with the dispatcher's nesting raised (so queued
// commands wait), ended by a click on a dismisser; Escape cancels.
TEST(ModalPose, ToolkitRunnerEndsOnTheDismisserClick) {
    Harness h;
    framework::QtModalRunner runner;
    framework::InstallModalRunner(&runner);
    auto about = TViewServer::NewTemplateWindow(1059, nullptr);
    int nesting = -1;
    QTimer::singleShot(0, [&] {
        nesting = gDispatcher->NestingLevel();
        static_cast<QAbstractButton*>(about->FindSubView(FourChar("okok"))->GetPeer())->click();
    });
    EXPECT_EQ(about->PoseModally(), FourChar("okok"));
    EXPECT_EQ(nesting, 1);
    EXPECT_EQ(gDispatcher->NestingLevel(), 0);
    about->Close();

    QTimer::singleShot(0, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(about->TopLevel(), &escape);
    });
    EXPECT_EQ(about->PoseModally(), FourChar("cncl"));
    framework::InstallModalRunner(&h.modal);
}

TEST(MenuBarText, MalformedMenusGiveTheirLineAndKeepTheModel) {
    const std::pair<const char*, const char*> cases[] = {
        {"  1 \"Open\" cmd=20\n", "line 1: an item before any menu"},
        {"menu 2 \"File\"\n  2 \"Open\" cmd=20\n", "line 2: item 2 out of order"},
        {"menu 2 \"File\"\n  1 \"Open\" cmd=2x\n", "line 2: bad command"},
        {"menu 2 \"File\"\n  1 \"Open\" key=Shift+O\n", "line 2: bad key 'Shift+O'"},
        {"menu 2 \"File\"\n  1 \"Open\" key=Ctrl+Hyper+O\n", "line 2: bad key 'Ctrl+Hyper+O'"},
        {"menu 2 \"File\"\nmenu 2 \"Again\"\n", "line 2: menu given twice"},
        {"menu 2 \"File\n", "line 1: missing menu title"},
        {"menu 2 \"File\"\n  sub=x\n", "line 2: bad submenu"},
        {"menu 2 \"File\"\n  sub=30\n", "submenu 30 is not given"},
        {"menu 2 \"File\"\n  sub=3\nmenu 4 \"B\"\n  sub=3\nmenu 3 \"A\"\n",
         "submenu 3 cannot be shown there"},
        {"menu 2 \"File\"\n  sub=2\n", "menu 2 holds itself"},
        {"menu 2 \"File\"\n  sub=3\nmenu 3 \"A\"\n  sub=2\n", "menu 2 holds itself"},
        {"menu 2 \"File\"\n  sub=1000\nmenu 1000 \"Pop\"\n", "submenu 1000 cannot be shown there"},
    };
    TMenuBar bar;
    std::string error;
    ASSERT_TRUE(bar.Parse("menu 2 \"File\"\n  1 \"Save\" cmd=30 key=Ctrl+Shift+S\n  2 -\n"
                          "  3 \"Enter\" cmd=7 key=Ctrl+Alt+Meta+Enter\n",
                          error))
        << error;
    for (const auto& [text, expected] : cases) {
        EXPECT_FALSE(bar.Parse(text, error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
    EXPECT_EQ(bar.MenuKey('s', {true, false, false, true}), (MenuChoice{2, 1}));
    EXPECT_EQ(bar.MenuKey(3, {false, true, true, true}), (MenuChoice{2, 3}));
    EXPECT_FALSE(bar.MenuKey('s', {false, false, false, true}));
    EXPECT_EQ(bar.FindCommand(7), (MenuChoice{2, 3}));

    // A submenu: its items keep their own menu number and position, under the menu of the bar
    // that holds it, and their keys still work.
    ASSERT_TRUE(bar.Parse("menu 4 \"Tools\"\n  \"Select\" cmd=9\n  sub=201\n  -\n"
                          "menu 201 \"Walls\"\n  \"Wall\" cmd=1000 key=Ctrl+W\n",
                          error))
        << error;
    EXPECT_EQ(bar.GetItem(4, 2)->text, "Walls");
    EXPECT_EQ(bar.GetItem(4, 2)->submenu, 201);
    EXPECT_EQ(bar.GetMenu(201)->parent, 4);
    EXPECT_EQ(bar.FindCommand(1000), (MenuChoice{201, 1}));
    EXPECT_EQ(bar.BarMenuOf(201), 4);
    EXPECT_EQ(bar.BarMenuOf(4), 4);
    EXPECT_EQ(bar.MenuKey('w', {false, false, false, true}), (MenuChoice{201, 1}));
    QMenuBar qbar;
    bar.Attach(&qbar);
    ASSERT_EQ(qbar.actions().size(), 1);
    const QMenu* tools = qbar.actions()[0]->menu();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->actions().size(), 3);
    ASSERT_NE(tools->actions()[1]->menu(), nullptr);
    EXPECT_EQ(tools->actions()[1]->text(), "Walls");
    EXPECT_EQ(tools->actions()[1]->menu()->actions()[0]->text(), "Wall\tCtrl+W");
}

// Option held while choosing a window item: the document's drawing window and its three
// palettes go back to their standard places and its other windows close; other documents'
// windows stay.
TEST(WindowMenu, OptionPutsTheDocumentsWindowsBack) {
    Harness h;
    gDocumentTitleOf = TitleOf;
    auto drawing = DocumentWindow(&gPlanA, {200, 200, 400, 500});
    auto other = DocumentWindow(&gPlanB, {200, 200, 400, 500});
    auto palette = [](TEventHandler* document, int32_t id) {
        auto window = std::make_unique<TWindow>(WindowKind::kFloating);
        window->SetIdentifier(id);
        window->SetDocument(document);
        window->SetFrame({300, 300, 400, 350}, false);
        window->Open();
        return window;
    };
    auto tools = palette(&gPlanA, 1001);
    auto plane = palette(&gPlanA, 1015);
    auto gl = palette(&gPlanA, 1068);
    auto blocks = palette(&gPlanA, 1003);
    auto otherTools = palette(&gPlanB, 1001);
    framework::SetupMenus();
    ASSERT_EQ(gOpenWin.size(), 2u);
    ASSERT_EQ(gOpenWin[0], drawing.get());
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    EXPECT_TRUE(h.app().HandleMenuCommand(WindowMenuCommand(0)));
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    EXPECT_EQ(drawing->GetFrame(), (LongRect{43, 72, 473, 633}));
    EXPECT_EQ(tools->GetFrame(), (LongRect{35, 5, 135, 55}));
    EXPECT_EQ(plane->GetFrame(), (LongRect{73, 473, 173, 523}));
    EXPECT_EQ(gl->GetFrame(), (LongRect{420, 473, 520, 523}));
    EXPECT_FALSE(blocks->IsOpen());
    EXPECT_TRUE(otherTools->IsOpen());
    EXPECT_EQ(otherTools->GetFrame(), (LongRect{300, 300, 400, 350}));
    EXPECT_EQ(other->GetFrame(), (LongRect{200, 200, 400, 500}));
    gDocumentTitleOf = nullptr;
}
