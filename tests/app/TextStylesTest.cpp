// The text-style commands of a document through the command road: export (1498) writes the
// document's text styles to the file the user names, import (1497) reads a file's styles into
// the front document; a refused file changes nothing and is told, a cancelled chooser does
// nothing.

#include "app/FichiersDocument.h"
#include "support/app/Harness.h"

#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"

#include "platform/framework/TMenuBar.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Request = platform::files::ScriptedChooser::Request;

// Every field that the exchange file carries, one line a style, in ID order.
std::string Styles(TKorDoc& doc) {
    STxtListe& list = *doc.GetBase()->GetListeStyleTxt();
    std::string text;
    for (uint32_t id = 1; id <= list.GetNbElem(); ++id) {
        const StyleTexte* s = list.GetElement<StyleTexte>(id);
        std::string name;
        s->GetName(name);
        char line[512];
        std::snprintf(line, sizeof line, "%s|%c|%.3f|%.3f|%.3f|%d|%d|%d|%s|%s\n", name.c_str(),
                      s->GetPlateForme(), s->GetHauteurTexte(), s->GetInterligne(),
                      s->GetLargeurSurHauteur(), s->GetFace(), s->GetAttachPt(),
                      s->GetTypeEncadrement(), std::string(s->GetPoliceName('M')).c_str(),
                      std::string(s->GetPoliceName('D')).c_str());
        text += line;
        list.Unlock();
    }
    return text;
}

void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class TextStylesTest : public ::testing::Test {
protected:
    Harness h;
    TempFolder folder;

    fs::path At(const char* name) const { return folder.Path() / name; }

    // A new document whose styles differ from the defaults: the first renamed (blanks inside)
    // with every field changed, and a ninth style added.
    TKorDoc& StyledDocument() {
        TKorDoc& d = h.newDocument();
        STxtListe& list = *d.GetBase()->GetListeStyleTxt();
        StyleTexte* s = list.GetElement<StyleTexte>(1);
        s->SetName("Plan 1:100 texte");
        s->SetPlateForme('D');
        s->SetHauteurTexte(250);
        s->SetInterligne(312.5);
        s->SetLargeurSurHauteur(0.8);
        s->SetFace(5);
        s->SetAttachPt(5);
        s->SetTypeEncadrement(2);
        s->SetPoliceName("Helvetica", 'M');
        s->SetPoliceName("Arial", 'D');
        list.Unlock();
        EXPECT_NE(list.AddStyleTexte(0, "Cartouche", 12.345, 20, 1.25, 2, 1, 1, "Geneva",
                                     "MS Sans Serif"),
                  0u);
        return d;
    }
};

} // namespace

TEST_F(TextStylesTest, ExportedStylesImportIntoANewDocumentAsTheyWere) {
    TKorDoc& source = StyledDocument();
    const std::string styles = Styles(source);
    ASSERT_NE(styles.find("Plan 1:100 texte|D|250.000|312.500|0.800|5|5|2|Helvetica|Arial\n"),
              std::string::npos);

    h.files.Answer(At("styles.txt"));
    h.post(FichiersDocument::kCommandExportStylesTexte);
    ASSERT_EQ(h.files.requests.size(), 1u);
    EXPECT_EQ(h.files.requests[0].kind, Request::kSave);
    EXPECT_EQ(h.files.requests[0].prompt,
              GetKorMessage(FichiersDocument::kMessageExportStylesPrompt));
    EXPECT_EQ(h.files.requests[0].proposedName,
              GetKorMessage(FichiersDocument::kMessageExportStylesName));
    ASSERT_TRUE(fs::exists(At("styles.txt")));
    EXPECT_TRUE(h.alerts.shown.empty());
    EXPECT_EQ(Styles(source), styles) << "exporting leaves the document's styles";

    // A new document has the eight default styles; the file overwrites them and adds the ninth.
    TKorDoc& target = h.newDocument();
    ASSERT_NE(&target, &source);
    ASSERT_NE(Styles(target), styles);
    h.files.Answer(At("styles.txt"));
    h.post(FichiersDocument::kCommandImportStylesTexte);
    ASSERT_EQ(h.files.requests.size(), 2u);
    EXPECT_EQ(h.files.requests[1].kind, Request::kOpen);
    EXPECT_EQ(Styles(target), styles);
    EXPECT_TRUE(target.IsChanged());
    EXPECT_TRUE(h.alerts.shown.empty());
}

