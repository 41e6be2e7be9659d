/*
 * Gives the loaders of the earlier formats their common base: the file's head, a store of records,
 * a store of points and a walk over them. A loader reads its head, calls EntBufAlloc, then for
 * each entity reserves a record and points with AlloueEntitee and makes them final with
 * ValideCurEnt. The reader then takes records with GetFirst and GetNext and their points with
 * GetPt, which applies a pending transform. LireAncien runs the sequence on a path and hands over
 * the open file with its loader.
 */
#include "files/import/KnowLoader.h"

#include "foundation/TKorFile.h"
#include "model/settings/ImportParam.h"
#include "model/lists/LCalque.h"
#include "model/settings/PreferenceApp.h"

#include "platform/events/Clock.h"
#include "platform/files/AppleDouble.h"
#include "platform/memory/Memory.h"

#include <cstdio>
#include <new>

// Indexed by DataKind; EntBufAlloc refuses a kind outside 0 to 4 before it reads the table.
const uint32_t gPtSize[5] = {0, 0, 12, 24, 0};

namespace {

constexpr uint32_t gAffProgDelay = 60; // ticks between two progress calls
constexpr int32_t kTypeResSTR = FourCC("STR#");
constexpr int16_t kIdNomsCalques = 240;

} // namespace

KnowLoader::KnowLoader() {
    fTransform.Identite();
    fIdentite = fTransform.IsIdentite();
    fCalquesUtilises.SetOFF(DFlagDouble::kAllFlags);
}

KnowLoader::~KnowLoader() = default;

// Must succeed before the other calls: fEnteteCree is set only once the head's buffer exists, and
// reading the head or walking the records is refused without it.
OSErr KnowLoader::IKnowLoader(TKorFile* file, uint32_t headerSize) {
    fFile = file;
    fCalquesUtilises = DFlagDouble();
    fCalquesUtilises.SetOFF(DFlagDouble::kAllFlags);
    try {
        fEntete.assign(headerSize, 0);
    } catch (const std::bad_alloc&) {
        return kErrLoaderMemoire;
    }
    fEnteteCree = true;
    return 0;
}

// Returns the counters to the start of a load; LireTete calls it first, so reading the head again
// restarts the numbering.
void KnowLoader::ResetCounters() {
    fCompteurEnt = 10;
    fTotalPt = 0;
    fFenetreFin = 0;
    fCurEnt = nullptr;
    fDernierSignal = platform::events::Ticks();
}

OSErr KnowLoader::LireTete(void* head, int32_t n) {
    ResetCounters();
    if (!fEnteteCree || fFile == nullptr) return kErrLoaderRien;
    if (!fFile->IsDataForkOpen()) return kErrLoaderNonOuvert;
    OSErr err = fFile->Read(head, &n);
    // A file that ends inside its head is not of this format, so the end of file is told as a
    // format error.
    return err == kErrEndOfFile ? kErrLoaderFormat : err;
}

// Runs a test that may move the read mark, then puts the file back as it was: an open one returns
// to its position, a closed one is opened for the test and closed again.
OSErr KnowLoader::TesterSansDeranger(const std::function<OSErr()>& test) {
    if (!fEnteteCree || fFile == nullptr) return kErrLoaderRien;
    const bool ouvert = fFile->IsDataForkOpen();
    int32_t position = 0;
    OSErr err = platform::files::kErrParam;
    if (ouvert) {
        err = fFile->GetDataMark(position);
    } else {
        err = fFile->OpenDataFork(platform::files::kPermRead);
    }
    if (err != 0) return err;
    err = test();
    OSErr fin = 0;
    if (ouvert) {
        fin = fFile->SetDataMark(position, platform::files::kFromStart);
    } else {
        fin = fFile->CloseDataFork();
    }
    // The test's own error comes before a failure to restore the file.
    return err != 0 ? err : fin;
}

// Zero means not set: an imposed unit wins, then 1000 times the ratio of the import settings, then
// 1000. A ratio of 0.5 gives 500.
void KnowLoader::CalculerUnite() {
    fUnite = fUniteImposee;
    if (fUnite == 0 && gPref != nullptr && gPref->GetImportParam() != nullptr)
        fUnite = 1000.0 * gPref->GetImportParam()->fRapport.Get();
    if (fUnite == 0) fUnite = 1000;
}

