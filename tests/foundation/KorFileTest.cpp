/*
 * Exercises TKorFile, a file stream that reads ahead and holds back writes in a buffer, together
 * with the values that write and read themselves through it. A stream test makes an empty file in
 * its own temporary folder, names it with Specify, opens it with OpenDataFork, moves data, then
 * checks error codes, the logical position and the bytes on disk. Written bytes may still wait in
 * the buffer, so file contents are compared only after CloseDataFork, while sizes taken before the
 * close show when a flush happened. Three tests need no file: those of the system colour table,
 * the file heads and the byte swapping.
 */
#include "foundation/BDate.h"
#include "foundation/DFlag.h"
#include "foundation/EValue.h"
#include "foundation/FileHead.h"
#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"

#include "platform/memory/Memory.h"
#include "platform/resources/Resources.h"
#include "platform/system/Locale.h"

#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
namespace files = platform::files;
namespace mem = platform::memory;
namespace res = platform::resources;

namespace {

// A stream on a new, empty file of a temporary folder.
class StreamTest : public testing::Test {
protected:
    // The stream creates the file itself but does not open it here, so each test opens the
    // returned path with the permission it needs. Tests that need several files give each its own
    // name.
    fs::path NewFile(const char* name = "data.kor") {
        fs::path p = folder.Path() / name;
        TKorFile f(FourCC("KF01"), FourCC("KOR1"));
        f.Specify(p);
        EXPECT_EQ(f.CreateFile(), 0);
        return p;
    }
    // The file must exist already; NewFile sees to that. A failed ASSERT returns from this helper
    // only, so the calling test runs on and reports its own failures after it.
    void Open(TKorFile& f, const fs::path& p, int8_t permission = files::kPermReadWrite) {
        f.Specify(p);
        ASSERT_EQ(f.OpenDataFork(permission), 0);
    }
    // Sees only what has reached the file. Bytes waiting in a stream's buffer are not counted,
    // which is how the tests tell a flush from a buffered write.
    static uintmax_t SizeOnDisk(const fs::path& p) { return fs::file_size(p); }
    // Fills a file made by NewFile with raw bytes. The close is part of the job: before it the
    // bytes may exist only in the buffer, and a second stream on the same path would not find
    // them.
    void WriteBytes(const fs::path& p, const std::string& bytes) {
        TKorFile f(0, 0);
        Open(f, p);
        int32_t n = int32_t(bytes.size());
        ASSERT_EQ(f.Write(bytes.data(), &n), 0);
        ASSERT_EQ(f.CloseDataFork(), 0);
    }
    TempFolder folder;
};

// Restores the allocation limit when a test ends.
struct LimitGuard {
    // A destructor also runs when an ASSERT leaves the test early, so the lowered limit cannot
    // starve the tests that follow.
    ~LimitGuard() { mem::SetAllocationLimit(0); }
};

// Restores the resources a test replaced.
struct ResourceGuard {
    ~ResourceGuard() { res::ResetOverrides(); }
};

} // namespace

