/*
 * Counts anomalies in a fixed table of kinds and prints that table as a tab-separated report.
 * EnregistreBug finds or adds the kind under a lock, since several threads may record at once; the
 * report and the reset take no lock, so they belong outside a recording pass. RAZGenerale starts a
 * new tally.
 */
#include "foundation/BilanPers.h"

#include "foundation/BDate.h"

#include "platform/files/Folders.h"

#include <algorithm>
#include <mutex>

BilanPers gBilanPers;

namespace {

// The threads of a hidden-line pass record their anomalies in the same tally.
std::mutex gVerrouBilan;

} // namespace

void BilanPers::Init() {
    RAZGenerale();
}

void BilanPers::RAZGenerale() {
    fTotal = 0;
    // With no kind in use the old names and codes can stay: a slot is rewritten when it is taken
    // again, but its count is only incremented and so must be cleared.
    fNbKinds = 0;
    for (auto& k : fKinds)
        k.count = 0;
}

int16_t BilanPers::SetBug(int32_t code, int32_t line, std::string_view source,
                          std::string_view cls) {
    return EnregistreBug(code, line, source, cls);
}

int16_t BilanPers::EnregistreBug(int32_t code, int32_t line, std::string_view source,
                                 std::string_view cls) {
    std::lock_guard<std::mutex> verrou(gVerrouBilan);
    ++fTotal;
    size_t compared = std::min(source.size(), kNameLength);
    int32_t found = -1;
    for (int32_t i = 0; i < fNbKinds && found < 0; ++i) {
        const Kind& k = fKinds[size_t(i)];
        // The code takes no part in the match: two codes recorded at the same line and source
        // share one kind, which keeps the latest code.
        if (k.line == line &&
            std::equal(source.begin(), source.begin() + compared, k.source.begin()))
            found = i;
    }
    if (found < 0) {
        // A new kind that finds all 50 slots taken is dropped with answer 0, though the total has
        // already counted it.
        if (fNbKinds >= kMaxKinds) return 0;
        found = fNbKinds++;
    }
    Kind& k = fKinds[size_t(found)];
    ++k.count;
    k.code = code;
    k.line = line;
    // Clearing first removes the tail of a longer earlier name and leaves the final zero that the
    // report's %s needs, as at most 32 of the 33 characters are copied.
    k.source.fill(0);
    k.className.fill(0);
    std::copy_n(source.begin(), compared, k.source.begin());
    std::copy_n(cls.begin(), std::min(cls.size(), kNameLength), k.className.begin());
    return 1;
}

void BilanPers::WriteFile(std::FILE* file, int32_t value) {
    // Pads numbers from 0 to 999999 to six columns: 42 gets 4 spaces, 12345 gets 1.
    int spaces = value > 99999  ? 0
                 : value > 9999 ? 1
                 : value > 999  ? 2
                 : value > 99   ? 3
                 : value >= 10  ? 4
                                : 5;
    std::fprintf(file, "%*s%d\t", spaces, "", int(value));
}

void BilanPers::WriteFile() const {
    std::FILE* file = platform::files::OpenInPreferences("BilanPers.txt", "w");
    if (!file) return;
    WriteFile(file);
    std::fclose(file);
}

void BilanPers::WriteFile(std::FILE* file) const {
    BDate now;
    now.Now();
    std::fprintf(file, "\n%d/%d/%d - ", now.GetJour(), now.GetMois(), now.GetAn());
    std::fprintf(file, "%d:%d\n\n", now.GetHeure(), now.GetMinute());
    // The literal is split after the escape because a following e would be read as another
    // hexadecimal digit.
    if (fNbKinds == 0) {
        // Mac Roman: 0x8E is e with an acute accent.
        std::fputs("Pas d'erreur d\x8E"
                   "tect\x8E"
                   "e",
                   file);
        return;
    }
    // Mac Roman: 0xA1 is the degree sign.
    std::fputs("    N\xA1\t  Ref.\tNombre\t Ligne\tFichier\t\t\tClass\n\n", file);
    for (int32_t i = 0; i < fNbKinds; ++i) {
        const Kind& k = fKinds[size_t(i)];
        WriteFile(file, i);
        WriteFile(file, k.code);
        WriteFile(file, k.count);
        WriteFile(file, k.line);
        std::fprintf(file, "%12s", k.source.data());
        std::fprintf(file, "\t%s\n", k.className.data());
    }
    std::fprintf(file, "\n%d annomalie", int(fTotal));
    if (fTotal > 1) std::fputc('s', file);
    std::fprintf(file, "\n%d type", int(fNbKinds));
    if (fNbKinds > 1) std::fputc('s', file);
    std::fputs("\n\n", file);
}
