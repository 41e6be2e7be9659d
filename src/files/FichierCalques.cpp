/*
 * Exchanges a layer list with a text file of one record per line, and copies layers out of another
 * native document. Texte produces the form that the stream version of Lire parses back, with
 * PremierMot, EstEnregistrement and LireEntier splitting up each line. LireDocument instead reads
 * a whole document into a private database and copies names, states and display flags from it.
 * Both imports fill the list given by the caller and report the result through a Lecture; the
 * ajouter flag decides whether the present layers stay untouched.
 */
#include "files/FichierCalques.h"

#include "files/FichierKor.h"
#include "files/KorDocData.h"
#include "foundation/BDate.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/lists/LCalque.h"
#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/system/Locale.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <istream>

namespace {

constexpr char kMotCle[] = "LAYERS[]";

bool Blanc(char c) {
    return c == ' ' || c == '\t';
}

// The first word of the line: after blanks and tabs, up to a blank, a tab or the line's end.
std::string_view PremierMot(std::string_view line, size_t* fin) {
    size_t start = 0;
    while (start < line.size() && Blanc(line[start]))
        ++start;
    size_t end = start;
    while (end < line.size() && !Blanc(line[end]) && line[end] != '\n')
        ++end;
    *fin = end;
    return line.substr(start, end - start);
}

// The word less its last character begins the keyword (at most 9 characters compared, the
// keyword's terminating zero the ninth).
bool EstEnregistrement(std::string_view word) {
    // For "LAYERS[]:" the 8 characters before the colon are compared. A shortened "LAY:" passes
    // too, on 3 characters, while "LAYERS[]:x" fails because its ninth character meets the
    // terminating zero.
    if (word.empty()) return false;
    const size_t n = std::min<size_t>(word.size() - 1, sizeof kMotCle);
    return std::memcmp(word.data(), kMotCle, n) == 0;
}

// An integer of the record: blanks skipped, then decimal digits, or hexadecimal ones after 0x.
// False when no digit follows; *pos is moved past what was read.
bool LireEntier(std::string_view line, size_t* pos, int64_t* value) {
    size_t i = *pos;
    while (i < line.size() && Blanc(line[i]))
        ++i;
    bool negatif = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negatif = line[i++] == '-';
    int base = 10;
    // The prefix counts only when a hexadecimal digit follows: "0x2" gives 2, but "0xg" reads as
    // decimal 0 and stops at the x. A leading zero does not mean octal, so "00012" is 12.
    if (i + 1 < line.size() && line[i] == '0' && (line[i + 1] == 'x' || line[i + 1] == 'X') &&
        i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
        base = 16;
        i += 2;
    }
    int64_t v = 0;
    size_t digits = 0;
    for (; i < line.size(); ++i, ++digits) {
        const char c = line[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) break;
        // Past any state or slot a file could hold: the value no longer matters.
        if (v < (int64_t(1) << 40)) v = v * base + d;
    }
    // On failure *pos and *value keep what they held before the call.
    if (digits == 0) return false;
    *pos = i;
    *value = negatif ? -v : v;
    return true;
}

// The database a document is read into, apart from every open document.
class DocCalques : public KorDocData {
public:
    TKorDoc* GetDoc() override { return nullptr; }
    BaseDD* GetBase() override { return nullptr; }
    PreferenceDoc* GetPreferences() override { return nullptr; }
    bool IsLayout() override { return false; }
    // The database read is kept here and dies with this object, so whatever is wanted from it must
    // be copied out first.
    void RemplacerBase(std::unique_ptr<BaseDD> lue) override { base = std::move(lue); }
    // Alerts raised during the read are dropped; LireDocument reports a failure by its code alone.
    void PostAlerte(int16_t) override {}

    std::unique_ptr<BaseDD> base;
};

} // namespace

std::string FichierCalques::Texte(LCalque& calques, std::string_view session) {
    std::string text = "//Session : ";
    text.append(session);
    text += "\n\n";
    text += "//\t'state': enabled=1|shown=2|hidden=3\n";
    text += "//\t'name' : 32 characters max \n";
    text += "//\tLAYERS[]: index\tstate name\n";
    const uint32_t n = calques.GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        auto* layer = static_cast<ECalque*>(calques.GetElement(id));
        // A skipped layer leaves a gap in the written numbers, which does no harm because Lire
        // does not place layers by them.
        if (!layer) continue;
        std::string name;
        layer->GetName(name);
        char head[64];
        // The cast to 16 bits keeps a negative state to four hexadecimal digits instead of eight.
        platform::system::SnprintfC(head, sizeof head, "\tLAYERS[]: %05u\t%#x\t", unsigned(id),
                                    unsigned(uint16_t(layer->GetState())));
        text += head;
        text += name;
        text += '\n';
    }
    calques.Unlock();
    // Lire stops at this word, so text after it is ignored.
    text += "\nFIN\n";
    return text;
}

OSErr FichierCalques::Ecrire(LCalque& calques, const std::filesystem::path& path) {
    // The text is complete before the file is touched.
    const std::string text = Texte(calques, DateAndTimeStr());
    return platform::files::WriteFileSafely(path, text);
}

