#pragma once
// The dialog of a display unit of length (template 1027): its pattern, the four texts after the
// parts of a length, the ratios between its levels, the size of its smallest sub-unit, its
// fraction denominator and its display switches. The test button writes the sample length of
// 'valr' (1 m at opening) in the unit as it is being edited; while the dialog is open every
// length is shown in that unit, and the unit in use before comes back however it is closed. It
// reopens where it was last left (the application's gEditLocation).

#include <cstdint>

class TKorDoc;
class Unite;

inline constexpr int32_t kDialogueUnite = 1027;

// The dialog on `unit` (the copy being edited, already the unit of lengths): true on OK with the
// unit changed.
bool EditUnite(TKorDoc* doc, Unite& unit);

// Callbacks: the fraction field shows 'azr0' only without a fraction; the test button stores the
// fields into the unit, makes it the unit of lengths and writes the sample again.
void ActionFraction(void* field);
void ActionUpdate(void* button);

// Installs the unit dialog.
void LaunchDialogueUnite();
