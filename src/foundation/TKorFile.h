#pragma once
// The binary file stream through which every persistent class writes itself: a file of the
// framework with a 256 KB buffer serving one direction at a time, typed transfers of the stored
// value types, the colour conversion of old files and a few text writers for the exports.
//
// Numbers are stored least significant byte first, with no padding: 32-bit and 16-bit integers
// in two's complement, reals as IEEE 754 doubles, four-character codes as 32-bit integers (so
// 'KF01' is stored as the bytes 31 30 46 4B). Every transfer answers an error code, 0 for
// success; a record combines the codes of its fields with bitwise or.
//
// A failed write is never forgotten: the first one (a flush, a direct write) is kept, every later
// write answers it, and CloseDataFork answers it too, so that a failed save cannot pass for a
// good one.

#include "foundation/FourCC.h"

#include "platform/files/TFile.h"
#include "platform/graphics/LongRect.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

class EULong;
class TAngle;
class TMemo;
struct XPoint2;
struct XPoint3;

// Error codes of the stream (those of the file calls pass through unchanged).
constexpr OSErr kErrEndOfFile = platform::files::kErrEndOfFile;       // -39
constexpr OSErr kErrFileNotFound = platform::files::kErrFileNotFound; // -43

class TKorFile final : public TFile {
public:
    // The read-ahead and the bytes waiting to be written: large enough that a document moves in a
    // few hundred system calls rather than thousands, whose own cost showed in a save's time;
    // small enough to stay in a core's cache while the records are read out of it.
    static constexpr int32_t kBufferSize = 262144;
    // Colour format level of files whose colours are all stored as 0x00RRGGBB.
    static constexpr uint32_t kColorLevelRGB = 3;

    TKorFile(int32_t fileType, int32_t creator);
    ~TKorFile() override; // closes the data fork, writing what waits in the buffer

    // kErrFileNotFound when the file does not exist; otherwise opens it and takes the buffer
    // (the stream works unbuffered when the buffer cannot be had).
    OSErr OpenDataFork(int8_t permission) override;
    // Writes what waits in the buffer, releases it and closes the file. Answers the first write
    // error of the stream's life since it was opened, else the close's code.
    OSErr CloseDataFork() override;

    // Buffered transfers. Read may lower *length to the bytes delivered; it answers
    // kErrEndOfFile when the file ends first.
    OSErr Write(const void* src, int32_t* length);
    OSErr Read(void* dst, int32_t* length);

    // Typed transfers. A read that fails leaves its value unchanged. The records are made of
    // them, a few bytes each: the value is copied straight into (out of) the buffer when it has
    // the room (the bytes), else it takes the general way.
    OSErr Write(const int32_t* value) { return EcrireValeur(uint32_t(*value)); }
    OSErr Write(const uint32_t* value) { return EcrireValeur(*value); }
    OSErr Write(const int16_t* value) { return EcrireValeur(uint16_t(*value)); }
    OSErr Write(const uint16_t* value) { return EcrireValeur(*value); }
    // The one character c points to.
    OSErr Write(const char* c) { return EcrireValeur(uint8_t(*c)); }
    OSErr Write(const unsigned char* c) { return EcrireValeur(uint8_t(*c)); }
    OSErr Write(char c) { return EcrireValeur(uint8_t(c)); }
    OSErr Write(const double* value) { return EcrireValeur(std::bit_cast<uint64_t>(*value)); }
    OSErr Write(const XPoint2* point);
    OSErr Write(const XPoint3* points, uint32_t n) {
        // The points' doubles at once when the buffer has the room.
        if (n <= kPointsEnUneFois) {
            if (unsigned char* at = PlaceEcriture(int32_t(n * kTaillePoint))) {
                PoserPoints(at, points, n);
                return 0;
            }
        }
        return EcrirePoints(points, n);
    }
    OSErr Write(const TAngle* angle); // radians, then the window's minimum
    OSErr Write(const CLongRect_AC* rect);