// A file refused (a damaged value, a file that is not there) leaves the styles and tells why; a
// file that cannot be written is told too.
TEST_F(TextStylesTest, AFailedFileChangesNothingAndSaysWhy) {
    TKorDoc& d = h.newDocument();
    const std::string styles = Styles(d);
    const bool changed = d.IsChanged();
    Put(At("damaged.txt"), "STYLE[]: 1\n\tName:\t\tNouveau\n\tHauteurTexte:\t\tdeux cents\nFIN\n");
    Put(At("huge.txt"), "STYLE[]: 1\n\tName:\t\tNouveau\n\tFace:\t\t99999\nFIN\n");
    struct Case {
        CommandNumber command;
        fs::path file;
        int16_t message;
    };
    for (const Case& c :
         {Case{FichiersDocument::kCommandImportStylesTexte, At("damaged.txt"),
               FichiersDocument::kMessageStylesDamaged},
          Case{FichiersDocument::kCommandImportStylesTexte, At("huge.txt"),
               FichiersDocument::kMessageStylesDamaged},
          Case{FichiersDocument::kCommandImportStylesTexte, At("missing.txt"),
               FichiersDocument::kMessageStylesNotRead},
          Case{FichiersDocument::kCommandExportStylesTexte, At("no-folder") / "s.txt",
               FichiersDocument::kMessageStylesNotWritten}}) {
        SCOPED_TRACE(c.file.string());
        h.clearShown();
        h.files.Answer(c.file);
        h.post(c.command);
        EXPECT_EQ(Styles(d), styles);
        EXPECT_EQ(d.IsChanged(), changed);
        EXPECT_EQ(h.alerts.shown.size(), 1u);
        EXPECT_TRUE(h.alertShows(c.message));
    }
    EXPECT_FALSE(fs::exists(At("no-folder")));
}

TEST_F(TextStylesTest, ACancelledChooserDoesNothing) {
    TKorDoc& d = StyledDocument();
    const std::string styles = Styles(d);
    for (CommandNumber command : {FichiersDocument::kCommandImportStylesTexte,
                                  FichiersDocument::kCommandExportStylesTexte}) {
        h.files.Cancel();
        h.post(command);
    }
    EXPECT_EQ(h.files.requests.size(), 2u);
    EXPECT_EQ(Styles(d), styles);
    EXPECT_TRUE(h.alerts.shown.empty());
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// The commands are the document's own: other numbers are not text commands.
TEST_F(TextStylesTest, DoCmdTexteAnswersTwoForOtherNumbers) {
    TKorDoc& d = h.newDocument();
    h.files.Cancel();
    EXPECT_EQ(d.DoCmdTexte(int16_t(FichiersDocument::kCommandImportStylesTexte)), 0);
    EXPECT_EQ(d.DoCmdTexte(1499), 2);
    EXPECT_EQ(d.DoCmdTexte(0), 2);
}

// The File menu's last items carry the commands, enabled with a document; the item exports.
TEST_F(TextStylesTest, TheFileMenuItemsRunTheCommands) {
    ASSERT_NE(gMenuBar, nullptr);
    const auto exporter = gMenuBar->FindCommand(FichiersDocument::kCommandExportStylesTexte);
    ASSERT_TRUE(exporter && gMenuBar->FindCommand(FichiersDocument::kCommandImportStylesTexte));
    EXPECT_EQ(exporter->first, 2);
    h.newDocument();
    framework::SetupMenus();
    EXPECT_TRUE(gMenuBar->IsEnabled(FichiersDocument::kCommandImportStylesTexte));
    EXPECT_TRUE(gMenuBar->IsEnabled(FichiersDocument::kCommandExportStylesTexte));
    h.files.Answer(At("menu.txt"));
    EXPECT_TRUE(h.app().MenuEvent(exporter->first, exporter->second));
    h.drain();
    ASSERT_TRUE(fs::exists(At("menu.txt")));
    std::ifstream in(At("menu.txt"), std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("//Session : ", 0), 0u);
}
