/*
 * A list of entries that marks the one the bound value names and shows use counts at the right.
 * Rows hold no text of their own: row n stands for the nth entry of the list's sorted order,
 * looked up when it is drawn, stored or edited, so the sort and the number of rows must be brought
 * up to date after the list changes. Storing writes the selected entry's identifier into the
 * value. Methods that take entries from the list unlock it when done with them; GetItemText leaves
 * that to its caller.
 */
#include "ui/controles/BListElemListe.h"

#include "ui/controles/DocumentControle.h"
#include "ui/controles/ValeursEdit.h"

#include "files/BddListeKor.h"
#include "foundation/EValue.h"
#include "foundation/ElemListe.h"
#include "foundation/Liste.h"
#include "foundation/Messages.h"

#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdio>

namespace ui {

void DessinePictureListe(QPainter& painter, const QRect& square, int32_t picture) {
    const std::string path = "pictures/" + std::to_string(picture) + ".png";
    // A picture found in the resources wins; without one, 410, 411 and 412 are drawn as a ticked,
    // an empty and a half-set box in the style's look, and any other number draws nothing.
    if (const auto bytes = platform::resources::File(path)) {
        QPixmap pixmap;
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<uint>(bytes->size()), "PNG");
        painter.drawPixmap(square, pixmap);
        return;
    }
    if (picture < 410 || picture > 412) return;
    QStyleOptionButton option;
    option.rect = square;
    option.state = QStyle::State_Enabled;
    option.state |= picture == 410   ? QStyle::State_On
                    : picture == 411 ? QStyle::State_Off
                                     : QStyle::State_NoChange;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
}

} // namespace ui

namespace {

QString ToQt(const std::string& macRoman) {
    return QString::fromStdString(platform::text::MacRomanToUtf8(macRoman));
}

} // namespace

// ---- BTextListView

void BTextListView::DrawBackgroundCell(QPainter& painter, int32_t row, const LongRect& rect) {
    QColor colour = row % 2 == 1 ? QColor(255, 255, 255) : QColor(0xEF, 0xEF, 0xFF);
    if (IsCellSelected(row)) {
        const QWidget* peer = GetPeer();
        colour = (peer ? peer->palette() : QApplication::palette()).color(QPalette::Highlight);
    }
    painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                     colour);
}

ElemListe* BTextListView::EntryOfRow(int32_t row) const {
    if (!fListe || row < 1) return nullptr;
    // The upper bound is the sorted count, so a row left over after the list has shrunk gives
    // null.
    if (uint32_t(row) > fListe->GetNbElemTrier()) return nullptr;
    return fListe->GetElementTrier(uint32_t(row));
}

// ---- BListElemListe

void BListElemListe::IBListElemListe(EValue* value, Liste* liste, BCallback callback) {
    fValue = value;
    fListe = liste;
    fCallback = callback;
}

uint8_t BListElemListe::StoreValue() {
    if (!fValue) return 0;
    uint32_t id = 0;
    // The identifier is copied out before Unlock, after which the entry is not touched again. With
    // no entry on the row, the identifier stays 0.
    if (ElemListe* e = EntryOfRow(LastSelectedCell())) id = e->GetID();
    if (fListe) fListe->Unlock();
    if (auto* us = dynamic_cast<EUShort*>(fValue))
        us->Set(uint16_t(id));
    else if (auto* ul = dynamic_cast<EULong*>(fValue))
        ul->Set(id);
    return 1;
}

void BListElemListe::RestoreValue() {
    if (fListe) {
        // Only the count has to match, as the text is read at drawing time: for 9 entries, 12 rows
        // lose the last 3 and 5 rows gain 4.
        fListe->Trier(3);
        const int32_t n = int32_t(fListe->GetNbElemTrier());
        if (GetNumberOfRows() > n) DelRowLast(GetNumberOfRows() - n);
        if (GetNumberOfRows() < n) InsRowLast(n - GetNumberOfRows(), kRowHeight);
    }
    Invalidate();
}

std::string BListElemListe::GetItemText(int32_t row) const {
    ElemListe* e = EntryOfRow(row);
    if (!e) return {};
    std::string name;
    e->GetName(name);
    const uint32_t id = e->GetID();
    const bool courant =
        fValue &&
        (ui::Genre(fValue) == EValue::kTagShort || ui::Genre(fValue) == EValue::kTagLong) &&
        ui::LireNonSigne(fValue) == id;
    return (courant ? std::string(1, kCheckMark) + " " : std::string("   ")) + name;
}

std::string BListElemListe::TexteCompte(int32_t count) {
    char text[32];
    // The divisions drop the remainder: 999999 gives [999999], 1234567 gives [1234K] and
    // 1000000000 gives [1000M].
    if (count <= 999999)
        std::snprintf(text, sizeof text, "[%d]", int(count));
    else if (count <= 999999999)
        std::snprintf(text, sizeof text, "[%dK]", int(count / 1000));
    else
        std::snprintf(text, sizeof text, "[%dM]", int(count / 1000000));
    return text;
}

int32_t BListElemListe::CompteUtilisation(ElemListe* e) {
    if (auto* s = dynamic_cast<SElemListe*>(e)) return s->GetNbUsed();
    // A negative counter counts as 0, and DrawCell writes nothing for 0.
    if (auto* b = dynamic_cast<ElemBddListe*>(e))
        return b->GetCompteur() > 0 ? b->GetCompteur() : 0;
    return 0;
}

