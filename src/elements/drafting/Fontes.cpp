/*
 * Builds a font table in two stages, then translates between index, name and reference. Init makes
 * the entry stack, GetFontesSysteme packs the source's fonts into texts on it, and
 * GenerateNamesListe parses those texts back into fixed-size rows. The getters by entry parse the
 * stack's text again at each call, whereas the look-ups by name or reference scan only the rows
 * and so find nothing before the rows exist. The free functions manage the one shared table and
 * connect it to the import settings; a source has to be set before Init to have an effect on that
 * table.
 */
#include "elements/drafting/Fontes.h"

#include "foundation/DStack.h"
#include "foundation/EValue.h"
#include "model/settings/ImportParam.h"
#include "platform/text/MacRoman.h"
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

Fontes* gFontes = nullptr;

namespace {

// Empty means the default source; GetFontesSysteme tests this each time it runs.
Fontes::Source gSource;

constexpr char kSeparator = 13;

// The number at the start of text as the C library's atol reads it (blanks, a sign, digits),
// kept within 32 bits, then stored in 16 bits as a short takes a long.
int16_t LireNombre(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negatif = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negatif = text[i++] == '-';
    int64_t v = 0;
    // Digits stop being added once v passes INT32_MAX, so v stays far inside 64 bits however long
    // the digit run is; the clamps below then bring it into 32 bits.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v <= INT32_MAX) v = v * 10 + (text[i] - '0');
    if (negatif) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    // Only the low 16 bits survive: "40000" gives -25536, and a number clamped to INT32_MAX gives
    // -1.
    return int16_t(int32_t(v));
}

// The number after the last `mark` of an entry; false when the entry has no such mark.
bool NombreApres(std::string_view entry, char mark, int16_t* out) {
    // For "Font (A)", carriage return, "(3)[0]", the last '(' leaves "3)[0]", and LireNombre stops
    // at the ')' with 3.
    size_t at = entry.rfind(mark);
    if (at == std::string_view::npos) return false;
    *out = LireNombre(entry.substr(at + 1));
    return true;
}

} // namespace

void Fontes::SetSource(Source source) {
    gSource = std::move(source);
}

std::vector<Fontes::FonteSysteme> Fontes::FontesPlateForme() {
    std::vector<FonteSysteme> fontes;
    int16_t reference = 0;
    for (const std::string& family : platform::text::FontFamilies()) {
        // Tested before the increment, so the 16-bit reference cannot pass 32767.
        if (reference == kMaxFontes) break;
        fontes.push_back({platform::text::Utf8ToMacRoman(family), ++reference});
    }
    return fontes;
}

Fontes::Fontes() = default;

Fontes::~Fontes() {
    delete fEntries;
    fEntries = nullptr;
    fEntryCount = 0;
    fNameCount = 0;
}

OSErr Fontes::Init() {
    // After a failure below fEntries is null again, so a later call tries afresh; after a success
    // this test keeps the fonts from being pushed twice.
    if (fEntries) return 0;
    fEntries = new DStack; // null when memory is short
    if (!fEntries) return 0;
    if (fEntries->InitStack(10, 30, 10) != 0) {
        delete fEntries;
        fEntries = nullptr;
        return 0;
    }
    // Has to come before the two calls below, which both refuse to work while the flag is set.
    fNotReady = 0;
    GetFontesSysteme();
    GenerateNamesListe();
    return 0;
}

OSErr Fontes::GetFontesSysteme() {
    if (fNotReady || !fEntries) return 1;
    std::vector<FonteSysteme> fontes = gSource ? gSource() : FontesPlateForme();
    for (const FonteSysteme& fonte : fontes) {
        if (fEntryCount >= kMaxFontes) break;
        // The entry's end first, so that a long name is cut rather than its reference.
        char fin[32];
        // n is the length of this ending and sets the room for the name: reference 12 gives 8
        // characters, leaving 247 of the 255.
        int n =
            std::snprintf(fin, sizeof fin, "%c%s(%d)[%d]", kSeparator, "", int(fonte.reference), 0);
        std::string_view nom(fonte.nom);
        // A zero inside the name would end the entry's text there and hide the reference and type
        // behind it.
        nom = nom.substr(0, nom.find('\0'));
        if (nom.size() > size_t(kEntryMax - n)) nom = nom.substr(0, size_t(kEntryMax - n));
        std::string entry(nom);
        entry.append(fin, size_t(n));
        // Counting only successful pushes keeps indexes 1 to fEntryCount without gaps for the
        // fonts left out.
        if (fEntries->Push(entry.c_str(), 0) == 0) ++fEntryCount;
    }
    return 0;
}

OSErr Fontes::GenerateNamesListe() {
    if (fNotReady || fEntryCount <= 0) return 1;
    fNameCount = fEntryCount;
    // The zero fill also terminates the rows, since at most 63 of their 64 bytes are copied over.
    fNames.assign(size_t(fNameCount) * kNameSize, 0);
    fReferences.assign(size_t(fNameCount), 0);
    for (int j = 0; j < fNameCount; ++j) {
        std::string nom;
        // The result codes are not needed: an entry that cannot be parsed gives an empty name and
        // reference 0, and row j still matches entry j + 1.
        GetIndName(j + 1, nom);
        std::memcpy(&fNames[size_t(j) * kNameSize], nom.data(),
                    std::min(nom.size(), size_t(kNameSize - 1)));
        GetReference(j + 1, &fReferences[size_t(j)]);
    }
    return 0;
}

