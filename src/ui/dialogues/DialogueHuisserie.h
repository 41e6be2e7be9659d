#pragma once
// The door frame's part of the opening dialog: the frame's library entry, its three scales (the
// lengths of its axes / 1000), its orientation in degrees, its insertion point and the axes
// fitted to the opening. An axis fitted to the opening takes its length from the opening, so its
// scale field is hidden while its box is ticked.

#include "foundation/EValue.h"

#include <cstdint>

class Accessoire3D;
class BaseDD;
class Ouv;
class TWindow;

// The first door frame of an opening; null without one.
Accessoire3D* HuisserieDe(Ouv& ouv);

// The copies of a door frame's values, bound to the door frame's part of a window.
class PartieHuisserie {
public:
    explicit PartieHuisserie(const Accessoire3D& cadre);
    // Binds the controls of the door frame's part; the scale fields of fitted axes are hidden.
    void Lier(TWindow& window, BaseDD* base);
    // Writes the copies back: insertion point, fit flags, orientation, library entry, the scale
    // of each axis not fitted, then the fitted axes computed from the opening.
    void Appliquer(Accessoire3D& cadre);

private:
    EULong fBibliotheque;
    EReel fEchelle[3];
    EReel fAngle;
    EShort fPointInsertion;
    unsigned char fAjuste[3] = {};
};

// Callback of the boxes 'xaut', 'yaut', 'zaut': hides the scale field 'dilx', 'dily' or 'dilz'
// while its box is ticked and shows it again when not. Another box does nothing.
void CalculDilatationAuto(void* box);
