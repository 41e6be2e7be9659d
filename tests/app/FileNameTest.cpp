// File names: path texts and their relative form, their translation to the file system, the
// choosers, the application's files by plain name, "LastOpen.prf" and the resources stored in a
// file's sidecar.

#include "files/names/FichiersKor.h"
#include "files/names/TFileName.h"
#include "foundation/Messages.h"

#include "platform/events/Clock.h"
#include "platform/files/AppleDouble.h"
#include "platform/files/Chooser.h"
#include "platform/files/TFile.h"

#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A base named by its path text, as documents of another system name it.
TFileName Base(const char* text) {
    TFileName base;
    // The result is ignored on purpose: a path text that names nothing on this machine is answered
    // with an error code, yet the name is kept, and the name is all the path tests need.
    base.IFileName(std::string_view(text), false, 0);
    return base;
}

// gTFN_Application set for a test and restored after.
class ApplicationNamed {
public:
    // The global is copied before the body changes it, and the destructor puts the copy back, even
    // when a failed ASSERT leaves the test early.
    explicit ApplicationNamed(const fs::path& location) : fSaved(gTFN_Application) {
        gTFN_Application = TFileName();
        gTFN_Application.IFileName(location, false, 0);
    }
    ~ApplicationNamed() { gTFN_Application = fSaved; }

private:
    TFileName fSaved;
};

// Replaces what the file held. Binary mode writes the bytes as given, and the stream closes on
// return, so a caller can read the file back straight away. The folder must already exist.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace

// The base is a file, so its folder is the starting point: a single leading ':' stays in that
// folder and each further one climbs a level. From Disk:Apps:Kor:Kor.app, Disk:Other:Door shares
// only "Disk:", so Kor and Apps are climbed and the result is ":::Other:Door".
TEST(TFileName, RelativeFormOfFullPaths) {
    struct Case {
        const char* base;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Disk:Apps:Kor:Kor.app", "Disk:Apps:Kor:Libs:Door", ":Libs:Door"},
        {"Disk:Apps:Kor:Kor.app", "Disk:Apps:Libs:Door", "::Libs:Door"},
        {"Disk:Apps:Kor:Kor.app", "Disk:Other:Door", ":::Other:Door"},
        {"Disk:Apps:Kor.app", "Disk:Apps:Libs:Door", ":Libs:Door"},
        {"Disk:Apps:Kor.app", "Disk:Door", "::Door"},
        // A common beginning that does not end with ':' is no folder in common.
        {"Disk:Apps:Kor.app", "Disk:Apps old:Door", "Disk:Apps old:Door"},
        {"Disk:Apps:Kor.app", "Disk:Apps", "Disk:Apps"},
        {"Disk:Apps:Kor.app", "Other:Door", "Other:Door"},
    };
    for (const auto& c : cases) {
        TFileName base = Base(c.base);
        std::string out;
        TFileName::GetRelatifNameFromAbsoluteName(c.path, &out, &base);
        EXPECT_EQ(out, c.expected) << c.base << " / " << c.path;
        // And back.
        std::string back;
        // The way back must also hold for the names that stayed full: without a leading ':' they
        // count as full already and come back unchanged.
        TFileName::GetAbsoluteNameFromRelatifName(out, &back, &base);
        EXPECT_EQ(back, c.path) << c.base << " / " << c.path;
    }
}

