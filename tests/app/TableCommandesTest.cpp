// The command table: every entry complete, every menu item built from it, the menus enabled and
// checked from its tests, and the command road reaching each command through its family.

#include "app/TableCommandes.h"

#include "app/TKorDoc.h"
#include "model/database/BaseDD.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TMenuBar.h"
#include "platform/resources/Resources.h"

#include "support/app/Harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>

namespace {

bool EstSeizeBits(CommandNumber n) {
    return n >= INT16_MIN && n <= INT16_MAX;
}

} // namespace

// Each entry has a name, its family a handler of the right side, keys that parse; no number is
// given twice; a command above the 16-bit numbers is one of the framework's own (exports and
// display modes), which never take the command road.
TEST(TableCommandes, EveryEntryHasANameAFamilyAndAHandler) {
    std::set<CommandNumber> vus;
    std::set<FamilleCommande> familles;
    for (const FamilleCommandes* famille : table_commandes::Familles()) {
        ASSERT_NE(famille, nullptr);
        EXPECT_TRUE(familles.insert(famille->famille).second) << famille->nom;
        EXPECT_NE(std::strlen(famille->nom), 0u);
        EXPECT_TRUE((famille->document != nullptr) != (famille->application != nullptr))
            << famille->nom << ": one handler, for the document or for the application";
        EXPECT_FALSE(famille->commandes.empty()) << famille->nom;
        for (const Commande& c : famille->commandes) {
            EXPECT_TRUE(vus.insert(c.numero).second) << c.numero << " given twice";
            EXPECT_NE(std::strlen(c.nom), 0u) << c.numero;
            EXPECT_NE(c.peut, nullptr) << c.numero;
            EXPECT_TRUE(EstSeizeBits(c.numero) || !famille->parLaRoute) << c.numero;
            EXPECT_NE(c.numero, 0);
            // The window menu's numbers are the window items', never a command of the table.
            EXPECT_FALSE(c.numero >= 32261 && c.numero <= 32292) << c.numero;
            MenuItem item;
            std::string keys = c.touches;
            size_t at = 0;
            while (!keys.empty() && at != std::string::npos) {
                const size_t comma = keys.find(',', at);
                const std::string one = keys.substr(at, comma == std::string::npos ? comma : comma - at);
                uint8_t k = 0;
                Modifiers m;
                EXPECT_TRUE(framework::ParseKey(one, k, m)) << c.numero << " " << one;
                at = comma == std::string::npos ? comma : comma + 1;
            }
            const FamilleCommandes* trouvee = nullptr;
            EXPECT_EQ(table_commandes::Trouve(c.numero, &trouvee), &c);
            EXPECT_EQ(trouvee, famille);
        }
    }
    EXPECT_EQ(table_commandes::Trouve(12345), nullptr);
    EXPECT_EQ(table_commandes::Nom(cmd::kMur), "Wall");
}

// The menu bar is read from menus.txt, whose items name only their commands: every item a user
// sees has the name the table gives it, and no placeholder is left.
TEST(TableCommandes, EveryMenuItemIsBuiltFromTheTable) {
    Harness h;
    ASSERT_NE(gMenuBar, nullptr);
    const auto text = platform::resources::File("menus.txt");
    ASSERT_TRUE(text);
    // No item of the bar's file carries a text of its own: each line is a menu, a command or a
    // separator.
    const std::regex itemLine(R"(^\s+(cmd=-?[0-9]+|sub=[0-9]+|-)\s*$)");
    const std::regex menuLine(R"re(^menu [0-9]+ ".+"\s*$)re");
    size_t start = 0;
    const std::string all(*text);
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        EXPECT_TRUE(std::regex_match(line, itemLine) || std::regex_match(line, menuLine)) << line;
    }
    const std::regex placeholder(R"(^(View|Edit|Drawing|Layout) [0-9]+$|\((Shift|Option|Control)|^$)");
    size_t items = 0;
    for (const Menu& menu : gMenuBar->Menus()) {
        for (const MenuItem& item : menu.items) {
            if (item.text == "-") continue;
            if (item.submenu) {
                // A submenu shows under its own title, and is not empty.
                const Menu* sub = gMenuBar->GetMenu(item.submenu);
                ASSERT_NE(sub, nullptr) << item.text;
                EXPECT_EQ(item.text, sub->title);
                EXPECT_FALSE(sub->items.empty()) << item.text;
                continue;
            }
            // The window menu's own items (open windows) come from the windows.
            if (menu.number == TMenuBar::kWindowMenu && item.command >= 32261) continue;
            ++items;
            const Commande* c = table_commandes::Trouve(item.command);
            ASSERT_NE(c, nullptr) << menu.title << ": " << item.text;
            EXPECT_EQ(item.text, c->nom);
            EXPECT_FALSE(std::regex_search(item.text, placeholder)) << item.text;
            // Only the items of a switch show a check box.
            EXPECT_EQ(item.checkable, c->coche != nullptr) << item.text;
        }
    }
    EXPECT_GT(items, 150u);
}

