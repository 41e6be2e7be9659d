// The preference windows: a page command opens its window on the page with its row selected, a
// page replaces the page shown in place, the page list and the pop-up post the page's command,
// fill operations run each time their page is shown, and the toggling commands close window 2.

#include "UiTestSupport.h"

#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopMenu.h"
#include "ui/preferences/FenetresPreferences.h"
#include "ui/preferences/TKorListPrefView.h"

#include "app/FenetresDocument.h"
#include "app/TApplicationKor.h"
#include "app/TKorDoc.h"
#include "foundation/Commandes.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/WindowParam.h"

#include "platform/text/MacRoman.h"

#include <QToolButton>

namespace {

// Shared lookups for the tests below. Windows and views are found by four-character identifiers,
// and each helper searches again on every call, so a test sees the state after its last command
// rather than a pointer kept from before it.
class PreferenceWindowsTest : public UiTest {
protected:
    // Looks in the windows of the fixture's document, so a window held by the application or by
    // another document has to be looked up through its own owner. The tests that close a window
    // accept a null result as well as a window that is no longer open.
    TWindow* Fenetre(const std::string& id) {
        return Document().Fenetres().GetWindowByIdentifier(int32_t(Id(id)));
    }
    // Null stands for a missing window, a missing 'LPRF' view or a view of another type, so one
    // ASSERT_NE in the caller covers all three.
    static TKorListPrefView* Liste(TWindow* w) {
        return w ? dynamic_cast<TKorListPrefView*>(w->FindSubView(Id("LPRF"))) : nullptr;
    }
    // Counts the 'oprf' views in the whole tree under v, v included. A result of 1 after a page
    // change shows both that the new page is there and that the old one has left the window.
    static int NbPagesAffichees(TView* v) {
        int n = v->GetIdentifier() == Id("oprf") ? 1 : 0;
        for (const auto& s : v->GetSubViews())
            n += NbPagesAffichees(s.get());
        return n;
    }
};

TEST_F(PreferenceWindowsTest, PageCommandOpensItsWindowWithItsRowSelected) {
    struct Case {
        int32_t command;
        const char* window;
        int16_t page;
        int32_t row;
        int32_t rows;
    };
    // The command and the page differ where a command is another way to a page: 31028 leads to
    // 32114, 32193 to 32104 and 32190 to 32110. The order matters too: the window stays open
    // between cases, so 32109, which has no row, is reached with row 5 still selected by 32193,
    // and the expected 0 proves that the old selection was cleared.
    const Case cases[] = {
        {32105, "PRF2", 32105, 6, 10},  {32113, "PRF2", 32113, 10, 10},
        {31028, "PRF2", 32114, 1, 10},  {32193, "PRF2", 32104, 5, 10},
        {32100, "PRF1", 32100, 1, 8},   {32190, "PRF1", 32110, 7, 8},
        {32103, "PRF1", 32103, 8, 8},   {32109, "PRF2", 32109, 0, 10},
    };
    Document();
    for (const Case& c : cases) {
        h.post(c.command);
        TWindow* w = Fenetre(c.window);
        ASSERT_NE(w, nullptr) << c.command;
        EXPECT_TRUE(w->IsOpen()) << c.command;
        TKorListPrefView* list = Liste(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetNumberOfRows(), c.rows) << c.command;
        EXPECT_EQ(list->FirstSelectedCell(), c.row) << c.command;
        EXPECT_EQ(list->GetPageCourante(), c.page) << c.command;
        // Row 0 means the page has no line in the list, so no pop-up value is expected for it.
        if (c.row > 0) {
            auto* popup = dynamic_cast<BPopMenu*>(w->FindSubView(Id("MPRF")));
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->GetValue(), c.row) << c.command;
            EXPECT_EQ(int(popup->GetItems().size()), c.rows);
        }
    }
    EXPECT_EQ(Liste(Fenetre("PRF2"))->GetItemText(6), "Hatch Styles");
    EXPECT_EQ(Fenetre("PRF2")->GetTitle(), "Document Lists");
}