TEST(TFileName, FullFormOfRelativePaths) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // The folder of the base is "Disk:Apps:". ":Libs:Door" is appended to it, "::Door" first drops
    // Apps, and the climb stops at the disk, whose name is kept however many ':' follow.
    const Case cases[] = {
        {":Libs:Door", "Disk:Apps:Libs:Door"},
        {"::Door", "Disk:Door"},
        {":::Door", "Disk:Door"},                       // a surplus ':' removes nothing
        {"::::::Door", "Disk:Door"},                    // nor do several
        {"Disk:Apps:Libs:Door", "Disk:Apps:Libs:Door"}, // already full
        {":", "Disk:Apps:"},
    };
    TFileName base = Base("Disk:Apps:Kor.app");
    for (const auto& c : cases) {
        // Preset so that a call which leaves its output alone shows up as a failure instead of
        // passing for an empty result.
        std::string out = "untouched";
        TFileName::GetAbsoluteNameFromRelatifName(c.path, &out, &base);
        EXPECT_EQ(out, c.expected) << c.path;
    }
    // In place.
    std::string same = ":Libs:Door";
    // Input and output are the same string here, so the function may not overwrite its output
    // while it still needs the input.
    TFileName::GetAbsoluteNameFromRelatifName(same, &same, &base);
    EXPECT_EQ(same, "Disk:Apps:Libs:Door");
    TFileName::GetRelatifNameFromAbsoluteName(same, &same, &base);
    EXPECT_EQ(same, ":Libs:Door");
    // A full path is cut at 251 characters; a relative one that would not fit leaves out alone.
    std::string out;
    TFileName::GetAbsoluteNameFromRelatifName(std::string(300, 'a'), &out, &base);
    EXPECT_EQ(out.size(), 251u);
    out = "untouched";
    // The text itself is only 251 characters long, but "Disk:Apps:" takes 10 and the name 250, so
    // the full path would need 260.
    TFileName::GetAbsoluteNameFromRelatifName(":" + std::string(250, 'a'), &out, &base);
    EXPECT_EQ(out, "untouched");
    // Against a base that is not set, nothing changes.
    TFileName unset;
    // The output still holds "untouched" from above, so the single check after these two calls
    // covers both: neither may write, not even to copy a path that is already full.
    TFileName::GetAbsoluteNameFromRelatifName(":Libs:Door", &out, &unset);
    TFileName::GetRelatifNameFromAbsoluteName("Disk:Apps:Libs:Door", &out, &unset);
    EXPECT_EQ(out, "untouched");
}

TEST(TFileName, PathTextsReachOnlyTheFoldersTheyName) {
    TFileName base;
    // A location becomes a path text without its leading '/', so its first folder, opt, stands
    // where a disk name would.
    base.IFileName(fs::path("/opt/kor/bin/kor"), false, 0);
    EXPECT_EQ(base.GetFileName(), "opt:kor:bin:kor");
    struct Case {
        // A std::string and not a char pointer, because one case holds a NUL in the middle and is
        // built with its explicit length of 8.
        std::string text;
        const char* expected; // null: refused
    };
    // Climbing from /opt/kor/bin stops at /opt, the first name, and does not reach the root.
    // Refused are '/' or NUL in a name, the names "." and "..", an empty name between two others,
    // and an empty text. A ':' at the very end is accepted. The byte 8E is é in Mac Roman.
    const Case cases[] = {
        {"home:ann:House", "/home/ann/House"},
        {"home:ann:Projects:", "/home/ann/Projects"},
        {"home:ann:caf\x8E", "/home/ann/café"},
        {":Libs:Door", "/opt/kor/bin/Libs/Door"},
        {"::Door", "/opt/kor/Door"},
        {"::::::Door", "/opt/Door"},
        {"home:a/b", nullptr},
        {"home:..:etc:passwd", nullptr},
        {":..:..:etc", nullptr},
        {"home:.:x", nullptr},
        {"home::x", nullptr},
        {":Libs::Door", nullptr},
        {std::string("home:a\0b", 8), nullptr},
        {"/etc/passwd", nullptr},
        {":/etc/passwd", nullptr},
        {"", nullptr},
        {":", "/opt/kor/bin"},
        {std::string(256, 'a'), nullptr},
    };
    for (const auto& c : cases) {
        auto path = PathTextToPosix(c.text, &base);
        if (c.expected) {
            ASSERT_TRUE(path) << c.text;
            EXPECT_EQ(*path, fs::path(c.expected)) << c.text;
        } else {
            EXPECT_FALSE(path) << c.text << " gave " << path.value_or("");
        }
    }
    // A relative text has nothing to start from without a set base, so it is refused.
    TFileName unset;
    EXPECT_FALSE(PathTextToPosix(":Libs:Door", &unset));
}