// Writes one value of each kind in a fixed sequence, compares the file with the fixture byte for
// byte, then reads the values back in the same sequence. Adding a value means changing the writes,
// the fixture and the reads together.
TEST_F(StreamTest, EveryTypedWriteMatchesTheHandWrittenFixtureAndReadsBack) {
    const XPoint2 plane(3, 0.5);
    const XPoint3 points[2] = {XPoint3(1, -2, 0.5), XPoint3(0, 10, -3)};
    const TAngle angle(0.5, -kPi);
    const CLongRect_AC rect{1, 2, 300, 400};
    const BDate date(2026, 3, 5, 9, 7, 42);
    DFlag flags;
    flags.SetON(33);
    flags.SetON(128);
    EReel reel(2.5);
    reel.SetLimits(0, 10);
    ELong integer(-5);
    integer.SetLimits(-10, 100);
    EShort small(7);
    small.SetLimits(0, 9);
    EVStr text;
    text.SetLimits(0, 31);
    // The longer text is set first and then replaced, so anything it might leave behind the
    // shorter one would have to agree with the fixture too.
    text.SetStr("Mur porteur");
    text.SetStr("Mur");
    const uint32_t colour = 0x00FF8000;
    // The four bytes of 0x12345678 all differ, so a wrong byte order shows in the fixture
    // comparison; -2 covers the sign.
    const int32_t i32[2] = {0x12345678, -2};
    const int16_t i16[2] = {0x1234, -2};
    const uint16_t u16 = 65535;
    const double reals[2] = {1.5, -2.25};
    // Above 127, so it would be negative in a signed char; it must come back as the same unsigned
    // value.
    const unsigned char accented = 0xE9;

    fs::path p = NewFile();
    {
        TKorFile f(FourCC("KF01"), FourCC("KOR1"));
        Open(f, p);
        OSErr err = gPrefDataHead.Write(&f);
        err |= f.Write(&i32[0]) | f.Write(&i32[1]) | f.Write(&i16[0]) | f.Write(&i16[1]);
        err |= f.Write(&u16) | f.Write('A') | f.Write(&accented);
        err |= f.Write(&reals[0]) | f.Write(&reals[1]) | f.Write(&plane) | f.Write(points, 2);
        err |= f.Write(&angle) | f.Write(&rect) | date.Write(&f) | flags.Write(&f);
        err |= reel.Write(&f) | integer.Write(&f) | small.Write(&f) | text.Write(&f);
        err |= f.Write(&colour);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(f.CloseDataFork(), 0);
    }
    std::string expected = LoadHexFixture("foundation/KorFile-every-type.hex");
    // DoNeedDiskSpace adds to its argument, so the total has to start at zero and the calls can be
    // chained. The terms of the sum below stand in call order: 24, 12 and 6 match three numbers of
    // 8, 4 and 2 bytes, a value with its two limits.
    int32_t sizes = 0;
    gPrefDataHead.DoNeedDiskSpace(sizes);
    date.DoNeedDiskSpace(sizes);
    flags.DoNeedDiskSpace(sizes);
    reel.DoNeedDiskSpace(sizes);
    integer.DoNeedDiskSpace(sizes);
    small.DoNeedDiskSpace(sizes);
    text.DoNeedDiskSpace(sizes);
    EXPECT_EQ(sizes, 32 + 7 + 16 + 24 + 12 + 6 + 2052);
    std::string actual = ReadFileBytes(p);
    // Different lengths stop the test here, before the contents are compared and before a reader
    // meets a file of the wrong shape.
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual, expected) << HexDump(actual);

    TKorFile f(FourCC("KF01"), FourCC("KOR1"));
    Open(f, p, files::kPermRead);
    FileHead head;
    int32_t ri32[2] = {};
    int16_t ri16[2] = {};
    uint16_t ru16 = 0;
    char c = 0;
    unsigned char uc = 0;
    double rreals[2] = {};
    XPoint2 rplane;
    XPoint3 rpoints[2];
    TAngle rangle;
    CLongRect_AC rrect;
    BDate rdate;
    DFlag rflags;
    EReel rreel;
    ELong rinteger;
    EShort rsmall;
    EVStr rtext;
    uint32_t rcolour = 0;
    OSErr err = head.Read(&f);
    err |= f.Read(&ri32[0]) | f.Read(&ri32[1]) | f.Read(&ri16[0]) | f.Read(&ri16[1]);
    err |= f.Read(&ru16) | f.Read(&c) | f.Read(&uc);
    err |= f.Read(&rreals[0]) | f.Read(&rreals[1]) | f.Read(&rplane) | f.Read(rpoints, 2);
    err |= f.Read(&rangle) | f.Read(&rrect) | rdate.Read(&f) | rflags.Read(&f);
    err |= rreel.Read(&f) | rinteger.Read(&f) | rsmall.Read(&f) | rtext.Read(&f);
    err |= f.Read(&rcolour);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(head, gPrefDataHead);
    EXPECT_EQ(ri32[0], i32[0]);
    EXPECT_EQ(ri32[1], i32[1]);
    EXPECT_EQ(ri16[0], i16[0]);
    EXPECT_EQ(ri16[1], i16[1]);
    EXPECT_EQ(ru16, u16);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(uc, accented);
    EXPECT_EQ(rreals[0], 1.5);
    EXPECT_EQ(rreals[1], -2.25);
    EXPECT_EQ(rplane.x, 3);
    EXPECT_EQ(rplane.y, 0.5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rpoints[i].x, points[i].x);
        EXPECT_EQ(rpoints[i].y, points[i].y);
        EXPECT_EQ(rpoints[i].z, points[i].z);
    }
    EXPECT_EQ(rangle.GetAngleRadian(), 0.5);
    EXPECT_EQ(rangle.GetAngleIntervalleMini(), -kPi);
    EXPECT_EQ(rrect, rect);
    EXPECT_EQ(rdate, date);
    EXPECT_EQ(rflags, flags);
    EXPECT_EQ(rreel.Get(), 2.5);
    EXPECT_EQ(rreel.Min(), 0);
    EXPECT_EQ(rreel.Max(), 10);
    EXPECT_EQ(int32_t(rinteger), -5);
    EXPECT_EQ(rinteger.Min(), -10);
    EXPECT_EQ(rinteger.Max(), 100);
    EXPECT_EQ(int16_t(rsmall), 7);
    EXPECT_EQ(rsmall.Max(), 9);
    EXPECT_EQ(rtext.Text(), "Mur");
    EXPECT_EQ(rtext.Max(), 31);
    EXPECT_EQ(rcolour, colour);
    // Nothing is left, and one byte more is the end of the file.
    EXPECT_EQ(f.Read(&c), kErrEndOfFile);
    EXPECT_EQ(f.CloseDataFork(), 0);
}

