#pragma once
// The base of the loaders of the earlier formats. A loader reads a whole file into canonical
// entities (Canonique.h) and their points; the importer then walks the entities in file order,
// takes each one's points through GetPt and builds an element from it, and finally lets the
// loader add what the file keeps beside its entities (layer names, layer settings).
//
// Calling order: the concrete loader's initialiser (which calls IKnowLoader), ReadInfo,
// LoadCanonic, GetMaxPtCanonic, GetFirst and GetNext until none is left (GetPt for each entity),
// LoadAnnexeResource, destruction.
//
// Error codes (16-bit, 0 for success) shared by the loaders; those of the file pass through.

#include "files/import/Canonique.h"

#include "foundation/DFlag.h"
#include "foundation/FourCC.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPoint3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseDD;
class TKorFile;
class TWindow;

constexpr OSErr kErrLoaderRien = -1; // nothing to do (base operation, missing store)
constexpr OSErr kErrLoaderVide =
    -2; // empty file, failed reservation, point range outside the entity
constexpr OSErr kErrLoaderAbsent = -3;     // point not present in memory
constexpr OSErr kErrLoaderFin = 257;       // end of the data (ends the reading normally)
constexpr OSErr kErrLoaderNonOuvert = 264; // the file's data fork is not open
constexpr OSErr kErrLoaderFormat = 272;    // the file header is not one of the format
constexpr OSErr kErrLoaderEndommage =
    273; // a record's length or count does not fit its record or the data
constexpr OSErr kErrLoaderMemoire = 512; // no memory for a store or block

// Point kinds of the point store.
using DataKind = int32_t;
enum : DataKind { kPtAucun = 0, kPtEntier = 2, kPtReel = 3 };
extern const uint32_t gPtSize[5];

// The progress callback: mode 1, a block of four numbers (current position, total, free memory,
// objects read so far), no counters, the current error, no file name, no window.
using LoaderProgress = void (*)(int16_t mode, uint32_t* block, uint32_t* counters, int16_t err,
                                char* fileName, TWindow* window);

class KnowLoader {
public:
    KnowLoader();
    virtual ~KnowLoader();
    KnowLoader(const KnowLoader&) = delete;
    KnowLoader& operator=(const KnowLoader&) = delete;

    // A cleared header block of the given size; keeps the file (not owned) and clears the
    // used-layer set.
    OSErr IKnowLoader(TKorFile* file, uint32_t headerSize);

    virtual OSErr SetTransform(const TMatrice4* m);
    virtual OSErr GetMaxPtCanonic(uint32_t* result);
    virtual OSErr ReadInfo() { return kErrLoaderRien; }
    virtual OSErr QuickCheck() { return kErrLoaderRien; }
    virtual OSErr LoadCanonic(LoaderProgress) { return kErrLoaderRien; }
    virtual OSErr LoadAnnexeResource(BaseDD*) { return 0; }
    virtual TCanonique* GetFirst(uint32_t& unused);
    virtual TCanonique* Goto(uint32_t& unused, uint32_t& numero);
    virtual TCanonique* GetNext();
    virtual OSErr GetTblEnt(ObjTyp, uint32_t, void*) { return 0; }

    // Prepares the stores: nothing when pointCount is 0. Only the double point kind holds
    // entities (AlloueEntitee).
    OSErr EntBufAlloc(uint32_t entityBytes, uint32_t entityStep, DataKind kind, uint32_t pointCount,
                      uint32_t pointStep);
    // Reserves a new, zero entity record of the type and n zero points, makes it the current
    // entity and gives the address of its points (valid until the next reservation). Answers 0
    // with no current entity when the point kind is not that of doubles or points is null;
    // kErrLoaderVide when the type has no record or the stores cannot grow.
    OSErr AlloueEntitee(XPoint3** points, ObjTyp type, uint32_t n);
    // Completes the current entity with its number, first point and point count n.
    OSErr ValideCurEnt(uint32_t n);
    // Copies n points of the entity, from its point first, transformed.
    OSErr GetPt(const TCanonique* entity, uint32_t first, XPoint3* out, uint32_t n) const;

    // The file's current data position and its data length (0 when the file cannot tell).
    int32_t GetCurFilePosition() const;
    int32_t GetFileLength() const;

    TKorFile* GetFile() const { return fFile; }
    const DFlagDouble& GetUsedLayers() const { return fCalquesUtilises; }
    uint32_t GetPointTotal() const { return fTotalPt; }
    uint32_t GetEntityCount() const { return uint32_t(fEntites.size()); }

protected:
    TCanonique* CurEnt() const { return fCurEnt; }
    // The walk's raw step: the record at the read position (none past the last), moving on.
    TCanonique* NextRecord();
    void RewindWalk() { fLecture = 0; }
    void ResetCounters();

    std::vector<unsigned char> fEntete; // the loader's header block
    bool fEnteteCree = false;
    uint32_t fCompteurEnt = 0; // the number the next validated entity gets
    uint32_t fTotalPt = 0;     // points validated so far
    uint32_t fMaxPt = 0;       // largest point count of a validated entity
    DFlagDouble fCalquesUtilises;
    TKorFile* fFile = nullptr;

private:
    bool fStoresCreated = false;
    std::vector<std::unique_ptr<TCanonique>> fEntites;
    std::size_t fLecture = 0; // read position of the walk
    std::vector<XPoint3> fPoints;
    DataKind fPtKind = kPtAucun;
    uint32_t fPtSize = 0;
    TMatrice4 fTransform;
    bool fIdentite = true;
    uint32_t fPremierPt = 0; // first point kept (always 0)
    uint32_t fFenetreDebut = 0;
    uint32_t fFenetreFin = 0;
    TCanonique* fCurEnt = nullptr;
};
