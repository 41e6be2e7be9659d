// The layers page: bound to the document's layers and page settings; its buttons set layer
// states for the selection or for every layer shown, filter and look names up, and a hidden
// layer's elements leave the view at once.

#include "PagesTestSupport.h"

#include "ui/controles/TKorCalqueList.h"
#include "ui/controles/TPictButtons.h"
#include "ui/dialogues/DialoguesNoms.h"
#include "ui/preferences/PageCalques.h"

#include "foundation/ElemListe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TriParam.h"

#include "support/TempFolder.h"

#include <algorithm>
#include <functional>
#include <set>

#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "ui/controles/BCheckBox.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"

namespace {

class LayerPageTest : public PageTest {
protected:
    LayerPageTest() {
        LCalque* calques = doc->GetBase()->GetListeCalque();
        for (const char* name : {"walls", "Hardware", "roof", "Stairs"})
            calques->AddECalque(name);
        calques->Unlock();
    }
    LCalque* Calques() { return doc->GetBase()->GetListeCalque(); }
    int16_t Etat(const std::string& name) {
        LCalque* calques = Calques();
        int16_t state = 0;
        for (uint32_t id = 1; id <= calques->GetNbElem(); ++id) {
            auto* layer = static_cast<ECalque*>(calques->GetElement(id));
            std::string n;
            layer->GetName(n);
            if (n == name) state = layer->GetState();
        }
        calques->Unlock();
        return state;
    }
    int32_t Rangee(TKorCalqueList* list, const std::string& name) {
        for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row) {
            ElemListe* e = list->EntryOfRow(row);
            std::string n;
            if (e) e->GetName(n);
            Calques()->Unlock();
            if (n == name) return row;
        }
        return 0;
    }
    std::vector<std::string> Noms(TKorCalqueList* list) {
        std::vector<std::string> names;
        for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row) {
            std::string n;
            if (ElemListe* e = list->EntryOfRow(row)) e->GetName(n);
            names.push_back(n);
        }
        Calques()->Unlock();
        return names;
    }
};

TEST_F(LayerPageTest, PageIsBoundToTheLayersAndThePageSettings) {
    TWindow* w = Page(cmd::kCalques);
    auto* list = Controle<TKorCalqueList>(w, "LIST");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetBase(), doc->GetBase());
    EXPECT_EQ(list->GetNumberOfRows(), int32_t(Calques()->GetNbElemTrier()));
    auto* box = Controle<BCheckBox>(w, "auto");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), 1);
    auto* field = Controle<BEditVal>(w, "golt");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), "M");
    auto* sets = Controle<BPopMenu>(w, "rcal");
    ASSERT_NE(sets, nullptr);
    ASSERT_FALSE(sets->GetItems().empty());
    EXPECT_EQ(sets->GetItems().front(), GetKorMessage(403));
}

// Windows > Layers: "New..." of the layer sets' pop-up, named and confirmed, makes a layer set
// that the pop-up then lists; twice, two sets.
TEST_F(LayerPageTest, NewInTheLayerSetsPopUpMakesANamedSet) {
    TWindow* w = Page(cmd::kCalques);
    auto* sets = Controle<BPopMenu>(w, "rcal");
    ASSERT_NE(sets, nullptr);
    LReglageCalque* reglages = doc->GetBase()->GetReglageCalque();
    ASSERT_NE(reglages, nullptr);
    const uint32_t avant = reglages->GetNbElem();
    for (const char* nom : {"Ground floor", "First floor"}) {
        SCOPED_TRACE(nom);
        h.modal.Expect(kDialogueNom).fields = {{framework::FourChar("name"), nom}};
        sets->Choose(1);
        h.drain();
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        const std::vector<std::string> items = sets->GetItems();
        EXPECT_NE(std::find(items.begin(), items.end(), std::string(" ") + nom), items.end());
    }
    EXPECT_EQ(reglages->GetNbElem(), avant + 2);
}

