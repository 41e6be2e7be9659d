// The list pages of the document preferences: each shows its list with its buttons bound, the
// sort buttons order the rows, erasing keeps the last entry, and on the units page only the
// check-mark column makes a unit current.

#include "PagesTestSupport.h"

#include "app/TKorDoc.h"
#include "foundation/ElemListe.h"
#include "foundation/Liste.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/UniteListe.h"
#include "model/settings/PreferenceApp.h"
#include "platform/text/MacRoman.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <algorithm>

namespace {

class ListPagesTest : public PageTest {
protected:
    // The rows' texts, check marks and blanks left out.
    static std::vector<std::string> Noms(BListElemListe* list) {
        std::vector<std::string> names;
        for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row) {
            std::string text = list->GetItemText(row);
            text = text.size() > 3 ? text.substr(text.find_first_not_of(" \xC3")) : text;
            // The lists sort their names with the letters raised.
            for (char& c : text)
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            names.push_back(text);
        }
        return names;
    }
};

TEST_F(ListPagesTest, EachPageShowsItsListWithItsButtonsBound) {
    BaseDD* base = doc->GetBase();
    struct Case {
        int32_t page;
        Liste* liste;
        bool calc;
    };
    const Case cases[] = {
        {32113, gPref->GetUniteListe(), false},  {32107, base->GetListeEnvTrv(), false},
        {32105, base->GetListeHachure(), true},  {32106, base->GetListeStyleTxt(), true},
        {32104, base->GetListeStyleCot(), true}, {32112, base->GetAcc3Liste(), true},
        {32117, base->GetHuiListe(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TWindow* w = Page(c.page);
        auto* list = Controle<BListElemListe>(w, "LIST");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetListe(), c.liste);
        if (c.liste) EXPECT_EQ(list->GetNumberOfRows(), int32_t(c.liste->GetNbElemTrier()));
        for (const char* id : {"ntri", "tric", "trid", "newi", "dele"}) {
            auto* b = dynamic_cast<TPictButton*>(w->FindSubView(Id(id)));
            ASSERT_NE(b, nullptr) << id;
            EXPECT_NE(b->GetPictureRsrcID(), 0) << id;
        }
        EXPECT_EQ(w->FindSubView(Id("calc")) != nullptr, c.calc);
    }
    // The text-style page does not offer reading and writing.
    TWindow* w = Page(32106);
    for (const char* id : {"read", "writ", "text"}) {
        ASSERT_NE(w->FindSubView(Id(id)), nullptr) << id;
        EXPECT_FALSE(w->FindSubView(Id(id))->IsShown()) << id;
    }
}

TEST_F(ListPagesTest, SortButtonsOrderTheRowsByName) {
    TWindow* w = Page(32113);
    auto* list = Controle<BListElemListe>(w, "LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetNumberOfRows(), 2);
    Clic(Controle(w, "tric"));
    std::vector<std::string> names = Noms(list);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << testing::PrintToString(names);
    Clic(Controle(w, "trid"));
    names = Noms(list);
    EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend())) << testing::PrintToString(names);
    EXPECT_NE(names.front(), names.back());
}

TEST_F(ListPagesTest, ErasingEveryEntryKeepsOne) {
    TWindow* w = Page(32105);
    auto* list = Controle<BListElemListe>(w, "LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetNumberOfRows(), 1);
    for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row)
        list->SelectCell(row, true, true, true);
    Clic(Controle(w, "dele"));
    EXPECT_GE(list->GetNumberOfRows(), 1);
    EXPECT_EQ(list->GetNumberOfRows(),
              int32_t(doc->GetBase()->GetListeHachure()->GetNbElemTrier()));
}

TEST_F(ListPagesTest, OnlyTheCheckMarkColumnMakesAUnitCurrent) {
    TWindow* w = Page(32113);
    auto* list = Controle<BListElemListe>(w, "LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetNumberOfRows(), 2);
    const uint32_t before = uint32_t(gPref->fUniteCourante);
    // A row whose unit is not the current one.
    int32_t other = 0;
    for (int32_t row = 1; row <= list->GetNumberOfRows() && other == 0; ++row)
        if (ElemListe* e = list->EntryOfRow(row); e && e->GetID() != before) other = row;
    gPref->GetUniteListe()->Unlock();
    ASSERT_NE(other, 0);
    const uint32_t id = list->EntryOfRow(other)->GetID();
    gPref->GetUniteListe()->Unlock();

    // Away from the mark: the row is selected, the unit stays.
    list->PressRow(other, 40);
    h.drain();
    EXPECT_EQ(list->FirstSelectedCell(), other);
    EXPECT_EQ(uint32_t(gPref->fUniteCourante), before);

    // On the mark: the unit becomes current, for the document too.
    list->PressRow(other, 5);
    h.drain();
    EXPECT_EQ(uint32_t(gPref->fUniteCourante), id);
    EXPECT_EQ(doc->GetBase()->GetUniteLongeurIndex(), id);
    EXPECT_EQ(list->GetItemText(other).front(), BListElemListe::kCheckMark);
}

// At the first start the unit in use is ticked in the units list. The column that chooses it is
// drawn as a column of boxes, wide enough to hit (a press 15 pixels in chooses), and the mouse
// resting on it says what a click there does.
TEST_F(ListPagesTest, TheUnitInUseIsTickedFromTheStartInAColumnThatSaysWhatItDoes) {
    TWindow* w = Page(32113);
    auto* list = Controle<BListElemListe>(w, "LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetNumberOfRows(), 2);
    std::vector<int32_t> cochees;
    for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row)
        if (list->GetItemText(row).front() == BListElemListe::kCheckMark) cochees.push_back(row);
    ASSERT_EQ(cochees.size(), 1u);
    EXPECT_EQ(list->EntryOfRow(cochees[0])->GetID(), uint32_t(gPref->fUniteCourante));
    gPref->GetUniteListe()->Unlock();

    // The mouse resting in the column, then beside it.
    EXPECT_FALSE(GetKorMessage(BListElemListe::kMessageColonneCoche).empty());
    EXPECT_EQ(list->HelpTagAt({8, 10}), GetKorMessage(BListElemListe::kMessageColonneCoche));
    EXPECT_EQ(list->HelpTagAt({8, 60}), "");
    auto* zone = qobject_cast<QAbstractScrollArea*>(list->GetPeer());
    ASSERT_NE(zone, nullptr);
    QWidget* vue = zone->viewport();
    QToolTip::hideText();
    const QPoint colonne(10, 8);
    // The help event the toolkit sends the list once the pointer has rested there (sent here:
    // the offscreen platform may hold the window inactive, and then sends none).
    QHelpEvent aide(QEvent::ToolTip, colonne, vue->mapToGlobal(colonne));
    QApplication::sendEvent(vue, &aide);
    EXPECT_TRUE(AttendQue([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text().toStdString(),
              platform::text::MacRomanToUtf8(GetKorMessage(BListElemListe::kMessageColonneCoche)));
    QToolTip::hideText();

    // A press 15 pixels in makes another unit the one in use.
    const int32_t autre = cochees[0] == 1 ? 2 : 1;
    const uint32_t id = list->EntryOfRow(autre)->GetID();
    gPref->GetUniteListe()->Unlock();
    list->PressRow(autre, 15);
    h.drain();
    EXPECT_EQ(uint32_t(gPref->fUniteCourante), id);
    EXPECT_EQ(list->GetItemText(autre).front(), BListElemListe::kCheckMark);
}

} // namespace
