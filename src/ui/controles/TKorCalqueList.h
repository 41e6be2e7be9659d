#pragma once
// The layer list ('layl'): one row per displayable layer of a database, each with its three
// state boxes at the right (enabled, shown only, hidden), its occupancy and its name. A press in
// a state box gives the layer that state (with Shift every selected layer, with Option every
// layer); Option elsewhere moves the selected elements to the layer (asked first, undoable); a
// double click renames the layer. The list can be narrowed to the layers whose names match a
// pattern ('*' any one character), from the start of the name or anywhere in it.

#include "ui/controles/BListElemListe.h"

#include <string>

class BaseDD;
class EUShort;
class LCalque;
class TKorDoc;

// Where a dialog was last left (0, 0 before its first use: where its template puts it).
struct EmplacementFenetre {
    int32_t v = 0;
    int32_t h = 0;
};

class TKorCalqueList : public BTextListView {
public:
    static constexpr int32_t kRowHeight = 16;
    // The name dialog's template.
    static constexpr int32_t kNameDialog = 1042;
    // Messages: nothing selected to move; the move asked.
    static constexpr int16_t kMessageRienSelectionne = 442;
    static constexpr int16_t kMessageDeplacer = 186;

    int32_t GetStandardSignature() const override { return framework::FourChar("layl"); }
    void InitCalqueList(BaseDD* base, EUShort* layer, BCallback callback);
    BaseDD* GetBase() const { return fBase; }
    LCalque* GetCalques() const;

    void DrawCell(QPainter& painter, int32_t row, const LongRect& rect) override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

    // The layer add dialog; the new layer's row selected.
    void Add();
    // The selected layers that no preference uses and that hold no element, erased.
    void Delete();
    // The selected layers taken out of the list's view (they stay in the list).
    void CacheSelection();
    // Keeps only the layers whose names match the pattern: from the start of the name (mode not
    // 0) or anywhere in it (mode 0); letters compared in upper case.
    void Cache(const char* pattern, unsigned char mode);
    // Whether a name matches a pattern (both already in upper case).
    static bool Correspond(const std::string& nom, const std::string& motif, bool depuisDebut);
    // The rows fitted to the displayable layers.
    void MAJAffichable();

    // The layer state a press at the horizontal position h of a row of that width chooses: 1,
    // 2 or 3, or 0 outside the state boxes.
    static int16_t EtatDuClic(int32_t h, int32_t width);

private:
    void SupprimerRangees(uint32_t avant);

    BaseDD* fBase = nullptr;
    EUShort* fLayer = nullptr;
    BCallback fCallback = nullptr;
};
