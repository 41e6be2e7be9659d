/*
 * Finds resources by looking in three layers: overrides first, then what was already parsed, then
 * the embedded files. String lists and colour tables are parsed on first request and kept, and
 * callers get pointers into the maps. Binary records are parsed again on each request and returned
 * as copies. Colour tables add a one-entry memory of the last table found, so changing their
 * overrides must also drop that memory and advance the generation counter.
 */
#include "platform/resources/Resources.h"

#include "platform/text/MacRoman.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <utility>

namespace platform::resources {
namespace detail {
// One embedded file. The size is kept apart because the bytes may contain zeros, whereas the path
// must end in a zero to be compared as a C string.
struct EmbeddedFile {
    const char* path;
    const unsigned char* bytes;
    std::size_t size;
};
extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
} // namespace detail

namespace {

// Allocated on first use and not destroyed, so lists stay reachable during static initialisation
// and exit. Map nodes don't move, so a pointer to one list survives the loading of others.
std::map<int16_t, std::vector<std::string>>& Loaded() {
    static auto* lists = new std::map<int16_t, std::vector<std::string>>();
    return *lists;
}

// An ID that is absent falls through to the files; an ID present with an empty optional makes the
// resource count as missing.
std::map<int16_t, std::optional<std::vector<std::string>>>& Overrides() {
    static auto* lists = new std::map<int16_t, std::optional<std::vector<std::string>>>();
    return *lists;
}

using DataKey = std::pair<std::string, int16_t>;

std::map<DataKey, std::optional<std::string>>& DataOverrides() {
    static auto* data = new std::map<DataKey, std::optional<std::string>>();
    return *data;
}

std::map<int16_t, std::vector<RGBColor>>& LoadedTables() {
    static auto* tables = new std::map<int16_t, std::vector<RGBColor>>();
    return *tables;
}

std::map<int16_t, std::optional<std::vector<RGBColor>>>& TableOverrides() {
    static auto* tables = new std::map<int16_t, std::optional<std::vector<RGBColor>>>();
    return *tables;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A hex number of exactly four digits; -1 otherwise.
long Hex16(std::string_view s) {
    if (s.size() != 4) return -1;
    long v = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Turns backslash r, n and t into control characters; before any other character the backslash is
// dropped, so a doubled one gives one. A lone backslash at the very end is kept.
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            switch (c) {
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            default:
                out += c;
                break;
            }
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

// Linear search by exact path. The view points straight at the embedded bytes, so nothing is
// copied and it stays valid while the program runs.
std::optional<std::string_view> File(std::string_view path) {
    for (std::size_t i = 0; i < detail::kEmbeddedFileCount; ++i) {
        const auto& f = detail::kEmbeddedFiles[i];
        if (path == f.path) return std::string_view(reinterpret_cast<const char*>(f.bytes), f.size);
    }
    return std::nullopt;
}

// Malformed lines are skipped rather than failing the whole list. Lines may come in any order, and
// a repeated index keeps the last text. For example, a lone line with index 3 gives three strings,
// the first two empty.
std::vector<std::string> ParseStringList(std::string_view utf8) {
    std::vector<std::string> strings;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        std::string_view number = line.substr(0, tab);
        long index = 0;
        bool digits = !number.empty() && number.size() <= 5;
        for (char c : number) {
            if (c < '0' || c > '9')
                digits = false;
            else
                index = index * 10 + (c - '0');
        }
        // 32767 is the largest int16_t, which also bounds how far one line can grow the list.
        if (!digits || index < 1 || index > 32767) continue;
        // A number without a tab still counts: it sets an empty string and can lengthen the list.
        std::string_view value =
            tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        if (strings.size() < size_t(index)) strings.resize(size_t(index));
        // Escapes are resolved only after the text was split into lines, so an escaped newline
        // stays inside its string.
        strings[size_t(index) - 1] = text::Utf8ToMacRoman(Unescape(value));
    }
    return strings;
}

// An override hides the file even when it says the resource is missing. Pointers to loaded lists
// stay good, but one to an override lasts only until that override is replaced or reset. A missing
// file is not remembered, so it is searched for again each time.
const std::vector<std::string>* StringList(int16_t id) {
    auto o = Overrides().find(id);
    if (o != Overrides().end()) return o->second ? &*o->second : nullptr;
    auto it = Loaded().find(id);
    if (it != Loaded().end()) return &it->second;
    auto file = File("strings/" + std::to_string(id) + ".txt");
    if (!file) return nullptr;
    return &(Loaded()[id] = ParseStringList(*file));
}

// Reads the text token by token: blanks and comments are skipped, quoted characters are copied as
// they are, and anything else must be a pair of hex digits. So 41 "B#" 0a gives the four bytes A,
// B, # and a newline.
std::optional<std::string> ParseHexText(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '"') {
            ++i;
            for (;;) {
                // A quoted run must close on its own line. There is no escape inside it, so a
                // quote character has to be written as hex 22.
                if (i >= text.size() || text[i] == '\n') return std::nullopt;
                char t = text[i++];
                if (t == '"') break;
                out += t;
            }
        } else {
            // The two digits of a byte must be adjacent: "4 1" is malformed, while "4142" reads as
            // two bytes.
            if (i + 1 >= text.size() || HexDigit(text[i]) < 0 || HexDigit(text[i + 1]) < 0)
                return std::nullopt;
            out += char(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
            i += 2;
        }
    }
    return out;
}

std::optional<std::string> Data(std::string_view type, int16_t id) {
    auto o = DataOverrides().find(DataKey(std::string(type), id));
    if (o != DataOverrides().end()) return o->second;
    auto file = File(std::string(type) + "/" + std::to_string(id) + ".hex");
    if (!file) return std::nullopt;
    return ParseHexText(*file);
}

// Like string lists, skips bad lines and lets the last of a repeated index win, but indices start
// at 0. The highest index sets the size: a single valid line for entry 2 gives three entries, the
// first two value-initialised.
std::vector<RGBColor> ParseColorTable(std::string_view text) {
    std::vector<RGBColor> colors;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        // A tab at position 1 to 3 means an index of one to three characters, so the number built
        // below is at most 999 before the check against 255.
        if (tab == std::string_view::npos || tab == 0 || tab > 3) continue;
        long index = 0;
        bool digits = true;
        for (char c : line.substr(0, tab)) {
            if (c < '0' || c > '9')
                digits = false;
            else
                index = index * 10 + (c - '0');
        }
        std::string_view rgb = line.substr(tab + 1);
        // 14 characters are three groups of four hex digits and two single spaces, which puts the
        // spaces at 4 and 9 and the groups at 0, 5 and 10.
        if (!digits || index > 255 || rgb.size() != 14 || rgb[4] != ' ' || rgb[9] != ' ') continue;
        long r = Hex16(rgb.substr(0, 4)), g = Hex16(rgb.substr(5, 4)), b = Hex16(rgb.substr(10, 4));
        if (r < 0 || g < 0 || b < 0) continue;
        if (colors.size() <= size_t(index)) colors.resize(size_t(index) + 1);
        colors[size_t(index)] = RGBColor{uint16_t(r), uint16_t(g), uint16_t(b)};
    }
    return colors;
}

namespace {

// The table last found: every element made asks for the system table. Tables once loaded stay
// where they are; the answer changes only when the tests replace a table.
struct DerniereTable {
    bool valide = false;
    int16_t id = 0;
    const std::vector<RGBColor>* table = nullptr;
};
DerniereTable gDerniereTable;
// Starts at 1, so a caller holding 0 as "nothing computed yet" does not match it.
std::atomic<uint64_t> gGenerationTables{1};

// The full lookup behind ColorTable, in the same order as StringList: override, loaded table, then
// file.
const std::vector<RGBColor>* ChercherTable(int16_t id) {
    auto o = TableOverrides().find(id);
    if (o != TableOverrides().end()) return o->second ? &*o->second : nullptr;
    auto it = LoadedTables().find(id);
    if (it != LoadedTables().end()) return &it->second;
    auto file = File("clut/" + std::to_string(id) + ".txt");
    if (!file) return nullptr;
    return &(LoadedTables()[id] = ParseColorTable(*file));
}

} // namespace

const std::vector<RGBColor>* ColorTable(int16_t id) {
    if (gDerniereTable.valide && gDerniereTable.id == id) return gDerniereTable.table;
    const std::vector<RGBColor>* table = ChercherTable(id);
    // Only a found table is remembered; a missing one goes through the full lookup on each call.
    if (table) gDerniereTable = {true, id, table};
    return table;
}

void OverrideStringList(int16_t id, std::optional<std::vector<std::string>> strings) {
    Overrides()[id] = std::move(strings);
}

void OverrideData(std::string_view type, int16_t id, std::optional<std::string> bytes) {
    DataOverrides()[DataKey(std::string(type), id)] = std::move(bytes);
}

// The remembered pointer may refer to the very override being replaced, or to a loaded table it
// now hides, so it is forgotten here. The counter then tells holders of derived values to work
// them out again.
void OverrideColorTable(int16_t id, std::optional<std::vector<RGBColor>> colors) {
    TableOverrides()[id] = std::move(colors);
    gDerniereTable = {};
    gGenerationTables.fetch_add(1, std::memory_order_relaxed);
}

// Relaxed order is enough to compare generations; the counter does not synchronise access to the
// tables themselves.
uint64_t ColorTablesGeneration() {
    return gGenerationTables.load(std::memory_order_relaxed);
}

// Drops the overrides but keeps the tables and lists loaded from files, whose pointers stay valid.
// The remembered table must go too, since it may have lived in the cleared map.
void ResetOverrides() {
    Overrides().clear();
    DataOverrides().clear();
    TableOverrides().clear();
    gDerniereTable = {};
    gGenerationTables.fetch_add(1, std::memory_order_relaxed);
}

} // namespace platform::resources
