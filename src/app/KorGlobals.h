#pragma once
// The application's process-wide values: those given when the program is loaded, and those the
// launch makes and the exit releases (the key table is in KeyTable.h).

#include "foundation/XPoint3.h"

#include <cstdint>
#include <string>

class Table;
class TFile;

// The value that stands for no point: (2e20, 2e20, 2e20).
extern XPoint3 gPreviousRetPt;
// Where edit dialogs were last placed (vertical, horizontal); (0, 0) at load.
struct EditLocation {
    int32_t v = 0;
    int32_t h = 0;
};
extern EditLocation gEditLocation;
// The output kind of the next document write: 1 (the native format) at load.
extern int16_t gOutputFormat;
// Documents are written with a preview picture: 1 at load.
extern uint8_t gCreatePreview;
// The file a document save is writing, for the length of the save; null otherwise.
extern TFile* gSavingFile;

// The first item of the list pop-ups that offer a new entry (message 403) or the current one
// (message 422); filled at launch.
extern std::string gNewAsFirtsItem;
extern std::string gCurrentAsFirtsItem;

// The display-list table of the OpenGL drawing path: 32767 entries of 4 bytes, all 0, with room
// for 32768; made at launch when OpenGL drawing is available, null otherwise.
extern Table* gBMPTable;
constexpr uint32_t kBMPTableEntries = 32767;
constexpr uint32_t kBMPTableRoom = 32768;
