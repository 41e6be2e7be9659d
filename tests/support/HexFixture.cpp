/*
 * Turns the text of fixtures into bytes, and bytes back into hex text. LoadHexFixture reads a file
 * and hands it to ParseHexFixture, which calls LoadHexFixture again for each included fixture, so
 * the two recurse through each other. Malformed text and missing files end in a
 * std::runtime_error.
 */
#include "support/HexFixture.h"

#include "support/TempFolder.h"

#include <cstdio>
#include <stdexcept>

namespace {
// How deep fixtures may include one another.
constexpr int kMaxDepth = 8;
// Shared by all nested parses; being a plain int, it requires parsing on one thread at a time.
int depth = 0;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string ParseHexFixture(std::string_view text) {
    std::string out;
    size_t i = 0;
    int line = 1;
    // Always throws, so the code after a failed check is not reached and may index the text.
    auto fail = [&](const char* what) {
        throw std::runtime_error(std::string("hex fixture line ") + std::to_string(line) + ": " +
                                 what);
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Stops at the newline itself, so that the main loop still counts the line.
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '@') {
            // "@model/x.hex": the bytes of another fixture, by its path under tests/fixtures/.
            size_t start = ++i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
                   text[i] != '\n' && text[i] != '#')
                ++i;
            if (i == start) fail("expected a fixture path");
            // The destructor lowers the depth even when a nested parse throws, so one failed
            // fixture does not use up levels for the next. Eight nested includes pass; the ninth
            // is refused.
            struct Niveau {
                Niveau() { ++depth; }
                ~Niveau() { --depth; }
            } niveau;
            if (depth > kMaxDepth) fail("fixtures include each other");
            out += LoadHexFixture(text.substr(start, i - start));
        } else if (c == '"') {
            ++i;
            for (;;) {
                if (i >= text.size() || text[i] == '\n') fail("unterminated text");
                char t = text[i++];
                if (t == '"') break;
                if (t == '\\') {
                    if (i >= text.size()) fail("bad escape");
                    char e = text[i++];
                    // Any other escaped character stands for itself, which covers the quote and
                    // the backslash.
                    t = e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                }
                out += t;
            }
        } else {
            if (i + 1 >= text.size() || HexDigit(text[i]) < 0 || HexDigit(text[i + 1]) < 0)
                fail("expected two hex digits");
            char byte = char(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
            i += 2;
            size_t count = 1;
            if (i < text.size() && text[i] == '*') {
                // "00*2045": the byte repeated a decimal number of times.
                ++i;
                size_t start = i;
                count = 0;
                // Nine digits at most keep the count below 1000000000, within 32 bits. A count of
                // 0 adds nothing.
                while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 9)
                    count = count * 10 + size_t(text[i++] - '0');
                if (i == start) fail("expected a repeat count");
            }
            out.append(count, byte);
        }
    }
    return out;
}

std::string LoadHexFixture(std::string_view relative) {
    std::filesystem::path path = std::filesystem::path(KOR_FIXTURES) / std::string(relative);
    if (!std::filesystem::exists(path))
        throw std::runtime_error("missing fixture " + path.string());
    return ParseHexFixture(ReadFileBytes(path));
}

std::string HexDump(std::string_view bytes) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast, a byte such as 0xFF could be sign-extended where char is signed and
        // print as more than two digits.
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(bytes[i]));
        out += buf;
        out += (i % 16 == 15) ? '\n' : ' ';
    }
    return out;
}
