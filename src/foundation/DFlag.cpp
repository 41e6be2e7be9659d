/*
 * Tests, sets and clears numbered flags by turning a flag number into a word and a bit, and moves
 * the 128-flag set to and from a file. DFlagDouble passes numbers up to 128 to its DFlag and keeps
 * the rest in its own words. Numbers outside the range read as off and are ignored when set or
 * cleared.
 */
#include "foundation/DFlag.h"

#include "foundation/TKorFile.h"

bool DFlag::IsOn(uint32_t n) const {
    if (n == kAllFlags) {
        for (uint32_t w : fWords)
            if (w != 0xFFFFFFFFu) return false;
        return true;
    }
    if (n < 1 || n > kCount) return false;
    // Flag 33 gives 32 / 32 = word 1 and 32 % 32 = bit 0.
    return (fWords[(n - 1) / 32] >> ((n - 1) % 32)) & 1u;
}

void DFlag::SetON(uint32_t n) {
    if (n == kAllFlags)
        fWords.fill(0xFFFFFFFFu);
    else if (n >= 1 && n <= kCount)
        fWords[(n - 1) / 32] |= 1u << ((n - 1) % 32);
}

void DFlag::SetOFF(uint32_t n) {
    if (n == kAllFlags)
        fWords.fill(0);
    else if (n >= 1 && n <= kCount)
        fWords[(n - 1) / 32] &= ~(1u << ((n - 1) % 32));
}

OSErr DFlag::Write(TKorFile* file) const {
    OSErr err = 0;
    for (const uint32_t& w : fWords)
        err = OSErr(err | file->Write(&w));
    return err;
}

OSErr DFlag::Read(TKorFile* file) {
    // One transfer of the 16 bytes; the set changes only when all of them came.
    unsigned char bytes[16];
    int32_t length = 16;
    OSErr err = file->Read(bytes, &length);
    if (err) return err;
    if (length != 16) return kErrEndOfFile;
    for (size_t i = 0; i < 4; ++i) {
        const unsigned char* b = bytes + 4 * i;
        // Shifts fix the order as low byte first, whatever the processor.
        fWords[i] =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return 0;
}

bool DFlagDouble::IsOn(uint32_t n) const {
    if (n == kAllFlags) {
        if (!fFirst.IsOn(DFlag::kAllFlags)) return false;
        for (uint32_t w : fExtra)
            if (w != 0xFFFFFFFFu) return false;
        return true;
    }
    if (n <= DFlag::kCount) return fFirst.IsOn(n);
    if (n > kCount) return false;
    // Flag 129 is bit 0 of extra word 0; flag 256 gives 127, bit 31 of word 3.
    return (fExtra[(n - 129) / 32] >> ((n - 129) % 32)) & 1u;
}

void DFlagDouble::SetON(uint32_t n) {
    if (n == kAllFlags) {
        fFirst.SetON(n);
        fExtra.fill(0xFFFFFFFFu);
    } else if (n <= DFlag::kCount) {
        // Number 0 also comes here, and DFlag ignores it.
        fFirst.SetON(n);
    } else if (n <= kCount) {
        fExtra[(n - 129) / 32] |= 1u << ((n - 129) % 32);
    }
}

void DFlagDouble::SetOFF(uint32_t n) {
    if (n == kAllFlags) {
        fFirst.SetOFF(n);
        fExtra.fill(0);
    } else if (n <= DFlag::kCount) {
        fFirst.SetOFF(n);
    } else if (n <= kCount) {
        fExtra[(n - 129) / 32] &= ~(1u << ((n - 129) % 32));
    }
}