    OSErr Read(int32_t* value) { return LireValeur<uint32_t>(value); }
    OSErr Read(uint32_t* value) { return LireValeur<uint32_t>(value); }
    OSErr Read(int16_t* value) { return LireValeur<uint16_t>(value); }
    OSErr Read(uint16_t* value) { return LireValeur<uint16_t>(value); }
    OSErr Read(char* c) { return LireValeur<uint8_t>(c); }
    OSErr Read(unsigned char* c) { return LireValeur<uint8_t>(c); }
    OSErr Read(double* value) { return LireValeur<uint64_t>(value); }
    OSErr Read(XPoint2* point);
    OSErr Read(XPoint3* points, uint32_t n) {
        if (n <= kPointsEnUneFois) {
            if (const unsigned char* at = PlaceLecture(int32_t(n * kTaillePoint))) {
                PrendrePoints(at, points, n);
                return 0;
            }
        }
        return LirePoints(points, n);
    }
    OSErr Read(TAngle* angle); // sets the radians first, then the window's minimum
    OSErr Read(CLongRect_AC* rect);

    // A stored colour, converted by the colour format level: at levels 0 to 2 a value up to 255
    // is an index into the system colour table.
    OSErr ReadColor(uint32_t* color) {
        // Files of the current level store the colour itself.
        if (fColorLevel > 2) return Read(color);
        return ReadColorIndexee(color);
    }
    // An editable colour: it reads itself, then becomes a plain EULong holding the converted
    // colour with the default limits.
    OSErr ReadEColor(EULong* color);
    uint32_t GetColorLevel() const { return fColorLevel; }
    void SetColorLevel(uint32_t level) { fColorLevel = level; }

    // Records written or read a whole part at a time. PlaceEcriture: the address in the buffer
    // of the n bytes at the position, counted as written, for the caller to fill them at once
    // (with Poser); null when the buffer cannot take them straight away (not writing yet, a write
    // error kept, a flush that failed, n above the buffer): the caller then writes its fields
    // one by one, which meets the same error. PlaceLecture: the address of the n bytes at the
    // position, counted as read, the read-ahead refilled when it holds fewer; null when the file
    // does not hold them all (or the stream is writing): the caller then reads its fields one by
    // one, which stops where the file ends.
    unsigned char* PlaceEcriture(int32_t n) {
        if (fDirection == kWriting && !fWriteError && n >= 0 && n <= fBufferSize - fPosition) {
            unsigned char* at = fBuffer + fPosition;
            fPosition += n;
            return at;
        }
        return PlaceEcritureLente(n);
    }
    const unsigned char* PlaceLecture(int32_t n) {
        if (fDirection == kReading && n >= 0 && n <= fFilled - fPosition) {
            const unsigned char* at = fBuffer + fPosition;
            fPosition += n;
            return at;
        }
        return PlaceLectureLente(n);
    }
    // PlaceLecture's bytes left where they are: the next read takes them again.
    const unsigned char* VoirLecture(int32_t n) {
        const unsigned char* at = PlaceLecture(n);
        if (at) fPosition -= n;
        return at;
    }
    // A value stored at `at` as the typed writes store it (read back as the typed reads do); the
    // address moves past it.
    template <class T> static void Poser(unsigned char*& at, T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (std::is_floating_point_v<T>) {
            Poser(at, std::bit_cast<std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>>(value));
        } else {
            auto u = Stockee(static_cast<std::make_unsigned_t<T>>(value));
            std::memcpy(at, &u, sizeof u);
            at += sizeof u;
        }
    }
    template <class T> static void Prendre(const unsigned char*& at, T* value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (std::is_floating_point_v<T>) {
            std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t> u;
            Prendre(at, &u);
            *value = std::bit_cast<T>(u);
        } else {
            std::make_unsigned_t<T> u;
            std::memcpy(&u, at, sizeof u);
            at += sizeof u;
            *value = T(Stockee(u));
        }
    }

