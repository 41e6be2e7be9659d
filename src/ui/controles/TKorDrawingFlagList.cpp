/*
 * Draws the rows of the drawing lists and turns presses on them into changes of flag sets or of
 * the document. A press passes through DoMouseCommand and a selection command, then arrives in
 * DoEvent as a list selection event, where the handler changes its sets, redraws the touched rows
 * and hands the event on to BTextListView. The first two lists index their flags by drawing
 * identifier and the three-state ones by row number, so their sets are not interchangeable. The
 * methods unlock the drawing list once they are done with its entries.
 */
#include "ui/controles/TKorDrawingFlagList.h"

#include "ui/controles/DocumentControle.h"

#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/ElemBase.h"
#include "model/lists/ElemD.h"
#include "model/services/Questions.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/text/MacRoman.h"

#include <QApplication>
#include <QPainter>

#include <cstdio>

namespace {

// Shared by Init and Add, so that rows added later match the first ones. The 10-pixel box drawn 2
// below the top fits within it.
constexpr int32_t kRowHeight = 16;
// The box column of a row.
constexpr int32_t kColonneBoite = 16;
// The marker column of the document's drawing list, at the right of a row.
constexpr int32_t kColonneMarqueur = 14;
// The flags of an element both selected and fully displayed.
constexpr uint32_t kSelectionAffichee = 0x7E1;
// The door frames' kind among an opening's children.
constexpr uint32_t kTypeHuisserie = 5;

// Names are held in Mac Roman while QString::fromStdString reads UTF-8, so accented letters would
// be garbled without the conversion.
QString ToQt(const std::string& macRoman) {
    return QString::fromStdString(platform::text::MacRomanToUtf8(macRoman));
}

// Takes the palette of the list's own widget, or the application's while the list has no widget,
// so a color is returned in both cases.
QColor CouleurTexte(const TTextListView& list, int32_t row) {
    const QWidget* peer = list.GetPeer();
    const QPalette palette = peer ? peer->palette() : QApplication::palette();
    return list.IsCellSelected(row) ? palette.color(QPalette::HighlightedText)
                                    : palette.color(QPalette::Text);
}

std::string NomDe(ElemListe* e) {
    std::string name;
    if (e) e->GetName(name);
    return name;
}

} // namespace

// ---- TKorDrawingFlagList

void TKorDrawingFlagList::Init(DFlag* flags, Liste* drawings, BCallback callback) {
    // The three pointers are kept, not copied, so the flag set and the list must outlive this view
    // or be replaced by another Init. Old rows go first, which lets Init be called again; a null
    // list leaves no rows.
    fFlags = flags;
    fListe = drawings;
    fCallback = callback;
    DelAllRows();
    if (fListe) InsRowLast(int32_t(fListe->GetNbElemTrier()), kRowHeight);
}

uint32_t TKorDrawingFlagList::DessinDeRangee(int32_t row) const {
    ElemListe* e = EntryOfRow(row);
    return e ? e->GetID() : 0;
}

void TKorDrawingFlagList::DrawCell(QPainter& painter, int32_t row, const LongRect& rect) {
    if (!fListe || rect.right - rect.left <= 0 || !CanSelectCell(row)) return;
    // Remembered so that a caller's lock survives the drawing: the list is unlocked at the end
    // only if it was not locked on entry.
    const bool etaitVerrouillee = fListe->IsLocked();
    DrawBackgroundCell(painter, row, rect);
    if (ElemListe* e = EntryOfRow(row)) {
        // The flag is looked up by drawing identifier, not by row, so sorting the list differently
        // does not change which boxes are ticked.
        const bool dedans = fFlags && fFlags->IsOn(e->GetID());
        ui::DessinePictureListe(painter, QRect(rect.left + 2, rect.top + 2, 10, 10),
                                dedans ? 410 : 411);
        painter.setPen(CouleurTexte(*this, row));
        painter.drawText(QRect(rect.left + 16, rect.top + 2, rect.right - rect.left - 18,
                               rect.bottom - rect.top - 4),
                         Qt::AlignVCenter | Qt::AlignLeft, ToQt(NomDe(e)));
    }
    if (!etaitVerrouillee) fListe->Unlock();
}

void TKorDrawingFlagList::DoMouseCommand(ViewPoint point, const framework::MouseDown& down) {
    const int32_t row = GetCellAt(point);
    // Row 0 means that the point is on no row. Such presses are dropped here, so they leave the
    // selection as it is.
    if (row == 0 || !CanSelectCell(row)) return;
    BListElemListe::DoMouseCommand(point, down);
}