// The view points into the stack's own storage, so it must not outlive the element. Failures give
// an empty view, in which the callers' searches for a mark find nothing and answer 1.
std::string_view Fontes::Entry(int i) const {
    if (fNotReady || !fEntries || i < 1 || i > fEntryCount) return {};
    const void* p = fEntries->RawGetElem(uint32_t(i));
    uint32_t length = fEntries->GetLength(uint32_t(i));
    if (!p || length == 0) return {};
    std::string_view text(static_cast<const char*>(p), length);
    return text.substr(0, text.find('\0'));
}

OSErr Fontes::Get(int i, std::string& out) const {
    out.clear();
    if (fNotReady || i < 1 || i > fEntryCount) return 1;
    out = Entry(i);
    return 0;
}

OSErr Fontes::GetIndName(int i, std::string& out) const {
    std::string_view entry = Entry(i);
    size_t at = entry.rfind(kSeparator);
    if (at == std::string_view::npos) {
        out.clear();
        return 1;
    }
    out = entry.substr(0, at);
    return 0;
}

OSErr Fontes::GetReference(int i, int16_t* out) const {
    *out = 0;
    return NombreApres(Entry(i), '(', out) ? 0 : 1;
}

OSErr Fontes::GetType(int i, int16_t* out) const {
    *out = 0;
    return NombreApres(Entry(i), '[', out) ? 0 : 1;
}

OSErr Fontes::Get(int i, int16_t* reference, int16_t* type, std::string* name) const {
    OSErr err = 0;
    if (reference) err = OSErr(err | GetReference(i, reference));
    if (type) err = OSErr(err | GetType(i, type));
    if (name) err = OSErr(err | GetIndName(i, *name));
    return err;
}

// r must be within the rows, as it is not checked here. "<1Abc" gives "Abc", and a lone "<" gives
// an empty name because the cut is limited to the size.
std::string_view Fontes::RowName(int r) const {
    const char* row = &fNames[size_t(r) * kNameSize];
    std::string_view nom(row, strnlen(row, kNameSize));
    if (!nom.empty() && nom.front() == '<') nom = nom.substr(std::min(nom.size(), size_t(2)));
    return nom;
}

OSErr Fontes::IndToRef(int16_t i, int16_t* out) const {
    if (fNotReady) return 1;
    *out = i >= 1 && i <= fNameCount ? fReferences[size_t(i - 1)] : 0;
    return 0;
}

OSErr Fontes::IndToName(int16_t i, std::string& out) const {
    if (fNotReady) return 1;
    out.clear();
    if (i >= 1 && i <= fNameCount) out = RowName(i - 1);
    return 0;
}

// When not ready, out is left untouched, unlike in NameToInd.
OSErr Fontes::RefToInd(int16_t reference, EShort* out) const {
    if (fNotReady) return 1;
    out->Set(0);
    for (int r = 0; r < fNameCount; ++r)
        if (fReferences[size_t(r)] == reference) {
            out->Set(int16_t(r + 1));
            return 0;
        }
    return 1;
}

OSErr Fontes::NameToRef(std::string_view name, int16_t* out) const {
    *out = 0;
    for (int r = 0; r < fNameCount; ++r)
        if (RowName(r) == name) {
            *out = fReferences[size_t(r)];
            return 0;
        }
    return 1;
}

OSErr Fontes::NameToInd(std::string_view name, EShort* out) const {
    out->Set(0);
    for (int r = 0; r < fNameCount; ++r)
        if (RowName(r) == name) {
            out->Set(int16_t(r + 1));
            return 0;
        }
    return 1;
}

int16_t Fontes::IndexProche(std::string_view name) const {
    EShort index(0);
    if (NameToInd(name, &index) == 0) return int16_t(index);
    // The platform works in UTF-8 and the rows in Mac Roman, hence the conversion each way.
    const std::string proche = platform::text::ClosestFontFamily(platform::text::MacRomanToUtf8(name));
    if (proche.empty() || NameToInd(platform::text::Utf8ToMacRoman(proche), &index) != 0) return 0;
    return int16_t(index);
}

int16_t Fontes::IndexSysteme() const {
    EShort index(0);
    // The default source numbers its fonts from 1, so with it no row has reference 0 and the
    // platform's default family decides.
    if (RefToInd(0, &index) == 0 && int16_t(index) != 0) return int16_t(index);
    const std::string defaut = platform::text::DefaultFontFamily();
    if (defaut.empty() || NameToInd(platform::text::Utf8ToMacRoman(defaut), &index) != 0) return 0;
    return int16_t(index);
}

OSErr CreerFontes() {
    if (!gFontes) {
        gFontes = new (std::nothrow) Fontes;
        if (!gFontes) return 1;
    }
    // Init answers 0 even when the entry stack could not be made; IsReady tells the two cases
    // apart.
    const OSErr err = gFontes->Init();
    InstallerIndexFontes();
    return err;
}

void SupprimerFontes() {
    delete gFontes;
    gFontes = nullptr;
}

void ResetFontes() {
    SupprimerFontes();
    Fontes::ResetSource();
}

void InstallerIndexFontes() {
    // The hooks capture nothing and read gFontes at each call, so they stay valid after
    // SupprimerFontes and then answer 1.
    SetFontIndexHooks(
        [](const char* name) -> int16_t {
            if (!gFontes) return 1;
            return gFontes->IndexProche(name ? name : "");
        },
        [](int16_t reference) -> int16_t {
            if (!gFontes) return 1;
            // A table that is not ready leaves the index as it was: the settings' 1.
            if (!gFontes->IsReady()) return 1;
            if (reference == 0) return gFontes->IndexSysteme();
            EShort index(0);
            gFontes->RefToInd(reference, &index);
            return int16_t(index);
        });
}
