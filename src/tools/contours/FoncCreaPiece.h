#pragma once
// The room tools: a room is a closed contour that knows its area, its volume (area times the
// average height of the settings) and its perimeter, and carries the label template of the
// settings.
//   1607: the user clicks the room's corners and clicks the last one twice (a double click),
//         then clicks where the label goes; the room is not filled;
//   1617: the same, the room filled with its hatch style;
//   1608: the user clicks a point inside the room and a point giving how far around it the walls
//         are looked for, then where the label goes: the room is the free area around the first
//         point bounded by the walls; not filled;
//   1618: the same, filled.
// Once the room is built its area and volume texts, separated by a tab, are put on the system's
// clipboard. The label is a text whose history names the room, so that it follows the room's
// area and volume. Room and label are one undo step. The corners are not asked to lie in one
// plane. The tool stays active after each room.

#include "model/database/BaseDD.h"
#include "tools/contours/FoncCrContour.h"

#include <cstdint>
#include <string>

class ContourPiece;
class Texte;

class FoncCreaPiece : public FoncCrContour {
public:
    // The message of the general list that says why no room was found around the inside point
    // (it lies inside a block: a wall, or a slab under the floor) and what to click instead.
    static constexpr int16_t kMessageAucunePiece = 1650;

    explicit FoncCreaPiece(int16_t number);

    // Clicks: the corners and the double click (or the inside point and the extent point), then
    // the label. -1 (the tool starts again) when the room or its label could not be made; when
    // no room is found around the inside point the tool says why in the message line and starts
    // again (0).
    int16_t Do() override;
    // With more than two corners collected, the room is built as by a double click, without a
    // label.
    void DoBeforeDelete(int16_t number) override;
    // The corners' path; for the automatic room the detection rectangle and the line back to
    // the inside point; at the label step the label a click at the cursor would give.
    void Reticule(XPoint3& point) override;

    // The room of the corners (1607, 1617), built, regenerated and not added, the base locked;
    // null (the base unlocked) when it cannot be made.
    Contour* CalculNewContour() override;
    // The automatic room of the inside point and the extent point (1608, 1618) in the plane of
    // that normal, likewise.
    Contour* CalculNewContourPieceAuto(const PntC& normal);
    // The label of a room: a text of the text settings at the click in the plane of the normal,
    // its history naming the room, its characters the room's label. Built, regenerated and not
    // added, the base locked; null (the base unlocked) when the document has no base, memory is
    // short or the history fails.
    static Texte* CalculNewTexte(FonctionHote* document, const XVecteur3& normal, const PntC& click,
                                 uint32_t room);
    // The label's plane normal: the room's, turned upwards when it points down.
    static XVecteur3 NormaleEtiquette(ContourPiece& room);
    // The text put on the clipboard for a room: its area text, a tab, its volume text.
    static std::string TexteScrap(ContourPiece& room);

    uint32_t GetPiece() const { return fPiece; }

protected:
    bool VerifierPlan() const override { return false; }

private:
    bool Automatique() const {
        return fNumero == cmd::kPieceAuto || fNumero == cmd::kPieceAutoRemplie;
    }
    bool Remplie() const {
        return fNumero == cmd::kPieceRemplie || fNumero == cmd::kPieceAutoRemplie;
    }
    // The new room's settings (the contour settings, closed, the fourth flag on).
    void Preparer(Contour* room);
    // The room built: its template and average height, added as one undo step, drawn, its area
    // and volume on the clipboard; the label is next. -1 (back to the first step) when it is
    // null.
    int16_t Construite(Contour* room);
    // The third click: the label of the room built.
    int16_t PlacerEtiquette();
    // The detection rectangle of the automatic room for the cursor at p.
    void TracerDetection(const XPoint3& p);

    uint32_t fPiece = 0;
    // The undo step the room was added in, as it stood then.
    BaseDD::MarqueUndo fMarque;
};