void KnowLoader::Signaler(LoaderProgress progress, uint32_t position, uint32_t total, OSErr err,
                          bool always) {
    if (progress == nullptr) return;
    // Calls are spaced out to keep progress cheap; an error or a forced call gets through
    // regardless of the delay.
    if (!always && err == 0 && platform::events::Ticks() - fDernierSignal <= gAffProgDelay) return;
    // The progress block has 32-bit slots, so a larger amount of free memory is told as UINT32_MAX
    // instead of wrapping.
    const uint64_t libre = platform::memory::FreeMemory();
    uint32_t bloc[4] = {position, total, libre > UINT32_MAX ? UINT32_MAX : uint32_t(libre),
                        fObjetsLus};
    progress(1, bloc, nullptr, err, nullptr, nullptr);
    fDernierSignal = platform::events::Ticks();
}

void KnowLoader::Journaliser(OSErr err, int32_t position) {
    if (fJournal == nullptr) return;
    char ligne[96];
    if (err != 0) {
        std::snprintf(ligne, sizeof ligne, "Loading error : %d at position %ld\n", int(err),
                      long(position));
        *fJournal += ligne;
    }
    std::snprintf(ligne, sizeof ligne, "Read Objects : \t\t%ld\n", long(fObjetsLus));
    *fJournal += ligne;
}

OSErr KnowLoader::LireRessources() {
    // The first outcome is kept, failure included, so the sidecar is read at most once per loader.
    if (fRessourcesLues) return fRessourcesErr;
    fRessourcesLues = true;
    platform::files::AppleDouble sidecar;
    fRessourcesErr = fFile == nullptr ? kErrLoaderRien
                                      : platform::files::ReadSidecar(fFile->GetPath(), &sidecar);
    if (fRessourcesErr == 0 && !sidecar.hasResourceFork)
        fRessourcesErr = platform::files::kErrResourceNotFound;
    if (fRessourcesErr != 0) return fRessourcesErr;
    fRessources = std::move(sidecar.resources);
    if (const auto* noms = fRessources.Find(kTypeResSTR, kIdNomsCalques)) {
        // A string list: its count, then length-prefixed strings; a list cut short keeps the
        // strings it holds whole.
        fAvecNoms = true;
        const std::string& d = noms->data;
        if (d.size() >= 2) {
            // The count is a signed 16-bit number: a negative one leaves the list empty.
            const int32_t n = int16_t(uint16_t(uint8_t(d[0]) << 8 | uint8_t(d[1])));
            std::size_t pos = 2;
            for (int32_t i = 0; i < n && pos < d.size(); i++) {
                // One length byte, then the characters: with length 3 at position 2, the name is
                // taken from positions 3 to 5 and the next length is at 6.
                const std::size_t len = static_cast<unsigned char>(d[pos]);
                if (pos + 1 + len > d.size()) break;
                fNomsCalques.push_back(d.substr(pos + 1, len));
                pos += 1 + len;
            }
        }
    }
    return 0;
}

// Names layers 1 to haut, creating those the list lacks. A layer in use takes its name from the
// file, or else the prefix and its number less one: layer 3 with the prefix "L" becomes "L2". A
// layer not in use gets an empty name.
void KnowLoader::NommerCalques(LCalque* layers, uint32_t haut, uint32_t maxItem,
                               const char* prefixe) {
    if (layers == nullptr || LireRessources() != 0) return;
    bool nomme = false;
    for (uint32_t i = 1; i <= haut; i++) {
        auto* layer = layers->GetElement<ECalque>(i);
        if (layer == nullptr) {
            while (layers->GetNbElem() < i)
                if (layers->AddECalque("") == 0) break;
            layer = layers->GetElement<ECalque>(i);
            if (layer == nullptr) continue;
        }
        std::string nom;
        if (fCalquesUtilises.IsOn(i)) {
            if (fAvecNoms && i <= maxItem && i <= fNomsCalques.size()) nom = fNomsCalques[i - 1];
            if (nom.empty()) nom = prefixe + std::to_string(i - 1);
        }
        layer->SetName(nom);
        nomme = true;
    }
    if (nomme) layers->Unlock();
}

OSErr KnowLoader::EntBufAlloc(uint32_t entityBytes, uint32_t /*entityStep*/, DataKind kind,
                              uint32_t pointCount, uint32_t /*pointStep*/) {
    // Without points the stores are not created, and the walk then yields nothing.
    if (pointCount == 0) return 0;
    if (kind < 0 || kind > 4) return kErrLoaderRien;
    // The sizes come from the file's head: they only guide the first reservation, held within
    // a bound, and the stores grow as entities come.
    constexpr uint32_t kReserveMax = 65536;
    // Estimates the number of entities as if the bytes held only line records; a wrong guess costs
    // only a later growth.
    const uint32_t entites = entityBytes / gCanSize[kCanLigne] + 1;
    try {
        fEntites.clear();
        fEntites.reserve(entites < kReserveMax ? entites : kReserveMax);
        fPoints.clear();
        fPoints.reserve(pointCount < kReserveMax ? pointCount : kReserveMax);
    } catch (const std::bad_alloc&) {
        return kErrLoaderMemoire;
    }
    fLecture = 0;
    fStoresCreated = true;
    fPtKind = kind;
    fPtSize = gPtSize[kind];
    return 0;
}

