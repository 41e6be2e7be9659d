#include "elements/drafting/FichierStylesTexte.h"

#include "foundation/BDate.h"
#include "model/database/BaseDD.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"
#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/system/Locale.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- Writing

void Ajoute(std::string& text, const char* format, auto... values) {
    char line[256];
    // The file's numbers are written in the C locale, as they are read.
    int n = platform::system::SnprintfC(line, sizeof line, format, values...);
    if (n > 0) text.append(line, std::min(size_t(n), sizeof line - 1));
}

std::string Bloc(uint32_t id, const StyleTexte& s) {
    std::string name;
    s.GetName(name);
    std::string mac(s.GetPoliceName('M'));
    std::string dos(s.GetPoliceName('D'));
    std::string text;
    Ajoute(text, "STYLE[]: %" PRIu32 "\n", id);
    Ajoute(text, "\tName:\t\t\t\t\t\t%s\n", name.c_str());
    Ajoute(text, "\tPlateForme:\t\t\t\t%c\n", s.GetPlateForme());
    Ajoute(text, "\tVersion:\t\t\t\t\t%i\n", int(s.GetVersion()));
    Ajoute(text, "\tHauteurTexte:\t\t\t%.3f\n", s.GetHauteurTexte());
    Ajoute(text, "\tInterligne:\t\t\t\t%.3f\n", s.GetInterligne());
    Ajoute(text, "\tLargeurSurHauteur:\t%.3f\n", s.GetLargeurSurHauteur());
    Ajoute(text, "\tFace:\t\t\t\t\t\t%d\n", int(s.GetFace()));
    Ajoute(text, "\tAttachPt:\t\t\t\t%d\n", int(s.GetAttachPt()));
    Ajoute(text, "\tTypeEncadrement:\t\t%d\n", int(s.GetTypeEncadrement()));
    Ajoute(text, "\tMacPoliceName:\t\t\t%s\n", mac.c_str());
    Ajoute(text, "\tDosPoliceName:\t\t\t%s\n", dos.c_str());
    return text;
}

// ---- Reading

// What one line of the file asks, kept until the whole file has been checked.
struct Ordre {
    enum Genre {
        kNom,
        kPlateForme,
        kHauteur,
        kInterligne,
        kLargeurSurHauteur,
        kFace,
        kAttachPt,
        kEncadrement,
        kPoliceMac,
        kPoliceDos,
    };
    Genre genre;
    std::string texte;
    double reel = 0;
    int16_t entier = 0;
};

enum Mot {
    kMotBloc,
    kMotNom,
    kMotPlateForme,
    kMotVersion,
    kMotHauteur,
    kMotInterligne,
    kMotLargeur,
    kMotFace,
    kMotAttach,
    kMotEncadrement,
    kMotPoliceMac,
    kMotPoliceDos,
    kMotFin,
    kMotAucun,
};

// The keywords in the order they are tried, by Mot.
const char* const kMotsCles[] = {
    StyleTexte::kLabelBloc,
    StyleTexte::kLabelName,
    StyleTexte::kLabelPlateForme,
    StyleTexte::kLabelVersion,
    StyleTexte::kLabelHauteurTexte,
    StyleTexte::kLabelInterligne,
    StyleTexte::kLabelLargeurSurHauteur,
    StyleTexte::kLabelFace,
    StyleTexte::kLabelAttachPt,
    StyleTexte::kLabelTypeEncadrement,
    StyleTexte::kLabelMacPoliceName,
    StyleTexte::kLabelDosPoliceName,
};

Mot Reconnait(std::string_view word) {
    const size_t n = word.size() - 1; // the word without its last character
    for (int m = kMotBloc; m <= kMotPoliceDos; ++m) {
        std::string_view key(kMotsCles[m]);
        if (n <= key.size() && word.substr(0, n) == key.substr(0, n)) return Mot(m);
    }
    return word.starts_with("FIN") ? kMotFin : kMotAucun;
}

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

// Reads a line: its first kLongueurLigne characters (a line feed counted, when it comes among
// them) in line, the rest passed over. False at the end of the stream when nothing was read.
bool LigneSuivante(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (line.size() < size_t(FichierStylesTexte::kLongueurLigne)) line.push_back(char(c));
        if (c == '\n') break;
    }
    return any;
}