// Key equivalents come from the table, with further keys of the same item.
TEST(TableCommandes, KeyEquivalentsComeFromTheTable) {
    Harness h;
    const Modifiers ctrl{false, false, false, true};
    const Modifiers ctrlShift{true, false, false, true};
    const Modifiers ctrlAlt{false, true, false, true};
    struct Cas {
        uint8_t touche;
        Modifiers mods;
        CommandNumber commande;
    };
    for (const Cas& c : {Cas{'s', ctrl, cmd::kEnregistrer}, Cas{'s', ctrlShift, cmd::kEnregistrerSous},
                         Cas{'p', ctrlShift, cmd::kImprimerUn}, Cas{'z', ctrl, cmd::kAnnuler},
                         Cas{'z', ctrlShift, cmd::kRefaire}, Cas{'z', ctrlAlt, cmd::kRefaire},
                         Cas{'n', ctrlAlt, cmd::kNouvelleFenetre}, Cas{'q', ctrl, cmd::kQuitter}}) {
        const auto choice = gMenuBar->MenuKey(c.touche, c.mods);
        ASSERT_TRUE(choice) << c.touche;
        EXPECT_EQ(gMenuBar->GetItem(choice->first, choice->second)->command, c.commande);
    }
}

// In a new document the drawing tools can run, what needs a selection or an undo step cannot;
// a selection enables the edit commands; the snap items show their switches.
TEST(TableCommandes, TheMenusAreEnabledAndCheckedFromTheTable) {
    Harness h;
    TKorDoc& d = h.newDocument();
    framework::SetupMenus();
    for (CommandNumber n : {cmd::kMur, cmd::kChaineMurs, cmd::kDalle4Points, cmd::kRaccordL,
                            cmd::kEnregistrer, cmd::kToutSelectionner, cmd::kVuePlan,
                            cmd::kZoomAjuster, cmd::kNouveau, cmd::kAPropos, cmd::kSnap})
        EXPECT_TRUE(gMenuBar->IsEnabled(n)) << n;
    for (CommandNumber n : {cmd::kCouper, cmd::kCopier, cmd::kAnnuler, cmd::kRefaire,
                            cmd::kGrouper, cmd::kDeplacer, cmd::kRevenir, cmd::kColler})
        EXPECT_FALSE(gMenuBar->IsEnabled(n)) << n;

    // Two walls drawn by the tool, one selected.
    h.post(cmd::kMur);
    h.click(XPoint3(0, 0, 0));
    h.click(XPoint3(500000, 0, 0));
    framework::SetupMenus();
    EXPECT_TRUE(gMenuBar->IsEnabled(cmd::kAnnuler));
    h.post(cmd::kToutSelectionner);
    framework::SetupMenus();
    for (CommandNumber n : {cmd::kCouper, cmd::kCopier, cmd::kGrouper, cmd::kDeplacer,
                            cmd::kEffacer, cmd::kSelectionnerJoints})
        EXPECT_TRUE(gMenuBar->IsEnabled(n)) << n;

    // The snap switch's check mark follows the switch.
    PrefSnap* snap = d.GetPreferences()->GetPrefSnap();
    const bool avant = snap->fSwitch[PrefSnap::kSnap] != 0;
    const auto place = gMenuBar->FindCommand(cmd::kSnap);
    ASSERT_TRUE(place);
    EXPECT_EQ(gMenuBar->GetItem(place->first, place->second)->checked, avant);
    h.post(cmd::kSnap);
    framework::SetupMenus();
    EXPECT_EQ(gMenuBar->GetItem(place->first, place->second)->checked, !avant);
}

// Save As, Close and Revert are carried out without the command road's message; a command of
// no family says it is not available; a state command without a prompt names itself.
TEST(TableCommandes, TheRoadTakesEachCommandToItsFamily) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(cmd::kFermerPalettes);
    EXPECT_EQ(d.GetMessageLigne(), "(31005) Close Palettes");
    h.post(cmd::kEnregistrerSous);
    EXPECT_EQ(d.GetMessageLigne().find("not available"), std::string::npos)
        << d.GetMessageLigne();
    EXPECT_EQ(d.DoMenuChoice(1299), TKorDoc::kCmdPasAMoi);
    EXPECT_EQ(d.GetMessageLigne(), "Command 1299 is not available here.");
    // A new page layout from its menu command.
    const size_t avant = h.documentCount();
    h.post(cmd::kNouvelleMiseEnPage);
    ASSERT_EQ(h.documentCount(), avant + 1);
    ASSERT_NE(h.front(), nullptr);
    EXPECT_TRUE(h.front()->IsLayout());
}
