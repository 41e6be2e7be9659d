#pragma once
// The page list of the preference windows ('lprf'): one row per page, its picture over its name;
// a row chosen posts the page's command, and the command road shows the page through
// SetPictList.

#include "ui/controles/BListElemListe.h"
#include "ui/preferences/FenetresPreferences.h"

#include <memory>

class EShort;
class TKorDoc;

class TKorListPrefView : public BListElemListe {
public:
    using Page = pref::Page;

    TKorListPrefView();
    ~TKorListPrefView() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("lprf"); }
    // The page the preference window shows (its command number; 0 for none).
    int32_t GetPageCourante() const { return fPage; }
    void SetPageCourante(int32_t page) { fPage = page; }
    const Page* GetTable() const { return fTable; }
    int16_t GetNbPages() const { return fNbPages; }
    // The command of the page in that row (rows from 1); 0 outside the table.
    int16_t PageDeLigne(int32_t row) const;

    // Shows the page in the window: the page shown is closed (its frame kept), the list and the
    // pop-up 'MPRF' are filled the first time, the page's row is selected, and the page's views
    // are made from its template at the placeholder 'pref' plus one pixel, named 'oprf' and
    // given the old page's frame. The table is not owned and must outlive the view.
    void SetPictList(const Page* table, int16_t count, int16_t page, TKorDoc* doc);

    // The page's picture (32 pixels square, 6 below the top) over its name in the bottom 15
    // pixels, on white, or on the selection colour for the selected row.
    void DrawCell(QPainter& painter, int32_t row, const LongRect& rect) override;
    std::string GetItemText(int32_t row) const override;
    // A row chosen posts its page's command (deferred) for the window's document.
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;
    // The rows are the pages: nothing is bound.
    uint8_t StoreValue() override { return 0; }
    void RestoreValue() override { Invalidate(); }
    // The pop-up's current item (1 based), which the pop-up is bound to.
    EShort* GetItemPopup();

private:
    const Page* fTable = nullptr;
    int16_t fNbPages = 0;
    int32_t fPage = 0;
    std::unique_ptr<EShort> fItemPopup;
};
