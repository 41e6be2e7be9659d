/*
 * Reads one resource string list, counted once at construction and looked up again by number for
 * each line.
 */
#include "foundation/ResSTR.h"

#include "platform/resources/Resources.h"

const char* const ResSTR::fUndefined = "Undefined Message";

ResSTR::ResSTR(int16_t id) : fID(id), fCount(0) {
    if (const auto* list = platform::resources::StringList(id))
        fCount = int16_t(list->size() > 32767 ? 32767 : list->size());
}

std::string ResSTR::Line(int16_t n) const {
    // Compared unsigned, a negative n is past the end as well: -1 becomes 65535, above the largest
    // count, 32767.
    if (uint16_t(n) > uint16_t(fCount)) return fUndefined;
    if (n == 0) return std::string();
    const auto* list = platform::resources::StringList(fID);
    if (!list || size_t(n) > list->size()) return std::string();
    const std::string& s = (*list)[size_t(n) - 1];
    return s.size() > 255 ? s.substr(0, 255) : s;
}
