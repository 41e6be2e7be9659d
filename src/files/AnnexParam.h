#pragma once
// The document parameters a database keeps besides its elements and lists, stored as the 'PRM8'
// chunk of a document: the length unit's index, the forced colour, the background colour, the
// display box, the print frame and scale, the view's camera, the work plane, the active tool and
// the document's settings records. Before a save SetAnnexparam collects the view's state into
// the base; the format writes the payload and reads it back, and reads the shorter payloads of
// the earlier versions 'PRM2' to 'PRM7'.
//
// 'PRM8' payload (little-endian, no gaps; the chunk's length is 218 + L):
//   offset   0   4  unit index (1-based, in the application's unit list)
//   offset   4   1  force-colour switch
//   offset   5   4  forced colour, 0x00RRGGBB
//   offset   9   4  background colour
//   offset  13  24  display box minimum corner (x, y, z doubles)
//   offset  37  24  display box maximum corner
//   offset  61   1  display box switch
//   offset  62   8  print frame x (double)
//   offset  70   8  print frame y
//   offset  78   8  print scale
//   offset  86   4  camera index (the stored view shown, 0 to 6)
//   offset  90  72  camera (PhotoBase)
//   offset 162  24  work-plane origin
//   offset 186  24  work-plane normal
//   offset 210   4  command number of the active tool, 0 for none
//   offset 214   4  L, the size of the settings records
//   offset 218   L  the settings records (PreferenceDoc::WriteParam)
// The earlier versions hold a prefix: 'PRM2' up to the background colour (13 bytes), 'PRM3' up
// to the box switch (62), 'PRM4' up to the print scale (86), 'PRM5' up to the work-plane normal
// (210), 'PRM6' up to the tool (214); 'PRM7' is laid out as 'PRM8'. A reader leaves the
// parameters past its prefix as they were.
//
// In the base the display box is kept as its reference points (minimum, maximum), its switch as
// the clip-box switch and the tool as the document value.

#include "foundation/FourCC.h"

#include <cstdint>

class BaseDD;
class PreferenceDoc;
class TDessin;
class TKorFile;

// The size of the payload before the settings records.
constexpr int32_t kTailleAnnexParam = 218;

// The payload size of each version ('PRM2' to 'PRM6'); for 7 and 8 the part before the settings.
int32_t TailleAnnexParam(int version);

// The view's state into the base: the camera index, a camera made of the projection plane's
// origin (target), the observer point, the scale pair and the view centre, and the work plane,
// all from the drawing (through the drawing services); the tool's command number (0 for none).
// Without a drawing only the tool is set.
void SetAnnexparam(BaseDD& base, TDessin* dessin, int32_t commandeOutil);

// Adds the 'PRM8' payload size: 218 and the settings' size (none without settings).
void DoNeedDiskSpaceAnnexParam(const PreferenceDoc* prefs, int32_t& size);
// Writes the 'PRM8' payload (L = 0 without settings); once the unit index is written, the base's
// length unit becomes the shared display unit of lengths. Answers the codes combined.
OSErr WriteAnnexParam(BaseDD& base, const PreferenceDoc* prefs, TKorFile* file);

// Reads the payload of a version (2 to 8) into the base. The colours go through
// TKorFile::ReadColor (palette numbers in files of colour level 2 or lower), the print frame and
// scale become new editable values of the numbers read. The base changes only when every field
// read. For versions 7 and 8 the settings records are passed over: *reglages (when given)
// receives their position when L equals attendu (the size of the settings the document holds),
// else -1. Liste::kErrChunk for a negative L.
OSErr LireAnnexParam(BaseDD& base, TKorFile* file, int version, int32_t attendu, int32_t* reglages);

// The readers of each version, the settings records of version 7 read into prefs when their
// size is that of prefs' records (passed over otherwise, and the settings kept).
OSErr ReadAnnexParam2(BaseDD& base, TKorFile* file);
OSErr ReadAnnexParam3(BaseDD& base, TKorFile* file);
OSErr ReadAnnexParam4(BaseDD& base, TKorFile* file);
OSErr ReadAnnexParam5(BaseDD& base, TKorFile* file);
OSErr ReadAnnexParam6(BaseDD& base, TKorFile* file);
OSErr ReadAnnexParam7(BaseDD& base, TKorFile* file, PreferenceDoc* prefs);

// The settings records at a position of the file read into prefs (all or nothing); the stream
// is left after them. The code of PreferenceDoc::ReadParam or of the move.
OSErr LireReglages(PreferenceDoc& prefs, TKorFile* file, int32_t position, int32_t taille);