// Writes the same bytes in one run and in pieces of four. Both files must end up equal, but the
// sizes on disk before the close differ, because the two take different paths through the stream.
TEST_F(StreamTest, OneLongRunGoesStraightToTheFileSmallPiecesFlushTheFullBufferOnce) {
    // A buffer's worth and some more.
    constexpr int32_t kTotal = TKorFile::kBufferSize + 4464;
    std::vector<unsigned char> bytes(kTotal);
    // i * 7 alone would repeat every 256 bytes. The term i / 251 shifts the pattern as it goes on,
    // so a block written or read 256 bytes away from its place no longer matches.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (unsigned char)(i * 7 + i / 251);

    fs::path direct = NewFile("direct");
    {
        TKorFile f(0, 0);
        Open(f, direct);
        int32_t n = kTotal;
        EXPECT_EQ(f.Write(bytes.data(), &n), 0);
        // No buffering for a run longer than the buffer.
        EXPECT_EQ(SizeOnDisk(direct), uint64_t(kTotal));
        // The position must also count bytes that never passed through the buffer.
        int32_t mark = 0;
        EXPECT_EQ(f.GetDataMark(mark), 0);
        EXPECT_EQ(mark, kTotal);
        EXPECT_EQ(f.CloseDataFork(), 0);
    }
    fs::path pieces = NewFile("pieces");
    {
        TKorFile f(0, 0);
        Open(f, pieces);
        OSErr err = 0;
        // Each step hands over four bytes, so kTotal must be a multiple of 4 or the last step
        // would run past the vector. 4464 is one, which leaves the same demand on kBufferSize.
        for (size_t i = 0; i < bytes.size(); i += 4) {
            int32_t n = 4;
            // Zero means success, so the combined code stays zero only if every write succeeded.
            err |= f.Write(&bytes[i], &n);
        }
        EXPECT_EQ(err, 0);
        // One flush of the full buffer.
        EXPECT_EQ(SizeOnDisk(pieces), uint64_t(TKorFile::kBufferSize));
        // The position is the flushed bytes plus the waiting ones: kBufferSize in the file and
        // 4464 in the buffer.
        int32_t mark = 0;
        EXPECT_EQ(f.GetDataMark(mark), 0);
        EXPECT_EQ(mark, kTotal);
        EXPECT_EQ(f.CloseDataFork(), 0);
        EXPECT_EQ(SizeOnDisk(pieces), uint64_t(kTotal)); // the rest waited until the close
    }
    std::string expected(bytes.begin(), bytes.end());
    EXPECT_EQ(ReadFileBytes(direct), expected);
    EXPECT_EQ(ReadFileBytes(pieces), expected);

    // Read back across several refills, in pieces of awkward sizes and one long run.
    TKorFile f(0, 0);
    Open(f, pieces, files::kPermRead);
    std::string back(size_t(kTotal), '\0');
    size_t at = 0;
    // After 1 + 7 bytes, the run of kBufferSize - 1 ends 7 bytes past the first buffer's worth, so
    // it has to be put together from two fills. With the last 3 bytes the position is kBufferSize
    // + 10.
    for (int32_t size : {1, 7, TKorFile::kBufferSize - 1, 3}) {
        int32_t n = size;
        ASSERT_EQ(f.Read(&back[at], &n), 0);
        EXPECT_EQ(n, size);
        at += size_t(size);
    }
    // What is left is 4464 - 10 = 4454 bytes, which must end exactly at the end of the file
    // without an end-of-file error.
    int32_t rest = int32_t(back.size() - at);
    EXPECT_EQ(f.Read(&back[at], &rest), 0);
    EXPECT_EQ(back, expected);
    int32_t mark = 0;
    EXPECT_EQ(f.GetDataMark(mark), 0);
    EXPECT_EQ(mark, kTotal);
}

