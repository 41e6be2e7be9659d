#pragma once
// The table of the fonts installed on the system, built once at launch. Every font has a 1-based
// index, a name (Mac Roman) and a font reference, and the table translates between the three: the
// text-style dialog fills its font pop-up from it and turns the chosen index back into a name, the
// drawing's text path turns names or indexes into references, and the importers of earlier
// formats turn stored font indexes into names.
//
// The fonts come from a source (SetSource); the default source lists the font families of the
// platform's font engine (platform::text::FontFamilies), in its order, each named in Mac Roman,
// with its 1-based position in that list as its reference: a reference is stable for the session.
//
// Every font has an entry on the entry stack, a zero-terminated text made with the format
// "%s%c%s(%d)[%d]": the name, a carriage return (13), an empty second name, the reference in
// parentheses and the font type (0 for every system font) in square brackets. The entry's parts
// are found from its end (the last carriage return, the last '(' and the last '['), so names that
// hold brackets read back whole. An entry is at most 255 characters: a name longer than the room
// left by the rest of the entry is cut in the entry.
//
// From the entries the table makes its rows: one name of at most 63 characters per row (a longer
// name is cut to its first 63 characters, which is as much as a text style keeps of a font name)
// and the reference of each row. Look-ups by name compare with the rows, so the name of a long font
// is its first 63 characters there; the entry keeps the longer name for the font engine.
//
// Name matching rule: a row whose name begins with '<' is known by its name from the third
// character on (the '<' and the character after it are not part of the name) in IndToName,
// NameToRef and NameToInd. Every look-up runs over the rows from the first; the first match wins.
//
// The operations answer 0 for success and 1 for failure unless told otherwise; indexes are from 1.

#include "foundation/FourCC.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DStack;
class EShort;

class Fontes {
public:
    // One font of the system as the source gives it: its name in Mac Roman and its reference.
    struct FonteSysteme {
        std::string nom;
        int16_t reference = 0;
    };
    using Source = std::function<std::vector<FonteSysteme>()>;

    static constexpr int kNameSize = 64;     // bytes of a row, the terminating zero included
    static constexpr int kEntryMax = 255;    // characters of an entry, the zero not included
    static constexpr int kMaxFontes = 32767; // the counts are 16-bit: further fonts are left out

    // Where GetFontesSysteme takes the fonts from; an empty source restores the default one.
    static void SetSource(Source source);
    static void ResetSource() { SetSource(nullptr); }
    // The default source: the platform's font families in Mac Roman, references 1, 2, 3...
    static std::vector<FonteSysteme> FontesPlateForme();

    Fontes();
    ~Fontes();
    Fontes(const Fontes&) = delete;
    Fontes& operator=(const Fontes&) = delete;

    // Makes the entry stack (10 bytes an entry on average, 30 entries at first, 10 more at each
    // growth); when it cannot be made the table stays not ready for good. Otherwise the table is
    // ready and runs GetFontesSysteme, then GenerateNamesListe. Answers 0. A table that already
    // has its entry stack is left as it is.
    OSErr Init();
    // Pushes an entry for every font of the source (at most kMaxFontes entries in all); a font
    // whose entry cannot be pushed is left out. 1 when not ready.
    OSErr GetFontesSysteme();
    // The rows, one per entry. 1 when not ready or when there is no entry (no rows then).
    OSErr GenerateNamesListe();

    // Entry i whole; 1 when not ready or i is outside 1 to the entry count (out is then empty).
    OSErr Get(int i, std::string& out) const;
    // The name of entry i (before its last carriage return); 1 when it has none (out empty).
    OSErr GetIndName(int i, std::string& out) const;
    // The number after the last '(' of entry i, or after its last '['; 1 when there is none
    // (out 0).
    OSErr GetReference(int i, int16_t* out) const;
    OSErr GetType(int i, int16_t* out) const;
    // Any of the three that is not null; the codes combined with a bitwise or.
    OSErr Get(int i, int16_t* reference, int16_t* type, std::string* name) const;

    // 1 when not ready; otherwise 0 with the reference of row i, or 0 outside the rows.
    OSErr IndToRef(int16_t i, int16_t* out) const;
    // 1 when not ready; otherwise 0 with the name of row i (by the matching rule), or the empty
    // text outside the rows.
    OSErr IndToName(int16_t i, std::string& out) const;
    // 1 when not ready; out is set to 0, then to the first row with that reference (0 answered),
    // or stays 0 with 1 answered when no row has it.
    OSErr RefToInd(int16_t reference, EShort* out) const;
    // out = 0, then the reference of the first row whose name (by the matching rule) equals name
    // exactly (case counts); 1 when none does.
    OSErr NameToRef(std::string_view name, int16_t* out) const;
    // out = 0, then the first row whose name equals name; 1 when none does.
    OSErr NameToInd(std::string_view name, EShort* out) const;

    // The row of the font named name; when there is none, the row of the installed font the
    // platform draws that name with (its closest match); 0 when the table has neither.
    int16_t IndexProche(std::string_view name) const;
    // The row of the system font: the font of reference 0 when a row has it, else the font that
    // texts without a font are drawn with; 0 when the table has neither.
    int16_t IndexSysteme() const;

    bool IsReady() const { return fNotReady == 0; }
    int16_t GetEntryCount() const { return fEntryCount; }
    int16_t GetNameCount() const { return fNameCount; }

private:
    // The entry's text (without its zero), empty outside the entries.
    std::string_view Entry(int i) const;
    // The name of row r (0-based) by the matching rule.
    std::string_view RowName(int r) const;

    int16_t fNotReady = 1;
    int16_t fEntryCount = 0;
    DStack* fEntries = nullptr;
    int16_t fNameCount = 0;
    std::vector<char> fNames;         // fNameCount rows of kNameSize bytes
    std::vector<int16_t> fReferences; // fNameCount references
};

// The table of the application, made by the launch (CreerFontes) and deleted at exit
// (SupprimerFontes); null until made.
extern Fontes* gFontes;
// Makes gFontes (a table already made is kept), runs its Init and installs its look-ups for new
// import settings (InstallerIndexFontes), so that the application preferences made next at the
// launch already choose their fonts from it; 0, or 1 when memory is short.
OSErr CreerFontes();
void SupprimerFontes();
// Tests: gFontes deleted and the default source back.
void ResetFontes();

// Installs the look-ups of gFontes that new import settings make (SetFontIndexHooks; the font
// table's making and the drafting launch call it): the 1-based index of a font's name, or of its
// closest installed font (IndexProche), and of a system font's reference, reference 0 being the
// system font (IndexSysteme); 0 when the table has none, and 1 (the settings' own default) while
// there is no table.
void InstallerIndexFontes();
