#pragma once
// A text file read whole into memory and cut into lines. Reading folds the text: runs of blanks
// and tabs become one blank, blanks at the end of a line are dropped, "//" comments run to the
// end of their line and "/*" ... "*/" comments are removed while keeping their line ends, so the
// lines after a comment keep their numbers. CR, LF, CR LF and LF LF each end one line.

#include "foundation/FourCC.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TFileText {
public:
    // Files larger than this are refused with the memory error.
    static constexpr uintmax_t kTailleMax = 64u * 1024u * 1024u;

    TFileText() = default;
    explicit TFileText(std::filesystem::path path) : fPath(std::move(path)) {}
    // The lines point into the text block.
    TFileText(const TFileText&) = delete;
    TFileText& operator=(const TFileText&) = delete;

    void Specify(std::filesystem::path path) { fPath = std::move(path); }

    // Reads the named file and cuts it into lines: 0, or the file error (not found, not a file,
    // input/output) or the memory error (too large). On an error the previous lines stay.
    OSErr ITFileText();

    // Folds a text as the reading does; lineEnds receives the number of line ends written.
    static std::string Plier(std::string_view text, uint32_t* lineEnds);
    // Replaces the lines with those of an already read text.
    void SetTexte(std::string_view text);

    // Line n for n from 1 to LineCount(); any other n gives an empty string.
    std::string_view Line(uint32_t n) const;
    // Line ends + 1 once a text has been read (a text that ends with a line break has an empty
    // last line); 0 before.
    uint32_t LineCount() const { return static_cast<uint32_t>(fLignes.size()); }

private:
    std::filesystem::path fPath;
    std::string fTexte;
    std::vector<std::string_view> fLignes;
};
