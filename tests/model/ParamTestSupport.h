#pragma once
// Checks shared by the settings record tests: the stored size, the record read from given bytes,
// and writes on a stream whose writes already fail.

#include "foundation/TKorFile.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The bytes a record writes; DoNeedDiskSpace, added to a running count, must give their number.
template <class R> std::string StoredBytes(R& record) {
    int32_t need = 5; // DoNeedDiskSpace adds to what the count holds
    record.DoNeedDiskSpace(need);
    std::string bytes = BytesWrittenBy([&](TKorFile* f) { return record.Write(f); });
    EXPECT_EQ(need - 5, int32_t(bytes.size()));
    return bytes;
}

// Reads a record from bytes at a colour level; every byte must be taken and the read succeed.
template <class R>
void ReadRecord(R& record, const std::string& bytes,
                uint32_t colorLevel = TKorFile::kColorLevelRGB) {
    int32_t left = -1;
    EXPECT_EQ(ReadFromBytes(
                  bytes,
                  [&](TKorFile* f) {
                      f->SetColorLevel(colorLevel);
                      return record.Read(f);
                  },
                  &left),
              0);
    EXPECT_EQ(left, 0);
}

// Runs write(file) on a stream whose buffered writes have already failed (the file is open for
// reading only and more than a buffer has been written), and answers the writer's code.
template <class Writer> OSErr WriteOnFailingStream(Writer write) {
    TempFolder folder;
    auto path = folder.Path() / "locked.bin";
    TKorFile file(0, 0);
    file.Specify(path);
    EXPECT_EQ(file.CreateFile(), 0);
    EXPECT_EQ(file.OpenDataFork(platform::files::kPermRead), 0);
    std::vector<char> block(TKorFile::kBufferSize + 1000, 'k');
    int32_t n = int32_t(block.size());
    file.Write(block.data(), &n);
    EXPECT_NE(file.GetWriteError(), 0);
    OSErr err = write(&file);
    file.CloseDataFork();
    return err;
}