TEST_F(PreferenceWindowsTest, PageIsBuiltAtThePlaceholderAndReplacedInPlace) {
    Document();
    h.post(32105);
    TWindow* w = Fenetre("PRF2");
    ASSERT_NE(w, nullptr);
    // The placeholder can still be found once the page is built, and its frame is the reference
    // for the page's position: one unit in from its top and left.
    const LongRect pref = w->FindSubView(Id("pref"))->GetFrame();
    TView* page = pref::PageAffichee(w);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetFrame().top, pref.top + 1);
    EXPECT_EQ(page->GetFrame().left, pref.left + 1);
    ASSERT_NE(page->FindSubView(Id("LIST")), nullptr);

    // The next page takes the old page's frame; the window keeps its own; the rows stay.
    const LongRect frame = w->GetFrame();
    // A frame of 200 by 300, set by hand, lets the check below tell a frame taken over from the
    // old page from one the new page brought with it. The old page pointer is not used after the
    // next post, because that post replaces the page.
    page->SetFrame({pref.top + 1, pref.left + 1, pref.top + 201, pref.left + 301}, false);
    h.post(32106);
    EXPECT_EQ(Fenetre("PRF2"), w);
    TView* next = pref::PageAffichee(w);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetFrame(), (LongRect{pref.top + 1, pref.left + 1, pref.top + 201,
                                          pref.left + 301}));
    EXPECT_EQ(w->GetFrame(), frame);
    EXPECT_EQ(NbPagesAffichees(w), 1);
    EXPECT_EQ(Liste(w)->GetNumberOfRows(), 10);
    EXPECT_EQ(Liste(w)->FirstSelectedCell(), 4);
}

TEST_F(PreferenceWindowsTest, RememberedFrameIsUsedOnlyWithFourNonZeroCoordinates) {
    WindowParam* windows = Document().GetPreferences()->GetWindowParam();
    // Top and left are zero here, so this 300 by 200 frame must be ignored and the window must
    // come out at the template's 420 by 668. The frames are stored before the commands are posted
    // because they are read when the window opens.
    windows->fCadres[WindowParam::kCadrePrefDoc2] = {0, 0, 300, 200};
    h.post(32114);
    const LongRect templateFrame = Fenetre("PRF2")->GetFrame();
    EXPECT_EQ(templateFrame.bottom - templateFrame.top, 420);
    EXPECT_EQ(templateFrame.right - templateFrame.left, 668);

    // All four coordinates are non-zero, so the window takes exactly this frame, 200 high and 400
    // wide.
    windows->fCadres[WindowParam::kCadrePrefDoc1] = {50, 60, 250, 460};
    h.post(32100);
    EXPECT_EQ(Fenetre("PRF1")->GetFrame(), (LongRect{50, 60, 250, 460}));
}

// The page list opens with the page's row whole in view: the first row from the list's top, the
// last row scrolled up just enough, after the window has its size.
TEST_F(PreferenceWindowsTest, TheSelectedRowIsShownWholeWhenTheWindowOpens) {
    Document();
    h.post(32114);
    TKorListPrefView* list = Liste(Fenetre("PRF2"));
    ASSERT_NE(list, nullptr);
    h.drain();
    EXPECT_EQ(list->GetScrollOffset(), 0);
    // The window is closed so that the next command opens it afresh on the last row, instead of
    // changing the page of an open window. The list is then looked up again, as the earlier
    // pointer belongs to the closed window.
    Fenetre("PRF2")->Close();
    h.drain();
    h.post(32113);
    list = Liste(Fenetre("PRF2"));
    ASSERT_NE(list, nullptr);
    h.drain();
    const LongRect row = list->GetCellRect(10);
    const int32_t visible = list->GetPeer()->height();
    EXPECT_GT(list->GetScrollOffset(), 0);
    // The two bounds together mean that the row is whole in view. For example, a row from 180 to
    // 200 in a list 150 high needs an offset between 50 and 180.
    EXPECT_LE(list->GetScrollOffset(), row.top);
    EXPECT_GE(list->GetScrollOffset() + visible, row.bottom);
}

