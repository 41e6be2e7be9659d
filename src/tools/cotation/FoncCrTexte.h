#pragma once
// The text tool: places the text of the text palette (gInputTexte) as a text element, after
// expanding the fields written in braces ({date}, {file} and the others, ExpanseChamps).
//   1400: a text at one click, read along the work plane's first direction;
//   1404: a text along two clicks, read from the first towards the second, its origin moved by
//         the offset setting along the work plane's second direction;
//   1405: the same, its lines wrapped at the distance between the two clicks.
// The text is typed in place: at the click that places it, the document asks the user for the
// text, offering the palette's (FonctionHote::SaisirTexte); the text typed becomes the palette's.
// Each text is built from the text settings (TexteParam) through its construction history (the
// work-plane normal, the clicks; the height and, for two clicks, the offset) and added as one undo
// step. The tool stays active after each text.

#include "tools/commun/Fonction.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

class Texte;

class FoncCrTexte : public FonctionT {
public:
    explicit FoncCrTexte(int16_t number);

    // The text for the last click (slot 1 for 1400, slot 2 for two clicks), typed in place, then
    // built, drawn and added. 0, also when the user gave the text up; -1 when it could not be
    // built (the framework then shows message 5).
    int16_t Do() override;
    // After the default cross-hair; for two clicks, once the first is made, the text that a click
    // at the cursor would give.
    void Reticule(XPoint3& point) override;

    // The text of the palette for a last point: a new text in the base, set up from the text
    // settings, holding the palette's text with its fields expanded, regenerated from its
    // history; not added, the base locked. Null (the base unlocked) when the palette's text is
    // empty, when its expansion is longer than a text holds, when the base has no room or the
    // history fails.
    Texte* CalculNewTexte(const PntC& last);

    // What the fields of a text are replaced by.
    struct Champs {
        std::tm maintenant{};      // the local date and time
        std::string style = "?";   // the name of the palette's text style
        std::string police = "?";  // that style's font name
        std::string fichier;       // the document's name
    };
    // The fields of the document and the moment: the local time now, the style of the text
    // settings (a question mark for a style the document's list does not have), the document's
    // name cut to 255 characters.
    Champs ChampsDocument();
    // The text with its fields replaced (Mac Roman in and out). Scanning from the start: the text
    // up to the next opening brace is kept; the field runs from that brace to the first closing
    // brace after it; a known field (exact match, case included) is replaced, any other kept as
    // it stands; scanning goes on after the closing brace. Without a closing brace, the rest is
    // kept. Fields: {style} {font} {now} {date} {time} {ymd} {dmy} {mdy} {file} {a} {0}
    // {alpha1} {alpha2}.
    static std::string ExpanseChamps(std::string_view texte, const Champs& champs);

    // The longest text a text element holds.
    static constexpr size_t kTexteMax = 2047;
};