void BListElemListe::DrawCell(QPainter& painter, int32_t row, const LongRect& rect) {
    if (rect.right - rect.left <= 0 || !CanSelectCell(row)) return;
    DrawBackgroundCell(painter, row, rect);
    QRect inside(rect.left + 2, rect.top + 2, rect.right - rect.left - 4,
                 rect.bottom - rect.top - 4);
    const QWidget* peer = GetPeer();
    const QPalette palette = peer ? peer->palette() : QApplication::palette();
    painter.setPen(IsCellSelected(row) ? palette.color(QPalette::HighlightedText)
                                       : palette.color(QPalette::Text));
    if (fColonneCoche) {
        // The column that chooses the current entry: a box on every row, ticked on the current
        // one, then the name beside it.
        const int32_t hauteur = rect.bottom - rect.top;
        // The box shrinks with the row: a height of 18 gives a side of 12, a height of 14 gives
        // 10, placed 2 pixels from the top.
        const int32_t cote = std::min<int32_t>(12, hauteur - 4);
        const QRect boite(rect.left + (kColonneCoche - cote) / 2, rect.top + (hauteur - cote) / 2,
                          cote, cote);
        // The text begins with the mark and a blank on the current row, with three blanks
        // elsewhere; the cut below depends on that prefix and must change with it. An empty text
        // is cut at its own size, since substr throws beyond the end.
        const std::string texte = GetItemText(row);
        const bool courant = !texte.empty() && texte.front() == kCheckMark;
        QStyleOptionButton option;
        option.rect = boite;
        option.state = QStyle::State_Enabled | (courant ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
        inside.setLeft(rect.left + kColonneCoche + 2);
        // The name without the mark and the blanks GetItemText puts before it.
        const std::string nom = texte.substr(std::min<size_t>(courant ? 2 : 3, texte.size()));
        painter.drawText(inside, Qt::AlignVCenter | Qt::AlignLeft, ToQt(nom));
    } else {
        painter.drawText(inside, Qt::AlignVCenter | Qt::AlignLeft, ToQt(GetItemText(row)));
    }
    if (ElemListe* e = EntryOfRow(row)) {
        if (const int32_t count = CompteUtilisation(e))
            painter.drawText(inside, Qt::AlignVCenter | Qt::AlignRight, ToQt(TexteCompte(count)));
    }
    if (fListe) fListe->Unlock();
}

void BListElemListe::Add() {
    if (fListe) {
        const uint32_t id = fListe->DialAdd(ui::DocumentDe(this));
        if (id != 0) {
            InsRowLast(1, kRowHeight);
            // The row of the new entry is known only after sorting again, so it is searched by
            // identifier and then selected.
            fListe->Trier(3);
            for (int32_t row = 1; row <= GetNumberOfRows(); ++row)
                if (ElemListe* e = EntryOfRow(row); e && e->GetID() == id) {
                    SelectCell(row, false, true, true);
                    break;
                }
            fListe->Unlock();
        }
    }
    // This runs even when nothing was added: the value then takes the entry of the row still
    // selected, or 0 without one.
    StoreValue();
}

void BListElemListe::Delete() {
    if (!fListe || !HasSelection()) return;
    int32_t restants = int32_t(fListe->GetNbElemTrier());
    int32_t effaces = 0;
    void* owner = fListe->GetProprietaire();
    // From the last row up, so that an erased entry cannot shift rows still to be visited, and
    // stopping when one entry remains: with three unused entries all selected, rows 3 and 2 go and
    // row 1 stays.
    for (int32_t row = GetNumberOfRows(); row >= 1 && restants > 1; --row) {
        if (!IsCellSelected(row)) continue;
        ElemListe* e = EntryOfRow(row);
        if (!e || !e->IsNotUsed(owner)) continue;
        if (e->Effacer()) {
            ++effaces;
            --restants;
        }
    }
    // No entry pointer is used from here on: the list is unlocked, compacted, then sorted again
    // before the rows are redrawn.
    fListe->Unlock();
    fListe->Compacter();
    EmptySelection(true);
    if (effaces > 0) {
        DelRowLast(effaces);
        fListe->Modified(1);
    }
    fListe->Trier(3);
    Invalidate();
}

void BListElemListe::Edit() {
    if (!fListe || !HasSelection()) return;
    const int32_t row = LastSelectedCell();
    if (ElemListe* e = EntryOfRow(row)) e->EditPlus(ui::DocumentDe(this), fListe);
    fListe->Unlock();
    // This method does not sort again, so it repaints the edited row alone.
    InvalidateCell(row);
}

std::string BListElemListe::HelpTagAt(ViewPoint point) const {
    if (!fColonneCoche || point.h >= kColonneCoche) return {};
    if (GetCellAt(point) == 0) return {};
    return GetKorMessage(kMessageColonneCoche);
}

bool BListElemListe::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this && eventNumber == framework::kListSelection) {
        // A double click opens the entry for editing and ends here: no store, no callback, and the
        // base class does not see the event.
        if (GetLastClickCount() == 2) {
            Edit();
            return false;
        }
        // Where the check mark column chooses, a press beside it only selects the row.
        if (!fColonneCoche || GetClickPt().h < kColonneCoche) StoreValue();
        if (fCallback) fCallback(this);
        ui::CibleVueDessin(ui::DocumentDe(this));
        // The whole list is repainted, because a store can take the mark off one row and put it on
        // another.
        Invalidate();
    }
    return BTextListView::DoEvent(eventNumber, source, event);
}
