/*
 * Drives the platform layer's file calls, preference paths, text resources, decimal separator and
 * file-open hints, and compares their answers with fixed values. The file and folder tests work in
 * temporary places made for the test. The others change state that the whole process shares:
 * resource and separator overrides, the LC_ALL variable and the installed hint function. Each of
 * them puts that state back before it ends, so the tests do not depend on their order.
 */
#include "platform/files/Chooser.h"
#include "platform/files/Folders.h"
#include "platform/files/TFile.h"
#include "platform/resources/Resources.h"
#include "platform/system/Locale.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace files = platform::files;
namespace res = platform::resources;

// One file is taken through its states in order, missing, created, open, written, cut and closed,
// so each step relies on the length and mark left by the one before.
TEST(TFile, DataForkCallsAnswerTheFileCodes) {
    TempFolder folder;
    TFile f(0, 0);
    f.Specify(folder.Path() / "f");
    EXPECT_FALSE(f.Exists());
    EXPECT_EQ(f.OpenDataFork(files::kPermRead), files::kErrFileNotFound);
    int32_t n = 3;
    EXPECT_EQ(f.WriteData("abc", &n), files::kErrNotOpen);
    ASSERT_EQ(f.CreateFile(), 0);
    ASSERT_EQ(f.OpenDataFork(files::kPermReadWrite), 0);
    EXPECT_EQ(f.OpenDataFork(files::kPermReadWrite), files::kErrAlreadyOpen);
    // The count is passed by address, so it is set again rather than trusted after the refused
    // write.
    n = 3;
    EXPECT_EQ(f.WriteData("abc", &n), 0);
    int32_t length = 0;
    EXPECT_EQ(f.GetDataLength(length), 0);
    EXPECT_EQ(length, 3);
    // Beyond the end the mark stops at the end; before the start it does not move.
    EXPECT_EQ(f.SetDataMark(5, files::kFromStart), files::kErrEndOfFile);
    int32_t mark = 0;
    EXPECT_EQ(f.GetDataMark(mark), 0);
    EXPECT_EQ(mark, 3);
    // The mark is at 3, so four back would be -1.
    EXPECT_EQ(f.SetDataMark(-4, files::kFromMark), files::kErrPosition);
    // Two before the end of 3 bytes is position 1: the read of 4 gets only "bc", sets n to 2 and
    // still answers end of file.
    EXPECT_EQ(f.SetDataMark(-2, files::kFromEnd), 0);
    char buffer[4] = {};
    n = 4;
    EXPECT_EQ(f.ReadData(buffer, &n), files::kErrEndOfFile);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    EXPECT_EQ(f.SetDataMark(0, 9), files::kErrParam);
    EXPECT_EQ(f.SetDataLength(1), 0);
    EXPECT_EQ(f.GetDataLength(length), 0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(f.CloseDataFork(), 0);
    EXPECT_FALSE(f.IsDataForkOpen());

    TFile dir(0, 0);
    dir.Specify(folder.Path());
    EXPECT_EQ(dir.OpenDataFork(files::kPermRead), files::kErrNotAFile);
}

TEST(Folders, PreferencePathsNamedTheMacWay) {
    ScopedXdgHome home;
    EXPECT_EQ(files::PreferencesPath(":Kor:KorUserDoc.prf"),
              home.Path() / "config" / "Kor" / "KorUserDoc.prf");
    // Byte 8E is é in Mac Roman; the path holds it in UTF-8. The leading colon is optional.
    EXPECT_EQ(files::PreferencesPath("Kor:Caf\x8E"), home.Path() / "config" / "Kor" / "Café");
    // Refused are empty parts, parts made of dots, a slash inside a part and a name ending with a
    // colon.
    for (const char* bad : {"", ":", "a::b", "..", ":.:x", "x/y", "Kor:"})
        EXPECT_FALSE(files::PreferencesPath(bad)) << bad;
}

TEST(Resources, RecordsAndColourTablesInTheirTextForms) {
    // Quoted text gives its characters, hex pairs of either case give bytes, and # starts a
    // comment: four bytes in all.
    EXPECT_EQ(res::ParseHexText("# c\n\"ab\" 0A ff # x\n"), std::string("ab\x0A\xFF"));
    EXPECT_FALSE(res::ParseHexText("0G"));
    EXPECT_FALSE(res::ParseHexText("\"open"));
    auto formats = res::Data("INTL", 0);
    ASSERT_TRUE(formats);
    EXPECT_EQ((*formats)[0], ',');        // the shipped decimal separator
    EXPECT_EQ(uint8_t((*formats)[7]), 1); // day month year
    EXPECT_FALSE(res::Data("INTL", 1));
    res::OverrideData("INTL", 1, std::string("."));
    EXPECT_EQ(res::Data("INTL", 1), std::string("."));
    res::ResetOverrides();
    EXPECT_FALSE(res::Data("INTL", 1));

    // The first number is the entry's index, whatever the line order. Index 2 makes the size 3,
    // the malformed line leaves entry 1 black, and 300 does not enlarge the table.
    auto table = res::ParseColorTable("# t\n2\t0001 FFFF 8000\n0\tAAAA BBBB CCCC\n"
                                      "300\t0000 0000 0000\n1\tzzzz 0000 0000\n");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (RGBColor{0xAAAA, 0xBBBB, 0xCCCC}));
    EXPECT_EQ(table[1], (RGBColor{0, 0, 0})); // malformed lines are skipped
    EXPECT_EQ(table[2], (RGBColor{1, 0xFFFF, 0x8000}));
    EXPECT_EQ(res::ColorTable(9), nullptr);
}

