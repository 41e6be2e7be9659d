#pragma once
// The native document file: a file head of eight codes followed by a stream of tagged chunks
// holding the header record of the program that wrote it, the document parameters, the
// database's owned lists and its elements.
//
// File (little-endian, no gaps):
//   offset 0   32  file head (FileHead): 'KF01' ('KFLY' for a page layout), 'KOR1', 'DATA',
//                  '0001', '2000', '0006', '0008', 0
//   offset 32      chunks, each a tag (four-character code as a 32-bit integer), a length (the
//                  bytes that follow the length field) and that many bytes of payload, ended by
//                  the tag 'FINI' alone.
// Chunks in the order they are written (a reader takes any order):
//   'KF01'  148 bytes   header record (FileEntete.h)
//   'PRM8'  218 + L     document parameters (AnnexParam.h); left out while the application
//                       preference "csav" is on
//   'ENV1' 'CUT2' 'ACC1' 'HUI1' 'AC21' 'CAL1' 'STX1' 'SCO1' 'RCAL' 'DLS5' 'HAC1'
//                       the owned lists the database has (work environments, section
//                       definitions, 3D accessory, door-frame and 2D accessory libraries,
//                       layers, text styles, dimension styles, layer settings, saved drawings,
//                       hatch styles), each a list chunk: count, then the records (Liste.h)
//   'DATA'              the elements (BaseDD.h)
//   'FINI'              the end; no length
// Read only (older files): 'PRM1' (the unit index alone) to 'PRM7', 'CUT1' (passed over),
// 'DLS3' and 'DLS4' (older saved drawings).
//
// Reading. Every chunk is framed by its length: a length that is negative or runs past the end
// of the file, or a chunk whose content ends elsewhere than its length says, makes the file
// damaged (kErrChunk) and ends the reading. A tag the reader does not know is passed over by its
// length and reported once (alert 423). Settings records of another size than the document's
// are passed over, and settings that do not read are reported the same way; neither fails the
// reading. A library list chunk is read one library level deeper (BddListe.h: the counts of
// libraries not found), and the documents read on behalf of a document are bounded in depth and
// may not include a document already being read.

#include "foundation/FourCC.h"
#include "foundation/Liste.h"

#include <cstdint>
#include <filesystem>

class BaseDD;
class FileHead;
class KorDocData;
class PreferenceDoc;
class TKorFile;

