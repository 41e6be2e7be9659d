/*
 * Converts text between Mac Roman and Unicode around a single table, kHighHalf, which gives the
 * code points of bytes 0x80 to 0xFF; bytes below 0x80 are the same on both sides. Decoding indexes
 * the table directly, while encoding searches it through ToMacRoman. Utf8ToMacRoman and
 * Utf8SansMacRoman each walk the UTF-8 by lead byte, one writing '?' for what does not fit, the
 * other collecting it.
 */
#include "platform/text/MacRoman.h"

#include <cstdint>

namespace platform::text {
namespace {

// Unicode code points of the Mac Roman bytes 0x80 to 0xFF.
constexpr uint16_t kHighHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Stops at three bytes because its input comes from Mac Roman bytes or the 16-bit table, so it
// stays within 0xFFFF. For example 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Searches the table and turns the index back into a byte: 0x20AC sits at index 91, giving 0xDB. A
// '?' answer is ambiguous for c = 0x3F, which is itself '?'.
char ToMacRoman(uint32_t c) {
    if (c < 0x80) return char(c);
    for (int i = 0; i < 128; ++i)
        if (kHighHalf[i] == c) return char(0x80 + i);
    return '?';
}

} // namespace

std::string MacRomanToUtf8(std::string_view macRoman) {
    std::string out;
    out.reserve(macRoman.size());
    for (unsigned char b : macRoman)
        AppendUtf8(out, b < 0x80 ? b : kHighHalf[b - 0x80]);
    return out;
}

std::string Utf8ToMacRoman(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        uint32_t c;
        size_t len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // The lead byte asks for more bytes than remain: one '?' stands for the whole tail and the
        // loop ends, which keeps utf8[i + k] below within the text.
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(utf8[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        // Only the lead byte is consumed, so the byte that broke the sequence is read again as a
        // possible start: C3 41 gives "?A".
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += ToMacRoman(c);
        i += len;
    }
    return out;
}

} // namespace platform::text

namespace platform::text {

std::u16string MacRomanToUtf16(std::string_view macRoman) {
    std::u16string out;
    out.reserve(macRoman.size());
    for (const char c : macRoman) {
        const auto b = static_cast<unsigned char>(c);
        // Table entries fit one UTF-16 unit, so the output has one unit per input byte and indexes
        // agree between the two.
        out.push_back(b < 0x80 ? char16_t(b) : char16_t(kHighHalf[b - 0x80]));
    }
    return out;
}

} // namespace platform::text

namespace platform::text {

std::string Utf8SansMacRoman(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // A length of 0 marks a byte that cannot start a sequence, such as a lone continuation
        // byte.
        size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
                               : (b & 0xF8) == 0xF0 ? 4 : 0;
        uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
        bool ok = len != 0 && i + len <= utf8.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(utf8[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) len = 1;
        // The test on 0x80 keeps a genuine '?' in the text from being taken for a character that
        // Mac Roman lacks.
        if (!ok || (c >= 0x80 && ToMacRoman(c) == '?')) {
            const std::string_view car = utf8.substr(i, len);
            if (out.find(car) == std::string::npos) out += car;
        }
        i += len;
    }
    return out;
}

} // namespace platform::text
