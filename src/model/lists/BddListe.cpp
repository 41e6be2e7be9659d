#include "model/lists/BddListe.h"

#include "foundation/TKorFile.h"

#include "platform/files/TFile.h"

#include <new>

int32_t gNiveau = 0;
int32_t gNiveauMax = 0;
int32_t gNiveauBuf = 0;
int32_t gElemBddListeNotFound[2] = {};
int32_t gAccessoireNotFound[2] = {};
int32_t gHuisserieNotFound[2] = {};
int32_t gAccessoire2NotFound[2] = {};

void ResetBibliothequesNotFound() {
    gNiveau = 0;
    gNiveauMax = 0;
    gNiveauBuf = 0;
    for (int32_t* pair :
         {gElemBddListeNotFound, gAccessoireNotFound, gHuisserieNotFound, gAccessoire2NotFound}) {
        pair[0] = 0;
        pair[1] = 0;
    }
}

BddListe::Fabrique BddListe::gFabrique = nullptr;

BddListe* BddListe::Creer() {
    if (gFabrique) return gFabrique();
    return new (std::nothrow) BddListe;
}

BaseDD* BddListe::GetAccBase(uint32_t) {
    return nullptr;
}

OSErr BddListe::SetAccBase(TKorDoc*) {
    return -1;
}

uint32_t BddListe::AjouterDepuis(BddListe&, uint32_t) {
    return 0;
}

std::filesystem::path BddListe::GetChemin(uint32_t) {
    return {};
}

OSErr BddListe::ReadListe(TKorFile* file) {
    namespace files = platform::files;
    Unlock();
    int32_t length = 0;
    int32_t end = 0;
    if (OSErr err = ReadChunkLength(file, &length, &end)) {
        // Nothing after a chunk that claims more than the file holds can be trusted either.
        file->SetDataMark(0, files::kFromEnd);
        return err;
    }
    auto done = [&](OSErr err) {
        file->SetDataMark(end, files::kFromStart);
        return err;
    };
    uint32_t count = 0;
    if (length < 4 || file->Read(&count) != 0) return done(kErrChunk);
    // The entries fill the chunk exactly.
    if (uint64_t(count) * kTailleEntree != uint64_t(length - 4)) return done(kErrChunk);
    // Each entry: its use count in the low 24 bits (0xFFFFFF for an erased entry), its path
    // kind in the top byte, then its name.
    const int32_t slot = gNiveauBuf == 1 ? 1 : 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t compteur = 0;
        if (OSErr err = file->Read(&compteur)) return done(err);
        if ((compteur & 0xFFFFFF) != 0xFFFFFF) ++gElemBddListeNotFound[slot];
        if (OSErr err = file->SetDataMark(int32_t(kTailleEntree - 4), files::kFromMark))
            return done(err);
    }
    return done(0);
}
