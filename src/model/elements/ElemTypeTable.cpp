#include "model/elements/ElemTypeTable.h"

#include <array>

std::vector<ElemTypeTable::Genre> ElemTypeTable::gGenres;

namespace {

bool Lit(const ElemTypeTable::Genre& g, uint32_t code) {
    if (g.code == code) return true;
    for (const auto& old : g.anciens)
        if (old.code == code) return true;
    return false;
}

// The kinds found last, by code: a document's records repeat a few codes, which the search
// through every kind and its older codes need not meet again. An entry counts only for the
// table as it was when it was made (the generation changes with every registration and reset).
struct Trouve {
    uint32_t code = 0;
    uint32_t generation = 0;
    size_t genre = 0;
    ElemTypeTable::Lecteur lire = nullptr;
};
std::array<Trouve, 32> gTrouves;
uint32_t gGeneration = 1;

} // namespace

int16_t ElemTypeTable::Enregistrer(const Genre& genre) {
    if (!genre.construire || genre.taille == 0) return -1;
    for (const auto& old : genre.anciens)
        if (!old.lire || old.code == genre.code) return -1;
    Genre* same = nullptr;
    for (Genre& g : gGenres) {
        if (g.code == genre.code) {
            same = &g;
            continue;
        }
        if (Lit(g, genre.code)) return -1;
        for (const auto& old : genre.anciens)
            if (Lit(g, old.code)) return -1;
    }
    if (same)
        *same = genre;
    else
        gGenres.push_back(genre);
    ++gGeneration;
    return 0;
}

bool ElemTypeTable::Trouver(uint32_t code, Lecture* out) {
    Trouve& t = gTrouves[(code ^ (code >> 8) ^ (code >> 28)) % gTrouves.size()];
    if (t.generation == gGeneration && t.code == code && t.genre < gGenres.size()) {
        *out = Lecture{&gGenres[t.genre], t.lire};
        return true;
    }
    for (const Genre& g : gGenres) {
        if (g.code == code) {
            *out = Lecture{&g, nullptr};
            t = Trouve{code, gGeneration, size_t(&g - gGenres.data()), nullptr};
            return true;
        }
        for (const auto& old : g.anciens) {
            if (old.code == code) {
                *out = Lecture{&g, old.lire};
                t = Trouve{code, gGeneration, size_t(&g - gGenres.data()), old.lire};
                return true;
            }
        }
    }
    return false;
}

size_t ElemTypeTable::GetNbGenres() {
    return gGenres.size();
}

void ElemTypeTable::Reset() {
    gGenres.clear();
    ++gGeneration;
}
