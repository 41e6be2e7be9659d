/*
 * Puts a single buffer between the typed transfers and the file's data fork, used either to read
 * ahead or to hold waiting writes, as fDirection tells. When reading, fFilled bytes are in the
 * buffer and fPosition of them are handed out; when writing, fPosition bytes wait for Flush. A
 * change of direction, or a move outside the read-ahead, must first settle the buffer so that the
 * file mark and the logical position agree. The first write error is kept until CloseDataFork,
 * which answers it.
 */
#include "foundation/TKorFile.h"

#include "foundation/EValue.h"
#include "foundation/Helpers.h"
#include "foundation/TAngle.h"
#include "foundation/TMemo.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"

#include "platform/files/Folders.h"
#include "platform/system/Locale.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace files = platform::files;

namespace {

// Takes the bytes from the lowest up and pushes each in from the right: 0x1234 gives 0x34, then
// 0x3412.
template <class U> U Reversed(U v) {
    U r = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        r = U((r << 8) | ((v >> (8 * i)) & 0xFF));
    return r;
}

// Works on the unsigned type U so that no sign bit is spread by the shifts. Answers the last value
// swapped, which for n = 1 is the value itself, and 0 when n is 0.
template <class T, class U> T SwapAll(T* values, uint32_t n) {
    T last = 0;
    for (uint32_t i = 0; i < n; ++i) {
        U u;
        std::memcpy(&u, &values[i], sizeof u);
        u = Reversed(u);
        std::memcpy(&values[i], &u, sizeof u);
        last = values[i];
    }
    return last;
}

} // namespace

TKorFile::TKorFile(int32_t fileType, int32_t creator) : TFile(fileType, creator) {}

// Closing here still sends out waiting writes, but the error is lost; a caller that needs it calls
// CloseDataFork itself.
TKorFile::~TKorFile() {
    if (IsDataForkOpen()) CloseDataFork();
}

// ---- Opening and closing

OSErr TKorFile::OpenDataFork(int8_t permission) {
    if (!Exists()) return kErrFileNotFound;
    if (OSErr err = TFile::OpenDataFork(permission)) return err;
    fWriteError = 0;
    fPosition = 0;
    fFilled = 0;
    fDirection = kNoDirection;
    fBufferHolder = new TMemo;
    void* address = nullptr;
    // A buffer that cannot be had is no failure of the opening: fBuffer stays null and Read and
    // Write then go straight to the file.
    if (fBufferHolder && fBufferHolder->Init(uint32_t(kBufferSize)) == 0 &&
        fBufferHolder->Lock(&address) == 0) {
        fBuffer = static_cast<unsigned char*>(address);
        fBufferSize = kBufferSize;
    } else {
        ReleaseBuffer(); // unbuffered
    }
    return 0;
}

// Whatever waits in the buffer is dropped, so writes must be flushed before this call.
void TKorFile::ReleaseBuffer() {
    if (fBufferHolder) {
        fBufferHolder->UnlockAll();
        delete fBufferHolder;
    }
    fBufferHolder = nullptr;
    fBuffer = nullptr;
    fBufferSize = 0;
    fPosition = 0;
    fFilled = 0;
    fDirection = kNoDirection;
}

OSErr TKorFile::CloseDataFork() {
    // The result of Flush needs no test: KeepWriteError has already stored a failure in
    // fWriteError.
    if (fBuffer && fDirection == kWriting) Flush();
    ReleaseBuffer();
    OSErr err = TFile::CloseDataFork();
    // A write error, even one from long before, takes precedence over the result of the closing.
    if (fWriteError) err = fWriteError;
    fWriteError = 0;
    return err;
}

// Only the first error is stored; a later one is answered to its caller but does not replace it.
OSErr TKorFile::KeepWriteError(OSErr err) {
    if (err && !fWriteError) fWriteError = err;
    return err;
}

OSErr TKorFile::Flush() {
    if (fPosition <= 0) return 0;
    int32_t n = fPosition;
    // Emptied before the transfer, so that bytes whose writing failed are not sent a second time.
    fPosition = 0;
    return KeepWriteError(WriteData(fBuffer, &n));
}

// ---- Buffered transfers

