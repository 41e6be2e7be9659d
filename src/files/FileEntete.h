#pragma once
// The header record of the program that writes a document: the date the program was built, a
// platform code and 28 longs (the record's format number and what the system reported about the
// machine). Every document carries it as the payload of its 'KF01' chunk; a reader keeps only the
// format number, which also decides how the file's colours are read (TKorFile::ReadColor).
//
// 'KF01' payload, 148 bytes, little-endian:
//   offset   0  32  build date ("Mmm dd yyyy"), NUL-terminated, padded with NUL (byte 31 is NUL)
//   offset  32   4  count of longs that follow, 28 (the platform code is not stored)
//   offset  36   4  format number, 3
//   offset  40  48  machine type, system version, system update, instruction-set family,
//                   processor type, processor family, system attributes, physical memory,
//                   logical memory, ROM size, ROM version, processor clock
//   offset  88  20  five reserved longs, 0
//   offset 108  32  hardware attributes, file-system version, addressing, alias attributes,
//                   graphics version, 2D graphics version, 3D graphics version, font attributes
//   offset 140   8  two reserved longs, 0
// Only the memory sizes have an equivalent here; every other system value is 0.

#include "foundation/FourCC.h"

#include <array>
#include <cstdint>
#include <string>

class TKorFile;

class FileEntete {
public:
    static constexpr int32_t kTaille = 148;
    static constexpr int32_t kNbLongs = 28;
    static constexpr int32_t kFormatCourant = 3;
    static constexpr int32_t kTailleDate = 32;
    static constexpr uint32_t kPlateforme = FourCC("Mac ");
    // The environment report, written beside the application's state.
    static constexpr const char* kFichierTexte = "KOR_ENV.txt";

    // The longs in stored order.
    enum Long : int {
        kFormat = 0,
        kMachine,
        kSysteme,
        kSystemeMaj,
        kSystemeArchitecture,
        kProcesseur,
        kFamilleProcesseur,
        kAttributsSysteme,
        kMemoirePhysique,
        kMemoireLogique,
        kTailleROM,
        kVersionROM,
        kHorloge,
        kReserve1, // five reserved longs
        kAttributsMateriel = kReserve1 + 5,
        kVersionFichiers,
        kAdressage,
        kAttributsAlias,
        kVersionGraphisme,
        kVersionQuickDraw,
        kVersionQuickDraw3D,
        kAttributsPolices,
        kReserve6, // two reserved longs
    };

    // Fills the record: build date, platform code, format number 3, the system values, 0 in the
    // reserved longs.
    void IFileEntete();

    // The 148 bytes of the 'KF01' payload.
    OSErr Write(TKorFile* file) const;
    // A 'KF01' payload of `length` bytes holding any count n >= 1 of longs (36 + 4 n bytes):
    // keeps the format number (here and as the stream's colour level) and passes over the rest.
    // Liste::kErrChunk, nothing kept, when the count does not fill the length exactly.
    OSErr Read(TKorFile* file, int32_t length);

    // The report "KOR_ENV.txt" in the application's state folder, replacing any earlier one
    // (written aside and renamed over it); nothing when it cannot be written. Answers the code.
    OSErr WriteTexte() const;
    // The report's text.
    std::string Texte() const;

    const char* GetDate() const { return fDate.data(); }
    // The text, cut at 31 characters; the rest of the field is NUL.
    void SetDate(const char* text);
    uint32_t GetPlateforme() const { return fPlateforme; }
    int32_t Get(Long which) const { return fLongs[size_t(which)]; }
    void Set(Long which, int32_t value) { fLongs[size_t(which)] = value; }
    int32_t GetFormat() const { return Get(kFormat); }
    void SetFormat(int32_t format) { Set(kFormat, format); }

private:
    std::array<char, kTailleDate> fDate{};
    uint32_t fPlateforme = kPlateforme;
    std::array<int32_t, kNbLongs> fLongs{};
};

// The header record of the running program, filled at start (and again after each document
// read, whose 'KF01' chunk overwrites its format number).
extern FileEntete gFileEntete;
