#pragma once
// The dialogs of drafting elements beyond the segment and the circle: a line element with a
// brush (its attributes, fill brush, line type and pen thickness; template 1050) and a
// construction point (its layer, reference, drawings and force and, when it was built from
// other points, the distance, percentage or divisor it was built with; template 1051).

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>

class ElemBase;
class PntB;
class TKorDoc;

extern EmplacementFenetre gElementTEBEditLocation;
extern EmplacementFenetre gPntBEditLocation;

inline constexpr int32_t kDialogueElementTEB = 1050;
inline constexpr int32_t kDialoguePntB = 1051;

// 1 when confirmed (one undo step), 0 otherwise.
uint8_t EditElementTEB(ElemBase& elem, TKorDoc* doc);
uint8_t EditPntB(PntB& point, TKorDoc* doc);
