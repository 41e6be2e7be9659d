#pragma once
// The edit dialogs of the accessories:
// - a placed 3D accessory (template 1033), opened by a double click: its attributes, scales,
//   orientation, library, insertion point and its repetitions (their counts and spacings for an
//   accessory without history; the spacings of its construction for one that keeps it, whose
//   history is then updated and run again so that the edit survives regeneration);
// - a door frame (template 1052), opened by the door-frame edit tool through its opening: its
//   layer, reference, drawings, library, scales, orientation, insertion point and the boxes that
//   fit its axes to the opening (a fitted axis offers no scale field).
// - a 2D accessory (template 1038), opened by a double click: its library entry, the saved
//   drawing and layer set of a library document or the page of a PDF, its rendering switches,
//   scale (changed about the middle of its box, or fitted to its clip), angle, frame and
//   attributes; the controls follow the kind of entry chosen.
// All follow the frame of the element dialogs: OK takes the undo snapshot and writes back,
// Cancel changes nothing.

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>

class Accessoire2D;
class Accessoire3D;
class TKorDoc;

extern EmplacementFenetre gAccessoire3DEditLocation;
extern EmplacementFenetre gHuiEditLocation;
extern EmplacementFenetre gAccessoire2DEditLocation;

inline constexpr int32_t kDialogueAccessoire3D = 1033;
inline constexpr int32_t kDialogueHuisserie = 1052;
inline constexpr int32_t kDialogueAccessoire2D = 1038;

uint8_t EditAccessoire3D(Accessoire3D& acc, TKorDoc* doc);
uint8_t EditHuisserie(Accessoire3D& frame, TKorDoc* doc);
uint8_t EditAccessoire2D(Accessoire2D& acc, TKorDoc* doc);

// Installs the layer-set callback the 2D accessory palette shares with the dialog.
void LaunchDialoguesAccessoires();
