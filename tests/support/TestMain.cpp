// Entry of every test executable: points the preferences and state folders at a temporary
// folder for the whole run, so that no test touches the user's own folders, and limits the fonts
// to the DejaVu set that scripts/setup installs: the font list and the text metrics then do not
// depend on whatever other fonts the machine has (the font numbers of texts index the list).
//
// KOR_TEST_PROCESS_LOCALE names a locale the whole run takes as the process's locale, as the
// toolkit sets it from a user's environment (the value and file tests run again under a
// comma-decimal locale); a locale the machine does not have leaves the "C" locale.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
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
    if (const char* locale = std::getenv("KOR_TEST_PROCESS_LOCALE")) {
        if (!std::setlocale(LC_ALL, locale))
            std::fprintf(stderr, "locale %s is not installed: the C locale stays\n", locale);
    }
    TempFolder home;
    home.InstallAsXdgHome();
    LimitFontsToDejaVu(home.Path());
    return RUN_ALL_TESTS();
}
