/*
 * Reads a file of solids into block and opening entities held by the KnowLoader stores. ReadInfo
 * puts the version and the count in the header block, and LoadCanonic loops on that count, so
 * ReadInfo has to come first. Elem3D58 holds one record at a time and derives its points and
 * layer. LoadCanonic marks the layers it meets in fCalquesUtilises, which LoadAnnexeResource reads
 * afterwards to find the highest one to name.
 */
#include "files/import/Old3DMacLoader.h"

#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"

#include <new>

namespace {

constexpr uint32_t kCalqueAutre = 9;

} // namespace

OSErr Elem3D58::Read(TKorFile* file) {
    if (file == nullptr) return kErrLoaderRien;
    int32_t n = kTaille;
    OSErr err = file->Read(w, &n);
    if (err != 0) return err;
    TKorFile::FromMAC(w, kNbMots);
    return 0;
}

// Corner k takes words 4k to 4k + 3. With words 4 to 7 holding 100, 200, 0, 300 and a factor of
// 0.5, out[1] is (50, 100, 0) and out[5] is (50, 100, 150).
void Elem3D58::Points(double unite, XPoint3 out[8]) const {
    for (int k = 0; k < 4; k++) {
        const double x = double(w[4 * k]) * unite;
        const double y = double(w[4 * k + 1]) * unite;
        out[k] = XPoint3(x, y, double(w[4 * k + 2]) * unite);
        out[k + 4] = XPoint3(x, y, double(w[4 * k + 3]) * unite);
    }
}

uint32_t Elem3D58::Calque() const {
    // W18 = 0x0FB0 gives 0xFB, whose one clear bit is bit 2, so layer 3. 0xFF, or a mask with two
    // clear bits, matches no turn of the loop.
    const unsigned masque = (uint16_t(w[18]) >> 4) & 0xFF;
    for (uint32_t i = 0; i < 8; i++)
        if (masque == (0xFFu & ~(1u << i))) return i + 1;
    return kCalqueAutre;
}

OSErr Old3DMacLoader::IOld3DMacLoader(TKorFile* file) {
    OSErr err = IKnowLoader(file, kTailleEntete);
    if (err != 0) return err;
    ::new (fEntete.data()) Entete{-1, -1};
    return 0;
}

// The values are stored before they are checked. A count of 0 passes here and is refused by
// LoadCanonic with kErrLoaderVide.
OSErr Old3DMacLoader::ReadInfo() {
    int16_t v[2] = {0, 0};
    if (OSErr err = LireTete(v, 4)) return err;
    TKorFile::FromMAC(v, 2);
    GetEntete()->version = v[0];
    GetEntete()->nbSolides = v[1];
    if (v[0] < 0 || v[0] > 1 || v[1] < 0) return kErrLoaderFormat;
    return 0;
}

OSErr Old3DMacLoader::QuickCheck() {
    return TesterSansDeranger([this]() -> OSErr {
        int16_t v[2] = {0, 0};
        int32_t n = 4;
        if (fFile->SetDataMark(0, platform::files::kFromStart) != 0 || fFile->Read(v, &n) != 0)
            return kErrLoaderVide;
        TKorFile::FromMAC(v, 2);
        if ((v[0] != 0 && v[0] != 1) || v[1] <= 0) return kErrLoaderVide;
        // With a count of at least 1 a first record must follow, so reading it whole is part of
        // the test; its read error is returned as it is.
        Elem3D58 rec;
        return rec.Read(fFile);
    });
}

OSErr Old3DMacLoader::LoadCanonic(LoaderProgress progress) {
    if (!fEnteteCree || fFile == nullptr || !fFile->IsDataForkOpen()) return kErrLoaderNonOuvert;
    if (OSErr err = fFile->SetDataMark(4, platform::files::kFromStart)) return err;
    const int16_t nbSolides = GetEntete()->nbSolides;
    if (nbSolides <= 0) return kErrLoaderVide;
    ResetCounters();
    fMaxPt = 0;
    CalculerUnite();
    OSErr err = EntBufAlloc(28000, 2800, kPtReel, 1000, 100);
    if (err != 0) return err;
    fObjetsLus = 0;
    const uint32_t longueur = uint32_t(GetFileLength());

    for (int16_t s = 0; s < nbSolides && err == 0; s++) {
        XPoint3* pts = nullptr;
        Elem3D58 rec;
        // The entity is allocated before its record is read and validated only once filled, so a
        // failed read leaves it out of the validated ones.
        if ((err = AlloueEntitee(&pts, kCanBloc, 8)) == 0 && CurEnt() == nullptr)
            err = kErrLoaderVide;
        if (err == 0) err = rec.Read(fFile);
        if (err == 0) {
            rec.Points(fUnite, pts);
            auto* bloc = static_cast<TCanBloc*>(CurEnt());
            bloc->nbOuvertures = 0;
            bloc->couleur = int16_t(uint16_t(rec.w[19]) & 0xFF);
            bloc->calque = rec.Calque();
            fCalquesUtilises.SetON(bloc->calque);
            fObjetsLus++;
            ValideCurEnt(8);
            // The block keeps its address while the store grows: its openings are counted on it.
            while (rec.w[16] != 0 && err == 0) {
                // rec is reused for each opening, so its W16 now tells whether another one
                // follows, and the layer has to come from bloc. A solid and a first opening with
                // W16 = 1, then an opening with W16 = 0, give nbOuvertures = 2.
                if ((err = AlloueEntitee(&pts, kCanOuverture, 8)) == 0 && CurEnt() == nullptr)
                    err = kErrLoaderVide;
                if (err == 0) err = rec.Read(fFile);
                if (err != 0) break;
                rec.Points(fUnite, pts);
                fObjetsLus++;
                CurEnt()->calque = bloc->calque;
                bloc->nbOuvertures++;
                ValideCurEnt(8);
            }
        }
        Signaler(progress, uint32_t(GetCurFilePosition()), longueur, err, false);
    }
    Signaler(progress, uint32_t(GetCurFilePosition()), longueur, err, true);
    Journaliser(err, GetCurFilePosition());
    return err;
}

OSErr Old3DMacLoader::LoadAnnexeResource(BaseDD* base) {
    LCalque* layers = base != nullptr ? base->GetListeCalque() : nullptr;
    if (layers == nullptr) return 1;
    uint32_t haut = 0;
    // Scans down from layer 9 and stops at the first one used: layers 1 and 3 give haut = 3, no
    // layer used gives 0.
    for (uint32_t i = kCalqueAutre; i >= 1 && haut == 0; i--)
        if (fCalquesUtilises.IsOn(i)) haut = i;
    NommerCalques(layers, haut, 8, "3D_");
    return 0;
}

TCanonique* Old3DMacLoader::GetFirst(uint32_t& unused) {
    TCanonique* e = KnowLoader::GetFirst(unused);
    return e != nullptr && e->type == kCanBloc ? e : nullptr;
}

TCanonique* Old3DMacLoader::GetNext() {
    TCanonique* e = NextRecord();
    return e != nullptr && (e->type == kCanBloc || e->type == kCanOuverture) ? e : nullptr;
}

OSErr LireAncien3D(const std::filesystem::path& path, AncienLecture* out, std::string* journal,
                   double facteurUnite) {
    auto loader = std::make_unique<Old3DMacLoader>();
    // The raw pointer is taken before the loader is moved away, because the lambda needs the
    // concrete type to call IOld3DMacLoader.
    Old3DMacLoader* l = loader.get();
    return LireAncien(path, out, journal, facteurUnite, std::move(loader),
                      [l](TKorFile* f) { return l->IOld3DMacLoader(f); });
}
