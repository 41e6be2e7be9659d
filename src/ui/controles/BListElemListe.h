#pragma once
// The list views of the document's owned lists: one row (16 pixels) per displayable entry of a
// persistent list, in the order of its sorted view, drawn by the view itself on alternating
// white and light blue rows. BTextListView is their common base; BListElemListe ('blel') shows
// named entries with a check mark on the entry a bound value names (its identifier), adds,
// deletes and edits entries (the page list of the preference windows, TKorListPrefView, is one
// of them: preferences/TKorListPrefView.h). The views never own the lists.

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/TTextListView.h"

#include <memory>
#include <string>

class EValue;
class Liste;
class ElemListe;

class BTextListView : public TTextListView {
public:
    Liste* GetListe() const { return fListe; }
    void SetListe(Liste* liste) { fListe = liste; }
    // Odd rows white, even rows light blue, selected rows in the selection colour.
    void DrawBackgroundCell(QPainter& painter, int32_t row, const LongRect& rect) override;
    // Menu commands go straight to the next handler.
    bool DoMenuCommand(CommandNumber) override { return false; }
    // The entry of a row in the sorted view (the list locked; null without a list or entry).
    ElemListe* EntryOfRow(int32_t row) const;

protected:
    Liste* fListe = nullptr;
};

class BListElemListe : public BTextListView, public BValeurLiee {
public:
    static constexpr int32_t kRowHeight = 16;
    // The check mark of the current entry (Mac Roman).
    static constexpr char kCheckMark = char(0xC3);

    // The width of the check mark column of a list whose current entry is chosen there alone.
    static constexpr int32_t kColonneCoche = 22;
    // The message the mouse resting on that column shows.
    static constexpr int16_t kMessageColonneCoche = 1672;

    int32_t GetStandardSignature() const override { return framework::FourChar("blel"); }
    // Binds the value (an EUShort or EULong holding an entry's identifier; may be null), the
    // list and the callback.
    void IBListElemListe(EValue* value, Liste* liste, BCallback callback);
    // Only a press in the check mark column (kColonneCoche wide, drawn as a column of boxes)
    // makes the row's entry the current one; a press elsewhere selects the row alone.
    void SetColonneCoche(bool on) { fColonneCoche = on; }
    bool GetColonneCoche() const { return fColonneCoche; }
    std::string HelpTagAt(ViewPoint point) const override;
    EValue* GetEValue() const { return fValue; }
    BCallback GetCallback() const { return fCallback; }
    // The last press, in view coordinates.
    ViewPoint GetClickPt() const { return GetLastPress(); }

    // The identifier of the last selected row's entry (0 without one) into the value; 1, or 0
    // when no value is bound.
    uint8_t StoreValue() override;
    // The list sorted again with its key, one row per displayable entry.
    void RestoreValue() override;
    // The entry's name after a check mark and a blank for the bound entry, after three blanks
    // for the others.
    std::string GetItemText(int32_t row) const override;
    void DrawCell(QPainter& painter, int32_t row, const LongRect& rect) override;
    // The text of a use count: "[n]", "[nK]" above 999999, "[nM]" above 999999999.
    static std::string TexteCompte(int32_t count);

    // The list's add dialog; a new entry's row selected alone. Ends with StoreValue.
    virtual void Add();
    // The selected entries that are no longer used erased, never the last entry of the list.
    virtual void Delete();
    // The edit dialog of the last selected row's entry.
    virtual void Edit();

    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

protected:
    // The use count shown at the right of a row; 0 for none.
    static int32_t CompteUtilisation(ElemListe* e);

    EValue* fValue = nullptr;
    BCallback fCallback = nullptr;
    bool fColonneCoche = false;
};

namespace ui {
// Paints a list state picture ('PICT' 410-418) in the square: the picture resource when there is
// one; the check boxes 410-412 as the style's own check box (ticked, empty, mixed).
void DessinePictureListe(QPainter& painter, const QRect& square, int32_t picture);
} // namespace ui
