// The list pop-ups: items built from a list's sorted view after the fixed items, the chosen
// entry's identifier stored (0 for a fixed item), " unnamed" for an entry without a name, the
// last part of a path shown, the attached pop-up's identifier minus one, an entry added from the
// pop-up chosen at once; the command pop-up posting its item's command.

#include "UiTestSupport.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"

#include "foundation/EValue.h"
#include "model/lists/LCalque.h"

#include "platform/framework/TEventLoop.h"
#include "platform/text/MacRoman.h"

#include <QToolButton>

namespace {

using framework::FourChar;

class PopMenuTest : public UiTest {
protected:
    void SetUp() override {
        ASSERT_EQ(liste.IListe(LCalque::kType, nullptr, 0), 0);
        // IDs 1 to 5; sorted by name: 3, 2, 5, 4, 1.
        for (const char* nom : {"Zeta", "Alpha", "", "Lib:Sub:Name", "beta"})
            ASSERT_NE(liste.AddECalque(nom), 0u);
    }
    void TearDown() override {
        ECalque::ResetCalqueDialog();
        UiTest::TearDown();
    }
    LCalque liste;
};

TEST_F(PopMenuTest, AListPopUpStoresTheSortedEntriesIdentifiers) {
    TWindow& w = Fenetre();
    auto* pop = Vue<BPopMenu>(w, "lmnu");
    EUShort calque(uint16_t(4));
    Appels::Zero();
    ASSERT_EQ(IPopMenu(&w, FourChar("lmnu"), &calque, &liste, 1, "None", Appels::Compte, nullptr),
              0);
    const std::vector<std::string> attendus = {
        "None", "-", " unnamed", " Alpha", " beta", " Lib:Sub:Name", " Zeta"};
    EXPECT_EQ(pop->GetItems(), attendus);
    // Identifier 4 is the fourth entry of the sorted view: item 2 + 4; its path shows its end.
    EXPECT_EQ(pop->GetValue(), 6);
    EXPECT_EQ(qobject_cast<QToolButton*>(pop->GetPeer())->text(), " Name");

    struct Choix {
        int16_t item;
        uint16_t id;
    };
    for (const Choix c : {Choix{1, 0}, Choix{3, 3}, Choix{4, 2}, Choix{7, 1}, Choix{2, 0}}) {
        pop->Choose(c.item);
        EXPECT_EQ(uint16_t(calque), c.id) << "item " << c.item;
    }
    EXPECT_EQ(Appels::n, 5);

    // An identifier that names nothing shows the first item and stays until a choice.
    calque = EUShort(uint16_t(99));
    UpdateValue(&w, 0);
    EXPECT_EQ(pop->GetValue(), 1);
    EXPECT_EQ(uint16_t(calque), 99);
}

TEST_F(PopMenuTest, TheCurrentChoiceIsCheckedWhenTheMenuOpens) {
    TWindow& w = Fenetre();
    auto* pop = Vue<BPopMenu>(w, "lmnu");
    EUShort calque(uint16_t(5));
    IPopMenu(&w, FourChar("lmnu"), &calque, &liste, 1, "None", nullptr, nullptr);
    // Renamed meanwhile: the menu shows the list as it is when it opens.
    liste.GetElement<ECalque>(1)->SetName("Aardvark");
    liste.Unlock();
    pop->AboutToShowMenu();
    EXPECT_EQ(pop->GetItems()[3], " Aardvark");
    const std::vector<uint8_t> states = pop->GetItemStates();
    ASSERT_EQ(states.size(), pop->GetItems().size());
    for (size_t i = 2; i < states.size(); ++i)
        EXPECT_EQ(states[i],
                  i == 5 ? TPopup::kItemEnabled | TPopup::kItemChecked : TPopup::kItemEnabled)
            << pop->GetItems()[i];
}

TEST_F(PopMenuTest, AnAttachedPopUpHoldsTheIdentifierMinusOne) {
    TWindow& w = Fenetre();
    auto* pop = Vue<BPopMenuAttach>(w, "atch");
    EUShort attache(uint16_t(0));
    ASSERT_EQ(
        IPopMenuAttach(&w, FourChar("atch"), &attache, &liste, 1, kNoFirtsItem, nullptr, nullptr),
        0);
    // Identifier 1 ("Zeta") is the last of the sorted view.
    EXPECT_EQ(pop->GetValue(), 5);
    pop->Choose(2); // "Alpha", identifier 2
    EXPECT_EQ(uint16_t(attache), 1);
    pop->Choose(5);
    EXPECT_EQ(uint16_t(attache), 0);
    // The binders tell the two pop-ups apart by their signature.
    EXPECT_EQ(IPopMenu(&w, FourChar("atch"), &attache, &liste, 1, nullptr, nullptr, nullptr), 1);
}

TEST_F(PopMenuTest, AnEntryAddedFromThePopUpIsChosenAtOnce) {
    TKorDoc& d = Document();
    TWindow& p = Palette();
    (void)d;
    auto* pop = Vue<BPopMenu>(p, "lmnu");
    EUShort calque(uint16_t(2));
    IPopMenu(&p, FourChar("lmnu"), &calque, &liste, 1, "New...", nullptr, nullptr);
    ECalque::gCalqueDialog = [](TKorDoc*, std::string& name) {
        name = "Mezzanine";
        return true;
    };
    pop->Add();
    EXPECT_EQ(uint16_t(calque), 6);
    EXPECT_EQ(pop->GetItems()[size_t(pop->GetValue() - 1)], " Mezzanine");
    // Cancelled: nothing changes.
    ECalque::gCalqueDialog = [](TKorDoc*, std::string&) { return false; };
    pop->Add();
    EXPECT_EQ(uint16_t(calque), 6);
}

TEST_F(PopMenuTest, ACommandPopUpPostsItsItemsCommand) {
    TKorDoc& d = Document();
    TWindow& p = Palette();
    (void)d;
    auto* pop = Vue<BCmdPopMenu>(p, "cmds");
    const size_t avant = gDispatcher->PendingCount();
    pop->Choose(2);
    ASSERT_EQ(gDispatcher->PendingCount(), avant + 1);
    EXPECT_EQ(gDispatcher->Pending().back().first, 32201);
}

} // namespace
