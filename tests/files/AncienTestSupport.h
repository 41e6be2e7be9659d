#pragma once
// Shared helpers of the tests of the earlier formats: a file written into a temporary folder
// (with its sidecar), and the entities and points a loader holds.

#include "files/import/KnowLoader.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace files_tests {

// The bytes written as <folder>/<name>, and the sidecar as "._<name>" when one is given.
struct FichierAncien {
    TempFolder dossier;
    std::filesystem::path chemin;
    FichierAncien(const std::string& nom, const std::string& octets,
                  const std::string& sidecar = "") {
        chemin = dossier.Path() / nom;
        std::ofstream(chemin, std::ios::binary) << octets;
        if (!sidecar.empty())
            std::ofstream(dossier.Path() / ("._" + nom), std::ios::binary) << sidecar;
    }
};

// The entities of the loader's walk, in order.
inline std::vector<TCanonique*> Entites(KnowLoader& loader) {
    std::vector<TCanonique*> out;
    uint32_t inutile = 0;
    for (TCanonique* e = loader.GetFirst(inutile); e != nullptr; e = loader.GetNext())
        out.push_back(e);
    return out;
}

// All the points of an entity.
inline std::vector<XPoint3> Points(const KnowLoader& loader, const TCanonique* e) {
    std::vector<XPoint3> pts(e->nbPt);
    EXPECT_EQ(loader.GetPt(e, 0, pts.data(), e->nbPt), 0);
    return pts;
}

} // namespace files_tests
