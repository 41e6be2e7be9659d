#pragma once
// The quantity take-off of a database as a text for a spreadsheet: four sections (rooms, door
// frames, 3D accessories, blocks), each opened by its heading from the general messages, fields
// separated by tabs and every line ended by a carriage return (no line feed). Reals are written
// with the decimal separator of the user's locale (so that the user's spreadsheet reads them as
// numbers) and six fraction digits (TKorFile::WriteStrReel); every
// record of the base is offered to each section, whatever its layer or visibility.

#include "foundation/TKorFile.h"

#include <cstdint>

class BaseDD;
class Bloc;
class ContourPiece;
class ElemBase;

// Section headings (general messages).
constexpr int16_t kMessPieces = 309;
constexpr int16_t kMessHuisseries = 425;
constexpr int16_t kMessAccessoires = 426;
constexpr int16_t kMessBlocs = 427;
constexpr int16_t kMessColonnesBlocs = 428;

// The row writers: each writes a row for a record of its kind and nothing for the others, and
// answers the bitwise or of its writes' codes.
// A room: average height and perimeter as texts of the base's length unit, area in square
// metres and volume (area times average height) in cubic metres as reals, then its label.
OSErr WritePiece(ElemBase* elem, BaseDD& base, TKorFile& file);
// A door frame (a 3D accessory of the door-frame list): R when mirrored, else S; the short name
// of its library; the width, height and depth of its opening as texts of the base's length unit.
OSErr WriteHuisserie(ElemBase* elem, BaseDD& base, TKorFile& file);
// A 3D accessory that is not a door frame: the short name of its library, its layer's name.
OSErr WriteAccessoire(ElemBase* elem, BaseDD& base, TKorFile& file);
// A block: ID, reference, layer number, volume in cubic metres, then 0 and 0.
OSErr WriteBloc(ElemBase* elem, TKorFile& file);

// The whole take-off written to the file through a temporary file that replaces the target only
// when every write succeeded. 0, or the first error of the writes and the save.
int16_t WriteMetreFile(BaseDD& base, TKorFile& file);