TEST(TFileName, FullPathTextsOfLocations) {
    EXPECT_EQ(GetFullNameC("/home/ann/House"), "home:ann:House");
    // The ".." is resolved before the text is made, so it does not appear in it, and é is written
    // as its Mac Roman byte.
    EXPECT_EQ(GetFullNameC("/home/ann/../bob/café"), "home:bob:caf\x8E");
    EXPECT_EQ(GetFullNameC("/home/a:b"), ""); // ':' cannot be written in a path text
    EXPECT_EQ(GetFullNameC("/home/漢"), "");  // nor what Mac Roman lacks
    EXPECT_EQ(GetFullNameC("relative/path"), "");
    // Too long a location gives an empty text, unlike GetAbsoluteNameFromRelatifName, which cuts a
    // full path.
    EXPECT_EQ(GetFullNameC("/" + std::string(300, 'a')), "");

    TempFolder folder;
    const fs::path kor = folder.Path() / "Kor" / "kor";
    fs::create_directories(kor.parent_path() / "Libs");
    WriteText(kor.parent_path() / "Libs" / "Door", "");
    // Must come before the names below are set, since they are written relative to the
    // application's folder. The file kor itself is not created: its path is enough.
    ApplicationNamed application(kor);

    TFileName door;
    EXPECT_EQ(door.IFileName(kor.parent_path() / "Libs" / "Door", true, 12), 0);
    EXPECT_EQ(door.GetFileName(), ":Libs:Door");
    EXPECT_EQ(door.GetPathName(), GetFullNameC(kor.parent_path() / "Libs" / "Door"));
    EXPECT_EQ(door.GetLocation(), kor.parent_path() / "Libs" / "Door");
    EXPECT_EQ(door.GetPromptMessage(), 12);
    std::string name;
    fs::path where;
    door.GetLoc(&name, &where);
    EXPECT_EQ(name, "Door");
    EXPECT_EQ(where, kor.parent_path() / "Libs");

    // From path texts: an item that exists, one to be made, one refused.
    TFileName text;
    EXPECT_EQ(text.IFileName(std::string_view(":Libs:Door"), false, 0), 0);
    EXPECT_EQ(text.GetLocation(), kor.parent_path() / "Libs" / "Door");
    // -43 is the Mac OS code for a file not found. The location is set all the same, so the name
    // can serve for a file about to be made.
    EXPECT_EQ(text.IFileName(std::string_view(":Libs:Window"), false, 0), -43);
    EXPECT_EQ(text.GetLocation(), kor.parent_path() / "Libs" / "Window");
    EXPECT_EQ(text.IFileName(std::string_view(":Libs:..:..:x"), false, 0), -50);
    // A refused text empties the location; the one of Window from the call before does not linger.
    EXPECT_EQ(text.GetLocation(), fs::path());
}

TEST(TFileName, ChoosersAnswerByTheCallersCodes) {
    platform::files::ScriptedChooser chooser;
    // The two numbers are messages: 222 is the prompt shown when selecting a file, 232 the name
    // proposed when saving one.
    TFileName name(222, 232);
    EXPECT_EQ(name.SelectFile(nullptr), -1); // no chooser: no interaction
    EXPECT_EQ(name.PutFile(), -1);
    platform::files::InstallChooser(&chooser);

    chooser.Answer("/home/ann/House.kor");
    std::vector<int32_t> types{FourCC("KF01"), FourCC("TEXT")};
    EXPECT_EQ(name.SelectFile(&types), 0);
    EXPECT_EQ(name.GetFileName(), "home:ann:House.kor");
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].prompt, GetKorMessage(222));
    EXPECT_EQ(chooser.requests[0].types, types);

    chooser.Cancel();
    // A cancelled selection answers 3, while a cancelled PutFile passes on the chooser's own code;
    // callers of the two must test for different values.
    EXPECT_EQ(name.SelectFile(nullptr), 3);
    EXPECT_EQ(name.GetFileName(), "home:ann:House.kor"); // unchanged

    chooser.Cancel();
    EXPECT_EQ(name.PutFile(), platform::files::kChooserCancelled);
    EXPECT_EQ(chooser.requests.back().proposedName, GetKorMessage(232));
    chooser.Answer("/home/ann/Copy.kor");
    EXPECT_EQ(name.PutFile(), 0);
    EXPECT_EQ(name.GetFileName(), "home:ann:Copy.kor");
    EXPECT_EQ(name.GetNameMessage(), 232);
    EXPECT_EQ(chooser.unexpected, 0);
    // The chooser is a local of this test and was installed by address, so it is taken out before
    // it goes out of scope.
    platform::files::InstallChooser(nullptr);
}

TEST(Fichiers, FilesBesideTheApplicationAndInThePreferences) {
    ScopedXdgHome home;
    // Reading never creates a file.
    EXPECT_EQ(fopenInExeDir("PS_END.KOR", "r"), nullptr);
    EXPECT_FALSE(fs::exists(home.State() / "PS_END.KOR"));
    // Writing goes to the state folder, where reading then finds it.
    std::FILE* out = fopenInExeDir("Report.txt", "w");
    ASSERT_NE(out, nullptr);
    std::fputs("report", out);
    std::fclose(out);
    EXPECT_EQ(ReadFileBytes(home.State() / "Report.txt"), "report");
    std::FILE* in = fopenInExeDir("Report.txt", "r");
    ASSERT_NE(in, nullptr);
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, in), 6u);
    std::fclose(in);
    // Plain names only.
    for (const char* bad : {"../x", "a/b", "..", ""}) {
        // A name with a '/', the name ".." and an empty name are refused even for writing, so no
        // file is made outside the two folders.
        EXPECT_EQ(fopenInExeDir(bad, "w"), nullptr) << bad;
        EXPECT_EQ(fopenInPrefDir(bad, "w"), nullptr) << bad;
    }
    EXPECT_EQ(CreateFolderKorPref("Kor"), 0);
    EXPECT_TRUE(fs::is_directory(home.Preferences()));
    EXPECT_EQ(CreateFolderKorPref("../Kor"), -50);
}

