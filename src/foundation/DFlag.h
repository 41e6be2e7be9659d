#pragma once
// Sets of numbered flags: DFlag holds flags 1 to 128 in four 32-bit words (flag n is bit
// (n - 1) mod 32 of word (n - 1) div 32), DFlagDouble flags 1 to 256. The number kAllFlags
// stands for every flag at once. A new set has flag 1 on and every other flag off.

#include "foundation/FourCC.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TKorFile;

class DFlag {
public:
    static constexpr uint32_t kAllFlags = 0xFFFF;
    static constexpr uint32_t kCount = 128;

    bool IsOn(uint32_t n) const;
    void SetON(uint32_t n);
    void SetOFF(uint32_t n);

    // Stored form, 16 bytes: the four words in order.
    void DoNeedDiskSpace(int32_t& size) const { size += 16; }
    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);

    uint32_t GetWord(int i) const { return fWords[std::size_t(i)]; }
    void SetWord(int i, uint32_t word) { fWords[std::size_t(i)] = word; }
    friend bool operator==(const DFlag&, const DFlag&) = default;

private:
    std::array<uint32_t, 4> fWords{1, 0, 0, 0};
};

class DFlagDouble {
public:
    static constexpr uint32_t kAllFlags = DFlag::kAllFlags;
    static constexpr uint32_t kCount = 256;

    bool IsOn(uint32_t n) const;
    void SetON(uint32_t n);
    void SetOFF(uint32_t n);

    const DFlag& GetFirst() const { return fFirst; }
    uint32_t GetExtraWord(int i) const { return fExtra[std::size_t(i)]; }
    friend bool operator==(const DFlagDouble&, const DFlagDouble&) = default;

private:
    DFlag fFirst;
    std::array<uint32_t, 4> fExtra{};
};