std::unique_ptr<TCellSelectCommand>
TKorDrawingFlagList::MakeCellSelectCommand(int32_t row, const Modifiers& mods) {
    // The horizontal position goes with the command because ComputeNewSelection needs to know
    // whether the press began in the box column.
    return std::make_unique<TCellSelectCommandFlagList>(this, row, mods, GetLastPress().h);
}

bool TKorDrawingFlagList::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source != this || eventNumber != framework::kListSelection || !fListe)
        return BTextListView::DoEvent(eventNumber, source, event);
    // The callback runs before the flags change, so it must not expect to find the new values in
    // the set.
    if (fCallback) fCallback(this);
    if (fFlags && GetLastPress().h < kColonneBoite) {
        // The drawing of the row pressed decides for every selected row.
        const uint32_t clique = DessinDeRangee(GetCellAt(GetLastPress()));
        // The direction is fixed once, before the loop, because the loop changes the pressed row's
        // own flag. With rows A on, B off and C off all selected, a press on B's box sets B and C,
        // and a press on A's box clears A alone.
        const bool retirer = clique != 0 && fFlags->IsOn(clique);
        for (int32_t r = 1; r <= GetNumberOfRows(); ++r) {
            if (!IsCellSelected(r)) continue;
            const uint32_t id = DessinDeRangee(r);
            // Skips rows without a drawing and those already in the wanted state, so that only the
            // boxes that change are redrawn.
            if (id == 0 || fFlags->IsOn(id) == !retirer) continue;
            if (retirer)
                fFlags->SetOFF(id);
            else
                fFlags->SetON(id);
            InvalidateCell(r);
        }
        fListe->Unlock();
    }
    return BTextListView::DoEvent(eventNumber, source, event);
}

// ---- TCellSelectCommandFlagList

TCellSelectCommandFlagList::TCellSelectCommandFlagList(TTextListView* list, int32_t row,
                                                       const Modifiers& mods, int32_t pressH)
    : TCellSelectCommand(list, row, mods), fPressH(pressH) {}

std::vector<uint8_t> TCellSelectCommandFlagList::ComputeNewSelection(int32_t row) {
    // Without this a plain press on a box could reduce a multiple selection to one row before
    // DoEvent runs, and only that drawing would be switched.
    if (fPressH < kColonneBoite && fList->IsCellSelected(row)) return fList->GetSelection();
    return TCellSelectCommand::ComputeNewSelection(row);
}

// ---- TKorDrawingFlagList0

void TKorDrawingFlagList0::DrawCell(QPainter& painter, int32_t row, const LongRect& rect) {
    if (!fListe || rect.right - rect.left <= 0 || !CanSelectCell(row)) return;
    const bool etaitVerrouillee = fListe->IsLocked();
    DrawBackgroundCell(painter, row, rect);
    if (auto* dessin = dynamic_cast<ElemD*>(EntryOfRow(row))) {
        const bool courant = fFlags && fFlags->IsOn(dessin->GetID());
        // The row is laid out from its right edge. With a row from 0 to 200, the marker starts at
        // 188, the size takes 138 to 186, and the name runs from 2 to 138, just up to the size.
        const QRect marqueur(rect.right - 12, rect.top + 3, 10, 10);
        ui::DessinePictureListe(painter, marqueur, courant ? 417 : 418);
        painter.setPen(CouleurTexte(*this, row));
        char taille[32];
        const int32_t occupation = dessin->GetOccupation();
        // Sizes of a million and more are shown in thousands, rounded down: 999999 gives [999999]
        // and 1234567 gives [1234K].
        if (occupation > 999999)
            std::snprintf(taille, sizeof taille, "[%dK]", int(occupation / 1000));
        else
            std::snprintf(taille, sizeof taille, "[%d]", int(occupation));
        painter.drawText(QRect(marqueur.left() - 50, rect.top + 2, 48, rect.bottom - rect.top - 4),
                         Qt::AlignVCenter | Qt::AlignRight, QString::fromLatin1(taille));
        painter.drawText(QRect(rect.left + 2, rect.top + 2,
                               std::max(0, rect.right - rect.left - 64),
                               rect.bottom - rect.top - 4),
                         Qt::AlignVCenter | Qt::AlignLeft, ToQt(NomDe(dessin)));
    }
    if (!etaitVerrouillee) fListe->Unlock();
}