// Records written and read a whole part at a time in the buffer (PlaceEcriture, PlaceLecture)
// give the bytes and values of the typed transfers, also where a record straddles the buffer's
// edge; where the file ends inside a part, the stream hands out nothing of it and the typed
// transfers meet the end as before.
TEST_F(StreamTest, PlacedRecordsMatchTheTypedTransfersAcrossTheBufferEdge) {
    // The compiler may put padding between these members, so a record is moved member by member
    // and never as one block of sizeof(Record) bytes.
    struct Record {
        uint32_t n;
        double d;
        int16_t s;
        XPoint3 p[2];
    };
    // The size of a record in the file, without padding: the count, the real, the short and two
    // points of three doubles, 62 bytes in all. It must equal the sum of the Poser and Prendre
    // calls made on one place.
    constexpr int32_t kTaille = 4 + 8 + 2 + 48;
    // The product for n wraps modulo 2^32, which is well defined for unsigned numbers and spreads
    // the counts over all four bytes. Record 0 has the count 0, and record 1 has the short -1; the
    // byte checks below rely on both.
    std::vector<Record> records;
    // Enough to fill the buffer three times over.
    for (uint32_t i = 0; i < 3 * uint32_t(TKorFile::kBufferSize) / kTaille; ++i)
        records.push_back({i * 2654435761u,
                           -1.5 * i,
                           int16_t(-int(i)),
                           {XPoint3(i, -0.25 * i, 1e10), XPoint3(-3, i / 7.0, 0)}});

    // Writes all records to one file, either with typed writes alone or with placed writes mixed
    // in. Both calls must give identical files.
    auto write = [&](const fs::path& p, bool placed) {
        TKorFile f(0, 0);
        Open(f, p);
        char head = 'h'; // the records start one byte off, so that some straddle the buffer's edge
        ASSERT_EQ(f.Write(&head), 0);
        for (size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            // Even in the placed file, records 0, 3, 6 and so on are typed, so both ways alternate
            // on one buffer and must agree on the position. A null answer from PlaceEcriture sends
            // the record down the typed path too.
            unsigned char* at = placed && i % 3 != 0 ? f.PlaceEcriture(kTaille) : nullptr;
            if (at) {
                // Poser moves the pointer on past what it stored, so the calls must follow the
                // order of the typed writes, and together they fill the 62 bytes asked for.
                TKorFile::Poser(at, r.n);
                TKorFile::Poser(at, r.d);
                TKorFile::Poser(at, r.s);
                for (const XPoint3& q : r.p) {
                    TKorFile::Poser(at, q.x);
                    TKorFile::Poser(at, q.y);
                    TKorFile::Poser(at, q.z);
                }
            } else {
                // The elements of a braced list are evaluated from left to right, which fixes the
                // order of the fields in the file.
                ASSERT_EQ(OrErr({f.Write(&r.n), f.Write(&r.d), f.Write(&r.s), f.Write(r.p, 2)}), 0);
            }
        }
        ASSERT_EQ(f.CloseDataFork(), 0);
    };
    fs::path typed = NewFile("typed");
    fs::path placed = NewFile("placed");
    write(typed, false);
    write(placed, true);
    const std::string bytes = ReadFileBytes(typed);
    ASSERT_EQ(bytes.size(), 1 + records.size() * kTaille);
    EXPECT_EQ(ReadFileBytes(placed), bytes);
    // Least significant byte first: the first record's count and short.
    EXPECT_EQ(bytes.substr(1, 4), std::string("\x00\x00\x00\x00", 4));
    // One leading byte, 62 of the first record and 12 of the second's count and real lead to
    // offset 75, where the short -1 is stored as two bytes ff.
    EXPECT_EQ(bytes.substr(1 + kTaille + 12, 2), std::string("\xff\xff", 2));

    {
        TKorFile f(0, 0);
        Open(f, placed, files::kPermRead);
        char head = 0;
        ASSERT_EQ(f.Read(&head), 0);
        for (size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            Record got{};
            // Even records are read as placed parts and odd ones typed. The writer chose by i % 3,
            // so every pairing of a way of writing with a way of reading occurs.
            if (i % 2 == 0) {
                // VoirLecture shows bytes without consuming them. Prendre moves only the local
                // pointer, so PlaceLecture below still starts at the count.
                const unsigned char* peek = f.VoirLecture(4);
                ASSERT_NE(peek, nullptr);
                uint32_t n = 0;
                TKorFile::Prendre(peek, &n);
                EXPECT_EQ(n, r.n);
                const unsigned char* at = f.PlaceLecture(kTaille);
                // The 62 bytes must lie in one piece even where the record crosses the buffer's
                // edge, because the pointer is walked straight through them.
                ASSERT_NE(at, nullptr) << i;
                TKorFile::Prendre(at, &got.n);
                TKorFile::Prendre(at, &got.d);
                TKorFile::Prendre(at, &got.s);
                for (XPoint3& q : got.p) {
                    TKorFile::Prendre(at, &q.x);
                    TKorFile::Prendre(at, &q.y);
                    TKorFile::Prendre(at, &q.z);
                }
            } else {
                ASSERT_EQ(OrErr({f.Read(&got.n), f.Read(&got.d), f.Read(&got.s), f.Read(got.p, 2)}),
                          0);
            }
            EXPECT_EQ(got.n, r.n);
            EXPECT_EQ(got.d, r.d);
            EXPECT_EQ(got.s, r.s);
            EXPECT_EQ(got.p[0], r.p[0]);
            EXPECT_EQ(got.p[1], r.p[1]);
            int32_t mark = 0;
            // Neither the peek nor the read-ahead may count: after record 0 the position is 1 + 62
            // = 63.
            ASSERT_EQ(f.GetDataMark(mark), 0);
            ASSERT_EQ(mark, int32_t(1 + (i + 1) * kTaille)) << i;
        }
        // At the end of the file not even one byte can be handed out.
        EXPECT_EQ(f.PlaceLecture(1), nullptr);
    }

    // The file ends 30 bytes into the last record's points.
    const int32_t debut = int32_t(1 + (records.size() - 1) * kTaille);
    fs::path court = NewFile("court");
    WriteBytes(court, bytes.substr(0, size_t(debut) + 14 + 30));
    TKorFile f(0, 0);
    Open(f, court, files::kPermRead);
    ASSERT_EQ(f.SetDataMark(debut, files::kFromStart), 0);
    EXPECT_EQ(f.PlaceLecture(kTaille), nullptr);
    EXPECT_EQ(f.VoirLecture(kTaille), nullptr);
    int32_t mark = 0;
    // Both refusals must leave the position at the record's start; otherwise the typed reads below
    // could not take over there.
    ASSERT_EQ(f.GetDataMark(mark), 0);
    EXPECT_EQ(mark, debut);
    const Record& last = records.back();
    Record got{};
    ASSERT_EQ(OrErr({f.Read(&got.n), f.Read(&got.d), f.Read(&got.s)}), 0);
    EXPECT_EQ(got.n, last.n);
    const XPoint3 untouched(7, 7, 7);
    // A recognisable value, so that a partly read second point would be noticed.
    got.p[1] = untouched;
    EXPECT_EQ(f.Read(got.p, 2), kErrEndOfFile);
    EXPECT_EQ(got.p[0], last.p[0]); // the points before the end are read, the next one is not
    EXPECT_EQ(got.p[1], untouched);
}

// Ten bytes are far too few to cause a flush: the position says 10 while the file is still empty.
TEST_F(StreamTest, MarkCountsTheWaitingBytesBeforeAnyFlush) {
    fs::path p = NewFile();
    TKorFile f(0, 0);
    Open(f, p);
    int32_t n = 10;
    EXPECT_EQ(f.Write("0123456789", &n), 0);
    int32_t mark = -1;
    EXPECT_EQ(f.GetDataMark(mark), 0);
    EXPECT_EQ(mark, 10);
    EXPECT_EQ(SizeOnDisk(p), 0u);
}

// The count goes in as the bytes wanted and comes back as the bytes read, here 8 and then 6. The
// last two characters of the buffer stay 'x'.
TEST_F(StreamTest, ReadingPastTheEndAnswersEndOfFileAndKeepsWhatCame) {
    fs::path p = NewFile();
    WriteBytes(p, "abcdef");
    TKorFile f(0, 0);
    Open(f, p, files::kPermRead);
    char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    int32_t n = 8;
    EXPECT_EQ(f.Read(buffer, &n), kErrEndOfFile);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(std::string(buffer, 8), "abcdefxx");
    // A typed read at the end leaves its value as it was.
    int32_t value = 77;
    EXPECT_EQ(f.Read(&value), kErrEndOfFile);
    EXPECT_EQ(value, 77);
    // A short typed read in the middle of a value does too.
    EXPECT_EQ(f.SetDataMark(4, files::kFromStart), 0);
    EXPECT_EQ(f.Read(&value), kErrEndOfFile);
    EXPECT_EQ(value, 77);
}

