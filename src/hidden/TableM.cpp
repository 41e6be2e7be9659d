/*
 * Hands out, takes back and constructs on demand the equal-size elements of an in-place pool,
 * passing requests to the next pool when its own run out. Cherche works from the high-water mark
 * and the scan start, while ListerLibres, PrendrePartage and RendreLibres bracket a shared period
 * that works from a caller's list. Libere reads IsDisponible, so an element must carry its free
 * mark before it is called.
 */
#include "hidden/TableM.h"

#include "foundation/BilanPers.h"

namespace {
constexpr const char* kClasse = "TableM";
}

TableM::~TableM() = default;

void TableM::Init() {
    fIndexBase = 0;
    fSuivant = nullptr;
    fMaxUtilise = 0;
    fDebutRecherche = 0;
    fNbDemandes = 0;
    fNbEchecs = 0;
    fNbConstruit = 0;
}

int32_t TableM::Cherche() {
    ++fNbDemandes;
    // Fresh elements go out without asking IsDisponible, so marks left from before UnSetAll do not
    // matter here.
    if (fMaxUtilise < fNbElement) return fMaxUtilise++;
    while (fDebutRecherche < fMaxUtilise) {
        int32_t i = fDebutRecherche++;
        if (IsDisponible(i)) return i;
    }
    ++fNbEchecs;
    if (!fSuivant) {
        KOR_SET_BUG(229, kClasse);
        return -1;
    }
    int32_t i = fSuivant->Cherche();
    if (i == -1) {
        KOR_SET_BUG(0, kClasse);
        return -1;
    }
    // Each level adds its own count on the way back: with 100 elements here, element 7 of the next
    // table comes out as 107.
    return i + fNbElement;
}

int32_t TableM::Cherche(int32_t n) {
    if (fSuivant && GetTailleElt() < n) {
        int32_t i = fSuivant->Cherche(n);
        if (i != -1) return i + fNbElement;
    }
    return Cherche();
}

void TableM::UnSetAll() {
    for (TableM* t = this; t; t = t->fSuivant) {
        t->fMaxUtilise = 0;
        t->fDebutRecherche = 0;
    }
}

void TableM::SetChainageSuivant(TableM* table) {
    if (!table || table == this) return;
    TableM* dernier = this;
    while (dernier->fSuivant)
        dernier = dernier->fSuivant;
    dernier->fSuivant = table;
    table->fSuivant = nullptr;
    table->fIndexBase = dernier->fIndexBase + dernier->fNbElement;
}

void TableM::SuprimeChainageSuivant(const TableM* table) {
    for (TableM* t = this; t; t = t->fSuivant) {
        if (t->fSuivant == table) {
            t->fSuivant = nullptr;
            return;
        }
    }
}

char* TableM::Adresse(int32_t i, uint32_t taille) const {
    char* debut = const_cast<char*>(reinterpret_cast<const char*>(this));
    return debut + kTailleEntete + size_t(i) * taille;
}

char* TableM::Element(int32_t i, uint32_t taille) const {
    if (i >= fNbConstruit) {
        // Tables live in areas they were built in, never in const storage.
        auto* table = const_cast<TableM*>(this);
        const int32_t fin = i < fNbElement ? i + 1 : fNbElement;
        // With 2 elements built, a request for element 5 builds 2, 3, 4 and 5, in that order.
        while (fNbConstruit < fin)
            table->InitElement(fNbConstruit++);
    }
    return Adresse(i, taille);
}

void TableM::ListerLibres(std::vector<int32_t>& libres) const {
    libres.clear();
    // Pushed from the highest down, so PrendrePartage, which takes from the back, begins with the
    // lowest index.
    for (int32_t i = fMaxUtilise - 1; i >= fDebutRecherche; --i)
        if (IsDisponible(i)) libres.push_back(i);
}

int32_t TableM::PrendrePartage(std::vector<int32_t>& libres) {
    ++fNbDemandes;
    if (!libres.empty()) {
        const int32_t i = libres.back();
        libres.pop_back();
        return i;
    }
    return fMaxUtilise < fNbElement ? fMaxUtilise++ : -1;
}

void TableM::RendreLibres(std::vector<int32_t>& libres) {
    for (const int32_t i : libres)
        if (i < fDebutRecherche) fDebutRecherche = i;
    libres.clear();
}

void TableM::Epuise() {
    ++fNbEchecs;
    KOR_SET_BUG(229, kClasse);
}

void TableM::Libere(int32_t i) {
    if (i < fDebutRecherche) fDebutRecherche = i;
    if (i == fMaxUtilise - 1) {
        // With the mark at 6 and elements 3 and 4 already free, freeing 5 brings it down to 3.
        while (fMaxUtilise > 0 && IsDisponible(fMaxUtilise - 1))
            --fMaxUtilise;
    }
}
