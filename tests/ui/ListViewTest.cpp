// The list views: rows of a list's sorted view with the bound entry checked, adding, deleting
// (never the last entry), the units page's check column; the layer list's state boxes, its
// filter, its renaming and its undoable move of the selection; the drawing lists' boxes, the
// three-state cycle, the current drawing and the undoable membership change.

#include "UiTestSupport.h"

#include "ui/controles/BListElemListe.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorCalqueList.h"
#include "ui/controles/TKorDrawingFlagList.h"

#include "elements/drafting/Segment3.h"
#include "foundation/DFlag.h"
#include "foundation/EValue.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "model/lists/LCalque.h"
#include "model/lists/STxtListe.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceDoc.h"

#include <new>

namespace {

using framework::FourChar;

// Fixture for the tests of the list views. Its helpers build elements in the document's base,
// select them and read their layers back, and they replace the global handler that answers
// questions of several answers. The base hands out pointers under a lock, so a helper takes what
// it needs from an element, calls Unlock, and returns a plain number.
class ListViewTest : public UiTest {
protected:
    // The handler is a global that outlives the test, so the one saved in fChoixAvant is put back
    // here, otherwise a later test would get the answer set by this one. This runs before the base
    // class tears down its own part.
    void TearDown() override {
        gQuestionWindowChoix = fChoixAvant;
        ECalque::ResetCalqueDialog();
        UiTest::TearDown();
    }
    // The next question of several answers answers that.
    void Repond(int32_t answer) {
        // The lambda below captures nothing, and a static local can be read without a capture. The
        // answer stays in force for later questions too, until Repond is called again or TearDown
        // puts the old handler back.
        static int32_t reponse;
        reponse = answer;
        gQuestionWindowChoix = [](int16_t, const std::string&) { return reponse; };
    }
    BaseDD& Base() { return *Document().GetBase(); }
    // Adds a segment 1000 long that starts at x and gives its identifier. The object is
    // constructed in place in memory obtained from the base, then handed over with AjouterElement.
    // The count of elements serves as the identifier because the new element is the last one.
    // Segment(0) and Segment(2000) cover 0 to 1000 and 2000 to 3000, so they do not touch.
    uint32_t Segment(double x) {
        BaseDD& base = Base();
        void* place = base.GetNouveau(sizeof(Segment3));
        auto* s = ::new (place) Segment3;
        s->SetTaille(sizeof(Segment3));
        const XPoint3 a(x, 0, 0), b(x + 1000, 0, 0);
        s->ISegment3(&a, &b, &base, Document().GetPreferences()->GetElemParam());
        EXPECT_EQ(base.AjouterElement(s, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    // Sets the selection flag straight on the elements, without going through a selection tool.
    // Identifiers start at 1, so the bound is included.
    void SelectionneTout() {
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id)
            Base().GetElem(id)->FlagON(ElemBase::kSelection);
        Base().Unlock();
    }
    uint16_t CalqueDe(uint32_t id) {
        // The layer number is copied before Unlock, so that the element's pointer is not used once
        // the lock is given up.
        const uint16_t c = Base().GetElem(id)->GetCalquePropre();
        Base().Unlock();
        return c;
    }
    // The initializer runs when the fixture is constructed, before a test body can call Repond, so
    // it holds the handler that was in place before the test.
    QuestionWindowChoix fChoixAvant = gQuestionWindowChoix;
};

// The row of a list's entry; 0 when none shows it.
int32_t Rangee(BTextListView& liste, uint32_t id) {
    // Rows are numbered from 1, which leaves 0 free to mean both "not found" and "keep looking" in
    // the loop condition.
    int32_t rangee = 0;
    for (int32_t r = 1; r <= liste.GetNumberOfRows() && rangee == 0; ++r)
        if (ElemListe* e = liste.EntryOfRow(r); e && e->GetID() == id) rangee = r;
    // One Unlock after the loop covers the entries read in it. A view may have no list bound,
    // hence the test.
    if (liste.GetListe()) liste.GetListe()->Unlock();
    return rangee;
}

// Three text styles, none in use.
void TroisStyles(STxtListe& styles) {
    // The list is filled through a reference because the ASSERT macros need a function that
    // returns void. The order of adding fixes the identifiers the tests rely on: Titre is 1, Cote
    // 2 and Annotation 3.
    ASSERT_EQ(styles.IListe(STxtListe::kType, nullptr, 0), 0);
    for (const char* nom : {"Titre", "Cote", "Annotation"})
        ASSERT_NE(styles.AddStyleTexte(0, nom, 300, 1, 1, 0, 0, 0, "Times", "Times"), 0u);
}

TEST_F(ListViewTest, AListShowsItsSortedEntriesWithTheBoundOneChecked) {
    TWindow& w = Fenetre();
    auto* liste = Vue<BListElemListe>(w, "LIST");
    STxtListe styles;
    TroisStyles(styles);
    EUShort courant(uint16_t(1));
    // A value of 1 selects row 1; 5 selects none; without value and list the rows are made
    // again from the list shown and the first selected row kept.
    ASSERT_EQ(IListElemListe(&w, FourChar("LIST"), &courant, &styles, nullptr), 0);
    EXPECT_EQ(liste->GetNumberOfRows(), 3);
    EXPECT_EQ(liste->FirstSelectedCell(), 1);
    // The list's own order (its identifiers: it was never sorted by name).
    EXPECT_EQ(liste->GetItemText(1), std::string(1, BListElemListe::kCheckMark) + " Titre");
    // A row that is not checked has three blanks in front of its name, where the checked one has
    // the mark and one blank.
    EXPECT_EQ(liste->GetItemText(3), "   Annotation");
    courant = EUShort(uint16_t(5));
    IListElemListe(&w, FourChar("LIST"), &courant, &styles, nullptr);
    EXPECT_EQ(liste->FirstSelectedCell(), 0);
    liste->SelectCell(2, false, true, true);
    IListElemListe(&w, FourChar("LIST"), nullptr, nullptr, nullptr);
    EXPECT_EQ(liste->GetNumberOfRows(), 3);
    EXPECT_EQ(liste->FirstSelectedCell(), 2);

    // A press on a row makes its entry the current one.
    courant = EUShort(uint16_t(1));
    IListElemListe(&w, FourChar("LIST"), &courant, &styles, Appels::Compte);
    // The counter is reset after the binding, so that it counts the calls made by the press alone.
    Appels::Zero();
    // No mark column is set here, so a press at 30, on the name, is enough to change the bound
    // value.
    liste->PressRow(2, 30);
    EXPECT_EQ(uint16_t(courant), 2); // "Cote"
    EXPECT_EQ(Appels::n, 1);
}

TEST_F(ListViewTest, UseCountsAreWrittenShort) {
    struct Cas {
        int32_t n;
        const char* texte;
    };
    // Counts are written whole up to 999999, in thousands from 1000000 and in millions from
    // 1000000000. The division truncates: 999999999 gives 999999K, where rounding would give
    // 1000000K.
    for (const Cas c : {Cas{0, "[0]"}, Cas{999999, "[999999]"}, Cas{1000000, "[1000K]"},
                        Cas{999999999, "[999999K]"}, Cas{1000000000, "[1000M]"}})
        EXPECT_EQ(BListElemListe::TexteCompte(c.n), c.texte);
}

TEST_F(ListViewTest, DeletingNeverRemovesTheLastEntry) {
    TWindow& w = Fenetre();
    auto* liste = Vue<BListElemListe>(w, "LIST");
    STxtListe styles;
    TroisStyles(styles);
    IListElemListe(&w, FourChar("LIST"), nullptr, &styles, nullptr);
    for (int32_t row = 1; row <= 3; ++row)
        liste->SelectCell(row, true, true, true);
    // All three entries are selected, yet one must survive. The second call below starts from a
    // list of one entry and must leave it alone.
    liste->Delete();
    EXPECT_EQ(styles.GetNbElemTrier(), 1u);
    EXPECT_EQ(liste->GetNumberOfRows(), 1);
    liste->SelectCell(1, false, true, true);
    liste->Delete();
    EXPECT_EQ(styles.GetNbElemTrier(), 1u);
}

TEST_F(ListViewTest, WithAMarkColumnOnlyThatColumnChangesTheCurrentEntry) {
    TWindow& w = Fenetre();
    auto* liste = Vue<BListElemListe>(w, "LIST");
    STxtListe styles;
    TroisStyles(styles);
    EUShort courant(uint16_t(1));
    IListElemListe(&w, FourChar("LIST"), &courant, &styles, nullptr);
    liste->SetColonneCoche(true);
    // 40 lies outside the mark column and 5 inside it. The first press therefore moves the
    // selection and leaves the bound value at 1; the second sets it to 3.
    liste->PressRow(3, 40);
    EXPECT_EQ(liste->FirstSelectedCell(), 3);
    EXPECT_EQ(uint16_t(courant), 1) << "selected only";
    liste->PressRow(3, 5);
    EXPECT_EQ(uint16_t(courant), 3);
}

TEST_F(ListViewTest, LayerFiltersMatchFromTheStartOrAnywhere) {
    struct Cas {
        const char* nom;
        const char* motif;
        bool debut;
        bool garde;
    };
    // The star needs a character to stand for: KT has none between K and T, so K*T fails. One star
    // past the end of the name is accepted (KI for KI*), two are not (K for K**). The pattern need
    // not reach the end of the name, so KATE passes K*T from the start, and an empty pattern keeps
    // every name.
    const Cas cas[] = {
        {"KIT", "K*T", true, true},    {"KATE", "K*T", true, true}, {"SKIT", "K*T", true, false},
        {"SKIT", "K*T", false, true},  {"KT", "K*T", false, false}, {"KI", "KI*", true, true},
        {"K", "K**", true, false},     {"ANY", "", false, true},    {"WALLS", "ALL", false, true},
        {"WALLS", "ALL", true, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TKorCalqueList::Correspond(c.nom, c.motif, c.debut), c.garde)
            << c.nom << " / " << c.motif << (c.debut ? " from the start" : " anywhere");

    // On the document's layers, case ignored.
    TWindow& p = Palette();
    auto* calques = Vue<TKorCalqueList>(p, "LAYR");
    LCalque* liste = Base().GetListeCalque();
    for (const char* nom : {"kit", "Kate", "SKIT", "Kitchen"})
        liste->AddECalque(nom);
    ASSERT_EQ(ICalqueList(&p, FourChar("LAYR"), &Base(), nullptr, nullptr), 0);
    const int32_t avant = calques->GetNumberOfRows();
    calques->Cache("k*t", 1);
    EXPECT_EQ(calques->GetNumberOfRows(), 3);
    std::vector<std::string> montres;
    // The names are read from the list's sorted view, not from the control, which shows that the
    // filter acts on that view. Kitchen passes because its first three letters already match.
    for (uint32_t i = 1; i <= liste->GetNbElemTrier(); ++i) {
        std::string nom;
        liste->GetElementTrier(i)->GetName(nom);
        montres.push_back(nom);
    }
    liste->Unlock();
    EXPECT_EQ(montres, (std::vector<std::string>{"Kate", "kit", "Kitchen"}));
    // Anywhere in the name: SKIT too; a filter only narrows what is shown.
    calques->Cache("k*t", 0);
    // SKIT matches now, but the first filter had already dropped it, so the count stays at 3 and
    // does not go up to 4.
    EXPECT_EQ(calques->GetNumberOfRows(), 3);
    EXPECT_LT(calques->GetNumberOfRows(), avant);
}

TEST_F(ListViewTest, TheStateBoxesOfALayerRow) {
    TWindow& p = Palette();
    auto* calques = Vue<TKorCalqueList>(p, "LAYR");
    LCalque* liste = Base().GetListeCalque();
    liste->AddECalque("Upper");
    liste->AddECalque("Roof");
    ICalqueList(&p, FourChar("LAYR"), &Base(), nullptr, nullptr);
    const int32_t largeur = calques->GetColumnWidth();
    // Gives one digit per row, the layer's state, so that a single comparison covers all the
    // layers.
    const auto etats = [&] {
        std::string s;
        for (int32_t r = 1; r <= calques->GetNumberOfRows(); ++r)
            s += char('0' + dynamic_cast<ECalque*>(calques->EntryOfRow(r))->GetState());
        liste->Unlock();
        return s;
    };
    const std::string depart = etats();
    ASSERT_EQ(depart, std::string(size_t(calques->GetNumberOfRows()), '1'));
    // The boxes are measured from the right edge of the column: 35, 20 and 5 pixels from it fall
    // in the first, second and third box, which set the states 1, 2 and 3.
    calques->PressRow(1, largeur - 5); // the third box: hidden
    EXPECT_EQ(etats()[0], '3');
    calques->PressRow(1, largeur - 20); // the second: shown only
    EXPECT_EQ(etats()[0], '2');
    EXPECT_EQ(etats().substr(1), depart.substr(1));
    // Option: every layer.
    Modifiers option;
    option.option = true;
    // The press is on row 2, but with Option the state goes to all the layers, including row 1,
    // which was in state 2.
    calques->PressRow(2, largeur - 5, option);
    EXPECT_EQ(etats(), std::string(depart.size(), '3'));
    calques->PressRow(1, largeur - 35, option);
    EXPECT_EQ(etats(), depart);
    // 43 pixels from the edge is left of the first box, and 0 means that no box was hit.
    EXPECT_EQ(TKorCalqueList::EtatDuClic(largeur - 43, largeur), 0);
}

TEST_F(ListViewTest, MovingTheSelectionToALayerIsAskedAndCanBeUndone) {
    TWindow& p = Palette();
    auto* calques = Vue<TKorCalqueList>(p, "LAYR");
    const uint32_t a = Segment(0), b = Segment(2000);
    const uint32_t haut = Base().GetListeCalque()->AddECalque("AAA upper");
    ICalqueList(&p, FourChar("LAYR"), &Base(), nullptr, nullptr);
    const int32_t rangee = Rangee(*calques, haut);
    Modifiers option;
    option.option = true;

    // Nothing selected: told, nothing moves.
    h.modal.Expect(1056);
    calques->PressRow(rangee, 20, option);
    EXPECT_TRUE(h.alertShows(TKorCalqueList::kMessageRienSelectionne));
    EXPECT_EQ(CalqueDe(a), 1);

    SelectionneTout();
    Repond(FourChar("cncl"));
    calques->PressRow(rangee, 20, option);
    EXPECT_EQ(CalqueDe(a), 1) << "cancelled";

    const int32_t annulations = Base().GetNbUndo();
    Repond(FourChar("okok"));
    calques->PressRow(rangee, 20, option);
    EXPECT_EQ(CalqueDe(a), haut);
    EXPECT_EQ(CalqueDe(b), haut);
    // The expected number of undo steps stops at four: from 2 it goes to 3, but from 4 it stays at
    // 4.
    EXPECT_EQ(Base().GetNbUndo(), std::min(annulations + 1, 4));
    // A single Undo brings both segments back to layer 1, so the whole move counts as one step.
    Base().Undo(&Document());
    EXPECT_EQ(CalqueDe(a), 1);
    EXPECT_EQ(CalqueDe(b), 1);
    EXPECT_TRUE(h.modal.failures.empty());
}

TEST_F(ListViewTest, ADoubleClickRenamesTheLayer) {
    TWindow& p = Palette();
    auto* calques = Vue<TKorCalqueList>(p, "LAYR");
    const uint32_t id = Base().GetListeCalque()->AddECalque("AAA");
    ICalqueList(&p, FourChar("LAYR"), &Base(), nullptr, nullptr);
    h.modal.Expect(TKorCalqueList::kNameDialog).fields = {{FourChar("name"), "Mezzanine"}};
    // The last argument is the number of clicks. The name dialog opens and closes within this
    // call, so the new name can be read straight after it.
    calques->PressRow(Rangee(*calques, id), 20, {}, 2);
    std::string nom;
    Base().GetListeCalque()->GetElement(id)->GetName(nom);
    Base().GetListeCalque()->Unlock();
    EXPECT_EQ(nom, "Mezzanine");
    EXPECT_TRUE(h.modal.failures.empty());
}

// Adds a list of three drawings that belongs to the fixture and not to the document's base. In
// these tests the rows follow the identifiers, so row r shows drawing r.
class DrawingListTest : public ListViewTest {
protected:
    void SetUp() override {
        ASSERT_EQ(dessins.IListe(DListe::kType, nullptr, 0), 0);
        // IDs 1 to 3; sorted: First (2), Ground (1), Roof (3).
        for (const char* nom : {"Ground", "First", "Roof"})
            ASSERT_EQ(dessins.AddDListe(nom, &Document()), 0);
    }
    DListe dessins;
};

TEST_F(DrawingListTest, ABoxPressOnASelectedRowSwitchesEverySelectedDrawing) {
    TWindow& w = Fenetre();
    auto* liste = Vue<TKorDrawingFlagList>(w, "DRFL");
    DFlag appartient; // drawing 1 ("Ground") on
    ASSERT_EQ(IDrawingFlagList(&w, FourChar("DRFL"), &appartient, &dessins, nullptr), 0);
    liste->PressRow(1, 40);
    Modifiers shift;
    shift.shift = true;
    liste->PressRow(2, 40, shift);
    ASSERT_EQ(liste->GetSelection(), (std::vector<uint8_t>{1, 1, 0}));
    // Row 1 is "Ground", in the set: both selected drawings leave it; the selection stays.
    liste->PressRow(1, 5);
    // The state of the pressed row decides for the whole selection. Drawing 1 was on, so both are
    // set off; drawing 2 was off already and is not switched on. The press on row 2 below finds it
    // off and sets both on.
    EXPECT_EQ(liste->GetSelection(), (std::vector<uint8_t>{1, 1, 0}));
    EXPECT_FALSE(appartient.IsOn(1));
    EXPECT_FALSE(appartient.IsOn(2));
    liste->PressRow(2, 5);
    EXPECT_TRUE(appartient.IsOn(1));
    EXPECT_TRUE(appartient.IsOn(2));
    EXPECT_FALSE(appartient.IsOn(3));
    // Away from the box a press only selects.
    liste->PressRow(3, 40);
    EXPECT_FALSE(appartient.IsOn(3));
    EXPECT_EQ(liste->GetSelection(), (std::vector<uint8_t>{0, 0, 1}));
}

TEST_F(DrawingListTest, TheThreeStateBoxCyclesOnMixedOff) {
    TWindow& w = Fenetre();
    auto* liste = Vue<TKorDrawingFlagList2>(w, "DRF2");
    DFlag edite, garde;
    // A new DFlag already has drawing 1 on, so both sets are cleared before the wanted flag is
    // set.
    edite.SetOFF(DFlag::kAllFlags);
    edite.SetON(1);
    garde.SetOFF(DFlag::kAllFlags);
    ASSERT_EQ(IDrawingFlagList2(&w, FourChar("DRF2"), &edite, &garde, &dessins, nullptr), 0);
    // Nothing selected in the document: every row off, every row kept.
    for (int32_t r = 1; r <= 3; ++r) {
        EXPECT_EQ(liste->GetState(r), TKorDrawingFlagList2::kOff);
        EXPECT_TRUE(garde.IsOn(uint32_t(r)));
    }
    // Successive presses take the row from off to on, to mixed, to off, and to on again. On takes
    // the drawing out of garde, and mixed puts it back.
    liste->PressRow(1, 5);
    EXPECT_EQ(liste->GetState(1), TKorDrawingFlagList2::kOn);
    EXPECT_TRUE(edite.IsOn(1));
    EXPECT_FALSE(garde.IsOn(1));
    liste->PressRow(1, 5);
    EXPECT_EQ(liste->GetState(1), TKorDrawingFlagList2::kMixed);
    EXPECT_TRUE(garde.IsOn(1));
    EXPECT_TRUE(edite.IsOn(1)) << "its membership as it was when the list was filled";
    liste->PressRow(1, 5);
    EXPECT_EQ(liste->GetState(1), TKorDrawingFlagList2::kOff);
    EXPECT_FALSE(edite.IsOn(1));
    liste->PressRow(1, 5);
    EXPECT_EQ(liste->GetState(1), TKorDrawingFlagList2::kOn);

    // The list of two sets reads its states from them.
    auto* trois = Vue<TKorDrawingFlagList3>(w, "DRF3");
    DFlag e3, g3;
    e3.SetOFF(DFlag::kAllFlags);
    g3.SetOFF(DFlag::kAllFlags);
    // Drawing 1 is in neither set and reads off, drawing 2 is in the first and reads on, drawing 3
    // is in the second and reads mixed.
    e3.SetON(2);
    g3.SetON(3);
    IDrawingFlagList3(&w, FourChar("DRF3"), &e3, &g3, &dessins, nullptr);
    EXPECT_EQ(trois->GetState(1), TKorDrawingFlagList2::kOff);
    EXPECT_EQ(trois->GetState(2), TKorDrawingFlagList2::kOn);
    EXPECT_EQ(trois->GetState(3), TKorDrawingFlagList2::kMixed);
}

TEST_F(ListViewTest, TheDocumentsDrawingListMakesADrawingCurrentAndChangesMembershipUndoably) {
    TKorDoc& d = Document();
    TWindow& p = Palette();
    auto* liste = Vue<TKorDrawingFlagList0>(p, "DRWG");
    DListe* dessins = Base().GetDrawingListe();
    ASSERT_EQ(dessins->AddDListe("Plan", &d), 0);
    // The drawing just added is the last one, so the count is its identifier.
    const uint32_t id = dessins->GetNbElem();
    DFlag courants;
    ASSERT_EQ(IDrawingFlagList0(&p, FourChar("DRWG"), &courants, dessins, nullptr), 0);
    int32_t rangee = 0;
    // The row is looked up by identifier, because the document's list may hold other drawings
    // besides Plan.
    for (int32_t r = 1; r <= liste->GetNumberOfRows(); ++r)
        if (liste->DessinDeRangee(r) == id) rangee = r;
    ASSERT_NE(rangee, 0);
    const uint32_t a = Segment(0);

    // Option: the selected elements put in the drawing, asked first, undoable.
    Modifiers option;
    option.option = true;
    SelectionneTout();
    Repond(FourChar("okok"));
    const int32_t annulations = Base().GetNbUndo();
    liste->PressRow(rangee, 30, option);
    EXPECT_TRUE(Base().GetElem(a)->GetDrawingFlagPtr()->IsOn(id));
    Base().Unlock();
    EXPECT_EQ(Base().GetNbUndo(), std::min(annulations + 1, 4));
    Base().Undo(&d);
    EXPECT_FALSE(Base().GetElem(a)->GetDrawingFlagPtr()->IsOn(id));
    Base().Unlock();

    // A press on the marker: the current drawing.
    liste->PressRow(rangee, liste->GetColumnWidth() - 5);
    EXPECT_TRUE(courants.IsOn(id));
    // Choosing a drawing replaces the previous choice: drawing 1, on in a new DFlag, must now be
    // off, unless Plan is itself drawing 1.
    EXPECT_FALSE(courants.IsOn(1) && id != 1);
    // The base must record the choice in both forms, as a number and as a set of flags.
    EXPECT_EQ(Base().GetValeurListeDessins(), int32_t(id));
    EXPECT_TRUE(Base().GetDrawingFlags()->IsOn(id));
}

} // namespace
