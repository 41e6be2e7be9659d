#pragma once
// The loader of the earlier 3D format: a building as a list of solids, each an eight-cornered
// prism standing on a quadrilateral, each followed by the openings cut into it. Every number is
// a big-endian 16-bit integer:
//
//   0  version (0 or 1)
//   2  number of solids
//   4  per solid: its record, then one record per opening, chained by the continuation word
//
// A record (42 bytes, words W0 to W20): four corners of four words (x, y, bottom height, top
// height); W16 not 0 when an opening record follows; W18 the layer mask of a solid (bits 4 to
// 11: one clear bit gives layers 1 to 8, anything else layer 9); W19 the solid's colour index in
// its low byte. A solid becomes a block entity, an opening an opening entity on its block's layer.
// A file shorter than its records ends the load with the end-of-file error; the entities
// validated before stay.

#include "files/import/KnowLoader.h"

#include <cstdint>

class LCalque;
class TKorFile;

struct Elem3D58 {
    static constexpr int kNbMots = 21;
    static constexpr int32_t kTaille = 2 * kNbMots;
    int16_t w[kNbMots] = {};

    // Reads 42 bytes and converts them; -1 without a file, else the read error.
    OSErr Read(TKorFile* file);
    // Points k and k + 4 of corner k: (x, y, bottom) and (x, y, top), times the unit factor.
    void Points(double unite, XPoint3 out[8]) const;
    // Layers 1 to 8 from the mask's clear bit, 9 for any other mask.
    uint32_t Calque() const;
};

class Old3DMacLoader : public KnowLoader {
public:
    static constexpr uint32_t kTailleEntete = 4;

    struct Entete {
        int16_t version;
        int16_t nbSolides;
    };

    Old3DMacLoader() = default;
    OSErr IOld3DMacLoader(TKorFile* file);

    // kErrLoaderFormat when the version is not 0 or 1 or the count is negative.
    OSErr ReadInfo() override;
    // Tests the format without disturbing the file: 0, kErrLoaderVide, or a read error.
    OSErr QuickCheck() override;
    OSErr LoadCanonic(LoaderProgress progress) override;
    // Names layers 1 to 9; 1 when the base has no layer list.
    OSErr LoadAnnexeResource(BaseDD* base) override;
    TCanonique* GetFirst(uint32_t& unused) override;
    TCanonique* Goto(uint32_t& unused, uint32_t& numero) override {
        return KnowLoader::Goto(unused, numero);
    }
    TCanonique* GetNext() override;

    Entete* GetEntete() { return reinterpret_cast<Entete*>(fEntete.data()); }
};
