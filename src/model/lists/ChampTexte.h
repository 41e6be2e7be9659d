#pragma once
// Fixed-size text fields of stored records: at most size - 1 bytes and a terminating zero, the
// rest of the field zero.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

// The text of a field, up to its first zero (the whole field when it has none).
inline std::string_view ChampTexte(const char* field, size_t size) {
    return std::string_view(field, strnlen(field, size));
}

// Stores text cut to size - 1 bytes (up to its first zero) and fills the rest with zeros.
inline void SetChampTexte(char* field, size_t size, std::string_view text) {
    text = text.substr(0, std::min(text.find('\0'), size - 1));
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), text.size());
}
