#include "elements/drafting/FichierStylesTexte.h"

#include "model/database/BaseDD.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"
#include "platform/events/Clock.h"
#include "platform/files/TFile.h"

#include "support/CommaLocale.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Fixture(const char* name) {
    return ReadFileBytes(std::filesystem::path(KOR_FIXTURES) / "drafting" / name);
}

// Every field of every style, one line a style, for comparisons.
std::string Etat(STxtListe& list) {
    std::string text;
    for (uint32_t id = 1; id <= list.GetNbElem(); ++id) {
        const StyleTexte* s = list.GetElement<StyleTexte>(id);
        std::string name;
        s->GetName(name);
        char line[512];
        std::snprintf(line, sizeof line, "%u|%s|%c|%.17g|%.17g|%.17g|%d|%d|%d|%s|%s|%d\n", id,
                      name.c_str(), s->GetPlateForme(), s->GetHauteurTexte(), s->GetInterligne(),
                      s->GetLargeurSurHauteur(), s->GetFace(), s->GetAttachPt(),
                      s->GetTypeEncadrement(), std::string(s->GetPoliceName('M')).c_str(),
                      std::string(s->GetPoliceName('D')).c_str(), s->EstEffacable() ? 1 : 0);
        text += line;
    }
    list.Unlock();
    return text;
}

void Defauts(STxtListe& list, uint32_t count) {
    list.IListe(STxtListe::kType, nullptr, 0);
    list.AjouterStylesDefaut();
    while (list.GetNbElem() > count) {
        list.GetElement(list.GetNbElem())->Effacer();
        list.Unlock();
        list.Compacter();
    }
    list.Modified(0);
}

StyleTexte Copie(STxtListe& list, uint32_t id) {
    StyleTexte s = *list.GetElement<StyleTexte>(id);
    list.Unlock();
    return s;
}

class FichierStylesTexteTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.now = {2026, 3, 5, 9, 7, 42, 5};
        platform::events::InstallClock(&clock);
    }
    void TearDown() override { platform::events::InstallClock(nullptr); }

    OSErr Lire(STxtListe& list, const std::string& text) {
        std::istringstream in(text);
        return FichierStylesTexte::Lire(list, in);
    }

    platform::events::FakeClock clock;
};

} // namespace

TEST_F(FichierStylesTexteTest, TheWriterWritesTheHandWrittenFile) {
    STxtListe list;
    list.IListe(STxtListe::kType, nullptr, 0);
    ASSERT_EQ(
        list.AddStyleTexte(0, "Plan 1:100 texte", 250, 312.5, 0.8, 5, 5, 2, "Helvetica", "Arial"),
        1u);
    ASSERT_EQ(list.AddStyleTexte(0, "Cartouche", 12.3456, 2.0 / 3, 1.25, 0, 1, 1, "Times", ""), 2u);
    ASSERT_EQ(list.AddStyleTexte(0, "Ancien", 100, -125, 1, -1, 9, 3, "Geneva", "MS Sans Serif"),
              3u);
    list.GetElement<StyleTexte>(1)->SetPlateForme('D');
    list.GetElement<StyleTexte>(3)->Effacer(); // erased styles are written too
    list.Unlock();

    std::ostringstream out;
    EXPECT_EQ(FichierStylesTexte::Ecrire(list, out), 0);
    EXPECT_EQ(out.str(), Fixture("StylesTexte-export.txt"));

    // An empty list: the header and the end mark.
    STxtListe vide;
    vide.IListe(STxtListe::kType, nullptr, 0);
    std::ostringstream rien;
    EXPECT_EQ(FichierStylesTexte::Ecrire(vide, rien), 0);
    EXPECT_EQ(rien.str(), "//Session : Thu Mar  5 09:07:42 2026 \n\n//\tSTYLE[]: number\n\nFIN\n");
}

