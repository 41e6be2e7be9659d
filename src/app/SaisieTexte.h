#pragma once
// The text typed in place: the text tools ask the user for the text they place in a small window
// opened at the click (template 1080), whose field takes any character. A text keeps its
// characters in the system's 8-bit set (Mac Roman): a character typed outside it is not turned
// into something else; the window says which characters cannot be kept and stays up until the
// user replaces them, takes the text without them or gives up.

#include "foundation/XPoint3.h"

#include <cstdint>
#include <string>

class TKorDoc;

// The template of the window and the message it shows when characters cannot be kept.
constexpr int16_t kGabaritSaisieTexte = 1080;
constexpr int16_t kMessageCaracteresPerdus = 1390;

// Asks for the text at the model point of the document's drawing view: texte (Mac Roman) is
// offered and becomes the text typed, every character kept. False when the user cancelled (texte
// unchanged).
bool SaisieTexte(TKorDoc& document, const XPoint3& point, std::string& texte);

// The characters of a UTF-8 text that a text cannot keep, as the window names them: "U+0142
// U+4E2D" (each once, in the order they come); empty when there is none.
std::string CaracteresPerdus(const std::string& utf8);
