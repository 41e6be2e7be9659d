#pragma once
// The edit dialogs of the elements, installed at launch (LaunchDialogues, called by LaunchUI):
// the attribute dialog of any element (colour, layer, reference, drawings), the block dialog, the
// opening dialog, the segment and circle dialogs and the heights of three vertical edges of a block.
//
// Every dialog follows one frame: the window from its template opens where the same dialog was
// last left, shows copies of the element's values in its controls, runs modally and, only when
// confirmed with 'okok', takes one undo snapshot and writes the copies back through the
// element's setters. Cancel leaves the element as it was.

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>

// Where each dialog was last left (0, 0: never placed, the template's position).
extern EmplacementFenetre gElement3DEditLocation;
extern EmplacementFenetre gBlocEditLocation;
extern EmplacementFenetre gOuvEditLocation;
extern EmplacementFenetre gSegment3EditLocation;
extern EmplacementFenetre gElementCercleEditLocation;
extern EmplacementFenetre gElementTEEditLocation;
extern EmplacementFenetre gElementMLTEditLocation;

// The templates.
inline constexpr int32_t kDialogueElement3D = 1029;
inline constexpr int32_t kDialogueBloc = 1030;
inline constexpr int32_t kDialogueSegment3 = 1031;
inline constexpr int32_t kDialogueCercle = 1032;
inline constexpr int32_t kDialogueOuv = 1036;
inline constexpr int32_t kDialogueElementTE = 1037;
inline constexpr int32_t kDialogueBloc3Z = 1072;
// Titles of the block dialog for a slab and for a block that is neither wall nor slab.
inline constexpr int16_t kMessageTitreDalle = 1460;
inline constexpr int16_t kMessageTitreBloc = 1461;

// Installs the element dialogs (the element dialog service and the building dialogs).
void LaunchDialogues();