namespace {

// Makes the record class that fits the type, with its fields at their defaults; an unknown type
// gives null, which AlloueEntitee turns into kErrLoaderVide.
std::unique_ptr<TCanonique> NouveauRecord(ObjTyp type) {
    switch (type) {
    case kCanBloc:
    case kCanOuverture:
        return std::make_unique<TCanBloc>();
    case kCanReserve3:
    case kCanReserve11:
    case kCanReserve12:
        return std::make_unique<TCanonique>();
    case kCanLigne:
        return std::make_unique<TCanLigne>();
    case kCanCercle:
    case kCanArc:
        return std::make_unique<TCanCercle>();
    case kCanTexte:
        return std::make_unique<TCanTexte>();
    case kCanCotation:
        return std::make_unique<TCanCotation>();
    case kCanAccessoire:
        return std::make_unique<TCanAccessory>();
    case kCanContour:
        return std::make_unique<TCanContour>();
    default:
        return nullptr;
    }
}

} // namespace

// Reserves a record and n points for the loader to fill. It can answer 0 without reserving
// anything, when the stores are not ready or hold another kind of point; fCurEnt is then null. The
// address given in points holds only until the next reservation, which may move the store.
OSErr KnowLoader::AlloueEntitee(XPoint3** points, ObjTyp type, uint32_t n) {
    fCurEnt = nullptr;
    fEnAttente.reset(); // an entity reserved but never validated is dropped
    if (points == nullptr || fPtKind != kPtReel || !fStoresCreated) return 0;
    std::unique_ptr<TCanonique> record;
    try {
        record = NouveauRecord(type);
        if (record == nullptr) return kErrLoaderVide;
        record->type = type;
        // Points reserved but never validated are given back: the new entity's points follow
        // the validated ones.
        fPoints.resize(std::size_t(fTotalPt));
        fPoints.resize(std::size_t(fTotalPt) + n);
        // The room is made here, where running out of memory can be reported, so that ValideCurEnt
        // can append without allocating. A full store of 100 records grows to 216.
        if (fEntites.size() == fEntites.capacity()) fEntites.reserve(2 * fEntites.size() + 16);
    } catch (const std::bad_alloc&) {
        return kErrLoaderVide;
    }
    fEnAttente = std::move(record);
    fCurEnt = fEnAttente.get();
    *points = fPoints.data() + fTotalPt;
    return 0;
}

// Makes the reserved entity final. n may be smaller than the count reserved: with 10 reserved and
// 7 validated, the next entity's points start right after the seventh.
OSErr KnowLoader::ValideCurEnt(uint32_t n) {
    if (fCurEnt == nullptr) return 0;
    if (fEnAttente != nullptr) fEntites.push_back(std::move(fEnAttente)); // room reserved
    fCurEnt->numero = fCompteurEnt;
    fCompteurEnt++;
    fCurEnt->premierPt = fTotalPt;
    fCurEnt->nbPt = n;
    fTotalPt += n;
    fFenetreFin += n;
    // The largest count gives the importer the size of its scratch array.
    if (n > fMaxPt) fMaxPt = n;
    return 0;
}

OSErr KnowLoader::GetPt(const TCanonique* entity, uint32_t first, XPoint3* out, uint32_t n) const {
    if (!fStoresCreated || fPtKind != kPtReel) return kErrLoaderRien;
    if (entity == nullptr || out == nullptr) return kErrLoaderVide;
    // Sums are made in 64 bits so that a large offset cannot wrap past the tests. For 8 points
    // starting at 20, two from offset 6 end at 28 and pass; three would end at 29 and are refused.
    const uint64_t index = uint64_t(entity->premierPt) + first;
    const uint64_t fin = uint64_t(entity->premierPt) + entity->nbPt;
    if (index < fPremierPt || index > fTotalPt || (n > 1 && index + n > fTotalPt) ||
        index < entity->premierPt || index >= fin || (n > 1 && index + n > fin))
        return kErrLoaderVide;
    for (uint32_t i = 0; i < n; i++) {
        const uint64_t k = index + i;
        // A point inside the entity can still lie outside the window held in memory, which is a
        // separate error; the points before it have already been copied to out.
        if (k < fFenetreDebut || k >= fFenetreFin || k >= fPoints.size()) return kErrLoaderAbsent;
        out[i] = fPoints[std::size_t(k)];
        if (!fIdentite) out[i] = fTransform.Transforme(out[i]);
    }
    return 0;
}

