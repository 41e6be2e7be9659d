#pragma once
// The text layer's own helpers over Qt's fonts, shared by layout and drawing.

#include "platform/text/TextLayout.h"

#include <QFont>

namespace platform::text {

// The font engine lives in the application object. Without one (tests, batch work) a headless
// one is started once and kept for the life of the process.
void EnsureFontEngine();

// Whether a family of that name (any case) is installed.
bool IsKnownFamily(const std::string& family);

// The font of the face, without hinting or kerning; its size is the caller's. A family that is
// not installed leaves the default font.
QFont FontFor(const TextFace& face);

} // namespace platform::text
