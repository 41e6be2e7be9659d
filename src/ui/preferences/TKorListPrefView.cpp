/*
 * Fills the list of preference pages and swaps the page shown beside it. A selected row does not
 * change the page itself: DoEvent posts the row's command, and SetPictList, called with that page
 * number, removes the old views, selects the matching row and builds the new views. The page table
 * is borrowed, and PageDeLigne, GetItemText and DrawCell all read it, so until SetPictList has
 * stored it they find no page and no name.
 */
#include "ui/preferences/TKorListPrefView.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"

#include "app/TKorDoc.h"
#include "foundation/EValue.h"
#include "foundation/Messages.h"

#include "platform/framework/FrameworkError.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

using framework::FourChar;

TKorListPrefView::TKorListPrefView() : fItemPopup(std::make_unique<EShort>(int16_t(1))) {}

// Defined here because EShort is only declared in the header, and the unique_ptr needs the
// complete type to delete it.
TKorListPrefView::~TKorListPrefView() = default;

EShort* TKorListPrefView::GetItemPopup() {
    return fItemPopup.get();
}

// Rows count from 1 and the table from 0, so row 3 reads fTable[2]. The result 0 means "no page",
// and both DrawCell and DoEvent test for it.
int16_t TKorListPrefView::PageDeLigne(int32_t row) const {
    if (!fTable || row < 1 || row > fNbPages) return 0;
    return fTable[row - 1].commande;
}

void TKorListPrefView::SetPictList(const Page* table, int16_t count, int16_t page, TKorDoc* doc) {
    fTable = table;
    // A null table forces the count to 0, which keeps the loops below from reading through it.
    fNbPages = table ? count : 0;
    TWindow* window = GetWindow();
    if (!window) return;
    TView* placeholder = window->FindSubView(FourChar("pref"));
    auto* popup = dynamic_cast<BPopMenu*>(window->FindSubView(FourChar("MPRF")));
    TView* shown = window->FindSubView(FourChar("oprf"));

    LongRect oldFrame{};
    if (shown) {
        // The page shown goes; the new one takes its place and its size.
        oldFrame = shown->GetFrame();
        // The frame is copied before the removal; afterwards `shown` serves only as a flag that a
        // page was there.
        if (TView* parent = shown->GetSuperView()) parent->RemoveSubView(shown);
    } else {
        // No 'oprf' view means no page is displayed yet, so this is when the pop-up and the rows
        // are filled.
        if (popup) {
            std::vector<std::string> items;
            for (int16_t i = 0; i < fNbPages; ++i)
                items.push_back(GetKorMessage(fTable[i].message));
            popup->SetItems(std::move(items));
            popup->InitBPopMenu(fItemPopup.get(), nullptr, 0, nullptr, pref::ActionMenuPref,
                                nullptr);
        }
        // Only the missing rows are inserted: 9 pages with 2 rows present add 7. Passing here
        // again with the same table adds none.
        const int32_t present = GetNumberOfRows();
        if (fNbPages > present) {
            const int32_t height = present > 0 ? GetRowHeight(1) : GetDefaultRowHeight();
            InsRowFirst(fNbPages - present, height);
        }
    }

    // The requested page's row, selected alone.
    int32_t row = 0;
    // Stops at the first match; row stays 0 when the page is not in the table, and the selection
    // is then emptied.
    for (int16_t i = 0; i < fNbPages && row == 0; ++i)
        if (fTable[i].commande == page) row = i + 1;
    if (row > 0) {
        // A row that is already the selected one, as after the user's own click, is not selected
        // again.
        if (FirstSelectedCell() != row) SelectCell(row, false, true, true);
        ScrollSelectionIntoView();
        if (popup && popup->GetValue() != row) {
            fItemPopup->Set(int16_t(row));
            popup->SetValue(int16_t(row), true);
        }
    } else if (HasSelection()) {
        EmptySelection(true);
    }

    // Without the placeholder there is nowhere to build the page, and fPage keeps its former
    // value.
    if (!placeholder) return;
    const LongRect where = placeholder->GetFrame();
    TView* parent = placeholder->GetSuperView() ? placeholder->GetSuperView() : window;
    TView* views = nullptr;
    try {
        views = TViewServer::NewTemplateViews(page, parent, where.top + 1, where.left + 1,
                                              doc);
    } catch (const FrameworkError&) {
        // A template that cannot be made is treated like one that gives no views: fPage still
        // takes the number, but no view is named 'oprf', so the next call goes through the filling
        // branch again.
        views = nullptr;
    }
    fPage = page;
    if (!views) {
        Invalidate();
        return;
    }
    // The next call finds the page to remove by this identifier.
    views->SetIdentifier(FourChar("oprf"));
    // An empty old frame is ignored, and the views then keep the size their template gave them.
    if (shown && oldFrame.bottom > oldFrame.top && oldFrame.right > oldFrame.left)
        views->SetFrame(oldFrame, false);
    views->Invalidate();
    Invalidate();
}

std::string TKorListPrefView::GetItemText(int32_t row) const {
    if (!fTable || row < 1 || row > fNbPages) return {};
    return GetKorMessage(fTable[row - 1].message);
}

void TKorListPrefView::DrawCell(QPainter& painter, int32_t row, const LongRect& rect) {
    const int32_t width = rect.right - rect.left;
    if (width <= 0 || !CanSelectCell(row)) return;
    const QRect cell(rect.left, rect.top, width, rect.bottom - rect.top);
    painter.save();
    const QWidget* peer = GetPeer();
    const QPalette palette = peer ? peer->palette() : QApplication::palette();
    const bool selected = IsCellSelected(row);
    painter.fillRect(cell, selected ? palette.color(QPalette::Highlight) : QColor(Qt::white));
    const int16_t page = PageDeLigne(row);
    if (page != 0)
        ui::DessinePictureListe(painter, QRect(rect.left + (width - 32) / 2, rect.top + 4, 32, 32),
                                page);
    painter.setPen(selected ? palette.color(QPalette::HighlightedText)
                            : palette.color(QPalette::Text));
    // The name under the picture, on two lines when one is too narrow for it, in a font small
    // enough for two lines to fit the row; a word wider than the row is elided.
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The name starts 38 pixels down, below the picture, and stops one pixel above the row's
    // bottom: a row 66 high leaves it 27.
    const QRect name(rect.left + 2, rect.top + 38, width - 4, rect.bottom - rect.top - 39);
    QString text = QString::fromStdString(platform::text::MacRomanToUtf8(GetItemText(row)));
    QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // Each word is elided separately because word wrapping breaks only between words; eliding the
    // whole text would lose the second line.
    for (QString& word : words)
        word = metrics.elidedText(word, Qt::ElideRight, name.width());
    text = words.join(' ');
    painter.drawText(name, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.restore();
}

bool TKorListPrefView::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this && eventNumber == framework::kListSelection) {
        const int16_t page = PageDeLigne(LastSelectedCell());
        if (page != 0) ui::PosterCommande(ui::DocumentDe(this), page);
        // The selection event counts as handled even when the row has no page.
        return true;
    }
    return BTextListView::DoEvent(eventNumber, source, event);
}
