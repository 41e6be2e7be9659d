#pragma once
// The shortcut sheet: a floating window (template 1073) showing the application's
// keyboard-shortcut document page by page, with a zoom slider and the first, previous, next and
// last page buttons. It belongs to the document of the window in front; the frame it takes the
// first time it opens is kept for every later opening until the application quits.

#include "platform/graphics/LongRect.h"

#include <cstdint>

class TWindow;

inline constexpr int32_t kFeuilleRaccourcis = 1073;

// Opens the sheet, or brings the open one to the front; nothing when no window is in front.
// Answers the sheet (null when nothing was opened).
TWindow* DialShortCut();
// The callback of the page buttons and the zoom slider: the page the button names (not below the
// first, not beyond the last), the page view sized for the page and the zoom, and drawn again.
void ActionPage(void* control);

namespace ui {
// The frame every opening of the sheet takes (empty until the first opening).
LongRect CadreRaccourcis();
// Tests: the frame forgotten, as when the application starts.
void OublierCadreRaccourcis();
} // namespace ui
