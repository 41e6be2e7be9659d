#pragma once
// Round trips through the file stream for record tests: what a writer puts into a file, and what
// a reader makes of given bytes.

#include "foundation/TKorFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

// Runs write(file) on a stream over a new file and answers the file's bytes; the writer's result
// and the close's are checked.
template <class Writer> std::string BytesWrittenBy(Writer write) {
    TempFolder folder;
    auto path = folder.Path() / "record.bin";
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(path);
    EXPECT_EQ(file.CreateFile(), 0);
    EXPECT_EQ(file.OpenDataFork(platform::files::kPermReadWrite), 0);
    EXPECT_EQ(write(&file), 0);
    EXPECT_EQ(file.CloseDataFork(), 0);
    return ReadFileBytes(path);
}

// Runs read(file) on a stream over a file holding bytes and answers the reader's result; after
// the read, leftOver (when given) receives the bytes the reader did not consume.
template <class Reader>
OSErr ReadFromBytes(const std::string& bytes, Reader read, int32_t* leftOver = nullptr) {
    TempFolder folder;
    auto path = folder.Path() / "record.bin";
    {
        TKorFile file(0, 0);
        file.Specify(path);
        EXPECT_EQ(file.CreateFile(), 0);
        EXPECT_EQ(file.OpenDataFork(platform::files::kPermReadWrite), 0);
        int32_t n = int32_t(bytes.size());
        EXPECT_EQ(file.Write(bytes.data(), &n), 0);
        EXPECT_EQ(file.CloseDataFork(), 0);
    }
    TKorFile file(0, 0);
    file.Specify(path);
    EXPECT_EQ(file.OpenDataFork(platform::files::kPermRead), 0);
    OSErr err = read(&file);
    if (leftOver) {
        int32_t remaining = 0;
        file.GetRemaining(remaining);
        *leftOver = remaining;
    }
    file.CloseDataFork();
    return err;
}