namespace {

// The argument carried through DoToAll's untyped pointer to Affecter: the drawing, 1 to put in or
// 0 to take out, and whether the family variant of the setter is used.
struct Affectation {
    uint16_t dessin;
    uint8_t mettre;
    bool familles;
};

void Affecter(ElemListe* e, void* p) {
    auto* element = static_cast<ElemBase*>(e);
    const auto* a = static_cast<const Affectation*>(p);
    // Elements that do not pass the kOperable test are left alone, so the assignment does not
    // reach the whole database.
    if (!element->Is(ElemBase::kOperable)) return;
    if (a->familles)
        element->SetDrawingFlagFamille(a->dessin, a->mettre);
    else
        element->SetDrawingFlag(a->dessin, a->mettre);
}

} // namespace

bool TKorDrawingFlagList0::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    TKorDoc* doc = ui::DocumentDe(this);
    // Every path leaves through BTextListView rather than the parent class, whose DoEvent would
    // call the callback a second time and switch flags for presses in the left 16 pixels.
    if (source != this || eventNumber != framework::kListSelection || !fListe || !doc)
        return BTextListView::DoEvent(eventNumber, source, event);
    if (fCallback) fCallback(this);
    const int32_t row = LastSelectedCell();
    auto* dessin = dynamic_cast<ElemD*>(EntryOfRow(row));
    const uint32_t id = dessin ? dessin->GetID() : 0;
    const Modifiers mods = GetLastModifiers();
    BaseDD* base = ui::BaseDe(doc);
    if (!dessin || !base) {
        fListe->Unlock();
        return BTextListView::DoEvent(eventNumber, source, event);
    }
    // Tested before the modifiers, so a double click edits the drawing even with Control or Option
    // held, and it never reaches the marker code.
    if (GetLastClickCount() == 2) {
        if (dessin->Edit(doc)) {
            InvalidateCell(row);
            fListe->Modified(1);
        }
        fListe->Unlock();
        return BTextListView::DoEvent(eventNumber, source, event);
    }
    if (mods.control) {
        dessin->Reset(ui::DessinDe(doc), doc);
        PreferenceDoc* prefs = ui::PreferencesDe(doc);
        if (prefs && prefs->fDessinAuto) {
            PersParam* pers = prefs->GetPersParam();
            const int32_t mode = dessin->fMode;
            int32_t command = 0;
            if (pers) {
                // The perspective settings are written before the command is posted, so that they
                // are in place when it is handled. A kCoupe drawing sets both fields to 1, a
                // kPerspective one sets 0 and 1, and a kVue one sets both to 0.
                pers->fModeVuePers = mode == ElemD::kCoupe ? 1 : 0;
                pers->fVuePersActive = mode == ElemD::kVue ? 0 : 1;
            }
            command = mode == ElemD::kVue ? 31042 : mode == ElemD::kPerspective ? 31041 : 31057;
            ui::PosterCommande(doc, command);
        }
        fListe->Unlock();
    } else if (mods.option) {
        // This branch always returns, so an Option press on the marker changes the elements'
        // membership but not the current drawing.
        fListe->Unlock();
        if (base->GetNbSelection() == 0) {
            Question1(kMessageRienSelectionne, "");
        } else {
            const int32_t answer =
                QuestionChoix(1057, mods.shift ? kMessageRetirer : kMessageAjouter, "");
            // No answer and 'cncl' both change nothing. Of the others, 'yes-' extends the
            // assignment to the families and any other answer limits it to the elements
            // themselves.
            if (answer != 0 && answer != framework::FourChar("cncl")) {
                // The step is opened before the first element is changed and lasts to the end of
                // the block, so it spans the assignment and the update of the drawing list.
                EtapeAnnulable etape(base);
                Affectation a{uint16_t(id), uint8_t(mods.shift ? 0 : 1),
                              answer == framework::FourChar("yes-")};
                base->DoToAll(&Affecter, &a);
                base->MAJListeElemD();
                Invalidate();
            }
        }
        return BTextListView::DoEvent(eventNumber, source, event);
    } else {
        fListe->Unlock();
    }
    // The current drawing: after a Control press, or a press on the marker.
    if (mods.control || GetLastPress().h >= GetColumnWidth() - kColonneMarqueur) {
        if (fFlags) {
            // All flags are cleared first because a single drawing can be current.
            fFlags->SetOFF(DFlag::kAllFlags);
            fFlags->SetON(id);
        }
        InvalidateCell(row);
        int32_t numero = int32_t(id);
        base->DoToAll(&BaseDD::ShowOnlyDrawing, &numero);
        base->SetValeurListeDessins(numero);
        base->GetDrawingFlags()->SetON(id);
        ui::BoutonsDessin(doc, base->GetValeurListeDessins() > 0);
    }
    return BTextListView::DoEvent(eventNumber, source, event);
}

