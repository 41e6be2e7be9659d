/*
 * Loads a text file and serves it by line number. ITFileText checks the file and reads its bytes,
 * SetTexte has Plier fold them into one string and cuts that string into views, and Line hands the
 * views out. The views point into fTexte, so the two have to change together, as they do in
 * SetTexte.
 */
#include "model/settings/TFileText.h"

#include "platform/files/TFile.h"
#include "platform/memory/Memory.h"

#include <fstream>
#include <new>
#include <system_error>

namespace {

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

bool EstFinLigne(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

std::string TFileText::Plier(std::string_view text, uint32_t* lineEnds) {
    std::string out;
    out.reserve(text.size());
    uint32_t fins = 0;
    // One blank, only after something that is neither a blank nor a line end.
    auto blanc = [&out] {
        if (!out.empty() && out.back() != ' ' && out.back() != '\n') out.push_back(' ');
    };
    // A line end; a blank just before it is dropped.
    auto finLigne = [&out, &fins] {
        if (!out.empty() && out.back() == ' ')
            out.back() = '\n';
        else
            out.push_back('\n');
        // Matches the number of '\n' in out exactly, because the branch that copies characters
        // never receives a line end; SetTexte relies on it.
        ++fins;
    };
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (EstBlanc(c)) {
            blanc();
            while (i < n && EstBlanc(text[i]))
                ++i;
        } else if (EstFinLigne(c)) {
            finLigne();
            ++i;
            // CR LF or LF LF makes one end here, while CR CR or LF CR makes two.
            if (i < n && text[i] == '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            blanc();
            i += 2;
            while (i < n && !EstFinLigne(text[i]))
                ++i;
            if (i < n) {
                finLigne();
                const bool lf = text[i] == '\n';
                ++i;
                if (i < n && (text[i] == '\n' || (lf && text[i] == '\r'))) ++i;
            }
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            blanc();
            i += 2;
            while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) {
                if (EstFinLigne(text[i])) {
                    finLigne();
                    ++i;
                    if (i < n && text[i] == '\n') ++i;
                } else {
                    ++i;
                }
            }
            if (i < n) i += 2; // past "*/"
        } else {
            out.push_back(c);
            ++i;
        }
    }
    out.shrink_to_fit();
    if (lineEnds != nullptr) *lineEnds = fins;
    return out;
}

void TFileText::SetTexte(std::string_view text) {
    uint32_t fins = 0;
    fTexte = Plier(text, &fins);
    fLignes.clear();
    fLignes.reserve(size_t(fins) + 1);
    const std::string_view t(fTexte);
    size_t debut = 0;
    // For "a\nb", fins is 1: the loop stores "a" and leaves debut at 2, then the last push adds
    // "b". find cannot miss, since fins is the exact count.
    for (uint32_t k = 0; k < fins; ++k) {
        const size_t fin = t.find('\n', debut);
        fLignes.push_back(t.substr(debut, fin - debut));
        debut = fin + 1;
    }
    fLignes.push_back(t.substr(debut));
}

OSErr TFileText::ITFileText() {
    namespace pf = platform::files;
    std::error_code ec;
    const auto statut = std::filesystem::status(fPath, ec);
    if (ec || !std::filesystem::exists(statut)) return pf::kErrFileNotFound;
    if (!std::filesystem::is_regular_file(statut)) return pf::kErrNotAFile;
    const uintmax_t taille = std::filesystem::file_size(fPath, ec);
    if (ec) return pf::kErrIO;
    if (taille > kTailleMax) return platform::memory::kMemFull;
    // Binary mode keeps the CRs for Plier and lets the bytes read be compared with file_size.
    std::ifstream in(fPath, std::ios::binary);
    if (!in) return pf::kErrPermission;
    try {
        std::string texte(static_cast<size_t>(taille), '\0');
        in.read(texte.data(), static_cast<std::streamsize>(taille));
        // A short read stops here, before the previous lines are touched.
        if (static_cast<uintmax_t>(in.gcount()) != taille) return pf::kErrIO;
        SetTexte(texte);
    } catch (const std::bad_alloc&) {
        return platform::memory::kMemFull;
    }
    return 0;
}

std::string_view TFileText::Line(uint32_t n) const {
    if (n == 0 || n > fLignes.size()) return {};
    return fLignes[n - 1];
}