    // Numbers stored one after the other as their typed transfers store them: at once when the
    // buffer has the room (the bytes), else one by one, which meets the write error or stops
    // where the file ends as those transfers do; the codes combined.
    template <class... T> OSErr EcrireChamps(const T&... valeurs) {
        static_assert((std::is_arithmetic_v<T> && ...));
        if (unsigned char* at = PlaceEcriture(int32_t((sizeof(T) + ...)))) {
            (Poser(at, valeurs), ...);
            return 0;
        }
        OSErr err = 0;
        ((err = OSErr(err | Write(&valeurs))), ...);
        return err;
    }
    template <class... T> OSErr LireChamps(T&... valeurs) {
        static_assert((std::is_arithmetic_v<T> && ...));
        if (const unsigned char* at = PlaceLecture(int32_t((sizeof(T) + ...)))) {
            (Prendre(at, &valeurs), ...);
            return 0;
        }
        OSErr err = 0;
        ((err = OSErr(err | Read(&valeurs))), ...);
        return err;
    }
    // A point's x, y and z, as the typed transfers of a point store them (24 bytes).
    template <class P> static void PoserPoint(unsigned char*& at, const P& p) {
        Poser(at, p.x);
        Poser(at, p.y);
        Poser(at, p.z);
    }
    template <class P> static void PrendrePoint(const unsigned char*& at, P* p) {
        Prendre(at, &p->x);
        Prendre(at, &p->y);
        Prendre(at, &p->z);
    }
    // A point as stored: x, y and z, 24 bytes.
    static constexpr uint32_t kTaillePoint = 24;

    // The logical position: the file mark less the bytes read ahead plus the buffer position.
    OSErr GetDataMark(int32_t& mark) override {
        int32_t fileMark = 0;
        if (OSErr err = MarqueFichier(fileMark)) return err;
        mark = fileMark - fFilled + fPosition;
        return 0;
    }
    // Moves the logical position (kFromStart, kFromEnd, kFromMark), after discarding the
    // read-ahead or writing the waiting bytes.
    OSErr SetDataMark(int32_t offset, int16_t mode) override;
    // The bytes between the logical position and the end of the data (bytes waiting to be
    // written count as data): what a reader may still take. 0 at or beyond the end.
    OSErr GetRemaining(int32_t& remaining);

    // Texts of the exports: the bytes as they are; a 32-bit number in decimal; a real with the
    // decimal separator of the user's locale and six decimals ("-0.250000", "-0,250000").
    OSErr WriteStr(std::string_view text);
    OSErr WriteStrLong(int32_t value);
    OSErr WriteStrReel(double value);

    // Points the stream at a file of the user's preferences folder, named the Mac way
    // (":Kor:KorUserApp.prf"); the folder is made when missing. platform::files::kErrParam for a
    // name that would leave the folder.
    OSErr SpecifyInPref(std::string_view name);

    // A locked file opens as a stationery copy.
    bool IsStationery() const override;

    // Reverse the bytes of each of n values in place (big-endian files of the earlier formats);
    // they answer the last converted value (0 when n is 0). FromMAC does the same.
    static int16_t Swap(int16_t* values, uint32_t n);
    static uint16_t Swap(uint16_t* values, uint32_t n);
    static int32_t Swap(int32_t* values, uint32_t n);
    static int16_t FromMAC(int16_t* values, uint32_t n);
    static uint16_t FromMAC(uint16_t* values, uint32_t n);
    static int32_t FromMAC(int32_t* values, uint32_t n);
    // Copy one value as it is: the native format needs no conversion.
    static void MacToPc(const int16_t* from, int16_t* to) { *to = *from; }
    static void MacToPc(const int32_t* from, int32_t* to) { *to = *from; }
    static void PcToMac(const int32_t* from, int32_t* to) { *to = *from; }

    // The first write error since the file was opened (0 when none).
    OSErr GetWriteError() const { return fWriteError; }

