#pragma once
// The loader of the earlier 2D drawing format: a 4-byte version (4), a 4-byte data length, then
// the records, everything big-endian. Every record starts with its kind (byte 0), its length
// header included (16-bit, at 2) and its layer less 1 (byte 5); kind 0 sets the line type,
// thickness and colour of the records that follow, kinds 1 to 6 are a line, an arc (or circle),
// a text, a dimension, an accessory and a point list (a hatched outline). A point of the file is
// (v, h) in file units and becomes the model point (h, v, 0) times the unit factor.
//
// The layer names ('STR#' 240) and the saved layer settings ('eCa2') are in the file's
// resources, which this system keeps in the AppleDouble sidecar "._<name>".
//
// Every length and count of a record is checked against the record and the data that remain: a
// record that does not fit ends the load with kErrLoaderEndommage, a file shorter than its data
// length with the file's end-of-file error; the entities read before stay in the stores.

#include "files/import/KnowLoader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LCalque;
class TKorFile;

// A point of the file: vertical, then horizontal.
struct Point2DMac {
    int16_t v = 0;
    int16_t h = 0;
};

class Old2DMacLoader : public KnowLoader {
public:
    static constexpr uint32_t kTailleEntete = 1040;
    static constexpr int32_t kTailleTampon = 1028; // a record's 4-byte header and 1024 bytes
    static constexpr int32_t kVersion = 4;

    // The loader's header block: the file's version and data length, the bytes of records
    // consumed so far, then the record buffer.
    struct Entete {
        int32_t version;
        int32_t longueur;
        int32_t consomme;
        unsigned char tampon[kTailleTampon];
    };
    static_assert(sizeof(Entete) == kTailleEntete);

    // The layer states of a saved setting: 18 enabled, 2 shown, 0 hidden.
    static constexpr unsigned char kEtatActif = 18;
    static constexpr unsigned char kEtatVisible = 2;
    static constexpr unsigned char kEtatCache = 0;

    Old2DMacLoader() = default;
    OSErr IOld2DMacLoader(TKorFile* file);

    // kErrLoaderFormat unless the version is 4 and the data length above 0.
    OSErr ReadInfo() override;
    // Tests the format without disturbing the file: 0, or kErrLoaderVide for another format.
    OSErr QuickCheck() override;
    OSErr LoadCanonic(LoaderProgress progress) override;
    // Names the base's layers and adds the saved layer settings.
    OSErr LoadAnnexeResource(BaseDD* base) override;
    TCanonique* GetFirst(uint32_t& unused) override;
    TCanonique* Goto(uint32_t& unused, uint32_t& numero) override {
        return KnowLoader::Goto(unused, numero);
    }
    TCanonique* GetNext() override;

    // Reads at the file's position: one point (point given), the rest of a text (text given,
    // at most 255 bytes kept, NUL-terminated) or the next record into the record buffer. The
    // rest count is the bytes of the record not read yet. kErrLoaderFin at the end of the data
    // or at a kind above 8.
    OSErr ReadEl2Dent(void** record, int32_t* rest, Point2DMac* point, char* text);
    // 1 without a layer list, else 0.
    OSErr LoadLayerNames(LCalque* layers);

    Entete* GetEntete() { return reinterpret_cast<Entete*>(fEntete.data()); }

private:
    OSErr Lire(void* dst, int32_t n);
    OSErr Sauter(int32_t n);
    OSErr ChargerEnregistrement(const unsigned char* rec, int32_t* rest);

    int32_t fTypeTrait = 0;
    int32_t fEpaisseur = 0;
    uint32_t fCouleur = 0;
};

// Copies an accessory definition of an earlier accessory library (the bytes of an 'ACC1'
// resource: two 16-bit reference sizes, then records of the kinds above) into the file, opened
// for writing, as a drawing of this format: the version, the data length, the records of kinds
// 0, 1, 2, 3, 4 and 6 byte for byte, then two 16-bit zeros. The walk of the records ends at the
// end of the definition or at a length field below 12. kErrLoaderRien (the file then holds the
// version alone) when the records kept make 12 bytes or less; kErrLoaderEndommage, with nothing
// written, when a record's length runs past the definition's end; else the last write's error.
OSErr WriteOutFromACC1(std::string_view definition, TKorFile* file);
