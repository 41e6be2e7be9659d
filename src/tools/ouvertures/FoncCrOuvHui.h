#pragma once
// The opening with its door frame (command 1121): in one gesture, the press places an opening in
// the wall as the opening tool does (the nearest long face, the alignment on the click), sized by
// the door frame chosen in the door-frame settings (the width and height of its library object);
// the drag shows the door frame at the cursor, snapped to the opening's points; the release
// places the door frame in the opening (a 3D accessory with the door-frame flag, child of the
// opening, fitted to it on the axes the settings ask for). The opening and its frame are one
// undo step.
//
// The opening's sill is the opening settings' sill above the wall's bottom face (0 for a door
// on the floor), for a door as for a window. The opening is kept within the wall's height: a
// sill that would carry the frame's head above the wall comes down as far as needed (see
// Ouv::FCreaOuvHuis).
//
// A release on one of the opening's points puts the frame's insertion point there; a release
// anywhere else (a plain click in plan, where the release is the press's point on the wall's
// plan) puts the frame in the opening: its insertion point on the opening's matching point, so
// that the frame fills the opening.
//
// The door frame is placed only in the opening the same gesture made: a press that made none
// (no wall, no room) leaves the release with nothing to do. A refused position (nothing of the
// outline in the wall) shows message 298 at the press, and its release does nothing.
//
// Opening history 1121: the press's constrained point; sill height, door-frame library entry,
// face, alignment. Door-frame history 1750: the release's point, bound to the opening; angle
// times 1000, insertion point, scale times 1000. The door frame keeps its history whatever the
// history switch: it follows its opening.

#include "tools/ouvertures/FoncCrOuv.h"

#include <cstdint>

class Accessoire3D;

class FoncCrOuvHui : public FoncCrOuv {
public:
    static constexpr int16_t kMessageRefusHui = 298;

    // The number of the opening's point where a fitted frame's insertion point (a point number
    // of its library box) lies when the frame fills the opening.
    static int32_t PointOuvPourInsertion(int16_t insertion);

    explicit FoncCrOuvHui(int16_t number);

    // During the drag (two clicks needed) the general snap and the characteristic points of
    // openings; at the press the document's own.
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The opening's outline before the press; the door frame at the cursor during the drag.
    void Reticule(XPoint3& point) override;
    // The press (one click needed): the opening; the release (two): its door frame. Always 0.
    int16_t Do() override;
    // The opening sized by the door frame for the point (as FoncCrOuv::CalculOuv for 1100).
    Ouv* CalculOuv(const PntC& point, Bloc** block) override;
    // The door frame in the opening made by the press, at the point: regenerated, still locked
    // in the base and not added; null (the base unlocked) when there is no opening, no library
    // or no room, or its history fails. With choose, a missing library is asked for (the user
    // chooses a door-frame library file, kept in the document's list and the settings).
    Accessoire3D* CalculNewHui(const PntC& point, bool choose);

    uint32_t GetDerniereOuv() const { return fDerniereOuv; }

private:
    // The opening the press made; 0 when it made none, and after each release.
    uint32_t fDerniereOuv = 0;
};
