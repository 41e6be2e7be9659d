/*
 * Fills, stores, reads back and prints the header record. One global record is filled during
 * static initialization; Write sends its date and longs to a stream, while Read takes only the
 * format number from one, overwriting the record's own and setting the stream's colour level.
 * Texte lays the fields out as a report, which WriteTexte saves in the state folder.
 */
#include "files/FileEntete.h"

#include "platform/files/SafeSave.h"
#include "foundation/BDate.h"
#include "foundation/Helpers.h"
#include "foundation/Liste.h"
#include "foundation/TKorFile.h"

#include "platform/files/Folders.h"
#include "platform/files/TFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A memory size in bytes as the 32-bit field holds it: the largest value when it does not fit.
int32_t Octets32(long pages, long pageSize) {
    // sysconf answers -1 for a value it cannot give, which becomes 0 here.
    if (pages <= 0 || pageSize <= 0) return 0;
    const unsigned long long bytes = (unsigned long long)pages * (unsigned long long)pageSize;
    // 1048576 pages of 4096 bytes make 4294967296, one more than fits, so 4294967295 is kept. As
    // an int32_t that reads -1; readers must cast back to uint32_t.
    return int32_t(uint32_t(std::min<unsigned long long>(bytes, UINT32_MAX)));
}

__attribute__((format(printf, 2, 3))) void Ajoute(std::string& text, const char* format, ...) {
    // Each call adds at most 255 characters, as vsnprintf cuts a longer line and still ends it
    // with NUL.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
}

} // namespace

FileEntete gFileEntete = [] {
    FileEntete e;
    e.IFileEntete();
    return e;
}();

void FileEntete::IFileEntete() {
    SetDate(__DATE__); // "Mmm dd yyyy", the day padded with a space
    fPlateforme = kPlateforme;
    // Clearing comes before SetFormat and the memory sizes, which it would otherwise erase; the
    // longs not set below stay 0.
    fLongs.fill(0);
    SetFormat(kFormatCourant);
    const int32_t memoire = Octets32(::sysconf(_SC_PHYS_PAGES), ::sysconf(_SC_PAGESIZE));
    Set(kMemoirePhysique, memoire);
    Set(kMemoireLogique, memoire);
}

void FileEntete::SetDate(const char* text) {
    fDate.fill(0);
    // At most 31 characters are copied, so the last byte keeps the NUL from the fill.
    std::strncpy(fDate.data(), text, kTailleDate - 1);
    CompleterChaine(fDate.data(), kTailleDate, '\0');
}

// Writes 32 + 4 + 28 * 4 = 148 bytes. The codes are ORed together, so the result is 0 only when
// every write answered 0.
OSErr FileEntete::Write(TKorFile* file) const {
    int32_t n = kTailleDate;
    OSErr err = file->Write(fDate.data(), &n);
    const int32_t count = kNbLongs;
    err = OSErr(err | file->Write(&count));
    for (const int32_t& value : fLongs)
        err = OSErr(err | file->Write(&value));
    return err;
}

OSErr FileEntete::Read(TKorFile* file, int32_t length) {
    int32_t count = 0;
    if (OSErr err = file->SetDataMark(kTailleDate, platform::files::kFromMark)) return err;
    if (OSErr err = file->Read(&count)) return err;
    // The sum is done in 64 bits so that a huge count cannot wrap round and match. With 28 longs,
    // 32 + 4 + 112 = 148. Passing this test also bounds count by length, which keeps the 32-bit
    // product in the last seek from overflowing.
    if (count < 1 || int64_t(length) != kTailleDate + 4 + int64_t(count) * 4)
        return Liste::kErrChunk;
    int32_t format = 0;
    if (OSErr err = file->Read(&format)) return err;
    SetFormat(format);
    file->SetColorLevel(uint32_t(format));
    // The format was the first long, so count - 1 remain: for 28, 108 bytes are skipped and the
    // mark ends just after the payload.
    return file->SetDataMark((count - 1) * 4, platform::files::kFromMark);
}

std::string FileEntete::Texte() const {
    // Reads a long as unsigned, so a memory size of 2 GB or more doesn't print as negative.
    auto u = [&](Long which) { return unsigned(uint32_t(Get(which))); };
    // The code's four characters are taken from the high byte down, with a NUL added for %s.
    char code[5] = {char(fPlateforme >> 24), char(fPlateforme >> 16), char(fPlateforme >> 8),
                    char(fPlateforme), 0};
    std::string text;
    Ajoute(text, "//Session : %s\n\n", DateAndTimeStr().c_str());
    Ajoute(text, "Date version    : %s\n", GetDate());
    Ajoute(text, "Kor Version     : %4s\n", code);
    Ajoute(text, "Kor Numero      : %ld\n\n", long(GetFormat()));
    Ajoute(text, "RAM Total       : %ld M\n", long(u(kMemoireLogique) / 1048576));
    Ajoute(text, "RAM physique    : %ld M\n", long(u(kMemoirePhysique) / 1048576));
    Ajoute(text, "ROM             : %ld K\n", long(u(kTailleROM) / 1024));
    Ajoute(text, "Rom version     : 0x%8X\n\n", u(kVersionROM));
    Ajoute(text, "Horloge         : %ld MHz\n", long(u(kHorloge) / 1000000));
    Ajoute(text, "Type machine    : 0x%8X\n", u(kMachine));
    Ajoute(text, "Syst version    : 0x%8X\n", u(kSysteme));
    Ajoute(text, "Syst update     : 0x%8X\n", u(kSystemeMaj));
    Ajoute(text, "SysArchitecture : 0x%8X\n", u(kSystemeArchitecture));
    Ajoute(text, "CPU type        : 0x%8X\n", u(kProcesseur));
    Ajoute(text, "CPU familly     : 0x%8X\n\n", u(kFamilleProcesseur));
    Ajoute(text, "HardwareAttr    : 0x%8X\n", u(kAttributsMateriel));
    Ajoute(text, "FSMVersion      : 0x%8X\n", u(kVersionFichiers));
    Ajoute(text, "AddressingMo    : 0x%8X\n", u(kAdressage));
    Ajoute(text, "AliasMgrAttr    : 0x%8X\n", u(kAttributsAlias));
    Ajoute(text, "OSAttr          : 0x%8X\n", u(kAttributsSysteme));
    Ajoute(text, "GraphicsVersi   : 0x%8X\n", u(kVersionGraphisme));
    Ajoute(text, "QuickdrawVers   : 0x%8X\n", u(kVersionQuickDraw));
    Ajoute(text, "QD3DVersion     : 0x%8x\n", u(kVersionQuickDraw3D));
    Ajoute(text, "Font            : 0x%8x\n", u(kAttributsPolices));
    return text;
}

OSErr FileEntete::WriteTexte() const {
    namespace files = platform::files;
    const auto folder = files::StateFolder();
    // The folder must exist before the save; any failure to make it is answered as kErrPermission.
    if (!files::EnsureFolder(folder)) return files::kErrPermission;
    return platform::files::WriteFileSafely(folder / kFichierTexte, Texte());
}
