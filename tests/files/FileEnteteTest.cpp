// The header record of the writing program: its date text always ended, a record of another
// count of longs read whole, and the environment report.

#include "FichierTestSupport.h"

#include "platform/files/Folders.h"

#include "support/TempFolder.h"

#include <cstring>

using namespace files_tests;
namespace kor = fichier_kor;

namespace {

// Takes header records through bytes and back, and through a text report. One test writes a local
// record and looks at its raw layout, another lengthens the record inside a complete written
// document and reads it both alone and with the document, and the last compares the report line by
// line. The class adds nothing to its base, which registers the element kinds that whole documents
// need and resets the shared gFileEntete before and after each test.
class Entete : public AvecLancement {};

} // namespace

TEST_F(Entete, TheDateTextIsAlwaysEnded) {
    FileEntete e;
    e.IFileEntete();
    EXPECT_EQ(std::strlen(e.GetDate()), 11u) << "\"Mmm dd yyyy\"";
    // In "Mmm dd yyyy" offset 6 is the space between day and year, so a day below 10 must still
    // take two characters, as in "Jan  2 2024".
    EXPECT_EQ(e.GetDate()[6], ' ');
    e.SetDate("a date text of forty characters at least");
    const std::string octets = BytesWrittenBy([&](TKorFile* f) { return e.Write(f); });
    // 32 bytes of date, a 4-byte count and 28 longs of 4 bytes make 148. The size is asserted
    // first because GetLong copies from its offset without checking bounds.
    ASSERT_EQ(octets.size(), 148u);
    // The first 31 characters are kept and the 32nd byte is the terminator.
    EXPECT_EQ(octets.substr(0, 32), std::string("a date text of forty characters") + '\0');
    EXPECT_EQ(GetLong(octets, 32), 28);
    // The format number is the first of the counted longs, right after the count.
    EXPECT_EQ(GetLong(octets, 36), 3);
}

TEST_F(Entete, ARecordOfAnotherCountIsReadWhole) {
    DocTest source;
    std::string fichier = Ecrit(source);
    const Chunk kf01 = Trouve(Chunks(fichier), "KF01");
    // Two longs more, and the format number 7.
    fichier.insert(kf01.Fin(), std::string(8, '\x55'));
    // The chunk length and the count inside the record must grow together: 148 + 8 = 156 bytes and
    // 28 + 2 = 30 longs. The insertion lies at the chunk's end, so the offsets in kf01 still hold.
    PutLong(fichier, kf01.offset + 4, 156);
    PutLong(fichier, kf01.offset + 8 + 32, 30);
    PutLong(fichier, kf01.offset + 8 + 36, 7);
    FileEntete lu;
    // The bytes passed run on past the record into the following chunks, so the end of the data
    // does not mark the end of the record.
    EXPECT_EQ(ReadFromBytes(fichier.substr(kf01.offset + 8),
                            [&](TKorFile* f) {
                                OSErr err = lu.Read(f, 156);
                                // Reading the record also hands its format number to the file as
                                // the colour level.
                                EXPECT_EQ(f->GetColorLevel(), 7u);
                                return err;
                            }),
              0);
    EXPECT_EQ(lu.GetFormat(), 7);
    DocTest doc(1);
    // Success here depends on the reader stepping over the two extra longs to reach the next
    // chunk.
    EXPECT_EQ(Lit(doc, fichier), 0);
    // Reading a document of format 7 leaves the program's own header at 3.
    EXPECT_EQ(gFileEntete.GetFormat(), 3);
}

TEST_F(Entete, TheEnvironmentReport) {
    TempFolder dossier;
    dossier.InstallAsXdgHome();
    FileEntete e;
    e.IFileEntete();
    e.SetDate("Jan  2 2024");
    // The extra 5 bytes, like the 7 on the ROM size, check that the report rounds down to whole
    // units.
    e.Set(FileEntete::kMemoireLogique, 2 * 1048576 + 5);
    // This value is negative as an int32_t, so the expected 3072 M requires an unsigned reading.
    e.Set(FileEntete::kMemoirePhysique, int32_t(0xC0000000)); // 3 GB
    e.Set(FileEntete::kTailleROM, 3 * 1024 + 7);
    e.Set(FileEntete::kVersionROM, 0x1234);
    e.Set(FileEntete::kHorloge, 450000000);
    e.Set(FileEntete::kMachine, 0x4E);
    e.Set(FileEntete::kVersionQuickDraw3D, 0xABC);
    ASSERT_EQ(e.WriteTexte(), 0);
    const std::string texte =
        ReadFileBytes(platform::files::StateFolder() / FileEntete::kFichierTexte);
    ASSERT_EQ(texte.rfind("//Session : ", 0), 0u);
    const std::string attendu = "Date version    : Jan  2 2024\n"
                                "Kor Version     : Mac \n"
                                "Kor Numero      : 3\n\n"
                                "RAM Total       : 2 M\n"
                                "RAM physique    : 3072 M\n"
                                "ROM             : 3 K\n"
                                "Rom version     : 0x    1234\n\n"
                                "Horloge         : 450 MHz\n"
                                "Type machine    : 0x      4E\n"
                                "Syst version    : 0x       0\n"
                                "Syst update     : 0x       0\n"
                                "SysArchitecture : 0x       0\n"
                                "CPU type        : 0x       0\n"
                                "CPU familly     : 0x       0\n\n"
                                "HardwareAttr    : 0x       0\n"
                                "FSMVersion      : 0x       0\n"
                                "AddressingMo    : 0x       0\n"
                                "AliasMgrAttr    : 0x       0\n"
                                "OSAttr          : 0x       0\n"
                                "GraphicsVersi   : 0x       0\n"
                                "QuickdrawVers   : 0x       0\n"
                                "QD3DVersion     : 0x     abc\n"
                                "Font            : 0x       0\n";
    // Only the start of the session line is checked; the exact comparison begins after the first
    // blank line.
    const size_t apres = texte.find("\n\n") + 2;
    EXPECT_EQ(texte.substr(apres), attendu);

    // A second report replaces the first and leaves nothing beside it.
    ASSERT_EQ(e.WriteTexte(), 0);
    size_t fichiers = 0;
    for ([[maybe_unused]] const auto& f :
         std::filesystem::directory_iterator(platform::files::StateFolder()))
        ++fichiers;
    EXPECT_EQ(fichiers, 1u);
}
