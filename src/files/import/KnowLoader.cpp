#include "files/import/KnowLoader.h"

#include "foundation/TKorFile.h"

#include <new>

const uint32_t gPtSize[5] = {0, 0, 12, 24, 0};

KnowLoader::KnowLoader() {
    fTransform.Identite();
    fIdentite = fTransform.IsIdentite();
    fCalquesUtilises.SetOFF(DFlagDouble::kAllFlags);
}

KnowLoader::~KnowLoader() = default;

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

void KnowLoader::ResetCounters() {
    fCompteurEnt = 10;
    fTotalPt = 0;
    fFenetreFin = 0;
    fCurEnt = nullptr;
}

OSErr KnowLoader::EntBufAlloc(uint32_t entityBytes, uint32_t /*entityStep*/, DataKind kind,
                              uint32_t pointCount, uint32_t /*pointStep*/) {
    if (pointCount == 0) return 0;
    if (kind < 0 || kind > 4) return kErrLoaderRien;
    try {
        fEntites.clear();
        fEntites.reserve(entityBytes / gCanSize[kCanLigne] + 1);
        fPoints.clear();
        fPoints.reserve(pointCount);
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

OSErr KnowLoader::AlloueEntitee(XPoint3** points, ObjTyp type, uint32_t n) {
    fCurEnt = nullptr;
    if (points == nullptr || fPtKind != kPtReel || !fStoresCreated) return 0;
    try {
        std::unique_ptr<TCanonique> record = NouveauRecord(type);
        if (record == nullptr) return kErrLoaderVide;
        record->type = type;
        // Points reserved but never validated are given back: the new entity's points follow
        // the validated ones.
        fPoints.resize(std::size_t(fTotalPt));
        fPoints.resize(std::size_t(fTotalPt) + n);
        fEntites.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        return kErrLoaderVide;
    }
    fCurEnt = fEntites.back().get();
    *points = fPoints.data() + fTotalPt;
    return 0;
}

OSErr KnowLoader::ValideCurEnt(uint32_t n) {
    if (fCurEnt == nullptr) return 0;
    fCurEnt->numero = fCompteurEnt;
    fCompteurEnt++;
    fCurEnt->premierPt = fTotalPt;
    fCurEnt->nbPt = n;
    fTotalPt += n;
    fFenetreFin += n;
    if (n > fMaxPt) fMaxPt = n;
    return 0;
}

OSErr KnowLoader::GetPt(const TCanonique* entity, uint32_t first, XPoint3* out, uint32_t n) const {
    if (!fStoresCreated || fPtKind != kPtReel) return kErrLoaderRien;
    if (entity == nullptr || out == nullptr) return kErrLoaderVide;
    const uint64_t index = uint64_t(entity->premierPt) + first;
    const uint64_t fin = uint64_t(entity->premierPt) + entity->nbPt;
    if (index < fPremierPt || index > fTotalPt || (n > 1 && index + n > fTotalPt) ||
        index < entity->premierPt || index >= fin || (n > 1 && index + n > fin))
        return kErrLoaderVide;
    for (uint32_t i = 0; i < n; i++) {
        const uint64_t k = index + i;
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
    if (fFile != nullptr && fFile->IsDataForkOpen() && fStoresCreated && fMaxPt != 0) {
        *result = fMaxPt;
        return 0;
    }
    return kErrLoaderRien;
}

TCanonique* KnowLoader::NextRecord() {
    if (!fEnteteCree || !fStoresCreated || fLecture >= fEntites.size()) return nullptr;
    TCanonique* record = fEntites[fLecture].get();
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