TEST_F(StreamTest, OpeningAMissingFileAnswersFileNotFound) {
    TKorFile f(0, 0);
    f.Specify(folder.Path() / "missing.kor");
    EXPECT_EQ(f.OpenDataFork(files::kPermRead), kErrFileNotFound);
    EXPECT_FALSE(f.IsDataForkOpen());
}

TEST_F(StreamTest, PositioningSwitchesBetweenReadingAndWriting) {
    fs::path p = NewFile();
    WriteBytes(p, "0123456789");
    TKorFile f(0, 0);
    Open(f, p);
    char c = 0;
    ASSERT_EQ(f.Read(&c), 0);
    EXPECT_EQ(c, '0');
    // Relative to the logical position, not to the end of the read-ahead.
    ASSERT_EQ(f.SetDataMark(2, files::kFromMark), 0);
    EXPECT_EQ(f.Write('X'), 0);
    int32_t mark = 0;
    EXPECT_EQ(f.GetDataMark(mark), 0);
    EXPECT_EQ(mark, 4);
    ASSERT_EQ(f.SetDataMark(-2, files::kFromEnd), 0); // writes the waiting byte first
    ASSERT_EQ(f.Read(&c), 0);
    EXPECT_EQ(c, '8');
    ASSERT_EQ(f.SetDataMark(0, files::kFromStart), 0);
    char all[10];
    int32_t n = 10;
    ASSERT_EQ(f.Read(all, &n), 0);
    EXPECT_EQ(std::string(all, 10), "012X456789");
    // A position before the start is refused. The refusal is not kept as a write error, since the
    // close still answers 0.
    EXPECT_EQ(f.SetDataMark(-1, files::kFromStart), files::kErrPosition);
    EXPECT_EQ(f.CloseDataFork(), 0);
}

TEST_F(StreamTest, AFailedWriteIsReportedByEveryLaterWriteAndByTheClose) {
    fs::path p = NewFile();
    {
        // The buffered bytes can only fail when the close writes them.
        TKorFile f(0, 0);
        Open(f, p, files::kPermRead);
        int32_t v = 1;
        // The stream is open for reading only, yet this write succeeds, because it merely fills
        // the buffer. A caller who ignores the result of CloseDataFork would never learn that the
        // value was lost.
        EXPECT_EQ(f.Write(&v), 0);
        EXPECT_EQ(f.CloseDataFork(), files::kErrWritePermission);
    }
    {
        TKorFile f(0, 0);
        Open(f, p, files::kPermRead);
        std::vector<char> block(1000, 'k');
        // The write that no longer fits in the buffer flushes it, and that fails.
        constexpr int kQuiDeborde = TKorFile::kBufferSize / 1000 + 1;
        OSErr first = 0;
        int written = 0;
        // The increment runs before the next test of first, so written includes the failing write.
        // The four extra rounds bound the loop if no error ever comes.
        for (; written < kQuiDeborde + 4 && first == 0; ++written) {
            int32_t n = 1000;
            first = f.Write(block.data(), &n);
        }
        EXPECT_EQ(first, files::kErrWritePermission); // the flush of the full buffer failed
        EXPECT_EQ(written, kQuiDeborde);
        EXPECT_EQ(f.GetWriteError(), files::kErrWritePermission);
        int16_t s = 2;
        EXPECT_EQ(f.Write(&s), files::kErrWritePermission); // sticky
        EXPECT_EQ(f.CloseDataFork(), files::kErrWritePermission);
    }
    EXPECT_EQ(SizeOnDisk(p), 0u);
    // A new opening starts clean.
    TKorFile f(0, 0);
    Open(f, p);
    int32_t v = 5;
    EXPECT_EQ(f.Write(&v), 0);
    EXPECT_EQ(f.CloseDataFork(), 0);
    EXPECT_EQ(SizeOnDisk(p), 4u);
}

// The buffer is an optimisation the stream can do without: if its memory is refused, opening still
// succeeds and transfers go directly to the file.
TEST_F(StreamTest, WithoutItsBufferTheStreamStillWorksUnbuffered) {
    fs::path p = NewFile();
    LimitGuard guard;
    TKorFile f(0, 0);
    f.Specify(p);
    // Leaves 1024 bytes for the opening, too few for the buffer. The file was made beforehand,
    // when memory was not yet limited.
    mem::SetAllocationLimit(mem::BytesInUse() + 1024);
    ASSERT_EQ(f.OpenDataFork(files::kPermReadWrite), 0);
    // Lifted right after the opening, so the rest of the test runs with memory available while
    // this stream stays unbuffered.
    mem::SetAllocationLimit(0);
    EXPECT_FALSE(f.IsBuffered());
    int32_t v = 0x01020304;
    EXPECT_EQ(f.Write(&v), 0);
    EXPECT_EQ(SizeOnDisk(p), 4u); // straight to the file
    ASSERT_EQ(f.SetDataMark(0, files::kFromStart), 0);
    int32_t back = 0;
    EXPECT_EQ(f.Read(&back), 0);
    EXPECT_EQ(back, v);
    EXPECT_EQ(f.Read(&back), kErrEndOfFile);
    EXPECT_EQ(f.CloseDataFork(), 0);
}