// Every button of the page says what it does when the mouse rests on it; the button that takes
// layers out of the list is not labelled as the one that hides them.
TEST_F(LayerPageTest, EveryButtonOfThePageSaysWhatItDoes) {
    TWindow* w = Page(cmd::kCalques);
    std::vector<TPictButton*> boutons;
    const std::function<void(TView*)> chercher = [&](TView* v) {
        if (auto* b = dynamic_cast<TPictButton*>(v)) boutons.push_back(b);
        for (const auto& sous : v->GetSubViews())
            chercher(sous.get());
    };
    chercher(pref::PageAffichee(w));
    ASSERT_GE(boutons.size(), 18u);
    std::set<std::string> textes;
    for (TPictButton* b : boutons) {
        const std::string tag = b->HelpTag();
        EXPECT_NE(tag, "?") << framework::ViewIdText(b->GetIdentifier());
        EXPECT_FALSE(tag.empty()) << framework::ViewIdText(b->GetIdentifier());
        textes.insert(tag);
    }
    EXPECT_EQ(textes.size(), boutons.size()) << "each button its own text";
    auto* sortir = Controle<TPictButton>(w, "hsel");
    auto* cacher = Controle<TPictButton>(w, "phid");
    ASSERT_NE(sortir, nullptr);
    ASSERT_NE(cacher, nullptr);
    EXPECT_NE(sortir->HelpTag().find("out of the list"), std::string::npos);
    EXPECT_NE(cacher->HelpTag().find("Hide"), std::string::npos);
}

TEST_F(LayerPageTest, StateButtonsActOnTheSelectionOrOnEveryLayerShown) {
    TWindow* w = Page(cmd::kCalques);
    auto* list = Controle<TKorCalqueList>(w, "LIST");
    ASSERT_NE(list, nullptr);
    list->SelectCell(Rangee(list, "roof"), false, true, true);
    // One click: the selected layer only.
    Clic(Controle(w, "phid"));
    EXPECT_EQ(Etat("roof"), ECalque::kCache);
    EXPECT_EQ(Etat("walls"), ECalque::kActif);
    // A double click: every layer shown.
    Clic(Controle(w, "psho"), {4, 4}, true);
    for (const char* name : {"walls", "Hardware", "roof", "Stairs"})
        EXPECT_EQ(Etat(name), ECalque::kVisible) << name;
    // Option: every layer again; then 'pinv' swaps enabled and hidden, shown only stays.
    Option(true);
    Clic(Controle(w, "pact"));
    Option(false);
    EXPECT_EQ(Etat("Stairs"), ECalque::kActif);
    list->EmptySelection(false);
    list->SelectCell(Rangee(list, "walls"), false, true, true);
    Clic(Controle(w, "psho"));
    Clic(Controle(w, "pinv"));
    EXPECT_EQ(Etat("walls"), ECalque::kVisible);
    EXPECT_EQ(Etat("Stairs"), ECalque::kCache);
}

TEST_F(LayerPageTest, SelectionButtons) {
    TWindow* w = Page(cmd::kCalques);
    auto* list = Controle<TKorCalqueList>(w, "LIST");
    ASSERT_NE(list, nullptr);
    const int32_t n = list->GetNumberOfRows();
    ASSERT_GE(n, 5);
    list->SelectCell(2, false, true, true);
    Clic(Controle(w, "soth"));
    for (int32_t row = 1; row <= n; ++row)
        EXPECT_EQ(list->IsCellSelected(row), row != 2) << row;
    Clic(Controle(w, "snon"));
    EXPECT_FALSE(list->HasSelection());
    Clic(Controle(w, "sall"));
    for (int32_t row = 1; row <= n; ++row)
        EXPECT_TRUE(list->IsCellSelected(row)) << row;
}