// Under a comma-decimal process locale the file is the same, and a style's height survives the
// way out and back (2.5 was written "2,500" and read back as 2).
TEST_F(FichierStylesTexteTest, TheFileDoesNotDependOnTheProcessLocale) {
    ScopedCommaLocale process;
    if (!process.Installed()) GTEST_SKIP() << "no comma-decimal locale installed";
    STxtListe list;
    list.IListe(STxtListe::kType, nullptr, 0);
    ASSERT_EQ(
        list.AddStyleTexte(0, "Plan 1:100 texte", 250, 312.5, 0.8, 5, 5, 2, "Helvetica", "Arial"),
        1u);
    ASSERT_EQ(list.AddStyleTexte(0, "Cartouche", 12.3456, 2.0 / 3, 1.25, 0, 1, 1, "Times", ""), 2u);
    ASSERT_EQ(list.AddStyleTexte(0, "Ancien", 100, -125, 1, -1, 9, 3, "Geneva", "MS Sans Serif"),
              3u);
    list.GetElement<StyleTexte>(1)->SetPlateForme('D');
    list.GetElement<StyleTexte>(3)->Effacer();
    list.Unlock();
    std::ostringstream out;
    EXPECT_EQ(FichierStylesTexte::Ecrire(list, out), 0);
    EXPECT_EQ(out.str(), Fixture("StylesTexte-export.txt"));

    STxtListe une;
    une.IListe(STxtListe::kType, nullptr, 0);
    ASSERT_EQ(une.AddStyleTexte(0, "Petit", 2.5, 3.25, 0.75, 0, 1, 1, "Times", ""), 1u);
    std::ostringstream texte;
    ASSERT_EQ(FichierStylesTexte::Ecrire(une, texte), 0);
    EXPECT_NE(texte.str().find("\tHauteurTexte:\t\t\t2.500\n"), std::string::npos);
    STxtListe relue;
    Defauts(relue, 1);
    ASSERT_EQ(Lire(relue, texte.str()), 0);
    const StyleTexte s = Copie(relue, 1);
    EXPECT_EQ(s.GetHauteurTexte(), 2.5);
    EXPECT_EQ(s.GetInterligne(), 3.25);
    EXPECT_EQ(s.GetLargeurSurHauteur(), 0.75);
}

TEST_F(FichierStylesTexteTest, TheReaderOverwritesByPositionAndAppends) {
    const std::string fichier = Fixture("StylesTexte-import.txt");
    ASSERT_FALSE(fichier.empty());

    // Into five styles: styles 1 to 3 are overwritten, 4 and 5 kept.
    STxtListe cinq;
    Defauts(cinq, 5);
    cinq.GetElement<StyleTexte>(2)->SetFace(4);
    cinq.Unlock();
    const std::string auto3 = Copie(cinq, 3).NomAutomatique();
    std::string avant = Etat(cinq);
    ASSERT_EQ(Lire(cinq, fichier), 0);
    EXPECT_TRUE(cinq.IsModified());
    std::string apres = Etat(cinq);
    // The face line before the first name had no style to set.
    std::string attendu = "1|Titre  principal|D|500.25|600|0.90000000000000002|0|8|3|"
                          "Helvetica Neue|Arial Black|0\n"
                          // The name is cut to what a style keeps; the face was not named.
                          "2|Un nom bien trop long pour teni|M|40|6350|1|4|1|1|Times|"
                          "Times New Roman|0\n"
                          // Named by the style's values when its name line was read.
                          "3|" +
                          auto3 + "|M|7620|125.5|1|0|1|0|Times|Times New Roman|0\n";
    EXPECT_EQ(apres.substr(0, attendu.size()), attendu);
    const size_t quatre = avant.find("\n4|") + 1;
    EXPECT_EQ(apres.substr(attendu.size()), avant.substr(quatre));

    // Into two styles: both overwritten and a third appended, started from the default style;
    // reading stops at "FINAL".
    STxtListe deux;
    Defauts(deux, 2);
    ASSERT_EQ(Lire(deux, fichier), 0);
    ASSERT_EQ(deux.GetNbElem(), 3u);
    StyleTexte nouveau;
    const std::string auto0 = nouveau.NomAutomatique();
    const std::string troisieme = Etat(deux).substr(Etat(deux).find("\n3|") + 1);
    EXPECT_EQ(troisieme, "3|" + auto0 + "|M|20000|125.5|1|0|1|0|Times|Times New Roman|0\n");
}

