// Opening a document of an earlier format through the open command (20): the native reader
// passes it on to the importers, the document opens untitled with its elements, the run is
// logged in "KorImport.txt" of the state folder, and a file no reader takes shows message 176.

#include "support/HexFixture.h"
#include "support/TempFolder.h"
#include "support/app/Harness.h"

#include "app/FichiersDocument.h"
#include "app/TKorDoc.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"

#include "platform/files/TFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class ImportDocument : public ::testing::Test {
protected:
    Harness h;
    TempFolder folder;

    bool AlertShows(int16_t message) const { return h.alertShows(message); }
};

TEST_F(ImportDocument, AnEarlierBuildingOpensUntitledAndSavingAsksForANewFile) {
    const fs::path earlier = folder.Path() / "building";
    const std::string bytes = LoadHexFixture("files/old3d-building.hex");
    Put(earlier, bytes);
    TKorDoc* d = h.open(earlier);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetBase()->GetNbElem(), 5u);
    EXPECT_TRUE(d->Fichiers().IsImported());
    EXPECT_FALSE(d->HasDiskFile());
    EXPECT_EQ(d->GetTitle(), "building");
    EXPECT_FALSE(AlertShows(FichiersDocument::kMessageNotRead));

    // The log: its header, the 2D loader's attempt, then the 3D import and its summary.
    const std::string log = Bytes(h.state() / "KorImport.txt");
    EXPECT_EQ(log.rfind("Import Log: ", 0), 0u) << log;
    EXPECT_NE(log.find("\nFile : building\n"), std::string::npos) << log;
    EXPECT_NE(
        log.find("Translated Objects :\t5\n              Blocks : 3\n            Openings : 2\n"),
        std::string::npos)
        << log;

    // Save (30) asks for a file; the earlier file stays as it was.
    const fs::path saved = folder.Path() / "building.kor";
    h.save(30, saved);
    EXPECT_EQ(Bytes(earlier), bytes);
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(d->HasDiskFile());
    EXPECT_EQ(d->GetFile()->GetPath(), saved);

    // A second import appends to the log.
    const fs::path drawing = folder.Path() / "drawing";
    Put(drawing, LoadHexFixture("files/old2d-drawing.hex"));
    TKorDoc* d2 = h.open(drawing);
    ASSERT_NE(d2, nullptr);
    EXPECT_GE(d2->GetBase()->GetNbElem(), 4u);
    const std::string log2 = Bytes(h.state() / "KorImport.txt");
    EXPECT_EQ(log2.rfind(log, 0), 0u);
    EXPECT_NE(log2.find("\nFile : drawing\n", log.size()), std::string::npos) << log2;
    EXPECT_EQ(log2.find("Import Log: ", 1), std::string::npos) << log2;
}

TEST_F(ImportDocument, AFileNoReaderTakesShowsMessage176AndOpensNothing) {
    const char* fixtures[] = {"files/old2d-truncated.hex", "files/old2d-count-too-large.hex",
                              "files/old2d-negative-length.hex", "files/old3d-count-too-large.hex"};
    for (const char* f : fixtures) {
        const fs::path p = folder.Path() / "damaged";
        Put(p, LoadHexFixture(f));
        h.clearShown();
        EXPECT_EQ(h.open(p), nullptr) << f;
        EXPECT_TRUE(AlertShows(FichiersDocument::kMessageNotRead)) << f;
        EXPECT_EQ(h.documentCount(), 0u) << f;
    }
}

} // namespace
