/*
 * Shows the layers of a database as rows and turns presses on them into state changes, moves of
 * the selected elements or renaming. Rows hold no layer of their own: a row is a position in the
 * sorted layer list, looked up through EntryOfRow when needed. Methods that change which layers
 * are displayable must therefore sort the list again and bring the row count back into step, then
 * redraw. Add, Delete, CacheSelection, Cache and MAJAffichable each do this in their own way.
 * DoEvent handles the presses, using EtatDuClic to tell the state boxes from the rest of the row.
 */
#include "ui/controles/TKorCalqueList.h"

#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"

#include "foundation/EValue.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/lists/LCalque.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"

#include <QApplication>
#include <QPainter>

namespace {

// Layer names are stored in Mac Roman, so they are converted to UTF-8 before Qt reads them;
// otherwise accented letters would come out wrong.
QString ToQt(const std::string& macRoman) {
    return QString::fromStdString(platform::text::MacRomanToUtf8(macRoman));
}

// The letters of a Mac Roman text in upper case (by the user's rules for the letters).
std::string Majuscules(const std::string& macRoman) {
    // The detour through Unicode lets accented letters be raised too. The length may change (a
    // sharp s becomes SS), so names and patterns must both pass through here before their
    // positions are compared.
    return platform::text::Utf8ToMacRoman(ToQt(macRoman).toUpper().toStdString());
}

QRect Carre(int32_t left, int32_t top) {
    return QRect(left, top, 10, 10);
}

} // namespace

LCalque* TKorCalqueList::GetCalques() const {
    return fBase ? fBase->GetListeCalque() : nullptr;
}

void TKorCalqueList::InitCalqueList(BaseDD* base, EUShort* layer, BCallback callback) {
    fBase = base;
    fLayer = layer;
    fCallback = callback;
    fListe = GetCalques();
    // Clearing first lets the control be bound again, to another database for instance, without
    // adding to the old rows. A null database leaves the list empty.
    DelAllRows();
    if (fListe) InsRowLast(int32_t(fListe->GetNbElemTrier()), kRowHeight);
}

int16_t TKorCalqueList::EtatDuClic(int32_t h, int32_t width) {
    // Three zones of 14 pixels from the right edge. For a width of 200: below 158 gives 0, 158 to
    // 171 gives 1, 172 to 185 gives 2, and 186 upward gives 3. DrawCell puts its boxes at 160, 174
    // and 188, two pixels inside the zones, so the gaps between boxes count as presses too. Change
    // both together.
    if (h < width - 42) return 0;
    if (h < width - 28) return 1;
    if (h < width - 14) return 2;
    return 3;
}

void TKorCalqueList::DrawCell(QPainter& painter, int32_t row, const LongRect& rect) {
    const int32_t width = rect.right - rect.left;
    if (width < 1 || !CanSelectCell(row)) return;
    DrawBackgroundCell(painter, row, rect);
    auto* layer = dynamic_cast<ECalque*>(EntryOfRow(row));
    if (!layer) return;
    const int32_t top = rect.top + 3;
    const int32_t boxes[3] = {rect.right - 40, rect.right - 26, rect.right - 12};
    const int16_t state = layer->GetState();
    // A state outside 1 to 3 draws no boxes at all, though the name and occupancy still appear.
    if (state >= 1 && state <= 3) {
        // Indexed by state minus 1; the picture numbers do not follow the order of the states:
        // state 1 shows 416, state 2 shows 414, state 3 shows 415.
        static constexpr int32_t kPictures[3] = {416, 414, 415};
        for (int i = 0; i < 3; ++i) {
            if (i + 1 == state) {
                ui::DessinePictureListe(painter, Carre(boxes[i], top), kPictures[i]);
            } else {
                painter.setPen(QColor(128, 128, 128));
                painter.setBrush(Qt::NoBrush);
                // A Qt outline covers one pixel more than its rectangle in each direction, hence
                // the reduction that keeps the empty box at 10 by 10 like the picture.
                painter.drawRect(Carre(boxes[i], top).adjusted(0, 0, -1, -1));
            }
        }
    }
    const QWidget* peer = GetPeer();
    const QPalette palette = peer ? peer->palette() : QApplication::palette();
    painter.setPen(IsCellSelected(row) ? palette.color(QPalette::HighlightedText)
                                       : palette.color(QPalette::Text));
    char size[32];
    const int32_t occupation = layer->GetOccupation();
    // Keeps the text within its narrow column: 999999 is written in full, 1500000 becomes [1500K].
    // The division drops the remainder.
    if (occupation > 999999)
        std::snprintf(size, sizeof size, "[%dK]", int(occupation / 1000));
    else
        std::snprintf(size, sizeof size, "[%d]", int(occupation));
    // The occupancy ends 42 pixels from the right, where the first state zone begins. The name
    // below stops two pixels before the occupancy, and its width is held at 0 in a column too
    // narrow for it.
    painter.drawText(QRect(rect.right - 90, rect.top + 2, 48, rect.bottom - rect.top - 4),
                     Qt::AlignVCenter | Qt::AlignRight, QString::fromLatin1(size));
    std::string name;
    layer->GetName(name);
    painter.drawText(
        QRect(rect.left + 2, rect.top + 2, std::max(0, width - 94), rect.bottom - rect.top - 4),
        Qt::AlignVCenter | Qt::AlignLeft, ToQt(name));
    // Comes after the last read of the layer, whose name and occupancy are fetched above.
    if (fListe) fListe->Unlock();
}

