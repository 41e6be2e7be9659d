/*
 * Finds the starter library documents on disk and puts them in library lists that have no entries.
 * Ajouter drives the rest: Dossier settles the root folder, Fichiers lists one sub-folder of it in
 * sorted order, and AddAcc turns each path into an entry. A chosen folder, kept for the whole
 * process, overrides the lookup beside the program.
 */
#include "files/BibliothequesFournies.h"

#include "files/BddListeKor.h"
#include "files/names/FichiersKor.h"
#include "files/names/TFileName.h"
#include "model/database/BaseDD.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PreferenceDoc.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace bibliotheques_fournies {

namespace {

fs::path gDossierChoisi;

// The error_code overload makes a path that cannot be examined answer false instead of throwing.
bool EstDossier(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

const char* SousDossier(uint32_t type) {
    switch (type) {
    case BddListe::kTypeAcc3:
        return "Furniture";
    case BddListe::kTypeHui:
        return "Door Frames";
    case BddListe::kTypeAcc2:
        return "Plan Symbols";
    default:
        return nullptr;
    }
}

} // namespace

void ChoisirDossier(const fs::path& dossier) {
    gDossierChoisi = dossier;
}

fs::path Dossier() {
    // A chosen folder that is not a directory gives an empty path; the lookup beside the program
    // is not tried in its place.
    if (!gDossierChoisi.empty()) return EstDossier(gDossierChoisi) ? gDossierChoisi : fs::path();
    PositionneDirectorieAppl();
    if (!gTFN_Application.IsSet()) return {};
    const fs::path programme = gTFN_Application.GetLocation().parent_path();
    // For a program at /opt/bin/kor this tries /opt/bin/Libraries, then /opt/share/kor/Libraries.
    for (const fs::path& essai :
         {programme / "Libraries", programme.parent_path() / "share" / "kor" / "Libraries"})
        if (EstDossier(essai)) return essai;
    return {};
}

std::vector<fs::path> Fichiers(uint32_t type) {
    std::vector<fs::path> fichiers;
    const char* sous = SousDossier(type);
    const fs::path dossier = Dossier();
    if (!sous || dossier.empty()) return fichiers;
    std::error_code ec;
    // A missing sub-folder sets ec, so the loop ends at once with no files. The separate ef lets
    // one unreadable entry be skipped without ending the walk.
    for (fs::directory_iterator it(dossier / sous, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ef;
        if (it->path().extension() == ".kor" && it->is_regular_file(ef))
            fichiers.push_back(it->path());
    }
    // Directory order is unspecified; sorting fixes which library comes first, and so which one
    // Ajouter chooses.
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers;
}

uint32_t Ajouter(BaseDD& base, PreferenceDoc* prefs) {
    if (Dossier().empty()) return 0;
    Acc3Param* acc3 = prefs ? prefs->GetAcc3Param() : nullptr;
    HuiParam* hui = prefs ? prefs->GetHuiParam() : nullptr;
    Acc2Param* acc2 = prefs ? prefs->GetAcc2Param() : nullptr;
    struct Genre {
        BddListe* liste;
        EULong* choisi;
    };
    const Genre genres[] = {
        {base.GetAcc3Liste(), acc3 ? &acc3->fAccessoire : nullptr},
        {base.GetHuiListe(), hui ? &hui->fHuisserie : nullptr},
        {base.GetAcc2Liste(), acc2 ? &acc2->fAccessoire : nullptr},
    };
    uint32_t ajoutes = 0;
    for (const Genre& g : genres) {
        auto* liste = dynamic_cast<BddListeKor*>(g.liste);
        // The cast is null for a missing list or one of another class, since AddAcc belongs to
        // BddListeKor.
        if (!liste || liste->GetNbElem() > 0) continue;
        uint32_t premier = 0;
        for (const fs::path& fichier : Fichiers(liste->GetType())) {
            const uint32_t id = liste->AddAcc(fichier);
            if (!id) continue;
            ++ajoutes;
            if (!premier) premier = id;
        }
        liste->Trier(3);
        // A setting that already holds an ID is kept; 0 means that none is chosen.
        if (premier && g.choisi && uint32_t(*g.choisi) == 0) g.choisi->Set(premier);
    }
    // The starter libraries are part of what a new document is, not a change to it.
    if (ajoutes) base.Modified(0);
    return ajoutes;
}

} // namespace bibliotheques_fournies
