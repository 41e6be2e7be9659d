// Entry of every test executable: points the preferences and state folders at a temporary
// folder for the whole run, so that no test touches the user's own folders, and limits the fonts
// to the DejaVu set that scripts/setup installs: the font list and the text metrics then do not
// depend on whatever other fonts the machine has (the font numbers of texts index the list).
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

void LimitFontsToDejaVu(const std::filesystem::path& folder) {
    const std::filesystem::path conf = folder / "fonts.conf";
    std::ofstream out(conf);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
        << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
        << "  <cachedir>" << (folder / "fontcache").string() << "</cachedir>\n"
        << "</fontconfig>\n";
    out.close();
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TempFolder home;
    home.InstallAsXdgHome();
    LimitFontsToDejaVu(home.Path());
    return RUN_ALL_TESTS();
}