    // The stored size of the record about to be written, when the writer of a chunk has counted
    // it already (the chunk's length sums them): the record's header takes it instead of asking
    // every level of its kind again. TailleRecordAnnoncee answers it once, then -1 (not known).
    void AnnoncerTailleRecord(int32_t taille) { fTailleRecord = taille; }
    int32_t TailleRecordAnnoncee() {
        const int32_t taille = fTailleRecord;
        fTailleRecord = -1;
        return taille;
    }
    bool IsBuffered() const { return fBuffer != nullptr; }

private:
    enum : int16_t { kNoDirection = 0, kReading = 1, kWriting = 2 };

    static constexpr uint32_t kPointsEnUneFois = 64;
    static void PoserPoints(unsigned char* at, const XPoint3* points, uint32_t n);
    static void PrendrePoints(const unsigned char* at, XPoint3* points, uint32_t n);
    OSErr EcrirePoints(const XPoint3* points, uint32_t n);
    OSErr LirePoints(XPoint3* points, uint32_t n);
    // ReadColor for the levels whose values up to 255 are indices into the system table.
    OSErr ReadColorIndexee(uint32_t* color);
    unsigned char* PlaceEcritureLente(int32_t n);
    const unsigned char* PlaceLectureLente(int32_t n);
    OSErr WriteBytes(const unsigned char* bytes, int32_t n);
    OSErr ReadBytes(unsigned char* bytes, int32_t n);
    // A value as stored: least significant byte first.
    template <class U> static U Stockee(U u) {
        if constexpr (std::endian::native == std::endian::little || sizeof(U) == 1) {
            return u;
        } else {
            U r = 0;
            for (size_t i = 0; i < sizeof(U); ++i)
                r = U((r << 8) | ((u >> (8 * i)) & 0xFF));
            return r;
        }
    }
    template <class U> OSErr EcrireValeur(U u) {
        u = Stockee(u);
        if (EcrireDansTampon(reinterpret_cast<const unsigned char*>(&u), int32_t(sizeof u)))
            return 0;
        return WriteBytes(reinterpret_cast<const unsigned char*>(&u), int32_t(sizeof u));
    }
    // The value's bytes into a U, then into *value (of the same size) only when all of them came.
    template <class U, class T> OSErr LireValeur(T* value) {
        static_assert(sizeof(T) == sizeof(U));
        U u;
        if (!LireDuTampon(reinterpret_cast<unsigned char*>(&u), int32_t(sizeof u))) {
            if (OSErr err = ReadBytes(reinterpret_cast<unsigned char*>(&u), int32_t(sizeof u)))
                return err;
        }
        u = Stockee(u);
        std::memcpy(value, &u, sizeof u);
        return 0;
    }
    // Copies n bytes from the read-ahead when it holds them all, and answers whether it did.
    bool LireDuTampon(unsigned char* out, int32_t n) {
        if (fDirection != kReading || n > fFilled - fPosition) return false;
        if (n > 0) std::memcpy(out, fBuffer + fPosition, size_t(n));
        fPosition += n;
        return true;
    }
    // Appends n bytes to the waiting bytes when the buffer holds them without a flush (the typed
    // writes, a few bytes at a time), and answers whether it did.
    bool EcrireDansTampon(const unsigned char* in, int32_t n) {
        if (fDirection != kWriting || fWriteError || n > fBufferSize - fPosition) return false;
        if (n > 0) std::memcpy(fBuffer + fPosition, in, size_t(n));
        fPosition += n;
        return true;
    }
    // Writes the waiting bytes; a failure is kept as the stream's write error.
    OSErr Flush();
    OSErr KeepWriteError(OSErr err);
    void ReleaseBuffer();

    unsigned char* fBuffer = nullptr;
    int32_t fBufferSize = 0;
    int32_t fPosition = 0; // writing: bytes waiting; reading: buffer bytes handed out
    int32_t fFilled = 0;   // valid bytes read into the buffer
    TMemo* fBufferHolder = nullptr;
    int16_t fDirection = kNoDirection;
    uint32_t fColorLevel = kColorLevelRGB;
    OSErr fWriteError = 0;
    int32_t fTailleRecord = -1;
};
