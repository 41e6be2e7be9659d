#pragma once
// The set-up shared by the hidden-line benchmarks: the engine's report goes to a temporary
// preferences folder (removed at the end), the database globals are made, the element root's
// perspective answers are installed and the benchmark's element kind registered.

#include "hidden/PersApel.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "perspective/Perspective.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

struct LancementPers {
    LancementPers(const std::string& prefixe, const ElemTypeTable::Genre& genre)
        : dossier(std::filesystem::temp_directory_path() / (prefixe + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dossier);
        ::setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
        BaseDD::AtLaunch();
        LaunchPerspective();
        ElemTypeTable::Enregistrer(genre);
    }
    ~LancementPers() {
        if (gZoneBufPers) DeleteBufPers();
        ResetPerspective();
        BaseDD::AtExit();
        std::error_code ignored;
        std::filesystem::remove_all(dossier, ignored);
    }
    LancementPers(const LancementPers&) = delete;
    LancementPers& operator=(const LancementPers&) = delete;
    std::filesystem::path dossier;
};