void TKorDrawingFlagList0::Add() {
    if (!fListe) return;
    const uint32_t id = fListe->DialAdd(ui::DocumentDe(this));
    fListe->Trier(3);
    // A zero identifier or an unchanged count means that nothing was added, and the rows stay as
    // they are.
    if (id != 0 && int32_t(fListe->GetNbElemTrier()) > GetNumberOfRows()) {
        // Rows hold no drawing of their own and look it up by position, so one row at the end is
        // enough even when the new drawing sorts into the middle. The search by identifier then
        // finds where it landed.
        InsRowLast(1, kRowHeight);
        for (int32_t r = 1; r <= GetNumberOfRows(); ++r)
            if (DessinDeRangee(r) == id) {
                SelectCell(r, false, true, true);
                break;
            }
        fListe->Unlock();
        ScrollSelectionIntoView();
        Invalidate();
    }
}

// ---- TKorDrawingFlagList2

namespace {

// What one walk over the elements gathers for one drawing. The state starts at 4, meaning that
// nothing has been counted yet, and then holds one of the row states.
struct Comptage {
    uint32_t dessin;
    int16_t etat;
    bool elements, ouvertures, huisseries;
};

// The first membership sets the state and a differing one turns it to mixed, where it stays.
// Counting yes, yes, no gives on, on, mixed.
void CompterUn(Comptage& c, bool membre) {
    if (c.etat == 4)
        c.etat = membre ? TKorDrawingFlagList2::kOn : TKorDrawingFlagList2::kOff;
    else if (c.etat == TKorDrawingFlagList2::kOn && !membre)
        c.etat = TKorDrawingFlagList2::kMixed;
    else if (c.etat == TKorDrawingFlagList2::kOff && membre)
        c.etat = TKorDrawingFlagList2::kMixed;
}

void Compter(ElemListe* e, void* p) {
    auto* c = static_cast<Comptage*>(p);
    auto* element = static_cast<ElemBase*>(e);
    // Once mixed, the result can't change, so the remaining elements cost only this test.
    if (c->etat == TKorDrawingFlagList2::kMixed || !element->Is(kSelectionAffichee)) return;
    if (c->elements) CompterUn(*c, element->GetDrawingFlagPtr()->IsOn(c->dessin));
    if (element->GetType() != Bloc::kType || (!c->ouvertures && !c->huisseries)) return;
    // Door frames hang from openings, so the openings are walked even when only the frames are
    // counted.
    for (ElemBase* ouverture = element->GetFirstEnfant(Bloc::kTypeOuverture); ouverture;
         ouverture = element->GetNextEnfant(ouverture, Bloc::kTypeOuverture)) {
        if (c->ouvertures) CompterUn(*c, ouverture->GetDrawingFlagPtr()->IsOn(c->dessin));
        if (!c->huisseries) continue;
        for (ElemBase* h = ouverture->GetFirstEnfant(kTypeHuisserie); h;
             h = ouverture->GetNextEnfant(h, kTypeHuisserie))
            CompterUn(*c, h->GetDrawingFlagPtr()->IsOn(c->dessin));
    }
}

} // namespace

void TKorDrawingFlagList2::Init(DFlag* flags, DFlag* keep, Liste* drawings, BCallback callback) {
    fKeep = keep;
    // The rows must exist before ResetDrawing, which loops over them.
    TKorDrawingFlagList::Init(flags, drawings, callback);
    unsigned char oui = 1, non = 0;
    ResetDrawing(&oui, &non, &non);
}

int16_t TKorDrawingFlagList2::GetState(int32_t row) const {
    // Rows count from 1, so slot 0 of the array goes unused. A row outside the range gives 0,
    // which is none of the three states.
    return row >= 1 && row <= int32_t(DFlag::kCount) ? fStates[size_t(row)] : 0;
}