TEST_F(StreamTest, ColoursOfOldFilesAreIndexesIntoTheSystemTable) {
    fs::path p = NewFile();
    std::string bytes;
    // Ten values for ten reads: the first 5 is read at level 3, and the nine from the second 5
    // onwards match the expected list further down.
    for (uint32_t v : {5u, 5u, 35u, 185u, 210u, 215u, 255u, 0u, 256u, 0x00123456u}) {
        for (int i = 0; i < 4; ++i)
            bytes += char(v >> (8 * i));
    }
    WriteBytes(p, bytes);
    TKorFile f(0, 0);
    Open(f, p, files::kPermRead);
    // A new stream starts at level 3, so a reader of an older file has to set the level before its
    // first colour.
    EXPECT_EQ(f.GetColorLevel(), 3u);
    uint32_t c = 0;
    EXPECT_EQ(f.ReadColor(&c), 0);
    EXPECT_EQ(c, 5u); // level 3: colours are 0x00RRGGBB already
    // The level may change in the middle of a file and applies to the reads that follow.
    f.SetColorLevel(2);
    // Entries of the standard palette: 5 yellow, 35 red, 185 green, 210 blue, 215 the first
    // step of the red ramp, 255 black, 0 white; values above 255 pass unchanged.
    for (uint32_t expected : {0xFFFF00u, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0xEE0000u, 0u, 0xFFFFFFu,
                              256u, 0x00123456u}) {
        EXPECT_EQ(f.ReadColor(&c), 0);
        EXPECT_EQ(c, expected);
    }
}

// The cube would have 6 * 6 * 6 = 216 entries. Its last one, black, is left out of the cube and
// stands at the very end instead: 215 cube entries, 4 ramps of 10 and black make 256.
TEST(SystemColourTable, IsTheCubeThenTheRampsThenBlack) {
    const std::vector<RGBColor>* table = res::ColorTable(8);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->size(), 256u);
    const uint16_t levels[6] = {0xFFFF, 0xCCCC, 0x9999, 0x6666, 0x3333, 0};
    for (int i = 0; i < 215; ++i) {
        // Red changes slowest and blue fastest. Entry 35 takes levels 0, 5 and 5, which is pure
        // red; entry 185 takes 5, 0 and 5, which is pure green.
        RGBColor expected{levels[i / 36], levels[i / 6 % 6], levels[i % 6]};
        EXPECT_EQ((*table)[size_t(i)], expected) << i;
    }
    const uint16_t ramp[10] = {0xEEEE, 0xDDDD, 0xBBBB, 0xAAAA, 0x8888,
                               0x7777, 0x5555, 0x4444, 0x2222, 0x1111};
    // The ramps run red, green, blue, grey from 215, 225, 235 and 245. Their steps are the ones
    // missing from the cube's six levels, so they repeat no cube entry.
    for (int k = 0; k < 10; ++k) {
        uint16_t v = ramp[k];
        EXPECT_EQ((*table)[size_t(215 + k)], (RGBColor{v, 0, 0}));
        EXPECT_EQ((*table)[size_t(225 + k)], (RGBColor{0, v, 0}));
        EXPECT_EQ((*table)[size_t(235 + k)], (RGBColor{0, 0, v}));
        EXPECT_EQ((*table)[size_t(245 + k)], (RGBColor{v, v, v}));
    }
    EXPECT_EQ((*table)[255], (RGBColor{0, 0, 0}));
}

TEST_F(StreamTest, WithoutTheColourTableAPaletteIndexGivesBlack) {
    ResourceGuard guard;
    res::OverrideColorTable(8, std::nullopt);
    fs::path p = NewFile();
    // The length is given because a plain literal would end at its first zero byte.
    WriteBytes(p, std::string("\x05\0\0\0", 4));
    TKorFile f(0, 0);
    Open(f, p, files::kPermRead);
    f.SetColorLevel(0);
    // Starts at 7 so that the 0 below can only come from ReadColor, which reports success even
    // though there is no table to look in.
    uint32_t c = 7;
    EXPECT_EQ(f.ReadColor(&c), 0);
    EXPECT_EQ(c, 0u);
}

// The index 35 becomes 0xFF0000, or 16711680, far above the stored maximum of 100. The stored
// limits belong to the index, so the colour gets the full unsigned 32-bit range.
TEST_F(StreamTest, AnEditableColourBecomesAPlainColourWithDefaultLimits) {
    fs::path p = NewFile();
    {
        TKorFile f(0, 0);
        Open(f, p);
        EULong stored(35);
        stored.SetLimits(0, 100);
        EXPECT_EQ(stored.Write(&f), 0);
        EXPECT_EQ(f.CloseDataFork(), 0);
    }
    TKorFile f(0, 0);
    Open(f, p, files::kPermRead);
    f.SetColorLevel(1);
    EULong colour;
    EXPECT_EQ(f.ReadEColor(&colour), 0);
    EXPECT_EQ(uint32_t(colour), 0xFF0000u);
    EXPECT_EQ(colour.Min(), 0);
    EXPECT_EQ(colour.Max(), 4294967295.0);
}