TEST(LastOpen, WrittenAndReadBackWithAQuoteInTheName) {
    ScopedXdgHome home;
    platform::events::FakeClock clock;
    clock.now = {2026, 3, 5, 9, 7, 42, 5};
    platform::events::InstallClock(&clock);

    const fs::path file = home.Path() / "a \"quoted\" name.kor";
    WriteText(file, "x");
    ASSERT_EQ(SaveLastOpen(file), 0);
    // The file stores the path without its leading '/', which relative_path removes.
    const std::string below = file.relative_path().string();
    // The quotes inside the name are written unescaped, so the reader cannot take the first quote
    // after the opening one as the end of the path.
    EXPECT_EQ(ReadFileBytes(home.Preferences() / "LastOpen.prf"),
              "0 2 \"" + below + "\"\n//Thu Mar  5 09:07:42 2026 ");
    fs::path read;
    EXPECT_EQ(GetLastOpen(&read), 0);
    EXPECT_EQ(read, file);

    // The file is gone: the location is no longer accepted.
    fs::remove(file);
    EXPECT_EQ(GetLastOpen(&read), 1);
    EXPECT_EQ(read, fs::path());

    // Damaged or foreign contents.
    WriteText(file, "x");
    for (std::string text :
         std::vector<std::string>{"", "0", "0 2", "0 2 no quotes", "0 2 \"one quote", "x 2 \"a\"",
                                  "0 57 \"" + below + "\"", "1 2 \"" + below + "\""}) {
        WriteText(home.Preferences() / "LastOpen.prf", text);
        EXPECT_EQ(GetLastOpen(&read), 1) << text;
        EXPECT_EQ(read, fs::path());
    }
    fs::remove(home.Preferences() / "LastOpen.prf");
    EXPECT_EQ(GetLastOpen(&read), 1);
    platform::events::InstallClock(nullptr);
}

TEST(AjouterRessource, StoresTheResourceInTheSidecar) {
    TempFolder folder;
    TFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(folder.Path() / "House.kor");
    ASSERT_EQ(file.CreateFile(), 0);

    ASSERT_EQ(AjouterRessource(file, "ABCD", FourCC("PICT"), 128, "Preview"), 0);
    const fs::path sidecar = folder.Path() / "._House.kor";
    // Compared as hex dumps, so that the whole sidecar is checked byte for byte and a difference
    // can be read in the failure message.
    EXPECT_EQ(HexDump(ReadFileBytes(sidecar)), HexDump(LoadHexFixture("app/Sidecar-preview.hex")));

    // The same type and id is replaced, another id added; the Finder information stays.
    ASSERT_EQ(AjouterRessource(file, "longer data", FourCC("PICT"), 128, nullptr), 0);
    ASSERT_EQ(AjouterRessource(file, "2", FourCC("PICT"), 129, "Two"), 0);
    platform::files::AppleDouble read;
    ASSERT_EQ(platform::files::ReadSidecar(file.GetPath(), &read), 0);
    EXPECT_EQ(read.GetType(), FourCC("KF01"));
    EXPECT_EQ(read.GetCreator(), FourCC("KOR1"));
    // Three calls leave two resources: the second replaced the first under PICT 128. It gave no
    // name, and the old name "Preview" went with the old data.
    ASSERT_EQ(read.resources.Resources().size(), 2u);
    const auto* first = read.resources.Find(FourCC("PICT"), 128);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->data, "longer data");
    EXPECT_FALSE(first->name);
    EXPECT_EQ(read.resources.Find(FourCC("PICT"), 129)->name, "Two");

    // A damaged sidecar is reported and left as it is.
    const std::string damaged = ReadFileBytes(sidecar).substr(0, 100);
    WriteText(sidecar, damaged);
    EXPECT_EQ(AjouterRessource(file, "x", FourCC("PICT"), 130, nullptr),
              platform::files::kErrResourceMap);
    EXPECT_EQ(ReadFileBytes(sidecar), damaged);
}