// Null pointers count as unset switches. The walk uses the row's drawing identifier, while the
// keep, edited and saved sets are indexed by the row itself.
void TKorDrawingFlagList2::ResetDrawing(unsigned char* elements, unsigned char* openings,
                                        unsigned char* doorFrames) {
    BaseDD* base = ui::BaseDe(ui::DocumentDe(this));
    const int32_t n = std::min<int32_t>(GetNumberOfRows(), int32_t(DFlag::kCount));
    for (int32_t row = 1; row <= n; ++row) {
        Comptage c{DessinDeRangee(row), 4, elements && *elements, openings && *openings,
                   doorFrames && *doorFrames};
        if (fListe) fListe->Unlock();
        if (base && c.dessin != 0) base->DoToAll(&Compter, &c);
        // A drawing for which nothing was counted, as with an empty selection, shows as off.
        fStates[size_t(row)] = c.etat == 4 ? int16_t(kOff) : c.etat;
        // Every row starts as kept whatever its box shows, so rows that the user never presses
        // leave the elements unchanged.
        if (fKeep) fKeep->SetON(uint32_t(row));
        if (fFlags && fFlags->IsOn(uint32_t(row)))
            fSaved.SetON(uint32_t(row));
        else
            fSaved.SetOFF(uint32_t(row));
    }
    Invalidate();
}

void TKorDrawingFlagList2::DrawCell(QPainter& painter, int32_t row, const LongRect& rect) {
    if (!fListe || rect.right - rect.left <= 0 || !CanSelectCell(row)) return;
    const bool etaitVerrouillee = fListe->IsLocked();
    DrawBackgroundCell(painter, row, rect);
    if (ElemListe* e = EntryOfRow(row)) {
        const int16_t state = GetState(row);
        const int32_t picture = state == kOn ? 410 : state == kMixed ? 412 : 411;
        ui::DessinePictureListe(painter, QRect(rect.left + 2, rect.top + 2, 10, 10), picture);
        painter.setPen(CouleurTexte(*this, row));
        painter.drawText(QRect(rect.left + 16, rect.top + 2, rect.right - rect.left - 18,
                               rect.bottom - rect.top - 4),
                         Qt::AlignVCenter | Qt::AlignLeft, ToQt(NomDe(e)));
    }
    if (!etaitVerrouillee) fListe->Unlock();
}

bool TKorDrawingFlagList2::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source != this || eventNumber != framework::kListSelection || !fListe)
        return BTextListView::DoEvent(eventNumber, source, event);
    if (fCallback) fCallback(this);
    // The last selected row decides the next state for the whole selection, so rows that differed
    // end up alike.
    const int16_t s = GetState(LastSelectedCell());
    const int16_t nouvel = s == kOn ? kMixed : s == kOff ? kOn : kOff;
    for (int32_t row = 1; row <= std::min<int32_t>(GetNumberOfRows(), DFlag::kCount); ++row) {
        if (!IsCellSelected(row)) continue;
        const uint32_t r = uint32_t(row);
        fStates[size_t(row)] = nouvel;
        if (fKeep) fKeep->SetOFF(r);
        if (nouvel == kOn && fFlags) fFlags->SetON(r);
        if (nouvel == kOff && fFlags) fFlags->SetOFF(r);
        if (nouvel == kMixed) {
            // Mixed puts the row back in the keep set and restores its flag from the saved set,
            // undoing the earlier presses. The on and off states leave the row out of the keep
            // set.
            if (fKeep) fKeep->SetON(r);
            if (fFlags) {
                if (fSaved.IsOn(r))
                    fFlags->SetON(r);
                else
                    fFlags->SetOFF(r);
            }
        }
        InvalidateCell(row);
    }
    return BTextListView::DoEvent(eventNumber, source, event);
}

// ---- TKorDrawingFlagList3

void TKorDrawingFlagList3::Init(DFlag* flags, DFlag* keep, Liste* drawings, BCallback callback) {
    fKeep = keep;
    // Calls the first class's Init directly: the parent's would recompute the states from the
    // selection and put every row in the keep set.
    TKorDrawingFlagList::Init(flags, drawings, callback);
    const int32_t n = std::min<int32_t>(GetNumberOfRows(), int32_t(DFlag::kCount));
    for (int32_t row = 1; row <= n; ++row) {
        const uint32_t r = uint32_t(row);
        // The keep set wins over the edited one: a row in both shows as mixed. With both sets
        // null, every row is off.
        fStates[size_t(row)] = keep && keep->IsOn(r)     ? kMixed
                               : flags && flags->IsOn(r) ? kOn
                                                         : kOff;
    }
    Invalidate();
}