TEST_F(FichierStylesTexteTest, DamagedFilesAreRefusedAndTheListKeepsItsStyles) {
    const std::string debut = "STYLE[]: 1\n\tName:\tChanged\n\tHauteurTexte:\t1\n"
                              "STYLE[]: 2\n\tName:\tAppended?\n";
    const char* const mauvaises[] = {
        "\tHauteurTexte:\tabc\n",
        "\tInterligne:\tnan\n",
        "\tHauteurTexte:\tinf\n",
        "\tLargeurSurHauteur:\t1e999\n",
        "\tFace:\t70000\n",
        "\tAttachPt:\t-40000\n",
        "\tTypeEncadrement:\n",
        "\tFace:\t--1\n",
        "\tVersion:\tx\n",
        "\tInterligne:\t-\n",
        // A separator that says no one thing: a thousands' comma, or separators one too many.
        "\tHauteurTexte:\t1,234.5\n",
        "\tInterligne:\t1.2.3\n",
        "\tLargeurSurHauteur:\t0,8,5\n",
    };
    for (const char* mauvaise : mauvaises) {
        SCOPED_TRACE(mauvaise);
        STxtListe list;
        Defauts(list, 1);
        const std::string avant = Etat(list);
        EXPECT_EQ(Lire(list, debut + mauvaise + "FIN\n"), FichierStylesTexte::kErrValeur);
        EXPECT_EQ(Etat(list), avant);
        EXPECT_FALSE(list.IsModified());
    }
}

// A file written by hand under a comma-decimal locale: its numbers are read with either
// separator, whole (before, "0,850" read as 0 and "1234,567" as 1234, without a word).
TEST_F(FichierStylesTexteTest, HandWrittenNumbersAreReadWithAPointOrAComma) {
    STxtListe list;
    Defauts(list, 1);
    ASSERT_EQ(Lire(list, "Name: S\nHauteurTexte: 1234,567\nInterligne:\t0,850 (by hand)\n"
                         "LargeurSurHauteur: 0.75\nFIN\n"),
              0);
    const StyleTexte s = Copie(list, 1);
    EXPECT_DOUBLE_EQ(s.GetHauteurTexte(), 1234.567);
    EXPECT_DOUBLE_EQ(s.GetInterligne(), 0.85);
    EXPECT_DOUBLE_EQ(s.GetLargeurSurHauteur(), 0.75);
}

TEST_F(FichierStylesTexteTest, HostileBytesDoNoHarm) {
    std::string binaire;
    for (int i = 0; i < 5000; ++i)
        binaire.push_back(char((i * 37 + 11) & 0xFF));
    const std::string longue(100000, 'x');
    const struct {
        const char* nom;
        std::string texte;
        OSErr code;
        std::string nom1; // the first style's name afterwards ("" for the automatic name)
        int16_t face;
    } cas[] = {
        {"one long line", longue, 0, "Times  1\"", 0},
        // Only the first 253 characters of a line are read: the name is cut as usual and the
        // rest of the line, which would be a keyword line of its own, is passed over.
        {"long name line", "Name: Long" + longue + " FIN\nFace: 2\n", 0,
         "Long" + std::string(27, 'x'), 2},
        {"nul inside", std::string("Name: Nul\0led\nFIN\n", 18), 0, "Nul", 0},
        {"no line feed at the end", "Name: Dernier", 0, "Dernier", 0},
        {"words only", "Name:\nPlateForme:\nMacPoliceName:\nFIN\n", 0, "", 0},
    };
    // Bytes of every value: whatever they make, the list keeps one style, changed or not.
    {
        STxtListe list;
        Defauts(list, 1);
        const std::string avant = Etat(list);
        const OSErr code = Lire(list, binaire);
        EXPECT_TRUE(code == 0 || code == FichierStylesTexte::kErrValeur) << code;
        EXPECT_EQ(list.GetNbElem(), 1u);
        if (code) {
            EXPECT_EQ(Etat(list), avant);
        }
    }
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        STxtListe list;
        Defauts(list, 1);
        EXPECT_EQ(Lire(list, c.texte), c.code);
        ASSERT_EQ(list.GetNbElem(), 1u);
        const StyleTexte s = Copie(list, 1);
        std::string name;
        s.GetName(name);
        EXPECT_EQ(s.GetFace(), c.face);
        if (!c.nom1.empty()) {
            EXPECT_EQ(name, c.nom1);
        } else {
            // An empty name takes the automatic name; an empty font name is kept.
            EXPECT_EQ(name.front(), '[');
            EXPECT_EQ(s.GetPoliceName('M'), "");
            EXPECT_EQ(s.GetPlateForme(), 'M');
        }
    }
}

