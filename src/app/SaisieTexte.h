#pragma once
// The text typed in place: the text tools ask the user for the text they place in a small window
// opened at the click (template 1080), whose field takes any character. A text keeps its
// characters in the system's 8-bit set (Mac Roman): a character typed outside it is not turned
// into something else; the window says which characters cannot be kept and stays up until the
// user replaces them, takes the text without them or gives up.

#include "foundation/XPoint3.h"
#include "ui/controles/CaracteresPerdus.h"

#include <cstdint>
#include <string>

class TKorDoc;

// The template of the window. The message it shows when characters cannot be kept, and the
// list of those characters, are the value fields' (ui/controles/CaracteresPerdus.h).
constexpr int16_t kGabaritSaisieTexte = 1080;

// Asks for the text at the model point of the document's drawing view: texte (Mac Roman) is
// offered and becomes the text typed, every character kept. False when the user cancelled (texte
// unchanged).
bool SaisieTexte(TKorDoc& document, const XPoint3& point, std::string& texte);
