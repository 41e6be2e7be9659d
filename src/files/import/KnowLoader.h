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

#include "platform/files/ResourceFork.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseDD;
class LCalque;
class TKorFile;
class TWindow;

constexpr OSErr kErrLoaderRien = -1;       // nothing to do (base operation, missing store)
constexpr OSErr kErrLoaderVide = -2;       // empty file, failed reservation, range outside
constexpr OSErr kErrLoaderAbsent = -3;     // point not present in memory
constexpr OSErr kErrLoaderFin = 257;       // end of the data (ends the reading normally)
constexpr OSErr kErrLoaderNonOuvert = 264; // the file's data fork is not open
constexpr OSErr kErrLoaderFormat = 272;    // the file header is not one of the format
constexpr OSErr kErrLoaderEndommage = 273; // a length or count does not fit its record or data
constexpr OSErr kErrLoaderMemoire = 512;   // no memory for a store or block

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

    // Prepares the stores: nothing when pointCount is 0. The sizes guide the first reservation
    // only (bounded, since they come from a file's head); the stores grow as needed. Only the
    // double point kind holds entities (AlloueEntitee), so the store keeps double points.
    OSErr EntBufAlloc(uint32_t entityBytes, uint32_t entityStep, DataKind kind, uint32_t pointCount,
                      uint32_t pointStep);
    // Reserves a new, zero entity record of the type and n zero points, makes it the current
    // entity and gives the address of its points (valid until the next reservation). The record
    // joins the entity store when it is validated; one never validated is dropped by the next
    // reservation or with the loader. Answers 0 with no current entity when the point kind is
    // not that of doubles or points is null; kErrLoaderVide when the type has no record or the
    // stores cannot grow.
    OSErr AlloueEntitee(XPoint3** points, ObjTyp type, uint32_t n);
    // Completes the current entity with its number, first point and point count n.
    OSErr ValideCurEnt(uint32_t n);
    // Copies n points of the entity, from its point first, transformed: kErrLoaderRien without
    // a point store, kErrLoaderVide when the range leaves the entity or the validated points,
    // kErrLoaderAbsent when a point is not present (copying stops there).
    OSErr GetPt(const TCanonique* entity, uint32_t first, XPoint3* out, uint32_t n) const;

    // The file's current data position and its data length (0 when the file cannot tell).
    int32_t GetCurFilePosition() const;
    int32_t GetFileLength() const;

    // The unit factor: model units per file unit (1000 times the import ratio of the
    // preferences; 1000 when that is 0), computed by LoadCanonic unless one is imposed.
    double GetFacteurUnite() const { return fUnite; }
    void SetFacteurUnite(double f) { fUniteImposee = f; }
    // Where the load's log lines go (the importer's "KorImport.txt"); none by default.
    void SetJournal(std::string* journal) { fJournal = journal; }
    uint32_t GetObjetsLus() const { return fObjetsLus; }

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
    void CalculerUnite();
    // The start of ReadInfo: resets the counters and reads the n bytes of the file's head at
    // the current position; kErrLoaderFormat when the file is shorter.
    OSErr LireTete(void* head, int32_t n);
    // Runs test on the file, opened for reading when it is not open (and closed again after),
    // else with its position kept: test's error, else that of restoring.
    OSErr TesterSansDeranger(const std::function<OSErr()>& test);
    // Calls the progress callback, when one is given, with mode 1 and the block (position,
    // total, free memory, objects read): always when asked, else only after an error or when
    // more than a second (60 ticks) passed since the last call.
    void Signaler(LoaderProgress progress, uint32_t position, uint32_t total, OSErr err,
                  bool always);
    // The log lines at the end of a load.
    void Journaliser(OSErr err, int32_t position);
    // Reads the file's resources from its sidecar once: 0, or the error of the sidecar (none,
    // damaged, without a resource fork). Fills fNomsCalques from 'STR#' 240.
    OSErr LireRessources();
    // Names layers 1 to haut of the list: item i of 'STR#' 240 (for i up to maxItem) when the
    // layer is used, else for a used layer the prefix followed by i - 1, else the empty name.
    // The list gains the layers it lacks. Nothing happens without resources.
    void NommerCalques(LCalque* layers, uint32_t haut, uint32_t maxItem, const char* prefixe);

    std::vector<unsigned char> fEntete; // the loader's header block
    bool fEnteteCree = false;
    uint32_t fCompteurEnt = 0; // the number the next validated entity gets
    uint32_t fTotalPt = 0;     // points validated so far
    uint32_t fMaxPt = 0;       // largest point count of a validated entity
    DFlagDouble fCalquesUtilises;
    TKorFile* fFile = nullptr;
    double fUnite = 1000;
    double fUniteImposee = 0;
    std::string* fJournal = nullptr;
    uint32_t fObjetsLus = 0;
    platform::files::ResourceFork fRessources;
    std::vector<std::string> fNomsCalques; // 'STR#' 240, from item 1
    bool fAvecNoms = false;                // the file has 'STR#' 240

private:
    uint32_t fDernierSignal = 0;
    bool fRessourcesLues = false;
    OSErr fRessourcesErr = 0;
    bool fStoresCreated = false;
    std::vector<std::unique_ptr<TCanonique>> fEntites; // validated entities
    std::unique_ptr<TCanonique> fEnAttente;            // reserved, not validated yet
    std::size_t fLecture = 0;                          // read position of the walk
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

// What the document's reading calls for a file that is not a native document: opens it, checks
// the format and loads its entities. kErrLoaderFormat, with no loader, when the file is not of
// the format; otherwise the error of the load (the loader then holds what was read before it).
// The reading owns the file, open, until it goes away.
struct AncienLecture {
    std::unique_ptr<TKorFile> fichier;
    std::unique_ptr<KnowLoader> loader;
    ~AncienLecture();
};
// The shared road: init is the concrete loader's initialiser, called with the opened file.
OSErr LireAncien(const std::filesystem::path& path, AncienLecture* out, std::string* journal,
                 double facteurUnite, std::unique_ptr<KnowLoader> loader,
                 const std::function<OSErr(TKorFile*)>& init);
OSErr LireAncien2D(const std::filesystem::path& path, AncienLecture* out,
                   std::string* journal = nullptr, double facteurUnite = 0);
OSErr LireAncien3D(const std::filesystem::path& path, AncienLecture* out,
                   std::string* journal = nullptr, double facteurUnite = 0);
