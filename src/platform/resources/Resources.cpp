#include "platform/resources/Resources.h"

#include "platform/text/MacRoman.h"

#include <cstddef>
#include <map>

namespace platform::resources {
namespace detail {
struct EmbeddedFile {
    const char* path;
    const unsigned char* bytes;
    std::size_t size;
};
extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
} // namespace detail

namespace {

std::map<int16_t, std::vector<std::string>>& Loaded() {
    static auto* lists = new std::map<int16_t, std::vector<std::string>>();
    return *lists;
}

std::map<int16_t, std::optional<std::vector<std::string>>>& Overrides() {
    static auto* lists = new std::map<int16_t, std::optional<std::vector<std::string>>>();
    return *lists;
}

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

std::optional<std::string_view> File(std::string_view path) {
    for (std::size_t i = 0; i < detail::kEmbeddedFileCount; ++i) {
        const auto& f = detail::kEmbeddedFiles[i];
        if (path == f.path) return std::string_view(reinterpret_cast<const char*>(f.bytes), f.size);
    }
    return std::nullopt;
}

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
        if (!digits || index < 1 || index > 32767) continue;
        std::string_view value =
            tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        if (strings.size() < size_t(index)) strings.resize(size_t(index));
        strings[size_t(index) - 1] = text::Utf8ToMacRoman(Unescape(value));
    }
    return strings;
}

const std::vector<std::string>* StringList(int16_t id) {
    auto o = Overrides().find(id);
    if (o != Overrides().end()) return o->second ? &*o->second : nullptr;
    auto it = Loaded().find(id);
    if (it != Loaded().end()) return &it->second;
    auto file = File("strings/" + std::to_string(id) + ".txt");
    if (!file) return nullptr;
    return &(Loaded()[id] = ParseStringList(*file));
}

void OverrideStringList(int16_t id, std::optional<std::vector<std::string>> strings) {
    Overrides()[id] = std::move(strings);
}

void ResetOverrides() {
    Overrides().clear();
}

} // namespace platform::resources