bool TKorCalqueList::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    // Just this list's own selection event is handled here; others, and those arriving before a
    // list is bound, go straight to the base class.
    if (source != this || eventNumber != framework::kListSelection || !fListe)
        return BTextListView::DoEvent(eventNumber, source, event);
    TKorDoc* doc = ui::DocumentDe(this);
    const int32_t row = LastSelectedCell();
    const ViewPoint click = GetLastPress();
    const Modifiers mods = GetLastModifiers();
    const int16_t state = EtatDuClic(click.h, GetColumnWidth());
    // The tests are ordered: a state box wins over the modifiers' other meanings, and Option
    // elsewhere wins over a double click.
    if (state != 0) {
        // A state box: the clicked layer, the selected ones with Shift, all with Option.
        if (mods.option) {
            for (int32_t r = 1; r <= GetNumberOfRows(); ++r)
                if (auto* layer = dynamic_cast<ECalque*>(EntryOfRow(r))) layer->SetState(state);
        } else if (mods.shift) {
            for (int32_t r = 1; r <= GetNumberOfRows(); ++r)
                if (IsCellSelected(r))
                    if (auto* layer = dynamic_cast<ECalque*>(EntryOfRow(r))) layer->SetState(state);
        } else if (auto* layer = dynamic_cast<ECalque*>(EntryOfRow(row))) {
            layer->SetState(state);
        }
        fListe->Unlock();
        // Applied to the database before the redraw below, so that the drawing is redrawn with the
        // new states. The redraw itself depends on the fCalqueAuto preference.
        if (fBase) fBase->CacherParCalque();
        Invalidate();
        if (PreferenceDoc* prefs = ui::PreferencesDe(doc); prefs && prefs->fCalqueAuto)
            ui::RedessinerVue(doc, 2);
    } else if (mods.option) {
        // The selected elements to the clicked layer.
        if (!fBase || fBase->GetNbSelection() == 0) {
            Question1(kMessageRienSelectionne, "");
        } else {
            const int32_t answer = QuestionChoix(1057, kMessageDeplacer, "");
            auto* layer = dynamic_cast<ECalque*>(EntryOfRow(row));
            // The identifier is copied before the list is unlocked, so the layer pointer is not
            // needed after the question. An id of 0 stands for no layer and stops the move.
            const uint32_t id = layer ? layer->GetID() : 0;
            fListe->Unlock();
            // An answer of 0 or 'cncl' abandons the move. Among the others, 'yes-' passes 1 to
            // Selection2Calque and the rest pass 0.
            if (answer != 0 && answer != framework::FourChar("cncl") && id != 0) {
                // The undo step lives to the end of this block, so it spans both the move and the
                // update of the layer list.
                EtapeAnnulable etape(fBase);
                fBase->Selection2Calque(doc, uint16_t(id),
                                        answer == framework::FourChar("yes-") ? 1 : 0);
                fBase->MAJListeCalque();
            }
        }
        Invalidate();
    } else if (GetLastClickCount() == 2) {
        if (auto* layer = dynamic_cast<ECalque*>(EntryOfRow(row))) {
            // The layer's own name dialog: an empty name leaves the layer's name.
            layer->Edit(doc);
            InvalidateCell(row);
        }
        fListe->Unlock();
    } else {
        Invalidate();
    }
    // Reached by every branch above, so the base class sees the selection event even after it has
    // been acted on here.
    return BTextListView::DoEvent(eventNumber, source, event);
}

void TKorCalqueList::SupprimerRangees(uint32_t avant) {
    // Compares the sorted count with the one taken before the change: 12 before and 9 now removes
    // 3 rows. They go from the end because rows are positions, so which ones go does not matter;
    // the caller must already have sorted and must redraw afterwards.
    const uint32_t apres = fListe ? fListe->GetNbElemTrier() : 0;
    if (apres < avant) {
        DelRowLast(int32_t(avant - apres));
        if (fListe) fListe->Modified(1);
    }
}

void TKorCalqueList::Add() {
    LCalque* calques = GetCalques();
    if (!calques) return;
    const uint32_t id = calques->DialAdd(ui::DocumentDe(this));
    // An id of 0 means the dialog produced no layer, and the rows stay as they were.
    if (id == 0) return;
    // The new layer can land anywhere in the sorted order. The row appended next just corrects the
    // count; the layer's real row is then found by its id.
    calques->Trier(3);
    InsRowLast(1, kRowHeight);
    for (int32_t r = 1; r <= GetNumberOfRows(); ++r)
        if (ElemListe* e = EntryOfRow(r); e && e->GetID() == id) {
            SelectCell(r, false, true, true);
            break;
        }
    calques->Unlock();
    ScrollSelectionIntoView();
}