TEST_F(PreferenceWindowsTest, ListRowAndPopupItemPostThePageCommand) {
    Document();
    h.post(32114);
    TWindow* w = Fenetre("PRF2");
    TKorListPrefView* list = Liste(w);
    ASSERT_NE(list, nullptr);
    // Row 2: the drawings page.
    list->PressRow(2, 20);
    // The press posts the page's command, so the page and the selection are checked after the
    // queue has been run. The same holds for the pop-up below.
    h.drain();
    EXPECT_EQ(list->GetPageCourante(), 32108);
    EXPECT_EQ(list->FirstSelectedCell(), 2);
    // Item 6 of the pop-up: the hatch styles.
    auto* popup = dynamic_cast<BPopMenu*>(w->FindSubView(Id("MPRF")));
    ASSERT_NE(popup, nullptr);
    popup->Choose(6);
    h.drain();
    EXPECT_EQ(list->GetPageCourante(), 32105);
    EXPECT_EQ(list->FirstSelectedCell(), 6);
    EXPECT_EQ(NbPagesAffichees(w), 1);
}

TEST_F(PreferenceWindowsTest, LayoutDocumentsListTheirOwnPages) {
    h.post(cmd::kNouvelleMiseEnPage);
    // The new layout is taken from the front and its windows are looked up through it, since
    // Fenetre searches the fixture's own document.
    TKorDoc* doc = h.front();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsLayout());
    h.post(32105);
    TKorListPrefView* two =
        Liste(doc->Fenetres().GetWindowByIdentifier(int32_t(Id("PRF2"))));
    ASSERT_NE(two, nullptr);
    // A layout shows 5 of the 10 rows, and rows are numbered within the shortened list: page 32105
    // is row 5 here and row 6 in a drawing, while 32113 moves from row 10 to row 1.
    EXPECT_EQ(two->GetNumberOfRows(), 5);
    EXPECT_EQ(two->FirstSelectedCell(), 5);
    EXPECT_EQ(two->PageDeLigne(1), 32113);
    h.post(32100);
    TKorListPrefView* one =
        Liste(doc->Fenetres().GetWindowByIdentifier(int32_t(Id("PRF1"))));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetNumberOfRows(), 6);
}

TEST_F(PreferenceWindowsTest, FillOperationRunsEachTimeItsPageIsShown) {
    // Static locals can be reached by the lambda without a capture. The count is set to zero below
    // because it would otherwise carry over if the test ran twice in one process.
    static int fills = 0;
    static TWindow* filled = nullptr;
    fills = 0;
    // The registration outlives the test, so the previous operation is kept and put back at the
    // end.
    pref::RemplirPage previous = pref::PageEnregistree(32109);
    pref::EnregistrerPage(32109, [](TKorDoc*, TWindow* w) {
        ++fills;
        filled = w;
    });
    Document();
    h.post(32109);
    // The page is already shown at this second post, and the fill must still run again, which
    // makes 2.
    h.post(32109);
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(filled, Fenetre("PRF2"));
    pref::EnregistrerPage(32109, previous);
}

