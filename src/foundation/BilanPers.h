#pragma once
// The tally of anomalies met by the geometric engines: counted by kind (a source line with its
// source name), reset before each perspective computation, written as "BilanPers.txt".

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string_view>

// The name recorded for a source file: its path under src/ (or tests/ for the tests' own
// recorders) without the extension.
constexpr std::string_view KorSourceName(std::string_view file) {
    size_t pos = file.rfind("/src/");
    if (pos != std::string_view::npos)
        file.remove_prefix(pos + 5);
    else if (file.substr(0, 4) == "src/")
        file.remove_prefix(4);
    else if ((pos = file.rfind("/tests/")) != std::string_view::npos)
        file.remove_prefix(pos + 7);
    size_t dot = file.rfind('.');
    size_t slash = file.rfind('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        file = file.substr(0, dot);
    return file;
}

class BilanPers {
public:
    static constexpr int32_t kMaxKinds = 50;
    static constexpr size_t kNameLength = 32;

    struct Kind {
        int32_t count = 0;
        int32_t code = 0;
        int32_t line = 0;
        std::array<char, kNameLength + 1> source{};
        std::array<char, kNameLength + 1> className{};
    };

    void Init();
    void RAZGenerale();
    int16_t SetBug(int32_t code, int32_t line, std::string_view source, std::string_view cls);
    int16_t EnregistreBug(int32_t code, int32_t line, std::string_view source,
                          std::string_view cls);
    // Writes "BilanPers.txt" in the preferences folder; nothing when it cannot be opened.
    void WriteFile() const;
    // Writes the report to an open file.
    void WriteFile(std::FILE* file) const;
    // One number cell of the report.
    static void WriteFile(std::FILE* file, int32_t value);

    int32_t GetTotal() const { return fTotal; }
    int32_t GetNbKinds() const { return fNbKinds; }
    const Kind& GetKind(int32_t i) const { return fKinds[size_t(i)]; }

private:
    // Counted under the record's lock; read without it (GetTotal) while other threads record.
    std::atomic<int32_t> fTotal = 0;
    int32_t fNbKinds = 0;
    std::array<Kind, kMaxKinds> fKinds{};
};

extern BilanPers gBilanPers;

// Records an anomaly with this source file's line and name.
#define KOR_SET_BUG(code, className)                                                               \
    gBilanPers.SetBug((code), __LINE__, KorSourceName(__FILE__), (className))
