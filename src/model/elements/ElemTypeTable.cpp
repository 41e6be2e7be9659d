#include "model/elements/ElemTypeTable.h"

std::vector<ElemTypeTable::Genre> ElemTypeTable::gGenres;

namespace {

bool Lit(const ElemTypeTable::Genre& g, uint32_t code) {
    if (g.code == code) return true;
    for (const auto& old : g.anciens)
        if (old.code == code) return true;
    return false;
}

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
    return 0;
}

bool ElemTypeTable::Trouver(uint32_t code, Lecture* out) {
    for (const Genre& g : gGenres) {
        if (g.code == code) {
            *out = Lecture{&g, nullptr};
            return true;
        }
        for (const auto& old : g.anciens) {
            if (old.code == code) {
                *out = Lecture{&g, old.lire};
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
}
