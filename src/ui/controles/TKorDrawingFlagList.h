#pragma once
// The lists of the document's saved drawings (at most 128), each row with a box:
// - 'drfl' shows the drawings an element belongs to (a set of drawing flags by drawing
//   identifier); a press in the box column of a selected row switches every selected drawing
//   the same way;
// - 'drf0' is the document's drawing list: the marker of the current drawing at the right of
//   each row and the drawing's size; a double click edits the drawing, a Control press applies
//   it, an Option press puts the selected elements in it (Shift: takes them out), a press on the
//   marker makes it the current drawing;
// - 'drf2' and 'drf3' show a three-state box per row for a multiple selection: on, off, or mixed
//   (left as each element has it, the keep set); each press cycles on, mixed, off. Their sets are
//   indexed by the row of the sorted drawing list.

#include "ui/controles/BListElemListe.h"

#include "foundation/DFlag.h"

#include <array>

class TKorDrawingFlagList : public BListElemListe {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("drfl"); }
    // Remembers them and makes one row per displayable drawing.
    void Init(DFlag* flags, Liste* drawings, BCallback callback);
    DFlag* GetFlags() const { return fFlags; }
    void DrawCell(QPainter& painter, int32_t row, const LongRect& rect) override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;
    void DoMouseCommand(ViewPoint point, const framework::MouseDown& down) override;
    std::unique_ptr<TCellSelectCommand> MakeCellSelectCommand(int32_t row,
                                                              const Modifiers& mods) override;
    // The drawing identifier of a row; 0 without one.
    uint32_t DessinDeRangee(int32_t row) const;

protected:
    DFlag* fFlags = nullptr;
};

// A press in the box column of a selected row keeps the selection as it is.
class TCellSelectCommandFlagList : public TCellSelectCommand {
public:
    TCellSelectCommandFlagList(TTextListView* list, int32_t row, const Modifiers& mods,
                               int32_t pressH);
    std::vector<uint8_t> ComputeNewSelection(int32_t row) override;

private:
    int32_t fPressH;
};

class TKorDrawingFlagList0 : public TKorDrawingFlagList {
public:
    // Messages: nothing selected; put in, taken out of the drawing.
    static constexpr int16_t kMessageRienSelectionne = 178;
    static constexpr int16_t kMessageAjouter = 229;
    static constexpr int16_t kMessageRetirer = 230;

    int32_t GetStandardSignature() const override { return framework::FourChar("drf0"); }
    void DrawCell(QPainter& painter, int32_t row, const LongRect& rect) override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;
    // The drawing list's add dialog; the new drawing's row selected and shown.
    void Add() override;
};

class TKorDrawingFlagList2 : public TKorDrawingFlagList {
public:
    // Row states.
    enum : int16_t { kOn = 1, kOff = 2, kMixed = 3 };

    int32_t GetStandardSignature() const override { return framework::FourChar("drf2"); }
    using TKorDrawingFlagList::Init;
    // Remembers them, makes the rows and computes their states from the selection (the
    // elements themselves counted).
    virtual void Init(DFlag* flags, DFlag* keep, Liste* drawings, BCallback callback);
    // Each row's state from the selected, fully displayed elements (their own membership when
    // elements is set; the openings of blocks, and their door frames, when those are set);
    // every row put in the keep set and the edited set saved.
    void ResetDrawing(unsigned char* elements, unsigned char* openings, unsigned char* doorFrames);
    int16_t GetState(int32_t row) const;
    DFlag* GetKeep() const { return fKeep; }
    void DrawCell(QPainter& painter, int32_t row, const LongRect& rect) override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

protected:
    DFlag* fKeep = nullptr;
    DFlag fSaved;
    std::array<int16_t, DFlag::kCount + 1> fStates{};
};

class TKorDrawingFlagList3 : public TKorDrawingFlagList2 {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("drf3"); }
    using TKorDrawingFlagList2::Init;
    // The states from the two sets: mixed when kept, else on or off by the edited set.
    void Init(DFlag* flags, DFlag* keep, Liste* drawings, BCallback callback) override;
};