namespace fichier_kor {

// Chunk tags.
constexpr uint32_t kTagEntete = FourCC("KF01");
constexpr uint32_t kTagParam1 = FourCC("PRM1");
constexpr uint32_t kTagParam2 = FourCC("PRM2");
constexpr uint32_t kTagParam3 = FourCC("PRM3");
constexpr uint32_t kTagParam4 = FourCC("PRM4");
constexpr uint32_t kTagParam5 = FourCC("PRM5");
constexpr uint32_t kTagParam6 = FourCC("PRM6");
constexpr uint32_t kTagParam7 = FourCC("PRM7");
constexpr uint32_t kTagParam = FourCC("PRM8");
constexpr uint32_t kTagEnvironnements = FourCC("ENV1");
constexpr uint32_t kTagCoupesAnciennes = FourCC("CUT1");
constexpr uint32_t kTagCoupes = FourCC("CUT2");
constexpr uint32_t kTagAccessoires = FourCC("ACC1");
constexpr uint32_t kTagHuisseries = FourCC("HUI1");
constexpr uint32_t kTagAccessoires2D = FourCC("AC21");
constexpr uint32_t kTagCalques = FourCC("CAL1");
constexpr uint32_t kTagStylesTexte = FourCC("STX1");
constexpr uint32_t kTagStylesCotation = FourCC("SCO1");
constexpr uint32_t kTagReglagesCalques = FourCC("RCAL");
constexpr uint32_t kTagDessins260300 = FourCC("DLS3");
constexpr uint32_t kTagDessins220405 = FourCC("DLS4");
constexpr uint32_t kTagDessins = FourCC("DLS5");
constexpr uint32_t kTagHachures = FourCC("HAC1");
constexpr uint32_t kTagElements = FourCC("DATA");
constexpr uint32_t kTagFin = FourCC("FINI");

// Error codes besides the stream's (kErrEndOfFile when the file ends before 'FINI').
constexpr OSErr kErrChunk = Liste::kErrChunk; // -1: a chunk's framing or content is damaged
constexpr OSErr kErrPasNatif = -2;            // the file head is not that of a native document
constexpr OSErr kErrImbrication = -3;         // a library too deep, or one already being read
// The general message that reports a chunk passed over or settings not taken.
constexpr int16_t kAlerteChunk = 423;
// The most documents read at once: a document and four levels of libraries below it.
constexpr int kProfondeurMax = 5;

// ---- Writing

// The document's file head (drawing or layout), then WriteKorFile. Answers the codes combined;
// -1 when the document has no database.
OSErr WriteDocument(KorDocData& doc, TKorFile* file);
// Everything after the file head: 'KF01' (format number 3), 'PRM8' unless the application's
// "csav" is on, the lists, 'DATA' and 'FINI', the stream's buffer written out. When every write
// succeeded the base is no longer modified; otherwise it stays modified (a caller whose later
// step fails, such as putting the file in place, marks it modified again). kErrChunk when a
// chunk wrote other than its length.
OSErr WriteKorFile(BaseDD& base, const PreferenceDoc* prefs, TKorFile* file);
// The list chunks of the lists the base has, 'DATA' and 'FINI'.
OSErr WriteListes(BaseDD& base, TKorFile* file);

// The size of what WriteDocument writes, every chunk counted.
void DoNeedDiskSpaceDocument(KorDocData& doc, int32_t& size);
// The size of what WriteKorFile writes.
void DoNeedDiskSpace(BaseDD& base, const PreferenceDoc* prefs, int32_t& size);
// The size of what WriteListes writes.
void DoNeedDiskListesSpace(BaseDD& base, int32_t& size);

// ---- Reading

// The file head at the start of the file, and whether a native reader takes it: read whole and
// compatible with the drawing document's head (a page layout passes too).
bool IsNatif(TKorFile* file, FileHead* head = nullptr);
// The file from its start: kErrPasNatif when the head does not pass, else ReadKorFile.
OSErr ReadDocument(KorDocData& doc, TKorFile* file);
// The chunks after the file head into a new database made for the document; only when every
// chunk up to 'FINI' read does the document take the settings the file holds and then the
// database (KorDocData::RemplacerBase), and only then is alert 423 posted when it is due.
// Otherwise the document is left as it was. The program's header record (gFileEntete) is
// restored whatever the result. kErrImbrication when the file is already being read, or when
// kProfondeurMax documents are.
OSErr ReadKorFile(KorDocData& doc, TKorFile* file);
// The chunk loop into a database, up to and including 'FINI', without the settings records:
// the base's lists and elements as the chunks give them. *alerte (when given) is set when a
// chunk was passed over; *reglages (when given) receives the position of settings records of
// `attendu` bytes, -1 when there are none. The first chunk that fails ends the loop with its
// code.
OSErr ReadListes(BaseDD& base, TKorFile* file, bool* alerte = nullptr, int32_t attendu = -1,
                 int32_t* reglages = nullptr);
// The lists an element's record keeps (a 2D accessory's computed drawing): the chunks up to and
// including 'FINI' within `longueur` bytes from the current position. A chunk that ends past
// them, settings records, or lists that end elsewhere than there make kErrChunk; on any error
// the position is put at the end of the lists. What was read before the error stays in the base.
OSErr ReadListes(BaseDD& base, TKorFile* file, int32_t longueur);

// The length and the record count of the elements' chunk of the native document at `path` (its
// records' room is made for them), found by walking the chunks' heads from the file head on;
// false when the file cannot be read, is not native, a chunk's length does not fit what the
// file has left, or the count does not fit the chunk (a record takes 12 bytes at least).
bool EnteteElements(const std::filesystem::path& path, int32_t* longueur, uint32_t* nombre);
// The user is about to open the file at `path` (chosen in the Open dialog, or named at start-up):
// when it is a native document whose records take a large block, the memory they will take is
// made ready meanwhile (platform::memory::WarmUp), estimated from the elements' chunk (its
// length and 128 bytes a record more, and a sixteenth of the length; twice the length at
// most); the reading gives back what its records leave of it. An empty path (the dialog
// cancelled) gives back what was made ready. Nothing is made ready that would take more than
// half of the free memory.
void AnnoncerOuverture(const std::filesystem::path& path);

// Installs (removes) the files' answers to the elements that keep lists in their records
// (FichierServices) and to a file about to be opened: the application's launch calls it.
void InstallerServices();
void DesinstallerServices();

} // namespace fichier_kor