// Reals as text are read by the user's own programs (the quantity take-off): they carry the
// decimal separator of the user's locale, whatever it is.
TEST_F(StreamTest, RealsAsTextUseTheLocalesSeparatorAndCarryTheRounding) {
    struct Retour {
        // Takes the override back at the end of the test, so later tests see the usual separator
        // again.
        ~Retour() { platform::system::OverrideDecimalSeparator(std::nullopt); }
    } retour;
    int files = 0;
    // Each number gets a file of its own, so the whole contents are its text. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    auto written = [&](double x) {
        fs::path p = NewFile(("real" + std::to_string(++files)).c_str());
        TKorFile f(0, 0);
        Open(f, p);
        EXPECT_EQ(f.WriteStrReel(x), 0);
        EXPECT_EQ(f.CloseDataFork(), 0);
        return ReadFileBytes(p);
    };
    struct Case {
        double x;
        const char* text;
    };
    platform::system::OverrideDecimalSeparator(",");
    // Six decimals are written. 1.9999999 rounds up and carries into the whole part, -0.0 loses
    // its sign, and 1e20 has a whole part beyond any 64-bit integer.
    for (Case c :
         {Case{2.5, "2,500000"}, Case{-0.25, "-0,250000"}, Case{3, "3,000000"},
          Case{1.9999999, "2,000000"}, Case{-1.9999999, "-2,000000"}, Case{-0.0, "0,000000"},
          Case{12.0000004, "12,000000"}, Case{0.000001, "0,000001"},
          Case{123456789.125, "123456789,125000"}, Case{1e20, "100000000000000000000,000000"}})
        EXPECT_EQ(written(c.x), c.text) << c.x;
    // The separator is looked up again after a change, not fixed by the first number written.
    platform::system::OverrideDecimalSeparator(".");
    EXPECT_EQ(written(-7.5), "-7.500000");
    EXPECT_EQ(written(1.9999999), "2.000000");
}

// Texts are written without a length or a closing zero, so the pieces join up directly. INT32_MIN
// is the edge case of the sign: its positive counterpart does not fit in an int32_t.
TEST_F(StreamTest, TextsAndNumbersAsText) {
    fs::path p = NewFile();
    TKorFile f(0, 0);
    Open(f, p);
    EXPECT_EQ(f.WriteStr("Mur\t"), 0);
    EXPECT_EQ(f.WriteStrLong(-42), 0);
    EXPECT_EQ(f.Write('\r'), 0);
    EXPECT_EQ(f.WriteStrLong(INT32_MIN), 0);
    EXPECT_EQ(f.CloseDataFork(), 0);
    EXPECT_EQ(ReadFileBytes(p), "Mur\t-42\r-2147483648");
}

TEST(FileHead, CompatibilityComparesCreatorKindFormatAndOneNotNewerCode) {
    const FileHead& e = gPrefDataHead;
    // Changes one code of a copy, so the shared head keeps its values for the other cases.
    auto with = [&](int code, int32_t value) {
        FileHead h = e;
        h.SetCode(code, value);
        return h;
    };
    // Codes 5, 6 and 7 make a head incompatible only when all three are newer. With code 7 put
    // back to 0008, one is not newer and the head is accepted again.
    FileHead newer = e;
    newer.SetCode(5, FourCC("2001"));
    newer.SetCode(6, FourCC("0007"));
    newer.SetCode(7, FourCC("0009"));
    FileHead partlyNewer = newer;
    partlyNewer.SetCode(7, FourCC("0008"));
    // Unsigned comparison: codes with the high bit set are greater, not negative.
    FileHead highBit = e;
    for (int code : {5, 6, 7})
        highBit.SetCode(code, int32_t(0x80000000u));
    struct Case {
        const char* what;
        FileHead head;
        bool compatible;
    };
    for (const Case& c :
         {Case{"same", e, true}, Case{"page layout", gPrefDataHeadLay, true},
          Case{"reserved differs", with(8, 7), true}, Case{"all three newer", newer, false},
          Case{"one not newer", partlyNewer, true},
          Case{"older year", with(5, FourCC("1999")), true}, Case{"high bit", highBit, false},
          Case{"creator", with(2, FourCC("KOR2")), false},
          Case{"kind", with(3, FourCC("USRA")), false},
          Case{"format", with(4, FourCC("0002")), false},
          Case{"preferences", gPrefUserAppHead, false}})
        EXPECT_EQ(c.head.IsCompatible(e), c.compatible) << c.what;
    // Equality is stricter than compatibility: a different code 8 and the page layout head were
    // both compatible above, yet neither equals the data head.
    EXPECT_FALSE(e != gPrefDataHead);
    EXPECT_TRUE(with(8, 1) != e); // the preference files want the header exactly
    EXPECT_TRUE(gPrefDataHeadLay != e);
    // Codes are numbered from 1 to 8, and a new head holds zero in each.
    FileHead blank;
    for (int code = 1; code <= 8; ++code)
        EXPECT_EQ(blank.GetCode(code), 0);
}

TEST_F(StreamTest, PreferenceFilesAreNamedTheMacWayBelowThePreferencesFolder) {
    // Must come before the first SpecifyInPref, so that the paths lead into a temporary home and
    // not into the user's own settings.
    ScopedXdgHome home;
    TKorFile f(FourCC("pref"), FourCC("KOR1"));
    // Colons separate folders, and a leading one marks a path relative to the preferences folder.
    // A name without colons goes directly into that folder.
    EXPECT_EQ(f.SpecifyInPref(":Kor:KorUserApp.prf"), 0);
    EXPECT_EQ(f.GetPath(), home.Path() / "config" / "Kor" / "KorUserApp.prf");
    EXPECT_TRUE(fs::is_directory(home.Path() / "config"));
    EXPECT_EQ(f.SpecifyInPref("tempPref"), 0);
    EXPECT_EQ(f.GetPath(), home.Path() / "config" / "tempPref");
    // Empty parts, a missing file name, ".." and slashes are refused, which keeps the path below
    // the preferences folder. A refusal leaves the earlier path in place, as checked after the
    // loop.
    for (const char* bad : {"", ":", "::Kor:x", ":Kor::x", "../x", ":..:x", "a/b", "Kor:"})
        EXPECT_EQ(f.SpecifyInPref(bad), files::kErrParam) << bad;
    EXPECT_EQ(f.GetPath(), home.Path() / "config" / "tempPref");
}