TEST(Locale, DecimalSeparatorOfTheUsersLocaleOrTheOverride) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(platform::system::DecimalSeparator(), ".");
    platform::system::OverrideDecimalSeparator(",");
    EXPECT_EQ(platform::system::DecimalSeparator(), ",");
    platform::system::OverrideDecimalSeparator(std::nullopt);
    EXPECT_EQ(platform::system::DecimalSeparator(), ".");
    // A variable that was not set is removed, not set to an empty string.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

namespace {

// Noter is a free function without state of its own, so the paths it receives are kept here for
// the test to read and clear.
std::vector<std::filesystem::path> gAnnonces;
void Noter(const std::filesystem::path& path) {
    gAnnonces.push_back(path);
}

// A chooser that answers what it is told.
class ChoixFixe : public platform::files::Chooser {
public:
    platform::files::ChooserAnswer reponse;

protected:
    platform::files::ChooserAnswer DoOpenOne(const std::vector<int32_t>&, const std::string&,
                                             const std::filesystem::path&) override {
        return reponse;
    }
    platform::files::ChooserAnswer DoSaveAs(const std::string&, const std::string&,
                                            const std::filesystem::path&) override {
        return {};
    }
    platform::files::ChooserAnswer DoChooseFolder(const std::string&,
                                                  const std::filesystem::path&) override {
        return {};
    }
};

} // namespace

// A file hinted before the hint is installed (named at start-up) reaches it when it is, the last
// one only; an Open cancelled hints that nothing is chosen, a file chosen hints nothing more.
TEST(Chooser, HintsOfAFileAboutToOpen) {
    namespace files = platform::files;
    using Chemins = std::vector<std::filesystem::path>;
    gAnnonces.clear();
    // With no function installed, the next two hints have to wait; the second replaces the first.
    files::InstallOpenHint(nullptr);
    files::HintOpen("/plans/a.kor");
    files::HintOpen("/plans/b.kor");
    files::InstallOpenHint(&Noter);
    EXPECT_EQ(gAnnonces, Chemins{"/plans/b.kor"});
    files::HintOpen("/plans/c.kor");
    EXPECT_EQ(gAnnonces, (Chemins{"/plans/b.kor", "/plans/c.kor"}));

    gAnnonces.clear();
    ChoixFixe choix;
    choix.reponse = {0, "/plans/c.kor"};
    EXPECT_EQ(choix.OpenOne({}, "").path, "/plans/c.kor");
    EXPECT_TRUE(gAnnonces.empty());
    // A default answer counts as cancelled, and the hint is then an empty path.
    choix.reponse = {};
    EXPECT_EQ(choix.OpenOne({}, "").err, files::kChooserCancelled);
    EXPECT_EQ(gAnnonces, Chemins{std::filesystem::path()});

    files::InstallOpenHint(nullptr);
    gAnnonces.clear();
    files::HintOpen("/plans/d.kor");
    // Installing null also uses up the waiting hint, so Noter, installed next, receives nothing.
    files::InstallOpenHint(nullptr);
    files::InstallOpenHint(&Noter);
    EXPECT_TRUE(gAnnonces.empty()) << "a hint waits for the next installation only";
    files::InstallOpenHint(nullptr);
}