OSErr TKorFile::Write(const void* src, int32_t* length) {
    if (!length || *length < 0 || (!src && *length > 0)) return files::kErrParam;
    // After one failure nothing more is written until the fork is closed, so no later bytes land
    // behind a gap.
    if (fWriteError) return fWriteError;
    if (!fBuffer) return KeepWriteError(WriteData(src, length));
    if (fDirection == kReading) {
        // The read-ahead is dropped and the file mark goes back to the logical position, where
        // the bytes are to be written.
        int32_t fileMark = 0;
        // With the file mark at 1000, 400 bytes read ahead and 150 of them handed out, the mark
        // goes back to 750.
        if (fFilled != fPosition && MarqueFichier(fileMark) == 0)
            TFile::SetDataMark(fileMark - fFilled + fPosition, files::kFromStart);
        fPosition = 0;
        fFilled = 0;
        fDirection = kNoDirection;
    }
    // Summed in 64 bits because a large length could overflow. Flushing first also keeps the order
    // of the bytes when the block is longer than the buffer and is written directly below.
    if (int64_t(fPosition) + *length > fBufferSize && fPosition > 0) {
        if (OSErr err = Flush()) return err;
    }
    if (*length <= fBufferSize) {
        std::memcpy(fBuffer + fPosition, src, size_t(*length));
        fDirection = kWriting;
        fPosition += *length;
        return 0;
    }
    return KeepWriteError(WriteData(src, length));
}

OSErr TKorFile::Read(void* dst, int32_t* length) {
    if (!length || *length < 0 || (!dst && *length > 0)) return files::kErrParam;
    if (LireDuTampon(static_cast<unsigned char*>(dst), *length)) return 0;
    if (!fBuffer) return ReadData(dst, length);
    // The waiting bytes go out first, which brings the file mark to the logical position where the
    // reading starts.
    if (fDirection == kWriting) {
        Flush();
        fPosition = 0;
        fFilled = 0;
    }
    auto* out = static_cast<unsigned char*>(dst);
    int32_t wanted = *length;
    int32_t done = 0;
    while (done < wanted) {
        if (fPosition == fFilled) {
            int32_t mark = 0;
            int32_t end = 0;
            OSErr err = MarqueFichier(mark);
            if (!err) err = GetDataLength(end);
            if (!err && mark > end) err = kErrEndOfFile;
            if (err) {
                *length = done;
                return err;
            }
            fFilled = fBufferSize;
            err = ReadData(fBuffer, &fFilled);
            fPosition = 0;
            // An error that comes with some bytes is passed over and the bytes are served. With 6
            // bytes left and 10 asked for, the first round copies 6, the second gets none, and the
            // caller receives length 6 with the error.
            if (fFilled == 0) {
                *length = done;
                return err ? err : kErrEndOfFile;
            }
        }
        int32_t n = fFilled - fPosition;
        if (n > wanted - done) n = wanted - done;
        std::memcpy(out + done, fBuffer + fPosition, size_t(n));
        fDirection = kReading;
        fPosition += n;
        done += n;
    }
    return 0;
}

// Reserves n bytes at the front of the buffer and counts them as written at once, so the caller
// must fill them all before the next flush. Null means that nothing was reserved.
unsigned char* TKorFile::PlaceEcritureLente(int32_t n) {
    // Writing with a buffer too full for the n bytes: what waits goes out first.
    if (fDirection != kWriting || fWriteError || n < 0 || n > fBufferSize) return nullptr;
    if (Flush() != 0) return nullptr;
    unsigned char* at = fBuffer + fPosition;
    fPosition += n;
    return at;
}

// Answers the address of n bytes in one piece, already counted as read; they stay valid only until
// the buffer is next refilled or moved. With 100 bytes filled, 90 handed out and n = 24, the last
// 10 go to the front and at least 14 more must come from the file.
const unsigned char* TKorFile::PlaceLectureLente(int32_t n) {
    if (!fBuffer || n < 0 || n > fBufferSize || fDirection == kWriting) return nullptr;
    if (fDirection != kReading) {
        fPosition = 0;
        fFilled = 0;
        fDirection = kReading;
    }
    // The bytes not yet handed out go to the front of the buffer and the file fills the rest:
    // the logical position (file mark less read-ahead plus buffer position) does not move.
    const int32_t reste = fFilled - fPosition;
    if (reste > 0 && fPosition > 0) std::memmove(fBuffer, fBuffer + fPosition, size_t(reste));
    fPosition = 0;
    fFilled = reste;
    while (fFilled < n) {
        // A read that meets the end of the file may still bring the bytes asked for.
        int32_t k = fBufferSize - fFilled;
        const OSErr err = ReadData(fBuffer + fFilled, &k);
        fFilled += k;
        if (fFilled >= n) break;
        // The bytes gathered so far stay in the buffer with the position at 0, so an ordinary Read
        // can still hand them out.
        if (err || k == 0) return nullptr;
    }
    fPosition = n;
    return fBuffer;
}

OSErr TKorFile::WriteBytes(const unsigned char* bytes, int32_t n) {
    // The typed writes go through here, a few bytes at a time: most find room in the buffer.
    if (EcrireDansTampon(bytes, n)) return 0;
    return Write(static_cast<const void*>(bytes), &n);
}