TEST_F(LayerPageTest, FilterAndLookUp) {
    TWindow* w = Page(cmd::kCalques);
    auto* list = Controle<TKorCalqueList>(w, "LIST");
    auto* field = Controle<BEditVal>(w, "golt");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(field, nullptr);
    // Confirming "wa" keeps the layers whose names hold WA in any case.
    field->StoreScriptValue("wa");
    h.drain();
    EXPECT_EQ(Noms(list), (std::vector<std::string>{"Hardware", "walls"}));
    EXPECT_EQ(std::string(doc->GetPreferences()->fCalqueRecherche.Text()), "wa");
    // Every layer shown again.
    Clic(Controle(w, "afft"));
    EXPECT_EQ(list->GetNumberOfRows(), int32_t(Calques()->GetNbElem()));
    // The look-up: the first name beginning with the text, else the last one before it.
    struct Case {
        const char* text;
        const char* row;
    };
    for (const Case& c : {Case{"ro", "roof"}, Case{"S", "Stairs"}, Case{"rz", "roof"},
                          Case{"h", "Hardware"}}) {
        field->SetText(c.text, false);
        Clic(Controle(w, "gogo"));
        EXPECT_EQ(list->FirstSelectedCell(), Rangee(list, c.row)) << c.text;
        EXPECT_EQ(list->LastSelectedCell(), list->FirstSelectedCell()) << c.text;
    }
    // The sort key the buttons leave is kept in the sort settings.
    Clic(Controle(w, "trid"));
    EXPECT_EQ(doc->GetPreferences()->GetTriParam()->fTriCalques, 2);
}

TEST_F(LayerPageTest, AHiddenLayersElementsLeaveTheViewAtOnce) {
    h.post(1200);
    h.click(XPoint3{0, 0, 0});
    h.click(XPoint3{100000, 0, 0});
    BaseDD* base = doc->GetBase();
    ASSERT_GE(base->GetNbElem(), 1u);
    ElemBase* segment = base->GetElem(base->GetNbElem());
    const uint16_t layer = segment->GetCalque();
    base->Unlock();
    TWindow* w = Page(cmd::kCalques);
    auto* list = Controle<TKorCalqueList>(w, "LIST");
    ASSERT_NE(list, nullptr);
    int32_t row = 0;
    for (int32_t r = 1; r <= list->GetNumberOfRows() && row == 0; ++r)
        if (ElemListe* e = list->EntryOfRow(r); e && e->GetID() == layer) row = r;
    Calques()->Unlock();
    ASSERT_NE(row, 0);
    list->SelectCell(row, false, true, true);
    Clic(Controle(w, "phid"));
    EXPECT_FALSE(base->GetElem(base->GetNbElem())->Is(ElemBase::kAffCalque));
    base->Unlock();
    Clic(Controle(w, "pact"));
    EXPECT_TRUE(base->GetElem(base->GetNbElem())->Is(ElemBase::kAffCalque));
    base->Unlock();
}

} // namespace

namespace {

TEST_F(LayerPageTest, WriteThenReadTheLayersThroughThePageButtons) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "layers.txt";
    TWindow* w = Page(cmd::kCalques);
    auto* list = Controle<TKorCalqueList>(w, "LIST");
    ASSERT_NE(list, nullptr);
    const uint32_t n = Calques()->GetNbElem();
    h.files.Answer(path);
    Clic(Controle(w, "writ"));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(ReadFileBytes(path).find("\t0x1\tHardware\n"), std::string::npos);

    // Cancelled at the question: nothing read, no file asked for.
    h.modal.Expect(1061, Id("cncl"));
    Clic(Controle(w, "read"));
    EXPECT_EQ(Calques()->GetNbElem(), n);

    // Added after the layers: twice as many, and one row for each.
    h.modal.Expect(1061, Id("addi"));
    h.files.Answer(path);
    Clic(Controle(w, "read"));
    EXPECT_EQ(Calques()->GetNbElem(), 2 * n);
    EXPECT_EQ(list->GetNumberOfRows(), int32_t(2 * n));

    // Replaced from the first layer: the count stays, the names come back.
    auto* first = static_cast<ECalque*>(Calques()->GetElement(2));
    first->SetName("renamed");
    first->SetState(ECalque::kCache);
    Calques()->Unlock();
    h.modal.Expect(1061, Id("repl"));
    h.files.Answer(path);
    Clic(Controle(w, "read"));
    EXPECT_EQ(Calques()->GetNbElem(), 2 * n);
    EXPECT_EQ(Etat("renamed"), 0);
    EXPECT_EQ(Etat("walls"), ECalque::kActif);
}

} // namespace
