// A record kept as it was stored: read as bytes, written back unchanged.

#include "model/elements/ElemInconnu.h"

#include "foundation/TKorFile.h"

namespace {

// Where the family links lie in the bytes after the size field: the layer (2 bytes) and the
// work-plane number (4) come first, then father, father brother, mother, mother brother and
// first child, 4 bytes each, least significant first.
constexpr uint32_t kLiens = 6;
constexpr uint32_t kNbLiens = 5;

uint32_t Lit32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Ecrit32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace

ElemInconnu::ElemInconnu(uint32_t typeFichier, uint32_t tailleStockee, uint32_t longueur)
    : fTypeFichier(typeFichier), fTailleStockee(tailleStockee), fLongueur(longueur) {
    SetTaille(uint32_t(Taille(longueur)));
    FlagON(kMort);
}

OSErr ElemInconnu::Lire(TKorFile* file) {
    int32_t n = int32_t(fLongueur);
    OSErr err = fLongueur > uint32_t(INT32_MAX) ? OSErr(kErrEndOfFile) : file->Read(Octets(), &n);
    if (!err && n != int32_t(fLongueur)) err = kErrEndOfFile;
    fConserve = err == 0;
    if (!fConserve) fLongueur = 0;
    SetTaille(uint32_t(Taille(fLongueur)));
    return err;
}

bool ElemInconnu::EstEffacable() const {
    return !fConserve && ElemBase::EstEffacable();
}

void ElemInconnu::CorrigeID(Table* index) {
    ElemBase::CorrigeID(index);
    if (!fConserve || fLongueur < kLiens + 4 * kNbLiens) return;
    for (uint32_t i = 0; i < kNbLiens; ++i) {
        unsigned char* lien = Octets() + kLiens + 4 * i;
        if (uint32_t id = Lit32(lien)) Ecrit32(lien, NewID(index, id));
    }
}

OSErr ElemInconnu::Write(TKorFile* file) {
    int32_t longueur = int32_t(fLongueur + 4);
    OSErr err =
        OrErr({file->Write(&fTypeFichier), file->Write(&longueur), file->Write(&fTailleStockee)});
    int32_t n = int32_t(fLongueur);
    if (!err && n > 0) err = file->Write(Octets(), &n);
    return err;
}

void ElemInconnu::DoNeedDiskSpace(int32_t& total) const {
    total += int32_t(12 + fLongueur);
}