TEST_F(PreferenceWindowsTest, LayersAndDrawingsCommandsCloseWindowTwoWhenChosenAgain) {
    Document();
    h.post(31028);
    ASSERT_TRUE(Fenetre("PRF2")->IsOpen());
    h.post(31028);
    // Either outcome counts as closed: the window gone from the document, or still there but not
    // open.
    EXPECT_FALSE(Fenetre("PRF2") && Fenetre("PRF2")->IsOpen());
    // 32199 reopens the last page of window 2.
    h.post(32199);
    ASSERT_NE(Fenetre("PRF2"), nullptr);
    EXPECT_TRUE(Fenetre("PRF2")->IsOpen());
    EXPECT_EQ(Liste(Fenetre("PRF2"))->GetPageCourante(), 32114);
    // 32114 never closes it; 32108 twice does.
    h.post(32114);
    EXPECT_TRUE(Fenetre("PRF2")->IsOpen());
    // The first post changes the page from 32114 to 32108 and leaves the window open; the second
    // finds its own page shown and closes it.
    h.post(32108);
    h.post(32108);
    EXPECT_FALSE(Fenetre("PRF2") && Fenetre("PRF2")->IsOpen());
}

TEST_F(PreferenceWindowsTest, ApplicationWindowListsItsFourPages) {
    Document();
    h.post(cmd::kPrefApplication);
    // This window belongs to the application, hence the lookup there and the null document below.
    TWindow* w = gApplicationKor->GetWindowByIdentifier(int32_t(Id("PRFA")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w->GetDocument(), nullptr);
    TKorListPrefView* list = Liste(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetNumberOfRows(), 4);
    EXPECT_EQ(list->FirstSelectedCell(), 1);
    h.post(cmd::kPrefDWGDXF);
    EXPECT_EQ(gApplicationKor->GetWindowByIdentifier(int32_t(Id("PRFA"))), w);
    // The list pointer from before the second command is used on purpose: the window is the same
    // one, and its selection moves from row 1 to row 3.
    EXPECT_EQ(list->FirstSelectedCell(), 3);
}

// A page name wider than the page pop-up (the application window's, made narrower than its
// names here) shows its beginning and an ellipsis, clear of the menu's arrow, and the whole name
// in its tip; a name that fits shows whole.
TEST_F(PreferenceWindowsTest, PagePopUpCutsALongPageNameWithAnEllipsis) {
    Document();
    h.post(cmd::kPrefApplication);
    TWindow* w = gApplicationKor->GetWindowByIdentifier(int32_t(Id("PRFA")));
    ASSERT_NE(w, nullptr);
    auto* popup = dynamic_cast<BPopMenu*>(w->FindSubView(Id("MPRF")));
    ASSERT_NE(popup, nullptr);
    auto* bouton = qobject_cast<QToolButton*>(popup->GetPeer());
    ASSERT_NE(bouton, nullptr);
    popup->Resize(popup->Height(), 130, true);
    h.drain();
    ASSERT_EQ(bouton->width(), 130);
    const auto& items = popup->GetItems();
    int coupes = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Items are numbered from 1, so index 0 is chosen as item 1.
        popup->Choose(int16_t(i + 1));
        h.drain();
        // The item names are in Mac Roman and the button's text is Unicode, so they are converted
        // before being compared.
        const QString entier = QString::fromStdString(platform::text::MacRomanToUtf8(items[i]));
        const QString montre = bouton->text();
        SCOPED_TRACE(entier.toStdString());
        // 24 pixels are left for the arrow, which gives the text at most 106 of the 130.
        EXPECT_LE(bouton->fontMetrics().horizontalAdvance(montre), bouton->width() - 24);
        if (montre == entier) {
            EXPECT_TRUE(bouton->toolTip().isEmpty());
            continue;
        }
        ++coupes;
        ASSERT_TRUE(montre.endsWith(QChar(0x2026)));
        // The ellipsis is a single character, so chopping one leaves exactly the part of the name
        // that was kept.
        EXPECT_TRUE(entier.startsWith(montre.chopped(1)));
        EXPECT_GE(montre.size(), 8) << "the name's beginning is shown";
        EXPECT_EQ(bouton->toolTip(), entier);
    }
    // The two bounds on the count make sure that both branches of the loop were taken, by at least
    // one cut name and one whole name.
    EXPECT_GE(coupes, 1) << "\"Colours and Interface\" is wider than the pop-up";
    EXPECT_LT(coupes, int(items.size())) << "\"Import\" fits";
}

} // namespace