TEST_F(StreamTest, ALockedFileOpensAsStationery) {
    fs::path p = NewFile();
    TKorFile f(0, 0);
    f.Specify(p);
    EXPECT_FALSE(f.IsStationery());
    f.SetStationery(true);
    EXPECT_TRUE(f.IsStationery());
    // The flag is cleared first, so the last answer can come only from the file's permissions.
    f.SetStationery(false);
    ASSERT_EQ(chmod(p.c_str(), 0444), 0);
    EXPECT_TRUE(f.IsStationery());
}

TEST(KorFileSwap, ReversesEachValueAndAnswersTheLast) {
    int16_t s[2] = {0x1234, int16_t(0x80FF)};
    // The values are reversed in place and the last reversed one is returned: 0x80FF becomes
    // 0xFF80.
    EXPECT_EQ(TKorFile::Swap(s, 2), int16_t(0xFF80));
    EXPECT_EQ(s[0], 0x3412);
    uint16_t u[1] = {0xABCD};
    EXPECT_EQ(TKorFile::FromMAC(u, 1), 0xCDAB);
    int32_t l[2] = {0x01020304, -2};
    EXPECT_EQ(TKorFile::Swap(l, 2), int32_t(0xFEFFFFFF));
    EXPECT_EQ(l[0], 0x04030201);
    // With a count of zero there is no last value, and the answer is 0.
    EXPECT_EQ(TKorFile::Swap(l, 0), 0);
    int32_t copy = 0;
    // PcToMac copies the value without reversing it, unlike Swap and FromMAC.
    TKorFile::PcToMac(&l[0], &copy);
    EXPECT_EQ(copy, l[0]);
}

TEST_F(StreamTest, RemainingBytesFollowTheLogicalPositionWhileReadingAndWriting) {
    fs::path p = NewFile();
    WriteBytes(p, "0123456789");
    TKorFile f(0, 0);
    Open(f, p);
    int32_t remaining = -1;
    EXPECT_EQ(f.GetRemaining(remaining), 0);
    EXPECT_EQ(remaining, 10);
    int32_t value = 0;
    ASSERT_EQ(f.Read(&value), 0); // the whole file is read ahead into the buffer
    EXPECT_EQ(f.GetRemaining(remaining), 0);
    EXPECT_EQ(remaining, 6);
    // Writing past the end: the waiting bytes are data, the position is at their end.
    ASSERT_EQ(f.SetDataMark(8, files::kFromStart), 0);
    // Six bytes from position 8 reach 14, so the data now ends at 14 although the file on disk may
    // still hold 10. Stepping back 5 gives position 9 with 5 bytes remaining.
    int32_t n = 6;
    ASSERT_EQ(f.Write("abcdef", &n), 0);
    EXPECT_EQ(f.GetRemaining(remaining), 0);
    EXPECT_EQ(remaining, 0);
    ASSERT_EQ(f.SetDataMark(-5, files::kFromMark), 0);
    EXPECT_EQ(f.GetRemaining(remaining), 0);
    EXPECT_EQ(remaining, 5);
    // At the end, and on a stream that is not open.
    ASSERT_EQ(f.SetDataMark(0, files::kFromEnd), 0);
    EXPECT_EQ(f.GetRemaining(remaining), 0);
    EXPECT_EQ(remaining, 0);
    ASSERT_EQ(f.CloseDataFork(), 0);
    // A closed stream must answer with an error, not with a count of zero, which would look like
    // the end of the file.
    EXPECT_NE(f.GetRemaining(remaining), 0);
}

TEST_F(StreamTest, WritingAfterReadingLandsAtTheLogicalPosition) {
    fs::path p = NewFile();
    WriteBytes(p, "0123456789");
    TKorFile f(0, 0);
    Open(f, p);
    char c = 0;
    ASSERT_EQ(f.Read(&c), 0); // reads ahead the whole file
    ASSERT_EQ(f.Read(&c), 0);
    // Two reads leave the logical position at 2, while the read-ahead has taken the file to its
    // end at 10. The X must replace the '2' and not be appended.
    EXPECT_EQ(f.Write('X'), 0);
    // Moving back inside the read-ahead and reading again.
    ASSERT_EQ(f.SetDataMark(7, files::kFromStart), 0);
    ASSERT_EQ(f.Read(&c), 0);
    EXPECT_EQ(c, '7');
    ASSERT_EQ(f.SetDataMark(1, files::kFromStart), 0);
    ASSERT_EQ(f.Read(&c), 0);
    EXPECT_EQ(c, '1');
    ASSERT_EQ(f.SetDataMark(5, files::kFromStart), 0); // inside the read-ahead
    ASSERT_EQ(f.Read(&c), 0);
    EXPECT_EQ(c, '5');
    // Reading the '5' leaves the position at 6, however far the stream has read ahead.
    int32_t mark = 0;
    EXPECT_EQ(f.GetDataMark(mark), 0);
    EXPECT_EQ(mark, 6);
    EXPECT_EQ(f.CloseDataFork(), 0);
    EXPECT_EQ(ReadFileBytes(p), "01X3456789");
}