// The text after the first word, blanks and white space skipped as the C library's number
// readers skip them.
std::string_view ApresBlancs(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (EstBlanc(text[i]) || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    return text.substr(i);
}

// A real at the start of text (a sign, then the number), its decimals after a point or a comma
// (a file written by hand under a comma-decimal locale says "0,850"); false when there is none,
// when it is not finite or beyond the doubles, and when its separator is unclear (a second
// separator right after the number read: "1,234.5", "1.2.3"). What follows the number after a
// blank is not looked at.
bool LireReel(std::string_view text, double* out) {
    text = ApresBlancs(text);
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    size_t longueur = 0;
    while (longueur < text.size() && !EstBlanc(text[longueur]) && text[longueur] != '\r')
        ++longueur;
    std::string nombre(text.substr(0, longueur));
    const size_t virgule = nombre.find(',');
    if (virgule != std::string::npos && nombre.find('.') == std::string::npos &&
        nombre.find(',', virgule + 1) == std::string::npos)
        nombre[virgule] = '.';
    double v = 0;
    const char* debut = nombre.data();
    auto [end, ec] = std::from_chars(debut, debut + nombre.size(), v);
    if (ec != std::errc() || end == debut || !std::isfinite(v)) return false;
    if (end != debut + nombre.size() && (*end == ',' || *end == '.')) return false;
    *out = v;
    return true;
}

// An integer at the start of text within [lo, hi]; false otherwise.
bool LireEntier(std::string_view text, int64_t lo, int64_t hi, int64_t* out) {
    text = ApresBlancs(text);
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end == text.data() || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Reads the whole file (or up to its "FIN") into orders; kErrValeur at the first bad number.
OSErr Analyse(std::istream& in, std::vector<Ordre>& ordres) {
    std::string buffer;
    while (LigneSuivante(in, buffer)) {
        if (buffer.size() < 4) continue;
        std::string_view line(buffer);
        line = line.substr(0, line.find('\0'));
        const size_t fin = std::min(line.find('\n'), line.size());
        line = line.substr(0, fin); // the line feed is not part of any word or text

        size_t a = 0;
        while (a < line.size() && EstBlanc(line[a]))
            ++a;
        size_t b = a;
        while (b < line.size() && !EstBlanc(line[b]))
            ++b;
        std::string_view word = line.substr(a, b - a);
        if (word.empty() || word.front() == '/') continue;
        const std::string_view reste = line.substr(b);
        // The second word's place: a name is the rest of the line from there.
        size_t c = b;
        while (c < line.size() && EstBlanc(line[c]))
            ++c;
        const std::string_view texte = line.substr(c);

        Ordre o{};
        int64_t entier = 0;
        const Mot mot = Reconnait(word);
        switch (mot) {
        case kMotBloc:
        case kMotAucun:
            continue;
        case kMotFin:
            return 0;
        case kMotVersion:
            if (!LireEntier(reste, INT32_MIN, INT32_MAX, &entier))
                return FichierStylesTexte::kErrValeur;
            continue;
        case kMotNom:
            o.genre = Ordre::kNom;
            o.texte = texte.substr(0, FichierStylesTexte::kLongueurNom);
            break;
        case kMotPlateForme: {
            o.genre = Ordre::kPlateForme;
            if (!texte.empty()) o.texte = texte.substr(0, 1);
            break;
        }
        case kMotPoliceMac:
        case kMotPoliceDos:
            o.genre = mot == kMotPoliceMac ? Ordre::kPoliceMac : Ordre::kPoliceDos;
            o.texte = texte.substr(0, FichierStylesTexte::kLongueurPolice);
            break;
        case kMotHauteur:
        case kMotInterligne:
        case kMotLargeur:
            o.genre = mot == kMotHauteur      ? Ordre::kHauteur
                      : mot == kMotInterligne ? Ordre::kInterligne
                                              : Ordre::kLargeurSurHauteur;
            if (!LireReel(reste, &o.reel)) return FichierStylesTexte::kErrValeur;
            break;
        case kMotFace:
        case kMotAttach:
        case kMotEncadrement:
            o.genre = mot == kMotFace     ? Ordre::kFace
                      : mot == kMotAttach ? Ordre::kAttachPt
                                          : Ordre::kEncadrement;
            if (!LireEntier(reste, INT16_MIN, INT16_MAX, &entier))
                return FichierStylesTexte::kErrValeur;
            o.entier = int16_t(entier);
            break;
        }
        ordres.push_back(std::move(o));
    }
    return 0;
}

// Sets one field of a style.
void Applique(StyleTexte& s, const Ordre& o) {
    switch (o.genre) {
    case Ordre::kNom:
        s.SetName(o.texte);
        break;
    case Ordre::kPlateForme:
        s.SetPlateForme(o.texte.empty() ? '\0' : o.texte.front());
        break;
    case Ordre::kHauteur:
        s.SetHauteurTexte(o.reel);
        break;
    case Ordre::kInterligne:
        s.SetInterligne(o.reel);
        break;
    case Ordre::kLargeurSurHauteur:
        s.SetLargeurSurHauteur(o.reel);
        break;
    case Ordre::kFace:
        s.SetFace(o.entier);
        break;
    case Ordre::kAttachPt:
        s.SetAttachPt(o.entier);
        break;
    case Ordre::kEncadrement:
        s.SetTypeEncadrement(o.entier);
        break;
    case Ordre::kPoliceMac:
        s.SetPoliceName(o.texte, 'M');
        break;
    case Ordre::kPoliceDos:
        s.SetPoliceName(o.texte, 'D');
        break;
    }
}

// The whole exchange text of the list.
std::string Texte(STxtListe& liste) {
    std::string text;
    Ajoute(text, "//Session : %s\n\n", DateAndTimeStr().c_str());
    text += "//\tSTYLE[]: number\n";
    const uint32_t count = liste.GetNbElem();
    for (uint32_t id = 1; id <= count; ++id) {
        const StyleTexte* s = liste.GetElement<StyleTexte>(id);
        if (s) text += Bloc(id, *s);
        liste.Unlock();
    }
    text += "\nFIN\n";
    return text;
}

} // namespace

OSErr FichierStylesTexte::Ecrire(STxtListe& liste, std::ostream& out) {
    const std::string text = Texte(liste);
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    return out ? 0 : OSErr(platform::files::kErrIO);
}

OSErr FichierStylesTexte::Lire(STxtListe& liste, std::istream& in) {
    std::vector<Ordre> ordres;
    if (OSErr err = Analyse(in, ordres)) return err;
    if (in.bad()) return platform::files::kErrIO;

    uint32_t k = 1;       // the style the next name goes to
    uint32_t courant = 0; // the style the field lines set; 0 before the first name
    bool change = false;
    for (const Ordre& o : ordres) {
        if (o.genre == Ordre::kNom && k > liste.GetNbElem()) {
            // A new style of default values, named before it is added.
            courant = 0;
            if (auto* s = liste.Nouveau<StyleTexte>()) {
                s->SetName(o.texte);
                courant = liste.AjouterNouveau();
            }
            liste.Unlock();
            // A style that could not be added takes none of the block's field lines (rather
            // than the style before it).
            if (courant == 0) continue;
            ++k;
            change = true;
            continue;
        }
        if (o.genre == Ordre::kNom) courant = k++;
        if (courant == 0) continue;
        if (auto* s = liste.GetElement<StyleTexte>(courant)) {
            Applique(*s, o);
            change = true;
        }
        liste.Unlock();
    }
    if (change) {
        liste.Modified(1);
        liste.Trier(3);
    }
    return 0;
}

OSErr FichierStylesTexte::Ecrire(BaseDD& base, const std::filesystem::path& path) {
    STxtListe* liste = base.GetListeStyleTxt();
    if (!liste) return kErrPasDeListe;
    // The old file is replaced only once the whole new one is written.
    platform::files::SafeSave save(path);
    if (save.Prepare() != 0) return platform::files::kErrPermission;
    const std::string text = Texte(*liste);
    return save.Commit(save.Write(text.data(), text.size()));
}

OSErr FichierStylesTexte::Lire(BaseDD& base, const std::filesystem::path& path) {
    STxtListe* liste = base.GetListeStyleTxt();
    if (!liste) return kErrPasDeListe;
    std::ifstream in(path, std::ios::binary);
    if (!in) return platform::files::kErrFileNotFound;
    return Lire(*liste, in);
}

OSErr FichierStylesTexte::ImportExport(BaseDD& base, uint32_t mode,
                                       const std::filesystem::path& path) {
    if (mode == kModeLire) return Lire(base, path);
    if (mode == kModeEcrire) return Ecrire(base, path);
    return 0;
}