OSErr KnowLoader::SetTransform(const TMatrice4* m) {
    if (m == nullptr) return kErrLoaderRien;
    fTransform = *m;
    fIdentite = fTransform.IsIdentite();
    if (fIdentite) return 0;
    // When the window covers all the points, the matrix is applied once to the store and then
    // reset to identity, otherwise GetPt would apply it a second time. In other cases it stays
    // pending for GetPt.
    if (fFenetreDebut == fPremierPt && fFenetreFin == fTotalPt) {
        const uint32_t n = fTotalPt < fPoints.size() ? fTotalPt : uint32_t(fPoints.size());
        if (fPtKind == kPtReel && n > 0) fTransform.Transforme(fPoints.data(), int32_t(n));
        fTransform.Identite();
        fIdentite = fTransform.IsIdentite();
    }
    return 0;
}

OSErr KnowLoader::GetMaxPtCanonic(uint32_t* result) {
    if (result == nullptr) return kErrLoaderRien;
    *result = 0;
    // The file must still be open, and a load that validated no point is answered as an error.
    if (fFile != nullptr && fFile->IsDataForkOpen() && fStoresCreated && fMaxPt != 0) {
        *result = fMaxPt;
        return 0;
    }
    return kErrLoaderRien;
}

TCanonique* KnowLoader::NextRecord() {
    if (!fEnteteCree || !fStoresCreated || fLecture >= fEntites.size()) return nullptr;
    TCanonique* record = fEntites[fLecture].get();
    // A record of another type ends the walk without moving past it, so further calls also give
    // null.
    if (record->type < 1 || record->type > 12) return nullptr;
    fLecture++;
    return record;
}

TCanonique* KnowLoader::GetFirst(uint32_t&) {
    if (!fStoresCreated) return nullptr;
    RewindWalk();
    return GetNext();
}

TCanonique* KnowLoader::GetNext() {
    return NextRecord();
}

// Searches from the first record and moves the shared walk: after a hit, GetNext gives the entity
// that follows.
TCanonique* KnowLoader::Goto(uint32_t& unused, uint32_t& numero) {
    for (TCanonique* e = GetFirst(unused); e != nullptr; e = GetNext())
        if (e->numero == numero) return e;
    return nullptr;
}

int32_t KnowLoader::GetCurFilePosition() const {
    int32_t mark = 0;
    if (fFile == nullptr || fFile->GetDataMark(mark) != 0) return 0;
    return mark;
}

int32_t KnowLoader::GetFileLength() const {
    int32_t length = 0;
    if (fFile == nullptr || fFile->GetDataLength(length) != 0) return 0;
    return length;
}

// ---- Entry points of the document's reading

AncienLecture::~AncienLecture() {
    // The loader goes first because it works on the file through a plain pointer.
    loader.reset();
    if (fichier != nullptr && fichier->IsDataForkOpen()) fichier->CloseDataFork();
}

OSErr LireAncien(const std::filesystem::path& path, AncienLecture* out, std::string* journal,
                 double facteurUnite, std::unique_ptr<KnowLoader> loader,
                 const std::function<OSErr(TKorFile*)>& init) {
    if (out == nullptr || loader == nullptr) return kErrLoaderRien;
    auto fichier = std::make_unique<TKorFile>(0, 0);
    fichier->Specify(path);
    if (OSErr err = fichier->OpenDataFork(platform::files::kPermRead)) return err;
    // init ties the loader to the open file, so it must come before ReadInfo. If either fails, out
    // is left as it was.
    OSErr err = init(fichier.get());
    if (err == 0) err = loader->ReadInfo();
    if (err != 0) return err;
    loader->SetJournal(journal);
    loader->SetFacteurUnite(facteurUnite);
    err = loader->LoadCanonic(nullptr);
    // Handed over even when LoadCanonic failed, so the caller must look at the error and not at
    // out. The file stays open, as GetMaxPtCanonic requires, until AncienLecture is destroyed.
    out->fichier = std::move(fichier);
    out->loader = std::move(loader);
    return err;
}