void TKorCalqueList::Delete() {
    LCalque* calques = GetCalques();
    if (!calques || !fBase || !HasSelection()) return;
    fBase->MAJListeCalque();
    // Counted before anything is erased, as SupprimerRangees needs the earlier total.
    const uint32_t avant = calques->GetNbElemTrier();
    PreferenceDoc* prefs = ui::PreferencesDe(ui::DocumentDe(this));
    // Compacting and sorting wait until this loop ends, so that the row numbers being walked are
    // not reassigned halfway.
    for (int32_t r = 1; r <= GetNumberOfRows(); ++r) {
        if (!IsCellSelected(r)) continue;
        auto* layer = dynamic_cast<ECalque*>(EntryOfRow(r));
        if (!layer) continue;
        if (prefs && prefs->UseCalque(uint16_t(layer->GetID()))) continue;
        // A layer that still holds elements refuses.
        layer->Effacer();
    }
    calques->Unlock();
    calques->Compacter();
    // The selection is held by row; kept across the sort, it would mark whichever layers moved
    // into those positions.
    EmptySelection(true);
    calques->Trier(3);
    SupprimerRangees(avant);
    Invalidate();
}

void TKorCalqueList::CacheSelection() {
    LCalque* calques = GetCalques();
    if (!calques || !fBase || !HasSelection()) return;
    // Same sequence as Delete, but the entries are marked not displayable instead of erased, and
    // no preference is consulted.
    fBase->MAJListeCalque();
    const uint32_t avant = calques->GetNbElemTrier();
    for (int32_t r = 1; r <= GetNumberOfRows(); ++r)
        if (IsCellSelected(r))
            if (ElemListe* e = EntryOfRow(r)) e->Affichable(0);
    calques->Unlock();
    calques->Compacter();
    EmptySelection(true);
    calques->Trier(3);
    SupprimerRangees(avant);
    Invalidate();
}

bool TKorCalqueList::Correspond(const std::string& nom, const std::string& motif,
                                bool depuisDebut) {
    if (depuisDebut) {
        // Compares as a prefix: MU accepts MURS. A '*' may stand just past the end, so A* accepts
        // A, but A** does not, as its third character lies beyond that one extra place. An empty
        // pattern accepts any name.
        for (size_t k = 0; k < motif.size(); ++k) {
            if (k > nom.size()) return false;
            // The end of the name counts as one more character, which only '*' matches.
            if (motif[k] == '*') continue;
            if (k == nom.size() || nom[k] != motif[k]) return false;
        }
        return true;
    }
    // Here '*' needs a real character, so A* does not accept A. The pattern is tried at each start
    // that leaves room for it: UR is found in MURS at position 1. An empty pattern matches at
    // once.
    if (motif.size() > nom.size()) return false;
    for (size_t p = 0; p + motif.size() <= nom.size(); ++p) {
        bool ok = true;
        for (size_t k = 0; k < motif.size() && ok; ++k)
            ok = motif[k] == '*' || motif[k] == nom[p + k];
        if (ok) return true;
    }
    return false;
}

void TKorCalqueList::Cache(const char* pattern, unsigned char mode) {
    LCalque* calques = GetCalques();
    if (!calques) return;
    // A null pattern is taken as empty, which matches every name and so hides nothing.
    const std::string motif = Majuscules(pattern ? pattern : "");
    calques->Trier(1);
    const uint32_t n = calques->GetNbElemTrier();
    // The count and the indexes belong to the sort just made; entries hidden in the loop are dealt
    // with by the second sort after it.
    for (uint32_t i = 1; i <= n; ++i) {
        ElemListe* e = calques->GetElementTrier(i);
        if (!e) continue;
        std::string name;
        e->GetName(name);
        // Matching layers are left as they are, not made displayable again, so this call narrows
        // the list and does not widen it.
        if (Correspond(Majuscules(name), motif, mode != 0)) continue;
        e->Affichable(0);
        DelRowLast(1);
    }
    calques->Unlock();
    calques->Trier(1);
    Invalidate();
}

void TKorCalqueList::MAJAffichable() {
    LCalque* calques = GetCalques();
    if (!calques) return;
    calques->Trier(3);
    const int32_t n = int32_t(calques->GetNbElemTrier());
    // At most one of these two lines acts: 10 rows for 7 layers removes 3, 5 rows for 7 adds 2.
    // Where rows are added or removed is immaterial, since the redraw looks up their entries
    // afresh.
    if (GetNumberOfRows() > n) DelRowLast(GetNumberOfRows() - n);
    if (GetNumberOfRows() < n) InsRowFirst(n - GetNumberOfRows(), kRowHeight);
    Invalidate();
}