OSErr TKorFile::ReadBytes(unsigned char* bytes, int32_t n) {
    // The typed reads go through here, a few bytes at a time: most find them read ahead.
    if (LireDuTampon(bytes, n)) return 0;
    int32_t wanted = n;
    OSErr err = Read(static_cast<void*>(bytes), &n);
    // A short count without an error becomes an end of file, so that a partly read value is never
    // reported as good.
    if (!err && n != wanted) err = kErrEndOfFile;
    return err;
}

// ---- Typed transfers

OSErr TKorFile::Write(const XPoint2* point) {
    // A braced list is evaluated from left to right, which fixes the order in the file as x, then
    // y. The second write is tried even when the first fails.
    return OrErr({Write(&point->x), Write(&point->y)});
}

// Relies on Poser moving at past each value. No bound is checked here: the buffer must already
// have room for n whole points.
void TKorFile::PoserPoints(unsigned char* at, const XPoint3* points, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        Poser(at, points[i].x);
        Poser(at, points[i].y);
        Poser(at, points[i].z);
    }
}

void TKorFile::PrendrePoints(const unsigned char* at, XPoint3* points, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        Prendre(at, &points[i].x);
        Prendre(at, &points[i].y);
        Prendre(at, &points[i].z);
    }
}

OSErr TKorFile::EcrirePoints(const XPoint3* points, uint32_t n) {
    // Errors are gathered over the whole loop, which does not stop at a failure as LirePoints
    // does.
    OSErr err = 0;
    for (uint32_t i = 0; i < n; ++i)
        err = OrErr({err, Write(&points[i].x), Write(&points[i].y), Write(&points[i].z)});
    return err;
}

// Read(TAngle*) expects this order: the radians, then the window's minimum.
OSErr TKorFile::Write(const TAngle* angle) {
    double radians = angle->GetAngleRadian();
    double minimum = angle->GetAngleIntervalleMini();
    return OrErr({Write(&radians), Write(&minimum)});
}

OSErr TKorFile::Write(const CLongRect_AC* rect) {
    return OrErr(
        {Write(&rect->top), Write(&rect->left), Write(&rect->bottom), Write(&rect->right)});
}

OSErr TKorFile::Read(XPoint2* point) {
    return OrErr({Read(&point->x), Read(&point->y)});
}

OSErr TKorFile::LirePoints(XPoint3* points, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        // A damaged file stops at the first point that cannot be read.
        if (OSErr err = OrErr({Read(&points[i].x), Read(&points[i].y), Read(&points[i].z)}))
            return err;
    }
    return 0;
}

OSErr TKorFile::Read(TAngle* angle) {
    double radians = 0;
    double minimum = 0;
    OSErr err = Read(&radians);
    // Wrapped for now into the window the angle already has; the minimum read next wraps it again.
    // A stored -1 with minimum -pi, read into a [0, 2 pi) angle, becomes about 5.283 and then -1
    // again, up to rounding.
    if (!err) angle->SetAngleRadian(radians);
    OSErr err2 = Read(&minimum);
    if (!err2) angle->SetAngleIntervalleMini(minimum);
    return OSErr(err | err2);
}

// The order top, left, bottom, right must stay that of the matching Write.
OSErr TKorFile::Read(CLongRect_AC* rect) {
    return OrErr({Read(&rect->top), Read(&rect->left), Read(&rect->bottom), Read(&rect->right)});
}

// ---- Colours

OSErr TKorFile::ReadColorIndexee(uint32_t* color) {
    // Read into a local, so that a failure leaves the caller's colour as it was.
    uint32_t value = 0;
    OSErr err = Read(&value);
    if (!err) *color = TestIndex2BColor(value, fColorLevel);
    return err;
}

OSErr TKorFile::ReadEColor(EULong* color) {
    OSErr err = color->Read(this);
    uint32_t value = *color;
    *color = EULong(TestIndex2BColor(value, fColorLevel));
    return err;
}

// ---- Position

OSErr TKorFile::SetDataMark(int32_t offset, int16_t mode) {
    if (mode == files::kFromMark) {
        int32_t mark = 0;
        if (OSErr err = GetDataMark(mark)) return err;
        // The sum is made in 64 bits, and a target out of range is refused before the buffer or
        // the file mark is touched.
        int64_t target = int64_t(mark) + offset;
        if (target < 0 || target > INT32_MAX) return files::kErrPosition;
        offset = int32_t(target);
        mode = files::kFromStart;
    }
    OSErr flushErr = 0;
    if (fDirection == kReading) {
        // A target inside the bytes already read ahead only moves the buffer position: readers
        // skip to a record's end after each record, and refilling the buffer each time would cost
        // a system call and a whole buffer's read per record.
        int32_t fileMark = 0;
        if (mode == files::kFromStart && MarqueFichier(fileMark) == 0) {
            // With the file mark at 5000 and 4096 bytes filled, the buffer covers 904 to 5000, and
            // a target of 1000 sets fPosition to 96. A target of 5000 itself leaves the buffer
            // used up, and the next read refills it.
            int64_t bufferStart = int64_t(fileMark) - fFilled;
            if (offset >= bufferStart && offset <= int64_t(fileMark)) {
                fPosition = int32_t(offset - bufferStart);
                return 0;
            }
        }
        fPosition = 0;
        fFilled = 0;
    } else if (fDirection == kWriting) {
        // The waiting bytes belong at the old mark, so they must go out before the move. The move
        // is made even if this fails, but the flush error is the one answered.
        flushErr = Flush();
    }
    OSErr err = TFile::SetDataMark(offset, mode);
    return flushErr ? flushErr : err;
}

