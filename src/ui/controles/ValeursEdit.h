#pragma once
// Reading and writing an editable value by its kind, whatever its class: the integer kinds (2:
// ELong and EULong, 3: EShort and EUShort) as a 32-bit number holding the value's bits, the real
// kinds (1: EReel, 6: EAngle in radians, 7: ELBDD and EULBDD in model units) as a double.

#include <cstdint>
#include <string>
#include <string_view>

class EValue;

namespace ui {

// The value's kind: the low 16 bits of its flags word; 0 for null.
uint32_t Genre(const EValue* value);
// The exact value of an integer kind (an unsigned one keeps its bits); false for another kind.
bool LireEntier(EValue* value, int32_t& out);
// Stores through the kind's own Set (its limits apply); false for another kind.
bool EcrireEntier(EValue* value, int32_t v);
// The exact value of a real kind; false for another kind.
bool LireReel(const EValue* value, double& out);
bool EcrireReel(EValue* value, double v);
// The value of a 16- or 32-bit integer kind read as unsigned (0 for null, 1 for other kinds, as
// the pop-ups read their bound values).
uint32_t LireNonSigne(EValue* value);
// Replaces the value of an integer kind by v as an unsigned value of the kind's width, with the
// full unsigned range of that width as its limits; other kinds are left unchanged.
void EcrireNonSigne(EValue* value, uint32_t v);

// Why a text typed into a field cannot become the value: a number kind takes only a finite
// number within the value's limits (a length read in the document's unit), a text kind only a
// text no longer than its limit. The message of the general list that says so and the text that
// fills it; message 0 when the text is accepted.
struct Refus {
    int16_t message = 0;
    std::string texte;
    explicit operator bool() const { return message != 0; }
};
inline constexpr int16_t kMessagePasUnNombre = 1500;
inline constexpr int16_t kMessageTropPetit = 1501;
inline constexpr int16_t kMessageTropGrand = 1502;
inline constexpr int16_t kMessageTexteTropLong = 1503;
// The limit as shown is rounded onto a value beyond it.
inline constexpr int16_t kMessagePlusQue = 1610;
inline constexpr int16_t kMessageMoinsQue = 1611;
// A length's number has more digits than the unit reads.
inline constexpr int16_t kMessageTropDeChiffres = 1668;
// A whole number kind given a number with a fraction.
inline constexpr int16_t kMessagePasEntier = 1669;
// A length with more decimals than its unit reads.
inline constexpr int16_t kMessageTropDeDecimales = 1671;
// macRoman: the field's text (Mac Roman bytes, as the values read them), as TexteLu gives it. A
// number is read whole or refused: a length's text holds only what its unit reads (digits,
// blanks, the separators and the unit's own texts: "1e3" is no length) and no more decimals
// than the unit reads, a whole number kind takes no fraction.
Refus RefusDuTexte(const EValue* value, std::string_view macRoman);
// The text a value reads of the field's text: for a number kind, a plus sign before the number
// is left out ("+5" is 5; a length's unit would read nothing of it).
std::string TexteLu(const EValue* value, std::string_view macRoman);

} // namespace ui