FichierCalques::Lecture FichierCalques::Lire(LCalque& calques, std::istream& in, bool ajouter) {
    Lecture lecture;
    // With 5 layers and 3 valid records, ajouter starts at slot 6 and adds three; without it slots
    // 1 to 3 are overwritten and 4 and 5 stay as they were.
    uint32_t slot = ajouter ? calques.GetNbElem() + 1 : 1;
    int32_t numero = 0;
    std::string physical;
    while (std::getline(in, physical)) {
        ++numero;
        // The line as a line of at most kLongueurLigne characters, its line feed counted.
        const bool feed = !in.eof();
        // Drops the carriage return of a CRLF ending, which would otherwise become part of the
        // name.
        if (feed && !physical.empty() && physical.back() == '\r') physical.pop_back();
        std::string line = physical;
        if (feed) line += '\n';
        if (line.size() > size_t(kLongueurLigne)) line.resize(size_t(kLongueurLigne));
        // The line feed counts here, so "FIN" with its line feed has exactly 4 characters and
        // still gets through, while empty lines do not.
        if (line.size() < 4) continue;

        size_t pos = 0;
        const std::string_view word = PremierMot(line, &pos);
        if (!word.empty() && word.front() == '/') continue;
        if (!EstEnregistrement(word)) {
            if (word.substr(0, 3) == "FIN") break;
            continue;
        }
        int64_t index = 0, state = 0;
        // The index has to parse but is not used further. From "LAYERS[]: 00012", a tab, "0x2", a
        // tab and "Murs" come index 12 and state 2, with pos left on the second tab.
        if (!LireEntier(line, &pos, &index) || !LireEntier(line, &pos, &state) ||
            (state != 4 && (state < ECalque::kActif || state > ECalque::kCache))) {
            // Numbers count every physical line from 1, comments and blank lines included, so they
            // match what a text editor shows.
            lecture.lignesEndommagees.push_back(numero);
            continue;
        }
        // State 4 is accepted but takes no slot and is not reported as damaged.
        if (state == 4) continue;
        // The name: after the one character that follows the state, without the line feed.
        std::string name = pos + 1 < line.size() ? line.substr(pos + 1) : std::string();
        if (!name.empty() && name.back() == '\n') name.pop_back();
        // Only shortens: min keeps a shorter name from being padded with zero characters.
        name.resize(std::min(name.size(), size_t(kLongueurNom - 1)));

        if (slot > calques.GetNbElem()) {
            calques.Unlock();
            // Layers taken before the list filled up stay in place and are counted.
            if (calques.AddECalque(name) == 0) break; // no room for another layer
            ++lecture.ajoutes;
        }
        if (auto* layer = static_cast<ECalque*>(calques.GetElement(slot))) {
            layer->SetName(name);
            layer->SetState(int16_t(state));
            layer->Restaurer();
        }
        calques.Unlock();
        ++lecture.pris;
        ++slot;
    }
    // A file with no usable record leaves the list unmarked.
    if (lecture.pris > 0) calques.Modified(1);
    return lecture;
}

OSErr FichierCalques::Lire(LCalque& calques, const std::filesystem::path& path, bool ajouter,
                           Lecture* lecture) {
    // Binary mode leaves line endings as stored; the stream version deals with them.
    std::ifstream in(path, std::ios::binary);
    if (!in) return platform::files::kErrFileNotFound;
    Lecture read = Lire(calques, in, ajouter);
    // Damaged lines do not make the call fail; a caller learns of them only by passing a Lecture.
    if (lecture) *lecture = std::move(read);
    return 0;
}

bool FichierCalques::EstDocument(const std::filesystem::path& path) {
    TKorFile file(FourCC("    "), FourCC("KOR1"));
    file.Specify(path);
    // A file that cannot be opened answers false, the same as one that is not native.
    if (file.OpenDataFork(platform::files::kPermRead) != 0) return false;
    const bool natif = fichier_kor::IsNatif(&file);
    file.CloseDataFork();
    return natif;
}

OSErr FichierCalques::LireDocument(LCalque& calques, const std::filesystem::path& path,
                                   bool ajouter, Lecture* lecture) {
    TKorFile file(FourCC("    "), FourCC("KOR1"));
    file.Specify(path);
    if (OSErr err = file.OpenDataFork(platform::files::kPermRead)) return err;
    DocCalques doc;
    const OSErr err = fichier_kor::ReadDocument(doc, &file);
    // Closed before the code is tested, so a failed read does not leave the file open.
    file.CloseDataFork();
    if (err) return err;
    LCalque* autres = doc.base ? doc.base->GetListeCalque() : nullptr;
    if (!autres) return kErrSansCalque;

    // The layers to copy, read before anything changes.
    struct Copie {
        std::string nom;
        int16_t etat;
        uint8_t affichable;
    };
    std::vector<Copie> copies;
    for (uint32_t id = 1; id <= autres->GetNbElem(); ++id) {
        auto* layer = static_cast<ECalque*>(autres->GetElement(id));
        // Erased layers and those whose state lies outside kActif to kCache are not copied.
        if (!layer || layer->EstEffacable() || layer->GetState() < ECalque::kActif ||
            layer->GetState() > ECalque::kCache)
            continue;
        std::string name;
        layer->GetName(name);
        copies.push_back({name, layer->GetState(), layer->GetAffichable()});
    }
    autres->Unlock();
    doc.base->Unlock();
    // The last refusal: every error return comes before the caller's list is touched, so a failed
    // import leaves its layers as they were.
    if (copies.empty()) return kErrSansCalque;

    Lecture read;
    if (!ajouter) {
        // Unlike the text import, which overwrites slot by slot, replacing here calls Vider on the
        // list before adding.
        calques.Unlock();
        calques.Vider();
    }
    for (const Copie& c : copies) {
        const uint32_t id = calques.AddECalque(c.nom);
        // When no more layers can be added, the call still answers 0; pris then falls short of the
        // number of layers found.
        if (id == 0) break;
        if (auto* layer = static_cast<ECalque*>(calques.GetElement(id))) {
            layer->SetState(c.etat);
            layer->Affichable(c.affichable);
        }
        calques.Unlock();
        ++read.pris;
        ++read.ajoutes;
    }
    calques.Modified(1);
    if (lecture) *lecture = std::move(read);
    return 0;
}