OSErr TKorFile::GetRemaining(int32_t& remaining) {
    int32_t mark = 0;
    int32_t length = 0;
    if (OSErr err = GetDataMark(mark)) return err;
    if (OSErr err = GetDataLength(length)) return err;
    // Bytes waiting in the buffer may reach beyond what the file holds yet.
    if (fDirection == kWriting && mark > length) length = mark;
    // A mark beyond the end answers 0, not a negative count.
    remaining = length > mark ? length - mark : 0;
    return 0;
}

// ---- Texts

OSErr TKorFile::WriteStr(std::string_view text) {
    if (text.size() > size_t(INT32_MAX)) return files::kErrParam;
    return WriteBytes(reinterpret_cast<const unsigned char*>(text.data()), int32_t(text.size()));
}

OSErr TKorFile::WriteStrLong(int32_t value) {
    // The longest text, "-2147483648", takes 11 characters and its terminator.
    char text[16];
    int n = std::snprintf(text, sizeof text, "%" PRId32, value);
    return WriteStr(std::string_view(text, size_t(n)));
}

OSErr TKorFile::WriteStrReel(double x) {
    // The decimal separator of the user's locale: these texts are read by the user's own
    // programs (a spreadsheet under an English locale takes "2,5" for a text, not a number).
    const std::string separator = platform::system::DecimalSeparator();
    OSErr err = 0;
    if (x == 0) x = 0; // a negative zero writes neither sign nor "-0"
    // The sign is written apart because the whole part of -0.5 is 0 and would lose it.
    if (x < 0) {
        err = Write('-');
        x = -x;
    }
    double whole = std::trunc(x);
    double fraction = std::rint((x - whole) * 1000000);
    // Rounding can reach a full unit: 0.9999999 gives a fraction of 1000000, which is carried to
    // write 1 and 000000 instead of seven decimals.
    if (fraction >= 1000000) {
        whole += 1;
        fraction = 0;
    }
    // Ample for the whole part of any finite double, which has at most 309 digits.
    char text[512];
    int n = std::snprintf(text, sizeof text, "%.0Lf", (long double)whole);
    err = OSErr(err | WriteStr(std::string_view(text, size_t(n) < sizeof text ? size_t(n)
                                                                              : sizeof text - 1)));
    err = OSErr(err | WriteStr(separator));
    // The zero padding keeps the decimals in place: 0.05 gives 50000, written 050000.
    n = std::snprintf(text, sizeof text, "%06.0f", fraction);
    err = OSErr(err | WriteStr(std::string_view(text, size_t(n) < sizeof text ? size_t(n)
                                                                              : sizeof text - 1)));
    return err;
}

// ---- Files

OSErr TKorFile::SpecifyInPref(std::string_view name) {
    files::EnsureFolder(files::UserPreferencesFolder());
    std::optional<std::filesystem::path> path = files::PreferencesPath(name);
    // A refused name leaves the file's current specification unchanged.
    if (!path) return files::kErrParam;
    Specify(*path);
    return 0;
}

bool TKorFile::IsStationery() const {
    // A locked file counts as stationery whatever TFile answers.
    return IsLocked() || TFile::IsStationery();
}

// Reverses the bytes in place whatever the processor's own order; a second call restores them.
int16_t TKorFile::Swap(int16_t* values, uint32_t n) {
    return SwapAll<int16_t, uint16_t>(values, n);
}
uint16_t TKorFile::Swap(uint16_t* values, uint32_t n) {
    return SwapAll<uint16_t, uint16_t>(values, n);
}
int32_t TKorFile::Swap(int32_t* values, uint32_t n) {
    return SwapAll<int32_t, uint32_t>(values, n);
}
// The FromMAC functions turn big-endian values into those of a little-endian processor, so each
// array must pass through them just once.
int16_t TKorFile::FromMAC(int16_t* values, uint32_t n) {
    return Swap(values, n);
}
uint16_t TKorFile::FromMAC(uint16_t* values, uint32_t n) {
    return Swap(values, n);
}
int32_t TKorFile::FromMAC(int32_t* values, uint32_t n) {
    return Swap(values, n);
}
