#include "files/export/TexteExport.h"

#include <charconv>
#include <cmath>

namespace export_texte {

std::string Fixe(double value, int decimals) {
    // A value that is not a number would give letters the readers do not take: 0 stands in.
    if (!std::isfinite(value)) value = 0;
    char buffer[400];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "0";
    return std::string(buffer, r.ptr);
}

std::string Entier(int64_t value) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

} // namespace export_texte