TEST_F(FichierStylesTexteTest, KeywordsMatchByTheirBeginning) {
    const struct {
        const char* ligne;
        const char* attendu; // the style's state afterwards, from its platform on
    } cas[] = {
        {"Hauteur: 10", "M|10|3175|1|0|1|1"},
        {"H: 11", "M|11|3175|1|0|1|1"},
        {"HauteurTexte 12", "M|12|3175|1|0|1|1"},      // any last character
        {"HauteurTexteXY: 13", "M|2540|3175|1|0|1|1"}, // longer than the keyword: nothing
        {"F: 3", "M|2540|3175|1|3|1|1"},               // "F" is "Face" before "FIN"
        {"FINI\nFace: 3", "M|2540|3175|1|0|1|1"},      // begins with FIN: the end
        {"   \tInter:  +7.5", "M|2540|7.5|1|0|1|1"},
        {"Plate: Windows", "M|2540|3175|1|0|1|1"}, // neither M nor D
        {"Pl: D", "D|2540|3175|1|0|1|1"},
        {"/Face: 3", "M|2540|3175|1|0|1|1"}, // a comment
        {"A: 2", "M|2540|3175|1|0|2|1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        STxtListe list;
        Defauts(list, 1);
        ASSERT_EQ(Lire(list, std::string("Name: S\n") + c.ligne + "\nFIN\n"), 0);
        const std::string etat = Etat(list);
        const std::string partie = etat.substr(4, etat.find("|Times") - 4);
        EXPECT_EQ(partie, c.attendu);
    }
}

TEST_F(FichierStylesTexteTest, ExportAndImportThroughFilesOfADocument) {
    TempFolder folder;
    const auto path = folder.Path() / "styles.txt";

    BaseDD source;
    ASSERT_EQ(source.IBaseDD(nullptr, 0, 0), 0);
    // A Mac Roman name and a name with blanks.
    source.GetListeStyleTxt()->GetElement<StyleTexte>(1)->SetName("L\x8E"
                                                                  "gende  du plan");
    // A name and a font name that also occur in their lines' keywords come back whole.
    source.GetListeStyleTxt()->GetElement<StyleTexte>(2)->SetName("a");
    source.GetListeStyleTxt()->GetElement<StyleTexte>(2)->SetPoliceName("Name", 'M');
    source.GetListeStyleTxt()->Unlock();
    EXPECT_EQ(FichierStylesTexte::ImportExport(source, FichierStylesTexte::kModeEcrire, path), 0);

    BaseDD dest;
    ASSERT_EQ(dest.IBaseDD(nullptr, 0, 0), 0);
    STxtListe& list = *dest.GetListeStyleTxt();
    for (uint32_t id = 1; id <= list.GetNbElem(); ++id) {
        StyleTexte* s = list.GetElement<StyleTexte>(id);
        s->IStyleTexte("Autre", 1, 2, 3, 4, 5, 6, "Courier", "Courier New");
        list.Unlock();
    }
    EXPECT_EQ(FichierStylesTexte::ImportExport(dest, FichierStylesTexte::kModeLire, path), 0);
    EXPECT_EQ(Etat(list), Etat(*source.GetListeStyleTxt()));
    EXPECT_EQ(Etat(list).substr(0, Etat(list).find("\n3|")),
              "1|L\x8E"
              "gende  du plan|M|2540|3175|1|0|1|1|Times|Times New Roman|0\n"
              "2|a|M|5080|6350|1|0|1|1|Name|Times New Roman|0");

    // Other modes do nothing; a missing file, a file that cannot be made and a base without a
    // list answer their codes and change nothing.
    const std::string avant = Etat(list);
    EXPECT_EQ(FichierStylesTexte::ImportExport(dest, FourCC("open"), path), 0);
    EXPECT_EQ(FichierStylesTexte::Lire(dest, folder.Path() / "none.txt"),
              platform::files::kErrFileNotFound);
    EXPECT_EQ(FichierStylesTexte::Ecrire(dest, folder.Path() / "no" / "dir.txt"),
              platform::files::kErrPermission);
    EXPECT_EQ(Etat(list), avant);
    BaseDD sansListe;
    EXPECT_EQ(FichierStylesTexte::Lire(sansListe, path), FichierStylesTexte::kErrPasDeListe);
    EXPECT_EQ(FichierStylesTexte::Ecrire(sansListe, path), FichierStylesTexte::kErrPasDeListe);
}
